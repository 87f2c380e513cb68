// Character creation, a sub-screen of selection, and the per-character reset
// on entering the world.
#include "app/application/application.h"

namespace r6app {

void Application::DrawCreateScreen(double) {}

bool Application::OnCreateKey(const r6m::KeyEvent&) { return false; }

void Application::SubmitCreate() {}

void Application::StartNewCharacter() {}

}  // namespace r6app
