#!/usr/bin/python3
"""The real client program under an X server (its own xvfb-run when there is
no display) against local files that are not what they should be. Each case
prepares the data and packaged folders, starts the program and checks, each
with a deadline: that it starts (or refuses to, with a line naming why), the
log lines it must write, that "quit.request" (or the system's request to end)
is honoured, the exit status, and that standard error holds nothing but the
program's own lines.

usage: hostile_files.py PROGRAM CASE
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from x_client import fail, find_window, under_own_display, wait_clear  # noqa: E402

BUILD_HOST = "host=127.0.0.1\n"
START_DEADLINE = 90   # seconds: a loaded machine starts slowly
QUIT_DEADLINE = 60    # looked for once a second, at a frame: a loaded machine draws few


def fifo(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    os.mkfifo(path)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def sparse(path, size):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("host=127.0.0.1\n")
        f.truncate(size)


def stuck_request(data):
    # A folder with something in it: it cannot be removed.
    write(os.path.join(data, "quit.request", "x"), "")


# name: (set-up(data, packed), log lines that must appear, how it ends)
#   ends: "quit" (quit.request, status 0), "term" (SIGTERM, status 0),
#         ("refused", status, stderr text) (ends by itself before a window)
CASES = {
    "fifo_login": (
        lambda d, p: (write(os.path.join(p, "config", "build.txt"), BUILD_HOST),
                      fifo(os.path.join(d, "login.txt"))),
        ["login.txt is not used: ", "not a regular file", "network mode: "], "quit"),
    "fifo_commands": (
        lambda d, p: (write(os.path.join(p, "config", "build.txt"), BUILD_HOST),
                      fifo(os.path.join(d, "Private", "commands.txt"))),
        ["commands.txt is not read: not a regular file", "network mode: "], "quit"),
    "fifo_build": (
        lambda d, p: fifo(os.path.join(p, "config", "build.txt")),
        ["showcase mode ("], "quit"),
    "huge_build": (
        lambda d, p: sparse(os.path.join(p, "config", "build.txt"), 200 << 20),
        ["config/build.txt: larger than 1048576 bytes; not read", "showcase mode ("], "quit"),
    "bad_ports": (
        lambda d, p: (write(os.path.join(p, "config", "build.txt"),
                            BUILD_HOST + "auth_port=70000\ngame_port=8080abc\n"
                            "server=One 127.0.0.1 99999\nserver=Two 127.0.0.1 11000\n"),
                      write(os.path.join(d, "login.txt"), "mark_port=-1\n")),
        ["config/build.txt: auth_port is not a port number from 1 to 65535",
         "config/build.txt: game_port is not a port number from 1 to 65535",
         "config/build.txt: a server line has a port that is not a number from 1 to 65535",
         "login.txt: mark_port is not a port number from 1 to 65535",
         "network mode: "], "quit"),
    "leftover_quit_request": (
        lambda d, p: write(os.path.join(d, "quit.request"), ""),
        ["quit.request left from an earlier run: removed", "showcase mode ("], "quit"),
    "stuck_quit_request": (
        lambda d, p: stuck_request(d),
        ["quit.request left from an earlier run cannot be removed (Directory not empty); "
         "it does not end this run", "showcase mode ("], "term"),
    "damaged_pack": (
        lambda d, p: (write(os.path.join(p, "packs", "broken.vek"), "VEKK, but cut short"),
                      fifo(os.path.join(p, "packs", "fifo.vek"))),
        ["pack broken.vek refused: damaged: cut inside its header (19 bytes)",
         "pack fifo.vek refused: not a regular file", "showcase mode ("], "quit"),
    "data_folder_is_a_file": (
        lambda d, p: write(d, "not a folder"),
        [], ("refused", 1, "cannot be used: it is not a folder")),
    "data_folder_cannot_be_made": (
        None,  # the data folder is set below
        [], ("refused", 1, "cannot be used: it cannot be made (")),
}


def log_text(data):
    path = os.path.join(data, "v6arudev.log")
    if not os.path.isfile(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


def wait_log(data, line, deadline, client):
    while time.monotonic() < deadline:
        if line in log_text(data):
            return
        if client.poll() is not None:
            fail("the program ended (status %s) before logging %r:\n%s"
                 % (client.returncode, line, log_text(data)))
        time.sleep(0.05)
    fail("the log never held %r:\n%s" % (line, log_text(data)))


def main():
    program, name = sys.argv[1], sys.argv[2]
    under_own_display()
    prepare, lines, ends = CASES[name]
    with tempfile.TemporaryDirectory() as root:
        data = os.path.join(root, "data")
        packed = os.path.join(root, "packed")
        os.makedirs(packed)
        if prepare:
            prepare(data, packed)
        if name == "data_folder_cannot_be_made":
            data = "/proc/self/r6-data"
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime)
        env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed, XDG_RUNTIME_DIR=runtime)
        # No Secret Service and no sound device, as on a bare machine.
        for variable in ("R6M_STUDIO", "DBUS_SESSION_BUS_ADDRESS", "SDL_AUDIODRIVER", "PULSE_SERVER"):
            env.pop(variable, None)
        errors_path = os.path.join(root, "stderr.txt")
        with open(errors_path, "w") as errors:
            client = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            if isinstance(ends, tuple):
                _, wanted_status, wanted_text = ends
                try:
                    status = client.wait(timeout=START_DEADLINE)
                except subprocess.TimeoutExpired:
                    fail("the program did not refuse to start")
                errors_text = open(errors_path, errors="replace").read()
                if status != wanted_status or wanted_text not in errors_text:
                    fail("status %d, standard error:\n%s" % (status, errors_text))
            else:
                deadline = time.monotonic() + START_DEADLINE
                for line in lines:
                    wait_log(data, line, deadline, client)
                # Frames on the screen: the frame loop has looked for a quit request.
                window = find_window(deadline)
                wait_clear(window, "first frames", deadline)
                if client.poll() is not None:
                    fail("the program ended by itself (status %d)" % client.returncode)
                if ends == "quit":
                    open(os.path.join(data, "quit.request"), "w").close()
                else:
                    client.send_signal(signal.SIGTERM)
                try:
                    status = client.wait(timeout=QUIT_DEADLINE)
                except subprocess.TimeoutExpired:
                    fail("the program did not quit within %d s" % QUIT_DEADLINE)
                if status != 0:
                    fail("exit status %d" % status)
                text = log_text(data)
                if ends == "quit" and text.count("I quit requested") != 1:
                    fail("not one quit request in the log:\n" + text)
                if text.count("saved passwords cannot be kept: no D-Bus session bus") != 1:
                    fail("not one line about saved passwords:\n" + text)
            # Standard error holds the program's own lines only: no library noise.
            for line in open(errors_path, errors="replace").read().splitlines():
                if not line.startswith("v6arudev: "):
                    fail("standard error holds %r" % line)
            print("ok: %s" % name)
        finally:
            if client.poll() is None:
                client.kill()
                client.wait()


if __name__ == "__main__":
    main()
