#!/usr/bin/python3
"""An independent writer and reader of the automatic hunt's settings file.

Usage: auto_hunt_file_oracle.py SEED COUNT

Prints COUNT generated cases, one a line:
  hex(name) hex(file) switches-before dump hex(file-after-save)
where the dump is the settings after loading the name from the file and the
file after saving is what writing them back gives. Some files are written
here, well formed, with the name's line last: saving them gives them back
byte for byte.
"""
import random
import sys

INT_LOW, INT_HIGH, SLOT_HIGH = -(2 ** 31), 2 ** 31 - 1, 2 ** 32 - 1
BLANKS = b" \t\n\v\f\r"


class Settings:
    def __init__(self, toggles):
        self.slots = [0] * 24
        self.values = [0] * 24
        self.toggles = list(toggles)
        self.ranks = [1, 1, 1, 1, 1, 1, 0]
        self.below, self.above, self.range, self.stop = 120, 120, 40, 0

    def dump(self):
        pairs = ",".join("%d:%d" % p for p in zip(self.slots, self.values))
        return "%s;%s;%s;%d,%d,%d,%d" % (
            pairs, "".join(map(str, self.toggles)), "".join(map(str, self.ranks)),
            self.below, self.above, self.range, self.stop)

    def line(self, name):
        fields = ["%d %d" % p for p in zip(self.slots, self.values)]
        fields += [str(t) for t in self.toggles] + [str(r) for r in self.ranks]
        fields += [str(n) for n in (self.below, self.above, self.range, self.stop)]
        return name + b"\t" + "\t".join(fields).encode() + b"\n"


class Numbers:
    """Decimal numbers between blanks; a field that is no number in range fails."""

    def __init__(self, text):
        self.text, self.at = text, 0

    def at_end(self):
        while self.at < len(self.text) and self.text[self.at] in BLANKS:
            self.at += 1
        return self.at >= len(self.text)

    def read(self, low, high):
        if self.at_end():
            return None
        start = self.at
        if self.text[self.at] in b"+-":
            self.at += 1
        digits_start = self.at
        while self.at < len(self.text) and 48 <= self.text[self.at] <= 57:
            self.at += 1
        if self.at == digits_start:
            return None
        value = int(self.text[start:self.at])
        return value if low <= value <= high else None


def apply_line(s, rest):
    n = Numbers(rest)
    for i in range(24):
        if n.at_end():
            return
        slot = n.read(0, SLOT_HIGH)
        if slot is None:
            s.slots[i] = 0
            return
        s.slots[i] = slot
        if n.at_end():
            return
        value = n.read(INT_LOW, INT_HIGH)
        s.values[i] = value or 0
        if value is None:
            return
    for i in range(7):
        if n.at_end():
            return
        v = n.read(INT_LOW, INT_HIGH)
        s.toggles[i] = 1 if v else 0
        if v is None:
            return
    s.ranks[6] = s.toggles[5]
    for i in range(7):
        v = n.read(INT_LOW, INT_HIGH)
        if v is None:
            return
        s.ranks[i] = 1 if v else 0
    three = [n.read(INT_LOW, INT_HIGH) for _ in range(3)]
    if None in three:
        return
    clamp = lambda v, lo, hi: max(lo, min(hi, v))
    s.below, s.above, s.range = clamp(three[0], 0, 120), clamp(three[1], 0, 120), clamp(three[2], 20, 80)
    stop = n.read(INT_LOW, INT_HIGH)
    if stop is not None:
        s.stop = clamp(stop, 0, 120)


def load(name, data, toggles):
    s = Settings(toggles)
    for line in data.split(b"\n"):
        field, tab, rest = line.partition(b"\t")
        if line and field == name:
            apply_line(s, rest)
    return s


def save(name, data, s):
    kept = [l + b"\n" for l in data.split(b"\n") if l and not l.startswith(name + b"\t")]
    return b"".join(kept) + s.line(name)


NAMES = [b"Ana", b"An", b"Anaa", b"Zoe", "Jos\u00e9".encode(), b"x"]
PIECES = [b" ", b"\t", b"\r", b"\n", b"0", b"1", b"7", b"-3", b"+5", b"500", b"95", b"200",
          b"70038", b"4294967295", b"4294967296", b"2147483648", b"-2147483648",
          b"99999999999", b"x", b"12ab", b"-", b"  ", b"\t\t"]


def random_settings(rng):
    s = Settings([rng.randint(0, 1) for _ in range(7)])
    for i in range(24):
        if rng.random() < 0.5:
            s.slots[i] = rng.choice([rng.randint(1, 200), rng.randint(70000, 72000)])
            s.values[i] = rng.randint(-5, 4000)
    s.ranks = [rng.randint(0, 1) for _ in range(7)]
    s.below, s.above = rng.randint(0, 120), rng.randint(0, 120)
    s.range, s.stop = rng.randint(20, 80), rng.randint(0, 120)
    return s


def messy_line(rng, name):
    fields = [b"%d %d" % (rng.randint(0, 72000), rng.randint(-10, 4000)) for _ in range(24)]
    fields += [b"%d" % rng.randint(0, 2) for _ in range(18)]
    cut = rng.randint(0, len(fields))
    text = b"\t".join(fields[:cut])
    for _ in range(rng.randint(0, 3)):
        at = rng.randint(0, len(text))
        text = text[:at] + rng.choice(PIECES) + text[at:]
    return name + b"\t" + text


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = []
    for case in range(count):
        name = rng.choice(NAMES)
        toggles = [rng.randint(0, 1) for _ in range(7)]
        if case % 4 == 0:
            # Written here, well formed, the name's line last.
            others = [n for n in NAMES if n != name]
            rng.shuffle(others)
            data = b"".join(random_settings(rng).line(n) for n in others[:rng.randint(0, 3)])
            data += random_settings(rng).line(name)
        else:
            lines = [messy_line(rng, rng.choice(NAMES)) for _ in range(rng.randint(0, 4))]
            lines += [b""] * rng.randint(0, 1)
            rng.shuffle(lines)
            data = b"\n".join(lines) + rng.choice([b"", b"\n", b"\r\n"])
        s = load(name, data, toggles)
        saved = save(name, data, s)
        if case % 4 == 0 and saved != data:
            sys.exit("the oracle's own round trip failed")
        hx = lambda b: b.hex() or "-"
        out.append("%s %s %s %s %s" % (hx(name), hx(data), "".join(map(str, toggles)),
                                       s.dump(), hx(saved)))
    print("\n".join(out))


main()
