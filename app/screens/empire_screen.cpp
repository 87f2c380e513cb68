// The empire choice of a new account.
#include "app/application/application.h"

namespace r6app {

void Application::OpenEmpire(bool) { empireScreen = true; }

void Application::ShowEmpire(int) {}

void Application::DrawEmpireScreen(float) {}

}  // namespace r6app
