"""The game data of the blows end-to-end script: the combat script's package (the vale, the
corridor, the magenta monster, the players' figure) with

- a hurt clip for the players' figure and the monster that grows the figure to twice its
  size for its length, so a landed blow or a flinch shows as a jump in the figure's pixels;
- the monster's swing timing: its blow is seen to land HIT_TIME seconds into its swing;
- damage digits: one picture a digit, orange over the target, red over the player, each
  rising fast from where the number starts (the figure's height is its node scale, which
  the number's start leaves out, so it starts at the feet: it clears a grown figure soon);
- a second wall (the hunting ground): a row of blocked cells across the way from the
  character to a monster, open at both ends, away from the corridor;
- the pond's water flag in the attribute grid, where a cast looks for water;
- the world taskbar in flat colours, widened so that it carries the hunt button, whose
  pictures have colours nothing else on the screen has.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import combat_scene  # noqa: E402
import world_scene as scene  # noqa: E402
from world_scene import SECTOR, terrain  # noqa: E402

PX, PY = combat_scene.PLACE
HIT_TIME = 0.7  # seconds into the monster's swing
HURT_SCALE = 2.0
HURT_LENGTH = 2.0  # seconds: long enough to be caught by pictures on a loaded machine
TARGET_DIGIT = (255, 140, 0)  # orange
PLAYER_DIGIT = (230, 20, 20)  # red
SWING_REACH = 300  # the players' swing strikes this far around the character
HUNT_OFF = (250, 250, 0)      # the hunt button switched off: yellow
HUNT_ON = (0, 250, 250)       # and on: cyan
# The hunting ground: the character at HUNT_PLACE, the monster HUNT_REACH ahead of it
# (smaller y), the wall half way between, HUNT_WALL units either side of the straight way.
HUNT_PLACE = (PX + 3000, PY)
HUNT_REACH = 1000
HUNT_WALL = 400


def hunt_wall_cells():
    """The blocked cells (column, row of sector 1) of the hunting ground's wall."""
    hx, hy = HUNT_PLACE[0] - SECTOR, HUNT_PLACE[1] - SECTOR
    row = (hy - HUNT_REACH // 2) // 100
    return [(column, row) for column in range((hx - HUNT_WALL) // 100, (hx + HUNT_WALL) // 100)]


def write_walls(packed):
    """The corridor's walls (combat_scene), the hunting ground's wall and the pond's water
    flag, which a cast looks for."""
    rows = range((PY - combat_scene.CORRIDOR_AHEAD - SECTOR) // 100,
                 (PY + combat_scene.CORRIDOR_BACK - SECTOR) // 100)
    for i in range(2):
        for j in range(2):
            cells = scene.pond_attributes(i, j)
            if (i, j) == (1, 1):
                for column in combat_scene.wall_columns():
                    for row in rows:
                        cells[row * 256 + column] = 1
                for column, row in hunt_wall_cells():
                    cells[row * 256 + column] = 1
            terrain.put(packed, terrain.sector_dir(scene.VALE, i, j) + "attr.atr",
                        terrain.attr_file(cells))


def grown_clip(b, name):
    """Adds the clip `name`: the figure's root at HURT_SCALE times its size throughout."""
    doc = b.doc
    root = next(k for k, node in enumerate(doc["nodes"]) if node.get("name") == "root")
    times = b.floats("SCALAR", [0.0, HURT_LENGTH])
    doc["accessors"][times].update({"min": [0.0], "max": [HURT_LENGTH]})
    s = HURT_SCALE
    scales = b.floats("VEC3", [s, s, s, s, s, s])
    doc["animations"].append({
        "name": name,
        "samplers": [{"input": times, "output": scales, "interpolation": "LINEAR"}],
        "channels": [{"sampler": 0, "target": {"node": root, "path": "scale"}}]})


def write_figure(packed, models, race, clips, colour=None, grown=("DAMAGE",)):
    """combat_scene's figure for `race` with the grown clips `grown` (the hurt clip)."""
    def grow(b):
        for name in grown:
            grown_clip(b, name)

    combat_scene.write_figure(packed, models, race, clips, colour, grow)


DIGIT = '''Group Particle
{
  Group EmitterProperty
  {
    MaxEmissionCount 1
    CycleLength 5
    CycleLoopEnable 0
    EmitterShape 0
    EmittingDirection 0 0 0
    List TimeEventEmissionCountPerSecond
    {
      0 1000
    }
    List TimeEventLifeTime
    {
      0 5
    }
    List TimeEventEmittingVelocity
    {
      0 200
    }
    List TimeEventSizeX
    {
      0 60
    }
    List TimeEventSizeY
    {
      0 60
    }
    List TimeEventEmittingDirectionZ
    {
      0 1
    }
  }
  Group ParticleProperty
  {
    List TextureFiles
    {
      %(texture)s
    }
    SrcBlendType 5
    DestBlendType 6
    List TimeEventColorRed
    {
      0 1
    }
    List TimeEventColorGreen
    {
      0 1
    }
    List TimeEventColorBlue
    {
      0 1
    }
    List TimeEventAlpha
    {
      0 1
    }
  }
}
'''


def digit_picture(text, colour):
    """A bold `text` in `colour` on a clear square, as PNG bytes."""
    import io
    from PIL import Image, ImageDraw
    small = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(small)
    draw.text((1, 2), text, fill=colour + (255,))
    # Thick strokes: the text drawn again one pixel to the right.
    draw.text((2, 2), text, fill=colour + (255,))
    out = io.BytesIO()
    small.resize((64, 64), Image.NEAREST).save(out, "PNG")
    return out.getvalue()


def write_digits(packed):
    sets = (("target_", TARGET_DIGIT, "target"), ("damage_", PLAYER_DIGIT, "player"),
            ("damage_1_", PLAYER_DIGIT, "player"))
    for prefix, colour, kind in sets:
        for d in range(10):
            picture = "fx/digits/%s_%d.png" % (kind, d)
            terrain.put(packed, picture, digit_picture(str(d), colour))
            terrain.put(packed, "effects/damage/%s%d.mse" % (prefix, d),
                        DIGIT % dict(texture=picture))
    for name, colour, kind in (("target_miss", TARGET_DIGIT, "target"),
                               ("miss", PLAYER_DIGIT, "player")):
        picture = "fx/digits/%s_miss.png" % kind
        terrain.put(packed, picture, digit_picture("x", colour))
        terrain.put(packed, "effects/damage/%s.mse" % name, DIGIT % dict(texture=picture))


def write_rod(packed, models, number):
    """The weapon `number` as a fishing rod (the fixture sword's model)."""
    import greenman_scene
    greenman_scene.named(os.path.join(models, "greenman_sword.glb"),
                         os.path.join(packed, "items", "weapons"), "rod.glb")
    path = os.path.join(packed, "items", "items.txt")
    with open(path, "a", encoding="utf-8") as f:
        f.write("%d\tW\tfishing\trod.glb\t0\t9\n" % number)


def write_hunt_button(packed):
    """The world taskbar (its flat sprites, widened by the shop button, which brings the
    hunt button) and the hunt button's two pictures."""
    import taskbar_end_to_end as taskbar
    from PIL import Image
    # The system button's orange would pass for target digits and the community button's
    # purple for the monster: both turn blue here.
    blue = {taskbar.SYSTEM: (60, 60, 220), (90, 40, 150): (40, 90, 150)}
    sprites = [(name, w, h, blue.get(colour, colour)) for name, w, h, colour in taskbar.SPRITES]
    shop = ("game/taskbar/ex_gemshop_button_01", 32, 32, (120, 120, 120))
    taskbar.draw_taskbar(packed, sprites + [shop])
    for name, colour in (("menu_btn_auto", HUNT_OFF), ("menu_btn_auto_on", HUNT_ON)):
        Image.new("RGBA", (32, 32), colour + (255,)).save(
            os.path.join(packed, "ui", "pc", name + ".png"))


def write(packed, models):
    combat_scene.write(packed, models)
    write_walls(packed)
    # The players' figure casts with its swing, and a bite grows it as a blow does.
    swings = combat_scene.PLAYER_CLIPS["3_attack"] + ["FISHING/FISHING_THROW"]
    write_figure(packed, models, 1, dict(combat_scene.FIGURE_CLIPS, **{"3_attack": swings}),
                 grown=("DAMAGE", "FISHING/FISHING_REACT"))
    write_figure(packed, models, combat_scene.MONSTER_RACE,
                 dict(combat_scene.FIGURE_CLIPS, **combat_scene.MONSTER_CLIPS),
                 combat_scene.MONSTER)
    # The players' swings strike whatever stands within a sphere around the character
    # (hit id, kind, push, start, length, radius, centre); race 0 shares race 1's figure.
    hits = "".join("%s S %d 2 0 0.2 0.4 %d 0 0\n" % (clip, k + 1, SWING_REACH)
                   for k, clip in enumerate(combat_scene.PLAYER_CLIPS["3_attack"]))
    for race in (0, 1):
        terrain.put(packed, "races/%d/hits.txt" % race, hits)
    terrain.put(packed, "races/%d/attacks.txt" % combat_scene.MONSTER_RACE,
                "NORMAL_ATTACK 0 %s 0\n" % HIT_TIME)
    write_digits(packed)
    write_hunt_button(packed)


def is_target_digit(r, g, b):
    return r > 200 and 100 < g < 185 and b < 70


def is_player_digit(r, g, b):
    return r > 170 and g < 70 and b < 70
