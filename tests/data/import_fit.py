# Expected values of the importer tests, worked out from the rules of the
# import (fitting onto known points, completing a station from a known
# point) independently of the program. Run: python3 import_fit.py
from math import cos, sin, radians, atan2, degrees

# Fitting: P1 observed at (100, 200), known at (110, 190): the begin point
# (0, 0) and begin aiming point (1, 0) move by (10, -10).
begin = (0 + 10, 0 - 10)
aiming = (1 + 10, 0 - 10)
# P2 observed 100 m from the known P1 at direction 20 deg, known 50 m away at
# 30 deg: both turn by +10 deg about P1.
m = (110.0, 190.0)
r = radians(10)
def turn(p):
    x, y = p[0] - m[0], p[1] - m[1]
    return (m[0] + x * cos(r) - y * sin(r), m[1] + x * sin(r) + y * cos(r))
print("turned begin   %.10f %.10f" % turn(begin))
print("turned aiming  %.10f %.10f" % turn(aiming))
print("P2 observed    %.10f %.10f" % (m[0] + 100 * cos(radians(20)), m[1] + 100 * sin(radians(20))))
print("P2 known       %.10f %.10f" % (m[0] + 50 * cos(radians(30)), m[1] + 50 * sin(radians(30))))

# Completion: P5 at (1000, 2000) seen 100 m away at direction 90 deg.
print("completed      %.10f %.10f" % (1000 - 100 * cos(radians(90)), 2000 - 100 * sin(radians(90))))
