#pragma once
// The process entry of the client on SDL: opens the one window with its GL
// context, makes the platform object and the game, drives frames and input
// until the program ends, and tears down in order.
#include <functional>
#include <memory>

namespace r6m {
class Game;
class Platform;
}  // namespace r6m

namespace r6shell {

using GameFactory = std::function<std::unique_ptr<r6m::Game>(r6m::Platform&)>;

// Takes the data folder for this process alone and checks that it can hold
// the program's files (r6m::ClaimAppFolder), before anything writes there.
// When it cannot (another program holds it, or it is unusable) says why on
// standard error and in the system log, touching no file, and answers false;
// only for an unusable folder does it advise choosing another with R6M_DATA_DIR.
// Asking again for the folder this process holds answers true.
bool ClaimDataFolder();

// Runs the client; the program's main is
//   if (!r6shell::ClaimDataFolder()) return 1;  // before its first log line
//   return r6shell::RunClient(argc, argv, r6m::CreateGame);
// Returns 0 when the program ended normally, 1 when the data folder cannot be
// claimed (ClaimDataFolder) or no window could be made.
// The command line is not used.
int RunClient(int argc, char** argv, const GameFactory& createGame);

}  // namespace r6shell
