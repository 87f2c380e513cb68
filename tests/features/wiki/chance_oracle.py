#!/usr/bin/python3
"""The map cards' chance text by C's formats: one number per input line,
"%.0f %%" from 10 on or for a whole number, "%.1f %%" from 1 on, else
"%.2f %%" of at least 0.01, "," for "."; a negative number gives "—"."""
import math
import sys

for line in sys.stdin:
    x = float(line)
    if x < 0:
        text = "\u2014"
    elif x >= 10 or x == math.floor(x):
        text = "%.0f %%" % x
    elif x >= 1:
        text = "%.1f %%" % x
    else:
        text = "%.2f %%" % max(x, 0.01)
    print(text.replace(".", ","))
