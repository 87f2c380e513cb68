#pragma once
// The frame's name tags: which anchors show, the renderer's settings for the
// frame, the guild-mark atlas, the private-shop signs, and the one 2D pass of
// tags, ground labels and the bubbles over characters.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/hud/shop_sign.h"
#include "app/world/bubbles.h"
#include "ui/kit/chat_log.h"

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct NameTagState {
  std::set<int> mountRaces;  // read once from the item table
  bool mountRacesRead = false;
  int32_t markRevision = 0;  // the guild-mark generation the atlas was built from
  // This frame's signs and their vids, in the same order.
  std::vector<r6m::ShopSign> shopSigns;
  std::vector<uint32_t> shopSignVids;
  // The recent chat lines shown over the scene; the chat intake rebuilds them.
  std::vector<r6m::ChatText> shownChatLines;
};

// A bubble stays this long over its character.
inline constexpr double kBubbleSeconds = 5;
// Drops bubbles older than kBubbleSeconds; the rest in ascending vid.
std::vector<r6m::ChatText> ShownBubbles(Bubbles& bubbles, double now);

// The backbuffer pixel (y down) of a point under a view-projection; false
// unless its clip w is above 1 (behind or at the camera).
bool ProjectToScreen(const float viewProj[16], float x, float y, float z, float width,
                     float height, float& sx, float& sy);

// Refills the frame's shop signs; anchors are relative to the player, as the
// tags' are.
void PlaceShopSigns(WorldFrame& w, const r6m::WindowContext& c, const float viewProj[16],
                    float width, float height, uint32_t ownVid);

// After picking: filters the frame's tag anchors and draws everything over
// the world on the name-tag view.
void DrawNameTags(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const float* view, const float* projection, const r6net::Entity& own);

}  // namespace r6app
