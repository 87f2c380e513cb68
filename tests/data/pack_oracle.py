#!/usr/bin/python3
"""Independent reader and writer of ".vek" packs, used as a test oracle.

  pack_oracle.py keystream <key hex> <position> <length>   -> keystream bytes as hex
  pack_oracle.py read <pack> <key hex>                     -> "ok" or "notpack", then one
        line per record: name_hex position stored length flags data_hex|-
  pack_oracle.py write <pack> <key hex>                    <- JSON description on stdin
"""
import json
import struct
import sys
import zlib

MASK = (1 << 64) - 1
INCREMENT = 0x9E3779B97F4A7C15


class SplitMix64:
    """The published generator: add the increment, then mix."""

    def __init__(self, state):
        self.state = state & MASK

    def next(self):
        self.state = (self.state + INCREMENT) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def keystream(key, position, length):
    """Word k of the stream is the (k+1)-th output of a generator seeded at key - increment."""
    if length == 0:
        return b""
    first = position // 8
    last = (position + length - 1) // 8
    gen = SplitMix64(key - INCREMENT + first * INCREMENT)
    words = b"".join(gen.next().to_bytes(8, "little") for _ in range(first, last + 1))
    start = position - first * 8
    return words[start:start + length]


def scramble(key, position, data):
    if not data:
        return b""
    ks = keystream(key, position, len(data))
    x = int.from_bytes(data, "little") ^ int.from_bytes(ks, "little")
    return x.to_bytes(len(data), "little")


def read_pack(path, key):
    with open(path, "rb") as f:
        blob = f.read()
    if len(blob) < 24 or blob[0:4] != b"VEKK" or struct.unpack_from("<I", blob, 4)[0] != 1:
        return None
    pos, stored, length = struct.unpack("<QII", scramble(key, 8, blob[8:24]))
    if stored >= 67108864 or length > 268435455 or length < 4:
        return None
    block = blob[pos:pos + stored]
    if len(block) != stored:
        return None
    try:
        index = zlib.decompress(scramble(key, pos, block))
    except zlib.error:
        return None
    if len(index) != length:
        return None
    count = struct.unpack_from("<I", index, 0)[0]
    at = 4
    out = []
    for _ in range(count):
        if at + 2 > len(index):
            break
        n = struct.unpack_from("<H", index, at)[0]
        if at + 2 + n + 8 + 4 + 4 + 1 > len(index):
            break
        name = index[at + 2:at + 2 + n]
        epos, estored, elen = struct.unpack_from("<QII", index, at + 2 + n)
        flags = index[at + 2 + n + 16]
        at += 2 + n + 17
        raw = blob[epos:epos + estored]
        data = None
        if len(raw) == estored:
            raw = scramble(key, epos, raw)
            if flags & 1:
                try:
                    data = zlib.decompress(raw)
                    if len(data) != elen:
                        data = None
                except zlib.error:
                    data = None
            else:
                data = raw
        out.append((name, epos, estored, elen, flags, data))
    return out


def write_pack(path, key, desc):
    level = desc.get("level", 9)
    body = bytearray(24)
    index = bytearray()
    for e in desc["entries"]:
        name = bytes.fromhex(e["name"])
        data = bytes.fromhex(e["data"])
        mode = e.get("mode", "auto")
        stored, flags = data, 0
        if mode == "zlib" or (mode == "auto" and data):
            packed = zlib.compress(data, level)
            if mode == "zlib" or len(packed) < len(data):
                stored, flags = packed, 1
        flags = e.get("flags", flags)
        position = len(body)
        body += scramble(key, position, stored)
        index += struct.pack("<H", len(name)) + name
        index += struct.pack("<QIIB", position, len(stored), e.get("length", len(data)), flags)
    count = desc.get("count", len(desc["entries"]))
    index = struct.pack("<I", count) + index + bytes.fromhex(desc.get("index_extra", ""))
    if "index_raw" in desc:
        index = bytes.fromhex(desc["index_raw"])
    if "index_cut" in desc:
        index = index[:desc["index_cut"]]
    block = zlib.compress(index, level)
    index_pos = len(body)
    body += scramble(key, index_pos, block)
    fields = struct.pack("<QII", desc.get("index_position", index_pos),
                         desc.get("index_stored", len(block)), desc.get("index_length", len(index)))
    if not desc.get("zero_header"):
        body[0:24] = b"VEKK" + struct.pack("<I", desc.get("version", 1)) + scramble(key, 8, fields)
    with open(path, "wb") as f:
        f.write(body)


def main():
    cmd = sys.argv[1]
    if cmd == "keystream":
        key, position, length = int(sys.argv[2], 16), int(sys.argv[3]), int(sys.argv[4])
        print(keystream(key, position, length).hex())
    elif cmd == "read":
        records = read_pack(sys.argv[2], int(sys.argv[3], 16))
        if records is None:
            print("notpack")
            return
        print("ok")
        for name, pos, stored, length, flags, data in records:
            print(name.hex() or "-", pos, stored, length, flags, "-" if data is None else (data.hex() or "="))
    elif cmd == "write":
        write_pack(sys.argv[2], int(sys.argv[3], 16), json.load(sys.stdin))
    else:
        sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    main()
