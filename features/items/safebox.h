#pragma once
// The storage and the item-mall storage: one window kind, two records,
// refilled every frame from the snapshot's chests; the boxes its drawing
// lays out; its presses, the item put in and the password change.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct HudState;
}  // namespace r6m

namespace r6app {

struct SafeboxView {
  bool open = false;
  bool mall = false;     // the item-mall storage: one page, no password button
  float x = -1, y = -1;  // negative: the default place
  int32_t page = 0;
  int32_t pages = 1;
  std::array<InventoryView::Slot, 45> cells{};  // the page shown
  std::array<bool, 45> present{};
  int32_t selected = -1;  // chest position page × 45 + cell; −1 none
};

// Cleared by every drawing; a box not drawn stays zero.
struct SafeboxButtons {
  r6m::Box panel, titleStrip, titleClose;
  std::array<r6m::Box, 45> cells;
  std::array<r6m::Box, 3> pageTabs;
  r6m::Box changePassword, close;
};

// What the windows remember of the snapshot and of the player between frames.
struct SafeboxMemory {
  int32_t wrongPasswords = 0, storageGeneration = 0, mallGeneration = 0;
  std::array<float, 2> storageStart{}, mallStart{};
};

// How far the player may walk from where a chest opened, on either axis.
inline constexpr float kChestReach = 1000;

struct ItemsState;

// The chest's pages for a granted size in rows of five: 9 rows a page, at most 3.
int32_t ChestPages(int32_t rows);
// The top cell of the item covering chest cell `i` of the page shown.
int32_t ChestItemCell(const SafeboxView& v, int32_t i);

// The refresh of both chests, every frame, open or not.
void UpdateSafebox(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud,
                   const r6net::Entity& player);
// Both windows; nothing for a closed one.
void DrawSafebox(ItemsState& items, const r6m::WindowContext& c);
std::vector<const r6m::Box*> SafeboxPressBoxes(const ItemsState& items);
// A press on one of the chests' boxes; false when it is none of theirs.
// A cell pressed with Shift and X held opens its item's look preview through
// `openLook` (false without a look).
bool PressSafebox(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud,
                  const r6m::Box& box, const std::function<bool(uint32_t vnum)>& openLook = {});
// Tells the server the storage closed and closes its window.
void CloseSafebox(ItemsState& items, const r6m::WindowContext& c);

}  // namespace r6app
