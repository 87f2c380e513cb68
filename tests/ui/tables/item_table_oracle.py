"""Independent reader of the item table, for the item-table tests.

item_table_oracle.py TABLE QUERIES
    prints every record ("R ..."), every range ("G first last") and, for each
    item number in QUERIES (one a line), the item number whose record the
    lookup answers, or "-" ("Q number answer").
"""
import re
import sys

INT32 = (-2**31, 2**31 - 1)
UINT32 = (0, 2**32 - 1)
BLANKS = re.compile(rb"[ \t\r\v\f]+")


def number(word, signed):
    pattern = rb"[+-]?[0-9]+" if signed else rb"\+?[0-9]+"
    if word is None or not re.fullmatch(pattern, word):
        return None
    value = int(word)
    low, high = INT32 if signed else UINT32
    return value if low <= value <= high else None


def leading_int(text):
    m = re.match(rb"[+-]?[0-9]*", text)
    digits = m.group(0)
    value = int(digits) if digits.lstrip(b"+-") else 0
    return max(INT32[0], min(INT32[1], value))


def read(data):
    items, ranges = {}, {}
    for line in data.split(b"\n"):
        words = [w for w in BLANKS.split(line) if w]
        words += [None] * (21 - len(words))
        vnum = number(words[0], False)
        size = number(words[2], True)
        level = number(words[7], True)
        if vnum is None or size is None or level is None or any(w is None for w in words[:8]):
            continue
        rec = {"icon": words[1], "size": size, "type": words[3], "subtype": words[4],
               "flags": words[5], "level": level, "values": [0] * 6, "priceA": 0,
               "price": 0, "anti": b"", "bonuses": [], "last": 0}
        last = None
        at = 8
        ok = True
        for i in range(6):
            v = number(words[at], True)
            if v is None:
                ok = False
                break
            rec["values"][i] = v
            at += 1
        if ok:
            for key in ("priceA", "price"):
                v = number(words[at], False)
                if v is None:
                    ok = False
                    break
                rec[key] = v
                at += 1
        if ok and words[at] is not None:
            rec["anti"] = words[at]
            at += 1
        else:
            ok = False
        if ok and words[at] is not None:
            for piece in words[at].split(b","):
                if b":" in piece:
                    name, rest = piece.split(b":", 1)
                    rec["bonuses"].append((name, leading_int(rest)))
            at += 1
        else:
            ok = False
        if ok:
            v = number(words[at], True)
            if v is not None:
                rec["last"] = v
                last = number(words[at + 1], False)
        if last is not None and last > vnum:
            ranges[vnum] = last
        items[vnum] = rec
    return items, ranges


def lookup(items, ranges, firsts, n):
    if n in items:
        return str(n)
    # the greatest first number not above n
    lo, hi = 0, len(firsts)
    while lo < hi:
        mid = (lo + hi) // 2
        if firsts[mid] <= n:
            lo = mid + 1
        else:
            hi = mid
    if lo == 0:
        return "-"
    first = firsts[lo - 1]
    if ranges[first] >= n and first in items:
        return str(first)
    return "-"


def main():
    with open(sys.argv[1], "rb") as f:
        items, ranges = read(f.read())
    out = []
    for vnum in sorted(items):
        r = items[vnum]
        bonuses = ";".join(f"{n.decode('latin-1')}={v}" for n, v in r["bonuses"])
        fields = [str(vnum), r["icon"].decode("latin-1"), r["type"].decode("latin-1"),
                  r["subtype"].decode("latin-1"), r["flags"].decode("latin-1"), str(r["size"]),
                  str(r["level"])] + [str(v) for v in r["values"]] + [
                  str(r["priceA"]), str(r["price"]), r["anti"].decode("latin-1"), bonuses,
                  str(r["last"])]
        out.append("R " + "|".join(fields))
    for first in sorted(ranges):
        out.append(f"G {first} {ranges[first]}")
    firsts = sorted(ranges)
    with open(sys.argv[2]) as f:
        for line in f:
            if line.strip():
                n = int(line)
                out.append(f"Q {n} {lookup(items, ranges, firsts, n)}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
