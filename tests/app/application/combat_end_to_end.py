#!/usr/bin/python3
"""The character walks and fights as a new user would, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server
program, which words every movement, attack and skill packet it receives as a line.

The package is the world script's (world_end_to_end: automatic login, the vale, the
fixture figure as the players' race; no statistics lines) with a corridor of blocked cells
around the character's place, a magenta monster and one skill (combat_scene.py).

1. The character stands alone in the corridor, the monster far ahead. Holding W runs it
   forward: the ground and the monster move on the screen while the figure stays in the
   middle; the server gets move reports ahead while the key is held and exactly one stop
   report after it is let go.
2. W and D held together run it diagonally into a wall: the reported places slide along
   the wall and never reach into it.
3. The server walks the monster to the character's front and, on arrival, orders its
   swing: screenshots show it at places between its start and its end, in order, and then
   standing where the order put it.
4. Holding Space facing the monster chains swings: the server gets the combo moves 14, 15
   and 16 and attacks on the monster (PLAYER_COMBAT).
5. The skill on the first quick slot by the key 1: unlearnt, nothing goes to the server;
   learnt, its skill move and its use (QUICK_SLOTS); pressed again while it cools, nothing
   goes and the refusal shows over the character (HEAD_BUBBLES).
6. A click on open ground ahead of the character shows the "pick" mark there (a white
   cloud on the floor) and the character walks to it: the server gets move reports.
Every key is held with keydown, checked on the server's lines and let go with keyup; a
press the machine lost is pressed again only where a second one cannot send anything
twice. Screenshots go into the folder named as the third argument, else a temporary one.

usage: combat_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import math
import os
import queue
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import combat_scene  # noqa: E402
import kit_client  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

# Steps whose product pieces are not in the program yet; each turns on when its piece is.
PLAYER_COMBAT = True   # Space attacks and chains combos
QUICK_SLOTS = True     # the number keys use the quick slots
HEAD_BUBBLES = True    # refusals are drawn over the character's head

USER, PASSWORD, NAME = "lucha", "Clave-5c3b", "Alda"
SETTINGS = "fov 1\ntrees 1\nshadows 2\n"
MONSTER_VID = 7001
PX, PY = combat_scene.PLACE
# The monster starts ahead and to the left, in sight of the camera after the runs.
MONSTER_START = (PX - 300, PY - 1800)
WALK_MS = 2500
RETRY = 3.0  # seconds without the expected answer before a key is pressed again


def soon(seconds):
    return time.monotonic() + seconds


# --- the server's lines ----------------------------------------------------

def pump(server, seconds=0.05):
    """Moves what the server said into `seen`, waiting at most `seconds` for the first."""
    try:
        server.seen.append(server.lines.get(timeout=seconds))
        while True:
            server.seen.append(server.lines.get_nowait())
    except queue.Empty:
        pass


def words(server, kind, start=0):
    """The (index, numbers) of the lines of `kind` from index `start` on."""
    found = []
    for i in range(start, len(server.seen)):
        parts = server.seen[i].split(" ")
        if parts[0] == kind and all(p.lstrip("-").isdigit() for p in parts[1:]):
            found.append((i, [int(p) for p in parts[1:]]))
    return found


def until(server, condition, what, seconds, again=None, every=RETRY):
    """Pumps the server's lines until `condition()` holds; `again` runs every `every`
    seconds while it does not (a lost key), never while the answer is only late."""
    deadline, retry = soon(seconds), soon(every)
    while not condition():
        if time.monotonic() > deadline:
            fail("%s never came (the server saw: %s)" % (what, server.seen[-40:]))
        if again and time.monotonic() > retry:
            again()
            retry = soon(every)
        pump(server)


# --- keys ------------------------------------------------------------------

def keys(c, action, *names):
    x_client.run("xdotool", "windowfocus", "--sync", c.window)
    x_client.run("xdotool", action, *names)


def hold(c, server, names, started, what, seconds=20):
    """Holds `names` until `started()` holds; a keydown the machine lost goes again."""
    keys(c, "keydown", *names)
    until(server, started, what, seconds, lambda: keys(c, "keydown", *names))


def let_go(c, server, names, stopped, what, seconds=20):
    """Lets `names` go until `stopped()` holds; a lost keyup goes again (harmless)."""
    keys(c, "keyup", *names)
    until(server, stopped, what, seconds, lambda: keys(c, "keyup", *names))


# --- the screen ------------------------------------------------------------

def monster_spot(image):
    """The middle and the number of the monster's pixels, or None (combat_scene's
    is_monster, as whole-picture operations: a scan pixel by pixel is too slow to follow a
    walk)."""
    from PIL import ImageChops
    r, g, b = image.split()
    lit = ImageChops.multiply(r.point(lambda v: 255 if v > 70 else 0),
                              b.point(lambda v: 255 if v > 70 else 0))
    magenta = ImageChops.subtract(ImageChops.darker(r, b), g).point(lambda v: 255 if v > 45 else 0)
    mask = ImageChops.multiply(lit, magenta)
    box = mask.getbbox()
    if not box:
        return None
    pixels = mask.crop(box).load()
    xs = ys = n = 0
    for y in range(box[3] - box[1]):
        for x in range(box[2] - box[0]):
            if pixels[x, y]:
                xs, ys, n = xs + x, ys + y, n + 1
    if n < 20:
        return None
    return (box[0] + xs / n, box[1] + ys / n), n


def figure_share(image):
    """The share of the fixture figure's bright green in the middle of the screen, where
    the camera keeps the character."""
    width, height = image.size
    total = hits = 0
    for y in range(height // 2 - 60, height // 2 + 60, 3):
        for x in range(width // 2 - 40, width // 2 + 40, 3):
            p = image.getpixel((x, y))
            total += 1
            hits += p[1] > 150 and p[1] > p[0] + 40 and p[1] > p[2] + 60
    return hits / max(total, 1)


def wait_picture(c, test, what, seconds=60):
    deadline = soon(seconds)
    while True:
        image = c.grab()
        if test(image):
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail(what)
        time.sleep(0.1)


def changed_share(a, b, box):
    x0, y0, x1, y1 = box
    total = hits = 0
    for y in range(y0, y1, 4):
        for x in range(x0, x1, 4):
            total += 1
            hits += not kit_client.near(a.getpixel((x, y)), b.getpixel((x, y)), 20)
    return hits / max(total, 1)


# --- the steps ---------------------------------------------------------------

def into_the_corridor(c, server):
    step("the character alone in the corridor, the monster far ahead")
    server.expect("login " + USER, soon(60))
    server.expect("in game " + NAME, soon(60))
    c.wait_log("I network: in game as " + NAME, 30)
    server.order("stand %d %d" % (PX, PY))
    server.expect("stood %d %d" % (PX, PY), soon(30))
    server.order("monster %d %d %d %d" % ((MONSTER_VID, combat_scene.MONSTER_RACE) + MONSTER_START))
    server.expect("monster %d" % MONSTER_VID, soon(30))
    c.wait_log("terrain: acc_vale loaded", 60)
    image = wait_picture(c, lambda i: figure_share(i) > 0.01 and monster_spot(i),
                         "the figure in the middle and the monster ahead never showed")
    c.keep(image, "combat_start")
    return image


def stops_between(server, first, last):
    return [i for i, _ in words(server, "stop", first) if i < last]


def run_forward(c, server, before):
    step("holding W runs the character forward")
    start = len(server.seen)

    def ran():
        moves = words(server, "move", start)
        return len(moves) >= 5 and moves[0][1][1] - moves[-1][1][1] >= 600

    hold(c, server, ["w"], ran, "move reports while W is held")
    let_go(c, server, ["w"], lambda: words(server, "stop", start), "a stop report after W")
    moves = [m for _, m in words(server, "move", start)]
    for (x0, y0, _), (x1, y1, _) in zip(moves, moves[1:]):
        if y1 > y0 or abs(x1 - PX) > 2:
            fail("W should run straight ahead (smaller y), the reports went %s" % moves)
    after = wait_picture(c, lambda i: figure_share(i) > 0.01 and monster_spot(i),
                         "the figure or the monster went out of sight after the run")
    c.keep(after, "combat_ran")
    width, height = after.size
    ground = changed_share(before, after, (0, height // 2 + 80, width, height))
    (bx, by), _ = monster_spot(before)
    (ax, ay), _ = monster_spot(after)
    print("run: %d move reports, %d units; ground changed %.2f; monster %.0f,%.0f -> %.0f,%.0f"
          % (len(moves), moves[0][1] - moves[-1][1], ground, bx, by, ax, ay))
    # The standing monster comes closer on the screen only when the camera follows. The
    # checkered ground alone cannot tell: a run of a whole number of its squares (as a slow
    # machine's longer run can be) leaves the same picture.
    if math.hypot(ax - bx, ay - by) < 8:
        fail("the screen did not follow the run (ground %.2f changed, monster moved %.0f px)"
             % (ground, math.hypot(ax - bx, ay - by)))
    return start


def slide_along_the_wall(c, server, run_start):
    step("W and D held run diagonally into the wall: the character slides along it")
    start = len(server.seen)
    near_wall = combat_scene.WALL_GAP - 60

    def slid():
        moves = [m for _, m in words(server, "move", start)]
        touching = [m for m in moves if abs(m[0] - PX) >= near_wall]
        return len(touching) >= 4 and touching[0][1] - touching[-1][1] >= 150

    hold(c, server, ["w", "d"], slid, "reports sliding along the wall")
    # The stop of the run comes before the first report of this one, and only once.
    first_move = words(server, "move", start)[0][0]
    stops = stops_between(server, run_start, first_move)
    if len(stops) != 1:
        fail("letting W go should report one stop, the server got %d" % len(stops))
    let_go(c, server, ["d", "w"], lambda: words(server, "stop", start), "a stop after the slide")
    moves = [m for _, m in words(server, "move", start)]
    inside = [m for m in moves if abs(m[0] - PX) >= combat_scene.WALL_GAP]
    if inside:
        fail("the character went into the wall: %s" % inside)
    touching = [m for m in moves if abs(m[0] - PX) >= near_wall]
    print("slide: %d reports, %d along the wall from y %d to %d at x %d"
          % (len(moves), len(touching), touching[0][1], touching[-1][1], touching[-1][0]))
    image = c.grab()
    c.keep(image, "combat_slid")
    return words(server, "stop", start)[-1][1], start


def monster_walks(c, server, stop, slide_start):
    step("the server walks the monster to the character's front; it swings on arrival")
    qx, qy, facing = stop
    radians = math.radians(facing)
    ax, ay = round(qx + 150 * math.sin(radians)), round(qy + 150 * math.cos(radians))
    turned = (facing + 180) % 360  # the monster faces the character
    start_image = wait_picture(c, monster_spot, "the monster is out of sight before its walk")
    (sx, sy), _ = monster_spot(start_image)
    c.keep(start_image, "monster_before")
    server.order("walk %d %d %d %d %d" % (MONSTER_VID, ax, ay, WALK_MS, turned))
    server.expect("walking %d %d %d" % (MONSTER_VID, ax, ay), soon(30))
    spots, shots = [], []
    swung = "swung %d %d %d" % (MONSTER_VID, ax, ay)
    deadline = soon(30)
    while swung not in server.seen:
        if time.monotonic() > deadline:
            fail("the server never ordered the swing")
        image = c.grab()
        found = monster_spot(image)
        if found:
            spots.append(found[0])
            shots.append(image)
        pump(server, 0)
    # Standing where the order put it: two pictures in a row agree.
    last, deadline = None, soon(20)
    while True:
        image = c.grab()
        found = monster_spot(image)
        if found and last and math.hypot(found[0][0] - last[0], found[0][1] - last[1]) < 5:
            break
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("the monster did not come to a stand after its swing order")
        last = found[0] if found else None
        time.sleep(0.2)
    ex, ey = last
    c.keep(image, "monster_arrived")
    span = math.hypot(ex - sx, ey - sy)
    if span < 40:
        fail("the monster's walk hardly moved it on the screen (%.0f px)" % span)
    # Progress along the way from start to end: between them, never back by much.
    progress = [((x - sx) * (ex - sx) + (y - sy) * (ey - sy)) / span ** 2 for x, y in spots]
    between = sorted(set(round(p, 2) for p in progress if 0.1 < p < 0.9))
    back = [(a, b) for a, b in zip(progress, progress[1:]) if b < a - 0.1]
    print("monster: %d pictures on the way, %d places between start and end, %.0f px"
          % (len(spots), len(between), span))
    if len(between) < 3 or back:
        fail("the monster did not walk smoothly from %s to %s: progress %s"
             % ((sx, sy), (ex, ey), [round(p, 2) for p in progress]))
    middle = min(range(len(progress)), key=lambda k: abs(progress[k] - 0.5))
    c.keep(shots[middle], "monster_walking")
    # The slide ended with one stop, and none followed while the monster walked.
    stops = stops_between(server, slide_start, len(server.seen))
    if len(stops) != 1:
        fail("letting W and D go should report one stop, the server got %d" % len(stops))
    return ax, ay


def chained_swings(c, server):
    step("holding Space facing the monster chains swings")
    start = len(server.seen)

    def chained():
        combos = [m[0] for _, m in words(server, "combo", start)]
        hits = [m for _, m in words(server, "attack", start) if m[1] == MONSTER_VID]
        # A frame slower than the swing's tail (a loaded machine) starts the
        # chain over, as it should; one whole chain in order is what counts.
        chain = any(combos[i:i + 3] == [14, 15, 16] for i in range(len(combos)))
        return chain and hits

    hold(c, server, ["space"], chained, "combo moves 14, 15, 16 and an attack on the monster")
    image = c.grab()
    c.keep(image, "combat_swings")

    # Let go, and wait until no swing has been reported for a while.
    seen = {"last": None, "since": time.monotonic()}

    def settled():
        swings = [i for i, line in enumerate(server.seen)
                  if line.split(" ")[0] in ("combo", "attack")]
        if swings and swings[-1] != seen["last"]:
            seen["last"], seen["since"] = swings[-1], time.monotonic()
        return time.monotonic() - seen["since"] > 1.5

    let_go(c, server, ["space"], settled, "the end of the swings after Space")
    combos = [m[0] for _, m in words(server, "combo", start)]
    print("swings: combo moves %s" % combos)
    others = [m for _, m in words(server, "attack", start) if m[1] != MONSTER_VID]
    if others:
        fail("attacks on others than the monster: %s" % others)


def skill_lines(server, start):
    return words(server, "skill_move", start) + words(server, "use_skill", start)


def tap_walk(c, server):
    """A short run: its reports mark a point in the server's lines after what went before."""
    start = len(server.seen)
    hold(c, server, ["w"], lambda: words(server, "move", start), "a move report")
    let_go(c, server, ["w"], lambda: words(server, "stop", start), "a stop report")


def white_over_head(image):
    """Light pixels over the character's head, which the camera keeps just above the
    middle of the screen; the bubble's small text is counted at every pixel."""
    width, height = image.size
    box = (width // 2 - 160, height // 2 - 120, width // 2 + 160, height // 2 + 10)
    return sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2])
               if min(image.getpixel((x, y))) > 180)


def quick_slot_skill(c, server):
    step("the skill on the first quick slot by the key 1")
    server.order("quickslot 0 2 1")
    server.expect("quickslot set 0", soon(30))
    start = len(server.seen)
    keys(c, "key", "1")
    # Unlearnt: the slot stands for nothing; what the key sent shows before the next run's
    # reports.
    tap_walk(c, server)
    if skill_lines(server, start):
        fail("an unlearnt skill's key sent %s" % skill_lines(server, start))
    if not QUICK_SLOTS:
        return
    server.order("skill %d 1" % combat_scene.SKILL)
    server.expect("skill set %d 1" % combat_scene.SKILL, soon(30))
    start = len(server.seen)
    # Pressing again is safe: while the skill swings or cools a press sends nothing.
    keys(c, "key", "1")
    until(server, lambda: words(server, "use_skill", start), "the skill's use", 30,
          lambda: keys(c, "key", "1"))
    moves = words(server, "skill_move", start)
    uses = words(server, "use_skill", start)
    if len(moves) != 1 or len(uses) != 1 or uses[0][1] != [combat_scene.SKILL, 0] \
            or moves[0][0] > uses[0][0]:
        fail("a learnt skill should report its move, then its use, once each: %s"
             % server.seen[start:])
    c.keep(c.grab(), "skill_used")
    if not PLAYER_COMBAT:
        return  # the combat's swing upkeep is what ends the skill's swing
    # The swing holds the character: its first move report says the swing is over.
    tap_walk(c, server)
    # Pressed again while it cools: refused, nothing sent.
    before = c.grab()
    start = len(server.seen)
    keys(c, "key", "1")
    if HEAD_BUBBLES:
        shown = wait_picture(c, lambda i: white_over_head(i) > white_over_head(before) + 60,
                             "no refusal over the character while the skill cools", 20)
        c.keep(shown, "skill_refused")
    tap_walk(c, server)
    if skill_lines(server, start):
        fail("a cooling skill's key sent %s" % skill_lines(server, start))


def white_share(image, box):
    x0, y0, x1, y1 = box
    total = white = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            total += 1
            white += min(image.getpixel((x, y))[:3]) > 215
    return white / max(total, 1)


def ground_click(c, server):
    step("a click on open ground shows the pick mark and walks there")
    before = c.grab()
    width, height = before.size
    # Ahead and left of the character, clear of the monster: the character walks away
    # from the camera, so the spot stays in sight while it walks.
    spot = (width // 2 - 140, height * 9 // 20)
    box = (spot[0] - 120, spot[1] - 60, spot[0] + 120, spot[1] + 140)
    start = len(server.seen)
    # Held until the walk is reported: a click shorter than a frame is never seen.
    c.press_pixel(spot[0], spot[1])
    until(server, lambda: words(server, "move", start), "a move report toward the click", 20)
    c.release()
    shown = wait_picture(c, lambda i: white_share(i, box) > white_share(before, box) + 0.02,
                         "no pick mark where the ground was clicked", 20)
    c.keep(shown, "pick_mark")


def run(program, server_program, root, models, shots):
    def steps(c, server):
        before = into_the_corridor(c, server)
        run_start = run_forward(c, server, before)
        stop, slide_start = slide_along_the_wall(c, server, run_start)
        monster_walks(c, server, stop, slide_start)
        if PLAYER_COMBAT:
            chained_swings(c, server)
        quick_slot_skill(c, server)
        ground_click(c, server)

    # No statistics lines: they would cover the place over the character's head.
    world_session.play(program, server_program, root, shots, (USER, PASSWORD, ""), SETTINGS,
                       lambda packed: combat_scene.write(packed, models), steps)

if __name__ == "__main__":
    world_session.main(run)
