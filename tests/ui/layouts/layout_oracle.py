#!/usr/bin/python3
"""An independent reader of desktop layout files, and a generator of files
for it: valid ones and hostile ones (random bytes, odd numbers, huge depths).

usage: layout_oracle.py FOLDER COUNT SEED [boxes]
Writes FOLDER/NNNNN.txt for COUNT files and prints, for each, "== NAME" and
one line per element: depth, name and type in hexadecimal, the box and the
anchor as float32 bit patterns, then each attribute as hex(key)=hex(value)
in byte order of the keys.

With "boxes", it prints instead the screen boxes a layout drawing returns
under the fixed caller state of BOX_STATE (title bars' close buttons left
out, as they depend on the art): one line per name, hex(name) x y w h."""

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


def f32(value):
    """The float32 nearest to a double, as the C++ float arithmetic rounds."""
    try:
        return struct.unpack('<f', struct.pack('<f', value))[0]
    except OverflowError:
        return float('inf') if value > 0 else float('-inf')


def bits_to_float(bits):
    return struct.unpack('<f', struct.pack('<I', bits))[0]


def layout_float(text):
    got = read_float(text, 0)
    return bits_to_float(got[0]) if got else 0.0


def read_floats_sep(text, separator, count):
    """Up to `count` floats, each after the first preceded at once by the
    separator; returns the list of those read."""
    out = []
    at = 0
    while len(out) < count:
        if out:
            if at >= len(text) or text[at] != separator:
                break
            at += 1
        got = read_float(text, at)
        if got is None:
            break
        out.append(bits_to_float(got[0]))
        at = got[1]
    return out


def slot_entry(entry):
    at = 0
    while at < len(entry) and entry[at] in BLANKS:
        at += 1
    digits = at
    if digits < len(entry) and entry[digits] in b'+-':
        digits += 1
    if digits >= len(entry) or not 48 <= entry[digits] <= 57:
        return None
    index = atoi(entry)
    while digits < len(entry) and 48 <= entry[digits] <= 57:
        digits += 1
    if digits >= len(entry) or entry[digits] != ord(','):
        return None
    numbers = read_floats_sep(entry[digits + 1:], ord(','), 4)
    return (index, numbers) if len(numbers) == 4 else None


# The caller state of the box dumps: the Hud scale, the origin, the screen in
# design units, the clip band, and which elements (by their index in the
# file) name the skipped, hidden and offset sets.
BOX_STATE = {'scale': 1.5, 'x': 7.0, 'y': 11.0, 'screen': (2560.0, 1440.0),
             'clip': (100.0, 700.0), 'skip': (7, 3), 'hide': (5, 1), 'offset': (6, 2),
             'delta': (3.0, -4.0)}
MAX_GRID_CELLS = 4096


def layout_boxes(elements):
    st = BOX_STATE
    s = st['scale']
    skipped, hidden, offsets = set(), set(), {}
    for i, e in enumerate(elements):
        if i % st['skip'][0] == st['skip'][1]:
            skipped.add(e[1])
        if i % st['hide'][0] == st['hide'][1]:
            hidden.add(e[1])
        if i % st['offset'][0] == st['offset'][1]:
            offsets[e[1]] = st['delta']
    grow_w = f32(st['screen'][0] - 1920)
    grow_h = f32(st['screen'][1] - 1080)
    out = {}
    skip_depth = -1
    for raw_depth, name, kind, box_bits, anchor_bits, values in elements:
        depth = max(raw_depth, 0)
        if skip_depth >= 0 and depth > skip_depth:
            continue
        bx, by, bw, bh = (bits_to_float(b) for b in box_bits)
        ax, ay, aw, ah = (bits_to_float(b) for b in anchor_bits)
        dx, dy = offsets.get(name, (0.0, 0.0))
        x = f32(st['x'] + f32(f32(f32(dx + bx) + f32(grow_w * ax)) * s))
        y = f32(st['y'] + f32(f32(f32(dy + by) + f32(grow_h * ay)) * s))
        w = f32(max(0.0, f32(bw + f32(grow_w * aw))) * s)
        h = f32(max(0.0, f32(bh + f32(grow_h * ah))) * s)
        box = (x, y, w, h)
        if name in skipped:
            out.setdefault(name, box)
            skip_depth = depth
            continue
        skip_depth = -1
        top, bottom = st['clip']
        if depth >= 1 and (y < top - 0.5 or f32(y + max(h, f32(12 * s))) > bottom + 0.5):
            continue
        out[name] = box
        if name in hidden:
            continue
        if kind == b'grid_table':
            cx = max(atoi(values.get(b'x_count', b'')), 1)
            cy = max(atoi(values.get(b'y_count', b'')), 1)
            step_x = layout_float(values.get(b'x_step', b''))
            step_y = layout_float(values.get(b'y_step', b''))
            blank_x = layout_float(values.get(b'x_blank', b''))
            blank_y = layout_float(values.get(b'y_blank', b''))
            for i in range(min(cx * cy, MAX_GRID_CELLS)):
                col, row = float(i % cx), float(i // cx)
                out[name + b'#' + str(i).encode()] = (
                    f32(x + f32(f32(f32(step_x + blank_x) * col) * s)),
                    f32(y + f32(f32(f32(step_y + blank_y) * row) * s)),
                    f32(step_x * s), f32(step_y * s))
        elif kind == b'slot':
            for entry in values.get(b'slot', b'').split(b';'):
                got = slot_entry(entry)
                if got is None:
                    continue
                index, (sx, sy, sw, sh) = got
                out[name + b'#' + str(index).encode()] = (
                    f32(x + f32(sx * s)), f32(y + f32(sy * s)), f32(sw * s), f32(sh * s))
    return out


def dump_boxes(boxes):
    return ['.%s %.9g %.9g %.9g %.9g' % ((name.hex(),) + box)
            for name, box in sorted(boxes.items()) if not name.endswith(b'.close')]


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
    boxes = len(sys.argv) > 4 and sys.argv[4] == 'boxes'
    rng = random.Random(seed)
    out = []
    for i in range(count):
        data = valid_file(rng) if i % 3 else hostile_file(rng)
        name = '%05d.txt' % i
        with open(folder + '/' + name, 'wb') as f:
            f.write(data)
        out.append('== ' + name)
        elements = parse(data)
        out.extend(dump_boxes(layout_boxes(elements)) if boxes else dump(elements))
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
