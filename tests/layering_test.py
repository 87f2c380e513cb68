#!/usr/bin/env python3
"""Fails when a source file includes a header from a folder above its own.

The order is the README's Layout list, bottom first: a folder may include
from itself and from folders listed before it; folders named on one line
may include each other. Every C++ file outside tests/ and bench/ must lie
in a listed folder. The application's generic units reach a window folder
only through its hooks header, so a window header's edit rebuilds its
folder, not the application.
"""
import os
import re
import sys

from layout_folders import folder_of

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
root = os.path.abspath(root)


def layers_from_readme():
    text = open(os.path.join(root, "README.md"), encoding="utf-8").read()
    section = re.search(r"^## Layout\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        sys.exit("README.md has no Layout section")
    levels = {}
    level = 0
    for line in section.group(1).splitlines():
        if not line.startswith("- `"):
            continue
        # The folders named at the start of the line, before its description.
        head = re.match(r"- ((?:`[^`]+/`(?:, )?)+)", line)
        if not head:
            continue
        for folder in re.findall(r"`([^`]+/)`", head.group(1)):
            levels[folder] = level
        level += 1
    if not levels:
        sys.exit("README.md's Layout lists no folders")
    return levels


levels = layers_from_readme()
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
problems = []

# The units of app/application/ that name no window: of a feature folder
# they include only a `*_hooks.h`.
GENERIC_UNITS = {
    f"app/application/{name}"
    for name in ("application.cpp", "application.h", "command_router.cpp", "command_router.h",
                 "context.cpp", "frame.cpp", "hud_frame.cpp", "hud_rows.cpp", "input_handlers.cpp",
                 "press_callbacks.cpp")
}
for dirpath, dirnames, filenames in os.walk(root):
    rel_dir = os.path.relpath(dirpath, root)
    if rel_dir == ".":
        dirnames[:] = [d for d in dirnames if not d.startswith(("build", ".")) and d not in ("tests", "bench")]
        continue
    for name in filenames:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(rel_dir, name).replace(os.sep, "/")
        own = folder_of(path, levels)
        exact = os.path.dirname(path) + "/"
        if path.startswith(("app/", "ui/")) and exact not in levels:
            problems.append(f"{path}: its folder {exact} is not in the README's Layout")
            continue
        if own is None:
            problems.append(f"{path}: its folder is not in the README's Layout")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m or not os.path.exists(os.path.join(root, m.group(1))):
                    continue
                target = folder_of(m.group(1), levels)
                if (path in GENERIC_UNITS and m.group(1).startswith("features/")
                        and not m.group(1).endswith("_hooks.h")):
                    problems.append(f"{path}:{number}: includes {m.group(1)}, a window header; "
                                    f"a generic unit takes only the folder's hooks header")
                if target is None or levels[target] > levels[own]:
                    problems.append(f"{path}:{number}: includes {m.group(1)} from {target or 'an unlisted folder'}, "
                                    f"which lies above {own}")

for p in problems:
    print(p)
print(f"{len(levels)} folders in {max(levels.values()) + 1} levels; {len(problems)} problems")
sys.exit(1 if problems else 0)
