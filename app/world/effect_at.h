#pragma once
// Effects played once at a world point, and the emoticons over characters.
#include <cstdint>
#include <string>

namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The character effect `name` started at (x, y), `height` above the floor
// there, turned by `angle` degrees; with `follow` not 0 it goes along with
// that character. Its sounds play from the point.
void PlayEffectAt(WorldFrame& w, const WorldServices& g, const std::string& name, float x,
                  float y, uint32_t follow, float angle, float height);
// Emoticon `n` over the character, at the height of its race model (180
// without one); it follows the character.
void ShowEmoticon(WorldFrame& w, const WorldServices& g, const r6net::Entity& entity,
                  uint32_t ownVid, int n);

}  // namespace r6app
