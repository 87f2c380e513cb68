#include "app/options_view.h"

namespace r6m {

bool gNewLook = true;

}  // namespace r6m
