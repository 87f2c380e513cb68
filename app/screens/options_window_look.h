#pragma once
// Colours and faces the options window's kit and classic looks share.
#include <cstdint>

#include "ui/kit/hud.h"

namespace r6m::options_look {

constexpr uint32_t kLabel = 0xF3E6C4, kBright = 0xFFF1D6, kDim = 0xB9A582, kSegmentOff = 0xC9B48A,
                   kKindOff = 0x6B5F4A, kValue = 0xFFD25A, kDanger = 0xFFB09A, kPremium = 0x00CB45,
                   kNoPremium = 0xFF4C4C;
constexpr uint32_t kClassicLabel = 0xFFFFFF, kClassicMall = 0xF8BF24;
constexpr Hud::FontId kTitleFont = 2, kLabelFont = 4;

}  // namespace r6m::options_look
