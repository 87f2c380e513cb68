/*
 * Builds the text of a sprite sheet from plain lists of names and sizes. Two functions each return
 * a fresh list, and the last one turns whatever list it is given into one text line per sprite. No
 * state is kept between calls, so a caller may join, trim or extend the lists first. All sprites
 * start at the same corner of one picture, so they differ in name and size but not in place.
 */
#pragma once
// Generated taskbar art: one sprite sheet naming every taskbar sprite over a
// single picture, in sizes close to the real ones. The extended art (mall
// coin, gem shop, calendar, extra rows, EXP switch) is a separate list.
#include <map>
#include <string>
#include <vector>

#include "tests/support/png_bytes.h"

namespace r6test {

// The name must hold no space, because the sheet separates its fields with spaces.
struct SpriteSize {
  std::string name;
  int w, h;
};

inline std::vector<SpriteSize> ClassicTaskbarSprites() {
  std::vector<SpriteSize> s = {
      {"pattern/taskbar_base", 32, 37},        {"game/taskbar/gauge", 158, 47},
      {"pattern/hpgauge/01", 95, 10},          {"pattern/spgauge/01", 95, 10},
      {"pattern/stgauge/01", 95, 6},           {"game/taskbar/exp_gauge", 105, 37},
      {"game/taskbar/exp_gauge_point", 20, 20}, {"public/slot_base", 32, 32},
      {"game/taskbar/chat_button_01", 30, 30}, {"game/taskbar/chat_button_03", 30, 30},
      {"game/taskbar/quickslot_button_board", 16, 16},
      {"game/taskbar/quickslot_upbutton_01", 16, 8},
      {"game/taskbar/quickslot_downbutton_01", 16, 8},
      {"game/taskbar/character_button_01", 32, 32}, {"game/taskbar/inventory_button_01", 32, 32},
      {"game/taskbar/community_button_01", 32, 32}, {"game/taskbar/system_button_01", 32, 32},
  };
  // Three modes in two states make six sprites, such as
  // "game/taskbar/mouse_button_auto_attack_03".
  for (const char* mode : {"attack", "auto_attack", "camera"}) {
    for (const char* state : {"_01", "_03"}) {
      s.push_back({std::string("game/taskbar/mouse_button_") + mode + state, 32, 32});
    }
  }
  for (const char* label : {"1", "2", "3", "4", "f1", "f2", "f3", "f4"}) {
    s.push_back({std::string("game/taskbar/") + label, 8, 8});
  }
  return s;
}

inline std::vector<SpriteSize> ExtendedTaskbarSprites() {
  std::vector<SpriteSize> s = {
      {"game/taskbar/ex_gemshop_button_01", 32, 32},
      {"game/taskbar/ex_gemshop_button_03", 32, 32},
      {"game/taskbar/calendario_1", 32, 32},
      {"official/taskbar/expanded_quickslot_show_button_default", 16, 32},
      {"official/taskbar/expanded_quickslot_hide_button_default", 16, 32},
      {"official/taskbar/expanded_quickslot_bg_top", 320, 16},
      {"official/taskbar/expanded_quickslot_bg_middle", 320, 8},
      {"official/taskbar/expanded_quickslot_bg_bottom", 320, 16},
      {"official/taskbar/expanded_quickslot_list_line", 300, 2},
      {"official/taskbar/expanded_quickslot_switch_button_default", 16, 32},
      {"official/taskbar/expanded_quickslot_number_box", 16, 16},
      {"official/taskbar/expanded_quickslot_slot", 32, 32},
      {"game/anti_exp/exp_0", 24, 24},
      {"game/anti_exp/no_exp_0", 24, 24},
      {"public/parameter_slot_01", 60, 18},
      {"public/parameter_slot_05", 120, 18},
      {"game/windows/money_icon", 18, 18},
      {"gemshop/gemshop_gemicon", 18, 18},
  };
  // These page digits live in another folder than the classic "game/taskbar/1" to "4", so the
  // names stay distinct when both lists are joined.
  for (int page = 1; page <= 4; ++page) {
    s.push_back({"official/taskbar/" + std::to_string(page), 8, 8});
  }
  // Sixteen frames, with number 10 left out. The number is padded to four digits, so frame 7
  // becomes "mall/coin_0007", well within the 32-byte buffer.
  for (int frame : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) {
    char name[32];
    std::snprintf(name, sizeof name, "mall/coin_%04d", frame);
    s.push_back({name, 20, 20});
  }
  return s;
}

// The sheet's lines over one picture "taskbar.png" of 512 x 512.
inline std::string SpriteSheet(const std::vector<SpriteSize>& sprites) {
  std::string sheet;
  for (const SpriteSize& s : sprites) {
    // The gauge, for example, becomes "game/taskbar/gauge taskbar.png 0 0 158 47 512 512". The
    // largest sides in the lists are 320 wide and 47 high, so each sprite fits in the picture.
    sheet += s.name + " taskbar.png 0 0 " + std::to_string(s.w) + " " + std::to_string(s.h) +
             " 512 512\n";
  }
  return sheet;
}

}  // namespace r6test
