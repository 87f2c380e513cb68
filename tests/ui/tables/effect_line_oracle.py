"""Fills skill effect-line templates as the description file means them.

Reads lines "HEX(template) A B" ("-" for an empty template) (A and B as Python float literals) and
writes HEX(line) for each: the first value place takes A, every later one
B, always absolute; "%.Nf" is Python's "%.*f", "%d" rounds halves away from
zero (exactly, through decimal), "%%" is one percent sign, and a template
that holds "%.0f" anywhere rounds both values down first.
"""
import decimal
import math
import sys


def whole(v):
    if math.isinf(v) or math.isnan(v):
        return "%.0f" % v
    d = decimal.Decimal(v).to_integral_value(rounding=decimal.ROUND_HALF_UP)
    return str(int(d))


def fill(text, a, b):
    if "%.0f" in text:
        a, b = math.floor(a) if math.isfinite(a) else a, math.floor(b) if math.isfinite(b) else b
    values = [a, b]
    taken = 0
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "%" and text[i + 1:i + 2] == "." and text[i + 2:i + 3].isdigit() \
                and text[i + 2] in "0123456789" and text[i + 3:i + 4] == "f":
            v = abs(values[min(taken, 1)])
            taken += 1
            out.append("%.*f" % (int(text[i + 2]), v))
            i += 4
        elif c == "%" and text[i + 1:i + 2] == "d":
            v = abs(values[min(taken, 1)])
            taken += 1
            out.append(whole(v))
            i += 2
        elif c == "%" and text[i + 1:i + 2] == "%":
            out.append("%")
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


for line in sys.stdin:
    hexed, a, b = line.split()
    text = "" if hexed == "-" else bytes.fromhex(hexed).decode("utf-8")
    print(fill(text, float(a), float(b)).encode("utf-8").hex())
