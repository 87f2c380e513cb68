#pragma once
// The trade window: both sides of a trade the server drives, refilled every
// frame from the snapshot; the boxes its drawing lays out; its presses and
// the offer of a bag item to the own side.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/typing.h"
#include "features/items/inventory.h"
#include "features/items/inventory_cells.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct InventoryItem;
struct Entity;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct TypingLine;
struct ChatSending;
}  // namespace r6m

namespace r6app {

struct ExchangeView {
  bool open = false;
  float x = -1, y = -1;  // negative: the default place
  struct Side {
    std::array<InventoryView::Slot, 12> slots{};
    std::array<bool, 12> present{};  // the cell holds an item with a record
    std::u32string money;
    bool accepted = false;
  };
  Side mine, theirs;
  std::u32string title;
  int32_t hovered = -1;  // 0..11 an own cell, 12..23 the partner's; −1 none
  r6m::TooltipLines tooltip;
};

// Written by the drawing; all zero while the window is closed.
struct ExchangeButtons {
  r6m::Box panel, header, close;
  std::array<r6m::Box, 12> mine, theirs;
  r6m::Box money, accept;
};

// The window: its view and boxes, the table's open flag (1 while the
// server's trade runs), where the player stood when it opened and the
// pressed item's tooltip box off the desktop.
struct ExchangeWindow {
  ExchangeView view;
  ExchangeButtons buttons;
  int32_t active = 0;
  std::array<float, 2> start{};
  r6m::Box tooltip;
};

// The trade's requests to the server (the sub-commands of a trade packet).
enum ExchangeRequest : int { kExchangeAsk = 0, kExchangeOffer = 1, kExchangeMoney = 3,
                             kExchangeAccept = 4, kExchangeCancel = 5 };

// How far the player may walk from where the trade opened, on either axis.
inline constexpr float kExchangeReach = 1000;

// The tooltip of an item for the player, appended to the lines, widening the width.
using ExchangeTooltip =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;

// Opens, refills or closes the window from the snapshot's trade; a trade
// that opens opens the bag at its default place. Cancels once the player
// walks out of reach. A trade that ends while the typing line (`money`)
// types its money closes the line.
void UpdateExchange(ExchangeWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                    const r6net::Entity& player, const r6m::Typing& money,
                    const ExchangeTooltip& tooltip);
// Nothing while the window is closed; it stands beside the bag when the bag is open.
void DrawExchange(ExchangeWindow& w, const InventoryView& bag, const InventoryLook& look,
                  const r6m::WindowContext& c);
// Off the desktop, the pressed item's tooltip beside the panel's top; its
// box becomes `tooltip`, zero when none is drawn. On the desktop the
// hover tips show the item under the pointer instead.
void DrawExchangeTooltip(ExchangeWindow& w, const r6m::WindowContext& c, bool desktop);
// The 24 cell boxes as drawn, the own 12 then the partner's 12.
std::array<r6m::Box, 24> ExchangeCellBoxes(const ExchangeWindow& w);
// A press held on the title bar moves the window; false for any other box.
bool DragExchange(ExchangeWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
                  r6m::HeldPoint finger, r6m::HeldPoint start);
// Close, title bar, money box, accept and the 24 cells, in this order.
std::vector<const r6m::Box*> ExchangePressBoxes(const ExchangeWindow& w);
// A press on one of the window's boxes; the money box opens the typing line
// for the money; an own cell offers the bag's selected item.
void PressExchange(ExchangeWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                   const r6m::Typing& money, const r6m::Box& box);
// Puts a bag item into the first place of the own side it fits.
void OfferToTrade(const r6m::WindowContext& c, int32_t cell, const r6net::InventoryItem& item);

// An open trade offers a used bag item.
void AddExchangeTakers(const ExchangeWindow& w, const r6m::WindowContext& c, ItemTakers& takers);

inline constexpr char kWindowExchange[] = "exchange";

}  // namespace r6app
