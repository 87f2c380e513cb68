#pragma once
// The sash window: combining two items or absorbing one into a sash, each
// step confirmed by the server's sash packets; in change-look mode the same
// window keeps the base item, the look item and the scroll on the client
// until the transmutation question is answered.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

struct SashView {
  bool open = false;
  bool combine = false;     // false: absorb mode
  bool changeLook = false;  // the record serves the change-look window
  std::array<InventoryView::Slot, 3> slots{};  // main, serve, result / base, look, scroll
  std::array<bool, 3> filled{};
  std::u32string cost;
  std::u32string title;  // the change-look title; sash mode builds its own
  float x = -1, y = -1;  // dragged corner; -1: the default place
  // The inventory panel's left and right edge this frame; -1: it is closed.
  float anchorLeft = -1, anchorRight = -1;
};

// Zeroed by every drawing.
struct SashButtons {
  r6m::Box panel, titleBar, close, ok, cancel;
  std::array<r6m::Box, 3> slots{};
};

// Sash mode: what the server's events registered. The change-look cells
// live in `SashWindow::transmuteSlots`.
struct SashMemory {
  std::array<int32_t, 2> cells{-1, -1};  // main and serve bag cells
  uint32_t resultItem = 0;
  uint32_t price = 0;
};

// The window in both its modes.
struct SashWindow {
  SashView view;
  SashButtons buttons;
  SashMemory memory;
  std::array<int32_t, 3> transmuteSlots{-1, -1, -1};  // change-look bag cells; -1 empty
  float openX = 0, openY = 0;                         // where the player stood
};

// The sash requests' actions.
enum SashAction : int { kSashClose = 0, kSashRegister = 1, kSashTakeOut = 2, kSashStart = 3 };
// Slot 255 lets the server choose where a used item goes.
inline constexpr int kSashAnySlot = 255;
// The only item that goes into the third change-look cell.
inline constexpr uint32_t kTransmuteScroll = 72326;
inline constexpr int64_t kTransmutePrice = 20000000;
// How far the player may walk from where the window opened, on either axis.
inline constexpr float kSashReach = 1000;

// An amount of money as its grouped digits, without the money unit.
std::u32string MoneyDigits(const r6m::WindowContext& c, int64_t amount);

// Applies this frame's sash events, then refreshes the open window; the
// player's position decides whether it stays open.
// The server's opening also opens the inventory.
void UpdateSash(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                r6m::QuestionBox& question, const r6m::NameTags& names, float playerX,
                float playerY);
// The inventory panel's edges the window is placed beside.
void AnchorSash(SashWindow& w, const InventoryView& inventory, const r6m::Box& inventoryPanel);
// Nothing but zeroed boxes while the window is closed. `panelStyle` is the
// main HUD's player-panel style (not 0: the panel reserves the bottom); the
// window stands beside the inventory as `look` draws it.
void DrawSash(SashWindow& w, const InventoryLook& look, const r6m::WindowContext& c,
              int32_t panelStyle);
// Close, title bar, OK, cancel, the three cells, then the panel.
std::vector<const r6m::Box*> SashPressBoxes(const SashWindow& w);
// One of the window's boxes; false for another box. A cell pressed takes
// the inventory's selected bag item.
bool PressSash(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
               r6m::QuestionBox& question, const r6m::NameTags& names, const r6m::Box& box);
// A bag item used while the window is open: registered instead of used.
// True when the use is consumed (the window is open).
bool SashTake(SashWindow& w, const r6m::WindowContext& c, int32_t cell);
// A press held on the title bar moves the window; false for any other box.
bool DragSash(SashWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
              r6m::HeldPoint finger, r6m::HeldPoint start);
// The change-look window opened by the server, with the inventory; the
// player stands at (playerX, playerY).
void OpenChangeLook(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                    float playerX, float playerY);
// The window's server words ("OpenChangeLook", "Transmute") with the rest
// of their line; any other does nothing.
void SashCommand(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                 float playerX, float playerY, const std::string& word, std::istream& in);
// The cell boxes' (x, y, w, h) in window units: change-look, combine, absorb.
r6m::Box SashCellBox(const SashView& v, int slot);
// The window's width in window units.
float SashWidth(const SashView& v);

inline constexpr char kWindowSash[] = "sash";

}  // namespace r6app
