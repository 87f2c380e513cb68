#!/usr/bin/env python3
"""Writes random finder tables and reads them with a model of its own.

Usage: finder_tables_oracle.py npcs|mobs|mobmaps COUNT SEED
For each file prints "FILE <size>", a newline, the bytes, a newline, then
"DUMP <n>" and n lines: the records kept (map in hexadecimal, then the
numbers), or for "mobmaps" each vnum with its entries in hexadecimal.
"""
import random
import sys

BLANKS = [" ", "  ", "\t", "\n", "\r\n", " \n\t", "\v", "\f"]
NUMBERS = ["0", "7", "-3", "+12", "20433", "20503", "20504", "2147483647", "-2147483648",
           "2147483648", "-2147483649", "4294967295", "4294967296", "-0", "99999999999999999999",
           "12abc", "abc", "-", "+", "1.5", "007", "6", "7"]
MAPS = ["map_a1", "MAP_A1", "Map_b1", "x", "map\xff", "12", "=", "!"]
WS = b" \t\n\r\v\f"


def token(rng, number):
    if rng.random() < 0.85:
        return str(rng.randint(-3, 9) if number else rng.choice(MAPS[:3]))
    return rng.choice(NUMBERS if number or rng.random() < 0.3 else MAPS)


def write_stream(rng, kinds):
    out = []
    for _ in range(rng.randint(0, 12)):
        for k in kinds:
            out.append(token(rng, k != "t"))
            out.append(rng.choice(BLANKS))
    if out and rng.random() < 0.5:
        out.pop()
    if out and rng.random() < 0.3:
        out.pop()
    return "".join(out).encode("latin-1")


class Reader:
    def __init__(self, data):
        self.d, self.i = data, 0

    def skip(self):
        while self.i < len(self.d) and self.d[self.i] in WS:
            self.i += 1

    def text(self):
        self.skip()
        j = self.i
        while self.i < len(self.d) and self.d[self.i] not in WS:
            self.i += 1
        return self.d[j:self.i] if self.i > j else None

    def number(self, lo, hi):
        self.skip()
        sign = 1
        if self.i < len(self.d) and self.d[self.i] in b"+-":
            sign = -1 if self.d[self.i] == ord("-") else 1
            self.i += 1
        j = self.i
        while self.i < len(self.d) and 48 <= self.d[self.i] <= 57:
            self.i += 1
        if self.i == j:
            return None
        v = sign * int(self.d[j:self.i])
        return v if lo <= v <= hi else None


I32 = (-(1 << 31), (1 << 31) - 1)
U32 = (0, (1 << 32) - 1)


def read_stream(data, kinds, keep):
    r = Reader(data)
    out = []
    while True:
        rec = []
        for k in kinds:
            v = r.text() if k == "t" else r.number(*(U32 if k == "u" else I32))
            if v is None:
                return out
            rec.append(v)
        if keep(rec):
            out.append(" ".join([rec[0].hex() or "-"] + [str(v) for v in rec[1:]]))


def npc_kept(rec):
    return rec[2] not in (20433, 20503, 20504) and rec[1] not in (6, 7)


def write_mobmaps(rng):
    lines = []
    for _ in range(rng.randint(0, 8)):
        lead = rng.choice(["101", " 7", "+5", "-1", "x", "", "102abc", "4294967295", "42"])
        if rng.random() < 0.15:
            lines.append(lead + " no tab")
            continue
        pieces = [rng.choice(["a", "b!", "=Él", "=!", "!", "=", "", "MAP_A1", "c\r"])
                  for _ in range(rng.randint(0, 4))]
        lines.append(lead + "\t" + ",".join(pieces) + rng.choice(["", "\t", ","]))
    return "\n".join(lines).encode("utf-8") + rng.choice([b"", b"\n", b"\r\n"])


def lead_number(text):
    t = text.lstrip(b" \t\n\v\f\r")
    sign = 1
    if t[:1] in (b"+", b"-"):
        sign = -1 if t[:1] == b"-" else 1
        t = t[1:]
    digits = b""
    for c in t:
        if 48 <= c <= 57:
            digits += bytes([c])
        else:
            break
    return (sign * int(digits)) % (1 << 32) if digits else 0


def read_mobmaps(data):
    table = {}
    for line in data.split(b"\n"):
        if b"\t" not in line:
            continue
        lead, rest = line.split(b"\t", 1)
        entries = table.setdefault(lead_number(lead), [])
        entries += [p for p in rest.split(b",") if p]
    return ["%d %s" % (v, " ".join(e.hex() for e in es)) for v, es in sorted(table.items())]


def main():
    mode, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(count):
        if mode == "npcs":
            kinds = ["t", "i", "u", "i", "i", "i"]
            data = write_stream(rng, kinds)
            dump = read_stream(data, kinds, npc_kept)
        elif mode == "mobs":
            kinds = ["t", "u", "i", "i", "i", "i"]
            data = write_stream(rng, kinds)
            dump = read_stream(data, kinds, lambda rec: True)
        else:
            data = write_mobmaps(rng)
            dump = read_mobmaps(data)
        out.write(b"FILE %d\n" % len(data) + data + b"\nDUMP %d\n" % len(dump))
        for line in dump:
            out.write(line.encode() + b"\n")


main()
