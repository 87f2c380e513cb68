#!/usr/bin/python3
"""The inventory window as a new user meets it, with the real program under an X server
(its own xvfb-run when there is no display) against the scripted game server.

The package carries the classic new art of the window in flat colours, an item table with a
sword, a potion, a three-cell spear and a grade-4 belt, and a profile of 180 bag cells on
four pages. The server fills two bag pages, puts the sword in the weapon cell, the belt on,
gives money and unlocks two rows past the first 90 cells.

1. "I" opens the window: the bag's sword shows.
2. The pointer on the sword brings its tooltip.
3. Page tab II shows the second page's potion; page III its locked rows.
4. The costume button opens the costume panel; the belt toggle the belt panel.
5. "I" closes the window.
The log (R6M_LOG_PIECES=1) lists the sprites drawn. Screenshots go into the folder named as
the third argument, else a temporary one.

usage: inventory_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import keys, soon, wait_picture  # noqa: E402
import hud_end_to_end as hud  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SWORD, POTION, SPEAR, BELT = 14001, 14002, 14003, 14004
SWORD_COLOUR = (240, 30, 200)
POTION_COLOUR = (30, 240, 220)
SPEAR_COLOUR = (250, 250, 40)
BELT_COLOUR = (120, 60, 250)
TAB_ON, TAB_OFF = (200, 120, 40), (90, 60, 20)
COSTUME_BUTTON = (40, 200, 60)
COSTUME_WINDOW = (150, 40, 40)
BELT_TOGGLE = (230, 140, 140)
LOCKED_NEXT, LOCKED = (60, 60, 230), (20, 20, 120)
SLOT = (52, 48, 44)
BAG, WORN = 180, 180

SPRITES = [
    ("rework_inv/new_equipment_bg", 156, 180, (70, 50, 35)),
    ("public/slot_base", 32, 32, SLOT),
    ("game/windows/tab_button_large_half_03", 37, 20, TAB_ON),
    ("game/windows/tab_button_large_half_01", 37, 20, TAB_OFF),
    ("game/new_inventory/costume_0", 30, 30, COSTUME_BUTTON),
    ("game/new_inventory/costume_2", 30, 30, COSTUME_BUTTON),
    ("game/costume/new_costume_window", 177, 160, COSTUME_WINDOW),
    ("game/belt_inventory/btn_expand_normal", 10, 108, BELT_TOGGLE),
    ("game/belt_inventory/btn_minimize_normal", 10, 108, BELT_TOGGLE),
    ("game/belt_inventory/slot_disabled", 32, 32, (10, 10, 10)),
    ("velmor2/inventory/0", 160, 32, LOCKED),
    ("velmor2/inventory/1", 160, 32, LOCKED_NEXT),
]


def write_inventory(packed):
    from PIL import Image
    kit_client.flat_sprites(packed, "inventory_e2e", SPRITES)
    icons = os.path.join(packed, "icons")
    os.makedirs(icons, exist_ok=True)
    for name, colour, h in (("e2e_sword", SWORD_COLOUR, 64), ("e2e_potion", POTION_COLOUR, 32),
                            ("e2e_spear", SPEAR_COLOUR, 96), ("e2e_belt", BELT_COLOUR, 32)):
        Image.new("RGBA", (32, h), colour + (255,)).save(os.path.join(icons, name + ".png"))
    rows = [(SWORD, "e2e_sword", 2, "ITEM_WEAPON", "WEAPON_SWORD", 0, 1000),
            (POTION, "e2e_potion", 1, "ITEM_USE", "USE_POTION", 0, 10),
            (SPEAR, "e2e_spear", 3, "ITEM_WEAPON", "WEAPON_SPEAR", 0, 3000),
            (BELT, "e2e_belt", 1, "ITEM_BELT", "BELT", 4, 500)]
    with open(os.path.join(packed, "text", "item_table.txt"), "a", encoding="utf-8") as f:
        for vnum, icon, size, kind, sub, grade, price in rows:
            f.write("%d %s %d %s %s NONE 0 0 %d 0 0 0 0 0 0 %d NONE NONE\n"
                    % (vnum, icon, size, kind, sub, grade, price))
    with open(os.path.join(packed, "text", "item_names.txt"), "a", encoding="utf-8") as f:
        f.write("%d\tEspada larga\n%d\tPoción roja\n%d\tLanza\n%d\tCinturón\n"
                % (SWORD, POTION, SPEAR, BELT))
    # The server build of 180 bag cells on four pages.
    protocol = os.path.join(packed, "config", "profile", "protocol.txt")
    with open(protocol, "a") as f:
        f.write("const c_ItemSlot_Count 180\nconst c_Inventory_Page_Count 4\n")


def give(server):
    step("the server fills two bag pages, the weapon and belt cells, the money and unlocks "
         "two rows")
    orders = [("item_set 1 2 %d 1" % SWORD, "item set 1 2"),
              ("item_set 1 10 %d 1" % SPEAR, "item set 1 10"),
              ("item_set 1 50 %d 3" % POTION, "item set 1 50"),
              ("item_set 1 %d %d 1" % (WORN + 4, SWORD), "item set 1 %d" % (WORN + 4)),
              ("item_set 1 %d %d 1" % (WORN + 23, BELT), "item set 1 %d" % (WORN + 23)),
              ("point POINT_GOLD 1234567", "point POINT_GOLD 1234567"),
              ("command ManagerInventoryUnlock Hide|2|0",
               "command sent ManagerInventoryUnlock Hide|2|0")]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))


def right_half(image):
    w, h = image.size
    return (w // 2, 0, w, h)


def middle(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def changed(image, before, box):
    from PIL import ImageChops
    x0, y0, x1, y1 = (int(v) for v in box)
    box = (max(x0, 0), max(y0, 0), min(x1, image.size[0]), min(y1, image.size[1]))
    diff = ImageChops.difference(image.crop(box), before.crop(box)).convert("L")
    return sum(1 for y in range(0, diff.size[1], 2) for x in range(0, diff.size[0], 2)
               if diff.getpixel((x, y)) > 40)


def spots(image, colour, box=None):
    return hud.spots(image, colour, box or right_half(image), 6)


def window(c, server):
    step('"I" opens the inventory: the sword, the spear and the worn sword show')
    keys(c, "key", "i")
    image = wait_picture(c, lambda i: len(spots(i, SWORD_COLOUR)) > 200 and
                         len(spots(i, SPEAR_COLOUR)) > 100,
                         "the inventory never showed its sword and spear", 30)
    c.keep(image, "inventory_open")

    step("the pointer on the bag's sword shows its tooltip")
    sword = spots(image, SWORD_COLOUR)
    # The bag's sword lies lower than the worn one.
    low = max(y for _, y in sword)
    bag = [(x, y) for x, y in sword if y > low - 70]
    x, y = middle(bag)
    c.move_pixel(x, y)
    w, h = image.size
    left = (0, 0, x - 10, h)
    shown = wait_picture(c, lambda i: changed(i, image, left) > 300 or
                         changed(i, image, (0, 0, w, y - 40)) > 300,
                         "no tooltip beside the sword under the pointer", 20)
    c.keep(shown, "inventory_tooltip")
    c.move_pixel(w // 3, h // 3)

    step("page tab II shows the potion of the second page")
    tabs = spots(image, TAB_OFF)
    if not tabs:
        fail("no page tab")
    first_off = min(x for x, _ in tabs)
    row = [(tx, ty) for tx, ty in tabs if tx < first_off + 30]
    world.click(c, *middle(row))
    page2 = wait_picture(c, lambda i: len(spots(i, POTION_COLOUR)) > 100,
                         "page II never showed its potion", 20)
    c.keep(page2, "inventory_page_two")

    step("page tab III shows the locked rows")
    # Four tabs side by side: the third's middle lies at five eighths of the row.
    row = spots(page2, TAB_OFF) + spots(page2, TAB_ON)
    x0, x1 = min(x for x, _ in row), max(x for x, _ in row)
    world.click(c, x0 + (x1 - x0) * 5 // 8, middle(row)[1])
    page3 = wait_picture(c, lambda i: len(spots(i, LOCKED_NEXT)) > 200 and
                         len(spots(i, LOCKED)) > 200,
                         "page III never showed its locked rows", 20)
    c.keep(page3, "inventory_locked_rows")

    step("the costume button opens the costume panel")
    world.click(c, *middle(spots(page3, COSTUME_BUTTON)))
    costume = wait_picture(c, lambda i: len(spots(i, COSTUME_WINDOW, (0, 0) + i.size)) > 300,
                           "the costume panel never opened", 20)
    c.keep(costume, "inventory_costume")

    step("the belt toggle opens the belt panel with the grade's open cells")
    world.click(c, *middle(spots(costume, BELT_TOGGLE, (0, 0) + costume.size)))
    belt = wait_picture(c, lambda i: changed(i, costume, (0, 0, i.size[0], i.size[1])) > 400,
                        "the belt toggle changed nothing", 20)
    c.keep(belt, "inventory_belt")

    step('"I" closes the window')
    keys(c, "key", "i")
    wait_picture(c, lambda i: len(spots(i, SWORD_COLOUR)) < 20,
                 "the inventory stayed after the second I", 20)
    c.keep(c.grab(), "inventory_closed")


def run(program, server_program, root, models, shots):
    os.environ["R6M_LOG_PIECES"] = "1"

    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        hud.draw_hud_art(packed)
        write_inventory(packed)

    def steps(c, server):
        world.place(c, server)
        give(server)
        window(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
