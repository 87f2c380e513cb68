// The window table put together from the folders' entries, and the central
// lists read from it in their orders.
#include "app/application/window_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/hud/game_menu.h"

namespace r6app {

// Joins the folders' entries into one table, built on the first call and unchanged afterwards, and
// derives the central lists from it. For the sorted lists an entry joins by a positive order
// number, and the stable sort leaves equal orders in table order. Escape's rows and the press-row
// shares are also sorted once and kept; the other lists are rebuilt on each call. Entry pointers
// handed out here stay valid because they point into the static table.
const std::vector<WindowEntry>& WindowTable() {
  static const std::vector<WindowEntry> table = [] {
    std::vector<WindowEntry> all;
    // This folder order breaks ties between equal orders and decides which entry FindWindow
    // returns if two have the same key.
    for (auto folder : {HudWindowEntries, ItemWindowEntries, ShopWindowEntries,
                        SocialWindowEntries, QuestWindowEntries, WikiWindowEntries,
                        AtlasWindowEntries, PetsGamesWindowEntries, ProgressionWindowEntries,
                        GmWindowEntries}) {
      for (const WindowEntry& e : folder()) all.push_back(e);
    }
    return all;
  }();
  return table;
}

const WindowEntry* FindWindow(const char* key) {
  for (const WindowEntry& e : WindowTable()) {
    // Compares the text, not the pointer, so a key built at run time matches too; `key` must not
    // be null.
    if (std::strcmp(e.key, key) == 0) return &e;
  }
  return nullptr;
}

std::vector<EscapeStep> EscapeList(const Application& a) {
  // The rows in their order, sorted once; only their boxes are read per call.
  struct Row {
    int order;
    const WindowEntry* window;
    BoxReader box;
  };
  static const std::vector<Row> rows = [] {
    std::vector<Row> all;
    for (const WindowEntry& e : WindowTable()) {
      for (const EscapeRow& row : e.escape) {
        // Unfilled slots of the entry's array have order 0 and drop out here. A row without a
        // reader must drop out too, since the loop below calls the reader unchecked.
        if (row.order > 0 && row.box) all.push_back({row.order, &e, row.box});
      }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Row& l, const Row& r) { return l.order < r.order; });
    return all;
  }();
  std::vector<EscapeStep> steps;
  steps.reserve(rows.size());
  for (const Row& row : rows) steps.push_back({row.order, row.window, row.box(a)});
  return steps;
}

std::vector<FixedWindow> FixedWindowList(Application& a) {
  // All the places exist from the start, so a window missing from the table doesn't shift the ones
  // after it.
  std::vector<FixedWindow> windows(kFixedWindows);
  for (const WindowEntry& e : WindowTable()) {
    // The range check protects the index below: order 1 fills slot 0 and order 13 fills slot 12.
    if (e.fixedOrder < 1 || e.fixedOrder > kFixedWindows || !e.grip) continue;
    const WindowGrip g = e.grip(a);
    windows[size_t(e.fixedOrder - 1)] = {g.panel, g.x, g.y};
  }
  return windows;
}

std::vector<KeyedWindow> KeyedWindowList(Application& a) {
  std::vector<std::pair<int, KeyedWindow>> ordered;
  for (const WindowEntry& e : WindowTable()) {
    if (e.keyedOrder < 1 || !e.grip) continue;
    // Copies the panel as it is at this call, so the list has to be fetched again to see a moved
    // window.
    ordered.push_back({e.keyedOrder, {e.key, e.grip(a).panel}});
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<KeyedWindow> windows;
  for (const auto& [order, w] : ordered) windows.push_back(w);
  return windows;
}

std::vector<const WindowEntry*> FingerDragList() {
  std::vector<const WindowEntry*> list;
  for (const WindowEntry& e : WindowTable()) {
    // Either way of dragging is enough: the common grip or the window's own drag function.
    if (e.fingerOrder > 0 && (e.grip || e.fingerDrag)) list.push_back(&e);
  }
  std::stable_sort(list.begin(), list.end(), [](const WindowEntry* l, const WindowEntry* r) {
    return l->fingerOrder < r->fingerOrder;
  });
  return list;
}

const std::vector<const WindowEntry*>& RowShares(r6m::PressRow row) {
  using Shares = std::array<std::vector<const WindowEntry*>, r6m::kPressRows + 1>;
  // One slot more than kPressRows, so the clamped index in the return is always within the array.
  static const Shares shares = [] {
    Shares all;
    for (const WindowEntry& e : WindowTable()) {
      if (e.share.order > 0) all[size_t(e.pressRow)].push_back(&e);
    }
    for (auto& list : all) {
      std::stable_sort(list.begin(), list.end(), [](const WindowEntry* l, const WindowEntry* r) {
        return l->share.order < r->share.order;
      });
    }
    return all;
  }();
  return shares[std::min(size_t(row), size_t(r6m::kPressRows))];
}

std::vector<RightPressStep> RightPressList(const std::vector<RightPressStep>& own) {
  // The caller's steps go in first, so on an equal order they run ahead of the table's: own 3 with
  // table 3 and 1 gives table 1, own 3, table 3.
  std::vector<RightPressStep> steps = own;
  for (const WindowEntry& e : WindowTable()) {
    if (e.rightPressOrder > 0 && e.rightPress) steps.push_back({e.rightPressOrder, e.rightPress});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const RightPressStep& l, const RightPressStep& r) { return l.order < r.order; });
  return steps;
}

std::vector<WheelStepAt> WheelList(const std::vector<WheelStepAt>& own) {
  std::vector<WheelStepAt> steps = own;
  for (const WindowEntry& e : WindowTable()) {
    // An entry needs both an order and a step, so the caller can call each table step without a
    // null check.
    if (e.wheel.order > 0 && e.wheel.step) steps.push_back({e.wheel.order, e.wheel.step});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const WheelStepAt& l, const WheelStepAt& r) { return l.order < r.order; });
  return steps;
}

std::vector<TooltipRow> TooltipRows(const std::vector<TooltipRow>& own) {
  std::vector<TooltipRow> rows = own;
  for (const WindowEntry& e : WindowTable()) {
    for (const TooltipRow& row : e.tooltips) {
      // Tests only the order, so a row with a place but no box reader is still listed.
      if (row.order > 0) rows.push_back(row);
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TooltipRow& l, const TooltipRow& r) { return l.order < r.order; });
  return rows;
}

bool OpenWindowWithoutMenu(Application& a, const std::string& key) {
  const WindowEntry* w = FindWindow(key.c_str());
  // False means nothing was opened, and the caller can turn to the menu instead.
  if (!w || !w->open || r6m::MenuKeyOn(key)) return false;
  w->open(a);
  return true;
}

std::vector<r6m::MenuAction> MenuActions() {
  std::vector<r6m::MenuAction> actions;
  for (const WindowEntry& e : WindowTable()) {
    if (!e.menuKey) continue;
    // Null request and command pointers become empty strings here.
    actions.push_back({e.menuKey, e.menuRequest ? e.menuRequest : "",
                       e.menuCommand ? e.menuCommand : ""});
  }
  return actions;
}

std::map<r6m::KeyEvent::Physical, std::string> DesktopWindowKeys() {
  std::map<r6m::KeyEvent::Physical, std::string> keys;
  for (const WindowEntry& e : WindowTable()) {
    // If two entries name the same desktop key, the later one in the table wins. The wiki's entry
    // sets no menuKey, so its H key maps to the entry's own key.
    if (e.desktopKey) keys[*e.desktopKey] = e.menuKey ? e.menuKey : e.key;
  }
  return keys;
}

}  // namespace r6app
