/*
 * Adjusts the progression record around the opening of menu entries, with fixed numbers for the
 * zodiac window.
 */
#include "features/progression/menu_key.h"

#include "app/hud/game_menu.h"
#include "features/progression/progression_state.h"

namespace r6app {

void PresetForMenuKey(r6app::ProgressionState& p, const std::string& key, double now) {
  if (key != "zodiac_dial") return;
  r6app::ZodiacDial& d = p.zodiac.dial;
  d.pair = {21, 22};
  d.first = 2;
  d.second = 5;
  d.duration = 600.0;
  d.endTime = now + 75;
  // A pending value of 0 or more is kept.
  if (d.pending < 0) d.pending = 24;
}

void MenuEntryOpened(r6app::ProgressionState& p, const std::string& key) {
  p.pass.seen = true;
  // Numbers already set by "OpenUI12zi" win over these.
  if (key == r6m::kMenuZodiac && !p.zodiac.opening.set) p.zodiac.opening = {true, {43, 17, 1, 2}};
}

}  // namespace r6app
