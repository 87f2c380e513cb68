#!/usr/bin/python3
"""The inventory's cell boxes written out from the window's tables, apart from the client's
code: the equipment board of each look, the costume panel and the bag grid.

usage: inventory_boxes_oracle.py LOOK S PX PY COSTUME_X COSTUME_Y BAG COSTUME_START BELT_CELL
LOOK is "old", "new" or "kit"; S the window's scale; PX, PY the panel's corner and
COSTUME_X, COSTUME_Y the costume panel's. Prints "worn i x y w h cell", "costume i x y w h
cell" and "bag i x y w h" lines.
"""
import sys

# wear: (x, y, h) per look, board units; None where the look has no such cell.
BOARD = {
    0: ((39, 37, 64), (39, 37, 64), (39, 37, 64)),
    1: ((39, 2, 32), (39, 2, 32), (39, 2, 32)),
    2: ((39, 145, 32), (39, 145, 32), (39, 145, 32)),
    3: ((75, 67, 32), (75, 67, 32), (75, 67, 32)),
    4: ((3, 3, 96), (3, 3, 96), (3, 3, 96)),
    5: ((114, 67, 32), (114, 67, 32), (114, 67, 32)),
    6: ((114, 35, 32), (114, 35, 32), (114, 35, 32)),
    7: ((2, 145, 32), (2, 145, 32), (2, 145, 32)),
    8: ((75, 145, 32), (75, 145, 32), (75, 145, 32)),
    9: ((114, 2, 32), None, None),
    10: ((75, 35, 32), (75, 35, 32), (75, 35, 32)),
    22: (None, (114, 2, 32), (114, 2, 32)),
    23: ((39, 106, 32), (39, 106, 32), (39, 106, 32)),
    25: (None, None, (74, 99, 32)),
    26: (None, None, (114, 99, 32)),
    28: (None, (114, 145, 32), (75, 2, 32)),
    29: (None, (3, 106, 32), (3, 106, 32)),
}
COSTUME = [(24, 5, 6, 96), (20, 53, 0, 32), (19, 53, 40, 64), (21, 100, 6, 32),
           (31, 100, 38, 32), (35, 134, 38, 32), (30, 100, 70, 32), (27, 134, 70, 32),
           (9, 133, 5, 32), (32, 32, 119, 32), (33, 68, 119, 32), (34, 104, 119, 32),
           (18, 140, 119, 32)]


def main():
    look = sys.argv[1]
    s, px, py, cx, cy = (float(v) for v in sys.argv[2:7])
    bag, costume_start, belt_cell = (int(v) for v in sys.argv[7:10])
    column = {"old": 0, "new": 1, "kit": 2}[look]

    def cell(wear):
        if wear == 23:
            return belt_cell
        if wear in (19, 20):
            return costume_start + wear - 19
        return bag + wear

    def out(kind, i, x, y, w, h, c=None):
        tail = "" if c is None else " %d" % c
        print("%s %d %.3f %.3f %.3f %.3f%s" % (kind, i, x, y, w, h, tail))

    i = 0
    order = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23, 25, 26, 28, 29]
    for wear in order:
        place = BOARD[wear][column]
        if place is None:
            continue
        x, y, h = place
        if look == "kit":
            out("worn", i, px + (14 + 1.125 * x) * s, py + (44 + 1.125 * y) * s, 36 * s,
                1.125 * h * s, cell(wear))
        else:
            out("worn", i, px + (10 + x + 3) * s, py + (33 + y + 3) * s, 32 * s, h * s,
                cell(wear))
        i += 1
    if look == "new":
        for i, (wear, x, y, h) in enumerate(COSTUME):
            out("costume", i, cx + (7 + x + 3) * s, cy + (30 + y + 3) * s, 32 * s, h * s,
                cell(wear))
    elif look == "kit":
        for i, (wear, x, y, h) in enumerate(COSTUME):
            out("costume", i, cx + (10 + 1.125 * (x + 3)) * s, cy + (44 + 1.125 * (y + 3)) * s,
                36 * s, 1.125 * h * s, cell(wear))
    else:
        out("costume", 0, cx + 77 * s, cy + 86 * s, 32 * s, 64 * s, costume_start)
        out("costume", 1, cx + 77 * s, cy + 49 * s, 32 * s, 32 * s, costume_start + 1)
    for i in range(45):
        if look == "kit":
            out("bag", i, px + (196 + 36 * (i % 5)) * s, py + (44 + 36 * (i // 5)) * s,
                36 * s, 36 * s)
        else:
            out("bag", i, px + (8 + 32 * (i % 5)) * s, py + (246 + 32 * (i // 5)) * s,
                32 * s, 32 * s)


main()
