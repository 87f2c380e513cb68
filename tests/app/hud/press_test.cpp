// The frame's press ranges: every row records its start, closed or not, and
// covering is strict.
#include "app/hud/press.h"

#include <gtest/gtest.h>

namespace {

using r6m::Box;
using r6m::PressFrame;
using r6m::PressRow;
using Area = r6m::TouchControls::Area;

TEST(PressFrame, RowsRecordTheirRangesInAppendOrder) {
  PressFrame frame;
  r6m::SetPressScale(frame, 2560, 1440, 1280, 720);
  const Box yes{100, 100, 40, 20}, undrawn{}, panel{0, 0, 400, 300};
  std::vector<const Box*> question;
  r6m::AddPositive(question, yes);
  r6m::AddPositive(question, undrawn);
  r6m::AppendGroup(frame, PressRow::kQuestion, question);
  r6m::AppendGroup(frame, PressRow::kMercMenu, {});  // closed: an empty range
  std::vector<const Box*> filtered{&undrawn, &panel, &yes};
  r6m::FilterDrawn(filtered);
  r6m::AppendGroup(frame, PressRow::kFishGame, filtered);
  const Box fixed[2] = {{10, 10, 2, 2}, {20, 20, 2, 2}};
  r6m::AppendDirect(frame, PressRow::kGuildWar, fixed, 2);
  r6m::AppendZeros(frame, PressRow::kTooltipButtons, 16);

  ASSERT_EQ(frame.rects.size(), 1u + 2u + 2u + 16u);
  EXPECT_FLOAT_EQ(frame.rects[0].x, 50);  // halved: twice the pixels of the input
  EXPECT_FLOAT_EQ(frame.rects[0].w, 20);
  const Box* box = nullptr;
  size_t offset = 0;
  EXPECT_TRUE(r6m::PressIn(frame, PressRow::kQuestion, 0, &box));
  EXPECT_EQ(box, &yes);
  EXPECT_FALSE(r6m::PressIn(frame, PressRow::kMercMenu, 1));
  EXPECT_EQ(frame.groups[size_t(PressRow::kMercMenu)].start, 1u);
  EXPECT_TRUE(r6m::PressIn(frame, PressRow::kFishGame, 2, &box));
  EXPECT_EQ(box, &yes);  // the undrawn box is gone, the order kept
  EXPECT_TRUE(r6m::PressIn(frame, PressRow::kGuildWar, 4, &box, &offset));
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(offset, 1u);
  EXPECT_EQ(r6m::RowOf(frame, 5), PressRow::kTooltipButtons);
  EXPECT_EQ(r6m::RowOf(frame, 21), PressRow::kCount);
}

TEST(PressFrame, CoveringIsStrictAndSkipsUndrawnRectangles) {
  const Area panel{100, 100, 100, 100};
  struct Case {
    Area rect;
    bool covered;
  } cases[] = {
      {{150, 150, 10, 10}, true},   // inside
      {{90, 90, 20, 20}, true},     // over a corner
      {{200, 120, 10, 10}, false},  // touches the right edge only
      {{80, 120, 20, 10}, false},   // touches the left edge only
      {{120, 200, 10, 10}, false},  // touches the bottom edge only
      {{120, 90, 10, 10}, false},   // touches the top edge only
      {{150, 150, 0, 10}, false},   // not drawn: left alone
  };
  std::vector<Area> rects;
  for (const Case& c : cases) rects.push_back(c.rect);
  r6m::CoverRects(rects, 0, 100, {panel});  // the end is clipped to the list
  for (size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    const bool zero = rects[i].x == 0 && rects[i].y == 0 && rects[i].w == 0 && rects[i].h == 0;
    EXPECT_EQ(zero, cases[i].covered);
  }
}

}  // namespace
