"""The client program's window under an X server, for the tests that run the
real program: finding the window, screenshots, and waiting for its frames.
Every wait has a deadline: the machine may be busy."""
import shutil
import struct
import subprocess
import sys
import time


def graded(rgb):
    """A flat colour through the grade: exposure, lift of the darks, contrast
    and saturation (on a flat picture the sharpening adds nothing)."""
    s = [c / 255 * 1.06 for c in rgb]
    s = [c + 0.06 * (1 - c) ** 3 for c in s]
    s = [(c - 0.5) * 1.10 + 0.5 for c in s]
    y = 0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2]
    return tuple(round(min(max(y + (c - y) * 1.22, 0), 1) * 255) for c in s)


# The scene's clear colour as the program shows it under Xvfb: its OpenGL is
# a software rasteriser, where the program's defaults leave the grade off.
CLEAR = (0x2A, 0x2F, 0x3A)
TITLE = "Wexana2"


def flat_ground(pixel):
    """True on the plain ground the world shows where no map is loaded: a checker of two
    dark greens, lit."""
    r, g, b = pixel[:3]
    return g >= r + 5 and g >= b + 5 and g < 140

# Screenshots through PIL when it is there, else with xwd.
try:
    from PIL import ImageGrab
    GRAB = "pil"
except ImportError:
    GRAB = "xwd" if shutil.which("xwd") else None


# The virtual display's refresh rate. Xvfb states none, and the program then draws 60
# frames a second on the software rasteriser while a script waits; at 30 the scripts
# check the same and take about a third less processor.
OWN_REFRESH = 30
OWN_DISPLAY = "R6M_OWN_XVFB"


def set_refresh(width, height, rate):
    """Switches the X server's screen to a mode of the same size at `rate` frames a
    second; the server's own mode stays where xrandr cannot add one."""
    name = "%dx%d_%d" % (width, height, rate)
    htotal, vtotal = width + 80, height + 50
    clock = "%.3f" % (htotal * vtotal * rate / 1e6)
    steps = [["--newmode", name, clock, str(width), str(width + 10), str(width + 20), str(htotal),
              str(height), str(height + 10), str(height + 20), str(vtotal)],
             ["--addmode", "screen", name], ["--output", "screen", "--mode", name]]
    if not shutil.which("xrandr"):
        return
    for step in steps:
        if subprocess.run(["xrandr"] + step, capture_output=True, timeout=10).returncode != 0:
            return


def under_own_display(width=1920, height=1200):
    """Without a display, runs this script again inside xvfb-run; skips (77)
    when a tool the window tests need is missing."""
    import os
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            print("SKIP: no display and no xvfb-run (package xvfb)")
            sys.exit(77)
        os.environ[OWN_DISPLAY] = "%dx%d" % (width, height)
        # -noreset: the server must not start over when one program ends and the next
        # connects, or the next one's window can be lost in the reset.
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24 -noreset" % (width, height),
                               sys.executable] + sys.argv)
    if os.environ.pop(OWN_DISPLAY, None) == "%dx%d" % (width, height):
        set_refresh(width, height, OWN_REFRESH)
    if not shutil.which("xdotool"):
        print("SKIP: xdotool is missing (package xdotool)")
        sys.exit(77)
    if GRAB is None:
        print("SKIP: no screenshot tool (package python3-pil or x11-apps)")
        sys.exit(77)


def fail(message):
    print("FAIL: " + message)
    sys.stdout.flush()
    sys.exit(1)


def run(*argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=10)


def find_window(deadline, process=None):
    """The program's window; with `process`, a program that ends first is said at once."""
    while time.monotonic() < deadline:
        if process is not None and process.poll() is not None:
            fail("the program ended with status %d before its window showed" % process.returncode)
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


