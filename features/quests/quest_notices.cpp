#include "features/quests/quest_notices.h"

#include "app/hud/window_context.h"
#include "features/quests/quests_state.h"
#include "ui/kit/box_position.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

bool EventQuest(const r6m::CharacterWindow& character, int32_t index) {
  const auto word = character.state.questCategories.find(index);
  return word != character.state.questCategories.end() && word->second == r6m::kEventQuestCategory;
}

}  // namespace

void DrawQuestLetterNotices(QuestsState& q, r6m::CharacterWindow& character,
                            const r6m::WindowContext& c, bool shown, bool partyEmpty) {
  q.noticeBoxes.assign(kQuestNoticeBoxes, r6m::Box{});
  if (!shown || !c.snapshot || !c.hud || !c.shaders) return;
  int32_t normal = 0, events = 0;
  for (const auto& [index, quest] : c.snapshot->quests) {
    if (r6m::QuestReadOf(character, c, index)) continue;
    if (q.dismissedNoticeKeys.count(r6m::QuestKeyOf(c, index)) != 0) continue;
    ++(EventQuest(character, index) ? events : normal);
  }
  DrawQuestNotices(*c.hud, c.view, *c.shaders, normal, events, q.noticeBoxes, c.height,
                   partyEmpty ? 20.0f : 130.0f);
}

void PressQuestLetterNotice(QuestsState& q, r6m::CharacterWindow& character,
                            const r6m::WindowContext& c, bool events) {
  r6m::UiSound(c, "click");
  character.view.open = true;
  character.view.page = 3;
  if (events) character.state.openCategories.insert(r6m::kEventQuestCategory);
  if (!c.snapshot) return;
  for (const auto& [index, quest] : c.snapshot->quests) {
    if (EventQuest(character, index) == events) q.dismissedNoticeKeys.insert(r6m::QuestKeyOf(c, index));
  }
}

std::vector<const r6m::Box*> QuestNoticePressList(const QuestsState& q) {
  std::vector<const r6m::Box*> boxes;
  for (size_t i = 1; i < q.noticeBoxes.size() && i < kQuestNoticeBoxes; ++i) {
    boxes.push_back(&q.noticeBoxes[i]);
  }
  return boxes;
}

bool QuestNoticesShown(const QuestsState& q) {
  for (const r6m::Box& box : q.noticeBoxes) {
    if (box.w > 0) return true;
  }
  return false;
}

void PressQuestNoticeBox(QuestsState& q, r6m::CharacterWindow& character,
                         const r6m::WindowContext& c, const r6m::Box& box) {
  const int32_t at = r6m::BoxPosition(q.noticeBoxes, box);
  if (at >= 1) PressQuestLetterNotice(q, character, c, at == 2);
}

void ForgetQuestNotices(QuestsState& q) { q.noticeBoxes.assign(kQuestNoticeBoxes, r6m::Box{}); }

// The quest dialog keeps the letters; the quest list below this folder sees
// them as plain names, newest first.
std::vector<r6m::QuestLetterName> QuestLetterNames(const QuestsState& q) {
  std::vector<r6m::QuestLetterName> names;
  names.reserve(q.dialog.letters.size());
  for (const QuestLetter& letter : q.dialog.letters) {
    names.push_back({int32_t(letter.quest), letter.name});
  }
  return names;
}

// An opened quest's letters leave the list; indexes match on their low 16
// bits, as the quest list compares them.
void DropQuestLetters(QuestsState& q, int32_t quest) {
  std::erase_if(q.dialog.letters, [quest](const QuestLetter& letter) {
    return (letter.quest & 0xFFFFu) == (uint32_t(quest) & 0xFFFFu);
  });
}

}  // namespace r6app
