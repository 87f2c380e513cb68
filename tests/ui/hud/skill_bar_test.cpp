// The skill bar and the quick cells over a window rig: the press rectangles
// against an independent Python reading of the place and button tables, the
// ring's skills and their level labels as drawn, cool times, the ready flash,
// the icon fallbacks over a fake picture set and the desktop's zeros.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "app/hud/skill_arrangement.h"
#include "base/look.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/skill_bar.h"

namespace {

using Area = r6m::TouchControls::Area;

const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/skill_bar_oracle.py";

class SkillBarTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    snapshot.skillLevels.assign(260, r6net::SkillLevel{});
    // Warrior skills 1-9 (6 is never on the ring), a horse skill and 122.
    for (uint32_t k = 1; k <= 9; ++k) AddSkill(k, 0, int(k));
    AddSkill(122, -1, 0);
    touchControls.Layout(1280, 720);
  }
  // The fake pictures name no texture of the renderer's: none to free.
  void TearDown() override {
    hud.iconCache.clear();
    WindowRig::TearDown();
  }

  r6m::SkillInfo& AddSkill(uint32_t k, int job, int motion, int level = 1) {
    r6m::SkillInfo& s = tables.skillBook.skills[k];
    s.vnum = k;
    s.job = job;
    s.motion = motion;
    s.animation = "SKILL" + std::to_string(k);
    s.atlas = "atlas";
    if (k < snapshot.skillLevels.size()) snapshot.skillLevels[k].level = level;
    return s;
  }
  // A picture the kit finds, without a texture behind it.
  void Picture(const std::string& name) { hud.iconCache[name].texture = 9; }

  // One frame of the bar and the cells on `s` leading rectangles.
  std::vector<Area> Frame(float sx = 1, float sy = 1, size_t s = 0) {
    std::vector<Area> rects(s, Area{5, 5, 5, 5});
    const r6m::WindowContext c = Context(2, 1280 * sx, 720 * sy);
    r6m::SkillBarInput in;
    in.sx = sx;
    in.sy = sy;
    in.coolUntil = &coolUntil;
    in.coolLength = &coolLength;
    in.ownHorseOut = horseOut;
    in.autoHunting = autoHunting;
    in.pendingSkill = pending;
    r6m::UpdateSkillBar(bar, arrangement, c, player, in, rects);
    r6m::QuickCellsInput q;
    q.sx = sx;
    q.sy = sy;
    q.start = s;
    q.quickPage = quickPage;
    q.coolUntil = &coolUntil;
    q.coolLength = &coolLength;
    q.chatOpen = chatOpen;
    r6m::UpdateQuickCells(quick, bar, c, player, q, rects);
    return rects;
  }
  const r6m::SkillSlot& Ring(uint32_t skill) {
    for (size_t i = 0; i < bar.ringCount; ++i) {
      if (bar.skills[i]->vnum == skill) return bar.slots[i];
    }
    ADD_FAILURE() << "skill " << skill << " is not on the ring";
    return bar.slots.at(0);
  }

  r6net::Entity player;
  r6m::SkillBar bar;
  r6m::SkillArrangement arrangement;
  r6m::QuickSlots quick;
  std::map<uint32_t, double> coolUntil, coolLength;
  bool horseOut = false, autoHunting = false, chatOpen = false;
  uint32_t pending = 0;
  int32_t quickPage = 0;
};

std::string Flag(bool on) { return on ? "1" : "0"; }

// Every rectangle of the stretch (ring, chat, actions, fixed boxes) against
// the Python reading of the tables, over scales, coverings, the kit's
// pictures, the chat line and the desktop.
TEST_F(SkillBarTest, RectanglesFollowThePlaceAndButtonTables) {
  struct Case {
    const char* what;
    float scale;
    std::vector<Area> windows;
    bool desktop, chatPicture, chatOpen, bagPicture, horsePicture, horseOut;
    float desktopPoint;
  };
  const Case cases[] = {
      {"bare", 1, {}, false, false, false, false, false, false, 0},
      {"covered, kit row", 1, {{900, 300, 200, 200}}, false, true, false, true, true, true, 0},
      {"edge only", 2, {{0, 0, 1010.9f, 720}}, false, true, true, true, true, false, 0},
      {"desk point", 1, {{1100, 0, 180, 150}}, false, true, false, true, true, true, 1.5f},
      {"desktop", 1, {}, true, true, false, true, true, true, 1},
  };
  std::string input;
  std::vector<std::vector<Area>> got;
  for (const Case& k : cases) {
    r6m::gDesktopPoint = k.desktopPoint;
    touchControls = {};
    touchControls.Layout(1280, 720);
    touchControls.desktop = k.desktop;
    touchControls.windows = k.windows;
    hud.iconCache.clear();
    if (k.chatPicture) Picture("ui/hud/btn_chat_normal");
    if (k.bagPicture) Picture("ui/hud/btn_bag_normal");
    if (k.horsePicture) Picture("ui/hud/btn_horseback_normal");
    horseOut = k.horseOut;
    chatOpen = k.chatOpen;
    got.push_back(Frame(k.scale, k.scale));
    const r6m::TouchControls& t = touchControls;
    std::ostringstream line;
    line.precision(9);
    line << "W=1280 H=720 sx=" << k.scale << " sy=" << k.scale << " cx=" << t.attackCentre.x
         << " cy=" << t.attackCentre.y << " u=" << t.clusterSize << " edge=" << t.edgeShift
         << " th=" << t.height << " dp=" << k.desktopPoint << " desktop=" << Flag(k.desktop)
         << " chat_pic=" << Flag(k.chatPicture) << " chat_open=" << Flag(k.chatOpen)
         << " bag_pic=" << Flag(k.bagPicture) << " horse_pic=" << Flag(k.horsePicture)
         << " horse_out=" << Flag(k.horseOut) << " places=";
    for (size_t i = 0; i < bar.ringCount; ++i) line << (i ? "," : "") << i;
    if (!k.windows.empty()) {
      line << " windows=";
      for (size_t i = 0; i < k.windows.size(); ++i) {
        const Area& w = k.windows[i];
        line << (i ? ";" : "") << w.x << "," << w.y << "," << w.w << "," << w.h;
      }
    }
    input += line.str() + "\n";
  }
  const r6test::ProcessResult py = r6test::RunPython(kOracle, {}, input);
  ASSERT_EQ(py.exitCode, 0) << "the Python oracle failed";
  std::istringstream out(py.out);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    std::istringstream numbers(line);
    std::vector<float> want;
    for (float v; numbers >> v;) want.push_back(v);
    ASSERT_EQ(want.size(), got[i].size() * 4);
    for (size_t r = 0; r < got[i].size(); ++r) {
      const Area& a = got[i][r];
      const float* w = &want[r * 4];
      EXPECT_NEAR(a.x, w[0], 0.01f) << "rectangle " << r;
      EXPECT_NEAR(a.y, w[1], 0.01f) << "rectangle " << r;
      EXPECT_NEAR(a.w, w[2], 0.01f) << "rectangle " << r;
      EXPECT_NEAR(a.h, w[3], 0.01f) << "rectangle " << r;
    }
  }
  r6m::gDesktopPoint = 0;
}

// The ring holds the first seven skills of the player's class in number
// order, then 122; mounted, only horse skills with the riding skill learned.
TEST_F(SkillBarTest, TheRingTakesSevenClassSkillsAndTheSupportSkill) {
  AddSkill(10, 0, 10);  // an eighth qualifying class skill
  AddSkill(30, 0, 25);  // outside the groups
  AddSkill(31, 1, 1);   // another class
  AddSkill(177, 0, 2);  // one of 176-183
  AddSkill(137, -1, 0).horse = true;
  AddSkill(140, -1, 0).horse = true;
  AddSkill(130, -1, 0);
  struct Case {
    const char* what;
    uint32_t mount;
    int race;
    int ridingGrade;
    std::vector<uint32_t> ring;
  };
  const Case cases[] = {
      {"on foot", 0, 4, 1, {1, 2, 3, 4, 5, 7, 8, 122}},
      {"mounted", 20101, 0, 1, {137}},
      {"mounted, second class", 20101, 5, 1, {137, 140}},
      {"mounted, riding grade 0", 20101, 5, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    player.mount = k.mount;
    player.race = uint16_t(k.race);
    snapshot.skillLevels[130] = {1, k.ridingGrade};
    std::vector<uint32_t> ring;
    for (const r6m::SkillInfo* s : r6m::SkillSlots(Context(), player)) ring.push_back(s->vnum);
    EXPECT_EQ(ring, k.ring);
  }
  snapshot.skillLevels.resize(100);  // 122 outside the level table
  player = {};
  EXPECT_EQ(r6m::SkillSlots(Context(), player).size(), 7u);
}

// Each ring button shows its skill's level text under the icon, as the main
// HUD draws the ring: the level, "M" or "G" and a number, or "P".
TEST_F(SkillBarTest, TheRingDrawsEachSkillsLevelLabel) {
  Create(720);
  struct Case {
    uint32_t skill;
    r6net::SkillLevel level;
    std::u32string label;
  };
  const Case cases[] = {
      {1, {7, 0}, U"7"}, {2, {23, 1}, U"M4"}, {3, {33, 2}, U"G4"}, {4, {40, 3}, U"P"}};
  for (const Case& k : cases) snapshot.skillLevels[k.skill] = k.level;
  player.race = 0;
  Frame();
  for (const Case& k : cases) EXPECT_EQ(Ring(k.skill).label, k.label) << k.skill;

  const r6m::HudData data;
  const r6m::HudPlayerState state;
  r6m::DrawSkillBar({hud, 2, shaders, bar.slots, data, state, now});
  hud.FlushText(2, shaders);
  const std::vector<r6test::TextRun> texts = r6test::TextsOf(EndFrame(), hud, shaders, 2);
  for (const Case& k : cases) {
    const r6test::TextRun* run = r6test::FindText(texts, k.label);
    ASSERT_NE(run, nullptr) << "no label of skill " << k.skill;
    EXPECT_EQ(run->font, 8);
    EXPECT_EQ(run->colour, 0xF1D58Fu);
  }
}

// Cool times: the part still to run over a divisor of at least 0.1 s, the
// seconds left, and the ready flash from the frame the cool time ends; a
// cool time the server ended stops at once.
TEST_F(SkillBarTest, CoolTimesAndTheReadyFlash) {
  struct Fraction {
    double left, length;
    float fraction;
  };
  const Fraction fractions[] = {{0.05, 0, 0.5f}, {0.2, 0, 1},     {0.1, 0.05, 1},
                                {1, 4, 0.25f},   {5, 4, 1},       {0, 4, 0},
                                {-1, 4, 0},      {0.099, 0.1, 0.99f}};
  for (const Fraction& f : fractions) {
    EXPECT_FLOAT_EQ(r6m::CoolFraction(f.left, f.length), f.fraction) << f.left << " of "
                                                                       << f.length;
  }
  Frame();
  EXPECT_EQ(Ring(2).readyFlash, -1) << "no cool time yet";
  coolUntil[2] = now + 3;
  coolLength[2] = 6;
  Frame();
  EXPECT_FLOAT_EQ(Ring(2).cooldown, 0.5f);
  EXPECT_FLOAT_EQ(Ring(2).cooldownSeconds, 3);
  EXPECT_EQ(Ring(2).readyFlash, -1);
  now += 3;
  Frame();
  EXPECT_EQ(Ring(2).readyFlash, 0) << "the frame it ends";
  EXPECT_EQ(Ring(2).cooldown, 0);
  now += 0.25;
  Frame();
  EXPECT_FLOAT_EQ(Ring(2).readyFlash, 0.25f);
  coolUntil[3] = now + 10;
  Frame();
  EXPECT_GT(Ring(3).cooldown, 0);
  snapshot.cooldownEnds = {3};
  now += 0.5;
  Frame();
  EXPECT_EQ(coolUntil[3], 0) << "the server ended it";
  EXPECT_EQ(Ring(3).readyFlash, 0);
  EXPECT_EQ(Ring(3).cooldown, 0);
}

// The icon of a ring button: the job's HD picture of the grade, the older HD
// set (grade capped at 3), the common picture, the bare kit frame, and
// without the kit only the atlas icon.
TEST_F(SkillBarTest, RingIconsFallBackThroughThePictureSets) {
  tables.skillAtlases["atlas"] = {7, 64, 32};
  r6m::SkillInfo& s1 = tables.skillBook.skills[1];
  s1.icons[0][0] = 32, s1.icons[0][1] = 0, s1.icons[0][2] = 64, s1.icons[0][3] = 32;
  snapshot.skillLevels[3].masterType = 3;
  snapshot.skillLevels[4].masterType = 9;  // clamped to 3
  struct Case {
    const char* what;
    std::vector<std::string> pictures;
    uint32_t skill;
    std::string icon, frame, shine;
    float iconScale;
  };
  const Case cases[] = {
      {"v2, kit", {"ui/hud/slot_frame", "ui/skill_hd_v2/warrior/skill1_01"}, 1,
       "ui/skill_hd_v2/warrior/skill1_01", "ui/hud/slot_frame", "ui/hud/slot_shine", 0.8f},
      {"v2, no kit", {"ui/skill_hd_v2/warrior/skill1_01"}, 1,
       "ui/skill_hd_v2/warrior/skill1_01", "ui/mobile/ring_n", "", 0},
      {"older set, grade 3", {"ui/skill_hd/warrior/skill3_03"}, 3,
       "ui/skill_hd/warrior/skill3_03", "ui/mobile/ring_n", "", 0},
      {"v2 of grade 4", {"ui/skill_hd_v2/warrior/skill4_04"}, 4,
       "ui/skill_hd_v2/warrior/skill4_04", "ui/mobile/ring_n", "", 0},
      {"common of the grade", {"ui/hud/slot_frame", "ui/skill_hd_v2/common/122_01"}, 122,
       "ui/skill_hd_v2/common/122_01", "ui/hud/slot_frame", "ui/hud/slot_shine", 0.8f},
      {"common", {"ui/hud/slot_frame", "ui/skill_hd_v2/common/122"}, 122,
       "ui/skill_hd_v2/common/122", "ui/hud/slot_frame", "ui/hud/slot_shine", 0.8f},
      {"common needs the kit", {"ui/skill_hd_v2/common/122"}, 122, "", "", "", 0},
      {"frame only", {"ui/hud/slot_frame"}, 5, "", "ui/hud/slot_frame", "", 4.0f / 7.0f},
      {"nothing", {}, 5, "", "", "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    hud.iconCache.clear();
    for (const std::string& p : k.pictures) Picture(p);
    Frame();
    const r6m::SkillSlot& slot = Ring(k.skill);
    EXPECT_EQ(slot.iconSprite, k.icon);
    EXPECT_EQ(slot.frameSprite, k.frame);
    EXPECT_EQ(slot.overlaySprite, k.shine);
    EXPECT_FLOAT_EQ(slot.iconScale, k.iconScale);
    EXPECT_EQ(slot.texture, 7) << "the atlas icon stays underneath";
  }
  const r6m::SkillSlot& one = Ring(1);
  EXPECT_FLOAT_EQ(one.uv[0], 0.5f);
  EXPECT_FLOAT_EQ(one.uv[2], 1.0f);
  EXPECT_FLOAT_EQ(one.uv[3], 1.0f);
  // A pending skill shows the pressed look.
  hud.iconCache.clear();
  Picture("ui/hud/slot_frame");
  pending = 5;
  Frame();
  EXPECT_TRUE(Ring(5).thickRing);
  EXPECT_EQ(Ring(5).frameSprite, "ui/hud/slot_frame_pressed");
  EXPECT_EQ(Ring(5).pressedSprite, "ui/hud/slot_pressed_layer");
}

// On a desktop screen every ring, chat and action rectangle is zero and
// every button hidden, while the 75 fixed boxes follow at s + n + 9, also
// behind the death screen's two restart buttons.
TEST_F(SkillBarTest, DesktopZerosKeepTheFixedBoxesInPlace) {
  touchControls.desktop = true;
  quick.fixedBoxes[0] = {10, 20, 30, 40};
  quick.fixedBoxes[74] = {2, 4, 6, 8};
  for (size_t s : {size_t(0), size_t(2)}) {
    SCOPED_TRACE(s);
    const std::vector<Area> rects = Frame(2, 2, s);
    const size_t n = bar.ringCount;
    ASSERT_EQ(n, 8u);
    ASSERT_EQ(rects.size(), s + n + 9 + 75);
    EXPECT_EQ(quick.fixedStart, s + n + 9);
    for (size_t i = s; i < s + n + 9; ++i) EXPECT_EQ(rects[i].w, 0) << i;
    EXPECT_FLOAT_EQ(rects[s + n + 9].x, 5);
    EXPECT_FLOAT_EQ(rects[s + n + 9].h, 20);
    EXPECT_FLOAT_EQ(rects.back().w, 3);
    for (const r6m::SkillSlot& slot : bar.slots) EXPECT_TRUE(slot.hidden);
    for (const r6m::Box& b : bar.actionBoxes) EXPECT_EQ(b.w, 0);
    EXPECT_EQ(bar.attackBox.w, 0);
    EXPECT_EQ(bar.ringBounds.w, 0);
  }
}

// The pressed pictures follow the press index counted from the rectangles
// already in the list: behind the restart buttons the horse button is
// s + n + 8, the bag s + n + 5, and the chat button s + n.
TEST_F(SkillBarTest, PressedButtonsCountFromTheLeadingRectangles) {
  Picture("ui/hud/btn_bag_normal");
  Picture("ui/hud/btn_horseback_normal");
  Picture("ui/hud/btn_chat_normal");
  horseOut = true;
  struct Case {
    size_t s;
    int32_t index;  // offset from n
    bool horse, bag, chat;
  };
  const Case cases[] = {{0, 8, true, false, false}, {2, 10, true, false, false},
                        {2, 8, false, false, false}, {2, 7, false, true, false},
                        {2, 2, false, false, true},  {0, 0, false, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.s) + " + " + std::to_string(k.index));
    touchControls.pressFinger = 1;
    touchControls.pressIndex = int32_t(8 + k.index);
    Frame(1, 1, k.s);
    const size_t a = bar.ringCount;
    EXPECT_EQ(bar.slots[a + 7].iconSprite, k.horse ? "ui/hud/btn_horseback_pressed"
                                                   : "ui/hud/btn_horseback_normal");
    EXPECT_EQ(bar.slots[a + 4].iconSprite, k.bag ? "ui/hud/btn_bag_pressed"
                                                 : "ui/hud/btn_bag_normal");
    EXPECT_EQ(quick.chatPressed, k.chat);
  }
}

// A window that only touches a ring button's square leaves it shown; one
// that reaches into it hides it and zeroes its rectangle.
TEST_F(SkillBarTest, OnlyAStrictOverlapHidesARingButton) {
  Frame();
  const r6m::SkillSlot first = bar.slots[0];
  const float left = first.x - first.radius;
  for (float reach : {0.0f, 0.01f}) {
    touchControls.windows = {{0, 0, left + reach, 720}};
    const std::vector<Area> rects = Frame();
    EXPECT_EQ(bar.slots[0].hidden, reach > 0) << reach;
    EXPECT_EQ(rects[0].w > 0, reach <= 0) << reach;
  }
}

// Quick cells: page 2 shows cells 16-23, a desktop screen fills all 32; a
// skill cell knows its ring place and cool time, an item cell its count.
TEST_F(SkillBarTest, QuickCellsShowThePageOrEveryCell) {
  r6m::ItemInfo potion;
  potion.icon = "icon/potion";
  tables.itemTable.items[27001] = potion;
  r6net::InventoryItem stack;
  stack.vnum = 27001;
  stack.count = 5;
  snapshot.inventory[4] = stack;
  snapshot.quickSlots[17] = {2, 3};  // skill 3
  snapshot.quickSlots[18] = {1, 4};
  snapshot.quickSlots[2] = {2, 2};
  snapshot.quickSlots[19] = {2, 7};  // slot number 7 stands for no skill
  coolUntil[3] = now + 1;
  coolLength[3] = 4;
  quickPage = 2;
  Frame();
  ASSERT_EQ(quick.pageCells.size(), 8u);
  EXPECT_EQ(quick.page, 2);
  EXPECT_TRUE(quick.allCells.empty());
  EXPECT_EQ(quick.pageCells[1].ringIndex, 2);
  EXPECT_FLOAT_EQ(quick.pageCells[1].coolFraction, 0.25f);
  EXPECT_EQ(quick.pageCells[2].icon, "icon/potion");
  EXPECT_EQ(quick.pageCells[2].count, 5);
  EXPECT_EQ(quick.pageCells[3].ringIndex, -1);
  EXPECT_EQ(quick.pageCells[3].texture, 0xFFFF);
  touchControls.desktop = true;
  Frame();
  ASSERT_EQ(quick.allCells.size(), 32u);
  EXPECT_EQ(quick.allCells[2].ringIndex, 1);
  EXPECT_EQ(quick.allCells[18].count, 5);
}

// No skill lands on a slot number whose table entry is 0 (7, 8, 11, 13,
// 15), whatever the race and group; skill 0 finds the first support number,
// which stands for no skill.
TEST_F(SkillBarTest, NoSkillLandsOnASlotNumberThatStandsForNone) {
  for (int race = 0; race < 8; ++race) {
    for (int32_t group : {0, 1, 2}) {
      snapshot.skillGroup = group;
      player.race = uint16_t(race);
      for (uint32_t skill = 1; skill < 300; ++skill) {
        const int32_t s = r6m::QuickSlotPosition(Context(), player, skill);
        EXPECT_TRUE(s != 7 && s != 8 && s != 11 && s != 13 && s != 15)
            << skill << " of race " << race << " group " << group << " on " << s;
        if (s != 0) {
          EXPECT_EQ(r6m::QuickSlotVnum(race, group, s), skill) << "back to the skill";
        }
      }
      EXPECT_EQ(r6m::QuickSlotPosition(Context(), player, 0), 101);
    }
  }
}

// The character window's pick as a skill number: its list, or 122 among the
// support skills once learned.
TEST_F(SkillBarTest, ThePickedSkillNumber) {
  std::vector<uint32_t> skills = {4, 5}, support = {121, 122};
  int32_t pick = -1;
  r6m::QuickPicks picks;
  picks.characterPicked = &pick;
  picks.skills = &skills;
  picks.supportSkills = &support;
  struct Case {
    int32_t pick;
    int level122;
    uint32_t skill;
  };
  const Case cases[] = {{-1, 1, 0},  {0, 1, 4},   {1, 1, 5},   {2, 1, 0},
                        {100, 1, 0}, {101, 1, 122}, {101, 0, 0}, {102, 1, 0}};
  for (const Case& k : cases) {
    pick = k.pick;
    snapshot.skillLevels[122].level = k.level122;
    EXPECT_EQ(r6m::PickedSkillVnum(Context(), picks), k.skill) << k.pick;
  }
}

// While the bar is edited every ring button glows and the dragged one
// follows the finger and is drawn last; a toggle skill whose affect runs is
// on with its glow over the kit frame.
TEST_F(SkillBarTest, EditingGlowsAndDrawsTheDraggedButtonLast) {
  Picture("ui/hud/slot_frame");
  tables.skillBook.skills[3].flags = "TOGGLE|SELFONLY";
  r6net::World::TimedAffect affect;
  affect.type = 3;
  snapshot.timedAffects[{3, 0}] = affect;
  Frame();
  EXPECT_TRUE(Ring(3).active);
  EXPECT_EQ(Ring(3).glowSprite, "ui/hud/auto_glow");
  EXPECT_FLOAT_EQ(Ring(3).glowScale, 1.42f);
  EXPECT_FALSE(Ring(2).active);
  EXPECT_EQ(Ring(2).glowSprite, "");
  arrangement.editing = true;
  arrangement.draggedSkill = 1;
  touchControls.pressFinger = 4;
  touchControls.pressIndex = 1;
  touchControls.pressPoint = {700, 400};
  Frame();
  ASSERT_EQ(bar.ringCount, 8u);
  const r6m::SkillSlot& last = bar.slots[bar.ringCount - 1];
  EXPECT_FLOAT_EQ(last.x, 700);
  EXPECT_FLOAT_EQ(last.y, 400);
  for (size_t i = 0; i < bar.ringCount; ++i) {
    EXPECT_EQ(bar.slots[i].glowSprite, "ui/hud/auto_glow") << i;
    EXPECT_FLOAT_EQ(bar.slots[i].glowScale, 1.45f) << i;
  }
}

// The attack cluster moves up with the taskbar: its height in pixels over
// the vertical scale becomes the bottom margin, and the cluster is laid out
// again from it.
TEST_F(SkillBarTest, TheAttackClusterKeepsClearOfTheTaskbar) {
  const float before = touchControls.attackCentre.y;
  quick.taskbarHeight = 60;
  Frame(2, 2);
  EXPECT_FLOAT_EQ(touchControls.bottomMargin, 30);
  EXPECT_FLOAT_EQ(touchControls.attackCentre.y, before - 30);
  quick.taskbarHeight = 0;
  Frame(2, 2);
  EXPECT_FLOAT_EQ(touchControls.attackCentre.y, before);
}

// An item on a quick-slot button: its icon and count, an automatic potion
// on (glowing over the kit frame) while its first socket says so, and the
// health warning for healing potions that are not running by themselves.
TEST_F(SkillBarTest, ItemButtonsFollowTheItemRules) {
  Picture("ui/hud/slot_frame");
  r6m::ItemInfo red;
  red.icon = "icon/red";
  red.type = "ITEM_USE";
  red.subtype = "USE_POTION_NODELAY";
  red.values[0] = 1;
  tables.itemTable.items[27001] = red;
  r6m::ItemInfo other;
  other.icon = "icon/other";
  tables.itemTable.items[72723] = other;
  tables.itemTable.items[72727] = other;
  tables.itemTable.items[11] = other;
  struct Case {
    uint32_t vnum;
    uint32_t count;
    int32_t socket;
    bool active, potion;
    std::u32string countText;
  };
  const Case cases[] = {
      {27001, 5, 0, false, true, U"5"}, {27001, 1, 1, false, true, U""},
      {72723, 1, 1, true, false, U""},  {72723, 2, 0, false, true, U"2"},
      {72727, 1, 1, true, false, U""},  {72727, 1, 0, false, false, U""},
      {11, 1, 1, false, false, U""},
  };
  snapshot.quickSlots[0] = {1, 30};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.vnum) + " socket " + std::to_string(k.socket));
    r6net::InventoryItem item;
    item.vnum = k.vnum;
    item.count = k.count;
    item.sockets[0] = k.socket;
    snapshot.inventory[30] = item;
    Frame();
    const r6m::SkillSlot& button = bar.slots[bar.ringCount];
    EXPECT_EQ(button.iconSprite, tables.itemTable.items[k.vnum].icon);
    EXPECT_EQ(button.active, k.active);
    EXPECT_EQ(button.hpItem, k.potion);
    EXPECT_EQ(button.countText, k.countText);
    EXPECT_EQ(button.glowSprite, k.active ? "ui/hud/auto_glow" : "");
    EXPECT_EQ(button.frameSprite, "ui/hud/slot_frame");
  }
}

// Behind the death screen's two restart buttons a long press on a restart
// button is no skill's and never starts the editing; the same hold on the
// first ring button (press 2) does.
TEST_F(SkillBarTest, ALongPressCountsFromTheRingsFirstIndex) {
  struct Case {
    int32_t index;
    bool editing;
  };
  for (const Case& k : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(k.index);
    arrangement = {};
    touchControls.pressFinger = 1;
    touchControls.pressIndex = k.index;
    touchControls.pressPoint = {600, 500};
    Frame(1, 1, 2);
    now += 1.01;
    Frame(1, 1, 2);
    EXPECT_EQ(arrangement.editing, k.editing);
    touchControls.pressFinger = -1;
    Frame(1, 1, 2);
  }
}

}  // namespace
