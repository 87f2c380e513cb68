#!/usr/bin/python3
"""The party column, the guild window and a war declaration as a new user meets them, with
the real program under an X server (its own xvfb-run when there is no display) against the
scripted game server program.

The package and the world are those of world_end_to_end.py (automatic login, the vale).

1. The server makes Alda the master of the guild Lobos, on its land, leading a party with
   Brun: the party column shows beside the screen's left edge.
   With the leadership skill at level 20, the leader's press on Brun's row opens the role
   menu, and its first button makes Brun the attacker at the server.
2. The community button, its guild tab and "Info del gremio" open the guild window.
3. The mark button opens the mark picker on the package's two ready-made marks; the first,
   chosen and uploaded, reaches the test mark server as the guild's id and its 768 bytes.
4. A comment written on the board and a grade renamed reach the server as guild requests.
5. The guild Osos declares a war: the answer question stands over the screen's centre.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: guild_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import changed_share, soon, wait_picture  # noqa: E402
import kit_client  # noqa: E402
from kit_client import fail, step  # noqa: E402
import client_into_game  # noqa: E402
import social_end_to_end as social  # noqa: E402
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402
import world_session  # noqa: E402

DIALOG_TYPING = "text input: the dialog takes the typing"
# Two ready-made marks of 16 x 12 pixels: blue, green, red and alpha bytes of a pattern.
MARKS = bytes((i * 7 + i // 768 * 50) % 256 for i in range(2 * 768))


def guild_and_party(c, server):
    step("Alda masters Lobos on its land and leads a party with Brun: the column shows")
    before = c.grab()
    server.order("own_name Alda")
    server.expect("named Alda", soon(30))
    server.order("guild 10 Lobos 101 Alda")
    server.expect("guild sent 10", soon(30))
    server.order("land 10 -100000 -100000 400000 400000")
    server.expect("land sent 10", soon(30))
    server.order("party 101 Alda 102 0 Brun")
    server.expect("party sent", soon(30))
    w, h = c.width, c.height
    # The classic column stands along the left edge at the top.
    image = wait_picture(c, lambda i: changed_share(i, before, (0, 0, w // 5, h // 3)) > 0.02,
                         "the party column did not show", 30)
    c.keep(image, "guild_party_column")


def give_role(c, server):
    step("the leader gives Brun the attacker's role from the column's menu")
    server.order("skills 121:20:0")
    server.expect("skills 1", soon(30))
    # Classic rows from y 52, 38 units apart, at the HUD's scale (1 on this screen); the
    # menu's first button (attacker) right of the row at x 120, 22 x 36.
    want = "party_role 102 2 1"
    deadline = soon(40)
    while want not in server.seen:
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("the role never reached the server (it saw %s)" % server.seen[-6:])
        # The row's press opens the menu over the column: its picture comes to rest.
        c.click_pixel(63, 108)
        c.keep(settle(c, (0, 0, c.width // 3, c.height // 3), "the party menu"), "guild_party_menu")
        c.click_pixel(131, 108)
        try:
            server.seen.append(server.lines.get(timeout=3.0))
        except Exception:
            pass


def open_guild_window(c):
    step("the community window's guild tab and its info button open the guild window")
    image = wait_picture(c, lambda i: social.find(i, social.COMMUNITY, least=10) is not None,
                         "no community button", 30)
    social.click_block(c, social.find(image, social.COMMUNITY, least=10))
    image = wait_picture(c, lambda i: social.find(i, social.ADD, least=6) is not None,
                         "the community window did not open", 30)
    x0, x1, y0, _ = social.find(image, social.ADD, least=6)
    s = (x1 - x0) / 24.0
    ox, oy = x0 - 160 * s, y0 - 74 * s
    c.click_pixel(int(ox + 151 * s), int(oy + 410 * s))
    w, h = c.width, c.height
    before = settle(c, (w // 3, h // 3, 2 * w // 3, 2 * h // 3), "the guild tab")
    image = press_until(c, lambda: c.click_pixel(int(ox + 225 * s), int(oy + 380 * s)),
                        lambda i: changed_share(i, before, (w // 3, h // 3, 2 * w // 3, 2 * h // 3)) > 0.1,
                        "the guild window did not open")
    c.keep(image, "guild_window")
    # The community window goes again: it takes the presses where the two overlap.
    button = social.find(image, social.COMMUNITY, least=10)
    overlap = (int(ox + 200 * s), int(oy + 100 * s), min(w, int(ox + 290 * s)), int(oy + 300 * s))
    shown = c.grab()
    press_until(c, lambda: social.click_block(c, button),
                lambda i: changed_share(i, shown, overlap) > 0.3, "the community window did not close")
    return s


def mark_upload(c, server, s):
    step("the mark picker's first mark reaches the mark server")
    x0, y0, a = guild_origin(c, s)
    before = c.grab()
    w, h = c.width, c.height
    press_until(c, lambda: c.click_pixel(int(x0 + 521 * a), int(y0 + 135 * a)),
                lambda i: changed_share(i, before, (w // 3, h // 3, 2 * w // 3, 2 * h // 3)) >= 0.05,
                "the mark button did not open the picker")
    # The picker, 420 x 370 units, centred as its drawing places it.
    f = min((h / s - 6) / 370, (w / s - 8) / 420, 1.3)
    b = s if f > 1 else s * f
    px, py = max(0, round((w - 420 * b) / 2)), max(0, round((h - 370 * b) / 2))
    c.click_pixel(int(px + 40 * b), int(py + 65 * b))
    picker = (px, py, int(px + 420 * b), int(py + 370 * b))
    shown = settle(c, picker, "the picked mark")
    c.keep(shown, "guild_mark_picker")
    want = "mark uploaded " + (bytes([10, 0, 0, 0]) + MARKS[:768]).hex()
    deadline = soon(40)
    while want not in server.seen:
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("the mark never reached the mark server (it saw %s)" % [l[:40] for l in server.seen[-6:]])
        c.click_pixel(int(px + 346 * b), int(py + 330 * b))
        try:
            server.seen.append(server.lines.get(timeout=4.0))
        except Exception:
            pass
    # The upload closes the picker: the next step's presses need the window under it.
    wait_picture(c, lambda i: changed_share(i, shown, picker) > 0.05, "the picker stayed open", 30)


def guild_origin(c, s):
    """The guild window's top-left and scale, as its drawing centres it."""
    w, h = c.width, c.height
    f = min((h / s - 6) / 420, (w / s - 8) / 640, 1.25)
    a = s if f > 1 else s * f
    return max(0, round((w - 640 * a) / 2)), max(0, round((h - 420 * a) / 2)), a


def settle(c, box, what, seconds=15):
    """Waits until two pictures in a row hardly differ inside `box`: what a press
    changed is drawn."""
    deadline = soon(seconds)
    before = c.grab()
    while True:
        image = c.grab()
        if changed_share(image, before, box) < 0.01:
            return image
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail("%s never came to rest" % what)
        before = image


def press_until(c, press, done, what, seconds=30):
    """Calls `press` and watches the screen up to three seconds for `done`; presses again
    while it does not come, up to `seconds`. The picture that showed it."""
    deadline = soon(seconds)
    while True:
        press()
        watch = soon(3)
        while True:
            image = c.grab()
            if done(image):
                return image
            if time.monotonic() > watch:
                break
        if time.monotonic() > deadline:
            c.keep(image, "failed")
            fail(what)


def typed_request(c, server, at, text, want, what, shot):
    """Presses `at`, types `text` into the dialog it opens, and waits for `want`; the
    dialog with the text typed is kept as `shot`. The page holding `at` must be drawn:
    a press is judged against the boxes of the last frame drawn."""
    typing = c.log_count(DIALOG_TYPING)
    deadline = soon(40)
    while c.log_count(DIALOG_TYPING) <= typing:
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("%s: the press opened no text dialog" % what)
        # A second press only after a long silence: on a loaded machine a frame can
        # take seconds, and a press is never lost, only late.
        c.click_pixel(*at)
        pressed = soon(10)
        while c.log_count(DIALOG_TYPING) <= typing and time.monotonic() < pressed:
            time.sleep(0.05)
    client_into_game.type_text(c.window, text, 150)
    c.keep(c.grab(), shot)
    client_into_game.press(c.window, "Return")
    deadline = soon(30)
    while want not in server.seen:
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("%s never reached the server (it saw %s)" % (what, server.seen[-8:]))
        try:
            server.seen.append(server.lines.get(timeout=0.5))
        except Exception:
            pass


def open_tab(c, server, x0, y0, a, at, what, word=None):
    """Presses the guild window's tab at `at` (window units) until its page is drawn and
    at rest: a press right after it would otherwise meet the old page's buttons. Where
    the tab asks the server `word`, the page counts as open once the server saw it (a
    closing dialog also changes the picture)."""
    box = (x0, y0, int(x0 + 640 * a), int(y0 + 420 * a))
    before = c.grab()

    def opened(image):
        while word is not None and word not in server.seen:
            try:
                server.seen.append(server.lines.get_nowait())
            except Exception:
                return False
        return changed_share(image, before, box) > 0.02

    press_until(c, lambda: c.click_pixel(int(x0 + at[0] * a), int(y0 + at[1] * a)), opened,
                "the %s tab did not open" % what)
    settle(c, box, "the %s tab" % what)


def comment_and_grade(c, server, s):
    step("a written comment and a renamed grade reach the server")
    x0, y0, a = guild_origin(c, s)
    open_tab(c, server, x0, y0, a, (198, 60), "board", "guild REFRESH_COMMENT")
    typed_request(c, server, (int(x0 + 576 * a), int(y0 + 387 * a)), "hola gremio",
                  "guild POST_COMMENT hola gremio", "the comment", "guild_board_comment")
    open_tab(c, server, x0, y0, a, (564, 60), "grades")
    typed_request(c, server, (int(x0 + 164 * a), int(y0 + 143 * a)), "Socio",
                  "guild CHANGE_GRADE_NAME 2 Socio", "the grade's name", "guild_grade_name")


def war_question(c, server):
    step("Osos declares a war: the answer question shows")
    before = c.grab()
    server.order("war 20 1")
    server.expect("war sent 20", soon(30))
    w, h = c.width, c.height
    image = wait_picture(c, lambda i: changed_share(i, before, (w // 3, h // 3, 2 * w // 3,
                                                                 2 * h // 3)) > 0.05,
                         "no question for the declaration", 30)
    c.keep(image, "guild_war_question")


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        # The role menu's attacker button: a control without its picture has no box.
        kit_client.flat_sprites(packed, "guild_e2e", social.SPRITES + [
            ("game/windows/party_state_attacker_01", 22, 36, (200, 40, 40))])
        from PIL import Image
        with open(os.path.join(packed, "ui", "marks_default.bin"), "wb") as f:
            f.write(MARKS)
        Image.new("RGBA", (512, 12), (200, 60, 60, 255)).save(
            os.path.join(packed, "ui", "marks_default.png"))
        folder = os.path.join(packed, "ui", "community")
        os.makedirs(folder, exist_ok=True)
        Image.new("RGBA", (24, 24), social.ADD + (255,)).save(
            os.path.join(folder, "community_icon_friend_invite_default.png"))

    def steps(c, server):
        step("into the game by automatic login, placed in the vale")
        world.loading_map(c, server)
        world.in_the_vale(c, server)
        guild_and_party(c, server)
        give_role(c, server)
        s = open_guild_window(c)
        mark_upload(c, server, s)
        comment_and_grade(c, server, s)
        war_question(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
