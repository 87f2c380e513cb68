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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, wait_picture  # noqa: E402
from kit_client import COLOURS, fail, near, step  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

OTHER, OTHER_NAME = 900, "Hildur"
REFUSED = "the server's mall address is not a web page"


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
    image = wait_picture(c, lambda i: len(question_buttons(i)) >= 2,
                         "no question with two buttons after \"PartyRequest %d\"" % OTHER, 30)
    c.keep(image, "command_party_question")
    yes = question_buttons(image)[0]
    c.click_pixel((yes[0] + yes[2]) // 2, (yes[1] + yes[3]) // 2)
    server.expect("chat /party_request_accept %d" % OTHER, soon(30))
    wait_picture(c, lambda i: not question_buttons(i), "the question stays after its Yes", 30)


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
    def write(packed):
        scene.write(packed, models)
        # The game string the party question ends with.
        with open(os.path.join(packed, "ui", "locale_game.txt"), "a") as f:
            f.write("PARTY_DO_YOU_ACCEPT\t te invita a su grupo.\n")

    def steps(c, server):
        step("into the game by automatic login, placed in the vale")
        world.loading_map(c, server)
        vale = world.in_the_vale(c, server)
        party_question(c, server)
        world.snow_falls(c, server, vale, "command_snow")
        channel_choice(c, server)
        mall_refused(c, server)
        step("\"quit\": the program ends")
        server.order("command quit")
        server.expect("command sent quit", soon(30))
        c.wait_exit()  # the session's quit request then finds it ended with status 0

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, "debug=1\n"), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
