#pragma once
// The player's combo chains: which combo clips a plain attack's steps play,
// by job, weapon stance and the combo level the server granted.
#include <map>
#include <string>
#include <vector>

#include "net/world_records.h"

namespace r6m {
class Platform;
}

namespace r6app {

struct Combos {
  // "job/stance/level" to the chain's 1-based clip numbers (0 or less: no
  // clip for that step); holds "loaded" once the file was read.
  std::map<std::string, std::vector<int>> table;
  int comboLevel = 0;  // granted by the server's "combo" word
};

// Adds the chains of a "text/combos.txt" text to `table`: per line the job
// word, the stance word, the level, then clip numbers up to the first field
// that is not one. A key seen again appends to its list; a line whose head
// does not read is skipped.
void ReadCombos(const std::string& text, std::map<std::string, std::vector<int>>& table);

// The chain of the player's race and stance at the granted level, or null;
// reads the table once, through the asset reader.
const std::vector<int>* ComboSteps(Combos& combos, r6m::Platform* platform, int race,
                                   const std::string& stance);

// The level the server's "combo" word grants: 0 for the argument 0, else the
// level of skill 122 kept within 0..2.
int GrantedComboLevel(int argument, const std::vector<r6net::SkillLevel>& skillLevels);

}  // namespace r6app
