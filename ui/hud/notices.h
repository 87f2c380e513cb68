#pragma once
// The notices of the frame: the ticker through which short notices scroll
// upward at the top of the screen, and the large framed notice below it.
// The notice queue refills the view every frame.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

class Hud;
struct HudShaders;

struct NoticeView {
  std::vector<std::u32string> lines;  // ticker lines, oldest first
  float scroll = 0;  // design pixels, 17 a line
  std::vector<std::u32string> bigLines;  // only the first two are drawn
};

void DrawNotices(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                 const NoticeView& notices);

}  // namespace r6m
