#!/usr/bin/env python3
"""Writes random bestiary files and reads them with a model of its own.

Usage: bestiary_oracle.py load COUNT SEED
       bestiary_oracle.py rows COUNT SEED
For each case prints "FILE <size>", a newline, the case's bytes, a newline,
then "DUMP <n>" and n lines. The case's bytes are a first line with the sizes
of the description, collection and monster files, then the three files.
"load" dumps the loaded monsters, collections and map choices; "rows" dumps
the list built for every level range, kind, map choice and 1 to 7 columns.
"""
import random
import sys

I32 = (-(1 << 31), (1 << 31) - 1)
I64 = (-(1 << 63), (1 << 63) - 1)
U32 = (0, (1 << 32) - 1)

# The game strings the test gives its map keys (see bestiary_test.cpp).
MAP_STRINGS = {b"MAP_A1": "Aldea", b"MAP_B1": "", b"MAP_C3": "Aldea", b"forest": "Bosque",
               b"cave": "Cueva \u00d1"}

# --- the writer -------------------------------------------------------------

HOSTILE = ["", "-", "0", "-0", "+7", "  12", "\t3", "12abc", "abc", "99999999999999999999",
           "-99999999999999999999", "2147483648", "-2147483649", "4294967296", "-1",
           "9223372036854775808", "-9223372036854775809", "0x10", "1e3"]
KEYS = ["MAP_A1", "MAP_B1", "MAP_C3", "MAP_WL_01", "MAP_WL_", "forest", "cave", "dune",
        "MAP_A1 ", "", "marsh"]
REGIONS = ["north-west", "everywhere", "centre-centre", "", "nowhere", "South-east"]
NAMES = ["Pueblo", "\u00d1and\u00fa", "Aldea", "\U0001d11e clave", "", "zz", "\xe9t\xe9"]
RACES = ["ANIMAL", "UNDEAD", "ORC", "ORCISH", "INSECT", "ATT_FIRE", "animal", " HUMAN", "DEVIL"]


def number(rng, lo=-3, hi=130):
    if rng.random() < 0.2:
        return rng.choice(HOSTILE)
    return str(rng.randint(lo, hi))


def text(rng):
    return rng.choice(NAMES).encode()


def splice(rng, pieces, separator):
    r = rng.random()
    if r < 0.1:
        return "-"
    if r < 0.15:
        return ""
    out = separator.join(pieces)
    if rng.random() < 0.1:
        out += separator
    return out


def places(rng):
    pieces = []
    for _ in range(rng.randint(0, 4)):
        parts = [rng.choice(KEYS), rng.choice(REGIONS), number(rng, 0, 9),
                 rng.choice(NAMES)]
        n = rng.choice([4, 4, 4, 3, 5, 1])
        parts = parts[:n] if n <= 4 else parts + ["extra"]
        pieces.append(":".join(parts))
    return splice(rng, pieces, ",")


def drops(rng):
    pieces = []
    for _ in range(rng.randint(0, 4)):
        r = rng.random()
        if r < 0.15:
            pieces.append(number(rng, 0, 90000))  # no count: dropped
        else:
            pieces.append(number(rng, 0, 90000) + ":" + number(rng, -2, 9))
    return splice(rng, pieces, ",")


def collections(rng):
    return splice(rng, [number(rng, 0, 6) for _ in range(rng.randint(0, 3))], ",")


def mob_line(rng):
    fields = [number(rng, 0, 40) if rng.random() < 0.3 else str(rng.randint(100, 112)),
              number(rng, 0, 500),
              number(rng, -2, 130) if rng.random() < 0.2 else str(rng.choice(
                  [0, 1, 29, 30, 31, 60, 61, 90, 91, 120, 121, 999, 1000, rng.randint(1, 150)])),
              "x",
              rng.choice(["boss", "boss", "Boss", "boss ", "", "normal"]),
              ",".join(rng.sample(RACES, rng.randint(0, 3))),
              rng.choice(NAMES),
              number(rng, -5, 10 ** 7), number(rng), number(rng), number(rng), number(rng),
              number(rng), number(rng),
              rng.choice(NAMES), rng.choice(NAMES),
              rng.choice(["1", "1", "0", " 1", "1 ", ""]),
              collections(rng), places(rng), drops(rng)]
    n = rng.choice([20, 20, 20, 20, 19, 21, 22])
    fields = fields[:n] if n <= 20 else fields + ["extra"] * (n - 20)
    line = "\t".join(fields)
    if rng.random() < 0.05:
        line += "\t"
    return line


def write_file(rng, lines):
    out = []
    for line in lines:
        r = rng.random()
        if r < 0.05:
            out.append("# " + line)
        elif r < 0.08:
            out.append("")
        else:
            out.append(line)
    ending = "\r\n" if rng.random() < 0.3 else "\n"
    body = ending.join(out)
    if rng.random() < 0.7:
        body += ending
    data = body.encode()
    if rng.random() < 0.1:
        data += b"\xc3"  # a cut sequence at the very end
    return data


def write_case(rng):
    descs = [number(rng, 95, 115) + "\t" + rng.choice(NAMES) +
             ("\textra" if rng.random() < 0.1 else "") for _ in range(rng.randint(0, 6))]
    descs += ["107"]  # one field: skipped
    cols = [number(rng, 0, 6) + "\t" + rng.choice(NAMES) for _ in range(rng.randint(0, 5))]
    mobs = [mob_line(rng) for _ in range(rng.randint(0, 12))]
    files = [write_file(rng, descs), write_file(rng, cols), write_file(rng, mobs)]
    head = " ".join(str(len(f)) for f in files).encode() + b"\n"
    return files, head + b"".join(files)

# --- the model --------------------------------------------------------------


def clamp(v, lohi):
    return max(lohi[0], min(lohi[1], v))


def atoll(b):
    i = 0
    while i < len(b) and b[i] in b" \t\n\v\f\r":
        i += 1
    sign = 1
    if i < len(b) and b[i:i + 1] in (b"-", b"+"):
        sign = -1 if b[i:i + 1] == b"-" else 1
        i += 1
    j = i
    while j < len(b) and 48 <= b[j] <= 57:
        j += 1
    return clamp(sign * int(b[i:j]) if j > i else 0, I64)


def atoi(b):
    return clamp(atoll(b), I32)


def unsigned(b):
    return clamp(atoll(b), U32)


def decode(b):
    out = []
    p = 0
    while p < len(b):
        a = b[p]
        n = 0 if a < 0x80 else 1 if a < 0xE0 else 2 if a < 0xF0 else 3
        if n and p + n >= len(b):
            break
        c = a if n == 0 else a & (0x3F >> n)
        for k in range(1, n + 1):
            c = (c << 6) | (b[p + k] & 0x3F)
        out.append(c)
        p += n + 1
    return out


def pieces(b, sep):
    out = b.split(sep)
    if out and out[-1] == b"":
        out.pop()
    return out


def listed(b, sep):
    return [] if b in (b"", b"-") else pieces(b, sep)


def rows(data):
    out = []
    for line in pieces(data, b"\n"):
        if not line or line[:1] == b"#":
            continue
        if line.endswith(b"\r"):
            line = line[:-1]
        out.append(pieces(line, b"\t"))
    return out


def game_string(key):
    s = MAP_STRINGS.get(key)
    return decode(key) if s is None else [ord(c) for c in s]


def load(files):
    desc_bytes, col_bytes, mob_bytes = files
    descs = {}
    for f in rows(desc_bytes):
        if len(f) >= 2:
            descs[unsigned(f[0])] = decode(f[1])
    cols = {}
    for f in rows(col_bytes):
        if len(f) >= 2:
            cols[atoi(f[0])] = decode(f[1])
    mobs = []
    for f in rows(mob_bytes):
        if len(f) < 20:
            continue
        m = {"vnum": unsigned(f[0]), "card": unsigned(f[1]), "level": atoi(f[2]),
             "boss": f[4] == b"boss", "group": f[16] == b"1", "race": f[5], "t6": f[6],
             "t14": f[14], "t15": f[15], "nums": [atoll(x) for x in f[7:14]],
             "cols": [atoi(x) for x in listed(f[17], b",")], "places": [], "drops": []}
        for piece in listed(f[18], b","):
            parts = listed(piece, b":")
            if len(parts) >= 4:
                m["places"].append((parts[0], parts[1], parts[3], atoi(parts[2])))
        for piece in listed(f[19], b","):
            parts = listed(piece, b":")
            if len(parts) >= 2:
                m["drops"].append((unsigned(parts[0]), max(atoi(parts[1]), 1)))
        m["desc"] = descs.get(m["vnum"], [])
        mobs.append(m)
    named = {}
    for m in mobs:
        for key, _, fallback, _ in m["places"]:
            if key in named or key.startswith(b"MAP_WL_"):
                continue
            name = game_string(key)
            if not name or name == decode(key):
                name = decode(fallback)
            named[key] = name
    maps = sorted(sorted(named.items()), key=lambda kv: kv[1])
    return mobs, cols, maps


def hexb(b):
    return b.hex() if b else "-"


def u32(cps):
    return ".".join("%x" % c for c in cps) if cps else "-"


def dump_load(mobs, cols, maps):
    out = []
    for m in mobs:
        line = "B %d %d %d %d %d %s %s %s %s %s" % (
            m["vnum"], m["card"], m["level"], m["boss"], m["group"], hexb(m["race"]),
            hexb(m["t6"]), hexb(m["t14"]), hexb(m["t15"]), " ".join(str(n) for n in m["nums"]))
        line += " C%d" % len(m["cols"]) + "".join(" %d" % c for c in m["cols"])
        line += " P%d" % len(m["places"]) + "".join(
            " %s:%s:%s:%d" % (hexb(k), hexb(r), hexb(fb), n) for k, r, fb, n in m["places"])
        line += " D%d" % len(m["drops"]) + "".join(" %d:%d" % d for d in m["drops"])
        line += " " + u32(m["desc"])
        out.append(line)
    for num in sorted(cols):
        out.append("K %d %s" % (num, u32(cols[num])))
    for key, name in maps:
        out.append("M %s %s" % (hexb(key), u32(name)))
    return out

# --- the list ---------------------------------------------------------------

K_FROM = [0, 1, 31, 61, 91, 121]
K_TO = [999, 30, 60, 90, 120, 999]


def mob_name(vnum):
    # The test's monster-name table.
    return [] if vnum % 3 == 0 else [ord(c) for c in "M%d" % vnum]


def build(mobs, cols, maps, level_range, columns, kind, map_choice):
    key = maps[map_choice][0] if 0 <= map_choice < len(maps) else b""
    r = max(0, min(5, level_range))
    groups = {}
    for i, m in enumerate(mobs):
        if not K_FROM[r] <= m["level"] <= K_TO[r]:
            continue
        if kind == 1 and not m["boss"] or kind == 2 and m["boss"]:
            continue
        if key and not any(p[0] == key for p in m["places"]):
            continue
        for c in (m["cols"] or [100000]):
            groups.setdefault(c, []).append(i)
    out_rows, shown, seen = [], [], set()
    for number in sorted(groups):
        idx = sorted(groups[number], key=lambda i: mobs[i]["level"])
        title = [ord(c) for c in "Otros"] if number == 100000 else cols.get(number, [ord("?")])
        count = [0xb7, 0x20] + [ord(c) for c in str(len(idx))] + \
            [ord(c) for c in (" carta" if len(idx) == 1 else " cartas")]
        out_rows.append((title, count, []))
        pending = []
        for i in idx:
            m = mobs[i]
            pending.append("%s|%s|%d|%d|%d" % ("ui/wiki/cards/%d" % m["card"],
                                               u32(mob_name(m["vnum"])), m["level"], i, m["boss"]))
            if i not in seen:
                seen.add(i)
                shown.append(i)
            if len(pending) == columns:
                out_rows.append(([], [], pending))
                pending = []
        if pending:
            out_rows.append(([], [], pending))
    if not out_rows:
        out_rows.append(([ord(c) for c in "No hay monstruos con estos filtros."], [], []))
    return out_rows, shown


def dump_rows(mobs, cols, maps):
    out = []
    for level_range in range(-1, 8):
        for kind in range(4):
            for map_choice in range(-1, len(maps) + 1):
                for columns in range(1, 8):
                    built, shown = build(mobs, cols, maps, level_range, columns, kind, map_choice)
                    line = "R %d %d %d %d S %s" % (level_range, kind, map_choice, columns,
                                                   ",".join(map(str, shown)) or "-")
                    for title, count, cards in built:
                        line += " [%s %s %s]" % (u32(title), u32(count), " ".join(cards))
                    out.append(line)
    return out


def main():
    mode, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(count):
        files, data = write_case(rng)
        mobs, cols, maps = load(files)
        lines = dump_load(mobs, cols, maps) if mode == "load" else dump_rows(mobs, cols, maps)
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        out.write(("DUMP %d\n" % len(lines)).encode())
        for line in lines:
            out.write(line.encode() + b"\n")


if __name__ == "__main__":
    main()
