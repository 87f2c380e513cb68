#pragma once
// What the client keeps of the quests and missions: whether the missions
// window shows, whether the player hid the quest letter icons, and the quest
// dialog. The one record the application holds for this folder.
#include <string>
#include <utility>

#include "features/quests/quest_dialog.h"

namespace r6app {

struct QuestsState {
  bool missionsOpen = false;
  bool letterIconsHidden = false;  // the player hid the quest letter icons (Ctrl+Q)

  // The quest dialog, its player and the quest letters its scripts announce.
  QuestDialogState dialog;
};

inline void ToggleQuestLetterIcons(QuestsState& q) { q.letterIconsHidden = !q.letterIconsHidden; }

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
inline bool CloseQuestWindowByKey(QuestsState& q, const std::string& key) {
  return key == "missions" && std::exchange(q.missionsOpen, false);
}

}  // namespace r6app
