#!/usr/bin/python3
"""The quest list and its notices in the world as a new user sees them, with the real
program under an X server (its own xvfb-run when there is no display) against the scripted
game server, which words the quests the client opens.

The package is the character window's (its tabs a flat colour each) with the quest list's
pictures and the two notices drawn in flat colours of their own.

1. The server gives a quest and "quest_category 7:3": the blue notice (event quests) shows,
   the ordinary one does not.
2. A click on it opens the character window on its quest page, the event category open
   with the quest under its header, marked new.
3. A click on the quest: the server gets "quest open" with bit 31 set, "quests_read.txt"
   holds one line, and the new marks and the notice are gone.
4. After a restart the same quest comes again: no notice, no new mark.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: quest_list_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character_end_to_end as character  # noqa: E402
from character_end_to_end import area, blobs, centre, click_until_shown, open_page  # noqa: E402
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import characters_end_to_end as characters  # noqa: E402
import client_into_game  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
from kit_client import Client, fail, step  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402
import world_session  # noqa: E402

NOTICE = (250, 170, 40)        # the ordinary quests' scroll
EVENT_NOTICE = (40, 90, 250)   # the event quests' blue scroll
HEADER = (90, 160, 90)         # a category header's plate
NEW = (255, 40, 40)            # the new mark
ARROWS = (200, 200, 200)       # the open and closed arrows
EVENT_TAB = (230, 120, 255)    # the event category's colour tab, shown while it holds quests
QUEST, TITLE = 7, "Lobos"
OPENED = "quest open %d" % (QUEST | 0x80000000)


def draw_quest_art(packed):
    from PIL import Image
    pictures = {"letters/scroll_close": NOTICE, "letters/scroll_close_blue": EVENT_NOTICE,
                "quest/quest_tab_01": HEADER, "quest/quest_new": NEW,
                "quest/quest_up": ARROWS, "quest/quest_down": ARROWS,
                "quest/tabcolor_4_event": EVENT_TAB}
    for name, colour in pictures.items():
        path = os.path.join(packed, "ui", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        Image.new("RGBA", (32, 32), colour + (255,)).save(path)


def give_quest(server):
    for order, answer in (("quest %d 600 %s Reloj" % (QUEST, TITLE), "quest %d" % QUEST),
                          ("command quest_category %d:3" % QUEST,
                           "command sent quest_category %d:3" % QUEST)):
        server.order(order)
        server.expect(answer, soon(30))


def notice_opens_the_page(c, server):
    step("a quest of category 3: the blue notice; a click opens the quest page on it")
    give_quest(server)
    image = wait_picture(c, lambda i: area(i, EVENT_NOTICE, 300),
                         "the event quests' notice never showed", 60)
    c.keep(image, "list-notice")
    if area(image, NOTICE, 300):
        fail("the ordinary quests' notice shows for an event quest")
    (box, _) = area(image, EVENT_NOTICE, 300)
    image = click_until_shown(c, centre(box), lambda i: area(i, character.TABS[3], 2000),
                              "the notice never opened the quest page", seconds=60)
    image, window = open_page(c, 3)
    image = wait_picture(c, lambda i: len(blobs(i, HEADER, 100)) == 8 and area(i, NEW, 20),
                         "the quest page never showed its eight headers and a new mark", 60)
    c.keep(image, "list-quests-page")
    headers = blobs(image, HEADER, 100)
    gaps = [b[1] - a[1] for a, b in zip(headers, headers[1:])]
    # The event category (the fourth header) is open: its quest stands below it.
    if max(gaps) != gaps[3] or gaps[3] < 1.5 * min(gaps):
        fail("the event category is not the one open: header gaps %s" % gaps)
    if area(image, EVENT_NOTICE, 300):
        fail("the pressed notice still shows")
    return window, headers


def open_quest(c, server, window, headers):
    step("a click on the quest opens it on the server and marks it read in one line")
    spot = ((headers[3][0] + headers[3][2]) / 2, (headers[3][3] + headers[4][1]) / 2)
    start = len(server.seen)
    world.click(c, *spot)
    until(server, lambda: OPENED in server.seen[start:], "the quest's opening", 60,
          lambda: world.click(c, *spot))
    marks = os.path.join(c.data, "Private", "quests_read.txt")
    deadline = soon(30)
    while not os.path.exists(marks) and time.monotonic() < deadline:
        time.sleep(0.05)
    lines = open(marks, "rb").read().split(b"\n") if os.path.exists(marks) else []
    if lines != [world.NAME.encode() + b"\t" + TITLE.encode(), b""]:
        fail("quests_read.txt holds %r" % lines)
    image = wait_picture(c, lambda i: not area(i, NEW, 20), "the new marks never went", 30)
    c.keep(image, "list-opened")
    if area(image, EVENT_NOTICE, 300) or area(image, NOTICE, 300):
        fail("a notice shows for the quest opened")


def after_restart(c, server):
    step("after a restart the quest comes again: no notice, no new mark")
    server.expect("login " + world.USER, soon(60))
    server.expect("in game " + world.NAME, soon(60))
    c.wait_log("I network: in game as " + world.NAME, 30)
    server.order("stand %d %d" % (world.PX, world.PY))
    server.expect("stood %d %d" % (world.PX, world.PY), soon(30))
    give_quest(server)
    window = character.open_by_taskbar(c)
    # The quest and its category came: the event header carries its colour tab.
    image = click_until_shown(c, centre(window.box(192, 333, 55, 27)),
                              lambda i: len(blobs(i, HEADER, 100)) == 8
                              and area(i, EVENT_TAB, 20),
                              "the quest page never showed the event quest after the restart",
                              seconds=60)
    c.keep(image, "list-after-restart")
    if area(image, NEW, 20):
        fail("the quest opened in the last run is new again")
    if area(image, EVENT_NOTICE, 300) or area(image, NOTICE, 300):
        fail("a notice shows for the quest opened in the last run")


def run(program, server_program, root, models, shots):
    os.makedirs(os.path.join(root, "packed", "config"))
    profile = os.path.join(root, "packed", "config", "profile")
    server = client_into_game.Server(server_program, profile, world.PASSWORD, ["--unplaced"])
    try:
        packed = kit_client.package(root, server.settings, None)
        characters.draw_more_pictures(packed)
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        character.draw_window_art(packed)
        draw_quest_art(packed)
        with open(os.path.join(packed, "config", "login.txt"), "w") as f:
            f.write("user=%s\npassword=%s\nautologin=1\n" % (world.USER, world.PASSWORD))
        data = os.path.join(root, "data")
        os.makedirs(os.path.join(data, "Private"), mode=0o700)
        with open(os.path.join(data, "Private", "settings.txt"), "w") as f:
            f.write(world.SETTINGS)
        c = Client(program, packed, data, shots)
        try:
            world.place(c, server)
            window, headers = notice_opens_the_page(c, server)
            open_quest(c, server, window, headers)
            c.quit_request()
        finally:
            c.kill()
        c = Client(program, packed, data, shots)
        try:
            after_restart(c, server)
            c.quit_request()
        finally:
            c.kill()
        print("ok (server saw %d lines)" % len(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()
        with open(os.path.join(shots, "server_lines.txt"), "w", errors="surrogateescape") as f:
            f.write("\n".join(server.seen) + "\n")


if __name__ == "__main__":
    world_session.main(run)
