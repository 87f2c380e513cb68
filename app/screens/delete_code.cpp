// The delete-code dialog over character selection.
#include "app/application/application.h"

namespace r6app {

std::u32string Application::DeleteSay(const std::string&, const std::u32string& fallback) {
  return fallback;
}

void Application::OpenDeleteCode() {}

void Application::PressDeleteCode(int) {}

bool Application::OnDeleteCodeKey(const r6m::KeyEvent&) { return true; }

void Application::AcceptDeleteCode() {}

void Application::UpdateDeleteCharacter() {}

}  // namespace r6app
