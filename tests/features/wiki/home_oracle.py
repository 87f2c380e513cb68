#!/usr/bin/env python3
"""Local midnights by zoneinfo, independent of the C library.

Reads lines "ZONE UNIX_SECONDS" and prints for each "MIDNIGHT MONTH_DAY": the
Unix time of that day's 00:00:00 local time in the zone and the day of the
month.
"""
import sys
from datetime import datetime
from zoneinfo import ZoneInfo

for line in sys.stdin:
    if not line.strip():
        continue
    zone, now = line.split()
    tz = ZoneInfo(zone)
    local = datetime.fromtimestamp(int(now), tz)
    midnight = datetime(local.year, local.month, local.day, tzinfo=tz)
    print(int(midnight.timestamp()), local.day)
