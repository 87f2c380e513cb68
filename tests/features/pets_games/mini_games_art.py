#!/usr/bin/python3
"""Draws stand-in art for the mini-games with Pillow: the Catch the King cards
and plates ("ui/minigame/catchking/..."), the Okey cards, piles and effects
("ui/minigame/rumi/..."), and the fishing pond ("ui/hud/fish/..."). Writes
them as PNG files under the folder given, by their data names.
"""
import os
import sys

from PIL import Image, ImageDraw

VALUES = {1: (70, 120, 200), 2: (60, 160, 90), 3: (200, 150, 40), 4: (170, 70, 170),
          5: (210, 60, 50), 6: (240, 210, 60)}
OKEY = {"blue": (50, 90, 210), "red": (200, 50, 50), "yellow": (220, 190, 40)}


def framed(size, edge, fill, width=2):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(image).rectangle((0, 0, size[0] - 1, size[1] - 1), fill=fill, outline=edge,
                                    width=width)
    return image


def card(fill, mark, size=(50, 36)):
    image = framed(size, (250, 245, 230, 255), fill + (255,), 3)
    draw = ImageDraw.Draw(image)
    # Pips: the value as that many dots, the King a crown bar.
    w, h = size
    if mark == "K":
        draw.rectangle((w // 4, h // 3, 3 * w // 4, 2 * h // 3), fill=(120, 40, 20, 255))
    else:
        for k in range(mark):
            x = 6 + (k % 4) * (w - 12) // 4
            y = 6 + (k // 4) * (h // 2)
            draw.ellipse((x, y, x + 6, y + 6), fill=(255, 255, 255, 255))
    return image


def save(root, name, image):
    path = os.path.join(root, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path)


def main(root):
    king = "ui/minigame/catchking/"
    save(root, king + "bg", framed((270, 200), (90, 70, 40, 255), (30, 60, 40, 255), 4))
    save(root, king + "card_number_k", card((60, 40, 90), 0))
    for value, fill in VALUES.items():
        save(root, king + "card_number_%d" % value, card(fill, "K" if value == 6 else value))
        save(root, king + "end_card_number_%d" % value,
             card(tuple(c // 2 for c in fill), "K" if value == 6 else value))
        save(root, king + "over5_%d" % value,
             framed((50, 36), (255, 80 + 25 * value, 0, 255), (0, 0, 0, 0), 2 + value // 2))
        save(root, king + "arrow%d" % value, framed((17, 34), (255, 255, 255, 255),
                                                    (255, 220, 0, 120 + 20 * value)))
    save(root, king + "card_over_img", framed((50, 36), (255, 255, 200, 255), (255, 255, 255, 60), 3))
    save(root, king + "card_cover_bingo", framed((50, 36), (80, 255, 80, 255), (80, 255, 80, 70), 3))
    for name, fill in (("card_bg_gold", (150, 120, 40)), ("card_bg_silver", (120, 125, 135)),
                       ("card_count_bg", (20, 20, 20)), ("score_bg", (15, 15, 30)),
                       ("high_score_bg", (15, 15, 30)), ("menu_text_bg", (70, 45, 30))):
        save(root, king + name, framed((64, 32), (200, 170, 110, 255), fill + (255,)))
    rumi = "ui/minigame/rumi/"
    save(root, rumi + "rumi_bg", framed((326, 277), (90, 70, 40, 255), (35, 55, 70, 255), 4))
    for colour, fill in OKEY.items():
        for number in range(1, 9):
            save(root, rumi + "card_%s_%d" % (colour, number), card(fill, number, (38, 52)))
    for pile in (1, 2, 3):
        save(root, rumi + "deck%d" % pile, card((90, 60, 40), 0, (38, 52)))
    for frame in range(1, 10):
        save(root, rumi + "eff%d" % frame, framed((128, 128), (255, 255, 150, 40 + 20 * frame),
                                                  (0, 0, 0, 0), 3))
        save(root, rumi + "text_eff%d" % frame, framed((170, 84), (255, 200, 60, 200),
                                                       (255, 200, 60, 20 * frame)))
    # The kit's check square and active button, which the widget art lacks.
    save(root, "ui/hud/opt_segment", framed((48, 24), (200, 170, 110, 255), (40, 32, 24, 255)))
    save(root, "ui/hud/opt_segment_active", framed((48, 24), (255, 230, 150, 255), (190, 120, 40, 255)))
    fish = "ui/hud/fish/"
    save(root, fish + "water", framed((278, 226), (40, 90, 140, 255), (40, 110, 170, 255), 3))
    for name in ("fish_1", "fish_2", "fish_4"):
        image = Image.new("RGBA", (30, 30), (0, 0, 0, 0))
        ImageDraw.Draw(image).ellipse((8, 2, 22, 28), fill=(250, 140, 40, 255))
        save(root, fish + name, image)
    for k in range(1, 5):
        image = Image.new("RGBA", (30, 30), (0, 0, 0, 0))
        ImageDraw.Draw(image).ellipse((2 + k, 2 + k, 27 - k, 27 - k), outline=(230, 240, 255, 255), width=2)
        save(root, fish + "wave_%d" % k, image)
    circle = Image.new("RGBA", (142, 142), (0, 0, 0, 0))
    ImageDraw.Draw(circle).ellipse((2, 2, 139, 139), outline=(255, 255, 255, 255), width=4)
    save(root, fish + "circle", circle)
    save(root, fish + "miss", framed((36, 15), (255, 255, 255, 255), (150, 150, 150, 255)))
    save(root, fish + "hit", framed((40, 22), (255, 255, 255, 255), (60, 200, 60, 255)))
    save(root, fish + "goal_count", framed((70, 28), (220, 200, 150, 255), (50, 35, 25, 255)))
    save(root, fish + "timer_base", framed((223, 28), (220, 200, 150, 255), (25, 25, 25, 255)))
    save(root, fish + "timer_gauge", framed((223, 28), (255, 255, 255, 255), (240, 240, 240, 255)))


main(sys.argv[1])
