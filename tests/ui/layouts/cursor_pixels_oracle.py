#!/usr/bin/python3
"""An independent reading of the cursor picture's box filter, over a PNG that PIL makes.

usage: cursor_pixels_oracle.py OUT.png
Writes a 24 x 20 RGBA picture to OUT.png: its four left columns fully transparent, the rest
of random colours and alphas (some 0, some 255, the rest between). Then reads cases from
standard input, one a line: "L T R B w h point" (the sprite's rectangle in texture units,
its size in design pixels and the desktop point, each as the C++ side holds it in 32-bit
floats) and prints for each "width height" and the image's bytes in hexadecimal.
"""
import math
import random
import struct
import sys

from PIL import Image

WIDTH, HEIGHT = 24, 20


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def round_away(v):
    return int(math.copysign(math.floor(abs(v) + 0.5), v))


def make_picture(path):
    rng = random.Random(41)
    picture = Image.new("RGBA", (WIDTH, HEIGHT))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if x < 4:
                picture.putpixel((x, y), (rng.randrange(256), rng.randrange(256), 90, 0))
                continue
            alpha = rng.choice([0, 255, rng.randrange(1, 255), rng.randrange(1, 255)])
            colour = (rng.randrange(256), rng.randrange(256), rng.randrange(256), alpha)
            picture.putpixel((x, y), colour)
    picture.save(path)
    return picture


def filtered(picture, left, top, right, bottom, w, h, point):
    """(width, height, RGBA bytes) of the sprite's rectangle in `picture`."""
    pixels = picture.load()
    picture_w, picture_h = picture.size
    x0 = round_away(left * picture_w)
    y0 = round_away(top * picture_h)
    sw = max(round_away(f32(right - left) * picture_w), 1)
    sh = max(round_away(f32(bottom - top) * picture_h), 1)
    k = max(point, 1.0)
    width = max(round_away(w * k), 1)
    height = max(round_away(h * k), 1)
    out = bytearray()
    for j in range(height):
        top = y0 + sh * j // height
        ys = range(top, max(y0 + sh * (j + 1) // height, top + 1))
        for i in range(width):
            start = x0 + sw * i // width
            xs = range(start, max(x0 + sw * (i + 1) // width, start + 1))
            taken = [pixels[x, y] for y in ys for x in xs if 0 <= x < picture_w and 0 <= y < picture_h]
            total = sum(p[3] for p in taken)
            if total:
                colour = [sum(p[3] * p[c] for p in taken) // total for c in range(3)]
            else:
                colour = [0, 0, 0]
            out += bytes(colour + [total // len(taken) if taken else 0])
    return width, height, out


def main():
    picture = make_picture(sys.argv[1])
    for line in sys.stdin:
        if not line.strip():
            continue
        left, top, right, bottom, w, h, point = (f32(float(v)) for v in line.split())
        width, height, out = filtered(picture, left, top, right, bottom, w, h, point)
        print(width, height, out.hex())


if __name__ == "__main__":
    main()
