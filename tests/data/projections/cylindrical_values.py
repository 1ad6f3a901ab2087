#!/usr/bin/env python3
"""Reference values of the cylindrical and pseudocylindrical projections,
from the textbook formulas (Snyder, "Map Projections: A Working Manual";
Krüger's series for the transverse Mercator), worked out with 40 digits.
Each table is <name>.csv with the columns lon, lat, x, y (degrees, metres,
offsets 0); the figure and parameters of each are stated beside it and
repeated in the tests."""

import csv
import os

from mpmath import mp, mpf, asin, atan, atanh, cos, log, pi, radians, sin, sinh, cosh, sqrt, tan, tanh

mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))

R = mpf(6370997)                                  # nominal sphere
KRAS = (mpf(6378245), mpf("6356863.0188"))        # Krasovsky 1940


def write(name, rows):
    with open(os.path.join(HERE, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["lon", "lat", "x", "y"])
        for lon, lat, x, y in rows:
            w.writerow([lon, lat, mp.nstr(x, 20), mp.nstr(y, 20)])


def table(name, lons, lats, fn):
    write(name, [(lon, lat, *fn(mpf(lon), mpf(lat))) for lon in lons for lat in lats])


def ecc2(a, b):
    return 1 - (b / a) ** 2


# --- transverse Mercator on the ellipsoid -------------------------------------
# Exact conformal latitude, then Krüger's series to n^6 (Karney 2011), which is
# exact to well under a micrometre within the zones used here.
def tmerc(a, b, lon0, k0, lon, lat):
    n = (a - b) / (a + b)
    e = sqrt(ecc2(a, b))
    phi = radians(lat)
    l = radians(lon - lon0)
    chi = asin(tanh(atanh(sin(phi)) - e * atanh(e * sin(phi))))
    xi = atan(tan(chi) / cos(l))
    eta = atanh(sin(l) * cos(chi))
    A = a / (1 + n) * (1 + n**2 / 4 + n**4 / 64 + n**6 / 256)
    alpha = [
        n / 2 - 2 * n**2 / 3 + 5 * n**3 / 16 + 41 * n**4 / 180 - 127 * n**5 / 288 + 7891 * n**6 / 37800,
        13 * n**2 / 48 - 3 * n**3 / 5 + 557 * n**4 / 1440 + 281 * n**5 / 630 - 1983433 * n**6 / 1935360,
        61 * n**3 / 240 - 103 * n**4 / 140 + 15061 * n**5 / 26880 + 167603 * n**6 / 181440,
        49561 * n**4 / 161280 - 179 * n**5 / 168 + 6601661 * n**6 / 7257600,
        34729 * n**5 / 80640 - 3418889 * n**6 / 1995840,
        212378941 * n**6 / 319334400,
    ]
    x = eta + sum(al * cos(2 * j * xi) * sinh(2 * j * eta) for j, al in enumerate(alpha, 1))
    y = xi + sum(al * sin(2 * j * xi) * cosh(2 * j * eta) for j, al in enumerate(alpha, 1))
    return k0 * A * x, k0 * A * y


def meridian_arc(a, b, lat):
    e2 = ecc2(a, b)
    return mp.quad(lambda t: a * (1 - e2) / (1 - e2 * sin(t) ** 2) ** mpf(1.5), [0, radians(lat)])


# --- the spherical textbook forms ---------------------------------------------
def cassini(lon0):
    def f(lon, lat):
        d, phi = radians(lon - lon0), radians(lat)
        return R * asin(cos(phi) * sin(d)), R * atan(tan(phi) / cos(d))
    return f


def tm_sphere(lon0):
    def f(lon, lat):
        d, phi = radians(lon - lon0), radians(lat)
        B = cos(phi) * sin(d)
        return R / 2 * log((1 + B) / (1 - B)), R * atan(tan(phi) / cos(d))
    return f


def mercator(a, b, lat_ts):
    e2 = ecc2(a, b)
    e = sqrt(e2)
    k0 = cos(radians(lat_ts)) / sqrt(1 - e2 * sin(radians(lat_ts)) ** 2)
    def f(lon, lat):
        phi = radians(lat)
        s = sin(phi)
        return a * k0 * radians(lon), a * k0 * log(tan(pi / 4 + phi / 2) * ((1 - e * s) / (1 + e * s)) ** (e / 2))
    return f


def solve(equation, lo, hi):
    """The root of an increasing function between lo and hi, by bisection."""
    for _ in range(200):
        mid = (lo + hi) / 2
        if equation(mid) < 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def mollweide(lon, lat):
    phi = radians(lat)
    t = solve(lambda t: 2 * t + sin(2 * t) - pi * sin(phi), -pi / 2, pi / 2)
    return 2 * sqrt(2) / pi * R * radians(lon) * cos(t), sqrt(2) * R * sin(t)


def eckert4(lon, lat):
    phi = radians(lat)
    t = solve(lambda t: t + sin(t) * cos(t) + 2 * sin(t) - (2 + pi / 2) * sin(phi), -pi / 2, pi / 2)
    return 2 / sqrt(pi * (4 + pi)) * R * radians(lon) * (1 + cos(t)), 2 * sqrt(pi / (4 + pi)) * R * sin(t)


def series(q):
    return q / 2 + 7 * q**3 / 96 + q**5 / 1920


def write_all():
    lat_grid = range(-80, 81, 20)
    # Spherical transverse forms, R 6370997, central meridian 20.
    table("cassini", range(-20, 61, 10), lat_grid, cassini(20))
    table("transverse_sphere", range(-20, 61, 10), [l for l in lat_grid if l], tm_sphere(20))
    # Gauss-Krüger zone 7 on Krasovsky: central meridian 39.
    table("gauss_kruger", range(33, 46), range(40, 71, 5),
          lambda lon, lat: tmerc(*KRAS, 39, 1, lon, lat))
    # Wide zone, central meridian 0, up to 40 degrees away.
    table("wide_gauss_kruger", range(-40, 41, 10), range(-80, 81, 20),
          lambda lon, lat: tmerc(*KRAS, 0, 1, lon, lat))
    # Mercator on Krasovsky, standard parallel 30.
    table("mercator", range(-170, 171, 85), range(-80, 81, 20), mercator(*KRAS, 30))
    # Normal cylindrical forms on the sphere R 6370997 (standard parallel 30
    # where the class has one).
    c30 = cos(radians(30))
    table("authalic_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * c30 * c30 * radians(lon), R * sin(radians(lat))))
    table("iso_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon), R * sin(radians(lat))))
    table("equidistant_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * c30 * radians(lon), R * radians(lat)))
    table("square_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon), R * radians(lat)))
    table("urmaev_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon), R * (radians(lat) + 1175 * radians(lat)**3 / 3024 + 125 * radians(lat)**5 / 1008)))
    table("wetch_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon), R * tan(radians(lat))))
    table("brown_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon), 2 * R * tan(radians(lat) / 2)))
    # Gall's stereographic (standard parallel 45).
    table("holl_cylinder", range(-180, 181, 90), lat_grid,
          lambda lon, lat: (R * radians(lon) / sqrt(2), R * (1 + sqrt(2) / 2) * tan(radians(lat) / 2)))
    # Equidistant along meridians on Krasovsky, standard parallel 30: the
    # meridian arc by integration (the program's series is within 3 mm).
    e2 = ecc2(*KRAS)
    r30 = KRAS[0] * cos(radians(30)) / sqrt(1 - e2 * sin(radians(30)) ** 2)
    table("equidistant_cylinder_krasovsky", [-120, 60], range(-90, 91, 30),
          lambda lon, lat: (r30 * radians(lon), meridian_arc(*KRAS, lat)))

    # Pseudocylindrical, R 6370997, longitudes taken as they are.
    lons = range(-180, 181, 60)
    lats = [-89.9, -60, -30, 0, 15, 45, 75, 89.9]
    table("sinusoidal", lons, lats, lambda lon, lat: (R * radians(lon) * cos(radians(lat)), R * radians(lat)))
    table("wagner1", lons, lats, lambda lon, lat: (
        (lambda psi: (2 / 3 * R * mpf(3) ** mpf(0.25) * radians(lon) * cos(psi), R * mpf(3) ** mpf(0.25) * psi))
        (asin(sqrt(3) / 2 * sin(radians(lat))))))
    table("mollweide", lons, lats, mollweide)
    table("eckert4", lons, lats, eckert4)
    # Kavraisky VII (Snyder's form) stretched along x by 2/sqrt 3: the
    # program's map with standard parallel 0.
    table("kavraisky7", lons, lats, lambda lon, lat: (
        2 / sqrt(3) * 3 / (2 * pi) * R * radians(lon) * sqrt(pi**2 / 3 - radians(lat) ** 2), R * radians(lat)))

    # Maps without a textbook counterpart, from their defining formulas:
    # R 6370997, the coefficients the classes start with.
    k = radians
    table("line_sinusoidal", lons, lats, lambda lon, lat: (
        (lambda c, t: (c * k(lon) * cos(t / 2) ** 2, c * t))(2 * R / sqrt(pi + 2), series((1 + pi / 2) * sin(k(lat))))))
    table("line_elliptic", lons, lats, lambda lon, lat: (
        (lambda c, t: (2 / pi * c * k(lon) * cos(t), c * sin(t)))(sqrt(2) * R, series(pi * sin(k(lat))) / 3)))
    table("hoyovek", lons, lats, lambda lon, lat: (
        R * k(lon) * cos(k(lat)) / (1 + k(lat) ** 2), R * k(lat) * (1 + k(lat) ** 2 / 3)))

    def combo(k1, k2):
        def f(lon, lat):
            phi = k(lat)
            c = 1 - k1 - k2
            return (R * k(lon) * cos(phi) / (c * cos(phi) + k1 * cos(phi / 2) + k2),
                    R * (c * sin(phi) + 2 * k1 * sin(phi / 2) + k2 * phi))
        return f
    table("combo_pseudocylinder", lons, lats, combo(mpf("0.5"), mpf("0.4")))
    table("combo2_pseudocylinder", lons, lats, combo(mpf("0.4"), mpf("0.5")))
    table("ginzburg", lons, lats, lambda lon, lat: (
        R * (1 - mpf(25) / 154 * k(lat) ** 2) * (mpf("0.87") * k(lon) - mpf("0.000952517026241844") * k(lon) ** 4),
        R * k(lat) * (1 + k(lat) ** 2 / 12)))
    table("urmaev_sinusoidal", lons, lats, lambda lon, lat: (
        (lambda psi: (mpf("0.877383") * R * k(lon) * cos(k(lat)), mpf("1.42469") * R * psi * (1 + mpf("0.138175") * psi**2)))
        (asin(mpf("0.8") * sin(k(lat))))))
    table("urmaev_pseudocylinder", lons, lats, lambda lon, lat: (
        (lambda psi: (R * k(lon) * cos(k(lat)) * mpf("0.9"), R * psi * (2 + psi**2) / (3 * mpf("0.9") * mpf("0.8"))))
        (asin(mpf("0.8") * sin(k(lat))))))

    def michailov(lon, lat):
        m = R * cos(k(45))
        phi = k(lat)
        w = mpf("0.003") * 2 * phi + 1
        return sqrt(abs(1 - (2 * w * phi / (pi * 2)) ** 2)) * m * k(lon), 2 * m * w * phi
    table("michailov", lons, lats, michailov)
    table("kavraisky_elliptic45", lons, lats, lambda lon, lat: (
        sqrt((pi**2 - 3 * k(lat) ** 2) / 3) * R * cos(k(45)) * k(lon) / (sqrt((pi**2 - 3 * k(45) ** 2) / 3) / cos(k(45))),
        R * cos(k(45)) * k(lat)))

    # Müffling's trapezoid on Krasovsky between the parallels 10 and 80 and
    # the meridians -45 and 45 (mean meridian -0.001), with the meridian arcs
    # by integration: the meridians are straight lines through the points of
    # the two parallels, distances along them proportional to the arcs.
    a, b = KRAS
    e2 = ecc2(a, b)
    s1, s2 = meridian_arc(a, b, 10), meridian_arc(a, b, 80)
    r1, r2 = [a * cos(k(p)) / sqrt(1 - e2 * sin(k(p)) ** 2) for p in (10, 80)]
    span = k(45)
    m = sqrt(1 - ((r1 - r2) * span / (s2 - s1)) ** 2)
    n = (r1 - r2) / ((s2 - s1) * m)
    p = r1 / n + m * s1
    table("trapezoid", range(-45, 46, 15), range(10, 81, 14), lambda lon, lat: (
        (p - m * meridian_arc(a, b, lat)) * n * k(lon + mpf("0.001")), m * meridian_arc(a, b, lat)))


if __name__ == "__main__":
    write_all()
