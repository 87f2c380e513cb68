#!/usr/bin/python3
"""Draws stand-in art for the mission book with Pillow: the mission pictures
("ui/mission/..."), the kit's plate and cell, a book icon and two reward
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


def row(tint):
    image = framed((190, 34), (200, 170, 110, 255), (40, 32, 24, 235), 2, 4)
    draw = ImageDraw.Draw(image)
    draw.rectangle((2, 2, 6, 31), fill=tint)
    return image


def button(body, mark):
    image = framed((48, 14), (230, 200, 140, 255), body, 1, 3)
    ImageDraw.Draw(image).line((8, 7, 40, 7), fill=mark, width=2)
    return image


def main():
    out = sys.argv[1]
    pictures = {
        "ui/mission/item": row((150, 150, 150, 255)),
        "ui/mission/item_green": row((90, 210, 90, 255)),
        "ui/mission/item_red": row((220, 80, 70, 255)),
        "ui/mission/bg": framed((64, 42), (90, 70, 50, 255), (24, 20, 18, 255), 1),
        "ui/mission/reward_btn_0": button((60, 120, 60, 255), (200, 255, 200, 255)),
        "ui/mission/reward_btn_1": button((90, 170, 90, 255), (255, 255, 255, 255)),
        "ui/mission/reward_btn_2": button((80, 80, 80, 255), (140, 140, 140, 255)),
        "ui/mission/delete_btn_0": button((130, 50, 40, 255), (255, 200, 190, 255)),
        "ui/mission/delete_btn_1": button((180, 70, 60, 255), (255, 255, 255, 255)),
        "ui/mission/scrollbar_ex/scroll_top": framed((10, 2), (120, 100, 70, 255), (120, 100, 70, 255), 1),
        "ui/mission/scrollbar_ex/scroll_mid": framed((10, 16), (70, 56, 40, 255), (30, 24, 18, 255), 1),
        "ui/mission/scrollbar_ex/scroll_bottom": framed((10, 2), (120, 100, 70, 255), (120, 100, 70, 255), 1),
        "ui/mission/scrollbar_ex/scrollbar_top": framed((6, 27), (240, 210, 130, 255), (190, 150, 70, 255), 1),
        "ui/mission/scrollbar_ex/scrollbar_scale": framed((6, 8), (190, 150, 70, 255), (160, 120, 50, 255), 1),
        "ui/mission/scrollbar_ex/scrollbar_mid": framed((6, 28), (255, 230, 160, 255), (220, 180, 90, 255), 1),
        "ui/mission/scrollbar_ex/scrollbar_bottom": framed((6, 27), (240, 210, 130, 255), (190, 150, 70, 255), 1),
        "ui/hud/win_value_plate": framed((32, 16), (150, 120, 80, 255), (36, 30, 40, 230), 2, 3),
        "ui/hud/win_cell_selected": framed((16, 16), (240, 200, 110, 255), (20, 18, 30, 230), 2),
    }
    book = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(book).rectangle((5, 3, 26, 28), fill=(120, 40, 30, 255), outline=(240, 210, 150, 255), width=2)
    pictures["icons/icon/book"] = book
    gem = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(gem).polygon([(16, 2), (29, 16), (16, 30), (3, 16)], fill=(60, 170, 230, 255))
    pictures["icons/icon/item/27001"] = gem
    coin = Image.new("RGBA", (32, 16), (0, 0, 0, 0))
    ImageDraw.Draw(coin).ellipse((2, 1, 29, 14), fill=(240, 200, 60, 255))
    pictures["icons/icon/item/27002"] = coin
    for name, image in pictures.items():
        path = os.path.join(out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path)


main()
