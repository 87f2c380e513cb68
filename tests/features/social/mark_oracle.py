#!/usr/bin/python3
"""Mark pixels from a premultiplied picture: reads 16 x 12 RGBA as hex on
standard input and writes blue, green, red, straight alpha as hex."""
import sys

rgba = bytes.fromhex(sys.stdin.read().strip())
out = bytearray()
for p in range(0, len(rgba), 4):
    r, g, b, a = rgba[p:p + 4]
    if a == 0:
        out += bytes(4)
        continue
    out += bytes(min(c * 255 // a, 255) for c in (b, g, r)) + bytes([a])
sys.stdout.write(out.hex())
