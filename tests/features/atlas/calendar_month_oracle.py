#!/usr/bin/env python3
"""Local calendar facts by zoneinfo, independent of the C library.

Lines "month ZONE YEAR MONTH" print "NOW FIRST_WEEKDAY DAYS PREVIOUS_DAYS":
NOW is the Unix time of the 15th at 12:00 local time, FIRST_WEEKDAY the
weekday of the 1st counted from Monday 0, DAYS the month's length and
PREVIOUS_DAYS the length of the month before.
Lines "at ZONE YEAR MONTH DAY HOUR MINUTE" print the Unix time of that local
time (a day past the month's end carries over).
"""
import sys
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo


def length(year, month):
    nxt = datetime(year + month // 12, month % 12 + 1, 1)
    return (nxt - datetime(year, month, 1)).days


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    tz = ZoneInfo(words[1])
    if words[0] == "month":
        year, month = int(words[2]), int(words[3])
        now = datetime(year, month, 15, 12, tzinfo=tz)
        prev_year, prev_month = (year, month - 1) if month > 1 else (year - 1, 12)
        print(int(now.timestamp()), datetime(year, month, 1).weekday(), length(year, month),
              length(prev_year, prev_month))
    else:
        year, month, day, hour, minute = map(int, words[2:7])
        at = datetime(year, month, 1, hour, minute) + timedelta(days=day - 1)
        print(int(at.replace(tzinfo=tz).timestamp()))
