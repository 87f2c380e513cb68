#pragma once
// The frame's steps whose own concerns (quests) come later, in their least
// form: nothing happens. And the floor height every step asks.

namespace r6app {

struct WorldFrame;

void UpdateQuests(WorldFrame& w, float dt);
// The floor height at a world point: the loaded map's, else 0.
float FloorAt(const WorldFrame& w, float x, float y);

}  // namespace r6app
