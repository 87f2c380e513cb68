#pragma once
// The options record lives with the drawing kit, which draws it; the
// application's files include it from here.
#include "ui/kit/options_view.h"
