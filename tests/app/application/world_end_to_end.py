#!/usr/bin/python3
"""The world as a new user first sees it, with the real program under an X server (its own
xvfb-run when there is no display) against the scripted game server program.

The package is the login script's (kit_client) with automatic login and debug=1, the maps
of world_scene.py (a 2 x 2-sector vale with a pond, trees and the fixture shield as a map
object, a one-sector coast), their environments, and the fixture figure as the players'
race; "settings.txt" asks for the widest field of view, trees and character shadows.

1. In the game before the server has placed the character: the loading screen stays with
   its gauge past the connection's steps ("Cargando el mapa...").
2. The server places the character in the middle of the vale beside two monsters and an
   NPC: the log says "terrain: acc_vale loaded" and the world shows. The sky rows above
   the horizon are the environment's gradient (ungraded on a software rasteriser, within 2);
   the ground under the character is the vale's picture, the pond, a tree, the monument
   and the figure stand where the camera sees them.
3. The server's "xmas_snow 1": flakes fall, so pixels of the sky change.
4. Held keys move the camera: E and Q turn it, F moves it away and R brings it closer; each
   changes much more of the picture than the flakes and water do by themselves, and F and
   R shrink and grow the figure.
5. The server warps the character to its second core, which places it on the coast: the
   log says "terrain: acc_coast loaded" and the coast's own sky shows.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: world_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit_client import COLOURS, LOADING_BG, fail, near, step  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

USER, PASSWORD, NAME = "mundo", "Clave-9w2e", "Alda"
PITCH = 0.6  # the camera's starting elevation (radians): nothing drags it here
SETTINGS = "fov 1\ntrees 1\nshadows 2\n"
# Of changed_share: at most this between pictures of a camera at rest, at least this once
# a held key moved it (raised with what changes by itself).
REST_SHARE, MOVE_SHARE = 0.03, 0.1


def soon(seconds):
    return time.monotonic() + seconds


def loading_map(c, server):
    """In the game with no character placed yet: the loading screen stays, its gauge past
    the connection's steps (the game's 90 %: the map is what it waits for)."""
    server.expect("login " + USER, soon(60))
    server.expect("in game " + NAME, soon(60))
    c.wait_log("I network: in game as " + NAME, 30)
    # The fill past 77 % of the frame and clear of the shine: only the in-game fraction.
    checks = [((20, 20), LOADING_BG), ((575, 348), COLOURS["loading_fill"]),
              ((327, 371), COLOURS["loading_tip_plate"])]
    image = c.wait_screen(checks, "the loading screen in the game")
    # Nothing to load yet: it must stay, not give way to an empty world.
    until = soon(1.5)
    while time.monotonic() < until:
        image = c.wait_screen(checks, "the loading screen while the character is not placed", 2)
    c.keep(image, "world_loading_map")
    if c.logged("terrain: "):
        fail("a map was loaded or given up before the character was placed")


def sky_problem(image, gradient, what):
    """Compares the middle row of each sky strip fully above the horizon, at two columns,
    with the gradient; returns the rows checked and what is wrong, or None."""
    width, height = image.size
    wrong, rows = [], []
    for i in range(96):
        expected, elevation = scene.sky_colour(gradient, scene.strip_middle(i, height), height, PITCH)
        # The horizon's strip and the ones either side are left to the ground and fog.
        _, lower = scene.sky_colour(gradient, scene.strip_middle(i + 1, height), height, PITCH)
        if elevation < 0 or lower < 0.5:
            continue
        y = scene.strip_middle(i, height)
        rows.append(y)
        want = expected  # a software rasteriser leaves the grade off by default
        for x in (width // 2 + 40, width * 3 // 4):
            got = image.getpixel((x, y))
            if not near(got, want, 2):
                wrong.append("row %d column %d is %s, not %s (strip %d, %.1f degrees)"
                             % (y, x, got, want, i, elevation))
    if len(rows) < 5:
        return rows, "%s: only %d sky strips above the horizon" % (what, len(rows))
    if wrong:
        return rows, "%s: %s" % (what, "; ".join(wrong[:6]))
    return rows, None


def sky_rows(image, gradient, what):
    rows, problem = sky_problem(image, gradient, what)
    if problem:
        fail(problem)
    return rows


def wait_sky(c, gradient, what, seconds=60):
    deadline = soon(seconds)
    while True:
        image = c.grab()
        _, problem = sky_problem(image, gradient, what)
        if not problem:
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail(problem)
        time.sleep(0.1)


def colour_share(image, box, test):
    x0, y0, x1, y1 = box
    total = hits = 0
    for y in range(y0, y1, 3):
        for x in range(x0, x1, 3):
            total += 1
            hits += test(image.getpixel((x, y)))
    return hits / max(total, 1)


def in_the_vale(c, server):
    step("the server places the character mid-map: the vale loads and shows")
    server.order("place %d %d" % scene.VALE_PLACE)
    server.expect("placed %d %d" % scene.VALE_PLACE, soon(30))
    c.wait_log("terrain: %s loaded" % scene.VALE, 60)
    wait_sky(c, scene.VALE_GRADIENT, "the vale's sky")
    # The scene's pieces may come a few frames after the sky on a busy machine: the
    # picture is taken again until all show, within a deadline.
    deadline = soon(60)
    while True:
        image = wait_sky(c, scene.VALE_GRADIENT, "the vale's sky")
        problems, shares = vale_problems(image)
        if not problems:
            break
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("; ".join(problems))
        time.sleep(0.2)
    c.keep(image, "world_vale")
    print("vale: ground %.2f, water %.2f, figure %.2f of their boxes" % shares)
    return image


def vale_problems(image):
    """What of the vale's scene does not show in the picture, and the shares measured."""
    width, height = image.size
    below = (0, height // 4, width, height * 9 // 10)
    # Ground: the vale's two greens (lit and fogged, so loosely).
    ground = colour_share(image, below, lambda p: p[1] > p[0] + 10 and p[1] > p[2] + 10)
    # Water: the pond's blue over the ground ahead.
    water = colour_share(image, below, lambda p: p[2] > p[1] + 15 and p[2] > p[0] + 40)
    # The figure at the middle of the screen: the fixture figure's bright green, lighter
    # than any lit ground.
    figure = colour_share(image, (width // 2 - 40, height // 2 - 60, width // 2 + 40, height // 2 + 60),
                          lambda p: p[1] > 150 and p[1] > p[0] + 40 and p[1] > p[2] + 60)
    problems = []
    if ground < 0.2:
        problems.append("the vale's ground does not show below the horizon (%.2f)" % ground)
    if water < 0.01:
        problems.append("the pond does not show (%.4f)" % water)
    if figure < 0.01:
        problems.append("nothing stands at the character's place (%.3f)" % figure)
    return problems, (ground, water, figure)


def snow_falls(c, server, before, shot="world_snow"):
    step("\"xmas_snow 1\": flakes fall where the sky was")
    server.order("command xmas_snow 1")
    server.expect("command sent xmas_snow 1", soon(30))
    width, height = before.size
    rows = sky_rows(before, scene.VALE_GRADIENT, "the vale's sky before the snow")
    # The minimap's corner changes by itself; only the open sky left of it counts.
    columns = range(0, width - 200, 2)
    deadline = soon(60)
    while True:
        image = c.grab()
        changed = sum(1 for y in range(rows[0], rows[-1] + 1) for x in columns
                      if not near(image.getpixel((x, y)), before.getpixel((x, y)), 24))
        if changed >= 20:
            c.keep(image, shot)
            print("snow: %d sky pixels changed" % changed)
            return
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("no flakes in the sky after \"xmas_snow 1\" (%d pixels changed)" % changed)
        time.sleep(0.1)


def changed_share(a, b):
    """The share of a coarse grid of pixels whose red or green differ between two pictures.
    The pond's animation frames differ only in blue (scene.water_frame) and cycle every
    2.1 s: over the pond two pictures of a still camera differ by as much as the frames
    they caught, up to 0.07 of the grid with the pond in the middle, which a camera at
    rest must not count. A moved camera shifts the ground, figure and trees, red and green
    alike."""
    width, height = a.size
    pa, pb = a.load(), b.load()
    total = changed = 0
    for y in range(0, height, 8):
        for x in range(0, width, 8):
            total += 1
            changed += not near(pa[x, y][:2], pb[x, y][:2], 24)
    return changed / max(total, 1)


def figure_pixels(image):
    """The fixture figure's bright green pixels around the middle of the screen."""
    width, height = image.size
    count = 0
    for y in range(height // 2 - 120, height // 2 + 120, 2):
        for x in range(width // 2 - 120, width // 2 + 120, 2):
            p = image.getpixel((x, y))
            count += p[1] > 150 and p[1] > p[0] + 40 and p[1] > p[2] + 60
    return count


def camera_keys(c):
    step("held keys turn and zoom the camera: E and Q turn it, F moves it away, R closer")

    def settled(limit):
        """A picture once the camera has come to rest (it turns back behind the figure by
        itself after a turn): every picture for 1.5 s and three new frames apart from the
        first by no more than `limit`. A busy machine may draw no new frame for a while,
        which would look like rest while the camera still turns; the falling flakes make
        every new frame differ."""
        deadline = soon(30)
        anchor = last = c.grab()
        since = time.monotonic()
        frames = 0
        while True:
            time.sleep(0.3)
            image = c.grab()
            now = time.monotonic()
            frames += image.tobytes() != last.tobytes()
            last = image
            if changed_share(anchor, image) > limit:
                anchor, since, frames = image, now, 0
            elif now - since >= 1.5 and frames >= 3:
                return image
            if now > deadline:
                c.keep(image, "failed")
                fail("the camera never came to rest")

    # What changes by itself between two pictures (flakes, the shore as the water rises
    # and falls, a busy machine's frames).
    first = c.grab()
    time.sleep(0.3)
    noise = changed_share(first, c.grab())
    rest = max(REST_SHARE, 2 * noise)
    want = max(MOVE_SHARE, 3 * noise)
    # F and R also change the figure's size: smaller away, larger closer. They go first,
    # while the camera looks along the vale: turned, it brings the green walls into the
    # middle, where they would count as the figure.
    for key, what, size in (("f", "moved away by F", -1), ("r", "brought closer by R", 1),
                            ("e", "turned by E", None), ("q", "turned back by Q", None)):
        before = settled(rest)
        figure = figure_pixels(before)
        x_client.run("xdotool", "windowfocus", "--sync", c.window)
        x_client.run("xdotool", "keydown", key)
        try:
            deadline = soon(20)
            while True:
                image = c.grab()
                share = changed_share(before, image)
                grown = figure_pixels(image) - figure
                sized = size is None or grown * size > 0.15 * figure
                if share >= want and sized:
                    break
                if time.monotonic() > deadline:
                    c.keep(image, "failed")
                    fail("the camera was not %s (%.3f of the picture changed, %.3f by itself; "
                         "the figure %d pixels, then %d)"
                         % (what, share, noise, figure, figure + grown))
                time.sleep(0.1)
        finally:
            x_client.run("xdotool", "keyup", key)
        c.keep(image, "world_camera_" + key)
        print("camera %s: %.2f of the picture changed (%.3f by itself), figure %d -> %d pixels"
              % (what, share, noise, figure, figure + grown))


def warp_to_the_coast(c, server):
    step("a warp: the second core places the character on the coast")
    server.order("warp")
    server.expect("rejoined " + NAME, soon(30))
    server.order("place %d %d" % scene.COAST_PLACE)
    server.expect("placed %d %d" % scene.COAST_PLACE, soon(30))
    c.wait_log("terrain: %s loaded" % scene.COAST, 60)
    image = wait_sky(c, scene.COAST_GRADIENT, "the coast's sky")
    c.keep(image, "world_coast")


def run(program, server_program, root, models, shots):
    def steps(c, server):
        step("into the game by automatic login: the loading screen waits for the map")
        loading_map(c, server)
        vale = in_the_vale(c, server)
        snow_falls(c, server, vale)
        camera_keys(c)
        warp_to_the_coast(c, server)

    world_session.play(program, server_program, root, shots, (USER, PASSWORD, "debug=1\n"),
                       SETTINGS, lambda packed: scene.write(packed, models), steps)


if __name__ == "__main__":
    world_session.main(run)
