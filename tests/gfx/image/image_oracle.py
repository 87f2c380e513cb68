"""Second picture codec for the texture tests (Debian's python3-pil).

make DIR        writes the test pictures into DIR
large DIR       writes flat pictures at the size limits into DIR, the files that compress best
decode FILE     writes "width height\n" and the RGBA8 pixels to standard output
"""
import struct
import sys
import zlib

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


def interlaced_png(img):
    """`img` (RGBA) as an Adam7-interlaced PNG: the codec above writes no interlaced files."""
    w, h = img.size
    px = img.load()
    raw = b""
    for x0, y0, dx, dy in ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4),
                           (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)):
        for y in range(y0, h, dy):
            row = [px[x, y] for x in range(x0, w, dx)]
            if row:
                raw += b"\0" + bytes(v for p in row for v in p)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 1)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def make(folder):
    gradient(37, 23).save(f"{folder}/gradient.png")
    gradient(16, 9).convert("L").save(f"{folder}/grey.png")
    gradient(16, 9).convert("LA").save(f"{folder}/grey_alpha.png")
    pal = gradient(20, 20).convert("RGB").quantize(16)
    pal.info["transparency"] = 3
    pal.save(f"{folder}/palette.png", transparency=3)
    with open(f"{folder}/interlaced.png", "wb") as f:
        f.write(interlaced_png(gradient(13, 11)))
    if Image.open(f"{folder}/interlaced.png").info.get("interlace") != 1:
        sys.exit("interlaced.png came out not interlaced")
    deep = Image.new("I", (10, 6))
    deep.putdata([(x * 6553 + y * 911) % 65536 for y in range(6) for x in range(10)])
    deep.convert("I;16").save(f"{folder}/deep.png")
    gradient(14, 8).convert("RGB").save(f"{folder}/keyed.png",
                                        transparency=gradient(14, 8).getpixel((3, 2))[:3])
    photo(40, 30).save(f"{folder}/photo.jpg", quality=92)
    photo(40, 30).convert("L").save(f"{folder}/grey.jpg", quality=92)
    photo(33, 17).save(f"{folder}/progressive.jpg", quality=90, progressive=True)
    Image.new("P", (8200, 2), 1).save(f"{folder}/too_wide.png")
    Image.new("P", (4200, 4200), 1).save(f"{folder}/too_many.png")
    Image.new("P", (8192, 2), 1).save(f"{folder}/widest.png")
    Image.new("L", (8200, 8), 90).save(f"{folder}/too_wide.jpg")


def flat_interlaced_png(w, h, rgba):
    """A flat Adam7-interlaced PNG, its rows made without touching each pixel."""
    pixel = bytes(rgba)
    raw = b""
    for x0, y0, dx, dy in ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4),
                           (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)):
        pw, ph = len(range(x0, w, dx)), len(range(y0, h, dy))
        if pw and ph:
            raw += (b"\0" + pixel * pw) * ph

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 1)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def large(folder):
    Image.new("RGBA", (4096, 4096), (10, 200, 30, 255)).save(f"{folder}/flat.png",
                                                           compress_level=9)
    Image.new("L", (6912, 1054), 0).save(f"{folder}/flat_wide.png", compress_level=9)
    with open(f"{folder}/flat_interlaced.png", "wb") as f:
        f.write(flat_interlaced_png(4096, 4096, (200, 100, 50, 255)))
    Image.new("RGB", (4096, 4096), (10, 200, 30)).save(f"{folder}/flat.jpg", quality=50)
    Image.new("L", (6912, 1054), 128).save(f"{folder}/flat_wide.jpg", quality=50)
    Image.new("RGB", (4096, 4096), (90, 20, 200)).save(f"{folder}/flat_progressive.jpg",
                                                       quality=50, progressive=True,
                                                       optimize=True)
    Image.new("RGBA", (2049, 2048), (1, 2, 3, 255)).save(f"{folder}/over_download.png")
    Image.new("RGBA", (2048, 2048), (1, 2, 3, 255)).save(f"{folder}/download.png")


def decode(path):
    img = Image.open(path)
    img.load()
    if img.mode in ("I", "I;16"):
        # 16-bit grey: the game's decoder keeps each value's high byte.
        img = Image.frombytes("L", img.size, bytes(v >> 8 for v in img.getdata()))
    rgba = img.convert("RGBA")
    out = sys.stdout.buffer
    out.write(f"{rgba.width} {rgba.height}\n".encode())
    out.write(rgba.tobytes())


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "large":
        large(sys.argv[2])
    else:
        decode(sys.argv[2])
