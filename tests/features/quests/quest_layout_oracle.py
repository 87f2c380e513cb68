#!/usr/bin/python3
"""The quest dialog's boxes, computed apart from the client from the layout rules of its
three looks. One case a line on standard input, one line of boxes on standard output.

  classic W H SCALE LINES ANSWERS BUTTON PAGE
  board W H SCALE BGW BGH PATTERN ANSWERS BUTTON PAGE   (PATTERN: t a text line, b blank)
  kit W H LINES BUTTON PAGE ANSWER|ANSWER|...            (answers' text, "-" for none)

Output: "page P first F text X Y W H button ... prev ... next ... answers X Y W H ..." with
every number to three decimals; a box not drawn is 0 0 0 0.
"""
import math
import sys


def box(x, y, w, h):
    return (x, y, w, h)


ZERO = (0.0, 0.0, 0.0, 0.0)


def half_away(v):
    return math.floor(v + 0.5) if v >= 0 else -math.floor(-v + 0.5)


def classic(W, H, scale, lines, answers, button, page, bg=None, pattern=None):
    board = bg is not None
    P = bg[0] if board else 350.0
    g, n, paged, text_pages = 0, lines, False, 0
    if board:
        text = [i for i, c in enumerate(pattern) if c == "t"]
        if text and text[-1] - text[0] + 1 >= 6:
            paged, g = True, text[0]
            text_pages = (text[-1] - text[0] + 1 + 4) // 5
            n = g + 5
    Z = 16 * n + 25
    a = max(0, min(8, answers - 8 * max(page, 0)))
    J = max(Z + (32 if button else 0) + 32 * a + 14, 300)
    if board:
        J = max(J, bg[1])
    k = scale * min((H / scale - 10) / J, 1)
    px, py = half_away((W - P * k) / 2), half_away((H - J * k) / 2)
    out = {"text": box(px, py, P * k, J * k), "button": ZERO, "prev": ZERO, "next": ZERO}
    if button:
        out["button"] = box(px + (P / 2 - 50) * k, py + Z * k, 100 * k, 26 * k)
    pages = text_pages if paged else max((answers + 7) // 8, 1)
    page = max(0, min(page, pages - 1))
    first = 0 if paged else 8 * page
    out["answers"] = [box(px + (P / 2 - 100) * k, py + (Z + 32 * r) * k, 200 * k, 26 * k)
                      for r in range(8) if first + r < answers]
    if paged:
        y = py + (16 * (g + 2) + 15) * k
        if page > 0:
            out["prev"] = box(px + 9 * k, y, 31 * k, 26 * k)
        if page < pages - 1:
            out["next"] = box(px + (P - 48) * k, y, 38 * k, 26 * k)
    else:
        y = py + (J / 2 - 16) * k
        if page > 0:
            out["prev"] = box(px + (P / 2 - 164) * k, y, 52 * k, 26 * k)
        if page < pages - 1:
            out["next"] = box(px + (P / 2 + 112) * k, y, 52 * k, 26 * k)
    return page, first, out


def short(t):
    s = t.strip(" ")
    return 1 <= len(s) <= 6 and " " not in s


def kit(W, H, L, button, page, answers):
    s = H / 402
    d, f = 17 * s, 44 * s
    room = (H - 16 * s) - (L * d + 36 * s + 16 * s)
    count = len(answers)
    fit = max(3, min(6, int(max(room / f, 0))))
    paged = count > fit
    per, pages = count, 1
    if paged:
        per = max(3, min(6, int(max((room - f) / f, 0))))
        pages = -(-count // per)
    page = max(0, min(page, pages - 1))
    first = per * page
    shown = max(min(per, count - first), 0)
    pair = not paged and shown == 2 and short(answers[first]) and short(answers[first + 1])
    rows = per + 1 if paged else (1 if pair else shown)
    e = min(H - 16 * s, L * d + 36 * s + f * rows + (f if button else 0) + 16 * s)
    width = 300 * s  # the cases' texts are narrow: the least width
    px, py = (W - width) / 2, max((H - e) * 0.45, 8 * s)
    out = {"text": box(px, py, width, e), "button": ZERO, "prev": ZERO, "next": ZERO}
    y = py + 26 * s + L * d + 8 * s
    if pair:
        bw = (width - 60 * s) / 2
        out["answers"] = [box(px + 24 * s + i * (bw + 12 * s), y, bw, 38 * s) for i in range(2)]
    else:
        out["answers"] = [box(px + 24 * s, y + f * r, width - 48 * s, 38 * s) for r in range(shown)]
    if paged:
        ry, q = y + f * per, (width - 132 * s) / 2
        if page > 0:
            out["prev"] = box(px + 24 * s, ry, q, 38 * s)
        if page < pages - 1:
            out["next"] = box(px + width - 24 * s - q, ry, q, 38 * s)
    if button:
        out["button"] = box(px + width - 160 * s, py + e - 52 * s, 136 * s, 38 * s)
    return page, first, out


def show(page, first, out):
    def b(v):
        return " ".join("%.3f" % x for x in v)
    parts = ["page %d first %d" % (page, first)]
    for name in ("text", "button", "prev", "next"):
        parts.append("%s %s" % (name, b(out[name])))
    parts.append("answers" + "".join(" " + b(a) for a in out["answers"]))
    return " ".join(parts)


for line in sys.stdin:
    w = line.split()
    if w[0] == "classic":
        W, H, scale = float(w[1]), float(w[2]), float(w[3])
        print(show(*classic(W, H, scale, int(w[4]), int(w[5]), w[6] == "1", int(w[7]))))
    elif w[0] == "board":
        W, H, scale, bw, bh = (float(v) for v in w[1:6])
        pattern = w[6]
        print(show(*classic(W, H, scale, len(pattern), int(w[7]), w[8] == "1", int(w[9]),
                            (bw, bh), pattern)))
    else:
        W, H = float(w[1]), float(w[2])
        answers = [] if w[6] == "-" else w[6].split("|")
        answers = [a.replace("_", " ") for a in answers]
        print(show(*kit(W, H, int(w[3]), w[4] == "1", int(w[5]), answers)))
