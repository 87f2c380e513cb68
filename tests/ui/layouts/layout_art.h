#pragma once
// Generated art for the layout tests: a sprite sheet "ui/pchd/sprites.txt"
// of whole pictures "ui/layout/<name>.png" in distinct colours, so a drawn
// quad names the sprite it shows.
#include <map>
#include <string>

#include "tests/ui/kit/widget_art.h"

namespace r6test {

struct LayoutSprite {
  const char* name;
  int w, h;
  uint32_t colour;
};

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
    sheet += "layout/" + std::string(s.name) + " " + file + " 0 0 " + std::to_string(s.w) + " " +
             std::to_string(s.h) + " " + std::to_string(s.w) + " " + std::to_string(s.h) + "\n";
  }
  files["ui/pchd/sprites.txt"] = Bytes(sheet.begin(), sheet.end());
}

}  // namespace r6test
