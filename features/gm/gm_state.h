#pragma once
// What the client keeps of the game-master panel and the mercenaries: the one
// record the application holds for this folder. Their windows are not built
// yet, so nothing here is ever open.
namespace r6app {

struct GmState {
  // Whether the server offers mercenaries; until their windows exist the
  // client offers none, whatever the server says.
  bool mercenaries = false;
};

}  // namespace r6app
