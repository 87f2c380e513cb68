#pragma once
// The emoticon lines: the number keys send the first nine, and a received
// line that is exactly one of them shows the emoticon of its index.
#include <array>
#include <string>

namespace r6m {

// Compared and sent as these bytes; the first nine are words in code page 949.
extern const std::array<std::string, 12> kEmoticons;

}  // namespace r6m
