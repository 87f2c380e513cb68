#!/usr/bin/python3
"""Draws stand-in art for the extended battle pass with Pillow: the pass
pictures ("ui/hud/bpass/..."), a few kinds' mission pictures and three item
icons. Writes them as PNG files under the folder given, by their data names.
"""
import os
import sys

from PIL import Image, ImageDraw


def framed(size, edge, fill, width=2, radius=0):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    box = (0, 0, size[0] - 1, size[1] - 1)
    if radius:
        draw.rounded_rectangle(box, radius, fill=fill, outline=edge, width=width)
    else:
        draw.rectangle(box, fill=fill, outline=edge, width=width)
    return image


def emblem(fill, mark):
    image = framed((42, 42), (220, 190, 120, 255), fill, 2, 6)
    ImageDraw.Draw(image).ellipse((11, 11, 30, 30), fill=mark)
    return image


def strip(chosen):
    image = Image.new("RGBA", (207, 51), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for i, x in enumerate((20, 101)):
        fill = (170, 120, 50, 255) if i == chosen else (60, 45, 30, 255)
        draw.rounded_rectangle((x, 5, x + 70, 26), 4, fill=fill, outline=(230, 200, 140, 255))
    return image


def button(body):
    image = framed((85, 23), (230, 200, 140, 255), body, 1, 4)
    ImageDraw.Draw(image).line((20, 11, 64, 11), fill=(255, 255, 255, 200), width=3)
    return image


def main():
    out = sys.argv[1]
    pictures = {
        "ui/hud/bpass/wall": framed((307, 260), (120, 90, 50, 255), (30, 24, 20, 240)),
        "ui/hud/bpass/list_item_0": framed((290, 46), (110, 90, 60, 255), (45, 38, 30, 255), 2, 5),
        "ui/hud/bpass/list_item_1": framed((290, 46), (250, 210, 120, 255), (90, 70, 30, 255), 2, 5),
        "ui/hud/bpass/right_table_0": framed((207, 260), (120, 90, 50, 255), (28, 30, 40, 240)),
        "ui/hud/bpass/right_table_1": framed((207, 260), (120, 90, 50, 255), (40, 28, 28, 240)),
        "ui/hud/bpass/right_table_0_strip": strip(0),
        "ui/hud/bpass/right_table_1_strip": strip(1),
        "ui/hud/bpass/bar": framed((202, 21), (200, 160, 90, 255), (110, 70, 30, 255)),
        "ui/hud/bpass/shop_0": button((40, 90, 160, 255)),
        "ui/hud/bpass/reward_0": button((90, 90, 90, 255)),
        "ui/hud/bpass/reward_1": button((40, 160, 60, 255)),
        "ui/hud/bpass/mission_right_special": framed((202, 206), (0, 0, 0, 0), (60, 40, 80, 120)),
        "icons/icon/item/30001.png": framed((32, 32), (255, 255, 255, 255), (200, 60, 60, 255), 2, 6),
        "icons/icon/item/30002.png": framed((32, 64), (255, 255, 255, 255), (60, 140, 220, 255), 2, 6),
        "icons/icon/item/30003.png": framed((32, 32), (255, 255, 255, 255), (230, 200, 40, 255), 2, 16),
    }
    kinds = {"monster": (150, 40, 40, 255), "playtime": (40, 120, 160, 255),
             "earn_money": (200, 170, 40, 255), "none": (80, 80, 80, 255)}
    for name, colour in kinds.items():
        pictures["ui/hud/bpass/mission_" + name] = emblem((30, 30, 30, 255), colour)
        right = framed((202, 206), (0, 0, 0, 0), (colour[0] // 3, colour[1] // 3, colour[2] // 3, 140))
        pictures["ui/hud/bpass/mission_right_" + name] = right
    for name, image in pictures.items():
        path = os.path.join(out, name if name.endswith(".png") else name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path)


main()
