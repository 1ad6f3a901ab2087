#!/usr/bin/env python3
"""Expected values of the colour cube and the colour wheel, computed from the formulas
(round = half to even, as the program rounds)."""
import math

def cube(w, h):
    cx, cy = w // 2, h // 2
    s = min(w, h - 6) // 2
    corners = [[round(math.sin(math.radians(60 * i)) * s) + cx, round(math.cos(math.radians(60 * i)) * s) + cy] for i in range(6)]
    corners[2][1] += 1
    corners[4][0] += 1
    corners[5][0] += 1
    return cx, cy, s, corners

def cube_colour(cx, cy, s, x, y):
    f = 255 / s
    dx = x - cx
    d = math.hypot(dx, y - cy)
    e = math.degrees(math.acos(dx / d))
    if y > cy:
        e = -e
    if e < 0:
        e += 360
    c30, t30, s60 = math.cos(math.radians(30)), math.tan(math.radians(30)), math.sin(math.radians(60))
    clamp = lambda v: max(0, min(255, round(v)))
    if e <= 90 or e >= 330:
        return clamp(f * (cy - y) + f * dx * t30), 0, clamp(f * dx / c30)
    if e <= 210:
        return clamp(f * (cy - y) + f * (cx - x) * t30), clamp(f * (cx - x) / s60), 0
    g = f * (cx - x)
    return 0, clamp(g / c30 + f * (y - cy) - g * t30), clamp(-g / c30 + f * (y - cy) + g * t30)

cx, cy, s, corners = cube(270, 266)
print("cube 270x266:", cx, cy, s, corners)
for p in [(135, 107), (135, 4), (187, 133), (109, 178), (100, 110)]:
    print(p, cube_colour(cx, cy, s, *p))
# wheel 201x201: saturation at distance 40 of radius 100
print("wheel S at 40:", round(40 * 255 / 100))
