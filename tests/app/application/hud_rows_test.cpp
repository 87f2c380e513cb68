// The HUD frame's rows and rules: the gate, the player's numbers, the rows'
// order, the pending menu key, the alerts, the minimap area, the help
// overlay and the automatic restart, on the recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/progression/help.h"
#include "app/application/hud_data_fill.h"
#include "app/application/hud_rows.h"
#include "app/application/hud_rules.h"
#include "app/hud/question_box.h"
#include "app/hud/typing_line.h"
#include "base/monotonic_clock.h"
#include "gfx/recording.h"
#include "net/connection.h"
#include "net/world.h"
#include "tests/app/application/character_look.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"
#include "ui/kit/text_codec.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "features/atlas/atlas_state.h"
#include "app/application/hud_frame_state.h"
#include "ui/hud/main_hud_state.h"
#include "features/progression/progression_state.h"
#include "features/pets_games/pets_games_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace {

using r6m::Box;

// ---- Rules over the windows' records -------------------------------------

TEST(HudRules, AlertsFollowTheirFlags) {
  struct Case {
    r6app::AlertInputs in;
    bool atlas, skills;  // the flags before
    std::vector<std::string> names;
    std::vector<int32_t> codes;
    bool atlasAfter, skillsAfter;
  };
  const std::vector<Case> cases = {
      {{}, true, true, {"ui/hud/map_atlas", "ui/hud/char_tab_icon_skills"}, {0, 1}, true, true},
      {{.atlasOpen = true}, true, false, {}, {}, false, false},
      {{.minimapOpen = true}, true, false, {}, {}, true, false},  // kept, not shown
      {{.hasSkillGroup = true}, false, true, {}, {}, false, false},
      {{.skillChoiceOpen = true}, false, true, {}, {}, false, false},
      {{}, false, true, {"ui/hud/char_tab_icon_skills"}, {1}, false, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    bool atlas = c.atlas, skills = c.skills;
    std::vector<std::string> names = {"stale"};
    std::vector<int32_t> codes = {9};
    r6app::ListAlerts(c.in, atlas, skills, names, codes);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(atlas, c.atlasAfter);
    EXPECT_EQ(skills, c.skillsAfter);
  }
}

TEST(HudRules, TheMinimapAreaWidensOverTheButtonsBesideIt) {
  const Box panel{1000, 10, 200, 150};
  std::array<Box, 6> side{};
  side[0] = {950, 20, 40, 40};    // left of it and above its bottom: taken
  side[1] = {900, 170, 40, 40};   // below its bottom: not
  side[2] = {1100, 20, 40, 40};   // inside it: not
  side[3] = {920, 159, 20, 20};   // top just above the bottom: taken
  side[4] = {800, 10, 0, 40};     // not drawn
  side[5] = {930, 160, 20, 20};   // top at the bottom: not
  const Box area = r6app::MinimapArea(panel, side);
  EXPECT_EQ(area.x, 920);
  EXPECT_EQ(area.y, 10);
  EXPECT_EQ(area.w, 280);
  EXPECT_EQ(area.h, 150);
  // No panel drawn: nothing widens.
  const Box none = r6app::MinimapArea(Box{}, side);
  EXPECT_EQ(none.w, 0);
}

// ---- The frame ------------------------------------------------------------

class HudRows : public r6test::LoginFlow {
 protected:
  // An application in the world (no pre-game screen, in the game, the main
  // character in the network's world and no map to wait for).
  void Enter() {
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    EnterWorld(player, true);
    app->tables.gameStrings.table["TASKBAR_HP"] = "HP";
    app->tables.gameStrings.table["TASKBAR_SP"] = "PM";
    app->tables.gameStrings.table["TASKBAR_ST"] = "Energía";
    app->tables.gameStrings.table["TASKBAR_EXP"] = "EXP";
  }

  // Counts the interface sounds played, by asset name.
  void HearSounds() {
    r6m::InterfaceSounds& s = app->tables.interfaceSounds;
    s.cache.clear();
    s.load = [this](const std::string& name) {
      loaded.push_back(name);
      return std::vector<uint8_t>{1, 2, 3};
    };
    s.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
    };
    s.play = [this](const r6m::SoundSamples&, float) { ++played; };
    app->settings.options.sound = 1;
  }

  std::vector<std::u32string> ChatLines() {
    std::vector<std::u32string> lines;
    for (const auto& line : app->chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }

  r6net::Entity player;
  std::vector<std::string> loaded;
  int played = 0;
};

// Before the game, nothing of the HUD runs and the touch controls keep the
// last frame's rectangles and presses.
TEST_F(HudRows, TheGateKeepsEverythingOutsideTheGame) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  std::vector<int> rows;
  a.hudFrame.rowSeen = [&](int row) { rows.push_back(row); };
  a.hudFrame.pendingMenuKey.key = "calendar";
  const std::vector<r6m::TouchControls::Area> kept = {{1, 2, 3, 4}};
  a.hudState.touchControls.buttons = kept;
  a.hudState.touchControls.presses = {0};
  a.hudState.touchControls.pressRects = kept;
  a.snapshot.inGame = false;
  a.DrawHud(player, now);
  r6gfx::frame();
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).empty());
  EXPECT_EQ(a.hudState.touchControls.buttons.size(), 1u);
  EXPECT_EQ(a.hudState.touchControls.presses, std::vector<int32_t>{0});
  EXPECT_EQ(a.hudFrame.pendingMenuKey.time, 0);

  a.snapshot.inGame = true;
  a.DrawHud(player, now);
  EXPECT_EQ(rows.size(), r6app::kHudRowCount);
  EXPECT_EQ(a.hudFrame.pendingMenuKey.time, now + 6);
}

// The rows run once a frame in their numbers' order, each under its window's
// name; the dialogs lie over the options window and the question box over both.
TEST_F(HudRows, RowsRunInTheirOrder) {
  Enter();
  r6app::Application& a = *app;
  std::vector<int> rows;
  a.hudFrame.rowSeen = [&](int row) { rows.push_back(row); };
  a.Frame();
  std::vector<int> expected;
  for (int n = 4; n <= 91; ++n) expected.push_back(n);
  EXPECT_EQ(rows, expected);
  std::set<std::string> names;
  for (const r6app::HudRow& row : r6app::kHudRows) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
  }
  const auto named = [](int number) {
    return std::string(r6app::kHudRows[size_t(number - 4)].name);
  };
  EXPECT_EQ(named(4), "Hud::Draw");
  EXPECT_EQ(named(20), "TextInputMirror");
  EXPECT_EQ(named(66), "DrawOptions");
  EXPECT_EQ(named(77), "DrawPassword");
  EXPECT_EQ(named(78), "DrawReport");
  EXPECT_EQ(named(85), "DrawQuestion");
  EXPECT_EQ(named(90), "DrawHelp");
  EXPECT_EQ(named(91), "DrawTutorial");
}

// The player's numbers as the panel will draw them: the job and face of odd
// races, the taskbar texts on the desktop, EXP with a zero divisor and the
// conqueror pair, the restart waits.
TEST_F(HudRows, HudDataTable) {
  Enter();
  r6app::Application& a = *app;
  a.network.profile.values["const POINT_CONQUEROR_LEVEL"] = 20;
  a.network.profile.values["const POINT_CONQUEROR_EXP"] = 21;
  a.network.profile.values["const POINT_CONQUEROR_NEXT_EXP"] = 300;  // past the table
  struct Case {
    std::string name;
    int race;
    int32_t hp, maxHp;
    uint64_t exp, nextExp;
    uint32_t conqueror, conquerorExp;
    bool desktop, dead;
    int64_t deadMs;
    int32_t job;
    std::string face;
    std::u32string hpText, expText;
    float hereWait, townWait;
  };
  const std::vector<Case> cases = {
      {"race 9", 9, 50, 100, 10, 40, 0, 0, true, false, -1, 1, "shaman_m", U"HP : 50 / 100",
       U"EXP : 25.00%", 0, 0},
      {"race -1", -1, 50, 100, 0, 0, 0, 0, true, false, -1, -1, "warrior_m", U"HP : 50 / 100",
       U"EXP : 0.00%", 0, 0},
      {"HP above max", 2, 120, 100, 0, 0, 0, 0, true, false, -1, 2, "vael_m", U"HP : 100 / 100",
       U"EXP : 0.00%", 0, 0},
      {"max HP 0", 7, 120, 0, 0, 0, 0, 0, true, false, -1, 3, "shaman_m", U"", U"EXP : 0.00%", 0,
       0},
      {"conqueror", 4, 1, 1, 10, 40, 2, 7, true, false, -1, 0, "warrior_w", U"HP : 1 / 1",
       U"EXP : 700.00%", 0, 0},  // its next EXP lies past the table: divisor 1
      {"touch", 5, 50, 100, 10, 40, 0, 0, false, false, -1, 1, "assassin_m", U"", U"", 0, 0},
      {"dead without a time", 0, 0, 100, 0, 0, 0, 0, false, true, -1, 0, "warrior_m", U"", U"", 0,
       0},
      {"dead 12 s ago", 0, 0, 100, 0, 0, 0, 0, false, true, 88000, 0, "warrior_m", U"", U"", -2,
       -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r6net::Entity who = player;
    who.race = uint16_t(int16_t(c.race));
    who.dead = c.dead;
    who.deadMs = c.deadMs;
    r6m::NetworkClient::Snapshot s;
    s.hp = c.hp;
    s.maxHp = c.maxHp;
    s.exp = c.exp;
    s.nextExp = c.nextExp;
    s.points.assign(30, 0);
    s.points[20] = c.conqueror;
    s.points[21] = c.conquerorExp;
    const r6m::StaminaEstimate none;
    const r6m::HudData d = r6app::FillHudData(a.Context(r6app::kViewHud, now),
                                              {who, s, a.network, none, false, c.desktop, 100});
    EXPECT_EQ(d.job, c.job);
    EXPECT_EQ(d.face, "ui/mobile/face_" + c.face);
    EXPECT_EQ(d.hpText, c.hpText);
    EXPECT_EQ(d.expText, c.expText);
    EXPECT_EQ(d.conquerorLevel, int32_t(c.conqueror));
    EXPECT_EQ(d.conquerorNextExp, 0);
    EXPECT_EQ(d.dead, c.dead);
    EXPECT_FLOAT_EQ(d.restartHereWait, c.hereWait);
    EXPECT_FLOAT_EQ(d.restartTownWait, c.townWait);
  }
}

TEST_F(HudRows, LevelGuildStaminaAndNamedPoints) {
  Enter();
  r6app::Application& a = *app;
  a.network.profile.values["const POINT_CONQUEROR_LEVEL"] = 2;
  r6m::NetworkClient::Snapshot s;
  s.points = {0, 0, 9};
  s.guildNames = {{7, "Le\xF1" "a"}};  // the server code page
  s.stamina = 40;
  s.maxStamina = 60;
  r6net::Entity who = player;
  who.name = "Jos\xE9";
  who.guild = 7;
  r6m::StaminaEstimate running{10, 3, 50, 40};
  const r6m::WindowContext c = a.Context(r6app::kViewHud, now);
  r6m::HudData d = r6app::FillHudData(c, {who, s, a.network, running, true, true, 12.5});
  EXPECT_EQ(d.name, U"José");
  EXPECT_EQ(d.guildName, U"Leña");
  {
    // A Turkish server's names arrive in its own code page, not 1252.
    r6net::Entity turk = who;
    turk.name = "Ay\xFD" "e";
    r6m::NetworkClient::Snapshot ts = s;
    ts.guildNames = {{7, "\xD0" "uman"}};
    r6m::SetServerCodePage("tr");
    const r6m::HudData t = r6app::FillHudData(c, {turk, ts, a.network, running, true, true, 12.5});
    r6m::SetServerCodePage("");
    EXPECT_EQ(t.name, U"Ayıe");
    EXPECT_EQ(t.guildName, U"Ğuman");
  }
  EXPECT_EQ(d.level, 30) << "the entity's while the points say 0";
  EXPECT_EQ(d.stamina, 50 - 7) << "trunc(2.5 s x 3)";
  EXPECT_EQ(d.staminaText, U"Energía : 43 / 60");
  EXPECT_EQ(d.conquerorLevel, 9);
  EXPECT_TRUE(d.antiExp);
  running.startTime = -1;  // no estimate: the server's, unless it still says the start value
  d = r6app::FillHudData(c, {who, s, a.network, running, false, false, 12.5});
  EXPECT_EQ(d.stamina, 50);
  s.stamina = 39;
  s.level = 31;
  who.guild = 8;
  d = r6app::FillHudData(c, {who, s, a.network, running, false, false, 12.5});
  EXPECT_EQ(d.stamina, 39);
  EXPECT_EQ(d.level, 31);
  EXPECT_EQ(d.guildName, U"");
  // Names the profile lacks and numbers past the table give 0.
  EXPECT_EQ(r6app::PointByName(a.network, s.points, "POINT_CONQUEROR_LEVEL"), 9u);
  EXPECT_EQ(r6app::PointByName(a.network, s.points, "POINT_NOT_THERE"), 0u);
  a.network.profile.values["const POINT_CONQUEROR_LEVEL"] = 3;
  EXPECT_EQ(r6app::PointByName(a.network, s.points, "POINT_CONQUEROR_LEVEL"), 0u);
}

// A key set for the menu opens its entries 6 s after the first frame that
// sees it; "zodiac_dial" presets the dial and opens nothing.
TEST_F(HudRows, PendingMenuKeyOpensAfterSixSeconds) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  r6app::PendingMenuKey& k = a.hudFrame.pendingMenuKey;
  k.key = "calendar";
  a.Frame();
  const double armed = now;
  EXPECT_EQ(k.time, armed + 6);
  a.chatLog = {};
  now = armed + 6;  // not yet: the time must be passed
  a.Frame();
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_EQ(k.key, "calendar");
  now = armed + 6.05;
  a.Frame();
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_EQ(a.atlas.calendar.view.open, 1) << "its window is built";
  EXPECT_TRUE(k.key.empty());
  EXPECT_TRUE(a.progression.pass.seen);
  EXPECT_FALSE(a.progression.zodiac.opening.set);
  // The time stays: a later key opens at once.
  k.key = "ranking";
  now += 1;
  a.Frame();
  EXPECT_TRUE(a.progression.ranking.view.open);

  a.chatLog = {};
  a.progression = {};
  k = {"zodiac_dial", 0};
  a.Frame();
  now += 6.5;
  a.Frame();
  const r6app::ZodiacDial& d = a.progression.zodiac.dial;
  EXPECT_EQ(d.pair, (std::array<int32_t, 2>{21, 22}));
  EXPECT_EQ(d.first, 2);
  EXPECT_EQ(d.second, 5);
  EXPECT_EQ(d.duration, 600.0);
  EXPECT_EQ(d.endTime, now + 75);
  EXPECT_EQ(d.pending, 24);
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_FALSE(a.progression.pass.seen) << "no row opened";
  EXPECT_TRUE(k.key.empty());

  k = {"zodiac", 0};
  a.Frame();
  now += 6.5;
  a.Frame();
  EXPECT_TRUE(a.progression.zodiac.opening.set);
  EXPECT_EQ(a.progression.zodiac.opening.numbers, (std::array<int32_t, 4>{43, 17, 1, 2}));

  // Leaving the world forgets a key not yet opened.
  k = {"calendar", 0};
  a.Route({"EndWorldStay", ""});
  EXPECT_TRUE(k.key.empty());
}

// The menu shortcut "menu_wiki" goes in the first frame; the others stay.
TEST_F(HudRows, TheWikiShortcutGoesInTheFirstFrame) {
  Enter();
  app->Frame();
  EXPECT_EQ(app->items.inventory.menuShortcuts,
            (std::array<std::string, 4>{"menu_storage", "menu_switchbot", "menu_safebox", ""}));
}

// Servers without offline shops keep the game menu closed; the report
// window mirrors the typing line while it types for the report only.
TEST_F(HudRows, OfflineShopSwitchAndReportMirror) {
  Enter();
  r6app::Application& a = *app;
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline);
    a.tables.inventoryLayout.offlineShops = offline;
    a.hudState.gameMenu.open = 1;
    a.Frame();
    EXPECT_EQ(a.hudState.gameMenu.open, offline ? 1 : 0);
  }
  r6m::TypingLine& line = a.hudState.typing;
  const r6app::ReportView& report = a.progression.report.view;
  struct Case {
    bool open;
    std::string target;
    bool typing;
  };
  for (const Case& c : std::vector<Case>{{true, r6m::Purpose("report"), true},
                                         {false, r6m::Purpose("report"), false},
                                         {true, r6m::Purpose("password"), false},
                                         {true, "", false}}) {
    SCOPED_TRACE(c.target.substr(c.target.empty() ? 0 : 1));
    line.open = c.open;
    line.target = c.target;
    line.text = U"se cayó";
    // A line typing for a closed report window would be let go at once.
    a.progression.report.view.open = c.typing;
    a.progression.report.view.text.clear();
    a.Frame();
    EXPECT_EQ(report.editing, c.typing);
    EXPECT_EQ(report.text, c.typing ? U"se cayó" : U"");
    EXPECT_EQ(report.freeHeight, 0) << "no keyboard on this platform";
  }
}

// With the help overlay shown, one tap anywhere closes it with one "click"
// and reaches no window.
TEST_F(HudRows, TheHelpOverlayTakesEveryTap) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  r6m::KeyEvent escape;
  escape.down = true;
  escape.physical = r6m::KeyEvent::Physical::Escape;
  a.OnKey(escape);  // the options menu under the overlay
  a.Frame();
  const int page = a.settings.options.page;
  ASSERT_GT(a.hudState.touchControls.buttons.size(), 1u);
  HearSounds();
  a.screens.help_open = true;
  a.Frame();
  auto& touch = a.hudState.touchControls;
  ASSERT_EQ(touch.buttons.size(), 1u);
  EXPECT_EQ(touch.buttons[0].x, 0);
  EXPECT_EQ(touch.buttons[0].y, 0);
  EXPECT_EQ(touch.buttons[0].w, float(a.gfx.windowWidth));
  EXPECT_EQ(touch.buttons[0].h, float(a.gfx.windowHeight));
  EXPECT_EQ(played, 0);
  Press(0);
  EXPECT_FALSE(a.screens.help_open);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_NE(loaded[0].find("click"), std::string::npos) << loaded[0];
  EXPECT_TRUE(touch.presses.empty());
  EXPECT_TRUE(touch.pressRects.empty());
  EXPECT_EQ(a.settings.options.page, page) << "the options window took no press";
  a.Frame();
  EXPECT_GT(touch.buttons.size(), 1u) << "the windows' boxes are back";
  // Leaving the world hides it.
  a.screens.help_open = true;
  a.Route({"EndWorldStay", ""});
  EXPECT_FALSE(a.screens.help_open);
}

// The options menu's help row opens the help sheet: the darkened screen, the
// hints that have a text, in their order, and the close button; the next tap
// anywhere closes it, and a closed sheet draws nothing.
TEST_F(HudRows, TheHelpRowShowsTheHintsUntilTheNextTap) {
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/client/large_button.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.hud.interfaceStrings["HELP_OPEN_CHAT"] = U"Enter: charla";
  a.hud.interfaceStrings["HELP_MOVE_KEY"] = U"WASD: moverse";
  a.hud.classicSprites["public/large_button_01"] = {"large_button.png", 0, 0, 1, 1, 88, 21};
  a.settings.options.page = 1;
  a.Frame();
  const r6m::Box& help = a.screens.optionsButtons.help;
  ASSERT_GT(help.w, 0);
  int index = -1;
  const auto& rects = a.hudState.touchControls.buttons;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  for (size_t i = 0; i < rects.size() && index < 0; ++i) {
    if (std::fabs(rects[i].x - help.x * sx) < 0.5f && std::fabs(rects[i].y - help.y * sy) < 0.5f &&
        std::fabs(rects[i].w - help.w * sx) < 0.5f) {
      index = int(i);
    }
  }
  ASSERT_GE(index, 0);
  Press(size_t(index));
  ASSERT_TRUE(a.screens.help_open);
  EXPECT_EQ(r6app::HelpLines(a.hud),
            (std::vector<std::u32string>{U"WASD: moverse", U"Enter: charla"}));
  a.Frame();
  const float dw = float(a.gfx.hudWidth), dh = float(a.gfx.hudHeight);
  const r6m::Box close = a.progression.help.close;
  EXPECT_NEAR(close.x, 55 * dw / 800, 0.01f);
  EXPECT_NEAR(close.y, 55 * dh / 600, 0.01f);
  EXPECT_NEAR(close.w, 88 * a.hud.uiScale, 0.01f);
  // The sheet's darkening, lines and button are drawn over the same windows.
  auto hudDraws = [] {
    size_t n = 0;
    for (const r6gfx::rec::Draw& d : r6gfx::rec::lastFrame()->draws) n += d.view == r6app::kViewHud;
    return n;
  };
  const size_t withSheet = hudDraws();
  Press(0);
  EXPECT_FALSE(a.screens.help_open);
  a.Frame();
  EXPECT_LT(hudDraws(), withSheet);
}

// Dead with the automatic restart on: "/restart_here" once the wait is over,
// at most every 3 s; a death without a time waits for nothing.
TEST_F(HudRows, TheAutomaticRestart) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  Sent();
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::Entity& me = a.network.world->entities[player.vid];
    me.dead = true;
    me.deadMs = -1;
  }
  a.Frame();
  EXPECT_TRUE(Sent().empty()) << "the switch is off";
  a.hudFrame.autoRestart = true;
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/restart_here"});
  now += 3;
  a.Frame();
  EXPECT_TRUE(Sent().empty()) << "3 s are not more than 3 s";
  now += 0.1;
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/restart_here"});

  // A death with its time waits out the restart-here delay.
  a.hudFrame.autoRestart = false;
  // The hunt runs (its premium without end) with its revive switch on.
  a.hudState.autoHunt.view.hunting = true;
  a.hudState.autoHunt.startId = player.vid;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->timedAffects[{706, 0}].type = 706;
    r6net::Entity& me = a.network.world->entities[player.vid];
    me.deadMs = int64_t(now * 1000);
    me.restartDelay1 = 10;
  }
  now += 9.9;
  a.Frame();
  // The hunt's start tells the community; the restart waits.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_auto 1"});
  now += 0.2;
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/restart_here"});
}

// The hover tip lies over every window: an emotion of the character window
// under the desktop pointer draws its card; off the box, or on a touch
// screen, nothing more is drawn.
TEST_F(HudRows, TheHoverTipDrawsOverTheWindows) {
  Enter();
  r6app::Application& a = *app;
  a.tables.gameStrings.table["EMOTION_CLAP"] = "Aplaudir";
  r6m::CharacterButtons drawn;
  drawn.window = {80, 80, 300, 300};
  drawn.emoteSlots = {{100, 100, 40, 40}};
  drawn.emoteIds = {1};
  r6test::DrawCharacterAs(a, drawn);
  a.mainHud.character.view.open = true;
  const auto hudDraws = [&](float x, float y, bool desktop) {
    a.hudState.touchControls.desktop = desktop;
    a.hudState.pointer.lastPointer = {x, y};
    a.Frame();
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t off = hudDraws(10, 10, true);
  EXPECT_GT(hudDraws(110, 110, true), off);
  EXPECT_EQ(hudDraws(10, 10, true), off);
  const size_t touchOff = hudDraws(10, 10, false);
  EXPECT_EQ(hudDraws(110, 110, false), touchOff);
}

}  // namespace

namespace {

// Row 6: the affect row is built every frame from the frame's snapshot; its
// boxes follow the options' switch, the list and the premium pick-up do not.
TEST_F(HudRows, TheAffectRowFollowsTheSnapshotAndTheSwitch) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    r6net::World::TimedAffect buff;
    buff.type = 503;
    buff.untilMs = r6m::MonotonicMs() + 90000;
    w.timedAffects[{503, 0}] = buff;
    r6net::World::TimedAffect premium;
    premium.type = 705;
    w.timedAffects[{705, 0}] = premium;
  }
  a.Frame();
  const r6m::AffectState& row = a.mainHud.affects;
  ASSERT_EQ(row.icons.size(), 1u);
  EXPECT_EQ(row.icons[0].picture, "skill/common/affect/autoloot");
  EXPECT_EQ(row.boxes.size(), 1u);
  EXPECT_TRUE(a.settings.options.premium_pickup);
  a.settings.options.affect_icons = false;
  a.Frame();
  EXPECT_EQ(row.icons.size(), 1u);
  EXPECT_TRUE(row.boxes.empty()) << "a row not drawn has nothing under the pointer";
}

// The affect icons take presses through the frame's press list: the
// multi-farm icon leading the row asks whether to switch, and a yes sends
// the switch and starts its wait, during which the icon asks nothing; on a
// touch screen another icon shows its tooltip, and hides it when tapped again.
TEST_F(HudRows, AnAffectIconPressAsksForTheMultiFarmOrShowsItsTooltip) {
  Enter();
  r6app::Application& a = *app;
  a.tables.gameStrings.table["MULTI_FARM_TITLE"] = "Granja. ";
  a.tables.gameStrings.table["MULTI_FARM_ACTIVE_TEXT"] = "¿Activar?";
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World::TimedAffect buff;
    buff.type = 503;
    buff.untilMs = r6m::MonotonicMs() + 90000;
    a.network.world->timedAffects[{503, 0}] = buff;
  }
  a.mainHud.affects.multiFarmState = 0;
  a.progression.multiFarm.known = true;
  a.hudState.touchControls.desktop = false;
  a.Frame();
  const r6m::AffectState& row = a.mainHud.affects;
  ASSERT_EQ(row.icons.size(), 2u);
  ASSERT_EQ(row.boxes.size(), 2u);
  const r6m::PressGroup& group = a.presses.groups[size_t(r6m::PressRow::kAffectIcons)];
  ASSERT_EQ(group.count, 2u);
  const size_t farm = group.start, buff = group.start + 1;
  Sent();

  Press(farm);
  ASSERT_TRUE(a.hudState.question.view.open);
  EXPECT_EQ(a.hudState.question.view.text, U"Granja. ¿Activar?");
  a.Frame();
  const r6m::PressGroup& question = a.presses.groups[size_t(r6m::PressRow::kQuestion)];
  ASSERT_GE(question.count, 1u);
  ASSERT_EQ(question.boxes[0], &a.hudState.question.buttons.yes);
  Press(question.start);
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/multi_farm"});
  a.Frame();
  Press(group.start);
  EXPECT_FALSE(a.hudState.question.view.open) << "within its wait";
  EXPECT_EQ(row.selected, -1);

  Press(buff);
  EXPECT_EQ(row.selected, 1);
  Press(buff);
  EXPECT_EQ(row.selected, -1);
  a.hudState.touchControls.desktop = true;
  a.Frame();
  Press(a.presses.groups[size_t(r6m::PressRow::kAffectIcons)].start + 1);
  EXPECT_EQ(row.selected, -1) << "a desktop pointer shows the tip by hovering";
}

}  // namespace
