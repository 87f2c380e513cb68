#!/usr/bin/python3
"""The desktop taskbar in the world as a new user sees it, with the real program under an
X server (its own xvfb-run when there is no display) against the scripted game server.

The package is the world interaction's with flat-coloured taskbar sprites (so that a pixel
says which button it is). In the world the bar lies along the bottom edge; a click on its
system button opens the options window over the world.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: taskbar_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import world_session  # noqa: E402
import kit_client  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

# Taskbar sprites: name, size and flat colour.
SYSTEM = (255, 128, 0)
SPRITES = [("pattern/taskbar_base", 32, 37, (60, 50, 40)),
           ("game/taskbar/gauge", 158, 47, (200, 170, 90)),
           ("game/taskbar/exp_gauge", 105, 37, (90, 70, 50)),
           ("public/slot_base", 32, 32, (110, 110, 130)),
           ("game/taskbar/chat_button_01", 30, 30, (0, 160, 160)),
           ("game/taskbar/character_button_01", 32, 32, (0, 200, 90)),
           ("game/taskbar/inventory_button_01", 32, 32, (150, 90, 40)),
           ("game/taskbar/community_button_01", 32, 32, (90, 40, 150)),
           ("game/taskbar/system_button_01", 32, 32, SYSTEM),
           ("game/taskbar/mouse_button_attack_01", 32, 32, (170, 40, 40))]
OPTIONS_ROW = (70, 60, 100)  # the options window's rows in the world package


def draw_taskbar(packed, sprites=tuple(SPRITES)):
    kit_client.flat_sprites(packed, "taskbar", sprites)


def spot(image, colour, box, least=20):
    """The first pixel of `colour` in box (x0, y0, x1, y1) and how many there are, on a
    grid of 2 px; None when fewer than `least`."""
    x0, y0, x1, y1 = box
    hits = [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2)
            if all(abs(a - b) <= 12 for a, b in zip(image.getpixel((x, y))[:3], colour))]
    return hits[0] if len(hits) >= least else None


def bottom_right(image):
    w, h = image.size
    return (w // 2, h - 80, w, h)


def middle(image):
    w, h = image.size
    return (w // 4, h // 6, 3 * w // 4, 5 * h // 6)


def system_button(c):
    step("the taskbar along the bottom edge, its system button at the right")
    image = wait_picture(c, lambda i: spot(i, SYSTEM, bottom_right(i)),
                         "the taskbar's system button never showed")
    c.keep(image, "taskbar")
    if spot(image, OPTIONS_ROW, middle(image)):
        fail("the options window showed before the click")
    step("a click on it opens the options window")
    x, y = spot(image, SYSTEM, bottom_right(image))
    world.click(c, x + 4, y + 4)
    image = wait_picture(c, lambda i: spot(i, OPTIONS_ROW, middle(i), least=200),
                         "the options window never opened", 30)
    c.keep(image, "taskbar_options")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        draw_taskbar(packed)

    def steps(c, server):
        world.place(c, server)
        system_button(c)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)

if __name__ == "__main__":
    world_session.main(run)
