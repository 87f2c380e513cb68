// The quest letters' notices on the window rig: where the two icons stand
// and what they count, the dismissed quests, the party's shift and the
// switches that hide them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/quests/quest_notices.h"
#include "features/quests/quests_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/character.h"
#include "ui/kit/hud.h"

namespace {

using r6m::Box;
using r6test::BoxNear;

class QuestNotices : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    for (const char* name : {"ui/letters/scroll_close", "ui/letters/scroll_close_blue"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(1200);
    hud.uiScale = 2;
    r6net::Entity self;
    self.vid = 5;
    self.name = "Ana";
    snapshot.mainVid = 5;
    snapshot.entities.push_back(self);
  }

  void Quest(uint16_t index, const std::string& title, int32_t category = -1) {
    snapshot.quests[index].title = title;
    if (category >= 0) character.state.questCategories[index] = category;
  }

  // One frame of the row: the pictures drawn and the counts written.
  struct Drawn {
    std::vector<r6test::Quad> quads;
    std::vector<r6test::TextRun> texts;
  };
  Drawn Draw(bool shown = true, bool partyEmpty = true) {
    r6app::DrawQuestLetterNotices(quests, character, Context(2, 1600, 1200), shown, partyEmpty);
    const r6gfx::rec::Frame& frame = EndFrame();
    return {r6test::QuadsOf(frame, hud, shaders), r6test::TextsOf(frame, hud, shaders, 2)};
  }

  r6app::QuestsState quests;
  r6m::CharacterWindow character;
};

TEST_F(QuestNotices, OrdinaryThenEventIconsWithTheirCountsBelowThem) {
  const struct {
    int normal, events;
    std::vector<const char*> pictures;  // top to bottom
  } cases[] = {
      {2, 1, {"ui/letters/scroll_close", "ui/letters/scroll_close_blue"}},
      {0, 3, {"ui/letters/scroll_close_blue"}},
      {1, 0, {"ui/letters/scroll_close"}},
      {0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.normal) + " " + std::to_string(c.events));
    std::vector<Box> boxes{{1, 1, 1, 1}};
    r6app::DrawQuestNotices(hud, 2, shaders, c.normal, c.events, boxes, 1200, 20);
    const r6gfx::rec::Frame& frame = EndFrame();
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(frame, hud, shaders);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].w, 0);
    ASSERT_EQ(quads.size(), c.pictures.size());
    // The first icon's top at 170 of 600 of the screen's height in units
    // (600 at scale 2), the next 63 units lower; 32 units square, 20 in.
    for (size_t i = 0; i < quads.size(); ++i) {
      EXPECT_EQ(quads[i].picture, c.pictures[i]);
      EXPECT_TRUE(BoxNear(quads[i].box, {40, (170 + 63 * float(i)) * 2, 64, 64}));
    }
    const bool both = c.normal > 0 && c.events > 0;
    EXPECT_EQ(boxes[1].w > 0, c.normal > 0);
    EXPECT_EQ(boxes[2].w > 0, c.events > 0);
    if (c.events > 0) {
      EXPECT_TRUE(BoxNear(boxes[2], quads[both ? 1 : 0].box));
    }
    const std::vector<r6test::TextRun> texts = r6test::TextsOf(frame, hud, shaders, 2);
    std::vector<std::u32string> counts;
    for (const r6test::TextRun& t : texts) {
      if (t.colour == 0xC5C1BE) counts.push_back(t.text);
    }
    std::vector<std::u32string> want;
    if (c.normal > 0) want.push_back(std::u32string(1, char32_t(U'0' + c.normal)));
    if (c.events > 0) want.push_back(std::u32string(1, char32_t(U'0' + c.events)));
    EXPECT_EQ(counts, want);
  }
}

TEST_F(QuestNotices, UnreadQuestsCountUntilTheirNoticeIsPressed) {
  Quest(1, "Lobos");
  Quest(2, "Fiesta", 3);
  Quest(3, "Osos", 8);  // a category word above 3 is an ordinary quest
  Draw();
  EXPECT_GT(quests.noticeBoxes[1].w, 0);
  EXPECT_GT(quests.noticeBoxes[2].w, 0);
  EXPECT_EQ(quests.noticeBoxes[1].x, 40) << "20 units in without a party";

  r6app::PressQuestLetterNotice(quests, character, Context(), true);
  EXPECT_TRUE(character.view.open);
  EXPECT_EQ(character.view.page, 3);
  EXPECT_EQ(character.state.openCategories, (std::set<int32_t>{3}));
  Draw(true, false);
  EXPECT_EQ(quests.noticeBoxes[1].x, 260) << "130 units in beside the party";
  EXPECT_EQ(quests.noticeBoxes[2].w, 0);

  // A new event quest brings the blue notice back; a read quest counts no more.
  Quest(4, "Feria", 3);
  ASSERT_TRUE(r6app::MarkQuestRead(character.state.readMarks, r6m::QuestsReadPathOf(Context()),
                                   r6m::QuestKeyOf(Context(), 1)));
  r6app::PressQuestLetterNotice(quests, character, Context(), false);
  EXPECT_EQ(character.state.openCategories, (std::set<int32_t>{3}));
  const Drawn drawn = Draw();
  EXPECT_EQ(quests.noticeBoxes[1].w, 0);
  EXPECT_GT(quests.noticeBoxes[2].w, 0);
  ASSERT_EQ(drawn.quads.size(), 1u);
  EXPECT_EQ(drawn.quads[0].picture, "ui/letters/scroll_close_blue");

  // Hidden: nothing drawn, nothing to press.
  const Drawn hidden = Draw(false);
  EXPECT_TRUE(hidden.quads.empty());
  for (const Box& box : quests.noticeBoxes) EXPECT_EQ(box.w, 0);
  ASSERT_EQ(r6app::QuestNoticePressList(quests).size(), 2u);
  EXPECT_EQ(r6app::QuestNoticePressList(quests)[1], &quests.noticeBoxes[2]);
}

}  // namespace
