"""Pillow helpers the wiki's art scripts share: a framed board and a glyph."""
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


def glyph(colour, shape):
    image = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    if shape == "circle":
        draw.ellipse((3, 3, 20, 20), fill=colour)
    elif shape == "diamond":
        draw.polygon([(12, 2), (22, 12), (12, 22), (2, 12)], fill=colour)
    elif shape == "square":
        draw.rectangle((4, 4, 19, 19), fill=colour)
    elif shape == "cross":
        draw.line((4, 4, 19, 19), fill=colour, width=4)
        draw.line((4, 19, 19, 4), fill=colour, width=4)
    else:  # triangle
        draw.polygon([(12, 3), (21, 20), (3, 20)], fill=colour)
    return image
