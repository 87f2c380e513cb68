#!/usr/bin/python3
"""The desktop cursor in the world as a new user sees it, with the real program under an
X server (its own xvfb-run when there is no display) against the scripted game server.

The package is the world interaction's with three cursor sprites on one sheet ("cursor",
"cursor_attack", "cursor_talk"): four opaque quarters in colours of their own inside a
transparent rim, and a half-transparent white band across the middle. The X server's cursor
is read by a small helper over the XFIXES extension.

1. The ordinary program: over open ground the X cursor is the "cursor" sprite, over the
   monster "cursor_attack", over the NPC "cursor_talk": their pixels are the box filter of
   the sprite (an independent Python reading) and their hot spot is the top-left corner.
2. The program on a platform that makes no image cursors: the game draws the "cursor"
   sprite with its top-left at the pointer, and the X cursor is blank.
Screenshots go into the folder named as the fifth argument, else a temporary one.

usage: cursor_end_to_end.py PROGRAM SERVER SPRITE_PROGRAM X_CURSOR_IMAGE [SHOTS]
"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "layouts"))
import cursor_pixels_oracle as oracle  # noqa: E402
from combat_end_to_end import soon  # noqa: E402
import interaction_scene as scene  # noqa: E402
import kit_client  # noqa: E402
import world_session  # noqa: E402
from kit_client import fail, step  # noqa: E402
import world_interaction_end_to_end as world  # noqa: E402

SIDE = 32
# name: the four quarters' colours, top-left, top-right, bottom-left, bottom-right.
CURSORS = {"cursor": [(230, 40, 40), (40, 200, 60), (40, 60, 220), (240, 220, 40)],
           "cursor_attack": [(200, 40, 200), (40, 210, 210), (250, 140, 20), (120, 120, 120)],
           "cursor_talk": [(20, 20, 90), (250, 250, 250), (90, 160, 20), (160, 20, 60)]}
RIM = 2


def cursor_picture(colours):
    from PIL import Image
    picture = Image.new("RGBA", (SIDE, SIDE), (0, 0, 0, 0))
    for y in range(RIM, SIDE - RIM):
        for x in range(RIM, SIDE - RIM):
            quarter = (2 if y >= SIDE // 2 else 0) + (1 if x >= SIDE // 2 else 0)
            alpha = 128 if SIDE // 2 - 2 <= y < SIDE // 2 + 2 else 255
            colour = colours[quarter] if alpha == 255 else (255, 255, 255)
            picture.putpixel((x, y), colour + (alpha,))
    return picture


def draw_cursors(packed):
    from PIL import Image
    folder = os.path.join(packed, "ui", "cursor")
    os.makedirs(folder)
    os.makedirs(os.path.join(packed, "ui", "pc"), exist_ok=True)
    sheet = Image.new("RGBA", (SIDE * len(CURSORS), SIDE), (0, 0, 0, 0))
    lines = []
    for i, (name, colours) in enumerate(CURSORS.items()):
        sheet.paste(cursor_picture(colours), (SIDE * i, 0))
        lines.append("official/cursor/%s cursor/sheet.png %d 0 %d %d %d %d" %
                     (name, SIDE * i, SIDE * (i + 1), SIDE, sheet.size[0], SIDE))
    sheet.save(os.path.join(folder, "sheet.png"))
    with open(os.path.join(packed, "ui", "pc", "sprites.txt"), "a") as f:
        f.write("\n".join(lines) + "\n")
    return sheet


# --- the X server's cursor ---------------------------------------------------

def x_cursor(helper):
    """(width, height, hot x, hot y, RGBA bytes as the server holds them)."""
    out = subprocess.run([helper], capture_output=True, text=True, timeout=10)
    if out.returncode != 0:
        fail("the cursor helper failed (%d): %s" % (out.returncode, out.stderr.strip()))
    head, pixels = out.stdout.split("\n")[:2]
    width, height, hot_x, hot_y = (int(v) for v in head.split())
    return width, height, hot_x, hot_y, bytes.fromhex(pixels)


def expected(sheet_path, name, point):
    """The cursor picture by the independent reading of the box filter."""
    from PIL import Image
    i = list(CURSORS).index(name)
    picture = Image.open(sheet_path).convert("RGBA")
    width = picture.size[0]
    return oracle.filtered(picture, oracle.f32(SIDE * i / width), 0.0,
                           oracle.f32(SIDE * (i + 1) / width), 1.0, SIDE, SIDE, point)


def same_pixels(got, want):
    """Straight alpha as the game built it, or premultiplied as the X server may keep it."""
    for at in range(0, len(want), 4):
        a = want[at + 3]
        if got[at + 3] != a:
            return False
        for c in range(3):
            straight, premultiplied = want[at + c], want[at + c] * a // 255
            if min(abs(got[at + c] - straight), abs(got[at + c] - premultiplied)) > 1:
                return False
    return True


def wait_x_cursor(c, helper, sheet_path, name, what):
    deadline = soon(30)
    while True:
        width, height, hot_x, hot_y, pixels = x_cursor(helper)
        point = width / SIDE
        if point >= 1 and width == height:
            w, h, want = expected(sheet_path, name, point)
            if (w, h, hot_x, hot_y) == (width, height, 0, 0) and same_pixels(pixels, want):
                print("%s: the X cursor is %s, %dx%d, hot spot %d,%d" %
                      (what, name, width, height, hot_x, hot_y))
                return
        if time.monotonic() > deadline:
            c.keep(c.grab(), "failed")
            fail("%s: the X cursor never became %s (it is %dx%d, hot spot %d,%d)" %
                 (what, name, width, height, hot_x, hot_y))
        time.sleep(0.1)


def ground_point(c):
    """A point of the world left of the corridor's figures."""
    return int(c.width * 0.12), int(c.height * 0.55)


def image_cursors(c, helper, sheet_path):
    step("over open ground the X cursor is the game's \"cursor\"")
    c.move_pixel(*ground_point(c))
    wait_x_cursor(c, helper, sheet_path, "cursor", "over the ground")
    step("over the monster it is \"cursor_attack\"")
    (x, y), image = world.found(c, world.is_monster, "the monster")
    c.keep(image, "cursor_world")
    c.move_pixel(x, y)
    wait_x_cursor(c, helper, sheet_path, "cursor_attack", "over the monster")
    step("over the NPC it is \"cursor_talk\"")
    (x, y), _ = world.found(c, world.is_blue, "the NPC")
    c.move_pixel(x, y)
    wait_x_cursor(c, helper, sheet_path, "cursor_talk", "over the NPC")


def quarter_corner(image, colour, box):
    """The top-left of the pixels of `colour` in box (x0, y0, x1, y1), or None."""
    x0, y0, x1, y1 = box
    hits = [(x, y) for y in range(max(y0, 0), min(y1, image.size[1]))
            for x in range(max(x0, 0), min(x1, image.size[0]))
            if kit_client.near(image.getpixel((x, y)), colour, 16)]
    if len(hits) < 20:
        return None
    return min(x for x, _ in hits), min(y for _, y in hits)


def sprite_cursor(c, helper):
    step("without image cursors the game draws \"cursor\" at the pointer; the X cursor is blank")
    px, py = ground_point(c)
    c.move_pixel(px, py)
    colours = CURSORS["cursor"]
    box = (px - 8, py - 8, px + SIDE + 8, py + SIDE + 8)

    def drawn(image):
        top_left = quarter_corner(image, colours[0], box)
        bottom_right = quarter_corner(image, colours[3], box)
        return (top_left and bottom_right and abs(top_left[0] - (px + RIM)) <= 1 and
                abs(top_left[1] - (py + RIM)) <= 1 and
                abs(bottom_right[0] - (px + SIDE // 2)) <= 1 and
                abs(bottom_right[1] - (py + SIDE // 2 + 2)) <= 1)

    image = world.wait_picture(c, drawn, "the cursor sprite never showed at the pointer", 30)
    c.keep(image, "cursor_sprite")
    deadline = soon(30)
    while True:
        width, height, _, _, pixels = x_cursor(helper)
        if not any(pixels[3::4]):
            print("the X cursor is blank (%dx%d, every pixel transparent)" % (width, height))
            return
        if time.monotonic() > deadline:
            fail("the X cursor is not blank while the game draws its sprite (%dx%d)" %
                 (width, height))
        time.sleep(0.1)


def session(program, server_program, root, models, shots, steps):
    os.makedirs(root)
    sheet = {}

    def write(packed):
        scene.write(packed, models)
        draw_cursors(packed)
        sheet["path"] = os.path.join(packed, "ui", "cursor", "sheet.png")

    def run_steps(c, server):
        world.place(c, server)
        steps(c, sheet["path"])

    world_session.play(program, server_program, root, shots,
                       (world.USER, world.PASSWORD, ""), world.SETTINGS, write, run_steps)


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        sys.exit(2)
    program, server_program, sprite_program, helper = sys.argv[1:5]
    kit_client.require(("xdotool",), "xdotool")
    models = world_session.fixture_models()
    with kit_client.work_and_shots(sys.argv[:3] + sys.argv[5:6]) as (work, shots):
        session(program, server_program, os.path.join(work, "image"), models, shots,
                lambda c, sheet: image_cursors(c, helper, sheet))
        session(sprite_program, server_program, os.path.join(work, "sprite"), models, shots,
                lambda c, sheet: sprite_cursor(c, helper))


if __name__ == "__main__":
    main()
