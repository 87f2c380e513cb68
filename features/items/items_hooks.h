#pragma once
// What the application's own stages ask of the items folder, on its record
// declared only: the record is made here, so a unit that names no item
// window compiles without the window headers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class NetworkClient;
class NameTags;
struct HudState;
struct QuestionBox;
struct HoverInputs;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct ItemsState;
struct InventoryWindow;
struct PickWindows;

// The inventory's item actions, in the order their labels are offered.
enum class ItemAction : uint8_t {
  kUse, kDrop, kSell, kSplit, kToChat, kToSecondSet, kAura, kDestroy, kCount
};

// The folder's record, made and freed where its windows are known.
using ItemsStateHolder = std::unique_ptr<ItemsState, void (*)(ItemsState*)>;
ItemsStateHolder MakeItemsState();

// The folder's own server words (the items' looks, the storage's open cells).
void ItemsFolderCommand(ItemsState& items, const r6m::WindowContext& c, const std::string& word,
                        std::istream& in);

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder. The storage tells the
// server it closed.
bool CloseItemWindowByKey(ItemsState& items, const std::string& key, r6m::NetworkClient& network);

// The item windows' cells the desktop hover tip reads: the trade's as drawn,
// the cube's grid with its coverings and registered bag cells; none of a
// closed window. `held` keeps them while the tip is chosen.
struct ItemHoverCells {
  std::vector<r6m::Box> trade;
  std::vector<int32_t> cubeCovering, cubeBagCells;
};
void FillItemHoverCells(const ItemsState& items, const r6m::WindowContext& c, r6m::HoverInputs& in,
                        ItemHoverCells& held);

// What the world's picking reads of the inventory and the trade, and where
// it offers a bag item to the trade.
void FillItemPicks(ItemsState& items, const r6m::WindowContext& c, PickWindows& picks);

// The inventory's open flag and the cell held on the pointer (-1 none), as
// the picks, the action buttons and Escape read them.
bool& InventoryOpen(ItemsState& items);
int32_t& InventorySelection(ItemsState& items);
// How many of the picked stack the next move carries (0: the whole stack).
int32_t& InventorySplitCount(ItemsState& items);
// The chests' picked cells while each is open; null otherwise.
int32_t* StoragePick(ItemsState& items);
int32_t* MallStoragePick(ItemsState& items);

// Whether the crafting window shows (its items' cards use the chat popup).
bool CraftingOpen(const ItemsState& items);

// The wheel over the crafting window's list (`over`: the pointer over a
// box, HUD pixels): true when it took the turn.
bool WheelCraftingOf(ItemsState& items, const std::function<bool(const r6m::Box&)>& over,
                     float& carry, float delta);

// The typing line's amount of gold for the trade: kept while the trade is on.
bool TradeGoldOpen(const ItemsState& items);
// Escape on the desktop with no window's close box left: the dragon-soul
// window closes (true) when it is open.
bool EscapeDragonSoul(ItemsState& items, const r6m::WindowContext& c, r6m::QuestionBox& question);
// What the desktop pointer carries of a bag cell and of a chest, each
// window's own answer; `ends` stops the search.
bool CarriedBagItemOf(const ItemsState& items, const r6m::WindowContext& c, int32_t cellDragSource,
                      bool& ends, std::string& icon, int32_t& cells);
bool CarriedChestItemOf(const ItemsState& items, const r6m::WindowContext& c, bool& ends,
                        std::string& icon, int32_t& cells);

// The bag's window, for the windows of other folders that stand beside it.
InventoryWindow& BagWindowOf(ItemsState& items);
// The fixed buttons of the bag and of the dragon-soul window.
void ToggleInventoryOf(ItemsState& items);
void ToggleDragonSoulOf(ItemsState& items, const r6m::WindowContext& c, r6m::QuestionBox& question);

// The picked item's nine action buttons by position, as the press row and
// the window areas take them, and a press on button `position`.
const std::array<r6m::Box, 9>& ItemActionBoxes(const ItemsState& items);
void PressItemActionOf(ItemsState& items, r6m::HudState& hud, const r6m::WindowContext& c,
                       const r6m::NameTags& names, size_t position);
// A long press on a stack of `count` in `cell`: the amount dialog.
void AskSplitAmount(ItemsState& items, r6m::HudState& hud, const r6m::WindowContext& c,
                    int32_t cell, int32_t count);
// Where the bag draws the item a finger drags ({-1, -1}: none).
std::array<float, 2>& DraggedItemPoint(ItemsState& items);

// Whether the trade is on (the target board hides), and the chests' card.
bool TradeOn(const ItemsState& items);
const r6m::Box* ChestCardBox(const ItemsState& items);

// The server's "AuraResult": a sound for success, else the reason in the chat.
void AuraAnswer(const r6m::WindowContext& c, const std::string& word, int code);

// The cube's server words, with the player's standing point.
void CubeWords(ItemsState& items, const r6m::WindowContext& c, float px, float py,
               std::istream& in);

// The growth pets' take of a used bag item, tried before any other window's.
void SetPetOfficialTake(ItemsState& items,
                        std::function<bool(int32_t cell, const r6m::WindowContext& c)> take);

}  // namespace r6app
