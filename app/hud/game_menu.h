#pragma once
// The game menu: the grid of feature shortcuts the player opens from the HUD,
// the table of its entries, the switches that hide or hold back an entry, and
// the one way every caller (menu, desktop keys, options window) opens a
// feature by its menu key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"

namespace r6app {

struct MenuRow {
  const char* key;
  std::u32string label;
};

// The rows in their fixed order: a row's number is the entry's index everywhere.
extern const std::array<MenuRow, 23> kMenuEntries;
// The skill bar's places.
extern const std::array<int, 8> kSkillPlaces;

struct GameMenu {
  int32_t open = 0;
  struct Entry {
    std::string picture;
    std::u32string label;
    bool ready = false;
  };
  std::vector<Entry> entries;
  std::vector<int64_t> indices;  // the row of kMenuEntries behind each entry
};

// False for the keys the menu never offers.
bool MenuKeyOn(const std::string& key);
// True when the feature behind the key can be used now.
bool MenuReady(const std::string& key);

// Builds the entries once (the pictures present at that moment decide two of
// them); does nothing while the list is filled.
void FillGameMenu(GameMenu& menu, const r6m::WindowContext& c, bool mercenaries);
// Runs row `index` (below kMenuEntries.size()).
void OpenMenuEntry(GameMenu& menu, const r6m::WindowContext& c, size_t index, double now);
// Runs the row whose key is `key`; an unknown key does nothing.
void OpenMenuByKey(GameMenu& menu, const r6m::WindowContext& c, const std::string& key,
                   double now);

}  // namespace r6app
