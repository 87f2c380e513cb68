#!/usr/bin/python3
"""The client program end to end under an X server (its own xvfb-run when
there is no display): the window opens and shows the scene's clear colour
through the graded composite (on by default),
a resize reaches the renderer, "quit.request" ends the program with status 0 within 2 s, and the
log file holds the start-up lines (in client mode with the game assets: the
placeholder model, a copy of the public-domain greenman when the fixtures are
there, and the wardrobe's tables).

usage: client_end_to_end.py PROGRAM MODE   (MODE: showcase or client)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time



def graded(rgb):
    """A flat colour through the grade: exposure, lift of the darks, contrast
    and saturation (on a flat picture the sharpening adds nothing)."""
    s = [c / 255 * 1.06 for c in rgb]
    s = [c + 0.06 * (1 - c) ** 3 for c in s]
    s = [(c - 0.5) * 1.10 + 0.5 for c in s]
    y = 0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2]
    return tuple(round(min(max(y + (c - y) * 1.22, 0), 1) * 255) for c in s)


CLEAR = graded((0x2A, 0x2F, 0x3A))
TITLE = "Wexana2"

# Screenshots through PIL when it is there, else with xwd.
try:
    from PIL import ImageGrab
    GRAB = "pil"
except ImportError:
    GRAB = "xwd" if shutil.which("xwd") else None


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=10)


def find_window(deadline):
    while time.monotonic() < deadline:
        found = run("xdotool", "search", "--onlyvisible", "--name", TITLE)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    fail("no visible window named %s" % TITLE)


def geometry_of(window):
    text = run("xdotool", "getwindowgeometry", "--shell", window).stdout
    values = dict(line.split("=", 1) for line in text.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def size_of(window):
    return geometry_of(window)[2:]


def screenshot(window):
    """The window's pixels as (width, height, pixel(x, y) -> (r, g, b))."""
    if GRAB == "pil":
        x, y, width, height = geometry_of(window)
        image = ImageGrab.grab(bbox=(x, y, x + width, y + height), xdisplay=None).convert("RGB")
        return image.width, image.height, lambda px, py: image.getpixel((px, py))
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          timeout=10).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        fail("screenshot has %d bits per pixel" % bits_per_pixel)
    data = dump[header_size + ncolors * 12:]

    def pixel(x, y):
        at = y * bytes_per_line + x * 4
        value = struct.unpack("<I" if byte_order == 0 else ">I", data[at:at + 4])[0]
        return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)

    return width, height, pixel


def clear_problem(window, size=None):
    """None when the window shows the clear colour (at `size` when given),
    else what differs."""
    width, height, pixel = screenshot(window)
    if size is not None and (width, height) != size:
        return "the window is %dx%d, not %dx%d" % (width, height, size[0], size[1])
    # Corners and the lower middle: away from the debug text at the top left.
    points = [(width - 3, 2), (width - 3, height - 3), (2, height - 3),
              (width // 2, height * 3 // 4)]
    for x, y in points:
        got = pixel(x, y)
        if any(abs(a - b) > 2 for a, b in zip(got, CLEAR)):
            return ("pixel (%d, %d) of %dx%d is %s, not the clear colour %s"
                    % (x, y, width, height, got, CLEAR))
    return None


def wait_clear(window, what, deadline, size=None):
    """Polls the screen until the window shows the clear colour: on a busy
    machine the first frames can take a while to arrive."""
    while True:
        problem = clear_problem(window, size)
        if problem is None:
            return size_of(window)
        if time.monotonic() >= deadline:
            fail("%s: %s" % (what, problem))
        time.sleep(0.1)


def wait_for(path, text, deadline):
    while time.monotonic() < deadline:
        if os.path.exists(path) and text in open(path, errors="replace").read():
            return
        time.sleep(0.05)
    fail("%s never held %r" % (path, text))


def main():
    program, mode = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY"):
        # Without a display, start one of our own around this script.
        if not shutil.which("xvfb-run"):
            print("SKIP: no display and no xvfb-run (package xvfb)")
            sys.exit(77)
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1200x24",
                               sys.executable] + sys.argv)
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is missing (package xdotool)")
        sys.exit(77)
    if GRAB is None:
        print("SKIP: no screenshot tool (package python3-pil or x11-apps)")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as root:
        data = os.path.join(root, "data")
        packed = os.path.join(root, "packed")
        os.makedirs(os.path.join(packed, "config"))
        placeholder = None
        if mode == "client":
            with open(os.path.join(packed, "config", "build.txt"), "w") as f:
                f.write("host=127.0.0.1\n")
            os.makedirs(os.path.join(packed, "items"))
            with open(os.path.join(packed, "items", "items.txt"), "w") as f:
                f.write("11200\tA\t5\t150\t9\r\n100\tW\tonehand_sword\tsword.glb\n300\tD\tstone.glb\n")
            fixtures = os.environ.get("R6M_FIXTURES_DIR") or os.path.join(
                os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "shared", "fixtures")
            greenman = os.path.join(fixtures, "models", "greenman.glb")
            if os.path.exists(greenman):
                placeholder = os.path.join(packed, "spider_nipper.glb")
                shutil.copy(greenman, placeholder)
        env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed)
        env.pop("R6M_STUDIO", None)
        client = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
        try:
            log = os.path.join(data, "v6arudev.log")
            window = find_window(time.monotonic() + 30)
            wait_for(log, "renderer: ", time.monotonic() + 30)
            width, height = wait_clear(window, "first frames", time.monotonic() + 30)

            bigger = (width + 160, height + 90)
            run("xdotool", "windowsize", window, str(bigger[0]), str(bigger[1]))
            # A back buffer still drawn at the old size leaves the new strips unpainted.
            wait_clear(window, "after the resize", time.monotonic() + 30, bigger)

            open(os.path.join(data, "quit.request"), "w").close()
            asked = time.monotonic()
            try:
                status = client.wait(timeout=5)
            except subprocess.TimeoutExpired:
                fail("the program did not quit")
            took = time.monotonic() - asked
            if status != 0:
                fail("exit status %d" % status)
            if took > 2.0:
                fail("quitting took %.2f s" % took)
            if os.path.exists(os.path.join(data, "quit.request")):
                fail("quit.request was left behind")

            text = open(log, errors="replace").read()
            wanted = ["I screen %dx%d, scene at " % (width, height), "I renderer: OpenGL, "]
            wanted.append("I network mode: the login screen's account" if mode == "client"
                          else "I showcase mode (")
            if mode == "client":
                wanted.append("I wardrobe: 1 armors, 1 weapons, 0 sashes")
                wanted.append("I model spider_nipper.glb loaded, 4 animations" if placeholder
                              else "E asset spider_nipper.glb not found")
            for line in wanted:
                if line not in text:
                    fail("the log lacks %r:\n%s" % (line, text))
            print("ok: %s, %dx%d then %dx%d, quit in %.2f s" % (mode, width, height,
                                                                bigger[0], bigger[1], took))
        finally:
            if client.poll() is None:
                client.kill()
                client.wait()
                print(client.stderr.read())


if __name__ == "__main__":
    main()
