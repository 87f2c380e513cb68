#!/usr/bin/python3
"""An independent model of the names the community window shows for a map
index. Its argument is the map index file (absent: no file); standard
input holds tab-separated lines "W key name" (the wiki's map names),
"S key text" (game strings) and "Q index" (a question). It writes one name
per question, a line each, in the questions' order."""
import os
import sys


def read_index(text):
    keys = {}
    for line in text.split("\n"):
        if line.endswith("\r"):
            line = line[:-1]
        stripped = line.lstrip(" \t")
        digits = 0
        if stripped[:1] in ("+", "-"):
            digits = 1
        while digits < len(stripped) and stripped[digits] in "0123456789":
            digits += 1
        number_text = stripped[:digits]
        if number_text in ("", "+", "-"):
            continue
        number = int(number_text)
        if number < -2**31 or number > 2**31 - 1:
            continue
        rest = stripped[digits:]
        if rest[:1] not in (" ", "\t"):
            continue
        key = rest.lstrip(" \t\n\v\f\r")
        if key:
            keys[number] = key
    return keys


def wiki_map_name(key, wiki, strings):
    if key.endswith("!"):
        key = key[:-1]
    said = strings.get(key, key)
    if said and said != key:
        return said
    for name in (key, key + "!"):
        if name in wiki:
            return wiki[name]
    return key


def main():
    sys.stdout.reconfigure(encoding="utf-8", errors="surrogateescape")
    sys.stdin.reconfigure(encoding="utf-8", errors="surrogateescape")
    path = sys.argv[1]
    keys = {}
    if os.path.exists(path):
        with open(path, "rb") as f:
            keys = read_index(f.read().decode("utf-8", "surrogateescape"))
    wiki, strings, queries = {}, {}, []
    for line in sys.stdin.read().split("\n"):
        fields = line.split("\t")
        if fields[0] == "W":
            wiki[fields[1]] = fields[2]
        elif fields[0] == "S":
            strings[fields[1]] = fields[2]
        elif fields[0] == "Q":
            queries.append(int(fields[1]))
    for index in queries:
        if index < 0:
            print(index)
            continue
        if index >= 10000:
            index //= 10000
        print(wiki_map_name(keys[index], wiki, strings) if index in keys else index)


main()
