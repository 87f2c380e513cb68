#!/usr/bin/python3
"""One program per data folder, with the real program under an X server (its
own xvfb-run when there is no display) and a patch tree made by
make_patch_tree.py served on 127.0.0.1 by the tests' HTTP server.

1. Two programs start together on one new data folder: exactly one runs; the
   other ends at once with a non-zero status, naming the folder and that
   another instance holds it, and the log of the one that runs is not moved
   aside. The running one downloads the tree and quits; its update pack then
   reads back whole with r6pack and, entry by entry with the independent
   reader pack_oracle.py, holds exactly the served files (music lies loose).
2. A program on the same folder is killed with SIGKILL: the next start takes
   the folder, finds nothing to download and quits normally.

usage: one_program_per_folder.py PROGRAM R6PACK
"""
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
MAKE_TREE = os.path.join(SOURCE, "tests", "data", "patcher", "make_patch_tree.py")
SERVER = os.path.join(SOURCE, "tests", "shell", "http", "http_test_server.py")
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "data"))
from x_client import fail, find_window, under_own_display  # noqa: E402
import pack_oracle  # noqa: E402

PACK_KEY = "5a17c0ffee0ddba1"
START_DEADLINE = 90    # seconds: a loaded machine starts slowly
PATCH_DEADLINE = 120
QUIT_DEADLINE = 60     # looked for once a second, at a frame
HELD = "is in use by another program: another instance of the program holds it; end that program first"

FILES = ([{"name": "text/item_list.txt", "size": 60000, "seed": 1, "text": True},
          {"name": "text/mob_names.txt", "size": 30000, "seed": 2, "text": True, "gzip": True},
          {"name": "bgm/login_window.mp3", "size": 150000, "seed": 3}]
         + [{"name": "data/part%02d.bin" % i, "size": 120000 + 5000 * i, "seed": 10 + i}
            for i in range(10)])


def read(path):
    if not os.path.isfile(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


def build_tree(root):
    request = {"key": os.path.join(root, "key.pem"), "out": os.path.join(root, "server"),
               "plain": os.path.join(root, "plain"), "serial": 1, "files": FILES}
    made = subprocess.run(["/usr/bin/python3", MAKE_TREE], input=json.dumps(request),
                          capture_output=True, text=True, check=True)
    return request["out"], request["plain"], made.stdout.split()[0]


def start_server(folder):
    server = subprocess.Popen(["/usr/bin/python3", SERVER, folder, "900"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return server, int(server.stdout.readline())


def packaged_folder(root, port, manifest_key):
    packed = os.path.join(root, "packed")
    os.makedirs(os.path.join(packed, "config"))
    with open(os.path.join(packed, "config", "build.txt"), "w") as f:
        f.write("host=127.0.0.1\npatch_url=http://127.0.0.1:%d/\n" % port)
        f.write("manifest_key_1=%s\nupdate_pack_key=%s\n" % (manifest_key, PACK_KEY))
    return packed


class Program:
    def __init__(self, program, data, packed, errors):
        env = dict(os.environ, R6M_DATA_DIR=data, R6M_PACKED_DIR=packed, SDL_AUDIODRIVER="dummy")
        for name in ("R6M_STUDIO", "R6M_PREVIEW", "R6M_LAUNCHER_PHONE", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        self.errors = errors
        with open(errors, "w") as f:
            self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=f)

    def stderr(self):
        return read(self.errors)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def wait_log(data, text, deadline, program):
    while time.monotonic() < deadline:
        if text in read(os.path.join(data, "v6arudev.log")):
            return
        if program.process.poll() is not None:
            fail("the program ended (status %d) before logging %r:\n%s"
                 % (program.process.returncode, text, program.stderr()))
        time.sleep(0.05)
    fail("the log never said %r:\n%s" % (text, read(os.path.join(data, "v6arudev.log"))))


def quit_program(data, program):
    open(os.path.join(data, "quit.request"), "w").close()
    try:
        status = program.process.wait(timeout=QUIT_DEADLINE)
    except subprocess.TimeoutExpired:
        fail("the program did not quit within %d s" % QUIT_DEADLINE)
    if status != 0:
        fail("the program quit with status %d:\n%s" % (status, program.stderr()))


def check_pack(r6pack, downloads, plain):
    """The update pack holds every served file but the music, each as served."""
    pack = os.path.join(downloads, "updates.vek")
    listed = subprocess.run([r6pack, "list", pack, PACK_KEY], capture_output=True, text=True,
                            timeout=60)
    if listed.returncode != 0:
        fail("r6pack list: status %d: %s" % (listed.returncode, listed.stderr))
    records = pack_oracle.read_pack(pack, int(PACK_KEY, 16))
    if records is None:
        fail("the update pack does not open under its key")
    names = [name.decode() for name, *_ in records]
    if sorted(names) != sorted(listed.stdout.split()) or len(set(names)) != len(names):
        fail("the two readers disagree, or a name is doubled: %s / %s" % (names, listed.stdout))
    packed = {name.decode(): data for name, _, _, _, _, data in records}
    wanted = sorted(f["name"] for f in FILES if not f["name"].startswith("bgm/"))
    if sorted(packed) != wanted:
        fail("the update pack holds %s, not %s" % (sorted(packed), wanted))
    for spec in FILES:
        name = spec["name"]
        with open(os.path.join(plain, name), "rb") as f:
            served = f.read()
        if name.startswith("bgm/"):
            with open(os.path.join(downloads, name), "rb") as f:
                if f.read() != served:
                    fail("%s lies loose with other bytes than served" % name)
        elif packed[name] != served:
            fail("%s in the update pack is not what was served (%s bytes of %d)"
                 % (name, "unreadable" if packed[name] is None else len(packed[name]), len(served)))


def together(program, r6pack, data, packed, plain, root):
    print("two programs started together", flush=True)
    programs = [Program(program, data, packed, os.path.join(root, "stderr%d.txt" % i))
                for i in range(2)]
    try:
        deadline = time.monotonic() + START_DEADLINE
        while all(p.process.poll() is None for p in programs):
            if time.monotonic() >= deadline:
                fail("both programs run on one data folder")
            time.sleep(0.05)
        ended = [p for p in programs if p.process.poll() is not None]
        if len(ended) != 1:
            fail("both programs ended: %s" % [p.stderr() for p in programs])
        loser = ended[0]
        winner = programs[1 - programs.index(loser)]
        wanted = "v6arudev: data folder %s %s" % (data, HELD)
        said = loser.stderr().splitlines()
        if loser.process.returncode == 0 or said != [wanted]:
            fail("the second program ended with status %d and said:\n%s"
                 % (loser.process.returncode, loser.stderr()))
        find_window(deadline, winner.process)
        wait_log(data, "patch: %d files, " % len(FILES), deadline, winner)
        # The local manifest is written when the run ends (fewer files than a save interval).
        patch_deadline = time.monotonic() + PATCH_DEADLINE
        while not os.path.exists(os.path.join(data, "data", "manifest.local")):
            if time.monotonic() >= patch_deadline:
                fail("the download did not end:\n" + read(os.path.join(data, "v6arudev.log")))
            if winner.process.poll() is not None:
                fail("the program ended during the download:\n" + winner.stderr())
            time.sleep(0.05)
        quit_program(data, winner)
        if os.path.exists(os.path.join(data, "v6arudev.prev.log")):
            fail("the log of the program that ran was moved aside")
        log = read(os.path.join(data, "v6arudev.log"))
        if log.count("I quit requested") != 1 or log.count("patch: %d files, " % len(FILES)) != 1:
            fail("the log of the program that ran:\n" + log)
    finally:
        for p in programs:
            p.end()
    check_pack(r6pack, os.path.join(data, "data"), plain)


def after_kill(program, data, packed, root):
    print("a start after kill -9", flush=True)
    killed = Program(program, data, packed, os.path.join(root, "stderr_killed.txt"))
    following = None
    try:
        deadline = time.monotonic() + START_DEADLINE
        wait_log(data, "patch: 0 files, 0.0 MB to download", deadline, killed)
        killed.process.kill()
        killed.process.wait()
        # Its log goes, so that the next one's lines are told from its own.
        os.remove(os.path.join(data, "v6arudev.log"))
        following = Program(program, data, packed, os.path.join(root, "stderr_next.txt"))
        deadline = time.monotonic() + START_DEADLINE
        wait_log(data, "patch: 0 files, 0.0 MB to download", deadline, following)
        if HELD in following.stderr():
            fail("the start after kill -9 found the folder held")
        quit_program(data, following)
    finally:
        killed.end()
        if following:
            following.end()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    program, r6pack = (os.path.abspath(a) for a in sys.argv[1:3])
    under_own_display()
    with tempfile.TemporaryDirectory() as root:
        served, plain, manifest_key = build_tree(root)
        server, port = start_server(served)
        try:
            packed = packaged_folder(root, port, manifest_key)
            data = os.path.join(root, "data")
            together(program, r6pack, data, packed, plain, root)
            after_kill(program, data, packed, root)
        finally:
            server.stdin.close()
            server.wait()
    print("PASS")


if __name__ == "__main__":
    main()
