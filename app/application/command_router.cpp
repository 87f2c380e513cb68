// The router of the server's command words: each line's first word reaches
// the feature that owns it. So far the end of the game and the block mode.
#include <sstream>

#include "app/application/application.h"
#include "base/log.h"
#include "base/platform.h"

namespace r6app {

void Application::HandleCommands() {
  for (const std::string& line : snapshot.commandLines) RunServerCommand(line);
}

void Application::RunServerCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return;
  if (word == "quit") {
    // The server's answer to "/quit": the game is left, so is the program.
    r6m::LogHidden(false, "the server ends the game: quitting");
    platform.Quit();
  } else if (word == "setblockmode") {
    int mode = 0;
    in >> mode;
    settings.options.block_mode = mode;
  }
}

}  // namespace r6app
