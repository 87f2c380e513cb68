#!/usr/bin/python3
"""Writes the font fuzz target's seed faces: a small TrueType face with a square
glyph for 'A', a composite of it for 'B' and an empty space, in two forms (short
and long glyph offsets), after the reader's byte and the byte of the pixel height,
atlas and outline. usage: font_seeds.py FOLDER"""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def face(long_loca):
    square = struct.pack(">hhhhh", 1, 0, 0, 500, 700)  # one contour, bounds
    square += struct.pack(">H", 3) + struct.pack(">H", 0)  # last point 3, no instructions
    square += bytes([0x01, 0x01, 0x01, 0x01])  # four on-curve points, two-byte deltas
    square += struct.pack(">hhhh", 0, 500, 0, -500)  # x deltas
    square += struct.pack(">hhhh", 0, 0, 700, 0)  # y deltas
    square += b"\0" * (-len(square) % 4)
    composite = struct.pack(">hhhhh", -1, 0, 0, 500, 700)
    composite += struct.pack(">HHbb", 0x0002, 1, 10, 0)  # xy values, byte offsets, last one
    composite += b"\0" * (-len(composite) % 4)
    glyf = square + composite
    offsets = [0, 0, len(square), len(glyf), len(glyf)]  # .notdef and space are empty
    glyphs = 4  # .notdef, A, B, space
    if long_loca:
        loca = struct.pack(">%dI" % len(offsets), *offsets)
    else:
        loca = struct.pack(">%dH" % len(offsets), *[o // 2 for o in offsets])
    head = struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000,
                       0, 0, 0, 0, 500, 700, 0, 8, 2, 1 if long_loca else 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 500, 1, 0, 0,
                       0, 0, 0, 0, 0, glyphs)
    hmtx = struct.pack(">HhHhHhHh", 500, 0, 600, 0, 600, 10, 250, 0)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, glyphs, 4, 1, 4, 1, 2, 0, 0, 0, 0, 0,
                       0, 1, 1)
    # cmap: one Windows Unicode subtable of format 4: ' ' -> 3, 'A'..'B' -> 1..2, 0xFFFF.
    ends, starts, deltas = [0x20, 0x42, 0xFFFF], [0x20, 0x41, 0xFFFF], [3 - 0x20, 1 - 0x41, 1]
    segments = len(ends)
    fmt4 = struct.pack(">HHHHHHH", 4, 0, 0, segments * 2, 4, 1, segments * 2 - 4)
    fmt4 += struct.pack(">%dH" % segments, *ends) + b"\0\0"
    fmt4 += struct.pack(">%dH" % segments, *starts)
    fmt4 += struct.pack(">%dh" % segments, *deltas)
    fmt4 += struct.pack(">%dH" % segments, *([0] * segments))
    fmt4 = fmt4[:2] + struct.pack(">H", len(fmt4)) + fmt4[4:]
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + fmt4
    family = "Seed".encode("utf-16-be")
    style = "Bold".encode("utf-16-be")
    name = struct.pack(">HHH", 0, 2, 6 + 24)
    name += struct.pack(">HHHHHH", 3, 1, 0x0409, 1, len(family), 0)
    name += struct.pack(">HHHHHH", 3, 1, 0x0409, 2, len(style), len(family))
    name += family + style
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name}
    out = struct.pack(">IHHHH", 0x00010000, len(tables), 128, 3, len(tables) * 16 - 128)
    offset = 12 + 16 * len(tables)
    body = b""
    for tag in sorted(tables):
        data = tables[tag]
        out += tag + struct.pack(">III", table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


if __name__ == "__main__":
    folder = sys.argv[1]
    # 0x20: 24 pixels in a 256 atlas; 0xD0: 12 pixels in a 64 atlas, outline by size.
    for name, long_loca, setting in (("face_short_loca", False, 0x20),
                                     ("face_long_loca", True, 0xD0)):
        with open(folder + "/" + name, "wb") as f:
            f.write(b"0" + bytes([setting]) + face(long_loca))
