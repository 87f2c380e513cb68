#pragma once
// The text-input dialog: the one modal box in which the player types a text
// for a window (a password, an amount, a name, a quest's answer). The typing
// itself happens in the typing line; the dialog shows what it holds and
// hands the accepted text to its opener's callback, and to nobody else: the
// text may be a secret, so it never reaches the log or the line histories.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/typing.h"
#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;
struct WindowContext;

struct PasswordView {
  bool open = false;
  std::u32string title;
  int64_t count = 0;  // typed characters, the stars shown for a hidden text
  bool typing = false;  // the typing line edits this dialog now: the caret shows
  bool showText = false;
  std::u32string text;
  std::u32string prompt;
};

struct PasswordButtons {
  Box panel;
  Box field;
  Box ok;
  Box cancel;
  Box titleBar;
};

// What the field shows: the text, or a star a typed character, then the
// caret while the typing line edits the dialog.
std::u32string PasswordShown(const PasswordView& v);
// The text-input dialog: every box zeroed, then nothing more while closed.
void DrawPassword(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const PasswordView& v, PasswordButtons& b);

}  // namespace r6m

namespace r6m {


inline constexpr char kWindowTextInput[] = "textinput";

// The typed text in the server code page, for the opener only.
using InputDone = std::function<void(const std::string& text)>;

struct TextInput {
  r6m::PasswordView view;
  r6m::PasswordButtons buttons;
  InputDone onDone;
  uint64_t maxLength = 0;  // characters; 0: no limit
  bool allowEmpty = false;
  // A quest waits for a typed answer: an empty one is still an answer.
  bool questInput = false;
};

// The typing line's target while it types for the dialog.
extern const char kPasswordTarget[];

// Opens the dialog, replacing one shown (its callback dropped uncalled), and
// the typing line for it with `initial`.
void OpenInput(const Typing& h, const r6m::WindowContext& c, const std::u32string& title,
               bool showText, InputDone onDone, const std::u32string& initial, bool allowEmpty,
               uint64_t maxLength);
// Enter or OK: closes the dialog and the typing line, then hands the text to
// the callback taken out of its member, so the callback may open the dialog
// again. Nothing while the dialog is closed.
void AcceptPassword(const Typing& h, const r6m::WindowContext& c);
// Cancel or the title bar: closes with the callback dropped uncalled.
void CancelInput(const Typing& h, const r6m::WindowContext& c);
// A press on one of the dialog's boxes, by the box's identity in its buttons record.
void PressInput(const Typing& h, const r6m::WindowContext& c, const r6m::Box& box);
// The boxes that take presses while the dialog is open: field, OK, cancel,
// title bar, the drawn ones, in this order.
std::vector<const r6m::Box*> InputPressBoxes(const TextInput& t);
// The frame's copy of the typing line into the dialog: the text cut to the
// maximum, its count, and the caret while the line types for the dialog.
void MirrorTypedText(const Typing& h);
// Closes the dialog without a callback and without an answer (leaving the world).
void DropInput(const Typing& h);

// The number dialog as a window asks it: its title and what takes the typed text.
using AskAmount = std::function<void(const std::u32string& title, InputDone done)>;
// The dialog above, shown with the text and empty at first; `c` is the
// context of the press that asks.
AskAmount AskAmountOf(const Typing& h, const r6m::WindowContext& c);

}  // namespace r6m
