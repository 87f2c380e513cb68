#!/usr/bin/python3
"""The client program from a packaged folder into the game against the scripted game
server program, under an X server (its own xvfb-run when there is no display).

The package holds config/build.txt (127.0.0.1, the server's ports and proof key),
config/login.txt (user, password, autologin=1, debug=1), config/profile/ as the
server generated it, DejaVu faces under the interface's names and the password dialog's
plain pictures and title. The program seeds its files, logs in, enters with the first
character and shows the in-game screen with the statistics line; it downloads the guild
marks from the server's mark port and logs their number; the server warps it
to its second core and sees the rejoin. Then "quit.request" sends "/quit", and the
program stays until the server (held meanwhile) answers "quit": it ends with status 0.
With MODE lost_link the server drops the link instead of answering: the program shows
the login screen, and the next "quit.request" ends it with status 0. With a wrong
password the log says "login failed: " and "quit.request" still ends it. In the game the
typing line is used as a player would, then the server asks for the storage password: the
dialog shows four stars and the caret for "1234" (SCREENSHOT_password.png when kept), and
Return sends the storage command with it once, which the log never shows.

usage: client_into_game.py PROGRAM SERVER MODE [SCREENSHOT.png]   (MODE: game, lost_link
or refused)
"""
import os
import queue
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_end_to_end as e2e  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

fail = e2e.fail
USER, PASSWORD, NAME = "tester", "secret", "Alda"
DEBUG_ROW = 15  # the statistics line's text row; rows are 16 pixels high


class Server:
    """The scripted server program: its settings first, then one event a line."""

    def __init__(self, program, profile_dir, password, options=()):
        argv = [program, profile_dir] + ([password] if password else []) + list(options)
        # Chat lines come as the client's 1252 bytes: kept byte for byte.
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1,
                                        errors="surrogateescape")
        self.lines = queue.Queue()
        self.seen = []
        self.mark = 0
        threading.Thread(target=self._read, daemon=True).start()
        self.settings = {}
        while True:
            line = self.next(time.monotonic() + 10, "the server's settings")
            if line == "ready":
                break
            key, value = line.split(" ", 1)
            self.settings[key] = value

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def next(self, deadline, what):
        try:
            line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
        except queue.Empty:
            fail("the server never reported %s (it saw: %s)" % (what, self.seen))
        self.seen.append(line)
        return line

    def expect(self, event, deadline):
        """Waits for `event` after the one expected last."""
        while event not in self.seen[self.mark:]:
            self.next(deadline, repr(event))
        self.mark += self.seen[self.mark:].index(event) + 1

    def order(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def end(self):
        if self.process.poll() is None:
            try:
                self.order("end")
                self.process.wait(timeout=10)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


DEJAVU = "/usr/share/fonts/truetype/dejavu/"
# The password dialog's classic pictures in plain colours: name, colour, size.
DIALOG_PICTURES = (("pattern/board_base", (58, 44, 30), 32, 32),
                   ("pattern/titlebar_center", (42, 32, 48), 32, 32),
                   ("public/close_button_01", (90, 90, 110), 16, 16),
                   ("public/parameter_slot_02", (24, 30, 44), 61, 18),
                   ("public/middle_button_01", (80, 96, 122), 61, 21),
                   ("public/middle_button_03", (80, 96, 122), 61, 21))


def dialog_art(packed):
    """What the password dialog draws with: DejaVu under the interface's face names (the
    interface has no text without all of them), its pictures and its title's game string."""
    fonts = os.path.join(packed, "fonts")
    os.makedirs(fonts)
    for name, face in (("Cinzel-700.ttf", "DejaVuSerif-Bold.ttf"),
                       ("BarlowCondensed-700.ttf", "DejaVuSans-Bold.ttf"),
                       ("BarlowCondensed-600.ttf", "DejaVuSans-Bold.ttf"),
                       ("BarlowCondensed-500.ttf", "DejaVuSans.ttf"),
                       ("tahoma.ttf", "DejaVuSans.ttf"), ("tahomabd.ttf", "DejaVuSans-Bold.ttf")):
        shutil.copyfile(DEJAVU + face, os.path.join(fonts, name))
    ui = os.path.join(packed, "ui")
    os.makedirs(os.path.join(ui, "classic"))
    os.makedirs(os.path.join(ui, "pc"))
    sheet = ""
    for name, colour, width, height in DIALOG_PICTURES:
        picture = "classic/%s.png" % name.replace("/", "_")
        save_png(os.path.join(ui, picture), 4, 4, lambda x, y, c=colour: c)
        sheet += "%s %s 0 0 4 4 %d %d\n" % (name, picture, width, height)
    with open(os.path.join(ui, "pc", "sprites.txt"), "w") as f:
        f.write(sheet)
    with open(os.path.join(ui, "locale_game.txt"), "w", encoding="utf-8") as f:
        f.write("PASSWORD_TITLE\tClave del almac\u00e9n\n")


def package(root, server, password):
    packed = os.path.join(root, "packed")
    dialog_art(packed)
    config = os.path.join(packed, "config")
    with open(os.path.join(config, "build.txt"), "w") as f:
        f.write("host=127.0.0.1\n")
        for key in ("auth_port", "game_port", "mark_port", "server_proof_key_1", "client_proof_key"):
            f.write("%s=%s\n" % (key, server.settings[key]))
    with open(os.path.join(config, "login.txt"), "w") as f:
        f.write("user=%s\npassword=%s\nautologin=1\ndebug=1\n" % (USER, password))
    return packed


def log_text(log):
    return open(log, errors="replace").read() if os.path.exists(log) else ""


def quit_request(data):
    open(os.path.join(data, "quit.request"), "w").close()


def wait_removed(path, deadline):
    while os.path.exists(path):
        if time.monotonic() > deadline:
            fail("%s was not taken" % path)
        time.sleep(0.05)


def expect_statistics_line(window, deadline, keep):
    """Waits for light text in the statistics line's row; keeps the picture when asked."""
    while True:
        width, height, pixel = x_client.screenshot(window)
        top = DEBUG_ROW * 16
        light = sum(1 for y in range(top, min(top + 16, height)) for x in range(8, min(width, 400))
                    if min(pixel(x, y)) > 180)
        if light > 50:
            break
        if time.monotonic() > deadline:
            fail("no statistics line in row %d of the in-game screen" % DEBUG_ROW)
        time.sleep(0.1)
    if keep:
        save_png(keep, width, height, pixel)


def save_png(path, width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def exits_with_status_0(client, seconds):
    try:
        status = client.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        fail("the program did not quit")
    if status != 0:
        fail("exit status %d" % status)


def ends_with_status_0(client, data, seconds):
    quit_request(data)
    exits_with_status_0(client, seconds)


def wait_rejoined(log, deadline):
    while time.monotonic() < deadline:
        text = log_text(log)
        after = text[text.find("I network: warp to "):] if "I network: warp to " in text else ""
        if "I network: phase 5" in after:
            return
        time.sleep(0.05)
    fail("the log never showed the game phase after the warp")


def chat_event(text, codec="cp1252"):
    """The server's report of a chat line whose bytes are `text` in `codec`."""
    return "chat " + text.encode(codec).decode("utf-8", "surrogateescape")


def press(window, *keys):
    x_client.run("xdotool", "windowfocus", "--sync", window)
    x_client.run("xdotool", "key", "--delay", "30", *keys)


def type_text(window, text, delay=30):
    x_client.run("xdotool", "windowfocus", "--sync", window)
    x_client.run("xdotool", "type", "--delay", str(delay), text)


def until_seen(server, window, event, keys, deadline):
    """Presses `keys` until the server reports `event`: a line the limiter holds
    back goes once the sends before it have left its window."""
    while event not in server.seen[server.mark:]:
        if time.monotonic() > deadline:
            fail("the server never got %r (it saw: %s)" % (event, server.seen))
        press(window, *keys)
        try:
            server.seen.append(server.lines.get(timeout=2.0))
        except queue.Empty:
            pass
    server.expect(event, deadline)


def send_typed(server, window, text, deadline):
    """Types `text` and sends it until the server gets exactly its 1252 bytes. A
    character that xdotool maps to a key only for the moment can be lost on a loaded
    machine, and the line then lacks it; a line the limiter holds is erased and typed
    again."""
    want = chat_event(text)
    start = len(server.seen)
    while want not in server.seen[start:]:
        if time.monotonic() > deadline:
            fail("the server never got %r (it saw: %s)" % (want, server.seen))
        type_text(window, text, 150)
        press(window, "Return")
        try:
            server.seen.append(server.lines.get(timeout=3.0))
        except queue.Empty:
            press(window, *(["BackSpace"] * (len(text) + 1)))
    server.expect(want, deadline)


def typed_chat(window, server):
    """The typing line as a player uses it: keys, limits and waits, seen by the server."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    # The keys act once the world shows, a few frames after the rejoin.
    until_seen(server, window, "chat /botadmin", ["F10"], soon(20))
    # Four lines within 2 s: the fourth waits (its text stays typed, Backspace clears it).
    press(window, "Return")
    for n in range(1, 5):
        type_text(window, "l%d" % n)
        press(window, "Return")
    press(window, "BackSpace", "BackSpace")
    # A command is never held back; 201 characters are cut to 200; it closes the line.
    type_text(window, "/" + "x" * 200)
    press(window, "Return")
    server.expect("chat /" + "x" * 199, soon(10))
    lines = [e for e in server.seen if e.startswith("chat l")]
    if lines != ["chat l1", "chat l2", "chat l3"]:
        fail("four lines in 2 s should send three, the server saw %s" % lines)
    until_seen(server, window, chat_event("(황당)", "cp949"), ["ctrl+1"], soon(15))
    press(window, "Return")
    send_typed(server, window, "hola ñandú €", soon(40))
    type_text(window, "!grito")
    until_seen(server, window, "chat grito", ["Return"], soon(15))
    type_text(window, "!grito")
    press(window, "Return")  # within the shout pause: nothing goes
    press(window, *(["BackSpace"] * 6))
    type_text(window, "/fin")
    press(window, "Return")
    server.expect("chat /fin", soon(10))
    if server.seen.count("chat grito") != 1:
        fail("two shouts within 15.5 s should send one, the server saw %s" % server.seen)


def light_blobs(shot, box):
    """The light text's connected pieces inside `box` (left, top, right, bottom) of a
    screenshot, as (left, top, right, bottom) boxes. The dialog's text is small: its thin
    strokes are light grey rather than white over the dark ground and pictures."""
    width, height, pixel = shot
    left, top = max(0, box[0]), max(0, box[1])
    right, bottom = min(width, box[2]), min(height, box[3])
    lit = set((x, y) for y in range(top, bottom) for x in range(left, right)
              if min(pixel(x, y)) > 100)
    blobs = []
    while lit:
        stack = [lit.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for n in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if n in lit:
                    lit.remove(n)
                    stack.append(n)
        blobs.append((min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    return blobs


def stars_before_caret(shot):
    """The stars before the caret in the password dialog's field; None while no field
    with a caret shows. The dialog sits at the top middle; its field's line is the one
    that ends in the caret, a bar taller than any star, with nothing else on it."""
    width, height = shot[0], shot[1]
    blobs = light_blobs(shot, (width // 4, 0, width - width // 4, height // 3))
    carets = [b for b in blobs if b[3] - b[1] >= 3 * (b[2] - b[0]) and b[3] - b[1] >= 6]
    for caret in carets:
        line = [b for b in blobs if b is not caret and b[3] > caret[1] and b[1] < caret[3]
                and caret[0] - 200 < b[0] < caret[0]]
        # A star is about as wide as tall and ends above the caret's foot.
        stars = [b for b in line if b[3] < caret[3] and b[3] - b[1] <= 2 * (b[2] - b[0])]
        if len(stars) == len(line):
            return len(stars)
    return None


def field_stars(window):
    """The stars in the password dialog's field (None: no field) and the screenshot."""
    shot = x_client.screenshot(window)
    return stars_before_caret(shot), shot


def password_dialog(window, server, log, keep):
    """The server asks for the storage password: four typed digits show as four stars
    and the caret, Return sends them once as the storage command, the dialog closes,
    and the log never holds them. A key lost on a loaded machine is seen in the
    stars before Return: the field is emptied and typed again, so no wrong password
    ever goes out."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    # A port number the log named before may hold the digits; only new ones count.
    before = log_text(log).count("1234")
    server.order("command ShowMeSafeboxPassword")
    server.expect("command sent ShowMeSafeboxPassword", soon(10))
    shots = os.path.splitext(keep)[0] if keep else None

    def failed(why, shot):
        if shots:
            save_png(shots + "_password_failed.png", *shot)
        fail(why)

    deadline = soon(20)
    while True:
        stars, shot = field_stars(window)
        if stars == 0:
            break
        if time.monotonic() > deadline:
            failed("no password dialog with an empty field and the caret", shot)
        time.sleep(0.1)
    deadline = soon(60)
    while True:
        type_text(window, "1234", 100)
        settle = soon(3)
        while True:
            stars, shot = field_stars(window)
            if stars == 4 or time.monotonic() > settle:
                break
            time.sleep(0.1)
        if stars == 4:
            break
        if time.monotonic() > deadline:
            failed("the field never showed four stars (last %s)" % stars, shot)
        press(window, *(["BackSpace"] * 6))
    if shots:
        save_png(shots + "_password.png", *shot)
    press(window, "Return")
    server.expect("chat /safebox_password 1234", soon(10))
    deadline = soon(10)
    while True:
        stars, shot = field_stars(window)
        if stars is None:
            break
        if time.monotonic() > deadline:
            failed("the password dialog stayed after Return", shot)
        time.sleep(0.1)
    text = log_text(log)
    if text.count("1234") != before or "safebox_password" in text:
        fail("the log holds the typed password")


def into_the_game(client, server, data, log, keep, answered):
    soon = lambda s: time.monotonic() + s  # noqa: E731
    window = e2e.find_window(soon(e2e.START_DEADLINE))
    server.expect("login " + USER, soon(20))
    server.expect("in game " + NAME, soon(20))
    e2e.wait_for(log, "I network: select", soon(10))
    e2e.wait_for(log, "I network: in game as " + NAME, soon(10))
    if "config seeded from the package" not in log_text(log):
        fail("the program did not seed its files from the package")
    expect_statistics_line(window, soon(20), keep)
    # The download runs beside the entry, so its event may come before "in game".
    while "marks sent" not in server.seen:
        server.next(soon(20), "'marks sent'")
    e2e.wait_for(log, "I guild marks: %s" % server.settings["marks"], soon(10))

    server.order("warp")
    server.expect("rejoined " + NAME, soon(20))
    # The server reports the rejoin once it has sent the game phase; the client is in the
    # game again only once it has read it, and a quit request before that ends the program.
    wait_rejoined(log, soon(10))
    if answered:
        typed_chat(window, server)
        password_dialog(window, server, log, keep)

    # In the game a quit request asks the server, which holds its answer; the program stays.
    server.order("hold")
    server.expect("set hold", soon(10))
    quit_request(data)
    server.expect("chat /quit", soon(10))
    server.expect("held quit", soon(10))
    passwords = [e for e in server.seen if e.startswith("chat /safebox_password")]
    if answered and passwords != ["chat /safebox_password 1234"]:
        fail("the server should get the password once, it got %s" % passwords)
    wait_removed(os.path.join(data, "quit.request"), soon(5))
    e2e.wait_for(log, "quit requested: leaving the game", soon(5))
    if client.poll() is not None:
        fail("the program ended on the quit request in the game, before the server's answer")
    if answered:
        server.order("release")
        server.expect("quit sent", soon(10))
        exits_with_status_0(client, 10)
        server.expect("closed", soon(10))
        if "the server ends the game: quitting" not in log_text(log):
            fail("the log does not say that the server's answer ended the program")
        return
    server.order("close")
    server.expect("closed", soon(10))
    e2e.wait_for(log, "login: disconnected", soon(10))
    if client.poll() is not None:
        fail("the program ended when the server dropped the link")
    # The quit check runs once a second; out of the game it ends the program.
    ends_with_status_0(client, data, 10)


def refused(client, server, data, log):
    soon = lambda s: time.monotonic() + s  # noqa: E731
    e2e.find_window(soon(e2e.START_DEADLINE))
    server.expect("refused " + USER, soon(20))
    e2e.wait_for(log, "network: login failed: ", soon(10))
    ends_with_status_0(client, data, 10)


def main():
    program, server_program, mode = sys.argv[1], sys.argv[2], sys.argv[3]
    keep = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            print("SKIP: no display and no xvfb-run (package xvfb)")
            sys.exit(77)
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1200x24 -noreset",
                               sys.executable] + sys.argv)
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is missing (package xdotool)")
        sys.exit(77)
    if x_client.GRAB is None:
        print("SKIP: no screenshot tool (package python3-pil or x11-apps)")
        sys.exit(77)
    if not os.path.exists(DEJAVU + "DejaVuSans.ttf"):
        print("SKIP: no DejaVu fonts (package fonts-dejavu-core)")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "packed", "config"))
        server = Server(server_program, os.path.join(root, "packed", "config", "profile"),
                        PASSWORD if mode == "refused" else "")
        client = None
        try:
            packed = package(root, server, "wrong" if mode == "refused" else PASSWORD)
            data = os.path.join(root, "data")
            env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed)
            env.pop("R6M_STUDIO", None)
            client = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)
            log = os.path.join(data, "v6arudev.log")
            if mode == "refused":
                refused(client, server, data, log)
            else:
                into_the_game(client, server, data, log, keep, mode == "game")
            print("ok: %s (server saw: %s)" % (mode, "; ".join(server.seen)))
        finally:
            if client is not None and client.poll() is None:
                client.kill()
                client.wait()
                print(client.stderr.read())
            server.end()


if __name__ == "__main__":
    main()
