// The router of the server's command words: each line's first word reaches
// the feature that owns it. So far the block mode's word.
#include <cstdlib>

#include "app/application/application.h"

namespace r6app {

void Application::RunServerCommand(const std::string& line) {
  const std::string word = "setblockmode";
  if (line.compare(0, word.size(), word) != 0) return;
  if (line.size() > word.size() && line[word.size()] != ' ') return;
  settings.options.block_mode = std::atoi(line.c_str() + word.size());
}

}  // namespace r6app
