// The notices on the recording renderer: which ticker lines fall inside the
// band, the large notice's two lines and its frame pieces, and bands under
// their texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/notices.h"

namespace {

using r6m::Box;
using r6m::NoticeView;

class Notices : public r6test::HudTest {
 protected:
  static constexpr float kW = 800;

  // The draws of one notice frame: program kinds in order, text vertices.
  struct Drawn {
    std::string layers;
    uint32_t textVertices = 0;
    std::vector<r6test::Quad> quads;
  };
  Drawn Draw(const NoticeView& n) {
    r6m::DrawNotices(hud, 0, shaders, kW, n);
    const r6gfx::rec::Frame f = EndFrame();
    Drawn out;
    for (const r6gfx::rec::Draw& d : f.draws) {
      const char kind = d.program.idx == shaders.textProgram.idx     ? 't'
                        : d.program.idx == shaders.shapesProgram.idx ? 's'
                                                                     : 'p';
      if (kind == 't') out.textVertices += d.numVertices;
      if (out.layers.empty() || out.layers.back() != kind) out.layers.push_back(kind);
    }
    out.quads = r6test::QuadsOf(f, hud, shaders);
    return out;
  }
};

TEST_F(Notices, TickerLinesInsideTheBandAreDrawnToTheEdges) {
  Create(600);
  const uint32_t perChar = Draw(NoticeView{{U"x"}, 0, {}}).textVertices;
  ASSERT_GT(perChar, 0u);
  const std::vector<std::u32string> lines = {U"a", U"bb", U"ccc", U"dddd"};
  const struct {
    float scroll;
    uint32_t chars;  // of the lines drawn
  } cases[] = {
      {0, 1},         // offsets 5 and 22: the second is out
      {11, 1 + 2},    // the first at exactly -6, the second at 11
      {11.5f, 2},     // the first at -6.5 is out
      {-9, 1},        // the first at exactly 14
      {-9.5f, 0},     // at 14.5 it is out
      {45, 3 + 4},    // the third at -6, the fourth at 11
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scroll);
    const Drawn d = Draw(NoticeView{lines, c.scroll, {}});
    EXPECT_EQ(d.textVertices, perChar * c.chars);
    EXPECT_EQ(d.layers, c.chars ? "st" : "s") << "the band lies under its text";
  }
  EXPECT_TRUE(Draw(NoticeView{}).layers.empty());
}

TEST_F(Notices, TheLargeNoticeShowsTwoLinesInItsFrame) {
  std::vector<r6test::SpriteSize> sprites;
  for (const char* n : {"0", "1", "2"}) {
    sprites.push_back({std::string("season1/interface/oxevent/frame_") + n, 40, 80});
  }
  files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(sprites));
  files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
  Create(600);
  const uint32_t perChar = Draw(NoticeView{{}, 0, {U"x"}}).textVertices;
  ASSERT_GT(perChar, 0u);
  const Drawn d = Draw(NoticeView{{}, 0, {U"uno", U"dos!", U"tres y mas"}});
  EXPECT_EQ(d.textVertices, perChar * (3 + 4)) << "the third line is not drawn";
  EXPECT_EQ(d.layers, "spt");
  const float s = hud.uiScale, x = std::round((kW - 512 * s) / 2);
  ASSERT_EQ(d.quads.size(), 3u);
  const float xs[3] = {x - 20 * s, x + 236 * s, x + 492 * s};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(r6test::BoxNear(d.quads[size_t(i)].box,
                                Box{xs[i], 150 * s - 12 * s, 40 * s, 80 * s}));
  }
  EXPECT_EQ(hud.clientFont, 11) << "the client font comes back";
}

}  // namespace
