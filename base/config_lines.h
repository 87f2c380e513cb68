#pragma once
// The key=value line grammar of "login.txt" and of the build's configuration.
#include <functional>
#include <string>

namespace r6m {

// Trims spaces, tabs, CR and LF at both ends.
std::string TrimConfig(const std::string& text);

// Calls `line` with the trimmed key and value of every line that has one:
// lines end at "\n"; an empty line, a line whose first non-blank character is
// "#" and a line without "=" are skipped; the key is the text before the first "=".
void ForEachConfigLine(const std::string& text,
                       const std::function<void(const std::string& key, const std::string& value)>& line);

}  // namespace r6m
