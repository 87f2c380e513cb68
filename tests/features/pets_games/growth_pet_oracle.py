#!/usr/bin/python3
"""Reference texts for the growth pets' helpers, one input per line on stdin.

"percent N": printf's "%+.1f %%" of N / 100; "dots N": the digits grouped by
threes with '.' (below 0 as 0); "hex TEXT": the leading pairs of hexadecimal
digits as UTF-8 bytes. Each answer is printed as hexadecimal UTF-8 so that
any text survives the line format.
"""
import sys


def hex_text(text):
    out = bytearray()
    for i in range(0, len(text) - 1, 2):
        pair = text[i:i + 2]
        if any(c not in "0123456789abcdefABCDEF" for c in pair):
            break
        out += bytes.fromhex(pair)
    return out.decode("utf-8", errors="replace")


for line in sys.stdin:
    kind, _, arg = line.rstrip("\n").partition(" ")
    if kind == "percent":
        answer = "%+.1f %%" % (int(arg) / 100)
    elif kind == "tohex":
        answer = arg.encode("utf-8").hex()
    elif kind == "dots":
        answer = format(max(int(arg), 0), ",").replace(",", ".")
    else:
        answer = hex_text(arg)
    print(answer.encode("utf-8").hex())
