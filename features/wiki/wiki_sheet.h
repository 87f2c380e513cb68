#pragma once
// The item sheet's fill and the texts of its rows: counted names, the
// places text with the kingdom filter, chance texts, grouped numbers and
// map names.
#include <cstdint>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WikiState;
struct WikiSources;

// The text alone when `count` is below 2, else the text, " ×" and the count.
std::u32string CountedName(const std::u32string& text, int64_t count);
// The magnitude of `value` with "." between groups of three digits.
std::u32string formatCount(int64_t value);
// A chance in percent in decimal with a comma: no decimals from 10 on or
// for a whole number, one from 1 on, else two; NaN and infinities as 0.
std::u32string ChanceNumber(double chance);
// Sets `chance` and `chanceTier` of the row from a chance in percent.
void SetChance(const r6m::WindowContext& c, float chance, WikiView::SheetRow& row,
               const std::u32string& prefix);
// Where a creature stands: the first map of `maps` kept for the player's
// `kingdom` (1 to 3; 0 none), with " y N más" for the others; "—" for none.
std::u32string PlacesText(const r6m::WindowContext& c, const WikiSources& w, int32_t kingdom,
                          const std::vector<std::string>& maps);

// The kind pill of an item type word; null for a word outside the table.
const char32_t* ItemKindName(const std::string& typeWord);

}  // namespace r6app
