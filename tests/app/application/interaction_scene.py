"""The game data of the world-interaction end-to-end script: the combat script's package
(the vale, the corridor, the magenta monster, the players' figure) with an NPC race drawn
in blue, a dropped item model per owner colour, the refusal's text and two effects: the
mark a click on open ground leaves and the finder arrow at the character's feet.

Everything the script clicks on stands inside the corridor, ahead of the character (the
camera looks towards smaller y).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import combat_scene  # noqa: E402
from world_scene import terrain  # noqa: E402

PX, PY = combat_scene.PLACE
NPC_RACE = 20016
NPC = (40, 60, 230)  # the NPC's body picture: blue
OWN_ITEM, STRANGER_ITEM = 27001, 27002
OWN_COLOUR = (40, 230, 230)       # the player's own stack: cyan
STRANGER_COLOUR = (250, 120, 0)  # a stranger's item: orange
REFUSAL = "No puedes recoger este objeto."

# Particles pushed out along the effect's own forward axis: a streak that shows which way
# the effect is turned.
STREAK = '''Group Particle
{
  Group EmitterProperty
  {
    MaxEmissionCount 200
    CycleLength 1
    CycleLoopEnable 1
    EmitterShape 0
    EmittingDirection 0 0 0
    List TimeEventEmissionCountPerSecond
    {
      0 300
    }
    List TimeEventLifeTime
    {
      0 0.6
    }
    List TimeEventEmittingVelocity
    {
      0 %(speed)s
    }
    List TimeEventSizeX
    {
      0 %(size)s
    }
    List TimeEventSizeY
    {
      0 %(size)s
    }
    List TimeEventEmittingDirection%(axis)s
    {
      0 1
    }
  }
  Group ParticleProperty
  {
    List TextureFiles
    {
      #white
    }
    SrcBlendType 5
    DestBlendType 2
    ColorOperationType 2
    List TimeEventColorRed
    {
      0 %(r)s
    }
    List TimeEventColorGreen
    {
      0 %(g)s
    }
    List TimeEventColorBlue
    {
      0 %(b)s
    }
    List TimeEventAlpha
    {
      0 1
      1 0.6
    }
  }
}
'''


def write_items(packed, models):
    import greenman_scene
    from PIL import Image
    def grown(b):
        # The shield is modelled in metres; a dropped item is about a knee high. The
        # positions themselves grow: a drop model is drawn without its node transforms.
        import struct
        for mesh in b.doc["meshes"]:
            for prim in mesh["primitives"]:
                accessor = b.doc["accessors"][prim["attributes"]["POSITION"]]
                view = b.doc["bufferViews"][accessor["bufferView"]]
                start = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
                stride = view.get("byteStride", 12)
                for k in range(accessor["count"]):
                    at = start + k * stride
                    xyz = struct.unpack_from("<3f", b.bin, at)
                    struct.pack_into("<3f", b.bin, at, *(v * 100 for v in xyz))
                for key in ("min", "max"):
                    if key in accessor:
                        accessor[key] = [v * 100 for v in accessor[key]]

    drops = os.path.join(packed, "items", "drops")
    for name, colour in (("own", OWN_COLOUR), ("stranger", STRANGER_COLOUR)):
        def dressed(b, picture=name + "_skin.png"):
            grown(b)
            for image in b.doc["images"]:
                image["uri"] = picture

        greenman_scene.named(os.path.join(models, "greenman_shield.glb"), drops, name + ".glb",
                             dressed)
        Image.new("RGBA", (8, 8), colour + (255,)).save(os.path.join(drops, name + "_skin.png"))
    table = "%d\tD\town.glb\n%d\tD\tstranger.glb\n" % (OWN_ITEM, STRANGER_ITEM)
    path = os.path.join(packed, "items", "items.txt")
    with open(path, "a", encoding="utf-8") as f:
        f.write(table)


# A dark disc that fades within half a second: nothing else on the screen is that dark, and
# it is gone before the next click.
MARK = '''Group Particle
{
  Group EmitterProperty
  {
    MaxEmissionCount 1
    CycleLength 0.5
    CycleLoopEnable 0
    EmitterShape 0
    List TimeEventEmissionCountPerSecond
    {
      0 1000
    }
    List TimeEventLifeTime
    {
      0 0.5
    }
    List TimeEventSizeX
    {
      0 40
    }
    List TimeEventSizeY
    {
      0 40
    }
  }
  Group ParticleProperty
  {
    List TextureFiles
    {
      #white
    }
    SrcBlendType 5
    DestBlendType 6
    ColorOperationType 2
    List TimeEventColorRed
    {
      0 0
    }
    List TimeEventColorGreen
    {
      0 0
    }
    List TimeEventColorBlue
    {
      0 0
    }
    List TimeEventAlpha
    {
      0 1
    }
  }
}
'''


def write_effects(packed):
    terrain.put(packed, "effects/pick.txt", "fx/pick_mark.txt\n")
    terrain.put(packed, "fx/pick_mark.txt", MARK)
    terrain.put(packed, "effects/npc_location_direction.txt", "fx/finder_arrow.txt\n")
    terrain.put(packed, "fx/finder_arrow.txt",
                STREAK % dict(axis="Y", speed="400", size="20", r="1", g="0", b="0"))


MONSTER_NAME = "Lobo gris"


def write_texts(packed):
    terrain.put(packed, "text/mob_names.txt",
                "%d\t%s\n" % (combat_scene.MONSTER_RACE, MONSTER_NAME))
    terrain.put(packed, "text/item_names.txt",
                "%d\tHierba roja\n%d\tPiedra\n" % (OWN_ITEM, STRANGER_ITEM))
    path = os.path.join(packed, "ui", "locale_game.txt")
    with open(path, "a", encoding="utf-8") as f:
        f.write("GAME_CANNOT_PICK_ITEM\t%s\n" % REFUSAL)


def write(packed, models):
    combat_scene.write(packed, models)
    combat_scene.write_figure(packed, models, NPC_RACE, combat_scene.FIGURE_CLIPS, NPC)
    write_items(packed, models)
    write_effects(packed)
    write_texts(packed)
