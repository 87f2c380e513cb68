// The character window's classic look, details panel and quest list on the
// recording renderer: which boxes each page writes and where, the controls
// that exist only with their art or their condition, the look choice, and
// the details panel's rows, scroll and place beside every look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/recording.h"
#include "tests/ui/hud/draw_span.h"
#include "tests/ui/hud/graded_skill.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/character.h"
#include "ui/hud/character_quest_rows.h"
#include "ui/layouts/layout_file.h"

namespace {

using r6m::Box;
using r6m::CharacterButtons;
using r6m::CharacterView;
using r6test::BoxNear;
using r6test::GradedSkill;
using r6test::Quad;
using r6test::Span;

// DrawCharacter and its helpers get this view id, and the tests that expect an empty frame ask for
// the draws of this same view. A different id there would find nothing and pass without proving
// anything.
constexpr uint16_t kCharacterView = 4;
// The scale is not 1, so a place or size that misses the factor lands off its expected box. 10
// units are 15 pixels here.
constexpr float kScale = 1.5f;
constexpr float kScreenW = 1280, kScreenH = 720;

// One classic sprite: its name in hud.classicSprites and its size in units. The size is given here
// and not read from the picture, which is a 4 by 4 PNG for each of them.
struct Art {
  const char* name;
  float w, h;
};
// The classic art the window places, at made-up sizes; each sprite is its
// own picture so that a quad names what it shows.
const Art kArt[] = {
    {"public/parameter_slot_00", 38, 18},   {"public/parameter_slot_01", 50, 18},
    {"public/parameter_slot_03", 90, 18},   {"windows/label_level", 36, 16},
    {"windows/label_cur_exp", 80, 16},      {"windows/label_last_exp", 80, 16},
    {"game/windows/box_face", 53, 53},      {"windows/label_std", 60, 16},
    {"windows/label_uppt", 60, 16},         {"windows/label_std_item1", 30, 90},
    {"windows/label_std_item2", 40, 90},    {"game/windows/btn_plus_up", 14, 14},
    {"windows/label_ext", 60, 16},          {"windows/label_ext_item1", 50, 60},
    {"windows/label_ext_item2", 50, 60},    {"windows/tab_1", 253, 33},
    {"windows/tab_2", 253, 33},             {"windows/tab_3", 253, 33},
    {"windows/tab_4", 253, 33},             {"game/windows/skill_tab_button_01", 44, 18},
    {"game/windows/skill_tab_button_03", 44, 18}, {"game/windows/skill_board", 227, 158},
    {"public/slot_base", 32, 32},           {"public/close_button_01", 16, 16},
    {"game/windows/emotion_clap", 32, 32},  {"icon/action/dance6", 32, 32},
    {"game/windows/emotion_slap", 32, 32},  {"support/one", 32, 32},
    {"public/scrollbar_up_button_01", 16, 17}, {"public/scrollbar_down_button_01", 16, 17},
    {"game/belt_inventory/btn_expand_normal", 10, 108},
    {"game/belt_inventory/btn_minimize_normal", 10, 108},
};

// Turns a sprite name into a flat file name: "windows/tab_1" becomes "windows_tab_1.png". The file
// map, the sprite table and the quad lookups all go through this function, so a recorded quad can
// be traced back to its sprite.
std::string FileOf(const std::string& sprite) {
  std::string file = sprite;
  std::replace(file.begin(), file.end(), '/', '_');
  return file + ".png";
}

// The comparison is exact because a zero box is the record's way of saying that a control is
// absent. A box with a place but no size does not count as zero.
bool Zero(const Box& b) { return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0; }

// Fixture for the whole window. A test changes view, hud.classicSprites or files, calls Draw(),
// then reads buttons and the recorded quads. Both view and buttons live through the whole test, so
// a case in a loop starts with what the case before it left there.
class CharacterDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The files must be in place before Recreate(), since the new Hud is made over them.
    for (const Art& a : kArt) files["ui/client/" + FileOf(a.name)] = r6test::SolidPng(4, 4);
    for (const char* icon : {"icons/grade0.png", "icons/grade1.png", "icons/grade2.png"}) {
      files[icon] = r6test::SolidPng(4, 4);
    }
    Recreate();
    view.open = true;
  }
  // A new Hud over the files, at the test's scale, with the classic sprites.
  void Recreate() {
    // Create() gives a fresh Hud, so the scale and the sprites have to be set again after it.
    // Sprites from kArt that a test erased are back after this call, so a test erases them after
    // its last Recreate() or KitArt().
    Create(kScreenH);
    hud.uiScale = kScale;
    for (const Art& a : kArt) hud.classicSprites[a.name] = {FileOf(a.name), 0, 0, 1, 1, a.w, a.h};
  }
  // A new Hud with or without the kit look's picture.
  void KitArt(bool present = true) {
    // The picture is added or erased before the Hud is made again. Erasing it explicitly lets a
    // loop go from a case with the kit look to one without it.
    if (present) {
      files["ui/hud/char_tab.png"] = r6test::SolidPng(4, 4);
    } else {
      files.erase("ui/hud/char_tab.png");
    }
    Recreate();
  }
  // Records into the current frame and leaves it open. Quads() or EndFrame() must follow before
  // the next case draws, or the quads of two cases would mix.
  void Draw(float w = kScreenW, float h = kScreenH) {
    r6m::DrawCharacter(hud, kCharacterView, shaders, w, h, view, buttons);
  }
  // Ends the frame, so it is called once for each Draw(). A test that looks for several pictures
  // keeps the returned list and searches that.
  std::vector<Quad> Quads() { return r6test::QuadsOf(EndFrame(), hud, shaders); }
  // A box in units from the default window corner.
  Box At(float dx, float dy, float w, float h) const {
    // Holds only while the window stands at its default place on a screen 720 high. At(94, 135,
    // 14, 14) is {36 + 141, 61.5 + 202.5, 21, 21} = {177, 264, 21, 21} in pixels.
    return Box{x0 + dx * kScale, y0 + dy * kScale, w * kScale, h * kScale};
  }

  CharacterView view;
  CharacterButtons buttons;
  // The default corner on a 1280 x 720 screen.
  const float x0 = 24 * kScale, y0 = (kScreenH - 398 * kScale) / 2;
};

// The four cases cross desktop scaling with the kit picture, so the reset is checked on each way
// the look can be chosen. The details panel is asked for with 20 rows as well, to show that a
// closed window keeps it away too.
TEST_F(CharacterDraw, AClosedWindowKeepsTheResetRecordAndDrawsNothing) {
  struct Case {
    float desktop;
    bool kitArt;
  };
  for (const Case& k : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
    SCOPED_TRACE("desktop " + std::to_string(k.desktop) + " kit " + std::to_string(k.kitArt));
    r6m::gDesktopPoint = k.desktop;
    KitArt(k.kitArt);
    view.open = false;
    view.detailsOpen = true;
    view.details.assign(20, {1, U"x", U""});
    // Last frame's boxes must not survive a frame the window is not drawn in.
    buttons.window = buttons.close = buttons.detailsToggle = buttons.detailsBoard = {1, 2, 3, 4};
    buttons.tabs[2] = buttons.statPlus[1] = buttons.groupTabs[0] = {1, 2, 3, 4};
    buttons.skillPlus.assign(3, {1, 1, 1, 1});
    buttons.skillSlots.assign(3, {1, 1, 1, 1});
    buttons.emoteSlots.assign(2, {1, 1, 1, 1});
    buttons.emoteIds.assign(2, 5);
    buttons.questRows.assign(2, {1, 1, 1, 1});
    buttons.questRowIndex.assign(2, 1);
    buttons.detailRows.assign(2, {1, 1, 1, 1});
    buttons.detailRowIndex.assign(2, 1);
    buttons.questThumb = 0.25f;
    buttons.questMaxScroll = 4;
    // These values differ from the reset ones checked below, so a field that the draw forgets to
    // reset shows up.
    buttons.questRowStep = buttons.detailRowStep = 9;
    Draw();
    EXPECT_TRUE(Zero(buttons.window) && Zero(buttons.close) && Zero(buttons.titleBar));
    EXPECT_TRUE(Zero(buttons.detailsToggle) && Zero(buttons.detailsBoard));
    EXPECT_TRUE(Zero(buttons.tabs[2]) && Zero(buttons.statPlus[1]) && Zero(buttons.groupTabs[0]));
    EXPECT_TRUE(buttons.skillPlus.empty() && buttons.skillSlots.empty());
    EXPECT_TRUE(buttons.emoteSlots.empty() && buttons.emoteIds.empty());
    EXPECT_TRUE(buttons.questRows.empty() && buttons.questRowIndex.empty());
    EXPECT_TRUE(buttons.detailRows.empty() && buttons.detailRowIndex.empty());
    // An untouched thumb is 1, the whole list shown, and not 0 like the other numbers.
    EXPECT_FLOAT_EQ(buttons.questThumb, 1);
    EXPECT_EQ(buttons.questMaxScroll, 0);
    EXPECT_FLOAT_EQ(buttons.questRowStep, 0);
    EXPECT_FLOAT_EQ(buttons.detailRowStep, 0);
    EXPECT_TRUE(EndFrame().drawsIn(kCharacterView).empty());
  }
}

// Draws one page per case at a stored place and checks the window box, then the title bar, close
// button and tabs relative to it. A negative coordinate means that axis has no stored place: {100,
// -5} keeps x = 100 and takes the default y. Zero is a real place.
TEST_F(CharacterDraw, WindowPlaceTitleBarAndTabs) {
  struct Case {
    float x, y, screenW, screenH;
    int32_t page;
    float wantX, wantY;
  };
  // In pixels the window is 379.5 by 541.5. The far corner case therefore ends at 1280 - 379.5 =
  // 900.5 and 720 - 541.5 = 178.5, and the 500 high screen would give (500 - 597) / 2 = -48.5,
  // which is raised to 0.
  const float w = 253 * kScale, h = 361 * kScale;
  const Case cases[] = {
      {-1, -1, kScreenW, kScreenH, 0, 24 * kScale, (kScreenH - 398 * kScale) / 2},
      {100, -5, kScreenW, kScreenH, 1, 100, (kScreenH - 398 * kScale) / 2},
      {0, 0, kScreenW, kScreenH, 2, 0, 0},
      {300, 40, kScreenW, kScreenH, 3, 300, 40},
      // Stored beyond the right and bottom edges: pulled back on screen.
      {5000, 5000, kScreenW, kScreenH, 0, kScreenW - w, kScreenH - h},
      // A screen too short for the default place, and one smaller than the
      // window: the corner stays at the screen's start.
      {-1, -1, kScreenW, 500, 0, 24 * kScale, 0},
      {50, 50, 300, 400, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y) + " page " +
                 std::to_string(k.page));
    view.x = k.x;
    view.y = k.y;
    view.page = k.page;
    Draw(k.screenW, k.screenH);
    EXPECT_TRUE(BoxNear(buttons.window, {k.wantX, k.wantY, w, h}));
    // Page 0 has a shorter title bar that starts further right, but both kinds end at 246 units
    // (61 + 185 and 8 + 238). The close button is therefore at 228 units on all pages. The drag
    // box is 20 units shorter than the bar, which keeps it clear of that button.
    const float titleX = k.page == 0 ? 61 : 8, titleW = k.page == 0 ? 185 : 238;
    const float s = kScale, x = k.wantX, y = k.wantY;
    EXPECT_TRUE(BoxNear(buttons.titleBar, {x + titleX * s, y + 7 * s, (titleW - 20) * s, 23 * s}));
    // The close button sits at the title bar's right end.
    EXPECT_TRUE(BoxNear(buttons.close,
                        {x + (titleX + titleW - 18) * s, y + 10 * s, 16 * s, 16 * s}));
    // Pairs of left edge and width in units. The click boxes are the same on each page and lie
    // inside the strip, 5 units below its top.
    const float tabs[4][2] = {{6, 53}, {61, 67}, {130, 61}, {192, 55}};
    for (size_t t = 0; t < 4; ++t) {
      EXPECT_TRUE(BoxNear(buttons.tabs[t],
                          {x + tabs[t][0] * s, y + 333 * s, tabs[t][1] * s, 27 * s}));
    }
    // The whole strip is one picture per page, with the chosen tab in it: page 0 shows tab_1 and
    // page 3 shows tab_4. Exactly one quad proves that no other page's strip is drawn with it.
    const std::vector<Quad> strip = r6test::QuadsWith(
        Quads(), FileOf("windows/tab_" + std::to_string(k.page + 1)));
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_TRUE(BoxNear(strip[0].box, {x, y + 328 * s, 253 * s, 33 * s}));
  }
}

// Zero and negative points both hide the four buttons, and a single point shows them all. The
// record and the drawn quads are checked separately, so a button cannot be clickable without being
// visible or the other way round.
TEST_F(CharacterDraw, StatPlusButtonsOnlyWithPointsToSpend) {
  for (int32_t points : {-3, 0, 1, 12}) {
    SCOPED_TRACE(points);
    view.statPoints = points;
    Draw();
    const std::vector<Quad> plus = r6test::QuadsWith(Quads(), FileOf("game/windows/btn_plus_up"));
    for (size_t k = 0; k < 4; ++k) {
      if (points < 1) {
        EXPECT_TRUE(Zero(buttons.statPlus[k]));
        continue;
      }
      const Box want = At(94, 135 + 23 * float(k), 14, 14);
      EXPECT_TRUE(BoxNear(buttons.statPlus[k], want));
      // Must be an ASSERT and must stand before plus[k], because a shorter list would be read past
      // its end. The quads are expected in the order of the stats, so index k fits both lists.
      ASSERT_EQ(plus.size(), 4u);
      EXPECT_TRUE(BoxNear(plus[k].box, want));
    }
    if (points < 1) {
      EXPECT_TRUE(plus.empty());
    }
  }
}

// Nine skills go in with grades 0 to 3 in turn, and each third one can be raised. The first eight
// fill two columns of four rows, and each row shows three grade pictures with one of them lit.
TEST_F(CharacterDraw, SkillRowsStopAtEightAndOnlyRaisableRowsHaveAPlus) {
  view.page = 1;
  for (int i = 0; i < 9; ++i) view.skills.push_back(GradedSkill(hud, i % 4, i % 3 == 0));
  view.selectedSkill = 5;
  Draw();
  ASSERT_EQ(buttons.skillSlots.size(), 8u);
  // The plus list has an entry for each drawn row, with a zero box where the skill cannot be
  // raised, so an index in it is also the row's index in skillSlots.
  ASSERT_EQ(buttons.skillPlus.size(), 8u);
  const std::vector<Quad> quads = Quads();
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Even indices go to the left column and odd ones to the right, 36 units per row. Skill 3 is
    // at dx 129, dy 102. Its grade 3 is capped to cell 2, so its slot box starts at 129 + 74 =
    // 203, and its plus at 148.
    const float dx = i % 2 == 0 ? 17 : 129, dy = 66 + 36 * float(i / 2);
    // Perfect (grade 3) lights the grand master's cell.
    const int32_t bright = std::min(int32_t(i % 4), 2);
    EXPECT_TRUE(BoxNear(buttons.skillSlots[i], At(dx + 37 * float(bright), dy, 32, 32)));
    if (i % 3 == 0) {
      EXPECT_TRUE(BoxNear(buttons.skillPlus[i], At(dx + 19, dy, 14, 14)));
    } else {
      EXPECT_TRUE(Zero(buttons.skillPlus[i]));
    }
    for (int32_t g = 0; g < 3; ++g) {
      const Box cell = At(dx + 37 * float(g), dy, 32, 32);
      // Several rows share the same grade picture, so the quads are narrowed to this cell first.
      // Exactly one must remain, which catches both a missing picture and one drawn twice.
      int found = 0;
      for (const Quad& q : r6test::QuadsWith(quads, "grade" + std::to_string(g))) {
        if (!BoxNear(q.box, cell)) continue;
        ++found;
        EXPECT_FLOAT_EQ(q.alpha, g == bright ? 1.0f : 0.35f) << "grade picture " << g;
      }
      EXPECT_EQ(found, 1) << "grade picture " << g;
    }
  }
  // The ninth skill is not drawn at all.
  for (int g = 0; g < 3; ++g) {
    for (const Quad& q : r6test::QuadsWith(quads, "grade" + std::to_string(g))) {
      // A fifth row would begin at 66 + 144 = 210 units, so each grade picture has to start above
      // that line.
      EXPECT_LT(q.box.y, At(0, 66 + 36 * 4, 0, 0).y);
    }
  }
}

// Both skills can be raised, so only the missing picture can take the buttons away. The list still
// has two entries, which keeps its indices in step with skillSlots.
TEST_F(CharacterDraw, WithoutThePlusSpriteEveryRowKeepsAZeroBox) {
  view.page = 1;
  view.skills = {GradedSkill(hud, 0, true), GradedSkill(hud, 2, true)};
  hud.classicSprites.erase("game/windows/btn_plus_up");
  Draw();
  ASSERT_EQ(buttons.skillPlus.size(), 2u);
  EXPECT_TRUE(Zero(buttons.skillPlus[0]) && Zero(buttons.skillPlus[1]));
  EXPECT_EQ(buttons.skillSlots.size(), 2u);
}

TEST_F(CharacterDraw, GroupTabsFollowTheChosenGroup) {
  struct Case {
    bool hasHorse, horse, tabArt;
    const char* first;  // the first tab's picture; empty: no tabs
    const char* second;
  };
  // The chosen group's tab uses skill_tab_button_03 and the other one skill_tab_button_01, so the
  // two pictures swap places with the choice. The case without tab art has to stay last, since the
  // sprites it erases are not put back.
  const Case cases[] = {
      {false, false, true, "", ""},
      {true, false, true, "game/windows/skill_tab_button_03", "game/windows/skill_tab_button_01"},
      {true, true, true, "game/windows/skill_tab_button_01", "game/windows/skill_tab_button_03"},
      {true, false, false, "", ""},
  };
  view.page = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.first) + " / " + k.second);
    if (!k.tabArt) {
      hud.classicSprites.erase("game/windows/skill_tab_button_01");
      hud.classicSprites.erase("game/windows/skill_tab_button_03");
    }
    view.hasHorseGroup = k.hasHorse;
    view.horseGroup = k.horse;
    Draw();
    if (*k.first == 0) {
      EXPECT_TRUE(Zero(buttons.groupTabs[0]) && Zero(buttons.groupTabs[1]));
      // The branch leaves before Quads(), which would otherwise end the frame, so it is ended here
      // before the next case draws.
      EndFrame();
      continue;
    }
    EXPECT_TRUE(BoxNear(buttons.groupTabs[0], At(20, 43, 44, 18)));
    EXPECT_TRUE(BoxNear(buttons.groupTabs[1], At(65, 43, 44, 18)));
    const std::vector<Quad> quads = Quads();
    const std::vector<Quad> first = r6test::QuadsWith(quads, FileOf(k.first));
    const std::vector<Quad> second = r6test::QuadsWith(quads, FileOf(k.second));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The tab boxes were checked against fixed places above. Comparing the quads with those boxes
    // ties the picture that is seen to the place that is clicked.
    EXPECT_TRUE(BoxNear(first[0].box, buttons.groupTabs[0]));
    EXPECT_TRUE(BoxNear(second[0].box, buttons.groupTabs[1]));
  }
}

// Slots run six to a row, 37 units apart across and 36 down. Slot 5 is at 18 + 5 * 37 = 203 in the
// row at 245, and slot 11 at 203 in the row at 281. Slot 12 is one past the twelve cells and lands
// at 18, 317, where it still gets its picture and its click box.
TEST_F(CharacterDraw, SupportsSitInTheirSlotsAndOneBeyondTheGridBelowIt) {
  view.page = 1;
  for (int32_t slot : {0, 5, 6, 11, 12}) view.supports.push_back({slot, "support/one", U"", false});
  view.supports[1].level = U"M1";
  Draw();
  ASSERT_EQ(buttons.supportSlots.size(), 5u);
  const float want[5][2] = {{18, 245}, {203, 245}, {18, 281}, {203, 281}, {18, 317}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(BoxNear(buttons.supportSlots[i], At(want[i][0], want[i][1], 32, 32))) << i;
  }
  const std::vector<Quad> quads = Quads();
  EXPECT_EQ(r6test::QuadsWith(quads, FileOf("support/one")).size(), 5u);
  // The twelve grid backgrounds and none under the cell below the grid.
  int grid = 0;
  for (const Quad& q : r6test::QuadsWith(quads, FileOf("public/slot_base"))) {
    // Only backgrounds from the grid's first row downward are counted. The small tolerance keeps
    // rounding of the scaled coordinate from dropping that first row.
    if (q.box.y >= At(0, 245, 0, 0).y - 0.01f) ++grid;
    EXPECT_FALSE(BoxNear(q.box, At(18, 317, 32, 32)));
  }
  EXPECT_EQ(grid, 12);
}

TEST_F(CharacterDraw, EmotesInterleaveOwnAndSharedAndSkipNumbersWithoutPicture) {
  view.page = 2;
  // Without its sprite an emote still has its cell: only the table decides.
  hud.classicSprites.erase("icon/action/dance6");
  Draw();
  std::vector<int32_t> ids;
  // Builds the expected order 1, 51, 2, 52, 3, 53, 4 and so on up to 18, which is 21 numbers. The
  // order matters because emoteIds[i] names the emote in emoteSlots[i].
  for (int32_t j = 0; j < 18; ++j) {
    ids.push_back(j + 1);
    if (j < 3) ids.push_back(j + 51);
  }
  EXPECT_EQ(buttons.emoteIds, ids);
  ASSERT_EQ(buttons.emoteSlots.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    // Turns a number back into its place within its own block of six columns. Number 53 gives j =
    // 2 in the lower block, at 30 + 64 = 94 and 204 units. Number 8 gives j = 7, the second cell
    // of the upper block's second row, at 62 and 89.
    const int32_t n = ids[i], j = n > 50 ? n - 51 : n - 1;
    const float top = n > 50 ? 204 : 57;
    EXPECT_TRUE(BoxNear(buttons.emoteSlots[i],
                        At(30 + 32 * float(j % 6), top + 32 * float(j / 6), 32, 32)))
        << n;
  }
  const std::vector<Quad> quads = Quads();
  // There are 36 cell backgrounds for 21 emotes, so cells without an emote get their background
  // too but no entry in emoteSlots.
  EXPECT_EQ(r6test::QuadsWith(quads, FileOf("public/slot_base")).size(), 36u);
  const std::vector<Quad> clap = r6test::QuadsWith(quads, FileOf("game/windows/emotion_clap"));
  ASSERT_EQ(clap.size(), 1u);
  EXPECT_TRUE(BoxNear(clap[0].box, buttons.emoteSlots[0]));
  EXPECT_TRUE(r6test::QuadsWith(quads, FileOf("icon/action/dance6")).empty());
}

// Points to spend, a horse group and a skill that can be raised are all given, so each optional
// control meets its condition and only the missing art can leave its box at zero.
TEST_F(CharacterDraw, MissingSpritesGiveZeroBoxes) {
  hud.classicSprites.clear();
  view.statPoints = 5;
  view.hasHorseGroup = true;
  view.skills = {GradedSkill(hud, 1, true)};
  for (int32_t page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    view.page = page;
    Draw();
    EXPECT_GT(buttons.window.w, 0);
    EXPECT_TRUE(Zero(buttons.close));
    for (const Box& b : buttons.statPlus) EXPECT_TRUE(Zero(b));
    for (const Box& b : buttons.groupTabs) EXPECT_TRUE(Zero(b));
    for (const Box& b : buttons.skillPlus) EXPECT_TRUE(Zero(b));
    // Places fixed by the window keep their boxes.
    EXPECT_GT(buttons.tabs[3].w, 0);
    // The skill and emote lists are filled on their own page only and are empty on the others,
    // although the same buttons record is used for all four pages.
    EXPECT_EQ(buttons.skillSlots.size(), page == 1 ? 1u : 0u);
    EXPECT_EQ(buttons.emoteSlots.size(), page == 2 ? 21u : 0u);
    EXPECT_TRUE(Quads().empty() || page == 1);  // only the skill's own icons
  }
}

// Crosses the desktop point with the kit picture. The classic look is recognised by its tab strip
// and its 253 by 361 window, and the kit look here only by the strip's absence.
TEST_F(CharacterDraw, KitPictureChoosesTheKitLookOnAnyScreen) {
  struct Case {
    float desktop;
    bool kitArt;
    bool classic;
  };
  // No desktop layout can exist yet: the kit picture alone decides.
  for (const Case& k : {Case{0, false, true}, Case{1, false, true}, Case{0, true, false},
                        Case{1, true, false}}) {
    SCOPED_TRACE("desktop " + std::to_string(k.desktop) + " kit " + std::to_string(k.kitArt));
    r6m::gDesktopPoint = k.desktop;
    KitArt(k.kitArt);
    view.page = 0;
    Draw();
    const std::vector<Quad> strip = r6test::QuadsWith(Quads(), FileOf("windows/tab_1"));
    EXPECT_EQ(strip.size(), k.classic ? 1u : 0u);
    if (k.classic) {
      EXPECT_TRUE(BoxNear(buttons.window, At(0, 0, 253, 361)));
    }
  }
}

// On the desktop a layout takes the window over from the classic art: the
// desktop window's box, no classic tab strip; without desktop scaling the
// same layout changes nothing.
TEST_F(CharacterDraw, ALayoutOnTheDesktopGivesTheDesktopLook) {
  // The file is added before KitArt(false), which makes the Hud anew over the files. Without a new
  // Hud the layout would not be there to find.
  files["ui/pc/layouts/characterwindow.txt"] =
      r6test::Text("0\tboard\tboard_with_titlebar\t0 0 400 300\n");
  KitArt(false);
  // Guards the first half of the test. If the layout had not loaded, the classic window at desktop
  // point 0 would pass without showing that the layout is ignored there.
  ASSERT_NE(r6m::FindLayout(hud, "characterwindow"), nullptr);
  view.page = 0;
  r6m::gDesktopPoint = 0;
  Draw();
  EXPECT_TRUE(BoxNear(buttons.window, At(0, 0, 253, 361)));
  EXPECT_EQ(r6test::QuadsWith(Quads(), FileOf("windows/tab_1")).size(), 1u);
  // Only the global changes here, with the same Hud and view, so the look is decided at each draw
  // and not when the Hud is made.
  r6m::gDesktopPoint = 1;
  Draw();
  // The window is 253 by 405 units although the layout's board line says 400 by 300, so its box
  // does not come from that line.
  EXPECT_TRUE(BoxNear(buttons.window, At(0, 0, 253, 405)));
  EXPECT_TRUE(r6test::QuadsWith(Quads(), FileOf("windows/tab_1")).empty());
}

TEST_F(CharacterDraw, QuestPageListsItsRowsInTheWindowsListBox) {
  view.page = 3;
  view.quests = {{U"Lobos", U"Sin límite", U"", 3, "", 5, false},
                 {U"Osos", U"Tiempo : 2 min", U"Osos : 1/5", 4, "", 5, true}};
  // The rows must be built before the draw. The second argument holds the categories that are
  // open; the others get a header only.
  r6m::BuildQuestRows(view, {5});
  Draw();
  const Box list = At(14, 38, 222, 310);
  EXPECT_TRUE(BoxNear(buttons.questList, list));
  // The recorded step is a fixed 30 units, while the real rows are 21, 38 or 53 units apart. It
  // must not be used to work out where a row is.
  EXPECT_FLOAT_EQ(buttons.questRowStep, 30 * kScale);
  EXPECT_FLOAT_EQ(buttons.questThumb, 1);
  EXPECT_EQ(buttons.questMaxScroll, 0);
  // Eight headers, the open category 5 with its two quests.
  ASSERT_EQ(buttons.questRows.size(), 10u);
  EXPECT_EQ(buttons.questRowIndex, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const float s = kScale;
  // Five closed headers at 21 units each come before the header of category 5. Its first quest
  // follows 21 below it, and the second another 38 further, which is the 59 used below. In all 8 *
  // 21 + 38 + 53 = 259 units fit into 310, so nothing scrolls.
  const float top = list.y + 5 * 21 * s;
  EXPECT_TRUE(BoxNear(buttons.questRows[0], {list.x, list.y, 222 * s, 17 * s}));
  EXPECT_TRUE(BoxNear(buttons.questRows[5], {list.x, top, 222 * s, 17 * s}));
  EXPECT_TRUE(BoxNear(buttons.questRows[6], {list.x, top + 21 * s, 212 * s, 33 * s}));
  EXPECT_TRUE(BoxNear(buttons.questRows[7], {list.x, top + 59 * s, 212 * s, 48 * s}));
}

// Draws the quest list by itself through DrawQuestRows, in a box the test chooses, so that both
// row styles can be checked without the window around them.
class QuestRows : public CharacterDraw {
 protected:
  // `headers` categories of `each` quests; every third quest has a counter.
  void Fill(int headers, int each) {
    view.quests.clear();
    for (int c = 0; c < headers; ++c) {
      for (int q = 0; q < each; ++q) {
        CharacterView::Quest quest;
        quest.title = U"Misión";
        quest.time = U"Sin límite";
        // The size is read before the quest is added, so quests 2, 5, 8 and so on get a counter.
        // In the classic list those rows are taller, and the mix makes the scroll limit depend on
        // which rows are at the end.
        if (view.quests.size() % 3 == 2) quest.counter = U"Lobos : 1/5";
        quest.category = c;
        view.quests.push_back(quest);
      }
    }
    r6m::BuildQuestRows(view, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  }
  // The heights of the rows, in units.
  std::vector<float> Heights(bool large) const {
    // Gives the distance from one row's top to the next, gap included, which is more than the
    // row's click box: a classic header takes 21 units and its box is 17 high. A counter makes
    // only the classic quest row taller; large quest rows are all 47.
    std::vector<float> out;
    for (const CharacterView::QuestRow& row : view.questRows) {
      if (row.header) {
        out.push_back(large ? 38 : 21);
      } else if (large) {
        out.push_back(47);
      } else {
        out.push_back(view.quests[size_t(row.quest)].counter.empty() ? 38 : 53);
      }
    }
    return out;
  }
};

// Works out the scroll limit independently from the row heights and compares it with the draw.
// Both styles are tried with a scroll below zero, within range and far too large.
TEST_F(QuestRows, ScrollClampsToTheLastFullPageAndTheThumbIsTheShareShown) {
  const Box area{40, 60, 222 * kScale, 310 * kScale};
  struct Case {
    bool large;
    int32_t scroll;
  };
  Fill(3, 5);
  for (const Case& k : {Case{false, -4}, Case{false, 0}, Case{false, 3}, Case{false, 999},
                        Case{true, -1}, Case{true, 2}, Case{true, 999}}) {
    SCOPED_TRACE(std::string(k.large ? "large" : "classic") + " scroll " +
                 std::to_string(k.scroll));
    view.questScroll = k.scroll;
    // The list is drawn directly and not through DrawCharacter, so the record is cleared by hand
    // to keep the last case's boxes out of this one.
    buttons = {};
    r6m::DrawQuestRows(hud, kCharacterView, shaders, area, kScale, k.large, view, buttons);
    EndFrame();
    const std::vector<float> heights = Heights(k.large);
    const int32_t rows = int32_t(heights.size());
    // The oracle: the first row from which all the rest fit.
    int32_t maxScroll = rows;
    float tail = 0;
    while (maxScroll > 0 && tail + heights[size_t(maxScroll - 1)] * kScale <= area.h + 0.5f) {
      tail += heights[size_t(--maxScroll)] * kScale;
    }
    ASSERT_GT(maxScroll, 0);  // the list is longer than the box
    EXPECT_EQ(buttons.questMaxScroll, maxScroll);
    EXPECT_FLOAT_EQ(buttons.questRowStep, (k.large ? 44 : 30) * kScale);
    EXPECT_TRUE(BoxNear(buttons.questList, area));
    // A scroll out of range is pulled to the nearest end, and the first drawn row must be exactly
    // that one.
    const int32_t first = std::clamp(k.scroll, 0, maxScroll);
    ASSERT_FALSE(buttons.questRowIndex.empty());
    EXPECT_EQ(buttons.questRowIndex.front(), first);
    // The rows must follow each other without a hole or a skipped index. The two checks after the
    // loop then bound the count from both sides: no row passes the foot of the box, and the next
    // one would not have fitted.
    float y = area.y;
    for (size_t i = 0; i < buttons.questRows.size(); ++i) {
      const int32_t row = buttons.questRowIndex[i];
      EXPECT_EQ(row, first + int32_t(i));
      EXPECT_NEAR(buttons.questRows[i].y, y, 1e-3f);
      y += heights[size_t(row)] * kScale;
    }
    EXPECT_LE(y, area.y + area.h + 0.5f);
    const size_t next = size_t(first) + buttons.questRows.size();
    if (next < heights.size()) {
      EXPECT_GT(y + heights[next] * kScale, area.y + area.h + 0.5f);
    }
    // The share is counted in rows and not in height. Seven large rows of 23 give a thumb of 7 /
    // 23, so with mixed heights it can change a little from one scroll position to another.
    EXPECT_FLOAT_EQ(buttons.questThumb, float(buttons.questRows.size()) / float(rows));
  }
}

// An open category's header in each look: its plate, the open arrow, its
// name after the arrow, the new mark after the name and its colour tab; the
// closed headers' arrows point down; the unread quest's own new mark.
TEST_F(QuestRows, HeadersShowArrowNameNewMarkAndColourTab) {
  for (const char* picture :
       {"ui/quest/quest_tab_01", "ui/quest/quest_up", "ui/quest/quest_down", "ui/quest/quest_new",
        "ui/quest/tabcolor_4_event", "ui/quest/quest_list_line_01", "ui/hud/char_quest_row",
        "ui/hud/char_quest_row_selected", "ui/hud/char_quest_icon_main"}) {
    files[std::string(picture) + ".png"] = r6test::SolidPng(8, 8);
  }
  Recreate();
  CharacterView::Quest quest;
  quest.title = U"Lobos";
  quest.time = U"Sin límite";
  quest.category = 3;
  // One unread quest has to produce two new marks, its own and the one on its category's header.
  quest.unread = true;
  view.quests = {quest};
  // Only category 3 is open, so the rows are eight headers and one quest: the open header is row 3
  // and the quest row 4.
  r6m::BuildQuestRows(view, {3});
  ASSERT_EQ(view.questRows.size(), 9u);
  const Box area{40, 60, 264 * kScale, 400 * kScale};
  const float e = kScale;
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "kit" : "classic");
    buttons = {};
    r6m::DrawQuestRows(hud, kCharacterView, shaders, area, e, large, view, buttons);
    const r6gfx::rec::Frame& frame = EndFrame();
    const std::vector<Quad> quads = r6test::QuadsOf(frame, hud, shaders);
    ASSERT_EQ(buttons.questRows.size(), 9u);
    const Box header = buttons.questRows[3];
    const Box row = buttons.questRows[4];
    // The large look draws the arrow and the header's mark at 1.5 times their classic size. Half
    // the height, 6.5, is scaled too, which keeps the arrow centred on the header's middle line.
    const float u = large ? 1.5f : 1;
    const float middle = header.y + header.h / 2;
    const Box arrow{header.x + (large ? 10 : 4) * e, middle - 6.5f * u * e, 14 * u * e, 13 * u * e};
    const auto with = [&](const char* name) { return r6test::QuadsWith(quads, name); };
    ASSERT_EQ(with("ui/quest/quest_up").size(), 1u);
    EXPECT_TRUE(BoxNear(with("ui/quest/quest_up")[0].box, arrow));
    EXPECT_EQ(with("ui/quest/quest_down").size(), 7u);
    // The colour tab has a growth of its own: 15 by 5 units become 24 by 8 in the large look,
    // centred by the 4 units taken off the middle. The classic tab starts 12 units down in a
    // header 17 high, so it ends at the header's foot.
    const float grow = large ? 1.6f : 1;
    ASSERT_EQ(with("ui/quest/tabcolor_4_event").size(), 1u);
    EXPECT_TRUE(BoxNear(with("ui/quest/tabcolor_4_event")[0].box,
                        {header.x + header.w - 34 * e, large ? middle - 4 * e : header.y + 12 * e,
                         15 * e * grow, 5 * e * grow}));
    if (large) {
      EXPECT_FALSE(with("ui/hud/char_quest_row_selected").empty());
      EXPECT_EQ(with("ui/hud/char_quest_icon_main").size(), 1u);
    } else {
      EXPECT_EQ(with("ui/quest/quest_tab_01").size(), 8u);
      EXPECT_EQ(with("ui/quest/quest_list_line_01").size(), 1u);
    }
    // The name after the arrow; the header's new mark after the name.
    const r6m::Hud::FontId font = large ? 4 : hud.clientFont;
    const std::u32string name = r6m::QuestCategoryName(3);
    const float nameX = arrow.x + arrow.w + (large ? 8 : 5) * e;
    bool named = false;
    for (const r6test::TextRun& t : r6test::TextsOf(frame, hud, shaders, kCharacterView)) {
      // The text and its left edge both have to fit, within two pixels, since where a glyph begins
      // need not be exactly the pen position.
      named = named || (t.text == name && std::fabs(t.x - nameX) < 2);
    }
    EXPECT_TRUE(named);
    const std::vector<Quad> news = with("ui/quest/quest_new");
    ASSERT_EQ(news.size(), 2u);
    const float side = 7 * u * e;
    EXPECT_TRUE(BoxNear(news[0].box, {nameX + hud.Width(font, name) + 6 * e, middle - side / 2,
                                      side, side}));
    // The second mark belongs to the quest, as rows are drawn from the top down and its header
    // comes first. The large look puts it near the row's right end, the classic one at the left
    // edge of the list.
    const Box mark = large ? Box{row.x + row.w - 20 * e, row.y + 8 * e, 10 * e, 10 * e}
                           : Box{area.x + 3 * e, row.y + 5 * e, 7 * e, 7 * e};
    EXPECT_TRUE(BoxNear(news[1].box, mark));
  }
}

TEST_F(QuestRows, AnEmptyListSaysSoInTheMiddleOfTheBox) {
  const Box area{40, 60, 300, 200};
  r6m::DrawQuestRows(hud, kCharacterView, shaders, area, kScale, false, view, buttons);
  const r6gfx::rec::Frame& frame = EndFrame();
  EXPECT_TRUE(buttons.questRows.empty());
  EXPECT_FLOAT_EQ(buttons.questThumb, 1);
  EXPECT_EQ(buttons.questMaxScroll, 0);
  int texts = 0;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    // Only the text draws count, and each one is checked. The message must be centred within 2
    // pixels across, but 8 are allowed down, because the span covers the glyphs drawn and these
    // need not fill the line evenly. The width check rules out a stray glyph.
    if (d.program.idx != shaders.textProgram.idx) continue;
    ++texts;
    const Box span = Span(d);
    EXPECT_NEAR(span.x + span.w / 2, area.x + area.w / 2, 2);
    EXPECT_NEAR(span.y + span.h / 2, area.y + area.h / 2, 8);
    EXPECT_GT(span.w, 30);
  }
  // Without this the test would pass when no text was drawn at all.
  EXPECT_GT(texts, 0);
}

class CharacterDetails : public CharacterDraw {
 protected:
  // n rows: a header every sixth, then alternating labels and values.
  void Rows(int n) {
    view.details.clear();
    for (int i = 0; i < n; ++i) {
      // The first rows have the kinds 0, 1, 2, 1, 2, 1, and then a header comes again at index 6.
      // Odd rows are labels and are the only ones with a help text.
      const int32_t kind = i % 6 == 0 ? 0 : (i % 2 == 1 ? 1 : 2);
      view.details.push_back({kind, U"Fila", kind == 1 ? U"Ayuda" : U""});
    }
  }
};

// The toggle is there whether the panel is open or closed. The case without sprites is the last
// one, since the erased sprites are not put back.
TEST_F(CharacterDetails, ToggleSitsAtTheWindowsEdgeAndDrawsItselfWithoutItsSprite) {
  struct Case {
    bool open, sprite;
  };
  for (const Case& k : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(k.open ? "open" : "closed") + (k.sprite ? "" : " without sprite"));
    if (!k.sprite) {
      hud.classicSprites.erase("game/belt_inventory/btn_expand_normal");
      hud.classicSprites.erase("game/belt_inventory/btn_minimize_normal");
    }
    view.detailsOpen = k.open;
    Draw();
    // This is the box that is drawn. The one recorded for clicks reaches 8 units further on both
    // sides, so a strip only 10 units wide can be hit over 26.
    const Box toggle = At(253 - 13, 120, 10, 108);
    EXPECT_TRUE(BoxNear(buttons.detailsToggle,
                        {toggle.x - 8 * kScale, toggle.y, toggle.w + 16 * kScale, toggle.h}));
    const r6gfx::rec::Frame& frame = EndFrame();
    const std::vector<Quad> quads = r6test::QuadsOf(frame, hud, shaders);
    // The names are easily mixed up: an open panel shows btn_expand_normal and a closed one
    // btn_minimize_normal.
    const std::string sprite = k.open ? "game/belt_inventory/btn_expand_normal"
                                      : "game/belt_inventory/btn_minimize_normal";
    const std::vector<Quad> drawn = r6test::QuadsWith(quads, FileOf(sprite));
    if (k.sprite) {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_TRUE(BoxNear(drawn[0].box, toggle));
      continue;
    }
    EXPECT_TRUE(drawn.empty());
    // The drawn stand-in: one shape batch over the toggle's box.
    bool shape = false;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      if (d.program.idx == shaders.shapesProgram.idx && BoxNear(Span(d), toggle)) shape = true;
    }
    EXPECT_TRUE(shape);
  }
}

// The panel starts 250 units right of the window's left edge and is then pulled back to stay on
// screen, never beyond the screen's start. For a window at 900.5 it would start at 1275.5; the
// panel is 300 pixels wide, so it is moved to 1280 - 300 = 980.
TEST_F(CharacterDetails, PanelIsPushedOnScreen) {
  struct Case {
    float windowX, windowY, screenW, screenH;
    float wantX, wantY;
  };
  const float s = kScale, w = 200 * s, h = 364 * s;
  const Case cases[] = {
      {100, 50, kScreenW, kScreenH, 100 + 250 * s, 50},
      // The window so far right that window x + 450 s passes the edge: the
      // panel ends at the edge and covers part of the window.
      {kScreenW - 253 * s, 50, kScreenW, kScreenH, kScreenW - w, 50},
      {kScreenW - 400 * s, 50, kScreenW, kScreenH, kScreenW - w, 50},
      // A screen lower than the panel, and one narrower: the start of the screen.
      {100, 20, kScreenW, 400, 100 + 250 * s, 0},
      {0, 0, 250, 400, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.windowX) + " on " + std::to_string(k.screenW));
    buttons = {};
    // DrawCharacterDetails takes the window's place from the buttons record, where DrawCharacter
    // leaves it. Setting it by hand lets the panel be tested beside any window.
    buttons.window = {k.windowX, k.windowY, 253 * s, 361 * s};
    view.detailsOpen = true;
    Rows(5);
    r6m::DrawCharacterDetails(hud, kCharacterView, shaders, k.screenW, k.screenH, view, buttons);
    EndFrame();
    EXPECT_TRUE(BoxNear(buttons.detailsBoard, {k.wantX, k.wantY, w, h}));
    EXPECT_FLOAT_EQ(buttons.detailRowStep, 24 * s);
    // The title bar begins at 6 units and is 187 wide, and the close button starts 18 before its
    // end, at 175 units of the panel's 200.
    EXPECT_TRUE(BoxNear(buttons.detailsClose, {k.wantX + (6 + 187 - 18) * s,
                                               k.wantY + 10 * s, 16 * s, 16 * s}));
  }
}

// Two units are mixed here. The toggle's place and size and the gap before the panel follow the
// kit window's unit, while the toggle's wider click margin and the panel's size stay in the hud's
// scale.
TEST_F(CharacterDetails, KitPlacementBesideTheKitWindowClassicOtherwise) {
  KitArt();
  // Without a desktop layout the kit art keeps the kit place on any screen,
  // in the kit window's unit: the desktop point there, else the height's.
  for (float desktop : {0.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(desktop);
    r6m::gDesktopPoint = desktop;
    buttons = {};
    buttons.window = {100, 40, 300, 250};
    view.detailsOpen = true;
    r6m::DrawCharacterDetails(hud, kCharacterView, shaders, kScreenW, kScreenH, view, buttons);
    EndFrame();
    // At desktop point 0 the unit is 720 / 402, about 1.79. At point 1 the toggle's click box
    // starts at 100 + 298 - 12 = 386 and is 16 + 24 = 40 wide, and the panel starts at 402.
    const float u = desktop > 0 ? desktop : kScreenH / 402;
    EXPECT_TRUE(BoxNear(buttons.detailsToggle,
                        {100 + 298 * u - 8 * kScale, 40 + 216 * u, 16 * u + 16 * kScale, 96 * u}));
    EXPECT_TRUE(BoxNear(buttons.detailsBoard, {100 + 300 + 2 * u, 40, 200 * kScale,
                                               364 * kScale}));
  }
}

// The window box in the record is still zero here, and that alone tells the panel that no window
// was drawn: the view itself is open and asks for the details.
TEST_F(CharacterDetails, NothingBesideAWindowThatWasNotDrawn) {
  view.detailsOpen = true;
  Rows(20);
  r6m::DrawCharacterDetails(hud, kCharacterView, shaders, kScreenW, kScreenH, view, buttons);
  EXPECT_TRUE(Zero(buttons.detailsToggle) && Zero(buttons.detailsBoard));
  EXPECT_TRUE(buttons.detailRows.empty());
  EXPECT_TRUE(EndFrame().drawsIn(kCharacterView).empty());
}

// Up to 13 rows show at once, so the last possible first row is the row count less 13, and never
// below 0: 7 for 20 rows, 149 for 162, and 0 for 9.
TEST_F(CharacterDetails, ThirteenRowsFromTheClampedScrollWithLabelBoxesAndIndices) {
  struct Case {
    int rows;
    int32_t scroll;
    int32_t first;
  };
  const Case cases[] = {{20, 0, 0},  {20, 4, 4},   {20, 7, 7},  {20, 50, 7},
                        {20, -6, 0}, {162, 149, 149}, {162, 500, 149}, {9, 3, 0}};
  const float s = kScale;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.rows) + " rows from " + std::to_string(k.scroll));
    Rows(k.rows);
    view.detailsOpen = true;
    view.detailsScroll = k.scroll;
    Draw();
    EndFrame();
    const Box& panel = buttons.detailsBoard;
    std::vector<int32_t> labels;
    std::vector<Box> boxes;
    for (int32_t i = 0; i < 13 && k.first + i < k.rows; ++i) {
      // Only labels are recorded, so the n-th box is not the n-th visible row, and detailRowIndex
      // is needed to get back to view.details. The height still uses i, the place among all
      // visible rows. With 20 rows from row 7 the indices are 7, 9, 11, 13, 15, 17 and 19.
      if (view.details[size_t(k.first + i)].kind != 1) continue;
      labels.push_back(k.first + i);
      boxes.push_back({panel.x + 52.5f * s, panel.y + (39 + 24 * float(i)) * s, 75 * s, 17 * s});
    }
    EXPECT_EQ(buttons.detailRowIndex, labels);
    ASSERT_EQ(buttons.detailRows.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_TRUE(BoxNear(buttons.detailRows[i], boxes[i]));
    if (k.rows > 13) {
      // The scroll bar's arrows: the up arrow at its top, the down one at its foot.
      EXPECT_TRUE(BoxNear(buttons.detailsUp, {panel.x + 176 * s, panel.y + 31 * s, 16 * s,
                                              17 * s}));
      EXPECT_TRUE(BoxNear(buttons.detailsDown, {panel.x + 176 * s, panel.y + (31 + 307) * s,
                                                16 * s, 17 * s}));
    } else {
      // The case with 9 rows comes after the longer ones, so this also shows that the arrow boxes
      // of an earlier draw are cleared.
      EXPECT_TRUE(Zero(buttons.detailsUp) && Zero(buttons.detailsDown));
    }
  }
}

// Of the four rows only the two values, kind 2, get a thin board behind them, and only when the
// desktop point is above zero. The test adds no layout, so the desktop point is enough for this.
TEST_F(CharacterDetails, ValueRowsOnTheDesktopSitOnTheThinBoard) {
  const char* const pieces[8] = {"line_top",       "line_bottom",      "line_left",
                                 "line_right",     "corner_lefttop",   "corner_righttop",
                                 "corner_leftbottom", "corner_rightbottom"};
  for (const char* piece : pieces) {
    const std::string name = std::string("pattern/thinboardcircle/thinboard_") + piece + "_circle";
    files["ui/client/" + FileOf(name)] = r6test::SolidPng(4, 4);
  }
  for (float desktop : {0.0f, 1.0f}) {
    SCOPED_TRACE(desktop);
    r6m::gDesktopPoint = desktop;
    Recreate();
    for (const char* piece : pieces) {
      const std::string name =
          std::string("pattern/thinboardcircle/thinboard_") + piece + "_circle";
      // These sprites are not in kArt and Recreate() does not restore them, so they are added to
      // the new Hud in each round.
      hud.classicSprites[name] = {FileOf(name), 0, 0, 1, 1, 4, 4};
    }
    view.details = {{0, U"Ataque", U""}, {1, U"Fuerza", U"Ayuda"}, {2, U"12", U""},
                    {2, U"7%", U""}};
    view.detailsOpen = true;
    Draw();
    // One corner stands for the whole board: each board has a single top left corner, so the
    // number of these quads is the number of boards.
    const std::vector<Quad> corners = r6test::QuadsWith(
        Quads(), FileOf("pattern/thinboardcircle/thinboard_corner_lefttop_circle"));
    const Box& panel = buttons.detailsBoard;
    if (desktop > 0) {
      ASSERT_EQ(corners.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        // The values are rows 2 and 3, so their boards start at 39 + 48 = 87 and 39 + 72 = 111
        // units below the panel's top.
        EXPECT_TRUE(BoxNear(corners[i].box, {panel.x + 65 * kScale,
                                             panel.y + (39 + 24 * float(i + 2)) * kScale,
                                             4 * kScale, 4 * kScale}));
      }
    } else {
      EXPECT_TRUE(corners.empty());
    }
  }
}

}  // namespace
