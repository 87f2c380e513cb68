// The character window's desktop look on the recording renderer over a
// test-written "characterwindow" layout: what the layout is told to leave
// out, press and show for each view, where the window lands, the skill grade
// columns, the raise boxes, the emote grid's shift and the first tip under
// the pointer. The Hud scale is 2 so that a missing factor shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/look.h"
#include "gfx/recording.h"
#include "tests/ui/hud/character_desktop_rig.h"
#include "tests/ui/hud/graded_skill.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/character.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace {

using r6m::Box;
using r6m::CharacterButtons;
using r6m::CharacterView;
using r6test::BoxNear;
using r6test::GradedSkill;
using r6test::Quad;

constexpr float kS = 2;
constexpr float kDeskW = 1920, kDeskH = 1080;
// The default corner at scale 2 on 1920 x 1080: (24 s, (H - 398 s) / 2).
constexpr float kX = 48, kY = 142;

bool IsZeroBox(const Box& b) { return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0; }

class PcCharacter : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6m::gDesktopPoint = 1;
    r6test::AddPcCharacterArt(files);
    Create(kDeskH);
    hud.uiScale = kS;
    view.open = true;
    view.level = 57;
    view.exp = 1200;
    view.restExp = 800;
  }
  // Draws the window through its look choice, as the frame does.
  std::vector<Quad> Draw(float w = kDeskW, float h = kDeskH) {
    r6m::DrawCharacterWindow(hud, 0, shaders, w, h, view, buttons);
    return r6test::QuadsOf(EndFrame(), hud, shaders);
  }
  // A box in design units from the default corner.
  static Box At(float dx, float dy, float w, float h) {
    return Box{kX + dx * kS, kY + dy * kS, w * kS, h * kS};
  }
  static std::vector<Quad> With(const std::vector<Quad>& quads, const std::string& sprite) {
    return r6test::QuadsWith(quads, r6test::PcArtFile(sprite));
  }

  CharacterView view;
  CharacterButtons buttons;
};

std::set<std::string> Set(const std::set<std::string, std::less<>>& s) {
  return std::set<std::string>(s.begin(), s.end());
}

// What the layout is told for each view: the whole left-out and pressed
// sets and the texts that change with the view.
TEST_F(PcCharacter, TheLayoutStateFollowsTheView) {
  const std::set<std::string> always = {"passive_expanded_btn",
                                        "HTH_Minus",
                                        "INT_Minus",
                                        "STR_Minus",
                                        "DEX_Minus",
                                        "bravik_str_plus",
                                        "bravik_hp_plus",
                                        "bravik_move_plus",
                                        "bravik_immune_plus",
                                        "Face_Image",
                                        "Quest_Page"};
  const std::set<std::string> notPage0 = {
      "Skill_Page", "Emoticon_Page",  "Quest_Page",        "Tab_02",        "Tab_03",
      "Tab_04",     "Skill_TitleBar", "Emoticon_TitleBar", "Quest_TitleBar"};
  const std::set<std::string> plus = {"HTH_Plus", "INT_Plus", "STR_Plus", "DEX_Plus"};
  const std::set<std::string> switches = {"change_base_button", "change_conqueror_button"};
  auto join = [](std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
  };
  struct Case {
    const char* what;
    int32_t page, conquerorLevel;
    bool showConqueror;
    int32_t statPoints;
    bool hasHorse, horse;
    std::set<std::string> skipped, down;
    std::u32string level, exp, rest, points;
  };
  const Case cases[] = {
      {"base view without points or conqueror level",
       0,
       0,
       false,
       0,
       false,
       false,
       join({always,
             notPage0,
             plus,
             switches,
             {"bravik_info", "Skill_Group_Button_1", "Skill_Group_Button_2"}}),
       {"change_base_button"},
       U"57",
       U"1200",
       U"800",
       U"0"},
      {"conqueror asked for without a conqueror level: base view",
       0,
       0,
       true,
       3,
       false,
       false,
       join({always,
             notPage0,
             switches,
             {"bravik_info", "Skill_Group_Button_1", "Skill_Group_Button_2"}}),
       {"change_base_button"},
       U"57",
       U"1200",
       U"800",
       U"3"},
      {"conqueror view keeps the plus names though it shows no plus",
       0,
       4,
       true,
       3,
       false,
       false,
       join({always, notPage0, {"base_info", "Skill_Group_Button_1", "Skill_Group_Button_2"}}),
       {"change_conqueror_button"},
       U"4",
       U"90",
       U"0",
       U"2"},
      {"skills page with the horse group chosen",
       1,
       4,
       false,
       0,
       true,
       true,
       join({always,
             plus,
             {"Character_Page", "Emoticon_Page", "Tab_01", "Tab_03", "Tab_04", "Emoticon_TitleBar",
              "Quest_TitleBar", "bravik_info", "Active_Skill_Group_Name"}}),
       {"change_base_button", "Skill_Group_Button_2"},
       U"57",
       U"1200",
       U"800",
       U"0"},
      {"quest page: its page element stays out for the code's list",
       3,
       0,
       false,
       1,
       true,
       false,
       join({always,
             switches,
             {"Character_Page", "Skill_Page", "Emoticon_Page", "Tab_01", "Tab_02", "Tab_03",
              "Skill_TitleBar", "Emoticon_TitleBar", "bravik_info", "Active_Skill_Group_Name"}}),
       {"change_base_button", "Skill_Group_Button_1"},
       U"57",
       U"1200",
       U"800",
       U"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.page = c.page;
    view.conquerorLevel = c.conquerorLevel;
    view.showConqueror = c.showConqueror;
    view.statPoints = c.statPoints;
    view.conquerorExp = 90;
    view.conquerorNextExp = 60;  // behind: nothing left to go, not a negative
    view.conquerorPoints = 2;
    view.hasHorseGroup = c.hasHorse;
    view.horseGroup = c.horse;
    view.skillGroupName = U"Cuerpo";
    view.horseGroupName = U"Caballo";
    view.ht = 11, view.iq = 12, view.st = 13, view.dx = 14;
    view.conquerorStats = {21, 22, 23, 24};
    view.hp = U"1500";
    view.arrowDodge = U"7%";
    const r6m::LayoutState st = r6m::PcCharacterLayoutState(hud, view);
    EXPECT_EQ(Set(st.skipped), c.skipped);
    EXPECT_EQ(Set(st.down), c.down);
    EXPECT_TRUE(st.hidden.empty());
    EXPECT_EQ(st.texts.at("Level_Value"), c.level);
    EXPECT_EQ(st.texts.at("Exp_Value"), c.exp);
    EXPECT_EQ(st.texts.at("RestExp_Value"), c.rest);
    EXPECT_EQ(st.texts.at("Status_Plus_Value"), c.points);
    // Both stat views get their values whichever shows.
    EXPECT_EQ(st.texts.at("HTH_Value"), U"11");
    EXPECT_EQ(st.texts.at("DEX_Value"), U"14");
    EXPECT_EQ(st.texts.at("bravik_str_value"), U"21");
    EXPECT_EQ(st.texts.at("bravik_immune_value"), U"24");
    EXPECT_EQ(st.texts.at("HP_Value"), U"1500");
    EXPECT_EQ(st.texts.at("ER_Value"), U"7%");
    EXPECT_EQ(st.texts.count("Active_Skill_Group_Name"), c.hasHorse ? 0u : 1u);
    EXPECT_EQ(st.texts.count("Skill_Group_Button_2"), c.hasHorse ? 1u : 0u);
    if (c.hasHorse) {
      EXPECT_EQ(st.texts.at("Skill_Group_Button_2"), U"Caballo");
    }
  }
}

TEST_F(PcCharacter, TheSoloEmoteGridTakesThePartnerGridsX) {
  struct Case {
    const char* what;
    std::string lines;
    bool offset;
    float dx;
  };
  using r6test::LayoutLine;
  const Case cases[] = {
      {"both grids, the last of each name counts",
       LayoutLine(0, "SoloEmotionSlot", "grid_table", "90 0 1 1") +
           LayoutLine(0, "SoloEmotionSlot", "grid_table", "10 60 32 32") +
           LayoutLine(0, "DualEmotionSlot", "grid_table", "30 200 32 32"),
       true, 20},
      {"no partner grid", LayoutLine(0, "SoloEmotionSlot", "grid_table", "10 60 32 32"), false, 0},
      {"a partner grid left of the design origin",
       LayoutLine(0, "SoloEmotionSlot", "grid_table", "10 60 32 32") +
           LayoutLine(0, "DualEmotionSlot", "grid_table", "-5 200 32 32"),
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files["ui/pc/layouts/characterwindow.txt"] = r6test::Text(c.lines);
    Create(kDeskH);  // a new Hud reads the layout afresh
    const r6m::LayoutState st = r6m::PcCharacterLayoutState(hud, view);
    ASSERT_EQ(st.offsets.count("SoloEmotionSlot"), c.offset ? 1u : 0u);
    EXPECT_EQ(st.offsets.size(), c.offset ? 1u : 0u);
    if (c.offset) {
      EXPECT_FLOAT_EQ(st.offsets.at("SoloEmotionSlot").dx, c.dx);
      EXPECT_FLOAT_EQ(st.offsets.at("SoloEmotionSlot").dy, 0);
    }
  }
}

TEST_F(PcCharacter, TheWindowIsPlacedOnTheScreen) {
  struct Case {
    float x, y, scale, w, h;
    Box window;
  };
  const Case cases[] = {
      {-1, -1, 1, 1920, 1080, {24, 341, 253, 405}},
      {5000, 100, 1, 1920, 1080, {1667, 100, 253, 405}},
      {300, 5000, 1, 1920, 1080, {300, 675, 253, 405}},
      {-1, -1, 2, 1920, 1080, {48, 142, 506, 810}},
      // A screen smaller than the window keeps the corner on it.
      {-1, -1, 1, 200, 300, {0, 0, 253, 405}},
      {0, 0, 1, 1920, 1080, {0, 0, 253, 405}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.scale);
    hud.uiScale = c.scale;
    view.x = c.x;
    view.y = c.y;
    Draw(c.w, c.h);
    EXPECT_TRUE(BoxNear(buttons.window, c.window));
    // The layout is drawn at the window's corner.
    EXPECT_TRUE(BoxNear(buttons.tabs[0], Box{c.window.x + 6 * c.scale, c.window.y + 377 * c.scale,
                                             53 * c.scale, 27 * c.scale}));
  }
}

TEST_F(PcCharacter, OnlyTheShownPageIsDrawnAndPressable) {
  for (int32_t page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    view.page = page;
    view.statPoints = 2;
    view.skills = {GradedSkill(hud, 0, true)};
    view.supports = {{0, "pc/support", U"", false}};
    const std::vector<Quad> quads = Draw();
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(With(quads, "pc/tab" + std::to_string(k)).size(), k == page + 1 ? 1u : 0u) << k;
    }
    const float titleX = page == 0 ? 61 : 8, titleW = page == 0 ? 185 : 238;
    EXPECT_TRUE(BoxNear(buttons.titleBar, At(titleX, 7, titleW - 20, 23)));
    EXPECT_GT(buttons.close.w, 0);
    EXPECT_GE(buttons.close.x, kX + titleX * kS);
    EXPECT_TRUE(BoxNear(buttons.tabs[3], At(192, 377, 55, 27)));
    EXPECT_EQ(!IsZeroBox(buttons.statPlus[0]), page == 0);
    EXPECT_EQ(buttons.skillSlots.size(), page == 1 ? 1u : 0u);
    EXPECT_EQ(buttons.supportSlots.size(), page == 1 ? 1u : 0u);
    EXPECT_EQ(buttons.emoteSlots.empty(), page != 2);
    // The quest page's element is left out; the code's frame lies there instead.
    EXPECT_TRUE(With(quads, "pc/quest_page").empty());
  }
}

TEST_F(PcCharacter, TheShownStatViewsSwitchIsPressed) {
  struct Case {
    int32_t conquerorLevel;
    bool showConqueror;
    int32_t statPoints;
    bool pressedBase, pressedConqueror, plus;
  };
  const Case cases[] = {
      {0, true, 2, false, false, true},  // no conqueror level: no switches at all
      {3, false, 2, true, false, true},
      {3, true, 2, false, true, false},  // conqueror view: no stat plus, points or not
      {3, false, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.conquerorLevel << c.showConqueror << c.statPoints);
    view.conquerorLevel = c.conquerorLevel;
    view.showConqueror = c.showConqueror;
    view.statPoints = c.statPoints;
    const std::vector<Quad> quads = Draw();
    const Box base = At(190, 62, 24, 20), conqueror = At(218, 62, 24, 20);
    const std::vector<Quad> down = With(quads, "pc/switch_down");
    const std::vector<Quad> up = With(quads, "pc/switch_up");
    const bool switches = c.conquerorLevel >= 1;
    ASSERT_EQ(down.size() + up.size(), switches ? 2u : 0u);
    EXPECT_TRUE(BoxNear(buttons.basePage, switches ? base : Box{}));
    EXPECT_TRUE(BoxNear(buttons.conquerorPage, switches ? conqueror : Box{}));
    if (switches) {
      ASSERT_EQ(down.size(), 1u);
      EXPECT_TRUE(BoxNear(down[0].box, c.pressedBase ? base : conqueror));
    }
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(
          BoxNear(buttons.statPlus[i], c.plus ? At(94, 130 + 23 * float(i), 14, 14) : Box{}))
          << i;
    }
    // The plus pictures lie in the base stats, left out with them.
    EXPECT_EQ(With(quads, "pc/plus").size(), c.plus ? 4u : 0u);
    // Minus buttons and the conqueror plus buttons are never drawn.
    EXPECT_TRUE(With(quads, "pc/minus").empty());
    EXPECT_TRUE(With(quads, "pc/face_image").empty());
  }
}

// Row l takes slots l + 1, l + 21 and l + 41; the grade picks the bright one.
TEST_F(PcCharacter, SkillRowsTakeTheirSlotsFromTheThreeGradeGrids) {
  view.page = 1;
  view.skills = {GradedSkill(hud, 0, true), GradedSkill(hud, 1, false), GradedSkill(hud, 3, true),
                 GradedSkill(hud, 2, true)};
  view.skills[1].cooldown = 0.5f;
  view.skills[1].cooldownLeft = 2.95f;
  view.skills[2].active = true;
  view.selectedSkill = 1;
  const std::vector<Quad> quads = Draw();
  // Row 3's first-grade slot is missing from the layout.
  const Box slot0 = At(17, 66, 32, 32);
  auto cell = [&](int l, int m) {
    return Box{slot0.x + 37 * kS * float(m), slot0.y + 36 * kS * float(l), 32 * kS, 32 * kS};
  };
  ASSERT_EQ(buttons.skillSlots.size(), 4u);
  EXPECT_TRUE(BoxNear(buttons.skillSlots[0], cell(0, 0)));
  EXPECT_TRUE(BoxNear(buttons.skillSlots[1], cell(1, 1)));
  EXPECT_TRUE(BoxNear(buttons.skillSlots[2], cell(2, 2)));  // perfect shows the third
  EXPECT_TRUE(BoxNear(buttons.skillSlots[3], cell(3, 2)));
  // Every drawn grade picture: bright in the active column, dim elsewhere.
  for (int l = 0; l < 4; ++l) {
    const int bright = std::min(view.skills[size_t(l)].grade, 2);
    for (int m = 0; m < 3; ++m) {
      SCOPED_TRACE(testing::Message() << "row " << l << " column " << m);
      int found = 0;
      for (const Quad& q : quads) {
        if (q.picture.rfind("grade", 0) != 0 || !BoxNear(q.box, cell(l, m))) continue;
        ++found;
        EXPECT_EQ(q.picture, "grade" + std::to_string(m));
        EXPECT_FLOAT_EQ(q.alpha, m == bright ? 1 : 0.35f);
      }
      EXPECT_EQ(found, l == 3 && m == 0 ? 0 : 1);
    }
  }
  // Raise boxes: one per row, zero where the row cannot raise or has no first column.
  ASSERT_EQ(buttons.skillPlus.size(), 4u);
  EXPECT_TRUE(
      BoxNear(buttons.skillPlus[0], Box{cell(0, 0).x + 19 * kS, cell(0, 0).y, 14 * kS, 14 * kS}));
  EXPECT_TRUE(IsZeroBox(buttons.skillPlus[1]));
  EXPECT_TRUE(
      BoxNear(buttons.skillPlus[2], Box{cell(2, 0).x + 19 * kS, cell(2, 0).y, 14 * kS, 14 * kS}));
  EXPECT_TRUE(IsZeroBox(buttons.skillPlus[3]));
  EXPECT_EQ(With(quads, "game/windows/btn_plus_up").size(), 2u);
  // The stays-on skill's effect covers its bright slot only.
  const std::vector<Quad> effect = With(quads, "effect");
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_TRUE(BoxNear(effect[0].box, cell(2, 2)));
}

// The stays-on effect's frames may share a sheet: each draws its own piece.
TEST_F(PcCharacter, TheActiveEffectDrawsItsFramesPieceOfTheSheet) {
  for (int f = 0; f < 13; ++f) {
    char name[40];
    std::snprintf(name, sizeof name, "public/slotactiveeffect/%02d", f);
    r6m::Hud::Sprite& sprite = hud.classicSprites.at(name);
    sprite.uMin = 0.25f, sprite.vMin = 0.5f, sprite.uMax = 0.75f, sprite.vMax = 1;
  }
  view.page = 1;
  view.skills = {GradedSkill(hud, 0, true)};
  view.skills[0].active = true;
  const std::vector<Quad> effect = With(Draw(), "effect");
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_FLOAT_EQ(effect[0].uv[0], 0.25f);
  EXPECT_FLOAT_EQ(effect[0].uv[1], 0.5f);
  EXPECT_FLOAT_EQ(effect[0].uv[2], 0.75f);
  EXPECT_FLOAT_EQ(effect[0].uv[3], 1);
}

// Entry l of the skill slots is row l for the presses and the hover tip: a
// row whose shown slot is missing from the layout keeps its place with a
// zero box instead of handing its place to the next row.
TEST_F(PcCharacter, ARowWithoutItsShownSlotKeepsItsPlace) {
  files["ui/pc/layouts/characterwindow.txt"] = r6test::Text(r6test::PcCharacterLayout(3, 1));
  Create(kDeskH);
  hud.uiScale = kS;
  view.page = 1;
  view.skills = {GradedSkill(hud, 0, true), GradedSkill(hud, 0, true), GradedSkill(hud, 1, true)};
  const std::vector<Quad> quads = Draw();
  const Box slot0 = At(17, 66, 32, 32);
  ASSERT_EQ(buttons.skillSlots.size(), 3u);
  EXPECT_TRUE(BoxNear(buttons.skillSlots[0], slot0));
  EXPECT_TRUE(IsZeroBox(buttons.skillSlots[1]));
  EXPECT_TRUE(BoxNear(buttons.skillSlots[2],
                      Box{slot0.x + 37 * kS, slot0.y + 72 * kS, 32 * kS, 32 * kS}));
  // Its other columns are still drawn, dimmed.
  int dim = 0;
  for (const Quad& q : quads) dim += q.alpha < 1 && q.picture.rfind("grade", 0) == 0 ? 1 : 0;
  EXPECT_EQ(dim, 2 + 2 + 2);
  ASSERT_EQ(buttons.skillPlus.size(), 3u);
  EXPECT_TRUE(IsZeroBox(buttons.skillPlus[1]));
}

// A cooling skill: the shade covers the part still to run inside a 1-unit
// inset, and the seconds left turn gold below 3.
TEST_F(PcCharacter, ACoolingSkillShadesItsSlotAndCountsDown) {
  struct Case {
    float cooldown, left;
    bool gold, text;
  };
  const Case cases[] = {
      {0.25f, 2.95f, true, true}, {1, 0.01f, true, true}, {0.5f, 3, false, true},
      {0.5f, 120, false, true},   {0, 0, false, false},
  };
  view.page = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cooldown << " " << c.left);
    view.skills = {GradedSkill(hud, 1, false)};
    view.skills[0].level.clear();
    view.skills[0].cooldown = c.cooldown;
    view.skills[0].cooldownLeft = c.left;
    r6m::DrawCharacterWindow(hud, 0, shaders, kDeskW, kDeskH, view, buttons);
    const r6gfx::rec::Frame& f = EndFrame();
    const Box cell = At(17 + 37, 66, 32, 32);  // the bright second column
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::set<uint32_t> colours;
    for (const r6gfx::rec::Draw& d : f.draws) {
      for (uint32_t k = 0; k < d.numVertices; ++k) {
        const float px = d.attribute(k, r6gfx::Attrib::Position, 0);
        const float py = d.attribute(k, r6gfx::Attrib::Position, 1);
        if (d.program.idx == shaders.shapesProgram.idx) {
          x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px),
          y1 = std::max(y1, py);
        } else if (d.program.idx == shaders.textProgram.idx && px >= cell.x &&
                   px <= cell.x + cell.w && py >= cell.y && py <= cell.y + cell.h) {
          uint32_t rgb = 0;
          for (uint8_t ch = 0; ch < 3; ++ch) {
            rgb = rgb << 8 |
                  uint32_t(std::lround(d.attribute(k, r6gfx::Attrib::Color0, ch) * 255));
          }
          colours.insert(rgb);
        }
      }
    }
    if (c.cooldown > 0) {
      const float h = (32 - 2) * kS * c.cooldown;
      EXPECT_NEAR(x0, cell.x + kS, 0.5f);
      EXPECT_NEAR(x1, cell.x + cell.w - kS, 0.5f);
      EXPECT_NEAR(y0, cell.y + cell.h - kS - h, 0.5f);
      EXPECT_NEAR(y1, cell.y + cell.h - kS, 0.5f);
    } else {
      EXPECT_GT(x0, x1);  // no shape at all
    }
    EXPECT_EQ(colours.count(0xFFD75A), c.gold ? 1u : 0u);
    // Glyphs in the slot: the count alone, the level label being empty.
    EXPECT_EQ(colours.count(0xFFFFFF), c.text && !c.gold ? 1u : 0u);
  }
}

TEST_F(PcCharacter, SupportCellsAndEmotesFillTheirSlots) {
  view.page = 1;
  view.supports = {
      {1, "pc/support", U"3", false}, {6, "pc/support", U"", true}, {9, "pc/support", U"1", false}};
  std::vector<Quad> quads = Draw();
  const Box etc = At(18, 245, 32, 32);
  ASSERT_EQ(buttons.supportSlots.size(), 3u);
  EXPECT_TRUE(BoxNear(buttons.supportSlots[0], {etc.x + 37 * kS, etc.y, 32 * kS, 32 * kS}));
  EXPECT_TRUE(BoxNear(buttons.supportSlots[1], {etc.x, etc.y + 36 * kS, 32 * kS, 32 * kS}));
  EXPECT_TRUE(IsZeroBox(buttons.supportSlots[2]));  // cell 9 has no slot: recorded, not drawn
  EXPECT_EQ(With(quads, "pc/support").size(), 2u);
  EXPECT_EQ(With(quads, "effect").size(), 1u);

  view.page = 2;
  quads = Draw();
  // Solo emote id k sits in cell k - 1 of the solo grid, moved onto the
  // partner grid's x; partner id 51 + k in cell k.
  const std::vector<int32_t> ids = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 51, 52, 53};
  EXPECT_EQ(buttons.emoteIds, ids);
  ASSERT_EQ(buttons.emoteSlots.size(), ids.size());
  EXPECT_TRUE(BoxNear(buttons.emoteSlots[0], At(30, 60, 32, 32)));
  EXPECT_TRUE(BoxNear(buttons.emoteSlots[17], At(30 + 5 * 32, 60 + 2 * 32, 32, 32)));
  EXPECT_TRUE(BoxNear(buttons.emoteSlots[18], At(30, 200, 32, 32)));
  EXPECT_TRUE(BoxNear(buttons.emoteSlots[20], At(30 + 2 * 32, 200, 32, 32)));
  const std::vector<Quad> slap = With(quads, "game/windows/emotion_slap");
  ASSERT_EQ(slap.size(), 1u);
  EXPECT_TRUE(BoxNear(slap[0].box, buttons.emoteSlots[20]));
}

// The first control offered under the pointer keeps the tip: tabs before the
// page, the page's controls in their order.
TEST_F(PcCharacter, TheFirstTipUnderThePointerWins) {
  struct Case {
    const char* what;
    float px, py;  // design units from the corner
    bool conqueror;
    int32_t statPoints;
    std::u32string first;
    Box box;  // design units
  };
  const Case cases[] = {
      {"level and experience overlap: the level's", 45, 70, false, 0, U"Nivel", {12, 61, 40, 30}},
      {"the same spot in the conqueror view",
       45,
       70,
       true,
       0,
       U"Nivel de conquistador",
       {12, 61, 40, 30}},
      {"experience alone", 60, 70, false, 0, U"EXP", {40, 61, 80, 30}},
      {"a tab over the arrow dodge's image", 10, 380, false, 0, U"Personaje", {6, 377, 53, 27}},
      {"the arrow dodge's image beside the tab",
       2,
       372,
       false,
       0,
       U"Probabilidad de evitar flechas",
       {0, 370, 60, 30}},
      {"a plus with points", 100, 135, false, 2, U"Vitalidad", {94, 130, 14, 14}},
      {"a plus without points: its box is there, no tip", 100, 135, false, 0, U"", {}},
      {"a plus in the conqueror view: no tip", 100, 135, true, 2, U"", {}},
      {"the name's slot: title in its colour, then the rank",
       160,
       40,
       false,
       0,
       U"Noble",
       {150, 34, 90, 18}},
      {"the level's right edge is outside it", 52, 70, false, 0, U"EXP", {40, 61, 80, 30}},
      {"the bottom edge is outside", 30, 91, false, 0, U"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.conquerorLevel = c.conqueror ? 2 : 0;
    view.showConqueror = c.conqueror;
    view.statPoints = c.statPoints;
    view.alignmentTitle = U"Noble";
    view.alignmentColour = 0x7FB2FF;
    view.alignment = 120;
    hud.pointerX = kX + c.px * kS;
    hud.pointerY = kY + c.py * kS;
    Draw();
    if (c.first.empty()) {
      EXPECT_TRUE(IsZeroBox(buttons.tooltipBox));
      EXPECT_TRUE(buttons.tooltipLines.empty());
      continue;
    }
    EXPECT_TRUE(BoxNear(buttons.tooltipBox, At(c.box.x, c.box.y, c.box.w, c.box.h)));
    ASSERT_FALSE(buttons.tooltipLines.empty());
    EXPECT_EQ(buttons.tooltipLines[0].first, c.first);
    if (c.first == U"Noble") {
      ASSERT_EQ(buttons.tooltipLines.size(), 2u);
      EXPECT_EQ(buttons.tooltipLines[0].second, 0x7FB2FFu);
      EXPECT_EQ(buttons.tooltipLines[1].first, U"Rango 120");
      EXPECT_EQ(buttons.tooltipLines[1].second, 0xFFFFFFu);
    } else {
      EXPECT_EQ(buttons.tooltipLines.size(), 1u);
    }
  }
}

TEST_F(PcCharacter, QuestPageFramesTheListAndScrollsIt) {
  view.page = 3;
  for (int i = 0; i < 30; ++i) {
    CharacterView::Quest q;
    q.title = U"Misión";
    q.time = U"Sin límite";
    q.index = i;
    view.quests.push_back(q);
  }
  r6m::BuildQuestRows(view, {r6m::kDefaultQuestCategory});
  view.questScroll = 1000;
  Draw();
  // The rows lie in the frame's inner area, 15 units in from the corner.
  EXPECT_TRUE(BoxNear(buttons.questList, At(15, 36, 222, 330)));
  ASSERT_GE(buttons.questMaxScroll, 1);
  EXPECT_GT(buttons.questUp.w, 0);
  EXPECT_GT(buttons.questDown.w, 0);
  // The bar stands at the window's x + 225 units.
  EXPECT_NEAR(buttons.questUp.x, kX + 225 * kS, 1e-3);
  EXPECT_LT(buttons.questUp.y, buttons.questDown.y);

  view.quests.resize(1);
  r6m::BuildQuestRows(view, {r6m::kDefaultQuestCategory});
  Draw();
  EXPECT_EQ(buttons.questMaxScroll, 0);
  EXPECT_TRUE(IsZeroBox(buttons.questUp));
}

// Without the layout, or on a screen that is not desktop-scaled, the window
// keeps its other looks.
TEST_F(PcCharacter, TheDesktopLookNeedsTheLayoutAndADesktopScreen) {
  Draw();
  EXPECT_TRUE(BoxNear(buttons.window, At(0, 0, 253, 405)));
  r6m::gDesktopPoint = 0;
  Draw();
  EXPECT_FALSE(BoxNear(buttons.window, At(0, 0, 253, 405)));
  r6m::gDesktopPoint = 1;
  files.erase("ui/pc/layouts/characterwindow.txt");
  Create(kDeskH);
  hud.uiScale = kS;
  Draw();
  EXPECT_FALSE(BoxNear(buttons.window, At(0, 0, 253, 405)));
}

}  // namespace
