#pragma once
// What counts as a web page address: the only kind of address the program
// hands to the desktop's opener, which would also run files and other schemes.
#include <string>

namespace r6m {

// An absolute http or https address (scheme in any letter case) with a host
// and no blanks or control characters.
bool WebAddress(const std::string& url);

}  // namespace r6m
