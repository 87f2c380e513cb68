#pragma once
// The delete-code dialog over selection, drawn as the shared text-input
// dialog: its press entries, the code typed, the request and the server's answer.
#include <cstdint>
#include <string>

#include "app/hud/text_input.h"

namespace r6m {

struct WindowContext;
struct KeyEvent;

// The dialog's entries, after selection's in the frame's press list: the
// field, OK, cancel and the title bar's close box.
enum class DeleteCodePress { kField, kOk, kCancel, kClose };
inline constexpr int kDeleteCodePressCount = int(DeleteCodePress::kClose) + 1;

}  // namespace r6m

namespace r6m {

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

}  // namespace r6m
