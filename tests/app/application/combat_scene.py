"""The game data of the combat end-to-end script: the world script's package (world_scene)
with a corridor of blocked ground in the vale, the figure's clips named as the program
plays them, a monster race drawn in a colour nothing else on the screen has, one skill and
the texts of its refusals.

The corridor: two walls of blocked cells running along y, one cell (100 units) thick,
their near faces WALL_GAP units either side of the place where the character stands, from
CORRIDOR_BACK units behind it to CORRIDOR_AHEAD units ahead (the camera looks towards
smaller y, and W walks that way).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import world_scene as scene  # noqa: E402
from world_scene import SECTOR, terrain  # noqa: E402

# Where the character stands: on open ground of the vale's sector (1, 1), far from the
# pond, the trees and the monument, on a cell corner.
PLACE = (SECTOR + 6000, SECTOR + 7000)
WALL_GAP = 200
CORRIDOR_BACK, CORRIDOR_AHEAD = 1000, 5000
MONSTER_RACE = 102
MONSTER = (200, 30, 220)  # the monster's body picture: magenta
SKILL = 1  # the warrior's first skill: slot number 1 of the first group
SKILL_COOL = 30  # seconds
SKILL_LINE = "\t".join([str(SKILL), "WARRIOR", "1", "sword_spin", "", "MELEE", "1", "0", "0",
                        "0", str(SKILL_COOL), "-", "0", "0", "0", "0", "Giro"])
REFUSALS = {
    "CANNOT_SKILL_NOT_YET_LEARN": "Aun no has aprendido esta habilidad.",
    "CANNOT_SKILL_WAIT_COOLTIME": "Aun no puedes volver a usarla.",
}


def wall_columns():
    """The cell columns (of sector 1) of the two walls."""
    x = PLACE[0] - SECTOR
    return ((x + WALL_GAP) // 100, (x - WALL_GAP) // 100 - 1)


def write_corridor(packed):
    rows = range((PLACE[1] - CORRIDOR_AHEAD - SECTOR) // 100,
                 (PLACE[1] + CORRIDOR_BACK - SECTOR) // 100)
    for i in range(2):
        for j in range(2):
            cells = [0] * (256 * 256)
            if (i, j) == (1, 1):
                for column in wall_columns():
                    for row in rows:
                        cells[row * 256 + column] = 1
            terrain.put(packed, terrain.sector_dir(scene.VALE, i, j) + "attr.atr",
                        terrain.attr_file(cells))


# The fixture figure's clips under the names the program plays: standing, running, and
# for the player the three steps of a plain attack's chain (all the figure's one swing).
FIGURE_CLIPS = {"1_idle": ["WAIT"], "2_move": ["RUN"]}
PLAYER_CLIPS = {"3_attack": ["COMBO_1", "COMBO_2", "COMBO_3"]}
MONSTER_CLIPS = {"3_attack": ["NORMAL_ATTACK"]}


def write_figure(packed, models, race, clips, colour=None, more=None):
    """The fixture figure at a character's height as the model of `race`, its clips
    renamed (and copied) by `clips`; its body picture in `colour` when given; `more(b)`
    changes the glTF builder further."""
    import copy
    import greenman_scene
    from PIL import Image

    def change(b):
        for node in b.doc["nodes"]:
            if node.get("name") == "Armature":
                node["scale"] = [90.0, 90.0, 90.0]
        renamed = []
        for animation in b.doc.get("animations", []):
            for name in clips.get(animation.get("name"), [animation.get("name")]):
                copied = copy.deepcopy(animation)
                copied["name"] = name
                renamed.append(copied)
        b.doc["animations"] = renamed
        if more:
            more(b)

    folder = os.path.join(packed, "races", str(race))
    greenman_scene.named(os.path.join(models, "greenman.glb"), folder, "model.glb", change)
    if colour:
        Image.new("RGBA", (8, 8), colour + (255,)).save(os.path.join(folder, "body.png"))


def write_texts(packed):
    terrain.put(packed, "text/skills.txt", SKILL_LINE + "\n")
    path = os.path.join(packed, "ui", "locale_game.txt")
    lines = "".join("%s\t%s\n" % pair for pair in REFUSALS.items())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "a", encoding="utf-8") as f:
        f.write(lines)


# The mark a click on open ground leaves where the walk goes: a white cloud on the floor.
PICK_MARK = ("Group Particle\n{\nGroup EmitterProperty\n{\nMaxEmissionCount 40\n"
             "CycleLength 3\nList TimeEventEmissionCountPerSecond\n{\n0 400\n}\n"
             "List TimeEventLifeTime\n{\n0 3\n}\nList TimeEventSizeX\n{\n0 400\n}\n"
             "List TimeEventSizeY\n{\n0 400\n}\n}\n"
             "Group ParticleProperty\n{\nList TextureFiles\n{\n#white\n}\n}\n}\n")


def write_pick_mark(packed):
    os.makedirs(os.path.join(packed, "effects"), exist_ok=True)
    with open(os.path.join(packed, "effects", "pick.txt"), "w") as f:
        f.write("effects/pick_mark.mse\n")
    with open(os.path.join(packed, "effects", "pick_mark.mse"), "w") as f:
        f.write(PICK_MARK)


def write(packed, models):
    scene.write(packed, models)
    write_corridor(packed)
    write_pick_mark(packed)
    # The players' races share race 1's model (world_scene).
    write_figure(packed, models, 1, dict(FIGURE_CLIPS, **PLAYER_CLIPS))
    write_figure(packed, models, MONSTER_RACE, dict(FIGURE_CLIPS, **MONSTER_CLIPS), MONSTER)
    write_texts(packed)


def is_monster(p):
    """A pixel of the monster's body, lit or in shade."""
    return p[0] > 70 and p[2] > 70 and p[1] < min(p[0], p[2]) - 45
