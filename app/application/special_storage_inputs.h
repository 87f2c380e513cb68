#pragma once
// What the special storage reads of the application beyond its context.
#include "features/shops/special_storage.h"

namespace r6app {

class Application;

// The player, the pointer and its scale, the item tooltip's inputs, the item
// names, the windows that refuse a sort and the kinds' open cells.
SpecialStorageInputs SpecialStorageInputsOf(Application& a);

}  // namespace r6app
