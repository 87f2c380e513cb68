// Prints the X server's current cursor, as the XFIXES extension reports it:
// a line "width height hotX hotY", then the pixels as hexadecimal bytes red,
// green, blue, alpha (as the server holds them), rows from the top. Exit 2
// without a display, 3 without the extension or an image.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_cursor_image: no display\n");
    return 2;
  }
  int event = 0, error = 0;
  if (!XFixesQueryExtension(display, &event, &error)) {
    std::fprintf(stderr, "x_cursor_image: no XFIXES extension\n");
    XCloseDisplay(display);
    return 3;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    std::fprintf(stderr, "x_cursor_image: no cursor image\n");
    XCloseDisplay(display);
    return 3;
  }
  std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
  const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
  for (unsigned long i = 0; i < count; ++i) {
    // Each pixel is 32-bit ARGB held in an unsigned long.
    const unsigned long p = image->pixels[i];
    std::printf("%02lx%02lx%02lx%02lx", (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF,
                (p >> 24) & 0xFF);
  }
  std::printf("\n");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
