#!/usr/bin/python3
"""The touch buttons' press rectangles, worked out on their own from the
ring-place and action-button tables: one case a line on stdin, one line of
rectangles (x y w h, four numbers each) a case on stdout.

A case line holds key=value words: W H sx sy cx cy u edge th dp (floats),
desktop chat_pic chat_open bag_pic horse_pic horse_out (0/1), places (comma
list of place indices into the eight ring places), windows (semicolon list
of x,y,w,h) and taskbar (the taskbar's height in pixels, for the fixed boxes
only the count matters here).
"""
import math
import sys

SKILL_PLACES = [0, 1, 2, 3, 4, 5, 8, 11]


def place_geometry(p):
    if p <= 5:
        return 32 * p - 24, 0.37687305, 0.09768
    if p in (6, 7):
        return (92 if p == 6 else 108), 0.6, 0.082
    if p in (8, 9):
        return 32 * (p - 6) - 8, 0.54145, 0.08774
    if p == 10:
        return 96, 0.66913706, 0.08774
    return 24, 0.54145, 0.08774


def around(cx, cy, u, degrees, reach):
    a = math.radians(degrees)
    return cx - reach * u * math.sin(a), cy - reach * u * math.cos(a)


def covered(windows, x, y, r):
    return any(wx < x + r and wy < y + r and x - r < wx + ww and y - r < wy + wh
               for wx, wy, ww, wh in windows)


def square(x, y, r):
    return (x - r, y - r, 2 * r, 2 * r)


def case(words):
    f = {}
    for word in words.split():
        key, value = word.split("=", 1)
        f[key] = value
    num = lambda k: float(f[k])
    flag = lambda k: f[k] == "1"
    W, H, cx, cy, u = num("W"), num("H"), num("cx"), num("cy"), num("u")
    edge, th, dp = num("edge"), num("th"), num("dp")
    desktop = flag("desktop")
    windows = []
    if f.get("windows"):
        windows = [tuple(float(v) for v in w.split(",")) for w in f["windows"].split(";")]
    places = [int(p) for p in f["places"].split(",")] if f.get("places") else []
    rects = []
    for place in places:
        a, reach, size = place_geometry(SKILL_PLACES[place])
        x, y = around(cx, cy, u, a, reach)
        r = size * u
        rects.append((0, 0, 0, 0) if desktop or covered(windows, x, y, r) else square(x, y, r))
    # The chat button.
    unit = max(dp, 1) if dp > 0 else H / 402
    if desktop:
        rects.append((0, 0, 0, 0))
    elif not flag("chat_pic"):
        rects.append((0.015 * W, 0.8 * H, 0.075 * H, 0.075 * H))
    elif flag("chat_open"):
        rects.append((0, 0, 0, 0))
    else:
        rects.append((136 * unit, 334 * unit, 56 * unit, 56 * unit))
    # The eight action buttons.
    angles = [151.5, 209, 180, 225]
    reach = [0.243, 0.2514, 0.2514, 0.33]
    sizes = [0.0605, 0.0562, 0.0525, 0.074]
    row = [618, 498, 558]
    for i in range(8):
        if i in (0, 1):
            x, y = around(cx, cy, u, 92 if i == 0 else 108, 0.6)
            r = 0.082 * u
        elif i == 6:
            x, y = around(cx, cy, u, 76, 0.6)
            r = 0.082 * u
        else:
            j = min(i - 2, 3)
            x, y = around(cx, cy, u, angles[j], reach[j])
            r = sizes[j] * u
        shown = not covered(windows, x, y, r)
        if i == 7:
            x, y, r = W - 436 * unit - edge * th, 362 * unit, 24 * unit
            shown = flag("horse_out") and flag("horse_pic") and not covered(windows, x, y, r)
        elif i in (2, 3, 4) and flag("bag_pic"):
            x, y, r = W - (874 - row[i - 2]) * unit - edge * th, 362 * unit, 24 * unit
            shown = not covered(windows, x, y, r)
        rects.append(square(x, y, r) if shown and not desktop else (0, 0, 0, 0))
    rects.extend([(0, 0, 0, 0)] * 75)
    return rects


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        out = case(line)
        print(" ".join("%.4f %.4f %.4f %.4f" % r for r in out))


if __name__ == "__main__":
    main()
