#pragma once
// What the application's own stages ask of the automatic hunt's window, on
// the folder's record declared only.
namespace r6m {
struct AutoHunt;
struct Box;
}  // namespace r6m

namespace r6app {

struct PetsGamesState;

// A finger held on the range row's steps (`held`, the row's held box, null
// none): the range being edited follows it.
void HoldAutoHuntRangeOf(PetsGamesState& s, r6m::AutoHunt& hunt, const r6m::Box* held,
                         float fingerX);

}  // namespace r6app
