"""The temple dial's pie, computed independently as a triangle list.

Reads lines "CX CY R T" (centre and radius in pixels, the time fraction) and
answers each with one line per vertex, "x y u v", then "end". The pie is a fan
from the centre over rim points every 6 degrees from the top, clockwise, and
a last point at exactly 360 * min(T, 1) degrees; nothing at T <= 0.004
(both in single precision).
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def pie(cx, cy, r, t):
    # The dial keeps its fraction in single precision.
    t = f32(t)
    if t <= f32(0.004):
        return []
    sweep = 360 * min(t, 1.0)
    angles = list(range(0, int(math.ceil(sweep)), 6))
    angles = [a for a in angles if a < sweep] + [sweep]
    rim = []
    for a in angles:
        rad = math.radians(a - 90)
        c, s = math.cos(rad), math.sin(rad)
        rim.append((cx + r * c, cy + r * s, 0.5 + 0.5 * c, 0.5 + 0.5 * s))
    centre = (cx, cy, 0.5, 0.5)
    out = []
    for i in range(1, len(rim)):
        out += [centre, rim[i - 1], rim[i]]
    return out


for line in sys.stdin:
    words = line.split()
    if len(words) != 4:
        continue
    for v in pie(*(float(w) for w in words)):
        print("%.4f %.4f %.5f %.5f" % v)
    print("end")
