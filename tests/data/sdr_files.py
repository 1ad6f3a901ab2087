# Writes the SDR test files (wide SDR33 layout) from printf templates of the
# record columns, and works out the coordinates the import must give.
# Run: python3 sdr_files.py   (rewrites sdr_worked.sdr and sdr_feet.sdr)
from math import cos, sin, radians

# Wide layout: tag 1-2, then fields at the columns of the format.
HEADER = "00NM%-4s%-33s%1d"          # 5-8 layout mark, 42 distance unit (1 m, 2 ft)
INSTRUMENT = "01NM%-46s%1d"          # 51: 1 zenith distances, 2 from the horizon
STATION = "02TP%-16s%16s%16s%16s%16s%s"  # id, X, Y, height, instrument height, description
TARGET_HEIGHT = "03NM%16s"
BACKSIGHT = "07TP%-16s%-16s"          # station, backsight
POINT = "08KI%-16s%16s%16s%16s%-16s"  # id, X, Y, height, description
OBSERVATION = "09F1%-16s%-16s%16s%16s%16s%-16s"  # from, to, slope, vertical, horizontal, description

worked = [
    HEADER % ("SDR3", "", 1),
    INSTRUMENT % ("", 2),
    POINT % ("K1", "1100.000", "2000.000", "101.000", "pin"),
    TARGET_HEIGHT % "1.600",
    STATION % ("ST1", "1000.000", "2000.000", "100.000", "1.500", "peg"),
    BACKSIGHT % ("ST1", "K1"),
    OBSERVATION % ("ST1", "K1", "100.000", "0.0000", "5.0000", ""),
    OBSERVATION % ("ST1", "ST2", "100.000", "0.0000", "95.0000", "fs"),
    "99 an unknown record is skipped",
    STATION % ("ST2", "", "", "", "1.400", ""),
    OBSERVATION % ("ST2", "P0", "20.000", "0.0000", "40.0000", "before bs"),
    OBSERVATION % ("ST2", "ST1", "100.000", "0.0000", "10.0000", "bs"),
    OBSERVATION % ("ST2", "p1", "50.000", "0.0000", "100.0000", "угол"),
]
feet = [
    HEADER % ("SDR3", "", 2),
    INSTRUMENT % ("", 2),
    STATION % ("F1", "100.000", "200.000", "10.000", "5.000", ""),
    OBSERVATION % ("F1", "Q", "10.000", "0.0000", "30.0000", ""),
]
with open("sdr_worked.sdr", "w", encoding="cp1251", newline="\r\n") as f:
    f.write("\n".join(worked) + "\n")
with open("sdr_feet.sdr", "w", encoding="cp1251", newline="\r\n") as f:
    f.write("\n".join(feet) + "\n")

# Right angles: a direction is the incoming direction + 180 deg - angle.
def polar(p, d, a):
    return (p[0] + d * cos(radians(a)), p[1] + d * sin(radians(a)))
st1 = (1000.0, 2000.0)
back = 0.0                           # ST1 looks at K1, due north
d_st2 = back + 180 + 180 - 90        # 95 read, 5 off for the first observation
st2 = polar(st1, 100, d_st2)
base = d_st2                         # incoming direction at ST2
# The pickets' angles are left angles (the dialog's default for SDR): as a
# right angle they are 360 - a.
p0 = polar(st2, 20, base + 180 - (360 - 40))  # read before the back sight: raw
p1 = polar(st2, 50, base + 180 - (360 - (100 - 10)))
print("ST2 %.6f %.6f" % st2)
print("P0  %.6f %.6f" % p0)
print("P1  %.6f %.6f" % p1)
# Feet: F1 at (100, 200) ft, Q 10 ft away at direction 180 + 180 - 30 from north.
f1 = (100 * 0.3048, 200 * 0.3048)
print("F1  %.6f %.6f" % f1)
print("Q   %.6f %.6f" % polar(f1, 10 * 0.3048, 180 + 180 - 30))
