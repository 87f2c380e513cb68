#!/usr/bin/python3
"""The game data of the world end-to-end script, written into a package: two maps from the
terrain tests' writers (a 2 x 2-sector vale with water, trees and a map object, and a
one-sector coast to warp to), their environments (fog, light, a sky gradient, clouds), the
water and snow pictures, the fixture figure as the players' race and small race models for
the monsters and the NPC; and the sky colours the gradient gives each strip of the screen.
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD_TESTS = os.path.join(HERE, "..", "..", "world")
sys.path.insert(0, WORLD_TESTS)
import terrain_oracle as terrain  # noqa: E402
import greenman_scene  # noqa: E402

VALE, COAST = "acc_vale", "acc_coast"
SECTOR = 25600
# Where the server puts the character: the middle of the vale, and on the coast.
VALE_PLACE = (SECTOR, SECTOR)
COAST_PLACE = (4 * SECTOR + SECTOR // 2, SECTOR // 2)
# A pond ahead of the character (the camera looks towards smaller y): x0, x1, y0, y1.
POND = (VALE_PLACE[0] - 2000, VALE_PLACE[0] + 2000, VALE_PLACE[1] - 3400, VALE_PLACE[1] - 1400)
GROUND = 400  # raw height everywhere but the pond, height scale 1
WATER_LEVEL = 400  # at the ground; the pond's basin is POND_FLOOR deep below it
POND_FLOOR = 80
MONSTER_RACE, NPC_RACE = 101, 20300

# Four upper bands (zenith to horizon) and one lower band: start and end colour each.
VALE_GRADIENT = [
    0.05, 0.10, 0.35, 0.10, 0.20, 0.50,
    0.10, 0.20, 0.50, 0.15, 0.30, 0.60,
    0.15, 0.30, 0.60, 0.20, 0.40, 0.75,
    0.20, 0.40, 0.75, 0.95, 0.70, 0.45,
    0.60, 0.50, 0.40, 0.30, 0.25, 0.20,
]
COAST_GRADIENT = [
    0.30, 0.05, 0.05, 0.40, 0.10, 0.10,
    0.40, 0.10, 0.10, 0.50, 0.15, 0.10,
    0.50, 0.15, 0.10, 0.60, 0.25, 0.10,
    0.10, 0.55, 0.20, 0.90, 0.90, 0.30,
    0.40, 0.40, 0.10, 0.20, 0.20, 0.05,
]


def environment(gradient, fog_colour):
    return "\n".join([
        "Fog.Enable 1",
        "Fog.NearDistance 4000",
        "Fog.FarDistance 16000",
        "Fog.Color %s 1" % " ".join("%g" % c for c in fog_colour),
        "DirectionalLight.Direction 0.35 0.55 -0.75",
        "DirectionalLight.Background.Diffuse 0.9 0.85 0.8 1",
        "DirectionalLight.Background.Ambient 0.35 0.35 0.4 1",
        "DirectionalLight.Character.Diffuse 1 1 1 1",
        "DirectionalLight.Character.Ambient 0.4 0.4 0.4 1",
        "Material.Diffuse 1 1 1 1",
        "Material.Ambient 0.6 0.6 0.6 1",
        "Material.Emissive 0.05 0.05 0.05 1",
        "SkyBox.GradientLevelUpper 4",
        "SkyBox.GradientLevelLower 1",
        "Gradient " + " ".join("%g" % v for v in gradient),
        "SkyBox.CloudScale 200000 200000",
        "SkyBox.CloudHeight 30000",
        "SkyBox.CloudTextureScale 4 4",
        "SkyBox.CloudSpeed 0.003 0.003",
        "SkyBox.CloudTexture environment/acc_clouds.png",
    ]) + "\n"


def checker(a, b, side=64, cell=8):
    pixels = bytearray()
    for y in range(side):
        for x in range(side):
            pixels += bytes(a if (x // cell + y // cell) % 2 else b) + b"\xff"
    return terrain.png(side, side, pixels)


def round_spot(rgb, side=16):
    """A soft round spot: opaque in the middle, clear at the edge."""
    pixels = bytearray()
    for y in range(side):
        for x in range(side):
            r = math.hypot(x - side / 2 + 0.5, y - side / 2 + 0.5) / (side / 2)
            pixels += bytes(rgb) + bytes([int(255 * max(0.0, min(1.0, 1.5 - 1.5 * r)))])
    return terrain.png(side, side, pixels)


def pond_attributes(i, j):
    """Attribute cells (100 units) of sector (i, j): the water flag (2) over the pond. The
    program finds water for a cast by this flag, not by the water surface."""
    x0, x1, y0, y1 = POND
    cells = []
    for row in range(256):
        for column in range(256):
            x = i * SECTOR + column * 100 + 50
            y = j * SECTOR + row * 100 + 50
            cells.append(2 if x0 <= x < x1 and y0 <= y < y1 else 0)
    return cells


def water_cells(x0, x1, y0, y1, i, j):
    """Water indexes of sector (i, j): level 0 where the world point lies in the box."""
    cells = []
    for row in range(128):
        for column in range(128):
            x = i * SECTOR + column * 200 + 100
            y = j * SECTOR + row * 200 + 100
            cells.append(0 if x0 <= x < x1 and y0 <= y < y1 else 255)
    return cells


def basin_heights(x0, x1, y0, y1, i, j):
    """Height samples of sector (i, j): the pond's floor inside the box, the ground around.
    The water's opacity follows its depth, so a shallow pond would barely show."""
    samples = []
    for row in range(131):
        for column in range(131):
            x = i * SECTOR + (column - 1) * 200
            y = j * SECTOR + (row - 1) * 200
            samples.append(POND_FLOOR if x0 <= x <= x1 and y0 <= y <= y1 else GROUND)
    return terrain.heights_file(samples)


def write_vale(packed, models):
    root = packed
    terrain.put(root, "maps/%s/setting.txt" % VALE, "HeightScale 1\n")
    terrain.put(root, "maps/%s/textures.txt" % VALE, "1 ground.png 4 4\n")
    terrain.put(root, "maps/%s/ground.png" % VALE, checker((110, 140, 60), (80, 105, 45)))
    terrain.put(root, "maps/%s/environment.txt" % VALE, environment(VALE_GRADIENT, (0.55, 0.6, 0.7)))
    px, py = VALE_PLACE
    pond = POND
    trees, objects = [], []
    for k in range(12):
        side = -1 if k % 2 else 1
        trees.append("acc_pine %d %d 0 %d" % (px + side * (1800 + 250 * k), py - 600 - 300 * k, 500 + 20 * k))
    # The fixture shield, stood up as a monument left of the path (its foot at the ground).
    objects.append("acc/shield %d %d %d 0 0 0" % (px - 700, py - 900, GROUND + 205))
    for i in range(2):
        for j in range(2):
            terrain.plain_sector(root, VALE, i, j, height_bytes=basin_heights(*pond, i, j))
            d = terrain.sector_dir(VALE, i, j)
            terrain.put(root, d + "water.wtr",
                        terrain.water_file(water_cells(*pond, i, j), [WATER_LEVEL], False))
    d = terrain.sector_dir(VALE, 0, 0)
    terrain.put(root, d + "trees.txt", "\n".join(trees) + "\n")
    terrain.put(root, d + "objects.txt", "\n".join(objects) + "\n")

    def monument(b):
        for index in b.doc["scenes"][0]["nodes"]:
            b.doc["nodes"][index]["scale"] = [300.0, 300.0, 300.0]

    greenman_scene.named(os.path.join(models, "greenman_shield.glb"), os.path.join(root, "objects", "acc"),
                         "shield.glb", monument)


def write_coast(packed):
    root = packed
    terrain.put(root, "maps/%s/setting.txt" % COAST, "HeightScale 1\n")
    terrain.put(root, "maps/%s/textures.txt" % COAST, "1 sand.png 4 4\n")
    terrain.put(root, "maps/%s/sand.png" % COAST, checker((200, 180, 120), (170, 150, 95)))
    terrain.put(root, "maps/%s/environment.txt" % COAST, environment(COAST_GRADIENT, (0.7, 0.6, 0.5)))
    terrain.plain_sector(root, COAST, 0, 0, height=GROUND)


def write_races(packed, models):
    import characters_end_to_end as characters
    characters.figure_races(packed, models)
    # The players' race 0 refers to the figure; Alda is of race 0.
    for race in (MONSTER_RACE, NPC_RACE):
        folder = os.path.join(packed, "races", str(race))
        os.makedirs(folder)
        subprocess.run([sys.executable, os.path.join(WORLD_TESTS, "race_model.py"),
                        os.path.join(folder, "model.glb"), "wait:1", "walk:1:100"], check=True)


def water_frame(k):
    """The colour of the water's animation frame k (1 to 30, 70 ms each): only the blue
    climbs, so the pond shows the animation running."""
    return (30, 90, 150 + 3 * k, 170)


def write(packed, models):
    """Everything the world needs beside the kit package."""
    terrain.put(packed, "maps/atlas.txt",
                "%s 0 0 2 2\n%s %d 0 1 1\n" % (VALE, COAST, 4 * SECTOR))
    write_vale(packed, models)
    write_coast(packed)
    # Trees: one billboard kind in a bright green no ground shares.
    terrain.put(packed, "trees/trees.txt", "acc_pine pine.png 0 0 1 1\n")
    terrain.put(packed, "trees/pine.png", terrain.solid_png((20, 160, 40, 255), 16))
    for k in range(1, 31):
        terrain.put(packed, "maps/water/%02d.png" % k, terrain.solid_png(water_frame(k), 16))
    terrain.put(packed, "special/snow.png", round_spot((255, 255, 255)))
    terrain.put(packed, "environment/acc_clouds.png", round_spot((230, 230, 230), 64))
    write_races(packed, models)


def sky_colour(gradient, row, height, angle, fov=1.0, upper=4, lower=1):
    """The colour of the sky strip over screen row `row` (0-255 each) for a camera at
    elevation `angle` (radians) above its target, or None at the horizon's strip."""
    t = math.tan(math.radians(30 + 70 * min(max(fov, 0), 1)) / 2)
    i = min(int(row * 96 / height), 95)
    e = (math.atan(t * 2 * (0.5 - (i + 0.5) / 96)) - angle) * 180 / math.pi
    u, lw = max(upper, 1), max(lower, 0)
    if lw < 1 or e >= 0:
        a = min(max(90 - e, 0), 90)
        s = 90 / u
        b = min(max(int(math.floor(a / s)), 0), u - 1)
        q = (a - s * b) / s
    else:
        a = min(-e, 45)
        s = 45 / lw
        b = min(max(int(math.floor(a / s)), 0), lw - 1) + u
        q = (a - s * (b - u)) / s
    q = min(max(q, 0), 1)
    start, end = gradient[6 * b:6 * b + 3], gradient[6 * b + 3:6 * b + 6]
    return tuple(min(max(round(255 * (s0 + (e0 - s0) * q)), 0), 255) for s0, e0 in zip(start, end)), e


def strip_middle(i, height):
    """The screen row in the middle of strip i."""
    return int((i + 0.5) * height / 96)


def main():
    """world_scene.py PACKED FIXTURE_MODELS: writes the data into a package folder."""
    write(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()
