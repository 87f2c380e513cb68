"""The 48-gon of the minimap's disc intersected with tile rectangles by
shapely. Each stdin line: cx cy radius x y w h. Each output line: the area,
then the vertex count and the vertices (x y ...); "0 0" for no polygon.
Exits 77 when shapely is missing."""
import math
import sys

try:
    from shapely.geometry import Polygon, box
except ImportError:
    sys.exit(77)

for line in sys.stdin:
    if not line.strip():
        continue
    cx, cy, r, x, y, w, h = (float(v) for v in line.split())
    disc = Polygon([(cx + r * math.cos(math.radians(7.5 * i)),
                     cy + r * math.sin(math.radians(7.5 * i))) for i in range(48)])
    cut = disc.intersection(box(x, y, x + w, y + h))
    if cut.is_empty or cut.geom_type != "Polygon" or cut.area == 0:
        print("0 0")
        continue
    points = list(cut.exterior.coords)[:-1]
    print(repr(cut.area), len(points), " ".join(f"{px!r} {py!r}" for px, py in points))
