#include "base/look.h"

namespace r6m {

float gDesktopPoint = 0;
bool gNewLook = kNewLookDefault;

}  // namespace r6m
