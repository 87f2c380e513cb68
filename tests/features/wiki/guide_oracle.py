#!/usr/bin/env python3
"""Writes random guide files and reads each with a model of its own.

Usage: guide_oracle.py COUNT SEED
For each file prints "FILE <size>", a newline, the bytes, a newline, then
"DUMP <n>" and n lines: the blocks and chips as the test dumps them. The
tables the chips are resolved against are the test's fixture (below).
"""
import random
import sys

U32_MAX = (1 << 32) - 1

ITEM_ICONS = {100: "icon/a", 200: "icon/b", U32_MAX: "icon/max"}
ITEM_NAMES = {100: "Espada", 200: "Piel", 300: "Poción"}
MOB_NAMES = {101: "Lobo", 1093: "Rey", 20011: "Herrero"}
NPCS = {1093: ("BOSS", "MONSTER", ["cueva!"]), 101: ("PAWN", "MONSTER", ["bosque"]),
        20011: ("", "NPC", ["MAP_A1"]), 20012: ("KING", "STONE", ["nada"]),
        20013: ("KING", "MONSTER", [])}
RECIPES = {7: (20011, 300, 2, 50, 1500000, [(100, 1), (200, 3)]),
           8: (20012, 100, 1, 19, 0, [(200, 1)]),
           9: (5, 4000000000, 1, 100, 999, [])}
BESTIARY = [101, 1093, 101, 1093]
MAP_KEYS = [["MAP_A1", "MAP_A1_2"], ["cueva", "cueva2"], ["bosque!"]]
MAP_NAMES = ["Aldea", "Cueva", "Bosque"]
MAP_NAME = {"MAP_A1": "Aldea Roja", "desierto": "Desierto"}
PAGE_TITLES = ["P0", "P1", "P2", "P3", "P4"]
PAGES = ["landingpage", "basic_guide", "equipment", "bestiary", "maps", "alchemy", "kestia",
         "biologist", "pets", "costume", "events", "gamerules"]
ICONS = {"landingpage": "c_home", "basic_guide": "c_start", "equipment": "c_equip",
         "bestiary": "c_cards", "maps": "c_map", "alchemy": "c_alch", "kestia": "c_kestia",
         "biologist": "c_bio", "pets": "c_pet", "costume": "c_outfit", "events": "c_event",
         "gamerules": "c_rules"}


def tr(text):
    return "[" + text + "]"


def trim(t):
    t = t.rstrip("\r ")
    return t.lstrip(" ")


def split(t, sep):
    pieces = t.split(sep)
    if pieces and pieces[-1] == "" and (t.endswith(sep) or t == ""):
        pieces.pop()
    return [trim(p) for p in pieces]


def number(text):
    """As atoi reads: blanks, a sign, digits; then kept within 0 and U32_MAX."""
    i = 0
    while i < len(text) and text[i] in " \t\n\v\f\r":
        i += 1
    sign = 1
    if i < len(text) and text[i] in "+-":
        sign = -1 if text[i] == "-" else 1
        i += 1
    n = 0
    while i < len(text) and "0" <= text[i] <= "9":
        n = n * 10 + ord(text[i]) - 48
        i += 1
    return min(max(sign * n, 0), U32_MAX)


def chip(kind=0, picture="", label="", value="", detail="", colour=0xF3E2B8, link=0, target=0):
    return dict(kind=kind, picture=picture, label=label, value=value, detail=detail,
                colour=colour, link=link, target=target)


def map_index(key):
    for i, keys in enumerate(MAP_KEYS):
        for k in keys:
            if k == key or k == key + "!":
                return i
        if keys and key == keys[0] + "!":
            return i
    return -1


def make(written):
    bar = written.find("|")
    target = trim(written if bar < 0 else written[:bar])
    c = chip(value="" if bar < 0 else trim(written[bar + 1:]))
    if target in ("+", ">"):
        c["kind"] = 3 if target == "+" else 4
        return c
    colon = target.find(":")
    scheme = "" if colon < 0 else target[:colon]
    value = target if colon < 0 else target[colon + 1:]
    n = number(value)
    npc = NPCS.get(n)
    if scheme == "item":
        c.update(picture=ITEM_ICONS.get(n, ""), label=ITEM_NAMES.get(n, ""), link=1,
                 target=n - (1 << 32) if n >= (1 << 31) else n)
    elif scheme in ("npc", "mob"):
        c["kind"] = 1
        c["label"] = MOB_NAMES.get(n, "")
        boss = npc and npc[0] in ("BOSS", "KING") and npc[1] == "MONSTER"
        c["picture"] = "ui/wiki/icons/boss" if boss else "ui/wiki/icons/beast_norm"
        if scheme == "mob":
            for i, m in enumerate(BESTIARY):
                if m == n:
                    c["link"], c["target"] = 2, i
        else:
            c["picture"] = "ui/wiki/icons/c_home"
            if npc and npc[2]:
                m = map_index(npc[2][0])
                if m >= 0:
                    c["link"], c["target"] = 3, m
            if c["value"] == "":
                c["value"] = tr("NPC")
    elif scheme == "map":
        c.update(kind=1, picture="ui/wiki/icons/map_map", label=MAP_NAME.get(value, value),
                 colour=0x9FE0B0)
        m = map_index(value)
        if m >= 0:
            c.update(link=3, target=m, label=MAP_NAMES[m])
    elif scheme == "page":
        page = PAGES.index(value) if value in PAGES else 0
        icon = ICONS.get(PAGES[page], "")
        c.update(kind=1, picture="ui/wiki/icons/" + icon if icon else "",
                 label=PAGE_TITLES[page] if page < len(PAGE_TITLES) else value,
                 colour=0x7CC8FF, link=4, target=page)
    elif scheme == "quest":
        c.update(kind=1, picture="ui/wiki/icons/c_start", label=value, colour=0x7CC8FF)
    elif scheme == "badge":
        c.update(kind=2, label=value)
    else:
        c.update(kind=5, label=target)
    return c


def block(kind):
    return dict(kind=kind, number=0, style=0, indented=False, cont=False, title="", body="",
                extra="", chips=[], rows=[])


def grouped(n):
    s = str(n)
    out = ""
    for i, ch in enumerate(s):
        if i > 0 and (len(s) - i) % 3 == 0:
            out += "."
        out += ch
    return out


def parse(data):
    text = data.decode("utf-8")
    header, contents, body = block("H"), block("C"), []
    sections = steps = 0
    in_steps = False
    for line in text.split("\n"):
        if line.endswith("\r"):
            line = line[:-1]
        if line == "" or line[0] == "#":
            continue
        tab = line.find("\t")
        word = line if tab < 0 else line[:tab]
        arg = "" if tab < 0 else trim(line[tab + 1:])
        b = None
        if word == "BANNER":
            header["style"] = 1
        elif word == "TITLE":
            header["title"] = arg
        elif word == "SUB":
            header["body"] = arg
        elif word == "PILL":
            p = split(arg, "|")
            header["chips"].append(chip(kind=2, label=p[0] if p else "",
                                        value=p[1] if len(p) > 1 else ""))
        elif word == "ROW":
            if body and body[-1]["kind"] == "X":
                body[-1]["rows"].append([make(c) for c in split(arg, "|")])
        elif word == "SECTION":
            sections += 1
            b = block("S")
            b.update(number=sections, title=arg)
            steps = 0
            in_steps = False
            contents["chips"].append(chip(kind=5, label=arg, target=sections))
        elif word == "STEP":
            steps += 1
            b = block("P")
            b.update(number=steps, title=arg)
            in_steps = True
        elif word == "TEXT":
            b = block("T")
            b["body"] = arg
        elif word in ("CHIPS", "FLOW"):
            b = block("K" if word == "CHIPS" else "F")
            b["chips"] = [make(p) for p in split(arg, ";") if p != ""]
        elif word == "NOTE":
            p = split(arg, "|")
            b = block("N")
            level = p[0] if p else ""
            b["style"] = 1 if level == "imp" else 2 if level == "warn" else 0
            b["title"] = p[1] if len(p) > 1 else ""
            b["body"] = p[2] if len(p) > 2 else ""
            in_steps = False
        elif word == "BOXES":
            b = block("B")
            for box in split(arg, ";"):
                p = split(box, "|")
                b["chips"].append(chip(kind=5, label=p[0] if p else "",
                                       value=p[1] if len(p) > 1 else "",
                                       detail=p[2] if len(p) > 2 else ""))
            in_steps = False
        elif word == "RECIPE":
            rid = number(arg)
            if rid not in RECIPES:
                continue
            npc, result, count, chance, cost, materials = RECIPES[rid]
            b = block("R")
            for v, n in materials:
                b["chips"].append(make("item:%d|\u00d7%d" % (v, n)))
            res = make("item:%d" % result)
            if count > 1:
                res["value"] = "\u00d7%d" % count
            b["rows"].append([res, make("npc:%d" % npc)])
            if cost >= 1:
                b["title"] = grouped(cost) + tr(" quol")
            b["extra"] = "%d %%" % chance
            b["style"] = 0 if chance >= 100 else 1 if chance >= 50 else 2 if chance >= 20 else 3
            in_steps = False
        elif word == "TABLE":
            b = block("X")
            b["rows"].append([make(c) for c in split(arg, "|")])
            in_steps = False
        if b is not None:
            b["indented"] = in_steps and b["kind"] != "S"
            body.append(b)
    for i, b in enumerate(body):
        if not b["indented"]:
            continue
        for nb in body[i + 1:]:
            if nb["kind"] == "P":
                b["cont"] = True
                break
            if not nb["indented"]:
                break
    out = [header]
    if len(contents["chips"]) >= 2:
        out.append(contents)
    return out + body


def hx(s):
    return s.encode("utf-8").hex() or "-"


def dump_chip(c):
    return "C %d %s %s %s %s %06x %d %d" % (c["kind"], hx(c["picture"]), hx(c["label"]),
                                           hx(c["value"]), hx(c["detail"]), c["colour"],
                                           c["link"], c["target"])


def dump(blocks):
    out = []
    for b in blocks:
        out.append("B %s %d %d %d %d %s %s %s %d %d" % (
            b["kind"], b["number"], b["style"], b["indented"], b["cont"], hx(b["title"]),
            hx(b["body"]), hx(b["extra"]), len(b["chips"]), len(b["rows"])))
        out += [dump_chip(c) for c in b["chips"]]
        for row in b["rows"]:
            out.append("R %d" % len(row))
            out += [dump_chip(c) for c in row]
    return out


WORDS = ["BANNER", "TITLE", "SUB", "PILL", "SECTION", "STEP", "TEXT", "CHIPS", "FLOW", "NOTE",
         "BOXES", "RECIPE", "TABLE", "ROW", "text", "STEPS", "#SECTION", ""]
TARGETS = ["item:100", "item:200", "item:300", "item:999", "item:4294967295",
           "item:99999999999", "item:12abc", "item:", "item: 100", "item:\t200", "item:+300",
           "item:-100", "item:- 100", "mob: 1093", "npc:\t20011", "mob:101", "mob:1093", "mob:7",
           "npc:20011", "npc:20012", "npc:20013", "npc:1093", "npc:4", "map:MAP_A1",
           "map:MAP_A1!", "map:cueva!", "map:bosque", "map:desierto", "map:x", "page:equipment",
           "page:gamerules", "page:nada", "page:", "quest:La cueva", "badge:+5", "+", ">",
           "texto", "a:b:c", ":x", "", " ", "Ñandú €", "𝄞"]
TEXTS = ["", " ", "Hola", "  dos  ", "tres\r", "Ñandú €", "𝄞 clave", "a|b", "x;y", "\tt"]


def piece(rng):
    t = rng.choice(TARGETS)
    if rng.random() < 0.4:
        t += rng.choice(["|", " | ", "|x2", "|\u00d73 ", "| "]) + rng.choice(TEXTS)
    return rng.choice(["", " ", "  "]) + t + rng.choice(["", " ", "\r"])


def argument(rng, word):
    if word in ("CHIPS", "FLOW"):
        return rng.choice([";", " ; ", ";;"]).join(piece(rng) for _ in range(rng.randint(0, 5))) \
            + rng.choice(["", ";", " "])
    if word in ("TABLE", "ROW"):
        return "|".join(piece(rng).replace("|", "") for _ in range(rng.randint(0, 4)))
    if word == "BOXES":
        return ";".join("|".join(rng.choice(TEXTS).replace(";", "").replace("|", "")
                                 for _ in range(rng.randint(0, 4)))
                        for _ in range(rng.randint(0, 4)))
    if word in ("NOTE", "PILL"):
        return "|".join(rng.choice(["imp", "warn", "x"] + TEXTS) for _ in range(rng.randint(0, 4)))
    if word == "RECIPE":
        return rng.choice(["7", "8", "9", " 7", "7x", "10", "", "4294967303", "-7", "\t8", "+9", "\t -7"])
    return rng.choice(TEXTS)


def write(rng):
    lines = []
    for _ in range(rng.randint(0, 30)):
        word = rng.choice(WORDS)
        r = rng.random()
        if r < 0.05:
            lines.append(word)
        elif r < 0.08:
            lines.append("# " + word)
        else:
            lines.append(word + "\t" + argument(rng, word) + rng.choice(["", "\r", " ", " \r"]))
    return ("\n".join(lines) + rng.choice(["", "\n", "\r\n"])).encode("utf-8")


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(count):
        data = write(rng)
        lines = dump(parse(data))
        out.write(b"FILE %d\n" % len(data) + data + b"\nDUMP %d\n" % len(lines))
        out.write("".join(l + "\n" for l in lines).encode("ascii"))


if __name__ == "__main__":
    main()
