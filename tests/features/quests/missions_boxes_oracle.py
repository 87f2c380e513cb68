#!/usr/bin/python3
"""The mission book's boxes transcribed from its tables, for the drawing test.

Reads one case a line from standard input: the look ("art" or "kit"), the
scale s, the screen width and height, the first row asked for, then one reward
count per mission. Prints for each case "case", then one box a line,
"<kind> <index> x y w h", in pixels, and "first <n>" the row drawn first.
"""
import math
import sys


def nearest(v):
    """Rounded to the nearest whole number, halves up (the values are positive)."""
    return float(math.floor(v + 0.5))


def boxes(args):
    look, s, width, height, first = args[0], float(args[1]), float(args[2]), \
        float(args[3]), int(args[4])
    rewards = [int(a) for a in args[5:]]
    count = len(rewards)
    out = []

    def box(kind, index, u, v, w, h):
        out.append("%s %d %.4f %.4f %.4f %.4f" % (kind, index, x + u * s, y + v * s, w * s, h * s))

    if look == "art":
        x = nearest((width - 504 * s) / 2)
        y = nearest(max((height - 364 * s - 37 * s) / 2, 0))
        visible, row_h, top0 = 3, 85, 35
        box("window", 0, 0, 0, 504, 364)
        box("list", 0, 9, 35, 487, 318)
    else:
        wide = min(width / s - 8, 640)
        x = (width - wide * s) / 2
        y = (height - 380 * s) / 2
        visible, row_h, top0 = 2, 138, 64
        box("window", 0, 0, 0, wide, 380)
        box("close", 0, wide - 42, 0, 40, 40)
        box("list", 0, 12, 64, wide - 24, 304)
        a = wide - 38
    first = min(max(first, 0), max(count - visible, 0))
    out.append("first %d" % first)
    icon = 0
    for k in range(visible):
        if first + k >= count:
            break
        t = top0 + row_h * k
        n = rewards[first + k]
        if look == "art":
            box("reward", k, 179, t + 15, 94, 25)
            box("abandon", k, 179, t + 45, 94, 25)
            for j in range(min(n, 6)):
                box("icon", icon, 380 + 32 * (j % 3), t + 11 + 32 * (j // 3), 32, 32)
                icon += 1
        else:
            box("reward", k, a - 108, t + 24, 102, 34)
            box("abandon", k, a - 108, t + 72, 102, 34)
            u = a / 2 + 20
            for _ in range(n):
                if u + 32 > a - 116:
                    break
                box("icon", icon, u, t + 24, 32, 32)
                icon += 1
                u += 36
    # The scroll thumb, whole.
    if look == "art":
        if count < 4:
            length, top = 314.0, 37.0
        else:
            length = max(nearest(942 / count), 82.0)
            top = 35 + (314 - length) * first / (count - 3) + 2
        box("thumb", 0, 488, top, 6, length)
    elif count > 2:
        length = max(608 / count, 24)
        top = 64 + (304 - length) * first / (count - 2)
        box("thumb", 0, wide - 22, top, 8, length)
    return out


def main():
    for line in sys.stdin:
        if line.split():
            print("case")
            print("\n".join(boxes(line.split())))


main()
