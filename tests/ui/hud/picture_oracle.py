"""A sector picture and clock texts from Python. "png W H" writes an RGBA
PNG of W x H with a colour ramp to stdout (exits 77 without PIL); "clock S"
prints time.gmtime(S) as HH:MM:SS."""
import io
import sys
import time

if sys.argv[1] == "clock":
    for s in sys.argv[2:]:
        t = time.gmtime(int(s))
        print(f"{t.tm_hour:02d}:{t.tm_min:02d}:{t.tm_sec:02d}")
    sys.exit(0)

try:
    from PIL import Image
except ImportError:
    sys.exit(77)
w, h = int(sys.argv[2]), int(sys.argv[3])
picture = Image.new("RGBA", (w, h))
picture.putdata([(x * 255 // max(w - 1, 1), y * 255 // max(h - 1, 1), 96, 255)
                 for y in range(h) for x in range(w)])
out = io.BytesIO()
picture.save(out, format="PNG")
sys.stdout.buffer.write(out.getvalue())
