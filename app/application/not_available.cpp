// What reaches a window not built yet: a window request or a server word is
// told once per run in the log, so a tester learns why nothing happened
// without a line per press or per server line.
#include <string>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "base/log.h"

namespace r6app {

void Application::TellNotAvailable(std::string_view what, std::string_view name) {
  std::string key(what);
  key += ' ';
  key += name;
  if (!notAvailableTold.insert(key).second) return;
  r6m::LogHidden(false, "%s: its window is not available yet", key.c_str());
}

const std::vector<CommandRow>& UnbuiltWindowWords() {
  // Number 0: these rows take nothing; each names a word (or a prefix) whose
  // handler stands in for its window.
  static const std::vector<CommandRow> words = {
      {0, "npc_warp_fail", false, nullptr},
      {0, "cards", false, nullptr},
      {0, "petsys", false, nullptr},
      {0, "petg_done", false, nullptr},
      {0, "daily_reward_", true, nullptr},
      {0, "OpenFishGameWindow", false, nullptr},
      {0, "CloseFishGame", false, nullptr},
  };
  return words;
}

void TellIfWindowNotBuilt(Application& a, const std::string& word) {
  for (const CommandRow& row : UnbuiltWindowWords()) {
    const bool hit = row.prefix ? std::string_view(word).substr(0, row.word.size()) == row.word
                                : word == row.word;
    if (hit) return a.TellNotAvailable("server word", row.word);
  }
}

}  // namespace r6app
