#!/usr/bin/env python3
"""Worked intersections: the expected values of
tests/survey/intersection_math_test.cpp. Run it with python3; it prints the
values the test hard-codes.

Each construction is worked here by a method of its own, independent of the
program's formulas, in map coordinates (E east, N north). The book's
coordinates are X north, Y east, so a book point (X, Y) is the map point
(E, N) = (Y, X). Right and left are meant as seen on the map.

* polar: the bearing (clockwise from north) to the other range point,
  less the angle when range point 0 is the station (the angle turns
  counter-clockwise on the map), plus the angle when range point 1 is;
* linear: the two meeting points of the circles by the chord construction
  (distance a along the centre line, half-chord h across it), the one on
  the right of R0 -> R1 for switch 0;
* angular: two rays, from R0 turned counter-clockwise by Param1 from the
  direction to R1 and from R1 turned clockwise by Param2 from the direction
  to R0, crossed with 2-D cross products;
* range, parallel and the perpendiculars: unit vectors and dot products;
* crossing: two lines crossed with 2-D cross products;
* inverse angular: Tienstra's resection formula with the angles subtended
  at the sought point.
"""

import math


def to_map(p):
    x, y = p
    return (y, x)


def to_book(p):
    e, n = p
    return (n, e)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def unit(v):
    length = math.hypot(*v)
    return (v[0] / length, v[1] / length)


def rotate(v, a):
    """v turned counter-clockwise by a on the map."""
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def right_normal(v):
    return (v[1], -v[0])


def bearing(a, b):
    """Clockwise from north, on the map."""
    d = sub(b, a)
    return math.atan2(d[0], d[1])


def cross_lines(p, d, q, e):
    t = cross(sub(q, p), e) / cross(d, e)
    return add(p, mul(d, t))


def polar(r0, r1, angle, distance, station):
    s, o = (r0, r1) if station == 0 else (r1, r0)
    s, o = to_map(s), to_map(o)
    b = bearing(s, o) + (-angle if station == 0 else angle)
    return to_book(add(s, (distance * math.sin(b), distance * math.cos(b))))


def linear(r0, r1, d0, d1, side):
    a, b = to_map(r0), to_map(r1)
    d = math.hypot(*sub(b, a))
    along = (d * d + d0 * d0 - d1 * d1) / (2 * d)
    h = math.sqrt(d0 * d0 - along * along)
    u = unit(sub(b, a))
    foot = add(a, mul(u, along))
    right = add(foot, mul(right_normal(u), h))
    left = add(foot, mul(right_normal(u), -h))
    return to_book(right if side == 0 else left)


def angular(r0, r1, a0, a1):
    a, b = to_map(r0), to_map(r1)
    return to_book(cross_lines(a, rotate(sub(b, a), a0), b, rotate(sub(a, b), -a1)))


def along_range(r0, r1, distance):
    a, b = to_map(r0), to_map(r1)
    return to_book(add(a, mul(unit(sub(b, a)), distance)))


def parallel(r0, r1, r2, distance):
    a, b, c = to_map(r0), to_map(r1), to_map(r2)
    return to_book(add(c, mul(unit(sub(b, a)), distance)))


def perpendicular_to(r0, r1, r2):
    a, b, c = to_map(r0), to_map(r1), to_map(r2)
    u = unit(sub(b, a))
    return to_book(add(a, mul(u, dot(sub(c, a), u))))


def perpendicular_from(r0, r1, along, across, side):
    a, b = to_map(r0), to_map(r1)
    u = unit(sub(b, a))
    n = right_normal(u) if side == 0 else mul(right_normal(u), -1)
    return to_book(add(add(a, mul(u, along)), mul(n, across)))


def crossing(r0, r1, r2, r3):
    a, b, c, d = map(to_map, (r0, r1, r2, r3))
    return to_book(cross_lines(a, sub(b, a), c, sub(d, c)))


def ccw_angle(p, a, b):
    """Counter-clockwise angle at p from the direction to a to that to b."""
    da = math.atan2(*reversed(sub(a, p)))
    db = math.atan2(*reversed(sub(b, p)))
    return (db - da) % (2 * math.pi)


def tienstra(r0, r1, r2, angle1, angle2):
    """Resection: the point that sees R0 -> R1 at angle1 and R1 -> R2 at
    angle2 (counter-clockwise). Tienstra weighs each range point by
    1 / (cot(triangle angle there) - cot(angle subtended at the point by
    the opposite side)), with the triangle taken counter-clockwise."""
    a, b, c = map(to_map, (r0, r1, r2))
    gamma = angle1                               # subtended by a-b
    alpha = angle2                               # subtended by b-c
    beta = (2 * math.pi - angle1 - angle2)       # subtended by c-a
    if cross(sub(b, a), sub(c, a)) < 0:
        raise SystemExit("range points must run counter-clockwise on the map")

    def corner(p, q, r):
        return abs(ccw_angle(p, q, r))

    cot = lambda x: math.cos(x) / math.sin(x)
    ka = 1 / (cot(corner(a, b, c)) - cot(alpha))
    kb = 1 / (cot(corner(b, c, a)) - cot(beta))
    kc = 1 / (cot(corner(c, a, b)) - cot(gamma))
    k = ka + kb + kc
    p = ((ka * a[0] + kb * b[0] + kc * c[0]) / k, (ka * a[1] + kb * b[1] + kc * c[1]) / k)
    # The point must see the range points under the given angles.
    assert abs(ccw_angle(p, a, b) - angle1) < 1e-9
    assert abs(ccw_angle(p, b, c) - angle2) < 1e-9
    return to_book(p)


def dms(d, m, s):
    return math.radians(d + m / 60 + s / 3600)


R0 = (6065123.456, 4312345.678)
R1 = (6065500.000, 4312100.000)
R2 = (6065310.250, 4312620.125)
R3 = (6064980.500, 4312050.750)


def show(name, p):
    print(f"{name}: {{{p[0]:.6f}, {p[1]:.6f}}}")


if __name__ == "__main__":
    show("polar station 0, 37d12'30\", 123.456", polar(R0, R1, dms(37, 12, 30), 123.456, 0))
    show("polar station 1, 37d12'30\", 123.456", polar(R0, R1, dms(37, 12, 30), 123.456, 1))
    show("linear 300, 250, right", linear(R0, R1, 300.0, 250.0, 0))
    show("linear 300, 250, left", linear(R0, R1, 300.0, 250.0, 1))
    show("angular 48d, 61d30'", angular(R0, R1, dms(48, 0, 0), dms(61, 30, 0)))
    show("range 150", along_range(R0, R1, 150.0))
    show("range -40", along_range(R0, R1, -40.0))
    show("parallel from R2, 75.5", parallel(R0, R1, R2, 75.5))
    show("perpendicular to the range from R2", perpendicular_to(R0, R1, R2))
    show("perpendicular from the range 120, 35, right", perpendicular_from(R0, R1, 120.0, 35.0, 0))
    show("perpendicular from the range -20, 35, left", perpendicular_from(R0, R1, -20.0, 35.0, 1))
    show("crossing R0-R2 with R1-R3", crossing(R0, R2, R1, R3))
    # The resection: range points R0, R2, R1 run counter-clockwise on the map.
    show("resection R0, R2, R1 at 110d, 135d", tienstra(R0, R2, R1, dms(110, 0, 0), dms(135, 0, 0)))
    show("resection R0, R2, R1 at 25d, 40d (outside)",
         tienstra(R0, R2, R1, dms(25, 0, 0), dms(40, 0, 0)))
    # Three range points seen from (0, 0) 70 degrees apart clockwise, 290
    # counter-clockwise. Taken in the counter-clockwise order S2, S1, S0 the
    # angles are 70 and 70 and Tienstra gives the point; taken S0, S1, S2
    # they are 290 and 290. A point that would see S0, S1, S2 at 70 and 70
    # lies on arcs of the same circles that see them at 250 and 250.
    S0, S1, S2 = (75, -129.9038), (98.4808, 17.3648), (20.8378, 118.1769)
    show("resection S2, S1, S0 at 70d, 70d", tienstra(S2, S1, S0, dms(70, 0, 0), dms(70, 0, 0)))
    wrong = (90.2428, 15.3097)
    print("angles at {}: {:.4f}, {:.4f}".format(
        wrong, *(math.degrees(ccw_angle(to_map(wrong), to_map(a), to_map(b))) for a, b in ((S0, S1), (S1, S2)))))
