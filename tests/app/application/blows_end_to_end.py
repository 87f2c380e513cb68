#!/usr/bin/python3
"""Blows land when they are seen to land, as a new user would see it, with the real program
under an X server (its own xvfb-run when there is no display) against the scripted game
server program, which words the movement, attack, target, item use and fishing packets it
receives and sends attack orders, damage reports, affects and fishing events on orders.

The package is the combat script's with hurt clips that grow a figure to twice its size,
the monster's swing timing, damage digits in their own colours, a wall on a hunting ground
and the hunt button's pictures (blow_scene.py); show_damage is on.

1. The server grants the premium affect 706. The character stands in the corridor with
   the magenta monster just ahead. Holding Space swings at it (the server gets attacks on
   it); the server reports damage on the monster: orange digits rise over it.
   The report lands at once: the monster flinches (its hurt clip grows it).
2. The server orders the monster's swing and at once reports damage on the character:
   the blow is held until the swing is seen to hit (HIT_TIME into it), then red digits
   rise over the character and its hurt clip plays (the figure grows), never before.
3. A second player swings at another monster beside it: the victim flinches (its hurt
   clip: the monster's picture grows) (OTHERS_BLOWS).
4. On the hunting ground a row of blocked cells stands between the character and a
   monster. The hunt button switches automatic hunting on: the character walks around the
   wall (no reported way crosses a blocked cell), fights the monster, picks up its loot
   once it died, and stops when the server ends the affect 706: the button switches off
   and the chat says "Autocaza detenida." (AUTO_HUNT; the chat line CHAT_LINES).
5. With a fishing rod, facing the pond, Space casts (the server gets Fishing); the
   server's bite plays the bite clip (FISHING).
Screenshots go into the folder named as the third argument, else a temporary one.

usage: blows_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import blow_scene as scene  # noqa: E402
import combat_end_to_end as combat  # noqa: E402
from combat_end_to_end import hold, let_go, soon, until, wait_picture, words  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as interaction  # noqa: E402
from world_interaction_end_to_end import click, colour_spot, quiet_for  # noqa: E402
import world_scene  # noqa: E402

# Steps whose product pieces are not in the program yet; each turns on when its piece is.
OTHERS_BLOWS = True  # another player's swing makes its victim flinch
AUTO_HUNT = True      # the hunt button, the walk around the wall, loot, the stop on 706
FISHING = True       # a cast with the rod and the bite's clip
# The chat's lines on the screen: the hunt's stop line lands in the chat log, which nothing
# draws yet; the stop shows meanwhile as the hunt button switching off.
CHAT_LINES = False

USER, PASSWORD, NAME = "lucha", "Clave-5c3b", "Alda"
SETTINGS = "fov 1\ntrees 1\nshadows 2\nshow_damage 1\n"
SELF_VID = 500  # the vid the scripted core gives the character
PX, PY = scene.PX, scene.PY
MONSTER_VID, VICTIM_VID, OTHER_VID, PREY_VID, LOOT_VID = 7001, 7002, 7101, 7003, 8101
MONSTER_AT = (PX - 40, PY - 360)
# The second player and its victim, ahead and to the right: on the screen's right half.
OTHER_AT, VICTIM_AT = (PX + 1300, PY - 1000), (PX + 1100, PY - 1000)
PREMIUM = 706
LOOT_ITEM = 27001
ROD = 27400  # a fishing rod's weapon number


# --- the screen ------------------------------------------------------------

def count(image, test, box=None):
    """The pixels `test(r, g, b)` holds for in `box` (the whole picture when None), on a grid
    of 2 px."""
    from PIL import Image
    small = image.resize((image.size[0] // 2, image.size[1] // 2), Image.NEAREST)
    pixels = small.load()
    x0, y0, x1, y1 = [v // 2 for v in (box or (0, 0) + image.size)]
    return 4 * sum(1 for y in range(max(y0, 0), min(y1, small.size[1]))
                   for x in range(max(x0, 0), min(x1, small.size[0])) if test(*pixels[x, y]))


def above(spot, width=440):
    """The column of the screen over a figure whose lower body is at `spot`."""
    x, y = spot
    return (int(x - width / 2), 0, int(x + width / 2), int(y + 40))


# A grown figure covers about four times its picture; a clip's first frames are blended
# from the last clip, so less counts, but not a fluctuation of the standing figure.
GROWN = 2.0


def figure_pixels(image):
    """The players' figure's bright green in the middle of the screen, where the camera
    keeps the character."""
    width, height = image.size
    return count(image, lambda r, g, b: g > 150 and g > r + 40 and g > b + 60,
                 (width // 2 - 250, height // 2 - 350, width // 2 + 250, height // 2 + 150))


def steady(c, measure, what, seconds=30):
    """Waits until `measure(picture)` stays within a tenth for longer than a hurt clip
    lasts; its last value."""
    deadline, since, first = soon(seconds), time.monotonic(), None
    while True:
        value = measure(c.grab())
        if first is None or abs(value - first) > 0.1 * max(first, 1):
            first, since = value, time.monotonic()
        elif time.monotonic() - since > scene.HURT_LENGTH + 0.5:
            return value
        if time.monotonic() > deadline:
            fail("%s never came to rest" % what)


def grabbed(c):
    """A picture and the time its grab ended: what it shows was drawn before then."""
    image = c.grab()
    return image, time.monotonic()


# --- the steps ---------------------------------------------------------------

def place(c, server):
    step("the premium affect, the character in the corridor, the monster just ahead")
    server.expect("login " + USER, soon(60))
    server.expect("in game " + NAME, soon(60))
    c.wait_log("I network: in game as " + NAME, 30)
    orders = [("stand %d %d" % (PX, PY), "stood %d %d" % (PX, PY)),
              ("own_name " + NAME, "named " + NAME),
              ("affect_add %d 0 0 3600" % PREMIUM, "affect added %d" % PREMIUM),
              ("monster %d %d %d %d" % ((MONSTER_VID, scene.combat_scene.MONSTER_RACE)
                                        + MONSTER_AT), "monster %d" % MONSTER_VID)]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))
    c.wait_log("terrain: acc_vale loaded", 60)
    image = wait_picture(c, lambda i: figure_pixels(i) > 200 and
                         colour_spot(i, interaction.is_monster),
                         "the figure and the monster never showed together")
    c.keep(image, "blows_start")


def digits_over_target(c, server):
    step("Space swings at the monster; its damage report raises orange digits over it")
    # A short run turns the character towards the monster, ahead.
    combat.tap_walk(c, server)
    quiet_for(server, ("move",), 1.0)
    start = len(server.seen)

    def struck():
        return any(m[1] == MONSTER_VID for _, m in words(server, "attack", start))

    hold(c, server, ["space"], struck, "an attack on the monster while Space is held")
    let_go(c, server, ["space"], lambda: True, "Space let go")
    quiet_for(server, ("combo", "attack", "move"), 1.5)
    targets = [m for _, m in words(server, "target", start)]
    before = c.grab()
    (mx, my), _ = colour_spot(before, interaction.is_monster)
    box = above((mx, my))
    if count(before, scene.is_target_digit, box) > 20:
        fail("orange over the monster before any report")
    # The swings' own flinches end first.
    standing = steady(c, lambda i: count(i, interaction.is_monster), "the monster's picture")
    server.order("damage %d 1 4321" % MONSTER_VID)
    server.expect("damage %d 4321" % MONSTER_VID, soon(30))
    # The report on the monster lands at once: it flinches (its hurt clip grows it).
    flinched = wait_picture(c, lambda i: count(i, interaction.is_monster) > GROWN * standing,
                            "the monster did not flinch on its damage report", 20)
    c.keep(flinched, "target_flinched")
    print("target: the monster's picture grew from %d to %d pixels on its report; "
          "targets sent %s" % (standing, count(flinched, interaction.is_monster), targets))
    image = wait_picture(c, lambda i: count(i, scene.is_target_digit, box) > 60,
                         "no damage digits over the monster after its report", 20)
    c.keep(image, "target_digits")
    print("target digits: %d orange pixels over the monster at %.0f,%.0f"
          % (count(image, scene.is_target_digit, box), mx, my))
    # None over the character: the report was on the monster.
    if count(image, scene.is_player_digit) > 40:
        fail("red digits showed for a report on the monster")
    return standing


def monster_blow_lands(c, server, monster_standing):
    step("the monster's swing; the report on the character lands when the swing hits")
    # Wait for the target digits to fade and the figure to stand as it does.
    wait_picture(c, lambda i: count(i, scene.is_target_digit) < 20,
                 "the target's digits never faded", 30)
    wait_picture(c, lambda i: count(i, interaction.is_monster) < 1.2 * monster_standing,
                 "the monster's flinch never ended", 30)
    standing = steady(c, figure_pixels, "the character's figure")
    stops = words(server, "stop")
    x, y = stops[-1][1][:2] if stops else (PX, PY)
    facing = math.degrees(math.atan2(x - MONSTER_AT[0], y - MONSTER_AT[1])) % 360
    sent = time.monotonic()
    server.order("swing %d %d %d %d" % (MONSTER_VID, MONSTER_AT[0], MONSTER_AT[1], facing))
    server.order("damage %d 1 37" % SELF_VID)
    early, landed, grown = [], None, None
    deadline = soon(20)
    while landed is None or grown is None:
        if time.monotonic() > deadline:
            fail("the blow on the character never showed (digits %s, hurt clip %s; figure %d)"
                 % (landed is not None, grown is not None, standing))
        image, at = grabbed(c)
        red = count(image, scene.is_player_digit)
        figure = figure_pixels(image)
        if red > 40 and landed is None:
            landed = (image, at, red)
        if figure > GROWN * standing and grown is None:
            grown = (image, at, figure)
        if (red > 40 or figure > GROWN * standing) and at < sent + scene.HIT_TIME - 0.05:
            early.append((round(at - sent, 2), red, figure))
    server.expect("swing %d" % MONSTER_VID, soon(10))
    server.expect("damage %d 37" % SELF_VID, soon(10))
    c.keep(grown[0], "player_hurt")
    c.keep(landed[0], "player_digits")
    print("monster blow: hurt clip %.2f s, digits %.2f s (%d red) after the order (figure %d "
          "-> %d pixels), hit time %.2f s" % (grown[1] - sent, landed[1] - sent, landed[2],
                                              standing, grown[2], scene.HIT_TIME))
    if early:
        fail("the blow showed before the swing's hit time: %s" % early)


def victim_flinches(c, server):
    step("a second player swings at another monster: the victim flinches")
    orders = [("player %d 1 %d %d" % ((OTHER_VID,) + OTHER_AT), "player %d" % OTHER_VID),
              ("monster %d %d %d %d" % ((VICTIM_VID, scene.combat_scene.MONSTER_RACE)
                                        + VICTIM_AT), "monster %d" % VICTIM_VID)]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))

    def far_monster(image):
        """The victim's magenta, on the right of the screen, clear of the near monster."""
        width, height = image.size
        return count(image, interaction.is_monster, (width // 2 + 60, 0, width, height))

    before = wait_picture(c, lambda i: far_monster(i) > 40, "the victim never showed", 30)
    # The character's and the monster's hurt clips have ended.
    steady(c, figure_pixels, "the character's figure")
    standing = steady(c, far_monster, "the victim's picture")
    facing = math.degrees(math.atan2(VICTIM_AT[0] - OTHER_AT[0], VICTIM_AT[1] - OTHER_AT[1]))
    server.order("swing %d %d %d %d" % ((OTHER_VID,) + OTHER_AT + (facing % 360,)))
    server.expect("swing %d" % OTHER_VID, soon(30))
    image = wait_picture(c, lambda i: far_monster(i) > GROWN * standing,
                         "the other player's victim did not flinch", 15)
    c.keep(before, "victim_before")
    c.keep(image, "victim_flinched")
    print("flinch: the victim's picture grew from %d to %d pixels" % (standing, far_monster(image)))


# The straight line between two reports only stands for the frames' steps between them:
# round a wall's end it may graze the corner cell by a few units (the way's corners are
# dropped 60 units short and its lines tested every 30), which is no walk through the wall.
GRAZE = 20


def in_wall(x, y, wall, margin=0):
    """Whether (x, y) lies in the wall (cells of sector 1) deeper than `margin`: the square
    of that half side around it is all blocked."""
    def blocked(px, py):
        s = world_scene.SECTOR
        return (int((px - s) // 100), int((py - s) // 100)) in wall
    return all(blocked(x + dx, y + dy) for dx in (-margin, margin) for dy in (-margin, margin))


def crosses_wall(a, b, wall):
    """Whether the report `b` stands in the wall, or the straight way from `a` to it passes
    through a blocked cell deeper than a graze."""
    if in_wall(b[0], b[1], wall):
        return True
    steps = max(int(math.hypot(b[0] - a[0], b[1] - a[1]) / 5), 1)
    return any(in_wall(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps,
                       wall, GRAZE) for k in range(steps + 1))


def is_hunt_off(r, g, b):
    return r > 220 and g > 220 and b < 60


def is_hunt_on(r, g, b):
    return r < 60 and g > 220 and b > 220


def is_stop_text(r, g, b):
    # The chat colour of the hunt's stop line, 0xFFC8C8.
    return r > 235 and 180 < g < 220 and 180 < b < 220


def auto_hunt(c, server):
    step("the hunt button: around the wall, the fight, the loot and the stop on 706's end")
    hx, hy = scene.HUNT_PLACE
    prey = (hx, hy - scene.HUNT_REACH)
    # The earlier fights end: their monsters fall, so the hunt's choice is the prey, not
    # the monster still targeted from the first step.
    orders = [("dead %d" % vid, "dead %d" % vid) for vid in (MONSTER_VID, VICTIM_VID)]
    orders += [("stand %d %d" % (hx, hy), "stood %d %d" % (hx, hy)),
              ("monster %d %d %d %d" % ((PREY_VID, scene.combat_scene.MONSTER_RACE) + prey),
               "monster %d" % PREY_VID)]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))
    image = wait_picture(c, lambda i: colour_spot(i, is_hunt_off), "the hunt button never showed")
    (bx, by), _ = colour_spot(image, is_hunt_off)
    start = len(server.seen)
    click(c, bx, by)
    switched = wait_picture(c, lambda i: colour_spot(i, is_hunt_on),
                            "the hunt button did not switch on", 15)
    c.keep(switched, "hunt_on")

    def fought():
        return any(m[1] == PREY_VID for _, m in words(server, "attack", start))

    until(server, fought, "an attack on the hunted monster", 60)
    wall = set(scene.hunt_wall_cells())
    places = [(hx, hy)] + [tuple(m[:2]) for _, m in words(server, "move", start)]
    crossing = [(a, b) for a, b in zip(places, places[1:]) if crosses_wall(a, b, wall)]
    if crossing:
        fail("the hunt's way crossed the wall: %s" % crossing)
    if not any(abs(p[0] - hx) >= scene.HUNT_WALL for p in places):
        fail("the hunt never walked around the wall's end: %s" % places)
    c.keep(c.grab(), "hunt_fight")
    # The monster dies and leaves its loot, the character's own.
    for order, answer in (("dead %d" % PREY_VID, "dead %d" % PREY_VID),
                          ("item %d %d 1 %d %d %s" % ((LOOT_VID, LOOT_ITEM) + prey + (NAME,)),
                           "item %d" % LOOT_VID)):
        server.order(order)
        server.expect(answer, soon(30))
    until(server, lambda: words(server, "pickup", start), "the hunt picking up its loot", 40)
    if [m for _, m in words(server, "pickup", start)] != [[LOOT_VID]]:
        fail("the hunt should pick up %d once: %s" % (LOOT_VID, server.seen[start:]))
    server.order("item_gone %d" % LOOT_VID)
    server.expect("gone %d" % LOOT_VID, soon(30))
    before = c.grab()
    server.order("affect_remove %d 0" % PREMIUM)
    server.expect("affect removed %d" % PREMIUM, soon(30))
    width, height = before.size
    chat = (0, height // 2, width // 2, height)
    stopped = wait_picture(c, lambda i: colour_spot(i, is_hunt_off),
                           "the hunt button did not switch off when the affect ended", 20)
    if CHAT_LINES:
        stopped = wait_picture(
            c, lambda i: count(i, is_stop_text, chat) > count(before, is_stop_text, chat) + 30,
            "no \"Autocaza detenida.\" after the premium affect ended", 20)
    c.keep(stopped, "hunt_stopped")
    quiet_for(server, ("move", "attack", "combo"), 2.0)


def fishing(c, server):
    step("with a rod facing the pond Space casts; the server's bite plays its clip")
    vx, vy = world_scene.VALE_PLACE
    # At the pond's near edge (the pond lies ahead, towards smaller y).
    fx, fy = vx, vy - 1300
    for order, answer in (("stand %d %d" % (fx, fy), "stood %d %d" % (fx, fy)),
                          ("wield %d %d" % (SELF_VID, ROD), "wielded %d %d" % (SELF_VID, ROD))):
        server.order(order)
        server.expect(answer, soon(30))
    quiet_for(server, ("move",), 1.0)
    start = len(server.seen)
    hold(c, server, ["space"], lambda: words(server, "fishing", start),
         "the cast's Fishing packet while Space is held")
    let_go(c, server, ["space"], lambda: True, "Space let go")
    # The packet's direction counts steps of 5 degrees; the cast's event sends it back.
    direction = words(server, "fishing", start)[0][1][0]
    r = math.radians(direction * 5 + 2.5)
    x0, x1, y0, y1 = world_scene.POND
    if not (x0 <= fx + 600 * math.sin(r) < x1 and y0 <= fy + 600 * math.cos(r) < y1):
        fail("the cast went to %d degrees, away from the pond" % (direction * 5))
    server.order("fishing_event 0 %d %d" % (SELF_VID, direction))
    server.expect("fishing sent 0", soon(30))
    cast = c.grab()
    c.keep(cast, "fishing_cast")
    standing = figure_pixels(cast)
    server.order("fishing_event 2 %d 0" % SELF_VID)
    server.expect("fishing sent 2", soon(30))
    # The bite's clip is the grown figure of the scene's FISHING/FISHING_REACT.
    bite = wait_picture(c, lambda i: figure_pixels(i) > GROWN * standing,
                        "the bite's clip never played", 15)
    c.keep(bite, "fishing_bite")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        if FISHING:
            scene.write_rod(packed, models, ROD)

    def steps(c, server):
        place(c, server)
        monster_standing = digits_over_target(c, server)
        monster_blow_lands(c, server, monster_standing)
        if OTHERS_BLOWS:
            victim_flinches(c, server)
        if AUTO_HUNT:
            auto_hunt(c, server)
        if FISHING:
            fishing(c, server)

    world_session.play(program, server_program, root, shots, (USER, PASSWORD, ""), SETTINGS,
                       write, steps)

if __name__ == "__main__":
    world_session.main(run)
