#!/usr/bin/python3
"""The main HUD's input in the world as a new user meets it, with the real program under an
X server (its own xvfb-run when there is no display) against the scripted game server.

The package is the HUD script's (flat-coloured taskbar and minimap art) with the first
skill's pictures in a flat colour and its texts.
The server teaches the character the first skill, puts it on the first quick slot and a
riding item in the bag.

1. The skill's picture shows in the first quick cell; the pointer on it brings its tip.
2. A right click on the cell uses the skill: the server gets "use_skill 1".
3. Ctrl+J uses the riding item of the bag (the character does not ride).
4. Keypad minus zooms the minimap out past the monsters' marks, which go; keypad plus
   brings them back.
5. Another player comes; a right click selects it, the board's first button (whisper)
   opens the whisper line (the taskbar's chat button hides; the line's own drawing is the
   chat panel's), and the typed line reaches the server as a whisper to it.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: hud_input_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import keys, pump, soon, until, wait_picture  # noqa: E402
import combat_scene  # noqa: E402
import hud_end_to_end as hud  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SKILL_ICON = (250, 40, 200)     # the first skill's picture, every grade
BOARD_BUTTON = (100, 100, 100)  # the target board's action buttons, drawn flat
SLOT = taskbar.SPRITES[3][3]    # an empty quick cell
MONSTER_MARK = (235, 22, 9)     # a monster on the minimap
RIDING_ITEM, RIDING_CELL = 71114, 5
PLAYER_VID, PLAYER_NAME = 9200, "Brisa"
PLAYER_AT = (scene.PX - 1000, scene.PY - 300)
LINE = "hola"


def draw_input_art(packed):
    from PIL import Image
    # The quick cell takes the desktop's sprite, the skill ring the picture file.
    kit_client.flat_sprites(packed, "hud_input_e2e",
                            [("skill/warrior/sword_spin_0%d" % g, 32, 32, SKILL_ICON)
                             for g in (1, 2, 3)])
    # The skill's texts: what its tip says.
    with open(os.path.join(packed, "ui", "skill_desc.txt"), "a", encoding="utf-8") as f:
        f.write("\t".join([str(combat_scene.SKILL), "Giro", "Giro maestro", "Giro supremo",
                           "Un giro de la espada contra todos alrededor.", "", ""]) + "\n")
    icons = os.path.join(packed, "ui", "skill_hd", "warrior")
    os.makedirs(icons, exist_ok=True)
    for grade in range(3):
        Image.new("RGBA", (32, 32), SKILL_ICON + (255,)).save(
            os.path.join(icons, "sword_spin_0%d.png" % (grade + 1)))


def bottom(image):
    w, h = image.size
    return (0, h - 80, w, h)


def light(image, box, floor=200):
    """Near-white pixels in the box: the text of a tip."""
    x0, y0, x1, y1 = (int(v) for v in box)
    x0, y0 = max(x0, 0), max(y0, 0)
    x1, y1 = min(x1, image.size[0]), min(y1, image.size[1])
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if min(image.getpixel((x, y))[:3]) >= floor)


def changed(image, before, box):
    """The pixels of the box that differ from `before`'s, on a grid of 2 px."""
    from PIL import ImageChops
    x0, y0, x1, y1 = (int(v) for v in box)
    box = (max(x0, 0), max(y0, 0), min(x1, image.size[0]), min(y1, image.size[1]))
    diff = ImageChops.difference(image.crop(box), before.crop(box)).convert("L")
    return sum(1 for y in range(0, diff.size[1], 2) for x in range(0, diff.size[0], 2)
               if diff.getpixel((x, y)) > 40)


def marks(image):
    """The monster marks' pixels on the minimap in the top right corner."""
    w, _ = image.size
    return len(hud.spots(image, MONSTER_MARK, (w - 160, 0, w, 150), 30))


def middle_of(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (min(xs), min(ys), max(xs), max(ys))


def give(server):
    step("the server teaches the first skill, puts it on quick slot 1 and a riding item in "
         "the bag")
    for order, answer in [("skills %d:1:0" % combat_scene.SKILL, "skills 1"),
                          ("quickslot 0 2 %d" % combat_scene.SKILL, "quickslot set 0"),
                          ("item_set 1 %d %d 1" % (RIDING_CELL, RIDING_ITEM),
                           "item set 1 %d" % RIDING_CELL)]:
        server.order(order)
        server.expect(answer, soon(30))


def quick_cell(c, server):
    step("the skill's picture in the first quick cell; the pointer on it shows its tip")
    image = wait_picture(c, lambda i: len(hud.spots(i, SKILL_ICON, bottom(i))) > 100,
                         "the skill's picture never showed on the quick bar", 30)
    x, y, (x0, y0, x1, y1) = middle_of(hud.spots(image, SKILL_ICON, bottom(image)))
    # The tip stands over the cell, clear of the figures in the middle of the screen.
    above = (x - 250, y0 - 240, x + 250, y0 - 2)
    c.move_pixel(x, y)
    shown = wait_picture(c, lambda i: changed(i, image, above) > 400,
                         "no tip over the quick cell under the pointer", 20)
    c.keep(shown, "hud_input_quick_tip")
    if light(shown, above, 160) < 30:
        fail("the quick cell's tip shows no text")
    # Off the cell the tip goes again.
    w, h = image.size
    c.move_pixel(w // 2, h // 3)
    wait_picture(c, lambda i: changed(i, image, above) < 40,
                 "the quick cell's tip stayed after the pointer left", 20)

    step("a right click on the quick cell uses the skill")
    start = len(server.seen)

    def used():
        return any(line.startswith("use_skill %d " % combat_scene.SKILL)
                   for line in server.seen[start:])

    world.right_click(c, x, y)
    until(server, used, "the skill's use after the right click", 20,
          lambda: world.right_click(c, x, y), every=4.0)
    c.keep(c.grab(), "hud_input_quick_used")
    c.move_pixel(w // 2, h // 3)


def mount_key(c, server):
    step("Ctrl+J uses the riding item of the bag")
    start = len(server.seen)
    used = "use_item 1 %d" % RIDING_CELL
    keys(c, "key", "ctrl+j")
    until(server, lambda: used in server.seen[start:], "the riding item's use after Ctrl+J",
          20, lambda: keys(c, "key", "ctrl+j"), every=4.0)


def zoom(c):
    step("keypad minus zooms the minimap out past the monsters' marks; keypad plus zooms "
         "back in")
    image = wait_picture(c, lambda i: marks(i) >= 2, "no monster mark on the minimap", 30)
    c.keep(image, "hud_input_minimap")

    def until_shown(key, test, what):
        deadline = soon(20)
        keys(c, "key", key)
        while True:
            image = c.grab()
            if test(image):
                return image
            if time.monotonic() > deadline:
                c.keep(image, "failed")
                fail(what)
            time.sleep(0.2)

    out = until_shown("KP_Subtract", lambda i: marks(i) == 0,
                      "the monster marks stayed on the minimap after keypad minus")
    c.keep(out, "hud_input_minimap_out")
    back = until_shown("KP_Add", lambda i: marks(i) >= 2,
                       "the monster marks never came back after keypad plus")
    c.keep(back, "hud_input_minimap_in")


def another_player(c, server):
    """The new player's point on the screen: what changed where it came."""
    from PIL import ImageChops
    before = c.grab()
    w, h = before.size
    for order, answer in [("player %d 0 %d %d" % ((PLAYER_VID,) + PLAYER_AT),
                           "player %d" % PLAYER_VID),
                          ("name %d %s" % (PLAYER_VID, PLAYER_NAME),
                           "named %d %s" % (PLAYER_VID, PLAYER_NAME))]:
        server.order(order)
        server.expect(answer, soon(30))
    # Left of the own character, the monster and the NPC, above the taskbar.
    box = (0, h // 4, w // 2 - 100, h - 90)

    def spot(image):
        diff = ImageChops.difference(image.crop(box), before.crop(box)).convert("L")
        points = [(x + box[0], y + box[1]) for y in range(0, diff.size[1], 2)
                  for x in range(0, diff.size[0], 2) if diff.getpixel((x, y)) > 40]
        return points if len(points) > 30 else None

    image = wait_picture(c, spot, "the other player never showed", 30)
    c.keep(image, "hud_input_player")
    x, y, (_, top, _, low) = middle_of(spot(image))
    return x, top + 0.7 * (low - top)


def whisper(c, server):
    step("another player; a right click selects it, the board's whisper button opens the "
         "whisper line and a typed line reaches the server")
    x, y = another_player(c, server)
    start = len(server.seen)
    target = "target %d" % PLAYER_VID
    world.right_click(c, x, y)
    until(server, lambda: target in server.seen[start:], "Target after the right click", 20,
          lambda: world.right_click(c, x, y))
    def board(i):
        """The buttons' pixels along the top, left of the minimap."""
        return hud.spots(i, BOARD_BUTTON, (0, 0, i.size[0] - 170, 100), 3)

    image = wait_picture(c, lambda i: len(board(i)) > 300,
                         "the player's board never showed its buttons", 20)
    c.keep(image, "hud_input_player_board")
    buttons = board(image)
    first = min(x for x, _ in buttons)
    row = [(bx, by) for bx, by in buttons if bx < first + 40]
    bx, by, _ = middle_of(row)
    world.click(c, bx, by)
    # The open line hides the taskbar's chat button, which tells that it opened; the
    # line itself is the chat panel's to draw.
    chat = taskbar.SPRITES[4][3]
    opened = wait_picture(c, lambda i: not taskbar.spot(i, chat, bottom(i)),
                          "the whisper line never opened", 20)
    c.keep(opened, "hud_input_whisper_line")
    # The program takes the keys in order: the line is typed before Return ends it.
    c.type(LINE)
    start = len(server.seen)
    sent = "whisper %s %s" % (PLAYER_NAME, LINE)
    c.key("Return")
    until(server, lambda: sent in server.seen[start:], "the whisper to %s" % PLAYER_NAME, 20)
    c.keep(c.grab(), "hud_input_whisper_sent")
    if any(line.startswith("chat ") for line in server.seen[start:]):
        fail("the whisper line also went out as a chat line: %s" % server.seen[start:])


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        hud.draw_hud_art(packed)
        draw_input_art(packed)

    def steps(c, server):
        world.place(c, server)
        give(server)
        quick_cell(c, server)
        mount_key(c, server)
        zoom(c)
        whisper(c, server)
        pump(server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
