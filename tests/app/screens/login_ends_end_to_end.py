#!/usr/bin/python3
"""A login never stays "connecting": the real program under an X server (its own xvfb-run
when there is no display), driven at kit coordinates as in login_end_to_end.py, with the
scripted game server program and a loopback port that takes connections and never answers.

1. A package without config/profile/ (the profile was never seeded): a press on
   "Conectar" ends in the notice, the log names the file it could not read, no server is
   asked; Escape closes the notice.
2. A package with config/profile/ but no config/login.txt: a new data folder gets the
   profile, and a login with it reaches character selection.
3. A server that never answers: while the login runs "Salir" shows above the dimming;
   Escape gives the login up and the form is back without a notice; a second attempt ends
   with "Salir", and the program with status 0.
Screenshots go into the folder named as the third argument (kept), else a temporary one.

usage: login_ends_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import shutil
import socket
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "application"))
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import (ACCEPT_CENTRE, BETWEEN_PANELS, COLOURS, CONNECT, LOGIN,  # noqa: E402
                        PASSWORD_FIELD, QUIT, SERVER_LIST, USER_FIELD, Client, fail,
                        private_bus_without_secrets, step, through_server_list)

USER, PASSWORD = "viajero", "Clave-9x7q"
# The busy notice's panel below its text, and "Salir" in its own colour above the dimming
# (dimmed it would be about a third darker).
CONNECTING = [((485, 228), COLOURS["login_panel"]), (QUIT, COLOURS["win_button"])]


def variant(packed, root, name, drop):
    """A copy of the package without the entries of `drop` (paths under config/)."""
    copy = os.path.join(root, name)
    shutil.copytree(packed, copy)
    for entry in drop:
        path = os.path.join(copy, "config", entry)
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)
    return copy


def to_login(c):
    """The server list as it first shows, accepted: the login screen and its plain middle."""
    c.wait_screen(SERVER_LIST, "the server list")
    c.click(*ACCEPT_CENTRE)
    login = c.wait_screen(LOGIN, "the login screen")
    return login.getpixel(c.at(*BETWEEN_PANELS))


def type_account(c):
    c.click(*USER_FIELD)
    c.wait_screen([(USER_FIELD, COLOURS["login_field_focus"])], "the user field focused")
    c.type(USER)
    c.key("Tab")
    c.wait_screen([(PASSWORD_FIELD, COLOURS["login_field_focus"])], "the password field focused")
    c.type(PASSWORD)


def never_seeded(program, packed, root, shots, bus):
    step("no profile: the press ends in the notice")
    bare = variant(packed, root, "packed-bare", ["profile", "login.txt"])
    data = os.path.join(root, "data-bare")
    c = Client(program, bare, data, shots, bus)
    try:
        plain = to_login(c)
        type_account(c)
        c.click(*CONNECT)
        notice = c.wait_screen([(BETWEEN_PANELS, COLOURS["login_panel"])], "the notice")
        c.keep(notice, "no_profile_notice")
        c.wait_log("login: profile: cannot read ")
        c.wait_log("/profile/protocol.txt")
        if c.logged("network: auth "):
            fail("a server was asked without a profile")
        c.key("Escape")
        c.wait_screen(LOGIN + [(BETWEEN_PANELS, plain)], "the notice closed")
        c.quit_request()
    finally:
        c.kill()


def seeded_without_login_file(program, server, packed, root, shots, bus):
    step("a package without config/login.txt: the profile is seeded, the login works")
    no_login = variant(packed, root, "packed-no-login", ["login.txt"])
    data = os.path.join(root, "data-no-login")
    c = Client(program, no_login, data, shots, bus)
    try:
        for name in ("protocol.txt", "sequence.bin"):
            with open(os.path.join(no_login, "config", "profile", name), "rb") as f:
                packaged = f.read()
            seeded = os.path.join(data, "profile", name)
            if not os.path.exists(seeded) or open(seeded, "rb").read() != packaged:
                fail("the data folder has no copy of the packaged %s" % name)
        if os.path.exists(os.path.join(data, "login.txt")):
            fail("a login.txt was made without one in the package")
        through_server_list(c, server, True)
        type_account(c)
        c.click(*CONNECT)
        server.expect("login " + USER, time.monotonic() + 30)
        c.wait_log("I network: select")
        c.quit_request()
    finally:
        c.kill()


def never_answered(program, packed, root, shots, bus):
    step("a server that never answers: Salir stays live, Escape gives up")
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)  # connections wait in the backlog: taken, never answered
    port = silent.getsockname()[1]
    try:
        quiet = variant(packed, root, "packed-silent", ["build.txt"])
        with open(os.path.join(quiet, "config", "build.txt"), "w") as f:
            f.write("host=127.0.0.1\nauth_port=%d\ngame_port=%d\n" % (port, port))
            f.write("server=Callado 127.0.0.1 %d\nchannel=CH1 %d\n" % (port, port))
        data = os.path.join(root, "data-silent")
        c = Client(program, quiet, data, shots, bus)
        try:
            plain = to_login(c)
            type_account(c)
            c.click(*CONNECT)
            c.keep(c.wait_screen(CONNECTING, "connecting, Salir live"), "connecting")
            c.wait_log("network: connected to ")
            c.key("Escape")
            c.wait_screen(LOGIN + [(BETWEEN_PANELS, plain)], "the form back without a notice")
            c.wait_log("login: given up by the player")
            if c.logged("login failed"):
                fail("the login was not given up but failed")
            c.click(*CONNECT)
            c.wait_screen(CONNECTING, "connecting again")
            c.click(*QUIT)
            c.wait_exit()
        finally:
            c.kill()
    finally:
        silent.close()


def main():
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(("xdotool", "dbus-daemon"), "xdotool, dbus")
    with tempfile.TemporaryDirectory() as root:
        shots = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(root, "shots")
        os.makedirs(shots, exist_ok=True)
        os.makedirs(os.path.join(root, "packed", "config"))
        profile = os.path.join(root, "packed", "config", "profile")
        server = client_into_game.Server(server_program, profile, PASSWORD)
        # A bus of its own without a Secret Service: nothing reaches the tester's session.
        daemon, bus = private_bus_without_secrets(root)
        try:
            packed = kit_client.package(root, server.settings, None)
            never_seeded(program, packed, root, shots, bus)
            seeded_without_login_file(program, server, packed, root, shots, bus)
            never_answered(program, packed, root, shots, bus)
            print("ok (server saw: %s)" % "; ".join(server.seen))
        except SystemExit:
            kit_client.show_last_log()
            raise
        finally:
            server.end()
            daemon.kill()
            daemon.wait()
        print("screenshots in %s" % shots)


if __name__ == "__main__":
    main()
