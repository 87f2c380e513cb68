// Character selection: the account's characters on a turning stage.
#include "app/application/application.h"

namespace r6app {

void Application::DrawSelectScreen(double, float) {
  PlayIntroMusic(empireScreen ? "login_window.mp3" : "characterselect.mp3");
}

void Application::DrawCarousel(float, double, float) {}

void Application::SetUpStage(float, float) {}

void Application::DrawFigure(Actor&, int, unsigned, unsigned, float, float, const char*, bool, double,
                             double) {}

}  // namespace r6app
