#pragma once
// What the gem shop reads of the application beyond its context.
#include "features/shops/gem_shop.h"

namespace r6app {

class Application;

GemShopInputs GemShopInputsOf(Application& a);

}  // namespace r6app
