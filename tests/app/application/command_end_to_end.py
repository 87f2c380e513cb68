#!/usr/bin/python3
"""The server's command lines as a new user meets them, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server program,
which sends each "command TEXT" of its standard input as a command line.

The package and the world are those of world_end_to_end.py (automatic login, the vale).

1. Another player ("Hildur", vid 900) stands in view; "PartyRequest 900" asks the party
   question with the name; a click on its Yes button sends "/party_request_accept 900".
2. "xmas_snow 1": flakes fall where the sky was.
3. "UpdateServerInfo 2": "server.txt" in the private folder holds "0 1".
4. "mall file:///etc/passwd": nothing is opened, one log line says why.
5. "quit": the program ends with status 0.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: command_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters_end_to_end as characters  # noqa: E402
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import COLOURS, Client, fail, near, step  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

OTHER, OTHER_NAME = 900, "Hildur"
REFUSED = "the server's mall address is not a web page"


def soon(seconds):
    return time.monotonic() + seconds


def question_buttons(image):
    """The kit buttons of a question box in the middle of the screen: the boxes (x0, y0,
    x1, y1) of the runs of the button colour on the rows around the middle, left first."""
    width, height = image.size
    button = COLOURS["win_button"]
    found = {}
    for y in range(height // 2 - 100, height // 2 + 100):
        x = width // 2 - 300
        while x < width // 2 + 300:
            if near(image.getpixel((x, y)), button, 6):
                start = x
                while x < width // 2 + 300 and near(image.getpixel((x, y)), button, 6):
                    x += 1
                if x - start >= 20:
                    key = (start // 8, x // 8)
                    x0, y0, x1, y1 = found.get(key, (start, y, x, y))
                    found[key] = (min(x0, start), min(y0, y), max(x1, x), max(y1, y))
            x += 1
    boxes = sorted(found.values())
    return [b for b in boxes if b[3] - b[1] >= 8]


def party_question(c, server):
    step("another player in view asks for a party: the question names him; Yes accepts")
    x, y = scene.VALE_PLACE
    server.order("player %d 0 %d %d" % (OTHER, x + 300, y - 300))
    server.expect("player %d" % OTHER, soon(30))
    server.order("name %d %s" % (OTHER, OTHER_NAME))
    server.expect("named %d %s" % (OTHER, OTHER_NAME), soon(30))
    # The name went on the same link before the request, so the client has it first.
    server.order("command PartyRequest %d" % OTHER)
    server.expect("command sent PartyRequest %d" % OTHER, soon(30))
    deadline = soon(30)
    while True:
        image = c.grab()
        buttons = question_buttons(image)
        if len(buttons) >= 2:
            break
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("no question with two buttons after \"PartyRequest %d\" (%s)" % (OTHER, buttons))
        time.sleep(0.1)
    c.keep(image, "command_party_question")
    yes = buttons[0]
    c.click_pixel((yes[0] + yes[2]) // 2, (yes[1] + yes[3]) // 2)
    server.expect("chat /party_request_accept %d" % OTHER, soon(30))
    deadline = soon(30)
    while question_buttons(c.grab()):
        if time.monotonic() > deadline:
            fail("the question stays after its Yes")
        time.sleep(0.1)


def snow_falls(c, server, before):
    step("\"xmas_snow 1\": flakes fall where the sky was")
    server.order("command xmas_snow 1")
    server.expect("command sent xmas_snow 1", soon(30))
    width, height = before.size
    rows = world.sky_rows(before, scene.VALE_GRADIENT, "the vale's sky before the snow")
    # The minimap's corner changes by itself; only the open sky left of it counts.
    columns = range(0, width - 200, 2)
    deadline = soon(60)
    while True:
        image = c.grab()
        changed = sum(1 for y in range(rows[0], rows[-1] + 1) for x in columns
                      if not near(image.getpixel((x, y)), before.getpixel((x, y)), 24))
        if changed >= 20:
            c.keep(image, "command_snow")
            print("snow: %d sky pixels changed" % changed)
            return
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("no flakes in the sky after \"xmas_snow 1\" (%d pixels changed)" % changed)
        time.sleep(0.1)


def channel_choice(c, server):
    step("\"UpdateServerInfo 2\": the second channel is remembered in \"server.txt\"")
    server.order("command UpdateServerInfo 2")
    server.expect("command sent UpdateServerInfo 2", soon(30))
    c.wait_file("server.txt", b"0 1\n", 30)


def mall_refused(c, server):
    step("\"mall file:///etc/passwd\": nothing opens, one log line")
    server.order("command mall file:///etc/passwd")
    server.expect("command sent mall file:///etc/passwd", soon(30))
    c.wait_log(REFUSED, 30)
    text = open(c.log, errors="replace").read()
    if text.count(REFUSED) != 1:
        fail("the refusal was logged %d times" % text.count(REFUSED))
    if "cannot open a web page" in text:
        fail("the address reached the web opener")


def run(program, server_program, root, models, shots):
    os.makedirs(os.path.join(root, "packed", "config"))
    profile = os.path.join(root, "packed", "config", "profile")
    server = client_into_game.Server(server_program, profile, world.PASSWORD, ["--unplaced"])
    try:
        packed = kit_client.package(root, server.settings, None)
        characters.draw_more_pictures(packed)
        scene.write(packed, models)
        # The game string the party question ends with.
        with open(os.path.join(packed, "ui", "locale_game.txt"), "a") as f:
            f.write("PARTY_DO_YOU_ACCEPT\t te invita a su grupo.\n")
        with open(os.path.join(packed, "config", "login.txt"), "w") as f:
            f.write("user=%s\npassword=%s\nautologin=1\ndebug=1\n" % (world.USER, world.PASSWORD))
        data = os.path.join(root, "data")
        private = os.path.join(data, "Private")
        os.makedirs(private, mode=0o700)
        with open(os.path.join(private, "settings.txt"), "w") as f:
            f.write(world.SETTINGS)
        step("into the game by automatic login, placed in the vale")
        c = Client(program, packed, data, shots)
        try:
            world.loading_map(c, server)
            vale = world.in_the_vale(c, server)
            party_question(c, server)
            snow_falls(c, server, vale)
            channel_choice(c, server)
            mall_refused(c, server)
            step("\"quit\": the program ends")
            server.order("command quit")
            server.expect("command sent quit", soon(30))
            c.wait_exit()
        finally:
            c.kill()
        print("ok (server saw: %s)" % "; ".join(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()


if __name__ == "__main__":
    world_session.main(run)
