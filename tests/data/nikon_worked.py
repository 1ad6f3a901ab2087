# Coordinates of nikon_worked.txt, worked out from the rules of the import.
# Left angles throughout (the test answers "Левые" for traverse and pickets):
# a left angle a is the right angle 360 - a, and a direction is the incoming
# one + 180 - right angle = incoming - 180 + a. A stands at (0, 0) with its
# back sight K1 known at (100, 0): the incoming direction there is 180 deg.
from math import cos, sin, radians
def polar(p, d, a):
    return (p[0] + d * cos(radians(a)), p[1] + d * sin(radians(a)))
a = (0.0, 0.0)
b = polar(a, 100, 180 - 180 + 90)
p1 = polar(a, 50, 180 - 180 + 45)
p2 = polar(b, 30, 90 - 180 + 90)        # at B the incoming direction is 90 deg
# The second traverse stands at (0, 0) looking north at (1, 0).
p3 = polar((0.0, 0.0), 10, 180 - 180 + 0)
for name, p in (("B", b), ("P1", p1), ("P2", p2), ("P3", p3)):
    print("%s %.6f %.6f" % (name, p[0], p[1]))
