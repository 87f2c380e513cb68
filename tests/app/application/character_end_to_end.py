#!/usr/bin/python3
"""The character window in the world as a new user sees it, with the real program under an
X server (its own xvfb-run when there is no display) against the scripted game server,
which words the chat lines and skill uses it receives.

The package is the taskbar script's (the world interaction's with flat-coloured taskbar
sprites) with the character window's classic sprites, the buff's icon and a second skill
of the warrior's first group, each sprite in a flat colour of its own so that a pixel
says what it is. The server gives the character stat and skill points, two learned
skills, a quest with a clock, a buff of 90 s and a player with a private shop's sign.

1. The sign over the shop's owner; the buff's icon, and a hover over it shows its time.
2. The taskbar's character button opens the window on its sheet.
3. "+" on vitality sends "/stat ht".
4. The skills tab; "+" on the first skill sends "/skillup 1".
5. A double click on the skill uses it (the server gets "use_skill 1"); while it cools a
   second double click sends nothing (the next "+" arrives with no use before it).
6. The quests tab shows the quest under its category's header, once pressed; its clock
   counts down on the screen.
7. The details toggle opens the panel; a drag over its rows scrolls them.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: character_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import combat_scene  # noqa: E402
from combat_end_to_end import pump, soon, until, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import world_session  # noqa: E402
import kit_client  # noqa: E402
from kit_client import fail, step  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402
import x_client  # noqa: E402

CHARACTER_BUTTON = (0, 200, 90)   # the taskbar's character button
TABS = [(255, 200, 0), (0, 120, 255), (160, 0, 255), (120, 255, 200)]  # strip per page
PLUS = (250, 0, 120)              # every "+" of the window
SKILL_BOARD = (30, 30, 90)
TOGGLE_CLOSED = (255, 255, 0)     # the details toggle while the panel is closed
TOGGLE_OPEN = (0, 255, 255)       # and while it is open
BUFF = (255, 150, 220)            # the experience buff's icon
PANEL = (52, 44, 36)              # everything else of the window: one dull colour

# Name, size and colour of the window's classic sprites.
SPRITES = [("windows/tab_%d" % (k + 1), 253, 33, TABS[k]) for k in range(4)] + [
    ("game/windows/btn_plus_up", 14, 14, PLUS),
    ("game/windows/skill_board", 227, 158, SKILL_BOARD),
    ("game/belt_inventory/btn_minimize_normal", 10, 108, TOGGLE_CLOSED),
    ("game/belt_inventory/btn_expand_normal", 10, 108, TOGGLE_OPEN),
    ("skill/common/affect/exp_bonus", 22, 22, BUFF),
    ("public/parameter_slot_00", 38, 18, PANEL), ("public/parameter_slot_01", 60, 18, PANEL),
    ("public/parameter_slot_03", 90, 18, PANEL), ("windows/label_level", 36, 16, PANEL),
    ("windows/label_cur_exp", 80, 16, PANEL), ("windows/label_last_exp", 80, 16, PANEL),
    ("game/windows/box_face", 53, 53, PANEL), ("windows/label_std", 60, 18, PANEL),
    ("windows/label_uppt", 60, 18, PANEL), ("windows/label_std_item1", 30, 90, PANEL),
    ("windows/label_std_item2", 40, 90, PANEL), ("windows/label_ext", 60, 18, PANEL),
    ("windows/label_ext_item1", 52, 66, PANEL), ("windows/label_ext_item2", 52, 66, PANEL)]

SHOP_VID, SHOP_AT = 9100, (scene.PX + 150, scene.PY - 700)
SIGN = "Pociones baratas"
SKILL_TWO = "\t".join(["2", "WARRIOR", "2", "sword_dash", "", "MELEE", "1", "0", "0", "0",
                       "10", "-", "0", "0", "0", "0", "Embestida"])
# The texts the window and the buff's tooltip ask for, so the screenshots read as a user's.
GAME_STRINGS = {"TOOLTIP_MALL_EXPBONUS_STATIC": "Experiencia +50%", "LEFT_TIME": "Quedan",
                "DAY": " d", "HOUR": " h", "MINUTE": " min", "SECOND": " s",
                "QUEST_MIN": " min", "QUEST_SEC": " s", "QUEST_TIMEOVER": "Tiempo agotado",
                "SKILL_GROUP_WARRIOR_1": "Cuerpo a cuerpo"}
INTERFACE_STRINGS = {"CHARACTER_MAIN": "Personaje", "CHARACTER_SKILL": "Habilidades",
                     "CHARACTER_ACTION": "Gestos", "CHARACTER_QUEST": "Misiones",
                     "SKILL_SUPPORT_TITLE": "Habilidades de apoyo"}
QUEST_SECONDS = 600
BUFF_SECONDS = 90
# The two skills' pictures per grade (normal, master, grand master): a colour per skill,
# brighter by grade.
SKILL_ICONS = {"sword_spin": [(150, 60, 20), (200, 90, 30), (250, 120, 40)],
               "sword_dash": [(20, 110, 60), (30, 160, 90), (40, 210, 120)]}


def draw_window_art(packed):
    from PIL import Image
    kit_client.flat_sprites(packed, "character_e2e", SPRITES)
    with open(os.path.join(packed, "text", "skills.txt"), "a", encoding="utf-8") as f:
        f.write(SKILL_TWO + "\n")
    icons = os.path.join(packed, "ui", "skill_hd", "warrior")
    os.makedirs(icons)
    for name, colours in SKILL_ICONS.items():
        for grade, colour in enumerate(colours):
            Image.new("RGBA", (32, 32), colour + (255,)).save(
                os.path.join(icons, "%s_0%d.png" % (name, grade + 1)))
    for name, texts in (("locale_game.txt", GAME_STRINGS),
                        ("locale_interface.txt", INTERFACE_STRINGS)):
        with open(os.path.join(packed, "ui", name), "a", encoding="utf-8") as f:
            f.write("".join("%s\t%s\n" % pair for pair in texts.items()))


# --- the screen ------------------------------------------------------------

def mask(image, colour, slack=12):
    """A picture white where `image` has `colour`."""
    from PIL import Image, ImageChops
    flat = Image.new("RGB", image.size, colour)
    bands = ImageChops.difference(image, flat).split()
    near = [b.point(lambda v: 255 if v <= slack else 0) for b in bands]
    return ImageChops.multiply(ImageChops.multiply(near[0], near[1]), near[2])


def area(image, colour, least=40):
    """The box (x0, y0, x1, y1) around the pixels of `colour` and their number; None when
    fewer than `least`."""
    m = mask(image, colour)
    box = m.getbbox()
    if not box:
        return None
    count = m.histogram()[255]
    return (box, count) if count >= least else None


def blobs(image, colour, least=20):
    """The separate boxes of `colour` (rows of pixels grouped by touching), top to bottom and
    left to right."""
    m = mask(image, colour)
    found = []
    box = m.getbbox()
    while box:
        # Grow a box from the first lit pixel's row until it stops touching more.
        x0, y0, x1, y1 = box
        row = m.crop((x0, y0, x1, y0 + 1)).getbbox()
        left = right = x0 + row[0]
        while right < x1 and m.getpixel((right, y0)):
            right += 1
        part = (left, y0, right, y0 + 1)
        while True:
            grown = (max(part[0] - 2, 0), part[1], min(part[2] + 2, m.size[0]),
                     min(part[3] + 2, m.size[1]))
            inner = m.crop(grown).getbbox()
            if not inner:
                break
            new = (grown[0] + inner[0], grown[1] + inner[1], grown[0] + inner[2],
                   grown[1] + inner[3])
            if new == part:
                break
            part = new
        if m.crop(part).histogram()[255] >= least:
            found.append(part)
        m.paste(0, part)
        box = m.getbbox()
    return sorted(found, key=lambda b: (b[1] // 8, b[0]))


def white_in(image, box, floor=200):
    """Near-white pixels in `box`: drawn text."""
    part = image.crop(tuple(int(v) for v in box)).convert("L")
    return sum(part.point(lambda v: 1 if v >= floor else 0).histogram()[1:])


def dark_in(image, box, ceiling=60):
    """Pixels darker than the lit ground in `box`: a board's body."""
    part = image.crop(tuple(int(v) for v in box)).convert("L")
    return sum(part.point(lambda v: 1 if v < ceiling else 0).histogram()[1:])


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


class Window:
    """The window's place, read from its tab strip (253 x 33 units at 328 units down)."""

    def __init__(self, image, page):
        found = area(image, TABS[page], 2000)
        if not found:
            fail("the window's page %d is not on the screen" % page)
        (x0, y0, x1, y1), _ = found
        # The details panel may cover the strip's right end, never its height.
        self.s = max((x1 - x0) / 253.0, (y1 - y0) / 33.0)
        self.x, self.y = x0, y0 - 328 * self.s

    def at(self, dx, dy):
        return self.x + dx * self.s, self.y + dy * self.s

    def box(self, dx, dy, w, h):
        x, y = self.at(dx, dy)
        return (x, y, x + w * self.s, y + h * self.s)


def open_page(c, page):
    """Waits for the window on `page`; returns the picture and the window."""
    image = wait_picture(c, lambda i: area(i, TABS[page], 2000),
                         "the window's page %d never showed" % page, 30)
    return image, Window(image, page)


# --- the pointer -----------------------------------------------------------

def double_click(c, x, y):
    """Two short presses well within the double tap's 0.39 s."""
    c.move_pixel(x, y)
    time.sleep(0.1)
    for rest in (0.08, 0):
        x_client.run("xdotool", "mousedown", "1")
        time.sleep(0.05)
        x_client.run("xdotool", "mouseup", "1")
        time.sleep(rest)


def drag(c, start, end, steps=8):
    """A held drag from `start` to `end`, moving in steps a frame or more apart."""
    c.move_pixel(*start)
    time.sleep(0.1)
    c.press_pixel(*start)
    time.sleep(0.1)
    for k in range(1, steps + 1):
        c.move_pixel(start[0] + (end[0] - start[0]) * k / steps,
                     start[1] + (end[1] - start[1]) * k / steps)
        time.sleep(0.05)
    time.sleep(0.1)
    c.release()


def click_until_shown(c, spot, shown, what, seconds=20, every=3.0):
    """Clicks `spot` until a picture passes `shown`; clicks again only after `every`
    seconds without it (a click the machine lost)."""
    world.click(c, *spot)
    deadline, retry = soon(seconds), soon(every)
    while True:
        image = c.grab()
        if shown(image):
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail(what)
        if time.monotonic() > retry:
            world.click(c, *spot)
            retry = soon(every)
        time.sleep(0.1)


def chat_after(server, start, text):
    return ("chat " + text) in server.seen[start:]


def press_until_sent(c, server, aim, text, what):
    """Clicks where `aim()` says until the server got chat `text`; a click is repeated only
    when nothing came for a while (a press never sends twice what one press sends once)."""
    start = len(server.seen)
    world.click(c, *aim())
    until(server, lambda: chat_after(server, start, text), what, 20,
          lambda: world.click(c, *aim()))
    return start


# --- the steps -------------------------------------------------------------

def give(server):
    step("the server gives points, two skills, a quest, a buff and a shop with its sign")
    orders = [("point POINT_STAT 5", "point POINT_STAT 5"),
              ("point POINT_SKILL 3", "point POINT_SKILL 3"),
              ("skills 1:1:0 2:1:0", "skills 2"),
              ("quest 0 %d Caza Reloj" % QUEST_SECONDS, "quest 0"),
              ("affect_add 500 0 0 %d" % BUFF_SECONDS, "affect added 500"),
              ("player %d 0 %d %d" % ((SHOP_VID,) + SHOP_AT), "player %d" % SHOP_VID),
              ("shop_sign %d %s" % (SHOP_VID, SIGN), "shop_sign %d" % SHOP_VID)]
    for order, answer in orders:
        server.order(order)
        server.expect(answer, soon(30))


def sign_and_buff(c, before):
    step("the sign over the shop; the buff's icon; a hover shows its time left")
    w, h = before.size
    above = (w // 4, h // 6, 3 * w // 4, h // 2 + 40)
    lit, dark = white_in(before, above), dark_in(before, above)
    # The board is about 130 x 34 pixels, its text white.
    image = wait_picture(c, lambda i: white_in(i, above) > lit + 20
                         and dark_in(i, above) > dark + 1500 and area(i, BUFF, 100),
                         "the shop's sign and the buff's icon never showed", 30)
    c.keep(image, "character_sign_and_buff")
    (x0, y0, x1, y1), _ = area(image, BUFF, 100)
    under = (max(x0 - 150, 0), y1, x1 + 250, y1 + 70)
    quiet = white_in(image, under)
    c.move_pixel((x0 + x1) / 2, (y0 + y1) / 2)
    shown = wait_picture(c, lambda i: white_in(i, under) > quiet + 40,
                         "no tooltip under the buff's icon on the hover", 20)
    c.keep(shown, "character_buff_tooltip")
    c.move_pixel(w // 2, h // 2)


def open_by_taskbar(c):
    step("the taskbar's character button opens the window on its sheet")
    image = wait_picture(c, lambda i: area(i, CHARACTER_BUTTON, 200),
                         "the taskbar's character button never showed", 30)
    if area(image, TABS[0], 2000):
        fail("the character window showed before the click")
    (box, _) = area(image, CHARACTER_BUTTON, 200)
    click_until_shown(c, centre(box), lambda i: area(i, TABS[0], 2000),
                      "the character window never opened")
    image, window = open_page(c, 0)
    c.keep(image, "character_sheet")
    return window


def raise_vitality(c, server):
    step("\"+\" on vitality sends \"/stat ht\"")
    image, window = open_page(c, 0)
    plus = blobs(image, PLUS)
    if len(plus) != 4:
        fail("the sheet should show four \"+\" with stat points, it shows %d" % len(plus))
    press_until_sent(c, server, lambda: centre(plus[0]), "/stat ht", "\"/stat ht\"")
    return window


def skills_page(c, server, window):
    step("the skills tab; \"+\" on the first skill sends \"/skillup 1\"")
    image = click_until_shown(c, centre(window.box(61, 333, 67, 27)),
                              lambda i: area(i, TABS[1], 2000) and area(i, SKILL_BOARD, 2000),
                              "the skills page never showed")
    c.keep(image, "character_skills")
    window = Window(image, 1)
    plus = blobs(image, PLUS)
    if len(plus) < 2:
        fail("both learned skills should have a \"+\", the page shows %d" % len(plus))
    press_until_sent(c, server, lambda: centre(plus[0]), "/skillup 1", "\"/skillup 1\"")
    return window, plus[0]


def use_skill(c, server, window, plus):
    step("a double click uses the skill; a second one while it cools sends nothing")
    cell = centre(window.box(17, 66, 32, 32))
    start = len(server.seen)

    def used():
        return any(line.startswith("use_skill 1 ") for line in server.seen[start:])

    double_click(c, *cell)
    until(server, used, "the skill's use after the double click", 30,
          lambda: double_click(c, *cell), every=4.0)
    c.keep(c.grab(), "character_skill_used")
    again = len(server.seen)
    double_click(c, *cell)
    # The program takes the pointer's events in order: the "+" after the taps marks their end.
    press_until_sent(c, server, lambda: centre(plus), "/skillup 1", "the \"+\" after the use")
    uses = [line for line in server.seen[again:] if line.startswith("use_skill")]
    if uses:
        fail("a cooling skill was used again: %s" % uses)


def quests_page(c, server, window):
    step("the quests tab shows the quest and its clock counting down")
    click_until_shown(c, centre(window.box(192, 333, 55, 27)),
                      lambda i: area(i, TABS[3], 2000), "the quests page never showed")
    image, window = open_page(c, 3)
    # The quest stands in the game's category, the sixth header, shut until pressed.
    rows = window.box(14, 38 + 6 * 21, 222, 80)
    image = click_until_shown(c, window.at(114, 38 + 5 * 21 + 8),
                              lambda i: white_in(i, rows, 150) >= 40,
                              "the quest list shows no quest text under its category")
    c.keep(image, "character_quests")
    first = image.crop(tuple(int(v) for v in rows))
    from PIL import ImageChops
    later = wait_picture(
        c, lambda i: ImageChops.difference(i.crop(tuple(int(v) for v in rows)), first)
        .getbbox() is not None, "the quest's clock never changed on the screen", 10)
    c.keep(later, "character_quests_later")
    return window


def rows_moved(before, after, rows, step):
    """How many whole rows the panel's rows moved up between two pictures (what stood k rows
    down now stands at the top), or 0 when they did not move so. The board lets a little of
    the world through: the shift that matches best must match well and clearly best."""
    from PIL import ImageChops, ImageStat
    x0, y0, x1, y1 = (int(v) for v in rows)
    misses = []
    for k in range(1, 12):
        shift = int(round(k * step))
        upper = after.crop((x0, y0, x1, y1 - shift))
        lower = before.crop((x0, y0 + shift, x1, y1))
        miss = max(ImageStat.Stat(ImageChops.difference(upper, lower)).mean)
        misses.append((miss, k))
    misses.sort()
    (best, k), (second, _) = misses[0], misses[1]
    return k if best < 5 and second > 1.5 * best else 0


def details(c, window):
    step("the details toggle opens the panel; a drag over its rows scrolls them")
    image = wait_picture(c, lambda i: area(i, TOGGLE_CLOSED, 200),
                         "the details toggle never showed", 20)
    (box, _) = area(image, TOGGLE_CLOSED, 200)
    image = click_until_shown(c, centre(box), lambda i: area(i, TOGGLE_OPEN, 200),
                              "the details panel never opened")
    c.keep(image, "character_details")
    s = window.s
    # The panel starts 250 units right of the window, its rows 39 units down, 24 apart.
    px, py = window.at(250, 0)
    rows = (px + 10 * s, py + 39 * s, px + 170 * s, py + 39 * s + 13 * 24 * s)
    # 170 units up: seven rows of 24 and a little, which the panel rounds to seven.
    drag(c, (px + 90 * s, py + 300 * s), (px + 90 * s, py + 130 * s))
    later = wait_picture(c, lambda i: rows_moved(image, i, rows, 24 * s) == 7,
                         "the details rows never stood 7 rows further after the drag", 10)
    c.keep(later, "character_details_scrolled")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        draw_window_art(packed)

    def steps(c, server):
        world.place(c, server)
        before = c.grab()
        give(server)
        sign_and_buff(c, before)
        window = open_by_taskbar(c)
        window = raise_vitality(c, server)
        window, plus = skills_page(c, server, window)
        use_skill(c, server, window, plus)
        window = quests_page(c, server, window)
        details(c, window)
        pump(server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
