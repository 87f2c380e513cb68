#!/usr/bin/python3
"""Catch the King server packets packed with struct, as the server lays them.

Reads the header byte from argv[1], then one event a line on stdin:
  "start <record>", "card <value>", "play <points> <lines> <cell> <value>
  <turned> <spent> <beside_five>", "reveal <cell> <value>", "reward <value>",
  "short <kind> <value>" (a 5-byte packet), "empty" (a 4-byte packet).
Writes each packet as hexadecimal, one a line.
"""
import struct
import sys


def packet(header, body):
    return struct.pack("<BH", header, 3 + len(body)) + body


def main():
    header = int(sys.argv[1])
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        kind, args = words[0], [int(w) for w in words[1:]]
        if kind == "start":
            body = struct.pack("<Bi", 1, args[0])
        elif kind == "card":
            body = struct.pack("<BB", 2, args[0])
        elif kind == "play":
            points, lines, cell, value, turned, spent, beside = args
            # kind, points, lines, cell, value, turned, spent, an unread flag, beside five
            body = struct.pack("<BiBBBBBBB", 3, points, lines, cell, value, turned, spent, 0, beside)
        elif kind == "reveal":
            body = struct.pack("<BBB", 4, args[0], args[1])
        elif kind == "reward":
            body = struct.pack("<BB", 5, args[0])
        elif kind == "short":
            body = struct.pack("<BB", args[0], args[1])
        elif kind == "empty":
            body = struct.pack("<B", 3)
        else:
            raise SystemExit("unknown event " + kind)
        print(packet(header, body).hex())


main()
