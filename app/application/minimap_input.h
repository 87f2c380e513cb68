#pragma once
// What the minimap reads of the application each frame, gathered in one place.
#include "ui/hud/minimap.h"

namespace r6app {

class Application;

// The player's place and the camera, the server and its channels, the map's
// sectors, the ping switch and the readers the minimap loads its pictures with.
r6m::MinimapInput MinimapInputOf(Application& a);

}  // namespace r6app
