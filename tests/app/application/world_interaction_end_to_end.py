#!/usr/bin/python3
"""The world answers the pointer as a new user would see it, with the real program under
an X server (its own xvfb-run when there is no display) against the scripted game server
program, which words the target, move, attack, pick-up and click packets it receives.

The package is the combat script's with an NPC, two dropped item models and two effects
(interaction_scene.py). The character stands in the corridor; ahead of it the server puts
the magenta monster, a blue NPC, a cyan stack of three items owned by the character and a
orange item owned by a stranger.

1. A right click on the monster selects it: the server gets Target with its vid, and its
   name tag shows.
2. A left click on the monster walks the character up to it and swings: move reports
   towards it, then an attack on it.
3. A click on open ground leaves the mark there and walks the character to it.
4. A click on the own stack walks to it and picks it up: the server gets PickUp.
5. A click on the stranger's item shows the refusal over the character; nothing is sent.
6. A click on the NPC walks up to it and clicks it: the server gets the click.
7. A quest target named "@horse" far to one side, then far to the other: the arrow at the
   character's feet turns from one side to the other.
8. The character anew on open ground with a second monster a few steps aside, near the
   camera, as where a character arrives: one held left click on it targets it, walks up to
   it and attacks it, with no second click, although the walk carries the monster away
   from under the still pointer.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: world_interaction_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import combat_end_to_end as combat  # noqa: E402
from combat_end_to_end import pump, soon, until, wait_picture, words  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import x_client  # noqa: E402

# Steps whose product pieces are not in the program yet; each turns on when its piece is.
NAME_TAGS = True      # the selected monster's tag and the refusal over the head are drawn
PICK_MARK = True      # a ground click leaves its mark
FINDER_ARROW = True   # the arrow at the feet

USER, PASSWORD, NAME = "lucha", "Clave-5c3b", "Alda"
# Names only for the target and what the pointer is on: labels would cover the small items.
SETTINGS = "fov 1\ntrees 1\nshadows 2\nalways_show_name 0\n"
PX, PY = scene.PX, scene.PY
MONSTER_VID, NPC_VID, OWN_VID, STRANGER_VID = 7001, 9001, 8001, 8002
SECOND_VID = 7002
# Open ground beside the corridor, and the second monster a few steps aside of it towards
# the camera (the camera looks along -y): the place and the offset at which the server
# puts monsters around a character that arrives.
ARRIVAL = (PX + 900, PY)
SECOND_AT = (ARRIVAL[0] - 400, ARRIVAL[1] + 250)
MONSTER_AT = (PX + 110, PY - 1150)
NPC_AT = (PX - 120, PY - 1950)
OWN_AT = (PX + 150, PY - 100)
STRANGER_AT = (PX - 150, PY - 850)


# --- the screen ------------------------------------------------------------

def colour_spot(image, test, least=20, low=0.7, box=None):
    """A point to click on the pixels `test(r, g, b)` holds for and their number, scanned
    on a grid of 2 px below the top quarter of the picture; None when too few. Across it is
    their middle; down it lies `low` of the way from their top to their bottom (a figure's
    smallest pick body covers it low down), or at their middle row when `low` is None (an
    item is picked at its middle). `box` (x0, y0, x1, y1 in picture pixels) narrows the scan.
    """
    from PIL import Image
    small = image.resize((image.size[0] // 2, image.size[1] // 2), Image.NEAREST)
    pixels = small.load()
    width, height = small.size
    x0, y0, x1, y1 = (0, height // 4, width, height)
    if box is not None:
        x0, y0 = max(box[0] // 2, 0), max(box[1] // 2, 0)
        x1, y1 = min(box[2] // 2, width), min(box[3] // 2, height)
    xs = n = 0
    rows = []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if test(*pixels[x, y]):
                xs, n = xs + x, n + 1
                rows.append(y)
    if n < least // 4:
        return None
    top, bottom = rows[0], rows[-1]
    down = sum(rows) / n if low is None else top + low * (bottom - top)
    return (2 * xs / n, 2 * down), n * 4


def is_cyan(r, g, b):
    return g > 90 and b > 90 and r < min(g, b) - 60 and abs(g - b) < 50


def is_orange(r, g, b):
    # Not the yellow of owner names nor the red of monster tags.
    return r > 110 and b < 50 and 0.3 * r < g < 0.65 * r


def is_blue(r, g, b):
    return b > 120 and r < 90 and g < 110 and r < b - 90


def is_monster(r, g, b):
    return r > 70 and b > 70 and g < min(r, b) - 45


def click(c, x, y):
    """A left click as a hand makes it: the pointer comes to rest on the spot before the
    button goes down, and the button stays down for a few frames (the world reads a held
    button once a frame)."""
    c.move_pixel(x, y)
    time.sleep(0.1)
    c.press_pixel(x, y)
    time.sleep(0.15)
    c.release()


def tag_pixels(image, at):
    """Pixels of a monster's tag colour (0xEB1609) around the point `at` (the tag stands
    at the model's head height, which for the fixture figure is low)."""
    x0, y0 = int(at[0]), int(at[1])
    width, height = image.size
    return sum(1 for y in range(max(y0 - 90, 0), min(y0 + 40, height))
               for x in range(max(x0 - 80, 0), min(x0 + 80, width))
               if kit_client.near(image.getpixel((x, y)), (235, 22, 9), 40))


def right_click(c, x, y):
    x_client.run("xdotool", "mousemove", "--window", c.window, str(int(x)), str(int(y)),
                 "click", "3")


class ScreenReader:
    """Small rectangles of the screen read through Xlib: a whole-screen grab, which PIL makes
    for any box, takes longer than a short-lived mark is shown."""

    def __enter__(self):
        import ctypes
        import ctypes.util
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the X display to read the screen")
        self.root = x11.XDefaultRootWindow(self.display)
        return self

    def __exit__(self, *_):
        self.x11.XCloseDisplay(self.display)

    def grab(self, x, y, width, height):
        """The rectangle as an RGB picture (a 24-bit screen: 0xRRGGBB a pixel)."""
        from PIL import Image
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, 0xFFFFFFFF, 2)
        if not image:
            fail("the X server gave no picture of %dx%d at %d,%d" % (width, height, x, y))
        try:
            pixels = [self.x11.XGetPixel(image, px, py) for py in range(height) for px in range(width)]
        finally:
            self.x11.XDestroyImage(image)
        picture = Image.new("RGB", (width, height))
        picture.putdata([(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) for p in pixels])
        return picture


def dark_near(image, x, y, reach=60):
    """Near-black pixels around a point: the mark's."""
    width, height = image.size
    return sum(1 for py in range(max(y - 2 * reach, 0), min(y + reach // 2, height), 2)
               for px in range(max(x - reach, 0), min(x + reach, width), 2)
               if max(image.getpixel((px, py))) < 35)


def found(c, test, what, seconds=30, low=0.7):
    image = wait_picture(c, lambda i: colour_spot(i, test), what + " never showed", seconds)
    return colour_spot(image, test, low=low)[0], image


def quiet_for(server, kinds, seconds):
    """Pumps until nothing of `kinds` came for `seconds`."""
    last, since = len(server.seen), time.monotonic()
    deadline = soon(60)
    while time.monotonic() - since < seconds:
        if time.monotonic() > deadline:
            fail("the character never came to rest (the server saw %s)" % server.seen[-20:])
        pump(server)
        recent = [i for i in range(last, len(server.seen))
                  if server.seen[i].split(" ")[0] in kinds]
        if recent:
            last, since = len(server.seen), time.monotonic()


def click_until(c, server, done, aim, what, seconds=40):
    """Clicks where `aim()` says until `done()` holds. A click is repeated only after the
    character has stood still for a while: one the machine lost did nothing, while a second
    click during the walk the first one started would change where it goes."""
    click(c, *aim())
    deadline = soon(seconds)
    seen, still = len(server.seen), time.monotonic()
    while not done():
        if time.monotonic() > deadline:
            fail("%s never came (the server saw: %s)" % (what, server.seen[-40:]))
        pump(server)
        if any(line.split(" ")[0] in ("move", "combo", "attack")
               for line in server.seen[seen:]):
            seen, still = len(server.seen), time.monotonic()
        elif time.monotonic() - still > combat.RETRY:
            click(c, *aim())
            seen, still = len(server.seen), time.monotonic()


def place(c, server):
    step("the character in the corridor; the monster, the NPC and two items ahead")
    server.expect("login " + USER, soon(60))
    server.expect("in game " + NAME, soon(60))
    c.wait_log("I network: in game as " + NAME, 30)
    server.order("stand %d %d" % (PX, PY))
    server.expect("stood %d %d" % (PX, PY), soon(30))
    orders = [("own_name " + NAME, "named " + NAME),
              ("monster %d %d %d %d" % ((MONSTER_VID, 102) + MONSTER_AT),
               "monster %d" % MONSTER_VID),
              ("npc %d %d %d %d" % ((NPC_VID, scene.NPC_RACE) + NPC_AT), "npc %d" % NPC_VID),
              ("item %d %d 3 %d %d %s" % ((OWN_VID, scene.OWN_ITEM) + OWN_AT + (NAME,)),
               "item %d" % OWN_VID),
              ("item %d %d 1 %d %d Forastero" % ((STRANGER_VID, scene.STRANGER_ITEM) + STRANGER_AT),
               "item %d" % STRANGER_VID)]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))
    c.wait_log("terrain: acc_vale loaded", 60)
    image = wait_picture(c, lambda i: all(colour_spot(i, t) for t in
                                          (is_monster, is_cyan, is_orange, is_blue)),
                         "the monster, the NPC and both items never showed together")
    c.keep(image, "interaction_start")


def select_monster(c, server):
    step("a right click on the monster selects it")
    (x, y), before = found(c, is_monster, "the monster")
    start = len(server.seen)
    right_click(c, x, y)
    until(server, lambda: words(server, "target", start), "Target after the right click", 20,
          lambda: right_click(c, *found(c, is_monster, "the monster")[0]))
    targets = [m for _, m in words(server, "target", start)]
    if targets[-1] != [MONSTER_VID]:
        fail("the right click should target %d, the server got %s" % (MONSTER_VID, targets))
    if NAME_TAGS:
        def tagged(i):
            spot = colour_spot(i, is_monster)
            return spot and tag_pixels(i, spot[0]) > 15

        image = wait_picture(c, tagged, "no name tag over the selected monster", 20)
    else:
        image = c.grab()
    c.keep(image, "monster_selected")
    moves = words(server, "move", start)
    if moves:
        fail("a right click should not walk, the server got %s" % moves)


def attack_monster(c, server):
    step("a left click on the monster walks up to it and swings")
    start = len(server.seen)

    def swung():
        return any(m[1] == MONSTER_VID for _, m in words(server, "attack", start))

    click_until(c, server, swung, lambda: found(c, is_monster, "the monster")[0],
                "an attack on the monster after the left click")
    moves = [m for _, m in words(server, "move", start)]
    if not moves:
        fail("the character swung without walking up to the monster")
    first, last = moves[0], moves[-1]
    far = math.hypot(first[0] - MONSTER_AT[0], first[1] - MONSTER_AT[1])
    near = math.hypot(last[0] - MONSTER_AT[0], last[1] - MONSTER_AT[1])
    print("attack: %d move reports, %.0f -> %.0f units from the monster" % (len(moves), far, near))
    if near >= far:
        fail("the walk did not close in on the monster: %s" % moves)
    c.keep(c.grab(), "monster_attacked")


def walk_on_ground(c, server):
    step("a click on open ground ends the fight, leaves the mark and walks there")
    image = c.grab()
    width, height = image.size
    # Behind the character, towards the camera: open corridor floor.
    x, y = width // 2, height * 7 // 8
    start = len(server.seen)
    # The mark lasts half a second, and a whole grab of a large window on a loaded machine
    # takes longer: each look reads only the pixels dark_near reads, straight from the X
    # server.
    left, top, _, _ = x_client.geometry_of(c.window)
    box = (max(x - 60, 0), max(y - 120, 0), min(x + 60, width), min(y + 30, height))
    before = dark_near(image, x, y)
    click(c, x, y)
    if PICK_MARK:
        deadline = soon(10)
        with ScreenReader() as screen:
            while True:
                near = screen.grab(left + box[0], top + box[1], box[2] - box[0], box[3] - box[1])
                if dark_near(near, x - box[0], y - box[1]) > before + 10:
                    break
                if time.monotonic() > deadline:
                    c.keep(c.grab(), "failed")
                    fail("no mark where the ground was clicked")
        c.keep(near, "ground_mark")
    until(server, lambda: len(words(server, "move", start)) >= 2,
          "move reports after the ground click", 20, lambda: click(c, x, y))
    shot = c.grab()
    c.keep(shot, "ground_clicked")
    quiet_for(server, ("move", "combo", "attack"), 1.5)
    moves = [m for _, m in words(server, "move", start)]
    if moves[-1][1] <= moves[0][1]:
        fail("a click behind the character should walk it back (larger y): %s" % moves)


def pick_up_own(c, server):
    step("a click on the own stack walks to it and picks it up")
    start = len(server.seen)
    click_until(c, server, lambda: words(server, "pickup", start),
                lambda: found(c, is_cyan, "the own stack", low=None)[0],
                "PickUp after the click on the stack")
    picked = [m for _, m in words(server, "pickup", start)]
    if picked != [[OWN_VID]]:
        fail("the click should pick up %d once, the server got %s" % (OWN_VID, picked))
    c.keep(c.grab(), "stack_picked")
    # As a server does once the item is in the bag.
    server.order("item_gone %d" % OWN_VID)
    server.expect("gone %d" % OWN_VID, soon(30))


def refuse_strangers(c, server):
    step("a click on the stranger's item shows the refusal; nothing is sent")
    quiet_for(server, ("move",), 1.0)
    (x, y), before = found(c, is_orange, "the stranger's item", low=None)
    start = len(server.seen)
    # A click the loaded machine lost is made again once the character stood still.
    click_until(c, server, lambda: words(server, "move", start) or words(server, "stop", start),
                lambda: (x, y), "the walk to the stranger's item")
    if NAME_TAGS:
        shown = wait_picture(
            c, lambda i: combat.white_over_head(i) > combat.white_over_head(before) + 30,
            "no refusal over the character after the click on a stranger's item", 30)
        c.keep(shown, "stranger_refused")
    until(server, lambda: words(server, "stop", start), "the walk to the stranger's item", 30)
    quiet_for(server, ("move",), 2.0)
    c.keep(c.grab(), "stranger_reached")
    if words(server, "pickup", start):
        fail("a stranger's item was picked up: %s" % server.seen[start:])


def click_npc(c, server):
    step("a click on the NPC walks up to it and clicks it")
    start = len(server.seen)
    click_until(c, server, lambda: words(server, "click", start),
                lambda: found(c, is_blue, "the NPC")[0], "the click on the NPC")
    clicks = [m for _, m in words(server, "click", start)]
    if clicks != [[NPC_VID]]:
        fail("the NPC should be clicked once, the server got %s" % clicks)
    c.keep(c.grab(), "npc_clicked")


def is_arrow(r, g, b):
    # Red particles added onto the green ground.
    return r > 220 and r > g + 70 and b < 120


def without_what_was_there(image, before, box):
    """`image` with every pixel blackened that was already arrow-coloured in `before`, or
    lies within 3 px of one: the orange item may stand at the feet too."""
    from PIL import Image, ImageFilter
    x0, y0, x1, y1 = box
    mask = Image.new("L", (x1 - x0, y1 - y0), 0)
    old, spots = before.load(), mask.load()
    for y in range(y0, y1):
        for x in range(x0, x1):
            if is_arrow(*old[x, y]):
                spots[x - x0, y - y0] = 255
    out = image.copy()
    out.paste((0, 0, 0), (x0, y0), mask.filter(ImageFilter.MaxFilter(7)))
    return out


def finder_arrow(c, server):
    step("the arrow at the feet turns towards the quest target")
    stops = words(server, "stop")
    x, y = stops[-1][1][:2] if stops else (PX, PY)
    # The feet before any quest target: what is arrow-coloured there is not the arrow.
    before = c.grab()
    first = None
    for n, tx in enumerate((x - 5000, x + 5000)):
        server.order("quest_place %d @horse %d %d" % (n + 1, tx, y))
        server.expect("quest_target %d" % (n + 1), soon(30))

        # The camera may look along +y or -y after the last walk: the two targets, on
        # opposite sides of the character, must turn the arrow to opposite sides.
        def feet(image):
            # The arrow lies at the character's feet, in the middle of the picture: red texts
            # elsewhere (a tag) are not it.
            w, h = image.size
            return (w // 2 - 220, h // 2 - 120, w // 2 + 220, h // 2 + 160)

        def arrow_spot(image):
            box = feet(image)
            return colour_spot(without_what_was_there(image, before, box), is_arrow, 40, box=box)

        def pointing(image):
            spot = arrow_spot(image)
            if not spot or abs(spot[0][0] - image.size[0] / 2) < 10:
                return False
            side = spot[0][0] > image.size[0] / 2
            return first is None or side != first

        image = wait_picture(c, pointing, "the arrow at the feet never turned to target %d"
                             % (n + 1), 30)
        middle = arrow_spot(image)[0][0]
        first = middle > image.size[0] / 2 if first is None else first
        c.keep(image, "arrow_%d" % (n + 1))
        print("arrow: for the target at x %d it stands at x %.0f on the screen" % (tx, middle))
        server.order("quest_delete %d" % (n + 1))
        server.expect("quest_deleted %d" % (n + 1), soon(30))


def first_click_attacks(c, server):
    step("one held click on a monster a few steps aside attacks it, with no second click")
    server.order("monster %d %d %d %d" % ((SECOND_VID, 102) + SECOND_AT))
    server.expect("monster %d" % SECOND_VID, soon(30))

    def aside(image, low=0.7):
        # Left of the character and lower, where the last place showed no monster; the
        # first monster stands far ahead.
        w, h = image.size
        return colour_spot(image, is_monster, low=low, box=(0, h // 2, w // 2 - 20, h))

    # A near figure seen from above has a pick body of a few pixels only. A click that
    # missed it (no Target) walks off and proves nothing: the character is put back and
    # the next spot down the figure is tried. The first click that targets the monster is
    # the one under test.
    for low in (0.7, 0.65, 0.75, 0.6, 0.8, 0.55, 0.85):
        server.order("stand %d %d" % ARRIVAL)
        server.expect("stood %d %d" % ARRIVAL, soon(30))
        quiet_for(server, ("move", "stop", "combo", "attack"), 1.0)
        image = wait_picture(c, aside, "the second monster never showed beside the character")
        c.keep(image, "second_monster")
        spot = aside(image, low)[0]
        start = len(server.seen)
        # One click, held until the walk begins: the camera follows the character, so the
        # monster leaves the spot under the pointer before the button goes up.
        c.move_pixel(*spot)
        time.sleep(0.1)
        c.press_pixel(*spot)
        held = soon(5)
        while not words(server, "move", start) and time.monotonic() < held:
            pump(server)
        c.release()
        deadline = soon(2)
        while not words(server, "target", start) and time.monotonic() < deadline:
            pump(server)
        if words(server, "target", start):
            break
        print("first click: the click at %.0f, %.0f missed the monster" % spot)
    else:
        fail("no click on the second monster ever targeted it")
    until(server, lambda: any(m[1] == SECOND_VID for _, m in words(server, "attack", start)),
          "an attack on the monster after one click", 20)
    targets = [m for _, m in words(server, "target", start)]
    if targets != [[SECOND_VID]]:
        fail("the click should target %d once, the server got %s" % (SECOND_VID, targets))
    moves = [m for _, m in words(server, "move", start)]
    print("first click: %d move reports before the attack" % len(moves))
    if not moves:
        fail("the character attacked without walking up to the monster")
    c.keep(c.grab(), "second_monster_attacked")


def run(program, server_program, root, models, shots):
    def steps(c, server):
        place(c, server)
        select_monster(c, server)
        attack_monster(c, server)
        walk_on_ground(c, server)
        pick_up_own(c, server)
        refuse_strangers(c, server)
        click_npc(c, server)
        if FINDER_ARROW:
            finder_arrow(c, server)
        first_click_attacks(c, server)

    world_session.play(program, server_program, root, shots, (USER, PASSWORD, ""), SETTINGS,
                       lambda packed: scene.write(packed, models), steps)

if __name__ == "__main__":
    world_session.main(run)
