// The fishing game's window: the pond with the fish, its ripple, the hit
// circle, the tap marker, the goal counter and the timer.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/pets_games/fish_game.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Paints one frame of the fishing game from a FishGameView and records where its close button,
// water and panel lie. The window is scaled to fit the screen and centred, then painted from back
// to front: board, water, fish, ripple, circle, tap marker, counter and timer. While it paints,
// the Hud's scale is replaced by the window's own and put back at the end.
constexpr float kFishWindowW = 292, kFishWindowH = 263;
constexpr const char* kFishPictures[4] = {"fish_1", "fish_2", "fish_1", "fish_4"};
constexpr const char* kWavePictures[4] = {"wave_1", "wave_2", "wave_3", "wave_4"};
constexpr float kFishWhite[4] = {1, 1, 1, 1};
constexpr float kFishRed[4] = {1, 0, 0, 1};

}  // namespace

void DrawFishGame(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const FishGameView& v, FishGameButtons& b) {
  // Emptied before the early return, so a closed game leaves no tap areas behind.
  b = FishGameButtons{};
  // One look on every screen: the pond's own pictures.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit || !v.open) return;
  const float ui = hud.uiScale;
  // The tightest of height, width and 1.9 wins: 600 high at ui 1 allows 592 / 263 = 2.25, so 1.9
  // is used.
  const float k = std::min({(height / ui - 8) / kFishWindowH, (width / ui - 8) / kFishWindowW, 1.9f});
  const float s = r6m::WindowScale(ui, k);
  const float x0 = std::max(0.0f, std::round((width - kFishWindowW * s) / 2));
  const float y0 = std::max(0.0f, std::round((height - kFishWindowH * s) / 2));
  // From here to the last line no return may be added without restoring `ui`, or the rest of the
  // screen would draw at this scale.
  hud.uiScale = s;
  hud.clientFont = 11;
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, s}, "ui/hud/fish/"};
  const auto turned = [&](const char* name, const r6m::Box& box, float angle, const float* tint,
                          const float* uv) {
    hud.ImageTurned(view, shaders, hud.Icon(pen.Named(name)), box, uv, angle, tint);
  };
  b.panel = pen.At(0, 0, kFishWindowW, kFishWindowH);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 277, v.title);
  b.water = pen.At(7, 29, 278, 226);
  pen.Picture("water", b.water);
  // The double remainder keeps the index in 0 to 3 even for a negative frame: -1 gives 3. Pond
  // units start 22 across and 44 down in the window.
  turned(kFishPictures[((v.fishFrame % 4) + 4) % 4], pen.At(v.fishX + 22, v.fishY + 44, 30, 30),
         v.fishAngle, kFishWhite, r6m::kWholePicture);
  if (v.ripple) {
    pen.Picture(kWavePictures[((v.waveFrame % 4) + 4) % 4],
                pen.At(v.rippleX + 22, v.rippleY + 44, 30, 30));
  }
  turned("circle", pen.At(75, 71, 142, 142), 0, v.inZone ? kFishRed : kFishWhite,
         r6m::kWholePicture);
  if (v.hitKind == 0) {
    pen.Picture("miss", pen.At(v.hitX + 22, v.hitY + 44, 36, 15));
  } else if (v.hitKind == 1) {
    pen.Picture("hit", pen.At(v.hitX + 22, v.hitY + 44, 40, 22));
  }
  pen.Picture("goal_count", pen.At(212, 34, 70, 28));
  const std::u32string goals =
      r6m::DecodeUtf8(std::to_string(v.goals) + "/" + std::to_string(v.goalsNeeded));
  pen.Centred(goals, 257, 48, 0xFFFFFF);
  pen.Picture("timer_base", pen.At(35, 223, 223, 28));
  const float f = std::clamp(v.timeLeft, 0.0f, 1.0f);
  if (f > 0) {
    // Width and picture are cut by the same fraction, so the gauge empties without squeezing: at
    // 0.5 the left half fills 111.5 units.
    const float uv[4] = {0, 0, f, 1};
    turned("timer_gauge", pen.At(35, 223, 223 * f, 28), 0, v.hurry ? kFishRed : kFishWhite, uv);
  }
  hud.FlushText(view, shaders);
  hud.uiScale = ui;
}

}  // namespace r6app
