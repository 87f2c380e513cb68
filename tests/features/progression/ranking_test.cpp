// The ranking: its file's lines, the download against a loopback HTTP server
// (a missing file, a stall, a body past the cap, a trickle past its bound,
// teardown mid-transfer), the status by the clock, the own entry, presses,
// the wheel with hostile turns, and both recorded looks.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "features/progression/ranking.h"
#include "tests/app/hud/hostile_wheel.h"
#include "tests/app/hud/window_rig.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace ranking_test {

using r6app::RankingLists;
using r6app::RankingState;
using r6app::RankingView;

// Nine tab-separated fields: kind, rank, name, level, race, race text, empire, guild and flag
// cell. Level and flag follow from the rank, so rank 2 gives level 88 and flag 2, and rank 5 gives
// flag 5 % 5 = 0.
std::string CharacterLine(int rank, const std::string& name, int empire = 1) {
  return "C\t" + std::to_string(rank) + "\t" + name + "\t" + std::to_string(90 - rank) +
         "\t2\tChamán\t" + std::to_string(empire) + "\tLobos\t" + std::to_string(rank % 5) + "\n";
}

// Twelve tab-separated fields. Rank 1 gives 5000 - 1 = 4999 points; the 10, 2 and 3 after them
// become the record, Jefe the guild column's text and 41 the members.
std::string GuildLine(int rank, const std::string& name) {
  return "G\t" + std::to_string(rank) + "\t" + name + "\t20\t" + std::to_string(5000 - rank) +
         "\t10\t2\t3\tJefe\t2\t41\t0\n";
}

TEST(RankingFile, LinesAndTheirChecks) {
  const struct {
    const char* what;
    std::string body;
    // Expected counts. Comments and blank lines are passed over without counting as skipped; a
    // line with a bad field counts once.
    size_t characters, guilds, skipped;
  } cases[] = {
      {"one of each", CharacterLine(1, "Ana") + GuildLine(1, "Lobos"), 1, 1, 0},
      {"comments, blank lines, CR LF", "# top\n\n" + std::string("C\t1\tAna\t90\t2\tX\t1\t\t0\r\n"),
       1, 0, 0},
      {"a field short", "C\t1\tAna\t90\t2\tX\t1\tLobos\n", 0, 0, 1},
      {"a field too many", "C\t1\tAna\t90\t2\tX\t1\tLobos\t0\t9\n", 0, 0, 1},
      {"rank 0", CharacterLine(0, "Ana"), 0, 0, 1},
      {"race past 7", "C\t1\tAna\t90\t8\tX\t1\tLobos\t0\n", 0, 0, 1},
      {"flag past 256", "C\t1\tAna\t90\t2\tX\t1\tLobos\t257\n", 0, 0, 1},
      {"a number with a tail", "C\t1\tAna\t90x\t2\tX\t1\tLobos\t0\n", 0, 0, 1},
      {"a number past 32 bits", "G\t1\tL\t20\t99999999999\t1\t1\t1\tJ\t1\t1\t0\n", 0, 0, 1},
      {"an empty name", "C\t1\t\t90\t2\tX\t1\tLobos\t0\n", 0, 0, 1},
      {"an unknown kind", "X\t1\tAna\n", 0, 0, 1},
      {"an empty body", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RankingLists lists;
    // No case expects 9, so a parser that left the count untouched would fail every case.
    size_t skipped = 9;
    std::string error;
    const bool ok = r6app::ParseRanking(c.body, lists, skipped, error);
    EXPECT_EQ(lists.characters.size(), c.characters);
    EXPECT_EQ(lists.guilds.size(), c.guilds);
    EXPECT_EQ(skipped, c.skipped);
    // Success needs one entry read or nothing skipped: an empty body is a valid empty ranking,
    // while a body whose lines were all refused is a failure.
    EXPECT_EQ(ok, c.characters + c.guilds > 0 || c.skipped == 0) << error;
  }
}

TEST(RankingFile, FieldsPicturesAndCaps) {
  std::string body;
  // Five lines past the cap of 20. Rank 2 gets empire 7 and the others -1, both outside the range
  // that is drawn, to show that parsing keeps such a number instead of refusing the line.
  for (int i = 1; i <= 25; ++i) body += CharacterLine(i, "P" + std::to_string(i), i == 2 ? 7 : -1);
  body += GuildLine(1, "Lobos");
  // A bad byte, a cut sequence and a surrogate's encoding each become U+FFFD.
  body += "C\t30\tA\xff" "b\xed\xa0\x80" "c\t1\t0\t../../etc\t0\t\t0\n";
  RankingLists lists;
  size_t skipped = 0;
  std::string error;
  ASSERT_TRUE(r6app::ParseRanking(body, lists, skipped, error)) << error;
  // The cap counts per list: the guild line comes after 25 characters and is still read.
  ASSERT_EQ(lists.characters.size(), r6app::kRankingMaxEntries) << "20 a list";
  const RankingView::Row& second = lists.characters[1];
  EXPECT_EQ(second.rank, 2);
  EXPECT_EQ(second.name, U"P2");
  EXPECT_EQ(second.level, U"88");
  EXPECT_EQ(second.detail, U"Chamán");
  EXPECT_EQ(second.guild, U"Lobos");
  EXPECT_EQ(second.empire, 7) << "kept; the drawing clamps it";
  EXPECT_EQ(second.face, "ui/faces/vael_m") << "race 2";
  EXPECT_EQ(second.flag, "ui/hud/rank/flag_2");
  // Index 4 is rank 5, whose flag cell is 0.
  EXPECT_EQ(lists.characters[4].flag, "") << "flag cell 0: none";
  ASSERT_EQ(lists.guilds.size(), 1u);
  const RankingView::Row& g = lists.guilds[0];
  EXPECT_EQ(g.detail, U"4999");
  EXPECT_EQ(g.record, U"10 / 2 / 3");
  EXPECT_EQ(g.guild, U"Jefe");
  EXPECT_EQ(g.members, U"41");
  EXPECT_TRUE(g.face.empty());

  // The 21st line on is dropped, so the odd-byte line is checked alone.
  ASSERT_TRUE(r6app::ParseRanking("C\t30\tA\xff" "b\xed\xa0\x80" "c\t1\t0\t../../etc\t0\t\t0\n",
                                  lists, skipped, error));
  ASSERT_EQ(lists.characters.size(), 1u);
  // The 0xFF byte gives one U+FFFD and the three surrogate bytes give one each. The literal is
  // split before b and c because both are hex digits and would otherwise lengthen the escape in
  // front of them.
  EXPECT_EQ(lists.characters[0].name, U"A\uFFFDb\uFFFD\uFFFD\uFFFDc");
  // The path-like text stands in the race text's field, while the picture is chosen by the race
  // number, here 0.
  EXPECT_EQ(lists.characters[0].face, "ui/faces/warrior_m") << "a picture never from the text";

  EXPECT_FALSE(r6app::ParseRanking(std::string(r6app::kRankingMaxBytes + 1, 'C'), lists, skipped,
                                   error));
}

// Polls the window until the download ended or the deadline passed.
bool WaitDone(RankingState& r, double now, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // The update is what takes in a finished download and clears r.fetch, so sleeping alone would
    // not see the end. The window's clock stays at now, and the wait does not age the list.
    r6app::UpdateRanking(r, {}, now);
    if (!r.fetch) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Serves a temporary folder with a ranking of 15 characters, more than the 9 rows the kit look
// shows, and one guild.
class RankingServer : public testing::Test {
 protected:
  void SetUp() override {
    std::string body;
    for (int i = 1; i <= 15; ++i) body += CharacterLine(i, "P" + std::to_string(i));
    body += GuildLine(1, "Lobos");
    // Binary mode keeps the line ends as written, and the unnamed stream closes at the end of the
    // statement, so the file is whole before the first request.
    std::ofstream(root / "ranking.txt", std::ios::binary) << body;
  }
  // How often the server was asked for a path, 0 for one it has not seen. The stats stay in a
  // local because the iterator points into them. A prefix such as ~stall is not part of the
  // counted path.
  int Requests(const std::string& path) {
    const r6test::ServerStats s = server.Stats();
    const auto it = s.count.find(path);
    return it == s.count.end() ? 0 : it->second;
  }
  // Declared before the server, which takes its path: members are built in this order and
  // destroyed in reverse, so the folder outlives the server.
  r6test::TempDir root;
  r6test::HttpTestServer server{root.path()};
};

TEST_F(RankingServer, DownloadsOnceInFiveMinutesAndTellsItsAge) {
  ASSERT_TRUE(server.ok());
  RankingState r;
  r6app::OpenRanking(r, server.Url("ranking.txt"), 1000);
  r6app::UpdateRanking(r, {}, 1000);
  ASSERT_TRUE(WaitDone(r, 1000));
  EXPECT_EQ(r.view.status, U"Actualizado hace un momento");
  EXPECT_EQ(r.view.total, 15);
  EXPECT_EQ(r.view.visible, 9) << "the kit look's rows";
  EXPECT_EQ(r.view.rows.size(), 9u);

  // The download ended at 1000. 59.9 s is still under a minute, 60 s is 1 min, and 185 s is 185 /
  // 60 rounded down to 3.
  const struct {
    double now;
    const char32_t* status;
  } ages[] = {{1059.9, U"Actualizado hace un momento"},
              {1060, U"Actualizado hace 1 min"},
              {1185, U"Actualizado hace 3 min"}};
  for (const auto& a : ages) {
    r6app::UpdateRanking(r, {}, a.now);
    EXPECT_EQ(r.view.status, a.status) << a.now;
  }
  // Closed and opened again within five minutes: no second download.
  r.view.open = false;
  // 299 s after the download the kept list still serves.
  r6app::OpenRanking(r, server.Url("ranking.txt"), 1299);
  EXPECT_FALSE(r.fetch);
  // Exactly 300 s is already old enough for a new download.
  r6app::OpenRanking(r, server.Url("ranking.txt"), 1300);
  ASSERT_TRUE(r.fetch);
  ASSERT_TRUE(WaitDone(r, 1300));
  EXPECT_EQ(Requests("ranking.txt"), 2);
}

TEST_F(RankingServer, RefusalsShowAStatusLine) {
  ASSERT_TRUE(server.ok());
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing", "nothing.txt"},
      {"5 MB", "__bytes/5242880"},
      {"a server error", "~status=500/ranking.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RankingState r;
    // A fresh state for each case, so that no earlier list or download time changes the outcome.
    // The path 5242880 is 5 * 1024 * 1024 bytes.
    r6app::OpenRanking(r, server.Url(c.path), 10);
    ASSERT_TRUE(WaitDone(r, 10));
    EXPECT_EQ(r.view.status, U"No se pudo descargar el ranking.");
    EXPECT_EQ(r.view.total, 0);
    EXPECT_TRUE(r.view.rows.empty());
  }
  RankingState none;
  r6app::OpenRanking(none, "", 10);
  EXPECT_FALSE(none.fetch) << "no address, no thread";
  // With no download to wait for, one update is enough to reach the same failure line.
  r6app::UpdateRanking(none, {}, 10);
  EXPECT_EQ(none.view.status, U"No se pudo descargar el ranking.");
}

TEST_F(RankingServer, AStallShowsLoadingAndTeardownStopsIt) {
  ASSERT_TRUE(server.ok());
  RankingState r;
  r6app::OpenRanking(r, server.Url("~stall=30000/ranking.txt"), 10);
  const auto started = std::chrono::steady_clock::now();
  const auto until = started + std::chrono::seconds(20);
  // Waits for the server to count the request instead of sleeping a fixed time, so that the
  // teardown below falls in the middle of a transfer.
  while (Requests("ranking.txt") == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(Requests("ranking.txt"), 1) << "the request reached the server";
  r6app::UpdateRanking(r, {}, 10);
  EXPECT_EQ(r.view.status, U"Cargando el ranking\u2026");
  // The running download is kept here; the count at the end, read after the teardown, shows that
  // no second request went out.
  r6app::OpenRanking(r, server.Url("~stall=30000/ranking.txt"), 11);
  const auto stopping = std::chrono::steady_clock::now();
  // Destroying the fetch has to end its transfer before it returns, so the time taken here is what
  // closing the game would wait.
  r.fetch.reset();  // as the record goes at teardown
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10))
      << "the stop flag ends the transfer well before the stall";
  EXPECT_EQ(Requests("ranking.txt"), 1) << "opening while one runs starts none";
}

// A server that trickles the file a byte at a time fails the download at its
// bound, which the window tells; opening it again downloads again.
TEST_F(RankingServer, ATrickleFailsAtItsBoundAndTheNextOpeningDownloadsAgain) {
  ASSERT_TRUE(server.ok());
  RankingState r;
  // Set before opening, because OpenRanking starts the download.
  r.fetchLimits.totalSeconds = 1;
  r6app::OpenRanking(r, server.Url("~drip=1:500/ranking.txt"), 10);
  r6app::UpdateRanking(r, {}, 10);
  EXPECT_EQ(r.view.status, U"Cargando el ranking\u2026");
  ASSERT_TRUE(WaitDone(r, 10, std::chrono::seconds(30)));
  EXPECT_EQ(r.view.status, U"No se pudo descargar el ranking.");
  // Entries that trickled in before the bound are not shown as a partial list.
  EXPECT_EQ(r.view.total, 0);
  r.view.open = false;
  // One second later on the window's clock: a failed download does not start the five-minute wait.
  r6app::OpenRanking(r, server.Url("ranking.txt"), 11);
  ASSERT_TRUE(r.fetch);
  ASSERT_TRUE(WaitDone(r, 11));
  EXPECT_EQ(r.view.total, 15);
}

TEST(RankingView, OwnEntryScrollAndPresses) {
  RankingState r;
  for (int i = 1; i <= 15; ++i) {
    RankingView::Row row;
    row.rank = i;
    row.name = U"P" + r6m::DecimalText(i);
    r.lists.characters.push_back(row);
  }
  // The lists are filled by hand, and a download time equal to the clock makes them count as
  // fresh.
  r.fetchedAt = 0;
  r.view.open = true;
  // The desktop look's draw reports its row count here, and the update takes it over the kit
  // look's 9.
  r.buttons.visibleRows = 12;
  r6app::UpdateRanking(r, {U"P14", U""}, 0);
  EXPECT_EQ(r.view.visible, 12);
  EXPECT_TRUE(r.view.hasOwn);
  EXPECT_EQ(r.view.own.rank, 14);
  // A name the list does not hold still gets an own row, with rank 0 as the mark for being outside
  // it.
  r6app::UpdateRanking(r, {U"Nadie", U""}, 0);
  EXPECT_TRUE(r.view.hasOwn);
  EXPECT_EQ(r.view.own.rank, 0) << "outside the list";
  EXPECT_EQ(r.view.own.name, U"Nadie");

  r6m::WindowContext c;
  // A press is told by its box, so each button gets a box of its own. The scroll presses also rely
  // on the total and visible counts left by the update above.
  r.buttons.scrollDown = {1, 1, 5, 5};
  r.buttons.scrollUp = {1, 10, 5, 5};
  r.buttons.guildsTab = {1, 20, 5, 5};
  r.buttons.close = {1, 30, 5, 5};
  // Five presses against a limit of 15 - 12 = 3.
  for (int i = 0; i < 5; ++i) r6app::PressRanking(r, c, r.buttons.scrollDown);
  EXPECT_EQ(r.view.scroll, 3) << "within 0 to total - visible";
  // A press moves only the scroll; the update refills the rows from it. Scroll 3 passes over ranks
  // 1 to 3, so rank 4 comes first.
  r6app::UpdateRanking(r, {U"P14", U""}, 0);
  ASSERT_EQ(r.view.rows.size(), 12u);
  EXPECT_EQ(r.view.rows.front().rank, 4);
  r6app::PressRanking(r, c, r.buttons.scrollUp);
  EXPECT_EQ(r.view.scroll, 2);
  r6app::PressRanking(r, c, r.buttons.guildsTab);
  EXPECT_EQ(r.view.tab, 1);
  EXPECT_EQ(r.view.scroll, 0);
  r6app::UpdateRanking(r, {U"P14", U""}, 0);
  EXPECT_FALSE(r.view.hasOwn) << "no guild, no own row";
  EXPECT_EQ(r.view.total, 0);
  r6app::PressRanking(r, c, r.buttons.close);
  EXPECT_FALSE(r.view.open);
}

// The wheel over the panel: whole notches with the fraction kept, within
// 0 and total - visible; hostile turns neither jump it nor leave it dead.
TEST(RankingView, WheelTurnsWholeRowsAndSurvivesHostileTurns) {
  RankingState r;
  r.view.open = true;
  // 20 entries with 9 visible leave 20 - 9 = 11 as the largest scroll, the limit given to the
  // hostile turns below.
  r.view.total = 20;
  r.view.visible = 9;
  r.buttons.panel = {0, 0, 100, 100};
  EXPECT_FALSE(r6app::WheelRanking(r, 150, 50, -1)) << "off the panel";
  // A negative turn scrolls down. -0.6 is less than a notch, so the turn is taken without moving;
  // the next one makes -1.2, which moves one row.
  EXPECT_TRUE(r6app::WheelRanking(r, 50, 50, -0.6f));
  EXPECT_EQ(r.view.scroll, 0);
  EXPECT_TRUE(r6app::WheelRanking(r, 50, 50, -0.6f));
  EXPECT_EQ(r.view.scroll, 1) << "the fractions add up";
  // The scroll and the carried fraction are both reset, so that what one turn leaves behind cannot
  // reach the next.
  r6test::CheckHostileTurns(
      5, 11, [&](int32_t first) { r.view.scroll = first, r.wheelCarry = 0; },
      [&](float delta) { return r6app::WheelRanking(r, 50, 50, delta); },
      [&] { return r.view.scroll; });
}

// Draws the window into the recording renderer and keeps the frame's quads and text runs for the
// checks.
class RankingDraw : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    for (const char* name : {"ui/hud/rank/gold", "ui/hud/rank/silver", "ui/hud/rank/bronze",
                             "ui/hud/rank/crown", "ui/hud/rank/trophy"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(8, 8);
    }
    r6gfx::setViewMode(2, r6gfx::ViewMode::Sequential);
  }
  r6app::RankingButtons Draw(const RankingView& v, float w, float h) {
    r6app::RankingButtons b;
    // The scroll boxes start filled, so a look without a bar must clear them for the checks to see
    // empty ones.
    b.scrollUp = b.scrollDown = {1, 1, 1, 1};
    r6app::DrawRanking(hud, 2, shaders, w, h, v, b);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 2);
    return b;
  }
  // The first run whose whole text matches, or null. It points into texts, so the next Draw makes
  // it invalid.
  const r6test::TextRun* Shown(const std::u32string& text) const {
    for (const r6test::TextRun& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }
  static RankingView Filled(int rows, int total) {
    RankingView v;
    v.open = true;
    v.total = total;
    v.visible = rows;
    for (int i = 1; i <= rows; ++i) {
      RankingView::Row row;
      row.rank = i;
      row.name = U"P" + r6m::DecimalText(i);
      row.level = U"50";
      // Row 1 is above the empire range and row 2 below it; the rest hold a valid 2.
      row.empire = i == 1 ? 7 : i == 2 ? -1 : 2;
      v.rows.push_back(row);
    }
    return v;
  }
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(RankingDraw, KitLookMedalsCrownAndEmpireClamps) {
  Create(720);
  RankingView v = Filled(9, 15);
  v.status = U"Actualizado hace 3 min";
  const r6app::RankingButtons b = Draw(v, 1280, 720);
  EXPECT_EQ(b.visibleRows, 0) << "the kit look leaves the count to the refill";
  EXPECT_FALSE(b.scrollUp.w > 0 || b.scrollDown.w > 0) << "cleared and not written";
  EXPECT_GT(b.panel.w, 0);
  // 24 units of a panel 330 high; a ratio holds at whatever scale the panel is drawn.
  EXPECT_NEAR(b.rowHeight / b.panel.h, 24.0f / 330, 1e-4);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/rank/gold").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/rank/silver").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/rank/bronze").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/rank/crown").size(), 1u) << "rank 1 only";
  EXPECT_TRUE(Shown(U"4") && Shown(U"9")) << "ranks past 3 by number";
  EXPECT_FALSE(Shown(U"1")) << "rank 1 shows its medal";
  const r6test::TextRun* ortel = Shown(U"Ortel");
  ASSERT_TRUE(ortel) << "empire 7 drawn as 3";
  EXPECT_EQ(ortel->colour, 0x5AA0FFu);
  const r6test::TextRun* p1 = Shown(U"P1");
  ASSERT_TRUE(p1);
  EXPECT_EQ(p1->colour, 0xFFD75Au) << "the gold name";
  EXPECT_TRUE(Shown(U"Actualizado hace 3 min"));
  // The view has no own entry, so the row under the list and its label stay away.
  EXPECT_FALSE(Shown(U"Fuera del top"));
}

// One board piece of 480 by 378, the size the panel is checked against below.
std::string RankingLayout() { return "0\tboard\tbar\t0 0 480 378\n"; }

TEST_F(RankingDraw, DesktopLookOwnRowAndScrollBar) {
  r6m::gDesktopPoint = 1;
  Create(900);
  // At a scale of 1 a layout unit is a pixel, so the boxes can be compared in layout numbers.
  hud.uiScale = 1;
  files["ui/pc/layouts/rankingboardwindow.txt"] = r6test::Text(RankingLayout());
  RankingView v = Filled(12, 15);
  v.hasOwn = true;
  v.own.name = U"Nadie";
  r6app::RankingButtons b = Draw(v, 1600, 900);
  EXPECT_EQ(b.visibleRows, 12);
  const float x = 560, y = 243;  // (1600 - 480) / 2, (900 - 415) / 2 rounded up
  EXPECT_TRUE(r6test::BoxNear(b.panel, {x, y, 480, 378}));
  EXPECT_TRUE(r6test::BoxNear(b.list, {x + 20, y + 84, 419, 240}));
  EXPECT_TRUE(b.scrollUp.w > 0 && b.scrollDown.w > 0) << "15 entries: a bar";
  // The own row has its default rank here, so the label and a dash stand for the place it does not
  // have.
  const r6test::TextRun* out = Shown(U"Fuera del top");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->colour, 0xA89878u);
  const r6test::TextRun* own = Shown(U"Nadie");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->colour, 0x9CFF8Au);
  EXPECT_TRUE(Shown(U"-")) << "the rank of the own row outside the list";
  EXPECT_TRUE(Shown(U"12"));

  // The own entry inside the list: its name green there and under the list.
  v.own = v.rows[4];
  Draw(v, 1600, 900);
  int green = 0;
  // Each run with both the name and the green colour adds one: row 5 in the list and the own row
  // under it.
  for (const r6test::TextRun& t : texts) green += t.text == U"P5" && t.colour == 0x9CFF8A;
  EXPECT_EQ(green, 2);

  // Twelve entries or fewer: no bar.
  v.total = 12;
  b = Draw(v, 1600, 900);
  EXPECT_FALSE(b.scrollUp.w > 0 || b.scrollDown.w > 0);

  // An empty list with a failure says so in the list and at the top.
  RankingView empty;
  empty.open = true;
  empty.status = U"No se pudo descargar el ranking.";
  Draw(empty, 1600, 900);
  int said = 0;
  for (const r6test::TextRun& t : texts) said += t.text == empty.status;
  EXPECT_EQ(said, 2);
}

}  // namespace ranking_test
