#pragma once
// The dragon-soul window: one page of the stones' own inventory, the six
// cells of one of two decks, and the buttons that switch pages and decks,
// activate the deck and open the stones' shop. The server holds every stone;
// the window only shows the snapshot and sends moves and commands.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct QuestionBox;
}  // namespace r6m

namespace r6app {

struct DragonSoulView {
  bool open = false;
  float x = -1, y = -1;  // -1: the default place
  int32_t deck = 0;      // the deck shown, 0 or 1
  int32_t typePage = 0, gradePage = 0;
  bool active = false;  // the deck shown is active
  std::array<InventoryView::Slot, 6> deckCells{};
  std::array<InventoryView::Slot, 32> pageCells{};
  std::array<bool, 6> deckPresent{};
  std::array<bool, 32> pagePresent{};
  std::array<bool, 6> deckExpired{};
  std::array<bool, 32> pageExpired{};
  int32_t selectedPage = -1, selectedDeck = -1;
  std::array<std::string, 6> deckTypeIcons;
  float inventoryWidth = 0;  // the inventory panel beside it, 0 while that is closed
};

// 57 boxes, zeroed by every drawing.
struct DragonSoulButtons {
  r6m::Box panel, titleBar, close, activate, shop;
  std::array<r6m::Box, 6> deckCells{};
  r6m::Box deck1, deck2;
  std::array<r6m::Box, 6> typeTabs{}, gradeButtons{};
  std::array<r6m::Box, 32> pageCells{};
};
static_assert(sizeof(DragonSoulButtons) == 57 * sizeof(r6m::Box), "57 boxes");

// What the window keeps between frames besides its view.
struct DragonSoulMemory {
  r6m::TooltipLines tooltip;
  float tooltipWidth = 0;
  double lastPress = -1e9;  // seconds of the last cell press
  int32_t lastDeckCell = -1;
  long long loggedStones = -1;  // the stone count last written to the log
};

// The stones' item window, the qualifying affect and the deck affects.
inline constexpr int32_t kDragonSoulWindow = 5;
inline constexpr uint32_t kDragonSoulQualified = 540;
inline constexpr uint32_t kDragonSoulDeckActive = 541;  // + deck
inline constexpr double kDragonSoulDoublePress = 0.4;
// The deck cells' points on the classic board, in design units.
inline constexpr float EquipAt[6][2] = {{128, 53}, {59, 93}, {59, 179},
                                        {128, 219}, {194, 179}, {194, 93}};

// The stones' inventory cell of type `type`, grade page `grade`, index `index`.
constexpr int32_t DragonSoulCell(int32_t type, int32_t grade, int32_t index) {
  return type * 192 + grade * 32 + index;
}
// A stones' cell as an item position.
constexpr int32_t DragonSoulPosition(int32_t cell) { return kDragonSoulWindow << 16 | cell; }

using DragonSoulTooltip =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;
// Hands a stone to the open refine window; false while that is closed.
using SoulRefineHook = std::function<bool(int32_t position, uint32_t vnum)>;

// The window's record; `tooltip` is the selected stone's card as last
// drawn, zero when none.
struct DragonSoulWindow {
  DragonSoulView view;
  DragonSoulButtons buttons;
  DragonSoulMemory memory;
  r6m::Box tooltip;
};

// The deck slot a stone fits: n - 1 for a subtype "DS_SLOT<n>", else -1.
int32_t DragonSoulKind(const r6m::WindowContext& c, uint32_t vnum);
// The bag-numbered cell of slot `slot` of deck `deck`.
int32_t DragonSoulDeckCell(const r6m::WindowContext& c, int32_t deck, int32_t slot);
// Opens (with the qualifying affect, else the refusal) or closes the window.
void ToggleDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c,
                      r6m::QuestionBox& question);
// The window menu's opening: as the toggle, while the window is closed.
void OpenDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question);
// Refills the open window from the snapshot; logs a changed stone count.
void UpdateDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c,
                      const DragonSoulTooltip& tooltip);
// The inventory panel's width the kit look is placed beside (0: closed).
void AnchorDragonSoul(DragonSoulWindow& w, const InventoryView& inventory,
                      const r6m::Box& inventoryPanel);
// The selected stone's tooltip beside the panel, a tenth down its height;
// its box becomes `w.tooltip`, zero when none is drawn.
void DrawDragonSoulTooltip(DragonSoulWindow& w, const r6m::WindowContext& c);
// Nothing but zeroed boxes while closed: the kit look on a touch screen with
// the kit panel, else the classic look beside the inventory as `look` draws
// it. `panelStyle` and `mainHudHeight` are the main HUD's player-panel style
// and the screen height it last drew with.
void DrawDragonSoul(DragonSoulWindow& w, const InventoryLook& look, const r6m::WindowContext& c,
                    int32_t panelStyle, float mainHudHeight);
void DrawKitDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c);
// Close, title bar, activate, shop, the two deck buttons, the deck cells,
// the type tabs, the grade buttons, the page cells, then the panel.
std::vector<const r6m::Box*> DragonSoulPressBoxes(const DragonSoulWindow& w);
// One of the window's boxes; false for another box. A stone pressed twice
// goes to the refine window through `soulRefineAdd` while that takes it.
bool PressDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     const r6m::Box& box, const SoulRefineHook& soulRefineAdd);
// A press held on the title bar moves the window; false for any other box.
bool DragDragonSoul(DragonSoulWindow& w, r6m::WindowDrag& drag, const r6m::Box* held,
                    int32_t press, r6m::HeldPoint finger, r6m::HeldPoint start);

inline constexpr char kWindowDragonSoul[] = "dragonsoul";

}  // namespace r6app
