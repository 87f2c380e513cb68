#!/usr/bin/python3
"""The mission book as a new user meets it in the world, with the real program under an X
server (its own xvfb-run when there is no display) against the scripted game server, which
sends each "command WORDS" of its standard input as a server command line.

The package is the taskbar script's with the mission art ("ui/mission/...") and the game
menu's missions icon in flat colours (the question's buttons are the kit's).

1. "ClearBookMission" and two "UpdateMissionInfo" (mission 11 running with 90061 s left,
   mission 12 completed): the window opens by itself and asks for the list; its rows show
   the running and the completed pictures.
2. Escape closes it; the taskbar's menu button and the menu's missions entry open it again
   and ask for the list ("/mission_books load").
3. The completed mission's reward button asks; its Yes sends "/mission_books reward 12";
   the server's "RewardMissionData 12 1" turns the button to its collected picture.
4. The running mission's abandon button asks; its Yes sends "/mission_books delete 11".
5. With five missions the wheel over the list scrolls it down one row and back.
Screenshots go into the folder named as the third argument, else a temporary one.

usage: missions_end_to_end.py PROGRAM SERVER [SHOTS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from combat_end_to_end import soon, until, wait_picture  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import taskbar_end_to_end as taskbar  # noqa: E402
import world_session  # noqa: E402
import x_client  # noqa: E402
from kit_client import fail, step  # noqa: E402
from shop_search_end_to_end import bottom, bounds, centre, pixels, runs  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

# The mission art, one colour each.
BG = (30, 40, 60)
ROW = (90, 90, 120)          # "item": running
ROW_DONE = (40, 130, 60)     # "item_green": completed or collected
ROW_OVER = (150, 50, 40)     # "item_red": time over
REWARD_ON = (230, 200, 40)   # "reward_btn_0" and "_1": a reward to collect
REWARD_OFF = (0, 90, 255)     # "reward_btn_2"
DELETE = (200, 60, 160)      # "delete_btn_0" and "_1"
THUMB = (0, 200, 200)        # the scroll thumb's pieces
MENU_ICON = (255, 60, 255)   # "ui/hud/menu_missions"
GAUGE = (255, 230, 0)        # the progress gauge's fill
SLOT = (10, 10, 10)          # and its slot
MENU_BARS = (0xF3, 0xE6, 0xC4)
BUTTON = kit_client.COLOURS["win_button"]

PICTURES = [("bg", BG), ("item", ROW), ("item_green", ROW_DONE), ("item_red", ROW_OVER),
            ("reward_btn_0", REWARD_ON), ("reward_btn_1", REWARD_ON),
            ("reward_btn_2", REWARD_OFF), ("delete_btn_0", DELETE), ("delete_btn_1", DELETE),
            ("scrollbar_ex/scroll_top", BG), ("scrollbar_ex/scroll_mid", BG),
            ("scrollbar_ex/scroll_bottom", BG)]
for piece in ("top", "scale", "mid", "bottom"):
    PICTURES.append(("scrollbar_ex/scrollbar_" + piece, THUMB))


def token(mid, kind, progress, target, left, completed=""):
    return "%d#50001#%d#0#5#%d#%d#%d#x#%s#1000000#3000000#15000#15000#0#0" % (
        mid, kind, progress, target, left, completed)


RUNNING = token(11, 0, 3, 10, 90061)
COMPLETED = token(12, 1, 10, 10, 600, "14:05:09-03/00/2024")
MORE = [token(13, 2, 1, 5, -5), token(14, 0, 2, 9, 7200), token(15, 1, 4, 9, 3599),
        token(16, 0, 0, 3, 60)]


def write_art(packed):
    from PIL import Image
    folder = os.path.join(packed, "ui", "mission")
    for name, colour in PICTURES:
        path = os.path.join(folder, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        Image.new("RGBA", (64, 24), colour + (255,)).save(path)
    Image.new("RGBA", (64, 64), MENU_ICON + (255,)).save(
        os.path.join(packed, "ui", "hud", "menu_missions.png"))
    kit_client.flat_sprites(packed, "missions_e2e", [
        ("pattern/gauge_slot_left", 16, 8, SLOT), ("pattern/gauge_slot_center", 16, 8, SLOT),
        ("pattern/gauge_slot_right", 16, 8, SLOT), ("pattern/gauge_red", 16, 8, GAUGE)])


def command(server, words):
    server.order("command " + words)
    server.expect("command sent " + words, soon(30))


def book(image):
    return len(pixels(image, BG)) > 8000


def colour_runs(image, colour):
    return runs(pixels(image, colour, slack=8))


def first_row(image):
    """The colour of the topmost mission row picture on the screen."""
    found = []
    for colour in (ROW, ROW_DONE, ROW_OVER):
        points = colour_runs(image, colour)
        if points:
            found.append((bounds(points)[1], colour))
    return min(found)[1] if found else None


def row_spans(image):
    """The vertical spans (top, bottom) of the mission rows on the screen, top first."""
    spans = []
    for colour in (ROW, ROW_DONE, ROW_OVER):
        points = colour_runs(image, colour)
        ys = sorted({y for _, y in points})
        start = None
        for a, b in zip(ys, ys[1:] + [None]):
            start = a if start is None else start
            if b is None or b - a > 4:
                spans.append((start, a))
                start = None
    return sorted(spans)


def opens_by_itself(c, server):
    step("the server's mission words: the window opens by itself and asks for the list")
    start = len(server.seen)
    command(server, "ClearBookMission")
    command(server, "UpdateMissionInfo " + RUNNING)
    command(server, "UpdateMissionInfo " + COMPLETED)
    image = wait_picture(c, lambda i: book(i) and colour_runs(i, ROW) and colour_runs(i, ROW_DONE),
                         "the mission book never opened by itself", 30)
    c.keep(image, "missions_opened_by_itself")
    until(server, lambda: "chat /mission_books load" in server.seen[start:],
          "the list asked for", 20)
    if not colour_runs(image, REWARD_ON):
        fail("the completed mission shows no reward to collect")
    # Two gauges: 3 of 10 and a full one.
    fills = sorted(len(runs(pixels(image, GAUGE, (0, y0, image.size[0], y1), slack=8), 5))
                   for y0, y1 in row_spans(image))
    if len(fills) != 2 or not fills[0] or fills[1] < 2 * fills[0]:
        fail("the rows' gauges fill %s, not a third and a whole" % fills)


def from_the_menu(c, server):
    step("Escape closes it; the game menu's missions entry opens it and asks again")
    c.key("Escape")
    image = wait_picture(c, lambda i: not book(i), "Escape never closed the book", 20)
    world.click(c, *centre(pixels(image, MENU_BARS, bottom(image), stride=1)))
    menu = wait_picture(c, lambda i: len(pixels(i, MENU_ICON)) > 200,
                        "the game menu never showed its missions entry", 30)
    c.keep(menu, "missions_menu")
    start = len(server.seen)
    world.click(c, *centre(pixels(menu, MENU_ICON)))
    image = wait_picture(c, lambda i: book(i) and not pixels(i, MENU_ICON),
                         "the missions entry never opened the book", 30)
    c.keep(image, "missions_from_menu")
    until(server, lambda: "chat /mission_books load" in server.seen[start:],
          "the list asked for from the menu", 20)


def answer_yes(c, what, shot):
    asked = wait_picture(c, lambda i: len(runs(pixels(i, BUTTON))) > 200,
                         "no question after " + what, 20)
    c.keep(asked, shot)
    answers = runs(pixels(asked, BUTTON))
    x0, _, x1, _ = bounds(answers)
    world.click(c, *centre([(x, y) for x, y in answers if x < (x0 + x1) // 2]))
    wait_picture(c, lambda i: not runs(pixels(i, BUTTON)), "the question stayed", 20)


def collect(c, server):
    step("the completed mission's reward: a question, Yes sends the reward command")
    image = c.grab()
    start = len(server.seen)
    world.click(c, *centre(colour_runs(image, REWARD_ON)))
    answer_yes(c, "the reward button", "missions_reward_question")
    until(server, lambda: "chat /mission_books reward 12" in server.seen[start:],
          "the reward command", 20)
    command(server, "RewardMissionData 12 1")
    image = wait_picture(c, lambda i: not colour_runs(i, REWARD_ON),
                         "the button never showed the reward collected", 20)
    c.keep(image, "missions_reward_collected")


def abandon(c, server):
    step("the running mission's abandon: a question, Yes sends the delete command")
    image = c.grab()
    deletes = colour_runs(image, DELETE)
    top = bounds(deletes)[1]
    start = len(server.seen)
    world.click(c, *centre([(x, y) for x, y in deletes if y < top + 20]))
    answer_yes(c, "the abandon button", "missions_abandon_question")
    until(server, lambda: "chat /mission_books delete 11" in server.seen[start:],
          "the delete command", 20)
    if [line for line in server.seen[start:] if "reward" in line]:
        fail("the abandon press sent a reward command")


def wheel(c, server):
    step("five missions: the wheel over the list scrolls it a row and back")
    command(server, "RemoveMissionData 11")
    for t in MORE:
        command(server, "UpdateMissionInfo " + t)
    image = wait_picture(c, lambda i: len(pixels(i, THUMB, slack=8)) > 100 and first_row(i) == ROW_DONE,
                         "five missions never showed with a thumb", 20)
    c.keep(image, "missions_five")
    rows = [p for colour in (ROW, ROW_DONE, ROW_OVER) for p in colour_runs(image, colour)]
    x, y = centre(rows)
    c.move_pixel(x, y)
    x_client.run("xdotool", "click", "--window", c.window, "5")
    down = wait_picture(c, lambda i: first_row(i) == ROW_OVER,
                        "the wheel down never showed the second mission first", 20)
    c.keep(down, "missions_wheel_down")
    x_client.run("xdotool", "click", "--window", c.window, "4")
    wait_picture(c, lambda i: first_row(i) == ROW_DONE, "the wheel up never came back", 20)


def run(program, server_program, root, models, shots):
    def write(packed):
        scene.write(packed, models)
        taskbar.draw_taskbar(packed)
        write_art(packed)

    def steps(c, server):
        world.place(c, server)
        opens_by_itself(c, server)
        from_the_menu(c, server)
        collect(c, server)
        abandon(c, server)
        wheel(c, server)

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, steps)


if __name__ == "__main__":
    world_session.main(run)
