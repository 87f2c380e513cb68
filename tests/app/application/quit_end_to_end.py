#!/usr/bin/python3
"""Leaving the game from the world with "Salir del juego" of the options menu, with the
real program under an X server (its own xvfb-run when there is no display) against the
scripted game server program.

The package is the characters script's (the kit pictures in flat colours) with the
account in config/login.txt and automatic login, so the program goes into the world with
the first character. Escape opens the menu and "Salir del juego" sends "/quit"; the
program stays while the server holds its answer, and ends with status 0 once the server
answers "quit".

usage: quit_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters_end_to_end as characters  # noqa: E402
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import Client, fail, step  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

USER, PASSWORD, NAME = "salida", "Clave-7p3q", "Alda"
EXIT_ROW = 7  # the menu's last row, drawn as the dangerous one


def soon(seconds):
    return time.monotonic() + seconds


def leave_by_the_menu(c, server):
    server.expect("login " + USER, soon(60))
    server.expect("in game " + NAME, soon(60))
    c.wait_screen([((20, 20), x_client.flat_ground), ((600, 345), x_client.flat_ground)],
                  "the world")
    server.expect("chat /mobile_client pc", soon(30))

    step("Escape, then \"Salir del juego\": the program waits for the server's answer")
    server.order("hold")
    server.expect("set hold", soon(30))
    c.key("Escape")
    m = characters.menu(c)
    image = m.wait([((20, 48), characters.PICTURES["sys_row"]),
                    ((20, 44 + 39 * EXIT_ROW + 4), characters.PICTURES["sys_row_danger"])],
                   "the options menu in the world")
    c.keep(image, "quit_menu")
    m.click(*characters.menu_row(EXIT_ROW))
    server.expect("chat /quit", soon(30))
    server.expect("held quit", soon(30))
    if c.process.poll() is not None:
        fail("the program ended on \"Salir del juego\", before the server's answer")

    step("the server answers \"quit\": the program ends with status 0")
    server.order("release")
    server.expect("quit sent", soon(30))
    c.wait_exit()
    server.expect("closed", soon(30))
    if not c.logged("the server ends the game: quitting"):
        fail("the log does not say that the server's answer ended the program")


def run(program, server_program, root, shots):
    os.makedirs(os.path.join(root, "packed", "config"))
    profile = os.path.join(root, "packed", "config", "profile")
    server = client_into_game.Server(server_program, profile, PASSWORD)
    try:
        packed = kit_client.package(root, server.settings, None)
        characters.draw_more_pictures(packed)
        with open(os.path.join(packed, "config", "login.txt"), "w") as f:
            f.write("user=%s\npassword=%s\nautologin=1\n" % (USER, PASSWORD))
        step("into the world by automatic login")
        c = Client(program, packed, os.path.join(root, "data"), shots)
        try:
            leave_by_the_menu(c, server)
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
