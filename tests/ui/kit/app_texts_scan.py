#!/usr/bin/env python3
"""Checks the interface texts' table against the code that draws them.

Every U"..." literal of two or more letters in the program's source must have a row in
ui/kit/app_texts_*.inc or a line in one of tests/ui/kit/app_texts_exceptions_*.txt (the
literal as written, a TAB, the reason); every row's key must be a literal of the source or
an exception whose reason starts with "kept". Adjacent literals are one text, as the
compiler joins them; literals in comments are not texts.

Usage: app_texts_scan.py ROOT [--ranges base,screens,...]
With --ranges, only literals owned by the listed ranges must have rows (a literal is owned
by the first range whose folders use it); stale rows and exceptions are checked for all.
"""
import argparse
import os
import sys

RANGES = [
    ("base", ["ui/kit", "ui/layouts", "ui/tables", "data/launcher", "world", "app/files",
              "app/audio", "app/hud", "app/world", "app/application", "shell"]),
    ("screens", ["app/screens"]),
    ("items", ["features/items", "features/shops"]),
    ("windows", ["ui/hud", "features/social", "features/quests", "features/wiki",
                 "features/atlas", "features/pets_games", "features/progression",
                 "features/gm"]),
]
SOURCE_ROOTS = ["app", "ui", "features", "world", "data/launcher", "shell"]
PIECE_EDGES = "\n (:"
FIGURES = {"rows": 1086, "prefix pairs": 95, "suffix pairs": 34}


def decode(raw):
    """The text a C++ literal's body stands for (the escapes this code base writes)."""
    out, i = [], 0
    simple = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0",
              "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?"}
    while i < len(raw):
        c = raw[i]
        if c != "\\" or i + 1 == len(raw):
            out.append(c)
            i += 1
            continue
        e = raw[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            out.append(chr(int(raw[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif e == "x":
            j = i + 2
            while j < len(raw) and raw[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(chr(int(raw[i + 2:j], 16)))
            i = j
        elif e in "01234567" and i + 2 < len(raw) and raw[i + 2] in "01234567":
            j = i + 1
            while j < len(raw) and j < i + 4 and raw[j] in "01234567":
                j += 1
            out.append(chr(int(raw[i + 1:j], 8)))
            i = j
        else:
            out.append(simple.get(e, e))
            i += 2
    return "".join(out)


def tokens(text):
    """Yields (kind, body, line, offset) for U"..." literals and for the punctuation between
    them; comments, character literals and other strings are skipped."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'":
            start, i = i, i + 1
            prefix_u = start > 0 and text[start - 1] == "U" and c == '"' and (
                start < 2 or not (text[start - 2].isalnum() or text[start - 2] == "_"))
            while i < n and text[i] != c:
                i += 2 if text[i] == "\\" else 1
            body = text[start + 1:i]
            i += 1
            yield ("U" if prefix_u else "other", body, line, start)
        else:
            # One token per identifier or punctuation mark; an identifier "U" right before
            # a quote is the literal's prefix and is part of it.
            if c.isalnum() or c == "_":
                j = i
                while j < n and (text[j].isalnum() or text[j] == "_"):
                    j += 1
                if not (text[i:j] == "U" and j < n and text[j] == '"'):
                    yield ("word", text[i:j], line, i)
                i = j
            else:
                yield ("punct", c, line, i)
                i += 1


def literals_of(text):
    """(raw body, line) of each U"..." literal, adjacent literals joined into one."""
    out, current = [], None
    for kind, body, line, _ in tokens(text):
        if kind == "U":
            if current is None:
                current = [body, line]
            else:
                current[0] += body
            continue
        if current is not None:
            out.append(tuple(current))
            current = None
    if current is not None:
        out.append(tuple(current))
    return out


def letters(text):
    return sum(ch.isalpha() for ch in text)


def owner_of(rel):
    for name, folders in RANGES:
        for folder in folders:
            if rel == folder or rel.startswith(folder + "/"):
                return name
    return None


def source_literals(root):
    """({decoded text: [(range, "file:line"), ...]} of the literals of two or more letters,
    the set of every literal) over the program's source."""
    found, every = {}, set()
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                owner = owner_of(os.path.dirname(rel))
                with open(path, encoding="utf-8") as f:
                    for raw, line in literals_of(f.read()):
                        text = decode(raw)
                        every.add(text)
                        if letters(text) >= 2:
                            found.setdefault(text, []).append((owner, f"{rel}:{line}"))
    return found, every


def table_rows(root):
    """[(key, cells, "file:line")] from the table's row files, in table order."""
    order = [f"ui/kit/app_texts_{name}.inc" for name, _ in RANGES]
    rows = []
    for rel in order:
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            toks = list(tokens(f.read()))
        i = 0
        while i < len(toks):
            if toks[i][:2] == ("punct", "{") and i + 1 < len(toks) and toks[i + 1][:2] == ("punct", "{"):
                line = toks[i][2]
                cells, cell, i = [], None, i + 2
                while i < len(toks) and toks[i][:2] != ("punct", "}"):
                    if toks[i][0] == "U":
                        cell = (cell or "") + toks[i][1]
                    elif toks[i][:2] == ("punct", ","):
                        cells.append(cell)
                        cell = None
                    i += 1
                if cell is not None:
                    cells.append(cell)
                rows.append((decode(cells[0]) if cells and cells[0] else "",
                             [decode(c) if c is not None else None for c in cells],
                             f"{rel}:{line}"))
            i += 1
    return rows


def exceptions(root):
    """({decoded literal: reason}, problems) from every exceptions file."""
    found, problems = {}, []
    folder = os.path.join(root, "tests/ui/kit")
    if not os.path.isdir(folder):
        return found, problems
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("app_texts_exceptions") and name.endswith(".txt")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                literal, tab, reason = line.partition("\t")
                where = f"tests/ui/kit/{name}:{n}"
                if not tab or not reason.strip():
                    problems.append(f"{where}: an exception needs a TAB and a reason: {line!r}")
                    continue
                text = decode(literal)
                if text in found:
                    problems.append(f"{where}: exception listed twice: {literal!r}")
                found[text] = (reason, where)
    return found, problems


def is_piece(key, at_end):
    return len(key) >= 3 and (key[-1] if at_end else key[0]) in PIECE_EDGES


def scan(root, wanted):
    problems = []
    source, every = source_literals(root)
    rows = table_rows(root)
    excepted, problems_of_exceptions = exceptions(root)
    problems += problems_of_exceptions
    keys = {}
    for key, cells, where in rows:
        if len(cells) != 8:
            problems.append(f"{where}: row {key!r} has {len(cells)} cells, not 8")
        if key in keys:
            problems.append(f"{where}: key {key!r} already has a row at {keys[key]}")
        keys.setdefault(key, where)

    trimmed = {}
    for key, where in keys.items():
        trimmed.setdefault(key.rstrip(" "), (key, where))
    for text in sorted(source):
        places = source[text]
        if text in keys or text in excepted:
            continue
        owners = [o for o, _ in places]
        for name, _ in RANGES:
            if name in owners:
                owner = name
                break
        else:
            owner = None
        if owner is None:
            problems.append(f"{places[0][1]}: {text!r} lies in a folder of no range")
        elif wanted is None or owner in wanted:
            near = trimmed.get(text.rstrip(" "))
            for _, place in places:
                if near is not None:
                    problems.append(f"{place}: {text!r} differs only by trailing spaces from the "
                                    f"key {near[0]!r} of the row at {near[1]}")
                else:
                    problems.append(f"{place}: {text!r} has no row in the interface texts' "
                                    f"table (range {owner}) nor an exception")

    for key, _, where in rows:
        if key in every:
            continue
        reason = excepted.get(key, ("", ""))[0]
        if not reason.startswith("kept"):
            problems.append(f"{where}: stale row {key!r}: no source literal writes it and no "
                            "exception keeps it")
    for text, (reason, where) in excepted.items():
        if text in keys and not reason.startswith("kept"):
            problems.append(f"{where}: {text!r} has a row but is listed as kept out")
        if text not in every and not reason.startswith("kept"):
            problems.append(f"{where}: stale exception {text!r}: no source literal writes it")

    counts = {
        "rows": len(rows),
        "prefix pairs": sum(is_piece(k, True) for k, _, _ in rows),
        "suffix pairs": sum(is_piece(k, False) for k, _, _ in rows),
    }
    return problems, counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--ranges", help="comma-separated ranges whose literals need rows")
    args = parser.parse_args()
    wanted = None
    if args.ranges:
        wanted = set(args.ranges.split(","))
        unknown = wanted - {name for name, _ in RANGES}
        if unknown:
            print(f"unknown ranges: {', '.join(sorted(unknown))}")
            return 2
    problems, counts = scan(args.root, wanted)
    for problem in problems:
        print(problem)
    print("; ".join(f"{name}: {counts[name]} (described: {FIGURES[name]})" for name in FIGURES))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
