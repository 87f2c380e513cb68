#pragma once
// The number dialog an item window asks through, on a test's own HUD state,
// opened as the application opens it: the text shown, empty at first.
#include <string>
#include <utility>

#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "features/items/amount_ask.h"

namespace r6test {

inline r6app::AskAmount AskAmountOn(r6m::HudState& h, const r6m::WindowContext& c) {
  return [&h, c](const std::u32string& title, std::function<void(const std::string&)> done) {
    r6m::OpenInput(h, c, title, true, std::move(done), U"", false, 0);
  };
}

}  // namespace r6test
