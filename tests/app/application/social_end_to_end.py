#!/usr/bin/python3
"""Whispers, their translation and the community window as a new user meets them, with the
real program under an X server (its own xvfb-run when there is no display) against the
scripted game server program and a translation service written here in Python on
127.0.0.1, to which the package's "translate_url" points.

The package and the world are those of world_end_to_end.py (automatic login, the vale).

1. Brun whispers "hola": a letter shows; the service is asked "translate?to=es&q=hola".
2. A click on the letter opens the window; the received line shows the translation's tint
   and a tap on it swaps it back.
3. A typed reply reaches the server as code page 1252 bytes.
4. The community button opens the window: the friends Ana (online, with details) and Bo
   (offline) are listed.
5. Add friend with a typed name reaches the server; a switch saved on the settings tab
   sends "/setblockmode 8".
Screenshots go into the folder named as the third argument, else a temporary one.

usage: social_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import http.server
import os
import random
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import changed_share, soon, wait_picture  # noqa: E402
import kit_client  # noqa: E402
from kit_client import fail, near, step  # noqa: E402
import client_into_game  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

# Flat classic sprites, each its own colour.
LETTER, COMMUNITY = (250, 20, 120), (20, 200, 90)
SPRITES = [("game/windows/btn_mail_up", 32, 32, LETTER),
           ("game/taskbar/community_button_01", 32, 32, COMMUNITY)]
# The add-friend icon as a picture of the community window's own folder.
ADD = (240, 120, 20)
TINT = (0x9F, 0xD8, 0xFF)
ON, OFF = (0x2F, 0x6B, 0x2F), (0x5A, 0x24, 0x24)
DIALOG_TYPING = "text input: the dialog takes the typing"


class Translator(http.server.BaseHTTPRequestHandler):
    """Answers every request with a first line and the translation; keeps the paths."""
    asked = []

    def do_GET(self):
        Translator.asked.append(self.path)
        body = "es\nhola (traducido)\n".encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def runs(image, colour, y, slack=8, least=6):
    """The runs of the colour along row y: (x0, x1) pairs, left first."""
    found, x, width = [], 0, image.size[0]
    while x < width:
        if near(image.getpixel((x, y)), colour, slack):
            start = x
            while x < width and near(image.getpixel((x, y)), colour, slack):
                x += 1
            if x - start >= least:
                found.append((start, x))
        x += 1
    return found


def find(image, colour, slack=8, least=6):
    """(x0, x1, y0, y1) of the first block of the colour from the top, or None."""
    _, height = image.size
    for y in range(0, height):
        row = runs(image, colour, y, slack, least)
        if row:
            x0, x1 = row[0]
            y1 = y
            while y1 < height and near(image.getpixel(((x0 + x1) // 2, y1)), colour, slack):
                y1 += 1
            return (x0, x1, y, y1)
    return None


def count(image, colour, box, slack=10):
    x0, y0, x1, y1 = box
    return sum(near(image.getpixel((x, y)), colour, slack)
               for y in range(y0, y1) for x in range(x0, x1))


def click_block(c, block):
    x0, x1, y0, y1 = block
    c.click_pixel((x0 + x1) // 2, (y0 + y1) // 2)


def whisper_arrives(c, server):
    step("Brun whispers \"hola\": a letter shows and the service is asked")
    server.order("own_name Alda")
    server.expect("named Alda", soon(30))
    server.order("whisper 0 Brun hola")
    server.expect("whispered 0 Brun", soon(30))
    # An unread letter blinks; its name stands under it in every frame. The letter is
    # its picture when a grab meets it, else the place above its name.
    deadline = soon(40)
    while True:
        image = c.grab()
        if find(image, LETTER, least=10) is not None or label(image) is not None:
            break
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("no letter after the whisper")
        time.sleep(random.uniform(0.05, 0.6))
    c.keep(image, "social_letter")
    deadline = soon(30)
    while "/translate?to=es&q=hola" not in Translator.asked:
        if time.monotonic() > deadline:
            fail("the service was not asked (it saw %s)" % Translator.asked)
        time.sleep(0.1)
    block = find(image, LETTER, least=10)
    if block is None:
        x, y = label(image)
        block = (x - 4, x + 4, y - 26, y - 18)
    return block


def label(image):
    """The centre of the letter's name: white text in the right sixth below the status
    lines, or None."""
    w, h = image.size
    pts = [(x, y) for y in range(h * 3 // 10, h * 2 // 3) for x in range(w * 5 // 6, w)
           if min(image.getpixel((x, y))) > 225]
    if len(pts) < 8:
        return None
    xs = sorted(p[0] for p in pts)
    return (xs[len(xs) // 2], min(p[1] for p in pts))


def open_letter(c, letter):
    step("a click on the letter opens the window")
    click_block(c, letter)
    wait_picture(c, lambda i: tint_pixels(i)[0] > 0 or find(i, LETTER, least=10) is None,
                 "the window did not open", 30)


def reply(c, server):
    step("the typed reply reaches the server as 1252 bytes")
    text = "qué tal"
    want = "whisper Brun " + text.encode("cp1252").decode("utf-8", "surrogateescape")
    deadline = soon(40)
    start = len(server.seen)
    while want not in server.seen[start:]:
        if time.monotonic() > deadline:
            fail("the server never got %r (it saw: %s)" % (want, server.seen[start:]))
        client_into_game.type_text(c.window, text, 150)
        client_into_game.press(c.window, "Return")
        try:
            server.seen.append(server.lines.get(timeout=3.0))
        except Exception:
            client_into_game.press(c.window, *(["BackSpace"] * (len(text) + 1)))
    c.keep(c.grab(), "social_whisper_window")


def light_blue(p):
    """The translation's tint (0x9FD8FF) as its text is drawn over the window's board."""
    return p[2] > 190 and 150 < p[1] < 235 and 90 < p[0] < 185 and p[2] - p[0] > 40


def tint_pixels(image):
    """(count, first x, its y) of tinted pixels in the window's corner of the screen."""
    w, h = image.size
    n, first = 0, None
    for y in range(0, h // 2):
        for x in range(0, w // 2):
            if light_blue(image.getpixel((x, y))):
                n += 1
                if first is None:
                    first = (x, y)
    return n, first


def tinted(c):
    step("the received line shows the translation's tint; a tap swaps it")
    image = wait_picture(c, lambda i: tint_pixels(i)[0] > 20,
                         "the whisper line never showed the translation's tint", 30)
    c.keep(image, "social_translated")
    _, (x, y) = tint_pixels(image)
    c.click_pixel(x + 4, y + 2)
    image = wait_picture(c, lambda i: tint_pixels(i)[0] < 5,
                         "a tap did not swap the line back", 30)
    c.keep(image, "social_swapped")


def community(c, server):
    step("the community button opens the window with Ana online and Bo offline")
    server.order("friend Ana 1")
    server.expect("friend Ana", soon(30))
    server.order("friend Bo 0")
    server.expect("friend Bo", soon(30))
    server.order("friend_details Ana 0 30 2 1 1 de caza")
    server.expect("friend details Ana", soon(30))
    image = wait_picture(c, lambda i: find(i, COMMUNITY, least=10) is not None,
                         "no community button", 30)
    click_block(c, find(image, COMMUNITY, least=10))
    image = wait_picture(c, lambda i: find(i, ADD, least=6) is not None,
                         "the community window did not open", 30)
    c.keep(image, "social_community")
    return find(image, ADD, least=6)


def centre_changed(image, before):
    """True when a dialog stands over the screen's centre: most of the middle third
    differs from `before` (the idle world moves far less than that)."""
    w, h = image.size
    return changed_share(image, before, (w // 3, h // 3, 2 * w // 3, 2 * h // 3)) > 0.3


def add_and_save(c, server, add):
    step("add friend reaches the server; a saved switch sends /setblockmode 8")
    x0, x1, y0, _ = add
    s = (x1 - x0) / 24.0
    # The window's origin from the add-friend icon at (160, 74) units.
    ox, oy = x0 - 160 * s, y0 - 74 * s
    # Typing starts once the program says the name dialog has the typing line.
    typing = c.log_count(DIALOG_TYPING)
    click_block(c, add)
    c.wait_log_more(DIALOG_TYPING, typing, 20)
    client_into_game.type_text(c.window, "Cid", 150)
    client_into_game.press(c.window, "Return")
    deadline = soon(30)
    while not any(line.startswith("messenger ") and line.endswith(" Cid") for line in server.seen):
        if time.monotonic() > deadline:
            fail("add friend never reached the server (it saw %s)" % server.seen[-10:])
        try:
            server.seen.append(server.lines.get(timeout=0.5))
        except Exception:
            pass
    # The settings tab, its first switch, save and yes.
    c.click_pixel(int(ox + 246 * s), int(oy + 410 * s))
    image = wait_picture(c, lambda i: find(i, OFF, slack=6, least=10) is not None,
                         "the settings tab shows no switch", 30)
    c.keep(image, "social_settings")
    c.click_pixel(int(ox + 248 * s), int(oy + 99 * s))
    wait_picture(c, lambda i: find(i, ON, slack=6, least=10) is not None,
                 "the switch did not turn on", 30)
    # The save button, then the question's yes, which stands 40 units left of the
    # centre of the question box (105 units high, centred); a click that lands while the
    # frame is busy is given again.
    w, h = c.width, c.height
    yes = (int(w / 2 - 40 * s), int((round((h / s - 105) / 2) + 73) * s))
    before = c.grab()
    c.click_pixel(int(ox + 225 * s), int(oy + 375 * s))
    asked = wait_picture(c, lambda i: centre_changed(i, before), "save asked no question", 20)
    c.keep(asked, "social_save_question")
    deadline = soon(40)
    while "chat /setblockmode 8" not in server.seen:
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("the saved switch never reached the server (it saw %s)" % server.seen[-8:])
        c.click_pixel(*yes)
        try:
            server.seen.append(server.lines.get(timeout=4.0))
        except Exception:
            before = c.grab()
            c.click_pixel(int(ox + 225 * s), int(oy + 375 * s))
            deadline_shown = soon(4)
            while not centre_changed(c.grab(), before) and time.monotonic() < deadline_shown:
                time.sleep(0.1)
    server.expect("chat /setblockmode 8", soon(30))


def run(program, server_program, root, models, shots):
    service = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Translator)
    threading.Thread(target=service.serve_forever, daemon=True).start()
    port = service.server_address[1]

    def write(packed):
        scene.write(packed, models)
        kit_client.flat_sprites(packed, "social_e2e", SPRITES)
        from PIL import Image
        folder = os.path.join(packed, "ui", "community")
        os.makedirs(folder, exist_ok=True)
        Image.new("RGBA", (24, 24), ADD + (255,)).save(
            os.path.join(folder, "community_icon_friend_invite_default.png"))
        with open(os.path.join(packed, "config", "build.txt"), "a") as f:
            f.write("translate_url=http://127.0.0.1:%d\n" % port)

    def steps(c, server):
        step("into the game by automatic login, placed in the vale")
        world.loading_map(c, server)
        world.in_the_vale(c, server)
        letter = whisper_arrives(c, server)
        open_letter(c, letter)
        tinted(c)
        reply(c, server)
        add = community(c, server)
        add_and_save(c, server, add)

    try:
        world_session.play(program, server_program, root, shots,
                           (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)
    finally:
        service.shutdown()


if __name__ == "__main__":
    world_session.main(run)
