// What reaches a window not built yet: a window request is told once per
// run in the log, so a tester learns why nothing happened without a line per
// press. A server word has a handler wherever the router takes it; one that
// stands in for a window not built says so itself, and stops saying it once
// the window's handler takes its place.
#include <string>

#include "app/application/application.h"
#include "base/log.h"

namespace r6app {

void Application::TellNotAvailable(std::string_view what, std::string_view name) {
  std::string key(what);
  key += ' ';
  key += name;
  if (!notAvailableTold.insert(key).second) return;
  r6m::LogHidden(false, "%s: its window is not available yet", key.c_str());
}

}  // namespace r6app
