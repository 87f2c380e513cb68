#!/usr/bin/env python3
"""Reads a settings file as the client's lines "key value" and prints the
keys of the given names with their value and line number, one a line."""
import sys


def main():
    path, names = sys.argv[1], sys.argv[2:]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines):
        parts = line.split(" ", 1)
        if len(parts) == 2 and parts[0] in names:
            print(parts[0], parts[1].strip(), number)


if __name__ == "__main__":
    main()
