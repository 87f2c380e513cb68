#pragma once
// The mission book's server words, least until it is built: no word is a
// mission word.
#include <istream>
#include <string>

namespace r6app {

bool OnMissionCommand(const std::string& word, std::istream& in);

}  // namespace r6app
