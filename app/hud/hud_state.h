#pragma once
// What the HUD keeps between frames outside any window: the touch controls
// and the presses they gather, the desktop pointer, the typing line, the
// question box, the text-input dialog, the game menu and the held presses.
// The one record the application holds for this folder.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/held_presses.h"
#include "app/hud/input.h"
#include "app/hud/quick_slots.h"
#include "app/hud/skill_arrangement.h"
#include "app/hud/text_input.h"
#include "app/hud/touch_controls.h"
#include "app/hud/typing.h"

namespace r6m {
class Platform;
struct QuestionBox;
}

namespace r6m {

// The question box, made where its header is read, so that a unit that
// reads this record but not the box needs only its name.
using QuestionBoxHolder = std::unique_ptr<QuestionBox, void (*)(QuestionBox*)>;
QuestionBoxHolder MakeQuestionBox();

struct HudState {
  r6m::TouchControls touchControls;
  Pointer pointer;
  std::vector<std::u32string> typedLines;  // "commands.txt", the lines typed before
  std::string typedLinesPath;              // where "commands.txt" is written; empty: nowhere
  TypingLine typing;
  ChatSending chatSending;
  DesktopKeys desktopKeys;
  QuestionBoxHolder heldQuestion = MakeQuestionBox();
  QuestionBox& question = *heldQuestion;
  TextInput textInput;
  GameMenu gameMenu;
  // A hover tip asks for the skill variables the character window's update
  // fills (its state's `skillVariables`), even while the window is closed.
  bool skillValuesWanted = false;
  // The window the login file names to open ("open_window").
  std::string windowToOpen;
  // The automatic hunt's settings; the skill bar's switch is its `hunting`.
  r6m::AutoHunt autoHunt;
  r6m::HeldPresses held;
  SkillArrangement skillArrangement;  // the ring's places and its editing mode
  // The quick slots' pages and cells.
  QuickSlots quickSlots;
};

// The touch overlay's key movement from the keys held now, when a stay in
// the world begins or ends: a key held across it neither sticks nor is lost,
// and the ground's clicks of the last stay are dropped.
void ReadKeyMove(HudState& h);
// A stay in the world ends: the typing line, the game menu and both dialogs
// close, and the key movement is read again.
void EndHudStay(HudState& h, r6m::Platform* platform);

}  // namespace r6m
