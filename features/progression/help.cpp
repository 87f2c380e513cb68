/*
 * Looks up a fixed list of control hint keys in the HUD's texts and hands back the lines that
 * DrawHelp then lists from top to bottom.
 */
#include "features/progression/help.h"

#include "ui/kit/hud.h"

namespace r6app {

std::vector<std::u32string> HelpLines(const r6m::Hud& hud) {
  static const char* const kKeys[] = {
      "HELP_MOVE_KEY",         "HELP_ATTACK_KEY",   "HELP_CONTROL_CAMERA_BY_RIGHTBUTTON",
      "HELP_PICK_ITEM",        "HELP_SHOW_ALL_NAME", "HELP_OPEN_CHARACTER",
      "HELP_OPEN_SKILL",       "HELP_OPEN_INVENTORY", "HELP_OPEN_QUEST",
      "HELP_OPEN_CHAT",        "HELP_OPEN_WHISPER", "HELP_OPEN_LOG",
      "HELP_OPEN_ZONEMAP",     "HELP_OPEN_MINIMAP", "HELP_MESSENGER_WINDOW",
      "HELP_GUILD_WINDOW",
  };
  std::vector<std::u32string> lines;
  for (const char* key : kKeys) {
    std::u32string text = hud.Say(key);
    // A key without a text comes back as itself.
    if (text == std::u32string(key, key + std::char_traits<char>::length(key))) continue;
    // A skipped key leaves no gap on the sheet, since DrawHelp places a line by its index here.
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace r6app
