# Coordinates of gts7_worked.txt, worked out from the rules of the import.
# A new traverse stands at (0, 0) looking at (1, 0), so its incoming
# direction is 180 deg; right angles; level sights (from the horizon). A
# direction is the incoming one + 180 - angle.
from math import cos, sin, radians
def polar(p, d, a):
    return (p[0] + d * cos(radians(a)), p[1] + d * sin(radians(a)))
p7_seen = polar((0.0, 0.0), 25, 180 + 180 - 90)
# P7 is known at X 3000, Y 5025: the traverse shifts onto it.
shift = (3000 - p7_seen[0], 5025 - p7_seen[1])
a1 = shift
a2 = polar(a1, 100, 180 + 180 - 180)
p8 = polar(a2, 12.345, 180 + 180 - 45.5)     # at A2, looking back at A1
for name, p in (("A1", a1), ("A2", a2), ("P8", p8)):
    print("%s %.6f %.6f" % (name, p[0], p[1]))
