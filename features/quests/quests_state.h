#pragma once
// What the client keeps of the quests and missions: the mission book,
// whether the player hid the quest letter icons, the quest dialog and the
// letters' notices. The one record the application holds for this folder.
#include <set>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

#include "features/quests/quest_dialog.h"

#include "features/quests/missions.h"

namespace r6app {

struct QuestsState {
  // The mission book: its records from the server and its window.
  MissionsWindow missions;
  bool letterIconsHidden = false;  // the player hid the quest letter icons (Ctrl+Q)

  // The quest dialog, its player and the quest letters its scripts announce.
  QuestDialogState dialog;
  // The quest letters' notices: the boxes of their last drawing (0 never
  // drawn, 1 the ordinary quests', 2 the event quests') and, for the run,
  // the read-mark keys of the quests whose notice was pressed.
  std::vector<r6m::Box> noticeBoxes = std::vector<r6m::Box>(3);
  std::set<std::string> dismissedNoticeKeys;
};

}  // namespace r6app
