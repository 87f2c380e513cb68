#pragma once
// UTF-32 text as UTF-8 bytes for test inputs. The program's encoder is checked
// against Python's codecs over every code point (Utf8Encode.*), so tests may
// build their inputs with it.
#include <string>

#include "ui/kit/text_codec.h"

namespace r6test {

inline std::string Utf8(const std::u32string& text) { return r6m::EncodeUtf8(text); }

}  // namespace r6test
