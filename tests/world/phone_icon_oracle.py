#!/usr/bin/python3
"""An independent rasteriser of the phone icon: six rounded rectangles, 16
samples a pixel, blended premultiplied, stored straight. Prints the 30 x 48
RGBA8 bytes in hexadecimal, one row a line."""
import math

RECTS = [
    ((0, 0, 30, 48), 7.2, (20, 10, 4, 230)),
    ((3, 3, 27, 45), 5.76, (255, 232, 160, 255)),
    ((4.6, 4.6, 25.4, 43.4), 4.8, (232, 190, 96, 255)),
    ((6.84, 8.88, 23.16, 36.6), 1.44, (40, 24, 10, 255)),
    ((11.64, 5.31, 18.36, 6.99), 0.84, (40, 24, 10, 255)),
    ((12.84, 38.7, 17.16, 43.02), 2.16, (40, 24, 10, 255)),
]


def inside(rect, radius, x, y):
    left, top, right, bottom = rect
    if not (left <= x <= right and top <= y <= bottom):
        return False
    # The nearest point of the rectangle shrunk by the radius.
    nx = min(max(x, left + radius), right - radius)
    ny = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - nx, y - ny) <= radius


def round_half_away(v):
    return int(math.floor(v + 0.5))


def main():
    rows = []
    for py in range(48):
        row = bytearray()
        for px in range(30):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for rect, radius, rgba in RECTS:
                hits = sum(inside(rect, radius, px + (i + 0.5) / 4, py + (j + 0.5) / 4)
                           for i in range(4) for j in range(4))
                a = hits / 16 * rgba[3] / 255
                colour = [c * (1 - a) + rgba[k] / 255 * a for k, c in enumerate(colour)]
                alpha = alpha * (1 - a) + a
            if alpha > 0:
                row += bytes(round_half_away(min(c / alpha, 1) * 255) for c in colour)
                row.append(round_half_away(alpha * 255))
            else:
                row += bytes(4)
        rows.append(row.hex())
    print('\n'.join(rows))


if __name__ == '__main__':
    main()
