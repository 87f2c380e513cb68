#pragma once
// What the quest dialog reads of the application beyond its context.
#include "features/quests/quest_dialog.h"

namespace r6app {

class Application;

// `c`: the context the dialog's own dialogs open with.
QuestDialogInputs QuestDialogInputsOf(Application& a, const r6m::WindowContext& c);

}  // namespace r6app
