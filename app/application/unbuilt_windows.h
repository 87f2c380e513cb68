#pragma once
// The few values of windows not built yet that the press gathering and
// dispatch read: open flags, selected cells, shown tooltips and their boxes.
// Each stays at its closed or "none" value until its window lands in its own
// folder, which then takes the member over; grouped here by that folder.
// What a folder's record already holds (the inventory's open flag and
// selection, the quick-slot page, automatic hunting) is read there.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6app {

struct UnbuiltWindows {
  // ui/hud: the death screen, the skill bar, the keyboard, the HUD's flags.
  struct MainHud {
    bool deathShown = false;  // the two restart buttons lead the press list
    r6m::Box restartHere, restartTown;
    bool skillEditing = false;
    r6m::Box editingPanel;
    int32_t keyboardOpen = 0;
    r6m::Box keyboardPanel;
    std::vector<r6m::Box> keyboardKeys;
    int32_t keyReleased = -1;  // the key the keyboard update released this frame
    bool displayFirst = false, displaySecond = false, displayThird = false;
    int32_t mousePopup = 0;  // 0 none, 1 the left button's choice, 2 the right one's
    bool characterOpen = false;
    int32_t selectedSkill = -1, detailTip = -1;
    r6m::Box characterTooltip, characterDetailTooltip;
  } hud;
  // features/items: the inventory, its action buttons, storage, trade, dragon soul.
  struct Items {
    float tooltipWidth = 0;
    int32_t pickedCell = -1, pickedCount = 0, pickSecond = 0;
    int32_t equipChangeSlot = -1;
    std::array<r6m::Box, 9> actions;  // use, drop, sell, link, split, take, put, aura, destroy
    r6m::Box inventoryTooltip;
    bool safeboxOpen = false, mallStorageOpen = false;
    int32_t safeboxCell = -1, mallStorageCell = -1;
    r6m::Box storageTooltip;
    int32_t exchangeCell = -1;
    r6m::Box exchangeTooltip;
    std::array<int32_t, 2> dragonSoulShown{-1, -1};
    r6m::Box dragonSoulTooltip;
    bool switchbotOpen = false;
  } items;
  // features/shops: shop, item mall, special storage, gem shop, shop search.
  struct Shops {
    int32_t shopCell = -1;
    r6m::Box shopTooltip;
    int32_t itemShopOpen = 0;
    bool itemPreviewOpen = false;
    uint8_t itemShopTooltip = 0;
    r6m::Box itemShopTooltipBox;
    int32_t specialStorageCell = -1;
    r6m::Box specialStorageTooltip;
    bool gemShopOpen = false;
    int32_t gemShopTooltip = -1;
    r6m::Box gemShopTooltipBox;
    bool shopSearchOpen = false;
    int32_t shopSearchTooltip = -1;
    r6m::Box shopSearchTooltipBox;
  } shops;
  // features/social: the guild window's tooltip and the chat item tooltip.
  struct Social {
    int32_t guildTooltip = -1;
    r6m::Box guildTooltipBox;
    uint8_t chatItemTooltip = 0;
    r6m::Box chatItemTooltipBox;
  } social;
  // features/pets_games, features/progression, features/wiki: open flags and tooltips.
  struct Games {
    bool petOpen = false, petOfficialOpen = false;
    bool autoHuntOpen = false, okeyOpen = false, catchKingOpen = false;
    bool missionsOpen = false, rankingOpen = false, zodiacOpen = false, wikiOpen = false;
    int32_t dailyRewardDay = -1;
    r6m::Box dailyRewardTooltip;
    int32_t battlePassEntry = -1;
    r6m::Box battlePassTooltip;
    int32_t battlePassExTooltip = -1;
    r6m::Box battlePassExTooltipBox;
    // The multi-farm state: none until the server tells it.
    bool multiFarmKnown = false, multiFarmOn = false;
    double multiFarmWait = 0;
  } games;
};

}  // namespace r6app
