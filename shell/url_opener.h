#pragma once
// Opening web pages in the desktop's browser.
#include <string>

namespace r6shell {

// Hands a web address to `opener` (normally "xdg-open") as its one argument.
// Anything but a web address is refused: the opener would also run files and
// other schemes.
bool OpenUrlWith(const std::string& opener, const std::string& url, std::string& error);

}  // namespace r6shell
