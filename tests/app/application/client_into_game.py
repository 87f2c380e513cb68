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
Return sends the storage command with it once, which the log never shows. Escape opens the
options window (drawn with flat-coloured kit pictures, so that its controls are found on
the screenshot by colour): a click on a menu row, a toggle, a tab and each box of the
camera pair writes "settings.txt" once, with the change, and shows it; a slider writes
nothing while held and once when let go (SCREENSHOT_options_*.png). Then the dialog by
clicks: OK sends the typed password once, the title bar's box cancels and sends nothing
(SCREENSHOT_dialog_*.png), and Escape cancels it with its typing line, sending nothing.
Before the dialog, the window's close box (WM_DELETE_WINDOW) opens the options menu, a second
one keeps it open and the program runs on; Escape closes it (SCREENSHOT_close_box_*.png).

usage: client_into_game.py PROGRAM SERVER MODE [SCREENSHOT.png]   (MODE: game, lost_link
or refused)
"""
import ctypes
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
        save_png(os.path.join(ui, picture), width, height, lambda x, y, c=colour: c)
        # A sheet line: name, picture, the piece's corners, the picture's size.
        sheet += "%s %s 0 0 %d %d %d %d\n" % (name, picture, width, height, width, height)
    with open(os.path.join(ui, "pc", "sprites.txt"), "w") as f:
        f.write(sheet)
    with open(os.path.join(ui, "locale_game.txt"), "w", encoding="utf-8") as f:
        f.write("PASSWORD_TITLE\tClave del almac\u00e9n\n")


def package(root, server, password):
    packed = os.path.join(root, "packed")
    dialog_art(packed)
    options_art(packed)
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


# Keysym names of the characters the typed lines hold outside the keyboard map.
KEYSYMS = {"ñ": "ntilde", "ú": "uacute", "€": "EuroSign"}


def keep_keys(text):
    """Gives each character of `text` outside the keyboard map a key of its own for
    the rest of the run (keycodes 255 down, multimedia keys no test presses).
    xdotool's own key for such a character is taken back as soon as it is typed,
    and on a loaded machine the program can read the key after that and lose it."""
    spare = 255
    for ch in sorted(set(text)):
        if ch.isascii():
            continue
        x_client.run("xmodmap", "-e", "keycode %d = %s" % (spare, KEYSYMS[ch]))
        spare -= 1


def send_typed(server, window, text, deadline):
    """Types `text` and sends it until the server gets exactly its 1252 bytes. A
    character that xdotool maps to a key only for the moment can be lost on a loaded
    machine, and the line then lacks it; a line the limiter holds is erased and typed
    again."""
    want = chat_event(text)
    keep_keys(text)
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
    # The shout conversation goes on: the line kept the mode's mark before "!grito".
    press(window, *(["BackSpace"] * 8))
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


def type_until_stars(window, text, deadline, failed):
    """Types `text` into the open password field until its stars show one per character;
    a key lost on a loaded machine leaves fewer, so the field is emptied and typed again.
    Returns the screenshot with the stars."""
    while True:
        type_text(window, text, 100)
        settle = time.monotonic() + 3
        while True:
            stars, shot = field_stars(window)
            if stars == len(text) or time.monotonic() > settle:
                break
            time.sleep(0.1)
        if stars == len(text):
            return shot
        if time.monotonic() > deadline:
            failed("the field never showed %d stars (last %s)" % (len(text), stars), shot)
        press(window, *(["BackSpace"] * 6))


def open_empty_dialog(window, server, deadline, failed):
    """The server asks for the storage password; waits for the empty field with the caret."""
    server.order("command ShowMeSafeboxPassword")
    server.expect("command sent ShowMeSafeboxPassword", deadline)
    while True:
        stars, shot = field_stars(window)
        if stars == 0:
            return
        if time.monotonic() > deadline:
            failed("no password dialog with an empty field and the caret", shot)
        time.sleep(0.1)


def password_dialog(window, server, log, keep):
    """The server asks for the storage password: four typed digits show as four stars
    and the caret, Return sends them once as the storage command, the dialog closes,
    and the log never holds them. A key lost on a loaded machine is seen in the
    stars before Return: the field is emptied and typed again, so no wrong password
    ever goes out."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    # A port number the log named before may hold the digits; only new ones count.
    before = log_text(log).count("1234")
    shots = os.path.splitext(keep)[0] if keep else None

    def failed(why, shot):
        if shots:
            save_png(shots + "_password_failed.png", *shot)
        fail(why)

    open_empty_dialog(window, server, soon(20), failed)
    shot = type_until_stars(window, "1234", soon(60), failed)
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


def colour_blobs(shot, colours, box=None, step=1, slack=3):
    """The pieces of each named flat colour in `box` (left, top, right, bottom; the whole
    screenshot when None) as {name: [(left, top, right, bottom), ...]}, top to bottom and
    left to right. Pixels are read every `step` pixels; pieces touch across one step; specks
    (under 4 pixels one way or 10 the other) are left out."""
    width, height, pixel = shot
    left, top, right, bottom = box or (0, 0, width, height)
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(width, int(right)), min(height, int(bottom))
    spread = range(-slack, slack + 1)
    near = {(r + i, g + j, b + k): name for name, (r, g, b) in colours.items()
            for i in spread for j in spread for k in spread}
    found = {name: set() for name in colours}
    for y in range(top, bottom, step):
        for x in range(left, right, step):
            name = near.get(tuple(pixel(x, y)))
            if name:
                found[name].add((x, y))
    blobs = {}
    for name, points in found.items():
        pieces = []
        while points:
            stack = [points.pop()]
            xs, ys = [], []
            while stack:
                x, y = stack.pop()
                xs.append(x)
                ys.append(y)
                for n in ((x + dx, y + dy) for dx in (-step, 0, step) for dy in (-step, 0, step)):
                    if n in points:
                        points.remove(n)
                        stack.append(n)
            piece = (min(xs), min(ys), max(xs) + step, max(ys) + step)
            # Letters drawn over a picture leave specks of it inside their loops.
            sides = sorted((piece[2] - piece[0], piece[3] - piece[1]))
            if sides[0] >= 4 and sides[1] >= 10:
                pieces.append(piece)
        blobs[name] = sorted(pieces, key=lambda b: (b[1] // 8, b[0]))
    return blobs


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def click_at(window, point):
    x_client.run("xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
                 "click", "1")


class Writes:
    """Counts the times the program writes one file of a folder, through the kernel's
    notices: the program writes the file whole beside it and renames it over."""
    IN_CLOSE_WRITE, IN_MOVED_TO, IN_NONBLOCK, IN_CLOEXEC = 0x8, 0x80, 0o4000, 0o2000000

    def __init__(self, folder, name):
        import ctypes
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(self.IN_NONBLOCK | self.IN_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(),
                                                 self.IN_CLOSE_WRITE | self.IN_MOVED_TO) < 0:
            fail("cannot watch %s (errno %d)" % (folder, ctypes.get_errno()))
        self.path, self.name, self.count = os.path.join(folder, name), name.encode(), 0

    def read(self):
        """The writes so far."""
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return self.count
            at = 0
            while at < len(data):
                _, mask, _, size = struct.unpack_from("iIII", data, at)
                name = data[at + 16:at + 16 + size].rstrip(b"\0")
                at += 16 + size
                if name == self.name and mask & (self.IN_CLOSE_WRITE | self.IN_MOVED_TO):
                    self.count += 1

    def values(self):
        """The file's "key value" lines."""
        with open(self.path) as f:
            return dict(line.split(" ", 1) for line in f.read().splitlines() if " " in line)

    def settled(self, want, seconds=0.6):
        """Fails unless the writes stay at `want` all through a short window."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.read() != want:
                return False
            time.sleep(0.05)
        return self.read() == want

    def close(self):
        os.close(self.fd)


def dialog_buttons(window, server, log, keep):
    """The text-input dialog by clicks: OK sends the typed password once; the title bar's
    box (its close button) cancels and sends nothing. A click lost on a loaded machine
    leaves the dialog open with its stars and is clicked again: a dialog that closed takes
    no second click, so nothing goes twice."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    shots = os.path.splitext(keep)[0] if keep else None

    def failed(why, shot):
        if shots:
            save_png(shots + "_dialog_failed.png", *shot)
        fail(why)

    def click_until_closed(find, what):
        deadline = soon(30)
        while True:
            stars, shot = field_stars(window)
            if stars is None:
                return
            width = shot[0]
            blobs = colour_blobs(shot, find, (width // 4, 0, width - width // 4, shot[1] // 3), 2)
            boxes = blobs[next(iter(find))]
            if time.monotonic() > deadline or not boxes:
                failed("the dialog stayed open after clicks on its %s" % what, shot)
            click_at(window, middle(boxes[0]))
            settle = soon(8)
            while field_stars(window)[0] is not None and time.monotonic() < settle:
                time.sleep(0.1)

    open_empty_dialog(window, server, soon(20), failed)
    shot = type_until_stars(window, "12", soon(60), failed)
    if shots:
        save_png(shots + "_dialog_ok.png", *shot)
    # OK is the left one of the two buttons under the field.
    click_until_closed({"button": DIALOG_PICTURES[4][1]}, "OK button")
    server.expect("chat /safebox_password 12", soon(10))
    open_empty_dialog(window, server, soon(20), failed)
    shot = type_until_stars(window, "56", soon(60), failed)
    click_until_closed({"close": DIALOG_PICTURES[2][1]}, "title bar")
    # Escape cancels the dialog and its typing line: nothing is sent. The dialog goes (its
    # close box's colour leaves the top of the screen) and the statistics line, which the
    # open typing line hides, shows again. A key lost on a loaded machine leaves the
    # dialog: Escape again, never once it went.
    open_empty_dialog(window, server, soon(20), failed)
    shot = type_until_stars(window, "78", soon(60), failed)
    if shots:
        save_png(shots + "_dialog_before_escape.png", *shot)

    def dialog_shown(shot):
        width, height = shot[0], shot[1]
        box = (width // 4, 0, width - width // 4, height // 3)
        return colour_blobs(shot, {"close": DIALOG_PICTURES[2][1]}, box, 2)["close"]

    deadline, retry = soon(30), 0
    while True:
        shot = x_client.screenshot(window)
        if not dialog_shown(shot):
            break
        if time.monotonic() > deadline:
            failed("the dialog stayed open after Escape", shot)
        if time.monotonic() >= retry:
            press(window, "Escape")
            retry = soon(6)
        time.sleep(0.1)
    expect_statistics_line(window, soon(10), shots + "_dialog_escaped.png" if shots else None)
    # Whatever the dialog sent would come before the lines the walk sends later, which the
    # end of the walk checks.
    if shots:
        save_png(shots + "_dialog_closed.png", *x_client.screenshot(window))
    if "safebox_password" in log_text(log):
        fail("the log holds the password command")


# The options window's kit pictures in flat colours ("ui/hud/<name>.png"). The panel
# itself is left out: with it every classic dialog would take the kit look too.
KIT_PICTURES = {
    "sys_row": (160, 100, 20), "sys_row_danger": (170, 40, 40), "win_title_bar": (100, 30, 100),
    "win_close": (220, 0, 0), "win_panel_thin": (30, 60, 100), "opt_separator": (80, 80, 80),
    "opt_tab": (60, 60, 160), "opt_tab_active": (240, 200, 0), "opt_toggle_on": (0, 220, 220),
    "opt_toggle_off": (120, 120, 120), "opt_segment": (150, 70, 200),
    "opt_segment_active": (255, 120, 0), "win_slider_track": (200, 0, 120),
    "win_slider_fill": (0, 120, 255), "win_slider_thumb": (250, 250, 120),
    "win_button": (140, 140, 60),
}


def options_art(packed):
    hud = os.path.join(packed, "ui", "hud")
    os.makedirs(hud)
    for name, colour in KIT_PICTURES.items():
        save_png(os.path.join(hud, name + ".png"), 4, 4, lambda x, y, c=colour: c)


def options_parts(window):
    """The screenshot and the pieces of the options window's pictures on it."""
    shot = x_client.screenshot(window)
    return shot, colour_blobs(shot, KIT_PICTURES, step=2)


def options_window(window, data, keep):
    """The options window as a player uses it: Escape opens its menu; clicks on a menu
    row, a toggle, a tab and the camera pair each write "settings.txt" once, with the
    change, and show it; a slider drag writes nothing while held and once on release.
    Every place is found on the screenshot by its picture's colour."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    shots = os.path.splitext(keep)[0] if keep else None
    writes = Writes(os.path.join(data, "Private"), "settings.txt")

    def failed(why, shot):
        if shots:
            save_png(shots + "_options_failed.png", *shot)
        fail(why)

    def until(shown, what, act=None, seconds=20, again=6, must=True):
        """Waits for `shown(parts)`; `act` runs first and again while nothing shows
        (a lost key or click), no sooner than `again` seconds apart. Without `must`,
        None when the time is up."""
        deadline, retry = soon(seconds), 0
        while True:
            if act and time.monotonic() >= retry:
                act()
                retry = soon(again)
            shot, parts = options_parts(window)
            if shown(parts):
                return shot, parts
            if time.monotonic() > deadline:
                if not must:
                    return None
                failed("the options window never showed %s" % what, shot)
            time.sleep(0.1)

    def one_write(act, shown, what, check):
        """`act` once (again only while neither a write nor the change came), then one
        write, the change on the screen, and no second write."""
        before = writes.read()

        def again():
            # A click that wrote was not lost, however slow its picture.
            if writes.read() == before:
                act()

        shot, parts = until(lambda p: writes.read() > before and shown(p), what, again, 20, 8)
        if not writes.settled(before + 1):
            failed("%s wrote settings.txt %d times" % (what, writes.read() - before), shot)
        values = writes.values()
        if not check(values):
            failed("after %s settings.txt holds %s" % (what, values), shot)
        return shot, parts

    def keep_shot(name, shot):
        if shots:
            save_png("%s_options_%s.png" % (shots, name), *shot)

    # Escape opens the menu: seven rows and the red one (the way out).
    shot, parts = until(lambda p: len(p["sys_row"]) == 7 and len(p["sys_row_danger"]) == 1,
                        "its menu after Escape", lambda: press(window, "Escape"))
    keep_shot("menu", shot)
    if writes.read() != 0:
        failed("opening the menu wrote settings.txt", shot)
    start = writes.values() if os.path.exists(writes.path) else None

    # The first row opens the system options on their first tab; the page is not an option
    # of the file, so the write holds what was there.
    system = middle(parts["sys_row"][0])
    shot, parts = one_write(lambda: click_at(window, system),
                            lambda p: len(p["opt_tab"]) == 3 and len(p["opt_tab_active"]) == 1,
                            "the system options row",
                            lambda v: start is None or v == start)
    tabs = sorted(parts["opt_tab"] + parts["opt_tab_active"])
    if parts["opt_tab_active"][0] != tabs[0]:
        failed("the system options opened on another tab than the first", shot)

    # The first tab's one toggle: the camera goes back on its own, on at first.
    if len(parts["opt_toggle_on"]) != 1 or parts["opt_toggle_off"]:
        failed("the first tab should show one toggle, on", shot)
    toggle = middle(parts["opt_toggle_on"][0])
    shot, parts = one_write(lambda: click_at(window, toggle),
                            lambda p: len(p["opt_toggle_off"]) == 1 and not p["opt_toggle_on"],
                            "the toggle", lambda v: v.get("camera_return") == "0")
    keep_shot("toggle", shot)

    # The music slider is the first row's: full at first, its knob at the right end. Held,
    # it follows the pointer frame by frame and writes nothing; let go, it writes once.
    fill, knob = parts["win_slider_fill"], parts["win_slider_thumb"]
    if not fill or not knob:
        failed("the first tab shows no slider", shot)
    left, top, _, bottom = fill[0]
    y = (top + bottom) // 2
    right = middle(knob[0])[0]

    def knob_at(fraction):
        def shown(p):
            knobs = [b for b in p["win_slider_thumb"] if b[1] <= y < b[3]]
            want = left + fraction * (right - left)
            return len(knobs) == 1 and abs(middle(knobs[0])[0] - want) <= 0.04 * (right - left)
        return shown

    def drag_to(fraction):
        x_client.run("xdotool", "mousemove", "--window", window,
                     str(round(left + fraction * (right - left))), str(y))

    before = writes.read()
    deadline = soon(40)
    while True:
        drag_to(0.5)
        x_client.run("xdotool", "mousedown", "1")
        drag_to(0.3)
        if until(knob_at(0.3), "the slider held at 30 %", seconds=8, must=False):
            break
        # The press was lost: nothing follows the pointer. Let go and press again.
        x_client.run("xdotool", "mouseup", "1")
        if time.monotonic() > deadline or writes.read() != before:
            failed("the slider did not follow a held press", x_client.screenshot(window))
    if writes.read() != before:
        failed("a held slider wrote settings.txt", x_client.screenshot(window))
    drag_to(0.7)
    shot, parts = until(knob_at(0.7), "the slider held at 70 %")
    keep_shot("slider_held", shot)
    if writes.read() != before:
        failed("a held slider wrote settings.txt", shot)
    x_client.run("xdotool", "mouseup", "1")
    shot, parts = until(lambda p: writes.read() > before, "a write when the slider was let go")
    if not writes.settled(before + 1):
        failed("one slider drag wrote settings.txt %d times" % (writes.read() - before), shot)
    music = float(writes.values().get("music", "nan"))
    if not abs(music - 0.7) < 0.03:
        failed("the slider let go at 70 %% stored music %s" % music, shot)

    # The second tab: the page's tab changes, the file is written once and holds the same.
    held = writes.values()
    tab = middle(tabs[1])
    shot, parts = one_write(
        lambda: click_at(window, tab),
        lambda p: p["opt_tab_active"] and abs(middle(p["opt_tab_active"][0])[0] - tab[0]) <= 4,
        "the second tab", lambda v: v == held)
    keep_shot("tab", shot)

    # The camera pair: the first row's two boxes, short (chosen at first) then long.
    def pair(p):
        segments = sorted(p["opt_segment"] + p["opt_segment_active"], key=lambda b: (b[1], b[0]))
        return sorted(b for b in segments if b[1] < segments[0][3]) if segments else []

    boxes = pair(parts)
    if len(boxes) != 2 or parts["opt_segment_active"][0] != boxes[0]:
        failed("the camera row should show two boxes, the short one chosen", shot)
    for chosen, value, name in ((1, "1", "camera_long"), (0, "0", "camera_short")):
        at = middle(boxes[chosen])
        shot, parts = one_write(lambda: click_at(window, at),
                                lambda p: pair(p)[chosen:chosen + 1] == p["opt_segment_active"][:1],
                                "the %s box" % name, lambda v: v.get("camera") == value)
        keep_shot(name, shot)

    # Escape presses the window's close box: it goes, with one more write.
    before = writes.read()
    shot, parts = until(lambda p: writes.read() > before and not p["opt_tab_active"],
                        "closed after Escape",
                        lambda: writes.read() == before and press(window, "Escape"))
    if not writes.settled(before + 1):
        failed("closing the window wrote settings.txt more than once", shot)
    writes.close()


def ask_to_close(window):
    """What a window manager's close box sends: WM_DELETE_WINDOW to the window."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the X display to ask the window to close")
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def close_box(client, window, keep):
    """The window's close box in the game opens the options menu and the program stays;
    asked again, the menu stays open; Escape then closes it."""
    soon = lambda s: time.monotonic() + s  # noqa: E731
    shots = os.path.splitext(keep)[0] if keep else None
    menu = lambda p: len(p["sys_row"]) == 7 and len(p["sys_row_danger"]) == 1  # noqa: E731

    def until(shown, what, act):
        deadline, retry = soon(30), 0
        while True:
            if time.monotonic() >= retry:
                act()
                retry = soon(6)
            shot, parts = options_parts(window)
            if shown(parts):
                return shot
            if client.poll() is not None:
                fail("the program ended when %s" % what)
            if time.monotonic() > deadline:
                if shots:
                    save_png(shots + "_close_box_failed.png", *shot)
                fail("the options window never showed %s" % what)
            time.sleep(0.1)

    shot = until(menu, "its menu after the window's close box", lambda: ask_to_close(window))
    if shots:
        save_png(shots + "_close_box_menu.png", *shot)
    # Asked again the menu stays: the close box opens it, it does not toggle it.
    # No frame says the request was taken, so the menu is watched in every picture
    # for a while (at least five pictures and a second): a toggle would show at once.
    ask_to_close(window)
    watched, until_seen = 0, soon(1)
    while watched < 5 or time.monotonic() < until_seen:
        shot, parts = options_parts(window)
        if not menu(parts) or client.poll() is not None:
            fail("a second close request closed the menu or the program")
        watched += 1
        time.sleep(0.1)
    shot = until(lambda p: not p["sys_row"] and not p["sys_row_danger"],
                 "no menu after Escape", lambda: press(window, "Escape"))
    if shots:
        save_png(shots + "_close_box_closed.png", *shot)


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
        options_window(window, data, keep)
        close_box(client, window, keep)
        dialog_buttons(window, server, log, keep)

    # In the game a quit request asks the server, which holds its answer; the program stays.
    server.order("hold")
    server.expect("set hold", soon(10))
    quit_request(data)
    server.expect("chat /quit", soon(10))
    server.expect("held quit", soon(10))
    passwords = [e for e in server.seen if e.startswith("chat /safebox_password")]
    if answered and passwords != ["chat /safebox_password 1234", "chat /safebox_password 12"]:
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
    x_client.under_own_display()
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
