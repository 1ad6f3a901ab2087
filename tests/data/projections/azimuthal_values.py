#!/usr/bin/env python3
"""Reference values of the azimuthal and pseudoazimuthal projections on the sphere R = 6370997
(a = b), from PROJ through pyproj where PROJ has the map, otherwise worked
out here from the defining formula with mpmath. Each table is <name>.csv
with the columns pole_lat, pole_lon, lon, lat, x, y (degrees, metres,
offsets 0): the new pole of the class, the point and its image. Points
farther from the pole than the map shows are left out. Needs python3-pyproj
and python3-mpmath; run only to regenerate."""

import csv
import math
import os

from mpmath import mp, mpf, acos, atan2, cos, radians, sin, tan
from pyproj import Proj

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))
R = 6370997
POLES = [(90, 0), (45, 30), (0, 0), (-30, -60)]
POINTS = [(lon, lat) for lon in range(-170, 180, 25) for lat in range(-80, 90, 20)]


def distance(pole, lon, lat):
    """Spherical distance of the point from the pole, degrees."""
    (plat, plon) = pole
    c = (math.sin(math.radians(lat)) * math.sin(math.radians(plat)) +
         math.cos(math.radians(lat)) * math.cos(math.radians(plat)) * math.cos(math.radians(lon - plon)))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def write(name, rows):
    with open(os.path.join(HERE, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["pole_lat", "pole_lon", "lon", "lat", "x", "y"])
        for row in rows:
            w.writerow(list(row[:4]) + [mp.nstr(mpf(row[4]), 20), mp.nstr(mpf(row[5]), 20)])


def proj_table(name, definition, reach, scale=1, rotation=0):
    """PROJ's map about each pole (definition formatted with lat_0, lon_0),
    its plane scaled and turned clockwise by rotation degrees."""
    rows = []
    t = math.radians(rotation)
    for plat, plon in POLES:
        p = Proj(definition.format(lat0=plat, lon0=plon))
        for lon, lat in POINTS:
            if distance((plat, plon), lon, lat) < reach:
                x, y = p(lon, lat)
                x, y = scale * x, scale * y
                rows.append((plat, plon, lon, lat,
                             x * math.cos(t) + y * math.sin(t), -x * math.sin(t) + y * math.cos(t)))
    write(name, rows)


def formula_table(name, radial, reach):
    """rho = radial(Z) at the azimuth Az from the pole, exact spherical Z, Az."""
    rows = []
    for plat, plon in POLES:
        for lon, lat in POINTS:
            if distance((plat, plon), lon, lat) >= reach:
                continue
            p1, p2 = radians(lat), radians(plat)
            d = radians(lon - plon)
            Z = acos(sin(p1) * sin(p2) + cos(p1) * cos(p2) * cos(d))
            Az = atan2(cos(p1) * sin(d), sin(p1) * cos(p2) - cos(p1) * sin(p2) * cos(d))
            rho = radial(Z)
            rows.append((plat, plon, lon, lat, rho * sin(Az), rho * cos(Az)))
    write(name, rows)


def main():
    base = "+R=%d +lat_0={lat0} +lon_0={lon0} +x_0=0 +y_0=0" % R
    proj_table("azimuthal_aeqd", "+proj=aeqd " + base, 85)
    proj_table("azimuthal_aeqd_rotated", "+proj=aeqd " + base, 85, rotation=30)
    proj_table("azimuthal_stere", "+proj=stere " + base, 85)
    proj_table("azimuthal_laea", "+proj=laea " + base, 85)
    proj_table("azimuthal_gnom", "+proj=gnom " + base, 44)
    proj_table("azimuthal_ortho", "+proj=ortho " + base, 85)
    # Standard parallel 60: Postel true on it (k = sin Zs / Zs), Lambert's
    # equal-area scaled by cos(Zs / 2), the stereographic with scale
    # cos^2(Zs / 2).
    zs = math.radians(30)
    proj_table("azimuthal1_aeqd", "+proj=aeqd " + base, 85, scale=math.sin(zs) / zs)
    proj_table("authalic1_laea", "+proj=laea " + base, 85, scale=math.cos(zs / 2))
    proj_table("ellipsoid_conformal_stere", "+proj=stere " + base + " +k_0=%.17g" % (math.cos(zs / 2) ** 2), 85)
    # La Hire: the projection point 1 + sqrt(2)/2 radii behind the centre.
    formula_table("azimuthal_lahire", lambda Z: R * sin(Z) / (cos(Z) + 1 + mp.sqrt(2) / 2), 85)

    # Ginzburg's map with n = 3 about each pole: rho = 3R sin(Z / 3), the
    # whole globe (Z up to pi).
    formula_table("ginzburg_pseudoazimuthal", lambda Z: 3 * R * sin(Z / 3), 181)
    # Wiechel's map in its polar form: rho = 2R sin(z/2) at the angle
    # lambda - z/2 counter-clockwise from the negative y axis, z the distance
    # from the north pole (the northern hemisphere).
    rows = []
    for lon, lat in POINTS:
        if lat >= 0:
            z = radians(90 - lat)
            rho, angle = 2 * R * sin(z / 2), radians(lon) - z / 2
            rows.append((90, 0, lon, lat, rho * sin(angle), -rho * cos(angle)))
    write("wiechel_pseudoazimuthal", rows)

    # The polar conformal map on the sphere about the north pole, true on 60.
    p = Proj("+proj=stere +R=%d +lat_0=90 +lat_ts=60 +lon_0=0 +x_0=0 +y_0=0" % R)
    write("pole_conformal_stere", [(90, 0, lon, lat, *p(lon, lat)) for lon, lat in POINTS if lat > -5])
    # The oval conformal map at the equator on Krasovsky's ellipsoid, L0 30.
    p = Proj("+proj=stere +a=6378245 +b=6356863.0188 +lat_0=0 +lon_0=30 +x_0=0 +y_0=0")
    write("oval_conformal_stere", [(0, 30, lon, lat, *p(lon, lat)) for lon, lat in POINTS
                                   if distance((0, 30), lon, lat) < 85])


if __name__ == "__main__":
    main()
