# Writes the SDR test files (wide SDR33 layout) from printf templates of the
# record columns, and works out the coordinates the import must give.
# Run: python3 sdr_files.py   (rewrites sdr_worked.sdr, sdr_feet.sdr,
# sdr_east_north.sdr and sdr_closed_loop.sdr)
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
# An SDR33 download whose header (columns 41-46 "111121": degrees, metres,
# pressure and temperature units, 2 coordinates east first, 1 clockwise
# readings) writes every coordinate east, north; its records as the
# instrument writes them, identifiers to the right and numbers to the left
# of their 16 columns.
def east_north(tag, ids, numbers):
    return tag + "".join(i.rjust(16) for i in ids) + "".join(n.ljust(16) for n in numbers)
east_north_file = [
    "00NMSDR33  V04-04.34    04-Дек-15 09:28 111121",
    east_north("08CO", ["STLEV"], ["6594.36300000", "15102.10600000", "163.40300000"]),
    "01NM:SET1030R3       144203                00000031" + " " * 32 + "0.00000000",  # 51: zenith distances
    east_north("02TP", ["STLEV"], ["6594.36300000", "15102.10600000", "163.40300000", "0.90000000"]),
    east_north("08CO", ["KRYSHA"], ["6463.65500000", "14783.69900000", "223.32700000"]),
    east_north("07TP", ["STLEV", "KRYSHA"], ["202.31844673", "201.77777778"]),  # azimuth, circle reading
    "03NM0.00000000",
    east_north("09F1", ["STLEV", "KRYSHA"], ["", "80.28583333", "201.77777778"]),
    east_north("08CO", ["BVV"], ["6584.55500000", "15093.12600000", "157.16000000"]),
    east_north("09F1", ["STLEV", "2000"], ["84.01500000", "122.37861111", "214.59416667"]),
    east_north("09F1", ["STLEV", "2001"], ["83.90400000", "122.83555556", "212.66638889"]),
]
# The closed loop A -> S1 -> S2 -> A of gts7_closed_loop.txt as an SDR33
# download (closed_loop.py works it out): zenith distances, every target at
# instrument height. "09" from S2 back to the begin point A closes the loop;
# then A's "02" again, its "07" on S2, the observation of S2, the direction
# to B (read 270 deg 00'20", no distance) and the side shot Q1.
def level(frm, to, slope, reading):
    return OBSERVATION % (frm, to, slope, "90.0000", reading, "")
closed_loop = [
    HEADER % ("SDR3", "", 1),
    INSTRUMENT % ("", 1),
    POINT % ("A", "5000.000", "3000.000", "100.000", ""),
    POINT % ("B", "5100.000", "3000.000", "100.000", ""),
    TARGET_HEIGHT % "1.500",
    STATION % ("A", "5000.000", "3000.000", "100.000", "1.500", ""),
    BACKSIGHT % ("A", "B"),
    level("A", "B", "100.000", "0.0000"),
    level("A", "S1", "100.000", "45.0000"),
    STATION % ("S1", "", "", "", "1.500", ""),
    BACKSIGHT % ("S1", "A"),
    level("S1", "A", "100.000", "0.0000"),
    level("S1", "P1", "20.000", "90.0000"),
    level("S1", "S2", "100.020", "270.0000"),
    STATION % ("S2", "", "", "", "1.500", ""),
    BACKSIGHT % ("S2", "S1"),
    level("S2", "S1", "100.020", "0.0000"),
    level("S2", "A", "141.400", "315.0000"),
    STATION % ("A", "5000.000", "3000.000", "100.000", "1.500", ""),
    BACKSIGHT % ("A", "S2"),
    level("A", "S2", "141.400", "0.0000"),
    level("A", "B", "", "270.00555556"),
    level("A", "Q1", "10.000", "90.0000"),
]
with open("sdr_closed_loop.sdr", "w", encoding="cp1251", newline="\r\n") as f:
    f.write("\n".join(line.rstrip() for line in closed_loop) + "\n")
with open("sdr_east_north.sdr", "w", encoding="cp1251", newline="\r\n") as f:
    f.write("\n".join(line.rstrip() for line in east_north_file) + "\n")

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

# The east-north file: STLEV at X (north) 15102.106, Y (east) 6594.363 and
# KRYSHA at 14783.699, 6463.655, so that STLEV -> KRYSHA points 202.3184 deg,
# the azimuth its backsight record gives. Its pickets are turned from that
# direction by their readings less the backsight's (201.77777778; left
# picket angles, the dialog's offer), at the horizontal distance
# slope * sin(zenith distance).
from math import atan2, degrees
stlev = (15102.106, 6594.363)
azimuth = degrees(atan2(6463.655 - 6594.363, 14783.699 - 15102.106)) % 360
print("STLEV -> KRYSHA %.8f" % azimuth)
for name, slope, zenith, reading in (("2000", 84.015, 122.37861111, 214.59416667),
                                     ("2001", 83.904, 122.83555556, 212.66638889)):
    print("%s %.6f %.6f" % ((name,) + polar(stlev, slope * sin(radians(zenith)),
                                             202.31844673 + reading - 201.77777778)))
