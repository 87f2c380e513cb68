#!/usr/bin/env python3
"""Checks the interface texts' table against the code that draws them.

Every U"..." literal of two or more letters in the program's source must have a row in
ui/kit/app_texts_*.inc or a line in one of tests/ui/kit/app_texts_exceptions_*.txt (the
literal as written, a TAB, the reason); every row's key must be a literal of the source or
an exception whose reason starts with "kept". Adjacent literals are one text, as the
compiler joins them; literals in comments are not texts.

A text composed at run time is translated piece by piece where it is composed. A piece is a
U"..." literal, or a name from an array of string literals (months, weekdays), that is joined
with `+`, appended (`+=`, append), or handed to a format helper (FORMAT_HELPERS). A piece with a
letter must go through a translating call itself (AppText(U"Nivel ") + n) and have a row, or
have an exception saying why it is no text; one of punctuation only is a separator, and a
name held in a variable (what the server sends) is not a piece of the program's texts. Names
of an array of byte literals are pieces only once decoded: joined as they are, they make
paths and keys.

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
# Calls that hand back their text in the interface language: the table's lookup, the
# windows' short names for it, and the wiki's lookup in the asset language.
TRANSLATORS = {"AppText", "appText", "tr", "Tr"}
# Calls a text passes through with its words unchanged.
CONVERSIONS = {"DecodeUtf8", "u32string"}
# Helpers that put texts into a pattern, with the places of their arguments that become
# pieces of the result (ReplaceAll's second argument is the placeholder it looks for).
FORMAT_HELPERS = {"ReplaceAll": {0, 2}, "Trf": {0, 1}, "CommunityFormat": {0, 1},
                  "GameFormat": {2}, "FormatGameString": {2}, "PetFormat": {2},
                  "TrackFormat": {2}, "ContextFormat": {2}}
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
    """Yields (kind, body, line, offset): "U" for U"..." literals, "plain" for other string
    literals, "other" for character literals, "word" and "punct" for what lies between them;
    comments are skipped."""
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
            yield ("U" if prefix_u else "plain" if c == '"' else "other", body, line, start)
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


def joined_tokens(text):
    """The tokens with adjacent string literals of one kind joined, as the compiler joins them."""
    out = []
    for tok in tokens(text):
        if tok[0] in ("U", "plain") and out and out[-1][0] == tok[0]:
            out[-1] = (tok[0], out[-1][1] + tok[1], out[-1][2], out[-1][3])
        else:
            out.append(tok)
    return out


def closing(toks, i):
    """The index of the bracket closing the one opened at toks[i]."""
    pair = {"(": ")", "[": "]", "{": "}"}[toks[i][1]]
    depth = 0
    for j in range(i, len(toks)):
        if toks[j][0] != "punct":
            continue
        if toks[j][1] == toks[i][1]:
            depth += 1
        elif toks[j][1] == pair:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def tables_of(toks, rel):
    """{name: [(token index, [(decoded text, line, kind)], "file")]} of the arrays initialised
    with string literals only (`kMonths[12] = {"Enero", ...}`, `std::array<...> kWeek =
    {U"Lu", ...}`), each name's definitions in the order written."""
    found = {}
    for i, tok in enumerate(toks):
        if tok[0] != "word" or i + 1 >= len(toks):
            continue
        j = i + 1
        if toks[j][1] == "[" and toks[j][0] == "punct":
            j = closing(toks, j) + 1
        if j < len(toks) and toks[j][:2] == ("punct", "="):
            j += 1
        if j >= len(toks) or toks[j][:2] != ("punct", "{"):
            continue
        end, names, k = closing(toks, j), [], j + 1
        while k < end:
            if toks[k][0] not in ("U", "plain"):
                break
            names.append((decode(toks[k][1]), toks[k][2], toks[k][0]))
            k += 1
            if k < end and toks[k][:2] == ("punct", ","):
                k += 1
        if k == end and names:
            found.setdefault(tok[1], []).append((i, names, rel))
    return found


def frames_of(toks):
    """For each token, the innermost open bracket around it and the one around that, each
    as (bracket, the word called when it is a call's, the argument's place in it)."""
    stack, out = [], []
    for tok in toks:
        out.append((tuple(stack[-1]) if stack else None,
                    tuple(stack[-2]) if len(stack) > 1 else None))
        if tok[0] != "punct":
            continue
        if tok[1] in "([{":
            callee = None
            if tok[1] == "(" and len(out) > 1:
                prev = toks[len(out) - 2]
                callee = prev[1] if prev[0] == "word" else None
            stack.append([tok[1], callee, 0])
        elif tok[1] in ")]}" and stack:
            stack.pop()
        elif tok[1] == "," and stack:
            stack[-1][2] += 1
    return out


def opener(toks, i):
    """The index of the bracket left open at or before toks[i]."""
    depth = 0
    while i > 0:
        kind, body = toks[i][:2]
        if kind == "punct" and body in ")]}":
            depth += 1
        elif kind == "punct" and body in "([{":
            if depth == 0:
                return i
            depth -= 1
        i -= 1
    return 0


def qualified_start(toks, a):
    """The first token of `name` at `a` with the namespaces written before it (r6m::)."""
    while a >= 3 and toks[a - 1][1] == ":" and toks[a - 2][1] == ":" and toks[a - 3][0] == "word":
        a -= 3
    return a


def composed_pieces(toks, frames, tables):
    """(translated, [(decoded text, line)], the table's name and file or None, line) of each
    piece of a composed text: a literal, or a name from a table of literals, joined with `+`,
    appended, or handed to a format helper; `translated` when the piece itself goes through
    a translating call first. Names from tables are taken also where they are only
    translated. `tables` holds the definitions in view, by name (tables_of)."""
    n = len(toks)

    def at(i):
        return toks[i][1] if 0 <= i < n and toks[i][0] == "punct" else None

    def word(i):
        return toks[i][1] if 0 <= i < n and toks[i][0] == "word" else None

    def composed(a, b):
        frame, parent = frames[a]
        if at(a - 1) == "+" or (at(a - 1) == "=" and at(a - 2) == "+"):
            return True
        if at(b + 1) == "+" and at(b + 2) not in ("+", "="):
            return True
        if at(a - 1) not in ("(", ",", "{") or at(b + 1) not in (")", ",", "}") or not frame:
            return False
        bracket, callee, place = frame
        if bracket == "(" and callee == "append":
            return True
        if bracket == "(" and place in FORMAT_HELPERS.get(callee, ()):
            return True
        return (bracket == "{" and parent is not None and parent[0] == "("
                and parent[2] in FORMAT_HELPERS.get(parent[1], ()))

    out = []
    for i, tok in enumerate(toks):
        if tok[0] == "U":
            a, b, texts, table = i, i, [(decode(tok[1]), tok[2])], None
        elif (tok[0] == "word" and tok[1] in tables and at(i + 1) == "["
              and at(i - 1) != "." and not (at(i - 1) == ">" and at(i - 2) == "-")):
            # The definition in force: the last one written before the use.
            defined = [d for d in tables[tok[1]] if d[0] < i]
            if not defined:
                continue
            _, names, where = defined[-1]
            a, b, table = qualified_start(toks, i), closing(toks, i + 1), (tok[1], where)
            texts = [(t, line) for t, line, _ in names]
        else:
            continue
        converted = False
        while (at(a - 1) == "(" and word(a - 2) in CONVERSIONS and at(b + 1) == ")"):
            a, b, converted = qualified_start(toks, a - 2), b + 1, True
        # Names in byte literals joined as they are make paths and keys; decoded, texts.
        bytes_only = table is not None and not converted and names[0][2] == "plain"
        if composed(a, b) and not bytes_only:
            out.append((False, texts, table, tok[2]))
            continue
        frame = frames[a][0]
        if (frame and frame[0] == "(" and frame[1] in TRANSLATORS and at(a - 1) in ("(", ",")
                and at(b + 1) == ")"):
            call = opener(toks, a - 1)
            start, end = qualified_start(toks, call - 1), closing(toks, call)
            if table is not None or composed(start, end):
                out.append((True, texts, table, tok[2]))
    return out


def owner_of(rel):
    for name, folders in RANGES:
        for folder in folders:
            if rel == folder or rel.startswith(folder + "/"):
                return name
    return None


def source_files(root):
    """{"file": text} of the program's source."""
    files = {}
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    files[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return files


def source_literals(root):
    """({decoded text: [(range, "file:line"), ...]} of the literals of two or more letters,
    the set of every literal, the pieces of composed texts) over the program's source. A
    piece is a dict: range, place, translated, texts [(text, "file:line")], table (its
    name and place, or None)."""
    found, every, pieces = {}, set(), []
    files = source_files(root)
    toks = {rel: joined_tokens(text) for rel, text in files.items()}
    tables = {rel: tables_of(t, rel) for rel, t in toks.items()}
    for rel, text in files.items():
        owner = owner_of(os.path.dirname(rel))
        for raw, line in literals_of(text):
            text = decode(raw)
            every.add(text)
            if letters(text) >= 2:
                found.setdefault(text, []).append((owner, f"{rel}:{line}"))
        # A table's names are looked for in the file, then in the headers it includes
        # (their last definition, as if written before the file's first line).
        visible = {}
        for before, t in zip(toks[rel], toks[rel][1:]):
            if before[:2] == ("word", "include") and t[0] == "plain" and t[1] in files:
                for name, defined in tables[t[1]].items():
                    visible.setdefault(name, [(-1,) + defined[-1][1:]])
        for name, defined in tables[rel].items():
            visible[name] = visible.get(name, []) + defined
        for translated, texts, table, line in composed_pieces(toks[rel], frames_of(toks[rel]),
                                                             visible):
            where = table[1] if table else rel
            pieces.append({
                "range": owner, "place": f"{rel}:{line}", "translated": translated,
                "texts": [(t, f"{where}:{n}") for t, n in texts],
                "table": (table[0], f"{where}:{texts[0][1]}") if table else None})
            if table:
                every.update(t for t, _ in texts)
    return found, every, pieces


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
    source, every, pieces = source_literals(root)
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

    # A composed text is translated piece by piece at its caller (the font's lookup of the
    # whole finds at most a leading and a trailing piece); a piece with a letter is a text,
    # unless an exception says why not. Names from tables are pieces wherever used so.
    reported = set()
    for piece in pieces:
        if wanted is not None and piece["range"] not in wanted:
            continue
        texts = [(t, where) for t, where in piece["texts"] if letters(t) >= 1 and t not in excepted]
        for text, where in texts:
            covered = piece["table"] is None and letters(text) >= 2
            if text not in keys and not covered and (text, where) not in reported:
                reported.add((text, where))
                problems.append(f"{where}: {text!r}, a piece of a composed text, has no row in "
                                f"the interface texts' table (range {piece['range']}) nor an "
                                "exception")
        if texts and not piece["translated"]:
            what = (f"the names of {piece['table'][0]} ({piece['table'][1]})" if piece["table"]
                    else repr(texts[0][0]))
            problems.append(f"{piece['place']}: {what}: a piece of a composed text that its "
                            "caller leaves untranslated (AppText on the piece, or an exception)")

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
