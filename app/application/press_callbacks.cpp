// The dispatch's own small lists: the tooltip buttons' closes, closing a
// window by its menu key, the multi-farm question and the list merge with
// the shared dialogs.
#include <algorithm>
#include <string>
#include <utility>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/screens/studio_screen.h"
#include "features/items/items_hooks.h"
#include "features/pets_games/auto_hunt_hooks.h"
#include "features/pets_games/pets_games_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/quests/quests_hooks.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "features/wiki/wiki_hooks.h"
#include "ui/hud/character.h"

namespace r6app {

// The row list is static and built on the first call, so its functions capture nothing and take
// the application as an argument. The table itself is made anew on each call, because the boxes
// depend on what is open now.
std::array<TooltipEntry, kTooltipButtons> TooltipTable(const Application& a) {
  using A = Application&;
  using C = const Application&;
  // The windows' rows come from the window table; these are of windows not in it.
  static const std::vector<TooltipRow> rows = TooltipRows({
      {10, "daily reward",
       [](C a) { return ProgressionTooltipBox(a.progression, ProgressionTooltip::kDailyReward); },
       [](A a) {
         r6app::CloseProgressionTooltip(a.progression, r6app::ProgressionTooltip::kDailyReward);
       }},
      {13, "battle pass",
       [](C a) { return ProgressionTooltipBox(a.progression, ProgressionTooltip::kBattlePass); },
       [](A a) {
         r6app::CloseProgressionTooltip(a.progression, r6app::ProgressionTooltip::kBattlePass);
       }},
      {14, "second battle pass",
       [](C a) {
         return ProgressionTooltipBox(a.progression, ProgressionTooltip::kSecondBattlePass);
       },
       [](A a) {
         r6app::CloseProgressionTooltip(a.progression, r6app::ProgressionTooltip::kSecondBattlePass);
       }},
      {15, "chat item", [](C a) { return ChatItemCard(a.social); },
       [](A a) { r6app::CloseSocialTooltip(a.social, r6app::SocialTooltip::kChatItem); }},
  });
  // In press order, each at its place; each close is its window's own.
  std::array<TooltipEntry, kTooltipButtons> table{};
  for (const TooltipRow& row : rows) {
    // Orders count from 1 and table places from 0, so the daily reward's order 10 lands at place
    // 9. An order outside the table is dropped, a later row with the same order replaces the
    // earlier one, and a place no row claims keeps its empty entry. PressTooltipRow uses a press's
    // place in its row as the index here, so both must keep the same order.
    if (row.order >= 1 && size_t(row.order) <= table.size()) {
      table[size_t(row.order - 1)] = {row.name, row.box(a), row.close};
    }
  }
  return table;
}

// Only the pointers are copied, so the boxes must outlive the merged list. The order fixes each
// box's place: with 3 list boxes and 2 question boxes, the question starts at 3 and the dialog at
// 5.
std::vector<const r6m::Box*> MergeWithDialogs(const std::vector<const r6m::Box*>& list,
                                              const std::vector<const r6m::Box*>& question,
                                              const std::vector<const r6m::Box*>& dialog) {
  std::vector<const r6m::Box*> merged;
  merged.reserve(list.size() + question.size() + dialog.size());
  merged.insert(merged.end(), list.begin(), list.end());
  merged.insert(merged.end(), question.begin(), question.end());
  merged.insert(merged.end(), dialog.begin(), dialog.end());
  return merged;
}

bool Application::CloseIfOpen(const std::string& key) {
  // The chain stops at the first folder that reports a close, so later ones are not asked.
  // PressFixedButton relies on the result: true ends the press, false lets it go on to open the
  // window.
  return CloseItemWindowByKey(items, key, network) ||
         r6app::ClosePetsGamesWindowByKey(petsGames, key) ||
         r6app::CloseAutoHuntByKey(hudState.autoHunt, key) ||
         r6app::CloseShopWindowByKey(shops, key) || CloseWikiWindowByKey(wiki, key) ||
         r6app::CloseQuestWindowByKey(quests, key) ||
         r6app::CloseProgressionWindowByKey(progression, key);
}

void Application::AskMultiFarm(const r6m::WindowContext& c) {
  // The wording follows the state at the time of asking: the deactivating text while multi-farm is
  // on, the activating one otherwise.
  const std::u32string text =
      r6m::GameString(c, "MULTI_FARM_TITLE", 0) +
      r6m::GameString(c, MultiFarmOn(progression) ? "MULTI_FARM_DEACTIVE_TEXT"
                                                   : "MULTI_FARM_ACTIVE_TEXT", 0);
  r6m::Ask(hudState.question, c, text, [this] {
    // The same command is sent whichever text was shown, from the question's callback and not
    // while asking.
    network.Chat("/multi_farm", 0);
    // The clock is read when the callback runs, so time spent on the question does not shorten the
    // wait: run at 100.0, it ends at 110.5. PressAffectRow asks again only once that wait is over.
    WaitMultiFarm(progression, clock() + 10.5);
  }, false, {});
}

}  // namespace r6app
