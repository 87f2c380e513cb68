#!/usr/bin/python3
"""Synthetic maps for the terrain tests, and an independent reading of the
map formulas (heights on the drawn triangles, floors, solid shapes, attribute
and shadow cells, water) to check the loader's answers against.

  terrain_oracle.py edges ROOT         the edge-case maps of the loader tests
  terrain_oracle.py queries ROOT SEED  a random map; prints one expected answer
                                       a line for thousands of random points
  terrain_oracle.py layers ROOT OUT    a map of 20 texture lines with pictures of
                                       several sizes; OUT gets the expected layer
                                       array (16 layers, each with its mips)
  terrain_oracle.py walls ROOT         a flat 3 x 3-sector map with one wall of
                                       blocked cells and one pocket of two cells
                                       touching at a corner in its middle sector;
                                       prints "wall x0 y0 x1 y1" (blocked on x0 <= x
                                       < x1, y0 <= y < y1) and "pocket x y" (the
                                       corner; the cells lie right below it and
                                       left above it)
  terrain_oracle.py paths ROOT SEED    a flat 3 x 1-sector map for way searches:
                                       sector 0 a quarter of its cells blocked at
                                       random, sector 1 a maze, sector 2 a wall with
                                       one gap, a closed ring and a corner pocket;
                                       prints "gap x y", "ring x y" (inside the
                                       ring) and "pocket x y" (as for walls)

Answers (one a line, numbers with 9 significant digits):
  H x y height      F x y floor height    S x y solid     B x y blocked
  A x y safe water  D x y shadow          W x y has level C x y contains
  N x y radius folder...
A point near a threshold of a decision (within float noise) is left out of
that query.
"""
import io
import math
import os
import random
import struct
import sys

from PIL import Image

SECTOR = 25600.0


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def g(x):
    return '%.9g' % x


def put(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if isinstance(data, str):
        data = data.encode('utf-8')
    with open(full, 'wb') as out:
        out.write(data)


def png(width, height, pixels):
    """PNG bytes of RGBA rows (a bytes object of width x height x 4)."""
    out = io.BytesIO()
    Image.frombytes('RGBA', (width, height), bytes(pixels)).save(out, 'PNG')
    return out.getvalue()


def solid_png(rgba, side=8):
    return png(side, side, bytes(rgba) * (side * side))


def heights_file(samples):
    return struct.pack('<%dH' % len(samples), *samples)


def flat_heights(value):
    return [value] * (131 * 131)


def tile_file(value=1):
    return bytes([value]) * (258 * 258)


def attr_file(cells):
    return b'\0' * 6 + bytes(cells)


def water_file(indexes, levels, wide, extra=0):
    data = struct.pack('<HHHB', 5426, 128, 0, len(levels)) + bytes(indexes)
    if wide:
        data += struct.pack('<%di' % len(levels), *levels)
    else:
        data += struct.pack('<%dH' % len(levels), *levels)
    return data + b'\0' * extra


def sector_dir(name, i, j):
    return 'maps/%s/%06d/' % (name, i * 1000 + j)


def plain_sector(root, name, i, j, height=100, tile=True, height_bytes=None):
    d = sector_dir(name, i, j)
    put(root, d + 'height.raw', height_bytes if height_bytes is not None
        else heights_file(flat_heights(height)))
    if tile:
        put(root, d + 'tile.raw', tile_file())


# ---------------------------------------------------------------- edge maps

def write_edges(root):
    atlas = [
        'bad -5 0 0 1',                 # a count below 1
        'huge 0 0 65537 1',             # beyond the sector bound
        'square 0 0 300 300',           # 90000 sectors: beyond the bound
        'broken 0 0 two 1',
        'edge 0 0 2 1',                 # [0, 51200) x [0, 25600)
        'shadow 0 0 1 1',               # overlaps edge: never found
        'first 100000 0 1 1',
        'second 100000 0 1 1',          # the same rectangle: the first wins
        'zero 200000 0 1 1',
        'minus 300000 0 1 1',
        'nokey 400000 0 1 1',
        'blank 500000 0 1 1',
        'hidden 600000 0 1 1',
        'objects 700000 0 1 1',
        'short 800000 0 2 1',
        'notile 900000 0 2 1',
        'far 1000000 0 13 8',
        'streams 2000000 0 1 1',
        'hostile 3000000 0 1 1',
        '../outside 4000000 0 1 1',
        'pictures 5000000 0 1 1',
        'damaged 6000000 0 1 1',
        'snowy 7000000 0 1 1',
        'bare 8000000 0 1 1',
    ]
    put(root, 'maps/atlas.txt', '\n'.join(atlas) + '\n')
    for name in ['edge', 'first', 'zero', 'minus', 'nokey', 'blank', 'hidden', 'objects',
                 'short', 'notile', 'far', 'streams', 'pictures', 'damaged', 'snowy']:
        put(root, 'maps/%s/textures.txt' % name, '1 - 1 1\n')
    put(root, 'maps/second/textures.txt', '1 - 1 1\n')
    plain_sector(root, 'edge', 0, 0)
    plain_sector(root, 'edge', 1, 0)
    plain_sector(root, 'first', 0, 0)
    plain_sector(root, 'second', 0, 0)

    # Height scales: raw height 100 everywhere.
    put(root, 'maps/zero/setting.txt', 'HeightScale 0\n')
    put(root, 'maps/minus/setting.txt', 'HeightScale -2\n')
    put(root, 'maps/blank/setting.txt', 'HeightScale 2.5\r\nTerrainVisible   \r\n')
    put(root, 'maps/hidden/setting.txt', 'TerrainVisible 0\n')
    for name in ['zero', 'minus', 'nokey', 'blank', 'hidden']:
        plain_sector(root, name, 0, 0)
    put(root, sector_dir('hidden', 0, 0) + 'water.wtr', water_file([0] * (128 * 128), [200], False))

    # Objects, moved by BasePosition: origin 700000, 0 minus base 1000, 500.
    put(root, 'maps/objects/setting.txt', 'HeightScale 1\nBasePosition 1000 500\n')
    plain_sector(root, 'objects', 0, 0)
    put(root, sector_dir('objects', 0, 0) + 'objects.txt',
        'big stone 1100 600 7 0 90 180\r\n'
        '1 2 3 4 5 6\n'
        'tree 1 2 3 x 5 6\n'
        'hut\t10 20 30 1 2 3\t \n')

    # A height file one byte short: not loaded, its tree is still listed.
    plain_sector(root, 'short', 0, 0, height=50)
    plain_sector(root, 'short', 1, 0, height_bytes=heights_file(flat_heights(50))[:-1])
    put(root, sector_dir('short', 1, 0) + 'trees.txt', 'pine 830000 100 99 300\n')
    put(root, sector_dir('short', 0, 0) + 'trees.txt', 'oak 800200 100 99 250\n')

    # No tile files at all.
    for i in range(2):
        plain_sector(root, 'notile', i, 0, tile=False)

    # Only sector (12, 7) of a 13 x 8 map has data.
    plain_sector(root, 'far', 12, 7, height=10)

    # Streams that end at the first bad record.
    plain_sector(root, 'streams', 0, 0, height=0)
    d = sector_dir('streams', 0, 0)
    put(root, d + 'heights.txt',
        '2000000 0 5  2001000 0 5  2000000 1000 5\n'
        '2000000 1000 7 2001000 0 7 2001000 1000 7\n'
        '2000000 0 9 2001000 0 oops 2000000 1000 9\n'
        '2000000 0 11 2001000 0 11 2000000 1000 11\n')
    put(root, d + 'trees.txt', 'a 2000100 100 0 10 b 2000200 200 0 20 c 2000300 x 0 30 '
                               'd 2000400 400 0 40\n')
    put(root, d + 'effects.txt', 'fx 2000100 100 5 0 0 90\nfy 1 2 3 4 5\nfz 1 2 3 4 5 6\n')
    put(root, d + 'collisions.txt',
        's 2000500 500 0 50\n'
        'x 2000500 500 0 50\n'
        'c 2000600 600 0 50\n'          # a number short
        'c 2000600 600 0 50 200\n'
        'q 2000700 700 0 10 0 0 0 10 0\n'
        'b 2000800 800 0 10 0 0 0 10 0 0 0 10\n')

    # Names from map data that would leave the data folders.
    put(root, 'maps/hostile/textures.txt', '1 - 1 1\n')
    plain_sector(root, 'hostile', 0, 0)
    put(root, sector_dir('hostile', 0, 0) + 'trees.txt', '../../outside/pine 3000100 100 0 100\n')

    # Ground pictures: root-relative, map-relative, and names that try to leave.
    put(root, 'maps/pictures/textures.txt',
        '1 /ground/red.png 1 1\n'
        '2 green.png 2 2\n'
        '3 //%s/blue.png 1 1\n'
        '4 /../outside/blue.png 1 1\n'
        '5 ../../outside/blue.png 1 1\n'
        '6 - 4 4\n'
        '7 missing.png 1 1\n' % os.path.abspath(os.path.join(root, '..', 'outside')).lstrip('/'))
    plain_sector(root, 'pictures', 0, 0)

    put(root, 'ground/red.png', solid_png((255, 0, 0, 255)))
    put(root, 'maps/pictures/green.png', solid_png((0, 255, 0, 255)))

    # A damaged floor line and a damaged solid: huge and not-a-number coordinates.
    plain_sector(root, 'damaged', 0, 0, height=0)
    d = sector_dir('damaged', 0, 0)
    put(root, d + 'heights.txt',
        '-1e15 -1e15 50  1e15 -1e15 50  0 1e15 50\n'
        'nan 0 1 6000000 10 1 6000010 0 1\n'
        '6000000 0 20 6001000 0 20 6000000 1000 20\n')
    put(root, d + 'collisions.txt', 's 1e30 1e30 0 1e30\nc inf 0 0 10 10\n'
                                    's 6000500 500 0 50\n')

    # Snow lists.
    put(root, 'maps/snowy/snow_textures.txt', '1 - 1 1\n2 - 1 1\n')
    plain_sector(root, 'snowy', 0, 0)
    plain_sector(root, 'bare', 0, 0)  # no texture list at all

    # Files beside the data folder that no map name may reach.
    outside = os.path.join(root, '..', 'outside')
    put(outside, 'textures.txt', '1 - 1 1\n')
    put(outside, 'pine.sptx', b'SPTX')
    put(outside, 'blue.png', solid_png((0, 0, 255, 255)))


# ---------------------------------------------------------------- random map

class Map:
    def __init__(self, rng):
        self.ox = f32(-30000.5)
        self.oy = f32(12345.25)
        self.sx = 2
        self.sy = 2
        self.scale = f32(1.5)
        self.sectors = {}
        self.floors = []
        self.solids = []
        self.rng = rng

    def located(self, x, y):
        if not (self.ox <= x < f32(self.ox + f32(SECTOR * self.sx)) and
                self.oy <= y < f32(self.oy + f32(SECTOR * self.sy))):
            return 'outside', None, 0, 0
        i = min(max(int(f32(f32(x - self.ox) / SECTOR)), 0), self.sx - 1)
        j = min(max(int(f32(f32(y - self.oy) / SECTOR)), 0), self.sy - 1)
        s = self.sectors.get((i, j))
        if s is None or not s['loaded']:
            return 'nodata', None, 0, 0
        lx = f32(f32(x - self.ox) - f32(SECTOR * i))
        ly = f32(f32(y - self.oy) - f32(SECTOR * j))
        return 'located', s, lx, ly

    def raw(self, s, c, r):
        c = min(max(c, -1), 129)
        r = min(max(r, -1), 129)
        return self.scale * s['heights'][(r + 1) * 131 + c + 1]

    def height(self, x, y):
        place, s, lx, ly = self.located(x, y)
        if place != 'located':
            return 0.0, False
        c = int(f32(lx / 200))
        r = int(f32(ly / 200))
        fx = f32(lx - 200 * c)
        fy = f32(ly - 200 * r)
        h00, h01 = self.raw(s, c, r), self.raw(s, c + 1, r)
        h10, h11 = self.raw(s, c, r + 1), self.raw(s, c + 1, r + 1)
        if fx > fy:
            h = h00 + fx * (h01 - h00) / 200 + fy * (h11 - h01) / 200
        else:
            h = h00 + fy * (h10 - h00) / 200 + fx * (h11 - h10) / 200
        return h, True

    def cell(self, x, y):
        return (math.floor(f32(x / 1000)), math.floor(f32(y / 1000)))

    def floor_height(self, x, y):
        """(height, ambiguous)"""
        h, _ = self.height(x, y)
        ambiguous = False
        key = self.cell(x, y)
        for t in self.floors:
            if key not in t['cells']:
                continue
            (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t['corners']
            det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2)
            if abs(det) < 0.001:
                continue
            b0 = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / det
            b1 = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / det
            b2 = 1 - b0 - b1
            if not t['exact'] and min(abs(b0), abs(b1), abs(b2)) < 1e-4:
                ambiguous = True
            if b0 < 0 or b1 < 0 or b2 < 0:
                continue
            h = max(h, b0 * z0 + b1 * z1 + b2 * z2)
        return h, ambiguous

    def solid(self, x, y):
        """(solid, ambiguous)"""
        key = self.cell(x, y)
        listed = [s for s in self.solids if key in s['cells']]
        if not listed:
            return False, False
        f, ambiguous = self.floor_height(x, y)
        for s in listed:
            dx, dy = x - s['x'], y - s['y']
            d2 = dx * dx + dy * dy
            kind = s['kind']
            # Each decision as (left, right): it holds when left <= right.
            if kind == 'c':
                r = s['radius'] + 40
                tests = [(d2, r * r), (s['z'], f + 170), (f + 20, s['z'] + s['height'])]
                hit = all(a <= b for a, b in tests)
            elif kind == 's':
                r = s['radius'] + 40
                tests = [(d2 + (f + 60 - s['z']) ** 2, r * r), (d2 + (f + 130 - s['z']) ** 2, r * r)]
                hit = any(a <= b for a, b in tests)
            else:
                tests = []
                hit = False
                for probe in (f + 60, f + 130):
                    p = (dx, dy, probe - s['z'])
                    hit_probe, t = probe_hit(kind, s, p)
                    tests.extend(t)
                    hit = hit or hit_probe
            if any(abs(a - b) < 1e-5 * max(1.0, abs(a), abs(b)) + 1e-3 for a, b in tests):
                ambiguous = True
            if hit:
                return True, ambiguous
        return False, ambiguous


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def along(p, axis):
    length = math.sqrt(dot(axis, axis))
    return (0.0 if length <= 0.001 else dot(p, axis) / (length * length)), length


def probe_hit(kind, s, p):
    a, la = along(p, s['a'])
    b, lb = along(p, s['b'])
    if kind == 'q':
        tests = [(abs(a), 1.0), (abs(b), 1.0)]
        if abs(a) > 1 or abs(b) > 1:
            return False, tests
        A, B = s['a'], s['b']
        n = (A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0])
        ln = math.sqrt(dot(n, n))
        if ln <= 0.001:
            return False, tests
        d = abs(dot(p, n)) / ln
        tests.append((d, 40.0))
        return d <= 40, tests
    c, lc = along(p, s['c'])
    ea = la * max(abs(a) - 1, 0.0)
    eb = lb * max(abs(b) - 1, 0.0)
    ec = lc * max(abs(c) - 1, 0.0)
    e = ea * ea + eb * eb + ec * ec
    return e <= 1600, [(e, 1600.0)]


def cells_of(minx, maxx, miny, maxy, m):
    """The index cells of a span, as the loader registers them."""
    x0 = max(math.floor(f32(minx / 1000)), math.floor(f32(m.ox / 1000)) - 1)
    x1 = min(math.floor(f32(maxx / 1000)), math.floor((m.ox + SECTOR * m.sx) / 1000) + 1)
    y0 = max(math.floor(f32(miny / 1000)), math.floor(f32(m.oy / 1000)) - 1)
    y1 = min(math.floor(f32(maxy / 1000)), math.floor((m.oy + SECTOR * m.sy) / 1000) + 1)
    return {(cx, cy) for cx in range(x0, x1 + 1) for cy in range(y0, y1 + 1)}


def write_queries(root, seed):
    rng = random.Random(seed)
    m = Map(rng)
    put(root, 'maps/atlas.txt', 'other 900000 900000 1 1\nq %s %s 2 2\n' % (g(m.ox), g(m.oy)))
    put(root, 'maps/q/setting.txt', 'HeightScale 1.5\n')
    put(root, 'maps/q/textures.txt', '1 - 1 1\n')
    waters = {
        (0, 0): ([1000, 2500, 50], False),
        (1, 0): ([1200, -1, 3000, 0], True),
    }
    for i in range(2):
        for j in range(2):
            d = sector_dir('q', i, j)
            heights = [rng.randint(0, 4000) for _ in range(131 * 131)]
            attrs = [rng.choice([0, 1, 2, 3, 4, 5, 6, 7, 0, 0]) for _ in range(256 * 256)]
            shadows = [rng.randint(0, 65535) for _ in range(256 * 256)]
            loaded = (i, j) != (1, 1)
            put(root, d + 'height.raw', heights_file(heights) if loaded else b'')
            put(root, d + 'tile.raw', tile_file(rng.randint(1, 3)))
            put(root, d + 'attr.atr', attr_file(attrs))
            put(root, d + 'shadowmap.raw', struct.pack('<%dH' % len(shadows), *shadows))
            shade = [(((v >> 5) & 31) << 3) | ((v >> 7) & 7) for v in shadows]
            water = None
            if (i, j) in waters:
                levels, wide = waters[(i, j)]
                indexes = [rng.randint(0, len(levels) + 1) for _ in range(128 * 128)]
                put(root, d + 'water.wtr', water_file(indexes, levels, wide, 1 if wide else 0))
                water = [None if k >= len(levels) or levels[k] == -1 else f32(m.scale * levels[k])
                         for k in indexes]
            m.sectors[(i, j)] = {'loaded': loaded, 'heights': heights, 'attrs': attrs,
                                 'shadow': shade, 'water': water}

    # Floors: random triangles (bridges, floors under the ground, degenerate
    # ones) and an exact pair sharing an edge; some beyond the map's edge.
    floors = {(i, j): [] for i in range(2) for j in range(2)}

    def add_floor(sector, corners, exact=False):
        xs = [c[0] for c in corners]
        ys = [c[1] for c in corners]
        m.floors.append({'corners': corners, 'exact': exact,
                         'cells': cells_of(min(xs), max(xs), min(ys), max(ys), m)})
        floors[sector].append(' '.join(g(v) for c in corners for v in c))

    base_x, base_y = f32(m.ox + 3000), f32(m.oy + 3000)
    for _ in range(300):
        i, j = rng.randint(0, 1), rng.randint(0, 1)
        cx = f32(m.ox + rng.uniform(0, 2 * SECTOR))
        cy = f32(m.oy + rng.uniform(0, 2 * SECTOR))
        size = rng.choice([300, 1500, 3000])
        corners = [(f32(cx + rng.uniform(-size, size)), f32(cy + rng.uniform(-size, size)),
                    f32(rng.choice([rng.uniform(-500, 0), rng.uniform(2000, 9000)])))
                   for _ in range(3)]
        add_floor((i, j), corners)
    add_floor((0, 0), [(base_x, base_y, 100.0), (f32(base_x + 500), f32(base_y + 500), 100.0),
                       (f32(base_x + 1000), f32(base_y + 1000), 9999.0)])
    # The shared edge: x + y = const in both triangles.
    ex, ey = f32(m.ox + 8000), f32(m.oy + 8000)
    add_floor((0, 0), [(ex, ey, 7000.0), (ex + 1000, ey, 7000.0), (ex, ey + 1000, 7000.0)], True)
    add_floor((0, 0), [(ex + 1000, ey, 7500.0), (ex + 1000, ey + 1000, 7500.0),
                       (ex, ey + 1000, 7500.0)], True)
    # Just beyond the far edges (within one cell).
    add_floor((1, 0), [(f32(m.ox + 2 * SECTOR + 10), m.oy, 8000.0),
                       (f32(m.ox + 2 * SECTOR + 900), m.oy, 8000.0),
                       (f32(m.ox + 2 * SECTOR + 10), f32(m.oy + 900), 8000.0)], True)

    solids = {(i, j): [] for i in range(2) for j in range(2)}

    def add_solid(sector, s):
        kind = s['kind']
        if kind in 'sc':
            reach = s['radius']
        else:
            reach = f32(math.hypot(f32(f32(abs(s['a'][0]) + abs(s['b'][0])) + abs(s['c'][0])),
                                   f32(f32(abs(s['a'][1]) + abs(s['b'][1])) + abs(s['c'][1]))))
        s['cells'] = cells_of(f32(f32(s['x'] - reach) - 40), f32(f32(s['x'] + reach) + 40),
                              f32(f32(s['y'] - reach) - 40), f32(f32(s['y'] + reach) + 40), m)
        m.solids.append(s)
        numbers = [s['x'], s['y'], s['z']]
        if kind == 's':
            numbers += [s['radius']]
        elif kind == 'c':
            numbers += [s['radius'], s['height']]
        else:
            numbers += list(s['a']) + list(s['b'])
            if kind == 'b':
                numbers += list(s['c'])
        solids[sector].append(kind + ' ' + ' '.join(g(v) for v in numbers))

    def vec(size):
        return tuple(f32(rng.uniform(-size, size)) for _ in range(3))

    for _ in range(900):
        kind = rng.choice('scqb')
        x = f32(m.ox + rng.uniform(0, 2 * SECTOR))
        y = f32(m.oy + rng.uniform(0, 2 * SECTOR))
        ground, _ = m.height(x, y)
        s = {'kind': kind, 'x': x, 'y': y, 'z': f32(ground + rng.uniform(-200, 300)),
             'radius': 0.0, 'height': 0.0, 'a': (0.0, 0.0, 0.0), 'b': (0.0, 0.0, 0.0),
             'c': (0.0, 0.0, 0.0)}
        if kind in 'sc':
            s['radius'] = f32(rng.uniform(10, 400))
            s['height'] = f32(rng.uniform(10, 400)) if kind == 'c' else 0.0
        else:
            s['a'], s['b'] = vec(400), vec(400)
            if kind == 'b':
                s['c'] = vec(200)
        add_solid((rng.randint(0, 1), rng.randint(0, 1)), s)

    for (i, j), lines in floors.items():
        put(root, sector_dir('q', i, j) + 'heights.txt', '\n'.join(lines) + '\n')
    for (i, j), lines in solids.items():
        put(root, sector_dir('q', i, j) + 'collisions.txt', '\n'.join(lines) + '\n')

    # Points: uniform, on cell diagonals, at cell edges, on the map's edges,
    # in the sector without data, outside, and on the shared floor edge.
    points = []
    for _ in range(3000):
        points.append((f32(m.ox + rng.uniform(-500, 2 * SECTOR + 500)),
                       f32(m.oy + rng.uniform(-500, 2 * SECTOR + 500))))
    for _ in range(300):
        c, r, t = rng.randint(0, 127), rng.randint(0, 127), rng.randint(0, 199)
        i, j = rng.randint(0, 1), 0
        points.append((f32(m.ox + SECTOR * i + 200 * c + t), f32(m.oy + SECTOR * j + 200 * r + t)))
    for k in range(256):
        points.append((f32(m.ox + 100 * k), f32(m.oy + 100 * k + 50)))
        points.append((f32(m.ox + 25599.99 - 0.0), f32(m.oy + 100 * k)))
    points += [(m.ox, m.oy), (f32(m.ox + 2 * SECTOR), m.oy), (m.ox, f32(m.oy + 2 * SECTOR)),
               (f32(m.ox + SECTOR), f32(m.oy + SECTOR)), (f32(m.ox + 30000), f32(m.oy + 30000))]
    for t in range(0, 1001, 50):
        points.append((f32(ex + t), f32(ey + 1000 - t)))
    points.append((f32(m.ox + 2 * SECTOR + 100), f32(m.oy + 100)))

    out = []
    for x, y in points:
        place, s, lx, ly = m.located(x, y)
        h, _ = m.height(x, y)
        out.append('H %s %s %s' % (g(x), g(y), g(h)))
        fh, ambiguous = m.floor_height(x, y)
        if not ambiguous:
            out.append('F %s %s %s' % (g(x), g(y), g(fh)))
        solid, ambiguous = m.solid(x, y)
        if not ambiguous:
            out.append('S %s %s %d' % (g(x), g(y), solid))
        out.append('C %s %s %d' % (g(x), g(y), place in ('located', 'nodata')))
        if place == 'located':
            column, row = min(int(f32(lx / 100)), 255), min(int(f32(ly / 100)), 255)
            a = s['attrs'][row * 256 + column]
            out.append('A %s %s %d %d' % (g(x), g(y), (a & 4) != 0, (a & 2) != 0))
            out.append('D %s %s %s' % (g(x), g(y), g(s['shadow'][row * 256 + column] / 255.0)))
            if a & 1:
                out.append('B %s %s 1' % (g(x), g(y)))
            elif not ambiguous:
                out.append('B %s %s %d' % (g(x), g(y), solid))
            level = None
            if s['water'] is not None:
                wc, wr = min(int(f32(lx / 200)), 127), min(int(f32(ly / 200)), 127)
                level = s['water'][wr * 128 + wc]
            out.append('W %s %s %s' % (g(x), g(y), 'none' if level is None else g(level)))
        else:
            out.append('A %s %s 0 0' % (g(x), g(y)))
            out.append('D %s %s 1' % (g(x), g(y)))
            out.append('W %s %s none' % (g(x), g(y)))
            out.append('B %s %s %d' % (g(x), g(y), place == 'outside'))

    # Sectors near: radius 0 inside, on a shared edge, on the shared corner,
    # and wider circles.
    near = [(f32(m.ox + 100), f32(m.oy + 100), 0.0), (f32(m.ox + SECTOR), f32(m.oy + 100), 0.0),
            (f32(m.ox + SECTOR), f32(m.oy + SECTOR), 0.0),
            (f32(m.ox + 1000), f32(m.oy + 1000), 30000.0),
            (f32(m.ox - 100), f32(m.oy - 100), 100.0), (f32(m.ox - 100), f32(m.oy - 100), 150.0)]
    for _ in range(50):
        near.append((f32(m.ox + rng.uniform(-30000, 80000)), f32(m.oy + rng.uniform(-30000, 80000)),
                     f32(rng.uniform(0, 40000))))
    for x, y, r in near:
        listed = []
        for i in range(2):
            for j in range(2):
                ex0, ey0 = f32(m.ox + f32(SECTOR * i)), f32(m.oy + f32(SECTOR * j))
                dx = f32(min(max(x, ex0), f32(ex0 + SECTOR)) - x)
                dy = f32(min(max(y, ey0), f32(ey0 + SECTOR)) - y)
                if f32(f32(dx * dx) + f32(dy * dy)) <= f32(r * r):
                    listed.append('maps/q/%06d/' % (i * 1000 + j))
        out.append('N %s %s %s %s' % (g(x), g(y), g(r), ' '.join(listed)))
    print('\n'.join(out))


# ---------------------------------------------------------------- layers

def halve(data, side):
    """2 x 2 box filter of a square RGBA picture; an odd last row or column
    is dropped."""
    half = side // 2
    out = bytearray(half * half * 4)
    stride = side * 4
    for y in range(half):
        top = data[2 * y * stride:(2 * y + 1) * stride]
        bottom = data[(2 * y + 1) * stride:(2 * y + 2) * stride]
        row = bytearray(half * 4)
        for c in range(4):
            a, b = top[c:8 * half:8], top[4 + c:8 * half:8]
            d, e = bottom[c:8 * half:8], bottom[4 + c:8 * half:8]
            row[c::4] = bytes((w + x + y2 + z) >> 2 for w, x, y2, z in zip(a, b, d, e))
        out[y * half * 4:(y + 1) * half * 4] = row
    return bytes(out)


def resample(data, side):
    """Bilinear, wrapping, to 512 x 512; halves round up."""
    out = bytearray(512 * 512 * 4)
    cols = []
    for j in range(512):
        u = (j + 0.5) * side / 512 - 0.5
        fu = math.floor(u)
        cols.append(((fu % side) * 4, ((fu + 1) % side) * 4, u - fu))
    for i in range(512):
        v = (i + 0.5) * side / 512 - 0.5
        fv = math.floor(v)
        b = v - fv
        r0 = data[(fv % side) * side * 4:((fv % side) + 1) * side * 4]
        r1 = data[((fv + 1) % side) * side * 4:(((fv + 1) % side) + 1) * side * 4]
        o = i * 512 * 4
        for j, (x0, x1, a) in enumerate(cols):
            for c in range(4):
                top = r0[x0 + c] * (1 - a) + r0[x1 + c] * a
                bottom = r1[x0 + c] * (1 - a) + r1[x1 + c] * a
                out[o + 4 * j + c] = int(top * (1 - b) + bottom * b + 0.5)
    return bytes(out)


def layer_of(width, height, pixels):
    if pixels is None:
        return bytes([128]) * (512 * 512 * 4)
    side = min(width, height)
    square = b''.join(pixels[y * width * 4:y * width * 4 + side * 4] for y in range(side))
    while side > 512:
        square = halve(square, side)
        side //= 2
    return square if side == 512 else resample(square, side)


def with_mips(layer):
    out = [layer]
    side = 512
    while side > 1:
        layer = halve(layer, side)
        side //= 2
        out.append(layer)
    return b''.join(out)


def write_layers(root, expected):
    rng = random.Random(5)

    def noise(w, h):
        return bytes(rng.getrandbits(8) for _ in range(w * h * 4))

    def stripes(w, h):
        # Cheap to make at any size, with detail at every scale.
        row = bytes((x * 7 + c * 50) & 255 for x in range(w) for c in range(4))
        return b''.join(bytes((v + y * 3) & 255 for v in row) for y in range(h))

    pictures = {
        'wide.png': (300, 200, noise(300, 200)),
        'big.png': (2048, 2048, stripes(2048, 2048)),
        'exact.png': (512, 512, noise(512, 512)),
        'small.png': (100, 60, noise(100, 60)),
    }
    for name, (w, h, pixels) in pictures.items():
        put(root, 'maps/layers/' + name, png(w, h, pixels))
    put(root, 'maps/layers/broken.png', b'\x89PNG not really')
    lines = ['1 wide.png 1 1', '2 big.png 0.5 2', '3 exact.png 1 1', '4 - 1 1',
             '5 missing.png 1 1', '6 name-only 2', '7 small.png 3 4', '8 broken.png 1 1']
    lines += ['%d - 1 1' % (9 + k) for k in range(13)]
    put(root, 'maps/layers/textures.txt', '\n'.join(lines) + '\n')
    put(root, 'maps/atlas.txt', 'layers 0 0 1 1\n')
    plain_sector(root, 'layers', 0, 0)
    order = ['wide.png', 'big.png', 'exact.png', '-', 'missing.png', 'small.png', 'broken.png']
    order += ['-'] * 9
    with open(expected, 'wb') as out:
        for name in order:
            if name in pictures:
                w, h, pixels = pictures[name]
                out.write(with_mips(layer_of(w, h, pixels)))
            else:
                out.write(with_mips(layer_of(0, 0, None)))


# ---------------------------------------------------------------- walls map

def write_walls(root):
    """Flat ground everywhere; in the middle sector a wall running along y, 100
    units thick (cell column 128, rows 64 to 191), and two cells touching at a
    corner (column 150 row 150, column 149 row 151)."""
    put(root, 'maps/atlas.txt', 'walls 0 0 3 3\n')
    put(root, 'maps/walls/textures.txt', '1 - 1 1\n')
    column, rows = 128, range(64, 192)
    for i in range(3):
        for j in range(3):
            plain_sector(root, 'walls', i, j, height=0)
            attrs = [0] * (256 * 256)
            if (i, j) == (1, 1):
                for row in rows:
                    attrs[row * 256 + column] = 1
                attrs[150 * 256 + 150] = 1
                attrs[151 * 256 + 149] = 1
            put(root, sector_dir('walls', i, j) + 'attr.atr', attr_file(attrs))
    x0, y0 = SECTOR + column * 100, SECTOR + rows[0] * 100
    print('wall %s %s %s %s' % (g(x0), g(y0), g(x0 + 100), g(SECTOR + (rows[-1] + 1) * 100)))
    print('pocket %s %s' % (g(SECTOR + 150 * 100), g(SECTOR + 151 * 100)))


# ---------------------------------------------------------------- paths map

def maze_cells(rng):
    """Passages on odd cells, carved depth first, then a few walls opened so
    that some places have more than one way."""
    attrs = [1] * (256 * 256)
    seen = set()
    stack = [(1, 1)]
    seen.add((1, 1))
    attrs[1 * 256 + 1] = 0
    while stack:
        x, y = stack[-1]
        nexts = [(x + dx, y + dy, dx, dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))
                 if 1 <= x + dx <= 253 and 1 <= y + dy <= 253 and (x + dx, y + dy) not in seen]
        if not nexts:
            stack.pop()
            continue
        nx, ny, dx, dy = rng.choice(nexts)
        attrs[(y + dy // 2) * 256 + x + dx // 2] = 0
        attrs[ny * 256 + nx] = 0
        seen.add((nx, ny))
        stack.append((nx, ny))
    for _ in range(600):
        x, y = rng.randrange(1, 254), rng.randrange(1, 254)
        if (x + y) % 2 == 1:
            attrs[y * 256 + x] = 0
    return attrs


def write_paths(root, seed):
    rng = random.Random(seed)
    put(root, 'maps/atlas.txt', 'paths 0 0 3 1\n')
    put(root, 'maps/paths/textures.txt', '1 - 1 1\n')
    sectors = []
    sectors.append([1 if rng.random() < 0.25 else 0 for _ in range(256 * 256)])
    sectors.append(maze_cells(rng))
    attrs = [0] * (256 * 256)
    for row in range(256):
        if row != 128:
            attrs[row * 256 + 128] = 1
    for k in range(20, 41):
        for c, r in ((k, 20), (k, 40), (20, k), (40, k)):
            attrs[r * 256 + c] = 1
    attrs[200 * 256 + 200] = 1
    attrs[201 * 256 + 199] = 1
    sectors.append(attrs)
    for i, cells in enumerate(sectors):
        plain_sector(root, 'paths', i, 0, height=0)
        put(root, sector_dir('paths', i, 0) + 'attr.atr', attr_file(cells))
    base = 2 * SECTOR
    print('gap %s %s' % (g(base + 128.5 * 100), g(128.5 * 100)))
    print('ring %s %s' % (g(base + 30.5 * 100), g(30.5 * 100)))
    print('pocket %s %s' % (g(base + 200 * 100), g(201 * 100)))


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == 'edges':
        write_edges(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == 'layers':
        write_layers(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == 'walls':
        write_walls(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == 'paths':
        write_paths(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 4 and sys.argv[1] == 'queries':
        write_queries(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
