#!/usr/bin/env python3
"""Reference values of the pseudoconic and polyconic projections, from PROJ
through pyproj where PROJ has the map (the constants that place it worked
out here with mpmath), otherwise from the defining formulas with exact
meridian arcs (numerical integration) and the equal-area polyconic's
equation solved to full precision. Each table is <name>.csv with the
columns lon, lat, x, y (degrees, metres, offsets 0); the figure and
parameters of each are stated beside it and repeated in the tests. Needs
python3-pyproj and python3-mpmath; run only to regenerate."""

import csv
import os

from mpmath import mp, mpf, atan, cos, cot, degrees, findroot, radians, sin, sqrt, tan
from pyproj import Proj

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))

KRAS = (mpf(6378245), mpf("6356863.0188"))  # Krasovsky 1940
R = mpf(6370997)                             # nominal sphere
P = mpf(6370997)                             # polar radius


def write(name, rows):
    with open(os.path.join(HERE, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["lon", "lat", "x", "y"])
        for lon, lat, x, y in rows:
            w.writerow([lon, lat, mp.nstr(mpf(x), 20), mp.nstr(mpf(y), 20)])


def points(lon0, lons=(-60, -25, 0, 10, 45), lats=(-60, -30, 10, 40, 75)):
    return [(lon0 + dl, lat) for dl in lons for lat in lats]


def proj_table(name, definition, pts):
    p = Proj(definition)
    write(name, [(lon, lat, *p(lon, lat)) for lon, lat in pts])


def e2(a, b):
    return 1 - (b / a) ** 2


def N(a, b, lat):
    return a / sqrt(1 - e2(a, b) * sin(radians(lat)) ** 2)


def r(a, b, lat):
    return N(a, b, lat) * cos(radians(lat))


def U(a, b, lat):
    e = sqrt(e2(a, b))
    s = sin(radians(lat))
    return tan(mp.pi / 4 + radians(lat) / 2) * ((1 - e * s) / (1 + e * s)) ** (e / 2)


def arc(a, b, lat):
    ee = e2(a, b)
    return mp.quad(lambda t: a * (1 - ee) / (1 - ee * sin(t) ** 2) ** mpf(1.5), [0, radians(lat)])


def main():
    a, b = KRAS
    ab = f"+a={a} +b={b}"
    # Bonne on Krasovsky, standard parallel 50, L0 30: PROJ's y runs from
    # N(phi0) cot(phi0) at its origin, ours from the polar radius.
    proj_table("bonne", f"+proj=bonne {ab} +lat_1=50 +lon_0=30 +x_0=0 "
                        f"+y_0={mp.nstr(P - N(a, b, 50) * cot(radians(50)), 20)}", points(30))
    # Stab-Werner: Bonne's with the north pole as standard parallel, sphere.
    proj_table("stab_werner", f"+proj=bonne +R={R} +lat_1=90 +lon_0=30 +x_0=0 +y_0=0", points(30))
    # The simple polyconic on Krasovsky, L0 30.
    proj_table("simple_polyconic", f"+proj=poly {ab} +lat_0=0 +lon_0=30 +x_0=0 +y_0=0", points(30))
    # The orthogonal polyconic on the sphere, L0 30.
    proj_table("orthogonal_polyconic", f"+proj=rpoly +R={R} +lon_0=30 +x_0=0 +y_0=0", points(30))
    # Lagrange on the sphere with the centre 40, k1 1, beta 2, L0 30: PROJ's
    # lagrng with radius m / 2, W = 1 / beta and the latitude phi* whose
    # tan(45 + phi*/2) is g^(-1/beta).
    beta, phic = mpf(2), 40
    chi0 = 2 * atan(sin(radians(phic)) / beta)
    g = tan(chi0 / 2 + mp.pi / 4) * U(R, R, phic) ** (-beta)
    m = r(R, R, phic) * (1 / cos(chi0) + 1) / beta
    phistar = degrees(2 * atan(g ** (-1 / beta)) - mp.pi / 2)
    proj_table("lagrange", f"+proj=lagrng +R={mp.nstr(m / 2, 20)} +W={mp.nstr(1 / beta, 20)} "
                           f"+lat_1={mp.nstr(phistar, 20)} +lon_0=30 +x_0=0 +y_0=0",
               points(30, lons=(-60, -25, 0, 10, 45), lats=(-30, 10, 40, 60)))

    # The equal-area polyconic on Krasovsky, L0 30: E - P2 sin E = P1.
    ee = e2(a, b)

    def authalic(lon, lat):
        phi = radians(lat)
        S, c2 = sin(phi), cos(phi) ** 2
        l = radians(lon - 30)
        P1 = l * S ** 3 / (ee * c2 ** 2 + 1)
        P2 = (ee * c2 + 1) * c2 / (ee * c2 ** 2 + 1)
        E = findroot(lambda t: t - P2 * sin(t) - P1, P1)
        n = N(a, b, lat) * cos(phi) / S
        return n * sin(E), n * (1 - cos(E)) + arc(a, b, lat)

    write("authalic_polyconic", [(lon, lat, *authalic(mpf(lon), mpf(lat))) for lon, lat in points(30)])

    # The modified polyconic on Krasovsky for the belt 40..70, L0 30, k0 1.
    rS, rN, sS, sN = r(a, b, 40), r(a, b, 70), arc(a, b, 40), arc(a, b, 70)
    pS, pN = radians(40), radians(70)

    def modified(lon, lat):
        l = radians(lon - 30)
        t = cos(radians(lat)) ** 2 * (sN - sS) * mpf("0.0006092")
        w = radians(lat - 40) / 4
        x = l * rS - pS ** 2 * rS * l ** 3 / 6 + ((rN - rS) * l - (pN ** 2 * rN - pS ** 2 * rS) * l ** 3 / 6) * w
        y = (l ** 2 / 2) * rS * pS + ((sN - sS - t) + (pN * rN - pS * rS) * l ** 2 / 2) * w
        return x, y

    write("modified_polyconic", [(lon, lat, *modified(mpf(lon), mpf(lat))) for lon, lat in points(30)])


if __name__ == "__main__":
    main()
