// The item sheet end to end on the recording renderer: each frame the fill,
// the wiki's drawing with the card over it, then a press on a box of that
// drawing's record: the picture's card, a row to its item, the shown item's
// own row, back, a preview chip, the switch and a row of the contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "features/wiki/wiki.h"
#include "tests/features/wiki/sheet_fixture.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_text.h"

namespace wiki_sheet_press_test {

class SheetPress : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Create(720);
    hud.uiScale = 1;
    world.s.view.open = true;
  }

  // One frame: the fill, then the window and its card drawn.
  void Frame() {
    r6app::FillWikiSheet(world.s, world.c, world.in);
    r6app::DrawWiki(hud, 0, shaders, 1280, 720, world.s.view, world.s.buttons);
    texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  }
  void Press(const r6m::Box& box) {
    r6app::PressWiki(world.s, r6m::Typing(hudState), world.c, box, world.s.buttons.drawing);
    Frame();
  }
  uint32_t Shown() const { return world.s.view.sheet.shown ? world.s.view.sheet.vnum : 0; }

  r6test::WikiSheetWorld world;
  r6m::HudState hudState;
  std::vector<r6test::TextRun> texts;
};

TEST_F(SheetPress, RowsChipsSwitchAndBack) {
  r6app::OpenWikiSheet(world.s, 300);
  Frame();
  const r6app::WikiButtons& b = world.s.buttons;
  const auto& sheet = world.s.view.sheet;
  ASSERT_EQ(Shown(), 300u);
  // Two monsters without a bestiary page, the chest's own refine, a shop in coins.
  ASSERT_EQ(b.sheetRows.size(), 4u);
  EXPECT_EQ(b.sheetRows[0].w, 0);
  EXPECT_EQ(sheet.rows[2].linkItem, 300u);
  EXPECT_EQ(sheet.rows[3].linkItem, 27001u);
  EXPECT_NE(r6test::FindText(texts, U"Ver los 3 \u203A"), nullptr);
  EXPECT_EQ(b.sheetBack.w, 0);

  Press(b.sheetIcon);
  EXPECT_EQ(world.s.itemCard.vnum, 300);
  EXPECT_EQ(world.s.itemCard.count, 1);
  Press(b.sheetRows[2]);
  EXPECT_EQ(world.s.wikiHistory, std::vector<uint32_t>{300}) << "its own row opens nothing";
  EXPECT_EQ(world.s.itemCard.count, 0) << "but puts the item's card away";
  Press(b.sheetRows[3]);
  EXPECT_EQ(Shown(), 27001u);
  EXPECT_TRUE(sheet.canGoBack);
  EXPECT_GT(b.sheetBack.w, 0);
  Press(b.sheetBack);
  EXPECT_EQ(Shown(), 300u);

  ASSERT_FALSE(b.sheetPreviews.empty());
  Press(b.sheetPreviews[0]);
  EXPECT_EQ(Shown(), 101u) << "the first chip is the likeliest content";
  Press(b.sheetBack);

  Press(b.sheetSwitch);
  EXPECT_TRUE(sheet.showingRelated);
  EXPECT_NE(r6test::FindText(texts, U"Contiene · 3"), nullptr);
  ASSERT_EQ(b.sheetRows.size(), 3u);
  Press(b.sheetRows[1]);
  EXPECT_EQ(Shown(), 100u);
  EXPECT_FALSE(sheet.showingRelated) << "a new sheet starts on where to get it";
  EXPECT_EQ(world.s.wikiHistory, (std::vector<uint32_t>{300, 100}));

  Press(b.sheetClose);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_TRUE(world.s.view.open) << "the wiki stays under the closed card";
}

}  // namespace wiki_sheet_press_test
