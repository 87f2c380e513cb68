#!/usr/bin/python3
"""The sash, change-look and dragon-soul windows as a new user meets them, with the real
program under an X server (its own xvfb-run when there is no display) against the scripted
game server, which opens the sash window in combine mode, answers its registrations, sends
"OpenChangeLook", holds a stone in the stones' inventory (window 5) and the affect 540 that
lets the dragon-soul window open, and opens the stone refine window.

The package is the items script's (flat-colour art; the bag grid comes from its potion,
belt and sword) with flat pictures for the sash, change-look and dragon-soul windows, whose
places and scales the script reads from their backgrounds.

1. The server opens a combine sash window: its picture shows beside the inventory.
2. A double-clicked bag item goes to the server as a registration; its answer puts the
   item into the main cell. A second one goes into the serve cell (the notice is
   confirmed); OK sends the start.
3. "OpenChangeLook" opens the change-look window: base, look and scroll double-clicked
   register; OK asks; yes sends "/transmute" with the three cells.
4. The inventory's dragon-soul button opens its window; the stone double-clicked asks;
   yes moves it out of window 5 into its deck slot at the server.
5. The server's refine packet opens the refine window beside the stones' window.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: sash_soul_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "features", "items"))
from combat_end_to_end import changed_share, soon, until, wait_picture  # noqa: E402
import inventory_end_to_end as inv  # noqa: E402
import items_end_to_end as items  # noqa: E402
import kit_client  # noqa: E402
import shop_search_end_to_end as shop  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SASH_A, SASH_B, SWORD_B, SCROLL, STONE = 14011, 14012, 14013, 72326, 110003
SASH_ART, LOOK_ART = (150, 90, 200), (220, 110, 160)
SOUL_BG, REFINE_BG, SOUL_BUTTON = (20, 60, 110), (110, 40, 40), (200, 20, 120)
ICONS = [("e2e_sash_a", SASH_A, (230, 230, 40)), ("e2e_sash_b", SASH_B, (40, 230, 90)),
         ("e2e_sword_b", SWORD_B, (250, 80, 80)), ("e2e_scroll", SCROLL, (120, 120, 250)),
         ("e2e_stone", STONE, (255, 255, 255))]
SPRITES = [("acce/acce_combine", 197, 190, SASH_ART),
           ("changelook/ingame_convert", 197, 190, LOOK_ART),
           ("dragonsoul/dragon_soul_bg", 287, 525, SOUL_BG),
           ("dragonsoul/dragon_soul_refine_bg", 287, 232, REFINE_BG),
           ("dragonsoul/dss_inventory_button_01", 30, 30, SOUL_BUTTON)]
# Bag cells beside the items script's potion (0), belt (4), sword (10) and spear (22).
BAG = items.BAG + [(1, SASH_A, 1), (2, SASH_B, 1), (12, SWORD_B, 1), (13, SCROLL, 1)]


def write(packed, models):
    from PIL import Image
    items.write(packed, models)
    kit_client.flat_sprites(packed, "sash_soul_e2e", SPRITES)
    folder = os.path.join(packed, "icons")
    rows = []
    for icon, vnum, colour in ICONS:
        h = 64 if vnum == SWORD_B else 32
        Image.new("RGBA", (32, h), colour + (255,)).save(os.path.join(folder, icon + ".png"))
        kind = {SASH_A: ("ITEM_COSTUME", "COSTUME_SASH"), SASH_B: ("ITEM_COSTUME", "COSTUME_SASH"),
                SWORD_B: ("ITEM_WEAPON", "WEAPON_SWORD"), SCROLL: ("ITEM_USE", "USE_SPECIAL"),
                STONE: ("ITEM_DS", "DS_SLOT3")}[vnum]
        rows.append((vnum, icon, h // 32) + kind)
    with open(os.path.join(packed, "text", "item_table.txt"), "a", encoding="utf-8") as f:
        for vnum, icon, size, kind, sub in rows:
            f.write("%d %s %d %s %s NONE 0 0 0 0 0 0 0 0 0 10 NONE NONE\n"
                    % (vnum, icon, size, kind, sub))


def give(server):
    step("the server fills page I, holds a stone in window 5 and the affect 540")
    for cell, vnum, count in BAG:
        server.order("bag_item %d %d %d" % (cell, vnum, count))
        server.expect("bag item %d" % cell, soon(30))
    server.order("soul_item 4 %d 100" % STONE)
    server.expect("soul item 4", soon(30))
    server.order("affect_add 540 0 0 3600")
    server.expect("affect added 540", soon(30))


def art_box(image, colour):
    """The bounds of a flat picture: x0, y0, x1, y1."""
    points = shop.pixels(image, colour)
    if len(points) < 50:
        return None
    return shop.bounds(points)


def double_click(c, x, y):
    c.move_pixel(x, y)
    time.sleep(0.1)
    kit_client.x_client.run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")


def answer_yes(c, what, before):
    """Clicks the first button of the question that appeared since `before`: its
    buttons are those of the question's colour that `before` did not show (the windows'
    own buttons may share it)."""
    old = set(shop.pixels(before, shop.BUTTON))

    def fresh(image):
        return shop.runs([p for p in shop.pixels(image, shop.BUTTON) if p not in old])

    asked = wait_picture(c, lambda i: len(fresh(i)) > 100, "no question after " + what, 20)
    answers = fresh(asked)
    x0, _, x1, _ = shop.bounds(answers)
    world.click(c, *shop.centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    wait_picture(c, lambda i: len(fresh(i)) < 30, "the question stayed after " + what, 20)
    return asked


def ok_of(box, width=197):
    """The OK button of the sash window whose picture (drawn at 9, 35) lies at `box`."""
    x0, y0, x1, _ = box
    s = (x1 - x0 + 1) / float(width)
    return int(x0 + (40 - 9 + 30) * s), int(y0 + (235 - 35 + 10) * s)


def sash(c, server, grid):
    step("the server opens a combine sash window beside the inventory")
    server.order("sash 0 1 0 0 0")
    opened = wait_picture(c, lambda i: art_box(i, SASH_ART) is not None,
                          "the sash window never opened", 30)
    c.keep(opened, "sash_open")

    step("a double-clicked bag item is registered by the server's answer; OK starts")
    for cell, slot, result in ((1, 0, 0), (2, 1, SASH_A)):
        start, before = len(server.seen), c.grab()
        double_click(c, *grid.at(cell))
        until(server, lambda: "sash 1 255 %d" % cell in server.seen[start:],
              "the registration of bag cell %d" % cell, 20)
        server.order("sash 2 1 %d %d %d" % (slot, cell, result))
        server.expect("sash sent 2 %d" % slot, soon(20))
        if slot == 1:
            c.keep(answer_yes(c, "the serve cell's registration", before), "sash_notice")
    box = art_box(c.grab(), SASH_ART)
    if box is None:
        fail("the sash window closed")
    filled = c.grab()
    c.keep(filled, "sash_filled")
    if len(shop.pixels(filled, (230, 230, 40), box)) < 100:
        fail("the main cell does not show the registered item")
    start = len(server.seen)
    world.click(c, *ok_of(box))
    until(server, lambda: "sash 3 0 0" in server.seen[start:], "the sash start", 20)
    server.order("sash 1 0 0 0 0")
    wait_picture(c, lambda i: art_box(i, SASH_ART) is None, "the sash window stayed", 20)


def change_look(c, server, grid):
    step('"OpenChangeLook": base, look and scroll register; OK, yes sends "/transmute"')
    server.order("command OpenChangeLook")
    opened = wait_picture(c, lambda i: art_box(i, LOOK_ART) is not None,
                          "the change-look window never opened", 30)
    c.keep(opened, "change_look_open")
    look = art_box(opened, LOOK_ART)
    for cell in (10, 12, 13):
        # A double press counts on one cell only, so the next cell's needs no gap; each
        # registration shows in the window before the next.
        before = c.grab()
        double_click(c, *grid.at(cell))
        wait_picture(c, lambda i: changed_share(i, before, look) > 0.01,
                     "bag cell %d never showed in the change-look window" % cell, 20)
    registered = c.grab()
    c.keep(registered, "change_look_registered")
    box = art_box(registered, LOOK_ART)
    if box is None:
        fail("the change-look window closed")
    world.click(c, *ok_of(box))
    c.keep(answer_yes(c, "the change-look OK", registered), "change_look_question")
    server.expect("chat /transmute 10 12 13", soon(20))
    c.key("Escape")
    wait_picture(c, lambda i: art_box(i, LOOK_ART) is None, "the change-look window stayed", 20)


def dragon_soul(c, server):
    step("the inventory's dragon-soul button opens its window; a stone double-clicked, yes")
    button = art_box(c.grab(), SOUL_BUTTON)
    if button is None:
        fail("no dragon-soul button in the inventory")
    world.click(c, (button[0] + button[2]) // 2, (button[1] + button[3]) // 2)
    opened = wait_picture(c, lambda i: art_box(i, SOUL_BG) is not None,
                          "the dragon-soul window never opened", 30)
    c.keep(opened, "dragon_soul_open")
    x0, y0, x1, _ = art_box(opened, SOUL_BG)
    k = (x1 - x0 + 1) / 287.0
    start = len(server.seen)
    double_click(c, int(x0 + (15 + 32 * 4 + 16) * k), int(y0 + (355 + 16) * k))
    c.keep(answer_yes(c, "the stone's double click", opened), "dragon_soul_question")
    until(server, lambda: any(l.startswith("move %d " % (5 * 65536 + 4))
                              for l in server.seen[start:]),
          "the stone's move out of window 5", 20)

    step("the server's refine packet opens the refine window beside the stones' window")
    server.order("soul_refine 0")
    server.expect("soul refine sent 0", soon(20))
    shown = wait_picture(c, lambda i: art_box(i, REFINE_BG) is not None,
                         "the refine window never opened", 30)
    c.keep(shown, "soul_refine_open")
    soul, refine = art_box(shown, SOUL_BG), art_box(shown, REFINE_BG)
    if soul is None or abs(refine[2] + 1 - soul[0]) > 8:
        fail("the refine window %s is not beside the stones' window %s" % (refine, soul))


def run(program, server_program, root, models, shots):
    def steps(c, server):
        world.place(c, server)
        give(server)
        c.key("i")
        image = wait_picture(c, lambda i: len(inv.spots(i, inv.SWORD_COLOUR)) > 200,
                             "the inventory never opened", 30)
        grid = items.Grid(image)
        sash(c, server, grid)
        change_look(c, server, grid)
        dragon_soul(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS,
                       lambda packed: write(packed, models), steps)


if __name__ == "__main__":
    world_session.main(run)
