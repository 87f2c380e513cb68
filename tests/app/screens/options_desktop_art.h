#pragma once
// Generated art and layouts for the options window's desktop look: its
// sprites ("public/..._01/_03", "game/gameoption/...") and pictures
// ("ui/gameoption/..."), each a picture file of its own so a drawn quad
// names what it shows, and small layouts with the elements the pages name.
#include <map>
#include <string>

#include "tests/ui/layouts/layout_art.h"

namespace r6test {

inline constexpr LayoutSprite kOptionsSprites[] = {
    {"public/xlarge_button_01", 180, 24, 0x6A5030FF},
    {"public/small_button_01", 44, 20, 0x4A4A60FF},
    {"public/small_button_03", 44, 20, 0xB08030FF},
    {"public/middle_button_01", 60, 20, 0x40604AFF},
    {"public/middle_button_03", 60, 20, 0xA0C060FF},
    {"public/small_thin_button_01", 34, 20, 0x505050FF},
    {"public/small_thin_button_03", 34, 20, 0xD0A040FF},
    {"game/gameoption/option_title", 180, 23, 0x5A3A20FF},
    {"game/gameoption/radio_selected", 18, 18, 0xF0C040FF},
    {"game/gameoption/radio_unselected", 18, 18, 0x706050FF},
    {"game/gameoption/category_0", 150, 24, 0x3A3A48FF},
    {"game/gameoption/category_1", 150, 24, 0x6A6A88FF},
};

inline constexpr const char* kOptionsPictures[] = {
    "ui/gameoption/first_title_0",  "ui/gameoption/first_title_2",
    "ui/gameoption/middle_title_0", "ui/gameoption/middle_title_2",
    "ui/gameoption/end_title_0",    "ui/gameoption/end_title_2",
    "ui/gameoption/bg",             "ui/gameoption/category_0",
    "ui/gameoption/category_2",     "ui/gameoption/pickup/activated",
    "ui/gameoption/scrollbar/scroll_top",      "ui/gameoption/scrollbar/scroll_mid",
    "ui/gameoption/scrollbar/scroll_bottom",   "ui/gameoption/scrollbar/scrollbar_top",
    "ui/gameoption/scrollbar/scrollbar_scale", "ui/gameoption/scrollbar/scrollbar_mid",
    "ui/gameoption/scrollbar/scrollbar_bottom"};

// The classic kit, the layout sprites and the window's own art.
inline void AddOptionsArt(std::map<std::string, Bytes>& files) {
  AddClassicArt(files);
  AddLayoutArt(files);
  Bytes& sheet = files["ui/pchd/sprites.txt"];
  for (const LayoutSprite& s : kOptionsSprites) {
    std::string file = "opt/" + std::string(s.name) + ".png";
    files["ui/" + file] = Framed(s.w, s.h, 2, 0xE8D8B0FF, s.colour).Png();
    const std::string line = WholeSpriteLine(s.name, file, s.w, s.h);
    sheet.insert(sheet.end(), line.begin(), line.end());
  }
  uint32_t colour = 0x305070FF;
  for (const char* name : kOptionsPictures) {
    colour += 0x0B0D0700;
    files[std::string(name) + ".png"] = Framed(16, 16, 1, 0xD0C0A0FF, colour).Png();
  }
}

// A layout line: a button at depth 1 with the layout art's pictures.
inline std::string LayoutButton(const std::string& name, float x, float y, float w = 40,
                                float h = 20) {
  return "1\t" + name + "\tbutton\t" + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(w) + " " + std::to_string(h) +
         "\tdefault_image=layout/default\tover_image=layout/over\tdown_image=layout/down\n";
}

// A layout with a root "window" of the given height and the lines given.
inline Bytes LayoutOf(float height, const std::string& lines) {
  return Text("0\twindow\twindow\t0 0 300 " + std::to_string(height) + "\n" + lines);
}

}  // namespace r6test
