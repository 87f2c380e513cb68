/*
 * Paints small pictures in memory and stores their PNG bytes, plus one sprite sheet text, in the
 * file map a test hands over before it creates its HUD. An entry already under the same path is
 * replaced. With socketPicture false the empty socket picture is left out, while the sarnu frames
 * are added either way.
 */
#pragma once
// Generated art of the tooltip cards: the touch card panel and its five
// header bands, the sarnu socket frames, stone icons and two hair pictures.
#include <map>
#include <string>

#include "widget_art.h"

namespace r6test {

inline void AddTooltipArt(std::map<std::string, Bytes>& files, bool socketPicture) {
  files["ui/hud/tooltip_panel.png"] = Framed(50, 40, 3, 0xB8A070FF, 0x141A24EE).Png();
  const std::pair<const char*, uint32_t> headers[] = {{"blue", 0x3050A0FF},
                                                      {"green", 0x307040FF},
                                                      {"red", 0x803030FF},
                                                      {"gold", 0x806020FF},
                                                      {"white", 0x707070FF}};
  for (const auto& [name, colour] : headers) {
    Canvas band(46, 24, colour);
    band.Rect(0, 0, 3, 24, 0xE0D0A0FF);
    band.Rect(43, 0, 3, 24, 0xE0D0A0FF);
    files[std::string("ui/hud/tooltip_header_") + name + ".png"] = band.Png();
  }
  if (socketPicture) {
    files["ui/hud/tooltip_socket_empty.png"] = Framed(34, 34, 3, 0xA0A0B0FF, 0x202028FF).Png();
  }
  // Socket frames of a classic sheet: silver and gold cells of one picture.
  Canvas slots(64, 32, 0);
  slots.Rect(0, 0, 32, 32, 0x203040FF);
  slots.Frame(0, 0, 32, 32, 3, 0xC0C8D0FF);
  slots.Rect(32, 0, 32, 32, 0x302810FF);
  slots.Frame(32, 0, 32, 32, 3, 0xE0B040FF);
  files["ui/classic/sarnu.png"] = slots.Png();
  // The first four numbers are the left, top, right and bottom edges of a cell, not a place and a
  // size; the last two are the size of the whole picture. Gold so runs from 32 to 64 across a
  // picture 64 wide.
  const std::string sheet =
      "game/windows/sarnu_slot_silver classic/sarnu.png 0 0 32 32 64 32\n"
      "game/windows/sarnu_slot_gold classic/sarnu.png 32 0 64 32 64 32\n";
  files["ui/pcparty/sprites.txt"] = Bytes(sheet.begin(), sheet.end());
  auto gem = [](uint32_t colour) {
    Canvas c(32, 32, 0);
    for (int y = 0; y < 32; ++y) {
      // Half the width of row y, greatest in the middle, which makes a diamond: row 5 has half 5,
      // a bar 10 wide from x 11, and row 15 has half 15, a bar 30 wide from x 1.
      const int half = 15 - std::abs(y - 15);
      c.Rect(16 - half, y, 2 * half, 1, colour);
    }
    return c.Png();
  };
  files["icons/stone_crit.png"] = gem(0x60A0F0FF);
  files["icons/stone_human.png"] = gem(0xF0C040FF);
  files["icons/ruby.png"] = gem(0xE03050FF);
  files["icons/pearl.png"] = gem(0xF0F0F0FF);
  auto portrait = [](uint32_t hair, uint32_t face) {
    Canvas c(64, 64, 0x2A3340FF);
    c.Rect(16, 20, 32, 36, face);
    c.Rect(12, 8, 40, 14, hair);
    c.Rect(12, 8, 8, 36, hair);
    c.Rect(44, 8, 8, 36, hair);
    return c.Png();
  };
  files["icons/hair/74001.png"] = portrait(0x603018FF, 0xE0B090FF);
  files["icons/hair/75001.png"] = portrait(0xC09030FF, 0xF0C8A8FF);
}

}  // namespace r6test
