#!/usr/bin/python3
"""An independent model of the wiki's map list: generated sources files of
creatures and map names, each followed by the list it gives for kingdoms
0 to 3. Prints "FILE <size>", the bytes, then "DUMP <n>" and n lines."""
import random
import sys

# The game strings the test's tables hold; any other key is missing.
GAME_STRINGS = {
    "MAP_A1": "Aldea roja", "MAP_B1": "Aldea azul", "MAP_C1": "Aldea verde",
    "MAP_A3": "Valle rojo", "MAP_B3": "Valle azul", "MAP_C3": "Valle verde",
    "forest": "Bosque", "cave": "", "plain": "plain", "snake_SNAKE_TEMPLE": "Templo",
    "deep_HYDRA": "Ébano", "tower_DEVILTOWER": "Torre",
}
MAP_NAMES = {
    "cave!": "Cueva", "plain": "Llanura", "plain_twin": "Llanura", "Z_key": "Zona",
    "12ZI_tower": "Aldea", "lake": "Aldea roja", "DUNGEON_1!": "Mazmorra",
    "CATACOMB": "árbol", "WHITEDRAGONCAVE": "Aldea rojas",
}
KEYS = ["MAP_A1", "MAP_B1", "MAP_C1", "MAP_A3", "MAP_B3", "MAP_C3", "MAP_A2", "MAP_D1",
        "MAP_A1x", "map_a1", "MAP_WL_01", "X_MAP_WL_02", "GUILD_HALL", "my_WEDDING", "DUEL",
        "EMPIREWAR_1", "the_KORVEL", "guild", "forest", "forest!", "cave", "cave!", "plain",
        "plain_twin", "plain!", "Z_key", "12ZI_tower", "lake", "DUNGEON_1", "DUNGEON_1!",
        "CATACOMB", "WHITEDRAGONCAVE", "deep_HYDRA", "snake_SNAKE_TEMPLE", "tower_DEVILTOWER",
        "MAP_C1!", "MAP_B3!"]
LEFT_OUT = ["GUILD", "WEDDING", "DUEL", "EMPIREWAR", "KORVEL"]
DUNGEON = ["DUNGEON", "DEVILTOWER", "CATACOMB", "12ZI", "SNAKE_TEMPLE", "WHITEDRAGONCAVE", "HYDRA"]


def game_string(key):
    return GAME_STRINGS.get(key, key)


def map_name(key):
    if key.endswith("!"):
        key = key[:-1]
    g = game_string(key)
    if g != "" and g != key:
        return g
    if key in MAP_NAMES:
        return MAP_NAMES[key]
    if key + "!" in MAP_NAMES:
        return MAP_NAMES[key + "!"]
    return key


def village(key):
    if len(key) == 6 and key.startswith("MAP_") and key[4] in "ABC" and key[5] in "13":
        return "ABC".index(key[4]) + 1
    return 0


def build(npcs, kingdom):
    if kingdom not in (1, 2, 3):
        kingdom = 0
    entries = []
    by_name = {}
    for vnum in sorted(npcs):
        level, rank, kind, maps = npcs[vnum]
        if kind not in ("MONSTER", "STONE"):
            continue
        for key in maps:
            if key.startswith("MAP_WL_") or any(w in key for w in LEFT_OUT):
                continue
            v = village(key)
            if kingdom and v and v != kingdom:
                continue
            name = map_name(key)
            if name not in by_name:
                by_name[name] = len(entries)
                entries.append({"name": name, "keys": [], "dungeon": False, "creatures": []})
            e = entries[by_name[name]]
            if key not in e["keys"]:
                e["keys"].append(key)
            if key.endswith("!") or any(w in key for w in DUNGEON):
                e["dungeon"] = True
            if vnum not in e["creatures"]:
                e["creatures"].append(vnum)
    for e in entries:
        levels = [npcs[v][0] for v in e["creatures"] if npcs[v][2] == "MONSTER" and npcs[v][0] >= 1]
        if not levels:
            levels = [max(npcs[v][0], 1) for v in e["creatures"]]
        levels.sort()
        e["min"], e["max"], e["typical"] = levels[0], levels[-1], levels[len(levels) // 2]
        e["creatures"].sort(key=lambda v: (npcs[v][0], v))
    # Python's sort is stable and compares strings by code point.
    entries.sort(key=lambda e: (e["typical"], e["name"]))
    return entries


def u32(text):
    return ".".join("%x" % ord(c) for c in text) if text else "-"


def case(rng, n):
    npcs = {}
    for _ in range(n):
        vnum = rng.randint(1, 5000)
        level = rng.choice([rng.randint(-3, 2), rng.randint(1, 130), 121, 120, 30, 31])
        rank = rng.choice(["PAWN", "BOSS", "KING", "boss"])
        kind = rng.choice(["MONSTER", "MONSTER", "MONSTER", "STONE", "NPC", "monster"])
        maps = [rng.choice(KEYS) for _ in range(rng.randint(1, 4))]
        npcs[vnum] = (level, rank, kind, maps)
    return npcs


def file_of(npcs):
    lines = ["M\t%s\t%s" % (k, v) for k, v in MAP_NAMES.items()]
    for vnum, (level, rank, kind, maps) in npcs.items():
        lines.append("N\t%d\t%d\t%s\t%s\t%s" % (vnum, level, rank, kind, ",".join(maps)))
    return ("\n".join(lines) + "\n").encode()


def dump(npcs):
    out = []
    for kingdom in range(4):
        out.append("K %d" % kingdom)
        for e in build(npcs, kingdom):
            out.append("%s %s %d %d %d %d %s" % (
                u32(e["name"]), ",".join(e["keys"]), int(e["dungeon"]), e["min"], e["max"],
                e["typical"], ",".join(str(v) for v in e["creatures"])))
    return out


def main():
    rng = random.Random(int(sys.argv[1]) if len(sys.argv) > 1 else 87)
    # Hand-made cases first: stones only, levels 0 and 5, the twins.
    cases = [
        {1: (0, "PAWN", "STONE", ["forest"]), 2: (5, "PAWN", "STONE", ["forest"])},
        {1: (0, "PAWN", "MONSTER", ["forest"]), 2: (5, "PAWN", "MONSTER", ["forest"])},
        {1: (10, "PAWN", "MONSTER", ["cave"]), 2: (20, "BOSS", "MONSTER", ["cave!"]),
         3: (30, "PAWN", "MONSTER", ["cave", "cave!"]), 4: (40, "PAWN", "MONSTER", ["MAP_A1", "MAP_B1"])},
        {},
    ]
    cases += [case(rng, rng.randint(1, 60)) for _ in range(60)]
    out = sys.stdout.buffer
    for npcs in cases:
        data = file_of(npcs)
        lines = dump(npcs)
        out.write(b"FILE %d\n" % len(data) + data + b"\n")
        out.write(("DUMP %d\n" % len(lines) + "".join(l + "\n" for l in lines)).encode())


if __name__ == "__main__":
    main()
