#!/usr/bin/env python3
"""Reference values of the general projective transformation, in exact
rational arithmetic: Forward applies the inverse of the matrix P, Inverse
applies P itself with the offsets (P's third column) multiplied by P33.
Writes affine.csv: x, y, then the Forward and the Inverse images."""

import csv
import os
from fractions import Fraction as F

HERE = os.path.dirname(os.path.abspath(__file__))

# The matrix of the test, rows P11 P12 OffsetX / P21 P22 OffsetY / P31 P32 P33.
P = [[F("2"), F("-0.5"), F("100")],
     [F("0.25"), F("1.5"), F("-50")],
     [F("0.001"), F("-0.002"), F("1.25")]]


def inverse(m):
    """Inverse of a 3 x 3 matrix by Gauss-Jordan elimination."""
    a = [row[:] + [F(int(i == j)) for j in range(3)] for i, row in enumerate(m)]
    for c in range(3):
        pivot = next(r for r in range(c, 3) if a[r][c] != 0)
        a[c], a[pivot] = a[pivot], a[c]
        a[c] = [v / a[c][c] for v in a[c]]
        for r in range(3):
            if r != c:
                a[r] = [vr - a[r][c] * vc for vr, vc in zip(a[r], a[c])]
    return [row[3:] for row in a]


def apply(m, x, y):
    u = m[0][0] * x + m[0][1] * y + m[0][2]
    v = m[1][0] * x + m[1][1] * y + m[1][2]
    w = m[2][0] * x + m[2][1] * y + m[2][2]
    return u / w, v / w


if __name__ == "__main__":
    Q = inverse(P)
    scaled = [[P[0][0], P[0][1], P[0][2] * P[2][2]], [P[1][0], P[1][1], P[1][2] * P[2][2]], P[2]]
    with open(os.path.join(HERE, "affine.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["x", "y", "forward_x", "forward_y", "inverse_x", "inverse_y"])
        for x, y in [(0, 0), (1, 0), (0, 1), (-250, 400), (1234.5, -987.25), (300, 300)]:
            fx, fy = apply(Q, F(x), F(y))
            ix, iy = apply(scaled, F(x), F(y))
            w.writerow([x, y] + ["%.17g" % float(v) for v in (fx, fy, ix, iy)])
