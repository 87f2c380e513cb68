#pragma once
// Generated art for the layout tests: a sprite sheet "ui/pchd/sprites.txt"
// of whole pictures "ui/layout/<name>.png" in distinct colours, so a drawn
// quad names the sprite it shows.
#include <map>
#include <string>

#include "tests/ui/kit/widget_art.h"

namespace r6test {

// A generated picture: its sprite name, size and fill.
struct LayoutSprite {
  const char* name;
  int w, h;
  uint32_t colour;
};

// The sprite sheet's line naming the whole picture `file` (w × h) as `name`.
inline std::string WholeSpriteLine(const std::string& name, const std::string& file, int w, int h) {
  const std::string size = std::to_string(w) + " " + std::to_string(h);
  return name + " " + file + " 0 0 " + size + " " + size + "\n";
}

inline constexpr LayoutSprite kLayoutSprites[] = {
    {"a", 20, 10, 0xC04040FF},    {"default", 40, 20, 0x4060A0FF}, {"over", 40, 20, 0x60A0E0FF},
    {"down", 40, 20, 0x203050FF}, {"cell", 8, 8, 0x40C040FF},      {"f0", 16, 16, 0xE0E040FF},
    {"f1", 16, 16, 0xE0A040FF},   {"f2", 16, 16, 0xE04040FF},      {"tile", 8, 8, 0x8040C0FF},
};

// "layout/<name>" sprites; the quads they draw show as "layout/<name>.png".
inline void AddLayoutArt(std::map<std::string, Bytes>& files) {
  std::string sheet;
  for (const LayoutSprite& s : kLayoutSprites) {
    const std::string file = "layout/" + std::string(s.name) + ".png";
    files["ui/" + file] = Framed(s.w, s.h, 2, 0xFFFFFFFF, s.colour).Png();
    sheet += WholeSpriteLine("layout/" + std::string(s.name), file, s.w, s.h);
  }
  // The thin boards' frames (gold 16 texels, round-cornered 4): edges are a
  // stripe along their length, corners a solid square.
  for (const bool gold : {true, false}) {
    const int c = gold ? 16 : 4;
    const std::string kind = gold ? "gold" : "circle";
    const uint32_t edge = gold ? 0xE0B040FF : 0xA0A8B0FF;
    for (const std::string piece :
         {"line_top", "line_bottom", "line_left", "line_right", "corner_lefttop", "corner_righttop",
          "corner_leftbottom", "corner_rightbottom"}) {
      Canvas art(c, c, 0);
      if (piece.starts_with("corner")) {
        art.Rect(0, 0, c, c, edge);
      } else if (piece == "line_top" || piece == "line_bottom") {
        art.Rect(0, c / 4, c, c / 2, edge);
      } else {
        art.Rect(c / 4, 0, c / 2, c, edge);
      }
      const std::string name = "pattern/thinboard" + kind + "/thinboard_" + piece + "_" + kind;
      const std::string file = "layout/thinboard_" + kind + "_" + piece + ".png";
      files["ui/" + file] = art.Png();
      sheet += WholeSpriteLine(name, file, c, c);
    }
  }
  files["ui/pchd/sprites.txt"] = Bytes(sheet.begin(), sheet.end());
}

}  // namespace r6test
