#pragma once
// What a window types through, handed instead of the whole HUD record: the
// typing line, what its lines go through to the server, the lines typed
// before, the text-input dialog it may open and whether the screen is a
// desktop (the on-screen keyboard stays away there).
#include <string>
#include <vector>

namespace r6m {

struct HudState;
struct TypingLine;
struct ChatSending;
struct TextInput;

struct Typing {
  // The HUD record's handles; a caller that holds the record passes it as is.
  Typing(HudState& h);  // NOLINT(google-explicit-constructor)
  Typing(TypingLine& typing, ChatSending& chatSending,
         const std::vector<std::u32string>& typedLines, TextInput& textInput, bool desktop);

  TypingLine& typing;
  ChatSending& chatSending;
  const std::vector<std::u32string>& typedLines;
  TextInput& textInput;
  bool desktop = false;
};

}  // namespace r6m
