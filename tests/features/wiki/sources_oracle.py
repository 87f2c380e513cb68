#!/usr/bin/env python3
"""Writes random wiki sources files and reads each with a model of its own.

Usage: sources_oracle.py COUNT SEED
For each file prints "FILE <size>", a newline, the bytes, a newline, then
"DUMP <n>" and n lines: the ten indexes as the test dumps them.
"""
import random
import re
import struct
import sys

FLT_MAX = 3.4028234663852886e38
I32 = (-(1 << 31), (1 << 31) - 1)
I64 = (-(1 << 63), (1 << 63) - 1)
U32 = (0, (1 << 32) - 1)
UPGRADE_USES = 1 << 20

KINDS = {b"mob": "m", b"chest": "c", b"common": "o", b"cube": "u", b"refine": "r",
         b"shop": "s", b"itemshop": "i", b"fish": "f", b"quest": "q"}

# --- the writer -------------------------------------------------------------

HOSTILE = ["", "-", "0", "-0", "+7", "  12", "\t3", "12abc", "abc", "99999999999999999999",
           "-99999999999999999999", "2147483648", "-2147483649", "4294967296", "-1", "0x10",
           "9223372036854775808", "1e400", "-1e400", "nan", "NaN", "inf", "-inf", "infinity",
           "0x1p3", "1e-50", "-1e-50", "12.25", "2.5", "0.004", ".5", "5.", "1e2", "100"]
WORDS = list(KINDS) + [b"Mob", b"MOB", b"shop ", b"", b"xyz"]
MAP_KEYS = ["MAP_A1", "MAP_B1", "MAP_C3", "MAP_WL_01", "metin2_map_x", "MAP_D1", "-", "",
            "MAP_A1!", "dun!"]
NAMES = ["Pueblo", "Ñandú", "Señal €", "𝄞 clave", "", "a-b"]


def number(rng):
    if rng.random() < 0.35:
        return rng.choice(HOSTILE)
    return str(rng.randint(-3, 25))


def vnum(rng):
    return str(rng.randint(0, 12)) if rng.random() < 0.85 else rng.choice(HOSTILE)


def count_list(rng):
    r = rng.random()
    if r < 0.1:
        return "-"
    if r < 0.15:
        return ""
    pieces = []
    for _ in range(rng.randint(1, 4)):
        s = rng.random()
        if s < 0.15:
            pieces.append(vnum(rng))  # no colon: skipped
        elif s < 0.2:
            pieces.append("")
        else:
            pieces.append(vnum(rng) + ":" + number(rng))
    return ",".join(pieces) + ("," if rng.random() < 0.1 else "")


def text_list(rng):
    if rng.random() < 0.1:
        return rng.choice(["-", ""])
    return ",".join(rng.choice(MAP_KEYS) for _ in range(rng.randint(1, 4)))


def record(rng):
    letter = rng.choice("MNRFBWSSSSS")
    if letter == "M":
        fields = [rng.choice(MAP_KEYS), rng.choice(NAMES)]
    elif letter == "N":
        fields = [vnum(rng), number(rng), rng.choice(["BOSS", "KING", "PAWN", ""]),
                  rng.choice(["MONSTER", "STONE", ""]), text_list(rng)]
    elif letter == "R":
        fields = [str(rng.randint(-2, 6)) if rng.random() < 0.9 else number(rng), vnum(rng),
                  number(rng), number(rng), "free text", count_list(rng), count_list(rng)]
    elif letter == "F":
        fields = [str(rng.randint(-2, 6)) if rng.random() < 0.9 else number(rng), number(rng),
                  number(rng)]
        if rng.random() < 0.7:
            fields.append(count_list(rng))
    elif letter == "B":
        fields = [rng.choice(MAP_KEYS), vnum(rng), number(rng), rng.choice(["-", "18-22", ""]),
                  rng.choice(["north-west", "everywhere", ""])]
    elif letter == "W":
        fields = [rng.choice(MAP_KEYS), number(rng), rng.choice(["sea", "item", ""])]
    else:
        word = rng.choice(WORDS)
        text = rng.choice(["x", "", str(rng.randint(-2, 6)), "Jefe\xa0de-clan", "MAP_B1",
                           "MAP_", "7 lobos", rng.choice(HOSTILE)])
        fields = [vnum(rng), word.decode(), vnum(rng) if rng.random() < 0.8 else "15-30",
                  text, number(rng), number(rng)]
    # Now and then a field short, one more, or an empty one.
    r = rng.random()
    if r < 0.08:
        fields = fields[:-1]
    elif r < 0.12:
        fields.append("extra")
    line = "\t".join([letter] + fields)
    if rng.random() < 0.06:
        line += "\t"
    return line


def write_file(rng):
    lines = []
    for _ in range(rng.randint(0, 40)):
        r = rng.random()
        if r < 0.05:
            lines.append("#" + record(rng))
        elif r < 0.1:
            lines.append(rng.choice(["", "S", "S\t", "ab", "\r", "XY\tZ", "MM\tk\tv"]))
        elif r < 0.13:
            lines.append(rng.choice("MNRFBWS") + "\t")
        else:
            lines.append(record(rng))
    ends = [rng.choice(["\n", "\r\n", "\r\r\n"]) for _ in lines]
    data = "".join(l + e for l, e in zip(lines, ends))
    if data and rng.random() < 0.3:
        data = data[: -len(ends[-1])]  # no line end at the end
    raw = data.encode("utf-8")
    if rng.random() < 0.1:
        raw += b"\n\xff\x00\t\x80"  # a line of bytes that are no text
    return raw

# --- the model --------------------------------------------------------------


def clamp(v, lo_hi):
    return max(lo_hi[0], min(lo_hi[1], v))


def leading_int(b):
    m = re.match(rb"[ \t\n\v\f\r]*([+-]?)([0-9]*)", b)
    digits = m.group(2)
    if not digits:
        return 0
    v = int(digits)
    return -v if m.group(1) == b"-" else v


def i32(b):
    return clamp(leading_int(b), I32)


def i64(b):
    return clamp(leading_int(b), I64)


def u32(b):
    return clamp(leading_int(b), U32)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


DEC = re.compile(rb"[ \t\n\v\f\r]*([+-]?)(?:(0[xX](?:[0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)"
                 rb"(?:[pP][+-]?[0-9]+)?)|((?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"
                 rb"|(inf(?:inity)?|nan))", re.I)


def chance(b):
    if b == b"-":
        return -1.0
    m = DEC.match(b)
    if not m:
        return 0.0
    sign = -1.0 if m.group(1) == b"-" else 1.0
    if m.group(4):
        return 0.0  # not finite
    if m.group(2):
        text = m.group(2).decode()
        if not re.search(r"[pP]", text):
            text += "p0"
        v = float.fromhex(text)
    else:
        v = float(m.group(3).decode())
    v *= sign
    if v != v or v in (float("inf"), float("-inf")):
        return 0.0
    return f32(max(-FLT_MAX, min(FLT_MAX, v)))


def count(b):
    return max(i32(b), 1)


def split(b, sep):
    pieces = b.split(sep)
    if pieces and pieces[-1] == b"":
        pieces.pop()
    return pieces


def text_list_of(b):
    return [] if b in (b"", b"-") else split(b, b",")


def count_list_of(b):
    out = []
    for piece in text_list_of(b):
        if b":" not in piece:
            continue
        v, c = piece.split(b":", 1)
        out.append((u32(v), count(c)))
    return out


def read(data):
    w = {k: {} for k in ("S", "N", "M", "R", "F", "U", "C", "D", "B", "W")}
    pairings = []
    lines = data.split(b"\n")
    for line in lines:
        if line.endswith(b"\r"):
            line = line[:-1]
        if len(line) < 3 or line.startswith(b"#"):
            continue
        f = split(line, b"\t")
        if not f or len(f[0]) != 1:
            continue
        letter, n = f[0], len(f)
        if letter == b"M" and n >= 3:
            w["M"][f[1]] = f[2]
        elif letter == b"N" and n >= 6:
            w["N"][u32(f[1])] = (i32(f[2]), f[3], f[4], text_list_of(f[5]))
        elif letter == b"R" and n >= 8:
            rid = i32(f[1])
            old = w["R"].get(rid, {"result": 0, "rcount": 1})
            results = count_list_of(f[6])
            r = {"npc": u32(f[2]), "chance": i32(f[3]), "cost": i64(f[4]),
                 "result": results[0][0] if results else old["result"],
                 "rcount": results[0][1] if results else old["rcount"],
                 "materials": count_list_of(f[7])}
            w["R"][rid] = r
            for mat, _ in r["materials"]:
                w["U"].setdefault(mat, []).append((r["result"], rid))
        elif letter == b"B" and n >= 6:
            w["B"][(f[1], u32(f[2]))] = (i32(f[3]), b"" if f[4] == b"-" else f[4], f[5])
        elif letter == b"W" and n >= 4:
            w["W"][f[1]] = (i32(f[2]), f[3])
        elif letter == b"F" and n >= 4:
            fid = i32(f[1])
            w["F"][fid] = (i64(f[2]), i32(f[3]))
            if n > 4:
                for mat, _ in count_list_of(f[4]):
                    w["U"].setdefault(mat, []).append((0, clamp(-fid, I32)))
        elif letter == b"S" and n >= 7:
            if f[2] not in KINDS:
                continue
            kind = KINDS[f[2]]
            item = u32(f[1])
            src = (kind, u32(f[3]), f[3] if kind in "oq" else f[4], f[4], count(f[5]),
                   chance(f[6]))
            if kind == "c":
                w["C"].setdefault(src[1], []).append((item, src))
            if kind == "m":
                w["D"].setdefault(src[1], []).append((item, src[4], src[5]))
            if kind == "r":
                pairings.append((i32(src[2]), item))
            w["S"].setdefault(item, []).append(src)
    items = {}
    for upgrade, item in pairings:
        items.setdefault(upgrade, []).append(item)
    budget = UPGRADE_USES
    for mat in sorted(w["U"]):
        rebuilt = []
        for product, ref in w["U"][mat]:
            if ref >= 0:
                rebuilt.append((product, ref))
                continue
            for item in items.get(min(-ref, I32[1]), []):
                if budget == 0:
                    break
                budget -= 1
                rebuilt.append((item, ref))
        w["U"][mat] = rebuilt
    return w


def hx(b):
    return b.hex() if b else "-"


def src_text(s):
    return "%s %d %s %s %d %.9g" % (s[0], s[1], hx(s[2]), hx(s[3]), s[4], s[5])


def dump(w):
    out = []
    for item in sorted(w["S"]):
        for s in w["S"][item]:
            out.append("S %d %s" % (item, src_text(s)))
    for v in sorted(w["N"]):
        level, rank, typ, maps = w["N"][v]
        out.append("N %d %d %s %s %d%s" % (v, level, hx(rank), hx(typ), len(maps),
                                         "".join(" " + hx(m) for m in maps)))
    for key in sorted(w["M"]):
        out.append("M %s %s" % (hx(key), hx(w["M"][key])))
    for rid in sorted(w["R"]):
        r = w["R"][rid]
        out.append("R %d %d %d %d %d %d %d%s" % (
            rid, r["npc"], r["chance"], r["result"], r["rcount"], r["cost"], len(r["materials"]),
            "".join(" %d:%d" % m for m in r["materials"])))
    for fid in sorted(w["F"]):
        out.append("F %d %d %d" % (fid, w["F"][fid][0], w["F"][fid][1]))
    for mat in sorted(w["U"]):
        out.append("U %d %d%s" % (mat, len(w["U"][mat]), "".join(" %d:%d" % u for u in w["U"][mat])))
    for chest in sorted(w["C"]):
        for item, s in w["C"][chest]:
            out.append("C %d %d %s" % (chest, item, src_text(s)))
    for mob in sorted(w["D"]):
        for d in w["D"][mob]:
            out.append("D %d %d %d %.9g" % (mob, d[0], d[1], d[2]))
    for key in sorted(w["B"]):
        b = w["B"][key]
        out.append("B %s %d %d %s %s" % (hx(key[0]), key[1], b[0], hx(b[1]), hx(b[2])))
    for key in sorted(w["W"]):
        out.append("W %s %d %s" % (hx(key), w["W"][key][0], hx(w["W"][key][1])))
    return out


def main():
    total, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(total):
        data = write_file(rng)
        lines = dump(read(data))
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        out.write(("DUMP %d\n" % len(lines) + "".join(l + "\n" for l in lines)).encode())


main()
