#!/usr/bin/python3
"""The item mall as a new user meets it in the world, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server, which
sends a catalogue packet written by tests/net/item_shop_oracle.py on its "itemshop" order.

The package is the taskbar script's with the mall's desktop pictures ("ui/itemshop/") and
the game menu's mall icon in flat colours (the question's buttons are the kit's).

1. The taskbar's menu button opens the game menu; its mall entry opens the mall in its art
   look, which asks the server for the catalogue ("/ishop data -1").
2. The server's catalogue (one offer of 30 coins, 100 coins held) shows one card.
3. "Comprar" asks one question; its yes sends "/ishop buy 5 1".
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
PICTURES = [("bg", BOARD), ("item_box", CARD), ("buy_0", BUY), ("buy_1", BUY),
            ("category_no_selected", (120, 90, 40)), ("category_selected", (150, 120, 50)),
            ("close_0", (200, 0, 0)), ("close_1", (200, 0, 0))]
MENU_ICON = (0, 220, 255)        # "ui/hud/menu_itemshop_catalog"
BUTTON = kit_client.COLOURS["win_button"]  # the question's buttons
CATALOGUE = {"coins": 100, "version": 4,
             "categories": [[1, [[0, [[5, 11, 30, 1, 0, -1]]]]]]}


def write_art(packed):
    from PIL import Image
    folder = os.path.join(packed, "ui", "itemshop")
    os.makedirs(folder)
    for name, colour in PICTURES:
        Image.new("RGBA", (64, 32), colour + (255,)).save(os.path.join(folder, name + ".png"))
    Image.new("RGBA", (64, 64), MENU_ICON + (255,)).save(
        os.path.join(packed, "ui", "hud", "menu_itemshop_catalog.png"))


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
    step("the server's catalogue shows one card")
    path = os.path.join(root, "catalogue.hex")
    out = subprocess.run([sys.executable, ORACLE, "0", "24", "--catalogue",
                          json.dumps(CATALOGUE)], check=True, capture_output=True, text=True)
    with open(path, "w") as f:
        f.write(out.stdout)
    server.order("itemshop " + path)
    until(server, lambda: "itemshop sent 1" in server.seen, "the catalogue packet", 20)
    image = wait_picture(c, lambda i: len(search.pixels(i, CARD)) > 2000 and
                         len(search.pixels(i, BUY)) > 100,
                         "the card never showed", 30)
    c.keep(image, "item_mall_card")
    return image


def buy(c, server, image):
    step('"Comprar" asks one question; its yes sends the purchase')
    start = len(server.seen)
    world.click(c, *search.centre(search.pixels(image, BUY)))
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


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        write_art(packed)

    def steps(c, server):
        world.place(c, server)
        open_mall(c, server)
        buy(c, server, catalogue(c, server, root))

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
