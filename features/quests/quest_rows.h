#pragma once
// The quest rows as the input reaches them. The quest window is not built
// yet: no rows show, so the wheel always passes on.
namespace r6app {

// The quest rows under (x, y) scroll by the turn: true when they took it.
inline bool WheelQuestRows(float /*x*/, float /*y*/, float /*delta*/) { return false; }

}  // namespace r6app
