#pragma once
// The blank-separated number lines of the map and tree files: no comments,
// numbers in the C locale, a token counts only when it is a number as a whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r6m {

// A file's bytes as text.
inline std::string MapFileText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
// Lines split at LF; the last line may lack one.
std::vector<std::string_view> MapLines(std::string_view text);
// The tokens between white space (blank, tab, CR, LF, VT, FF).
std::vector<std::string_view> MapTokens(std::string_view text);
// The whole token read as strtod does in the C locale ("inf" and "nan" too).
bool MapNumber(std::string_view token, float& value);
// The whole token as a decimal integer with an optional sign.
bool MapInteger(std::string_view token, int64_t& value);

}  // namespace r6m
