// The notices' icons: the ordinary quests' scroll, then the event quests'
// blue one below it, each with its count underneath.
#include <string>

#include "features/quests/quest_notices.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

constexpr uint32_t kNoticeCountColour = 0xC5C1BE;

}  // namespace

void DrawQuestNotices(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, int32_t normal,
                      int32_t events, std::vector<r6m::Box>& boxes, float screenHeight, float x) {
  boxes.assign(kQuestNoticeBoxes, r6m::Box{});
  const float s = hud.uiScale;
  if (s <= 0) return;
  float y = screenHeight / s * 170 / 600;
  const struct {
    int32_t count;
    const char* picture;
    size_t box;
  } icons[] = {{normal, "ui/letters/scroll_close", 1}, {events, "ui/letters/scroll_close_blue", 2}};
  bool drawn = false;
  for (const auto& icon : icons) {
    if (icon.count <= 0) continue;
    const r6m::Box box{x * s, y * s, 32 * s, 32 * s};
    hud.Image(view, shaders, hud.Icon(icon.picture), box, r6m::kWholePicture, 1, false);
    hud.ClientText(r6m::NumberText(icon.count), box.x + box.w / 2, (y + 41) * s, true,
                   kNoticeCountColour);
    boxes[icon.box] = box;
    y += 63;
    drawn = true;
  }
  if (drawn) hud.FlushText(view, shaders);
}

}  // namespace r6app
