// The maps page end to end on the recording renderer: each frame the wiki's
// update, its drawing, then a press on a box of that drawing's record: a map
// of the list opens its page, a band narrows the cards, back returns to the
// list where it was, and a monster's name opens its bestiary page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "features/wiki/wiki.h"
#include "tests/features/wiki/maps_fixture.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_text.h"

namespace wiki_maps_press_test {

class MapsPress : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Create(720);
    hud.uiScale = 1;
    // Thirty plain maps, then one of monsters in two decades and a boss.
    world.Npc(1, 5);
    for (int i = 0; i < 30; ++i) world.Map(U"Mapa " + r6m::DecodeUtf8(std::to_string(i)), {1});
    world.Npc(100, 12);
    world.Npc(101, 24);
    world.Npc(102, 25, "BOSS");
    world.mobNames = {{100, U"Lobo"}, {101, U"Oso"}, {102, U"Rey oso"}};
    world.s.bestiaryMobs.emplace_back().vnum = 101;
    world.Map(U"Zeta", {100, 101, 102}).typicalLevel = 5;
  }

  void Frame() {
    r6app::UpdateWiki(world.s, hudState.typing, world.c, world.in);
    r6app::DrawWiki(hud, 0, shaders, 1280, 720, world.s.view, world.s.buttons);
    texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  }
  void Press(const r6m::Box& box) {
    r6app::PressWiki(world.s, r6m::Typing(hudState), world.c, box, world.s.buttons.drawing);
    Frame();
  }
  bool Shows(const std::u32string& text) const { return r6test::FindText(texts, text) != nullptr; }

  r6test::MapsWorld world;
  r6m::HudState hudState;
  std::vector<r6test::TextRun> texts;
};

TEST_F(MapsPress, ListToPageBandsBackAndBestiary) {
  Frame();
  Frame();  // the second frame clamps with the rows the first one laid out
  const r6app::WikiButtons& b = world.s.buttons;
  const r6app::WikiView& v = world.s.view;
  ASSERT_TRUE(v.mapsShown);
  ASSERT_GE(v.mapRowCount, 17);
  EXPECT_TRUE(Shows(U"Nivel 1\u201330"));
  world.s.view.scroll = 3;
  Frame();
  ASSERT_EQ(v.scroll, 3);
  ASSERT_FALSE(b.choiceBoxes.empty());
  // The last map of the list is the one of three creatures.
  size_t zeta = b.choiceIds.size();
  for (size_t i = 0; i < b.choiceIds.size(); ++i) {
    if (b.choiceIds[i] == 30) zeta = i;
  }
  if (zeta == b.choiceIds.size()) {
    world.s.view.scroll = 100;
    Frame();
    for (size_t i = 0; i < b.choiceIds.size(); ++i) {
      if (b.choiceIds[i] == 30) zeta = i;
    }
  }
  ASSERT_LT(zeta, b.choiceIds.size());
  const int32_t listScroll = v.scroll;
  Press(b.choiceBoxes[zeta]);
  ASSERT_TRUE(v.detailShown);
  EXPECT_EQ(v.map.name, U"Zeta");
  EXPECT_TRUE(Shows(U"Zeta"));
  EXPECT_EQ(v.map.ranges, (std::vector<std::u32string>{U"Todos", U"Nv 12", U"Nv 24\u201325"}));
  EXPECT_EQ(v.map.monsters.size(), 2u);
  ASSERT_EQ(b.rangeTabs.size(), 3u);

  Press(b.rangeTabs[1]);
  EXPECT_EQ(world.s.wikiMapBand, 1);
  ASSERT_EQ(v.map.monsters.size(), 1u);
  EXPECT_EQ(v.map.monsters[0].name, U"Lobo");
  EXPECT_TRUE(v.map.bosses.empty());
  EXPECT_FALSE(Shows(U"Oso"));

  Press(b.back);
  EXPECT_FALSE(v.detailShown);
  EXPECT_TRUE(v.map.name.empty());
  EXPECT_EQ(v.scroll, listScroll) << "the list where it was left";

  Press(b.choiceBoxes[zeta]);
  EXPECT_EQ(world.s.wikiMapBand, 0) << "a new map starts on every band";
  // The bear has a bestiary page; the wolf's name is no link.
  size_t bear = b.mobIndexes.size();
  for (size_t i = 0; i < b.mobIndexes.size(); ++i) {
    if (b.mobIndexes[i] == 0) bear = i;
  }
  ASSERT_LT(bear, b.mobBoxes.size());
  Press(b.mobBoxes[bear]);
  EXPECT_EQ(v.page, r6app::WikiTopicOf("bestiary"));
  EXPECT_EQ(world.s.bestiarySelected, 0);
}

}  // namespace wiki_maps_press_test
