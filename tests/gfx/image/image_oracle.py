"""Second picture codec for the texture tests (Debian's python3-pil).

make DIR        writes the test pictures into DIR
decode FILE     writes "width height\n" and the RGBA8 pixels to standard output
"""
import sys

from PIL import Image


def gradient(w, h):
    img = Image.new("RGBA", (w, h))
    img.putdata([((x * 255) // (w - 1), (y * 255) // (h - 1), (x * y) % 256, (x + 3 * y) % 256)
                 for y in range(h) for x in range(w)])
    return img


def photo(w, h):
    # Smooth colour fields with an edge, the kind of content JPEG is for.
    img = Image.new("RGB", (w, h))
    img.putdata([(min(255, 40 + 4 * x), (y * 255) // (h - 1), 200 if x < w // 2 else 60)
                 for y in range(h) for x in range(w)])
    return img


def make(folder):
    gradient(37, 23).save(f"{folder}/gradient.png")
    gradient(16, 9).convert("L").save(f"{folder}/grey.png")
    gradient(16, 9).convert("LA").save(f"{folder}/grey_alpha.png")
    pal = gradient(20, 20).convert("RGB").quantize(16)
    pal.info["transparency"] = 3
    pal.save(f"{folder}/palette.png", transparency=3)
    gradient(12, 12).save(f"{folder}/interlaced.png", interlace=1)
    photo(40, 30).save(f"{folder}/photo.jpg", quality=92)
    photo(40, 30).convert("L").save(f"{folder}/grey.jpg", quality=92)
    photo(33, 17).save(f"{folder}/progressive.jpg", quality=90, progressive=True)
    Image.new("P", (8200, 2), 1).save(f"{folder}/too_wide.png")
    Image.new("P", (4200, 4200), 1).save(f"{folder}/too_many.png")
    Image.new("P", (8192, 2), 1).save(f"{folder}/widest.png")
    Image.new("L", (8200, 8), 90).save(f"{folder}/too_wide.jpg")


def decode(path):
    img = Image.open(path)
    img.load()
    rgba = img.convert("RGBA")
    out = sys.stdout.buffer
    out.write(f"{rgba.width} {rgba.height}\n".encode())
    out.write(rgba.tobytes())


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        decode(sys.argv[2])
