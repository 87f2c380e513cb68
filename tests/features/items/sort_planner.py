#!/usr/bin/python3
"""Where a bag sort puts every item, written apart from the client's planner.

Input (standard input), one record a line:
  "kind VNUM TYPE SIZE"        an item table row
  "bag CELLS"                  a new bag of CELLS open cells
  "item CELL VNUM COUNT"       an item of the current bag, its top cell
Output, per bag: "bag K" and then either "noroom" or the sorted layout as
"CELL VNUM COUNT" lines in ascending cell order.
"""
import sys

RANKS = {
    "ITEM_WEAPON": 0, "ITEM_ARMOR": 1, "ITEM_COSTUME": 2,
    "ITEM_BELT": 3, "ITEM_RING": 3, "ITEM_UNIQUE": 3, "ITEM_SARNU": 4, "ITEM_USE": 5,
    "ITEM_SKILLBOOK": 6, "ITEM_SKILLFORGET": 6, "ITEM_MATERIAL": 7,
    "ITEM_GIFTBOX": 8, "ITEM_TREASURE_BOX": 8, "ITEM_TREASURE_KEY": 8, "ITEM_QUEST": 9,
}


def layout(cells, items, kinds):
    """The sorted grid as {top cell: (vnum, count)}, or None when it does not fit."""
    entries = []
    for cell, (vnum, count) in sorted(items.items()):
        kind, size = kinds.get(vnum, (None, 1))
        height = min(max(size, 1), 3)
        entries.append((RANKS.get(kind, 10), vnum, -count, cell, height))
    entries.sort()
    taken = set()
    out = {}
    for rank, vnum, negcount, cell, height in entries:
        spot = None
        for s in range(cells):
            covered = [s + 5 * j for j in range(height)]
            row = (s % 45) // 5
            if row + height > 9 or covered[-1] >= cells:
                continue
            if any(c in taken for c in covered):
                continue
            spot = s
            break
        if spot is None:
            return None
        taken.update(spot + 5 * j for j in range(height))
        out[spot] = (vnum, -negcount)
    return out


def main():
    kinds = {}
    bags = []
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "kind":
            kinds[int(words[1])] = (words[2], int(words[3]))
        elif words[0] == "bag":
            bags.append((int(words[1]), {}))
        elif words[0] == "item":
            bags[-1][1][int(words[1])] = (int(words[2]), int(words[3]))
    for k, (cells, items) in enumerate(bags):
        print("bag %d" % k)
        result = layout(cells, items, kinds)
        if result is None:
            print("noroom")
            continue
        for cell in sorted(result):
            print("%d %d %d" % (cell, result[cell][0], result[cell][1]))


if __name__ == "__main__":
    main()
