"""Expected values of the colour arithmetic tests, worked from the formulas
with Python's own integer and rounding rules (int() truncates toward zero,
round() rounds halves to even)."""


def tdiv(a, b):
    return int(a / b) if b else 0  # truncating division


def mix(c1, c2, w1, w2):
    return tuple(tdiv(w1 * a + w2 * b, w1 + w2) for a, b in zip(c1, c2))


def palette(colors, x):
    n = len(colors) - 1
    p = n * x
    import math
    i = math.floor(p)
    if i < 0:
        return colors[0]
    if i >= n:
        return colors[-1]
    f = p - i
    return tuple(min(255, max(0, round(a * (1 - f) + b * f))) for a, b in zip(colors[i], colors[i + 1]))


def web(i):
    return (255 - (i // 36) * 51, 255 - ((i // 6) % 6) * 51, 255 - (i % 6) * 51)


def rgb_to_hsv(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    s = tdiv((mx - mn) * 255, mx) if mx else 0
    if s == 0:
        return (0, s, mx)
    d = mx - mn
    if r == mx:
        h = tdiv((g - b) * 60, d)
    elif g == mx:
        h = tdiv((b - r) * 60, d) + 120
    else:
        h = tdiv((r - g) * 60, d) + 240
    return (h + 360 if h < 0 else h, s, mx)


def hsv_to_rgb(h, s, v):
    if s == 0:
        return (v, v, v)
    h %= 360
    vs = v * s
    f = h % 60
    low = v - vs // 255
    falling = v - vs * f // 15300
    rising = v - vs * (60 - f) // 15300
    return [(v, rising, low), (falling, v, low), (low, v, rising),
            (low, falling, v), (rising, low, v), (v, low, falling)][h // 60]


rainbow = [(255, 0, 0), (255, 128, 0), (255, 255, 0), (0, 128, 0), (0, 255, 255), (0, 0, 255), (128, 0, 128)]
relief = [(0, 64, 0), (0, 128, 0), (128, 224, 128), (224, 224, 0), (128, 64, 0), (192, 0, 0), (255, 0, 0)]
print("mix red blue 1 1", mix((255, 0, 0), (0, 0, 255), 1, 1))
print("mix silver black 1 3", mix((192, 192, 192), (0, 0, 0), 1, 3))
print("rainbow 0.5", palette(rainbow, 0.5))
print("rainbow 0.25", palette(rainbow, 0.25))
print("relief 0.3", palette(relief, 0.3))
print("web", web(0), web(107), web(215))
for rgb in [(255, 0, 0), (255, 128, 0), (0, 128, 255), (255, 0, 64), (10, 10, 10), (0, 0, 0)]:
    print("hsv", rgb, rgb_to_hsv(*rgb))
for hsv in [(120, 255, 255), (30, 255, 255), (210, 255, 255), (345, 255, 255), (0, 0, 77), (400, 255, 255), (-30, 255, 255)]:
    print("rgb", hsv, hsv_to_rgb(*hsv))
