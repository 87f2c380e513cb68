#pragma once
// The bonus kinds ("APPLY_" names) by the number the server sends for an
// item's bonus, with the game-string key of each kind's tooltip text.
#include <string>
#include <vector>

namespace r6m {

struct BonusKind {
  std::string name;  // "APPLY_..."
  std::string key;   // game-string key; empty when the kind has no text
};

// 142 rows indexed by bonus kind; built once, safe from any thread. Callers
// check a kind against the size before indexing.
const std::vector<BonusKind>& ApplyTable();

}  // namespace r6m
