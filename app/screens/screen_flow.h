#pragma once
// What every pre-game screen shares: its controls as a list of hit boxes and
// actions, and the test of the network client's status line.
#include <functional>
#include <string>
#include <vector>

#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// One control of this frame: its box in input coordinates and what pressing
// it does. Its index in the frame's list is the control's number.
struct ScreenAction {
  r6m::Box box;
  std::function<void()> action;
};

// Appends a control drawn at `drawn` (drawing pixels), scaled by input size
// / drawing size on each axis; a box without width is not a control.
void AddScreenAction(std::vector<ScreenAction>& actions, const r6m::Box& drawn, float scaleX,
                     float scaleY, std::function<void()> action);

// The boxes of the list, as handed to the touch controls.
std::vector<r6m::TouchControls::Area> ActionBoxes(const std::vector<ScreenAction>& actions);

// The status line starts with the word: at least as long, same first characters.
bool StatusStartsWith(const std::string& status, const std::string& word);
// The network client's thread has ended without a character in the game: the
// server refused, the link was lost, or the protocol profile did not load.
bool LoginEnded(const std::string& status);

}  // namespace r6m
