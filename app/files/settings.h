#pragma once
// The player's options and their file "settings.txt": one "key value" line
// per option.
#include <set>
#include <string>

#include "app/files/options_view.h"
#include "base/look.h"

namespace r6app {

// Every saved option: those of the options window plus the few that other
// windows and the HUD keep.
struct Settings {
  r6app::OptionsView options;
  bool inventory_fold = false;
  bool inventory_fold_trade = true;
  int mouse_left = 1;   // 0..2
  int mouse_right = 2;  // 0 or 2
  std::string field_music = "r6bg.mp3";
  bool track_dungeon = false;
  bool track_boss = false;
  bool bio_notify = false;
  int language = 0;  // row of kLanguages
  bool auto_translate = true;
  // The keys the file gave a value: the user's choices, which no default
  // chosen for the machine overrides.
  std::set<std::string> saved;
  // The scene scale option the client last set for the machine, -1 none:
  // while `options.resolution` still holds it, a save leaves it out, so the
  // next run picks again instead of taking it for the player's.
  int pickedResolution = -1;
};

// Reads the file over `settings`; options it does not name, lines it cannot
// read and a missing, unreadable or oversized file leave values unchanged.
// Every key it read is added to `saved`.
// A "language" line also sets the asset language and the interface language;
// a "new_look" line also sets r6m::gNewLook.
void LoadSettings(const std::string& path, Settings& settings);

// Writes every option but a picked scene scale, replacing the file whole. False when it could not;
// the old file then stays as it was.
bool SaveSettings(const std::string& path, const Settings& settings);

}  // namespace r6app
