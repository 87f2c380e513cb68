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
  const UnbuiltWindows& w = a.unbuilt;
  // In press order; each close writes one value.
  return {{
      {"inventory", &w.items.inventoryTooltip,
       [](Application& a) { a.items.inventory.selected = -1; }},
      {"shop", &w.shops.shopTooltip, [](Application& a) { a.unbuilt.shops.shopCell = -1; }},
      {"storage", &w.items.storageTooltip,
       [](Application& a) { a.unbuilt.items.safeboxCell = a.unbuilt.items.mallStorageCell = -1; }},
      {"special storage", &w.shops.specialStorageTooltip,
       [](Application& a) { a.unbuilt.shops.specialStorageCell = -1; }},
      {"exchange", &w.items.exchangeTooltip,
       [](Application& a) { a.unbuilt.items.exchangeCell = -1; }},
      {"dragon soul", &w.items.dragonSoulTooltip,
       [](Application& a) { a.unbuilt.items.dragonSoulShown = {-1, -1}; }},
      {"character skill", &w.hud.characterTooltip,
       [](Application& a) { a.unbuilt.hud.selectedSkill = -1; }},
      {"guild", &w.social.guildTooltipBox, [](Application& a) { a.unbuilt.social.guildTooltip = -1; }},
      {"gem shop", &w.shops.gemShopTooltipBox,
       [](Application& a) { a.unbuilt.shops.gemShopTooltip = -1; }},
      {"daily reward", &w.games.dailyRewardTooltip,
       [](Application& a) { a.unbuilt.games.dailyRewardDay = -1; }},
      {"item mall", &w.shops.itemShopTooltipBox,
       [](Application& a) { a.unbuilt.shops.itemShopTooltip = 0; }},
      {"shop search", &w.shops.shopSearchTooltipBox,
       [](Application& a) { a.unbuilt.shops.shopSearchTooltip = -1; }},
      {"battle pass", &w.games.battlePassTooltip,
       [](Application& a) { a.unbuilt.games.battlePassEntry = -1; }},
      {"second battle pass", &w.games.battlePassExTooltipBox,
       [](Application& a) { a.unbuilt.games.battlePassExTooltip = -1; }},
      {"chat item", &w.social.chatItemTooltipBox,
       [](Application& a) { a.unbuilt.social.chatItemTooltip = 0; }},
      {"character detail", &w.hud.characterDetailTooltip,
       [](Application& a) { a.unbuilt.hud.detailTip = -1; }},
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
  UnbuiltWindows& u = unbuilt;
  if (key == "safebox") {
    if (!u.items.safeboxOpen) return false;
    network.Chat("/safebox_close", 0);
    u.items.safeboxOpen = false;
    u.items.safeboxCell = -1;
    return true;
  }
  if (key == "pet" && !u.games.petOpen && u.games.petOfficialOpen) {
    // The growth pet's main window closes with its sub-window.
    u.games.petOfficialOpen = false;
    return true;
  }
  struct Row {
    const char* key;
    bool& open;
  };
  const Row rows[] = {{"gemshop", u.shops.gemShopOpen},     {"pet", u.games.petOpen},
                      {"switchbot", u.items.switchbotOpen}, {"shopsearch", u.shops.shopSearchOpen},
                      {"wiki", u.games.wikiOpen},           {"missions", u.games.missionsOpen},
                      {"ranking", u.games.rankingOpen},     {"zodiac", u.games.zodiacOpen},
                      {"autohunt", u.games.autoHuntOpen},   {"okey", u.games.okeyOpen},
                      {"catchking", u.games.catchKingOpen}};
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
      r6m::GameString(c, unbuilt.games.multiFarmOn ? "MULTI_FARM_DEACTIVE_TEXT"
                                                   : "MULTI_FARM_ACTIVE_TEXT", 0);
  Ask(hudState.question, c, text, [this] {
    network.Chat("/multi_farm", 0);
    unbuilt.games.multiFarmWait = clock() + 10.5;
  }, false, {});
}

void Application::OpenAmountDialog(int32_t cell, int32_t count, const r6m::WindowContext& c) {
  r6m::UiSound(c, "pick");
  OpenInput(hudState, c, r6m::GameString(c, "PICK_ITEM_TITLE", 0), true,
            [this, cell, count](const std::string& text) {
              const int32_t taken = AmountTaken(text, count);
              if (taken < 1) return;
              unbuilt.items.pickedCell = cell;
              unbuilt.items.pickedCount = taken;
              unbuilt.items.pickSecond = 0;
            },
            U"", false, 0);
}

}  // namespace r6app
