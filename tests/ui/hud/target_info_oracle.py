#!/usr/bin/env python3
"""Writes monster details files with player points and computes the target
board's information lines with a model of its own (numpy float32 for the
hit factor, Python integers clamped to 64 bits for the rest).

Usage: target_info_oracle.py COUNT SEED
For each case prints "FILE <size>", a newline, the case's bytes, a newline,
then "DUMP <n>" and n lines. The case's bytes are a line with the sizes of
the game strings, the details file and the queries, then the three. A query
line is "race level dx defgrade defbonus"; the dump gives "Q <i> <lines>"
and then each information line as UTF-8 in hexadecimal ("-" when empty).
"""
import random
import re
import sys

import numpy as np

I32 = (-(1 << 31), (1 << 31) - 1)
I64 = (-(1 << 63), (1 << 63) - 1)
F = np.float32
EXP_DELTA = [1, 5, 10, 20, 30, 50, 70, 80, 85, 90, 92, 94, 96, 98, 100, 100, 105, 110, 115, 120,
             125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 180]
RACES = [("ANIMAL", "TARGET_INFO_RACE_ANIMAL"), ("UNDEAD", "TARGET_INFO_RACE_UNDEAD"),
         ("DEVIL", "TARGET_INFO_RACE_DEVIL"), ("HUMAN", "TARGET_INFO_RACE_HUMAN"),
         ("ORC", "TARGET_INFO_RACE_ORC"), ("ZEDRAN", "TARGET_INFO_RACE_ZEDRAN")]
ELEMENTS = [("ATT_ELEC", "TARGET_INFO_RACE_ELEC"), ("ATT_FIRE", "TARGET_INFO_RACE_FIRE"),
            ("ATT_ICE", "TARGET_INFO_RACE_ICE"), ("ATT_WIND", "TARGET_INFO_RACE_WIND"),
            ("ATT_EARTH", "TARGET_INFO_RACE_EARTH"), ("ATT_DARK", "TARGET_INFO_RACE_DARK")]

STRINGS = {
    "TARGET_INFO_MAX_HP": "PV: %s",
    "TARGET_INFO_DAMAGE": "Da\u00f1o: %s - %s",
    "TARGET_INFO_EXP": "  EXP %s",
    "TARGET_INFO_GOLD_MIN_MAX": "Oro %s / %s",
    "TARGET_INFO_REGEN_INFO": "Regen %d%% cada %s",
    "TARGET_INFO_MAINRACE": "Raza: %s",
    "TARGET_INFO_SUBRACE": "Elemento: %s",
    "TARGET_INFO_RESISTS": "Resistencias",
    "TARGET_INFO_RESISTS_LINE0": "%s %s %s",
    "TARGET_INFO_RESISTS_LINE1": "%s, %s, %s",
    "TARGET_INFO_RACE_ANIMAL": "animal", "TARGET_INFO_RACE_UNDEAD": "no muerto",
    "TARGET_INFO_RACE_DEVIL": "demonio", "TARGET_INFO_RACE_HUMAN": "humano",
    "TARGET_INFO_RACE_ORC": "orco", "TARGET_INFO_RACE_ELEC": "rayo",
    "TARGET_INFO_RACE_FIRE": "fuego", "TARGET_INFO_RACE_ICE": "hielo",
    "TARGET_INFO_RACE_SARNU": "piedra", "TARGET_INFO_NO_RACE": "ninguna",
    # ZEDRAN, WIND, EARTH and DARK have no text: their keys show.
}

# --- the writer -------------------------------------------------------------

HOSTILE = ["", "abc", " 12", "+7", "-5", "99999999999999999999", "-99999999999999999999",
           "9223372036854775807", "4611686018427387904", "-4611686018427387904", "12abc"]
FACTORS = ["0", "-1", "1.5", "2", "0.5", "", "abc", "1e39", "-1e39", "nan", "inf", "-inf",
           "1e-50", "  1.25x", "3", "1", "0.01", "7.3"]
WORDS = ["ANIMAL", "UNDEAD", "DEVIL", "HUMAN", "ORC", "ZEDRAN", "ORCISH", "animal", " HUMAN",
         "ATT_ELEC", "ATT_FIRE", "ATT_ICE", "ATT_WIND", "ATT_EARTH", "ATT_DARK", "ATT_FIREBALL"]


def num(rng, lo, hi):
    return rng.choice(HOSTILE) if rng.random() < 0.08 else str(rng.randint(lo, hi))


def damage(rng, hi):
    # Large enough at times that one float step of the hit factor shows in the result.
    return str(rng.randint(10 ** 6, 10 ** 10)) if rng.random() < 0.25 else num(rng, 0, hi)


def row(rng, race):
    fields = [str(race), num(rng, 1, 120), num(rng, 0, 500), num(rng, 0, 300), damage(rng, 3000),
              damage(rng, 6000), num(rng, 1, 5 * 10 ** 6), num(rng, 0, 20), num(rng, 0, 100),
              num(rng, 0, 10 ** 5), num(rng, 0, 10 ** 6), num(rng, 0, 10 ** 9),
              ",".join(rng.sample(WORDS, rng.randint(0, 3))), rng.choice(["0", "1", "", "2", "0"]),
              num(rng, -50, 100), num(rng, -50, 100), num(rng, -50, 100), num(rng, -50, 100),
              num(rng, -50, 100), num(rng, -50, 100), rng.choice(FACTORS)]
    return fields + (["1"] if rng.random() < 0.3 else [])


# Rows that show the rules on their own: equal, far higher and far lower
# levels, a weak monster against a strong defence, no races and the stone.
FIXED = [
    ["1", "50", "10", "40", "100", "200", "1000", "1", "2", "3", "4", "5000", "UNDEAD,ATT_FIRE",
     "0", "1", "2", "3", "4", "5", "6", "0"],
    ["2", "80", "0", "0", "0", "1", "999", "0", "0", "0", "0", "1000", "", "1", "0", "0", "0",
     "0", "0", "0", "-2"],
    ["3", "1", "0", "0", "0", "0", "1234567", "0", "0", "0", "0", "100", "", "0", "0", "0", "0",
     "0", "0", "0", "1"],
]


def write_case(rng, first):
    rows = [list(r) for r in FIXED] if first else []
    rows += [row(rng, rng.randint(1, 8)) for _ in range(rng.randint(1, 8))]
    details = "\n".join("\t".join(r) for r in rows) + "\n"
    queries = []
    for _ in range(6):
        race = rng.randint(0, 9)
        level = rng.choice([rng.randint(1, 120), rng.randint(1, 120), 50, 35, 65, 0,
                            I32[0], I32[1]])
        dx = rng.choice([rng.randint(0, 300), -143, I32[1], 0])
        grade = rng.choice([rng.randint(0, 800), I32[1], -5, 0])
        bonus = rng.choice([rng.randint(0, 50), I32[1], -100, 0])
        queries.append("%d %d %d %d %d" % (race, level, dx, grade, bonus))
    strings = "".join("%s\t%s\n" % kv for kv in STRINGS.items()).encode()
    files = [strings, details.encode(), "\n".join(queries).encode()]
    return queries, files, " ".join(str(len(f)) for f in files).encode() + b"\n" + b"".join(files)

# --- the model --------------------------------------------------------------


def clamp(v, lohi=I64):
    return max(lohi[0], min(lohi[1], v))


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def atoll(text):
    m = re.match(r"[ \t\n\v\f\r]*([+-]?)([0-9]*)", text)
    if not m.group(2):
        return 0
    return clamp(int(m.group(1) + m.group(2)))


def atof(text):
    t = text.lstrip(" \t\n\v\f\r")
    m = re.match(r"[+-]?(inf(inity)?|nan)", t, re.I)
    if m:
        return float(m.group(0))
    m = re.match(r"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?", t)
    return float(m.group(0)) if m else 0.0


def trunc(f):
    if np.isnan(f):
        return 0
    if f >= 2.0 ** 63:
        return I64[1]
    if f < -(2.0 ** 63):
        return I64[0]
    return int(f)


def f32(i):
    return F(np.int64(i))


def fmt(key, args):
    # The raw text: every "%d" takes its argument, the first one too.
    t = STRINGS.get(key, key)
    out, k, i = "", 0, 0
    while i < len(t):
        c = t[i]
        nxt = t[i + 1] if i + 1 < len(t) else ""
        if c == "%" and nxt == "%":
            out += "%"
            i += 2
        elif c == "%" and nxt in ("d", "s"):
            out += args[k] if k < len(args) else ""
            k += 1
            i += 2
        else:
            out += c
            i += 1
    return out.lstrip(" ")


def dotted(v):
    s = "{:,}".format(abs(v)).replace(",", ".")
    return "-" + s if v < 0 else s


def race_text(flags, table, stone):
    hay = "," + flags + ","
    parts = [fmt(key, []) for word, key in table if "," + word + "," in hay]
    if stone:
        parts.append(fmt("TARGET_INFO_RACE_SARNU", []))
    return ", ".join(parts) if parts else fmt("TARGET_INFO_NO_RACE", [])


def info_lines(row, pl, dx, grade, bonus):
    n = [atoll(f) for f in row[:20]]
    level, attack, dex, low, high, hp, regen_b, regen_a, gmin, gmax, exp = n[1:12]
    stone = n[13] != 0
    factor = F(atof(row[20]))
    if not np.isfinite(factor) or factor <= 0:
        factor = F(1)
    with np.errstate(all="ignore"):
        mr = min(tdiv(clamp(clamp(4 * dex) + clamp(2 * level)), 6), 90)
        pr = min(tdiv(clamp(clamp(4 * dx) + clamp(2 * pl)), 6), 90)
        p = f32(pr)
        hit = (f32(mr) + F(210)) / F(300) + ((F(2) * p + F(5)) / (p + F(95))) * F(-3) / F(10)
        defence = tdiv(clamp(grade * clamp(bonus + 100)), 100)

        def bound(damage):
            dealt = trunc(f32(clamp(attack + damage)) * F(2) * hit)
            raw = max(clamp(clamp(clamp(2 * level) + dealt) - defence), 0)
            return trunc(f32(raw) * factor)
        shown_low, shown_high = max(bound(low), 1), max(bound(high), 5)
    step = max(0, min(30, clamp(clamp(level - pl) + 15)))
    flags = row[12]
    return [fmt("TARGET_INFO_MAX_HP", [dotted(hp)]),
            fmt("TARGET_INFO_DAMAGE", [str(shown_low), str(shown_high)]),
            fmt("TARGET_INFO_EXP", [dotted(tdiv(clamp(EXP_DELTA[step] * exp), 100))]),
            fmt("TARGET_INFO_GOLD_MIN_MAX", [dotted(gmin), dotted(gmax)]),
            fmt("TARGET_INFO_REGEN_INFO", [str(regen_a), str(regen_b)]),
            "",
            fmt("TARGET_INFO_MAINRACE", [race_text(flags, RACES, stone)]),
            fmt("TARGET_INFO_SUBRACE", [race_text(flags, ELEMENTS, False)]),
            "",
            fmt("TARGET_INFO_RESISTS", []),
            fmt("TARGET_INFO_RESISTS_LINE0", [str(n[14]), str(n[15]), str(n[17])]),
            fmt("TARGET_INFO_RESISTS_LINE1", [str(n[16]), str(n[18]), str(n[19])]),
            ""]


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for case in range(count):
        queries, files, data = write_case(rng, case == 0)
        rows = {}
        for line in files[1].decode().split("\n"):
            fields = line.split("\t")
            if len(fields) > 1 and fields[-1] == "":
                fields.pop()  # a TAB at the very end adds no field
            if len(fields) >= 21:
                rows[int(fields[0])] = fields
        lines = []
        for i, q in enumerate(queries):
            race, pl, dx, grade, bonus = map(int, q.split())
            got = info_lines(rows[race], pl, dx, grade, bonus) if race in rows else []
            lines.append("Q %d %d" % (i, len(got)))
            lines += [s.encode().hex() or "-" for s in got]
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        out.write(b"DUMP %d\n" % len(lines))
        for line in lines:
            out.write(line.encode() + b"\n")


if __name__ == "__main__":
    main()
