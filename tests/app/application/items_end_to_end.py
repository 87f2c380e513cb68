#!/usr/bin/python3
"""The storage, the trade and the bag sort as a new user meets them, with the real program
under an X server (its own xvfb-run when there is no display) against the scripted game
server, which keeps the bag, moves items in it, holds a storage behind "1234" and has a
second player who trades. The program's network trace (R6NET_TRACE_HEX) goes to a file.

The package is the inventory script's (flat-colour art, a sword, a potion, a spear and a
belt) with the sort button, the storage's and the trade's pictures and the question's.

1. "I" opens the inventory: a potion stack, the belt, the sword and the spear in the bag.
2. The server asks for the storage password: four typed digits show as four stars, Return
   sends "/safebox_password 1234", the storage opens beside the inventory with a sword; its
   password change asks old, new and again as stars and sends them once.
3. The storage's sword clicked, then a free bag cell: the server moves it out to that cell.
4. Shift and a click on the potion stack asks how many: 2, then a free bag cell: the server
   moves 2 of the 6 there.
5. The second player opens a trade: a double-clicked bag item is offered, "1.500" typed in
   the money box leaves as the trade's money packet of 1500 (checked against Python's
   struct.pack), accept goes out; the partner ends the trade.
6. The sort button, yes: "/click_sort_items", then moves one at a time, never onto another
   item, until the server's bag holds the layout of the Python planner.
7. No file of the program's folder (its log, "commands.txt", the settings), nor its trace,
   holds the password or the new one set by the storage's password change (step 2).
Screenshots go into the folder named as the third argument, else a temporary one.

usage: items_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import re
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "features", "items"))
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import client_into_game as into  # noqa: E402
import hud_end_to_end as hud  # noqa: E402
import interaction_scene as scene  # noqa: E402
import inventory_end_to_end as inv  # noqa: E402
import kit_client  # noqa: E402
import shop_search_end_to_end as shop  # noqa: E402
import sort_planner  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SWORD, POTION, SPEAR, BELT = inv.SWORD, inv.POTION, inv.SPEAR, inv.BELT
KINDS = {SWORD: ("ITEM_WEAPON", 2), POTION: ("ITEM_USE", 1), SPEAR: ("ITEM_WEAPON", 3),
         BELT: ("ITEM_BELT", 1)}
PASSWORD_DIGITS, NEW_PASSWORD = "1234", "5678"
PARTNER = 7101
SORT_BUTTON = (255, 140, 0)
TRADE_MONEY = (0, 200, 120)
SPRITES = [("game/inventory/refresh_small_button_01", 19, 19, SORT_BUTTON),
           ("public/parameter_slot_02", 61, 18, TRADE_MONEY),
           ("game/windows/middlebar", 4, 100, (30, 30, 30)),
           ("game/windows/accept_button_off", 61, 21, (60, 60, 60)),
           ("game/windows/accept_button_on", 61, 21, (60, 160, 60))]
# Bag cells at the start (page I): the potion stack at the first cell gives the grid.
BAG = [(0, POTION, 6), (4, BELT, 1), (10, SWORD, 1), (22, SPEAR, 1)]
STORAGE_SWORD_TO, SPLIT_TO = 30, 33
MONEY_BOX_TYPING = "trade: the money box takes the typing"


def write(packed, models):
    scene.write(packed, models)
    taskbar.draw_taskbar(packed)
    hud.draw_hud_art(packed)
    inv.write_inventory(packed)
    kit_client.flat_sprites(packed, "items_e2e", SPRITES)


class Grid:
    """Bag cells of page I in screen pixels, from the potion at cell 0, the belt at cell 4
    and the sword's top at cell 10."""

    def __init__(self, image):
        potion = inv.spots(image, inv.POTION_COLOUR)
        belt = inv.spots(image, inv.BELT_COLOUR)
        sword = [p for p in inv.spots(image, inv.SWORD_COLOUR)]
        if not potion or not belt or not sword:
            fail("the bag's potion, belt or sword is not on page I")
        px0, py0, px1, py1 = shop.bounds(potion)
        bx0 = shop.bounds(belt)[0]
        # The bag's sword lies lower than the worn one: its top is the lowest sword top.
        tops = sorted({y for x, y in sword if abs(x - px0) < (px1 - px0)})
        if not tops:
            fail("no sword under the potion's column")
        self.pitch_x = (bx0 - px0) / 4.0
        self.pitch_y = (tops[0] - py0) / 2.0
        self.x0, self.y0 = px0 + (px1 - px0) / 2.0, py0 + (py1 - py0) / 2.0
        if self.pitch_x < 8 or self.pitch_y < 8:
            fail("bag grid too small: %s %s" % (self.pitch_x, self.pitch_y))

    def at(self, cell):
        return (int(self.x0 + self.pitch_x * (cell % 5)), int(self.y0 + self.pitch_y * (cell // 5)))


def server_bag(server):
    """The bag as the server keeps it: {cell: (vnum, count)}."""
    start = len(server.seen)
    server.order("bag_report")
    until(server, lambda: "bag end" in server.seen[start:], "the server's bag", 20)
    bag = {}
    for line in server.seen[start:]:
        words = line.split()
        if len(words) == 4 and words[0] == "bag":
            bag[int(words[1])] = (int(words[2]), int(words[3]))
    return bag


def give(server):
    step("the server fills page I and holds a storage with a sword behind the password")
    for cell, vnum, count in BAG:
        server.order("bag_item %d %d %d" % (cell, vnum, count))
        server.expect("bag item %d" % cell, soon(30))
    server.order("storage_item 0 %d 1" % SWORD)
    server.expect("storage item 0", soon(30))
    server.order("point POINT_GOLD 1234567")
    server.expect("point POINT_GOLD 1234567", soon(30))


def file_counts(folder, text):
    """How often `text` stands in each file under `folder`."""
    counts = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            try:
                counts[path] = open(path, "rb").read().count(text.encode())
            except OSError:
                pass
    return counts


def storage(c, server, grid):
    step("the server asks for the storage password: stars, Return, the storage opens")
    before = {word: file_counts(c.data, word) for word in (PASSWORD_DIGITS, NEW_PASSWORD)}

    def failed(why, shot):
        into.save_png(os.path.join(c.shots, "storage_password_failed.png"), *shot)
        fail(why)

    into.open_empty_dialog(c.window, server, soon(30), failed)
    shot = into.type_until_stars(c.window, PASSWORD_DIGITS, soon(60), failed)
    into.save_png(os.path.join(c.shots, "storage_password.png"), *shot)
    into.press(c.window, "Return")
    server.expect("chat /safebox_password " + PASSWORD_DIGITS, soon(20))
    server.expect("storage opened 9", soon(20))
    left = lambda i: (0, 0, i.size[0] // 2, i.size[1])  # noqa: E731
    opened = wait_picture(c, lambda i: len(hud.spots(i, inv.SWORD_COLOUR, left(i), 6)) > 100,
                          "the storage never showed its sword beside the inventory", 30)
    c.keep(opened, "storage_open")

    step("the storage's sword, then a free bag cell: it moves out to that cell")
    world.click(c, *shop.centre(hud.spots(opened, inv.SWORD_COLOUR, left(opened), 6)))
    time.sleep(0.3)
    world.click(c, *grid.at(STORAGE_SWORD_TO))
    server.expect("storage_out 0 %d" % STORAGE_SWORD_TO, soon(20))
    moved = wait_picture(c, lambda i: len(hud.spots(i, inv.SWORD_COLOUR, left(i), 6)) < 20,
                         "the sword stayed in the storage", 20)
    c.keep(moved, "storage_sword_out")

    step("the storage's password change: old, new and again, each as stars")
    buttons = shop.runs(shop.pixels(moved, shop.BUTTON, (0, 0, moved.size[0] // 2, moved.size[1])), 5)
    if not buttons:
        fail("no storage buttons")
    # The password button stands above the close button.
    top = min(y for _, y in buttons)
    world.click(c, *shop.centre([(x, y) for x, y in buttons if y < top + 8]))
    for typed in (PASSWORD_DIGITS, NEW_PASSWORD, NEW_PASSWORD):
        deadline = soon(20)
        while into.field_stars(c.window)[0] != 0:
            if time.monotonic() > deadline:
                failed("no empty password field", into.field_stars(c.window)[1])
            time.sleep(0.1)
        into.type_until_stars(c.window, typed, soon(60), failed)
        into.press(c.window, "Return")
        # The next field opens once this one's stars are gone.
        deadline = soon(20)
        while into.field_stars(c.window)[0] == len(typed):
            if time.monotonic() > deadline:
                failed("the password field kept its stars", into.field_stars(c.window)[1])
            time.sleep(0.1)
    server.expect("chat /safebox_change_password %s %s" % (PASSWORD_DIGITS, NEW_PASSWORD), soon(20))
    server.expect("storage password changed", soon(20))
    return before


def split(c, server, grid):
    step("Shift and a click on the potion stack, 2, a free cell: 2 of the 6 move there")
    x, y = grid.at(0)
    # A Shift lost on a loaded machine makes the click a plain pick: the next click, well
    # after 0.4 s, lets go of it, and Shift and the click go again.
    for attempt in range(4):
        before = c.grab()
        w, h = before.size
        top = (w // 3, 0, 2 * w // 3, h // 8)  # where a dialog opens, above the scenery
        c.move_pixel(x, y)
        time.sleep(0.1)
        kit_client.x_client.run("xdotool", "windowfocus", "--sync", c.window)
        kit_client.x_client.run("xdotool", "keydown", "Shift_L")
        time.sleep(0.3)
        world.click(c, x, y)
        time.sleep(0.3)
        kit_client.x_client.run("xdotool", "keyup", "Shift_L")
        deadline = soon(4)
        while time.monotonic() < deadline and inv.changed(c.grab(), before, top) < 100:
            time.sleep(0.2)
        if inv.changed(c.grab(), before, top) >= 100:
            break
        # The poll above outlasted the 0.4 s of a double press: this click lets go of
        # the pick, and the next Shift-click must come 0.4 s after it.
        world.click(c, x, y)
        let_go = time.monotonic()
        while time.monotonic() - let_go < 0.45:
            time.sleep(0.05)
    else:
        fail("Shift and a click never asked how many")
    c.keep(c.grab(), "split_asked")
    c.type("2")
    c.key("Return")
    time.sleep(0.3)
    world.click(c, *grid.at(SPLIT_TO))
    server.expect("move %d %d 2" % (65536, 65536 + SPLIT_TO), soon(20))
    c.keep(c.grab(), "split_done")


def trade_money_packet(server_line):
    """The money packet the client sent, and what Python's struct.pack makes of
    Exchange(3, 1500) in the same layout: header, sub-command, the amount in the
    argument's width, the second argument and bag cell 0's item position."""
    words = server_line.split()
    sent = bytes.fromhex("".join(words[3:]))
    width = len(sent) - 1 - 1 - 1 - 3
    code = {4: "<I", 8: "<Q"}.get(width)
    if code is None:
        fail("a money packet of %d bytes: %s" % (len(sent), sent.hex()))
    # The position of a money packet is bag cell 0 as every item position is sent: the bag's
    # window (1) and the cell.
    want = struct.pack("<BB", sent[0], 3) + struct.pack(code, 1500) + struct.pack("<BBH", 0, 1, 0)
    return sent, want


def trade(c, server, grid):
    step("the second player opens a trade; a bag item offered, 1.500 typed, accept")
    server.order("player %d 0 %d %d" % (PARTNER, world.PX + 150, world.PY))
    server.expect("player %d" % PARTNER, soon(20))
    server.order("trade_start %d" % PARTNER)
    server.expect("trade started %d" % PARTNER, soon(20))
    opened = wait_picture(c, lambda i: len(shop.pixels(i, TRADE_MONEY)) > 40,
                          "the trade window never opened", 30)
    c.keep(opened, "trade_open")
    start = len(server.seen)
    x, y = grid.at(4)  # the belt
    c.move_pixel(x, y)
    time.sleep(0.1)
    kit_client.x_client.run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")
    until(server, lambda: any(l.startswith("trade 1 ") for l in server.seen[start:]),
          "the belt offered to the trade", 20)
    # The own money box is the right one of the two.
    money = shop.pixels(opened, TRADE_MONEY)
    x0, _, x1, _ = shop.bounds(money)
    mine = [(x, y) for x, y in money if x > (x0 + x1) // 2]
    # Typing starts once the program says the money box has the typing line.
    typing = c.log_count(MONEY_BOX_TYPING)
    world.click(c, *shop.centre(mine))
    c.wait_log_more(MONEY_BOX_TYPING, typing, 20)
    c.keep(c.grab(), "trade_money_box")
    c.type("1.500")
    time.sleep(0.3)
    c.keep(c.grab(), "trade_money_typed")
    c.key("Return")
    until(server, lambda: any(l.startswith("trade 3 ") for l in server.seen[start:]),
          "the trade's money", 20)
    line = [l for l in server.seen[start:] if l.startswith("trade 3 ")][0]
    sent, want = trade_money_packet(line)
    if sent != want:
        fail("the money packet %s is not struct.pack's %s" % (sent.hex(), want.hex()))
    step("  money packet %s as struct.pack gives it" % sent.hex())
    # Accept is the button right of the own money box.
    mx0, my0, mx1, my1 = shop.bounds(mine)
    accept = shop.runs(shop.pixels(c.grab(), shop.BUTTON, (mx1, my0 - 10, mx1 + 200, my1 + 10)), 5)
    if not accept:
        fail("no accept button")
    world.click(c, *shop.centre(accept))
    until(server, lambda: any(l.startswith("trade 4 ") for l in server.seen[start:]),
          "the trade's accept", 20)
    c.keep(c.grab(), "trade_accepted")
    server.order("trade_end")
    server.expect("trade ended", soon(20))
    wait_picture(c, lambda i: len(shop.pixels(i, TRADE_MONEY)) < 10, "the trade stayed open", 20)


def sort(c, server):
    step("the sort button, yes: the bag ends as the Python planner lays it out")
    before = server_bag(server)
    kinds = {v: k for v, k in KINDS.items()}
    want = sort_planner.layout(180, before, kinds)
    if want is None:
        fail("the planner finds no room")
    image = c.grab()
    button = inv.spots(image, SORT_BUTTON)
    if not button:
        fail("no sort button")
    start = len(server.seen)
    world.click(c, *inv.middle(button))
    asked = wait_picture(c, lambda i: len(shop.runs(shop.pixels(i, shop.BUTTON))) > 200,
                         "no question after the sort button", 20)
    c.keep(asked, "sort_question")
    answers = shop.runs(shop.pixels(asked, shop.BUTTON))
    x0, _, x1, _ = shop.bounds(answers)
    world.click(c, *shop.centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    server.expect("chat /click_sort_items", soon(20))

    def settled():
        return server_bag(server) == want

    deadline = soon(90)
    while not settled():
        if time.monotonic() > deadline:
            fail("the bag never reached the planner's layout: %s, not %s"
                 % (server_bag(server), want))
        time.sleep(0.1)
    moves = [l for l in server.seen[start:] if l.startswith("move ") or l.startswith("refused move")]
    step("  %d moves: %s" % (len(moves), ", ".join(l[5:] for l in moves)))
    for line in moves:
        if not line.endswith(" 0"):
            fail("a sort move carried a count: %s" % line)
    c.keep(c.grab(), "sorted")


def no_password_anywhere(c, before, trace):
    step("no file of the program's folder, nor its trace, holds the password")
    text = open(trace, "rb").read().decode("latin-1")
    for word in (PASSWORD_DIGITS, NEW_PASSWORD):
        after = file_counts(c.data, word)
        grown = [p for p, n in after.items() if n > before[word].get(p, 0)]
        if grown:
            fail("the password %s is in %s" % (word, grown))
        packets = "\n".join(l for l in text.splitlines() if "HEADER_" in l).lower()
        if " ".join("%02x" % ord(ch) for ch in word) in packets or word in packets:
            fail("the trace holds the password %s" % word)
    if not re.search(r"send HEADER_CG_CHAT.*( \*\*){4} 00", text):
        fail("the trace has no masked password line")


def run(program, server_program, root, models, shots):
    os.environ["R6M_LOG_PIECES"] = "1"
    trace = os.path.join(shots, "trace.txt")
    os.environ["R6M_E2E_STDERR"] = trace
    os.environ["R6NET_TRACE_HEX"] = "1"

    def steps(c, server):
        world.place(c, server)
        give(server)
        c.key("i")
        image = wait_picture(c, lambda i: len(inv.spots(i, inv.POTION_COLOUR)) > 30 and
                             len(inv.spots(i, inv.BELT_COLOUR)) > 30,
                             "the inventory never showed page I", 30)
        c.keep(image, "inventory_open")
        grid = Grid(image)
        before = storage(c, server, grid)
        split(c, server, grid)
        step("the storage's close button: the storage closes")
        shown = c.grab()
        close = shop.runs(shop.pixels(shown, shop.BUTTON, (0, 0, shown.size[0] // 2, shown.size[1])), 5)
        if not close:
            fail("no storage buttons")
        lowest = max(y for _, y in close)
        world.click(c, *shop.centre([(x, y) for x, y in close if y > lowest - 8]))
        server.expect("chat /safebox_close", soon(20))
        trade(c, server, grid)
        sort(c, server)
        no_password_anywhere(c, before, trace)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS,
                       lambda packed: write(packed, models), steps)


if __name__ == "__main__":
    world_session.main(run)
