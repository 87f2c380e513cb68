#!/usr/bin/python3
"""Pictures for the quest dialog's golden renders, drawn with PIL: the name on the
command line, the PNG on standard output.

  panel   the kit panel: a dark plate with a light frame and a darker inner edge
  answer  the kit answer row: a brown bar with bright ends
  next    the kit's next mark: a pale triangle
  board   a picture board: parchment with a border and a drawn seal
  seal    a small picture for IMAGE: a red disc on clear ground
"""
import io
import sys

from PIL import Image, ImageDraw


def panel():
    im = Image.new("RGBA", (65, 55), (24, 18, 14, 235))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 64, 54], outline=(214, 178, 110, 255), width=2)
    d.rectangle([3, 3, 61, 51], outline=(90, 66, 40, 255), width=1)
    return im


def answer():
    im = Image.new("RGBA", (40, 38), (88, 60, 36, 230))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 1, 37], fill=(236, 200, 130, 255))
    d.rectangle([38, 0, 39, 37], fill=(236, 200, 130, 255))
    return im


def next_mark():
    im = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(im).polygon([(8, 6), (26, 16), (8, 26)], fill=(250, 236, 200, 255))
    return im


def board():
    im = Image.new("RGBA", (300, 240), (222, 204, 160, 255))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 299, 239], outline=(110, 80, 40, 255), width=6)
    d.ellipse([250, 190, 286, 226], fill=(150, 30, 30, 255))
    return im


def seal():
    im = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    ImageDraw.Draw(im).ellipse([2, 2, 21, 21], fill=(190, 40, 40, 255))
    return im


PICTURES = {"panel": panel, "answer": answer, "next": next_mark, "board": board, "seal": seal}
out = io.BytesIO()
PICTURES[sys.argv[1]]().save(out, "PNG")
sys.stdout.buffer.write(out.getvalue())
