#!/usr/bin/env python3
"""Writes generated wiki page files and, beside each, the lines a reader must make of it.

Usage: page_file_oracle.py COUNT SEED
For each file: "FILE <bytes>\n", the bytes, "\nDUMP <lines>\n", then one line per page line:
colour centred heading bigHeading indent image text-as-UTF-8-hex. The item name of
item n is "Objeto n"; a page without lines gets the notice "NOTICE".
"""
import random
import re
import sys

BANNERS = {"alchemy", "basic", "bio_wall", "bonus67", "drops", "events", "mechanics",
           "pets_wall", "rules", "skins", "guide_wall"}
INT32 = (-2**31, 2**31 - 1)
WHITE = " \t\n\v\f\r"


def atoi32(text):
    m = re.match(r"[ \t\n\v\f\r]*([+-]?)([0-9]*)", text)
    digits = m.group(2)
    value = int(digits) if digits else 0
    if m.group(1) == "-":
        value = -value
    return max(INT32[0], min(INT32[1], value))


def item_number(text):
    digits = re.match(r"[0-9]*", text).group(0)
    return min(int(digits), 2**32 - 1) if digits else 0


def colour(text):
    if text[:2] in ("0x", "0X"):
        text = text[2:]
    digits = re.match(r"[0-9a-fA-F]*", text).group(0)
    value = min(int(digits, 16), 2**64 - 1) if digits else 0
    return value & 0xFFFFFF


def banner(value):
    stem = value.rsplit("/", 1)[-1].split(".", 1)[0]
    stem = "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in stem)
    return stem if stem in BANNERS else ""


def wrap(text):
    pieces = []
    while len(text) > 74:
        blank = text.rfind(" ", 0, 75)
        cut = blank if blank >= 37 else 74
        pieces.append(text[:cut])
        text = text[cut + 1:] if cut < len(text) and text[cut] == " " else text[cut:]
    pieces.append(text)
    return pieces


def read_page(data):
    """The page's lines as tuples, from the file's bytes (valid UTF-8 here)."""
    out = []
    previous_blank = True
    rows = data.split(b"\n")
    if rows and rows[-1] == b"":
        rows.pop()  # a last LF ends the last line
    for raw in rows:
        rest = raw.decode("utf-8")
        attrs = {"colour": 0xFFF1D6, "centred": False, "heading": False, "big": False,
                 "indent": 0.0}
        picture = divider = False
        banner_key = ""
        item = 0
        while True:
            m = re.match(r"\[([^\]]*)\]", rest)
            if not m:
                break
            rest = rest[m.end():]
            for part in m.group(1).split(";"):
                part = part.lstrip(" \t")
                key, eq, value = part.partition("=")
                key = key.rstrip(" \t")
                value = value.lstrip(" \t") if eq else ""
                if key == "IMG":
                    picture = True
                    divider = divider or "divider" in value
                elif key == "BANNER_IMG":
                    picture = True
                    banner_key = banner(value)
                elif key == "ITEM":
                    item = item_number(value)
                elif key == "X_PADDING":
                    attrs["indent"] = min(atoi32(value) / 2, 60.0)
                elif key == "FONT_SIZE":
                    size = atoi32(value)
                    attrs["heading"], attrs["big"] = size > 15, size > 23
                elif key == "CENTER_ALIGN":
                    attrs["centred"] = True
                elif key == "COLOR":
                    attrs["colour"] = colour(value)
        text = rest.rstrip(" \t")

        def line(t, image=""):
            return (attrs["colour"], attrs["centred"], attrs["heading"], attrs["big"],
                    attrs["indent"], image, t)

        if banner_key:
            out.append(line("", banner_key))
            previous_blank = True
            continue
        if divider and not text:
            out.append(line("", "divider"))
            previous_blank = True
            continue
        if item:
            shown = "\u2022 Objeto %d" % item
            attrs["colour"] = 0x8FD7FF
        elif picture and not text:
            continue
        else:
            shown = text
            if attrs["heading"] and attrs["colour"] == 0xFFF1D6:
                attrs["colour"] = 0xFFC700
        if not shown:
            if not previous_blank:
                out.append(line(""))
                previous_blank = True
            continue
        for piece in wrap(shown):
            out.append(line(piece))
        previous_blank = False
    if not out:
        out.append((0x9A9A9A, True, False, False, 0.0, "", "NOTICE"))
    return out


WORDS = ["el", "dragón", "espada", "Ñandú", "€", "año", "x" * 90, "palabra", "[", "]", ";", "=",
         "a" * 40, "b" * 36, "ç", "\u4e2d", "\U0001F600", "texto", "\r"]


def value(rng):
    return rng.choice(["", "0", "7", "16", "24", "-12", "200", "99999999999999999999999",
                       "-99999999999999999999", " 18", "+5", "abc", "0x1F", "ff00AA",
                       "0xFFFFFFFFFFFFFFFFFFFFFF", "12px", "ui/wiki/Rules.png", "a/b/bonus67.x.y",
                       "divider_long", "my_divider", "ALCHEMY", "nothing.png", "3 4",
                       str(rng.randint(-300, 300)), "%06x" % rng.randint(0, 0xFFFFFF)])


def group(rng):
    keys = ["IMG", "BANNER_IMG", "ITEM", "X_PADDING", "FONT_SIZE", "CENTER_ALIGN", "COLOR",
            "img", "OTHER", "", " COLOR ", "FONT_SIZE\t"]
    items = []
    for _ in range(rng.randint(0, 3)):
        key = rng.choice(keys)
        form = rng.random()
        if form < 0.15:
            items.append(key)
        else:
            items.append(key + rng.choice(["=", " = ", "=\t", "= "]) + value(rng))
    return "[" + rng.choice([";", "; ", " ;"]).join(items) + "]"


def text(rng):
    parts = [rng.choice(WORDS) for _ in range(rng.randint(0, 30))]
    t = "".join(p + rng.choice([" ", " ", "", "  ", "\t"]) for p in parts)
    return t + rng.choice(["", " ", "\t", "\r", " \t "])


def page(rng):
    lines = []
    for _ in range(rng.randint(0, 25)):
        groups = "".join(group(rng) for _ in range(rng.randint(0, 3)))
        if rng.random() < 0.1:
            groups += rng.choice([" ", ""]) + group(rng)  # a blank ends the groups
        if rng.random() < 0.05:
            groups = "[IMG=x" + groups  # no closing bracket: text
        lines.append(groups + (text(rng) if rng.random() < 0.7 else ""))
    data = "\n".join(lines)
    if rng.random() < 0.5:
        data += "\n"
    return data.encode("utf-8")


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout.buffer
    for _ in range(count):
        data = page(rng)
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        lines = read_page(data)
        out.write(b"DUMP %d\n" % len(lines))
        for c, centred, heading, big, indent, image, t in lines:
            out.write(("%06x %d %d %d %.1f %s %s\n" % (c, centred, heading, big, indent,
                                                    image or "-", t.encode("utf-8").hex() or "-")).encode())


main()
