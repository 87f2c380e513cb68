// The character window's kit look on the recording renderer: where the
// window stands, the boxes each page writes and those it leaves empty, the
// conqueror switch, the stat and skill plus buttons, the emote sections
// without gaps, the skill and support grids, the EXP line, and the queues
// left empty at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/look.h"
#include "gfx/recording.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/character.h"
#include "ui/kit/translation.h"

namespace {

using r6m::Box;
using r6m::CharacterButtons;
using r6m::CharacterView;
using r6test::BoxNear;
using r6test::FindText;
using r6test::TextRun;

// The same number goes to the draw call and to the readers of text and shapes, which must look in
// the view that was drawn to.
constexpr uint16_t kKitView = 2;
constexpr float kWidth = 1280, kHeight = 804;  // a unit of 2 pixels
// Pixels per design unit: 804 / 402 = 2. Expected boxes are written in units and multiplied by
// this, so it holds only for draws at the default screen height.
constexpr float kA = kHeight / 402;
// These are compared with the colour of a text run as red, green and blue, without alpha.
constexpr uint32_t kCream = 0xFFF1D6, kGold = 0xF3D58A, kDim = 0xB9A582, kBlue = 0x7FC8FF;
constexpr uint32_t kMuted = 0xC9BC9C;

// Decimal digits and the minus sign are ASCII, so widening each char gives the right code point.
std::u32string Digits(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// The comparison is exact because an unwritten box is expected to hold plain zeros. A box at the
// origin with a size does not count as empty.
bool EmptyBox(const Box& b) { return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0; }

// Every picture of the look, so that a test can tell them apart by name.
const char* const kPictures[] = {
    "char_tab", "char_tab_active", "char_tab_icon_status", "char_tab_icon_skills",
    "char_tab_icon_emotes", "char_tab_icon_quests", "win_panel", "win_title_bar",
    "win_title_ornament", "win_close", "win_panel_thin", "char_portrait_frame", "target_level",
    "char_exp_frame", "char_exp_fill", "char_subtab", "char_subtab_active",
    "char_points_plate", "char_points_plate_glow", "char_stat_row", "stat_icon_vit",
    "stat_icon_int", "stat_icon_str", "stat_icon_dex", "win_value_plate", "char_plus",
    "char_plus_disabled", "char_separator", "char_minor_row", "char_skill_slot",
    "char_grade_normal", "char_grade_master", "char_grade_grand", "char_grade_perfect",
    "char_section_header", "win_cell", "char_emote_slot"};

// A test picks its art first, by calling AddArt or leaving it out, then calls Create, changes the
// view and draws. The drawing fills the button boxes and a recorded frame, and Quads and Texts
// read the frame back. The boxes tell where things should be, the frame what was really drawn
// there.
class KitCharacter : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    view.open = true;
    view.name = U"Arwen";
    view.level = 42;
    // Four different values, none of them equal to the level, let a test tell by its text which
    // stat stands in a row.
    view.ht = 101, view.iq = 102, view.st = 103, view.dx = 104;
  }
  void AddArt() {
    // Plain 8 by 8 pictures are enough here, since the tests look at the name, box and texture
    // range of a quad and not at its pixels.
    for (const char* name : kPictures) {
      files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(8, 8);
    }
    files["ui/mobile/face_warrior.png"] = r6test::SolidPng(8, 8);
    files["ui/client/sheet.png"] = r6test::SolidPng(8, 8);
  }
  void AddSprite(const std::string& name) {
    // All added sprites share one picture, so a search for "sheet.png" finds each of them and the
    // order of drawing tells them apart.
    hud.classicSprites[name] = {"sheet.png", 0, 0, 1, 1, 32, 32};
  }
  // A design box of the window at the stored corner.
  Box At(float dx, float dy, float w, float h) const {
    // The offsets count from the window the last draw stored, so this needs a draw before it. With
    // the window at (16, 10), the design box (4, 4, 250, 32) becomes (24, 18, 500, 64).
    return Box{buttons.window.x + dx * kA, buttons.window.y + dy * kA, w * kA, h * kA};
  }
  const r6gfx::rec::Frame& Draw(float w = kWidth, float h = kHeight) {
    // The reset comes before each draw because a page writes only some of the boxes. Without it,
    // boxes of the page drawn before would remain and look as if this one had written them.
    r6m::ResetCharacterButtons(buttons);
    r6m::DrawKitCharacter(hud, kKitView, shaders, w, h, view, buttons);
    return EndFrame();
  }
  std::vector<r6test::Quad> Quads(const r6gfx::rec::Frame& f) {
    return r6test::QuadsOf(f, hud, shaders);
  }
  std::vector<TextRun> Texts(const r6gfx::rec::Frame& f) {
    return r6test::TextsOf(f, hud, shaders, kKitView);
  }
  static CharacterView::Skill Skill(bool canRaise, int grade = 0) {
    CharacterView::Skill s;
    s.canRaise = canRaise;
    s.grade = grade;
    s.level = U"M3";
    return s;
  }

  CharacterView view;
  CharacterButtons buttons;
};

TEST_F(KitCharacter, TheWindowStandsAtItsDefaultOrStoredPlaceKeptOnTheScreen) {
  struct Case {
    const char* what;
    float x, y, screenW, screenH, point;
    Box window;
  };
  // The scale of the narrow-screen case, about 1.74. The window would be 352 * 1.74, or about 613
  // pixels, wide on a screen of 600, so it starts at 0 and runs over the right edge, while its
  // height of about 683 is still centred in 700.
  const float a = 700.0f / 402;
  // A coordinate of -1 asks for the default place, and each axis decides for itself. By default
  // the window stands 8 units from the left and is centred in height: (804 - 784) / 2 = 10. Pushed
  // back from 5000, it ends at 568 + 704 = 1272, which is 8 pixels short of the edge, but it
  // touches the bottom at 20 + 784 = 804.
  const Case cases[] = {
      {"default place", -1, -1, 1280, 804, 0, {16, 10, 704, 784}},
      {"stored place", 300, 5, 1280, 804, 0, {300, 5, 704, 784}},
      {"x stored, y default", 300, -1, 1280, 804, 0, {300, 10, 704, 784}},
      {"pushed back, 4 units short of the right edge", 5000, 5000, 1280, 804, 0,
       {1280 - 712, 20, 704, 784}},
      {"a screen narrower than the window", -1, -1, 600, 700, 0,
       {0, (700 - 392 * a) / 2, 352 * a, 392 * a}},
      {"desktop points below 1 count as 1", -1, -1, 1280, 804, 0.5f, {8, 206, 352, 392}},
      {"desktop points: a window taller than the screen starts at the top", -1, -1, 1280, 600,
       2, {16, 0, 704, 784}},
  };
  for (const Case& c : cases) {
    // The desktop point is a global that outlives a draw, so each case sets it. With 0 the scale
    // comes from the screen height; otherwise the point sets the unit, so 2 gives a window of 704
    // by 784 even on a screen only 600 high.
    r6m::gDesktopPoint = c.point;
    view.x = c.x, view.y = c.y;
    Draw(c.screenW, c.screenH);
    EXPECT_TRUE(BoxNear(buttons.window, c.window)) << c.what;
  }
}

// A missing picture draws nothing but every control keeps its box.
TEST_F(KitCharacter, WithoutArtEveryControlKeepsItsBox) {
  // AddArt is left out on purpose, and "skill/none" has no sprite either, so no page may record a
  // single textured quad.
  Create(kHeight);
  view.statPoints = 2;
  view.conquerorLevel = 1;
  view.hasHorseGroup = true;
  view.skills = {Skill(true), Skill(false)};
  view.supports = {{0, "skill/none", U"", false}};
  for (int page : {0, 1, 2, 3}) {
    view.page = page;
    const r6gfx::rec::Frame& f = Draw();
    EXPECT_TRUE(Quads(f).empty()) << page;
    // The tabs stand in a column to the right of the panel, 40 units apart and 36 high.
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(BoxNear(buttons.tabs[size_t(k)], At(288, 48 + 40 * float(k), 64, 36))) << k;
    }
    EXPECT_TRUE(BoxNear(buttons.titleBar, At(4, 4, 250, 32)));
    EXPECT_TRUE(BoxNear(buttons.close, At(258, 2, 36, 36)));
  }
  view.page = 0;
  Draw();
  for (int j = 0; j < 4; ++j) {
    // The plus boxes are as high as the step between rows, 36 units, so they touch without
    // overlapping.
    EXPECT_TRUE(BoxNear(buttons.statPlus[size_t(j)], At(226, 144 + 36 * float(j), 36, 36)));
  }
  EXPECT_TRUE(BoxNear(buttons.basePage, At(18, 108, 64, 28)));
  EXPECT_TRUE(BoxNear(buttons.conquerorPage, At(84, 108, 64, 28)));
  view.page = 1;
  Draw();
  EXPECT_TRUE(BoxNear(buttons.groupTabs[0], At(24, 46, 120, 30)));
  EXPECT_TRUE(BoxNear(buttons.groupTabs[1], At(152, 46, 120, 30)));
  // There is one entry for each drawn skill, whether or not it can be raised, so that an index
  // means the same skill here and in the slots. A skill that cannot be raised has an empty box.
  ASSERT_EQ(buttons.skillPlus.size(), 2u);
  EXPECT_FALSE(EmptyBox(buttons.skillPlus[0]));
  EXPECT_EQ(buttons.skillSlots.size(), 2u);
  EXPECT_EQ(buttons.supportSlots.size(), 1u);
  view.page = 2;
  Draw();
  EXPECT_EQ(buttons.emoteSlots.size(), 21u);
}

// Each page writes its own members; the others stay as the reset left them.
TEST_F(KitCharacter, EachPageWritesOnlyItsOwnBoxes) {
  AddArt();
  Create(kHeight);
  view.statPoints = 3;
  view.conquerorLevel = 2;
  view.hasHorseGroup = true;
  view.skills = {Skill(true)};
  view.supports = {{4, "skill/none", U"1", false}};
  struct Case {
    int page;
    bool sheet, skills, emotes, quests;
    const char* title;
  };
  // A page number outside 0 to 3 still draws the quest body, but the title wraps around the four
  // names: 9 gives the second and -1 the last. Titles are expected as their keys, since this test
  // sets no interface strings.
  const Case cases[] = {
      {0, true, false, false, false, "CHARACTER_MAIN"},
      {1, false, true, false, false, "CHARACTER_SKILL"},
      {2, false, false, true, false, "CHARACTER_ACTION"},
      {3, false, false, false, true, "CHARACTER_QUEST"},
      {9, false, false, false, true, "CHARACTER_SKILL"},  // 9 mod 4
      {-1, false, false, false, true, "CHARACTER_QUEST"},
  };
  for (const Case& c : cases) {
    view.page = c.page;
    const r6gfx::rec::Frame& f = Draw();
    const std::string what = "page " + std::to_string(c.page);
    EXPECT_EQ(!EmptyBox(buttons.statPlus[0]), c.sheet) << what;
    EXPECT_EQ(!EmptyBox(buttons.basePage), c.sheet) << what;
    EXPECT_EQ(!EmptyBox(buttons.conquerorPage), c.sheet) << what;
    EXPECT_EQ(!EmptyBox(buttons.groupTabs[0]), c.skills) << what;
    // The lists are checked by size, because after the reset they must be empty on the pages that
    // do not fill them.
    EXPECT_EQ(buttons.skillPlus.size(), c.skills ? 1u : 0u) << what;
    EXPECT_EQ(buttons.skillSlots.size(), c.skills ? 1u : 0u) << what;
    EXPECT_EQ(buttons.supportSlots.size(), c.skills ? 1u : 0u) << what;
    EXPECT_EQ(buttons.emoteSlots.size(), c.emotes ? 21u : 0u) << what;
    EXPECT_EQ(buttons.emoteIds.size(), c.emotes ? 21u : 0u) << what;
    if (c.quests) {
      EXPECT_TRUE(BoxNear(buttons.questList, At(18, 46, 264, 329))) << what;
      // A row step of 44 units is 88 pixels here. On the other pages it has to stay 0.
      EXPECT_FLOAT_EQ(buttons.questRowStep, 44 * kA) << what;
    } else {
      EXPECT_TRUE(EmptyBox(buttons.questList)) << what;
      EXPECT_EQ(buttons.questRowStep, 0) << what;
    }
    // Never written by this look.
    EXPECT_TRUE(EmptyBox(buttons.tooltipBox) && buttons.tooltipLines.empty()) << what;
    EXPECT_TRUE(EmptyBox(buttons.detailsToggle) && EmptyBox(buttons.detailsBoard)) << what;
    const std::vector<TextRun> texts = Texts(f);
    // The key is plain ASCII, so its chars widen directly into the text to look for.
    const TextRun* title = FindText(texts, std::u32string(c.title, c.title + strlen(c.title)));
    ASSERT_TRUE(title) << what;
    EXPECT_EQ(title->font, 2);
    EXPECT_EQ(title->colour, kCream);
    // The current page's tab is raised; a page beyond the tabs raises none.
    const auto raised = r6test::QuadsWith(Quads(f), "ui/hud/char_tab_active");
    if (c.page >= 0 && c.page < 4) {
      ASSERT_EQ(raised.size(), 1u) << what;
      EXPECT_TRUE(BoxNear(raised[0].box, buttons.tabs[size_t(c.page)])) << what;
    } else {
      EXPECT_TRUE(raised.empty()) << what;
    }
  }
}

// The conqueror stats show only with a conqueror level of 1 or more and the
// switch set; the switch itself exists only with that level.
TEST_F(KitCharacter, ConquerorSwitchRules) {
  AddArt();
  Create(kHeight);
  // The two kinds of points differ, 0 against 4, so the plus boxes show which of them the window
  // went by.
  view.statPoints = 0;
  view.conquerorPoints = 4;
  view.conquerorStats = {11, 12, 13, 14};
  struct Case {
    int32_t level;
    bool show;
    bool switchShown, conqueror;
  };
  // The first three cases have no conqueror level, and the wish to show its stats must then be
  // ignored, for a negative level as well as for 0.
  const Case cases[] = {
      {0, false, false, false}, {0, true, false, false}, {-2, true, false, false},
      {1, false, true, false},  {1, true, true, true},   {30, true, true, true},
  };
  for (const Case& c : cases) {
    view.conquerorLevel = c.level;
    view.showConqueror = c.show;
    const std::string what = std::to_string(c.level) + (c.show ? " shown" : " hidden");
    const r6gfx::rec::Frame& f = Draw();
    const std::vector<TextRun> texts = Texts(f);
    EXPECT_EQ(!EmptyBox(buttons.basePage), c.switchShown) << what;
    EXPECT_EQ(!EmptyBox(buttons.conquerorPage), c.switchShown) << what;
    EXPECT_EQ(FindText(texts, U"Puntos disponibles") != nullptr, !c.switchShown) << what;
    // Points: the conqueror's while its stats show, else the (zero) stat points.
    for (const Box& plus : buttons.statPlus) EXPECT_EQ(!EmptyBox(plus), c.conqueror) << what;
    // The first row differs in more than its number: STR leads the conqueror stats and VIT the
    // base ones, so the label alone tells which set is drawn.
    const TextRun* first = FindText(texts, c.conqueror ? U"STR" : U"VIT");
    ASSERT_TRUE(first) << what;
    EXPECT_EQ(first->colour, c.conqueror ? kBlue : kGold) << what;
    EXPECT_TRUE(FindText(texts, c.conqueror ? U"11" : U"101")) << what;
    // The badge: the conqueror level while its stats show, else the level.
    const TextRun* badge = FindText(texts, c.conqueror ? Digits(c.level) : U"42");
    ASSERT_TRUE(badge) << what;
    EXPECT_EQ(badge->colour, c.conqueror ? kBlue : kCream) << what;
    EXPECT_EQ(badge->font, 8) << what;
    // Without the switch there are no "Base" and "Campeón" labels, and the lookups below would
    // follow a null pointer.
    if (!c.switchShown) continue;
    const auto active = r6test::QuadsWith(Quads(f), "ui/hud/char_subtab_active");
    ASSERT_EQ(active.size(), 1u) << what;
    EXPECT_TRUE(BoxNear(active[0].box, c.conqueror ? buttons.conquerorPage : buttons.basePage));
    EXPECT_EQ(FindText(texts, U"Base")->colour, c.conqueror ? kDim : kCream) << what;
    EXPECT_EQ(FindText(texts, U"Campe\u00f3n")->colour, c.conqueror ? kBlue : kDim) << what;
  }
}

TEST_F(KitCharacter, PlusButtonsFollowThePointsToSpend) {
  AddArt();
  Create(kHeight);
  // Negative points behave like none. One point is the smallest number that makes the buttons
  // live.
  for (int32_t points : {-3, 0, 1, 7}) {
    view.statPoints = points;
    const r6gfx::rec::Frame& f = Draw();
    const auto quads = Quads(f);
    // The live and the grey picture are counted apart, and in each case one of them must be
    // missing entirely, so a grey button drawn under a live one would fail.
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/char_plus").size(), points >= 1 ? 4u : 0u);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/char_plus_disabled").size(),
              points >= 1 ? 0u : 4u);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/char_points_plate_glow").empty(), points <= 0);
    for (int j = 0; j < 4; ++j) {
      // Without points the grey buttons are drawn but get no box.
      const Box want = points > 0 ? At(226, 144 + 36 * float(j), 36, 36) : Box{};
      EXPECT_TRUE(BoxNear(buttons.statPlus[size_t(j)], want)) << points << " row " << j;
    }
  }
}

// The second section follows the first's rows; numbers without a picture
// leave no gap, so the three shared emotes fill the first cells.
TEST_F(KitCharacter, EmoteSectionsCompactTheirCells) {
  AddArt();
  Create(kHeight);
  // One sprite is taken from each section: "sad" is the sixth of the own emotes and "slap" the
  // last of the shared ones.
  AddSprite("icon/action/sad");
  AddSprite("game/windows/emotion_slap");
  view.page = 2;
  const r6gfx::rec::Frame& f = Draw();
  std::vector<int32_t> ids;
  // Own emotes are numbered 1 to 18 and shared ones 51 to 53. The numbers between have no cells,
  // so a caller must map a slot through emoteIds and not count on the slot's index.
  for (int32_t n = 1; n <= 18; ++n) ids.push_back(n);
  ids.insert(ids.end(), {51, 52, 53});
  EXPECT_EQ(buttons.emoteIds, ids);
  ASSERT_EQ(buttons.emoteSlots.size(), 21u);
  // Six cells fill a row, each 40 units wide with a gap of 3. Cell 7 stands in the second column
  // of the second row, at (22 + 43, 74 + 43) = (65, 117).
  for (size_t b = 0; b < 18; ++b) {
    EXPECT_TRUE(BoxNear(buttons.emoteSlots[b],
                        At(22 + 43 * float(b % 6), 74 + 43 * float(b / 6), 40, 40)))
        << b;
  }
  // The first header's top at 46, 28 units down to its cells, three rows of 43 and a gap of 8 put
  // the second header at 211. Its own cells begin 28 lower, at 239.
  const float second = 46 + 28 + 43 * 3 + 8;
  for (size_t b = 0; b < 3; ++b) {
    EXPECT_TRUE(BoxNear(buttons.emoteSlots[18 + b], At(22 + 43 * float(b), second + 28, 40, 40)))
        << b;
  }
  const auto quads = Quads(f);
  const auto headers = r6test::QuadsWith(quads, "ui/hud/char_section_header");
  ASSERT_FALSE(headers.empty());
  // The second header is drawn after the first, so the last header quad belongs to it.
  EXPECT_FLOAT_EQ(headers.back().box.y, At(0, second, 0, 0).y);
  // The emote pictures sit 6 units inside their cells.
  const auto sprites = r6test::QuadsWith(quads, "sheet.png");
  // All 21 emotes have slots, but only the two with sprites draw a picture.
  ASSERT_EQ(sprites.size(), 2u);
  const Box sad = buttons.emoteSlots[5], slap = buttons.emoteSlots[20];
  EXPECT_TRUE(BoxNear(sprites[0].box, {sad.x + 6 * kA, sad.y + 6 * kA, 28 * kA, 28 * kA}));
  EXPECT_TRUE(BoxNear(sprites[1].box, {slap.x + 6 * kA, slap.y + 6 * kA, 28 * kA, 28 * kA}));
  const std::vector<TextRun> texts = Texts(f);
  ASSERT_TRUE(FindText(texts, U"CHARACTER_NORMAL_ACTION"));
  ASSERT_TRUE(FindText(texts, U"CHARACTER_MUTUAL_ACTION"));
}

TEST_F(KitCharacter, SkillRowsShrinkPastSixAndStopAtEight) {
  AddArt();
  Create(kHeight);
  view.page = 1;
  struct Case {
    size_t skills;
    size_t drawn;
    float h;
  };
  // Six skills fill three rows of 44 units. The seventh needs a fourth row, so all rows shrink to
  // 40. Of nine skills the last is not drawn and gets no entry in either list.
  for (const Case c : {Case{1, 1, 44}, Case{6, 6, 44}, Case{7, 7, 40}, Case{9, 8, 40}}) {
    view.skills.clear();
    for (size_t j = 0; j < c.skills; ++j) view.skills.push_back(Skill(j % 2 == 0));
    // The first field is the cell's number in a grid six wide, not the place in the list: 7 is the
    // second column of the second row and 13 the second column of the third.
    view.supports = {{0, "skill/a", U"", false}, {7, "skill/b", U"3", false},
                     {13, "skill/c", U"", false}};
    Draw();
    ASSERT_EQ(buttons.skillSlots.size(), c.drawn) << c.skills;
    ASSERT_EQ(buttons.skillPlus.size(), c.drawn) << c.skills;
    for (size_t j = 0; j < c.drawn; ++j) {
      // Skills fill two columns from left to right. With rows of 44, skill 3 stands at 16 + 136 =
      // 152 across and 112 + 46 = 158 down.
      const float rx = 16 + 136 * float(j % 2), ry = 112 + (c.h + 2) * float(j / 2);
      EXPECT_TRUE(BoxNear(buttons.skillSlots[j], At(rx + 6, ry + 6, c.h - 12, c.h - 12))) << j;
      const Box plus = j % 2 == 0 ? At(rx + 98, ry + c.h / 2 - 16, 32, 32) : Box{};
      EXPECT_TRUE(BoxNear(buttons.skillPlus[j], plus)) << j;
    }
    // The supports follow the rows; the cells shrink to what is left of the panel.
    const float t = 112 + (c.h + 2) * std::ceil(float(c.drawn) / 2) + 4;
    // With six skills t is 112 + 46 * 3 + 4 = 254, which leaves room for 50 units, cut to 40. With
    // seven it is 112 + 42 * 4 + 4 = 284, and two rows must share the 74 units left: 74 / 2 - 2 =
    // 35.
    const float cell = std::min((384 - t - 26) / 2 - 2, 40.0f), top = t + 26;
    ASSERT_EQ(buttons.supportSlots.size(), 3u);
    // A slot lies 3 units inside its cell on each side, so it is 6 smaller, and the columns are 43
    // apart (27 and 70).
    EXPECT_TRUE(BoxNear(buttons.supportSlots[0], At(27, top + 3, cell - 6, cell - 6)));
    EXPECT_TRUE(BoxNear(buttons.supportSlots[1], At(70, top + cell + 5, cell - 6, cell - 6)));
    // A slot past the twelve cells lies on a third row.
    EXPECT_TRUE(
        BoxNear(buttons.supportSlots[2], At(70, top + 2 * (cell + 2) + 3, cell - 6, cell - 6)));
  }
}

TEST_F(KitCharacter, SkillPictureBadgeAndSelection) {
  AddArt();
  files["ui/hud/own.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/g0.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/g1.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/g2.png"] = r6test::SolidPng(8, 8);
  Create(kHeight);
  view.page = 1;
  r6m::ScreenImage grades[3];
  const char* names[3] = {"ui/hud/g0", "ui/hud/g1", "ui/hud/g2"};
  for (int g = 0; g < 3; ++g) {
    grades[g] = hud.Icon(names[g]);
    // Each grade shows another quarter of its texture, 0 to 0.25, 0.25 to 0.5 and 0.5 to 0.75. The
    // test can then see that the texture range is passed on and not replaced by the whole picture.
    grades[g].uMin = 0.25f * float(g);
    grades[g].uMax = 0.25f * float(g) + 0.25f;
  }
  struct Case {
    int32_t grade;
    bool ownIcon;
    const char* picture;
    const char* badge;
  };
  // There are three pictures but four badges, so grade 3 shares the last picture with grade 2 and
  // differs by badge alone. Grades beyond the ends count as the nearest one: 7 as 3 and -1 as 0. A
  // skill's own icon replaces the picture, but the badge still follows the grade.
  const Case cases[] = {
      {0, false, "ui/hud/g0", "ui/hud/char_grade_normal"},
      {1, false, "ui/hud/g1", "ui/hud/char_grade_master"},
      {2, false, "ui/hud/g2", "ui/hud/char_grade_grand"},
      {3, false, "ui/hud/g2", "ui/hud/char_grade_perfect"},
      {7, false, "ui/hud/g2", "ui/hud/char_grade_perfect"},
      {-1, false, "ui/hud/g0", "ui/hud/char_grade_normal"},
      {1, true, "ui/hud/own", "ui/hud/char_grade_master"},
  };
  for (const Case& c : cases) {
    CharacterView::Skill skill = Skill(false, c.grade);
    std::copy(grades, grades + 3, skill.grades.begin());
    if (c.ownIcon) skill.icon = hud.Icon("ui/hud/own");
    view.skills = {skill};
    const auto quads = Quads(Draw());
    const auto drawn = r6test::QuadsWith(quads, c.picture);
    ASSERT_EQ(drawn.size(), 1u) << c.grade;
    EXPECT_TRUE(BoxNear(drawn[0].box, buttons.skillSlots[0]));
    const r6m::ScreenImage& shown = c.ownIcon ? hud.Icon("ui/hud/own")
                                              : grades[std::clamp(c.grade, 0, 2)];
    EXPECT_FLOAT_EQ(drawn[0].uv[0], shown.uMin) << c.grade;
    EXPECT_FLOAT_EQ(drawn[0].uv[2], shown.uMax) << c.grade;
    const auto badge = r6test::QuadsWith(quads, c.badge);
    ASSERT_EQ(badge.size(), 1u) << c.grade;
    // One skill makes a row of 44 units, so a badge 16 high is centred at 112 + 22 - 8 = 126.
    EXPECT_TRUE(BoxNear(badge[0].box, At(16 + 42 + 6, 112 + 22 - 8, 30, 16)));
  }
  // The selected row or support cell is covered, and nothing else.
  view.supports = {{0, "skill/a", U"", false}, {5, "skill/b", U"", false}};
  struct Selection {
    int32_t selected;
    int skillRow, supportCell;  // the covered box; -1 none
  };
  // Skills are selected by index and supports by 100 plus their place in the list, so 101 means
  // the second support even though it sits in cell 5. There are one skill and two supports, so 1
  // and 102 point past the ends and must cover nothing.
  for (const Selection& s : {Selection{-1, -1, -1}, Selection{0, 0, -1}, Selection{101, -1, 1},
                             Selection{1, -1, -1}, Selection{102, -1, -1}}) {
    view.selectedSkill = s.selected;
    const r6gfx::rec::Frame& f = Draw();
    std::vector<const r6gfx::rec::Draw*> shapes;
    for (const r6gfx::rec::Draw* d : f.drawsIn(kKitView)) {
      // The cover is drawn as a shape, so picking the draws of the shapes program leaves out
      // pictures and text.
      if (d->program.idx == shaders.shapesProgram.idx) shapes.push_back(d);
    }
    const bool covered = s.skillRow >= 0 || s.supportCell >= 0;
    ASSERT_EQ(shapes.size(), covered ? 1u : 0u) << s.selected;
    if (!covered) continue;
    // The limits start far outside the screen so that the first vertex replaces them all. What
    // results is the box around the whole shape, whatever its triangles are.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < shapes[0]->numVertices; ++i) {
      const float x = shapes[0]->attribute(i, r6gfx::Attrib::Position, 0);
      const float y = shapes[0]->attribute(i, r6gfx::Attrib::Position, 1);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const Box box = s.skillRow >= 0 ? buttons.skillSlots[size_t(s.skillRow)]
                                    : buttons.supportSlots[size_t(s.supportCell)];
    EXPECT_NEAR(x0, box.x, 1) << s.selected;
    EXPECT_NEAR(y0, box.y, 1) << s.selected;
    EXPECT_NEAR(x1, box.x + box.w, 1) << s.selected;
    EXPECT_NEAR(y1, box.y + box.h, 1) << s.selected;
  }
}

TEST_F(KitCharacter, GroupTabsOnlyWithTheHorseGroup) {
  AddArt();
  Create(kHeight);
  view.page = 1;
  view.skillGroupName = U"Cuerpo";
  view.horseGroupName = U"Montura";
  for (const bool horse : {false, true}) {
    view.hasHorseGroup = true;
    view.horseGroup = horse;
    const r6gfx::rec::Frame& f = Draw();
    const auto active = r6test::QuadsWith(Quads(f), "ui/hud/char_subtab_active");
    ASSERT_EQ(active.size(), 1u);
    // Only one tab may be raised, and it must be the one whose skills are shown.
    EXPECT_TRUE(BoxNear(active[0].box, buttons.groupTabs[horse ? 1 : 0]));
    const std::vector<TextRun> texts = Texts(f);
    EXPECT_EQ(FindText(texts, U"Montura")->colour, horse ? kCream : kDim);
    EXPECT_EQ(FindText(texts, U"Cuerpo")->colour, horse ? kDim : kCream);
  }
  view.hasHorseGroup = false;
  // The horse group stays chosen while there is none to show. The page must then fall back to the
  // first group's name, written as a plain heading, and leave both tab boxes empty.
  view.horseGroup = true;
  const r6gfx::rec::Frame& f = Draw();
  EXPECT_TRUE(EmptyBox(buttons.groupTabs[0]) && EmptyBox(buttons.groupTabs[1]));
  const std::vector<TextRun> texts = Texts(f);
  const TextRun* name = FindText(texts, U"Cuerpo");
  ASSERT_TRUE(name);
  EXPECT_NEAR(name->x, At(24, 0, 0, 0).x, 1);
}

// The percent is truncated in whole numbers (29 of 100 is 29, not 28), the
// total saturates, and the bar fills the same fraction of its 184 units.
TEST_F(KitCharacter, ExpLineAndBar) {
  AddArt();
  Create(kHeight);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t exp, rest;
    int32_t conquerorLevel;
    int64_t conquerorExp, conquerorNext;
    std::u32string percent, numbers;
    uint32_t colour;
    double fill;  // fraction of the bar
  };
  // A negative rest counts as 0, so 50 and -10 make a full bar. The sum of the fifth case would
  // overflow and is held at the largest 64-bit value, which still truncates to 99 % while the bar
  // looks full. Conqueror EXP is measured against its total, not a rest: 3 of 4 is 75 %, a total
  // of 0 gives 0 %, and 9 of 4 stops at 100 % though the numbers stay as they are.
  const Case cases[] = {
      {999, 1, 0, 0, 0, U"EXP 99 %", U"999 / 1000", kMuted, 0.999},
      {29, 71, 0, 0, 0, U"EXP 29 %", U"29 / 100", kMuted, 0.29},
      {0, 0, 0, 0, 0, U"EXP 0 %", U"0 / 0", kMuted, 0},
      {50, -10, 0, 0, 0, U"EXP 100 %", U"50 / 50", kMuted, 1},
      {kMax - 5, 100, 0, 0, 0, U"EXP 99 %",
       U"9223372036854775802 / 9223372036854775807", kMuted, 1},
      {10, 10, 2, 3, 4, U"EXP campe\u00f3n 75 %", U"3 / 4", kBlue, 0.75},
      {10, 10, 2, 5, 0, U"EXP campe\u00f3n 0 %", U"5 / 0", kBlue, 0},
      {10, 10, 2, 9, 4, U"EXP campe\u00f3n 100 %", U"9 / 4", kBlue, 1},
  };
  for (const Case& c : cases) {
    view.exp = c.exp, view.restExp = c.rest;
    view.conquerorLevel = c.conquerorLevel;
    // The switch stays set for the base cases too, where a conqueror level of 0 must be enough to
    // keep the plain EXP line.
    view.showConqueror = true;
    view.conquerorExp = c.conquerorExp, view.conquerorNextExp = c.conquerorNext;
    const r6gfx::rec::Frame& f = Draw();
    const std::vector<TextRun> texts = Texts(f);
    const std::string what = std::to_string(c.exp) + "/" + std::to_string(c.conquerorExp);
    const TextRun* percent = FindText(texts, c.percent);
    ASSERT_TRUE(percent) << what;
    EXPECT_EQ(percent->colour, c.colour) << what;
    EXPECT_EQ(percent->font, 8) << what;
    const TextRun* numbers = FindText(texts, c.numbers);
    ASSERT_TRUE(numbers) << what;
    // The numbers are aligned to the right, so their end is checked: the start moves with the
    // length of the text.
    const float end = numbers->x + hud.Width(8, c.numbers);
    EXPECT_NEAR(end, At(272, 0, 0, 0).x, 1) << what;
    const auto fill = r6test::QuadsWith(Quads(f), "ui/hud/char_exp_fill");
    // An empty bar draws no quad at all, so there is no width to measure.
    if (c.fill == 0) {
      EXPECT_TRUE(fill.empty()) << what;
      continue;
    }
    ASSERT_FALSE(fill.empty()) << what;
    // The bar may be made of several quads, so it is measured from the left of the first to the
    // right of the last. At 29 % that is 184 * 2 * 0.29 = 106.72 pixels.
    const float right = fill.back().box.x + fill.back().box.w;
    EXPECT_NEAR(fill.front().box.x, At(86, 0, 0, 0).x, 1e-3) << what;
    EXPECT_NEAR(right - fill.front().box.x, 184 * kA * c.fill, 1e-2) << what;
  }
}

// The label is translated before the percentage joins it; Spanish stays as written.
TEST_F(KitCharacter, ExpLineLabelFollowsTheInterfaceLanguage) {
  AddArt();
  Create(kHeight);
  const struct {
    const char* language;
    std::u32string base, conqueror;
  } cases[] = {
      {"es", U"EXP 29 %", U"EXP campe\u00f3n 75 %"},
      {"en", U"EXP 29 %", U"Champion EXP 75 %"},
      {"de", U"EXP 29 %", U"Champion-EXP 75 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is a global of the whole program. It is put back after the loop so that tests
    // run later find Spanish again.
    r6m::SetAppLanguage(c.language);
    view.exp = 29, view.restExp = 71;
    // The turn before left the level at 2, so it is cleared to get the base line back. The switch
    // may stay set, since without a level it has no effect.
    view.conquerorLevel = 0;
    EXPECT_TRUE(r6test::HasText(Texts(Draw()), c.base));
    view.conquerorLevel = 2, view.showConqueror = true;
    view.conquerorExp = 3, view.conquerorNextExp = 4;
    EXPECT_TRUE(r6test::HasText(Texts(Draw()), c.conqueror));
  }
  r6m::SetAppLanguage("es");
}

// A conqueror stat with a step shows " / step" red below it, green at or
// above it, the value ending where the step starts.
TEST_F(KitCharacter, ConquerorStepsBesideTheirValues) {
  AddArt();
  Create(kHeight);
  view.conquerorLevel = 1;
  view.showConqueror = true;
  view.conquerorStats = {5, 9, 60, 3};
  // The four stats cover a value below its step, one equal to it, one without a step (0) and one
  // above it.
  view.conquerorSteps = {7, 9, 0, 2};
  const std::vector<TextRun> texts = Texts(Draw());
  struct Case {
    std::u32string value, step;
    uint32_t colour;
  };
  const Case cases[] = {{U"5", U"/ 7", 0xFF7A7A}, {U"9", U"/ 9", 0x8CE08C},
                        {U"60", U"", 0}, {U"3", U"/ 2", 0x8CE08C}};
  const float blank = hud.Width(4, U" ");
  for (const Case& c : cases) {
    const TextRun* value = nullptr;
    for (const TextRun& run : texts) {
      // Short numbers such as "5" could stand elsewhere in the window, so the font and colour of
      // stat values narrow the search.
      if (run.font == 4 && run.colour == kCream && run.text == c.value) value = &run;
    }
    ASSERT_TRUE(value) << std::string(c.value.begin(), c.value.end());
    const float valueEnd = value->x + hud.Width(4, c.value);
    // Without a step the value itself ends at 210. With one, the step ends there and pushes the
    // value to the left.
    if (c.step.empty()) {
      EXPECT_NEAR(valueEnd, At(210, 0, 0, 0).x, 1);
      continue;
    }
    const TextRun* step = FindText(texts, c.step);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->colour, c.colour);
    EXPECT_EQ(step->baseline, value->baseline);
    EXPECT_NEAR(step->x - blank, valueEnd, 1);  // the step's text starts with a blank
    EXPECT_NEAR(step->x + hud.Width(4, c.step), At(210, 0, 0, 0).x, 1);
  }
}

TEST_F(KitCharacter, HeadShowsFaceAlignmentAndGuild) {
  AddArt();
  Create(kHeight);
  // The view names the face as "ui/faces/warrior", but the picture drawn is
  // "ui/mobile/face_warrior", so this look turns one name into the other.
  view.face = "ui/faces/warrior";
  view.guild = U"Lobos";
  view.alignmentTitle = U"Noble";
  view.alignmentColour = 0x33CCFF;
  view.alignment = 1234;
  const r6gfx::rec::Frame& f = Draw();
  const auto face = r6test::QuadsWith(Quads(f), "ui/mobile/face_warrior");
  ASSERT_EQ(face.size(), 1u);
  EXPECT_TRUE(BoxNear(face[0].box, At(24, 50, 48, 48)));
  const std::vector<TextRun> texts = Texts(f);
  const TextRun* title = FindText(texts, U"Noble");
  ASSERT_TRUE(title);
  // The title takes its colour from the view, while the alignment value beside it has a fixed one.
  EXPECT_EQ(title->colour, 0x33CCFFu);
  EXPECT_NEAR(title->x + hud.Width(4, U"Noble"), At(272, 0, 0, 0).x, 1);
  ASSERT_TRUE(FindText(texts, U"1234"));
  EXPECT_EQ(FindText(texts, U"1234")->colour, 0xFFD25Au);
  ASSERT_TRUE(FindText(texts, U"Lobos"));
  EXPECT_EQ(FindText(texts, U"Lobos")->font, hud.clientFont);
  // Without a title neither the title nor the value shows.
  view.alignmentTitle.clear();
  const std::vector<TextRun> plain = Texts(Draw());
  EXPECT_FALSE(FindText(plain, U"1234"));
  // The name is looked for as well, since a window that drew no text would also lack the value.
  ASSERT_TRUE(FindText(plain, U"Arwen"));
}

TEST_F(KitCharacter, QuestPageSaysSoWhenThereAreNoQuests) {
  AddArt();
  Create(kHeight);
  view.page = 3;
  // Each call draws the page anew, so the lambda can be asked again after the view has changed.
  // The text is told by its words, font and colour together, and must be centred at 150, the
  // middle of a list that starts at 18 and is 264 wide.
  auto shown = [&]() {
    for (const TextRun& run : Texts(Draw())) {
      if (run.text == U"Sin misiones" && run.font == 13 && run.colour == kMuted) {
        EXPECT_NEAR(run.x + hud.Width(13, run.text) / 2, At(150, 0, 0, 0).x, 1);
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(shown());
  // One quest with nothing but a title, and no rows built for it, is enough to take the message
  // away.
  view.quests.resize(1);
  view.quests[0].title = U"Lobos";
  EXPECT_FALSE(shown());
}

// The look leaves nothing queued: its text and shapes are drawn before the
// details panel that follows it.
TEST_F(KitCharacter, EndsWithEveryQueueFlushed) {
  AddArt();
  Create(kHeight);
  view.skills = {Skill(true)};
  // The selected skill puts a cover on page 1, so the shapes queue is really used there and its
  // being empty afterwards means something.
  view.selectedSkill = 0;
  for (int page : {0, 1, 2, 3}) {
    view.page = page;
    r6m::ResetCharacterButtons(buttons);
    // This test does not go through Draw, because that ends the frame too. The queues have to be
    // looked at between the drawing and the end of the frame, to see that the look itself emptied
    // them.
    r6m::DrawKitCharacter(hud, kKitView, shaders, kWidth, kHeight, view, buttons);
    for (const auto& font : hud.fonts) {
      // The font table may have empty places, which are passed over.
      if (font) {
        EXPECT_TRUE(font->vertices.empty()) << page;
      }
    }
    EXPECT_TRUE(hud.shapes.vertices.empty()) << page;
    EXPECT_TRUE(hud.inlinePictures.empty()) << page;
    EndFrame();
  }
}

}  // namespace
