#!/usr/bin/python3
"""Reads quest scripts apart from the client: one hexadecimal script a line on
standard input, one dump of its steps a line on standard output.

A text step dumps as "t" and its byte in hex; a tag as "g" and its word in
hex, then "(key=value)" per argument, both in hex; steps separated by spaces.
"""
import sys

BLANKS = b" \t\n\v\f\r"


def tag(content):
    cut = len(content)
    for i, b in enumerate(content):
        if b in b" \t":
            cut = i
            break
    word = content[:cut].strip(BLANKS)
    args = []
    if cut < len(content):
        key, value, in_value = bytearray(), bytearray(), False
        rest = content[cut + 1:]

        def finish():
            k = bytes(key).strip(BLANKS)
            if k:
                args.append((k, bytes(value).strip(BLANKS)))

        for b in rest:
            if b in b"\r\n":
                continue
            if b == ord(";"):
                in_value = True
            elif b == ord("|"):
                finish()
                key, value, in_value = bytearray(), bytearray(), False
            elif in_value:
                value.append(b)
            else:
                key.append(b)
        finish()
    return "g" + word.hex() + "".join("(%s=%s)" % (k.hex(), v.hex()) for k, v in args)


def parse(text):
    steps = []
    i = 0
    while i < len(text):
        b = text[i]
        if b == ord("["):
            end = text.find(b"]", i + 1)
            if end < 0:
                steps.append(tag(text[i + 1:]))
                break
            steps.append(tag(text[i + 1:end]))
            i = end + 1
        elif b in b"\r\n":
            i += 1
        else:
            steps.append("t%02x" % b)
            i += 1
    return " ".join(steps)


for line in sys.stdin:
    print(parse(bytes.fromhex(line.strip())))
