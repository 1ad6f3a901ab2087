#!/usr/bin/env python3
"""Reference values of the conic projections.

Where a map is one of PROJ's conics (with the scale, apex and origin the
class gives it) the table is PROJ's, through pyproj; the constants that
place it (k_0, y_0, the parallels) are worked out here with mpmath from the
textbook formulas of the ellipsoid. The maps PROJ does not have are worked
out here from their defining formulas, with exact meridian arcs (numerical
integration) and the closed-form authalic function. Each table is
<name>.csv with the columns lon, lat, x, y (degrees, metres, offsets 0);
the figure and parameters of each are stated beside it and repeated in the
tests. Needs python3-pyproj and python3-mpmath; run only to regenerate."""

import csv
import os

from mpmath import mp, mpf, asin, cos, cot, degrees, log, radians, sin, sqrt, tan
from pyproj import Proj

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))

KRAS = (mpf(6378245), mpf("6356863.0188"))  # Krasovsky 1940
R = mpf(6370997)                             # nominal sphere
P = mpf(6370997)                             # polar radius: the apex ordinate


def write(name, rows):
    with open(os.path.join(HERE, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["lon", "lat", "x", "y"])
        for lon, lat, x, y in rows:
            w.writerow([lon, lat, mp.nstr(mpf(x), 20), mp.nstr(mpf(y), 20)])


def grid(lon0, lats):
    return [(lon0 + dl, lat) for dl in (-30, -10, 0, 15, 40) for lat in lats]


LATS = (-40, 0, 20, 45, 70, 85)


def proj_table(name, definition, points):
    p = Proj(definition)
    write(name, [(lon, lat, *p(lon, lat)) for lon, lat in points])


def formula_table(name, points, fn):
    write(name, [(lon, lat, *fn(mpf(lon), mpf(lat))) for lon, lat in points])


# --- the ellipsoid ---------------------------------------------------------------
def e2(a, b):
    return 1 - (b / a) ** 2


def N(a, b, lat):
    return a / sqrt(1 - e2(a, b) * sin(radians(lat)) ** 2)


def r(a, b, lat):
    return N(a, b, lat) * cos(radians(lat))


def U(a, b, lat):
    """tan(45 + phi/2) ((1 - e sin phi) / (1 + e sin phi))^(e/2)."""
    e = sqrt(e2(a, b))
    s = sin(radians(lat))
    return tan(mp.pi / 4 + radians(lat) / 2) * ((1 - e * s) / (1 + e * s)) ** (e / 2)


def authalic(a, b, lat):
    """a^2 q / 2, the area of the zone from the equator over 2 pi."""
    ee = e2(a, b)
    e = sqrt(ee)
    s = sin(radians(lat))
    q = (1 - ee) * (s / (1 - ee * s * s) - 1 / (2 * e) * log((1 - e * s) / (1 + e * s)))
    return a * a * q / 2


def arc(a, b, lat):
    ee = e2(a, b)
    return mp.quad(lambda t: a * (1 - ee) / (1 - ee * sin(t) ** 2) ** mpf(1.5), [0, radians(lat)])


def cone(rho, lon, lon0, alpha, apex):
    d = radians(lon - lon0) * alpha
    return rho * sin(d), apex - rho * cos(d)


# --- conformal cones through the tangent-cone rule rho = C cot(45 + B/2)^alpha ---
def rule_t(name, alpha, C, lon0, apex):
    """PROJ's spherical lcc about the north pole with the same alpha and C."""
    phia = degrees(asin(alpha))
    k0 = C * alpha / (cos(radians(phia)) * tan(mp.pi / 4 + radians(phia) / 2) ** alpha)
    proj_table(name, f"+proj=lcc +R=1 +lat_1={mp.nstr(phia, 20)} +lat_2={mp.nstr(phia, 20)} +lat_0=90 +lon_0={lon0} "
                     f"+k_0={mp.nstr(k0, 20)} +x_0=0 +y_0={mp.nstr(apex, 20)}", grid(lon0, LATS))


def equidistortion_alpha(a, b, lat1, lat2):
    return (log(r(a, b, lat1)) - log(r(a, b, lat2))) / (log(U(a, b, lat2)) - log(U(a, b, lat1)))


def conformal_tables():
    a, b = KRAS
    # General: phi0 50, L0 30, k0 0.9996; apex k0 P.
    k0, phi = mpf("0.9996"), 50
    rule_t("conformal_conic", sin(radians(phi)), k0 * N(a, b, phi) * cos(radians(phi)), 30, k0 * P)
    # Tangent cone: phi0 50, L0 30.
    alpha = sin(radians(phi))
    rule_t("cone_conformal_conic", alpha, U(a, b, phi) ** alpha * r(a, b, phi) / alpha, 30, P)
    # Equal distortions on 40 and 70, L0 30.
    alpha = equidistortion_alpha(a, b, 40, 70)
    k = degrees(asin(alpha))
    rule_t("equidistortion_conic", alpha, U(a, b, k) ** alpha * r(a, b, k) / 2, 30, P)
    # The same with its scale on the standard parallel 55.
    rule_t("equidistortion1_conic", alpha, U(a, b, 55) ** alpha * r(a, b, 55) / 2, 30, P)
    # Two principal parallels from 30 and 60 with K 3: 40 and 20.
    alpha = equidistortion_alpha(a, b, 40, 20)
    rule_t("equidistortion2_conic", alpha, U(a, b, 40) ** alpha * r(a, b, 40) / 2, 30, P)
    # Lambert: phi0 45, L0 30; rho = N(45) cot(sin 45) U^-alpha, the apex at rho0.
    alpha = sin(radians(45))
    k0 = cot(alpha) * tan(radians(45)) * U(a, b, 45) ** (-alpha)
    proj_table("lambert_conic", f"+proj=lcc +a={a} +b={b} +lat_1=45 +lat_2=45 +lat_0=0 +lon_0=30 "
                                f"+k_0={mp.nstr(k0, 20)} +x_0=0 +y_0=0", grid(30, LATS))


# --- equal-area, equidistant and perspective cones -------------------------------
def other_tables():
    a, b = KRAS
    ab = f"+a={a} +b={b}"
    lats = (-40, 0, 20, 45, 70, 89)
    # Sphere, K1 0.1, K2 2 (C = 2 K1 K2 = 0.4), L0 0.
    n, c = mpf("0.1"), mpf("0.4")
    w = sqrt(n * n - c + 1)
    proj_table("authalic_conic", f"+proj=aea +R={R} +lat_1={mp.nstr(degrees(asin(n - w)), 20)} "
                                 f"+lat_2={mp.nstr(degrees(asin(n + w)), 20)} +lat_0=0 +lon_0=0 +x_0=0 "
                                 f"+y_0={mp.nstr(P - R * sqrt(2 * 2 / n), 20)}", grid(0, lats))
    # One standard parallel 50, L0 30.
    proj_table("authalic1_conic", f"+proj=aea {ab} +lat_1=50 +lat_2=50 +lat_0=50 +lon_0=30 +x_0=0 "
                                  f"+y_0={mp.nstr(P - r(a, b, 50) / sin(radians(50)), 20)}", grid(30, lats))
    # South 40, north 70, L0 30.
    r1, r2, A1, A2 = r(a, b, 40), r(a, b, 70), authalic(a, b, 40), authalic(a, b, 70)
    alpha = (r1 ** 2 - r2 ** 2) / (2 * (A2 - A1))
    proj_table("authalic2_conic", f"+proj=aea {ab} +lat_1=40 +lat_2=70 +lat_0=40 +lon_0=30 +x_0=0 "
                                  f"+y_0={mp.nstr(P - r1 / alpha, 20)}", grid(30, lats))
    proj_table("equidistant1_conic", f"+proj=eqdc {ab} +lat_1=50 +lat_2=50 +lat_0=50 +lon_0=30 +x_0=0 "
                                     f"+y_0={mp.nstr(P - N(a, b, 50) * cot(radians(50)), 20)}", grid(30, lats))
    s1, s2 = arc(a, b, 40), arc(a, b, 70)
    alpha = (r1 - r2) / (s2 - s1)
    proj_table("equidistant3_conic", f"+proj=eqdc {ab} +lat_1=40 +lat_2=70 +lat_0=40 +lon_0=30 +x_0=0 "
                                     f"+y_0={mp.nstr(P - r1 / alpha, 20)}", grid(30, lats))
    # Perspective at D = 0, phi0 50, L0 30: the central perspective of the
    # tangent cone, PROJ's pconic on the sphere N0.
    N0 = N(a, b, 50)
    proj_table("pconic_central", f"+proj=pconic +R={mp.nstr(N0, 20)} +lat_1=49.999999 +lat_2=50.000001 "
                                       f"+lat_0=50 +lon_0=30 +x_0=0 "
                                       f"+y_0={mp.nstr(P - N0 * cot(radians(50)), 20)}", grid(30, (-20, 0, 20, 45, 70)))

    few = [(30, -40), (60, 0), (10, 45), (70, 70), (-5, 85)]
    rm, Am, sm = r(a, b, 55), authalic(a, b, 55), arc(a, b, 55)

    # Equal distortions on the edge and middle parallels, 40 / 70.
    q1, q2, qm = r1 ** 2, r2 ** 2, rm ** 2
    alpha3 = qm * (q1 - q2) / (q2 * (Am - A1) + qm * (A2 - A1) + q1 * (A2 - Am))
    C3 = q1 * (A2 - A1) / (q1 - q2) + A1
    formula_table("authalic3_conic", few,
                  lambda L, B: cone(sqrt((C3 - authalic(a, b, B)) * 2 / alpha3), L, 30, alpha3, P))
    # K1 100000, K2 30: C = s(90) + K1, alpha 0.3, L0 30.
    C = arc(a, b, 90) + 100000
    formula_table("equidistant_conic", few, lambda L, B: cone(C - arc(a, b, B), L, 30, mpf("0.3"), P))
    # Standard parallel 50 as the cone constant, edge parallels 40 / 70.
    C = (s2 * r1 - s1 * r2) / (r1 - r2)
    formula_table("equidistant2_conic", few,
                  lambda L, B: cone(C - arc(a, b, B), L, 30, sin(radians(50)), P))
    C = (s2 - s1) * r1 / (r1 - r2) + s1
    alpha4 = 2 * rm * (r1 - r2) / ((sm - s1) * r2 + (s2 - s1) * rm + (s2 - sm) * r1)
    formula_table("equidistant4_conic", few, lambda L, B: cone(C - arc(a, b, B), L, 30, alpha4, P))
    alpha5 = 2 * (A2 - A1) * (r1 - r2) / ((s2 - s1) ** 2 * (r1 + r2))
    formula_table("equidistant5_conic", few, lambda L, B: cone(C - arc(a, b, B), L, 30, alpha5, P))

    # Perspective from D = 1e7, phi0 50: the ray from the projection point
    # (-D, 0) of the meridian plane (x from the axis, z along it) through the
    # point of the sphere N0 meets the generator of the cone tangent at phiR;
    # rho is the distance of the meeting point from the apex.
    phir = radians(50)
    D = mpf(10) ** 7

    def meets(B):
        phi = radians(B)
        px, pz = N0 * cos(phi), N0 * sin(phi)
        tx, tz = N0 * cos(phir), N0 * sin(phir)  # where the cone touches
        ux, uz = -sin(phir), cos(phir)           # along the generator, to the apex
        # (-D, 0) + t (p - (-D, 0)) = (tx, tz) + s (ux, uz), solved for s
        a11, a12, a21, a22 = px + D, -ux, pz, -uz
        s = (a11 * tz - a21 * (tx + D)) / (a11 * a22 - a12 * a21)
        return N0 / tan(phir) - s

    rho0 = meets(50)
    alphap = N0 * cos(phir) / rho0
    formula_table("cone_rays_1e7", few, lambda L, B: cone(meets(B), L, 30, alphap, P))


if __name__ == "__main__":
    conformal_tables()
    other_tables()
