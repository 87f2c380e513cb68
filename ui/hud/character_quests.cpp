// The quest page's time lines and its rows until the quest window's own row
// builder takes them over: one expanded header per category, then its quests.
#include <string>

#include "app/hud/wheel_rows.h"
#include "ui/hud/character.h"
#include "ui/kit/c_numbers.h"
#include "ui/tables/game_strings.h"

namespace r6m {

std::u32string QuestTimeText(GameStrings& strings, const std::u32string& clock, int32_t seconds,
                             int64_t elapsed) {
  if (clock.empty()) return GameString(strings, "QUEST_UNLIMITED_TIME", 0);
  if (elapsed >= seconds) return GameString(strings, "QUEST_TIMEOVER", 0);
  int64_t left = int64_t(seconds) - elapsed;
  std::u32string text = clock + U" : ";
  if (left > 59) {
    text += NumberText(left / 60) + GameString(strings, "QUEST_MIN", 0);
    left %= 60;
    if (left != 0) text += U" ";
  }
  if (left != 0) text += NumberText(left) + GameString(strings, "QUEST_SEC", 0);
  return text;
}

void FillQuestRows(CharacterView& v) {
  v.questRows.clear();
  for (int32_t category = 0; category <= 8; ++category) {
    CharacterView::QuestRow header;
    header.header = true;
    header.category = category;
    header.expanded = true;
    for (const CharacterView::Quest& q : v.quests) {
      if (q.category != category) continue;
      ++header.count;
      header.unread = header.unread || q.unread;
    }
    if (header.count == 0) continue;
    v.questRows.push_back(header);
    for (size_t i = 0; i < v.quests.size(); ++i) {
      if (v.quests[i].category != category) continue;
      CharacterView::QuestRow row;
      row.category = category;
      row.quest = int32_t(i);
      v.questRows.push_back(row);
    }
  }
}

bool WheelCharacterQuests(CharacterView& v, bool overList, float& carry, float delta) {
  if (!v.open || v.page != 3 || !overList) return false;
  v.questScroll = r6m::ScrollRows(v.questScroll, carry, delta, r6m::kNoLastRow);
  return true;
}

}  // namespace r6m
