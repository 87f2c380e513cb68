#pragma once
// The progression windows' server words: owned and equipped titles, the
// extended battle pass, the zodiac window's opening, the biologist's
// missions and the dungeon and boss tracker's times; and the daily reward's
// words, read and dropped while their form is not known.
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace r6app {
struct ProgressionState;
}  // namespace r6app

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

// The daily reward's words, read and dropped.
void DailyRewardCommand(const std::string& word, std::istream& in, double now);

// One progression word with the rest of its line in `args`; any other word
// does nothing.
void ProgressionCommand(r6app::ProgressionState& progression, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args);

}  // namespace r6app
