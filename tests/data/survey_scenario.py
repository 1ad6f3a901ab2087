#!/usr/bin/env python3
"""The picket survey of tests/survey/automation_scenario_test.cpp, worked
by hand: the expected positions and heights of its points.

The survey stands on the first station S1 of the worked traverse of
traverse_closure.py and is oriented on the begin point B. S1's adjusted
coordinates and height are that script's results. Each point is given by
its horizontal angle counted clockwise from the orientation S1 -> B (the
angle a client hands in, with the limb reading already taken off), its
slope length, its elevation and the vane height; the instrument height is
the survey's.

Tachymetry: bearing = bearing(S1 -> B) + angle, kept to whole seconds as
the program keeps every direction; horizontal distance = slope *
cos(elevation); height = H(S1) + slope * sin(elevation) + instrument -
vane.
"""
import math


def dms(d, m=0, s=0):
    return math.radians(d + m / 60 + s / 3600)


S1 = (5100.06075706, 5173.28567405)
H_S1 = 154.15475875
B = (5000.0, 5000.0)
INSTRUMENT = 1.45
# angle, slope length, elevation, vane height
POINTS = [
    (dms(45, 10, 20), 50.0, dms(2), 1.5),
    (dms(300), 35.25, -dms(1, 30), 2.0),
]

SEC = math.pi / 648000


def whole_seconds(a):
    return round(a / SEC) * SEC


orientation = math.atan2(B[1] - S1[1], B[0] - S1[0])
for angle, slope, elevation, vane in POINTS:
    t = whole_seconds(orientation + angle)
    d = slope * math.cos(elevation)
    x = S1[0] + d * math.cos(t)
    y = S1[1] + d * math.sin(t)
    h = H_S1 + slope * math.sin(elevation) + INSTRUMENT - vane
    print(f"{x:.8f}, {y:.8f}, {h:.8f}")
