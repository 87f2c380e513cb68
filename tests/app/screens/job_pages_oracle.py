#!/usr/bin/python3
"""Generated class descriptions and their pages, split by an independent
reading of the rule: "[ENTER]" ends a line (blank ones too), "[WAIT]" ends a
page (a pending line first), CR and LF vanish, a leading "[DELAY...]" goes up
to its first "]".

usage: job_pages_oracle.py COUNT SEED
Prints per case "T <hex text>", then "P" per page and "L <hex line>" per line,
then "E"."""
import random
import re
import sys


def pages_of(text):
    if text == "":
        return []
    if text.startswith("[DELAY") and "]" in text:
        text = text[text.index("]") + 1:]
    pages = [[]]
    # Tokens: the two tags, or runs of anything else.
    pending = ""
    for piece in re.split(r"(\[ENTER\]|\[WAIT\])", text):
        if piece == "[ENTER]":
            pages[-1].append(pending)
            pending = ""
        elif piece == "[WAIT]":
            if pending:
                pages[-1].append(pending)
            pending = ""
            pages.append([])
        else:
            pending += piece.replace("\r", "").replace("\n", "")
    if pending:
        pages[-1].append(pending)
    return pages


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    parts = ["[ENTER]", "[WAIT]", "\r", "\n", "\r\n", "A", "bc", "ñ", "Ñandú", " ", "[OTHER]",
             "[ENT", "ER]", "[WAI", "T]", "]", "[", "[DELAY 5]"]
    fixed = ["", "plain", "A[ENTER][ENTER]B[WAIT]C", "A[WAIT]", "[DELAY 3]x[ENTER]y",
             "[DELAY no end", "[WAIT][WAIT]", "\r\n", "[ENTER]"]
    for i in range(count):
        if i < len(fixed):
            text = fixed[i]
        else:
            n = rng.randint(0, 14)
            text = ("[DELAY %d]" % rng.randint(0, 9) if rng.random() < 0.2 else "")
            text += "".join(rng.choice(parts) for _ in range(n))
        print("T " + text.encode("utf-8").hex())
        for page in pages_of(text):
            print("P")
            for line in page:
                print("L " + line.encode("utf-8").hex())
        print("E")


main()
