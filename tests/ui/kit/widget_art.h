/*
 * Paints small pictures in memory and puts them, encoded as PNG, into a map from file path to
 * bytes that a test fills before it creates its HUD. The kit look gets one file for each picture,
 * while the classic look also needs the text sheet, which names every sprite and gives its file,
 * its rectangle and the size of its picture. Drawing goes through Canvas, whose helpers all end in
 * one clipped pixel write. The two functions that write the sheet each replace it whole, so the
 * later call decides which sprites exist. Sizes, cap widths and cell positions here are repeated
 * as numbers in the widget tests, so both must change together.
 */
#pragma once
// Generated art of the widget kit for the tests: the kit-look pictures
// "ui/hud/win_*" and a classic sprite sheet "ui/pc/sprites.txt" with its
// pictures, in distinct colours so that pieces, tiling and slices show.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace r6test {

// RGBA8 pixels with a few drawing helpers; colours are 0xRRGGBBAA.
struct Canvas {
  Canvas(int width, int height, uint32_t fill = 0) : w(width), h(height), rgba(size_t(w) * h * 4) {
    Rect(0, 0, w, h, fill);
  }
  // Pixels outside the canvas are dropped, so Rect and Frame may reach past the edges without a
  // check of their own.
  void Set(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // Rows lie one after another from the top, four bytes to a pixel: on a 48-wide canvas, x 1 and
    // y 2 start at byte (2 * 48 + 1) * 4 = 388.
    uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    // Shifting gives the byte order R, G, B, A on any machine: 0xC8A050FF is stored as C8, A0, 50,
    // FF. The old pixel is replaced, alpha included, with no blending, so later shapes simply
    // cover earlier ones.
    p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
  }
  void Rect(int x, int y, int rw, int rh, uint32_t c) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) Set(i, j, c);
  }
  // A border of the given width around a rectangle.
  void Frame(int x, int y, int rw, int rh, int width, uint32_t c) {
    // The four strips overlap in the corners, which is harmless because writing a pixel twice
    // leaves the same colour.
    Rect(x, y, rw, width, c);
    Rect(x, y + rh - width, rw, width, c);
    Rect(x, y, width, rh, c);
    Rect(x + rw - width, y, width, rh, c);
  }
  Bytes Png() const { return r6test::Png(w, h, rgba); }
  // The size must stay declared before the pixels: members are initialised in this order, and the
  // constructor computes the length of rgba from w and h.
  int w, h;
  std::vector<uint8_t> rgba;
};

inline Canvas Framed(int w, int h, int border, uint32_t edge, uint32_t centre) {
  // The centre colour fills everything first and the border then covers its rim: 64 x 64 with a
  // border of 12 leaves a centre of 40 x 40.
  Canvas c(w, h, centre);
  c.Frame(0, 0, w, h, border, edge);
  return c;
}

// Vertical stripes every `period` texels: tiling along x shows as stripes.
inline Canvas Striped(int w, int h, int period, uint32_t a, uint32_t b) {
  Canvas c(w, h, a);
  // Odd stripes take the second colour. With a width of 32 and a period of 8, columns 0-7 and
  // 16-23 show a, 8-15 and 24-31 show b.
  for (int x = 0; x < w; ++x)
    if ((x / period) % 2) c.Rect(x, 0, 1, h, b);
  return c;
}

// The kit-look pictures.
// A classic sprite drawn as one flat picture of its own.
struct SolidSprite {
  // The key under which the sheet lists the sprite; it does not become part of the file name.
  std::string name;
  int w, h;
  uint32_t rgba;
};

// The board's and the thin board's pieces, each part its own flat colour.
inline std::vector<SolidSprite> SolidBoards() {
  // Nine pieces in all: one base, four lines that share a colour and four corners that share
  // another.
  std::vector<SolidSprite> pieces = {{"pattern/board_base", 32, 32, 0x34281CFF}};
  for (const char* side : {"top", "bottom", "left", "right"}) {
    pieces.push_back({std::string("pattern/board_line_") + side, 32, 32, 0x6E5028FF});
  }
  for (const char* corner : {"lefttop", "righttop", "leftbottom", "rightbottom"}) {
    pieces.push_back({std::string("pattern/board_corner_") + corner, 32, 32, 0x8C6432FF});
  }
  return pieces;
}

// Each sprite its own flat picture "ui/gen/<index>.png", all listed in the
// sprite sheet "ui/pc/sprites.txt".
inline void AddSolidSprites(std::map<std::string, Bytes>& files,
                            const std::vector<SolidSprite>& sprites) {
  std::string sheet;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SolidSprite& s = sprites[i];
    // The path in the sheet is relative to "ui/", while the key in the file map carries that
    // prefix.
    const std::string file = "gen/" + std::to_string(i) + ".png";
    files["ui/" + file] = SolidPng(s.w, s.h, s.rgba);
    // A line holds the name, the file, left, top, right, bottom and the picture's width and
    // height. The first board piece gives "pattern/board_base gen/0.png 0 0 32 32 32 32", a
    // rectangle that covers its whole picture.
    sheet += s.name + " " + file + " 0 0 " + std::to_string(s.w) + " " + std::to_string(s.h) +
             " " + std::to_string(s.w) + " " + std::to_string(s.h) + "\n";
  }
  // Replaces a sheet that is already in the map, so sprites listed by an earlier call are gone.
  files["ui/pc/sprites.txt"] = Text(sheet);
}

inline void AddKitArt(std::map<std::string, Bytes>& files) {
  // The border of 12 is narrower than the 16 texels the board test expects in a corner slice, so a
  // corner also shows some of the centre colour.
  files["ui/hud/win_panel.png"] = Framed(64, 64, 12, 0xC8A050FF, 0x1C2A44E6).Png();
  files["ui/hud/win_panel_thin.png"] = Framed(32, 32, 6, 0x8090A0FF, 0x242C38E0).Png();
  {
    Canvas c(48, 24, 0x7A3020FF);
    c.Rect(0, 0, 8, 24, 0xB05030FF);
    c.Rect(40, 0, 8, 24, 0xB05030FF);
    // Painted after the two 8-texel caps, so the line runs unbroken along the bottom of the whole
    // bar.
    c.Rect(0, 22, 48, 2, 0xE0C070FF);
    files["ui/hud/win_title_bar.png"] = c.Png();
  }
  {
    Canvas c(26, 9, 0);
    // A diamond of nine rows, widest in the middle: row 0 is one texel at x 13, row 2 spans 13
    // texels from x 7, and row 4 spans 25 from x 1.
    for (int y = 0; y < 9; ++y)
      c.Rect(13 - (4 - std::abs(y - 4)) * 3, y, (4 - std::abs(y - 4)) * 6 + 1, 1, 0xF0D060FF);
    files["ui/hud/win_title_ornament.png"] = c.Png();
  }
  {
    Canvas c = Framed(24, 24, 2, 0xF0E0D0FF, 0xA02020FF);
    // Two diagonals from 6 to 17 cross in the middle and stay clear of the 2-texel border.
    for (int i = 6; i < 18; ++i) c.Set(i, i, 0xFFFFFFFF), c.Set(23 - i, i, 0xFFFFFFFF);
    files["ui/hud/win_close.png"] = c.Png();
  }
  // Caps of 7 texels at both ends leave a body of 34. The button test reads the cap back as a uv
  // of 7 / 48. The light strip lies on the body alone, so a stretched cap can be told from a
  // stretched middle.
  auto button = [](uint32_t cap, uint32_t body) {
    Canvas c(48, 36, body);
    c.Rect(0, 0, 7, 36, cap);
    c.Rect(41, 0, 7, 36, cap);
    c.Rect(7, 0, 34, 3, 0xFFFFFF60);
    return c.Png();
  };
  files["ui/hud/win_button.png"] = button(0xD0A048FF, 0x805828FF);
  files["ui/hud/win_button_pressed.png"] = button(0x906828FF, 0x4A3418FF);
  files["ui/hud/win_button_disabled.png"] = button(0x707070FF, 0x484848FF);
  files["ui/hud/win_slider_track.png"] = Framed(32, 5, 1, 0x909090FF, 0x202020FF).Png();
  files["ui/hud/win_slider_fill.png"] = Framed(32, 5, 1, 0x60E060FF, 0x30A030FF).Png();
  files["ui/hud/win_slider_thumb.png"] = Framed(14, 14, 3, 0xFFF0C0FF, 0xC09030FF).Png();
  files["ui/hud/win_scroll_track.png"] = Framed(8, 32, 2, 0x606060FF, 0x181818FF).Png();
  files["ui/hud/win_scroll_thumb.png"] = Framed(8, 16, 2, 0xE0C080FF, 0xA07030FF).Png();
  files["ui/hud/win_separator.png"] = Framed(32, 3, 1, 0xF0D070FF, 0xA08040FF).Png();
}

// The classic sprites: whole pictures where the kit tiles them, cells of
// shared sheets elsewhere.
inline void AddClassicArt(std::map<std::string, Bytes>& files) {
  // Both helpers below append their lines here by reference; the text goes into the map once, at
  // the end.
  std::string sheet;
  auto whole = [&](const std::string& name, const Canvas& c) {
    // The name is cut after its first slash: "pattern/board_base" becomes
    // "classic/board_base.png", while "game/windows/sliderbar" keeps its second folder.
    const std::string file = "classic/" + name.substr(name.find('/') + 1) + ".png";
    files["ui/" + file] = c.Png();
    sheet += name + " " + file + " 0 0 " + std::to_string(c.w) + " " + std::to_string(c.h) + " " +
             std::to_string(c.w) + " " + std::to_string(c.h) + "\n";
  };
  // Adds a line to the sheet but no picture, so the caller must store the file itself. It takes a
  // size and writes far edges: a 60 x 20 cell at 0, 20 becomes "0 20 60 40".
  auto cell = [&](const std::string& name, const std::string& file, int x, int y, int w, int h,
                  int sw, int sh) {
    sheet += name + " " + file + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(x + w) + " " + std::to_string(y + h) + " " + std::to_string(sw) + " " +
             std::to_string(sh) + "\n";
  };
  // Boards: 32-texel edges (16 for thin ones), striped across their length.
  for (const std::string p : {"board_", "thinboard_"}) {
    const int c = p == "board_" ? 32 : 16;
    const uint32_t dark = p == "board_" ? 0x6A4A2AFF : 0x3A4A5AFF, light = 0xB08850FF;
    Canvas top(c, c, dark), left(c, c, dark);
    // Light bars 2 texels wide repeat every 4, eight on a 32-texel edge and four on a 16-texel
    // one. They stop 2 texels short of both long sides, so a picture shifted or wrapped across its
    // length shows.
    for (int i = 0; i < c; i += 4)
      top.Rect(i, 2, 2, c - 4, light), left.Rect(2, i, c - 4, 2, light);
    whole("pattern/" + p + "line_top", top);
    whole("pattern/" + p + "line_bottom", top);
    whole("pattern/" + p + "line_left", left);
    whole("pattern/" + p + "line_right", left);
    // One colour for each quarter, so a corner taken from the wrong cell is seen at once.
    Canvas corners(2 * c, 2 * c, 0);
    corners.Rect(0, 0, c, c, 0xE0C060FF);
    corners.Rect(c, 0, c, c, 0x60C0E0FF);
    corners.Rect(0, c, c, c, 0xE060C0FF);
    corners.Rect(c, c, c, c, 0x80E080FF);
    const std::string file = "classic/" + p + "corners.png";
    files["ui/" + file] = corners.Png();
    cell("pattern/" + p + "corner_lefttop", file, 0, 0, c, c, 2 * c, 2 * c);
    cell("pattern/" + p + "corner_righttop", file, c, 0, c, c, 2 * c, 2 * c);
    cell("pattern/" + p + "corner_leftbottom", file, 0, c, c, c, 2 * c, 2 * c);
    cell("pattern/" + p + "corner_rightbottom", file, c, c, c, c, 2 * c, 2 * c);
  }
  {
    // Two shades in a checkerboard of 8-texel squares make the repeat of the base visible in both
    // directions.
    Canvas base(16, 16, 0x2A2016FF);
    base.Rect(0, 0, 8, 8, 0x3A3020FF);
    base.Rect(8, 8, 8, 8, 0x3A3020FF);
    whole("pattern/board_base", base);
  }
  whole("pattern/titlebar_left", Framed(32, 32, 3, 0xE0B060FF, 0x503010FF));
  whole("pattern/titlebar_center", Striped(32, 32, 8, 0x603818FF, 0x704828FF));
  whole("pattern/titlebar_right", Framed(32, 32, 3, 0xE0B060FF, 0x503010FF));
  // Buttons: three states of a 60 x 20 button in one sheet.
  {
    Canvas b(64, 64, 0);
    const uint32_t body[3] = {0x4060A0FF, 0x6080D0FF, 0x283C60FF};
    // State i takes rows i * 20 to i * 20 + 19. The caps come last and hide the ends of the frame,
    // which stays visible over the middle 40 texels.
    for (int i = 0; i < 3; ++i) {
      b.Rect(0, i * 20, 60, 20, body[i]);
      b.Frame(0, i * 20, 60, 20, 2, 0xC0D0F0FF);
      b.Rect(0, i * 20, 10, 20, 0xF0F0F0FF);  // caps show the three slices
      b.Rect(50, i * 20, 10, 20, 0xF0F0F0FF);
    }
    files["ui/classic/buttons.png"] = b.Png();
    cell("public/btn_01", "classic/buttons.png", 0, 0, 60, 20, 64, 64);
    cell("public/btn_02", "classic/buttons.png", 0, 20, 60, 20, 64, 64);
    cell("public/btn_03", "classic/buttons.png", 0, 40, 60, 20, 64, 64);
  }
  {
    Canvas m(64, 64, 0);
    m.Rect(0, 0, 16, 16, 0xC03030FF);  // close
    m.Frame(0, 0, 16, 16, 2, 0xFFFFFFFF);
    m.Rect(16, 0, 16, 8, 0x202020FF);  // gauge slot left, centre, right
    m.Rect(32, 0, 16, 8, 0x303030FF);
    m.Rect(48, 0, 16, 8, 0x202020FF);
    // One frame around all three slot pieces: the vertical edges fall on the outer ends, and the
    // centre piece has lines above and below alone, so it can be stretched.
    m.Frame(16, 0, 48, 8, 1, 0x909090FF);
    m.Rect(16, 8, 16, 8, 0xE03030FF);    // gauge_red
    m.Rect(32, 8, 16, 8, 0x3060E0FF);    // gauge_blue
    m.Rect(0, 16, 16, 17, 0x708090FF);   // scroll up
    m.Rect(16, 16, 16, 17, 0x907080FF);  // scroll down
    m.Rect(32, 16, 16, 4, 0xF0E0A0FF);   // scroll top, middle, bottom
    m.Rect(32, 20, 16, 8, 0xC0A060FF);
    m.Rect(32, 28, 16, 4, 0xF0E0A0FF);
    m.Rect(0, 40, 9, 13, 0xF0F0F0FF);  // slider cursor
    // The cells below repeat the rectangles painted above, so a part that moves must be changed in
    // both places.
    files["ui/classic/misc.png"] = m.Png();
    cell("public/close_button_01", "classic/misc.png", 0, 0, 16, 16, 64, 64);
    cell("pattern/gauge_slot_left", "classic/misc.png", 16, 0, 16, 8, 64, 64);
    cell("pattern/gauge_slot_center", "classic/misc.png", 32, 0, 16, 8, 64, 64);
    cell("pattern/gauge_slot_right", "classic/misc.png", 48, 0, 16, 8, 64, 64);
    cell("pattern/gauge_red", "classic/misc.png", 16, 8, 16, 8, 64, 64);
    cell("pattern/gauge_blue", "classic/misc.png", 32, 8, 16, 8, 64, 64);
    cell("public/scrollbar_up_button_01", "classic/misc.png", 0, 16, 16, 17, 64, 64);
    cell("public/scrollbar_down_button_01", "classic/misc.png", 16, 16, 16, 17, 64, 64);
    cell("pattern/scrollbar_top", "classic/misc.png", 32, 16, 16, 4, 64, 64);
    cell("pattern/scrollbar_middle", "classic/misc.png", 32, 20, 16, 8, 64, 64);
    cell("pattern/scrollbar_bottom", "classic/misc.png", 32, 28, 16, 4, 64, 64);
    cell("game/windows/sliderbar_cursor", "classic/misc.png", 0, 40, 9, 13, 64, 64);
  }
  // The slider test expects these 100 x 9 texels as the bar's size in design pixels.
  whole("game/windows/sliderbar", Framed(100, 9, 2, 0x808080FF, 0x303030FF));
  // Horizontal bars: the top 17 rows are the bar (one more against filtering),
  // the rest must never show.
  for (const char* name : {"left", "center", "right"}) {
    // Magenta marks the rows below the bar: a widget that samples too far down shows it in the
    // image.
    Canvas c(32, 32, 0xFF00FFFF);
    c.Rect(0, 0, 32, 18, std::string(name) == "center" ? 0x506070FF : 0x8090A0FF);
    c.Rect(0, 7, 32, 3, 0xF0D070FF);
    whole(std::string("pattern/horizontalbar_") + name, c);
  }
  // Written after the last sprite has been added, and in place of a sheet that AddSolidSprites may
  // have left.
  files["ui/pc/sprites.txt"] = Bytes(sheet.begin(), sheet.end());
}

}  // namespace r6test
