"""Writes the touch overlay's three 128 x 128 RGBA textures (ring, disc,
face), row by row, to standard output, computed here from their formulas."""
import math
import sys


def clamp01(v):
    return min(max(v, 0.0), 1.0)


def ring(r):
    d = clamp01(63 - r)
    e = clamp01(r - 57)
    return 255, 255, 255, int(255 * min(0.15 * d + d * e, 1.0))


def disc(r):
    return 255, 255, 255, int(255 * clamp01(63 - r))


def face(r):
    t = min(r / 63, 1.0)
    if t < 0.55:
        f = t / 0.55
        return 255, int(196 - 36 * f), int(80 - 30 * f), int(255 * (1 - 2 * f / 3))
    f = (t - 0.55) / 0.45
    return 255, int(160 - 20 * f), int(50 - 10 * f), int(255 * (1 - f) / 3)


out = bytearray()
for texel in (ring, disc, face):
    for y in range(128):
        for x in range(128):
            out.extend(texel(math.sqrt((x - 63.5) ** 2 + (y - 63.5) ** 2)))
sys.stdout.buffer.write(bytes(out))
