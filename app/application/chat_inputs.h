#pragma once
// What the chat intake reads and writes beyond its own record.
#include "features/social/chat_receiving.h"

namespace r6app {

class Application;

// The frame's lines and entities, the profile's chat types, the chat setting,
// the server texts, the history, bubbles and shown lines, the emoticons and
// the asset reader.
ChatIntake ChatInputsOf(Application& a);

}  // namespace r6app
