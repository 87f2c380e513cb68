#pragma once
// The texts of character deletion: the answer's game-string key and fallback
// by result code, and the waiting time that goes with reason 4.
#include <cstdint>
#include <string>

namespace r6m {

struct DeleteText {
  const char* key;
  const char32_t* fallback;
};

// -1 deleted, 1 to 10 a refusal reason, anything else a failure.
const DeleteText& DeleteResultText(int32_t code);

// "h h m min" from an hour on, else "m min" (at least 1); minutes round up
// and 60 of them carry into the hour.
std::u32string DeleteWaitText(uint32_t seconds);

// Every backslash followed by "n" becomes one blank.
std::u32string BlankEscapedLineEnds(std::u32string text);

// The first "%s" replaced by `value`; a text without one stays as it is.
std::u32string FillFirstPlace(std::u32string text, const std::u32string& value);

}  // namespace r6m
