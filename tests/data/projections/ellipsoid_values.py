#!/usr/bin/env python3
"""Reference values of the ellipsoid formulas, worked out independently of
the program: the meridian arc by numerical integration of the radius of
curvature of the meridian, and the authalic function from the closed form
q(phi) of the authalic latitude. Writes meridian_arc.csv and
authalic_function.csv beside this script."""

import csv
import os

from mpmath import mp, mpf, sin, cos, log, quad, radians, sqrt

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))

KRASOVSKY = (mpf(6378245), mpf("6356863.0188"))


def meridian_arc(a, b, lat_deg):
    """Integral of M(phi) = a (1 - e^2) / (1 - e^2 sin^2 phi)^(3/2) from 0."""
    e2 = 1 - (b / a) ** 2
    phi = radians(lat_deg)
    return quad(lambda t: a * (1 - e2) / (1 - e2 * sin(t) ** 2) ** mpf(1.5), [0, phi])


def authalic_function(a, b, lat_deg):
    """a^2 q(phi) / 2 with q = (1 - e^2) (s / (1 - e^2 s^2) - ln((1 - e s)/(1 + e s)) / (2e))."""
    e2 = 1 - (b / a) ** 2
    e = sqrt(e2)
    s = sin(radians(lat_deg))
    q = (1 - e2) * (s / (1 - e2 * s * s) - log((1 - e * s) / (1 + e * s)) / (2 * e))
    return a * a * q / 2


def write(name, header, rows):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(header)
        w.writerows(rows)


if __name__ == "__main__":
    a, b = KRASOVSKY
    write("meridian_arc.csv", ["lat", "arc"],
          [[lat, mp.nstr(meridian_arc(a, b, lat), 20)] for lat in range(-90, 91, 5)])
    write("authalic_function.csv", ["lat", "value"],
          [[lat, mp.nstr(authalic_function(a, b, lat), 20)] for lat in range(-90, 91, 10) if lat != 0])
    print("quarter meridian", mp.nstr(meridian_arc(a, b, 90), 20))
    n = (a - b) / (a + b)
    print("series quarter meridian", mp.nstr(a / (1 + n) * (1 + n**2 / 4 + n**4 / 64) * mp.pi / 2, 20))
    print("e2", mp.nstr(1 - (b / a) ** 2, 20))
