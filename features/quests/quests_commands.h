#pragma once
// The mission book's server words: the mission words go to the mission book.
#include <istream>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct QuestsState;

// The six mission words: true for them, false (nothing read) for any other.
bool OnMissionCommand(QuestsState& q, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in);

}  // namespace r6app
