#!/usr/bin/python3
"""The client program end to end under an X server (its own xvfb-run when
there is no display): the window opens and shows the scene's clear colour
through the graded composite (on by default),
a resize reaches the renderer, "quit.request" ends the program with status 0 (it is looked
for once a second, at a frame: within 2 s on an idle machine; a loaded one may draw a frame
only every few seconds), and the log file holds the start-up lines (in client mode with the
game assets: the placeholder model, a copy of the public-domain greenman when the fixtures
are there, and the wardrobe's tables). Each step waits for its condition up to a deadline.

usage: client_end_to_end.py PROGRAM MODE   (MODE: showcase or client)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

START_DEADLINE = 90   # seconds: on a loaded machine the first frames come slowly
QUIT_DEADLINE = 60

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from x_client import fail, find_window, run, under_own_display, wait_clear  # noqa: E402


def wait_for(path, text, deadline):
    while time.monotonic() < deadline:
        if os.path.exists(path) and text in open(path, errors="replace").read():
            return
        time.sleep(0.05)
    fail("%s never held %r" % (path, text))


def main():
    program, mode = sys.argv[1], sys.argv[2]
    under_own_display()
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
            deadline = time.monotonic() + START_DEADLINE
            window = find_window(deadline)
            wait_for(log, "renderer: ", deadline)
            width, height = wait_clear(window, "first frames", deadline)

            bigger = (width + 160, height + 90)
            run("xdotool", "windowsize", window, str(bigger[0]), str(bigger[1]))
            # A back buffer still drawn at the old size leaves the new strips unpainted.
            wait_clear(window, "after the resize", time.monotonic() + START_DEADLINE, bigger)

            open(os.path.join(data, "quit.request"), "w").close()
            asked = time.monotonic()
            try:
                status = client.wait(timeout=QUIT_DEADLINE)
            except subprocess.TimeoutExpired:
                fail("the program did not quit within %d s" % QUIT_DEADLINE)
            took = time.monotonic() - asked
            if status != 0:
                fail("exit status %d" % status)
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
