#!/usr/bin/python3
"""The sky gradient's 96 strip colours, computed from the formula on its own.

Each input line: fov_option angle upper lower g1 g2 ... (the gradient list).
Each output line: 96 colours as "r,g,b" separated by blanks, or "short" when
the list is too short for its levels.
"""
import math
import sys


def strips(fov_option, angle, upper, lower, gradient):
    u = max(upper, 1)
    l = max(lower, 0)
    if len(gradient) < 6 * (u + l):
        return None
    f = math.radians(30 + 70 * min(max(fov_option, 0.0), 1.0))
    t = math.tan(f / 2)
    out = []
    for i in range(96):
        e = math.degrees(math.atan(t * 2 * (0.5 - (i + 0.5) / 96)) - angle)
        if l < 1 or e >= 0:
            a = min(max(90 - e, 0), 90)
            s = 90 / u
            b = min(max(math.floor(a / s), 0), u - 1)
            q = (a - s * b) / s
        else:
            a = min(-e, 45)
            s = 45 / l
            b = min(max(math.floor(a / s), 0), l - 1) + u
            q = (a - s * (b - u)) / s
        q = min(max(q, 0), 1)
        start = gradient[6 * b:6 * b + 3]
        end = gradient[6 * b + 3:6 * b + 6]
        rgb = []
        for k in range(3):
            v = start[k] + (end[k] - start[k]) * q
            rgb.append(min(max(round(255 * v), 0), 255))
        out.append(rgb)
    return out


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        fov, angle = float(words[0]), float(words[1])
        upper, lower = int(words[2]), int(words[3])
        gradient = [float(w) for w in words[4:]]
        colours = strips(fov, angle, upper, lower, gradient)
        if colours is None:
            print("short")
        else:
            print(" ".join("%d,%d,%d" % tuple(c) for c in colours))


if __name__ == "__main__":
    main()
