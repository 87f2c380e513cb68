#!/usr/bin/python3
"""Plain pictures for the atlas's golden renders, written under the folder given: the map
picture, the window's icons, the land flag, the waypoint and the position rings, and the
classic pieces on a sprite sheet of their own."""
import os
import sys

from PIL import Image, ImageDraw

ROOT = sys.argv[1]


def save(image, path):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    image.save(full)


def main():
    vale = Image.new("RGB", (128, 96), (96, 130, 64))
    d = ImageDraw.Draw(vale)
    for k in range(0, 128, 16):
        d.line([(k, 0), (k, 95)], fill=(80, 112, 54))
    for k in range(0, 96, 16):
        d.line([(0, k), (127, k)], fill=(80, 112, 54))
    d.ellipse([70, 20, 100, 44], fill=(40, 90, 170))
    d.line([(40, 0), (40, 95)], fill=(170, 150, 100), width=3)
    save(vale, "ui/atlas/vale.png")

    white = (240, 230, 200, 255)
    marks = {
        "button_scale_up": lambda g: (g.line([(6, 12), (18, 12)], fill=white, width=3),
                                      g.line([(12, 6), (12, 18)], fill=white, width=3)),
        "button_scale_down": lambda g: g.line([(6, 12), (18, 12)], fill=white, width=3),
        "button_my_location": lambda g: g.ellipse([7, 7, 17, 17], outline=white, width=2),
        "button_show_guild_land": lambda g: g.polygon([(8, 5), (18, 9), (8, 13)], fill=white),
        "button_drop_item_info": lambda g: g.rectangle([7, 7, 17, 17], outline=white, width=2),
        "title_show": lambda g: g.polygon([(6, 6), (16, 11), (6, 16)], fill=white),
        "title_change": lambda g: g.rectangle([5, 5, 16, 15], outline=white),
        "button_expand": lambda g: g.polygon([(6, 4), (16, 11), (6, 18)], fill=white),
    }
    for name, draw in marks.items():
        for state, bg in (("default", (60, 50, 40)), ("over", (90, 75, 50)), ("down", (130, 95, 40))):
            im = Image.new("RGBA", (24, 24), bg + (255,))
            draw(ImageDraw.Draw(im))
            save(im, "ui/npc_location/%s_%s.png" % (name, state))
    save(Image.new("RGBA", (176, 17), (70, 55, 35, 255)), "ui/npc_location/tab_menu_1_atlas.png")
    for i in range(1, 8):
        ring = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
        r = 6 + i
        ImageDraw.Draw(ring).ellipse([16 - r, 16 - r, 16 + r, 16 + r], outline=(255, 220, 60, 230),
                                     width=2)
        save(ring, "ui/npc_location/my_position_%02d.png" % i)
    flag = Image.new("RGBA", (22, 22), (0, 0, 0, 0))
    g = ImageDraw.Draw(flag)
    g.line([(5, 2), (5, 21)], fill=(60, 40, 20, 255), width=2)
    g.polygon([(6, 2), (20, 6), (6, 11)], fill=(230, 40, 40, 255))
    save(flag, "ui/hud/guild_land_flag.png")
    wp = Image.new("RGBA", (26, 26), (0, 0, 0, 0))
    ImageDraw.Draw(wp).polygon([(13, 25), (3, 8), (13, 1), (23, 8)], fill=(250, 210, 60, 255),
                              outline=(90, 60, 10, 255))
    save(wp, "ui/hud/quest_waypoint.png")
    glow = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse([2, 2, 29, 29], fill=(255, 240, 150, 120))
    save(glow, "ui/hud/quest_waypoint_glow.png")

    arrow = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    ImageDraw.Draw(arrow).polygon([(8, 0), (15, 15), (8, 11), (1, 15)], fill=(255, 230, 40, 255))
    save(arrow, "ui/atlasart/arrow.png")
    lines = ["minimap/playermark atlasart/arrow.png 0 0 16 16 16 16"]
    pieces = [("pattern/border_a_center", (30, 24, 18)), ("pattern/border_a_top", (150, 120, 70)),
              ("pattern/border_a_bottom", (150, 120, 70)), ("pattern/border_a_left", (150, 120, 70)),
              ("pattern/border_a_right", (150, 120, 70)), ("pattern/border_a_left_top", (190, 150, 80)),
              ("pattern/border_a_right_top", (190, 150, 80)),
              ("pattern/border_a_left_bottom", (190, 150, 80)),
              ("pattern/border_a_right_bottom", (190, 150, 80))]
    for i, (name, colour) in enumerate(pieces):
        save(Image.new("RGBA", (16, 16), colour + (255,)), "ui/atlasart/%d.png" % i)
        lines.append("%s atlasart/%d.png 0 0 16 16 16 16" % (name, i))
    full = os.path.join(ROOT, "ui", "pcparty", "sprites.txt")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
