#pragma once
// What the application's own stages ask of the quests folder, on its record
// declared only, so a unit that names none of the folder's windows compiles
// without their headers.
#include <istream>
#include <memory>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct QuestsState;

// The folder's record, made and freed where its windows are known.
using QuestsStateHolder = std::unique_ptr<QuestsState, void (*)(QuestsState*)>;
QuestsStateHolder MakeQuestsState();

// The six mission words: true for them, false (nothing read) for any other.
bool OnMissionCommand(QuestsState& q, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in);

// Ctrl+Q: the quest letter icons hide or show again.
void ToggleQuestLetterIcons(QuestsState& q);
// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
bool CloseQuestWindowByKey(QuestsState& q, const std::string& key);

// The wheel at (x, y), HUD pixels, over the open mission book's list: true
// when it took the turn.
bool WheelMissionsOf(QuestsState& q, float x, float y, float delta);

}  // namespace r6app
