// The desktop finder and monster panels on the recording renderer: their
// place beside the atlas and on small screens, the NPC list's bar, role
// icons, the drop-down list last with its backgrounds, and the finder boxes
// the monster panel covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/atlas/atlas.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/widget_art.h"

namespace finder_draw_test {

using r6app::AtlasButtons;
using r6app::AtlasView;
using r6m::Box;

// Each test builds an AtlasView, draws it once through Draw, and checks two results: the boxes
// returned in AtlasButtons and the pictures recorded in quads.
class FinderDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddClassicArt(files);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    // Only roles 1 to 19 get a picture, so the role test can tell that 0 and 40 are drawn with the
    // nearest end of that range.
    for (int role = 1; role <= 19; ++role) Icon("role_" + std::to_string(role));
    for (const char* icon :
         {"npc_list_node_default", "button_drop_down_bg_main", "button_drop_down_bg_top",
          "button_drop_down_bg_middle", "button_drop_down_bg_bottom", "npc_list_move_button_default",
          "mob_drop_item_list_node_default", "mob_drop_item_list_node_down"}) {
      Icon(icon);
    }
    r6m::gDesktopPoint = 0;
    Create(720);
    hud.uiScale = 1;
  }
  void Icon(const std::string& name) { files["ui/npc_location/" + name + ".png"] = r6test::SolidPng(4, 4); }
  // Replaces quads with the frame just ended, so Named speaks of the latest Draw only. w and h are
  // the screen, x and y the atlas's place.
  AtlasButtons Draw(const AtlasView& v, float w = 1280, float h = 720, float x = 100, float y = 50) {
    AtlasButtons b;
    r6app::DrawAtlasSide(hud, 0, shaders, w, h, v, b, x, y);
    quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    return b;
  }
  // Matches by substring and keeps drawing order and repeats, which the background test relies on.
  std::vector<std::string> Named(const std::string& part) {
    std::vector<std::string> out;
    for (const r6test::Quad& q : quads) {
      if (q.picture.find(part) != std::string::npos) out.push_back(q.picture);
    }
    return out;
  }
  static AtlasView Rows(int n, int role = 3) {
    AtlasView v;
    v.finderOpen = true;
    v.mapIndex = 0;
    for (int i = 0; i < n; ++i) v.finderRows.push_back({role, U"NPC", false, false, 0});
    return v;
  }
  std::vector<r6test::Quad> quads;
};

TEST_F(FinderDraw, PanelsBesideTheAtlasAndOnSmallScreens) {
  AtlasView v = Rows(3);
  v.dropInfoOpen = true;
  AtlasButtons b = Draw(v);
  // The finder starts 373 right of the atlas's x of 100. The monster panel follows 281 further on,
  // so it overlaps the 286 wide finder by 5.
  EXPECT_TRUE(r6test::BoxNear(b.finderPanel, Box{473, 50, 286, 434}));
  EXPECT_TRUE(r6test::BoxNear(b.monsterPanel, Box{754, 50, 210, 430}));
  EXPECT_TRUE(r6test::BoxNear(b.rowButtons[1], Box{491, 82 + 88 + 30, 235, 26}));
  EXPECT_TRUE(r6test::BoxNear(b.warpButtons[1], Box{491 + 207, 82 + 119, 24, 24}));

  v.finderPanelPos = {5000, 20};
  // An x of -1 means no place of its own, so the panel goes beside the finder: 994 + 281 = 1275.
  // That passes 1280 - 210, so 1070 is expected, while y 9000 comes back to 290.
  v.monsterPanelPos = {-1, 9000};
  b = Draw(v, 1280, 720);
  EXPECT_EQ(b.finderPanel.x, 1280 - 286) << "pushed off the screen, put back";
  EXPECT_EQ(b.finderPanel.y, 20);
  EXPECT_EQ(b.monsterPanel.x, 1280 - 286 + 281 > 1280 - 210 ? 1280 - 210 : 1275);
  EXPECT_EQ(b.monsterPanel.y, 720 - 430);
  b = Draw(v, 200, 300);
  EXPECT_EQ(b.finderPanel.x, 0) << "narrower than the panel";
  EXPECT_EQ(b.finderPanel.y, 0);
}

TEST_F(FinderDraw, TheNpcListsBarAndRoleIcons) {
  // Ten rows fit. With 11 the last possible first row is 1, so a scroll of 5 becomes 1, and a
  // negative scroll becomes 0.
  const struct {
    int rows, scroll;
    bool bar;
    int first;
  } cases[] = {{10, 0, false, 0}, {11, 5, true, 1}, {25, -3, true, 0}};
  for (const auto& k : cases) {
    AtlasView v = Rows(k.rows);
    v.finderScroll = k.scroll;
    const AtlasButtons b = Draw(v);
    EXPECT_EQ(b.rowButtons.size(), 10u) << k.rows;
    EXPECT_EQ(b.firstRow, k.first) << k.rows;
    EXPECT_EQ(b.rowsDownButton.w > 0, k.bar) << k.rows;
  }
  for (const auto& [role, icon] : std::vector<std::pair<int, std::string>>{
           {0, "role_1"}, {1, "role_1"}, {7, "role_7"}, {19, "role_19"}, {40, "role_19"}}) {
    Draw(Rows(1, role));
    // Stops here on a miscount, since the next line reads element 0.
    ASSERT_EQ(Named("role_").size(), 1u);
    std::string name = Named("role_")[0];
    name = name.substr(name.rfind('/') + 1);
    EXPECT_EQ(name.substr(0, name.find('.')), icon) << role;
  }
}

TEST_F(FinderDraw, TheDropDownListIsLastWithItsBackgrounds) {
  const struct {
    size_t entries;
    std::vector<std::string> want;
  } cases[] = {
      {1, {"middle"}},
      {3, {"top", "middle", "bottom"}},
      {12, {"top", "middle", "middle", "middle", "middle", "middle", "middle", "middle", "middle",
            "bottom"}},
  };
  for (const auto& k : cases) {
    AtlasView v = Rows(2);
    v.openDropDown = 2;
    // Far past the end on purpose: 12 entries with 10 shown must start at 2, and shorter lists at
    // 0.
    v.dropDownScroll = 99;
    v.mapLabels.assign(k.entries, U"Mapa");
    v.dropInfoOpen = true;
    const AtlasButtons b = Draw(v);
    EXPECT_EQ(b.dropDownButtons.size(), k.want.size());
    EXPECT_EQ(b.dropDownFirst, k.entries > 10 ? int32_t(k.entries) - 10 : 0);
    EXPECT_TRUE(r6test::BoxNear(b.dropDownButtons[0],
                                Box{b.mapDropButton.x, b.mapDropButton.y + 18, 244, 16}));
    std::vector<std::string> got;
    for (const std::string& name : Named("button_drop_down_bg_")) {
      // bg_main shares the prefix but is not one of the entry backgrounds being compared.
      if (name.find("bg_main") != std::string::npos) continue;
      // Cuts the part between "bg_" and the dot, so "button_drop_down_bg_top.png" gives "top".
      const size_t at = name.find("bg_") + 3;
      got.push_back(name.substr(at, name.find('.', at) - at));
    }
    EXPECT_EQ(got, k.want) << k.entries;
    ASSERT_FALSE(quads.empty());
    EXPECT_NE(quads.back().picture.find("button_drop_down_bg_"), std::string::npos)
        << "above both panels";
  }
  AtlasView v = Rows(2);
  v.openDropDown = 1;  // no region entries: nothing drawn, nothing to press
  EXPECT_TRUE(Draw(v).dropDownButtons.empty());
}

// The monster panel moved over the finder panel: the covered boxes are
// emptied, the warp boxes kept.
TEST_F(FinderDraw, TheMonsterPanelEmptiesTheBoxesItCovers) {
  // Twelve rows, because the bar whose button is checked below appears only above ten.
  AtlasView v = Rows(12);
  v.dropInfoOpen = true;
  v.finderPanelPos = {100, 100};
  // The panel spans x 90 to 300. By the offsets of the first test the rows run from 118 to 353, so
  // a partly covered row is emptied too, while the warp boxes start at 325.
  v.monsterPanelPos = {90, 90};
  const AtlasButtons b = Draw(v);
  for (const Box& row : b.rowButtons) EXPECT_EQ(row.w, 0);
  for (const Box* box : {&b.finderTitleBar, &b.regionDropButton, &b.mapDropButton}) {
    EXPECT_EQ(box->w, 0);
  }
  EXPECT_GT(b.rowsDownButton.w, 0) << "the bar lies past the panel's right edge";
  EXPECT_EQ(b.warpButtons.size(), 10u);
  for (const Box& warp : b.warpButtons) EXPECT_GT(warp.w, 0);
  EXPECT_GT(b.finderPanel.w, 0);
}

}  // namespace finder_draw_test
