#!/usr/bin/python3
"""A quest page as a new user meets it, with the real program under an X server (its own
xvfb-run when there is no display) against the scripted game server program, which sends
each "script SKIN TEXT" of its standard input as a quest script.

The package and the world are those of world_end_to_end.py (automatic login, the vale).

1. A page with a coloured greeting and a question arrives: the dialog's letterbox shows at
   once and its letters appear one by one (a picture soon after the page came, another
   once the answers show); the greeting is in its colour.
2. A click on the second answer, "Sí", reaches the server as "answer 1" and closes the page.
3. A page asking for a text: the text dialog opens, "hola" typed and Return reach the
   server as "quest input hola", and the page closes.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: quest_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, wait_picture  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

GREETING = "Bienvenido, viajero."
PAGE = ("[COLOR r;1|g;0.8|b;0.2]" + GREETING + "[/COLOR][ENTER]"
        "Este camino lleva al valle de los robles.[ENTER]"
        r"\xBFVienes conmigo?[QUESTION 1;No|2;S\xED]")
ASK = r"\xBFC\xF3mo te llamas?[INPUT]"


def bar_height(image):
    """Rows of the letterbox's black bar at the top, near the screen's edges (the text
    dialog stands over its middle)."""
    width, height = image.size
    rows = 0
    while rows < height // 2 and all(image.getpixel((x, rows)) == (0, 0, 0)
                                     for x in (8, width // 16, width - 8)):
        rows += 1
    return rows


def panel(image):
    """The classic page's panel and its scale from the letterbox: (x, y, k)."""
    width, height = image.size
    bar = bar_height(image)
    scale = bar / 50.0 if bar > (height - width * 9 / 16) / 2 + 1 else 0
    if scale <= 0:
        fail("the letterbox's height (%d rows) tells no scale" % bar)
    k = scale * min((height / scale - 10) / 300, 1)
    return round((width - 350 * k) / 2), round((height - 300 * k) / 2), k


def count(image, test, box):
    x0, y0, x1, y1 = (int(v) for v in box)
    return sum(test(image.getpixel((x, y))) for y in range(y0, y1) for x in range(x0, x1))


def light(p):
    return min(p) > 170


def greeting_colour(p):
    """0xFFCC33, the greeting's colour, apart from white text and the scene."""
    return p[0] > 200 and 150 < p[1] < 235 and p[2] < 110


def text_box(image):
    x, y, k = panel(image)
    return (x + 18 * k, y + 18 * k, x + 330 * k, y + (16 * 3 + 20) * k)


def answer_box(image, r):
    x, y, k = panel(image)
    z = 16 * 3 + 25
    return (x + 75 * k, y + (z + 32 * r) * k, x + 275 * k, y + (z + 32 * r + 26) * k)


def page_arrives(c, server):
    step("a page with a coloured greeting and a question: its letters appear one by one")
    server.order("script 1 " + PAGE)
    server.expect("script sent 1", soon(30))
    came = time.monotonic()
    early = wait_picture(c, lambda i: bar_height(i) > 40, "no letterbox after the page came", 30)
    seconds = time.monotonic() - came
    c.keep(early, "quest_page_early")
    full = wait_picture(c, lambda i: count(i, light, answer_box(i, 1)) > 10,
                        "the page's answers did not show", 30)
    c.keep(full, "quest_page_full")
    shown_early, shown_full = count(early, light, text_box(early)), count(full, light, text_box(full))
    print("page: letterbox after %.2f s; light text pixels %d early, %d once whole"
          % (seconds, shown_early, shown_full))
    if shown_early >= shown_full:
        fail("the letters did not appear one by one (%d early, %d whole)" % (shown_early, shown_full))
    if count(full, greeting_colour, text_box(full)) < 15:
        fail("the greeting is not in its colour")
    return full


def answer_yes(c, server, image):
    step("a click on \"S\u00ed\" reaches the server as \"answer 1\" and closes the page")
    x0, y0, x1, y1 = answer_box(image, 1)
    c.click_pixel((x0 + x1) / 2, (y0 + y1) / 2)
    server.expect("answer 1", soon(30))
    closed = wait_picture(c, lambda i: bar_height(i) == 0, "the page stayed after the answer", 30)
    c.keep(closed, "quest_page_answered")


def typed_answer(c, server):
    step("a page asking for a text: \"hola\" typed and Return reach the server")
    server.order("script 1 " + ASK)
    server.expect("script sent 1", soon(30))
    c.wait_log("text input: the dialog takes the typing", 30)
    image = wait_picture(c, lambda i: bar_height(i) > 40, "no page with the text dialog", 30)
    c.type("hola")
    image = c.grab()
    c.keep(image, "quest_input_typed")
    c.key("Return")
    server.expect("quest input hola", soon(30))
    closed = wait_picture(c, lambda i: bar_height(i) == 0, "the page stayed after the text", 30)
    c.keep(closed, "quest_input_sent")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)

    def steps(c, server):
        step("into the game by automatic login, placed in the vale")
        world.loading_map(c, server)
        world.in_the_vale(c, server)
        image = page_arrives(c, server)
        answer_yes(c, server, image)
        typed_answer(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
