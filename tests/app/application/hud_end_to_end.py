#!/usr/bin/python3
"""The main HUD in the world as a new user sees it, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server.

The package is the taskbar script's (the world interaction's with flat-coloured taskbar
sprites) with a flat-coloured picture "minimap.png" in every sector of the map, the
minimap's shortcut art (so the clock shows), the health gauge's fill and the death board's
buttons, and a monster table giving the monster level 7; "ping=1" is on.

1. The world with the taskbar and the minimap in the top right corner: its picture, the
   marks, the clock and the ping.
2. A right click on the monster selects it; with its health from the server the board
   shows at the top with its health bar.
3. The board's information button asks the server for the drops; the drop the server
   sends shows in a cell below the board.
4. The minimap's channel head unfolds the channel list; the third channel sends
   "/move_channel 3".
5. (With DEATH_SCREEN) the server kills the character with restart waits of 10 and 3 s:
   the desktop death board's restart here button, clicked during the wait, sends
   "/restart_here" to the server.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: hud_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import pump, soon, until, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402
import world_scene  # noqa: E402
from world_scene import terrain  # noqa: E402

# Steps whose product pieces are not in the program yet; each turns on when its piece is.
DEATH_SCREEN = True   # the desktop death board with its restart buttons

MAP = (150, 200, 60)          # every sector's minimap picture
HP_FILL = (128, 255, 0)       # the red gauge's fill
CHANNEL = kit_client.COLOURS["win_button"]  # the channel list's buttons
DEATH_READY = (250, 120, 120)  # the death board's available button
DEATH_WAIT = (120, 120, 250)   # and one still waiting
SPRITES = [("pattern/gauge_red", 8, 8, HP_FILL),
           ("game/minimapa/dungeon_0", 24, 24, (90, 90, 90)),
           ("public/xlarge_button_01", 180, 25, DEATH_READY),
           ("public/xlarge_button_03", 180, 25, DEATH_WAIT)]
LEVEL = 7
MONSTER_RACE = 102  # the race world_interaction_end_to_end.place gives the monster
SELF_VID = 500  # the vid the scripted core gives the character
DROP_ITEM = 27001


def draw_hud_art(packed):
    """The sprites above, a picture per sector and the monster table."""
    from PIL import Image
    import io
    kit_client.flat_sprites(packed, "hud_e2e", SPRITES)
    picture = io.BytesIO()
    Image.new("RGB", (32, 32), MAP).save(picture, "PNG")
    for i in range(2):
        for j in range(2):
            terrain.put(packed, terrain.sector_dir(world_scene.VALE, i, j) + "minimap.png",
                        picture.getvalue())
    os.makedirs(os.path.join(packed, "text"), exist_ok=True)
    with open(os.path.join(packed, "text", "mob_table.txt"), "a") as f:
        f.write("%d %d 1\n" % (MONSTER_RACE, LEVEL))


def spots(image, colour, box, slack=12):
    """The pixels of `colour` in box (x0, y0, x1, y1), on a grid of 2 px."""
    x0, y0, x1, y1 = (max(int(v), 0) for v in box)
    x1, y1 = min(x1, image.size[0]), min(y1, image.size[1])
    return [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2)
            if all(abs(a - b) <= slack for a, b in zip(image.getpixel((x, y))[:3], colour))]


def green_text(image, box):
    """The pixels of the frame-rate line's light green (thin text: every pixel)."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               for r, g, b in [image.getpixel((x, y))[:3]] if g > 170 and g > max(r, b) + 40)


def top_right(image):
    w, _ = image.size
    return (w - 300, 0, w, 320)


def top_middle(image):
    w, _ = image.size
    return (w // 4, 0, 3 * w // 4, 90)


def minimap(c):
    step("the world, the taskbar and the minimap with its picture, clock and ping")
    # The frame rate and a ping under 80 ms are both written in the light green, after
    # the first half second of counting.
    def shown(i):
        w, _ = i.size
        return (len(spots(i, MAP, top_right(i))) > 400
                and green_text(i, (w - 300, 190, w, 230)) > 40
                and taskbar.spot(i, taskbar.SYSTEM, taskbar.bottom_right(i)))

    image = wait_picture(c, shown, "the minimap's picture, its frame rate and ping and the "
                         "taskbar never showed together")
    c.keep(image, "hud_world")
    hits = spots(image, MAP, top_right(image))
    xs = [x for x, _ in hits]
    ys = [y for _, y in hits]
    # The circle's width is 124 units of the HUD's scale.
    scale = (max(xs) - min(xs) + 2) / 124.0
    if not 0.7 < scale < 2.5:
        fail("the minimap's circle is %d px wide" % (max(xs) - min(xs)))
    left = (min(xs) + max(xs)) / 2 - 68 * scale
    if abs((min(ys) + max(ys)) / 2 - 69 * scale) > 6:
        fail("the minimap's circle is not at the top right corner (%s)" % ((min(ys), max(ys)),))
    return left, scale


def monster_spot(c):
    """The monster on the screen above the taskbar, whose community button shares its
    colour test."""
    def spot(image):
        w, h = image.size
        return world.colour_spot(image.crop((0, 0, w, h - 80)), world.is_monster)

    image = wait_picture(c, spot, "the monster never showed", 30)
    return spot(image)[0]


def target_board(c, server):
    step("a right click on the monster; its health from the server: the board at the top")
    start = len(server.seen)
    world.right_click(c, *monster_spot(c))
    until(server, lambda: "target %d" % world.MONSTER_VID in server.seen[start:],
          "Target after the right click", 20, lambda: world.right_click(c, *monster_spot(c)))
    server.order("target_hp %d 80" % world.MONSTER_VID)
    server.expect("target_hp %d" % world.MONSTER_VID, soon(30))
    image = wait_picture(c, lambda i: len(spots(i, HP_FILL, top_middle(i))) > 20,
                         "the target board never showed with its health", 30)
    c.keep(image, "hud_board")
    fill = spots(image, HP_FILL, top_middle(image))
    return min(x for x, _ in fill), min(y for _, y in fill)


def drops(c, server, board, scale):
    step("the information button asks for the drops; the drop shows below the board")
    fill_x, fill_y = board
    # The health gauge starts 200 units left of the board's right edge and fills from 12
    # units into it; the button's box is 22 units wide, 56 units left of that edge, on
    # the board's top (10 units down).
    right = fill_x - 12 * scale + 200 * scale
    x, y = right - 45 * scale, 18 * scale
    start = len(server.seen)

    def asked():
        return any(line == "target_info %d" % world.MONSTER_VID for line in server.seen[start:])

    world.click(c, x, y)
    until(server, asked, "the target-information request", 20, lambda: world.click(c, x, y))
    server.order("target_drop %d %d %d 3" % (world.MONSTER_VID, MONSTER_RACE, DROP_ITEM))
    server.expect("target_drop %d" % DROP_ITEM, soon(30))
    w, h = c.grab().size
    below = (0, fill_y + 30 * scale, w, h // 2)
    image = wait_picture(c, lambda i: len(spots(i, taskbar.SPRITES[3][3], below)) > 100,
                         "the drop's cell never showed below the board", 30)
    c.keep(image, "hud_drops")


def channels(c, server, place):
    step("the minimap's channel head unfolds the list; the third channel moves there")
    left, scale = place
    head = (left + 70 * scale, 147 * scale)
    world.click(c, *head)
    listed = (left, 150 * scale, left + 136 * scale, 320 * scale)
    image = wait_picture(c, lambda i: len(spots(i, CHANNEL, listed, 4)) > 300,
                         "the channel list never unfolded", 20)
    c.keep(image, "hud_channels")
    # Without the shortcut art's observer line the list starts 222 units down.
    third = (left + (39 + 30) * scale, (222 + 44 + 10) * scale)
    start = len(server.seen)

    def moved():
        return "chat /move_channel 3" in server.seen[start:]

    world.click(c, *third)
    until(server, moved, "\"/move_channel 3\" after the channel press", 20)


def death(c, server):
    step("the server kills the character with waits of 10 and 3 s: restart here, clicked"
         " during the wait, reaches the server")
    server.order("dead %d 10 3" % SELF_VID)
    server.expect("dead %d" % SELF_VID, soon(30))
    killed = time.monotonic()

    def buttons(i):
        box = (0, 0, i.size[0] // 2, i.size[1] // 2)
        return spots(i, DEATH_READY, box) + spots(i, DEATH_WAIT, box)

    image = wait_picture(c, lambda i: len(buttons(i)) > 200, "the death board never showed", 30)
    c.keep(image, "hud_death")
    # Restart here is the upper of the two buttons, waiting or not.
    hits = buttons(image)
    top = min(y for _, y in hits)
    row = [x for x, y in hits if y <= top + 4]
    x, y = sum(row) / len(row), top + 8
    start = len(server.seen)
    world.click(c, x, y)
    until(server, lambda: "chat /restart_here" in server.seen[start:],
          "\"/restart_here\" after the click", 20, lambda: world.click(c, x, y))
    if time.monotonic() - killed >= 10:
        fail("the restart was asked for only after the 10 s wait had run out")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        draw_hud_art(packed)

    def steps(c, server):
        world.place(c, server)
        place = minimap(c)
        board = target_board(c, server)
        drops(c, server, board, place[1])
        channels(c, server, place)
        if DEATH_SCREEN:
            death(c, server)
        pump(server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, "ping=1\n"), world.SETTINGS, write, steps)

if __name__ == "__main__":
    world_session.main(run)
