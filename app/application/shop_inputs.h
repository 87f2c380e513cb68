#pragma once
// What the shop window reads of the application beyond its context.
#include "features/shops/shop.h"

namespace r6app {

class Application;

// The player, the pointer mode, the item tooltip's inputs, the item names,
// the inventory's sale and the windows an opening shop closes.
ShopInputs ShopInputsOf(Application& a);

}  // namespace r6app
