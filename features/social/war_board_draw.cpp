// The war board's look: a thin board with one row a guild, its mark and
// its two numbers.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "features/social/war_board.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

void DrawWarBoard(const r6app::WarBoardView& v, const r6m::WindowContext& c) {
  // A closed view still carries names and scores, so `open` alone decides whether anything is
  // drawn.
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float s = hud.uiScale;
  const size_t longest = std::max(v.firstName.size(), v.secondName.size());
  // The width grows by 6 a character of the longer name, counted and not measured: with 10
  // characters at scale 1 the board is 145 wide, 50 high and starts 100 above the bottom edge.
  const r6m::Box board{10 * s, c.height - 100 * s, (85 + 6 * float(longest)) * s, 50 * s};
  hud.ClientBoard(c.view, *c.shaders, board, true, true);
  // The rows refer to the names and marks inside `v` instead of copying them, so they must not
  // outlive this call.
  const struct {
    const std::u32string& name;
    int32_t bracket, score;
    const r6m::ScreenImage& mark;
  } rows[2] = {{v.firstName, v.firstBracket, v.firstScore, v.firstMark},
               {v.secondName, v.secondBracket, v.secondScore, v.secondMark}};
  for (int r = 0; r < 2; ++r) {
    // At scale 1 the rows start 10 and 28 below the board's top.
    const float y = board.y + (10 + 18 * float(r)) * s;
    const r6m::ScreenImage& mark = rows[r].mark;
    // Without a mark its place stays blank, and the text keeps its column.
    if (mark.texture != r6m::kNoPicture) {
      const float uv[4] = {mark.uMin, mark.vMin, mark.uMax, mark.vMax};
      hud.Image(c.view, *c.shaders, mark, r6m::Box{board.x + 10 * s, y, 16 * s, 12 * s}, uv, 1, true);
    }
    const std::string numbers =
        "(" + std::to_string(rows[r].bracket) + ") " + std::to_string(rows[r].score);
    hud.ClientText(rows[r].name + r6m::DecodeUtf8(numbers), board.x + 30 * s, y + 6 * s, false,
                   0xFFFFFF);
  }
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
