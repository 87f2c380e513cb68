#!/usr/bin/python3
"""A second model of one particle emitter for the effect tests: Python's own
Mersenne Twister put into the state that the standard seeding (5489) gives,
and the emission steps written out again.

  effect_oracle.py check       the 10,000th output of a freshly seeded generator
  effect_oracle.py emit        the particles of the test emitter after one update
"""
import math
import random
import sys


def seeded(seed=5489):
    mt = [seed]
    for i in range(1, 624):
        mt.append((1812433253 * (mt[-1] ^ (mt[-1] >> 30)) + i) & 0xffffffff)
    g = random.Random()
    g.setstate((3, tuple(mt) + (624,), None))
    return g


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v] if n > 0 else [0.0, 0.0, 0.0]


# The emitter of the test: a sphere of radius 10 filled inside, size 5,
# outward speed, direction (1, 0, 0), velocity factor 2, spread (0, 10, 4),
# start angle 10..50, random turn sign at 90 degrees a second; placed by the
# effect basis and a translation, in world space. One update of 0.1 s at a
# rate of 30 a second.
M = [1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 100, 50, -20, 1]


def point(p):
    return [M[0] * p[0] + M[4] * p[1] + M[8] * p[2] + M[12],
            M[1] * p[0] + M[5] * p[1] + M[9] * p[2] + M[13],
            M[2] * p[0] + M[6] * p[1] + M[10] * p[2] + M[14]]


def rotate(p):
    return [M[0] * p[0] + M[4] * p[1] + M[8] * p[2],
            M[1] * p[0] + M[5] * p[1] + M[9] * p[2],
            M[2] * p[0] + M[6] * p[1] + M[10] * p[2]]


def emit():
    g = seeded()

    def u():
        return g.getrandbits(32) * 2.0 ** -32

    def uniform(a, b):
        return a + (b - a) * u()

    dt = 0.1
    count = int(30 * dt + 1e-9)
    for _ in range(count):
        d = normalise([uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)])
        radius = 10 * u()
        local = [c * (5 + radius) for c in d]
        pos = point(local)
        origin = point([0, 0, 0])
        a = [100 * c for c in normalise([pos[i] - origin[i] for i in range(3)])]
        direction = rotate([1, 0, 0])
        j = [0.0, 0.0, 0.0]
        for i, s in enumerate([0, 10, 4]):
            if s > 0:
                j[i] = 1000 * uniform(-s / 2, s / 2)
        jw = [j[0], j[2], -j[1]]
        vel = [(a[i] + direction[i] + jw[i]) * 2 for i in range(3)]
        angle = uniform(10, 50)
        spin = 90 if u() < 0.5 else -90
        print(' '.join('%.6f' % x for x in pos + vel + [angle, spin]))


if sys.argv[1] == 'check':
    g = seeded()
    for _ in range(9999):
        g.getrandbits(32)
    print(g.getrandbits(32))
else:
    emit()
