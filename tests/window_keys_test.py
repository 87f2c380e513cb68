#!/usr/bin/env python3
"""Fails where a window's key is spelled as a literal instead of its constant.

A window's key is declared once, with its window (or, for a window keyed by
its game-menu row, as that row's key); the table entry, the drawing's moved
corner and every button that opens it name the constant, so a renamed key
cannot leave a dragged window, a menu row and its entry disagreeing.
"""
import os
import re
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

# Where the program names a window by its key.
KEYED = [
    (re.compile(r'\.key = "'), "a table entry's key"),
    (re.compile(r'\bMoved\(\s*"'), "a moved corner"),
    (re.compile(r'\bCentredCorner\([^,()]+,\s*"'), "a moved corner"),
    (re.compile(r'\bMovedPen\([^,()]+,\s*"'), "a moved corner"),
    (re.compile(r'(\bOpenMenuByKey\(|kRequestOpenMenuByKey,)[^;"]*"'), "a menu row asked for"),
]

problems = []
for top in ("app", "features", "ui"):
    for dirpath, _, filenames in os.walk(os.path.join(root, top)):
        for name in filenames:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    for pattern, what in KEYED:
                        if pattern.search(code):
                            rel = os.path.relpath(path, root)
                            problems.append(f"{rel}:{number}: {what} spelled as a literal; name the window's key constant")

for p in problems:
    print(p)
print(f"{len(problems)} window keys spelled as literals")
sys.exit(1 if problems else 0)
