#pragma once
// The social folder's share of the world frame, defined with its window
// entries, so that the frame's unit compiles without the social windows'
// headers.
namespace r6app {

class Application;
struct WorldServices;

// The received lines and the notices they raise, once a world frame.
void UpdateChatLines(Application& a, double now, float dt);
// The build window's ghost of the piece being placed, into the scene.
void DrawBuildGhostOf(Application& a, const WorldServices& g);

}  // namespace r6app
