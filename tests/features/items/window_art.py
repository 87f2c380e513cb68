"""Window art drawn by PIL. For each argument NAME:WxH:RRGGBB prints a line
"NAME:WxH HEX", HEX being an RGBA PNG of W x H: a vertical ramp of the colour, a
light frame and a diagonal stroke, so a misplaced, cut or stretched sprite
shows. Exits 77 without PIL."""
import io
import sys

try:
    from PIL import Image, ImageDraw
except ImportError:
    sys.exit(77)

for arg in sys.argv[1:]:
    name, size, colour = arg.split(":")
    w, h = (int(v) for v in size.split("x"))
    r, g, b = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    picture = Image.new("RGBA", (w, h))
    draw = ImageDraw.Draw(picture)
    for y in range(h):
        f = 0.6 + 0.4 * y / max(h - 1, 1)
        draw.line([(0, y), (w - 1, y)], fill=(int(r * f), int(g * f), int(b * f), 255))
    draw.rectangle([0, 0, w - 1, h - 1], outline=(240, 224, 176, 255),
                   width=max(1, min(w, h) // 16))
    draw.line([(0, h - 1), (w - 1, 0)], fill=(255, 255, 255, 255), width=1)
    out = io.BytesIO()
    picture.save(out, format="PNG")
    print(f"{name}:{w}x{h}", out.getvalue().hex())
