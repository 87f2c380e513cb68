#pragma once
// What the application's own stages ask of the automatic hunt's window, on
// the folder's record declared only.
#include <string>

namespace r6m {
struct AutoHunt;
struct Box;
}  // namespace r6m

namespace r6app {

struct PetsGamesState;

// Closes the window without saving for the menu key "autohunt": true when
// it was open; false for any other key.
bool CloseAutoHuntByKey(r6m::AutoHunt& a, const std::string& key);

// A finger held on the range row's steps (`held`, the row's held box, null
// none): the range being edited follows it.
void HoldAutoHuntRangeOf(PetsGamesState& s, r6m::AutoHunt& hunt, const r6m::Box* held,
                         float fingerX);

}  // namespace r6app
