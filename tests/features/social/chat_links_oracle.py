#!/usr/bin/python3
"""Chat text codes and item links, written apart from the client, for its tests.

Reads one request a line on standard input and writes one answer a line:
  T <code points, hex, comma separated>   -> stripped | marked | payloads | unmarked
  I vnum flags sockets*8 types*15 values*15 <name code points>   -> link bytes in hex
  P <payload bytes in hex>                -> "no" or the item's fields
Texts in answers are code points in hex joined by ','; payloads are byte hex joined by ','.
"""
import sys

HEX = set("0123456789abcdefABCDEF")
LINK_START, LINK_END = "\ue720", "\ue721"


def strip_codes(t):
    out = []
    i, n = 0, len(t)
    while i < n:
        ch = t[i]
        if ch != "|" or i == n - 1:
            out.append(ch)
            i += 1
            continue
        sel = t[i + 1]
        if sel in "cC":
            i += 2
            taken = 0
            while taken < 8 and i < n and t[i] in HEX:
                i += 1
                taken += 1
        elif sel == "H":
            q = t.find("|h", i + 2)
            if q < 0:
                break
            i = q + 2
        elif sel == "E":
            q = t.find("|e", i + 2)
            if q < 0:
                break
            i = q + 2
            if i < n and t[i] == " " and out and out[-1] == " ":
                i += 1
        elif sel in "hrR":
            i += 2
        else:
            out.append("|")
            i += 1
    return "".join(out)


def mark_links(t):
    pieces = []
    c = 0
    p = t.find("|Hitem:")
    while p >= 0:
        q = t.find("|h", p + 2)
        if q < 0:
            break
        r = t.find("|h", q + 2)
        if r < 0:
            break
        pieces += [t[c:p], LINK_START, t[q + 2:r], LINK_END]
        c = r + 2
        p = t.find("|Hitem:", c)
    pieces.append(t[c:])
    return "".join(pieces)


def take_links(t):
    found = []
    p = t.find("|Hitem:")
    while p >= 0:
        q = t.find("|h", p + 2)
        if q < 0:
            break
        found.append(bytes(ord(ch) if ord(ch) < 128 else 0x3F for ch in t[p + 2:q]))
        p = t.find("|Hitem:", p + 2)
    return found


def unmark(t):
    return t.replace(LINK_START, "").replace(LINK_END, "")


def cp1252(text):
    out = bytearray()
    for ch in text:
        if ord(ch) in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
            out.append(ord(ch))  # the five bytes the code page leaves undefined map to themselves
            continue
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            out += b"?"
    return bytes(out)


def make_link(vnum, flags, sockets, types, values, name):
    used_attrs = 0
    for k in range(15):
        if types[k] or values[k]:
            used_attrs = k + 1
    if used_attrs:
        used_sockets = 8
    else:
        used_sockets = max([k + 1 for k in range(8) if sockets[k]] or [0])
    payload = "item:%x:%x" % (vnum, flags)
    for k in range(used_sockets):
        payload += ":%x" % (sockets[k] & 0xFFFFFFFF)
    for k in range(used_attrs):
        payload += ":%x:%d" % (types[k], values[k])
    return b" |cffffc700|H" + payload.encode() + b"|h[" + cp1252(name) + b"]|h|r"


def c_strtoul(field, base):
    """What C's strtoul/strtol read, as the unsigned 64-bit value (saturated)."""
    s = field
    i = 0
    while i < len(s) and s[i] in " \t\n\v\f\r":
        i += 1
    neg = False
    if i < len(s) and s[i] in "+-":
        neg = s[i] == "-"
        i += 1
    digits = "0123456789abcdef"[:base]
    if base == 16 and s[i:i + 2] in ("0x", "0X") and i + 2 < len(s) and s[i + 2].lower() in digits:
        i += 2
    value = 0
    any_digit = False
    while i < len(s) and s[i].lower() in digits:
        value = value * base + digits.index(s[i].lower())
        any_digit = True
        i += 1
    if not any_digit:
        return 0, False
    return (-value if neg else value), True


def strtoul32(field):
    v, _ = c_strtoul(field, 16)
    if v > 2**64 - 1 or v < -(2**64 - 1):
        v = 2**64 - 1
    return (v % 2**64) & 0xFFFFFFFF


def strtol16(field):
    v, _ = c_strtoul(field, 10)
    v = max(-(2**63), min(2**63 - 1, v))
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


def parse_link(payload):
    fields = payload.split(":")
    if payload.endswith(":"):
        fields.pop()
    if payload == "":
        fields = []
    if len(fields) < 3 or fields[0] != "item":
        return None
    vnum, flags = strtoul32(fields[1]), strtoul32(fields[2])
    sockets = [0] * 8
    rest = fields[3:]
    taken = rest[:8]
    for k, f in enumerate(taken):
        v = strtoul32(f)
        sockets[k] = v - 2**32 if v >= 2**31 else v
    rest = rest[8:] if len(rest) >= 8 else []
    types, values = [0] * 15, [0] * 15
    for k in range(min(15, len(rest) // 2)):
        types[k] = strtoul32(rest[2 * k]) & 0xFF
        values[k] = strtol16(rest[2 * k + 1])
    return vnum, flags, sockets, types, values


def text_hex(t):
    return ",".join("%x" % ord(ch) for ch in t)


def main():
    for line in sys.stdin:
        kind, _, rest = line.rstrip("\n").partition(" ")
        if kind == "T":
            t = "".join(chr(int(x, 16)) for x in rest.split(",") if x)
            answer = [text_hex(strip_codes(t)), text_hex(mark_links(t)),
                      ",".join(p.hex() for p in take_links(t)), text_hex(unmark(t))]
            print("|".join(answer))
        elif kind == "I":
            parts = rest.split(" ")
            nums = [int(x) for x in parts[:40]]
            name = "".join(chr(int(x, 16)) for x in (parts[40] if len(parts) > 40 else "").split(",") if x)
            print(make_link(nums[0], nums[1], nums[2:10], nums[10:25], nums[25:40], name).hex())
        elif kind == "P":
            parsed = parse_link(bytes.fromhex(rest).decode("latin-1"))
            if parsed is None:
                print("no")
            else:
                vnum, flags, sockets, types, values = parsed
                print(" ".join(str(x) for x in [vnum, flags] + sockets + types + values))
        sys.stdout.flush()


main()
