#!/usr/bin/python3
"""The item mall's number texts from Python's own formatting, one answer a
line for each question line: "dotted N" (grouped with "." every three
digits) or "time S" (seconds left, by divmod)."""
import sys

for line in sys.stdin:
    kind, value = line.split()
    n = int(value)
    if kind == "dotted":
        print(f"{n:,}".replace(",", "."))
    else:
        days, rest = divmod(n, 86400)
        hours, rest = divmod(rest, 3600)
        minutes, seconds = divmod(rest, 60)
        if n < 86400:
            print(f"{hours}h {minutes}m {seconds}s")
        else:
            print(f"{days}d {hours}h {minutes}m")
