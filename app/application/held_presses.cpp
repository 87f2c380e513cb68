// What happens while a press is held and when it is let go: sliders, list
// and window drags, item and quick-slot drags.
#include "app/application/application.h"

namespace r6app {

void Application::HoldPresses(const r6m::PressFrame&, const r6net::Entity&, double) {
  DragOptionSliders();
}

void Application::EndDrags(const r6m::PressFrame&, std::vector<int>&, double) {}

}  // namespace r6app
