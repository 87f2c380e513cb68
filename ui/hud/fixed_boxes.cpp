// The one table from the main HUD's named boxes to the press dispatch's
// fixed box numbers. Numbers no control of the main HUD draws stay zero.
#include <cstddef>

#include "ui/hud/main_hud.h"

#include "app/hud/fixed_buttons.h"

namespace r6m {

namespace {

using B = r6m::FixedButton;

// A run of boxes and the first fixed button it takes.
struct FixedRun {
  B first;
  const Box* (*boxes)(const MainHud& m);
  int32_t count;
};

constexpr FixedRun kFixedRuns[] = {
    {B::kQuickSlot, [](const MainHud& m) { return m.taskbar.quickSlotBoxes.data(); },
     r6m::kQuickSlotButtons},
    {B::kChat, [](const MainHud& m) { return &m.taskbar.taskbarChatBox; }, 1},
    {B::kCharacter, [](const MainHud& m) { return &m.taskbar.characterButtonBox; }, 1},
    {B::kInventory, [](const MainHud& m) { return &m.taskbar.inventoryButtonBox; }, 1},
    {B::kMessenger, [](const MainHud& m) { return &m.taskbar.communityButtonBox; }, 1},
    // The options window, as Escape opens it.
    {B::kSystem, [](const MainHud& m) { return &m.taskbar.systemButtonBox; }, 1},
    {B::kQuickPageBack, [](const MainHud& m) { return &m.taskbar.quickUpBox; }, 1},
    {B::kQuickPageOn, [](const MainHud& m) { return &m.taskbar.quickDownBox; }, 1},
    {B::kGameMenu, [](const MainHud& m) { return &m.taskbar.gameMenuBox; }, 1},
    {B::kExperienceSwitch, [](const MainHud& m) { return &m.antiExpBox; }, 1},
    // The mall coin opens the item shop's catalogue.
    {B::kMallCoin, [](const MainHud& m) { return &m.taskbar.coinBox; }, 1},
    {B::kCalendar, [](const MainHud& m) { return &m.taskbar.calendarBox; }, 1},
    {B::kMouseLeftPopup, [](const MainHud& m) { return m.taskbar.mouseModeBoxes.data(); }, 2},
    {B::kMouseChoice, [](const MainHud& m) { return m.taskbar.mouseChoiceBoxes.data(); },
     r6m::kMouseChoiceButtons},
    // The expand toggle flips the HUD's third flag, the rows' shown state.
    {B::kThirdDisplay, [](const MainHud& m) { return &m.taskbar.expandBox; }, 1},
    {B::kRowPage, [](const MainHud& m) { return m.taskbar.switchBoxes.data(); },
     r6m::kRowPageButtons},
    {B::kBarCell, [](const MainHud& m) { return m.taskbar.expandedSlotBoxes.data(); },
     r6m::kBarCellButtons},
    {B::kGemShop, [](const MainHud& m) { return &m.taskbar.gemShopBox; }, 1},
    {B::kAutoHunt, [](const MainHud& m) { return &m.taskbar.autoHuntBox; }, 1},
};

}  // namespace

std::array<Box, kFixedHudBoxes> FixedHudBoxes(const MainHud& m) {
  std::array<Box, kFixedHudBoxes> out{};
  for (const FixedRun& run : kFixedRuns) {
    const Box* boxes = run.boxes(m);
    for (int32_t i = 0; i < run.count; ++i) out[size_t(run.first) + size_t(i)] = boxes[i];
  }
  return out;
}

}  // namespace r6m
