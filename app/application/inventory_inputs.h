#pragma once
// What the HUD frame hands the inventory's refresh beyond its context.
#include "features/items/inventory.h"
#include "features/items/inventory_sort.h"
#include "features/items/item_actions.h"
#include "features/items/item_sale.h"
#include "features/items/safebox.h"

namespace r6net {
struct Entity;
}
namespace r6m {
struct WindowContext;
}

namespace r6app {

class Application;

// The open item windows, the fold settings, the summoned pet, the hovered
// cell under the desktop pointer and the item tooltip builder of this frame.
InventoryInputs InventoryInputsOf(Application& a, const r6net::Entity& player,
                                  const r6m::WindowContext& c);

// The item tooltip builder of the main character's level and affects.
decltype(InventoryInputs::tooltip) ItemTooltipOf(Application& a, const r6net::Entity& player);

// The desktop pointer and the item tooltip builder the chests read.
SafeboxInputs SafeboxInputsOf(Application& a, const r6net::Entity& player);

// The dialogs, names, chat link and whisper partner the inventory's presses reach.
InventoryPressInputs InventoryPressInputsOf(Application& a);

// The shop window the picked item's actions read.
ItemActionInputs ItemActionInputsOf(const Application& a);

// The windows beyond the items folder a running sort stops for.
SortNeighbours SortNeighboursOf(const Application& a);

// The inventory's cells as drawn this frame, for a held finger: its bag
// boxes (the top cell of a taller item), worn and belt boxes and page tabs,
// the page shown, the selected cell and the sale marking.
void HandHeldCells(Application& a);

}  // namespace r6app
