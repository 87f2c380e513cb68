#pragma once
// The special storage: five server-side stores (materials, books, stones,
// change items, costumes) of 180 cells each, shown as four grids of 45.
// Items move in from the bag, out to a free bag cell and inside the store,
// are used in place; locked rows are unlocked for keys and a kind is sorted
// by the server.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/hud/item_cells.h"
#include "app/hud/touch_controls.h"
#include "features/items/inventory.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {
class Hud;
struct DesktopPicks;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

// Opens the special storage (its game-menu row posts it).
inline constexpr char kRequestOpenSpecialStorage[] = "OpenSpecialStorage";


struct SpecialStorageView {
  bool open = false;
  int32_t kind = 0;  // 0..4
  int32_t page = 0;  // 0: grids I and II, 1: III and IV
  int32_t half = 0;  // the desktop look's grid of the page
  std::array<std::u32string, 5> labels;
  std::array<std::array<InventoryView::Slot, 45>, 2> slots{};
  std::array<std::array<bool, 45>, 2> present{};
  int32_t selected = -1;   // storage cell 0..179 of the kind; −1 none
  int32_t openCells = -1;  // of the kind shown; −1 all
  float inventoryLeft = 0;
  std::u32string status;
};

// Cleared by every drawing: a control not drawn has a zero box.
struct SpecialStorageButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 5> kinds{};
  std::array<r6m::Box, 2> pages{};
  r6m::Box sort;
  std::array<std::array<r6m::Box, 45>, 2> cells{};
  std::array<r6m::Box, 4> grids{};
};

// The window and what it keeps between frames.
struct SpecialStorage {
  SpecialStorageView view;
  SpecialStorageButtons buttons;
  r6m::Box tooltipBox;
  r6m::TooltipLines tooltipLines;
  float tooltipWidth = 0;
  std::vector<r6m::Box> tooltipActions;  // touch: "Usar", "Sacar"
  int32_t hoveredCell = -1;
  double nextSortTime = 0;  // steady seconds of the next allowed sort
};

// What the window reads beyond its context, gathered by the application.
struct SpecialStorageInputs {
  const r6net::Entity* player = nullptr;
  bool desktop = false;  // pointer input
  r6m::TouchControls::Point pointer{-1, -1};  // window points
  r6m::PointScale scale;
  r6m::TooltipContext tooltip;
  std::function<std::u32string(uint32_t)> itemName;  // empty: none known
  // Refusals of a sort: a trade, shop or storage window open; a sort running.
  bool tradeOpen = false, shopOpen = false, safeboxOpen = false;
  std::array<int32_t, 5>* openStorageCells = nullptr;  // by kind; −1 all
};

inline constexpr int32_t kStorageKinds = 5;
inline constexpr int32_t kStorageCells = 180;
inline constexpr uint32_t kStorageKey = 72320;
// The five storages' names: game-string keys, with fallbacks when a key is
// missing.
namespace special_storage {
extern const char* const kKeys[5];
extern const char32_t* const kFallback[5];
}  // namespace special_storage
// The grid names, the kinds' picture words and the desktop icons' offsets.
extern const char32_t* const kPageNames[4];
extern const char* const kKinds[5];
extern const float kAt[5][2];

// The items of a kind (clamped to 0..4) by cell: the snapshot's window kind + 6.
const std::map<int32_t, r6net::InventoryItem>& StorageItems(const r6m::WindowContext& c,
                                                            int32_t kind);
// Keys a row of a kind with `openCells` open costs.
int32_t UnlockKeys(int32_t openCells);
// The storage cell of the item covering cell `i` of grid `g` of the page.
int32_t StorageCell(const SpecialStorageView& v, int32_t g, int32_t i);
// Every frame: the kind shown, its status, the hovered item's tooltip; the
// window stands left of the open bag's panel `bagPanel`.
void UpdateSpecialStorage(SpecialStorage& s, const InventoryView& bag, const r6m::Box& bagPanel,
                          const r6m::WindowContext& c, const SpecialStorageInputs& in);
// A press; the bag's selected item moves in, and a sort arms the bag's sort
// driver.
void PressSpecialStorage(SpecialStorage& s, InventoryWindow& bag, r6m::QuestionBox& question,
                         const r6m::WindowContext& c, const SpecialStorageInputs& in,
                         const r6m::Box& box, double now);
// Asks the server to sort kind `kind` unless a refusal applies, and starts
// the bag's sort driver on that kind (nothing while either sort runs).
void StartStorageSort(SpecialStorage& s, InventoryWindow& bag, const r6m::WindowContext& c,
                      const SpecialStorageInputs& in, int32_t kind, double now);
// The selected item the desktop pointer carries while the window is open:
// its icon and height in cells. A selection ends the search (`ends`) even
// when its cell carries nothing.
bool CarriedSpecialStorageItem(const SpecialStorageView& v, const r6m::WindowContext& c,
                               bool& ends, std::string& icon, int32_t& cells);
// A desktop drag starting on the held cell box of the kind shown: the
// storage cell of the item covering it becomes the pick (every other pick
// dropped); false for any other box or a cell without an item.
bool StartSpecialStorageDrag(SpecialStorage& s, const r6m::WindowContext& c, const r6m::Box* held,
                             const r6m::DesktopPicks& picks);
// The storage cell of the kind shown whose item covers the cell under
// `pointer` (window points) among the last drawn cells; −1 over none.
int32_t SpecialStorageCellAt(const SpecialStorage& s, r6m::TouchControls::Point pointer,
                             const r6m::PointScale& scale);
// A desktop right press at `pointer` (window points) uses the item under it;
// false over none.
bool RightClickSpecialStorage(SpecialStorage& s, const r6m::WindowContext& c,
                              const SpecialStorageInputs& in, r6m::TouchControls::Point pointer);
std::vector<const r6m::Box*> SpecialStoragePressList(const SpecialStorage& s);
void ToggleSpecialStorage(SpecialStorage& s);
// The tooltip button forgets the chosen item.
void CloseSpecialStorageTooltip(SpecialStorage& s);

void DrawSpecialStorage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                        float width, float height, const SpecialStorageView& v,
                        SpecialStorageButtons& b);
// The tooltip beside the hovered or selected item, with "Usar" and "Sacar"
// on touch screens; its box goes to the record's `tooltipBox`.
void DrawSpecialStorageTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                               float width, float height, SpecialStorage& s, bool desktop);

}  // namespace r6app
