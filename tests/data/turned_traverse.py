#!/usr/bin/python3
"""Works out by hand a traverse without adjoining angles (turned_traverse.h).

B (5200, 3100) to C (5298.526, 3891.535) over stations 1, 2, 3 with right
angles at the stations only. The legs are laid out from B on any
orientation, turned about B until the computed end lies on the line B - C,
and the closing left at C is spread over the legs in proportion to their
horizontal lengths (the textbook rule, unrounded). Once with the legs level,
once with their vertical angles, which shorten them to cos v of the slope.
"""
from math import atan2, cos, hypot, pi, radians, sin


def dms(d, m, s):
    return radians(d + m / 60 + s / 3600)


def text(a):
    s = abs(a) * 180 / pi * 3600
    return "%s%d°%02d'%05.2f\"" % ("-" if a < 0 else "", s // 3600, s // 60 % 60, s % 60)


B = (5200.0, 3100.0)
C = (5298.526, 3891.535)
ANGLES = [dms(144, 59, 57), dms(203, 0, 5), dms(141, 59, 56)]
SLOPES = [215.45, 187.60, 243.21, 198.76]
VERTICAL = [dms(0, 56, 53), -dms(0, 34, 13), dms(1, 25, 6), -dms(0, 34, 54)]


def work(horizontal, title):
    print("--", title)
    # Laid out with the first leg due north (X); a right angle b turns the
    # next leg to a + 180° - b.
    a, points = 0.0, [B]
    for i, d in enumerate(horizontal):
        if i:
            a += pi - ANGLES[i - 1]
        x, y = points[-1]
        points.append((x + d * cos(a), y + d * sin(a)))
    end = points[-1]
    turn = (atan2(C[1] - B[1], C[0] - B[0]) - atan2(end[1] - B[1], end[0] - B[0])) % (2 * pi)
    print("turned by", text(turn))
    turned = []
    for x, y in points[1:]:
        dx, dy = x - B[0], y - B[1]
        turned.append((B[0] + dx * cos(turn) - dy * sin(turn), B[1] + dx * sin(turn) + dy * cos(turn)))
    fx, fy = C[0] - turned[-1][0], C[1] - turned[-1][1]
    total = sum(horizontal)
    print("horizontal legs", ["%.4f" % d for d in horizontal], "sum %.4f" % total)
    print("closing fx %.4f fy %.4f f %.4f  1/%.0f" % (fx, fy, hypot(fx, fy), round(total, 2) / round(hypot(fx, fy), 2)))
    run = 0.0
    for i, ((x, y), d) in enumerate(zip(turned, horizontal)):
        run += d
        name = str(i + 1) if i < 3 else "end"
        print("%-4s turned (%.3f, %.3f)  spread (%.3f, %.3f)" % (name, x, y, x + fx * run / total, y + fy * run / total))


work(SLOPES, "level legs")
work([s * cos(v) for s, v in zip(SLOPES, VERTICAL)], "sloped legs")
