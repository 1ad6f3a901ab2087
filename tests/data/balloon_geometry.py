# Balloon geometry of the quick-info hint, worked out from the formulas:
# the tail points on the widened ellipse and the widening M.
import math

def r(x):  # nearest integer, ties to even as the program rounds
    return round(x)

def tail_point(a, b, k):
    s = math.sqrt(-2 * k / (a * b))
    t = (1 / a - k / b - s) / ((k / b) ** 2 + 1 / a ** 2)
    return (a - r(t + 0.5), b + r(k * t + 0.5))

def widening(a, b, t):
    return r(a / math.sqrt(1 - (b / (b + t)) ** 2) - a)

def ease(x):
    return (math.sin((x - 0.5) * math.pi) + 1) / 2

if __name__ == "__main__":
    print(tail_point(50, 20, -0.7), tail_point(50, 20, -0.2))
    print(widening(30, 10, 10))
    print([round(ease(x), 6) for x in (0, 0.25, 0.5, 1)])
