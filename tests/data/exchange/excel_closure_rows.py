#!/usr/bin/python3
"""Works out by hand the closure rows that the Excel export's tests expect:
degrees-minutes-seconds texts at one-second steps and the limits, written
as the sheets write them ("," as the decimal separator)."""
import math


def dms(deg):
    """-12°05'07" from degrees, rounded to the second."""
    sign = "-" if deg < 0 else ""
    s = round(abs(deg) * 3600)
    return "%s%d°%02d'%02d\"" % (sign, s // 3600, s // 60 % 60, s % 60)


def angle_rows(n, measured_seconds, limit_minutes=1):
    """A closed (type 1) traverse of n stations: N = n + 1 angles."""
    N = n + 1
    measured = measured_seconds / 3600
    low, high = 180 * (N - 2), 180 * (N + 2)
    nearer_high = abs(measured - high) < abs(measured - low)
    theory = high if nearer_high else low
    print("Σβизм.= " + dms(measured))
    print("Σβтеор.= 180° * (%d%s) = %s" % (N, "+2" if nearer_high else "-2", dms(theory)))
    d = measured - theory
    print("Δβ= %s - %s = %s" % (dms(measured), dms(theory), dms(d)))
    if d > 180:
        print("Δβ= %s - 360° = %s" % (dms(d), dms(d - 360)))
        d -= 360
    t = math.sqrt(N) * limit_minutes / 60
    print("Δβдоп.= %g' *√ %d = ± %s" % (limit_minutes, N, dms(t)))
    print("%s %s %s" % (dms(abs(d)), ">" if abs(d) >= t else "<", dms(t)))


def open_angle_rows(n, begin, end, measured, limit_minutes=1, left=False):
    """An open (type 0) traverse of n stations oriented by direction angles
    (degrees; each written, and added, brought into [0°, 360°)): N = n + 1
    angles; the difference is taken to the nearest whole turn. Left angles
    turn from the begin direction to the end one."""
    N = n + 1
    begin, end = begin % 360, end % 360
    if left:
        theory = end - begin + 180 * N
        print("Σβтеор.= %s - %s + 180° * %d = %s" % (dms(end), dms(begin), N, dms(theory)))
    else:
        theory = begin + 180 * N - end
        print("Σβтеор.= %s + 180° * %d - %s = %s" % (dms(begin), N, dms(end), dms(theory)))
    d = measured - theory
    print("Δβ= %s - %s = %s" % (dms(measured), dms(theory), dms(d)))
    turns = round(d / 360)
    if turns:
        times = "" if abs(turns) == 1 else " * %d" % abs(turns)
        print("Δβ= %s %s 360°%s = %s" % (dms(d), "-" if turns > 0 else "+", times, dms(d - 360 * turns)))
        d -= 360 * turns
    t = math.sqrt(N) * limit_minutes / 60
    print("Δβдоп.= %g' *√ %d = ± %s" % (limit_minutes, N, dms(t)))
    print("%s %s %s" % (dms(abs(d)), ">" if abs(d) >= t else "<", dms(t)))


def num(value, decimals=3):
    """A number as the user's locale writes it here: "," as the separator."""
    return ("%.*f" % (decimals, value)).replace(".", ",")


def coordinate_rows(begin, end, sum_dx, sum_dy, sum_l):
    dxt = round(end[0] - begin[0], 2)
    dyt = round(end[1] - begin[1], 2)
    fx, fy = dxt - sum_dx, dyt - sum_dy
    fp = math.hypot(fx, fy)
    print("ΔXтеор.= %s м." % num(dxt))
    print("ΔYтеор.= %s м." % num(dyt))
    print("fx= %s м." % num(fx))
    print("fy= %s м." % num(fy))
    print("fp= %s м." % num(fp))
    print("n= 1/%s" % num(sum_l / fp))


def height_rows(sum_h, sum_l, h_begin, h_end, limit):
    rise = h_end - h_begin
    fh = (rise - sum_h) * 1000
    lim = math.sqrt(sum_l / 1000) * limit
    print("ΣΔh изм.= %s м." % num(sum_h))
    print("ΣL изм.= %s м." % num(sum_l))
    print("ΣΔh теор.= %s м." % num(rise))
    print("Fh = %s мм." % num(fh))
    print("Fh доп.= %g мм. * √ L км. = ±%s мм." % (limit, num(lim)))
    print("%s %s %s" % (num(abs(fh)), ">" if abs(fh) >= lim else "<", num(lim)))


print("-- five stations, 720°00'30\"")
angle_rows(5, 720 * 3600 + 30)
print("-- five stations, 1439°59'50\"")
angle_rows(5, 1440 * 3600 - 10)
print("-- five stations, 359°59'50\" over 720°")
angle_rows(5, 1080 * 3600 - 10)
sec = 1 / 3600
print("-- left angles 213°26'02\", 215°00'03\", 156°59'55\", 218°00'04\", 149°59'57\"")
left = sum(d + m / 60 + s / 3600 for d, m, s in
           [(213, 26, 2), (215, 0, 3), (156, 59, 55), (218, 0, 4), (149, 59, 57)])
print("Σβизм.= " + dms(left))
print("-- begin 26°33'54\" given one turn above, end 80°")
open_angle_rows(4, 386 + 33 / 60 + 54 * sec, 80, left, left=True)
print("-- begin 10°, end 350°: sums a turn apart either way, and two turns")
open_angle_rows(4, 10, 350, 920 - 5 * sec)
open_angle_rows(4, 10, 350, 200 + 5 * sec)
open_angle_rows(4, 10, 350, 1280 + 5 * sec)
print("-- coordinates")
coordinate_rows((1000, 2000), (1300.03, 1599.96), 300.0, -400.0, 500.0)
print("-- heights")
height_rows(1.48, 640, 100, 101.5, 50)
