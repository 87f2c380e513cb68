#!/usr/bin/python3
"""From the server list through the login screen to character selection, as a new user
would, with the real program under an X server (its own xvfb-run when there is no display)
against the scripted game server program.

The package holds config/build.txt (two servers of three channels on 127.0.0.1, the
server's proof key), the generated profile, DejaVu faces under the kit's font names, kit
pictures and picture lists drawn here with PIL, and, when the fixtures are there, an MP3 as
the screens' music. Every step waits for what the screen or the server shows, up to a
deadline; clicks and keys go through xdotool at kit coordinates (874 x 402 design units).

1. In a private D-Bus session with an unlocked keyring: pick the second server and its
   second channel, accept, type the account, save it in a slot, quit; restart (the fields are
   filled), pick the slot and reach selection (the server saw that password, the selection
   music plays); secret-tool finds the password, grep finds it nowhere in the data folder.
   A refused login shows its notice. Without the kit's panel picture the classic look shows.
2. On a bus without a Secret Service: only the name is saved; picking it asks for the
   password, which is typed to log in.
3. Automatic login: "Conectando..." while the server holds the login, then the world.
Screenshots go into the folder named as the third argument (kept), else a temporary one.

usage: login_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import (BETWEEN_PANELS, COLOURS, LOADING_BG, LOGIN,  # noqa: E402
                        PASSWORD_FIELD, QUIT, USER_FIELD, Client, fail, near, package,
                        private_bus_without_secrets, slot_close, slot_row, step, through_server_list)
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

USER, PASSWORD = "viajero", "Clave-9x7q"
FIXTURES = os.environ.get("R6M_FIXTURES_DIR", "")
TOOLS = ("xdotool", "dbus-run-session", "dbus-daemon", "dbus-send", "gnome-keyring-daemon", "secret-tool")

def keyring_runs(program, server, packed, root, shots):
    data = os.path.join(root, "data-keyring")
    step("keyring: first start, save the account")
    c = Client(program, packed, data, shots)
    try:
        login = through_server_list(c, server, True, shot=True)
        c.wait_file("server.txt", b"1 1\n")
        c.keep(login, "login_kit")
        c.wait_screen([(slot_row(0), COLOURS["server_row_disabled"])], "no saved login yet")
        c.click(*USER_FIELD)
        c.wait_screen([(USER_FIELD, COLOURS["login_field_focus"])], "the user field focused")
        c.type(USER)
        c.key("Tab")
        c.wait_screen([(PASSWORD_FIELD, COLOURS["login_field_focus"])], "the password field focused")
        c.type(PASSWORD)
        c.click(*slot_row(0))
        c.wait_file("accounts.txt", (USER + "\t\n").encode())
        c.wait_screen([(slot_row(0), COLOURS["server_row"]), (slot_close(0), COLOURS["win_close"])],
                      "the saved login in its slot")
        c.click(*QUIT)
        c.wait_exit()
    finally:
        c.kill()
    looked = subprocess.run(["secret-tool", "lookup", "account", USER], capture_output=True, text=True, timeout=30)
    if looked.stdout != PASSWORD:
        fail("secret-tool found %r for %s (%s)" % (looked.stdout, USER, looked.stderr.strip()))
    grep = subprocess.run(["grep", "-r", "-l", PASSWORD, data], capture_output=True, text=True, timeout=30)
    if grep.stdout:
        fail("the password is in %s" % grep.stdout.strip())

    step("keyring: restart, pick the saved login, reach selection")
    c = Client(program, packed, data, shots)
    try:
        through_server_list(c, server, False)
        c.wait_screen([(slot_row(0), COLOURS["server_row"])], "the saved login listed")
        c.click(*slot_row(0))
        server.expect("login " + USER, time.monotonic() + 30)  # the server checks the password
        server.expect("selection 2", time.monotonic() + 30)
        c.wait_log("I network: select")
        # Selection asks for its track; without a sound device it cannot play, which is said.
        if c.logged("I sound is off: "):
            c.wait_log("music: cannot play characterselect.mp3")
        elif FIXTURES_MUSIC:
            c.wait_log("music: characterselect.mp3 (")
        c.quit_request()
    finally:
        c.kill()

    step("keyring: a refused login shows its notice")
    c = Client(program, packed, data, shots)
    try:
        login = through_server_list(c, server, False)
        plain = login.getpixel(c.at(*BETWEEN_PANELS))
        server.order("refuse BLOCK")
        server.expect("set refuse", time.monotonic() + 30)
        c.click(*slot_row(0))
        server.expect("refusal BLOCK", time.monotonic() + 30)
        notice = c.wait_screen([(BETWEEN_PANELS, COLOURS["login_panel"])], "the notice")
        c.wait_log("login: login failed: auth server refused: BLOCK")
        c.keep(notice, "notice")
        if sum(notice.getpixel((2, 2))) >= sum(login.getpixel((2, 2))):
            fail("the notice does not dim the screen")
        # The notice's OK, at its centre 26 units below the screen's.
        c.click_pixel(c.width / 2, c.height / 2 + 26 * c.m)
        c.wait_screen(LOGIN + [(BETWEEN_PANELS, plain)], "the notice closed")

        step("keyring: the classic look without the kit's panel")
        os.rename(os.path.join(packed, "ui", "hud", "login_panel.png"), os.path.join(root, "login_panel.png"))
        try:
            # Another language rebuilds the interface, which then finds no panel.
            x0 = round((c.width - (8 * 44 - 8 + 156)) / 2) + 8
            c.click_pixel(x0 + 44 + 18, 25)
            j = c.width / 2 - 265
            deadline = time.monotonic() + 60
            while True:
                image = c.grab()
                field = image.getpixel((int(j + 100), int(106 + 14 + 9)))
                panel = image.getpixel(c.at(150, 60))
                if max(field) < 30 and not near(panel, COLOURS["login_panel"]):
                    break
                if time.monotonic() > deadline:
                    c.keep(image, "failed")
                    fail("no classic login: field %s, panel place %s" % (field, panel))
                time.sleep(0.05)
            c.keep(image, "login_classic")
        finally:
            os.rename(os.path.join(root, "login_panel.png"), os.path.join(packed, "ui", "hud", "login_panel.png"))
        c.quit_request()
    finally:
        c.kill()


def no_secret_service_runs(program, server, packed, root, shots):
    data = os.path.join(root, "data-plain")
    daemon, bus = private_bus_without_secrets(root)
    try:
        step("no Secret Service: save, only the name is kept")
        c = Client(program, packed, data, shots, bus)
        try:
            c.wait_log("saved passwords cannot be kept: no Secret Service on the D-Bus session bus")
            through_server_list(c, server, True)
            c.click(*USER_FIELD)
            c.wait_screen([(USER_FIELD, COLOURS["login_field_focus"])], "the user field focused")
            c.type(USER)
            c.key("Tab")
            c.type(PASSWORD)
            c.click(*slot_row(0))
            c.wait_file("accounts.txt", (USER + "\t\n").encode())
            c.click(*QUIT)
            c.wait_exit()
        finally:
            c.kill()
        grep = subprocess.run(["grep", "-r", "-l", PASSWORD, data], capture_output=True, text=True, timeout=30)
        if grep.stdout:
            fail("the password is in %s" % grep.stdout.strip())

        step("no Secret Service: the pick asks for the password")
        c = Client(program, packed, data, shots, bus)
        try:
            through_server_list(c, server, False)
            c.click(*slot_row(0))
            c.wait_screen([(PASSWORD_FIELD, COLOURS["login_field_focus"])], "the password asked for")
            if server.seen[server.mark:].count("login " + USER):
                fail("the pick logged in without a password")
            c.type(PASSWORD)
            c.key("Return")
            server.expect("login " + USER, time.monotonic() + 30)
            server.expect("selection 2", time.monotonic() + 30)
            c.wait_log("I network: select")
            c.quit_request()
        finally:
            c.kill()
    finally:
        daemon.kill()
        daemon.wait()


def autologin_run(program, server, packed, root, shots):
    step("autologin: Conectando... until the world")
    data = os.path.join(root, "data-auto")
    auto = os.path.join(root, "packed-auto")
    shutil.copytree(packed, auto)
    with open(os.path.join(auto, "config", "login.txt"), "w") as f:
        f.write("user=%s\npassword=%s\nautologin=1\n" % (USER, PASSWORD))
    server.order("hold")
    server.expect("set hold", time.monotonic() + 30)
    c = Client(program, auto, data, shots)
    try:
        server.expect("held " + USER, time.monotonic() + 60)
        # The bar's frame beyond the fill (at most three quarters before the game) and the
        # status line's plate left of its text.
        image = c.wait_screen([((20, 20), LOADING_BG), ((600, 345), COLOURS["loading_frame"]),
                               ((327, 371), COLOURS["loading_tip_plate"])], "the loading screen")
        c.keep(image, "loading")
        server.order("release")
        server.expect("in game Alda", time.monotonic() + 30)
        # The map cannot load without map data: the loading screen gives way to the world,
        # which shows the plain ground around the character.
        image = c.wait_screen([((20, 20), x_client.flat_ground),
                               ((600, 345), x_client.flat_ground)], "the world")
        c.keep(image, "world")
        c.wait_log("I network: in game as Alda")
        server.expect("chat /mobile_client pc", time.monotonic() + 30)
        # In the game a quit request goes to the server, which closes; a second one ends the program.
        request = os.path.join(data, "quit.request")
        open(request, "w").close()
        server.expect("chat /quit", time.monotonic() + 30)
        client_into_game.wait_removed(request, time.monotonic() + 30)
        c.quit_request()
    finally:
        c.kill()


FIXTURES_MUSIC = None


def start_keyring(home):
    """An unlocked keyring daemon on this session's bus, owning the secrets name."""
    keyring = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                               stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, HOME=home))
    keyring.stdin.write(b"test")
    keyring.stdin.close()
    deadline = time.monotonic() + 60
    while True:
        owned = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                "string:org.freedesktop.secrets"], capture_output=True, text=True, timeout=30)
        if "boolean true" in owned.stdout:
            return keyring
        if keyring.poll() is not None or time.monotonic() > deadline:
            keyring.kill()
            print("SKIP: no unlocked keyring could be started")
            sys.exit(77)
        time.sleep(0.05)


def inner(program, server_program, root, shots):
    """Runs inside the private session bus."""
    global FIXTURES_MUSIC
    music = os.path.join(FIXTURES, "audio", "country.mp3") if FIXTURES else ""
    FIXTURES_MUSIC = music if os.path.exists(music) else None
    if not FIXTURES_MUSIC:
        print("note: no fixture MP3; the selection music is not checked")
    keyring = start_keyring(os.environ["HOME"])
    os.makedirs(os.path.join(root, "packed", "config"))
    server = client_into_game.Server(server_program, os.path.join(root, "packed", "config", "profile"), PASSWORD)
    try:
        packed = package(root, server.settings, FIXTURES_MUSIC)
        keyring_runs(program, server, packed, root, shots)
        no_secret_service_runs(program, server, packed, root, shots)
        autologin_run(program, server, packed, root, shots)
        print("ok (server saw: %s)" % "; ".join(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()
        keyring.terminate()
        keyring.wait()


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        inner(*sys.argv[2:6])
        return
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(TOOLS, "xdotool, dbus, gnome-keyring, libsecret-tools")
    with tempfile.TemporaryDirectory() as root:
        shots = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(root, "shots")
        os.makedirs(shots, exist_ok=True)
        home = os.path.join(root, "home")
        for sub in ("data", "config", "cache", "run"):
            os.makedirs(os.path.join(home, sub), mode=0o700)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(home, "run"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        work = os.path.join(root, "work")
        os.makedirs(work)
        # A group of its own, so that nothing started in the session outlives the test.
        inside = subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inner",
                                   program, server_program, work, shots], env=env, start_new_session=True)
        try:
            status = inside.wait(timeout=900)
        except subprocess.TimeoutExpired:
            status = 1
            print("FAIL: the session did not end")
        finally:
            try:
                os.killpg(inside.pid, 9)
            except ProcessLookupError:
                pass
        print("screenshots in %s" % shots)
        sys.exit(status)


if __name__ == "__main__":
    main()
