// The tracker and the dungeon list without an application: the refill over
// the track table and the server's track words, the drawn cards, keys,
// scroll bar and pressed buttons on the recording renderer, the presses
// (teleport, switches read back by Python, details), and the dungeon list's
// height, page controls and entrance button.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "features/progression/dungeons.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "features/progression/tracker.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace tracker_test {

using r6app::TrackView;
using r6m::Box;

const std::string kSource = R6M_TEST_SOURCE_DIR;

class Track : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddKitArt(files);
    for (const char* name : {"item_slot", "button_0", "button_2", "bg"}) {
      files[std::string("ui/hud/track/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    p.track.view.open = true;
  }
  void Word(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::ProgressionCommand(p, Context(), word, in);
  }
  void Frame() {
    r6test::Recording::EndFrame();
    r6app::UpdateTrack(p.track, Context());
    r6app::DrawTrack(hud, 2, shaders, 1280, 720, p.track.view, p.track.buttons);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 2);
  }
  void Draw(const TrackView& v) {
    r6test::Recording::EndFrame();
    r6app::DrawTrack(hud, 2, shaders, 1280, 720, v, b);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 2);
  }

  r6app::ProgressionState p;
  r6app::TrackButtons b;
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

// The server's words into the cards: a boss at 65535 lives now, one at 0
// is ready once its time comes, a dungeon with time left is closed until
// then.
TEST_F(Track, WordsIntoTheCards) {
  Word("TrackDungeonInfo 2092|3600|0#2493|0|1#bad");
  Word("TrackBossInfo 0 65535 3");
  Word("TrackBossInfo 1 0 2");
  Frame();
  EXPECT_EQ(p.track.view.total, 7);
  ASSERT_EQ(p.track.view.items.size(), 4u);
  EXPECT_EQ(p.track.view.items[0].background, "dungeon_closed");
  EXPECT_EQ(p.track.view.items[0].statusColor, 0xFF6E79);
  EXPECT_EQ(p.track.view.items[1].background, "dungeon_available");
  EXPECT_EQ(p.track.view.items[2].background, "dungeon_available") << "no word: ready as built";
  EXPECT_EQ(p.track.view.items[0].avatar, "baroness");
  now += 3600;
  Word("TrackBossInfo 2 600 1");
  Frame();
  EXPECT_EQ(p.track.view.items[0].background, "dungeon_available");
  r6app::PressTrack(p.track, Context(), p.track.buttons.bossesTab);
  Frame();
  EXPECT_EQ(p.track.view.total, 5);
  EXPECT_EQ(p.track.view.scroll, 0);
  EXPECT_EQ(p.track.view.items[0].statusColor, 0x6AFF84) << "alive";
  EXPECT_EQ(p.track.view.items[1].statusColor, 0x6AFF84) << "its time has come";
  EXPECT_EQ(p.track.view.items[2].statusColor, 0xFF6E79) << "600 s from the word";
  EXPECT_TRUE(p.track.view.canScrollDown);
  r6app::PressTrack(p.track, Context(), p.track.buttons.scrollDown);
  r6app::PressTrack(p.track, Context(), p.track.buttons.scrollDown);
  Frame();
  EXPECT_EQ(p.track.view.scroll, 1);
  EXPECT_TRUE(p.track.view.canScrollUp);
  EXPECT_FALSE(p.track.view.canScrollDown);
}

// At most four cards; keys placed by their number, a count of 1 hidden;
// the thumb at least a tenth; scroll boxes only when there is more.
TEST_F(Track, CardsKeysAndScrollBar) {
  TrackView v;
  v.open = true;
  v.teleportLabel = U"Ir";
  for (int i = 0; i < 5; ++i) {
    TrackView::Item item;
    for (int k = 0; k < (i % 4); ++k) item.keys.push_back({"", 1, k == 0 ? 1 : 3});
    v.items.push_back(item);
  }
  v.total = 60;
  v.visible = 4;
  Draw(v);
  const float S = b.panel.w / 636;
  ASSERT_EQ(b.rows.size(), 4u);
  EXPECT_TRUE(r6test::BoxNear(b.rows[3], Box{b.panel.x + 309 * S, b.panel.y + (50 + 342 + 79) * S,
                                             98 * S, 23 * S}));
  EXPECT_TRUE(r6test::BoxNear(b.scrollUp, Box{}));
  const auto slots = r6test::QuadsWith(quads, "ui/hud/track/item_slot");
  ASSERT_EQ(slots.size(), 6u);  // cards 1, 2 and 3 have 1, 2 and 3 keys
  EXPECT_NEAR(slots[0].box.x, b.panel.x + 344 * S, 1e-3);
  EXPECT_NEAR(slots[1].box.x, b.panel.x + 324 * S, 1e-3);
  EXPECT_NEAR(slots[3].box.x, b.panel.x + 309 * S, 1e-3);
  // Runs on one line merge: the digits are counted.
  size_t threes = 0, ones = 0;
  for (const r6test::TextRun& t : texts) {
    for (char32_t ch : t.text) {
      threes += ch == U'3' ? 1 : 0;
      ones += ch == U'1' ? 1 : 0;
    }
  }
  EXPECT_EQ(threes, 3u);
  EXPECT_EQ(ones, 0u) << "a count of 1 shows no number";
  v.canScrollDown = true;
  Draw(v);
  EXPECT_TRUE(r6test::BoxNear(b.scrollUp, Box{b.panel.x + 414 * S, b.panel.y + 50 * S, 36 * S, 226 * S}));
  EXPECT_GT(b.scrollDown.w, 0);
}

// The thumb's share of the track, a tenth at least, at the scroll's place.
TEST(TrackThumb, ShareAndPlace) {
  struct Case {
    int32_t visible, total, scroll;
    float top, length;
  };
  const Case cases[] = {
      {4, 8, 0, 50, 226},          {4, 8, 4, 50 + 226, 226},
      {4, 60, 0, 50, 45.2f},       {4, 60, 56, 50 + 406.8f, 45.2f},
      {4, 2, 0, 50, 452},          {4, 0, 0, 50, 452},
      {4, 1000, 498, 50 + 203.4f, 45.2f},
  };
  for (const Case& k : cases) {
    const r6app::TrackThumb t = r6app::TrackThumbOf(k.visible, k.total, k.scroll);
    EXPECT_NEAR(t.top, k.top, 1e-3) << k.total << " " << k.scroll;
    EXPECT_NEAR(t.length, k.length, 1e-3) << k.total;
  }
}

// A card's button sends its table row and shows pressed for 0.2 s.
TEST_F(Track, TeleportPressedAndDetails) {
  Frame();
  r6app::PressTrack(p.track, Context(), p.track.buttons.rows[2]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/track_window teleport 2"}));
  Frame();
  EXPECT_TRUE(p.track.view.items[2].pressed);
  EXPECT_FALSE(p.track.view.items[1].pressed);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/track/button_2").size(), 1u);
  now += 0.21;
  Frame();
  EXPECT_FALSE(p.track.view.items[2].pressed);
  r6app::PressTrack(p.track, Context(), p.track.buttons.bossesTab);
  Frame();
  r6app::PressTrack(p.track, Context(), p.track.buttons.rows[0]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/track_window teleport 7"}));
  r6app::PressTrack(p.track, Context(), p.track.buttons.shop);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/open_shop 12"}));
  r6app::PressTrack(p.track, Context(), p.track.buttons.details);
  EXPECT_FALSE(p.track.view.open);
  EXPECT_TRUE(p.track.dungeons.view.open);
  EXPECT_EQ(p.track.dungeons.view.selected, -1);
  EXPECT_TRUE(Sent().empty()) << "the dungeon list asks for nothing";
}

// Each switch saves the settings once; Python reads both keys back.
TEST_F(Track, NoticeSwitchesWriteTheSettings) {
  Frame();
  r6app::PressTrack(p.track, Context(), p.track.buttons.bossNotice);
  struct Case {
    const r6m::Box* box;
    const char* dungeon;
    const char* boss;
  };
  const auto read = [this] {
    const r6test::ProcessResult py = r6test::RunPython(kSource + "/settings_reader.py",
                                                       {settingsPath, "track_dungeon", "track_boss"});
    EXPECT_EQ(py.exitCode, 0);
    std::istringstream out(py.out);
    std::string key, dungeon, boss;
    int line = 0;
    out >> key >> dungeon >> line >> key >> boss >> line;
    return dungeon + boss;
  };
  EXPECT_EQ(read(), "01");
  r6app::PressTrack(p.track, Context(), p.track.buttons.dungeonNotice);
  EXPECT_EQ(read(), "11");
  Frame();
  EXPECT_TRUE(p.track.view.dungeonNotices);
  EXPECT_TRUE(p.track.view.bossNotices);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/track/checked").size(), 0u) << "no such picture here";
}

TEST(Dungeons, HeightPagesAndEntrance) {
  EXPECT_EQ(r6app::DungeonListHeight(0), 320);
  EXPECT_EQ(r6app::DungeonListHeight(10), 320);
  EXPECT_EQ(r6app::DungeonListHeight(12), 76 + 17 * 12 + 52);
}

class DungeonList : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    Create(720);
  }
};

TEST_F(DungeonList, EmptyListAndPageControls) {
  r6app::ProgressionState p;
  r6app::OpenDungeons(p.track.dungeons);
  r6app::UpdateDungeons(p.track.dungeons, Context(), r6net::Entity{});
  r6app::DrawDungeons(hud, 2, shaders, 1280, 720, p.track.dungeons.view, p.track.dungeons.buttons);
  const auto& b = p.track.dungeons.buttons;
  EXPECT_TRUE(b.rows.empty());
  EXPECT_TRUE(r6test::BoxNear(b.prevPage, Box{}));
  EXPECT_TRUE(r6test::BoxNear(b.go, Box{}));
  EXPECT_NEAR(b.panel.h, 320 * hud.uiScale, 1e-3);
  // A chosen dungeon with 14 lines on its second of three pages: the page
  // controls, a taller window and the entrance's box even while disabled.
  r6app::DungeonView v;
  v.open = true;
  v.pages = 3;
  v.page = 1;
  v.rows.resize(6);
  v.selected = 2;
  v.title = U"Torre";
  v.details.resize(14);
  r6app::DungeonButtons d;
  r6app::DrawDungeons(hud, 2, shaders, 1280, 720, v, d);
  const float S = hud.uiScale, h = 76 + 17 * 14 + 52;
  EXPECT_NEAR(d.panel.h, h * S, 1e-3);
  ASSERT_EQ(d.rows.size(), 6u);
  EXPECT_TRUE(r6test::BoxNear(d.prevPage, Box{d.panel.x + 12 * S, d.panel.y + (h - 32) * S, 50 * S, 24 * S}));
  EXPECT_GT(d.go.w, 0);
  r6app::PressDungeons(p.track.dungeons, Context(), p.track.dungeons.buttons.close);
  EXPECT_FALSE(p.track.dungeons.view.open);
}

}  // namespace tracker_test
