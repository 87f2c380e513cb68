#pragma once
// The application's resolver of the references in server texts: item,
// monster and skill names, kingdoms, privileges and money amounts.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/tables/server_text.h"

namespace r6m {

// Spanish names, shown through AppText. Index 0 is "all kingdoms".
extern const char32_t* const kKingdoms[4];
// Index 0 is unused (empty).
extern const char32_t* const kPrivs[5];

// Where the names come from; an unset source resolves nothing.
struct ServerTextNameSources {
  std::function<std::u32string(int64_t vnum)> item;     // the item table's name
  std::function<std::u32string(int64_t race)> monster;  // empty when the race has none
  std::function<std::u32string(int64_t skill)> skill;   // empty when the skill has none
  std::function<std::u32string(int64_t amount)> money;  // the money text
};

// 'I' item, 'M' monster, 'S' skill, '\'' kingdom 0 to 3, 'P' privilege 1 to 4,
// 'Y' money; an empty text for anything else.
ServerText::Names ServerTextNames(ServerTextNameSources sources);

}  // namespace r6m
