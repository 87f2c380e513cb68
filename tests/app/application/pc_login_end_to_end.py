#!/usr/bin/python3
"""The desktop look of the pre-game screens from test-written layout files,
as a new user would see it, with the real program under an X server (its own xvfb-run when
there is no display) against the scripted game server program.

The package is the login script's (kit_client) with the five layouts ("loginwindow",
"popupdialog", "selectempirewindow", "selectcharacterwindow", "createcharacterwindow")
whose boards, fields and buttons are flat-coloured bars and flat sprites, so that a pixel
says which element it is; the layouts' scale is read from the server board's extent on
the screen. The account has no empire yet and one character.

1. The server list shows the layout's board and the two lists, the chosen rows lit, the
   channels' load words in their colours; the second server and its second channel are
   picked by their rows and accepted ("server.txt").
2. The login screen shows its boards (the server board gone); the account is typed into the
   layout's fields, the password as stars. The server refuses: the refusal shows in the
   popup layout, centred, whose OK closes it.
3. The next login (an account without an empire) shows the empire choice from its layout
   over the tiled pattern, the shown empire's banner fading in; choosing leads to the
   selection: the used slot and the free ones, the stat gauges' slots, the description's
   page buttons and its next page. Create leads to the creation (the account has its empire
   now): the class radios, the shaman chosen, a name typed and created; the selection shows
   two used slots.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: pc_login_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import Client, fail, package, step  # noqa: E402

USER, PASSWORD = "viajero", "Clave-9x7q"
TOOLS = ("xdotool",)

SERVER_BOARD = (20, 120, 60)
LIST = (30, 30, 30)
LOGIN_BOARD = (120, 40, 120)
CONNECT_BOARD = (40, 70, 150)
FIELD = (10, 10, 60)
BUTTON = (200, 120, 20)
EXIT = (150, 20, 20)
POPUP = (60, 60, 160)
OK = (220, 200, 40)
LIT = (0, 80, 255)  # the chosen row's tint, 35 % over the list


def colour_value(rgb):
    return str(0xFF000000 | rgb[0] << 16 | rgb[1] << 8 | rgb[2])


def line(depth, name, kind, box, **values):
    t = "%d\t%s\t%s\t%s" % (depth, name, kind, " ".join("%g" % v for v in box))
    for key, value in values.items():
        t += "\t%s=%s" % (key, value)
    return t + "\n"


def bar(depth, name, box, rgb):
    return line(depth, name, "bar", box, color=colour_value(rgb))


# Design boxes of the elements the screens press; all within the smallest desktop screen.
SERVER_LIST = (120, 100, 300, 360)
CHANNEL_LIST = (480, 100, 300, 360)
ACCEPT = (200, 480, 160, 40)
ID_FIELD = (200, 170, 400, 30)
PASSWORD_FIELD = (200, 220, 400, 30)

LOGIN_WINDOW = (
    line(0, "bg", "image", (0, 0, 1920, 1080))
    + bar(0, "ServerBoard", (100, 50, 720, 500), SERVER_BOARD)
    + bar(1, "ServerList", SERVER_LIST, LIST)
    + bar(1, "ChannelList", CHANNEL_LIST, LIST)
    + bar(1, "ServerSelectButton", ACCEPT, BUTTON)
    + bar(1, "ServerExitButton", (500, 480, 160, 40), EXIT)
    + bar(0, "ConnectBoard", (100, 60, 720, 60), CONNECT_BOARD)
    + line(1, "ConnectName", "text", (120, 80, 300, 20))
    + bar(1, "SelectConnectButton", (600, 70, 120, 40), BUTTON)
    + bar(0, "LoginBoard", (100, 140, 720, 240), LOGIN_BOARD)
    + bar(1, "ID_EditLine", ID_FIELD, FIELD)
    + bar(1, "Password_EditLine", PASSWORD_FIELD, FIELD)
    + bar(1, "LoginButton", (200, 300, 150, 40), BUTTON)
    + bar(1, "LoginExitButton", (400, 300, 150, 40), EXIT)
    + bar(0, "BoardLenguaje", (100, 400, 720, 100), CONNECT_BOARD)
    + line(1, "Lenguaje_en", "image", (120, 430, 32, 32)))
SLOT, FREE = (90, 140, 90), (70, 70, 70)
ATLAS, PATTERN, LINES = (30, 60, 30), (60, 50, 40), (90, 80, 50)
BANNERS = ((200, 40, 40), (210, 210, 40), (40, 40, 210))
RADIO_UP, RADIO_DOWN = (100, 100, 140), (240, 160, 60)
GAUGE, GAUGE_SLOT = (230, 30, 30), (20, 20, 20)

EMPIRE_WINDOW = (
    bar(0, "Atlas", (300, 60, 400, 300), ATLAS)
    + line(0, "EmpireArea_A", "text", (310, 70, 10, 10))
    + line(0, "EmpireArea_C", "text", (500, 250, 10, 10))
    + line(0, "EmpireAreaFlag_A", "text", (320, 80, 10, 10))
    + line(0, "EmpireAreaFlag_C", "text", (520, 260, 10, 10))
    + line(0, "EmpireFlag_A", "text", (720, 60, 100, 150))
    + bar(0, "text_board", (720, 230, 300, 100), LIST)
    + bar(0, "select_button", (720, 380, 140, 40), BUTTON)
    + bar(0, "exit_button", (880, 380, 140, 40), EXIT))
SELECT_WINDOW = (
    bar(0, "text_board", (300, 100, 400, 200), LIST)
    + bar(0, "prev_button", (300, 310, 60, 30), EXIT)
    + bar(0, "next_button", (640, 310, 60, 30), BUTTON)
    + bar(0, "start_button", (300, 500, 140, 40), BUTTON)
    + bar(0, "create_button", (460, 500, 140, 40), OK)
    + bar(0, "exit_button", (620, 500, 140, 40), EXIT)
    + "".join(line(0, p + "_gauge", "bar", (750, 100 + 30 * i, 120, 7))
              for i, p in enumerate(("hth", "int", "str", "dex")))
    + "".join(bar(0, "CharacterSlot_%d" % j, (20, 20 + 70 * j, 250, 60), SLOT)
              + bar(0, "NoneButton_%d" % j, (20, 20 + 70 * j, 250, 60), FREE)
              + line(0, "CharacterFace_%d" % j, "image", (25, 25 + 70 * j, 40, 40)) for j in range(5)))
RADIOS = ("WARRIOR", "ASSASSIN", "VAEL", "SHAMAN")
CREATE_WINDOW = (
    bar(0, "text_board", (300, 100, 400, 200), LIST)
    + bar(0, "character_name_slot", (300, 320, 300, 30), FIELD)
    + bar(0, "create_button", (300, 500, 140, 40), OK)
    + bar(0, "cancel_button", (460, 500, 140, 40), EXIT)
    + "".join(line(0, name, "radio_button", (20 + 70 * k, 20, 60, 30), default_image="pc/radio_up",
                   down_image="pc/radio_down", over_image="pc/radio_up") for k, name in enumerate(RADIOS)))
SPRITES = ([("pc/radio_up", 60, 30, RADIO_UP), ("pc/radio_down", 60, 30, RADIO_DOWN),
            ("intro/pattern/background_pattern", 32, 32, PATTERN),
            ("intro/pattern/line_pattern", 32, 32, LINES),
            ("pattern/gauge_slot_left", 16, 7, GAUGE_SLOT),
            ("pattern/gauge_slot_center", 16, 7, GAUGE_SLOT),
            ("pattern/gauge_slot_right", 16, 7, GAUGE_SLOT)]
           + [("pattern/gauge_" + c, 16, 7, GAUGE) for c in ("red", "pink", "purple", "blue")]
           + [("intro/empire/empirearea_" + e, 60, 50, BANNERS[i]) for i, e in enumerate("abc")]
           + [("intro/empire/empireareaflag_" + e, 16, 16, BANNERS[i]) for i, e in enumerate("abc")]
           + [("intro/empire/empireflag_" + e, 100, 150, BANNERS[i]) for i, e in enumerate("abc")])

POPUP_DIALOG = (bar(0, "popup", (0, 0, 280, 105), POPUP)
                + line(1, "message", "text", (20, 20, 240, 20))
                + bar(1, "accept", (100, 60, 80, 30), OK))


def write_layouts(packed):
    folder = os.path.join(packed, "ui", "pc", "layouts")
    os.makedirs(folder, exist_ok=True)
    for name, text in (("loginwindow", LOGIN_WINDOW), ("popupdialog", POPUP_DIALOG),
                       ("selectempirewindow", EMPIRE_WINDOW), ("selectcharacterwindow", SELECT_WINDOW),
                       ("createcharacterwindow", CREATE_WINDOW)):
        with open(os.path.join(folder, name + ".txt"), "w", encoding="utf-8") as f:
            f.write(text)
    kit_client.flat_sprites(packed, "pcflat", SPRITES)
    for job in ("warrior", "assassin", "vael", "shaman"):
        with open(os.path.join(packed, "ui", "pc", "jobdesc_%s.txt" % job), "w") as f:
            f.write("Primera pagina[ENTER]de la clase[WAIT]Segunda pagina")


def near(got, want, slack=14):
    return all(abs(a - b) <= slack for a, b in zip(got, want))


def count(image, box, test):
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    n = 0
    for y in range(max(y0, 0), min(y1, image.height)):
        for x in range(max(x0, 0), min(x1, image.width)):
            if test(image.getpixel((x, y))):
                n += 1
    return n


class Layout:
    """Design units to window pixels, from where the server board shows."""

    def __init__(self, image):
        xs, ys = [], []
        step_ = 4
        for y in range(0, image.height, step_):
            for x in range(0, image.width, step_):
                if near(image.getpixel((x, y)), SERVER_BOARD, 6):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            fail("no server board on the screen")
        self.s = (max(xs) - min(xs) + step_) / 720.0
        if abs(min(xs) - 100 * self.s) > 2 * step_:
            fail("the server board starts at %d, not at 100 design units (scale %.3f)" % (min(xs), self.s))

    def at(self, x, y):
        return (x * self.s, y * self.s)

    def box(self, x, y, w, h, inset=3):
        s = self.s
        return (x * s + inset, y * s + inset, (x + w) * s - inset, (y + h) * s - inset)


def wait_until(c, test, what, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        image = c.grab()
        if test(image):
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail(what)
        time.sleep(0.05)


def row(layout, area, i):
    """The middle of list row i (18 units high) of a list's design box."""
    return layout.at(area[0] + 40, area[1] + 18 * i + 9)


def lit(image, layout, area, i):
    x, y = row(layout, area, i)
    return not near(image.getpixel((int(x), int(y))), LIST, 8)


def server_list(c, server):
    step("1. the server list in the layout's look")
    image = wait_until(c, lambda i: count(i, (0, 0, i.width, i.height, ), lambda p: near(p, SERVER_BOARD, 6))
                       > 2000, "the server list's board never showed")
    layout = Layout(image)
    server.expect("channels " + server.settings["game_port"], time.monotonic() + 30)
    # The first server and channel are lit, the others not; the loads in their colours.
    image = wait_until(c, lambda i: lit(i, layout, SERVER_LIST, 0) and not lit(i, layout, SERVER_LIST, 1)
                       and count(i, layout.box(*CHANNEL_LIST[:2], CHANNEL_LIST[2], 18),
                                 lambda p: p[1] > 200 and p[0] < 60 and p[2] < 60) > 5,
                       "the chosen rows or the first channel's load never showed")
    second = layout.box(CHANNEL_LIST[0], CHANNEL_LIST[1] + 18, CHANNEL_LIST[2], 18)
    if count(image, second, lambda p: p[0] > 200 and 150 < p[1] < 215 and p[2] < 60) < 5:
        c.keep(image, "failed")
        fail("the second channel's load is not drawn in its colour")
    c.keep(image, "pc_server_list")
    c.click_pixel(*row(layout, SERVER_LIST, 1))
    wait_until(c, lambda i: lit(i, layout, SERVER_LIST, 1) and not lit(i, layout, SERVER_LIST, 0),
               "the second server was not chosen")
    server.expect("channels " + server.settings["game_port"], time.monotonic() + 30)
    c.click_pixel(*row(layout, CHANNEL_LIST, 1))
    wait_until(c, lambda i: lit(i, layout, CHANNEL_LIST, 1), "the second channel was not chosen")
    c.click_pixel(*layout.at(ACCEPT[0] + ACCEPT[2] / 2, ACCEPT[1] + ACCEPT[3] / 2))
    c.wait_file("server.txt", b"1 1\n")
    return layout


def login(c, server, layout):
    step("2. the login screen: typed fields, a refusal in the popup and its OK")
    image = wait_until(c, lambda i: near(i.getpixel(tuple(int(v) for v in layout.at(150, 360))), LOGIN_BOARD, 8)
                       and not near(i.getpixel(tuple(int(v) for v in layout.at(110, 530))), SERVER_BOARD, 8),
                       "the login boards never replaced the server board")
    c.click_pixel(*layout.at(ID_FIELD[0] + 100, ID_FIELD[1] + 15))
    c.type(USER)
    c.click_pixel(*layout.at(PASSWORD_FIELD[0] + 100, PASSWORD_FIELD[1] + 15))
    c.type(PASSWORD)
    white = lambda p: min(p) > 140  # noqa: E731
    image = wait_until(c, lambda i: count(i, layout.box(*PASSWORD_FIELD), white) > 8 and
                       count(i, layout.box(*ID_FIELD), white) > 8, "the typed fields never showed")
    c.keep(image, "pc_login_typed")
    server.order("refuse BLOCK")
    server.expect("set refuse", time.monotonic() + 30)
    c.key("Return")
    server.expect("refusal BLOCK", time.monotonic() + 30)
    s = layout.s
    left, top = (c.width - 280 * s) / 2, (c.height - 105 * s) / 2
    ok = (left + 140 * s, top + 75 * s)
    image = wait_until(c, lambda i: near(i.getpixel((int(left + 10 * s), int(top + 10 * s))), POPUP, 8) and
                       near(i.getpixel(tuple(int(v) for v in ok)), OK, 8), "the refusal's popup never showed")
    c.keep(image, "pc_login_refused")
    c.click_pixel(*ok)
    wait_until(c, lambda i: not near(i.getpixel((int(left + 10 * s), int(top + 10 * s))), POPUP, 8),
               "the popup's OK did not close it")


def pixel(image, layout, x, y):
    return image.getpixel(tuple(int(v) for v in layout.at(x, y)))


def empire_choice(c, server, layout, what, shot):
    image = wait_until(c, lambda i: near(pixel(i, layout, 310, 340), ATLAS, 8)
                       and near(pixel(i, layout, 5, 100), PATTERN, 8)
                       and near(pixel(i, layout, 5, 5), LINES, 8), what + ": the empire choice never showed")
    # The shown empire's banner fades in over the others in the banner box.
    image = wait_until(c, lambda i: any(near(pixel(i, layout, 770, 135), b, 10) for b in BANNERS),
                       what + ": no banner faded in")
    c.keep(image, shot)
    shown = [k for k, b in enumerate(BANNERS) if near(pixel(image, layout, 770, 135), b, 10)][0] + 1
    c.click_pixel(*layout.at(790, 400))
    server.expect("empire %d" % shown, time.monotonic() + 30)


def select_checks(i, layout, used):
    for j in range(4):
        if not near(pixel(i, layout, 240, 25 + 70 * j), SLOT if j < used else FREE, 8):
            return False
    return True


def pre_game(c, server, layout):
    step("3. the empire choice, the selection and the creation from their layouts")
    c.click_pixel(*layout.at(PASSWORD_FIELD[0] + 100, PASSWORD_FIELD[1] + 15))
    c.key("Return")
    server.expect("login " + USER, time.monotonic() + 60)
    empire_choice(c, server, layout, "a new account", "pc_empire")
    # One character: its slot, three free ones, the gauges and both page buttons.
    image = wait_until(c, lambda i: select_checks(i, layout, 1)
                       and near(pixel(i, layout, 670, 325), BUTTON, 8)
                       and near(pixel(i, layout, 330, 325), EXIT, 8)
                       and near(pixel(i, layout, 770, 103), GAUGE_SLOT, 10), "the selection never showed")
    c.keep(image, "pc_select")
    # The next page: one line where the first page had two.
    second_line = layout.box(300, 122, 400, 14, inset=0)
    light = lambda p: min(p) > 140  # noqa: E731
    if count(image, second_line, light) < 5:
        c.keep(image, "failed")
        fail("the description's first page has no second line")
    c.click_pixel(*layout.at(670, 325))
    wait_until(c, lambda i: count(i, second_line, light) == 0
               and count(i, layout.box(300, 106, 400, 14, inset=0), light) > 5,
               "the next page never showed")
    c.click_pixel(*layout.at(530, 520))
    image = wait_until(c, lambda i: near(pixel(i, layout, 50, 35), RADIO_DOWN, 10)
                       and near(pixel(i, layout, 260, 35), RADIO_UP, 10), "the creation never showed")
    c.click_pixel(*layout.at(260, 35))
    wait_until(c, lambda i: near(pixel(i, layout, 260, 35), RADIO_DOWN, 10)
               and near(pixel(i, layout, 50, 35), RADIO_UP, 10), "the shaman was not chosen")
    c.click_pixel(*layout.at(400, 335))
    c.type("Cardo")
    image = wait_until(c, lambda i: count(i, layout.box(300, 320, 300, 30), lambda p: min(p) > 140) > 8,
                       "the typed name never showed")
    c.keep(image, "pc_create")
    c.click_pixel(*layout.at(370, 520))
    server.expect("created Cardo 1", time.monotonic() + 30)
    image = wait_until(c, lambda i: select_checks(i, layout, 2), "the selection never showed two slots")
    c.keep(image, "pc_select_two")


def main():
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(TOOLS, "xdotool")
    with kit_client.work_and_shots(sys.argv) as (root, shots):
        os.makedirs(os.path.join(root, "packed", "config"))
        server = client_into_game.Server(server_program, os.path.join(root, "packed", "config", "profile"),
                                         PASSWORD, ("--empire", "0", "--characters", "1"))
        try:
            packed = package(root, server.settings, None)
            write_layouts(packed)
            c = Client(program, packed, os.path.join(root, "data"), shots)
            try:
                layout = server_list(c, server)
                login(c, server, layout)
                pre_game(c, server, layout)
                c.quit_request()
            finally:
                c.kill()
            print("ok (server saw: %s)" % "; ".join(server.seen))
        except SystemExit:
            kit_client.show_last_log()
            raise
        finally:
            server.end()


if __name__ == "__main__":
    main()
