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
import client_end_to_end as e2e  # noqa: E402
import client_into_game  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

fail = e2e.fail
USER, PASSWORD = "viajero", "Clave-9x7q"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
FIXTURES = os.environ.get("R6M_FIXTURES_DIR", "")
TOOLS = ("xdotool", "dbus-run-session", "dbus-daemon", "dbus-send", "gnome-keyring-daemon", "secret-tool")

# Flat colours of the kit pictures, so that a pixel says which one it is.
COLOURS = {
    "server_list_panel": (120, 60, 30), "server_row": (60, 110, 60), "server_row_selected": (200, 160, 40),
    "server_row_disabled": (90, 90, 90), "server_dot_green": (0, 200, 0), "server_load_low": (0, 255, 0),
    "server_load_high": (255, 255, 0), "server_load_full": (255, 0, 0), "btn_back": (150, 40, 40),
    "btn_choose": (40, 40, 200), "login_panel": (70, 50, 30), "login_field": (25, 25, 25),
    "login_field_focus": (70, 70, 140), "login_icon_user": (200, 200, 200), "login_icon_key": (200, 200, 200),
    "win_button": (100, 100, 100), "win_button_main": (180, 60, 20), "win_button_main_disabled": (90, 60, 50),
    "server_chip": (30, 60, 90), "win_close": (220, 0, 0), "loading_frame": (50, 50, 50),
    "loading_fill": (240, 140, 0), "loading_shine": (255, 255, 255), "loading_tip_plate": (40, 30, 20),
}
SERVER_BG, LOGIN_BG, LOADING_BG = (40, 90, 140), (110, 40, 110), (30, 120, 90)
FLAGS = ("es", "en", "pt", "pl", "ro", "tr", "de", "it")


def step(text):
    print(text, flush=True)


def near(got, want, slack=12):
    """The pre-game screens are drawn after the grade: their pictures keep their colours."""
    return all(abs(a - b) <= slack for a, b in zip(got, want))


# --- the package ---------------------------------------------------------

def draw_pictures(packed):
    from PIL import Image
    hud = os.path.join(packed, "ui", "hud")
    os.makedirs(hud)
    for name, colour in COLOURS.items():
        Image.new("RGBA", (128, 64), colour + (255,)).save(os.path.join(hud, name + ".png"))
    flags = os.path.join(packed, "ui", "flags")
    os.makedirs(flags)
    for i, code in enumerate(FLAGS):
        Image.new("RGBA", (36, 27), (30 * i, 200 - 20 * i, 120, 255)).save(os.path.join(flags, code + ".png"))
    ui = os.path.join(packed, "ui")
    Image.new("RGB", (640, 360), SERVER_BG).save(os.path.join(ui, "serverlist_bg.png"))
    Image.new("RGB", (640, 360), LOGIN_BG).save(os.path.join(ui, "login_bg.png"))
    os.makedirs(os.path.join(ui, "loading"))
    Image.new("RGB", (640, 360), LOADING_BG).save(os.path.join(ui, "loading", "loading_bg.png"))
    Image.new("RGBA", (336, 24), (60, 60, 60, 255)).save(os.path.join(ui, "gauge_empty.png"))
    Image.new("RGBA", (336, 24), (240, 140, 0, 255)).save(os.path.join(ui, "gauge_full.png"))
    for listing, name in (("serverlist.txt", "serverlist_bg.png"), ("login.txt", "login_bg.png"),
                          (os.path.join("loading", "loading.txt"), "loading_bg.png")):
        with open(os.path.join(ui, listing), "w") as f:
            f.write("%s 0 0 1 1 1.7778\n" % name)


def package(root, settings, music):
    packed = os.path.join(root, "packed")
    config = os.path.join(packed, "config")
    with open(os.path.join(config, "build.txt"), "w") as f:
        f.write("host=127.0.0.1\n")
        for key in ("auth_port", "game_port", "mark_port", "server_proof_key_1", "client_proof_key"):
            f.write("%s=%s\n" % (key, settings[key]))
        channels = [settings["game_port"], settings["channel_port_2"], settings["channel_port_3"]]
        for name in ("Alba", "Bosque"):
            f.write("server=%s 127.0.0.1 %s %s\n" % (name, settings["auth_port"], settings["mark_port"]))
            for i, port in enumerate(channels):
                f.write("channel=CH%d %s\n" % (i + 1, port))
    # Seeds the profile into the data folder; the account is typed on the login screen.
    with open(os.path.join(config, "login.txt"), "w") as f:
        f.write("autologin=0\n")
    fonts = os.path.join(packed, "fonts")
    os.makedirs(fonts)
    for name, face in (("Cinzel-700.ttf", "DejaVuSerif-Bold.ttf"), ("BarlowCondensed-700.ttf", "DejaVuSans-Bold.ttf"),
                       ("BarlowCondensed-600.ttf", "DejaVuSans-Bold.ttf"), ("BarlowCondensed-500.ttf", "DejaVuSans.ttf"),
                       ("tahoma.ttf", "DejaVuSans.ttf"), ("tahomabd.ttf", "DejaVuSans-Bold.ttf")):
        shutil.copyfile(DEJAVU + face, os.path.join(fonts, name))
    draw_pictures(packed)
    if music:
        os.makedirs(os.path.join(packed, "bgm"))
        for track in ("login_window.mp3", "characterselect.mp3"):
            shutil.copyfile(music, os.path.join(packed, "bgm", track))
    return packed


# --- the program ---------------------------------------------------------

class Client:
    def __init__(self, program, packed, data, shots, bus=None):
        env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed)
        for name in ("R6M_STUDIO", "R6M_PREVIEW"):
            env.pop(name, None)
        if bus is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.data, self.shots = data, shots
        self.log = os.path.join(data, "v6arudev.log")
        LOGS.append(self.log)
        if os.path.exists(self.log):
            os.remove(self.log)
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = e2e.find_window(time.monotonic() + e2e.START_DEADLINE)
        e2e.wait_for(self.log, "renderer: ", time.monotonic() + e2e.START_DEADLINE)
        x, y, self.width, self.height = x_client.geometry_of(self.window)
        self.m = min(self.width / 874, self.height / 402)
        self.ox = (self.width / self.m - 874) / 2
        self.oy = max((self.height / self.m - 402) / 2, 0)

    def at(self, x, y):
        """Design units of the kit to window pixels."""
        return (int((self.ox + x) * self.m), int((self.oy + y) * self.m))

    def grab(self):
        from PIL import ImageGrab
        x, y, w, h = x_client.geometry_of(self.window)
        return ImageGrab.grab(bbox=(x, y, x + w, y + h)).convert("RGB")

    def wait_screen(self, checks, what, seconds=60):
        """Waits until every (design point, colour) of `checks` shows; returns the picture."""
        deadline = time.monotonic() + seconds
        while True:
            if self.process.poll() is not None:
                fail("%s: the program ended with status %d" % (what, self.process.returncode))
            image = self.grab()
            wrong = [(p, c, image.getpixel(self.at(*p))) for p, c in checks
                     if not near(image.getpixel(self.at(*p)), c)]
            if not wrong:
                return image
            if time.monotonic() > deadline:
                self.keep(image, "failed")
                fail("%s: %s" % (what, "; ".join("at %s %s is not %s" % w for w in wrong)))
            time.sleep(0.05)

    def keep(self, image, name):
        image.save(os.path.join(self.shots, name + ".png"))

    def click(self, x, y):
        px, py = self.at(x, y)
        x_client.run("xdotool", "mousemove", "--window", self.window, str(px), str(py), "click", "1")

    def click_pixel(self, px, py):
        x_client.run("xdotool", "mousemove", "--window", self.window, str(int(px)), str(int(py)), "click", "1")

    def type(self, text):
        x_client.run("xdotool", "windowfocus", "--sync", self.window)
        x_client.run("xdotool", "type", "--delay", "30", text)

    def key(self, name):
        x_client.run("xdotool", "windowfocus", "--sync", self.window)
        x_client.run("xdotool", "key", name)

    def logged(self, text):
        return os.path.exists(self.log) and text in open(self.log, errors="replace").read()

    def wait_log(self, text, seconds=30):
        e2e.wait_for(self.log, text, time.monotonic() + seconds)

    def wait_file(self, name, text, seconds=30):
        path = os.path.join(self.data, "Private", name)  # the private folder
        deadline = time.monotonic() + seconds
        while not (os.path.exists(path) and open(path, "rb").read() == text):
            if time.monotonic() > deadline:
                got = open(path, "rb").read() if os.path.exists(path) else None
                fail("%s holds %r, not %r" % (name, got, text))
            time.sleep(0.05)

    def wait_exit(self, seconds=30):
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            fail("the program did not quit")
        if status != 0:
            fail("the program ended with status %d" % status)

    def quit_request(self):
        open(os.path.join(self.data, "quit.request"), "w").close()
        self.wait_exit()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# Kit places (design units) of Parts of the two screens.
def server_row(i):
    return (145 + 250, 78 + 42 * i + 5)


def channel_row(i):
    return (461 + 150, 78 + 42 * i + 5)


def load_icon(i):
    return (461 + 228, 78 + 42 * i + 20)


def slot_row(i):
    return (503 + 200, 94 + 41 * i + 4)


def slot_close(i):
    return (503 + 224 - 34 + 15, 94 + 41 * i + 4 + 15)


ACCEPT, ACCEPT_CENTRE = (337, 313), (437, 334)
USER_FIELD, PASSWORD_FIELD = (163 + 280, 110 + 5), (163 + 280, 160 + 5)
CONNECT, QUIT = (291 + 6, 222 + 6), (163 + 58, 226 + 22)
BETWEEN_PANELS = (485, 201)  # the dimmed background, or a notice's box
SERVER_LIST = [((150, 45), COLOURS["server_list_panel"]), (ACCEPT, COLOURS["btn_choose"])]
LOGIN = [((150, 60), COLOURS["login_panel"]), (CONNECT, COLOURS["win_button_main"])]


def through_server_list(c, server, first_run, shot=False):
    """The server list: waits for the channel states, picks Bosque, CH2 on the first run, accepts."""
    image = c.wait_screen(SERVER_LIST, "the server list")
    server.expect("channels " + server.settings["game_port"], time.monotonic() + 30)
    states = [(load_icon(0), COLOURS["server_load_low"]), (load_icon(1), COLOURS["server_load_high"])]
    if first_run:
        states.append((server_row(0), COLOURS["server_row_selected"]))
        # The third channel is not in the answer: "..." and no icon.
        image = c.wait_screen(states + [(load_icon(2), COLOURS["server_row"])], "channel states")
        if shot:
            c.keep(image, "server_list")
        c.click(*server_row(1))
        image = c.wait_screen([(server_row(1), COLOURS["server_row_selected"]),
                               (server_row(0), COLOURS["server_row"])], "the second server chosen")
        # A switch asks again at once.
        server.expect("channels " + server.settings["game_port"], time.monotonic() + 30)
        c.click(*channel_row(1))
        c.wait_screen([(channel_row(1), COLOURS["server_row_selected"]),
                       (channel_row(0), COLOURS["server_row"])], "the second channel chosen")
    else:
        c.wait_screen(states + [(server_row(1), COLOURS["server_row_selected"]),
                                (channel_row(1), COLOURS["server_row_selected"])], "the choice kept")
    c.click(*ACCEPT_CENTRE)
    return c.wait_screen(LOGIN, "the login screen")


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
        c.click(*slot_row(0))
        server.expect("refusal BLOCK", time.monotonic() + 30)
        notice = c.wait_screen([(BETWEEN_PANELS, COLOURS["login_panel"])], "the notice")
        c.wait_log("login: login failed: login failed: BLOCK")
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


def private_bus_without_secrets(root):
    """A session bus of its own that neither has nor can start a Secret Service."""
    config = os.path.join(root, "bus.conf")
    with open(config, "w") as f:
        f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"\n'
                ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                '<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth>'
                '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>\n' % root)
    daemon = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, text=True)
    address = daemon.stdout.readline().strip()
    if not address:
        daemon.kill()
        fail("the private bus did not start")
    return daemon, address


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
        # which shows its clear colour.
        image = c.wait_screen([((20, 20), x_client.CLEAR), ((600, 345), x_client.CLEAR)], "the world")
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
LOGS = []  # the program's logs, the last one shown on a failure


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
        if LOGS and os.path.exists(LOGS[-1]):
            print("the program's log:\n" + "".join(open(LOGS[-1], errors="replace").readlines()[-40:]))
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
    x_client.under_own_display(1280, 800)
    try:
        import PIL.ImageGrab  # noqa: F401
    except ImportError:
        print("SKIP: PIL is missing (package python3-pil)")
        sys.exit(77)
    for tool in TOOLS:
        if not shutil.which(tool):
            print("SKIP: %s is missing (packages xdotool, dbus, gnome-keyring, libsecret-tools)" % tool)
            sys.exit(77)
    if not os.path.exists(DEJAVU + "DejaVuSans.ttf"):
        print("SKIP: no DejaVu fonts (package fonts-dejavu-core)")
        sys.exit(77)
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
