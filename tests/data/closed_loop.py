#!/usr/bin/env python3
"""Worked values of the closed loop A -> S1 -> S2 -> A of
tests/data/gts7_closed_loop.txt and tests/data/sdr_closed_loop.sdr, the
expected values of tests/plugin-import/closed_loop_test.cpp, and of the check
shot of tests/data/gts7_foresight_to_earlier_station.txt, those of
tests/plugin-import/gts7_reader_test.cpp. Run it with python3.

A (5000, 3000, 100) is known, its backsight B (5100, 3000) lies at bearing
0. Each bearing is the bearing of the backsight plus the circle reading less
the reading at the backsight (clockwise readings): A -> S1 45 degrees 100 m,
S1 -> S2 135 degrees 100.02 m, S2 -> A 270 degrees 141.40 m, level sights
with instrument height 1.50 and targets 1.40, 1.55 and 1.54.

- Hanging: nothing is adjusted; the closing leg ends 3.8 cm from A.
- Open, ending on the known A: the coordinate misclosure is spread by the
  compass rule in shares of the horizontal lengths, each rounded to the
  centimetre, what the rounding leaves over going a centimetre at a time to
  the longest legs.
- Closed on A, the direction to B (read 270 deg 00'20" from S2) closing the
  angles: the 20" are spread equally over the four angles, 5" each, then the
  coordinates as above.
"""
from math import atan2, copysign, cos, degrees, floor, hypot, radians, sin

A = (5000.0, 3000.0)
LENGTHS = [100.0, 100.02, 141.40]
SECOND = 1 / 3600


def polar(p, d, bearing):
    return (p[0] + d * cos(radians(bearing)), p[1] + d * sin(radians(bearing)))


def bearing(p, q):
    return degrees(atan2(q[1] - p[1], q[0] - p[0]))


def centimetres(v):
    return copysign(floor(abs(v) * 100 + 0.5), v) / 100


def lay_out(bearings):
    points = [A]
    for b, d in zip(bearings, LENGTHS):
        points.append(polar(points[-1], d, b))
    return points


def adjust(points, end, rounded=True):
    fx, fy = end[0] - points[-1][0], end[1] - points[-1][1]
    total = sum(LENGTHS)
    if not rounded:
        done = 0
        out = []
        for i, d in enumerate(LENGTHS):
            done += d
            out.append((points[i + 1][0] + fx * done / total, points[i + 1][1] + fy * done / total))
        return out, hypot(fx, fy)
    shares = [[centimetres(d * f / total) for d in LENGTHS] for f in (fx, fy)]
    longest = sorted(range(len(LENGTHS)), key=lambda i: -LENGTHS[i])
    for share, f in zip(shares, (fx, fy)):
        want, have = centimetres(f), sum(share)
        step = 0.01 if want > have else -0.01 if want < have else 0
        for i in longest:
            if not abs(want - have) > abs(step) / 2:
                break
            share[i] += step
            have += step
    out, sx, sy = [], 0, 0
    for i in range(len(LENGTHS)):
        sx += shares[0][i]
        sy += shares[1][i]
        out.append((points[i + 1][0] + sx, points[i + 1][1] + sy))
    return out, hypot(fx, fy)


def side_shots(name, s1, s2, end):
    p1 = polar(s1, 20, bearing(s1, A) + 90)
    q1 = polar(end, 10, bearing(end, s2) + 90)
    print(f"  S1 {s1[0]:.6f} / {s1[1]:.6f}, S2 {s2[0]:.6f} / {s2[1]:.6f}")
    print(f"  P1 {p1[0]:.6f} / {p1[1]:.6f}, Q1 {q1[0]:.6f} / {q1[1]:.6f}")


measured = lay_out([45, 135, 270])
print("hanging: closing leg ends at %.6f / %.6f" % measured[3])
side_shots("hanging", measured[1], measured[2], measured[3])
for name, points in (("open", measured), ("closed", lay_out([45 - 5 * SECOND, 135 - 10 * SECOND, 270 - 15 * SECOND]))):
    adjusted, misclosure = adjust(points, A)
    compass, _ = adjust(points, A, rounded=False)
    print(f"{name}: misclosure {misclosure:.4f} m, 1/{sum(LENGTHS) / misclosure:.0f}")
    side_shots(name, adjusted[0], adjusted[1], A)
    print(f"  unrounded compass rule: S1 {compass[0][0]:.4f} / {compass[0][1]:.4f}, "
          f"S2 {compass[1][0]:.4f} / {compass[1][1]:.4f}")

# The check shot from C back to S1: 120 m at the bearing of the known D
# from C plus 130 deg 00'20", from C where the legs put it (hanging) and
# from the known C (open).
D = (5101.117, 3326.228)
for name, c in (("hanging", (5127.134513, 3178.527874)), ("open", (5127.165, 3178.508))):
    s1 = polar(c, 120, bearing(c, D) + 130 + 20 * SECOND)
    print(f"check shot S1 ({name}): {s1[0]:.6f} / {s1[1]:.6f}, "
          f"{hypot(s1[0] - 5050, s1[1] - 3086.602540) * 100:.1f} cm from S1")
