// The quests folder's entries in the window table: the quest letters'
// notices; the quest dialog and the mission book join here as they land.
#include <string>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/window_context.h"
#include "features/quests/quest_notices.h"
#include "features/quests/quests_state.h"
#include "ui/hud/character.h"
#include "ui/hud/main_hud_state.h"
#include "ui/kit/box_position.h"
#include "ui/kit/c_numbers.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct QuestNoticesRecord { static auto& Of(auto& a) { return a.quests; } };

// Row 7: the icons while the "quest_letters" setting is on and the player
// has not hidden them by their key; otherwise nothing can be pressed there.
void QuestNoticesRow(HudPass& p) {
  Application& a = p.app;
  const bool shown = a.settings.options.quest_letters && !a.quests.letterIconsHidden;
  DrawQuestLetterNotices(a.quests, a.mainHud.character, p.c, shown, a.snapshot.party.empty());
}

bool NoticesShown(A a) {
  for (const r6m::Box& box : a.quests.noticeBoxes) {
    if (box.w > 0) return true;
  }
  return false;
}

// The second box is the ordinary quests' notice, the third the event quests'.
void PressNoticeBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  const int32_t at = r6m::BoxPosition(a.quests.noticeBoxes, box);
  if (at < 1) return;
  PressQuestLetterNotice(a.quests, a.mainHud.character, c, at == 2);
}

}  // namespace

std::vector<WindowEntry> QuestWindowEntries() {
  return {
      {.key = "questnotices",
       .isOpen = NoticesShown,
       .close = [](M a) { a.quests.noticeBoxes.assign(kQuestNoticeBoxes, r6m::Box{}); },
       .hudRow = 7,
       .pressRow = PressRow::kQuestNotices,
       .draw = {"DrawQuestLetterNotices", QuestNoticesRow},
       .gather = Gather<QuestNoticesRecord, QuestNoticePressList>,
       .press = PressNoticeBox,
       .routeOrder = 25,
       // An opened quest's letters leave the dialog's list.
       .requests = {{r6m::kRequestDropQuestLetters, [](M a, C, const std::string& quest) {
                       DropQuestLetters(a.quests, r6m::ReadLeadingInt32(quest));
                     }}}},
  };
}

}  // namespace r6app
