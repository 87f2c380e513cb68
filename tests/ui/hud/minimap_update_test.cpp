// The minimap's per-frame fill on the recording renderer: sector pictures
// read once through a counting reader, marks and their cut at the circle,
// quest targets, the frame rate and ping on an injected clock, the clock
// against Python, the temple dial, and the presses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "ui/hud/minimap.h"

namespace {

using r6m::MinimapView;
using Bytes = std::vector<uint8_t>;

const std::string kSource = R6M_TEST_SOURCE_DIR;

// Feeds UpdateMinimap from plain members: a test edits snap, in, main or files, calls Update and
// reads m.view. The state m lives through the whole test, so caches, zoom and first-seen times
// carry over between updates.
class MinimapUpdate : public r6test::Recording {
 protected:
  void SetUp() override {
    Recording::SetUp();
    // The context points at the member itself, so later edits of snap are seen without setting it
    // again.
    c.snapshot = &snap;
    c.now = 100;
    c.send = [this](const std::string& line) { sent.push_back(line); };
    // Name and argument are joined by a colon, so a request without an argument is recorded with a
    // trailing one, as in "ToggleAtlas:".
    c.request = [this](const r6m::WindowRequest& r) {
      requests.push_back(r.name + ":" + r.argument);
    };
    // Both ids must agree: an entity with this vid is the player's own character and gets no mark.
    snap.mainVid = 1;
    main.vid = 1;
    main.empire = 2;
    in.x = 50000;
    in.y = 70000;
    in.readAsset = [this](const std::string& path) {
      // Counted before the lookup, so that failed reads show up too; a missing file is returned as
      // empty bytes.
      ++reads[path];
      auto it = files.find(path);
      return it == files.end() ? Bytes() : it->second;
    };
    in.createTexture = [](const Bytes& bytes) {
      return r6m::CreateTexture(bytes, nullptr, nullptr);
    };
    // Race 900 has rank 4 and 901 rank 3, one on each side of the boss limit; other races have no
    // rank.
    in.mobRank = [](uint16_t race) { return race == 900 ? 4 : race == 901 ? 3 : -1; };
    in.playerColour = [](const r6net::Entity& e, int own) {
      return e.empire == own ? 0x00FF00u : 0xFF0000u;
    };
  }
  void TearDown() override {
    // Textures are freed while the recording renderer still runs, hence before the base class
    // tears down.
    r6m::FreeMinimapPictures(m);
    Recording::TearDown();
  }

  // The offset is from the player's place at the time of the call, so in.x and in.y must be set
  // first. Tests finish with the returned reference before adding another entity, which could move
  // the stored ones.
  r6net::Entity& Add(uint32_t vid, uint8_t type, float dx, float dy) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.position = {in.x + dx, in.y + dy, 0};
    snap.entities.push_back(e);
    return snap.entities.back();
  }
  void Update() { r6m::UpdateMinimap(m, c, in, main); }

  r6m::MinimapState m;
  r6m::WindowContext c;
  r6m::NetworkClient::Snapshot snap;
  r6m::MinimapInput in;
  r6net::Entity main;
  std::map<std::string, Bytes> files;
  std::map<std::string, int> reads;
  std::vector<std::string> sent, requests;
};

TEST_F(MinimapUpdate, SectorPicturesAreReadOnceAndAMissingOneNeverAgain) {
  files["maps/a/000001/minimap.png"] = r6test::SolidPng(8, 8, 0x336699FF);
  float asked = 0;
  in.sectorsNear = [&](float, float, float radius) {
    asked = radius;
    return std::vector<r6m::Terrain::SectorPlace>{{"maps/a/000001/", 49000, 68000, 2560},
                                                  {"maps/a/000002/", 51560, 68000, 2560}};
  };
  // Three frames, so that a picture read on each of them would be counted three times.
  for (int frame = 0; frame < 3; ++frame) {
    c.now += 0.016;
    Update();
  }
  EXPECT_FLOAT_EQ(asked, 6400);  // 64 units at zoom 2 (0.01 units a world unit)
  EXPECT_EQ(reads["maps/a/000001/minimap.png"], 1);
  EXPECT_EQ(reads["maps/a/000002/minimap.png"], 1);
  ASSERT_EQ(m.view.tiles.size(), 1u);
  // At zoom 2 a hundred world units make one map unit. The sector starts at 49000, 68000 with the
  // player at 50000, 70000, giving -10, -20; its side of 2560 adds 25.6 to each.
  const MinimapView::Tile& t = m.view.tiles[0];
  EXPECT_NE(t.image.texture, r6m::kNoPicture);
  EXPECT_FLOAT_EQ(t.near[0], -10);
  EXPECT_FLOAT_EQ(t.near[1], -20);
  EXPECT_FLOAT_EQ(t.far[0], 15.6f);
  EXPECT_FLOAT_EQ(t.far[1], 5.6f);
  // The failed read is remembered as an entry without a picture; that entry is what keeps later
  // frames from asking again.
  EXPECT_EQ(m.pictures.at("maps/a/000002/").texture, r6m::kNoPicture);

  // Folded: no tiles and no marks, the pictures stay cached.
  m.view.open = false;
  // An NPC this near would be marked on an open map, so the empty list below comes from folding.
  Add(5, 1, 100, 0);
  Update();
  EXPECT_TRUE(m.view.tiles.empty());
  EXPECT_TRUE(m.view.marks.empty());
}

// A picture written by PIL through the real texture maker; graphics stop
// frees it and leaves no texture behind.
TEST_F(MinimapUpdate, PilPictureBecomesATextureFreedAtGraphicsStop) {
  const r6test::ProcessResult png = r6test::RunPython(kSource + "/picture_oracle.py",
                                                      {"png", "48", "36"});
  // Exit code 77 is the script's sign that PIL is not installed; another nonzero code fails the
  // test.
  if (png.exitCode == 77) GTEST_SKIP() << "python3-pil is missing";
  ASSERT_EQ(png.exitCode, 0);
  files["maps/b/000003/minimap.png"] = Bytes(png.out.begin(), png.out.end());
  in.sectorsNear = [](float, float, float) {
    return std::vector<r6m::Terrain::SectorPlace>{{"maps/b/000003/", 50000, 70000, 2560}};
  };
  Update();
  ASSERT_EQ(m.view.tiles.size(), 1u);
  EXPECT_NE(m.view.tiles[0].image.texture, r6m::kNoPicture);
  // Shows that something is alive before the free, without which the empty check at the end would
  // prove nothing.
  EXPECT_FALSE(r6gfx::liveResources().empty());
  r6m::FreeMinimapPictures(m);
  r6gfx::frame();
  EXPECT_TRUE(m.pictures.empty());
  EXPECT_TRUE(m.view.tiles.empty());
  EXPECT_TRUE(r6gfx::liveResources().empty());
}

TEST_F(MinimapUpdate, MarksByKindZoomAndDistance) {
  struct Case {
    const char* what;
    uint8_t type;
    uint16_t race;
    float dx;
    float zoom;
    int kind;  // -1: no mark
    uint32_t colour;
  };
  // Offsets become dx * zoom / 200 map units and must stay below 64: 6399 at zoom 2 gives 63.995
  // and is kept, 6400 gives 64 and is dropped, as is 3200 at zoom 4. Monsters, stones and players
  // are marked at zoom 2 but not at the lower zooms tried, while NPCs and portals still show at
  // 0.5.
  const Case cases[] = {
      {"monster", 0, 101, 3000, 2, 4, 0xEB1609},
      {"boss (rank 4)", 0, 900, 3000, 2, 5, 0xEB1609},
      {"rank 3 is no boss", 0, 901, 3000, 2, 4, 0xEB1609},
      {"monster below zoom 2", 0, 101, 3000, 1.5f, -1, 0},
      {"npc", 1, 20, 3000, 2, 2, 0x7AE75D},
      {"npc at zoom 0.5", 1, 20, 3000, 0.5f, 2, 0x7AE75D},
      {"stone", 2, 8001, 3000, 2, 4, 0xEB1609},
      {"stone below zoom 2", 2, 8001, 3000, 1, -1, 0},
      {"portal", 3, 0, 3000, 2, 3, 0x88DAF1},
      {"portal at zoom 0.5 far away", 3, 0, 12700, 0.5f, 3, 0x88DAF1},
      {"player of the own empire", 6, 0, 3000, 2, 0, 0x00FF00},
      {"player below zoom 2", 6, 0, 3000, 1, -1, 0},
      {"other kind", 4, 0, 3000, 2, -1, 0},
      {"just inside the circle", 1, 20, 6399, 2, 2, 0x7AE75D},
      {"exactly on the circle", 1, 20, 6400, 2, -1, 0},
      {"at 4.0 beyond 32 m", 1, 20, 3200, 4, -1, 0},
  };
  for (const Case& k : cases) {
    // Only the entities are cleared between cases; m is kept, so each case must set its own zoom.
    snap.entities.clear();
    Add(1, 6, 0, 0);  // the main character itself
    r6net::Entity& e = Add(7, k.type, k.dx, 0);
    e.race = k.race;
    // The same empire as the main character, so the colour callback answers 0x00FF00 for a player.
    e.empire = 2;
    m.view.zoom = k.zoom;
    Update();
    if (k.kind < 0) {
      EXPECT_TRUE(m.view.marks.empty()) << k.what;
      continue;
    }
    ASSERT_EQ(m.view.marks.size(), 1u) << k.what;
    EXPECT_EQ(m.view.marks[0].kind, k.kind) << k.what;
    EXPECT_EQ(m.view.marks[0].colour, k.colour) << k.what;
    EXPECT_NEAR(m.view.marks[0].x, k.dx * k.zoom / 200, 1e-3) << k.what;
  }
}

TEST_F(MinimapUpdate, DeadEntitiesSkippedPartyPulsesLandMarked) {
  c.now = 0;  // sin(6 t) = 0: f = 0.8
  Add(1, 6, 0, 0);
  // A party member from another empire: the party mark must win over the plain player mark with
  // its empire colour.
  Add(3, 6, 500, 0).empire = 1;
  // Alive, this monster would be marked at the same spot, so the count of two proves that dead
  // ones are left out.
  Add(4, 0, 500, 0).dead = true;
  r6net::World::PartyMember member;
  member.vid = 3;
  snap.party.push_back(member);
  in.mapX = 40000;
  in.mapY = 60000;
  r6net::World::LandArea owned, free;
  // The centre is the map origin plus the corner plus half the size: 40000 + 9000 + 1000 = 50000
  // across and 60000 + 9000 + 1000 = 70000 down, just where the player stands. The nonzero w5
  // gives this area the owned colour.
  owned.w1 = 9000, owned.w2 = 9000, owned.w3 = 2000, owned.w4 = 2000, owned.w5 = 77;
  // Its centre is at 60200, 70200, so 10200 to the side of the player: 102 map units at zoom 2,
  // 25.5 at zoom 0.5.
  free.w1 = 20000, free.w2 = 10000, free.w3 = 400, free.w4 = 400;
  snap.landAreas = {owned, free};
  Update();
  ASSERT_EQ(m.view.marks.size(), 2u);
  EXPECT_EQ(m.view.marks[0].kind, 1);
  EXPECT_EQ(m.view.marks[0].colour, 0x6699CCu);
  EXPECT_EQ(m.view.marks[1].kind, 6);
  EXPECT_EQ(m.view.marks[1].colour, 0xFFD040u);
  EXPECT_FLOAT_EQ(m.view.marks[1].x, 0);  // the land's centre is the player's place
  EXPECT_FLOAT_EQ(m.view.marks[1].y, 0);
  // The other land lies 100 m away: outside the circle at zoom 2, inside at 0.5.
  m.view.zoom = 0.5f;
  Update();
  // Still two marks, but different ones: the party member is gone because players are not shown at
  // this zoom, and the second land area has come in.
  ASSERT_EQ(m.view.marks.size(), 2u);
  EXPECT_EQ(m.view.marks[1].colour, 0xC8C8C8u);
  EXPECT_NEAR(m.view.marks[1].x, 0.5f * 10200 / 200, 1e-3);
}

TEST_F(MinimapUpdate, QuestTargetsFallBackToTheirPlaceAndRememberWhenSeen) {
  Add(9, 0, 1000, -500);
  auto target = [](uint32_t vid, bool placed, float x, float y) {
    r6net::World::QuestTarget t;
    t.vid = vid, t.placed = placed, t.x = x, t.y = y;
    return t;
  };
  snap.targets[1] = target(9, true, 0, 0);                        // followed entity
  snap.targets[2] = target(44, true, in.x + 2000, in.y);          // gone: its place
  snap.targets[3] = target(45, false, 0, 0);                      // gone, no place
  snap.targets[4] = target(0, true, in.x, in.y + 6400);           // exactly on the circle
  Update();
  // Marks follow the order of the target keys 1, 2, 4; target 3 has neither an entity nor a place
  // and is left out.
  ASSERT_EQ(m.view.questMarks.size(), 3u);
  EXPECT_FLOAT_EQ(m.view.questMarks[0].x, 10);
  EXPECT_FLOAT_EQ(m.view.questMarks[0].y, -5);
  EXPECT_EQ(m.view.questMarks[0].kind, -1);
  EXPECT_EQ(m.view.questMarks[0].colour, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(m.view.questMarks[1].x, 20);
  // A target at 64 units or beyond is not dropped as other marks are, but changes to kind 1.
  EXPECT_EQ(m.view.questMarks[2].kind, 1);
  EXPECT_EQ(m.view.questMarks[2].colour, 0u);
  EXPECT_FLOAT_EQ(m.view.questMarks[2].y, 64);  // the true offset, beyond the radius
  // The time is kept even for target 3, which has no mark.
  EXPECT_EQ(m.firstSeen.size(), 4u);
  EXPECT_DOUBLE_EQ(m.firstSeen.at(3), 100);

  c.now = 105;
  snap.targets.erase(3);
  snap.targets[5] = target(0, true, in.x, in.y);
  Update();
  // A removed target loses its time, so one that returns under the same key counts as new; those
  // that stay keep their first time.
  EXPECT_EQ(m.firstSeen.count(3), 0u);
  EXPECT_DOUBLE_EQ(m.firstSeen.at(1), 100);
  EXPECT_DOUBLE_EQ(m.firstSeen.at(5), 105);
}

TEST_F(MinimapUpdate, FrameRateAndPingOnAnInjectedClock) {
  in.pingSwitch = true;
  snap.ping = 42;
  c.now = 1000;
  Update();
  EXPECT_TRUE(m.view.fpsText.empty());  // the first frame only starts the count
  // Frame 29 comes 0.483 s after the start, still short of the half second after which the texts
  // are renewed.
  for (int i = 1; i <= 29; ++i) {
    c.now = 1000 + i / 60.0;
    Update();
  }
  EXPECT_TRUE(m.view.fpsText.empty());
  c.now = 1000 + 30 / 60.0;
  Update();
  // Thirty frames in 0.5 s make 60.
  EXPECT_EQ(m.view.fpsText, U"60 FPS");
  EXPECT_EQ(m.view.pingText, U"42 MS");

  struct Ping {
    int32_t ms;
    bool on;
    std::u32string text;
    uint32_t colour;
  };
  // The colour changes at 80 and at 150. A negative ping or a switched-off display empties the
  // text, yet the colour still follows the value, as the last row shows.
  const Ping pings[] = {{79, true, U"79 MS", 0xA0FFA0}, {80, true, U"80 MS", 0xFFE080},
                        {149, true, U"149 MS", 0xFFE080}, {150, true, U"150 MS", 0xFF8080},
                        {0, true, U"0 MS", 0xA0FFA0},     {-1, true, U"", 0xA0FFA0},
                        {120, false, U"", 0xFFE080}};
  for (const Ping& p : pings) {
    snap.ping = p.ms;
    in.pingSwitch = p.on;
    // Quarter seconds are exact in binary, so two steps reach the half second precisely; two
    // frames in that time are the 4 FPS expected below.
    c.now += 0.25;
    Update();  // within half a second: the texts stay
    c.now += 0.25;
    Update();
    EXPECT_EQ(m.view.pingText, p.text) << p.ms;
    EXPECT_EQ(m.view.pingColour, p.colour) << p.ms;
    EXPECT_EQ(m.view.fpsText, U"4 FPS") << p.ms;
  }
}

TEST_F(MinimapUpdate, ClockAgreesWithPythonGmtime) {
  // Covers both sides of a midnight and ends with the last second of 2099, which does not fit a
  // signed 32-bit count.
  const std::vector<int64_t> seconds = {0, 59, 3599, 86399, 86400, 1765790000, 4102444799};
  std::vector<std::string> args{"clock"};
  for (int64_t s : seconds) args.push_back(std::to_string(s));
  const r6test::ProcessResult py = r6test::RunPython(kSource + "/picture_oracle.py", args);
  ASSERT_EQ(py.exitCode, 0);
  std::vector<std::string> lines;
  // Splits at newlines; text after the last newline would be dropped, and the size check below
  // would notice it.
  for (size_t at = 0, end; (end = py.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(py.out.substr(at, end - at));
  ASSERT_EQ(lines.size(), seconds.size());
  // Coordinates are shown in hundreds and rounded, not cut: 123456 becomes 1235, and -250, exactly
  // halfway, becomes -2.
  in.x = 123456;
  in.y = -250;
  for (size_t i = 0; i < seconds.size(); ++i) {
    in.systemSeconds = seconds[i];
    Update();
    const std::string want = lines[i] + " - (1235, -2)";
    EXPECT_EQ(m.view.clockText, std::u32string(want.begin(), want.end())) << seconds[i];
  }
}

TEST_F(MinimapUpdate, TempleDial) {
  in.temple.floor = 3;
  in.temple.nextFloor = 4;
  in.temple.task = 2;
  in.temple.duration = 300;
  in.temple.beads = 7;
  struct Case {
    double left;
    int32_t task, sign;
    bool urgent;
    int32_t signIndex;
    std::u32string time;
  };
  // Urgent needs 60 seconds or less and a task other than 0. Signs 1 to 12 map to 12 - sign, so 1
  // gives 11 and 12 gives 0; 0 and 13 give -1. Time is rounded up, so 0.2 s still reads 00:01, and
  // an end already past reads 00:00.
  const Case cases[] = {{61, 2, 1, false, 11, U"01:01"}, {60, 2, 12, true, 0, U"01:00"},
                        {60, 0, 0, false, -1, U"01:00"}, {0.2, 1, 13, true, -1, U"00:01"},
                        {-5, 2, 6, true, 6, U"00:00"}};
  for (const Case& k : cases) {
    in.temple.endTime = c.now + k.left;
    in.temple.task = k.task;
    in.temple.sign = k.sign;
    Update();
    const MinimapView::TempleDial& d = m.view.dial;
    EXPECT_TRUE(d.shown && d.expanded);
    EXPECT_EQ(d.urgent, k.urgent) << k.left << " task " << k.task;
    EXPECT_EQ(d.signIndex, k.signIndex) << k.sign;
    EXPECT_EQ(d.timeText, k.time) << k.left;
    EXPECT_NEAR(d.timeLeft, std::max(k.left, 0.0) / 300, 1e-6);
  }
  // Refers to the live view, so the checks after each later Update read fresh values. The last
  // case left task 2 set, which decides the task text.
  const MinimapView::TempleDial& d = m.view.dial;
  EXPECT_EQ(d.floorText, U"Piso 3");
  EXPECT_EQ(d.nextText, U"Sig. 4");
  EXPECT_EQ(d.beadText, U"7");
  EXPECT_EQ(d.taskText, U"Derrota a los Oficiales");

  in.temple.nextFloor = 0;
  in.temple.beads = -1;
  in.temple.task = 9;
  // A duration of 0 must give a fraction of 0, not a division by zero.
  in.temple.duration = 0;
  Update();
  EXPECT_EQ(d.nextText, U"Final");
  EXPECT_EQ(d.nextShort, U"Final");
  EXPECT_EQ(d.beadText, U"-");
  EXPECT_EQ(d.taskText, U"Piso superado");
  EXPECT_EQ(d.timeLeft, 0);

  // Collapsed, the dial is still shown so that it can be unfolded, but its texts are no longer
  // filled in; floor 0 then hides it altogether.
  in.temple.dialCollapsed = true;
  Update();
  EXPECT_TRUE(d.shown);
  EXPECT_FALSE(d.expanded);
  EXPECT_TRUE(d.timeText.empty());
  in.temple.floor = 0;
  Update();
  EXPECT_FALSE(d.shown);
}

TEST_F(MinimapUpdate, PressesZoomFoldAndMoveChannel) {
  r6m::MinimapButtons& b = m.buttons;
  // PressMinimap recognises a control by its box, so the boxes are set by hand here without
  // drawing, all different and none empty.
  b.zoomIn = {10, 10, 5, 5};
  b.zoomOut = {20, 10, 5, 5};
  b.close = {30, 10, 5, 5};
  b.channelArea = {0, 30, 50, 5};
  b.atlas = {40, 10, 5, 5};
  for (int i = 0; i < 3; ++i) b.channels[size_t(i)] = {0, 40 + 10 * float(i), 50, 8};
  m.view.channelIndex = 1;
  // The command carries the number at the pressed row, not the row itself: row 2 sends channel 5.
  m.channelNumbers = {1, 3, 5};

  // More presses than there are steps, in both directions, to show that zoom stops at 4 and at
  // 0.5.
  for (int i = 0; i < 6; ++i) r6m::PressMinimap(m, c, b.zoomIn);
  EXPECT_EQ(m.view.zoom, 4.0f);
  for (int i = 0; i < 10; ++i) r6m::PressMinimap(m, c, b.zoomOut);
  EXPECT_EQ(m.view.zoom, 0.5f);

  EXPECT_TRUE(r6m::PressMinimap(m, c, b.channelArea));
  EXPECT_TRUE(m.view.channelListOpen);
  EXPECT_TRUE(r6m::PressMinimap(m, c, b.channels[1]));  // the current one: only folds
  EXPECT_FALSE(m.view.channelListOpen);
  EXPECT_TRUE(sent.empty());
  // The press before folded the list, so it is opened again before another row is chosen.
  r6m::PressMinimap(m, c, b.channelArea);
  r6m::PressMinimap(m, c, b.channels[2]);
  EXPECT_EQ(sent, std::vector<std::string>{"/move_channel 5"});
  EXPECT_FALSE(m.view.channelListOpen);

  r6m::PressMinimap(m, c, b.atlas);
  EXPECT_EQ(requests, std::vector<std::string>{"ToggleAtlas:"});
  EXPECT_FALSE(r6m::PressMinimap(m, c, r6m::Box{99, 99, 5, 5}));
  // Controls that are not drawn have empty boxes too, so without this rule an empty press would
  // match one of them.
  EXPECT_FALSE(r6m::PressMinimap(m, c, r6m::Box{}));  // an empty box is no control
  r6m::PressMinimap(m, c, b.close);
  EXPECT_FALSE(m.view.open);

  // The dial folds and unfolds the temple's own dial state.
  b.dial = {50, 10, 5, 5};
  // Emptied so that the check below shows the dial asking nothing of the application.
  requests.clear();
  r6m::PressMinimap(m, c, b.dial);
  EXPECT_TRUE(m.temple.dialCollapsed);
  r6m::PressMinimap(m, c, b.dial);
  EXPECT_FALSE(m.temple.dialCollapsed);
  EXPECT_TRUE(requests.empty());

  // Presses whose action belongs to another window go to the application.
  b.biologist = {60, 10, 5, 5};
  b.daily = {70, 10, 5, 5};
  for (const r6m::Box& box : {b.biologist, b.daily}) r6m::PressMinimap(m, c, box);
  r6m::PressMinimapSide(c, r6m::MinimapSideButton::kCharacter);
  r6m::PressMinimapSide(c, r6m::MinimapSideButton::kCommunity);
  r6m::PressMinimapSide(c, r6m::MinimapSideButton::kBuild);
  // Compared in the order of the presses; only the biologist's request has an argument.
  EXPECT_EQ(requests, (std::vector<std::string>{"OpenMenuByKey:biologist",
                                                "OpenDailyReward:", "ToggleCharacterWindow:",
                                                "ToggleMessenger:", "ToggleBuildShop:"}));

  r6app::Settings settings;
  // The context holds a pointer to this local, so settings must outlive the presses below. The
  // system button toggles the page between 1 and 0.
  c.settings = &settings;
  r6m::PressMinimapSide(c, r6m::MinimapSideButton::kSystem);
  EXPECT_EQ(settings.options.page, 1);
  r6m::PressMinimapSide(c, r6m::MinimapSideButton::kSystem);
  EXPECT_EQ(settings.options.page, 0);
}

}  // namespace
