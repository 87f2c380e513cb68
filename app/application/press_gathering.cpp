// The press gathering: after the drawing, every window's drawn boxes become
// the frame's press rectangles in one fixed order, which is the press
// priority (an earlier rectangle wins where they overlap). Every row records
// where it starts, open or not, so the dispatch finds each window's range.
// The rows keep pointers into the windows' buttons records: only the drawing
// rewrites those, so they hold for this frame's whole dispatch.
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "app/application/hud_frame_state.h"
#include "ui/hud/main_hud_state.h"
#include "features/progression/progression_hooks.h"

namespace r6app {
namespace {

using r6m::Box;
using r6m::PressRow;
using Boxes = std::vector<const Box*>;
using Collect = void (*)(const Application& a, Boxes& boxes);

void Keyboard(const Application& a, Boxes& boxes) {
  if (!a.hudState.typing.keyboard.visible) return;
  for (const Box& key : a.mainHud.keyboard.keys) boxes.push_back(&key);
}

// The password box leads the storage group, the windows that share it
// follow, each its share from its entry (the report joins once it exists).
void StorageGroup(const Application& a, Boxes& boxes) {
  for (const WindowEntry* e : RowShares(PressRow::kStorageGroup)) {
    Boxes share;
    e->share.gather(a, share);
    boxes.insert(boxes.end(), share.begin(), share.end());
  }
}

// The minimap's buttons in press order, then its side buttons, which only
// the minimap's drawing places.
void MinimapGroup(const Application& a, Boxes& boxes) {
  const r6m::MinimapButtons& b = a.mainHud.minimap.buttons;
  boxes = {&b.zoomIn, &b.zoomOut, &b.close, &b.open, &b.atlas, &b.channelArea,
           &b.dial, &b.biologist, &b.daily};
  for (const Box& channel : b.channels) boxes.push_back(&channel);
  for (size_t i = 0; i < kMinimapSideButtons; ++i) {
    boxes.push_back(&a.mainHud.minimapSideButtons[i]);
  }
}

// One box per sign drawn this frame, in the world's sign order.
void ShopSigns(const Application& a, Boxes& boxes) {
  for (const Box& sign : a.mainHud.shopSignBoxes) boxes.push_back(&sign);
}

// One box per affect icon drawn this frame, in the row's order.
void AffectIcons(const Application& a, Boxes& boxes) {
  for (const Box& icon : a.mainHud.affects.boxes) boxes.push_back(&icon);
}

// One box per alert icon drawn this frame, in the list's order. The event
// banner follows the icons while it is drawn: a press there is an alert of its own.
void AlertIcons(const Application& a, Boxes& boxes) {
  for (const Box& icon : a.hudFrame.alertBoxes) boxes.push_back(&icon);
  if (const Box* banner = EventBannerBox(a.progression); banner->w > 0) boxes.push_back(banner);
}

// The rows of no window with their collection; every other row takes its
// boxes from its window's entry (the tooltip buttons and the item actions
// are appended by position, below). Collecting only reads the drawn
// records, so each row is collected at its own place in the press order.
struct OwnPressRow {
  PressRow row;
  Collect collect;
};
constexpr OwnPressRow kOwnPressRows[] = {
    {PressRow::kKeyboard, Keyboard},         {PressRow::kMinimap, MinimapGroup},
    {PressRow::kAlertIcons, AlertIcons},     {PressRow::kStorageGroup, StorageGroup},
    {PressRow::kAffectIcons, AffectIcons},   {PressRow::kShopSigns, ShopSigns},
};

// Each row's collection: its own, else its window's entry's.
const std::array<Collect, r6m::kPressRows>& Collectors() {
  static const std::array<Collect, r6m::kPressRows> collect = [] {
    std::array<Collect, r6m::kPressRows> rows{};
    for (const OwnPressRow& r : kOwnPressRows) rows[size_t(r.row)] = r.collect;
    for (const WindowEntry& e : WindowTable()) {
      if (e.gather && e.pressRow != PressRow::kCount) rows[size_t(e.pressRow)] = e.gather;
    }
    return rows;
  }();
  return collect;
}

// A window-area candidate: a window's box, whether it also covers the HUD's
// buttons under it, and its rank among those moved to the end.
struct AreaCandidate {
  int order;
  const char* name;
  BoxReader box;
  Covers covers;
  int endRank = 0;
};

constexpr Covers kIn = Covers::kInOrder, kNo = Covers::kNo;

// The candidates of the HUD's own boxes among the 74; the other places are
// the windows' boxes, each from its entry.
constexpr AreaCandidate kOwnAreas[] = {
    {9, "minimap panel", [](const Application& a) { return &a.mainHud.minimap.buttons.frame; },
     kNo},
    {17, "item action use", [](const Application& a) { return &ItemActionBoxes(a.items)[0]; }, kNo},
    {18, "item action drop", [](const Application& a) { return &ItemActionBoxes(a.items)[1]; }, kNo},
    {19, "item action sell", [](const Application& a) { return &ItemActionBoxes(a.items)[2]; }, kNo},
    {20, "item action link", [](const Application& a) { return &ItemActionBoxes(a.items)[3]; }, kNo},
    {21, "item action split", [](const Application& a) { return &ItemActionBoxes(a.items)[4]; }, kNo},
    {65, "battle pass tooltip",
     [](const Application& a) {
       return ProgressionTooltipBox(a.progression, ProgressionTooltip::kBattlePass);
     },
     kIn},
    {72, "second battle pass tooltip",
     [](const Application& a) {
       return ProgressionTooltipBox(a.progression, ProgressionTooltip::kSecondBattlePass);
     },
     kIn},
    {74, "daily reward tooltip",
     [](const Application& a) {
       return ProgressionTooltipBox(a.progression, ProgressionTooltip::kDailyReward);
     },
     kIn},
};

// The 74 candidates in their order: the own ones and each built window's.
const std::vector<AreaCandidate>& AreaCandidates() {
  static const std::vector<AreaCandidate> candidates = [] {
    std::map<int, AreaCandidate> byOrder;
    for (const AreaCandidate& c : kOwnAreas) byOrder.insert_or_assign(c.order, c);
    for (const WindowEntry& e : WindowTable()) {
      for (const AreaRow& row : e.areas) {
        if (row.order < 1) continue;
        byOrder.insert_or_assign(row.order,
                                 AreaCandidate{row.order, e.key, row.box, row.covers, row.endRank});
      }
    }
    std::vector<AreaCandidate> list;
    for (const auto& [order, c] : byOrder) list.push_back(c);
    return list;
  }();
  return candidates;
}

// The tooltip buttons: 16 rectangles always, all zeros on a desktop screen
// (a pointer never takes them by index there), else each entry's box.
void AppendTooltips(const Application& a, r6m::PressFrame& frame) {
  if (a.hudState.touchControls.desktop) {
    return r6m::AppendZeros(frame, PressRow::kTooltipButtons, kTooltipButtons);
  }
  Boxes boxes;
  for (const TooltipEntry& e : TooltipTable(a)) boxes.push_back(e.box);
  r6m::AppendGroup(frame, PressRow::kTooltipButtons, std::move(boxes));
}

}  // namespace

std::vector<int> AreaOrders() {
  std::vector<int> orders;
  for (const AreaCandidate& c : AreaCandidates()) orders.push_back(c.order);
  return orders;
}

void CollectRow(const Application& a, PressRow row, std::vector<const Box*>& boxes) {
  if (row == PressRow::kCount) return;
  if (const Collect collect = Collectors()[size_t(row)]) collect(a, boxes);
}

void Application::GatherPresses(r6m::PressFrame& frame) {
  // The rows in their append order, which is the rows' own.
  for (size_t i = 0; i < r6m::kPressRows; ++i) {
    const PressRow row = PressRow(i);
    Boxes boxes;
    CollectRow(*this, row, boxes);
    if (row == PressRow::kTooltipButtons) {
      AppendTooltips(*this, frame);
    } else if (row == PressRow::kItemActions) {
      // Always nine, by position: the picked item's tooltip draws them.
      const auto& actions = ItemActionBoxes(items);
      r6m::AppendDirect(frame, row, actions.data(), actions.size());
    } else {
      r6m::AppendGroup(frame, row, std::move(boxes));
    }
  }

  // The window areas keep the joystick off the windows; the covering areas
  // blank the HUD's buttons that lie under an open window.
  std::vector<r6m::TouchControls::Area> covering;
  std::array<const Box*, 8> atEnd{};
  for (const AreaCandidate& candidate : AreaCandidates()) {
    const Box* box = candidate.box ? candidate.box(*this) : nullptr;
    if (!box || !(box->w > 0)) continue;
    const r6m::TouchControls::Area area = r6m::PressRect(frame, *box);
    frame.windows.push_back(area);
    if (candidate.covers == Covers::kInOrder) covering.push_back(area);
    if (candidate.covers == Covers::kAtEnd && candidate.endRank >= 0 && candidate.endRank < 8) {
      atEnd[size_t(candidate.endRank)] = box;
    }
  }
  for (const Box* box : atEnd) {
    if (box) covering.push_back(r6m::PressRect(frame, *box));
  }
  const r6m::PressGroup& question = frame.groups[size_t(PressRow::kQuestion)];
  const r6m::PressGroup& minimap = frame.groups[size_t(PressRow::kMinimap)];
  const r6m::PressGroup& target = frame.groups[size_t(PressRow::kTargetBoard)];
  const auto cover = [&] {
    r6m::CoverRects(frame.rects, frame.first.fixed, question.start, covering);
    r6m::CoverRects(frame.rects, minimap.start, minimap.start + minimap.count, covering);
  };
  cover();
  r6m::CoverRects(frame.rects, target.start, target.start + target.count, covering);
  // The target board's expanded panel alone covers the fixed buttons and the
  // minimap's once more.
  if (const Box* panel = r6m::ExpandedTargetPanel(targetBoard)) {
    covering.assign(1, r6m::PressRect(frame, *panel));
    cover();
  }
  // An alert icon under an open window's panel takes no press; the report,
  // shop, atlas, quest-dialog, messenger and whisper panels join once drawn.
  std::vector<r6m::TouchControls::Area> panels;
  for (const Box* panel : {&hudState.textInput.buttons.panel, &screens.optionsButtons.window,
                           &mainHud.character.buttons.window}) {
    if (panel->w > 0) panels.push_back(r6m::PressRect(frame, *panel));
  }
  const r6m::PressGroup& alerts = frame.groups[size_t(PressRow::kAlertIcons)];
  r6m::CoverRects(frame.rects, alerts.start, alerts.start + alerts.count, panels);
  // The on-screen keyboard's panel keeps the joystick off it too.
  if (mainHud.keyboardOpen == 1 && mainHud.keyboardPanel.w > 0) {
    frame.windows.push_back(r6m::PressRect(frame, mainHud.keyboardPanel));
  }
}

}  // namespace r6app
