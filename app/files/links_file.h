#pragma once
// Web links by key ("register", "discord", "mall", ...): the file "links.txt"
// of the shared folder, else the packaged game-data copy.
#include <map>
#include <string>

namespace r6m {
class Platform;
}

namespace r6app {

using Links = std::map<std::string, std::string>;

// "key=address" lines; the key is taken exactly, blanks and CRs at the end of
// the address are dropped; comment lines, lines without "=" and empty
// addresses are skipped; a later key replaces an earlier one.
void ParseLinks(const std::string& text, Links& links);

// Reads folder + "/links.txt", or the asset "links.txt" when that file cannot be read.
void LoadLinks(const std::string& folder, r6m::Platform* platform, Links& links);

}  // namespace r6app
