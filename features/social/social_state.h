#pragma once
// What the client keeps of chat, social and guild windows until they are
// built: the shares the press stage reads (the guild window's and the chat
// item's tooltips). The one record the application holds for this folder.
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {

struct SocialState {
  int32_t guildTooltip = -1;
  Box guildTooltipBox;
  uint8_t chatItemTooltip = 0;
  Box chatItemTooltipBox;
};

}  // namespace r6m
