#pragma once
// What the client keeps of the quests and missions: the mission book and
// whether the player hid the quest letter icons. The one record the
// application holds for this folder.
#include <string>
#include <utility>

#include "features/quests/missions.h"

namespace r6app {

struct QuestsState {
  // The mission book: its records from the server and its window.
  MissionsWindow missions;
  bool letterIconsHidden = false;  // the player hid the quest letter icons (Ctrl+Q)
};

inline void ToggleQuestLetterIcons(QuestsState& q) { q.letterIconsHidden = !q.letterIconsHidden; }

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
inline bool CloseQuestWindowByKey(QuestsState& q, const std::string& key) {
  return key == "missions" && std::exchange(q.missions.view.open, false);
}

}  // namespace r6app
