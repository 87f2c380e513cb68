#!/usr/bin/python3
"""The patch screen as a new player meets it, with the real program under an
X server (its own xvfb-run when there is no display).

A patch tree made by make_patch_tree.py, with news (five items of four kinds,
two pictures, a link), is served on 127.0.0.1 by the tests' HTTP server,
slowly enough that the download lasts seconds. The packaged folder holds
config/build.txt, the launcher's fonts (Debian's DejaVu faces under the
launcher's file names) and launcher art drawn here with PIL.

1. Desktop: checking, downloading and ready are photographed; a card's sheet
   opens, scrolls with the wheel and closes with Escape; "Jugar" ends the
   patch screen (the server list follows and draws nothing yet). A second
   start downloads nothing.
2. Phone layout (R6M_LAUNCHER_PHONE set, empty): the news button's dot, the
   list with its unread marks, a sheet.
3. The server stops during a download: the failure with its countdown; the
   server comes back and the automatic retry completes the run.

usage: patch_screen_end_to_end.py PROGRAM [SCREENSHOT_FOLDER]
Screenshots are kept in SCREENSHOT_FOLDER (or $R6M_SCREENSHOTS) when given.
"""
import json
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
MAKE_TREE = os.path.join(SOURCE, "tests", "data", "patcher", "make_patch_tree.py")
SERVER_DIR = os.path.join(SOURCE, "tests", "shell", "http")
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
TITLE = "Wexana2"
# The scene's clear colour as the graded composite shows it.
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
from x_client import CLEAR, under_own_display  # noqa: E402

# Colours of the generated art that the checks look for.
SPIN = (90, 200, 250)
FILL_RED = (210, 40, 40)
FILL_GOLD = (235, 185, 60)
PLAY = (170, 25, 35)
PLAY_OFF = (85, 85, 85)
SHEET = (48, 33, 28)
LINK_BUTTON = (150, 36, 36)
# The featured item's link, with what a shell would act on.
LINK = "https://example.org/invierno?a=1&b=$(touch${IFS}opened);c='x'"
WARNING = (250, 150, 20)
DOT = (255, 40, 90)
THUMB = (0xC9, 0xA0, 0x5A)
WINTER = (40, 120, 220)
SNOW = (225, 235, 250)
KIND = [(150, 110, 40), (40, 130, 70), (140, 50, 40), (50, 80, 140)]

try:
    from PIL import Image, ImageDraw, ImageFont, ImageGrab
except ImportError:
    Image = None


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=20)


def close(colour, want, slack=40):
    return all(abs(a - b) <= slack for a, b in zip(colour, want))


# --- the packaged folder -------------------------------------------------

def draw_art(folder):
    """Launcher pictures at twice their design size."""
    os.makedirs(folder, exist_ok=True)
    bold = ImageFont.truetype(DEJAVU + "DejaVuSerif-Bold.ttf", 84)

    def save(name, size, paint, mode="RGBA", background=(0, 0, 0, 0)):
        image = Image.new(mode, size, background)
        paint(ImageDraw.Draw(image), image)
        image.save(os.path.join(folder, name + ".png"))

    def solid(colour, radius=0):
        def paint(d, image):
            w, h = image.size
            d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=colour + (255,))
        return paint

    def background(d, image):
        w, h = image.size
        for y in range(h):
            t = y / h
            d.line((0, y, w, y), fill=(int(30 + 40 * t), int(24 + 20 * t), int(48 + 30 * (1 - t)), 255))
        for i in range(12):
            d.ellipse((i * w // 12 - 60, h * 2 // 3 - (i % 3) * 40, i * w // 12 + 160, h + 80),
                      fill=(20, 18, 30, 255))

    save("bg", (1280, 720), background)
    save("bg_news", (1280, 720), background)

    def vignette(d, image):
        w, h = image.size
        for i in range(16):
            d.rectangle((i, i, w - 1 - i, h - 1 - i), outline=(0, 0, 0, 255 - i * 16))
    save("vignette", (64, 64), vignette)

    def paper(d, image):
        w, h = image.size
        d.rectangle((0, 0, w - 1, h - 1), fill=SHEET + (255,))
        for y in range(0, h, 6):
            d.line((0, y, w, y), fill=(SHEET[0] + 4, SHEET[1] + 3, SHEET[2] + 2, 255))
    save("sheet", (512, 256), paper)
    save("tear_top", (512, 32), solid(SHEET))
    save("tear_bottom", (512, 32), solid(SHEET))
    gold = (214, 170, 96)
    save("frame_edge", (192, 48), lambda d, i: d.rectangle((0, 20, 191, 27), fill=gold + (255,)))
    save("frame_side", (48, 192), lambda d, i: d.rectangle((20, 0, 27, 191), fill=gold + (255,)))

    def corner(d, image):
        d.rectangle((60, 60, 191, 67), fill=gold + (255,))
        d.rectangle((60, 60, 67, 191), fill=gold + (255,))
        d.regular_polygon((64, 64, 28), 4, fill=gold + (255,))
    save("frame_corner", (192, 192), corner)

    def plate(fill, edge):
        def paint(d, image):
            w, h = image.size
            d.rounded_rectangle((2, 2, w - 3, h - 3), radius=h // 3, fill=fill + (255,),
                                outline=edge + (255,), width=4)
        return paint
    save("button", (160, 92), plate((70, 40, 36), gold))
    save("button_hover", (160, 92), plate((100, 56, 46), (240, 207, 134)))
    save("sec", (48, 76), plate((60, 44, 38), gold))
    save("sec_hover", (48, 76), plate((84, 62, 50), (240, 207, 134)))
    save("sec_red", (48, 76), plate((150, 36, 36), gold))
    save("sec_red_hover", (48, 76), plate((190, 52, 52), (240, 207, 134)))
    save("orb", (80, 80), lambda d, i: d.ellipse((2, 2, 77, 77), fill=(70, 40, 36, 255), outline=gold + (255,), width=4))
    save("orb_hover", (80, 80), lambda d, i: d.ellipse((2, 2, 77, 77), fill=(110, 60, 50, 255), outline=gold + (255,), width=4))
    save("track", (256, 64), lambda d, i: d.rounded_rectangle((4, 10, 251, 53), radius=18, fill=(22, 14, 12, 255), outline=(110, 80, 40, 255), width=3))
    save("fill_red", (64, 40), solid(FILL_RED, 12))
    save("fill_gold", (64, 40), solid(FILL_GOLD, 12))
    save("fill_count", (64, 40), solid((240, 140, 60), 12))

    def shine(d, image):
        w, h = image.size
        for x in range(w):
            a = int(40 * (1 - abs(x - w / 2) / (w / 2)))
            d.line((x, 0, x, h), fill=(255, 255, 255, a))
    save("bar_shine", (120, 40), shine)
    save("bar_cap", (40, 80), lambda d, i: d.regular_polygon((20, 40, 18), 4, fill=gold + (255,)))
    for kind, colour in enumerate(KIND):
        save("kind%d" % kind, (320, 240), solid(colour))
        save("kind%d_icon" % kind, (64, 64), lambda d, i: d.ellipse((8, 8, 55, 55), fill=(250, 240, 220, 255)))

    def ring(colour, width):
        def paint(d, image):
            w, h = image.size
            d.arc((4, 4, w - 5, h - 5), 0, 270, fill=colour + (255,), width=width)
        return paint
    save("spin_outer", (92, 92), ring((240, 207, 134), 8))
    save("spin_inner", (92, 92), lambda d, i: d.ellipse((26, 26, 65, 65), fill=SPIN + (255,)))

    def logo(d, image):
        d.text((20, 10), "WEXANA", font=bold, fill=(246, 227, 180, 255), stroke_width=3, stroke_fill=(74, 5, 8, 255))
    save("logo", (520, 130), logo)
    save("flourish", (600, 40), lambda d, i: d.line((0, 20, 600, 20), fill=gold + (255,), width=4))

    def hero(d, image):
        w, h = image.size
        d.ellipse((w // 2 - 50, 40, w // 2 + 50, 150), fill=(30, 22, 30, 255))
        d.polygon([(w // 2 - 110, 170), (w // 2 + 110, 170), (w // 2 + 150, h), (w // 2 - 150, h)], fill=(30, 22, 30, 255))
    save("hero", (400, 900), hero)
    save("hero_glow", (200, 200), lambda d, i: d.ellipse((10, 10, 190, 190), fill=(255, 190, 120, 120)))
    medallion = lambda d, i: d.ellipse((4, 4, i.size[0] - 5, i.size[1] - 5), fill=(50, 30, 30, 255), outline=gold + (255,), width=8)
    save("medallion", (376, 376), medallion)
    save("medallion_plain", (300, 300), medallion)
    save("diamond", (18, 18), lambda d, i: d.regular_polygon((9, 9, 8), 4, fill=gold + (255,)))
    save("icon_retry", (32, 32), lambda d, i: d.arc((3, 3, 28, 28), 30, 330, fill=(255, 243, 214, 255), width=4))
    save("icon_warning", (84, 84), lambda d, i: d.regular_polygon((42, 46, 38), 3, fill=WARNING + (255,)))
    save("icon_news", (40, 40), lambda d, i: d.rectangle((6, 8, 33, 31), outline=(255, 243, 214, 255), width=3))

    def cross(d, image):
        w, h = image.size
        d.line((6, 6, w - 7, h - 7), fill=(255, 243, 214, 255), width=5)
        d.line((6, h - 7, w - 7, 6), fill=(255, 243, 214, 255), width=5)
    save("icon_close", (40, 40), cross)
    save("icon_link", (30, 30), lambda d, i: d.line((4, 26, 26, 4), fill=(255, 243, 214, 255), width=4))
    save("dot", (64, 64), lambda d, i: d.ellipse((10, 10, 53, 53), fill=DOT + (255,)))
    save("play", (728, 344), lambda d, i: d.rounded_rectangle((20, 20, 707, 323), radius=60, fill=PLAY + (255,), outline=gold + (255,), width=8))
    save("play_hover", (728, 344), lambda d, i: d.rounded_rectangle((20, 20, 707, 323), radius=60, fill=(210, 50, 55, 255), outline=(240, 207, 134, 255), width=8))
    save("play_off", (728, 344), lambda d, i: d.rounded_rectangle((20, 20, 707, 323), radius=60, fill=PLAY_OFF + (255,), outline=(120, 120, 120, 255), width=8))
    save("play_glow", (712, 288), lambda d, i: d.ellipse((0, 0, 711, 287), fill=(255, 120, 60, 60)))


def packaged_folder(root, port, key, prefix):
    packed = os.path.join(root, "packed")
    os.makedirs(os.path.join(packed, "config"))
    with open(os.path.join(packed, "config", "build.txt"), "w") as f:
        f.write("host=127.0.0.1\n")
        f.write("patch_url=http://127.0.0.1:%d/%s\n" % (port, prefix))
        f.write("manifest_key_1=%s\n" % key)
    fonts = os.path.join(packed, "fonts")
    os.makedirs(fonts)
    for name, face in (("NotoSans-400.ttf", "DejaVuSans.ttf"), ("NotoSans-700.ttf", "DejaVuSans-Bold.ttf"),
                       ("Marcellus-400.ttf", "DejaVuSerif.ttf")):
        shutil.copyfile(DEJAVU + face, os.path.join(fonts, name))
    draw_art(os.path.join(packed, "ui", "launcher"))
    return packed


# --- the patch server ----------------------------------------------------

NEWS = """\ufefffecha: 12/1/2025
tipo: actualizacion
titulo: Gran actualización de invierno
imagen: news/invierno.png
enlace: %s
Llega el invierno a Wexana2: nuevas zonas nevadas, monturas y una mazmorra helada para los más valientes.

Los personajes que entren durante la primera semana reciben un abrigo de pieles.
---
fecha: 10/1/2025
tipo: evento
titulo: Evento de nieve
imagen: news/nieve.png
Durante el fin de semana caen copos de nieve mágicos en todas las ciudades.
%s
---
fecha: 8/1/2025
tipo: mantenimiento
titulo: Mantenimiento del martes
Los servidores se detienen dos horas para instalar mejoras.
---
fecha: 5/1/2025
tipo: aviso
titulo: Cambios en el mercado
Las tiendas de jugadores muestran ahora el precio medio de cada objeto.
---
fecha: 2/1/2025
tipo: evento
titulo: Torneo de Año Nuevo
Los mejores equipos se enfrentan en la arena por premios únicos.
""" % (LINK, "\n".join("Párrafo %d de la noticia, con texto suficiente para que la hoja tenga que desplazarse." % i
                for i in range(1, 13)))


def build_tree(root):
    server = os.path.join(root, "server")
    files = [{"name": "text/item_list.txt", "size": 40000, "seed": 1, "text": True},
             {"name": "text/mob_names.txt", "size": 30000, "seed": 2, "text": True, "gzip": True},
             {"name": "bgm/login_window.mp3", "size": 200000, "seed": 3}]
    files += [{"name": "data/pack%02d.bin" % i, "size": 450000 + 7000 * i, "seed": 10 + i} for i in range(36)]
    request = {"key": os.path.join(root, "key.pem"), "out": server, "plain": os.path.join(root, "plain"),
               "serial": 3, "files": files}
    made = subprocess.run(["/usr/bin/python3", MAKE_TREE], input=json.dumps(request), capture_output=True,
                          text=True, check=True)
    key = made.stdout.split()[0]
    news = os.path.join(server, "news")
    os.makedirs(news)
    with open(os.path.join(news, "news.txt"), "w", encoding="utf-8") as f:
        f.write(NEWS.replace("\n", "\r\n"))
    Image.new("RGB", (640, 360), WINTER).save(os.path.join(news, "invierno.png"))
    Image.new("RGB", (400, 300), SNOW).save(os.path.join(news, "nieve.png"))
    return server, key, len(files)


# The tests' server on a given port; the manifest waits while the hold file
# exists, so that the checking phase lasts as long as the script needs.
SERVE = """
import os, sys, time
sys.path.insert(0, sys.argv[3])
import http_test_server as h
from http.server import ThreadingHTTPServer
h.ROOT = sys.argv[1]
hold = sys.argv[4]
class Gate(h.Handler):
    def do_GET(self):
        while self.path.endswith("manifest2.txt") and os.path.exists(hold):
            time.sleep(0.05)
        h.Handler.do_GET(self)
class Server(ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True
    request_queue_size = 64
s = Server(("127.0.0.1", int(sys.argv[2])), Gate)
print(s.server_address[1], flush=True)
s.serve_forever()
"""


class PatchServer:
    def __init__(self, root, port=0):
        self.hold = os.path.join(os.path.dirname(root), "hold-manifest")
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", SERVE, root, str(port), SERVER_DIR,
                                         self.hold],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.port = int(self.process.stdout.readline())

    def hold_manifest(self, held):
        if held:
            open(self.hold, "w").close()
        elif os.path.exists(self.hold):
            os.remove(self.hold)

    def stop(self):
        self.process.kill()
        self.process.wait()


def fake_opener(root):
    """A desktop opener that writes down its argument vector, one per line."""
    folder = os.path.join(root, "opener")
    os.makedirs(folder)
    record = os.path.join(root, "opened.txt")
    with open(os.path.join(folder, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\nprintf '%%s\\n' \"$#\" \"$@\" > %s.tmp && mv %s.tmp %s\n"
                % (shlex.quote(record), shlex.quote(record), shlex.quote(record)))
    os.chmod(os.path.join(folder, "xdg-open"), 0o755)
    return folder, record


def find_colour(client, image, colour, top_left, bottom_right, slack=25):
    """The middle of the pixels of a colour inside a rectangle, or None."""
    hits = [(x, y) for x in range(int(top_left[0]), int(bottom_right[0]), 2)
            for y in range(int(top_left[1]), int(bottom_right[1]), 2)
            if close(client.pixel(image, (x, y)), colour, slack)]
    if not hits:
        return None
    return (sum(x for x, _ in hits) / len(hits), sum(y for _, y in hits) / len(hits))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# --- the client ----------------------------------------------------------

class Client:
    def __init__(self, program, data, packed, shots, phone=False, opener=None):
        env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed)
        if opener:
            env["PATH"] = opener + os.pathsep + env.get("PATH", "")
        for name in ("R6M_STUDIO", "R6M_PREVIEW", "R6M_LAUNCHER_PHONE"):
            env.pop(name, None)
        if phone:
            env["R6M_LAUNCHER_PHONE"] = ""
        self.data, self.shots = data, shots
        self.log = os.path.join(data, "v6arudev.log")
        if os.path.exists(self.log):
            os.remove(self.log)
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = self.find_window(time.monotonic() + 90)  # a loaded machine starts slowly
        self.wait_log("renderer: ", 20)
        x, y, self.width, self.height = self.geometry()

    def find_window(self, deadline):
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                fail("the program ended at start with status %d" % self.process.returncode)
            ids = run("xdotool", "search", "--onlyvisible", "--name", TITLE).stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.1)
        fail("no visible window named " + TITLE)

    def geometry(self):
        text = run("xdotool", "getwindowgeometry", "--shell", self.window).stdout
        values = dict(line.split("=", 1) for line in text.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def logged(self, text):
        return os.path.exists(self.log) and text in open(self.log, errors="replace").read()

    def wait_log(self, text, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.logged(text):
                return
            time.sleep(0.05)
        fail("the log never said %r" % text)

    def grab(self):
        x, y, w, h = self.geometry()
        return ImageGrab.grab(bbox=(x, y, x + w, y + h)).convert("RGB")

    def shot(self, name):
        image = self.grab()
        if self.shots:
            image.save(os.path.join(self.shots, name + ".png"))
        return image

    # Desktop page: design units to window pixels.
    def desktop(self, x, y):
        s = min(self.width / 1280, self.height / 720)
        return (round((self.width - 1280 * s) / 2) + x * s, round((self.height - 720 * s) / 2) + y * s)

    def phone(self, x, y):
        s = self.height / 414
        return x * s, y * s

    def pixel(self, image, point):
        return image.getpixel((int(point[0]), int(point[1])))

    def wait_pixel(self, point, colour, seconds, what, slack=40):
        return self.wait_until(lambda image: close(self.pixel(image, point), colour, slack), seconds,
                               "%s: pixel %s never became %s" % (what, point, colour))

    def keep(self, image, name):
        if self.shots:
            image.save(os.path.join(self.shots, name + ".png"))

    def wait_until(self, test, seconds, message):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            image = self.grab()
            if test(image):
                return image
            time.sleep(0.1)
        fail(message)

    # Real input (XTEST) at a point of the window.
    def click(self, point):
        run("xdotool", "mousemove", "--window", self.window, str(int(point[0])), str(int(point[1])))
        time.sleep(0.1)
        run("xdotool", "click", "1")
        time.sleep(0.4)

    def wheel_down(self, point, notches):
        run("xdotool", "mousemove", "--window", self.window, str(int(point[0])), str(int(point[1])))
        for _ in range(notches):
            run("xdotool", "click", "5")
            time.sleep(0.1)
        time.sleep(0.3)

    def key(self, name):
        run("xdotool", "windowfocus", "--sync", self.window)
        run("xdotool", "key", name)
        time.sleep(0.4)

    def quit(self):
        open(os.path.join(self.data, "quit.request"), "w").close()
        try:
            status = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the program did not quit")
        if status != 0:
            fail("the program ended with status %d" % status)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()


def thumb_top(client, image, column, top, bottom):
    """The first row of the sheet's scroll thumb in one pixel column."""
    for y in range(int(top), int(bottom)):
        if close(client.pixel(image, (column, y)), THUMB, 12):
            return y
    return None


# --- the scenarios -------------------------------------------------------

def step(text):
    print(text, flush=True)


def desktop_run(program, server, packed, data, shots, files, opener):
    step("desktop: first start")
    server.hold_manifest(True)
    folder, record = opener
    c = Client(program, data, packed, shots, opener=folder)
    try:
        c.keep(c.wait_pixel(c.desktop(123, 553), SPIN, 20, "checking"), "01_desktop_checking")
        server.hold_manifest(False)
        c.wait_log("MB to download", 30)
        c.wait_pixel(c.desktop(137, 558), FILL_RED, 20, "the red bar of the current file")
        c.wait_pixel(c.desktop(130, 230), WINTER, 20, "the featured item's picture")
        time.sleep(1.0)  # speed samples
        image = c.shot("02_desktop_downloading")
        if not close(c.pixel(image, c.desktop(137, 617)), FILL_GOLD):
            fail("downloading: the gold bar of the total is empty")
        if not close(c.pixel(image, c.desktop(130, 230)), WINTER):
            fail("downloading: the featured item does not show its picture")
        for card, colour in ((1, SNOW), (2, KIND[2]), (3, KIND[3])):
            x = 100 + 262 * (card - 1)
            if not close(c.pixel(image, c.desktop(x + 20, 340)), colour):
                fail("downloading: card %d shows %s" % (card, c.pixel(image, c.desktop(x + 20, 340))))
        c.wait_pixel(c.desktop(880, 592), PLAY, 60, "ready")
        c.shot("03_desktop_ready")

        # A card's sheet: open, scroll with the wheel, close with Escape.
        paper = c.desktop(300, 400)
        c.click(c.desktop(100 + 123, 324 + 120))
        c.wait_pixel(paper, SHEET, 10, "the sheet over the page", 30)
        image = c.shot("04_desktop_sheet")
        # The body area of the full sheet: 172 high from y 377, its bar at the right.
        column = c.desktop(270 + 11 + 30 + (740 - 22 - 60) - 4, 0)[0]
        area = (c.desktop(0, 377)[1], c.desktop(0, 377 + 172)[1])
        before = thumb_top(c, image, column, *area)
        if before is None:
            fail("the sheet has no scroll bar")
        c.wheel_down(c.desktop(640, 420), 3)
        c.wait_until(lambda image: (thumb_top(c, image, column, *area) or 0) > before, 10,
                     "the wheel did not scroll the sheet")
        c.shot("05_desktop_sheet_scrolled")
        c.key("Escape")
        c.wait_until(lambda image: not close(c.pixel(image, paper), SHEET, 8), 10,
                     "Escape did not close the sheet")
        c.shot("06_desktop_sheet_closed")

        # The featured item's link reaches the desktop's opener as one argument, untouched.
        c.click(c.desktop(500, 215))
        image = c.wait_pixel(paper, SHEET, 10, "the featured item's sheet", 30)
        button = find_colour(c, image, LINK_BUTTON, c.desktop(280, 540), c.desktop(1000, 640))
        if button is None:
            fail("the featured item's sheet has no link button")
        c.click(button)
        deadline = time.monotonic() + 10
        while not os.path.exists(record) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not os.path.exists(record):
            fail("the link button started no opener")
        argv = open(record).read().split("\n")
        if argv[:2] != ["1", LINK]:
            fail("the opener was given %r" % argv)
        c.key("Escape")
        c.wait_until(lambda image: not close(c.pixel(image, paper), SHEET, 8), 10,
                     "Escape did not close the featured item's sheet")

        c.click(c.desktop(1040, 592))

        def cleared(image):
            w, h = image.size
            return all(close(c.pixel(image, point), CLEAR, 2)
                       for point in ((w - 3, 2), (w - 3, h - 3), (2, h - 3), (w // 2, h * 3 // 4)))
        c.wait_until(cleared, 15, "after Jugar the server list should draw nothing")
        c.shot("07_desktop_after_play")
        if not c.logged("patch: %d files," % files):
            fail("the first start did not download the whole tree")
    finally:
        if c.process.poll() is None:
            c.quit()
        c.kill()

    # A second start finds every file on the device.
    step("desktop: second start")
    c = Client(program, data, packed, shots)
    try:
        c.wait_log("MB to download", 30)
        if not c.logged("patch: 0 files, 0.0 MB to download"):
            fail("the second start downloads again: %s" %
                 [l for l in open(c.log, errors="replace").read().splitlines() if "download" in l])
        c.wait_pixel(c.desktop(880, 592), PLAY, 30, "ready at the second start")
    finally:
        if c.process.poll() is None:
            c.quit()
        c.kill()


def phone_run(program, packed, data, shots):
    step("phone")
    c = Client(program, data, packed, shots, phone=True)
    try:
        s = c.height / 414
        design_width = c.width / s
        left = design_width / 2 - 310
        right = left + 585
        c.wait_pixel(c.phone(right - 168 + 8, 259 + 26), PLAY, 40, "phone ready")
        # The news arrive on their own thread: the button's dot tells they did.
        def dotted(image):
            return any(close(c.pixel(image, (x, y)), DOT, 20)
                       for x in range(int(56 * s), int(420 * s), 3) for y in range(0, int(50 * s), 3))
        c.keep(c.wait_until(dotted, 20, "phone: no unread dot on the news button"), "08_phone_ready")
        c.click(c.phone(56 + 30, 22 + 24))
        c.wait_pixel(c.phone(71 + 330 - 1.5, 94 + 1.5), DOT, 10, "the news list", 30)
        image = c.shot("09_phone_news_list")
        marks = 0
        for box in ((71, 94, 330), (417, 94, design_width - 488), (417, 94 + 97.67, design_width - 488),
                    (417, 94 + 2 * 97.67, design_width - 488)):
            x, y, w = box
            corner = c.phone(x + w - 1.5, y + 1.5)
            if close(c.pixel(image, corner), DOT, 30):
                marks += 1
        if marks != 4:
            fail("phone: %d unread marks on four cards" % marks)
        # The first row card, whose item has a long body; inside the large
        # card, below its text, the sheet covers the page while open.
        probe = c.phone(71 + 100, 94 + 250)
        c.click(c.phone(417 + 60, 94 + 40))
        image = c.wait_pixel(probe, SHEET, 10, "the phone's sheet", 30)
        c.keep(image, "10_phone_sheet")
        body = tuple(int(v) for v in c.phone(80, 220) + c.phone(600, 300))
        before = image.crop(body).tobytes()
        c.wheel_down(c.phone(design_width / 2, 260), 2)
        c.keep(c.wait_until(lambda image: image.crop(body).tobytes() != before, 10,
                            "the wheel did not scroll the phone's sheet"), "11_phone_sheet_scrolled")
        c.key("Escape")
        c.wait_until(lambda image: not close(c.pixel(image, probe), SHEET, 8), 10,
                     "Escape did not close the phone's sheet")
        c.click(c.phone(design_width - 119 + 24, 36 + 24))
        c.wait_pixel(c.phone(right - 168 + 8, 259 + 26), PLAY, 10, "back on the phone page")
        c.shot("12_phone_list_closed")
    finally:
        if c.process.poll() is None:
            c.quit()
        c.kill()


def outage_run(program, server_root, packed, data, shots, port):
    step("outage")
    server = PatchServer(server_root, port)
    c = Client(program, data, packed, shots)
    try:
        c.wait_log("MB to download", 30)
        time.sleep(1.5)
        server.stop()
        c.wait_pixel(c.desktop(121, 556), WARNING, 30, "the failure after the server stopped")
        time.sleep(1.2)  # the countdown under way
        c.shot("13_outage_countdown")
        if not c.logged("patch: "):
            fail("the failure was not logged")
        server = PatchServer(server_root, port)
        c.wait_pixel(c.desktop(880, 592), PLAY, 90, "done once the server is back")
        c.shot("14_outage_done_after_retry")
    finally:
        if c.process.poll() is None:
            c.quit()
        c.kill()
        server.stop()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    program = os.path.abspath(sys.argv[1])
    under_own_display()
    if Image is None or not shutil.which("xdotool") or not os.path.exists(DEJAVU + "DejaVuSans.ttf"):
        print("SKIP: needs python3-pil, xdotool and fonts-dejavu-core")
        sys.exit(77)
    shots = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("R6M_SCREENSHOTS", "")
    if shots:
        os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory() as root:
        server_root, key, files = build_tree(root)
        # Slow on purpose: each answer waits, then comes 16 KiB at a time.
        prefix = "~delay=600/~drip=16384:40/"
        port = free_port()
        server = PatchServer(server_root, port)
        packed = packaged_folder(root, port, key, prefix)
        try:
            data = os.path.join(root, "data")
            desktop_run(program, server, packed, data, shots, files, fake_opener(root))
            phone_run(program, packed, data, shots)
        finally:
            server.stop()
        outage_run(program, server_root, packed, os.path.join(root, "outage"), shots, port)
    print("PASS")


if __name__ == "__main__":
    main()
