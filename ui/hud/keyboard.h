#pragma once
// The on-screen keyboard of touch screens: four rows of keys on three pages,
// shift and caps lock, a repeating Backspace, accent variants on a long
// press, the globe key to the platform keyboard, and Enter. A key writes
// nothing itself: each finished press becomes one key event for the
// application's key entry, which types it into the line with the focus.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/typing_line.h"
#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;
struct KeyEvent;

// Rewritten by every drawing: a press can only hit a key drawn last frame.
struct KeyboardButtons {
  Box panel;  // zero while the keyboard is hidden
  std::vector<Box> keys;  // row by row, left to right
  std::vector<int32_t> codes;  // the code of each key box
  std::vector<Box> accentCells;  // the open popup's cells; empty without one
};

// Key codes above 0 are the character typed; the special keys are negative.
enum KeyboardCode : int32_t {
  kKeyShift = -1,
  kKeyBackspace = -2,
  kKeyLetters = -3,  // letters <-> digits
  kKeySymbols = -4,  // digits <-> more symbols
  kKeyGlobe = -5,
  kKeyEnter = -6,
};

struct Key {
  float width = 1;  // in unit key widths
  int32_t code = 0;
};
// The four rows of a page: 1 for page 1, 2 for anything but 0 and 1.
std::vector<std::vector<Key>> KeyboardRows(int32_t page);

// The design unit: the desktop point, else the screen height over 402.
float KeyboardUnit(float height);
// The panel and key boxes of a page on a screen of width x height pixels.
void LayKeyboard(int32_t page, float width, float height, Box& panel, std::vector<Box>& keys,
                 std::vector<int32_t>& codes);

// Upper case as the keyboard knows it: a-z and 224-254 but 247.
char32_t KeyboardUpper(char32_t c);
// The accent variants of a key (plain character first); empty when it has none.
std::u32string AccentsOf(char32_t c);

// Draws the keyboard on the view and rewrites the buttons; a hidden
// keyboard draws nothing and leaves zero boxes.
void DrawKeyboard(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                  const r6m::OnScreenKeyboard& k, KeyboardButtons& buttons);

// What the key handling hands on: key events to the application's key
// entry, the switch to the platform keyboard, the click of a new key.
struct KeyboardEntry {
  std::function<void(const KeyEvent&)> key;
  std::function<void()> systemKeyboard;
  std::function<void()> click;
  bool goldTarget = false;  // the typing target is the trade's gold amount
  float fingerX = 0;  // the held finger's x in the pixels the popup was drawn in
};

// Once a frame with the key the held finger went down on (-1 none).
void UpdateKeyboard(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
                    const KeyboardEntry& entry, int32_t index, double now);
// One finished press of a key.
void ReleaseKey(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
                const KeyboardEntry& entry, int32_t index, double now);
// A press the dispatch hands on: a key the update already released is not
// typed twice; a tap that began and ended between two frames ends the repeat
// and the accents and is released here, once.
void PressKey(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
              const KeyboardEntry& entry, int32_t index, double now);

}  // namespace r6m
