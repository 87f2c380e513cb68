#!/usr/bin/python3
"""The shop search as a new user meets it in the world, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server, which
answers a search with six offers (prices 900, 500, 700, 500, 600 of one item and 5000 of
another, sellers "Tienda1".."Tienda6") and logs each offline-shop purchase with its time.

The package is the taskbar script's with the shop search's desktop pictures, the game
menu's search icon and the input dialog's field in flat colours (the question's buttons are
the kit's), the money's unit and names for the two offered items; the server gives the
character money.

1. The taskbar's menu button opens the game menu; its search entry opens the window.
2. Class "Ninja", category "Armas", sub-category "Daga", minimum level 30 and the name
   "Espada" are chosen; "Buscar" sends them (the server's line says so) and six rows show,
   their price bars the grades of Python's median rule in price order.
3. The pointer on a row's bars shows the legend (its grade-3 bars, which no row has).
4. The first two rows marked (each box clicked as the pointer arrives), "Comprar" asks
   one question; its yes sends both purchases, 0.4 s or more apart, each once; the two
   rows leave.
5. The first row's whisper button opens the whisper line to its seller: a typed line
   reaches the server as a whisper to that seller.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: shop_search_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

# The shop search's pictures ("ui/shopsearch/"), one colour each.
BOARD = (40, 70, 110)
ROW = (90, 60, 120)
ROW_SELECTED = (60, 110, 150)
SEARCH = (30, 150, 60)       # "Buscar" and "Comprar" share the picture
COMBO = (170, 110, 40)
WHISPER = (220, 60, 160)
PAGES = (120, 120, 150)
PICTURES = [("bg", BOARD), ("item_0", ROW), ("item_1", ROW_SELECTED), ("combo_img", COMBO),
            ("page_box_0", PAGES), ("page_box_1", PAGES)]
for state in ("_0", "_1", "_2"):
    PICTURES += [("search" + state, SEARCH), ("pm" + state, WHISPER), ("close" + state, (200, 0, 0))]
    for arrow in ("first_page", "back_page", "next_page", "last_page"):
        PICTURES.append((arrow + state, PAGES))
MENU_ICON = (0, 220, 255)        # "ui/hud/menu_shopsearch"
BUTTON = kit_client.COLOURS["win_button"]  # the question's buttons
# How much nearer than 0.4 s two purchases may reach the server (see buy_marked).
SEND_SLACK_MS = 50
INPUT_SLOT = (255, 120, 180)     # the input dialog's field
SPRITES = [("public/parameter_slot_03", 90, 18, INPUT_SLOT)]
# The game menu's button on the taskbar: three light bars on a dark board.
MENU_BARS = (0xF3, 0xE6, 0xC4)
# The price bars' colours by grade (0: none lit), and the legend's board.
GRADE_COLOURS = {1: (0xD8, 0x50, 0x3C), 2: (0xE0, 0x8A, 0x3C), 3: (0xE0, 0xC0, 0x60),
                 4: (0xB5, 0xC9, 0x6A), 5: (0x7F, 0xC6, 0x6B)}
LEGEND = (0x12, 0x0C, 0x08)
TICK = (0xFF, 0xD9, 0x78)  # a marked row's tick
COMBO_TOPS = (74, 137, 166)  # class, category, sub-category (units)

# What the server offers (id, vnum, price, seller); its answer in shop_search_play.cpp.
OFFERS = [(1, 19, 900), (2, 19, 500), (3, 19, 700), (4, 19, 500), (5, 11, 5000), (6, 19, 600)]
NAMES = {19: "Daga de hueso", 11: "Espada fina"}
GOLD = 1234567
CLASS, CATEGORY, SUB, LEVEL, TEXT = 2, 1, 2, 30, "Espada"  # Ninja, Armas, Daga
LINE = "hola tienda"


def write_art(packed):
    from PIL import Image
    folder = os.path.join(packed, "ui", "shopsearch")
    os.makedirs(folder)
    for name, colour in PICTURES:
        Image.new("RGBA", (64, 32), colour + (255,)).save(os.path.join(folder, name + ".png"))
    Image.new("RGBA", (64, 64), MENU_ICON + (255,)).save(
        os.path.join(packed, "ui", "hud", "menu_shopsearch.png"))
    kit_client.flat_sprites(packed, "shop_search_e2e", SPRITES)
    # The money's unit, as the game's own texts name it.
    with open(os.path.join(packed, "ui", "locale_game.txt"), "a", encoding="utf-8") as f:
        f.write("MONETARY_UNIT0\tQuol\n")
    text = os.path.join(packed, "text")
    with open(os.path.join(text, "item_names.txt"), "a", encoding="utf-8") as f:
        for vnum, name in NAMES.items():
            f.write("%d\t%s\n" % (vnum, name))


# --- the screen ------------------------------------------------------------

def pixels(image, colour, box=None, slack=12, stride=2):
    """The pixels of `colour` (or passing the test `colour`) in box (x0, y0, x1, y1) on a
    grid of `stride`."""
    w, h = image.size
    x0, y0, x1, y1 = box or (0, 0, w, h)
    x0, y0 = max(int(x0), 0), max(int(y0), 0)
    x1, y1 = min(int(x1), w), min(int(y1), h)
    p = image.load()
    if callable(colour):
        test = colour
    else:
        r, g, b = colour
        def test(q):
            return abs(q[0] - r) <= slack and abs(q[1] - g) <= slack and abs(q[2] - b) <= slack
    return [(x, y) for y in range(y0, y1, stride) for x in range(x0, x1, stride)
            if test(p[x, y])]


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def centre(points):
    x0, y0, x1, y1 = bounds(points)
    return (x0 + x1) // 2, (y0 + y1) // 2


def runs(points, least=15):
    """The points in unbroken runs of `least` or more grid steps along their rows (solid
    boxes, not the scattered pixels of text)."""
    rows = {}
    for x, y in points:
        rows.setdefault(y, []).append(x)
    out = []
    for y, xs in rows.items():
        xs.sort()
        run = [xs[0]]
        for x in xs[1:] + [None]:
            if x is not None and x - run[-1] <= 2:
                run.append(x)
                continue
            if len(run) >= least:
                out += [(rx, y) for rx in run]
            if x is not None:
                run = [x]
    return out


class Window:
    """The shop search's board on the screen: its corner and scale from the board's colour,
    design units (841 x 492) to pixels."""

    def __init__(self, image):
        found = pixels(image, BOARD)
        if len(found) < 2000:
            fail("no shop search board on the screen")
        x0, y0, x1, y1 = bounds(found)
        self.x, self.y = x0, y0
        self.s = (x1 - x0 + 2) / 841.0
        if abs((y1 - y0 + 2) / self.s - 492) > 6:
            fail("the board's %d x %d pixels are not of 841 x 492 units" % (x1 - x0, y1 - y0))

    def whole(self):
        return self.box(0, 0, 841, 492)

    def at(self, u, v):
        return int(self.x + u * self.s), int(self.y + v * self.s)

    def box(self, u, v, w, h):
        return (self.x + u * self.s, self.y + v * self.s,
                self.x + (u + w) * self.s, self.y + (v + h) * self.s)

    def row_top(self, i):
        return 79 + 37 * i


def rows(image, win):
    """The table's rows showing (their pictures at the rows' places)."""
    n = 0
    for i in range(10):
        r = win.row_top(i)
        if len(pixels(image, ROW, win.box(300, r + 2, 100, 30), stride=3)) + \
                len(pixels(image, ROW_SELECTED, win.box(300, r + 2, 100, 30), stride=3)) < 20:
            break
        n += 1
    return n


def lit_bars(image, win, i):
    """(count, colour) of the lit bars of row `i`: each bar's middle pixel."""
    r = win.row_top(i)
    p = image.load()
    lit = []
    for k in range(5):
        x, y = win.at(724 + 7 * k + 3, r + 17)
        q = p[x, y][:3]
        for grade, colour in GRADE_COLOURS.items():
            if all(abs(a - b) <= 12 for a, b in zip(q, colour)):
                lit.append(grade)
    return lit


def expected_grades():
    """The rows' grades in price order by the median rule: a unit price 5 % or more under
    the item's median is 5, under 10 % over 4, under 15 % 3, under 20 % 2, else 1; fewer than
    three offers of the item 0."""
    order = sorted(OFFERS, key=lambda o: o[2])  # stable: equal prices in the server's order
    grades = []
    for _, vnum, price in order:
        group = [p for _, v, p in OFFERS if v == vnum]
        if len(group) < 3:
            grades.append(0)
            continue
        median = statistics.median(group)
        pct = (price - median) / median * 100
        grades.append(5 if pct <= -5 else 4 if pct < 10 else 3 if pct < 15 else 2 if pct < 20
                      else 1)
    return order, grades


def bottom(image):
    w, h = image.size
    return (0, h - 45, w, h)


# --- the steps -------------------------------------------------------------

def give(server):
    step("the server gives the character money")
    server.order("point POINT_GOLD %d" % GOLD)
    server.expect("point POINT_GOLD %d" % GOLD, soon(30))


def open_window(c):
    step("the taskbar's menu button opens the game menu; its search entry opens the window")
    image = wait_picture(c, lambda i: len(pixels(i, MENU_BARS, bottom(i), stride=1)) > 20,
                         "the taskbar's menu button never showed", 30)
    c.keep(image, "shop_search_taskbar")
    if pixels(image, MENU_ICON):
        fail("the game menu showed before the click")
    world.click(c, *centre(pixels(image, MENU_BARS, bottom(image), stride=1)))
    menu = wait_picture(c, lambda i: len(pixels(i, MENU_ICON)) > 200,
                        "the game menu never showed its search entry", 30)
    c.keep(menu, "shop_search_menu")
    world.click(c, *centre(pixels(menu, MENU_ICON)))
    image = wait_picture(c, lambda i: len(pixels(i, BOARD)) > 20000 and
                         len(pixels(i, COMBO)) > 300 and not pixels(i, MENU_ICON),
                         "the search entry never opened the shop search", 30)
    c.keep(image, "shop_search_open")
    return image


def choose(c, combo, k, shot):
    """Opens the list under the `combo` box (pixels) and picks its entry `k`."""
    x0, y0, x1, y1 = combo
    before = c.grab()
    world.click(c, (x0 + x1) // 2, (y0 + y1) // 2)
    s = win_scale[0]
    # The list's entries: 18 units each, from 30 units under the combo's top.
    opened = wait_picture(c, lambda i: i.getpixel((int(x0) + 4, int(y0 + 60 * s))) !=
                          before.getpixel((int(x0) + 4, int(y0 + 60 * s))),
                          "the list never opened", 20)
    c.keep(opened, shot)
    world.click(c, (x0 + x1) // 2, int(y0 + (30 + 18 * k + 9) * s))
    wait_picture(c, lambda i: i.getpixel((int(x0) + 4, int(y0 + 60 * s))) ==
                 before.getpixel((int(x0) + 4, int(y0 + 60 * s))),
                 "the list never closed on its entry", 20)


win_scale = [1.0]


def type_into(c, x, y, text, what, shot):
    """A click on a field opens the input dialog; the text and Return fill the field."""
    world.click(c, x, y)
    image = wait_picture(c, lambda i: len(pixels(i, INPUT_SLOT)) > 150,
                         "the input dialog for %s never opened" % what, 20)
    c.keep(image, shot)
    c.type(text)
    c.key("Return")
    wait_picture(c, lambda i: not pixels(i, INPUT_SLOT),
                 "the input dialog for %s never closed" % what, 20)


def search(c, server, image):
    step('class, category, sub-category, minimum level and name chosen; "Buscar" sends them')
    win = Window(image)
    win_scale[0] = win.s
    combos = [win.box(3, v, 196, 28) for v in COMBO_TOPS]
    for box in combos:
        if len(pixels(image, COMBO, box)) < 200:
            fail("no combo box at %s" % (box,))
    choose(c, combos[0], CLASS, "shop_search_classes")
    choose(c, combos[1], CATEGORY, "shop_search_categories")
    choose(c, combos[2], SUB, "shop_search_subcategories")
    type_into(c, *win.at(4 + 44, 230 + 13), str(LEVEL), "the minimum level",
              "shop_search_level_input")
    type_into(c, *win.at(101, 434), TEXT, "the name", "shop_search_name_input")
    filled = c.grab()
    c.keep(filled, "shop_search_filters")
    left = pixels(filled, SEARCH, win.box(0, 440, 420, 52))
    if not left:
        fail("no Buscar button")
    start = len(server.seen)
    world.click(c, *centre(left))
    line = "shop_search %d %d %d %d %s" % (CATEGORY - 1, SUB - 1, CLASS, LEVEL, TEXT.lower())
    until(server, lambda: line in server.seen[start:], "the query %r" % line, 20)

    step("six rows sorted by price, their bars the median rule's grades")
    order, grades = expected_grades()
    shown = wait_picture(c, lambda i: rows(i, win) == 6, "six rows never showed", 30)
    c.keep(shown, "shop_search_rows")
    got = [lit_bars(shown, win, i) for i in range(6)]
    want = [[g] * g for g in grades]
    if got != want:
        fail("the rows' bars %s, not %s (offers by price %s)" % (got, want, order))
    return win


def legend(c, win):
    step("the pointer on the first row's bars shows the legend")
    legend_ink = GRADE_COLOURS[3]  # no row has grade 3: only the legend shows it
    if pixels(c.grab(), legend_ink, win.whole(), stride=1):
        fail("grade-3 bars before the pointer came")
    c.move_pixel(*win.at(741, win.row_top(0) + 17))
    image = wait_picture(c, lambda i: len(pixels(i, legend_ink, win.whole(), stride=1)) >= 20
                         and len(pixels(i, LEGEND, win.whole())) > 1000,
                         "the legend never showed under the pointer on the bars", 20)
    c.keep(image, "shop_search_legend")
    c.move_pixel(*win.at(420, 15))
    wait_picture(c, lambda i: not pixels(i, legend_ink, win.whole(), stride=1),
                 "the legend stayed after the pointer left", 20)


def buy_marked(c, server, win):
    step('the first two rows marked, "Comprar": one question, two purchases 0.4 s apart')
    for i in (0, 1):
        # A quick hand: the pointer comes from outside the rows and clicks on arrival (the
        # row's tooltip shows with that very frame); the next box once the tick shows.
        c.click_pixel(*win.at(247, win.row_top(i) + 17))
        wait_picture(c, lambda image: len(pixels(image, TICK, win.box(238, win.row_top(i) + 8,
                                                                      18, 18), stride=1)) > 5,
                     "row %d's box never showed its tick" % i, 20)
    # Two marks: the count line under the table turns gold ("2 marcados · ..."; thin text:
    # its edges blend with the board).
    def gold(q):
        return q[0] > 140 and q[1] > 110 and q[2] < 45

    marked = wait_picture(c, lambda i: len(pixels(i, gold, win.box(200, 455, 170, 30),
                                                  stride=1)) > 20,
                          "the marks never showed their count", 20)
    c.keep(marked, "shop_search_marked")
    buy = pixels(marked, SEARCH, win.box(420, 440, 421, 52))
    if not buy:
        fail("no Comprar button")
    start = len(server.seen)
    world.click(c, *centre(buy))
    asked = wait_picture(c, lambda i: len(runs(pixels(i, BUTTON))) > 200,
                         "no question after Comprar", 20)
    c.keep(asked, "shop_search_question")
    if [line for line in server.seen[start:] if line.startswith("offline_buy")]:
        fail("a purchase went out before the answer")
    # The two buttons side by side, solid runs of their colour; yes on the left.
    answers = runs(pixels(asked, BUTTON))
    x0, _, x1, _ = bounds(answers)
    world.click(c, *centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    order, _ = expected_grades()
    owners = {700 + order[0][0], 700 + order[1][0]}
    positions = {10 + order[0][0], 10 + order[1][0]}

    def buys():
        return [line.split() for line in server.seen[start:] if line.startswith("offline_buy")]

    until(server, lambda: len(buys()) >= 2, "two purchases", 20)
    after = wait_picture(c, lambda i: rows(i, win) == 4 and not runs(pixels(i, BUTTON)),
                         "the bought rows never left", 20)
    c.keep(after, "shop_search_bought")
    got = buys()
    if len(got) != 2:
        fail("%d purchases, not 2: %s" % (len(got), got))
    if {int(b[1]) for b in got} != owners or {int(b[2]) for b in got} != positions:
        fail("purchases %s, not of owners %s at %s" % (got, owners, positions))
    # The client sends them 0.4 s or more apart by its own clock (the queue's frame clock,
    # then its session thread's pacing); the server stamps each when its loop reads it, cut
    # to the millisecond. A first purchase read later after its sending than the second
    # narrows the gap the server sees: that wait, not the spacing, is what the slack covers.
    gap = int(got[1][3]) - int(got[0][3])
    if gap < 400 - SEND_SLACK_MS:
        fail("the purchases %d ms apart, under 0.4 s less %d ms" % (gap, SEND_SLACK_MS))
    step("  purchases %s, %d ms apart" % ([b[1:3] for b in got], gap))
    return order[2]


def whisper(c, server, win, first):
    seller = "Tienda%d" % first[0]
    step("the first row's whisper button opens the whisper line to %s" % seller)
    chat = taskbar.SPRITES[4][3]
    image = c.grab()
    if not pixels(image, chat, bottom(image)):
        fail("the taskbar's chat button is not there before the whisper")
    c.click_pixel(*win.at(780 + 11, win.row_top(0) + 5 + 11))
    opened = wait_picture(c, lambda i: not pixels(i, chat, bottom(i)),
                          "the whisper line never opened", 20)
    c.keep(opened, "shop_search_whisper_line")
    c.type(LINE)
    start = len(server.seen)
    c.key("Return")
    sent = "whisper %s %s" % (seller, LINE)
    until(server, lambda: sent in server.seen[start:], "the whisper to %s" % seller, 20)
    c.keep(c.grab(), "shop_search_whisper_sent")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        write_art(packed)

    def steps(c, server):
        world.place(c, server)
        give(server)
        image = open_window(c)
        win = search(c, server, image)
        legend(c, win)
        first = buy_marked(c, server, win)
        whisper(c, server, win, first)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
