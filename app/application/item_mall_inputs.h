#pragma once
// What the item mall reads of the application beyond its context.
#include "features/shops/item_mall.h"

namespace r6app {

class Application;

// The pointer mode, the server clock, the item names and the item table.
ItemMallInputs ItemMallInputsOf(Application& a);

}  // namespace r6app
