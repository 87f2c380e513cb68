#!/usr/bin/python3
"""Draws stand-in art for the wiki's item sheet with Pillow: the card and
header boards, close and back marks, the item frame, the divider, the
scroll bar's track and thumb, the row icons and two item icons. Writes them
as PNG files under the folder given, by their data names.
"""
import os
import sys

from PIL import Image, ImageDraw

from wiki_art import framed, glyph


def main():
    out = sys.argv[1]
    pictures = {
        "ui/hud/tooltip_panel": framed((100, 120), (176, 140, 82, 255), (22, 16, 12, 245), 3, 6),
        "ui/hud/tooltip_header_gold": framed((92, 22), (242, 198, 106, 255), (92, 60, 22, 255), 2, 4),
        "ui/hud/win_close": glyph((230, 90, 70, 255), "cross"),
        "ui/wiki/icons/back": glyph((242, 198, 106, 255), "triangle"),
        "ui/hud/item_frame": framed((48, 48), (150, 120, 80, 255), (30, 24, 20, 255), 3),
        "ui/hud/tooltip_divider": framed((64, 2), (200, 160, 90, 255), (200, 160, 90, 255), 1),
        "ui/hud/win_scroll_track": framed((8, 32), (90, 70, 50, 255), (40, 30, 22, 255), 1),
        "ui/hud/win_scroll_thumb": framed((8, 32), (250, 220, 150, 255), (210, 170, 90, 255), 1),
        "ui/wiki/icons/boss": glyph((230, 80, 60, 255), "diamond"),
        "ui/wiki/icons/beast_norm": glyph((200, 190, 170, 255), "circle"),
        "ui/wiki/icons/beast": glyph((170, 160, 140, 255), "circle"),
        "ui/wiki/icons/c_dungeon": glyph((110, 160, 240, 255), "diamond"),
        "ui/wiki/icons/c_alch": glyph((150, 230, 150, 255), "triangle"),
        "ui/wiki/icons/c_home": glyph((240, 200, 110, 255), "square"),
        "ui/wiki/icons/c_drop_gold": glyph((255, 215, 80, 255), "circle"),
        "ui/wiki/icons/c_kestia": glyph((120, 200, 230, 255), "triangle"),
        "ui/wiki/icons/c_start": glyph((230, 230, 230, 255), "square"),
    }
    material = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(material).ellipse((4, 6, 27, 25), fill=(150, 100, 60, 255), outline=(230, 200, 150, 255), width=2)
    pictures["icons/icon/material"] = material
    chest = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(chest)
    draw.rectangle((3, 9, 28, 27), fill=(120, 70, 30, 255), outline=(240, 200, 90, 255), width=2)
    draw.line((3, 15, 28, 15), fill=(240, 200, 90, 255), width=2)
    pictures["icons/icon/chest"] = chest
    for name, image in pictures.items():
        path = os.path.join(out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path)


main()
