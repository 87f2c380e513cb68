// The placement bar's update and presses: the point moves in steps of 100
// units as the view faces, and the accepted spot goes to the server.
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/hud/window_context.h"
#include "features/social/build.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace build_placer {

const Building* PlacedBuilding(const BuildState& b) {
  for (const Building& building : b.table) {
    if (building.number == b.placed) return &building;
  }
  return nullptr;
}

// The fraction dropped towards zero.
long long Truncated(double value) { return static_cast<long long>(std::trunc(value)); }

}  // namespace build_placer

void UpdateBuildPlacer(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in) {
  BuildPlaceView& p = b.placer;
  if (!p.open) return;
  const bool point = BuildOnLand(b, c, in, b.x, b.y);
  const bool player = BuildOnLand(b, c, in, in.playerX, in.playerY);
  p.valid = point && player;
  if (!point) {
    p.message = U"Fuera de tu terreno";
  } else if (!player) {
    p.message = U"Quédate dentro del terreno";
  } else {
    p.message = r6m::AppText(U"Giro") + U" " + r6m::DecodeUtf8(std::to_string(b.rotation)) + U"°";
  }
}

void PressBuildPlacer(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in,
                      const r6m::Box& box) {
  const BuildPlaceButtons& bt = b.placerButtons;
  if (&box == &bt.bar) return;
  r6m::UiSound(c, "click");
  const float sine = 100 * std::sin(in.heading), cosine = 100 * std::cos(in.heading);
  if (&box == &bt.left) {
    b.x -= cosine, b.y += sine;
  } else if (&box == &bt.right) {
    b.x += cosine, b.y -= sine;
  } else if (&box == &bt.up) {
    b.x -= sine, b.y -= cosine;
  } else if (&box == &bt.down) {
    b.x += sine, b.y += cosine;
  } else if (&box == &bt.turnLeft || &box == &bt.turnRight) {
    if (const Building* placed = build_placer::PlacedBuilding(b)) {
      b.rotation = TurnBuilding(b.rotation, placed->rotationLimit, &box == &bt.turnRight);
    }
  } else if (&box == &bt.accept) {
    if (!b.placer.valid) return;
    // A valid spot lies on a land, well inside the 32-bit range.
    char line[96];
    std::snprintf(line, sizeof line, "/build c %" PRIu32 " %lld %lld 0 0 %" PRId32, b.placed,
                  build_placer::Truncated(double(b.x) - double(in.originX)),
                  build_placer::Truncated(double(b.y) - double(in.originY)), b.rotation);
    r6m::SendCommand(c, line);
    b.placer.open = false;
  } else if (&box == &bt.cancel) {
    b.placer.open = false;
  }
}

std::vector<const r6m::Box*> BuildPlacerPressList(const BuildState& b) {
  const BuildPlaceButtons& bt = b.placerButtons;
  // The buttons before the bar they lie on: a pointer press takes the first box that holds it.
  return {&bt.left,     &bt.right,  &bt.up,     &bt.down, &bt.turnLeft,
          &bt.turnRight, &bt.accept, &bt.cancel, &bt.bar};
}

}  // namespace r6app
