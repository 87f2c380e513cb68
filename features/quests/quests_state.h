#pragma once
// What the client keeps of the quests and missions until their windows are
// built: whether the missions window shows. The one record the application
// holds for this folder.

namespace r6app {

struct QuestsState {
  bool missionsOpen = false;
};

}  // namespace r6app
