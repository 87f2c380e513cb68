// The dispatch's own small actions: the tooltip buttons' closes, closing a
// window by its menu key, the destroy and multi-farm questions, the amount
// dialog and the list merge with the shared dialogs.
#include <algorithm>
#include <cctype>
#include <climits>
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

int32_t ReadAmount(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Past the int32 range every further digit keeps it there.
    n = std::min<int64_t>(n * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
  }
  if (negative) return int32_t(std::max<int64_t>(-n, INT32_MIN));
  return int32_t(std::min<int64_t>(n, INT32_MAX));
}

int32_t AmountTaken(const std::string& text, int32_t count) {
  const int32_t n = ReadAmount(text);
  return n < 1 ? 0 : std::min(n, count);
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

void Application::AskDestroy(int32_t cell, const r6m::WindowContext& c) {
  const auto it = snapshot.inventory.find(cell);
  if (it == snapshot.inventory.end() || it->second.vnum == 0) return;
  const uint32_t item = it->second.vnum;
  std::u32string text = U"¿Destruir " + nameTags.ItemName(item);
  if (it->second.count > 1) {
    const std::string count = std::to_string(it->second.count);
    text += U" x" + std::u32string(count.begin(), count.end());
  }
  text += U"? No se puede recuperar.";
  // The box stays open while keys and the server move items: on yes the
  // cell must still hold the item asked about, else another would be lost.
  Ask(hudState.question, c, text, [this, cell, item] {
    const auto now = snapshot.inventory.find(cell);
    if (now == snapshot.inventory.end() || now->second.vnum != item) return;
    network.Chat("/destroy_item " + std::to_string(cell), 0);
  }, false, {});
}

void Application::AskMultiFarm(const r6m::WindowContext& c) {
  const std::u32string text =
      r6m::GameString(c, "MULTI_FARM_TITLE", 0) +
      r6m::GameString(c, progression.multiFarmOn ? "MULTI_FARM_DEACTIVE_TEXT"
                                                   : "MULTI_FARM_ACTIVE_TEXT", 0);
  Ask(hudState.question, c, text, [this] {
    network.Chat("/multi_farm", 0);
    progression.multiFarmWait = clock() + 10.5;
  }, false, {});
}

void Application::OpenAmountDialog(int32_t cell, int32_t count, const r6m::WindowContext& c) {
  r6m::UiSound(c, "pick");
  OpenInput(hudState, c, r6m::GameString(c, "PICK_ITEM_TITLE", 0), true,
            [this, cell, count](const std::string& text) {
              const int32_t taken = AmountTaken(text, count);
              if (taken < 1) return;
              items.pickedCell = cell;
              items.pickedCount = taken;
              items.pickSecond = 0;
            },
            U"", false, 0);
}

}  // namespace r6app
