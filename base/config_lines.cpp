/*
 * Splits configuration text into lines and hands each key and value, both trimmed, to a callback.
 */
#include "base/config_lines.h"
#include "base/text_lines.h"

namespace r6m {

std::string TrimConfig(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

void ForEachConfigLine(const std::string& text,
                       const std::function<void(const std::string&, const std::string&)>& line) {
  r6m::ForEachLine(text, [&](std::string_view raw) {
    std::string trimmed = TrimConfig(std::string(raw));
    if (trimmed.empty() || trimmed[0] == '#') return;
    // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c", while "=x" still reaches
    // the callback with an empty key.
    size_t eq = trimmed.find('=');
    if (eq == std::string::npos) return;
    line(TrimConfig(trimmed.substr(0, eq)), TrimConfig(trimmed.substr(eq + 1)));
  });
}

}  // namespace r6m
