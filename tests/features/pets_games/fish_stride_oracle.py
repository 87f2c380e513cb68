#!/usr/bin/python3
"""The fish's stride in plain math: for each line "fx fy tx ty" (fish and
target) prints "nx ny angle" for a stride taken, or "arrived" when the fish
is within 10 of the target or the stride would end there."""
import math
import sys

PI = 3.1415927


def stride(fx, fy, tx, ty):
    ix, iy = math.trunc(fx), math.trunc(fy)
    dx, dy = tx - ix, ty - iy
    if math.hypot(dx, dy) <= 10:
        return None
    d = math.sqrt(dx * dx + dy * dy + 1e-12)
    a = math.acos(max(-1.0, min(1.0, dy / d))) * (180 / PI)
    if dx / d < 0:
        a = 360 - a
    r = a * (PI / 180)
    nx = ix + math.trunc(20 * math.sin(r))
    ny = iy + math.trunc(20 * math.cos(r))
    if math.hypot(tx - nx, ty - ny) <= 10:
        return None
    return nx, ny, math.fmod(360 - a + 180, 360)


for line in sys.stdin:
    if not line.strip():
        continue
    fx, fy, tx, ty = (float(w) for w in line.split())
    s = stride(fx, fy, tx, ty)
    print("arrived" if s is None else "%d %d %.4f" % s)
