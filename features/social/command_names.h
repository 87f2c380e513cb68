#pragma once
// Server-sent names that go into slash commands.
#include <string>

namespace r6app {

// A name goes into a command only when no blank or control byte in it could
// split or end the command's arguments.
inline bool SafeCommandName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char b : name) {
    if (b <= 0x20) return false;
  }
  return true;
}

}  // namespace r6app
