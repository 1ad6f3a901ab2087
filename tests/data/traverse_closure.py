#!/usr/bin/env python3
"""Worked adjustments of a theodolite traverse: the expected values of
tests/survey/traverse_recalc_test.cpp. Run it with python3; it prints the
values the test hard-codes.

The legs B - S1 - S2 - E (three legs, right-hand angles at B, S1, S2 and E)
are adjusted twice:

1. As an open traverse between the known points A0, B (start, with its
   orientation point) and E, AE (end, with its orientation point), by the
   classical rules:
   * the angular misclosure f = theory - measured sum is spread in equal
     shares, each rounded to whole seconds; the corrections must make up f
     rounded to the second (a half rounded away from zero), and the seconds
     still missing go one at a time to the angles whose adjacent sides are
     shortest (the sum of the two sides, twice the first side at B); the
     legs are then laid out from the angles with their final corrections;
   * the coordinate misclosure is spread in proportion to the horizontal
     leg lengths, each share rounded to centimetres; what the rounding
     leaves over goes one centimetre at a time to the longest legs (slope
     lengths; lengths within 5 mm count as equal and keep list order), and
     a step moves its own point and every point after it;
   * the height misclosure is spread in proportion to the horizontal
     lengths.
2. As a traverse without adjoining angles: laid out from B on a provisional
   orientation (north), then turned about B so that its computed end lies on
   the line B - E, with the angle at B becoming 0; no angular closure, the
   coordinate closure as above.

Directions run from the X axis (north) towards Y (east); a new leg runs at
the previous direction + 180 degrees - the right-hand angle. The directions
carried from leg to leg are kept to whole seconds; a point is placed with
the unrounded direction of its own leg.
"""
import math

SEC = math.pi / 648000          # one second of arc
CM = 0.01                       # the coordinate precision, 2 decimals
ONE = SEC * (1 - 1e-6)          # a second, allowing for rounding noise


def dms(d, m=0, s=0):
    return math.radians(d + m / 60 + s / 3600)


def direction(a, b):
    t = math.atan2(b[1] - a[1], b[0] - a[0])
    return t + 2 * math.pi if t < 0 else t


def whole_seconds(a):
    return round(a / SEC) * SEC  # Python rounds ties to even


def to_second(s):
    """Seconds rounded to the whole second, a half away from zero."""
    return math.copysign(math.floor(abs(s) + 0.5), s)


def centimetres(x):
    return round(x / CM) * CM


def polar(p, length, t):
    return (p[0] + length * math.cos(t), p[1] + length * math.sin(t))


def normalize_pi(a):
    a = math.fmod(a, 2 * math.pi)
    if a <= -math.pi:
        a += 2 * math.pi
    elif a > math.pi:
        a -= 2 * math.pi
    return a


# ---- the field data --------------------------------------------------------
A0 = (4000.0, 5000.0)
B = (5000.0, 5000.0)
E = (4945.325, 5474.767)
AE = (4945.325, 5574.767)
HB = 150.25                     # height of B
HE = 152.95                     # known height of E
# Per leg: the right-hand angle at its standing point, slope length,
# vertical angle (elevation), instrument height at the standing point and
# the vane height on the leg's far point.
ANGLES = [dms(119, 59, 57), dms(139, 59, 56), dms(150, 0, 0)]
END_ANGLE = dms(219, 59, 56)    # at E, from S2 to AE
SLOPE = [200.123, 150.456, 200.126]
VERT = [dms(1, 10), -dms(0, 45, 30), dms(0, 20, 15)]
INSTRUMENT = [1.52, 1.48, 1.61]
VANE = [1.70, 1.50, 2.00]
n = len(ANGLES)

horz = [abs(math.cos(v) * l) for v, l in zip(VERT, SLOPE)]
S = sum(horz)


def lay_out(start_direction, angles):
    """Points of the legs and the unrounded direction of the first leg."""
    points, base, first = [], start_direction, None
    p = B
    for a, d in zip(angles, horz):
        t = base + math.pi - a
        first = t if first is None else first
        p = polar(p, d, t)
        points.append(p)
        base = whole_seconds(t)
    return points, first


def coordinate_closure(points):
    fx = E[0] - points[-1][0]
    fy = E[1] - points[-1][1]
    Fx = [centimetres(d * fx / S) for d in horz]
    Fy = [centimetres(d * fy / S) for d in horz]
    longest = []
    for i in range(n):             # insertion keeps list order among equals
        k = len(longest)
        while k > 0 and round((SLOPE[i] - SLOPE[longest[k - 1]]) * 100) > 0:
            k -= 1
        longest.insert(k, i)
    for F, total in ((Fx, centimetres(fx)), (Fy, centimetres(fy))):
        step = math.copysign(CM, total - sum(F))
        for i in longest:
            if abs(total - sum(F)) <= CM / 2:
                break
            F[i] += step
    cx = [p[0] + sum(Fx[:i + 1]) for i, p in enumerate(points)]
    cy = [p[1] + sum(Fy[:i + 1]) for i, p in enumerate(points)]
    absolute = centimetres(math.hypot(fx, fy))
    return fx, fy, Fx, Fy, cx, cy, absolute


def seconds(a):
    return a / SEC


def show(name, values, digits=8):
    print(f"  {name:22} " + ", ".join(f"{v:.{digits}f}" for v in values))


def show_coordinates(points, fx, fy, Fx, Fy, cx, cy, absolute):
    show("positions X", [p[0] for p in points])
    show("positions Y", [p[1] for p in points])
    show("fx, fy", [fx, fy])
    show("Fx", Fx, 2)
    show("Fy", Fy, 2)
    show("corrected X", cx)
    show("corrected Y", cy)
    show("abs misclosure", [absolute], 2)
    show("relative 1/N", [centimetres(S) / absolute], 6)


# ---- 1. open traverse -----------------------------------------------------------
print("open traverse")
points, _ = lay_out(direction(A0, B), ANGLES)

heights, h = [], HB
for v, l, ih, vane in zip(VERT, SLOPE, INSTRUMENT, VANE):
    h = math.sin(v) * l + h + ih - vane
    heights.append(h)

theory = direction(A0, B) + (n + 1) * math.pi - direction(E, AE)
f = normalize_pi(theory - (sum(ANGLES) + END_ANGLE))
fa = [whole_seconds(f / (n + 1))] * n
fa_end = whole_seconds(f / (n + 1))


def corrected_leg(i, corrected):
    """The angle-corrected point i from the corrected points before it."""
    if i == 0:
        start, back = B, direction(A0, B)
    else:
        start = corrected[i - 1]
        back = direction(B if i == 1 else corrected[i - 2], start)
    return polar(start, horz[i], back + math.pi - (ANGLES[i] + fa[i]))


corrected = []
for i in range(n):
    corrected.append(corrected_leg(i, corrected))

keys = [2 * SLOPE[0]] + [SLOPE[i] + SLOPE[i - 1] for i in range(1, n)]
order = sorted(range(n), key=lambda i: keys[i])
left = normalize_pi(theory - (sum(ANGLES) + sum(fa) + END_ANGLE + fa_end))
if abs(left) < 60 * ONE:        # a minute or more is no rounding left-over
    missing = round(to_second(seconds(f)) - seconds(sum(fa) + fa_end))
    for k in range(abs(missing)):
        fa[order[k % n]] += math.copysign(SEC, missing)
corrected = []
for i in range(n):
    corrected.append(corrected_leg(i, corrected))

fh = HE - heights[-1]
Fh = [fh * d / S for d in horz]
ch = [hh + sum(Fh[:i + 1]) for i, hh in enumerate(heights)]

show("horizontal lengths", horz)
show("measured X", [p[0] for p in points])
show("measured Y", [p[1] for p in points])
show("measured heights", heights)
show("angular misclosure \"", [seconds(f)], 6)
print(f"  residual order         {order} (keys {keys})")
show("Fa \"", [seconds(a) for a in fa] + [seconds(fa_end)], 6)
show_coordinates(corrected, *coordinate_closure(corrected))
show("height misclosure", [fh])
show("Fh", Fh)
show("corrected H", ch)
show("full length", [S])

# ---- 2. without adjoining angles ----------------------------------------------------
print("without adjoining angles")
provisional, first = lay_out(0.0, ANGLES)
turn = direction(B, E) - direction(B, provisional[-1])
# The first leg keeps its rounded provisional direction plus the turn; its
# angle at B becomes 0.
turned, _ = lay_out(whole_seconds(first) + turn - math.pi, [0.0] + ANGLES[1:])
show("turn \"", [seconds(turn)], 6)
show_coordinates(turned, *coordinate_closure(turned))
