/*
 * Makes and frees the quests record, and forwards icon, key and wheel input to it for callers that
 * only see it declared.
 */
#include "features/quests/quests_hooks.h"

#include <utility>

#include "app/hud/game_menu.h"
#include "features/quests/missions.h"
#include "features/quests/quests_state.h"

namespace r6app {

QuestsStateHolder MakeQuestsState() {
  return QuestsStateHolder(new QuestsState(), [](QuestsState* s) { delete s; });
}

void ToggleQuestLetterIcons(QuestsState& q) { q.letterIconsHidden = !q.letterIconsHidden; }

bool CloseQuestWindowByKey(QuestsState& q, const std::string& key) {
  // The key is tested first, so another folder's key leaves an open book alone.
  return key == r6m::kMenuMissions && std::exchange(q.missions.view.open, false);
}

bool WheelMissionsOf(QuestsState& q, float x, float y, float delta) {
  return WheelMissions(q.missions, x, y, delta);
}

}  // namespace r6app
