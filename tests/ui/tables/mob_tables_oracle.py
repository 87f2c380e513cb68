#!/usr/bin/env python3
"""Writes random monster tables and reads them with a model of its own.

Usage: mob_tables_oracle.py table COUNT SEED
       mob_tables_oracle.py details COUNT SEED
For each file prints "FILE <size>", a newline, the bytes, a newline, then
"DUMP <n>" and n lines: "table" the monster table's entries (number, level,
rank), "details" each row's number, aggressive mark and fields in hexadecimal.
"""
import random
import sys

I32 = (-(1 << 31), (1 << 31) - 1)

TOKENS = ["0", "7", "-3", "+12", "101", "2147483647", "-2147483648", "2147483648",
          "-2147483649", "99999999999", "12abc", "abc", "-", "+", "1.5", "0x1f", "007"]
BLANKS = [" ", "  ", "\t", "\n", "\r\n", " \n\t", "\v", "\f"]


def write_table(rng):
    out = []
    for _ in range(rng.randint(0, 40)):
        if rng.random() < 0.9:
            out.append(str(rng.randint(-2, 30)))
        else:
            out.append(rng.choice(TOKENS))
        out.append(rng.choice(BLANKS))
    if out and rng.random() < 0.5:
        out.pop()
    return "".join(out).encode()


def read_table(data):
    """Formatted int input three at a time until a read fails."""
    i, n = 0, len(data)
    nums = []
    while True:
        while i < n and data[i] in b" \t\n\v\f\r":
            i += 1
        j = i
        if j < n and data[j] in b"+-":
            j += 1
        k = j
        while k < n and 48 <= data[k] <= 57:
            k += 1
        if k == j:
            break
        value = int(data[i:k])
        if not I32[0] <= value <= I32[1]:
            break
        nums.append(value)
        i = k
    table = {}
    for t in range(len(nums) // 3):
        race, level, rank = nums[3 * t:3 * t + 3]
        table[race] = (level, rank)
    return [b"%d %d %d" % (race, level, rank) for race, (level, rank) in sorted(table.items())]


FIELDS = ["", "0", "12", "-5", "abc", "1", "1\r", " 1", "x y", "\xc3\xa9"]


def write_details(rng):
    lines = []
    for _ in range(rng.randint(0, 10)):
        n = rng.choice([19, 20, 20, 21, 21, 22, 22, 25])
        fields = [rng.choice(["1", "2", "3", "17", "abc", "", "-1", " 4", "99999999999"])]
        fields += [rng.choice(FIELDS) for _ in range(n - 1)]
        line = "\t".join(fields)
        if rng.random() < 0.1:
            line += "\t"
        lines.append(line)
    ending = "\r\n" if rng.random() < 0.3 else "\n"
    text = ending.join(lines)
    if rng.random() < 0.5:
        text += ending
    return text.encode("latin-1")


def strtoul(b):
    """strtoul base 10 into 32 bits, as the table keys its rows."""
    i = 0
    while i < len(b) and b[i] in b" \t\n\v\f\r":
        i += 1
    neg = False
    if i < len(b) and b[i] in b"+-":
        neg = b[i:i + 1] == b"-"
        i += 1
    j = i
    while j < len(b) and 48 <= b[j] <= 57:
        j += 1
    if j == i:
        return 0
    v = int(b[i:j])
    if v > (1 << 64) - 1:
        return (1 << 32) - 1  # ULONG_MAX, cut to 32 bits
    if neg:
        v = (-v) % (1 << 64)
    return v & 0xFFFFFFFF


def read_details(data):
    rows = {}
    for line in data.split(b"\n"):
        fields = line.split(b"\t")
        if len(fields) >= 2 and fields[-1] == b"":
            fields.pop()  # a TAB at the end adds no field
        if len(fields) < 21:
            continue
        rows[strtoul(fields[0])] = fields
    out = []
    for race, fields in sorted(rows.items()):
        aggressive = len(fields) > 21 and fields[21] == b"1"
        out.append(("%d %d %d " % (race, aggressive, len(fields))).encode() +
                   b",".join(f.hex().encode() or b"-" for f in fields))
    return out


def main():
    mode, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(count):
        data = write_table(rng) if mode == "table" else write_details(rng)
        lines = read_table(data) if mode == "table" else read_details(data)
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        out.write(b"DUMP %d\n" % len(lines))
        for line in lines:
            out.write(line + b"\n")


if __name__ == "__main__":
    main()
