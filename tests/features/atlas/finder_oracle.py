#!/usr/bin/env python3
"""Random map-monster records and levels, and the finder's monster order.

Usage: finder_oracle.py SEED
Prints "MOB map vnum x y radius group" and "LEVEL vnum level" lines, then
"ORDER v1 v2 ..." for the map "m": the vnums of its records (map key case
ignored) once each, by the group of their first record, then the level
(0 when unknown), then the number.
"""
import random
import sys

rng = random.Random(int(sys.argv[1]))
mobs = []
for _ in range(rng.randint(5, 40)):
    mobs.append((rng.choice(["m", "M", "other"]), rng.choice(range(100, 115)),
                 rng.randint(-50, 50), rng.randint(-50, 50), rng.randint(0, 900),
                 rng.randint(-2, 2)))
levels = {v: rng.randint(-3, 60) for v in range(100, 115) if rng.random() < 0.7}
for m in mobs:
    print("MOB %s %d %d %d %d %d" % m)
for v, l in sorted(levels.items()):
    print("LEVEL %d %d" % (v, l))
first = {}
for m in mobs:
    if m[0].lower() == "m" and m[1] not in first:
        first[m[1]] = m
order = sorted(first, key=lambda v: (first[v][5], levels.get(v, 0), v))
print("ORDER " + " ".join(str(v) for v in order))
