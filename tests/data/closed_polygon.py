#!/usr/bin/env python3
"""Worked values of the closed polygon of tests/data/gts7_closed_polygon.txt
(A -> S1 -> S2 -> S3 -> A), tests/data/sdr_closed_polygon.sdr and
tests/data/nikon_closed_polygon.raw (T1 -> T2 -> T3 -> T4 -> T1, the same
polygon shifted by 1200 m north and 9000 m east), the expected values of
tests/plugin-import/closed_polygon_test.cpp. Run it with python3.

Four legs of 100.01, 99.99, 100.02 and 100.00 m run north, east, south and
west. The first vertex is known (A at X 5000, Y 3000; T1 at 6200 / 12000);
its set-up backsights the last vertex at bearing 90 degrees. The angles
measured clockwise from backsight to foresight are 270 00'10", 270 00'05",
270 00'00" and 270 00'00" (at the last vertex, from the third back to the
first): 15" more than the 1080 degrees of a four-sided polygon's outer
angles.

- Measured: laid out from the first vertex with the bearing 90 to the last;
  under "Замкнутый" from the direction to the orientation point instead.
- "Замкнутый": the polygon is oriented on its last vertex and ends there.
  That vertex stands where the first set-up observed it (SDR, Nikon: T4
  100.00 m at 90 degrees, 6200 / 12100) or, where it saw it by its bearing
  alone (GTS-7), in that bearing at the horizontal length of the last
  vertex's sight back to the first (S3 100.00 m at 90 degrees, 5000 /
  3100). The 15" are spread over the four angles, 3.75" each; the legs are
  laid out again from the direction to the orientation point, and the
  coordinate misclosure on it spread by the compass rule over the three
  legs into it.
- "Сомкнутый": the last vertex's sight back to the first is the closing
  leg; its end misses the first vertex by 1.59 cm, spread by the compass
  rule over the four legs. No closing direction was measured: the angles
  are not adjusted.
- The GTS-7 files read here as the reader reads them (the circle reading
  from the backsight to the foresight is the angle, the horizontal length
  the slope distance times the sine of the zenith distance), under
  "Замкнутый": the shared polygon, the same with a blunder of 1.00 m in the
  leg S1 -> S2 or in the closing sight S3 -> A, and the pentagon of
  tests/data/gts7_closed_pentagon.txt (A -> S1 -> S2 -> S3 -> S4 -> A).
  Without the closing sight nothing gives S3 a length from A: the linear
  misclosure is unknown.
- A second set-up on the first vertex, turned from its backsight at 90
  degrees, puts Q9 15 m away at 90 + 45 degrees.
"""
from math import atan2, cos, degrees, hypot, radians, sin
from pathlib import Path

SECOND = 1 / 3600
LENGTHS = [100.01, 99.99, 100.02, 100.00]
ANGLES = [270 + 10 * SECOND, 270 + 5 * SECOND, 270, 270]


def polar(p, d, bearing):
    return (p[0] + d * cos(radians(bearing)), p[1] + d * sin(radians(bearing)))


def bearing(p, q):
    return degrees(atan2(q[1] - p[1], q[0] - p[0]))


def lay_out(first, back_bearing, angles, lengths):
    """The vertices from first, whose backsight lies at back_bearing."""
    points, b = [first], back_bearing
    for a, d in zip(angles, lengths):
        b += a
        points.append(polar(points[-1], d, b))
        b += 180
    return points


def compass(points, end, lengths):
    fx, fy = end[0] - points[-1][0], end[1] - points[-1][1]
    total, done, out = sum(lengths), 0, []
    for p, d in zip(points[1:], lengths):
        done += d
        out.append((p[0] + fx * done / total, p[1] + fy * done / total))
    return out, hypot(fx, fy)


def show(label, points):
    print(f"  {label}: " + ", ".join(f"{x:.4f} / {y:.4f}" for x, y in points))


for name, first in (("GTS-7", (5000.0, 3000.0)), ("SDR, Nikon", (6200.0, 12000.0))):
    print(name)
    measured = lay_out(first, 90, ANGLES, LENGTHS)
    show("measured", measured[1:])
    print(f"  the closing sight misses the first vertex by "
          f"{hypot(measured[4][0] - first[0], measured[4][1] - first[1]):.4f} m")

    orientation = polar(first, 100.0, 90)
    show("Замкнутый, oriented on the last vertex at", [orientation])
    turned = lay_out(first, bearing(first, orientation), ANGLES[:3], LENGTHS[:3])
    show("Замкнутый, measured legs from it", turned[1:3])
    adjusted_angles = [a - 15 * SECOND / 4 for a in ANGLES]
    locked = lay_out(first, bearing(first, orientation), adjusted_angles[:3], LENGTHS[:3])
    adjusted, misclosure = compass(locked[:4], orientation, LENGTHS[:3])
    print(f"  Замкнутый: misclosure {misclosure:.4f} m")
    show("Замкнутый, adjusted", adjusted[:2])

    adjusted, misclosure = compass(measured, first, LENGTHS)
    print(f"  Сомкнутый: misclosure {misclosure:.4f} m")
    show("Сомкнутый, adjusted", adjusted[:3])
    show("Q9", [polar(first, 15, 135)])


def gts7_angle(text):
    """DDD.MMSS in degrees."""
    d, rest = text.split(".")
    return int(d) + int(rest[:2]) / 60 + int(rest[2:4]) / 3600


def read_gts7(name, changes=()):
    """First vertex, bearing to the last, the angles and horizontal lengths of
    the legs, and the last vertex's closing angle and length back to the
    first; changes replace whole lines."""
    lines = (Path(__file__).parent / name).read_text().splitlines()
    for old, new in changes:
        lines[lines.index(old)] = new
    first, back_bearing, angles, lengths, aimed = None, None, [], [], None
    for line in lines:
        key, _, rest = line.partition(" ")
        fields = [f.strip() for f in rest.split(",")]
        if key == "XYZ" and first is None:
            first = (float(fields[1]), float(fields[0]))
        elif key == "BKB" and back_bearing is None:
            back_bearing = gts7_angle(fields[1])
        elif key == "SD" and aimed == "FS":
            angles.append(gts7_angle(fields[0]))
            lengths.append(float(fields[2]) * sin(radians(gts7_angle(fields[1]))))
        aimed = key if key in ("FS", "SS", "BKB") else aimed
    return first, back_bearing, angles, lengths


def locked(first, back_bearing, angles, lengths):
    """"Замкнутый" on the last vertex placed by the first set-up's bearing and
    the closing sight's length; the legs into it adjusted."""
    orientation = polar(first, lengths[-1], back_bearing)
    n = len(angles)
    misclosure = (n + 2) * 180 - sum(angles)
    adjusted_angles = [a + misclosure / n for a in angles]
    laid = lay_out(first, back_bearing, adjusted_angles[:-1], lengths[:-1])
    adjusted, linear = compass(laid, orientation, lengths[:-1])
    return orientation, misclosure * 3600, laid, adjusted, linear


print("GTS-7 files under Замкнутый")
S1_S2 = "SD      270.0005,90.00000,99.9900"
S3_A = "SD      270.0000,90.00000,100.0000"
for label, name, changes in (
        ("shared polygon", "gts7_closed_polygon.txt", ()),
        ("leg S1 -> S2 1 m long", "gts7_closed_polygon.txt", ((S1_S2, S1_S2.replace("99.99", "100.99")),)),
        ("closing sight 1 m long", "gts7_closed_polygon.txt", ((S3_A, S3_A.replace("100.00", "101.00")),)),
        ("pentagon", "gts7_closed_pentagon.txt", ())):
    first, b, angles, lengths = read_gts7(name, changes)
    orientation, angular, laid, adjusted, linear = locked(first, b, angles, lengths)
    print(f"  {label}: angular misclosure {angular:.1f}\", linear {linear:.4f} m")
    show("orientation point", [orientation])
    show("measured", lay_out(first, bearing(first, orientation), angles[:-2], lengths[:-2])[1:])
    show("adjusted", adjusted[:-1])
