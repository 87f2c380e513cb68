#!/usr/bin/python3
"""The item mall as a new user meets it in the world, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server, which
sends a catalogue packet written by tests/net/item_shop_oracle.py on its "itemshop" order.

The package is the taskbar script's with the mall's desktop pictures ("ui/itemshop/") and
the game menu's mall icon in flat colours (the question's buttons are the kit's).

1. The taskbar's menu button opens the game menu; its mall entry opens the mall in its art
   look, which asks the server for the catalogue ("/ishop data -1").
2. The server's catalogue (an offer of 30 coins and a costume of 50, 100 coins held) shows
   two cards.
3. The first card's "Comprar" asks one question; its yes sends "/ishop buy 5 1".
4. The purchases head asks for the history ("/ishop log") once.
5. The roulette head shows the wheel; its spin asks the server ("/ishop wheel start 0"),
   the server's "OnSetWhell 3" spins it, and its end is reported ("/ishop wheel done");
   the back button returns to the purchases page it came from, the home head to the cards.
6. The pointer on the costume's card shows its tooltip with "Vista previa", which opens
   the look preview: the character model, whole inside its picture, turns there.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: item_mall_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import until, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import shop_search_end_to_end as search  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.path.join(HERE, "..", "..", "net", "item_shop_oracle.py")

# The mall's pictures ("ui/itemshop/"), one colour each.
BOARD = (40, 70, 110)
CARD = (90, 60, 120)
BUY = (30, 150, 60)
SPIN = (230, 200, 0)
BACK = (0, 120, 240)
PREVIEW = (10, 200, 200)  # "ui/render/preview_back"
PICTURES = [("bg", BOARD), ("item_box", CARD), ("buy_0", BUY), ("buy_1", BUY),
            ("category_no_selected", (120, 90, 40)), ("category_selected", (150, 120, 50)),
            ("close_0", (200, 0, 0)), ("close_1", (200, 0, 0)),
            ("wheel/wheel_0", SPIN), ("wheel/wheel_1", SPIN), ("wheel/wheel_3", SPIN),
            ("wheel/back_0", BACK), ("wheel/back_1", BACK)]
COSTUME = 41001
MENU_ICON = (0, 220, 255)        # "ui/hud/menu_itemshop_catalog"
BUTTON = kit_client.COLOURS["win_button"]  # the question's buttons
CATALOGUE = {"coins": 100, "version": 4,
             "categories": [[1, [[0, [[5, 11, 30, 1, 0, -1], [6, COSTUME, 50, 2, 0, -1]]]]]]}


def write_art(packed):
    from PIL import Image
    folder = os.path.join(packed, "ui", "itemshop")
    os.makedirs(os.path.join(folder, "wheel"))
    for name, colour in PICTURES:
        Image.new("RGBA", (64, 32), colour + (255,)).save(os.path.join(folder, name + ".png"))
    Image.new("RGBA", (64, 64), MENU_ICON + (255,)).save(
        os.path.join(packed, "ui", "hud", "menu_itemshop_catalog.png"))
    render = os.path.join(packed, "ui", "render")
    os.makedirs(render)
    Image.new("RGBA", (64, 64), PREVIEW + (255,)).save(os.path.join(render, "preview_back.png"))
    # The costume: worn on a character, so it has a look preview.
    with open(os.path.join(packed, "text", "item_table.txt"), "a", encoding="utf-8") as f:
        f.write("%d e2e_costume 1 ITEM_COSTUME COSTUME_BODY NONE 0 0 0 0 0 0 0 0 0 50 NONE NONE\n"
                % COSTUME)
    with open(os.path.join(packed, "text", "item_names.txt"), "a", encoding="utf-8") as f:
        f.write("%d\tTraje de luna\n" % COSTUME)


class Window:
    """The mall's board on the screen: its corner and scale from the background's colour,
    design units (981 x 528) to pixels."""

    def __init__(self, image):
        found = search.pixels(image, BOARD)
        if len(found) < 2000:
            fail("no mall board on the screen")
        x0, y0, x1, y1 = search.bounds(found)
        self.x, self.y = x0, y0
        self.s = (x1 - x0 + 2) / 981.0

    def at(self, u, v):
        return int(self.x + u * self.s), int(self.y + v * self.s)

    def box(self, u, v, w, h):
        return (self.x + u * self.s, self.y + v * self.s,
                self.x + (u + w) * self.s, self.y + (v + h) * self.s)


def open_mall(c, server):
    step("the taskbar's menu button opens the game menu; its mall entry opens the mall")
    image = wait_picture(c, lambda i: len(search.pixels(i, search.MENU_BARS, search.bottom(i),
                                                        stride=1)) > 20,
                         "the taskbar's menu button never showed", 30)
    world.click(c, *search.centre(search.pixels(image, search.MENU_BARS, search.bottom(image),
                                                stride=1)))
    menu = wait_picture(c, lambda i: len(search.pixels(i, MENU_ICON)) > 200,
                        "the game menu never showed its mall entry", 30)
    c.keep(menu, "item_mall_menu")
    start = len(server.seen)
    world.click(c, *search.centre(search.pixels(menu, MENU_ICON)))
    image = wait_picture(c, lambda i: len(search.pixels(i, BOARD)) > 20000 and
                         not search.pixels(i, MENU_ICON),
                         "the mall entry never opened the mall", 30)
    c.keep(image, "item_mall_open")
    until(server, lambda: "chat /ishop data -1" in server.seen[start:],
          "the catalogue request", 20)


def catalogue(c, server, root):
    step("the server's catalogue shows two cards")
    path = os.path.join(root, "catalogue.hex")
    out = subprocess.run([sys.executable, ORACLE, "0", "24", "--catalogue",
                          json.dumps(CATALOGUE)], check=True, capture_output=True, text=True)
    with open(path, "w") as f:
        f.write(out.stdout)
    server.order("itemshop " + path)
    until(server, lambda: "itemshop sent 1" in server.seen, "the catalogue packet", 20)
    image = wait_picture(c, lambda i: len(search.pixels(i, CARD)) > 4000 and
                         len(search.pixels(i, BUY)) > 200,
                         "the cards never showed", 30)
    c.keep(image, "item_mall_card")
    return image


def buy(c, server, image):
    step('"Comprar" asks one question; its yes sends the purchase')
    win = Window(image)
    # The pointer off the cards first: a card under it shows its tooltip and buttons.
    c.move_pixel(*win.at(600, 480))
    wait_picture(c, lambda i: not search.runs(search.pixels(i, BUTTON)),
                 "a card's tooltip stayed with the pointer off the cards", 20)
    start = len(server.seen)
    # The first card's button: the buy pictures left of the second card.
    world.click(c, *search.centre(search.pixels(image, BUY, win.box(200, 76, 250, 445))))
    asked = wait_picture(c, lambda i: len(search.runs(search.pixels(i, BUTTON))) > 200,
                         "no question after Comprar", 20)
    c.keep(asked, "item_mall_question")
    if [line for line in server.seen[start:] if line.startswith("chat /ishop buy")]:
        fail("a purchase went out before the answer")
    answers = search.runs(search.pixels(asked, BUTTON))
    x0, _, x1, _ = search.bounds(answers)
    world.click(c, *search.centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    until(server, lambda: "chat /ishop buy 5 1" in server.seen[start:], "the purchase", 20)
    c.keep(c.grab(), "item_mall_bought")
    return win


def head(win, i):
    """The middle of tab head i (0 home, 1 roulette, 2 purchases, 3 popular, 4 offers)."""
    return win.at(180 + 105 * i + 49, 30)


def purchases(c, server, win):
    step("the purchases head asks for the history once")
    start = len(server.seen)
    world.click(c, *head(win, 2))
    until(server, lambda: "chat /ishop log" in server.seen[start:], "the history request", 20)
    c.keep(c.grab(), "item_mall_purchases")


def roulette(c, server, win):
    step("the roulette head shows the wheel; a spin to the server's prize 3, its end reported")
    world.click(c, *head(win, 1))
    image = wait_picture(c, lambda i: len(search.pixels(i, SPIN, win.box(440, 234, 115, 111)))
                         > 200, "the wheel's spin button never showed", 20)
    c.keep(image, "item_mall_wheel")
    start = len(server.seen)
    world.click(c, *win.at(440 + 57, 234 + 55))
    until(server, lambda: "chat /ishop wheel start 0" in server.seen[start:], "the spin request",
          20)
    server.order("command OnSetWhell 3")
    until(server, lambda: "chat /ishop wheel done" in server.seen[start:], "the spin's end", 40)
    c.keep(c.grab(), "item_mall_wheel_done")
    if server.seen[start:].count("chat /ishop wheel done") != 1:
        fail("the spin's end reported %d times" % server.seen[start:].count(
            "chat /ishop wheel done"))
    # Back to the page the roulette was opened from (the purchases), then home.
    world.click(c, *win.at(21 + 38, 486 + 14))
    back = wait_picture(c, lambda i: not search.pixels(i, SPIN, win.box(440, 234, 115, 111)),
                        "the back button never left the roulette", 20)
    if search.pixels(back, CARD):
        fail("the back button went to the cards, not to the purchases it came from")
    world.click(c, *head(win, 0))
    wait_picture(c, lambda i: len(search.pixels(i, CARD)) > 4000, "the home head never showed "
                 "the cards again", 20)


def preview(c, win):
    step('the costume card\'s tooltip shows "Vista previa", which opens the turning model')
    c.move_pixel(*win.at(450 + 125, 76 + 132 + 40))
    tip = wait_picture(c, lambda i: len(search.runs(search.pixels(i, BUTTON))) > 100,
                       "the costume's tooltip never showed its button", 20)
    c.keep(tip, "item_mall_tooltip")
    if search.pixels(tip, PREVIEW):
        fail("the look preview showed before its button was pressed")
    world.click(c, *search.centre(search.runs(search.pixels(tip, BUTTON))))
    first = wait_picture(c, lambda i: len(search.pixels(i, PREVIEW)) > 5000,
                         "the look preview never opened", 20)
    c.keep(first, "item_mall_preview")
    box = search.bounds(search.pixels(first, PREVIEW))
    # The whole figure stands inside the picture: bands along its top and along its sides
    # (above the hint) show only the picture's colour.
    x0, y0, x1, y1 = box
    band, low = max((x1 - x0) // 20, 4), y0 + (y1 - y0) * 3 // 4
    other = lambda p: max(abs(a - b) for a, b in zip(p[:3], PREVIEW)) > 12  # noqa: E731
    for side, edge in (("top", (x0, y0, x1, y0 + band)), ("left", (x0, y0, x0 + band, low)),
                       ("right", (x1 - band, y0, x1, low))):
        if search.pixels(first, other, edge):
            fail("the figure reaches the preview picture's %s edge" % side)

    def turned(image):
        a, b = first.crop(box), image.crop(box)
        return sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q) > 200

    later = wait_picture(c, turned, "the model in the preview never moved", 20)
    c.keep(later, "item_mall_preview_turned")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        write_art(packed)

    def steps(c, server):
        world.place(c, server)
        open_mall(c, server)
        win = buy(c, server, catalogue(c, server, root))
        purchases(c, server, win)
        roulette(c, server, win)
        preview(c, win)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
