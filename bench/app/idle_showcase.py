#!/usr/bin/python3
"""CPU used by the idle showcase of the real program under a virtual X server
(Mesa's software renderer there), over a fixed time, with all threads of the
process counted, and the frames it drew per second.

usage: idle_showcase.py PROGRAM [SECONDS]   (default 10; needs xvfb-run)

The packaged data is the program's own (assets beside it), the data folder a
fresh temporary one. Prints one line: cores used, frames per second.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SETTLE = 3.0  # seconds after the renderer is up, before measuring


def cpu_seconds(pid):
    """User plus system time of every thread of the process."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def main():
    program = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("needs xvfb-run (package xvfb)")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24",
                               sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, R6M_DATA_DIR=data, SDL_AUDIODRIVER="dummy")
        for variable in ("R6M_STUDIO", "R6M_PACKED_DIR"):
            env.pop(variable, None)
        client = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        log = os.path.join(data, "v6arudev.log")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if os.path.exists(log) and "renderer: " in open(log, errors="replace").read():
                break
            if client.poll() is not None:
                sys.exit("the program ended early")
            time.sleep(0.1)
        else:
            client.kill()
            sys.exit("the renderer did not start")
        time.sleep(SETTLE)
        start_cpu, start = cpu_seconds(client.pid), time.monotonic()
        time.sleep(seconds)
        used, took = cpu_seconds(client.pid) - start_cpu, time.monotonic() - start
        open(os.path.join(data, "quit.request"), "w").close()
        try:
            client.wait(timeout=30)
        except subprocess.TimeoutExpired:
            client.kill()
            sys.exit("the program did not quit")
        text = open(log, errors="replace").read()
        found = re.search(r"shell: (\d+) frames in ([0-9.]+) s", text)
        rate = int(found.group(1)) / float(found.group(2)) if found else float("nan")
        limit = re.search(r"shell: at most (\d+) frames a second", text)
        print("idle showcase: %.2f cores over %.1f s, %.1f frames per second (limit %s)"
              % (used / took, took, rate, limit.group(1) if limit else "?"))


if __name__ == "__main__":
    main()
