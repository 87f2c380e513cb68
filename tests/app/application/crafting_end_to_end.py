#!/usr/bin/python3
"""The cube, the crafting window, the sixth-and-seventh bonus window and the switchbot as a
new user meets them, with the real program under an X server (its own xvfb-run when there
is no display) against the scripted game server, which speaks the cube's command words,
opens the crafting window with a recipe, opens the bonus window and tells the switchbot's
largest bonus values.

The package is the items script's (flat-colour art; the bag grid comes from its potion,
belt and sword) with flat pictures for the cube's board, the crafting window's slot board, the bonus window's
registration slot and the game menu's switchbot icon. The script reads the cube's place
and scale from its recipe's reward icon, the crafting and bonus windows' from their
pictures, and the switchbot's from the screen's middle at the crafting window's scale.

1. "cube open": the window asks "/cube r_info"; the server's "r_list" asks the first block
   of recipes, its "m_info" fills it. The recipe's material clicked sends "/cube add" of
   the bag's potions into the grid's first cell, which shows them; OK sends "/cube make";
   cancel "/cube close".
2. The server opens the crafting window with one recipe: the recipe clicked, "+" twice and
   OK send the craft packet with the amount 3; cancel closes it at the server.
3. The server opens the bonus window: the sword (five bonuses) double-clicked registers it,
   add asks, yes sends the bonus packet with the sword's cell and no support item.
4. The taskbar's menu button and the menu's switchbot entry open the switchbot: the spear
   selected in the bag and slot 1 pressed move it into the switchbot; a wanted bonus chosen
   from its row's chooser, start sends the start packet with that bonus for slot 1 (its
   pairs checked against Python's struct.pack).
Screenshots go into the folder named as the third argument, else a temporary one.

usage: crafting_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "features", "items"))
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import inventory_end_to_end as inv  # noqa: E402
import items_end_to_end as items  # noqa: E402
import kit_client  # noqa: E402
import sash_soul_end_to_end as sash  # noqa: E402
import shop_search_end_to_end as shop  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SWORD, POTION, SPEAR, BELT = inv.SWORD, inv.POTION, inv.SPEAR, inv.BELT
CUBE_BG = (70, 20, 90)           # "new_cube_bg", the cube's board (drawn before the recipes)
CRAFT_SLOTS = (20, 100, 60)      # "ui/hud/cube/slot_bg" at 334, 36 (316 x 138)
REGIST = (150, 120, 20)          # "ui/hud/attr67/regist_slot" at 60, 68 (44 x 107)
MENU_ICON = (255, 0, 120)        # "ui/hud/menu_switchbot"
SWITCH_SET, BONUS, LARGEST = 0, 1, 2000     # weapons are set 0: bonus 1 up to 2000


def write(packed, models):
    from PIL import Image
    items.write(packed, models)
    kit_client.flat_sprites(packed, "crafting_e2e", [("new_cube_bg", 285, 521, CUBE_BG)])
    hud = os.path.join(packed, "ui", "hud")
    for folder, name, size, colour in (("cube", "slot_bg", (316, 138), CRAFT_SLOTS),
                                       ("attr67", "regist_slot", (44, 107), REGIST),
                                       ("", "menu_switchbot", (64, 64), MENU_ICON)):
        os.makedirs(os.path.join(hud, folder), exist_ok=True)
        Image.new("RGBA", size, colour + (255,)).save(os.path.join(hud, folder, name + ".png"))


def give(server):
    step("the server fills page I and gives the character money")
    for cell, vnum, count in items.BAG:
        server.order("bag_item %d %d %d" % (cell, vnum, count))
        server.expect("bag item %d" % cell, soon(30))
    server.order("point POINT_GOLD 1234567")
    server.expect("point POINT_GOLD 1234567", soon(30))


class Frame:
    """A window's corner and scale read from one of its flat pictures (or icons) drawn at
    (u, v) units and `width` units wide."""

    def __init__(self, image, colour, u, v, width, near=None):
        rough = near or shop.pixels(image, colour)
        if len(rough) < 50:
            fail("no picture of colour %s" % (colour,))
        x0, y0, x1, y1 = shop.bounds(rough)
        exact = shop.pixels(image, colour, (x0 - 2, y0 - 2, x1 + 3, y1 + 3), stride=1)
        x0, y0, x1, y1 = shop.bounds(exact)
        self.s = (x1 - x0 + 1) / float(width)
        self.x, self.y = x0 - u * self.s, y0 - v * self.s

    def at(self, u, v):
        return int(self.x + u * self.s), int(self.y + v * self.s)


class Centred(Frame):
    def __init__(self, x, y, s):
        self.x, self.y, self.s = x, y, s


def seen_since(server, start, line):
    return line in server.seen[start:]


def press(c, server, frame, u, v, line, what):
    start = len(server.seen)
    world.click(c, *frame.at(u, v))
    until(server, lambda: seen_since(server, start, line), what, 20)


def cube(c, server):
    step('"cube open": "/cube r_info", the server\'s "r_list" and "m_info"')
    before = set(shop.pixels(c.grab(), inv.BELT_COLOUR))
    start = len(server.seen)
    server.order("command cube open 0")
    until(server, lambda: seen_since(server, start, "chat /cube r_info"), "the cube's r_info", 20)
    server.order("command cube r_list 0 1 %d,1" % BELT)
    until(server, lambda: seen_since(server, start, "chat /cube r_info 0 1"),
          "the first block's r_info", 20)
    server.order("command cube m_info 0 1 %d,2/5000" % POTION)
    server.expect("command sent cube m_info 0 1 %d,2/5000" % POTION, soon(20))

    def reward(i):
        return [p for p in shop.pixels(i, inv.BELT_COLOUR) if p not in before]

    # The board shows at once; the recipe only once "m_info" came.
    opened = wait_picture(c, lambda i: len(reward(i)) > 100, "the cube never showed its recipe", 30)
    c.keep(opened, "cube_open")
    # The reward (a belt, one cell high) sits at 25, 73 units, 32 wide.
    f = Frame(opened, inv.BELT_COLOUR, 25, 73, 32, near=reward(opened))

    step('the recipe\'s material clicked: "/cube add" of the potions into the first cell')
    press(c, server, f, 82 + 16, 41 + 48, "chat /cube add 0 0", "the material's /cube add")
    grid = (f.at(14, 364), f.at(14 + 32, 364 + 32))
    filled = wait_picture(c, lambda i: len(shop.pixels(i, inv.POTION_COLOUR, grid[0] + grid[1])) > 50,
                          "the potions never showed in the cube's grid", 20)
    c.keep(filled, "cube_material_added")

    step('OK sends "/cube make"; cancel "/cube close"')
    press(c, server, f, 148 + 30, 489 + 10, "chat /cube make", "the cube's make")
    press(c, server, f, 211 + 30, 489 + 10, "chat /cube close", "the cube's close")
    wait_picture(c, lambda i: len(reward(i)) < 20, "the cube stayed", 20)


def crafting(c, server):
    step("the server opens the crafting window with one recipe of potions")
    server.order("craft_open")
    server.expect("craft sent 0", soon(20))
    server.order("craft_recipe %d 1 1 %d 1 100 100 WEAPON110" % (BELT, POTION))
    server.expect("craft sent 2", soon(20))
    opened = wait_picture(c, lambda i: len(shop.pixels(i, CRAFT_SLOTS)) > 2000,
                          "the crafting window never opened", 30)
    c.keep(opened, "crafting_open")
    f = Frame(opened, CRAFT_SLOTS, 334, 36, 316)

    step('the recipe, "+" twice and OK: the craft packet with 3')
    world.click(c, *f.at(34 + 130, 61 + 9))
    chosen = wait_picture(c, lambda i: len(shop.pixels(i, inv.BELT_COLOUR, f.at(358, 48) + f.at(390, 144))) > 50,
                          "the chosen recipe's result never showed", 20)
    c.keep(chosen, "crafting_recipe_chosen")
    amount = f.at(356, 148) + f.at(392, 170)
    shown = chosen
    for n in (2, 3):
        world.click(c, *f.at(388 + 14, 145 + 14))
        last = shown.crop(amount).tobytes()
        shown = wait_picture(c, lambda i: i.crop(amount).tobytes() != last,
                             "the amount never became %d" % n, 20)
    c.keep(shown, "crafting_amount")
    press(c, server, f, 410 + 30, 270 + 10, "craft 4 0 3", "the craft packet with 3")
    press(c, server, f, 520 + 30, 270 + 10, "craft 5 0 0", "the crafting window's close")
    wait_picture(c, lambda i: len(shop.pixels(i, CRAFT_SLOTS)) < 100, "the crafting window stayed", 20)
    return f.s


def bonus(c, server, grid):
    step("the server opens the bonus window; the sword double-clicked, add, yes")
    server.order("bonus_item 10 %d" % SWORD)
    server.expect("bonus item 10", soon(20))
    server.order("attr67_open")
    server.expect("attr67 opened", soon(20))
    opened = wait_picture(c, lambda i: len(shop.pixels(i, REGIST)) > 300,
                          "the bonus window never opened", 30)
    c.keep(opened, "bonus_open")
    f = Frame(opened, REGIST, 60, 68, 44)
    slot = f.at(66, 74) + f.at(98, 170)
    sash.double_click(c, *grid.at(10))
    registered = wait_picture(c, lambda i: len(shop.pixels(i, inv.SWORD_COLOUR, slot)) > 50,
                              "the sword never showed in the registration slot", 20)
    c.keep(registered, "bonus_registered")
    start = len(server.seen)
    world.click(c, *f.at(209 + 30, 193 + 10))
    c.keep(sash.answer_yes(c, "the bonus window's add", registered), "bonus_question")
    until(server, lambda: seen_since(server, start, "attr67 1 0 65535 10"),
          "the bonus packet for the sword in cell 10", 20)


def switchbot(c, server, grid, scale):
    step("the taskbar's menu button, the menu's switchbot entry open the switchbot")
    server.order("switchbot_attributes %d %d %d" % (SWITCH_SET, BONUS, LARGEST))
    server.expect("switchbot attributes 1", soon(20))
    image = wait_picture(c, lambda i: len(shop.pixels(i, shop.MENU_BARS, shop.bottom(i), stride=1)) > 20,
                         "the taskbar's menu button never showed", 30)
    world.click(c, *shop.centre(shop.pixels(image, shop.MENU_BARS, shop.bottom(image), stride=1)))
    menu = wait_picture(c, lambda i: len(shop.pixels(i, MENU_ICON)) > 200,
                        "the game menu never showed its switchbot entry", 30)
    c.keep(menu, "switchbot_menu")

    world.click(c, *shop.centre(shop.pixels(menu, MENU_ICON)))
    opened = wait_picture(c, lambda i: not shop.pixels(i, MENU_ICON), "the switchbot never opened", 30)
    c.keep(opened, "switchbot_open")
    # Centred at the HUD's scale, which the crafting window (at that scale on a desktop)
    # showed.
    w, h = opened.size
    f = Centred(scale * round((w / scale - 564) / 2), scale * round((h / scale - 300) / 2), scale)

    step("the spear selected in the bag, slot 1 pressed: it moves into the switchbot")
    world.click(c, *grid.at(22))
    window = 12  # the scripted server's profile numbers the switchbot's window 12
    start = len(server.seen)
    world.click(c, *f.at(18 + 17, 40 + 49))
    until(server, lambda: any(l.startswith("move %d %d " % (65536 + 22, window * 65536))
                              for l in server.seen[start:]), "the spear's move into slot 1", 20)
    server.order("bag_item 22 0 0")
    server.expect("bag item 22", soon(20))
    server.order("switchbot_item 0 %d" % SPEAR)
    server.expect("switchbot item 0", soon(20))
    slot = f.at(18, 40) + f.at(52, 138)

    def spear(i):
        # The selected slot's light veil tints the spear's yellow.
        return shop.pixels(i, lambda q: q[0] > 200 and q[1] > 200 and q[2] < 120, slot)

    inside = wait_picture(c, lambda i: len(spear(i)) > 50,
                          "the spear never showed in slot 1", 20)
    c.keep(inside, "switchbot_item")

    step("the first row's chooser, the bonus chosen, start: the start packet")
    world.click(c, *f.at(252 + 88, 70 + 14))
    chooser = wait_picture(c, lambda i: len(spear(i)) < 20,
                           "the bonus chooser never covered the slots", 20)
    c.keep(chooser, "switchbot_chooser")
    world.click(c, *f.at(12 + 8 + 129, 36 + 32 + 11))
    chosen = wait_picture(c, lambda i: len(spear(i)) > 50,
                          "the chooser never closed", 20)
    c.keep(chosen, "switchbot_bonus_chosen")
    start = len(server.seen)
    world.click(c, *f.at(306 + 30, 264 + 10))
    until(server, lambda: any(l.startswith("switchbot 1 0 ") for l in server.seen[start:]),
          "the switchbot's start packet", 20)
    started = [l for l in server.seen[start:] if l.startswith("switchbot 1 0 ")][0]
    # Ten wanted pairs (type, 16-bit value), the first alternative's first pair the chosen one.
    want = struct.pack("<Bh", BONUS, LARGEST) + bytes(27)
    if bytes.fromhex(started.split()[3]) != want:
        fail("the start packet's pairs %s are not %s" % (started.split()[3], want.hex()))
    c.keep(c.grab(), "switchbot_started")


def run(program, server_program, root, models, shots):
    def steps(c, server):
        world.place(c, server)
        give(server)
        c.key("i")
        image = wait_picture(c, lambda i: len(inv.spots(i, inv.SWORD_COLOUR)) > 200,
                             "the inventory never opened", 30)
        grid = items.Grid(image)
        cube(c, server)
        scale = crafting(c, server)
        bonus(c, server, grid)
        switchbot(c, server, grid, scale)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS,
                       lambda packed: write(packed, models), steps)


if __name__ == "__main__":
    world_session.main(run)
