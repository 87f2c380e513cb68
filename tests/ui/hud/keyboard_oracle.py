"""Reference layout of the on-screen keyboard, computed independently.

Each input line "W H PAGE DESKTOP" is answered with the panel "x y w h" and
then one line "x y w h code" per key, after a line with the key count.
"""
import math
import sys

ROWS = {
    0: ["qwertyuiop", "asdfghjkl\u00f1", [(1.5, -1)] + list("zxcvbnm") + [(1.5, -2)]],
    1: ["1234567890", "-/:;()\u20ac&@\"", [(1.5, -4)] + list(".,?!'#%") + [(1.5, -2)]],
    2: ["[]{}#%^*+=", "_\\|~<>$\u00a3\u00a5\u2022",
        [(1.5, -4)] + list(".,?!'\u00bf\u00a1") + [(1.5, -2)]],
}
LAST = [(1.5, -3), (1, -5), ",", (3.5, 32), ".", (2, -6)]


def keys(row):
    return [k if isinstance(k, tuple) else (1, ord(k)) for k in row]


def layout(w, h, page, desktop):
    u = max(desktop, 1.0) if desktop > 0 else h / 402.0
    content = min(w - 24 * u, 600 * u)
    pw = min(content + 24 * u, w)
    out = [(math.floor((w - pw) / 2 + 0.5), h - 176 * u, pw, 176 * u)]
    gap = 6 * u
    unit = (content - 9 * gap) / 10
    rows = [keys(r) for r in ROWS[page if page in (0, 1) else 2]] + [keys(LAST)]
    for r, row in enumerate(rows):
        widths = [k * unit + (k - 1) * gap for k, _ in row]
        total = sum(widths) + gap * (len(row) - 1)
        x = (w - total) / 2
        top = h - 176 * u + 10 * u + r * (36 * u + gap)
        for (k, code), kw in zip(row, widths):
            out.append((x, top, kw, 36 * u, code))
            x += kw + gap
    return out


for line in sys.stdin:
    if not line.strip():
        continue
    w, h, page, desktop = line.split()
    boxes = layout(float(w), float(h), int(page), float(desktop))
    print("%.4f %.4f %.4f %.4f" % boxes[0])
    print(len(boxes) - 1)
    for b in boxes[1:]:
        print("%.4f %.4f %.4f %.4f %d" % b)
