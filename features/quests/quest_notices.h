#pragma once
// The quest letters' notices: scroll icons at the screen's left edge that
// count the quests not opened yet, one for ordinary quests and a blue one
// for event quests. A press opens the character window's quest page and
// puts that icon's quests out of the count for the run.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/hud/character.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct QuestsState;

// The notice boxes: 0 never drawn, 1 the ordinary quests', 2 the event
// quests'.
inline constexpr size_t kQuestNoticeBoxes = 3;

// The HUD frame's row: counts the snapshot's unread quests whose notice was
// not pressed, as event quests by the category word 3, and draws the icons
// 20 units in from the left, 130 beside a party list. `shown` false (the
// "quest_letters" setting off, or the icons hidden by their key) only
// empties the boxes.
void DrawQuestLetterNotices(QuestsState& q, r6m::CharacterWindow& character,
                            const r6m::WindowContext& c, bool shown, bool partyEmpty);
// The icons with their counts from the top at 170 of 600 of the screen's
// height, `x` units in; `boxes` becomes three boxes, those of the icons
// drawn set.
void DrawQuestNotices(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, int32_t normal,
                      int32_t events, std::vector<r6m::Box>& boxes, float screenHeight, float x);
// A press on a notice: the quest page opens (with the event category open
// for the event notice) and that notice's quests count no more this run.
void PressQuestLetterNotice(QuestsState& q, r6m::CharacterWindow& character,
                            const r6m::WindowContext& c, bool events);
// The boxes a press can reach, in their order: the ordinary quests' and the
// event quests'.
std::vector<const r6m::Box*> QuestNoticePressList(const QuestsState& q);
// Whether the last drawing left a notice to press.
bool QuestNoticesShown(const QuestsState& q);
// A press on a notice box of the last drawing: the ordinary quests' (box 1)
// or the event quests' (box 2); any other box does nothing.
void PressQuestNoticeBox(QuestsState& q, r6m::CharacterWindow& character,
                         const r6m::WindowContext& c, const r6m::Box& box);
// Nothing left to press until the next drawing.
void ForgetQuestNotices(QuestsState& q);

// The quest dialog's letter list as the quest list reads it, newest first,
// and the letters of a quest dropped once the quest is opened (the quest
// index compared on 16 bits).
std::vector<r6m::QuestLetterName> QuestLetterNames(const QuestsState& q);
void DropQuestLetters(QuestsState& q, int32_t quest);

inline constexpr char kWindowQuestNotices[] = "questnotices";

}  // namespace r6app
