#!/usr/bin/python3
"""The shop window, the offline-shop builder, the special storage and the gem shop as a new
user meets them, with the real program under an X server (its own xvfb-run when there is
no display) against the scripted game server, which opens a keeper's shop of items 11, 12
and 13 ("shop npc"), another player's offline shop titled "Ofertas" on a sign of style 2
with the model 30002 ("shop offline OWNER"), ends a shop ("shop end"), puts items in a
special storage ("storage KIND CELL VNUM COUNT") and logs the shop, item and chat packets.

The package is the inventory script's (flat-colour art, slot pictures and items) with the
shop's goods in flat colours, the sign's pieces, the input dialog's field, the gem shop's
pictures and the fixture figure as the shop's model.

1. The keeper's shop opens beside nothing (the bag closed): its three goods show.
2. Two quick clicks on the first cell buy it; a right click on the second asks, yes buys.
3. Sell mode opens the bag; a click on the bag's potion asks, yes sells it.
4. The character stands 1001 units away: the client leaves the shop; the server ends it.
5. Another player's offline shop: its sign in style 2 and the turning model in its panel;
   Escape leaves it.
6. "OpenOfflineShop" opens the builder: the potion placed in its first cell at a typed
   price of 1.500.000, a typed title, "Abrir" and yes send the build request.
7. "U" opens the special storage: a bag item pressed onto its first cell moves in; an item
   the server puts in its fourth cell, pressed and then an empty bag cell, comes out.
8. "GemOpen" and an offer string show the gem shop; a right click on the offer asks, yes
   sends "/gem buy 0".
Screenshots go into the folder named as the third argument, else a temporary one.

usage: shops_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import combat_scene  # noqa: E402
import interaction_scene as scene  # noqa: E402
import inventory_end_to_end as inv  # noqa: E402
import kit_client  # noqa: E402
import shop_search_end_to_end as search  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

# The keeper's goods (cells 0, 1, 2), the offline shop's (cells 0, 1) and the gem offer,
# each picture one colour.
GOODS = {11: ("e2e_goods_a", (250, 120, 20), 1), 12: ("e2e_goods_b", (20, 200, 90), 1),
         13: ("e2e_goods_c", (160, 30, 240), 2), 21: ("e2e_goods_d", (250, 220, 140), 1),
         22: ("e2e_goods_e", (120, 200, 250), 1), 27050: ("e2e_gem_offer", (255, 60, 120), 1)}
NAMES = {11: "Pan", 12: "Queso", 13: "Vara", 21: "Anillo", 22: "Collar", 27050: "Elixir"}
GEM_OFFER = 27050
SIGN = (230, 30, 30)          # "shopsign/2_*": the offline shop's sign of style 2
MODEL = (255, 255, 0)         # the shop model's body picture
SHOP_MODEL = 30002
INPUT_SLOT = (255, 120, 180)  # the input dialog's field
BUTTON = kit_client.COLOURS["win_button"]  # the question's buttons
BUTTONS = (200, 170, 60)      # the shop's classic buttons
SPRITES = [("public/parameter_slot_03", 90, 18, INPUT_SLOT),
           ("public/parameter_slot_02", 90, 18, INPUT_SLOT),
           ("public/middle_button_01", 61, 21, BUTTONS), ("public/middle_button_03", 61, 21, BUTTONS),
           ("public/small_button_01", 43, 21, BUTTONS), ("public/small_button_03", 43, 21, BUTTONS),
           ("shopsign/2_left", 48, 64, SIGN), ("shopsign/2_mid", 16, 64, SIGN),
           ("shopsign/2_right", 48, 64, SIGN)]
GEM_BACK = (30, 40, 90)       # "ui/hud/gem/back"
OWNER_VID, OWNER = 7301, "Derav"
# The bag: the potion at cell 0 (sold, then placed in the builder), the belt at cell 4 (the
# grid's pitch), the sword at cell 10 (moved into the storage).
BAG = [(0, inv.POTION, 1), (4, inv.BELT, 1), (10, inv.SWORD, 1)]
STORED_CELL, TAKEN_TO = 3, 7


def write(packed, models):
    from PIL import Image
    scene.write(packed, models)
    taskbar.draw_taskbar(packed)
    inv.write_inventory(packed)
    kit_client.flat_sprites(packed, "shops_e2e", SPRITES)
    icons = os.path.join(packed, "icons")
    with open(os.path.join(packed, "text", "item_table.txt"), "a", encoding="utf-8") as f:
        for vnum, (icon, colour, size) in GOODS.items():
            Image.new("RGBA", (32, 32 * size), colour + (255,)).save(
                os.path.join(icons, icon + ".png"))
            f.write("%d %s %d ITEM_USE USE_POTION NONE 0 0 0 0 0 0 0 0 0 10 NONE NONE\n"
                    % (vnum, icon, size))
    with open(os.path.join(packed, "text", "item_names.txt"), "a", encoding="utf-8") as f:
        for vnum, name in NAMES.items():
            f.write("%d\t%s\n" % (vnum, name))
    gem = os.path.join(packed, "ui", "hud", "gem")
    os.makedirs(gem, exist_ok=True)
    Image.new("RGBA", (32, 32), GEM_BACK + (255,)).save(os.path.join(gem, "back.png"))
    combat_scene.write_figure(packed, models, SHOP_MODEL, combat_scene.FIGURE_CLIPS, MODEL)


def colour_of(vnum):
    return GOODS[vnum][1]


def spot(image, colour, box=None, least=60):
    """The pixels of `colour` in `box`, above the taskbar, when there are `least` or more."""
    w, h = image.size
    found = search.pixels(image, colour, box or (0, 0, w, h - 50))
    return found if len(found) >= least else []


class Shop:
    """The shop's grid on the screen from two goods in neighbouring cells of one row: the
    cell pitch gives the scale, the first good's corner the window's corner (the grid
    starts 12 x 34 units into the narrow look, 219 x 35 into the wide one)."""

    def __init__(self, image, first, second, wide):
        a, b = spot(image, colour_of(first)), spot(image, colour_of(second))
        if not a or not b:
            fail("the shop's goods are not on the screen")
        ax0, ay0, _, _ = search.bounds(a)
        bx0 = search.bounds(b)[0]
        self.s = (bx0 - ax0) / 32.0
        if self.s < 0.5:
            fail("the shop's cells are %.1f pixels apart" % (bx0 - ax0))
        self.gx, self.gy = ax0, ay0
        self.x = ax0 - (219 if wide else 12) * self.s
        self.y = ay0 - (35 if wide else 34) * self.s

    def cell(self, k):
        return (int(self.gx + (32 * (k % 5) + 16) * self.s),
                int(self.gy + (32 * (k // 5) + 16) * self.s))

    def at(self, u, v):
        return int(self.x + u * self.s), int(self.y + v * self.s)

    def box(self, u, v, w, h):
        return (self.x + u * self.s, self.y + v * self.s,
                self.x + (u + w) * self.s, self.y + (v + h) * self.s)


def lines(server, start, head):
    return [line.split() for line in server.seen[start:] if line.split()[:1] == [head]]


def buttons(image):
    return set(search.runs(search.pixels(image, BUTTON)))


def answer_yes(c, before, what, shot):
    """Waits for the question's two buttons (new runs of the kit button's colour beside
    what `before` showed) and presses the left one, yes."""
    old = buttons(before)
    asked = wait_picture(c, lambda i: len(buttons(i) - old) > 200, "no question %s" % what, 20)
    c.keep(asked, shot)
    answers = sorted(buttons(asked) - old)
    x0, _, x1, _ = search.bounds(answers)
    world.click(c, *search.centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    wait_picture(c, lambda i: len(buttons(i) - old) < 50, "the question %s stayed" % what, 20)


def carry(c, start, colour, end, what):
    """A click on an item picks it; the pointer carries its picture to `end`, where the
    next click puts it."""
    world.click(c, *start)
    c.move_pixel(*end)
    x, y = end
    # The carried picture is drawn a little translucent.
    def near(q):
        return all(abs(a - b) <= 40 for a, b in zip(q[:3], colour))

    wait_picture(c, lambda i: spot(i, near, (x - 20, y - 20, x + 40, y + 40), 40),
                 "the pointer never carried %s" % what, 20)
    world.click(c, *end)


def right_click_asks(c, at, what):
    """Right clicks until a question comes (a click can be lost on a loaded machine), then
    answers yes."""
    before = c.grab()
    old = buttons(before)
    deadline = soon(20)
    while True:
        world.right_click(c, *at)
        try_until = soon(2)
        while time.monotonic() < try_until:
            if len(buttons(c.grab()) - old) > 200:
                return answer_yes(c, before, what, "shops_question_" + what.replace(" ", "_"))
        if time.monotonic() > deadline:
            fail("no question after a right click on %s" % what)


def give(server):
    step("the server fills the bag, gives money and gems")
    for cell, vnum, count in BAG:
        server.order("bag_item %d %d %d" % (cell, vnum, count))
        server.expect("bag item %d" % cell, soon(30))
    for point, value in (("POINT_GOLD", 5000000), ("POINT_GEM", 500)):
        server.order("point %s %d" % (point, value))
        server.expect("point %s %d" % (point, value), soon(30))


def npc_shop(c, server):
    step("the keeper's shop opens with its three goods")
    server.order("shop npc")
    server.expect("shop npc", soon(30))
    image = wait_picture(c, lambda i: all(spot(i, colour_of(v)) for v in (11, 12, 13)),
                         "the keeper's goods never showed", 30)
    c.keep(image, "shops_npc_open")
    shop = Shop(image, 11, 12, False)

    step("two quick clicks on the first cell buy it")
    start = len(server.seen)

    def double():
        c.move_pixel(*shop.cell(0))
        c.click_pixel(*shop.cell(0))
        c.click_pixel(*shop.cell(0))

    double()
    until(server, lambda: ["shop", "1", "1", "0"] in lines(server, start, "shop"),
          "the purchase of cell 0", 20, again=double)
    c.keep(c.grab(), "shops_npc_bought")

    step("a right click on the second cell asks; yes buys it")
    start = len(server.seen)
    right_click_asks(c, shop.cell(1), "the second cell")
    until(server, lambda: ["shop", "1", "1", "1"] in lines(server, start, "shop"),
          "the purchase of cell 1", 20)
    if len(lines(server, start, "shop")) != 1:
        fail("the question's yes sent %s" % lines(server, start, "shop"))

    step("sell mode opens the bag; the potion clicked, yes sells it")
    start = len(server.seen)
    world.click(c, *shop.at(104 + 30, 295 + 10))
    opened = wait_picture(c, lambda i: spot(i, inv.POTION_COLOUR) and
                          spot(i, inv.BELT_COLOUR), "sell mode never opened the bag", 20)
    c.keep(opened, "shops_sell_mode")
    before = c.grab()
    world.click(c, *search.centre(spot(opened, inv.POTION_COLOUR)))
    answer_yes(c, before, "after the potion", "shops_sell_question")
    until(server, lambda: any(w[1] == "3" for w in lines(server, start, "shop")), "the sale", 20)

    step("the character stands 1001 units away: the client leaves, the server ends the shop")
    start = len(server.seen)
    server.order("stand %d %d" % (world.PX + 1001, world.PY))
    until(server, lambda: ["shop", "0"] in lines(server, start, "shop"), "the leave request", 30)
    server.order("shop end")
    server.expect("shop ended", soon(30))
    gone = wait_picture(c, lambda i: not spot(i, colour_of(12)), "the shop stayed", 20)
    c.keep(gone, "shops_npc_left")


def offline_shop(c, server):
    step("another player's offline shop: its sign of style 2, its model in the panel")
    for order, answer in (("player %d 0 %d %d" % (OWNER_VID, world.PX + 1001 + 150, world.PY),
                           "player %d" % OWNER_VID),
                          ("name %d %s" % (OWNER_VID, OWNER), "named %d %s" % (OWNER_VID, OWNER)),
                          ("shop offline %d" % OWNER_VID, "shop offline")):
        server.order(order)
        server.expect(answer, soon(30))
    image = wait_picture(c, lambda i: spot(i, colour_of(21)) and spot(i, colour_of(22)),
                         "the offline shop's goods never showed", 30)
    shop = Shop(image, 21, 22, True)
    panel = shop.box(15, 35, 196, 256)

    def lit_model(q):
        # The figure's yellow body under the window's light.
        return q[0] > 120 and q[1] > 120 and q[2] < 80 and abs(q[0] - q[1]) < 60

    image = wait_picture(c, lambda i: spot(i, SIGN, panel) and
                         spot(i, lit_model, shop.box(19, 91, 188, 190), 100),
                         "the sign or the model never showed in the panel", 30)
    c.keep(image, "shops_offline_visitor")
    step("Escape leaves it (the bag above it closes first)")
    start = len(server.seen)
    c.key("Escape")
    until(server, lambda: lines(server, start, "offline_shop"), "the offline leave request", 30,
          again=lambda: c.key("Escape"))
    server.order("shop end")
    server.expect("shop ended", soon(30))
    wait_picture(c, lambda i: not spot(i, colour_of(21)), "the offline shop stayed", 20)
    return shop


def builder(c, server, visited):
    step('"OpenOfflineShop" opens the builder beside the bag, where the visited shop stood')
    server.order("command OpenOfflineShop")
    server.expect("command sent OpenOfflineShop", soon(30))
    image = wait_picture(c, lambda i: spot(i, inv.POTION_COLOUR) and
                         spot(i, inv.SLOT, visited.box(219, 35, 160, 256), 2000),
                         "the builder never opened", 30)
    c.keep(image, "shops_builder_open")
    at = visited.at
    x, y, s = visited.x, visited.y, visited.s

    step("the potion placed in the first cell at a typed price")
    carry(c, search.centre(spot(image, inv.POTION_COLOUR)), inv.POTION_COLOUR,
          at(219 + 16, 35 + 16), "the bag's potion")
    priced = wait_picture(c, lambda i: len(search.pixels(i, INPUT_SLOT)) > 150,
                          "no price dialog", 20)
    c.keep(priced, "shops_builder_price")
    c.type("1.500.000")
    c.key("Return")
    placed = wait_picture(c, lambda i: spot(i, inv.POTION_COLOUR, (x + 219 * s, y + 35 * s,
                                                                   x + 251 * s, y + 67 * s)),
                          "the potion never stood in the builder's cell", 20)
    c.keep(placed, "shops_builder_placed")

    step("a typed title on the sign; \"Abrir\" and yes send the build request")
    world.click(c, *at(15 + 98, 35 + 22 + 15))
    wait_picture(c, lambda i: len(search.pixels(i, INPUT_SLOT)) > 150, "no title dialog", 20)
    c.type("Tienda de Alda")
    c.key("Return")
    wait_picture(c, lambda i: not search.pixels(i, INPUT_SLOT), "the title dialog stayed", 20)
    start = len(server.seen)
    before = c.grab()
    world.click(c, *at(233 + 30, 323 + 10))
    answer_yes(c, before, "after Abrir", "shops_builder_question")
    until(server, lambda: lines(server, start, "build_shop"), "the build request", 20)
    c.keep(c.grab(), "shops_builder_built")


def storage(c, server):
    step('"U" opens the special storage; the sword pressed onto its first cell moves in')
    image = c.grab()
    belt = search.bounds(spot(image, inv.BELT_COLOUR))
    sword = spot(image, inv.SWORD_COLOUR)
    if not sword:
        fail("the bag's sword is not on the screen")
    sx0, sy0, sx1, _ = search.bounds(sword)
    # The bag from the belt (cell 4) and the sword (cell 10): pitch and first cell.
    pitch = (belt[0] - sx0) / 4.0
    bag0 = (sx0 + pitch / 2, sy0 - 2 * pitch + pitch / 2)
    if pitch < 8:
        fail("the bag's cells are %.1f pixels apart" % pitch)
    w, h = image.size
    left = (0, 0, int(sx0 - 3 * pitch), h - 50)

    def tabs(i):
        # The storage's grid tabs (the first one shown) left of the bag: rows of the
        # tab's width, so a small thing of a like colour in the world is not taken.
        found = spot(i, inv.TAB_ON, left, 40)
        width = {}
        for _, y in found:
            width[y] = width.get(y, 0) + 1
        found = [(x, y) for x, y in found if width[y] >= 12]  # points every 2 pixels
        return found if len(found) >= 40 else []

    deadline = soon(30)
    while not tabs(c.grab()):
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("the storage never opened")
        c.key("u")
        wait_until = soon(3)
        while time.monotonic() < wait_until and not tabs(c.grab()):
            pass
    image = c.grab()
    c.keep(image, "shops_storage_open")
    # Grid tab I stands 10 x 326 units into the window, 37 units wide; cell 0 at 8 x 33.
    tx0, ty0, tx1, _ = search.bounds(tabs(image))
    s = (tx1 - tx0 + 2) / 37.0
    storage0 = (int(tx0 - 10 * s + 24 * s), int(ty0 - 326 * s + 49 * s))
    start = len(server.seen)
    carry(c, ((sx0 + sx1) // 2, sy0 + int(pitch / 2)), inv.SWORD_COLOUR, storage0,
          "the bag's sword")
    moved_in = "move %d %d 0" % (65536 + 10, 6 * 65536)
    until(server, lambda: moved_in in server.seen[start:], "the move into the storage", 20)

    step("an item the server stores in the fourth cell, pressed, then an empty bag cell")
    server.order("storage 0 %d %d 1" % (STORED_CELL, GEM_OFFER))
    server.expect("storage set 0 %d" % STORED_CELL, soon(30))
    stored = wait_picture(c, lambda i: spot(i, colour_of(GEM_OFFER)), "the stored item never "
                          "showed", 20)
    c.keep(stored, "shops_storage_item")
    start = len(server.seen)
    carry(c, search.centre(spot(stored, colour_of(GEM_OFFER))), colour_of(GEM_OFFER),
          (int(bag0[0] + pitch * (TAKEN_TO % 5)), int(bag0[1] + pitch * (TAKEN_TO // 5))),
          "the stored item")
    moved_out = "move %d %d 0" % (6 * 65536 + STORED_CELL, 65536 + TAKEN_TO)
    until(server, lambda: moved_out in server.seen[start:], "the move out of the storage", 20)
    c.keep(c.grab(), "shops_storage_out")
    c.key("u")
    until(server, lambda: not tabs(c.grab()), "the storage's closing", 30,
          again=lambda: tabs(c.grab()) and c.key("u"))


def gem_shop(c, server):
    step('"GemOpen" and an offer string show the gem shop; a right click and yes buy')
    for words in ("GemOpen", "GemSetItemsWithString 0#%d#1#100#0|" % GEM_OFFER):
        server.order("command " + words)
        server.expect("command sent " + words, soon(30))
    image = wait_picture(c, lambda i: spot(i, GEM_BACK, least=400) and
                         spot(i, colour_of(GEM_OFFER)), "the gem offer never showed", 30)
    c.keep(image, "shops_gem_open")
    offer = search.centre(spot(image, colour_of(GEM_OFFER)))
    start = len(server.seen)
    c.move_pixel(*offer)
    right_click_asks(c, offer, "the gem offer")
    until(server, lambda: "chat /gem buy 0" in server.seen[start:], "the gem purchase", 20)


def run(program, server_program, root, models, shots):
    def steps(c, server):
        world.place(c, server)
        give(server)
        npc_shop(c, server)
        builder(c, server, offline_shop(c, server))
        storage(c, server)
        gem_shop(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS,
                       lambda packed: write(packed, models), steps)


if __name__ == "__main__":
    world_session.main(run)
