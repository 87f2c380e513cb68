#!/usr/bin/env python3
"""The item sheet's chance and count texts by Python's own formatting.

Reads lines "chance <value as %.9g> <prefix in hex or ->" and "count <integer>"
from standard input; prints one text per line, UTF-8, for a chance its tier
after a TAB.
"""
import struct
import sys

WORDS = ["Seguro", "Común · ", "Raro · ", "Muy raro · "]


def chance(x, prefix):
    x = struct.unpack("f", struct.pack("f", x))[0]  # the float the row holds
    if x < 0:
        return "\u2014", 4
    x += 0.0  # a negative zero is 0
    if x >= 10 or x == int(x):
        number = "%.0f" % x
    elif x >= 1:
        number = "%.1f" % x
    elif x >= 0.01:
        number = "%.2f" % x
    else:
        number = "<0.01"
    number = number.replace(".", ",") + " %"
    tier = 0 if x >= 100 else 1 if x >= 10 else 2 if x >= 1 else 3
    if prefix:
        return prefix + number, tier
    return (WORDS[0] if tier == 0 else WORDS[tier] + number), tier


for line in sys.stdin.read().splitlines():
    kind, *args = line.split(" ")
    if kind == "chance":
        prefix = "" if args[1] == "-" else bytes.fromhex(args[1]).decode()
        text, tier = chance(float(args[0]), prefix)
        sys.stdout.buffer.write(("%s\t%d\n" % (text, tier)).encode())
    else:
        sys.stdout.buffer.write(("{:,}".format(abs(int(args[0]))).replace(",", ".") + "\n").encode())
