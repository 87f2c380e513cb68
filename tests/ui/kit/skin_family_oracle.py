#!/usr/bin/python3
"""Which classic button family a box takes: reads "w h" sprite sizes on the
first line (four pairs, "-" for a missing sprite) and box sizes "w h" on the
following lines; prints one family index per box (the default 2 when no
sprite exists). Written from the rule, not from the program."""
import math
import sys

lines = sys.stdin.read().split("\n")
first = lines[0].split()
sprites = []
for i in range(0, 8, 2):
    sprites.append(None if first[i] == "-" else (float(first[i]), float(first[i + 1])))
for line in lines[1:]:
    if not line.strip():
        continue
    w, h = (float(v) for v in line.split())
    aspect = w / max(h, 1.0)
    best, family = 1e9, 2
    for index, size in enumerate(sprites):
        if size is None:
            continue
        d = abs(math.log(aspect / (size[0] / size[1])))
        if d < best:
            best, family = d, index
    print(family)
