#pragma once
// What a menu key set by another window does to the progression windows when
// its entries open: "zodiac_dial" presets the zodiac window's dial first;
// each opened entry marks the battle pass seen, and "zodiac" sets the opening
// numbers the server's zodiac command would have carried.
#include <string>

namespace r6app {
struct ProgressionState;
}

namespace r6app {

// Before the key's entries open.
void PresetForMenuKey(r6app::ProgressionState& p, const std::string& key, double now);
// After each entry the key opened.
void MenuEntryOpened(r6app::ProgressionState& p, const std::string& key);

}  // namespace r6app
