"""The real client program under X driven as a player would, for the acceptance scripts
of the pre-game screens: a package with flat-coloured kit pictures (so that a pixel says
which picture it is), DejaVu faces under the kit's font names, and a running program whose
screen is read and clicked at kit coordinates (874 x 402 design units). Every wait has a
deadline."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_end_to_end as e2e  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

fail = e2e.fail
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LOGS = []  # the programs' logs, the last one shown on a failure


def step(text):
    print(text, flush=True)


def near(got, want, slack=12):
    """The pre-game screens are drawn after the grade: their pictures keep their colours.
    `want` may also be a test of the pixel."""
    if callable(want):
        return want(got)
    return all(abs(a - b) <= slack for a, b in zip(got, want))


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


def flat_sprites(packed, folder, sprites):
    """Each (name, w, h, colour) of `sprites` as a picture of its own, one colour throughout,
    in "ui/<folder>/", named by the sheet "ui/pc/sprites.txt" (added to)."""
    from PIL import Image
    os.makedirs(os.path.join(packed, "ui", folder))
    os.makedirs(os.path.join(packed, "ui", "pc"), exist_ok=True)
    lines = []
    for i, (name, w, h, colour) in enumerate(sprites):
        Image.new("RGBA", (w, h), colour + (255,)).save(
            os.path.join(packed, "ui", folder, "%d.png" % i))
        lines.append("%s %s/%d.png 0 0 %d %d %d %d" % (name, folder, i, w, h, w, h))
    with open(os.path.join(packed, "ui", "pc", "sprites.txt"), "a") as f:
        f.write("\n".join(lines) + "\n")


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


def require(tools, packages):
    """Its own X display, then skips (77) unless PIL, the `tools` (from `packages`) and DejaVu are there."""
    x_client.under_own_display(1280, 800)
    try:
        import PIL.ImageGrab  # noqa: F401
    except ImportError:
        print("SKIP: PIL is missing (package python3-pil)")
        sys.exit(77)
    for tool in tools:
        if not shutil.which(tool):
            print("SKIP: %s is missing (packages %s)" % (tool, packages))
            sys.exit(77)
    if not os.path.exists(DEJAVU + "DejaVuSans.ttf"):
        print("SKIP: no DejaVu fonts (package fonts-dejavu-core)")
        sys.exit(77)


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
        # A script that reads the program's standard error names a file for it.
        errors = os.environ.get("R6M_E2E_STDERR")
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(errors, "ab") if errors else subprocess.DEVNULL)
        self.window = e2e.find_window(time.monotonic() + e2e.START_DEADLINE, self.process)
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

    def press_pixel(self, px, py):
        x_client.run("xdotool", "mousemove", "--window", self.window, str(int(px)), str(int(py)), "mousedown", "1")

    def move_pixel(self, px, py):
        x_client.run("xdotool", "mousemove", "--window", self.window, str(int(px)), str(int(py)))

    def release(self):
        x_client.run("xdotool", "mouseup", "1")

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

    def log_count(self, text):
        """How often `text` stands in the program's log so far."""
        if not os.path.exists(self.log):
            return 0
        return open(self.log, errors="replace").read().count(text)

    def wait_log_more(self, text, count, seconds=30):
        """Waits until `text` stands in the log more than `count` times."""
        deadline = time.monotonic() + seconds
        while self.log_count(text) <= count:
            if self.process.poll() is not None:
                fail("waiting for %r: the program ended with status %d"
                     % (text, self.process.returncode))
            if time.monotonic() > deadline:
                fail("the log never held %r more than %d times" % (text, count))
            time.sleep(0.05)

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


def show_last_log():
    if LOGS and os.path.exists(LOGS[-1]):
        print("the program's log:\n" + "".join(open(LOGS[-1], errors="replace").readlines()[-40:]))


@contextlib.contextmanager
def work_and_shots(argv):
    """A temporary work folder and the screenshot folder: the one named as the third
    argument, else one beside the work folder; a failed.png left from a run before goes."""
    with tempfile.TemporaryDirectory() as root:
        shots = os.path.abspath(argv[3]) if len(argv) > 3 else os.path.join(root, "shots")
        os.makedirs(shots, exist_ok=True)
        stale = os.path.join(shots, "failed.png")
        if os.path.exists(stale):
            os.remove(stale)
        try:
            yield os.path.join(root, "work"), shots
        finally:
            print("screenshots in %s" % shots)
