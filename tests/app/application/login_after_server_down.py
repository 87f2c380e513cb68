#!/usr/bin/python3
"""An automatic login that meets the game server down, then the player's own login once it
is up, with the real program under an X server (its own xvfb-run when there is no display)
against the scripted game server program, started with its authentication port refusing
connections.

The package is the characters script's (kit pictures in flat colours) with the account and
automatic login in config/login.txt, and one plain map (the world script's coast) where
the server places the character.

1. The automatic login is refused by the closed port: the login screen shows its notice.
2. The server comes up; OK closes the notice. The user field already holds the account of
   login.txt: only the password is typed, and Enter logs in as that user.
3. The login stops at character selection; the start button enters with the first
   character; the loading screen waits until the server places it; the map loads and the
   world shows the map's sky.
4. A quit request sends "/quit"; the server answers "quit" and the program ends with
   status 0.
Screenshots go into the folder named as the third argument (kept), else a temporary one.

usage: login_after_server_down.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters_end_to_end as characters  # noqa: E402
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import (BETWEEN_PANELS, COLOURS, LOADING_BG, LOGIN, PASSWORD_FIELD,  # noqa: E402
                        Client, fail, near, step)
import world_end_to_end  # noqa: E402
import world_scene as scene  # noqa: E402

USER, PASSWORD, NAME = "vuelta", "Clave-4h8s", "Alda"
PLACE = (scene.SECTOR // 2, scene.SECTOR // 2)  # the middle of the map's one sector


def soon(seconds):
    return time.monotonic() + seconds


def write_package(root, server):
    packed = kit_client.package(root, server.settings, None)
    characters.draw_more_pictures(packed)
    scene.terrain.put(packed, "maps/atlas.txt", "%s 0 0 1 1\n" % scene.COAST)
    scene.write_coast(packed)
    with open(os.path.join(packed, "config", "login.txt"), "w") as f:
        f.write("user=%s\npassword=%s\nautologin=1\n" % (USER, PASSWORD))
    return packed


def refused_while_down(c):
    step("the server is down: the automatic login ends on the login screen's notice")
    image = c.wait_screen([(BETWEEN_PANELS, COLOURS["login_panel"])], "the notice")
    c.wait_log("login: login failed: ")
    c.keep(image, "notice")


def typed_login(c, server):
    step("the server is up: OK, the password typed under the account shown, Enter")
    server.order("up")
    server.expect("set up", soon(30))
    # The notice's OK, at its centre 26 units below the screen's.
    c.click_pixel(c.width / 2, c.height / 2 + 26 * c.m)
    c.wait_screen(LOGIN + [(BETWEEN_PANELS, lambda p: not near(p, COLOURS["login_panel"]))],
                  "the login form without the notice")
    c.click(*PASSWORD_FIELD)
    c.wait_screen([(PASSWORD_FIELD, COLOURS["login_field_focus"])], "the password field focused")
    c.type(PASSWORD)
    c.key("Return")
    server.expect("login " + USER, soon(60))
    server.expect("selection 2", soon(30))


def into_the_world(c, server):
    step("character selection, then the start: the map loads and the world shows")
    image = c.wait_screen(characters.select_checks(c, [0, 1], 0), "character selection after the login")
    c.keep(image, "selection")
    if any(line.startswith("in game ") for line in server.seen):
        fail("the character entered the game before the player chose it")
    c.click(437, characters.button_row(c) + 28)
    server.expect("in game " + NAME, soon(60))
    c.wait_log("I network: in game as " + NAME)
    server.expect("chat /mobile_client pc", soon(30))
    # Not placed yet: the loading screen waits for the map.
    c.wait_screen([((20, 20), LOADING_BG), ((327, 371), COLOURS["loading_tip_plate"])],
                  "the loading screen in the game")
    server.order("place %d %d" % PLACE)
    server.expect("placed %d %d" % PLACE, soon(30))
    c.wait_log("terrain: %s loaded" % scene.COAST, 60)
    image = world_end_to_end.wait_sky(c, scene.COAST_GRADIENT, "the map's sky")
    c.keep(image, "world")


def quit_by_request(c, server):
    step("a quit request: \"/quit\", the server's \"quit\", the program ends")
    open(os.path.join(c.data, "quit.request"), "w").close()
    server.expect("chat /quit", soon(30))
    server.expect("quit sent", soon(30))
    c.wait_exit()
    server.expect("closed", soon(30))
    if not c.logged("the server ends the game: quitting"):
        fail("the log does not say that the server's answer ended the program")


def run(program, server_program, root, shots):
    os.makedirs(os.path.join(root, "packed", "config"))
    profile = os.path.join(root, "packed", "config", "profile")
    server = client_into_game.Server(server_program, profile, PASSWORD, ["--down", "--unplaced"])
    try:
        packed = write_package(root, server)
        data = os.path.join(root, "data")
        os.makedirs(os.path.join(data, "Private"), mode=0o700)
        # The sky rows are computed for the widest field of view.
        with open(os.path.join(data, "Private", "settings.txt"), "w") as f:
            f.write("fov 1\n")
        c = Client(program, packed, data, shots)
        try:
            refused_while_down(c)
            typed_login(c, server)
            into_the_world(c, server)
            quit_by_request(c, server)
        finally:
            c.kill()
        print("ok (server saw: %s)" % "; ".join(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()


def main():
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(("xdotool",), "xdotool")
    with kit_client.work_and_shots(sys.argv) as (work, shots):
        run(program, server_program, work, shots)


if __name__ == "__main__":
    main()
