"""Reference numbers of the main HUD, computed independently.

Reads lines from standard input and answers one line each:
  countdown S   -> the countdown text of S seconds (single precision, as the HUD keeps them)
  beat R NOW    -> period and vignette alpha of the heartbeat at HP ratio R
  orbs G        -> the fill of the four EXP orbs at ratio G
  strips T M B H -> the colours of a gauge row H pixels high from colours T, M, B (hex)
  fillbar X W F CAP DESIGN -> the pieces "x w u0 u1" of a bar filled to F, one per line,
                   then "end"
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def countdown(s):
    s = f32(s)
    if s < 3:
        tenth = f32(f32(math.ceil(f32(s * 10))) / 10)
        return "%.1f" % max(tenth, f32(0.1))
    if s <= 99:
        return "%d" % math.ceil(s)
    return "%dm" % math.ceil(f32(s / 60))


def beat(x):
    if x < 0:
        return 0.0
    if x < 0.12:
        return math.sin(x / 0.12 * math.pi / 2)
    return math.exp(-(x - 0.12) / 0.3)


def heartbeat(ratio, now):
    severity = min(max((0.3 - ratio) * 4, 0.0), 1.0)
    period = 1.4 + 0.6 * severity
    t = math.fmod(now, period)
    pulse = max(beat(t), 0.55 * beat(t - 0.38))
    lo = 0.15 + 0.25 * severity
    hi = 0.6 + 0.4 * severity
    return period, lo + (hi - lo) * pulse


def strip_colours(top, mid, bottom, height):
    n = max(1, int(math.floor(height + 0.5)))
    out = []
    for j in range(n):
        t = (j + 0.5) / n
        if t < 0.45:
            a, b, f = top, mid, t / 0.45
        else:
            a, b, f = mid, bottom, (t - 0.45) / 0.55
        c = 0
        for shift in (16, 8, 0):
            ca, cb = (a >> shift) & 255, (b >> shift) & 255
            c |= int(ca + (cb - ca) * f) << shift
        out.append("%06X" % c)
    return out


def fill_bar(x, w, fraction, cap, design):
    fill = min(max(fraction, 0.0), 1.0) * w
    if fill <= 0:
        return []
    cw, cu = cap * w / design, cap / design
    if fill < 2 * cw:
        return [(x, fill / 2, 0.0, cu), (x + fill / 2, fill / 2, 1 - cu, 1.0)]
    return [(x, cw, 0.0, cu), (x + cw, fill - 2 * cw, cu, 1 - cu), (x + fill - cw, cw, 1 - cu, 1.0)]


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "countdown":
        print(countdown(float(words[1])))
    elif words[0] == "beat":
        print("%.6f %.6f" % heartbeat(float(words[1]), float(words[2])))
    elif words[0] == "orbs":
        g = float(words[1])
        print(" ".join("%.6f" % min(max(4 * g - k, 0.0), 1.0) for k in range(4)))
    elif words[0] == "strips":
        t, m, b = (int(w, 16) for w in words[1:4])
        print(" ".join(strip_colours(t, m, b, float(words[4]))))
    elif words[0] == "fillbar":
        for piece in fill_bar(*(float(w) for w in words[1:6])):
            print("%.4f %.4f %.5f %.5f" % piece)
        print("end")
