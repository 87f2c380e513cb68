"""Reference fan of the death screen's countdown ring, computed independently.

Reads lines "CX CY RADIUS R" and answers each with the fan's points, one
line of "x y u v" numbers per point after a line holding their count.
"""
import math
import sys


def fan(cx, cy, radius, r):
    r = min(max(r, 0.0), 1.0)
    n = max(int(math.floor(48 * r)), 2)
    points = [(cx, cy, 0.5, 0.5)]
    sweep = 2 * math.pi * r
    for i in range(n + 1):
        a = sweep * i / n
        # clockwise from twelve o'clock on a screen whose y runs downward
        points.append((cx + radius * math.sin(a), cy - radius * math.cos(a),
                       0.5 + 0.5 * math.sin(a), 0.5 - 0.5 * math.cos(a)))
    return points


for line in sys.stdin:
    if not line.strip():
        continue
    cx, cy, radius, r = (float(v) for v in line.split())
    points = fan(cx, cy, radius, r)
    print(len(points))
    for p in points:
        print("%.6f %.6f %.6f %.6f" % p)
