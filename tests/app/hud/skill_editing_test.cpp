// The skill ring's arrangement and its editing mode, driven by fingers on
// the real touch controls over the ring's boxes on an injected clock: the
// one-second still hold, the 3 % slop, drops that swap and save (the file as
// the Python writer leaves it), drops that change nothing, and presses
// counted from the ring's first index so that the death screen's restart
// buttons are never taken for skills.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/skill_arrangement.h"
#include "app/hud/skill_layout_file.h"
#include "base/input_events.h"
#include "base/local_file.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "ui/tables/skill_book.h"

namespace {

using Layout = std::map<uint32_t, int32_t>;
using r6test::Bytes;

const std::string kSavedLayoutOracle = std::string(R6M_TEST_SOURCE_DIR) + "/skill_layout_oracle.py";
const std::u32string kHint =
    U"Arrastra una habilidad sobre otra para cambiarlas de lugar; pulsa Listo al terminar.";

class SkillEditing : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    platform.privateFolder = dir.path();
    path = dir / "skill_layout.txt";
    player.name = "Ana";
    for (uint32_t vnum : {1u, 3u, 5u, 7u}) {
      infos.push_back(std::make_unique<r6m::SkillInfo>());
      infos.back()->vnum = vnum;
      skills.push_back(infos.back().get());
    }
    // Every sound plays its file name, so the test hears which one it was.
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& p) { return Bytes(p.begin(), p.end()); };
    tables.interfaceSounds.decode = [](const Bytes& b) {
      return std::make_shared<const std::vector<int16_t>>(b.begin(), b.end());
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& s, float) {
      const std::string p(s->begin(), s->end());
      sounds.push_back(p.substr(10, p.size() - 14));  // "ui/sounds/" name ".mp3"
    };
    touchControls.Layout(1280, 720);
    cx = touchControls.attackCentre.x;
    cy = touchControls.attackCentre.y;
    s = touchControls.clusterSize;
  }

  // One frame as the press dispatch runs it: the arrangement, the editing,
  // then the boxes the touch controls try the next touches against: the two
  // restart buttons (while ringStart is 2), then a box round each skill.
  void Frame() {
    const r6m::WindowContext c = Context();
    places = r6m::ArrangeSkills(a, c, player, skills);
    r6m::UpdateSkillEditing(a, c, player, skills, places, now, cx, cy, s, ringStart);
    std::vector<r6m::TouchControls::Area> boxes;
    for (size_t i = 0; i < ringStart; ++i) boxes.push_back({10.0f + 60 * i, 10, 50, 50});
    for (size_t i = 0; i < skills.size(); ++i) {
      float x = 0, y = 0;
      Centre(places[i], x, y);
      const float h = 0.06f * s;
      boxes.push_back({x - h, y - h, 2 * h, 2 * h});
    }
    touchControls.buttons = boxes;
  }
  void Centre(int place, float& x, float& y) const {
    r6m::SkillPlaceCentre(place, cx, cy, s, x, y);
  }
  void Finger(int32_t phase, float x, float y) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches.push_back({1, x, y});
    touchControls.OnEvent(e, now);
  }
  void Down(float x, float y) { Finger(0, x, y); }
  void Move(float x, float y) { Finger(2, x, y); }
  void Up(float x, float y) { Finger(3, x, y); }
  void DownOnSkill(size_t i, float& x, float& y) {
    Centre(places[i], x, y);
    Down(x, y);
  }
  // A still hold of `seconds` on skill i, then the release.
  void LongPress(size_t i, double seconds = 1.01) {
    float x = 0, y = 0;
    DownOnSkill(i, x, y);
    Frame();
    now += seconds;
    Frame();
    Up(x, y);
    Frame();
  }
  // Skill i picked up and let go at (x, y).
  void DragTo(size_t i, float x, float y) {
    float x0 = 0, y0 = 0;
    DownOnSkill(i, x0, y0);
    Frame();
    now += 0.2;
    Move(x, y);
    Frame();
    now += 0.2;
    Up(x, y);
    Frame();
  }

  r6m::SkillArrangement a;
  r6net::Entity player;
  std::vector<std::unique_ptr<r6m::SkillInfo>> infos;
  std::vector<const r6m::SkillInfo*> skills;
  std::vector<int32_t> places;
  std::vector<std::string> sounds;
  std::string path;
  size_t ringStart = 2;
  float cx = 0, cy = 0, s = 0;
};

TEST_F(SkillEditing, ThePlacesLieWhereTheTableSays) {
  // Offsets in units of s, to four places.
  const float table[8][2] = {{+0.1533f, -0.3443f}, {-0.0525f, -0.3732f}, {-0.2422f, -0.2887f},
                             {-0.3584f, -0.1165f}, {-0.3657f, +0.0912f}, {-0.2618f, +0.2711f},
                             {-0.4489f, -0.3028f}, {-0.2202f, -0.4946f}};
  for (int p = 0; p < 8; ++p) {
    float x = 0, y = 0;
    r6m::SkillPlaceCentre(p, 500, 400, 100, x, y);
    EXPECT_NEAR((x - 500) / 100, table[p][0], 0.0001f) << "place " << p;
    EXPECT_NEAR((y - 400) / 100, table[p][1], 0.0001f) << "place " << p;
  }
}

TEST_F(SkillEditing, ArrangesSavedPlacesFirstThenTheLowestFree) {
  struct Case {
    const char* what;
    Layout saved;
    size_t count;
    std::vector<int32_t> places;
  };
  const std::vector<Case> cases = {
      {"nothing saved", {}, 4, {0, 1, 2, 3}},
      {"saved places first", {{7, 0}, {3, 2}}, 4, {1, 2, 3, 0}},
      {"two on one place: the first keeps it", {{1, 1}, {3, 1}}, 3, {1, 0, 2}},
      {"an index at or past the count is ignored", {{1, 3}, {5, 1}}, 3, {0, 2, 1}},
      {"a negative index is ignored", {{3, -1}}, 2, {0, 1}},
      {"past eight skills share place 0", {{19, 7}}, 10, {0, 1, 2, 3, 4, 5, 6, 0, 0, 7}},
      {"no skills", {{1, 0}}, 0, {}},
  };
  std::vector<std::unique_ptr<r6m::SkillInfo>> own;
  std::vector<const r6m::SkillInfo*> list;
  for (uint32_t v = 1; v <= 19; v += 2) {
    own.push_back(std::make_unique<r6m::SkillInfo>());
    own.back()->vnum = v;
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    list.clear();
    for (size_t i = 0; i < k.count; ++i) list.push_back(own[i].get());
    r6m::SkillArrangement b;
    b.layoutName = player.name;  // loaded already: the file is not read
    b.layout = k.saved;
    EXPECT_EQ(r6m::ArrangeSkills(b, Context(), player, list), k.places);
    EXPECT_EQ(b.layout, k.saved) << "arranging never writes the map";
  }
}

// The mode turns on after more than a second of a hold that moved less than
// 3 % of s; the hint goes to the chat once.
TEST_F(SkillEditing, AStillHoldOfMoreThanASecondTogglesEditing) {
  struct Case {
    double seconds;
    float moved;  // in units of s
    bool toggles;
  };
  const Case cases[] = {{0.99, 0, false}, {1.01, 0, true}, {1.01, 0.029f, true},
                        {1.01, 0.031f, false}, {3.0, 0.031f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.seconds << " s, moved " << k.moved);
    a = {};
    sounds.clear();
    chatLog = {};
    Frame();
    float x = 0, y = 0;
    DownOnSkill(1, x, y);
    Frame();
    Move(x, y + k.moved * s);
    now += 0.5;
    Frame();
    now += k.seconds - 0.5;
    Frame();
    EXPECT_EQ(a.editing, k.toggles);
    EXPECT_EQ(a.draggedSkill, k.toggles ? 1 : -1);
    EXPECT_EQ(a.longPressedSkill, k.toggles ? 1 : -1);
    EXPECT_EQ(sounds, k.toggles ? std::vector<std::string>{"click"} : std::vector<std::string>{});
    ASSERT_EQ(chatLog.lines.size(), k.toggles ? 1u : 0u);
    if (k.toggles) {
      EXPECT_EQ(chatLog.lines[0].second.text, kHint);
      EXPECT_EQ(chatLog.lines[0].second.colour, 0xFFE0A0u);
      EXPECT_EQ(chatLog.lines[0].first, now);
    }
    if (k.toggles) {
      // Holding on does not toggle it back.
      now += 2;
      Frame();
      EXPECT_TRUE(a.editing);
    }
    Up(x, y + k.moved * s);
    Frame();
    EXPECT_EQ(a.draggedSkill, -1);
  }
  EXPECT_FALSE(r6m::PathExists(path)) << "toggling saves nothing";
}

TEST_F(SkillEditing, ALongPressOrAHoldElsewhereTurnsItOff) {
  Frame();
  LongPress(0);
  ASSERT_TRUE(a.editing);
  LongPress(2);
  EXPECT_FALSE(a.editing);
  EXPECT_EQ(a.longPressedSkill, 2);
  EXPECT_EQ(chatLog.lines.size(), 1u) << "no hint when it goes off";
  LongPress(0);
  ASSERT_TRUE(a.editing);
  Down(20, 20);  // a restart button
  Frame();
  EXPECT_FALSE(a.editing);
  Up(20, 20);
  Frame();
}

// Press indices count from the ring's start: a long hold on a restart button
// (indices 0 and 1 while dead) is no skill's and never toggles the mode.
TEST_F(SkillEditing, PressesCountFromTheRingsFirstIndex) {
  Frame();
  for (float x : {20.0f, 80.0f}) {
    Down(x, 20);
    Frame();
    EXPECT_EQ(a.heldSkill, -1);
    now += 2;
    Frame();
    Up(x, 20);
    Frame();
  }
  EXPECT_FALSE(a.editing);
  EXPECT_TRUE(sounds.empty());
  // Alive, the ring starts at 0 and its first box is skill 0.
  ringStart = 0;
  Frame();
  LongPress(0);
  EXPECT_TRUE(a.editing);
  EXPECT_EQ(a.longPressedSkill, 0);
}

// Dropping skill 2 on skill 0's place swaps them and saves the whole ring
// beside the other characters' lines, as the Python writer would.
TEST_F(SkillEditing, ADropOnAnotherPlaceSwapsAndSaves) {
  const std::string before = "Anabel 1 3\nAna 1 9\n\nBo 5 0";
  ASSERT_TRUE(r6test::WriteWholeFile(path, before));
  Frame();
  ASSERT_EQ(places, (std::vector<int32_t>{0, 1, 2, 3}));
  LongPress(0);
  ASSERT_TRUE(a.editing);
  sounds.clear();
  float x = 0, y = 0;
  Centre(0, x, y);
  DragTo(2, x + 0.05f * s, y);  // within 0.11 s of place 0
  EXPECT_EQ(a.layout, (Layout{{1, 2}, {3, 1}, {5, 0}, {7, 3}}));
  EXPECT_EQ(sounds, std::vector<std::string>{"drop"});
  EXPECT_TRUE(a.editing);
  Frame();
  EXPECT_EQ(places, (std::vector<int32_t>{2, 1, 0, 3}));

  const std::string ours = r6test::ReadWholeFile(path);
  ASSERT_TRUE(r6test::WriteWholeFile(path, before));
  const r6test::ProcessResult py = r6test::RunPython(
      kSavedLayoutOracle, {"save", path, "416e61", "1:2", "3:1", "5:0", "7:3"});  // "Ana"
  ASSERT_EQ(py.exitCode, 0);
  EXPECT_EQ(ours, r6test::ReadWholeFile(path));
  EXPECT_EQ(ours, "Anabel 1 3\nBo 5 0\nAna 1 2\nAna 3 1\nAna 5 0\nAna 7 3\n");
}

// A drop on the skill's own place or beyond 0.11 s of every place changes
// nothing and writes nothing.
TEST_F(SkillEditing, AnOwnOrFarDropSavesNothing) {
  struct Case {
    const char* what;
    int place;
    float dx;  // in units of s, from the place's centre
  };
  const Case cases[] = {{"own place", 2, 0}, {"own place, off centre", 2, 0.05f},
                        {"past the reach of place 0", 0, 0.115f},
                        {"far from every place", 0, 0.6f}};
  Frame();
  LongPress(0);
  ASSERT_TRUE(a.editing);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    sounds.clear();
    float x = 0, y = 0;
    Centre(k.place, x, y);
    DragTo(2, x + k.dx * s, y);
    EXPECT_TRUE(a.layout.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(r6m::PathExists(path));
    EXPECT_TRUE(a.editing);
  }
}

// Out of editing a drag moves nothing.
TEST_F(SkillEditing, ADragOutOfEditingMovesNothing) {
  Frame();
  float x = 0, y = 0;
  Centre(0, x, y);
  DragTo(2, x, y);
  EXPECT_FALSE(a.editing);
  EXPECT_TRUE(a.layout.empty());
  EXPECT_FALSE(r6m::PathExists(path));
}

}  // namespace
