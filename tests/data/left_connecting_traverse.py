#!/usr/bin/env python3
"""A connecting traverse of left angles, adjusted by hand: the expected
values of tests/survey/left_connecting_traverse.h and of the spur hanging
from it in tests/editor/book_window_station_grids_test.cpp. Run it with
python3; it prints the values the tests hard-code.

From B, oriented on A0, over stations 1 to 5 to E, oriented on AE: seven
left angles (at B, 1 to 5 and E), six level legs. The textbook rules, in
the left sense throughout:
* the directions at the ends are those of A0 -> B and E -> AE; the theory
  of the angles is alpha_end - alpha_begin + 180 deg x 7;
* the misclosure f = measured sum - theory is spread in equal corrections
  -f / 7, each rounded to whole seconds; the corrections must make up -f
  rounded to the second (a half rounded away from zero), and the seconds
  still missing go one at a time to the angles whose two sides are
  shortest (twice the first side at B);
* every leg is laid out from the corrected angles: alpha_i = alpha_(i-1) +
  beta_i - 180 deg, increments L cos alpha and L sin alpha;
* the linear misclosure is spread in proportion to the legs, each share
  rounded to the 4 decimals in force; what the rounding leaves over goes a
  unit at a time to the longest legs.

It also lays the traverse out with the equal corrections alone, for the
misclosure that layout leaves, and works out the angle rows and closure
texts of the Excel coordinate sheet, for these left angles and for the
same traverse read clockwise (right angles 360 deg - beta).
"""
import math

SEC = math.pi / 648000
UNIT = 1e-4                     # 4 decimals


def dms(d, m=0, s=0):
    return math.radians(d + m / 60 + s / 3600)


def direction(a, b):
    t = math.atan2(b[1] - a[1], b[0] - a[0])
    return t + 2 * math.pi if t < 0 else t


def text(rad):
    """-12°05'07" from radians, to the second."""
    s = round(rad / SEC)
    sign = "-" if s < 0 else ""
    s = abs(s)
    return "%s%d°%02d'%02d\"" % (sign, s // 3600, s // 60 % 60, s % 60)


A0 = (5200.0, 3400.0)
B = (6000.0, 4000.0)
E = (6032.389, 5160.282)
AE = (6552.055, 5460.310)
LEFT = [dms(203, 7, 51), dms(215, 0, 1), dms(165, 0, 2), dms(219, 59, 59), dms(160, 0, 3), dms(150, 0, 2),
        dms(140, 0, 1)]
LENGTHS = [190.12, 172.45, 181.30, 235.67, 228.94, 229.52]
n = len(LENGTHS)
N = n + 1

begin = direction(A0, B)
end = direction(E, AE)
measured = sum(LEFT)
theory = end - begin + 180 * N * SEC * 3600
f = math.remainder(measured - theory, 2 * math.pi)
v = [-round(f / N / SEC) * SEC] * N
keys = [2 * LENGTHS[0]] + [LENGTHS[i] + LENGTHS[i - 1] for i in range(1, n)]
order = sorted(range(n), key=lambda i: keys[i])


def to_second(seconds):
    """Rounded to the whole second, a half away from zero."""
    return math.copysign(math.floor(abs(seconds) + 0.5), seconds)


missing = round(to_second(-f / SEC) - sum(c / SEC for c in v))
for k in range(abs(missing)):
    v[order[k % n]] += math.copysign(SEC, missing)


def lay_out(corrections):
    points, p, a = [], B, begin
    for beta, c, length in zip(LEFT, corrections, LENGTHS):
        a = a + beta + c - math.pi
        p = (p[0] + length * math.cos(a), p[1] + length * math.sin(a))
        points.append(p)
    return points


def misclosure(points):
    return E[0] - points[-1][0], E[1] - points[-1][1]


def spread(points):
    fx, fy = misclosure(points)
    total = sum(LENGTHS)
    longest = sorted(range(n), key=lambda i: -LENGTHS[i])
    result = []
    for f in (fx, fy):
        shares = [round(length * f / total / UNIT) * UNIT for length in LENGTHS]
        rounded = round(f / UNIT) * UNIT
        for i in longest:
            if abs(rounded - sum(shares)) <= UNIT / 2:
                break
            shares[i] += math.copysign(UNIT, rounded - sum(shares))
        result.append(shares)
    return result


points = lay_out(v)
fx, fy = misclosure(points)
Fx, Fy = spread(points)
equal = lay_out([-round(f / N / SEC) * SEC] * N)

print("begin and end directions", text(begin), text(end))
print("angular misclosure \"    %.6f" % (f / SEC))
print("corrections \"           " + ", ".join("%g" % round(c / SEC) for c in v))
print("residual order          ", order, "(keys", keys, ")")
print("linear misclosure        %.8f (fx %.8f, fy %.8f), 1/%.2f" % (math.hypot(fx, fy), fx, fy,
                                                                    sum(LENGTHS) / round(math.hypot(fx, fy), 4)))
print("  with equal corrections %.8f" % math.hypot(*misclosure(equal)))
print("Fx", ", ".join("%.4f" % x for x in Fx))
print("Fy", ", ".join("%.4f" % y for y in Fy))
adjusted = []
sx = sy = 0
for p, dx, dy in zip(points, Fx, Fy):
    sx += dx
    sy += dy
    adjusted.append((p[0] + sx, p[1] + sy))
print("adjusted stations (the last is E):")
for p in adjusted:
    print("  {%.8f, %.8f}," % p)

# The sheet writes each direction brought into [0°, 360°) and adds what it
# writes.
begin_shown, end_shown = begin % (2 * math.pi), end % (2 * math.pi)
half_turns = 180 * N * SEC * 3600
print("Excel coordinate sheet, left sense (angle, correction, corrected):")
for beta, c in zip(LEFT, v):
    print("  %s %s %s" % (text(beta), text(c), text(beta + c)))
sheet_theory = end_shown - begin_shown + half_turns
print("  Σβизм.= " + text(measured))
print("  Σβтеор.= %s - %s + 180° * %d = %s" % (text(end_shown), text(begin_shown), N, text(sheet_theory)))
print("  Δβ= %s - %s = %s" % (text(measured), text(sheet_theory), text(measured - sheet_theory)))

print("The same traverse read clockwise, right sense:")
right = [2 * math.pi - beta for beta in LEFT]
for beta, c in zip(right, v):
    print("  %s %s %s" % (text(beta), text(-c), text(beta - c)))
sheet_theory = begin_shown + half_turns - end_shown
print("  Σβизм.= " + text(sum(right)))
print("  Σβтеор.= %s + 180° * %d - %s = %s" % (text(begin_shown), N, text(end_shown), text(sheet_theory)))
print("  Δβ= %s - %s = %s" % (text(sum(right)), text(sheet_theory), text(sum(right) - sheet_theory)))

# A hanging spur from "4", oriented on "3", both taken as the traverse
# adjusted them: its orientation runs from "4" to "3" (not along the leg
# "2" -> "3" that ends on "3"); a right angle of 90° and 100 m from "4" put
# its first station at the direction 4 -> 3 less 90°, kept to whole seconds
# as the program keeps the direction of every leg.
four, three, two = adjusted[3], adjusted[2], adjusted[1]
spur = round((direction(four, three) - math.pi / 2) / SEC) * SEC
print("Spur from \"4\" oriented on \"3\":")
print("  direction 4 -> 3 %s, leg 2 -> 3 %s" % (text(direction(four, three)), text(direction(two, three))))
print("  first station at 90°, 100 m: {%.8f, %.8f}" % (four[0] + 100 * math.cos(spur),
                                                       four[1] + 100 * math.sin(spur)))
