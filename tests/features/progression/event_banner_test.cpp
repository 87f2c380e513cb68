// The event banner on the recording renderer: nothing without a picture, the
// right edge kept 20 units left of the anchor, the height by its lines, the
// picture's size at k = 2; and the names a server may hand as its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/local_file.h"
#include "features/progression/event_banner.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"

namespace event_banner_test {

using r6app::EventBannerView;
using r6m::Box;

class Banner : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/hd/calendar/mini/fish.png"] = r6test::SolidPng(8, 8);
    r6gfx::setViewMode(2, r6gfx::ViewMode::Sequential);
  }
  float Draw(const EventBannerView& v, float height, const Box& anchor, Box& out) {
    out = Box{1, 1, 1, 1};
    const float left = r6app::DrawEventBanner(hud, 2, shaders, height, anchor, v, out);
    quads = r6test::QuadsOf(r6test::Recording::EndFrame(), hud, shaders);
    return left;
  }
  std::vector<r6test::Quad> quads;
};

TEST_F(Banner, EdgeHeightAndPicture) {
  Create(804);
  const Box anchor{1000, 0, 200, 150};
  EventBannerView v;
  v.title = U"Pesca";
  Box out;
  EXPECT_EQ(Draw(v, 804, anchor, out), 0);
  EXPECT_TRUE(r6test::BoxNear(out, {})) << "no picture, no banner";
  EXPECT_TRUE(quads.empty());

  v.icon = "ui/hd/calendar/mini/fish";
  EXPECT_EQ(Draw(v, 804, Box{}, out), 0) << "no anchor, no banner";

  // k = 804 / 402 = 2: m = 8, the picture 128 x 103.4, L = 24.
  const float k = 2, m = 4 * k, b = 128.0f * 80 / 99, L = 12 * k;
  const float left = Draw(v, 804, anchor, out);
  const std::vector<r6test::Quad> picture = r6test::QuadsWith(quads, "ui/hd/calendar/mini/fish");
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_NEAR(picture[0].box.w, 128, 1e-3);
  EXPECT_NEAR(picture[0].box.h, 103.43f, 0.01);
  EXPECT_NEAR(out.x + out.w, anchor.x - 20 * k, 1e-3);
  EXPECT_EQ(left, out.x);
  EXPECT_NEAR(out.y, m, 1e-3);
  EXPECT_NEAR(out.h, m + b + L, 1e-3) << "only a title";

  v.countdown = U"Empieza en 5 min";
  v.footer = U"una línea bastante más larga que el dibujo";
  Draw(v, 804, anchor, out);
  EXPECT_NEAR(out.h, m + b + 3 * L, 1e-3);
  EXPECT_NEAR(out.x + out.w, anchor.x - 20 * k, 1e-3) << "a long line widens it leftwards";
  EXPECT_GT(out.w, 128 + 2 * m);
}

// The banner's picture name comes from the server: the asset reader refuses
// every name that would leave the data folder.
TEST(BannerPicture, NamesLeavingTheDataAreRefused) {
  const struct {
    std::string name;
    bool inside;
  } cases[] = {
      {"ui/hd/calendar/mini/fish.png", true},
      {"/etc/passwd", false},
      {"ui/../../secret.png", false},
      {"..", false},
      {"ui\\..\\x.png", false},
      {std::string("ui/a\0b.png", 10), false},
      {"ui/..a/b.png", true},
  };
  for (const auto& c : cases) EXPECT_EQ(r6m::PathStaysInside(c.name), c.inside) << c.name;
}

// The feed: running events first in the server's order, then the coming
// ones by start, six seconds each; the picture fades at the turns; nothing
// to show, or only ended and undated events, empties the picture.
TEST(BannerFeed, TurnsThroughRunningThenComing) {
  using Event = r6net::World::CalendarEvent;
  const int64_t now = 1'750'000'000;
  const auto timed = [](uint8_t kind, int64_t start, int64_t end, bool active = false) {
    Event e;
    e.eventIndex = kind;
    e.startTime = start;
    e.endTime = end;
    e.active = active;
    return e;
  };
  Event undated;
  undated.eventIndex = 5;
  undated.day = 3;
  const std::vector<Event> events = {
      timed(13, now + 7200, now + 9000),  // coming second
      timed(2, now - 60, now + 1800),      // running first
      undated,
      timed(3, now + 600, 0),              // coming first
      timed(4, now - 900, now - 10),       // over
      timed(7, now - 10, 0, true),         // running by the server, no end
  };
  struct Case {
    double clock;
    const char* icon;
    std::u32string countdown;
    float alpha;
  };
  const Case cases[] = {
      {0, "ui/hd/calendar/mini/double_boss_loot_event", U"Termina en 30 min", 0.3f},
      {3, "ui/hd/calendar/mini/double_boss_loot_event", U"Termina en 30 min", 1},
      {6.25, "ui/hd/calendar/mini/king_event", U"En curso", 0.65f},
      {12, "ui/hd/calendar/mini/double_sarnu_loot_event", U"Empieza en 10 min", 0.3f},
      {23.75, "ui/hd/calendar/mini/exp_event", U"Empieza en 2 h 0 min", 0.65f},
      {24, "ui/hd/calendar/mini/double_boss_loot_event", U"Termina en 30 min", 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    EventBannerView v;
    r6app::UpdateEventBanner(v, events, {}, now, c.clock);
    EXPECT_EQ(v.icon, c.icon);
    EXPECT_EQ(v.countdown, c.countdown);
    EXPECT_NEAR(v.alpha, c.alpha, 1e-4f);
    EXPECT_EQ(v.footer, U"Todos los Reinos · Todos los CH");
  }
  EventBannerView v;
  v.icon = "old";
  r6app::UpdateEventBanner(v, {events[2], events[4]}, {}, now, 0);
  EXPECT_TRUE(v.icon.empty());
}

}  // namespace event_banner_test
