#!/usr/bin/python3
"""The windows that take their look from desktop layout files, as a new user sees them, with
the real program under an X server (its own xvfb-run when there is no display) against the
scripted game server.

The package is the character script's (world, taskbar and the skills' pictures) with layout
files for the character window, the options window's pages and the character selection,
each drawing flat-coloured sprites and coloured bars, so that a pixel says which element it
is. One program start covers the world and the way back to the selection:

1. The taskbar's character button opens the character window in its layout's look: its
   tab picture, coloured band and four "+" buttons where the layout puts them, at the
   window's default place; the classic look's tab strip is nowhere.
2. On the skills page a skill icon dragged off its slot follows the pointer while the
   button is held: the skill's current picture, not the grade picture its slot shows.
3. Escape closes the window; a second Escape opens the system menu in its layout's look,
   centred above the taskbar's strip.
4. Its game-options button opens the game options: three tabs, the game tab's two
   categories and the scroll bar over the general page's long content.
5. A press on the mob-level toggle (drawn pressed: mob levels show by default) lands in
   "settings.txt" as "mob_level 0", and the toggle is drawn released. The graphics tab
   then shows four categories and, its page being short, no scroll bar.
6. The menu's change-character button leads to the selection, which takes its look from
   the "selectcharacterwindow" layout (its full-screen bar) in place of the kit look; the
   empire backdrops stay away with one select layout alone.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: desktop_layouts_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character_end_to_end as character  # noqa: E402
from character_end_to_end import area, centre, click_until_shown, mask  # noqa: E402
import characters_end_to_end as characters  # noqa: E402
from combat_end_to_end import soon, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import world_session  # noqa: E402
import kit_client  # noqa: E402
from kit_client import fail, step  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402
import x_client  # noqa: E402

# --- the art ---------------------------------------------------------------

PC_TABS = [(210, 30, 30), (30, 90, 210), (210, 210, 30), (30, 210, 120)]
PLUS = (240, 140, 200)
CHARACTER_BAND = (64, 224, 208)  # a bar of the character page
SKILL_BAND = (224, 112, 32)      # a bar of the skills page
CURRENT_ICON = (200, 255, 0)     # the first skill's current picture (the carried one)
GRADE_ICON = character.SKILL_ICONS["sword_spin"][0]  # its first grade's picture (the slot's)
MENU_BACK = (30, 90, 60)
MENU_BUTTON, GAME_BUTTON, CHANGE_BUTTON = (150, 150, 160), (250, 200, 120), (120, 200, 250)
TAB_ON, TAB_OFF = (255, 210, 60), (110, 90, 60)
OPTIONS_BG = (36, 36, 44)
CATEGORY_ON, CATEGORY_OFF = (60, 180, 255), (70, 80, 100)
TRACK, THUMB = (20, 200, 20), (250, 100, 150)
TOGGLE_OFF, TOGGLE_ON, CHOICE = (90, 90, 200), (0, 230, 120), (100, 100, 100)
SELECT_LAYOUT = (0, 255, 0)      # the selection layout's bar over the whole screen
BACKDROP = (240, 0, 240)         # the empire backdrops: not drawn with one layout alone

# Sprite name, size and colour.
SPRITES = [("desk/tab%d" % (k + 1), 253, 33, PC_TABS[k]) for k in range(4)] + [
    ("desk/plus", 14, 14, PLUS), ("desk/menu_button", 160, 22, MENU_BUTTON),
    ("desk/game_button", 160, 22, GAME_BUTTON), ("desk/change_button", 160, 22, CHANGE_BUTTON),
    ("desk/toggle_off", 60, 22, TOGGLE_OFF), ("desk/toggle_on", 60, 22, TOGGLE_ON),
    ("desk/choice", 60, 22, CHOICE)]
# The options window's pictures, by name under "ui/gameoption/".
PICTURES = {"first_title_0": TAB_OFF, "middle_title_0": TAB_OFF, "end_title_0": TAB_OFF,
            "first_title_2": TAB_ON, "middle_title_2": TAB_ON, "end_title_2": TAB_ON,
            "bg": OPTIONS_BG, "category_0": CATEGORY_OFF, "category_2": CATEGORY_ON,
            "scrollbar/scroll_top": TRACK, "scrollbar/scroll_mid": TRACK,
            "scrollbar/scroll_bottom": TRACK, "scrollbar/scrollbar_top": THUMB,
            "scrollbar/scrollbar_scale": THUMB, "scrollbar/scrollbar_mid": THUMB,
            "scrollbar/scrollbar_bottom": THUMB}


def line(depth, name, kind, box, *attributes):
    return "\t".join([str(depth), name, kind, " ".join(str(v) for v in box)] +
                     list(attributes)) + "\n"


def colour_value(rgb):
    """An opaque colour as the layouts write it: 0xAARRGGBB in decimal."""
    return "color=%d" % (0xFF000000 | rgb[0] << 16 | rgb[1] << 8 | rgb[2])


# The stat rows' "+" buttons, 23 units apart from 130 down, at x 94.
PLUS_AT = [(94, 130 + 23 * i) for i in range(4)]
BAND_AT = {"character": (20, 40, 213, 10), "skill": (20, 44, 213, 10)}
SLOT_AT = (17, 66)  # the skills' first slot; rows 36 units apart, grade columns 37


def character_layout():
    t = line(0, "Board", "board", (0, 0, 253, 405))
    t += line(1, "Character_TitleBar", "titlebar", (61, 7, 185, 23))
    for title in ("Skill_TitleBar", "Emoticon_TitleBar", "Quest_TitleBar"):
        t += line(1, title, "titlebar", (8, 7, 238, 23))
    for k in range(4):
        t += line(1, "Tab_0%d" % (k + 1), "image", (0, 372, 253, 33), "image=desk/tab%d" % (k + 1))
    for k, box in enumerate([(6, 377, 53, 27), (61, 377, 67, 27), (130, 377, 61, 27),
                             (192, 377, 55, 27)]):
        t += line(1, "Tab_Button_0%d" % (k + 1), "button", box)
    t += line(1, "Character_Page", "window", (0, 30, 253, 340))
    t += line(2, "Character_Band", "bar", BAND_AT["character"], colour_value(CHARACTER_BAND))
    t += line(2, "Character_Name", "text", (150, 34, 90, 18))
    t += line(2, "Level_Value", "text", (12, 80, 40, 16))
    for i, stat in enumerate(("HTH", "INT", "STR", "DEX")):
        x, y = PLUS_AT[i]
        t += line(2, stat + "_IMG", "window", (20, y, 30, 18))
        t += line(2, stat + "_Value", "text", (53, y, 38, 18))
        t += line(2, stat + "_Plus", "button", (x, y, 14, 14), "default_image=desk/plus")
    t += line(1, "Skill_Page", "window", (0, 30, 253, 340))
    t += line(2, "Skill_Band", "bar", BAND_AT["skill"], colour_value(SKILL_BAND))
    t += line(2, "Active_Skill_Group_Name", "text", (22, 49, 100, 16))
    slots = ";".join("%d,%d,%d,32,32" % (m * 20 + row + 1, 37 * m, 36 * row)
                     for row in range(2) for m in range(3))
    t += line(2, "Skill_Active_Slot", "slot", SLOT_AT + (220, 150), "slot=" + slots)
    t += line(1, "Emoticon_Page", "window", (0, 30, 253, 340))
    t += line(1, "Quest_Page", "image", (0, 30, 253, 340))
    return t


# Button, row and label of the system menu.
MENU_ROWS = {"help_button": (40, "Ayuda"), "mall_button": (66, "Tienda"),
             "change_channel_button": (92, "Cambiar canal"),
             "game_option_button": (150, "Opciones de juego"),
             "change_button": (176, "Cambiar personaje"), "logout_button": (202, "Cerrar sesion"),
             "exit_button": (228, "Salir"), "cancel_button": (280, "Cancelar")}


def menu_layout():
    t = line(0, "board", "board", (0, 0, 200, 318))
    t += line(1, "menu_back", "bar", (6, 30, 188, 280), colour_value(MENU_BACK))
    for name, (y, label) in MENU_ROWS.items():
        image = {"game_option_button": "desk/game_button",
                 "change_button": "desk/change_button"}.get(name, "desk/menu_button")
        t += line(1, name, "button", (20, y, 160, 22), "default_image=" + image, "text=" + label)
    return t


CHOICE_IMAGES = ("default_image=desk/choice", "down_image=desk/choice")
TOGGLE_AT = (17, 80, 60, 22)  # the mob-level toggle in the general page's content


def game_general_layout():
    t = line(0, "window", "window", (0, 0, 300, 400))
    for k, name in enumerate(("pvp_peace", "pvp_revenge", "pvp_guild", "pvp_free")):
        t += line(1, name, "button", (17 + 68 * k, 30, 60, 22), *CHOICE_IMAGES)
    t += line(1, "show_mob_level_button", "button", TOGGLE_AT,
              "default_image=desk/toggle_off", "down_image=desk/toggle_on")
    t += line(1, "mob_level_label", "text", (85, 80, 150, 16), "text=Nivel de monstruos")
    return t


def graphics_general_layout():
    t = line(0, "window", "window", (0, 0, 300, 200))
    t += line(1, "show_damage_on_button", "button", (17, 30, 60, 22), *CHOICE_IMAGES)
    t += line(1, "show_damage_off_button", "button", (85, 30, 60, 22), *CHOICE_IMAGES)
    return t


LAYOUTS = {
    "characterwindow": character_layout(),
    "systemdialog": menu_layout(),
    "systemoptiondialog": line(0, "board", "board", (0, 0, 330, 565)),
    "gameoptiondialog": line(0, "board", "board", (0, 0, 494, 401)),
    "game_option_0_0": game_general_layout(),
    "game_option_1_0": graphics_general_layout(),
    # The selection's desktop look: one bar over the whole screen.
    "selectcharacterwindow": line(0, "board", "bar", (0, 0, 1920, 1080),
                                  colour_value(SELECT_LAYOUT)),
}


def draw_layouts(packed):
    from PIL import Image
    ui = os.path.join(packed, "ui")
    kit_client.flat_sprites(packed, "desk", SPRITES)
    for name, colour in PICTURES.items():
        path = os.path.join(ui, "gameoption", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        Image.new("RGBA", (16, 16), colour + (255,)).save(path)
    current = os.path.join(ui, "skill_hd_v2", "warrior")
    os.makedirs(current)
    Image.new("RGBA", (32, 32), CURRENT_ICON + (255,)).save(
        os.path.join(current, "sword_spin_01.png"))
    backdrops = os.path.join(packed, "icons", "select", "empire", "background")
    os.makedirs(backdrops)
    for empire in ("valkosa", "derrin", "ortel"):
        Image.new("RGB", (64, 36), BACKDROP).save(
            os.path.join(backdrops, "empire_%s.png" % empire))
    layouts = os.path.join(ui, "pc", "layouts")
    os.makedirs(layouts)
    for name, text in LAYOUTS.items():
        with open(os.path.join(layouts, name + ".txt"), "w", encoding="utf-8") as f:
            f.write(text)


# --- the screen ------------------------------------------------------------

def share(image, colour, box, slack=12):
    """The share of the pixels of `box` (x0, y0, x1, y1) near `colour`."""
    box = tuple(int(round(v)) for v in box)
    part = mask(image.crop(box), colour, slack)
    return part.histogram()[255] / max((box[2] - box[0]) * (box[3] - box[1]), 1)


def expect_at(c, image, colour, box, what, least=0.8, slack=12):
    got = share(image, colour, box, slack)
    if got < least:
        c.keep(image, "failed")
        fail("%s: only %.0f %% of %s is %s" % (what, 100 * got, box, colour))


class Place:
    """Design units of a window (its top-left corner and the HUD scale) to screen pixels."""

    def __init__(self, x, y, s):
        self.x, self.y, self.s = x, y, s

    def box(self, dx, dy, w, h, inset=2):
        """The box, shrunk by `inset` pixels on every side against rounding and frames."""
        x, y, s = self.x + dx * self.s, self.y + dy * self.s, self.s
        return (x + inset, y + inset, x + w * s - inset, y + h * s - inset)

    def at(self, dx, dy):
        return (self.x + dx * self.s, self.y + dy * self.s)


# --- the steps -------------------------------------------------------------

def give(server):
    step("the server gives stat points and two skills")
    for order, answer in (("point POINT_STAT 5", "point POINT_STAT 5"),
                          ("skills 1:1:0 2:1:0", "skills 2")):
        server.order(order)
        server.expect(answer, soon(30))


def character_window(c):
    step("1. the taskbar's character button opens the window in its layout's look")
    image = wait_picture(c, lambda i: area(i, character.CHARACTER_BUTTON, 200),
                         "the taskbar's character button never showed", 30)
    if area(image, PC_TABS[0], 2000):
        fail("the character window showed before the click")
    button, _ = area(image, character.CHARACTER_BUTTON, 200)
    # A click is repeated only after a long wait: a second one would close the window.
    image = click_until_shown(c, centre(button), lambda i: area(i, PC_TABS[0], 6000),
                              "the character window never opened in its layout's look",
                              every=8.0)
    (x0, y0, x1, y1), _ = area(image, PC_TABS[0], 6000)
    s = (x1 - x0) / 253.0
    if abs((y1 - y0) - 33 * s) > 2:
        fail("the tab picture is %d x %d pixels, not 253 x 33 units" % (x1 - x0, y1 - y0))
    window = Place(x0, y0 - 372 * s, s)
    # Never moved: 24 units from the left, centred in the height of 398 units.
    want = (24 * s, (c.height - 398 * s) / 2)
    if abs(window.x - want[0]) > 1.5 or abs(window.y - want[1]) > 1.5:
        fail("the window stands at %s, not at its default place %s" % (window.at(0, 0), want))
    expect_at(c, image, CHARACTER_BAND, window.box(*BAND_AT["character"], inset=1),
              "the character page's band")
    for k, (x, y) in enumerate(PLUS_AT):
        expect_at(c, image, PLUS, window.box(x, y, 14, 14), "the \"+\" of stat row %d" % k)
    for colour, what in ((SKILL_BAND, "the skills page's band"), (PC_TABS[1], "tab 2"),
                         (character.TABS[0], "the classic look's tab strip")):
        if area(image, colour, 100):
            fail("%s shows on the character page" % what)
    c.keep(image, "desktop_character_sheet")
    return window


def drag_skill(c, window):
    step("2. a skill icon dragged off the skills page follows the pointer while held")
    image = click_until_shown(c, window.at(61 + 33, 377 + 13),
                              lambda i: share(i, PC_TABS[1], window.box(0, 372, 253, 33)) > 0.8,
                              "the skills page never showed")
    image = wait_picture(c, lambda i: share(i, GRADE_ICON, window.box(*SLOT_AT, 32, 32)) > 0.8,
                         "the first skill's grade picture never showed in its slot", 20)
    expect_at(c, image, SKILL_BAND, window.box(*BAND_AT["skill"], inset=1),
              "the skills page's band")
    second = character.SKILL_ICONS["sword_dash"][0]
    expect_at(c, image, second, window.box(SLOT_AT[0], SLOT_AT[1] + 36, 32, 32),
              "the second skill's grade picture")
    if area(image, CURRENT_ICON, 50):
        fail("the carried picture shows before the drag")
    c.keep(image, "desktop_character_skills")
    start = window.at(SLOT_AT[0] + 16, SLOT_AT[1] + 16)
    end = (c.width * 0.55, c.height * 0.45)
    c.move_pixel(*start)
    time.sleep(0.1)
    c.press_pixel(*start)
    try:
        for k in range(1, 11):
            c.move_pixel(start[0] + (end[0] - start[0]) * k / 10,
                         start[1] + (end[1] - start[1]) * k / 10)
            time.sleep(0.03)
        # One cell of 32 units centred on the pointer, drawn at 0.9 over the world.
        half = 16 * window.s
        cell = (end[0] - half + 3, end[1] - half + 3, end[0] + half - 3, end[1] + half - 3)
        held = wait_picture(c, lambda i: share(i, CURRENT_ICON, cell, slack=40) > 0.9,
                            "the dragged skill's picture never showed at the pointer", 20)
        box, _ = area(held, CURRENT_ICON, 50)
        c.keep(held, "desktop_skill_at_pointer")
        if abs(centre(box)[0] - end[0]) > 2 or abs(centre(box)[1] - end[1]) > 2:
            fail("the carried picture is centred at %s, not on the pointer %s"
                 % (centre(box), end))
        # The slot keeps its picture under the selection's highlight (0xFFF3A0 at 0.3).
        lit = tuple(round(0.7 * a + 0.3 * b) for a, b in zip(GRADE_ICON, (255, 243, 160)))
        expect_at(c, held, lit, window.box(*SLOT_AT, 32, 32), "the picked slot while dragging")
    finally:
        c.release()


def system_menu(c):
    step("3. Escape closes the window; Escape again opens the system menu in its look")
    c.key("Escape")
    wait_picture(c, lambda i: not area(i, PC_TABS[1], 2000),
                 "Escape did not close the character window", 20)
    # The skill stays picked after the release, but only an open window carries it.
    wait_picture(c, lambda i: not area(i, CURRENT_ICON, 50),
                 "the picked skill still follows the pointer with the window closed", 10)
    if area(c.grab(), MENU_BACK, 2000):
        fail("the first Escape opened the system menu over the character window")
    c.key("Escape")
    image = wait_picture(c, lambda i: area(i, MENU_BACK, 10000),
                         "the second Escape never opened the system menu", 20)
    (x0, y0, x1, y1), _ = area(image, MENU_BACK, 10000)
    s = (x1 - x0) / 188.0
    menu = Place(x0 - 6 * s, y0 - 30 * s, s)
    # Centred across and in the height above the taskbar's strip of 37 units.
    want = ((c.width - 200 * s) / 2, (c.height - 37 * s - 318 * s) / 2)
    if abs(menu.x - want[0]) > 1.5 or abs(menu.y - want[1]) > 1.5:
        fail("the system menu stands at %s, not at %s" % (menu.at(0, 0), want))
    for name, (y, _) in MENU_ROWS.items():
        colour = {"game_option_button": GAME_BUTTON,
                  "change_button": CHANGE_BUTTON}.get(name, MENU_BUTTON)
        # The label covers the middle; its left and right ends show the picture.
        expect_at(c, image, colour, menu.box(20, y, 15, 22), "the menu's %s" % name)
        expect_at(c, image, colour, menu.box(165, y, 15, 22), "the menu's %s" % name)
    c.keep(image, "desktop_system_menu")
    return menu


class Options:
    """The game options' window, read from its first tab (21 units in, 40 down)."""

    def __init__(self, image, menu_scale):
        (x0, y0, x1, y1), _ = area(image, TAB_ON, 1000)
        self.s = menu_scale
        self.place = Place(x0 - 21 * self.s, y0 - 40 * self.s, self.s)

    def tab(self, j):
        return self.place.box((21, 146, 270)[j], 40, (122, 120, 122)[j], 24)

    def category(self, k):
        return self.place.box(15, 75 + 30 * k, 153, 25)

    def content(self, dx, dy, w, h, inset=2):
        return self.place.box(179 + dx, 68 + dy, w, h, inset)


def expect_tabs(c, image, o, current, categories):
    for j in range(3):
        # The label stands in the middle; the tab's ends show its picture.
        x0, y0, x1, y1 = o.tab(j)
        for end in ((x0, y0, x0 + 25, y1), (x1 - 25, y0, x1, y1)):
            expect_at(c, image, TAB_ON if j == current else TAB_OFF, end, "tab %d" % j)
    for k in range(4):
        x0, y0, x1, y1 = o.category(k)
        left = (x0, y0, x0 + 20, y1)
        if k >= categories:
            if share(image, CATEGORY_ON, left) + share(image, CATEGORY_OFF, left) > 0.2:
                fail("a category %d shows where the tab has only %d" % (k, categories))
            continue
        expect_at(c, image, CATEGORY_ON if k == 0 else CATEGORY_OFF, left, "category %d" % k)


def game_options(c, menu):
    step("4. the game options: three tabs, two categories, the scroll bar")
    button = menu.at(100, MENU_ROWS["game_option_button"][0] + 11)
    image = click_until_shown(c, button, lambda i: area(i, TAB_ON, 1000),
                              "the game options never opened")
    image = wait_picture(c, lambda i: area(i, THUMB, 200), "the scroll bar never showed", 10)
    o = Options(image, menu.s)
    want = ((c.width - 494 * o.s) / 2, (c.height - 37 * o.s - 401 * o.s) / 2)
    if abs(o.place.x - want[0]) > 1.5 or abs(o.place.y - want[1]) > 1.5:
        fail("the game options stand at %s, not at %s" % (o.place.at(0, 0), want))
    expect_tabs(c, image, o, 0, 2)
    # The content is 693 units high at least: the thumb covers 319 * 324 / 693 of the bar.
    thumb = 319 * 324 / 693.0
    expect_at(c, image, THUMB, o.content(291, 8, 9, thumb - 16), "the scroll bar's thumb")
    expect_at(c, image, TRACK, o.content(291, thumb + 4, 9, 317 - thumb - 8), "the scroll bar")
    # Mob levels are shown by default: the toggle stands pressed.
    expect_at(c, image, TOGGLE_ON, o.content(*TOGGLE_AT), "the mob-level toggle")
    expect_at(c, image, OPTIONS_BG, o.place.box(20, 250, 140, 120), "the page's background")
    c.keep(image, "desktop_game_options")
    return o


def toggle_into_settings(c, o):
    step("5. the mob-level toggle lands in settings.txt and shows released")
    if characters.settings_of(c).get("mob_level") == "0":
        fail("settings.txt says mob_level 0 before the press")
    toggle = o.content(*TOGGLE_AT)
    # One click: a second one would turn it back.
    world.click(c, *centre(toggle))
    characters.wait_settings(c, {"mob_level": "0"}, "the toggle's press")
    # The pointer leaves: released by its value, not by the hover.
    c.move_pixel(*o.place.at(100, 300))
    image = wait_picture(c, lambda i: share(i, TOGGLE_OFF, toggle) > 0.8,
                         "the toggle lost its released look when the pointer left", 10)
    c.keep(image, "desktop_game_options_toggled")
    step("   the graphics tab: four categories, no scroll bar over its short page")
    image = click_until_shown(c, centre(o.tab(1)),
                              lambda i: share(i, TAB_ON, o.tab(1)) > 0.3,
                              "the graphics tab never showed")
    image = wait_picture(c, lambda i: not area(i, THUMB, 50),
                         "the scroll bar stayed over the short graphics page", 10)
    expect_tabs(c, image, o, 1, 4)
    expect_at(c, image, CHOICE, o.content(17, 30, 60, 22), "the graphics page's first choice")
    c.keep(image, "desktop_game_options_graphics")


def to_selection(c, server, menu):
    step("6. change character: the selection takes its layout's look")
    c.key("Escape")
    wait_picture(c, lambda i: not area(i, TAB_ON, 200), "Escape did not close the options", 20)
    c.key("Escape")
    wait_picture(c, lambda i: area(i, MENU_BACK, 10000), "the system menu never came back", 20)
    click_until_shown(c, menu.at(100, MENU_ROWS["change_button"][0] + 11),
                      lambda i: not area(i, MENU_BACK, 10000), "the menu never closed")
    server.expect("chat /phase_select", soon(30))
    server.expect("phase_select", soon(30))
    whole = (0, 0, c.width, c.height)
    image = wait_picture(c, lambda i: max(share(i, SELECT_LAYOUT, whole, 14),
                                          share(i, x_client.graded(SELECT_LAYOUT), whole, 14)) > 0.5,
                         "the selection never showed its layout's bar", 30)
    if area(image, BACKDROP, 200):
        fail("the empire backdrop shows on the selection")
    c.keep(image, "desktop_selection")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        character.draw_window_art(packed)
        draw_layouts(packed)

    def steps(c, server):
        world.place(c, server)
        give(server)
        window = character_window(c)
        drag_skill(c, window)
        menu = system_menu(c)
        o = game_options(c, menu)
        toggle_into_settings(c, o)
        to_selection(c, server, menu)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
