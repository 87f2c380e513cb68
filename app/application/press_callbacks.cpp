// The dispatch's own small actions: the tooltip buttons' closes, closing a
// window by its menu key, the multi-farm question and the list merge with
// the shared dialogs.
#include <algorithm>
#include <string>
#include <utility>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"

namespace r6app {

std::array<TooltipEntry, kTooltipButtons> TooltipTable(const Application& a) {
  // In press order; each close writes one value.
  return {{
      {"inventory", &a.items.inventoryTooltip,
       [](Application& a) { a.items.inventory.selected = -1; }},
      {"shop", &a.shops.shopTooltip, [](Application& a) { a.shops.shopCell = -1; }},
      {"storage", &a.items.storageTooltip,
       [](Application& a) { a.items.safeboxCell = a.items.mallStorageCell = -1; }},
      {"special storage", &a.shops.specialStorageTooltip,
       [](Application& a) { a.shops.specialStorageCell = -1; }},
      {"exchange", &a.items.exchangeTooltip,
       [](Application& a) { a.items.exchangeCell = -1; }},
      {"dragon soul", &a.items.dragonSoulTooltip,
       [](Application& a) { a.items.dragonSoulShown = {-1, -1}; }},
      {"character skill", &a.mainHud.character.skillTipButton,
       [](Application& a) { a.mainHud.character.view.selectedSkill = -1; }},
      {"guild", &a.social.guildTooltipBox, [](Application& a) { a.social.guildTooltip = -1; }},
      {"gem shop", &a.shops.gemShopTooltipBox,
       [](Application& a) { a.shops.gemShopTooltip = -1; }},
      {"daily reward", &a.progression.dailyRewardTooltip,
       [](Application& a) { a.progression.dailyRewardDay = -1; }},
      {"item mall", &a.shops.itemShopTooltipBox,
       [](Application& a) { a.shops.itemShopTooltip = 0; }},
      {"shop search", &a.shops.shopSearchTooltipBox,
       [](Application& a) { a.shops.shopSearchTooltip = -1; }},
      {"battle pass", &a.progression.battlePassTooltip,
       [](Application& a) { a.progression.battlePassEntry = -1; }},
      {"second battle pass", &a.progression.battlePassExTooltipBox,
       [](Application& a) { a.progression.battlePassExTooltip = -1; }},
      {"chat item", &a.social.chatItemTooltipBox,
       [](Application& a) { a.social.chatItemTooltip = 0; }},
      {"character detail", &a.mainHud.character.detailTipButton,
       [](Application& a) { a.mainHud.character.state.shownDetailTip = -1; }},
  }};
}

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
  if (key == "safebox") {
    if (!items.safeboxOpen) return false;
    network.Chat("/safebox_close", 0);
    items.safeboxOpen = false;
    items.safeboxCell = -1;
    return true;
  }
  if (key == "pet" && !petsGames.petOpen && petsGames.petOfficialOpen) {
    // The growth pet's main window closes with its sub-window.
    petsGames.petOfficialOpen = false;
    return true;
  }
  struct Row {
    const char* key;
    bool& open;
  };
  const Row rows[] = {{"gemshop", shops.gemShopOpen},     {"pet", petsGames.petOpen},
                      {"switchbot", items.switchbotOpen}, {"shopsearch", shops.shopSearchOpen},
                      {"wiki", screens.wikiView.open},           {"missions", quests.missionsOpen},
                      {"ranking", progression.rankingOpen},     {"zodiac", progression.zodiacOpen},
                      {"autohunt", petsGames.autoHuntOpen},   {"okey", petsGames.okeyOpen},
                      {"catchking", petsGames.catchKingOpen}};
  for (const Row& row : rows) {
    if (key != row.key) continue;
    return std::exchange(row.open, false);
  }
  return false;
}

void Application::AskMultiFarm(const r6m::WindowContext& c) {
  const std::u32string text =
      r6m::GameString(c, "MULTI_FARM_TITLE", 0) +
      r6m::GameString(c, progression.multiFarmOn ? "MULTI_FARM_DEACTIVE_TEXT"
                                                   : "MULTI_FARM_ACTIVE_TEXT", 0);
  r6m::Ask(hudState.question, c, text, [this] {
    network.Chat("/multi_farm", 0);
    progression.multiFarmWait = clock() + 10.5;
  }, false, {});
}

}  // namespace r6app
