#pragma once
// The HUD's shared number dialog as an item window reaches it: opened with
// its title and the callback that takes the typed text. The application
// hands it down; a window without one asks nothing.
#include <functional>
#include <string>

namespace r6app {

using AskAmount = std::function<void(const std::u32string& title,
                                     std::function<void(const std::string& text)> done)>;

}  // namespace r6app
