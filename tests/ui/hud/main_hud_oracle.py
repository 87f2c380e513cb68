"""Reference numbers of the main HUD, computed independently.

Reads lines from standard input and answers one line each:
  countdown S   -> the countdown text of S seconds (single precision, as the HUD keeps them)
  beat R NOW    -> period and vignette alpha of the heartbeat at HP ratio R
  orbs G        -> the fill of the four EXP orbs at ratio G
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
