#!/usr/bin/env python3
"""Pickets measured from chosen stations, for the stations-and-pickets import.

Each row: number, X, Y, direction angle (degrees), vertical angle (degrees,
from the horizon), slope length, staff height, height. The picket lies at
the station plus the horizontal length along the direction angle (X along
cos, Y along sin), positions to 1e-6. Run: python3 pickets_around.py > pickets_around.txt
"""
import math

STATIONS = {"S1": (1000.0, 2000.0), "S2": (1000.3, 2000.0)}
# (number, station, direction, slope length)
SHOTS = [
    ("p1", "S1", 0.0, 10.0),
    ("p2", "S1", 90.0, 20.0),
    ("p3", "S1", 45.0, 14.142135623730951),
    ("p4", "S2", 180.0, 10.0),
]

for number, station, direction, length in SHOTS:
    x0, y0 = STATIONS[station]
    a = math.radians(direction)
    print(f"{number} {x0 + math.cos(a) * length:.6f} {y0 + math.sin(a) * length:.6f} "
          f"{direction:g} 0 {length:.9f} 1.5 100")
# A row without a length cannot be placed.
print("p5 1005.000000 2005.000000 30 0 - 1.5 100")
