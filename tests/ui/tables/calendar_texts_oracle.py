#!/usr/bin/env python3
"""The event start line and short time range, by zoneinfo.

Reads tab-separated lines "ZONE START END START_TEXT END_TEXT" (times in Unix
seconds, texts possibly empty) and prints "START_LINE<TAB>TIME_TEXT" for each,
in Spanish: local dates come from zoneinfo, not the C library.
"""
import sys
from datetime import datetime
from zoneinfo import ZoneInfo


def stamp(t, tz, fallback):
    if t <= 0:
        return fallback
    return datetime.fromtimestamp(t, tz).strftime("%Y-%m-%d %H:%M:%S")


def clock(x):
    return x[11:16] if len(x) >= 16 else x


def day_month(x):
    return "" if len(x) < 10 else x[8:10] + "/" + x[5:7] + " "


for line in sys.stdin:
    line = line.rstrip("\n")
    if not line:
        continue
    zone, start, end, start_text, end_text = line.split("\t")
    tz = ZoneInfo(zone)
    start, end = int(start), int(end)
    s = stamp(start, tz, start_text)
    e = stamp(end, tz, end_text)
    no_end = e == "" or (len(e) >= 10 and e.startswith("1970-01-01"))
    same = s[:10] == e[:10]
    if no_end:
        print("Empieza en: " + clock(s) + "\t" + clock(s))
        continue
    line_text = ("Desde las: " + ("" if same else day_month(s)) + clock(s) + "  Hasta: " +
                 ("" if same else day_month(e)) + clock(e))
    if same or (clock(s) == "00:00" and end - start < 86401):
        short = clock(s) + "\u2013" + clock(e)
    else:
        short = day_month(s) + clock(s) + "\u2013" + day_month(e) + clock(e)
    print(line_text + "\t" + short)
