// The one table from the main HUD's named boxes to the press dispatch's
// fixed box numbers. Numbers no control of the main HUD draws stay zero.
#include <cstddef>

#include "ui/hud/main_hud.h"

namespace r6m {

namespace {

// A run of boxes and the first fixed number it takes.
struct FixedRun {
  size_t first;
  const Box* (*boxes)(const MainHud& m);
  size_t count;
};

constexpr FixedRun kFixedRuns[] = {
    {0, [](const MainHud& m) { return m.taskbar.quickSlotBoxes.data(); }, 8},
    {8, [](const MainHud& m) { return &m.taskbar.taskbarChatBox; }, 1},
    {9, [](const MainHud& m) { return &m.taskbar.characterButtonBox; }, 1},
    {10, [](const MainHud& m) { return &m.taskbar.inventoryButtonBox; }, 1},
    {11, [](const MainHud& m) { return &m.taskbar.communityButtonBox; }, 1},
    // The options window, as Escape opens it.
    {12, [](const MainHud& m) { return &m.taskbar.systemButtonBox; }, 1},
    {13, [](const MainHud& m) { return &m.taskbar.quickUpBox; }, 1},
    {14, [](const MainHud& m) { return &m.taskbar.quickDownBox; }, 1},
    {18, [](const MainHud& m) { return &m.antiExpBox; }, 1},
    // The mall coin opens the item shop's catalogue.
    {20, [](const MainHud& m) { return &m.taskbar.coinBox; }, 1},
    {22, [](const MainHud& m) { return &m.taskbar.calendarBox; }, 1},
    {28, [](const MainHud& m) { return m.taskbar.mouseModeBoxes.data(); }, 2},
    {30, [](const MainHud& m) { return m.taskbar.mouseChoiceBoxes.data(); }, 3},
    // The expand toggle flips the HUD's third flag, the rows' shown state.
    {39, [](const MainHud& m) { return &m.taskbar.expandBox; }, 1},
    {40, [](const MainHud& m) { return m.taskbar.switchBoxes.data(); }, 3},
    {43, [](const MainHud& m) { return m.taskbar.expandedSlotBoxes.data(); }, 24},
    {71, [](const MainHud& m) { return &m.taskbar.gemShopBox; }, 1},
    {73, [](const MainHud& m) { return &m.taskbar.autoHuntBox; }, 1},
};

}  // namespace

std::array<Box, kFixedHudBoxes> FixedHudBoxes(const MainHud& m) {
  std::array<Box, kFixedHudBoxes> out{};
  for (const FixedRun& run : kFixedRuns) {
    const Box* boxes = run.boxes(m);
    for (size_t i = 0; i < run.count; ++i) out[run.first + i] = boxes[i];
  }
  return out;
}

}  // namespace r6m
