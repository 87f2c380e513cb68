#pragma once
// The mission book's and the quest list's server words, least until they are
// built: no word is a mission word, and the quest category reads nothing.
#include <istream>
#include <string>

namespace r6app {

bool OnMissionCommand(const std::string& word, std::istream& in);
void QuestCategoryCommand(std::istream& in);

}  // namespace r6app
