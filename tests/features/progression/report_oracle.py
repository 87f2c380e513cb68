#!/usr/bin/python3
"""Two oracles for the problem report.

wrap: reads JSON cases {"text", "editing", "width"} (a list) on standard input
and prints the lines of each (joined by 0x1F, the cases by 0x1E) for a face whose every character is
one unit wide, by the report's rule written out afresh.

decode: reads the test server's raw request paths on standard input and prints
each report's text joined from its pieces: its word, 0x1F, the text, 0x1E.
"""
import json
import sys
import urllib.parse


def wrap(text, editing, width):
    lines, line, word = [], "", ""

    def fits(t):
        return len(t) <= width

    def place():
        nonlocal line, word
        while word:
            if not line:
                if fits(word):
                    line, word = word, ""
                    return
                n = 1
                while n < len(word) and fits(word[: n + 1]):
                    n += 1
                lines.append(word[:n])
                word = word[n:]
                continue
            if fits(line + " " + word):
                line, word = line + " " + word, ""
                return
            lines.append(line)
            line = ""

    for c in text:
        if c == " ":
            place()
        elif c == "\n":
            place()
            lines.append(line)
            line = ""
        else:
            word += c
    place()
    lines.append(line + "|" if editing else line)
    return lines


def decode(paths):
    pieces = {}
    for raw in paths:
        path, _, query = raw.partition("?")
        word = path.strip("/").split("/")[-1]
        # Byte for byte: a piece may end inside a character.
        q = urllib.parse.parse_qs(query, keep_blank_values=True, encoding="latin-1")
        key = (word, q["s"][0])
        pieces.setdefault(key, {})[int(q["i"][0])] = (int(q["n"][0]), q["d"][0])
    out = {}
    for (word, _), parts in pieces.items():
        n = next(iter(parts.values()))[0]
        if sorted(parts) != list(range(n)):
            out[word] = None
            continue
        data = "".join(parts[i][1] for i in range(n)).encode("latin-1").decode("utf-8")
        out[word] = data
    return out


if __name__ == "__main__":
    if sys.argv[1] == "wrap":
        cases = json.load(sys.stdin)
        out = ["\x1f".join(wrap(c["text"], c["editing"], c["width"])) for c in cases]
        sys.stdout.write("\x1e".join(out))
    else:
        reports = decode([l for l in sys.stdin.read().splitlines() if "?" in l])
        sys.stdout.write("".join(w + "\x1f" + (t or "") + "\x1e" for w, t in reports.items()))
