#!/usr/bin/env python3
"""The daily calendar's two countdowns for each number of seconds given:
"%dh %02dm %02ds" to the next day (at most a day) and "%dd %dh %02dm" to
the month's end, one pair a line, tab-separated."""
import sys

for arg in sys.argv[1:]:
    t = int(float(arg))
    day = min(t, 86400)
    print("%dh %02dm %02ds\t%dd %dh %02dm" % (day // 3600, day // 60 % 60, day % 60,
                                              t // 86400, t // 3600 % 24, t // 60 % 60))
