#!/usr/bin/python3
"""Chat as a new user meets it, with the real program under an X server (its own xvfb-run
when there is no display) against the scripted game server program, which sends each
"say TYPE VID TEXT" and "notice TEXT" of its standard input as a chat line.

The package and the world are those of world_end_to_end.py (automatic login, the vale).

1. An NPC in view talks: a bubble stands over it.
2. A party line, a guild line with an item link and a notice arrive; Enter opens the chat
   panel, which shows the party and guild lines in their colours; the ticker runs.
3. "/a 1" and "hola ñ" typed and sent with Enter reach the server as code page 1252 bytes.
4. The panel's log button opens the log with the lines; its party tab keeps the party line.
5. Back on the all tab, a click on the guild line's linked item shows the item's card above
   the line; a click on the log's title bar dismisses it.
6. After a restart "commands.txt" in the private folder holds "/a 1".
Screenshots go into the folder named as the third argument, else a temporary one.

usage: chat_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, wait_picture  # noqa: E402
import kit_client  # noqa: E402
from kit_client import Client, fail, near, step  # noqa: E402
import client_into_game  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

NPC = 950
# Flat classic sprites of the chat windows, each its own colour.
TAB, TAB_ON, LOG_BUTTON = (40, 40, 200), (200, 40, 200), (220, 120, 0)
# The item card's thin panel in its own colour (drawn a little see-through).
CARD = (130, 250, 250)
SPRITES = [("public/xsmall_button_01", 44, 18, TAB), ("public/xsmall_button_03", 44, 18, TAB_ON),
           ("game/taskbar/open_chat_log_button_01", 18, 16, LOG_BUTTON),
           ("public/close_button_01", 14, 14, (200, 200, 200))]
LINK = " |cffffc700|Hitem:13:1|h[Espada]|h|r"


def count(image, test, box):
    """Pixels of the box that pass `test`."""
    x0, y0, x1, y1 = box
    return sum(test(image.getpixel((x, y))) for y in range(y0, y1) for x in range(x0, x1))


def party(p):
    return p[0] < 90 and p[1] > 190 and p[2] > 170


def guild(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 150


def gold(p):
    """The link's colour, 0xFFC700 (thin letters seldom reach it whole), apart from the
    guild line's yellow by its hue."""
    return p[0] > 140 and p[2] < 30 and 0.65 < p[1] / p[0] < 0.88


def card(p):
    return 95 < p[0] < 175 and p[1] > 200 and p[2] > 200


def white(p):
    return min(p) > 200


def changed(a, b, box):
    x0, y0, x1, y1 = box
    return sum(a.getpixel((x, y)) != b.getpixel((x, y))
               for y in range(y0, y1, 2) for x in range(x0, x1, 2))


def npc_talks(c, server):
    step("an NPC in view talks: a bubble stands over it")
    x, y = scene.VALE_PLACE
    # The camera looks along -y: the NPC stands ahead of the character.
    server.order("npc %d %d %d %d" % (NPC, scene.NPC_RACE, x - 120, y - 1200))
    server.expect("npc %d" % NPC, soon(30))
    before = c.grab()
    w, h = before.size
    upper = (w // 3, h // 8, w * 2 // 3, h // 2)
    server.order("say TALKING %d Bienvenido, viajero" % NPC)
    server.expect("said TALKING %d" % NPC, soon(30))
    # The scene stands still: what changes above the character is the bubble's text.
    image = wait_picture(c, lambda i: count(i, white, upper) > 20 and changed(before, i, upper) > 20,
                         "no bubble over the NPC after its line", 10)
    c.keep(image, "chat_bubble")


def lines_arrive(c, server):
    step("a party line, a guild line with an item link and a notice; Enter opens the panel")
    server.order("say PARTY 0 Ana : hola grupo")
    server.expect("said PARTY 0", soon(30))
    server.order("say GUILD 0 Bo : mira" + LINK)
    server.expect("said GUILD 0", soon(30))
    server.order("notice Bienvenidos al valle")
    server.expect("said NOTICE 0", soon(30))
    c.key("Return")
    w, h = c.width, c.height
    lower = (0, h // 3, w, h)
    image = wait_picture(c, lambda i: count(i, party, lower) > 10 and count(i, guild, lower) > 10,
                         "the chat panel shows no party and guild lines", 30)
    c.keep(image, "chat_panel")


def typed_lines(c, server):
    step("\"/a 1\" and \"hola ñ\" reach the server as 1252 bytes")
    c.type("/a 1")
    c.key("Return")
    server.expect("chat /a 1", soon(30))
    # A command closes the line: Enter opens it again. The server's lines keep the
    # client's bytes; xdotool may lose a mapped character on a loaded machine, and the
    # line is then typed again.
    c.key("Return")
    client_into_game.send_typed(server, c.window, "hola ñ", soon(40))
    if client_into_game.chat_event("hola ñ") != "chat hola \udcf1":
        fail("the expected bytes are not 1252's")
    c.wait_file("commands.txt", b"/a 1\n", 30)


def runs(image, colour, y):
    """The runs of the colour along row y: (x0, x1) pairs, left first."""
    found, x, width = [], 0, image.size[0]
    while x < width:
        if near(image.getpixel((x, y)), colour, 6):
            start = x
            while x < width and near(image.getpixel((x, y)), colour, 6):
                x += 1
            if x - start >= 6:
                found.append((start, x))
        x += 1
    return found


def tabs(image):
    """The log's seven tabs: the (x0, x1, y) of each, left first, on the row with most of
    them; empty unless seven are seen."""
    _, height = image.size
    for y in range(0, height * 2 // 3, 2):
        row = sorted(runs(image, TAB, y) + runs(image, TAB_ON, y))
        if len(row) == 7:
            return [(x0, x1, y) for x0, x1 in row]
    return []


def button(image, colour):
    """The centre of the first run of the colour from the bottom up, or None."""
    _, height = image.size
    for y in range(height - 1, height // 2, -2):
        row = runs(image, colour, y)
        if row:
            return ((row[0][0] + row[0][1]) // 2, y)
    return None


def chat_log(c, server):
    step("the panel's log button opens the log; the party tab keeps the party line alone")
    w, h = c.width, c.height
    image = wait_picture(c, lambda i: button(i, LOG_BUTTON) is not None,
                         "the chat panel shows no log button", 30)
    c.click_pixel(*button(image, LOG_BUTTON))
    image = wait_picture(c, lambda i: len(tabs(i)) == 7, "the chat log did not open", 30)
    found = tabs(image)
    # The log's lines lie below its tabs and above the typing bar (the panel shows none).
    body = (found[0][0], found[0][2], found[6][1] + 100, h - 90)
    image = wait_picture(c, lambda i: count(i, party, body) > 10 and count(i, guild, body) > 10,
                         "the chat log shows no party and guild lines", 30)
    c.keep(image, "chat_log")
    x0, x1, y = found[2]
    c.click_pixel((x0 + x1) // 2, y)
    image = wait_picture(c, lambda i: count(i, party, body) > 10 and count(i, guild, body) == 0,
                         "the party tab did not keep the party line alone", 30)
    c.keep(image, "chat_log_party")
    return found, body


def link_card(c, found, body):
    step("a click on the linked item shows its card; a click elsewhere dismisses it")
    x0, x1, y = found[0]
    c.click_pixel((x0 + x1) // 2, y)
    image = wait_picture(c, lambda i: count(i, gold, body) > 10,
                         "the all tab did not bring the linked line back", 30)
    bx0, by0, bx1, by1 = body
    points = [(x, y) for y in range(by0, by1) for x in range(bx0, bx1)
              if gold(image.getpixel((x, y)))]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    link = ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
    w, h = c.width, c.height
    screen = (0, 0, w, h)
    if count(image, card, screen) > 0:
        fail("the item card's colour shows before the click")
    c.click_pixel(*link)
    image = wait_picture(c, lambda i: count(i, card, screen) > 300,
                         "no item card after the click on the link", 30)
    c.keep(image, "chat_link_card")
    above = (0, 0, w, link[1])
    if count(image, card, above) < count(image, card, screen) * 0.9:
        fail("the item card does not stand above the clicked line")
    # The log's title row, right of the tabs' start and above them.
    c.click_pixel(found[3][0], max(found[3][2] - 14, 1))
    image = wait_picture(c, lambda i: count(i, card, screen) == 0,
                         "the item card stayed after a click elsewhere", 30)
    c.keep(image, "chat_link_card_dismissed")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        kit_client.flat_sprites(packed, "chat_e2e", SPRITES)
        from PIL import Image
        Image.new("RGBA", (64, 64), CARD + (255,)).save(
            os.path.join(packed, "ui", "hud", "win_panel_thin.png"))
        with open(os.path.join(packed, "ui", "locale_game.txt"), "a") as f:
            for key, text in (("CHAT_NORMAL", "Normal"), ("CHAT_PARTY", "Grupo"),
                              ("CHAT_GUILD", "Gremio"), ("CHAT_SHOUT", "Grito"),
                              ("CHAT_INFORMATION", "Info"), ("CHAT_NOTICE", "Aviso"),
                              ("CHAT_ALL", "Todo"), ("CHAT_LOG_TITLE", "Registro")):
                f.write("%s\t%s\n" % (key, text))

    def steps(c, server):
        step("into the game by automatic login, placed in the vale")
        world.loading_map(c, server)
        world.in_the_vale(c, server)
        npc_talks(c, server)
        lines_arrive(c, server)
        typed_lines(c, server)
        found, body = chat_log(c, server)
        link_card(c, found, body)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)
    step("after a restart \"commands.txt\" still holds \"/a 1\"")
    data = os.path.join(root, "data")
    path = os.path.join(data, "Private", "commands.txt")
    if open(path, "rb").read() != b"/a 1\n":
        fail("commands.txt holds %r" % open(path, "rb").read())
    packed = os.path.join(root, "packed")
    again = Client(program, packed, data, shots)
    try:
        again.wait_log("renderer: ", 30)
        if open(path, "rb").read() != b"/a 1\n":
            fail("commands.txt changed on the start: %r" % open(path, "rb").read())
        again.quit_request()
    finally:
        again.kill()


if __name__ == "__main__":
    world_session.main(run)
