#!/usr/bin/env python3
"""Writes the pictures of the additional-point kinds as 24-bit BMP files.

Each shows its construction on white: the known base points as black
dots, the construction lines in grey, measured angles and lengths in blue,
and the point found as a red ring. The two alternatives (names ending in
"1") show the construction from the other side. The last picture is the
"..." glyph of the grids' ellipsis buttons.

Run it from this folder after changing the pictures.
"""
import math
import struct

W, H = 96, 72
WHITE, BLACK, GREY, BLUE, RED = (255, 255, 255), (0, 0, 0), (150, 150, 150), (0, 0, 200), (220, 0, 0)


class Picture:
    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.pixels = [[WHITE] * w for _ in range(h)]

    def dot(self, x, y, color, r=1.0):
        for yy in range(int(y - r - 1), int(y + r + 2)):
            for xx in range(int(x - r - 1), int(x + r + 2)):
                if 0 <= xx < self.w and 0 <= yy < self.h and (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    self.pixels[yy][xx] = color

    def line(self, a, b, color, width=1.0, dashed=False):
        length = max(math.hypot(b[0] - a[0], b[1] - a[1]), 1)
        steps = int(length * 2) + 1
        for i in range(steps + 1):
            if dashed and (i // 8) % 2:
                continue
            t = i / steps
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, color, width / 2)

    def arc(self, c, r, start, end, color):
        for i in range(60):
            t = math.radians(start + (end - start) * i / 59)
            self.dot(c[0] + r * math.cos(t), c[1] - r * math.sin(t), color, 0.6)

    def base(self, p):
        self.dot(p[0], p[1], BLACK, 3)

    def digit(self, d, x, y, color):
        """The digit d, 5 x 7 pixels, with its top left corner at (x, y)."""
        for row, bits in enumerate(DIGITS[d]):
            for col in range(5):
                if bits >> (4 - col) & 1:
                    self.pixels[y + row][x + col] = color

    def arrow_head(self, c, r, at, sense, color):
        """A head on the arc of radius r around c at the angle at (degrees),
        pointing counter-clockwise when sense is 1, clockwise when -1."""
        t = math.radians(at)
        tip = (c[0] + r * math.cos(t), c[1] - r * math.sin(t))
        # The tangent in the drawing's coordinates (y down).
        u = (-math.sin(t) * sense, -math.cos(t) * sense)
        n = (-u[1], u[0])
        for side in (1, -1):
            tail = (tip[0] - 5 * u[0] + 3 * side * n[0], tip[1] - 5 * u[1] + 3 * side * n[1])
            self.line(tail, tip, color, 1)

    def result(self, p):
        for i in range(90):
            t = 2 * math.pi * i / 90
            self.dot(p[0] + 5 * math.cos(t), p[1] + 5 * math.sin(t), RED, 0.8)
        self.dot(p[0], p[1], RED, 1.2)

    def save(self, name):
        row = (self.w * 3 + 3) & ~3
        data = b''
        for y in reversed(range(self.h)):
            line = b''.join(bytes((b, g, r)) for r, g, b in self.pixels[y])
            data += line + b'\0' * (row - self.w * 3)
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(name + '.bmp', 'wb') as f:
            f.write(header + info + data)


def angle_of(a, b):
    return math.degrees(math.atan2(-(b[1] - a[1]), b[0] - a[0]))


P1, P2 = (14, 58), (82, 58)

# Rows of the digits 1 to 3, five pixels wide, the leftmost the high bit.
DIGITS = {
    1: (0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110),
    2: (0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111),
    3: (0b11110, 0b00001, 0b00001, 0b01110, 0b00001, 0b00001, 0b11110),
}


def measures():
    p = Picture()
    s, a, r = (20, 56), (20, 14), (76, 30)
    p.line(s, a, GREY, 1, True)
    p.line(s, r, BLUE, 2)
    p.arc(s, 16, angle_of(s, r), 90, BLUE)
    p.base(s), p.base(a), p.result(r)
    return p


def by3points():
    p = Picture()
    a, b, c, r = (12, 14), (48, 62), (84, 18), (48, 30)
    for q in (a, b, c):
        p.line(q, r, GREY, 1, True)
    p.base(a), p.base(b), p.base(c), p.result(r)
    return p


def polar(other):
    p = Picture()
    r = (60, 16)
    base = P2 if other else P1
    p.line(P1, P2, GREY, 1)
    p.line(base, r, BLUE, 2)
    start, end = sorted((angle_of(base, r), angle_of(base, P1 if other else P2)))
    p.arc(base, 14, start, end, BLUE)
    p.base(P1), p.base(P2), p.result(r)
    return p


def linear(other):
    p = Picture()
    r = (40, 14) if not other else (56, 14)
    p.line(P1, P2, GREY, 1, True)
    p.line(P1, r, BLUE, 2)
    p.line(P2, r, BLUE, 2)
    p.base(P1), p.base(P2), p.result(r)
    return p


def linear_angle():
    p = Picture()
    r = (48, 14)
    p.line(P1, P2, GREY, 1)
    p.line(P1, r, GREY, 1, True)
    p.line(P2, r, GREY, 1, True)
    p.arc(P1, 14, 0, angle_of(P1, r), BLUE)
    p.arc(P2, 14, angle_of(P2, r), 180, BLUE)
    p.base(P1), p.base(P2), p.result(r)
    return p


def range_point():
    p = Picture()
    r = (40, 58)
    p.line(P1, r, BLUE, 2)
    p.line(r, P2, GREY, 1, True)
    p.base(P1), p.base(P2), p.result(r)
    return p


def parallel_line():
    p = Picture()
    p3, r = (22, 22), (66, 22)
    p.line(P1, P2, GREY, 1)
    p.line(p3, r, BLUE, 2)
    p.base(P1), p.base(P2), p.base(p3), p.result(r)
    return p


def perpendicular_to():
    p = Picture()
    p3, r = (46, 14), (46, 58)
    p.line(P1, P2, GREY, 1)
    p.line(p3, r, BLUE, 2)
    p.base(P1), p.base(P2), p.base(p3), p.result(r)
    return p


def perpendicular_from():
    p = Picture()
    f, r = (50, 58), (50, 16)
    p.line(P1, P2, GREY, 1, True)
    p.line(P1, f, BLUE, 2)
    p.line(f, r, BLUE, 2)
    p.base(P1), p.base(P2), p.result(r)
    return p


def segment_cross():
    p = Picture()
    a, b, c, d = (12, 60), (84, 14), (14, 14), (82, 58)
    p.line(a, b, GREY, 1)
    p.line(c, d, GREY, 1)
    r = (48.4, 36.7)
    for q in (a, b, c, d):
        p.base(q)
    p.result(r)
    return p


def reverse_angle():
    """The range points numbered as the form counts its angles: seen from
    the point found, 1 -> 2 and 2 -> 3 turn counter-clockwise, as the
    arrows on the angles show."""
    p = Picture()
    one, two, three, r = (84, 22), (48, 18), (12, 22), (50, 64)
    for q in (one, two, three):
        p.line(r, q, GREY, 1, True)
    p.arc(r, 20, angle_of(r, one), angle_of(r, two), BLUE)
    p.arrow_head(r, 20, angle_of(r, two), 1, BLUE)
    p.arc(r, 28, angle_of(r, two), angle_of(r, three), BLUE)
    p.arrow_head(r, 28, angle_of(r, three), 1, BLUE)
    p.base(one), p.base(two), p.base(three), p.result(r)
    for d, q in ((1, one), (2, two), (3, three)):
        p.digit(d, q[0] - 2, q[1] - 14, BLACK)
    return p


def three_dots():
    p = Picture(12, 12)
    for x in (2.5, 6, 9.5):
        p.dot(x, 8, BLACK, 1)
    return p


for name, picture in [
    ('KelvoSurveyMeasures', measures()), ('KelvoSurveyBy3Points', by3points()),
    ('KelvoSurveyPolar', polar(False)), ('KelvoSurveyPolar1', polar(True)),
    ('KelvoSurveyLinear', linear(False)), ('KelvoSurveyLinear1', linear(True)),
    ('KelvoSurveyLinearAngle', linear_angle()), ('KelvoSurveyRange', range_point()),
    ('KelvoSurveyParallelLine', parallel_line()), ('KelvoSurveyPerpendicularTo', perpendicular_to()),
    ('KelvoSurveyPerpendicularFrom', perpendicular_from()), ('KelvoSurveySegmentCross', segment_cross()),
    ('KelvoSurveyReverseAngle', reverse_angle()), ('KelvoSurveyButton3Dots', three_dots()),
]:
    picture.save(name)
