# Writes the Elta (Trimble) test file from a printf template of its columns
# and works out the coordinates the import must give.
# Run: python3 elta_files.py   (rewrites elta_worked.dat)
from math import cos, sin, radians

# Columns: 1-7 record number, 8-9 kind, 11 line type, 13-17 name, 19-20
# code 1, 22-32 value 1, 39-40 code 2, 42-52 value 2, 59-60 code 3, 62-72
# value 3.
LINE = "%-7s%-2s %1s %5s %-2s %11s      %-2s %11s      %-2s %11s"

def line(number, kind, kind_of_line, name, c1="", v1="", c2="", v2="", c3="", v3=""):
    return (LINE % (number, kind, kind_of_line, name, c1, v1, c2, v2, c3, v3)).rstrip()

def r5(text):
    # An "R5" line: columns 5-6 "R5" and nine characters more before column 16.
    return text[:4] + "R5" + "123456789" + text[6:]

lines = [
    line("0001", "TR", "", "", "th", "1.600", "ih", "1.500"),
    line("0002", "KR", "S", "ST01", "X", "1000.000", "Y", "2000.000", "Z", "100.000"),
    line("0003", "KR", "T", "P001", "SD", "25.000", "Hz", "90.0000", "V3", "0.0000"),
    line("0004", "KR", "T", "ST02", "SD", "100.000", "Hz", "180.0000", "V3", "0.0000"),
    line("0005", "XX", "T", "SKIP", "SD", "1.000"),
    line("0006", "TR", "", "", "", "", "ih", "1.450"),
    line("0007", "KR", "S", "ST02"),
    line("0008", "KR", "T", "ST01", "SD", "100.000", "Hz", "0.0000", "V3", "0.0000"),
    line("0009", "KR", "T", "P002", "HD", "30.000", "Hz", "90.0000", "h", "0.500"),
    line("0010", "KR", "T", "P002", "", "", "", "", "H", "7.000"),
    r5(line("0011", "KR", "T", "P003", "X", "950.000", "Y", "1950.000", "Z", "99.000")),
    line("0012", "KR", "A", "XXXX"),
    line("0013", "KR", "S", "ST09", "x", "500.000", "y", "600.000", "z", "50.000"),
]
with open("elta_worked.dat", "w", encoding="cp1251", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")

# Right angles: a direction is the incoming one + 180 - angle. ST01 is the
# known point it stands on; the traverse looks north from it.
def polar(p, d, a):
    return (p[0] + d * cos(radians(a)), p[1] + d * sin(radians(a)))
st01 = (1000.0, 2000.0)
p001 = polar(st01, 25, 180 + 180 - 90)
st02 = polar(st01, 100, 180 + 180 - 180)
p002 = polar(st02, 30, 180 + 180 - 90)
for name, p in (("P001", p001), ("ST02", st02), ("P002", p002)):
    print("%s %.6f %.6f" % (name, p[0], p[1]))
