// The quest page: its time lines, the categories the server gives quests,
// the read marks, the rows built from them and what the list does with a
// press, a drag and the wheel.
#include <algorithm>
#include <cmath>
#include <istream>
#include <string>

#include "app/files/quests_read.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "app/world/skill_use.h"
#include "ui/hud/character.h"
#include "ui/kit/box_position.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/game_tables.h"

namespace r6m {

namespace {

struct CategoryLook {
  const char32_t* name;
  const char* tab;
};

// The position in this array is the category number the server sends and also the order of the
// headers in BuildQuestRows, so a moved line gives its name and tab to another category.
constexpr CategoryLook kCategoryLooks[kQuestCategories] = {
    {U"Misiones principales", "ui/quest/tabcolor_1_main"},
    {U"Misiones secundarias", "ui/quest/tabcolor_2_sub"},
    {U"Misión de caza", "ui/quest/tabcolor_3_levelup"},
    {U"Misiones de evento", "ui/quest/tabcolor_4_event"},
    {U"Misiones del biólogo", "ui/quest/tabcolor_5_collection"},
    {U"Misiones del juego", "ui/quest/tabcolor_6_system"},
    {U"Misiones de libro de misión", "ui/quest/tabcolor_7_scroll"},
    {U"Misión diaria", "ui/quest/tabcolor_8_daily"},
    {U"Misiones repetibles", "ui/quest/tabcolor_9_repeat"},
};

// The quest indexes of letters and of the quest list meet on 16 bits.
bool SameQuest(int32_t letter, int32_t index) {
  // Both sides are cast to unsigned before the mask, so a negative number compares by its low
  // bits: -1 matches 65535, and 65541 matches 5.
  return (uint32_t(letter) & 0xFFFF) == (uint32_t(index) & 0xFFFF);
}

// A counter line whose name is an unclosed "^QUEST_NAME " tag gets the
// quest's name from the quest texts; the value after " : " stays.
void RepairCounter(std::u32string& counter, const ServerText& texts,
                   const ServerText::Names& names) {
  static const std::u32string kTag = U"^QUEST_NAME ";
  if (counter.size() < 3) return;
  // The last separator splits the line, because FillQuests appends the value behind its own " : "
  // and the name may hold one too: "A : B : 3" is cut before " : 3".
  const size_t at = counter.rfind(U" : ");
  if (at == std::u32string::npos || at == 0) return;
  std::u32string part = counter.substr(0, at);
  while (!part.empty() && part.back() == U' ') part.pop_back();
  if (part.size() < kTag.size() || part.compare(0, kTag.size(), kTag) != 0) return;
  // The ending is stripped first so that exactly one closing mark is added below: "^QUEST_NAME
  // 12", "^QUEST_NAME 12*" and "^QUEST_NAME 12*^" all turn into the last form.
  if (part.size() >= 2 && part.compare(part.size() - 2, 2, U"*^") == 0) {
    part.resize(part.size() - 2);
  } else if (part.back() == U'*') {
    part.pop_back();
  }
  part += U"*^";
  counter = texts.Quest(part, names, true) + counter.substr(at);
}

}  // namespace

std::u32string QuestTimeText(GameStrings& strings, const std::u32string& clock, int32_t seconds,
                             int64_t elapsed) {
  // An empty clock name means no limit and is tested before the time, so a quest without a clock
  // is not reported as over when its seconds are 0.
  if (clock.empty()) return GameString(strings, "QUEST_UNLIMITED_TIME", 0);
  if (elapsed >= seconds) return GameString(strings, "QUEST_TIMEOVER", 0);
  // At least one second is left here, so a number always follows the clock name. With 200 seconds
  // and 75 elapsed, 125 are left: 2 minutes and 5 seconds. Exactly 60 left gives 1 minute and no
  // seconds part.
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

std::u32string QuestCategoryName(int32_t category) {
  return AppText(kCategoryLooks[std::clamp(category, 0, kQuestCategories - 1)].name);
}

const char* QuestCategoryTab(int32_t category) {
  return kCategoryLooks[std::clamp(category, 0, kQuestCategories - 1)].tab;
}

void QuestCategoryCommand(CharacterWindow& w, std::istream& in) {
  std::string word;
  // Words of the form "quest:category" are merged into the map: "12:3" puts quest 12 in category
  // 3, a quest not named keeps its old category, and a later word for the same quest wins. The
  // category is stored raw and clamped by FillQuestRows.
  while (in >> word) {
    const size_t colon = word.find(':');
    if (colon == std::string::npos) continue;
    const int32_t quest = ReadLeadingInt32(std::string_view(word).substr(0, colon));
    w.state.questCategories[quest] = ReadLeadingInt32(std::string_view(word).substr(colon + 1));
  }
}

std::string QuestsReadPathOf(const WindowContext& c) {
  if (!c.settingsPath || c.settingsPath->empty()) return {};
  return r6app::QuestsReadPath(*c.settingsPath);
}

// The key is built from the character's name and the title as the server sent it, not the title
// FillQuests decodes for display. QuestReadOf and PressQuestRow both come here, so a press marks
// the same key that the next rebuild looks up.
std::string QuestKeyOf(const WindowContext& c, int32_t index) {
  if (!c.snapshot) return r6app::QuestReadKey({}, {});
  const r6net::Entity* self = r6app::FindEntity(c, c.snapshot->mainVid);
  std::string title;
  // The range is tested before the cast to 16 bits; without it index 65536 would turn into 0 and
  // give another quest's title.
  if (index >= 0 && index <= 0xFFFF) {
    const auto quest = c.snapshot->quests.find(uint16_t(index));
    if (quest != c.snapshot->quests.end()) title = quest->second.title;
  }
  return r6app::QuestReadKey(self ? self->name : std::string(), title);
}

bool QuestReadOf(CharacterWindow& w, const WindowContext& c, int32_t index) {
  return r6app::QuestRead(w.state.readMarks, QuestsReadPathOf(c), QuestKeyOf(c, index));
}

void FillQuestRows(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in) {
  CharacterView& v = w.view;
  CharacterState& s = w.state;
  for (CharacterView::Quest& q : v.quests) {
    // Oldest first, so the newest letter of a quest names it.
    for (auto letter = in.questLetters.rbegin(); letter != in.questLetters.rend(); ++letter) {
      if (SameQuest(letter->quest, q.index)) s.letterTitles[q.index] = letter->name;
    }
    const auto full = s.letterTitles.find(q.index);
    // A letter's name replaces the title only when it continues it: "Hunt the wo" becomes "Hunt
    // the wolves", while an unrelated name changes nothing.
    if (full != s.letterTitles.end() && full->second.size() > q.title.size() &&
        full->second.compare(0, q.title.size(), q.title) == 0) {
      q.title = full->second;
    }
    if (c.tables) RepairCounter(q.counter, c.tables->serverTexts, in.serverNames);
    const auto category = s.questCategories.find(q.index);
    q.category = category == s.questCategories.end()
                     ? kDefaultQuestCategory
                     : std::clamp(category->second, 0, kQuestCategories - 1);
    q.unread = !QuestReadOf(w, c, q.index);
  }
  // The rows come last because each header adds up the category and unread values set in the loop
  // above.
  BuildQuestRows(v, s.openCategories);
  const CharacterButtons& b = w.buttons;
  if (b.questList.w > 0) v.questScroll = std::clamp(v.questScroll, 0, std::max(b.questMaxScroll, 0));
}

void BuildQuestRows(CharacterView& v, const std::set<int32_t>& openCategories) {
  v.questRows.clear();
  for (int32_t category = 0; category < kQuestCategories; ++category) {
    CharacterView::QuestRow header;
    header.header = true;
    header.category = category;
    for (const CharacterView::Quest& q : v.quests) {
      if (q.category != category) continue;
      ++header.count;
      header.unread = header.unread || q.unread;
    }
    if (category == kQuestCategories - 1 && header.count == 0) continue;
    header.expanded = header.count >= 1 && openCategories.count(category) != 0;
    v.questRows.push_back(header);
    if (!header.expanded) continue;
    for (size_t i = 0; i < v.quests.size(); ++i) {
      if (v.quests[i].category != category) continue;
      CharacterView::QuestRow row;
      row.category = category;
      // The row keeps the position in v.quests, not the quest's index, so the rows hold only until
      // that list is rebuilt.
      row.quest = int32_t(i);
      v.questRows.push_back(row);
    }
  }
}

void PressQuestRow(CharacterWindow& w, const WindowContext& c, int32_t k) {
  CharacterView& v = w.view;
  const CharacterButtons& b = w.buttons;
  if (w.state.questDrag.moved || k < 0 || size_t(k) >= b.questRows.size() ||
      size_t(k) >= b.questRowIndex.size()) {
    return;
  }
  const int32_t at = b.questRowIndex[size_t(k)];
  if (at < 0 || size_t(at) >= v.questRows.size()) return;
  const CharacterView::QuestRow& row = v.questRows[size_t(at)];
  if (row.header) {
    if (row.count < 1) return;
    auto [open, added] = w.state.openCategories.insert(row.category);
    if (!added) w.state.openCategories.erase(open);
    return;
  }
  if (row.quest < 0 || size_t(row.quest) >= v.quests.size()) return;
  const int32_t index = v.quests[size_t(row.quest)].index;
  r6app::MarkQuestRead(w.state.readMarks, QuestsReadPathOf(c), QuestKeyOf(c, index));
  Request(c, kRequestDropQuestLetters, std::to_string(index));
  if (c.network) c.network->OpenQuestLetter(uint32_t(index) | 0x80000000u);
}

void DragQuestRows(CharacterWindow& w, const WindowContext& c, const Box* held, float heldY,
                   float startY) {
  CharacterState::DetailDrag& d = w.state.questDrag;
  const CharacterButtons& b = w.buttons;
  const bool onList = held && (held == &b.questList || BoxPosition(b.questRows, *held) >= 0);
  if (b.questRowStep <= 0 || !onList) {
    // The release that ended a moved drag was dispatched in the frame the
    // drag ended; from the next frame on, taps on the rows count again.
    if (!d.active) d.moved = false;
    d.active = false;
    return;
  }
  const float toPixels = c.height / std::max(c.windowHeight, 1.0f);
  const float y = heldY * toPixels;
  // A slow frame may carry the press and its first moves together: the drag
  // counts from where the press went down.
  if (!d.active) d = {true, false, startY * toPixels, w.view.questScroll};
  // With a row step of 40 the pointer has to travel more than 12 pixels before a press becomes a
  // drag. Once moved is set the test no longer applies, so a drag can return to its start.
  if (!d.moved && std::fabs(y - d.startY) <= 0.3f * b.questRowStep) return;
  d.moved = true;
  // Rows are counted from the scroll at the start of the drag, not added to the current one, so
  // repeated frames do not pile up. A pull of 70 pixels down at a step of 40 is 2 rows, which
  // takes scroll 5 to 3.
  const int32_t rows = int32_t(std::lround((y - d.startY) / b.questRowStep));
  w.view.questScroll = std::clamp(d.startScroll - rows, 0, std::max(b.questMaxScroll, 0));
}

bool WheelQuestRows(CharacterWindow& w, const WindowContext& c, float x, float y, float delta) {
  const Box& list = w.buttons.questList;
  // The list box is drawn on the quest page only; another page takes no turn.
  if (!w.view.open || w.view.page != 3 || list.w <= 0) return false;
  const InputScale scale = InputScaleOf(c);
  const float px = x / scale.x, py = y / scale.y;
  if (px < list.x || py < list.y || px >= list.x + list.w || py >= list.y + list.h) return false;
  w.view.questScroll =
      ScrollRows(w.view.questScroll, w.state.questWheel, delta, w.buttons.questMaxScroll);
  // The turn counts as taken whenever the pointer is on the list, even if the scroll was already
  // at its end.
  return true;
}

}  // namespace r6m
