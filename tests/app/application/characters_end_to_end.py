#!/usr/bin/python3
"""A new account from the login through the empire choice, character creation and
deletion into the world, the options window there, back to selection and out to the login,
as a new user would, with the real program under an X server (its own xvfb-run when there
is no display) against the scripted game server program (no empire, no characters).

The package is the login script's (kit_client) with the kit pictures of selection,
creation, the empire choice and the options window drawn here in flat colours, and the
public-domain fixture figure as every race's model. Clicks and keys go through xdotool at
kit coordinates; every step waits for what the screen, the log, "settings.txt" or the
server shows, up to a deadline.

1. Type the account on the login screen; the empire choice of a new account shows an empire
   at random: choose Derrin. Selection is empty; create opens the empire choice again, now
   on the account's empire, and choosing leads to creation. "Taken" is refused as taken;
   another name is made, then a second character from selection. The second is deleted
   after a wrong code (its notice), then with the right one. The first is selected and
   started: the loading screen while the server holds the entry, then the world.
2. Escape opens the options window: its menu, the first system tab, then "Rendimiento":
   3D resolution 50 %, trees off and the object-distance slider dragged to 30 % land in
   "settings.txt". Change character returns to selection; entering again and logging out
   returns to the login without a notice.
3. A restart shows the three settings again in the window; a quit request there asks the
   server, and the program ends with status 0 on its answer.
Screenshots go into the folder named as the third argument (kept; CTest names one in the
build folder), else a temporary one.

usage: characters_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import (COLOURS, CONNECT, LOADING_BG, LOGIN, PASSWORD_FIELD,  # noqa: E402
                        USER_FIELD, BETWEEN_PANELS, Client, fail, near, step, through_server_list)
import x_client  # noqa: E402  (on the path client_end_to_end puts it)

USER, PASSWORD = "nueva", "Clave-4k2m"
DELETE_CODE, WRONG_CODE = "2468024", "1111111"
FIRST, SECOND = "Cardo", "Brisa"
FIXTURES = os.environ.get("R6M_FIXTURES_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "shared", "fixtures")
TOOLS = ("xdotool", "dbus-daemon")

# Flat colours of the pictures of these screens; a picture drawn as a frame is opaque only
# along its edges, so that what it overlays shows through.
PICTURES = {
    # selection
    "select_card": (90, 70, 50), "select_card_selected": (230, 190, 60), "select_card_empty": (50, 50, 80),
    "select_info_panel": (60, 40, 80), "win_separator": (140, 120, 90), "win_value_plate": (35, 30, 25),
    "stat_icon_vit": (200, 60, 60), "stat_icon_int": (60, 60, 200), "stat_icon_str": (200, 120, 40),
    "stat_icon_dex": (60, 200, 60), "btn_rotate_left": (120, 120, 40), "btn_rotate_right": (120, 120, 40),
    "btn_start": (200, 80, 30), "btn_start_pressed": (110, 45, 20), "btn_delete": (170, 30, 90),
    "empire_pennant_red": (220, 40, 40), "empire_pennant_yellow": (230, 200, 40),
    "empire_pennant_blue": (40, 90, 220),
    # creation
    "class_card_warrior": (110, 60, 60), "class_card_ninja": (60, 110, 60), "class_card_vael": (60, 60, 110),
    "class_card_shaman": (110, 110, 60), "gender_male": (40, 80, 160), "gender_female": (160, 40, 120),
    "shape_tab_active": (220, 170, 60), "shape_tab": (80, 70, 60), "win_field": (30, 30, 30),
    "win_field_focus": (70, 70, 150),
    # empire choice
    "empire_map_base": (70, 90, 60), "empire_flag_red": (150, 50, 50), "empire_flag_red_selected": (255, 110, 110),
    "empire_flag_yellow": (150, 130, 40), "empire_flag_yellow_selected": (255, 235, 110),
    "empire_flag_blue": (50, 70, 150), "empire_flag_blue_selected": (120, 170, 255),
    "btn_arrow_left": (90, 90, 130), "btn_arrow_right": (90, 90, 130), "empire_info_panel": (50, 35, 25),
    "empire_header": (100, 60, 30), "win_page_prev": (120, 100, 80), "win_page_next": (120, 100, 80),
    # options window
    "sys_row": (70, 60, 100), "sys_row_danger": (120, 40, 40), "win_panel": (45, 40, 35),
    "win_title_bar": (90, 70, 40), "win_title_ornament": (200, 170, 90), "sys_icon_options": (180, 180, 60),
    "sys_icon_help": (60, 180, 180), "sys_icon_character": (180, 60, 180), "sys_icon_logout": (60, 60, 180),
    "sys_icon_exit": (180, 60, 60), "tooltip_coin": (230, 200, 0), "opt_tab_active": (210, 150, 60),
    "opt_tab": (70, 60, 50), "win_panel_thin": (30, 28, 26), "opt_separator": (100, 90, 70),
    "opt_icon_music": (150, 200, 150), "opt_icon_sound": (150, 150, 200), "opt_toggle_on": (40, 200, 90),
    "opt_toggle_off": (110, 110, 110), "opt_segment_active": (230, 120, 40), "opt_segment": (60, 55, 50),
    "win_slider_track": (50, 50, 50), "win_slider_fill": (80, 180, 220), "win_slider_thumb": (250, 250, 250),
}
FRAMES = {"class_card_selected": (255, 255, 255), "gender_selected": (255, 255, 255),
          "empire_map_frame": (40, 30, 20)}
# The three territories, each over a third of the map, left to right.
AREAS = {"empire_area_red": ((220, 40, 40), 0), "empire_area_yellow": ((230, 200, 40), 1),
         "empire_area_blue": ((40, 90, 220), 2)}
# Some of the interface texts the windows ask for by key.
INTERFACE_TEXTS = (
    ("SYSTEMOPTION_TITLE", "Opciones del sistema"), ("GAMEOPTION_TITLE", "Opciones de juego"),
    ("SYSTEM_HELP", "Ayuda"), ("SYSTEM_MALL", "Tienda"), ("SYSTEM_CHANGE", "Cambiar personaje"),
    ("SYSTEM_LOGOUT", "Cerrar sesión"), ("SYSTEM_EXIT", "Salir del juego"), ("OPTION_MUSIC", "Música"),
    ("OPTION_SOUND", "Sonido"), ("OPTION_MUSIC_DEFAULT_THEMA", "Tema por defecto"),
    ("OPTION_MUSIC_CHANGE", "Cambiar"), ("GRAPHICONOFF_EFFECT_LEVEL", "Efectos"),
    ("GRAPHICONOFF_EFFECT_LEVEL1_TOOLTIP", "Todos"), ("GRAPHICONOFF_PRIVATE_SHOP_LEVEL", "Tiendas"),
    ("GRAPHICONOFF_PRIVATE_SHOP_LEVEL1_TOOLTIP", "Todas"), ("GRAPHICONOFF_PET_STATUS", "Mascotas"),
    ("GRAPHICONOFF_NPC_NAME_STATUS", "Nombres de PNJ"), ("OK", "Aceptar"), ("CANCEL", "Cancelar"),
)
SELECT_BG = (20, 70, 50)
FACE = (210, 180, 150)
EMPIRE_FLAGS = ("red", "yellow", "blue")
DERRIN = 2
RED_TEXT = (255, 128, 128)


def on_screen(got, want, slack=14):
    """A picture drawn before the grade comes out graded, one after it as drawn."""
    if callable(want):
        return want(got)
    return near(got, want, slack) or near(got, x_client.graded(want), slack)


# --- the package ---------------------------------------------------------

def draw_more_pictures(packed):
    from PIL import Image, ImageDraw
    hud = os.path.join(packed, "ui", "hud")
    for name, colour in PICTURES.items():
        Image.new("RGBA", (128, 64), colour + (255,)).save(os.path.join(hud, name + ".png"))
    for name, colour in FRAMES.items():
        image = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
        ImageDraw.Draw(image).rectangle((0, 0, 127, 127), outline=colour + (255,), width=12)
        image.save(os.path.join(hud, name + ".png"))
    for name, (colour, third) in AREAS.items():
        image = Image.new("RGBA", (120, 120), (0, 0, 0, 0))
        ImageDraw.Draw(image).rectangle((40 * third, 0, 40 * third + 39, 119), fill=colour + (255,))
        image.save(os.path.join(hud, name + ".png"))
    faces = os.path.join(packed, "ui", "mobile")
    os.makedirs(faces)
    for face in ("warrior_m", "assassin_w", "vael_m", "shaman_w", "warrior_w", "assassin_m", "vael_w", "shaman_m"):
        Image.new("RGBA", (64, 64), FACE + (255,)).save(os.path.join(faces, "face_%s.png" % face))
    ui = os.path.join(packed, "ui")
    Image.new("RGB", (640, 360), SELECT_BG).save(os.path.join(ui, "select_bg.png"))
    with open(os.path.join(ui, "select.txt"), "w") as f:
        f.write("select_bg.png 0 0 1 1 1.7778\n")
    with open(os.path.join(ui, "locale_interface.txt"), "w", encoding="utf-8") as f:
        f.write("".join("%s\t%s\n" % pair for pair in INTERFACE_TEXTS))
    empire = os.path.join(ui, "empire")
    os.makedirs(empire)
    for letter, name in (("a", "Valkosa"), ("b", "Derrin"), ("c", "Ortel")):
        with open(os.path.join(empire, "desc_%s.txt" % letter), "w") as f:
            f.write("El reino de %s[ENTER]guarda sus fronteras.[ENTER][WAIT]Segunda pagina.[ENTER]" % name)


def figure_races(packed, models):
    """The fixture figure (two metres tall) as race 1's model, scaled to a character's
    height in the stage's units; the other races share it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "world"))
    import greenman_scene

    def stage_size(b):
        for node in b.doc["nodes"]:
            if node.get("name") == "Armature":
                node["scale"] = [90.0, 90.0, 90.0]

    greenman_scene.named(os.path.join(models, "greenman.glb"), os.path.join(packed, "races", "1"), "model.glb",
                         stage_size)
    for race in (0, 2, 3, 4, 5, 6, 7):
        folder = os.path.join(packed, "races", str(race))
        os.makedirs(folder)
        with open(os.path.join(folder, "model.ref"), "w") as f:
            f.write("1")


# --- places --------------------------------------------------------------

def button_row(c):
    """The selection's button row: at the bottom of the canvas on a desktop screen."""
    return max(c.height / c.m - c.oy - 70, 330)


def slot_card(i):
    return (46 + 3, 48 + 72 * i + 3)


def slot_card_centre(i):
    return (46 + 150, 48 + 72 * i + 50)


def select_checks(c, used, selected):
    """The kit selection: cards by slot, the details panel, the main button."""
    y2 = button_row(c)
    checks = [((612, 74), PICTURES["select_info_panel"]), ((340, y2 + 3), PICTURES["btn_start"]),
              ((719, y2 + 13), PICTURES["btn_delete"]), ((49, y2 + 13), COLOURS["btn_back"])]
    for i in range(4):
        name = "select_card_empty" if i not in used else (
            "select_card_selected" if i == selected else "select_card")
        checks.append((slot_card(i), PICTURES[name]))
    return checks


EMPIRE = [((18, 92), FRAMES["empire_map_frame"]), ((360, 303), COLOURS["btn_choose"]),
          ((602, 55), PICTURES["empire_info_panel"])]


def flag_card(k):
    return (344 + 80 * k + 6, 60 + 6)


def territory(k):
    return (16 + 310 * (k + 0.5) / 3, 90 + 110)


def empire_shown(c, image):
    shown = [k for k in range(3) if near(image.getpixel(c.at(*flag_card(k))),
                                         PICTURES["empire_flag_%s_selected" % EMPIRE_FLAGS[k]])]
    return shown[0] + 1 if len(shown) == 1 else 0


def choose_derrin(c, server, what, shot):
    """Waits for the empire choice, shows Derrin (its territory eases in), chooses it."""
    image = c.wait_screen(EMPIRE, what)
    deadline = time.monotonic() + 30
    while not empire_shown(c, image):
        if time.monotonic() > deadline:
            fail("%s: no flag card shows as chosen" % what)
        image = c.grab()
    shown = empire_shown(c, image)
    if shown != DERRIN:
        c.click(344 + 80 * (DERRIN - 1) + 36, 120)
    colour = AREAS["empire_area_yellow"][0]
    image = c.wait_screen([(flag_card(DERRIN - 1), PICTURES["empire_flag_yellow_selected"]),
                           (territory(DERRIN - 1), colour)], what + ": Derrin shown")
    c.keep(image, shot)
    c.click(457, 328)
    server.expect("empire %d" % DERRIN, time.monotonic() + 30)
    return shown


CREATE = [((19, 43), FRAMES["class_card_selected"]), ((115, 43), PICTURES["class_card_ninja"]),
          ((320, 303), PICTURES["win_field_focus"]), ((444, 353), COLOURS["win_button_main"]),
          ((296, 353), COLOURS["win_button"]), ((642, 74), PICTURES["select_info_panel"])]


def red_text(c, image, y_pixels, half_height):
    """The width in design units of the notices' light red text in a band of the screen."""
    top, bottom = int(max(y_pixels - half_height, 0)), int(min(y_pixels + half_height, c.height - 1))
    xs = [x for y in range(top, bottom, 2) for x in range(0, c.width, 2)
          if near(image.getpixel((x, y)), RED_TEXT, 40)]
    return (max(xs) - min(xs)) / c.m if len(xs) > 10 else 0


def wait_red_text(c, y_pixels, what, wider_than=0, seconds=30):
    """Waits for a red notice wider than `wider_than` units (another, shorter one may come first)."""
    deadline = time.monotonic() + seconds
    while True:
        image = c.grab()
        width = red_text(c, image, y_pixels, 12 * c.m)
        if width > wider_than:
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("%s: no light red text wider than %d units near y %d (%d)" % (what, wider_than, y_pixels, width))
        time.sleep(0.05)


def light_pixels(image, left, top, right, bottom):
    return sum(1 for y in range(int(top), int(bottom)) for x in range(int(left), int(right))
               if min(image.getpixel((x, y))) > 120)


def figure_pixels(c, image):
    """Pixels of the middle of the stage that are not its background: the figure."""
    count = 0
    for y in range(int(c.at(0, 80)[1]), int(c.at(0, 300)[1]), 3):
        for x in range(int(c.at(300, 0)[0]), int(c.at(580, 0)[0]), 3):
            if not on_screen(image.getpixel((x, y)), SELECT_BG, 20):
                count += 1
    return count


def wait_figure(c, what, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        image = c.grab()
        if figure_pixels(c, image) > 40:
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("%s: no figure on the stage" % what)
        time.sleep(0.1)


class Options:
    """The kit options window, one pixel a unit on this desktop screen, centred."""

    def __init__(self, c, width, height):
        self.c = c
        self.x = (c.width - width) / 2
        self.y = (c.height - height) / 2

    def at(self, x, y):
        return (int(self.x + x), int(self.y + y))

    def wait(self, checks, what, seconds=30):
        c = self.c
        deadline = time.monotonic() + seconds
        while True:
            image = c.grab()
            wrong = [(p, w, image.getpixel(self.at(*p))) for p, w in checks
                     if not on_screen(image.getpixel(self.at(*p)), w)]
            if not wrong:
                return image
            if c.process.poll() is not None:
                fail("%s: the program ended with status %d" % (what, c.process.returncode))
            if time.monotonic() > deadline:
                c.keep(image, "failed")
                fail("%s: %s" % (what, "; ".join("at %s %s is not %s" % w for w in wrong)))
            time.sleep(0.05)

    def click(self, x, y):
        self.c.click_pixel(*self.at(x, y))


def menu(c):
    return Options(c, 260, 364)


def menu_row(k):
    return (16 + 180, 44 + 39 * k + 18)


def tabs(c):
    return Options(c, 480, 320)


# Rows of the "Rendimiento" tab, 32 high and 2 apart.
def row_middle(r):
    return 82 + 34 * r + 16


RESOLUTION_ROW, DISTANCE_ROW, TREES_ROW = 3, 4, 5


def resolution_segment(i):
    return (208 + 62 * i + 3, row_middle(RESOLUTION_ROW) - 13)


def trees_toggle():
    return (166 + 6, row_middle(TREES_ROW) - 10)


def slider_x(v):
    return 220 + 200 * v


def performance_checks(resolution, trees, distance):
    """Tab 3 with the given 3D resolution, trees and object distance."""
    checks = [((22, 42), PICTURES["opt_tab"]), ((20 + 318 + 3, 42), PICTURES["opt_tab_active"]),
              (trees_toggle(), PICTURES["opt_toggle_on" if trees else "opt_toggle_off"]),
              ((slider_x(distance), row_middle(DISTANCE_ROW) - 6), PICTURES["win_slider_thumb"])]
    for i in range(4):
        checks.append((resolution_segment(i), PICTURES["opt_segment_active" if i == resolution else "opt_segment"]))
    if distance > 0.1:
        checks.append(((222, row_middle(DISTANCE_ROW)), PICTURES["win_slider_fill"]))
    if distance < 0.9:
        checks.append(((418, row_middle(DISTANCE_ROW)), PICTURES["win_slider_track"]))
    return checks


def open_performance_tab(c, shots=None):
    c.key("Escape")
    m = menu(c)
    image = m.wait([((20, 48), PICTURES["sys_row"]), ((20, 44 + 39 * 7 + 4), PICTURES["sys_row_danger"]),
                    ((4 + 2, 200), PICTURES["win_panel"])], "the options menu")
    if shots:
        c.keep(image, "options_menu")
    m.click(*menu_row(0))
    t = tabs(c)
    image = t.wait([((22, 42), PICTURES["opt_tab_active"]), ((20 + 318 + 3, 42), PICTURES["opt_tab"]),
                    ((16, 300), PICTURES["win_panel_thin"])], "the system options' first tab")
    if shots:
        c.keep(image, "options_sound_and_control")
    t.click(20 + 318 + 51, 58)
    return t


def settings_of(c):
    path = os.path.join(c.data, "Private", "settings.txt")
    if not os.path.exists(path):
        return {}
    pairs = (line.split(" ", 1) for line in open(path, errors="replace").read().splitlines() if " " in line)
    return {key: value for key, value in pairs}


def wait_settings(c, wanted, what, seconds=30):
    """Waits until "settings.txt" holds the wanted values (a float as within 0.02)."""
    deadline = time.monotonic() + seconds
    while True:
        got = settings_of(c)

        def holds(key, value):
            if key not in got:
                return False
            if isinstance(value, float):
                return abs(float(got[key]) - value) <= 0.02
            return got[key] == value
        if all(holds(k, v) for k, v in wanted.items()):
            return got
        if time.monotonic() > deadline:
            fail("%s: settings.txt holds %s, not %s" % (what, {k: got.get(k) for k in wanted}, wanted))
        time.sleep(0.05)


# --- the runs ------------------------------------------------------------

def log_in(c, server, first_run):
    login = through_server_list(c, server, first_run, shot=first_run)
    if first_run:
        c.keep(login, "login")
    c.click(*USER_FIELD)
    c.wait_screen([(USER_FIELD, COLOURS["login_field_focus"])], "the user field focused")
    c.type(USER)
    c.key("Tab")
    c.wait_screen([(PASSWORD_FIELD, COLOURS["login_field_focus"])], "the password field focused")
    c.type(PASSWORD)
    c.click(*CONNECT)
    server.expect("login " + USER, time.monotonic() + 60)


def create(c, server, name, card, refused_first):
    """On the creation screen: picks a class card, types the name and creates."""
    image = c.wait_screen(CREATE, "character creation")
    c.click(*card)
    if refused_first:
        c.keep(image, "create")
        c.type("Taken")
        c.click(511, 368)
        server.expect("create refused Taken", time.monotonic() + 30)
        # The status says the name is taken; the name stays for another try.
        image = wait_red_text(c, 26 * c.m, "the name refused")  # from the screen's top
        c.keep(image, "create_refused")
        for _ in "Taken":
            c.key("BackSpace")
    c.type(name)
    c.click(511, 368)


def new_account(c, server, y2):
    step("a new account: the empire choice, then an empty selection")
    shown = choose_derrin(c, server, "the empire choice of a new account", "empire_new_account")
    step("  the first empire shown was %d" % shown)
    image = c.wait_screen(select_checks(c, [], 0), "the empty selection")
    c.keep(image, "select_empty")

    step("create: the empire choice from selection on the account's empire, then creation")
    c.click(437, y2 + 28)
    image = c.wait_screen(EMPIRE + [(flag_card(DERRIN - 1), PICTURES["empire_flag_yellow_selected"])],
                          "the empire choice from selection")
    if empire_shown(c, image) != DERRIN:
        fail("the empire choice from selection does not show the account's empire")
    choose_derrin(c, server, "the empire choice from selection", "empire_from_select")
    create(c, server, FIRST, (16 + 44, 40 + 55), True)
    server.expect("created %s 0" % FIRST, time.monotonic() + 30)
    wait_figure(c, "the first character")
    c.wait_screen(select_checks(c, [0], 0), "selection with the first character")

    step("a second character from selection (a shaman): the empty second card, then create")
    c.click(*slot_card_centre(1))
    c.wait_screen(select_checks(c, [0], 1), "the empty second slot chosen")
    c.click(437, y2 + 28)
    create(c, server, SECOND, (112 + 44, 158 + 55), False)
    server.expect("created %s 1" % SECOND, time.monotonic() + 30)
    c.wait_screen(select_checks(c, [0, 1], 1), "selection with two characters")
    image = wait_figure(c, "the second character")
    c.keep(image, "select_two")


def delete_second(c, server, y2):
    step("delete the second after a wrong code")
    # The dialog's title bar and OK button, near the top (pixels; one a unit here).
    dialog = [((c.width / 2 - 60, 95), COLOURS["win_button"]),
              ((c.width / 2 - 110, 30), PICTURES["win_title_bar"])]

    def open_dialog():
        c.click(772, y2 + 30)
        deadline = time.monotonic() + 30
        while True:
            image = c.grab()
            if all(on_screen(image.getpixel((int(x), int(y))), w) for (x, y), w in dialog):
                return image
            if time.monotonic() > deadline:
                c.keep(image, "failed")
                fail("the delete-code dialog did not open")
            time.sleep(0.05)

    open_dialog()
    c.type(WRONG_CODE)
    # Seven stars and the caret in the field (one pixel a unit, the field's middle 75 down);
    # the caret alone lights about ten pixels, each star about eight.
    stars = (c.width / 2 - 40, 62, c.width / 2 + 60, 86)
    deadline = time.monotonic() + 30
    image = c.grab()
    while light_pixels(image, *stars) < 55:
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("the typed code shows no stars")
        image = c.grab()
    c.keep(image, "delete_code")
    c.click_pixel(c.width / 2 - 35, 100)
    server.expect("delete refused 1 1", time.monotonic() + 30)
    # "Iniciando borrado..." first, then the longer refusal.
    image = wait_red_text(c, 318 * c.m, "the wrong code's notice", wider_than=115)
    c.keep(image, "delete_refused")
    c.wait_screen(select_checks(c, [0, 1], 1), "the character kept")

    step("delete with the right code (Enter)")
    open_dialog()
    c.type(DELETE_CODE)
    c.key("Return")
    server.expect("deleted 1", time.monotonic() + 30)
    c.wait_screen(select_checks(c, [0], 1), "the second character deleted")
    image = wait_red_text(c, 318 * c.m, "the deletion's notice")
    c.keep(image, "select_deleted")
    if c.logged(DELETE_CODE) or c.logged(WRONG_CODE):
        fail("the log holds a delete code")


def enter_world(c, server, y2, name, loading_shot):
    """Selects the first slot and starts; with a shot's name the server holds the entry
    while the loading screen is looked at."""
    c.click(*slot_card_centre(0))
    c.wait_screen(select_checks(c, [0], 0), "the first character selected")
    if loading_shot:
        server.order("hold")
        server.expect("set hold", time.monotonic() + 30)
    c.click(437, y2 + 28)
    if loading_shot:
        server.expect("held entry " + name, time.monotonic() + 60)
        image = c.wait_screen([((20, 20), LOADING_BG), ((600, 345), COLOURS["loading_frame"]),
                               ((327, 371), COLOURS["loading_tip_plate"])], "the loading screen")
        c.keep(image, loading_shot)
        server.order("release")
    server.expect("in game " + name, time.monotonic() + 60)
    image = c.wait_screen([((20, 20), x_client.flat_ground), ((600, 345), x_client.flat_ground)],
                          "the world")
    server.expect("chat /mobile_client pc", time.monotonic() + 30)
    return image


def first_run(program, server, packed, data, shots, bus):
    step("first run: log in as a new account")
    c = Client(program, packed, data, shots, bus)
    try:
        log_in(c, server, True)
        server.expect("selection 0", time.monotonic() + 30)
        y2 = button_row(c)
        new_account(c, server, y2)
        delete_second(c, server, y2)

        step("select the first and start: the loading screen, then the world")
        image = enter_world(c, server, y2, FIRST, "loading")
        c.keep(image, "world")

        step("Escape: the options window; resolution 50 %, trees off, a slider drag")
        t = open_performance_tab(c, shots=True)
        # Xvfb's OpenGL is a software rasteriser: in the world the scene's scale is the
        # one the client last picked, which the log names.
        found = re.findall(r"scene scale: (\d+) %", open(c.log, errors="replace").read())
        if not found:
            fail("no scene scale in the log")
        picked = {50: 0, 65: 1, 80: 2, 100: 3}[int(found[-1])]
        image = t.wait(performance_checks(picked, True, 1.0), "the performance tab")
        before = settings_of(c)
        if picked == 0:
            t.click(*resolution_segment(1))
            t.wait(performance_checks(1, True, 1.0), "3D resolution 65 %")
            c.wait_log("scene at %dx%d, antialiasing " % (int(c.width * 0.65), int(c.height * 0.65)))
        t.click(*resolution_segment(0))
        t.wait(performance_checks(0, True, 1.0), "3D resolution 50 %")
        c.wait_log("scene at %dx%d, antialiasing " % (c.width // 2, c.height // 2))
        wait_settings(c, {"resolution": "0"}, "the resolution press")
        t.click(*trees_toggle())
        t.wait(performance_checks(0, False, 1.0), "trees off")
        wait_settings(c, {"trees": "0"}, "the trees press")
        saves = os.stat(os.path.join(data, "Private", "settings.txt")).st_mtime_ns
        middle = row_middle(DISTANCE_ROW)
        c.press_pixel(*t.at(slider_x(1.0) - 1, middle))
        for v in (0.8, 0.5, 0.3):
            c.move_pixel(*t.at(slider_x(v), middle))
            t.wait([((slider_x(v), middle - 6), PICTURES["win_slider_thumb"])], "the slider at %d %%" % (v * 100))
        c.release()
        got = wait_settings(c, {"resolution": "0", "trees": "0", "object_distance": 0.3}, "the slider drag")
        if os.stat(os.path.join(data, "Private", "settings.txt")).st_mtime_ns == saves:
            fail("the drag did not save")
        image = t.wait(performance_checks(0, False, 0.3), "the performance tab after the changes")
        c.keep(image, "options_performance")
        step("  settings.txt: resolution %s, trees %s, object_distance %s (before: %s, %s, %s)" % (
            got["resolution"], got["trees"], got["object_distance"], before.get("resolution"),
            before.get("trees"), before.get("object_distance")))

        step("change character: back to selection")
        c.key("Escape")  # closes the window
        t.wait([((22, 42), x_client.flat_ground)], "the options window closed")
        c.key("Escape")
        m = menu(c)
        m.wait([((20, 48), PICTURES["sys_row"])], "the options menu again")
        m.click(*menu_row(5))
        server.expect("chat /phase_select", time.monotonic() + 30)
        server.expect("phase_select", time.monotonic() + 30)
        image = c.wait_screen(select_checks(c, [0], 0), "selection after changing character")
        c.keep(image, "select_again")

        step("enter again and log out: the login without a notice")
        enter_world(c, server, y2, FIRST, None)
        c.key("Escape")
        m.wait([((20, 48), PICTURES["sys_row"])], "the options menu in the second stay")
        m.click(*menu_row(6))
        server.expect("chat /logout", time.monotonic() + 30)
        server.expect("logout", time.monotonic() + 30)
        image = c.wait_screen(LOGIN, "the login after logging out")
        if near(image.getpixel(c.at(*BETWEEN_PANELS)), COLOURS["login_panel"]):
            c.keep(image, "failed")
            fail("logging out shows a notice")
        c.keep(image, "login_after_logout")
        c.quit_request()
    finally:
        c.kill()


def second_run(program, server, packed, data, shots, bus):
    step("restart: the three settings show again")
    c = Client(program, packed, data, shots, bus)
    try:
        log_in(c, server, False)
        server.expect("selection 1", time.monotonic() + 30)
        y2 = button_row(c)
        c.wait_screen(select_checks(c, [0], 0), "selection with the kept character")
        enter_world(c, server, y2, FIRST, None)
        c.wait_log("scene at %dx%d" % (c.width // 2, c.height // 2))
        t = open_performance_tab(c)
        image = t.wait(performance_checks(0, False, 0.3), "the saved settings after the restart")
        c.keep(image, "options_after_restart")
        # In the world a quit request asks the server; the program ends on its answer.
        request = os.path.join(data, "quit.request")
        open(request, "w").close()
        server.expect("chat /quit", time.monotonic() + 30)
        client_into_game.wait_removed(request, time.monotonic() + 30)
        server.expect("quit sent", time.monotonic() + 30)
        c.wait_exit()
    finally:
        c.kill()


def run(program, server_program, root, shots):
    models = os.path.join(FIXTURES, "models")
    if not os.path.exists(os.path.join(models, "greenman.glb")):
        print("SKIP: no fixture figure in %s" % models)
        sys.exit(77)
    os.makedirs(os.path.join(root, "packed", "config"))
    server = client_into_game.Server(server_program, os.path.join(root, "packed", "config", "profile"), PASSWORD,
                                     ["--empire", "0", "--characters", "0", "--delete-code", DELETE_CODE])
    daemon = None
    try:
        packed = kit_client.package(root, server.settings, None)
        draw_more_pictures(packed)
        figure_races(packed, models)
        daemon, bus = kit_client.private_bus_without_secrets(root)
        data = os.path.join(root, "data")
        first_run(program, server, packed, data, shots, bus)
        second_run(program, server, packed, data, shots, bus)
        print("ok (server saw: %s)" % "; ".join(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()
        if daemon is not None:
            daemon.kill()
            daemon.wait()


def main():
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(TOOLS, "xdotool, dbus")
    with kit_client.work_and_shots(sys.argv) as (work, shots):
        run(program, server_program, work, shots)


if __name__ == "__main__":
    main()
