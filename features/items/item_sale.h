#pragma once
// One item of the bag sold, the marked items sold, a stack split and an item
// linked into the chat line; and the free bag cell a split or a purchase
// lands in.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/hud/typing.h"
#include "features/items/inventory_window.h"
#include "features/items/items_hooks.h"

namespace r6m {
class NameTags;
struct DesktopKeys;
struct GameMenu;
struct QuestionBox;
struct WindowContext;
struct GameTables;
}  // namespace r6m

namespace r6app {

struct SafeboxWindow;

// The link shown in the typing line and its wire form, for an item and its name.
using ItemLinkMaker = std::function<std::pair<std::u32string, std::string>(
    const r6net::InventoryItem&, const std::u32string&)>;

// What the inventory's presses and item operations reach beyond the items
// record; every member may be left empty (what it stands for is then closed
// or absent). Built for each press: the typing handle holds references and
// the screen's desktop flag of that moment, so the record is built, never
// assigned.
struct InventoryPressInputs {
  // The shared dialogs, the typing line with the desktop flag, the keys
  // held and the game menu the side column's shortcuts open.
  r6m::QuestionBox* question = nullptr;
  std::optional<r6m::Typing> typing;
  const r6m::DesktopKeys* keys = nullptr;
  r6m::GameMenu* gameMenu = nullptr;
  const r6m::NameTags* names = nullptr;
  ItemLinkMaker makeLink;
  std::string whisperPartner;  // the whisper window's partner; empty: closed
  // What a bag press reads and sets of the open NPC shop and special storage.
  bool shopOpen = false, shopSelling = false;
  int32_t* shopCell = nullptr;
  std::function<void(int32_t cell)> askBuy;  // asks to buy the shop's cell
  bool specialStorageOpen = false;
  int32_t specialStorageKind = 0;
  int32_t* specialStorageCell = nullptr;
  // Whether the bag item at `user` can be used on the one at `target`.
  std::function<bool(int32_t user, int32_t target)> canUseOn;
  // Seconds of the monotonic clock when a question is answered; empty: the system's.
  std::function<double()> clock;
  // Opens the look preview of an item on the player: false without a look.
  std::function<bool(uint32_t vnum)> openLook;
};


// The most items one move carries: the move packet's count field holds no more.
int32_t MoveCountLimit(const r6m::WindowContext& c);
// The first free bag cell with room for an item `height` cells tall on one
// page, −1 when there is none; locked cells are not free.
int32_t FreeBagCell(r6m::GameTables& tables, const std::map<int32_t, r6net::InventoryItem>& inventory,
                    int32_t height);

// Asks, then sells the stack at bag cell `cell` to the open NPC shop.
void SellItem(InventoryWindow& w, const r6m::WindowContext& c, const InventoryPressInputs& in,
              int32_t cell);
// Asks, then sells every marked item still in place, thirty cells a line;
// the sale closes the open chests.
void SellMarked(InventoryWindow& w, SafeboxWindow& chests, const r6m::WindowContext& c,
                const InventoryPressInputs& in);
// Asks how many to split off the stack at `cell` (a stack of 2 splits at
// once) and moves them to a free bag cell.
void SplitStack(InventoryWindow& w, const r6m::WindowContext& c, const InventoryPressInputs& in,
                int32_t cell);
// Puts a link to the item at `cell` into the chat typing line.
void LinkInventoryItem(const r6m::WindowContext& c, const InventoryPressInputs& in, int32_t cell);

}  // namespace r6app
