#pragma once
// Opening web pages in the desktop's browser.
#include <string>

namespace r6shell {

// An absolute http or https address (scheme in any letter case) with a host
// and no blanks or control characters.
bool WebAddress(const std::string& url);

// Hands a web address to `opener` (normally "xdg-open") as its one argument.
// Anything but a web address is refused: the opener would also run files and
// other schemes.
bool OpenUrlWith(const std::string& opener, const std::string& url, std::string& error);

}  // namespace r6shell
