#pragma once
// What the shop search reads of the application beyond its context.
#include "features/shops/shop_search.h"

namespace r6app {

class Application;

// The player, the pointer mode, the item tooltip's inputs, the item names
// and the item table.
ShopSearchInputs ShopSearchInputsOf(Application& a);

}  // namespace r6app
