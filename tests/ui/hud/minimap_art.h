/*
 * Fills a test's in-memory file map, keyed by asset path, with PNGs painted on the spot. Small
 * painters return a Canvas, and the two Add functions encode such canvases and store them in the
 * caller's map. Classic pictures are found through the text sheet that is built alongside them,
 * kit pictures by their own path. The tests fill the map before they create the HUD, and make the
 * HUD again after changing the sheet. Both Add functions may run on one map, in either order.
 */
#pragma once
// Generated art of the minimap for the tests: the classic sprites (one
// picture each, listed in "ui/client/sprites.txt") and the design look's kit
// pictures "ui/hud/...", each in its own colour so that pieces show.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/kit/widget_art.h"

namespace r6test {

// A disc of colour c on a clear square: marks and buttons read as round.
inline Canvas Disc(int side, uint32_t c) {
  // Distance is taken from pixel centres, hence the 0.5. With side 10 the radius is 5: pixel (0,
  // 4) lies 4.53 from the middle and is set, pixel (0, 0) lies 6.36 away and stays clear.
  Canvas canvas(side, side, 0);
  const float r = float(side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) <= r) canvas.Set(x, y, c);
  return canvas;
}

// An upward arrow: shows which way a turned picture faces.
inline Canvas Arrow(int side, uint32_t c) {
  Canvas canvas(side, side, 0);
  for (int y = 0; y < side; ++y) {
    // Rows widen in pairs around column side / 2. With side 10, row 0 is the single pixel x = 5
    // and row 9 covers x = 1 to 9, so column 0 stays clear.
    const int half = y / 2;
    canvas.Rect(side / 2 - half, y, 2 * half + 1, 1, c);
  }
  return canvas;
}

// The sector picture: a ramp from red (left) to green (bottom), a dark grid.
inline Canvas SectorArt(int side) {
  Canvas c(side, side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Row 0 and column 0 belong to the grid, so a dark line marks the seam where two sector
      // tiles meet.
      const bool grid = x % 16 == 0 || y % 16 == 0;
      // Multiplying before dividing keeps the integer ramp from collapsing to 0; with side 64 it
      // ends at 251, still within one byte.
      const uint32_t r = uint32_t(255 * x / side), g = uint32_t(255 * y / side);
      c.Set(x, y, grid ? 0x202020FF : (r << 24) | (g << 16) | 0x6000FF);
    }
  return c;
}

// With shortcuts false the dungeon and biologist pictures are missing from the sheet, which the
// drawing test uses to see the daily and biologist buttons disappear.
inline void AddMinimapClassicArt(std::map<std::string, Bytes>& files, bool shortcuts = true) {
  std::string sheet;
  auto whole = [&](const std::string& name, const Canvas& c) {
    std::string flat = name;
    // Slashes become underscores so that all pictures lie in one folder. Two names differing only
    // in that character would overwrite each other's file.
    for (char& ch : flat) ch = ch == '/' ? '_' : ch;
    const std::string file = "classic/" + flat + ".png";
    files["ui/" + file] = c.Png();
    // The listed path lacks the "ui/" that the map key has. A line reads "minimap/playermark
    // classic/minimap_playermark.png 0 0 10 10 10 10".
    sheet += name + " " + file + " 0 0 " + std::to_string(c.w) + " " + std::to_string(c.h) + " " +
             std::to_string(c.w) + " " + std::to_string(c.h) + "\n";
  };
  {
    Canvas frame(136, 137, 0);
    frame.Frame(2, 2, 132, 134, 4, 0xC0A060FF);
    whole("minimap/minimap", frame);
  }
  whole("minimap_camera", Arrow(24, 0xFFFFFF50));
  whole("minimap/playermark", Arrow(10, 0xFFE040FF));
  whole("minimap/targetmark01", Disc(10, 0xFF40FFFF));
  whole("minimap/targetmark02", Disc(10, 0x40FFFFFF));
  whole("minimap/guildarea01", Framed(10, 10, 2, 0xFFD040FF, 0x806020FF));
  whole("minimap/minimap_scaleup_default", Disc(14, 0x60C060FF));
  whole("minimap/minimap_scaledown_default", Disc(14, 0xC06060FF));
  whole("minimap/minimap_close_default", Disc(14, 0xC0C0C0FF));
  whole("minimap/minimap_open_default", Disc(22, 0x8080F0FF));
  whole("minimap/atlas_open_default", Disc(18, 0xE0A040FF));
  whole("game/taskbar/character_button_01", Framed(30, 30, 3, 0x80F080FF, 0x305030FF));
  whole("game/taskbar/community_button_01", Framed(30, 30, 3, 0x80C0F0FF, 0x304050FF));
  whole("public/middle_button_01", Framed(60, 20, 2, 0xB09060FF, 0x503820FF));
  whole("public/middle_button_02", Framed(60, 20, 2, 0xF0D090FF, 0x705030FF));
  whole("public/middle_button_03", Framed(60, 20, 2, 0xF0F0F0FF, 0x305070FF));
  if (shortcuts) {
    whole("game/minimapa/dungeon_0", Disc(20, 0x808080FF));
    whole("game/minimapa/biolog_0", Disc(26, 0x40E0A0FF));
  }
  // The sheet is replaced as a whole, so a second call without shortcuts unlists them even though
  // their PNGs are still in the map.
  files["ui/client/sprites.txt"] = Bytes(sheet.begin(), sheet.end());
  files["ui/mobile/system_n.png"] = Framed(30, 30, 3, 0xF0F080FF, 0x505030FF).Png();
  files["ui/hud/daily_button.png"] = Framed(46, 46, 5, 0xF0C040FF, 0x704010FF).Png();
  files["ui/hud/auto_glow.png"] = Disc(32, 0xFFF0A060).Png();
  files["ui/hud/btn_chat_badge.png"] = Disc(14, 0xFF3030FF).Png();
}

inline void AddMinimapDesignArt(std::map<std::string, Bytes>& files) {
  {
    Canvas frame(120, 120, 0);
    const float r = 60;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
        // A ring eight pixels thick with an open middle: on row 60, x = 7 is 52.5 from the centre
        // and painted, x = 8 is 51.5 away and clear.
        if (d > 52 && d <= 60) frame.Set(x, y, 0xB89050FF);
      }
    files["ui/hud/map_frame.png"] = frame.Png();
  }
  files["ui/hud/map_plate.png"] = Framed(120, 18, 6, 0xE0B060FF, 0x302010E0).Png();
  // All but map_fold repeat the colour of their classic counterpart.
  const std::vector<std::pair<std::string, uint32_t>> buttons = {
      {"map_fold", 0xD0D0D0FF},      {"map_atlas", 0xE0A040FF},     {"map_zoom_in", 0x60C060FF},
      {"map_zoom_out", 0xC06060FF},  {"map_system", 0xF0F080FF},    {"map_character", 0x80F080FF},
      {"map_community", 0x80C0F0FF}, {"map_folded", 0x8080F0FF}};
  for (const auto& [name, colour] : buttons)
    files["ui/hud/" + name + ".png"] = Disc(32, colour).Png();
  files["ui/hud/mark_other.png"] = Disc(10, 0xFFFFFFFF).Png();
  files["ui/hud/mark_party.png"] = Disc(12, 0x80C0FFFF).Png();
  files["ui/hud/mark_npc.png"] = Disc(10, 0x7AE75DFF).Png();
  files["ui/hud/mark_portal.png"] = Disc(12, 0x88DAF1FF).Png();
  files["ui/hud/mark_monster.png"] = Disc(10, 0xEB1609FF).Png();
  files["ui/hud/mark_boss.png"] = Framed(12, 12, 3, 0xFF0000FF, 0x400000FF).Png();
  files["ui/hud/mark_player.png"] = Arrow(12, 0xFFE040FF).Png();
  files["ui/hud/quest_edge_arrow.png"] = Arrow(16, 0xFF40FFFF).Png();
  files["ui/hud/quest_ring.png"] = Framed(30, 30, 2, 0xFF40FFFF, 0).Png();
  files["ui/hud/quest_target_a.png"] = Disc(18, 0xFF40FFFF).Png();
  files["ui/hud/quest_target_b.png"] = Disc(18, 0x40FFFFFF).Png();
  files["ui/hud/guild_land_flag.png"] = Framed(14, 14, 3, 0xFFD040FF, 0x806020FF).Png();
  files["ui/hud/char_plus.png"] = Framed(22, 22, 4, 0xFFE8B0FF, 0x403020FF).Png();
  // The same picture as in the classic set, so the later call changes nothing.
  files["ui/hud/auto_glow.png"] = Disc(32, 0xFFF0A060).Png();
  files["ui/hud/zodiac_dial.png"] = Framed(128, 128, 10, 0x806040FF, 0x20180CE0).Png();
  files["ui/hud/zodiac_arc.png"] = Canvas(16, 16, 0x60A0FF90).Png();
  files["ui/hud/zodiac_arc_red.png"] = Canvas(16, 16, 0xFF402090).Png();
  files["ui/hud/zodiac_bead.png"] = Disc(28, 0x40E0E0FF).Png();
  // Twelve icons, 33001 to 33012, each shifted in red and blue: i = 3 gives 0x6C30F3FF.
  for (int i = 0; i < 12; ++i)
    files["icons/icon/item/" + std::to_string(33001 + i) + ".png"] =
        Disc(16, 0x303030FF + (uint32_t(i * 20) << 24) + (uint32_t(240 - i * 15) << 8)).Png();
}

}  // namespace r6test
