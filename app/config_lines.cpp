/*
 * Splits text into lines and hands the trimmed key and value of each usable one to a callback, in
 * text order.
 */
#include "app/config_lines.h"

namespace r6app {

std::string TrimConfig(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

void ForEachConfigLine(const std::string& text,
                       const std::function<void(const std::string&, const std::string&)>& line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string trimmed = TrimConfig(text.substr(start, end - start));
    // Moves on before the skips below, which would otherwise repeat the same line forever.
    start = end + 1;
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first "=" splits: "a = b=c" gives "a" and "b=c".
    size_t eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    line(TrimConfig(trimmed.substr(0, eq)), TrimConfig(trimmed.substr(eq + 1)));
  }
}

}  // namespace r6app
