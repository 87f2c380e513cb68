#!/usr/bin/python3
"""The item mall's number texts from Python's own formatting, one answer a
line for each question line: "dotted N" (grouped with "." every three
digits), "time S" (seconds left, by divmod) or "wheel THETA" (the kit
wheel's fan in window units: the centre and the corners of the 388-unit
square about (655.5, 314) turned THETA degrees clockwise on the screen, as
complex numbers; "x y u v" each)."""
import cmath
import math
import sys

for line in sys.stdin:
    kind, value = line.split()
    if kind == "wheel":
        centre, r = complex(655.5, 314), 194
        turn = cmath.exp(1j * math.radians(float(value)))  # y grows downwards
        points = [(centre, 0.5, 0.5)] + [(centre + complex(dx, dy) * r * turn, u, v)
                                         for dx, dy, u, v in ((-1, -1, 0, 0), (1, -1, 1, 0),
                                                              (1, 1, 1, 1), (-1, 1, 0, 1),
                                                              (-1, -1, 0, 0))]
        print(" ".join("%.6f %.6f %g %g" % (p.real, p.imag, u, v) for p, u, v in points))
        continue
    n = int(value)
    if kind == "dotted":
        print(f"{n:,}".replace(",", "."))
    else:
        days, rest = divmod(n, 86400)
        hours, rest = divmod(rest, 3600)
        minutes, seconds = divmod(rest, 60)
        if n < 86400:
            print(f"{hours}h {minutes}m {seconds}s")
        else:
            print(f"{days}d {hours}h {minutes}m")
