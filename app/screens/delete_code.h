#pragma once
// The delete-code dialog over selection: its record, the hit boxes its
// drawing writes back (width 0: absent) and their press entries, its look;
// the code typed, the request and the server's answer.
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;
struct KeyEvent;

struct PasswordView {
  bool open = false;
  std::u32string title;
  int64_t count = 0;
  bool typing = false;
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

// The dialog's entries, after selection's in the frame's press list: the
// field, OK, cancel and the title bar's close box.
enum class DeleteCodePress { kField, kOk, kCancel, kClose };
inline constexpr int kDeleteCodePressCount = int(DeleteCodePress::kClose) + 1;

// The text-input dialog: every box zeroed, then nothing more while closed.
void DrawPassword(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const PasswordView& v, PasswordButtons& b);

}  // namespace r6m

namespace r6app {

struct Screens;

// The game string of `key` with escaped line ends blanked; the fallback
// while the table lacks it.
std::u32string DeleteSay(const r6m::WindowContext& c, const std::string& key,
                         const std::u32string& fallback);
// Opens the dialog on an empty code with the keyboard shown.
void OpenDeleteCode(Screens& s, const r6m::WindowContext& c);
void PressDeleteCode(Screens& s, const r6m::WindowContext& c, r6m::DeleteCodePress press);
// A key while the dialog is open; every key is taken.
bool OnDeleteCodeKey(Screens& s, const r6m::WindowContext& c, const r6m::KeyEvent& event);
// Sends the code for the selected slot, or closes with a notice when the slot is empty.
void AcceptDeleteCode(Screens& s, const r6m::WindowContext& c);
// The server's answer to a request that waits, as selection's notice.
void UpdateDeleteCharacter(Screens& s, const r6m::WindowContext& c);

}  // namespace r6app
