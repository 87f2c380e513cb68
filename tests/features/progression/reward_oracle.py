#!/usr/bin/python3
"""The reward tokens as the C library's sscanf("%u|%d") reads each entry.

Prints, for every token, the token, a tab and the kept pairs ("item count"
joined by ";"). An entry is kept when sscanf read both numbers, the item is
not 0 and both literal numbers lie in their 32-bit ranges (beyond them
sscanf's result is undefined, and such an entry counts as malformed).
The tokens are the fixed ones below, then generated ones from a fixed seed.
"""
import ctypes
import random
import re
import sys

libc = ctypes.CDLL("libc.so.6")
NUMBERS = re.compile(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)\|[ \t\n\v\f\r]*([+-]?[0-9]+)")


def entry(raw):
    item, count = ctypes.c_uint(), ctypes.c_int()
    read = libc.sscanf(raw, b"%u|%d", ctypes.byref(item), ctypes.byref(count))
    if read != 2:
        return None
    literal = NUMBERS.match(raw)
    if not literal:
        return None
    if not (0 <= int(literal.group(1)) <= 0xFFFFFFFF):
        return None
    if not (-(1 << 31) <= int(literal.group(2)) < (1 << 31)):
        return None
    if item.value == 0:
        return None
    return (item.value, count.value)


def rewards(token):
    if token in ("", "Empty"):
        return []
    kept = []
    for raw in token.encode().split(b"#"):
        pair = entry(raw)
        if pair:
            kept.append(pair)
    return kept


def generated(rng):
    pieces = ["0", "7", "30001", "4294967295", "4294967296", "2147483647", "2147483648",
              "-2147483648", "-2147483649", "99999999999", "-1", "+5", "-0", "abc", "", " 12",
              "00042"]
    entries = []
    for _ in range(rng.randint(0, 6)):
        shape = rng.random()
        if shape < 0.7:
            entries.append(rng.choice(pieces) + "|" + rng.choice(pieces) +
                           rng.choice(["", "", "x", "|3"]))
        elif shape < 0.85:
            entries.append(rng.choice(pieces))
        else:
            entries.append("".join(rng.choice("0123456789|+- ab") for _ in range(rng.randint(0, 9))))
    return "#".join(entries)


def main():
    fixed = ["30001|2#0|5#abc#30002|1", "Empty", "", "-1|2", "99999999999|1", "5|-7#",
             "#", "1|2#3|4#5|6"]
    rng = random.Random(93)
    tokens = fixed + [generated(rng) for _ in range(int(sys.argv[1]))]
    for token in tokens:
        pairs = ";".join("%d %d" % p for p in rewards(token))
        sys.stdout.write(token + "\t" + pairs + "\n")


main()
