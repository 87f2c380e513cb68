#!/usr/bin/python3
"""Draws stand-in art for the wiki's special pages with Pillow: panels,
section strips, buttons and tabs, the item frame, scroll bar, page and
monster glyphs, a monster card and two item icons. Writes them as PNG files
under the folder given, by their data names.
"""
import os
import sys

from PIL import Image, ImageDraw

from wiki_art import framed, glyph


def main():
    out = sys.argv[1]
    gold, dark = (242, 198, 106, 255), (30, 22, 16, 255)
    pictures = {
        "ui/hud/win_panel_thin": framed((48, 48), (90, 70, 48, 255), (26, 20, 16, 255), 2),
        "ui/hud/char_section_header": framed((64, 20), (176, 138, 80, 255), (74, 42, 26, 255), 2),
        "ui/hud/win_button": framed((48, 36), (176, 138, 80, 255), (74, 58, 42, 255), 3),
        "ui/hud/win_button_pressed": framed((48, 36), gold, (106, 74, 32, 255), 3),
        "ui/hud/win_button_main": framed((48, 36), gold, (106, 74, 32, 255), 3),
        "ui/hud/win_tab": framed((40, 36), (106, 82, 54, 255), (51, 40, 31, 255), 3),
        "ui/hud/win_tab_active": framed((40, 36), gold, (106, 74, 32, 255), 3),
        "ui/hud/item_frame": framed((48, 48), (150, 120, 80, 255), dark, 3),
        "ui/hud/win_scroll_track": framed((8, 32), (90, 70, 50, 255), (40, 30, 22, 255), 1),
        "ui/hud/win_scroll_thumb": framed((8, 32), (250, 220, 150, 255), (210, 170, 90, 255), 1),
        "ui/wiki/icons/boss": glyph((230, 80, 60, 255), "diamond"),
        "ui/wiki/icons/beast_norm": glyph((200, 190, 170, 255), "circle"),
        "ui/wiki/icons/map_map": glyph((159, 224, 176, 255), "triangle"),
        "ui/wiki/icons/c_home": glyph((240, 200, 110, 255), "square"),
        "ui/wiki/icons/c_start": glyph((230, 230, 230, 255), "square"),
        "ui/wiki/icons/c_equip": glyph((124, 200, 255, 255), "diamond"),
        "ui/wiki/icons/c_event_gold": glyph(gold, "circle"),
    }
    card = Image.new("RGBA", (92, 112), (58, 90, 58, 255))
    draw = ImageDraw.Draw(card)
    draw.ellipse((20, 20, 72, 80), fill=(120, 120, 130, 255), outline=(220, 220, 230, 255), width=3)
    draw.rectangle((0, 0, 91, 111), outline=(159, 224, 176, 255), width=2)
    pictures["icons/cards/wolf"] = card
    potion = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(potion).ellipse((6, 8, 25, 28), fill=(200, 50, 50, 255), outline=(240, 220, 220, 255), width=2)
    pictures["icons/icon/potion"] = potion
    tall = Image.new("RGBA", (16, 40), (0, 0, 0, 0))
    ImageDraw.Draw(tall).rectangle((2, 2, 13, 37), fill=(150, 100, 60, 255), outline=(230, 200, 150, 255), width=2)
    pictures["icons/icon/sword"] = tall
    for name, image in pictures.items():
        path = os.path.join(out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path)


main()
