#!/usr/bin/python3
"""An independent reader of desktop layout files, and a generator of files
for it: valid ones and hostile ones (random bytes, odd numbers, huge depths).

usage: layout_oracle.py FOLDER COUNT SEED
Writes FOLDER/NNNNN.txt for COUNT files and prints, for each, "== NAME" and
one line per element: depth, name and type in hexadecimal, the box and the
anchor as float32 bit patterns, then each attribute as hex(key)=hex(value)
in byte order of the keys."""

import random
import re
import struct
import sys
from decimal import Decimal
from fractions import Fraction

MAX_DEPTH = 48
BLANKS = b' \t\n\v\f\r'
NUMBER = re.compile(rb'(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?')


def atoi(text):
    at = 0
    while at < len(text) and text[at] in BLANKS:
        at += 1
    sign = 1
    if at < len(text) and text[at] in b'+-':
        sign = -1 if text[at] == ord('-') else 1
        at += 1
    value = 0
    while at < len(text) and 48 <= text[at] <= 57:
        value = min(value * 10 + text[at] - 48, 2**31)
        at += 1
    return -value if sign < 0 else min(value, 2**31 - 1)


def bits_of(value):
    return struct.unpack('<I', struct.pack('<f', value))[0]


def value_of(bits):
    return Fraction(struct.unpack('<f', struct.pack('<I', bits))[0])


FLT_MAX = value_of(0x7F7FFFFF)
OVERFLOW = FLT_MAX + Fraction(2) ** 103  # half a unit above the largest float


def float32_bits(exact):
    """The bits of the nearest float32 (ties to even) of a positive exact
    value; None when it is not finite or a non-zero value becomes 0."""
    if exact == 0:
        return 0
    if exact >= OVERFLOW:
        return None
    if exact > FLT_MAX:
        return 0x7F7FFFFF
    guess = bits_of(float(exact))
    best = None
    for bits in (guess - 1, guess, guess + 1):
        if bits < 0 or bits > 0x7F7FFFFF:
            continue
        distance = abs(value_of(bits) - exact)
        key = (distance, bits & 1)
        if best is None or key < best[0]:
            best = (key, bits)
    return None if best[1] == 0 else best[1]


def read_float(text, at):
    """(bits, next position) of the number at `at`, or None."""
    p = at
    while p < len(text) and text[p] in BLANKS:
        p += 1
    negative = False
    if p < len(text) and text[p] in b'+-':
        negative = text[p] == ord('-')
        p += 1
    m = NUMBER.match(text, p)
    if not m:
        return None
    decimal = Decimal(m.group(0).decode())
    # Far outside float32 either way; keeps huge exponents from building
    # huge exact fractions.
    if decimal != 0 and not -60 < decimal.adjusted() < 60:
        return None
    bits = float32_bits(Fraction(decimal))
    if bits is None:
        return None
    return (bits | 0x80000000 if negative else bits), m.end()


def read_floats(text, count=4):
    out = [0] * count
    at = 0
    for i in range(count):
        got = read_float(text, at)
        if got is None:
            break
        out[i], at = got
    return out


def parse(data):
    elements = []
    for line in data.split(b'\n'):
        fields = line.split(b'\t')
        if len(fields) < 4:
            continue
        depth = atoi(fields[0])
        if depth > MAX_DEPTH:
            continue
        values = {}
        for field in fields[4:]:
            if b'=' in field:
                key, value = field.split(b'=', 1)
                values[key] = value
        anchor = read_floats(values[b'screen']) if b'screen' in values else [0, 0, 0, 0]
        elements.append((depth, fields[1], fields[2], read_floats(fields[3]), anchor, values))
    return elements


def dump(elements):
    lines = []
    for depth, name, kind, box, anchor, values in elements:
        parts = [str(depth), '.' + name.hex(), '.' + kind.hex(),
                 ' '.join('%08x' % b for b in box), ' '.join('%08x' % b for b in anchor)]
        parts += ['%s=%s' % (k.hex(), values[k].hex()) for k in sorted(values)]
        lines.append(' | '.join(parts))
    return lines


TYPES = [b'board', b'thinboard', b'board_with_titlebar', b'thinboard_gold', b'thinboard_circle',
         b'slotbar', b'line', b'titlebar', b'horizontalbar', b'bar', b'expanded_image', b'image',
         b'ani_image', b'button', b'radio_button', b'toggle_button', b'grid_table', b'slot',
         b'text', b'unknown']
KEYS = [b'image', b'text', b'color', b'screen', b'x_count', b'y_count', b'x_step', b'y_step',
        b'slot', b'rect', b'frame0', b'frame1', b'default_image', b'over_image', b'', b'text_x']
ODD_NUMBERS = [b'inf', b'nan', b'-inf', b'0x1p3', b'--1', b'+-2', b'1e99', b'-1e99', b'1e-99',
               b'.', b'-.5', b'5.', b'1e', b'1e+', b'1.5e1x', b'\xd9\xa1', b'007', b'+3',
               b'3.4028235e38', b'1,5', b'1e5', b'0', b'-0', b'  12', b'\r7']
ODD_DEPTHS = [b' -3', b'+2', b'2000000000', b'99999999999999999999', b'-2147483649', b'48',
              b'49', b'x', b'', b' 1 ', b'1e3', b'\x0b4', b'-0']


def number(rng):
    choice = rng.random()
    if choice < 0.5:
        return str(rng.randint(-3000, 3000)).encode()
    if choice < 0.8:
        return ('%.*f' % (rng.randint(0, 4), rng.uniform(-5000, 5000))).encode()
    if choice < 0.9:
        return ('%de%d' % (rng.randint(-99, 99), rng.randint(-12, 12))).encode()
    return rng.choice(ODD_NUMBERS)


def numbers(rng, count):
    parts = [number(rng) for _ in range(count)]
    if not parts:
        return b''
    out = parts[0]
    for part in parts[1:]:
        out += rng.choice([b' '] * 8 + [b'  ', b'\x0b', b'\r', b'']) + part
    return out


def valid_line(rng):
    depth = str(rng.randint(0, 6)).encode() if rng.random() < 0.9 else rng.choice(ODD_DEPTHS)
    name = bytes(rng.choice(b'ABCDEFabcdef_#/. 0123456789') for _ in range(rng.randint(0, 12)))
    fields = [depth, name, rng.choice(TYPES), numbers(rng, rng.randint(0, 5))]
    for _ in range(rng.randint(0, 6)):
        key = rng.choice(KEYS)
        if key == b'screen' or rng.random() < 0.3:
            value = numbers(rng, rng.randint(0, 4))
        else:
            value = bytes(rng.choice(b'abcXYZ019@=;, ') for _ in range(rng.randint(0, 10)))
        fields.append(key + b'=' + value if rng.random() < 0.9 else key + value)
    if rng.random() < 0.1:
        fields.append(b'')
    return b'\t'.join(fields)


def valid_file(rng):
    lines = []
    for _ in range(rng.randint(0, 60)):
        choice = rng.random()
        if choice < 0.05:
            lines.append(b'')
        elif choice < 0.1:
            lines.append(b'\t'.join([b'0', b'x', b'board'][:rng.randint(1, 3)]))
        else:
            lines.append(valid_line(rng))
    eol = b'\r\n' if rng.random() < 0.2 else b'\n'
    data = eol.join(lines)
    return data + eol if rng.random() < 0.7 else data


def hostile_file(rng):
    choice = rng.random()
    if choice < 0.4:
        alphabet = b'\t\t\t\n\r =0123456789-+.e ;,abcXY' + bytes(range(0x80, 0x100, 17))
        return bytes(rng.choice(alphabet) for _ in range(rng.randint(0, 3000)))
    if choice < 0.7:
        return bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 2000)))
    data = bytearray(valid_file(rng))
    for _ in range(rng.randint(1, 20)):
        if not data:
            break
        at = rng.randrange(len(data))
        data[at:at + 1] = rng.choice([b'\t', b'\n', b'\r', b'=', b'', b'\x00', b'\xff', b'\t\t',
                                      rng.choice(ODD_DEPTHS), rng.choice(ODD_NUMBERS)])
    return bytes(data)


def main():
    folder, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    out = []
    for i in range(count):
        data = valid_file(rng) if i % 3 else hostile_file(rng)
        name = '%05d.txt' % i
        with open(folder + '/' + name, 'wb') as f:
            f.write(data)
        out.append('== ' + name)
        out.extend(dump(parse(data)))
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
