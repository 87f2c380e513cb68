// The HUD frame in the world around the options window: the server's block
// word, the scene buffer rebuilt by an option, the record refreshed every
// frame, Escape, presses and slider drags through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/emoticons.h"
#include "app/hud/typing_line.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/select_screen.h"
#include "app/screens/options_window.h"
#include "base/input_events.h"
#include "base/local_file.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/progression/progression_state.h"
#include "features/items/items_state.h"
#include "features/atlas/atlas_state.h"
#include "features/gm/gm_state.h"
#include "ui/hud/main_hud_state.h"
#include "features/shops/shops_state.h"
#include "features/quests/quests_state.h"
#include "features/pets_games/pets_games_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace {

using r6m::Box;
using r6m::OptionsButtons;
using r6app::OptionsView;

using r6test::kOptionsKitPictures;

class HudFrame : public r6test::LoginFlow {
 protected:
  // An application in the world (no pre-game screen, in the game, no map to
  // wait for) with the kit art of the options window when `kit`.
  void Enter(bool kit = true, float desktopPoint = 1) {
    world.platform.desktopPoint = desktopPoint;
    player.level = 30;
    player.guild = 7;
    player.vid = 77;
    player.type = 6;
    EnterWorld(player, kit, kit);
  }

  std::string SettingsText() {
    std::string text;
    r6m::ReadSmallFile(app->settingsPath, text);
    return text;
  }

  // The index of a box in the frame's press list, -1 when absent.
  int IndexOf(const Box& box) {
    const auto& boxes = app->screens.optionPressBoxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (r6m::SameBox(boxes[i], box)) return int(i);
    }
    return -1;
  }

  // The frame's press rectangles that can be hit (drawn this frame).
  size_t Drawn() {
    size_t n = 0;
    for (const auto& r : app->hudState.touchControls.buttons) n += r.w > 0 && r.h > 0;
    return n;
  }

  // The options window's press through the application's context.
  void Press(r6app::Application& a, const Box& box, const r6net::Entity& who, double at) {
    r6m::PressOption(a.screens, a.Context(r6app::kViewHud, at), box, who);
  }
  using r6test::LoginFlow::Press;

  r6net::Entity player;
};


// A line's first word, exact and case-sensitive, picks the row; "quit" asks the
// platform to quit, "setblockmode" stores the block mode.
TEST_F(HudFrame, ServerCommandWords) {
  Enter();
  r6app::Application& a = *app;
  struct Case {
    std::string line;
    int mode, quits;
  };
  for (const Case& c : std::vector<Case>{{"setblockmode 9", 9, 0},
                                         {"setblockmodex 3", 9, 0},
                                         {"other 4", 9, 0},
                                         {"", 9, 0},
                                         {"quit", 9, 1},
                                         {"quitx", 9, 1},
                                         {"Quit", 9, 1},
                                         {"quit_request", 9, 1},
                                         {"  quit later", 9, 2},
                                         {"\tsetblockmode 5", 5, 2},
                                         {"setblockmode 0", 0, 2}}) {
    r6app::HandleCommandLine(a, c.line);
    EXPECT_EQ(a.settings.options.block_mode, c.mode) << c.line;
    EXPECT_EQ(world.platform.quits, c.quits) << c.line;
  }
}

// The server's "combo" word grants the level of skill 122, at most 2; its
// argument 0 (or none) takes it back. A new character starts at level 0, and
// a word that comes with it still counts.
TEST_F(HudFrame, TheComboWordGrantsTheLevelOfSkill122) {
  Enter();
  r6app::Application& a = *app;
  r6net::World& server = *a.network.world;
  server.skillLevels.assign(200, r6net::SkillLevel{});
  server.skillLevels[122].level = 3;
  struct Case {
    std::vector<std::string> lines;
    uint32_t mainVid;
    int skill122;
    int level;
  };
  const Case cases[] = {
      {{"combo 5"}, 77, 3, 2},  {{"combo 0"}, 77, 3, 0}, {{"combo 1"}, 77, 3, 2},
      {{"combox 0"}, 77, 3, 2}, {{"Combo 0"}, 77, 3, 2}, {{"combo"}, 77, 3, 0},
      {{"combo 1"}, 77, 1, 1},  {{}, 77, 2, 1},          {{}, 78, 2, 0},
      {{"combo 9"}, 78, 2, 2},  {{"combo 9"}, 79, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.lines.empty() ? "" : c.lines[0]) + " as " + std::to_string(c.mainVid));
    r6net::Entity self = player;
    self.vid = c.mainVid;
    server.entities[self.vid] = self;
    server.mainVid = c.mainVid;
    server.skillLevels[122].level = c.skill122;
    server.commandLines = c.lines;
    a.Frame();
    EXPECT_EQ(a.world.combos.comboLevel, c.level);
  }
}

// The frame routes the lines in the world, also those that came with the loss
// of the link, where the loading check sends the frame to the login screen: the
// server's "quit" closes the link right behind it.
TEST_F(HudFrame, TheFrameRoutesTheLinesThatCameWithTheLinksLoss) {
  Enter();
  r6app::Application& a = *app;
  // The lines arrive through the network's world, as the server's would.
  a.network.world->commandLines = {"setblockmode 12", "quit"};
  a.Frame();
  EXPECT_EQ(a.settings.options.block_mode, 12);
  EXPECT_EQ(world.platform.quits, 1);
  EXPECT_FALSE(a.screens.loginScreen);
  EXPECT_TRUE(r6test::Logged("the server ends the game: quitting")) << r6test::LogDump();

  a.network.published.inGame = false;
  a.network.published.status = "disconnected: closed by the server";
  a.network.world->commandLines = {"setblockmode 3", "quit"};
  a.Frame();
  EXPECT_TRUE(a.screens.loginScreen);
  EXPECT_EQ(a.settings.options.block_mode, 3);
  EXPECT_EQ(world.platform.quits, 2);
}


// Switching the night option reloads the loaded map's environment once: the
// night file with it on, the map's own file with it off.
TEST_F(HudFrame, TheNightSwitchReloadsTheEnvironmentOnce) {
  world.platform.packed["maps/valle/environment.txt"] = "Fog.Enable 1\nFog.FarDistance 9000\n";
  world.platform.packed["environment/night.txt"] = "Fog.Enable 0\nFog.FarDistance 7000\n";
  Enter();
  r6app::Application& a = *app;
  a.screens.optionsButtons = r6test::NumberedOptionBoxes();
  const OptionsButtons& b = a.screens.optionsButtons;
  a.world.terrain.mapName = "valle";
  const auto loads = [] {
    int n = 0;
    for (const std::string& line : r6m::RecentLog()) {
      n += line.find("environment valle: fog") != std::string::npos;
    }
    return n;
  };
  r6test::ClearRecentLog();
  Press(a, b.night_on, player, now);
  EXPECT_EQ(loads(), 1) << r6test::LogDump();
  EXPECT_FALSE(a.world.mapEnvironment.fogEnabled);
  EXPECT_EQ(a.world.mapEnvironment.fogFar, 7000);
  Press(a, b.night_off, player, now);
  EXPECT_EQ(loads(), 2);
  EXPECT_TRUE(a.world.mapEnvironment.fogEnabled);
  EXPECT_EQ(a.world.mapEnvironment.fogFar, 9000);
}

TEST_F(HudFrame, SceneBufferRebuiltOnlyOnChange) {
  world.platform.width = 1920;
  world.platform.height = 1080;
  Enter();
  r6app::Application& a = *app;
  OptionsView& o = a.settings.options;
  ASSERT_EQ(o.resolution, 1);
  a.screens.optionsButtons = r6test::NumberedOptionBoxes();
  const OptionsButtons& b = a.screens.optionsButtons;
  const auto sceneTexture = [&] { return a.gfx.sceneColor.idx; };
  const uint16_t first = sceneTexture();
  r6test::ClearRecentLog();

  Press(a, b.resolution[1], player, now);  // already 65 %: nothing to rebuild
  EXPECT_EQ(sceneTexture(), first);
  Press(a, b.resolution[3], player, now);
  EXPECT_EQ(a.gfx.sceneWidth, 1920u);
  Press(a, b.resolution[0], player, now);
  EXPECT_EQ(a.gfx.sceneWidth, 960u);
  EXPECT_EQ(a.gfx.sceneHeight, 540u);
  EXPECT_TRUE(r6test::Logged("scene at 960x540, antialiasing 2")) << r6test::LogDump();
  const r6gfx::rec::TextureData* colour = r6gfx::rec::texture(a.gfx.sceneColor);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->width, 960);
  EXPECT_EQ(colour->height, 540);
  const uint16_t rebuilt = sceneTexture();
  Press(a, b.night_on, player, now);  // neither size nor antialiasing changes
  EXPECT_EQ(sceneTexture(), rebuilt);
  Press(a, b.antialias[0], player, now);
  EXPECT_NE(sceneTexture(), rebuilt);
  EXPECT_EQ(a.gfx.antialiasInUse, 0);
  EXPECT_TRUE(r6test::Logged("scene at 960x540, antialiasing 0"));
}


// Each HUD frame copies the PvP mode and the country's name into the record;
// the table is read again for a new
// asset language, whose own copy wins.
TEST_F(HudFrame, HudFrameRefreshesTheRecord) {
  world.platform.packed["text/countries.txt"] = "31\tnl\tHolanda\n49\tde\tAlemania\n";
  world.platform.packed["locale/en/text/countries.txt"] = "31\tnl\tNetherlands\n";
  Enter();
  r6app::Application& a = *app;
  const std::string savedLanguage = r6app::gAssetLanguage;
  r6app::gAssetLanguage = "es";
  OptionsView& o = a.settings.options;
  player.pkMode = 4;
  o.country = 31;
  a.Frame();  // the snapshot says the character is in the game: the HUD's gate opens
  a.DrawHud(player, now);
  EXPECT_EQ(o.pk_mode, 4);
  EXPECT_EQ(o.country_name, U"Holanda");
  o.country = 77;  // not in the table
  a.DrawHud(player, now);
  EXPECT_EQ(o.country_name, U"");
  o.country = 31;
  r6app::gAssetLanguage = "en";
  a.DrawHud(player, now);
  EXPECT_EQ(o.country_name, U"Netherlands");
  EXPECT_EQ(r6m::CountryNames(a.screens, a.Context(r6app::kViewHud, now)).count(49), 0u);
  r6app::gAssetLanguage = savedLanguage;
}


// Without the main character among the entities the world frame ends before
// the scene and the HUD and the loading screen waits for it; once it arrives
// (on no map here) the loading ends and the world shows.
TEST_F(HudFrame, WithoutTheMainCharacterNothingOfTheWorldIsDrawnAndTheLoadingWaits) {
  Enter();
  r6app::Application& a = *app;
  r6net::Entity other;
  other.vid = 78;
  other.type = 0;
  other.race = 101;
  a.network.world->entities.erase(player.vid);
  a.network.world->entities[other.vid] = other;
  a.screens.loadingSince = 0;  // the loading screen shows
  for (int i = 0; i < 3; ++i) a.Frame();
  EXPECT_GE(a.screens.loadingSince, 0) << "the loading waits for the main character";
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  ASSERT_NE(f, nullptr);
  for (r6gfx::ViewId v : {0, 1, 2, 5, 8}) EXPECT_TRUE(f->drawsIn(v).empty()) << "view " << v;
  EXPECT_FALSE(f->drawsIn(r6app::kViewScreen).empty()) << "the loading screen";

  a.network.world->entities[player.vid] = player;
  for (int i = 0; i < 3; ++i) a.Frame();
  EXPECT_LT(a.screens.loadingSince, 0) << "no map holds the character: the loading ends";
  EXPECT_FALSE(r6gfx::rec::lastFrame()->drawsIn(r6app::kViewScene).empty()) << "the ground";
}


// In the world Escape opens the menu; the window's boxes take presses; a
// slider drag writes the file once, when it ends.
TEST_F(HudFrame, EscapeSlidersAndPressesInTheWorld) {
  Enter();
  r6app::Application& a = *app;
  OptionsView& o = a.settings.options;
  a.Frame();
  ASSERT_TRUE(a.snapshot.inGame);
  ASSERT_LT(a.screens.loadingSince, 0) << "the world shows, not the loading screen";
  EXPECT_EQ(Drawn(), 0u);

  r6m::KeyEvent escape;
  escape.down = true;
  escape.special = r6m::KeyEvent::kEscape;
  escape.physical = r6m::KeyEvent::Physical::Escape;
  EXPECT_TRUE(a.OnKey(escape));
  EXPECT_EQ(o.page, 1);
  a.Frame();
  EXPECT_GT(a.screens.optionsButtons.cancel.w, 0);
  EXPECT_EQ(a.screens.optionsButtons.close.w, 0);  // the menu's cross is its cancel box
  ASSERT_GT(Drawn(), 0u);
  // The window is drawn on the HUD view.
  EXPECT_FALSE(r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).empty());

  // Escape again clicks the cancel box: the next frame takes the press.
  EXPECT_TRUE(a.OnKey(escape));
  a.Frame();
  EXPECT_EQ(o.page, 0);
  a.Frame();
  EXPECT_EQ(Drawn(), 0u);

  // A press on the menu's row opens the system options.
  a.OnKey(escape);
  a.Frame();
  Press(size_t(IndexOf(a.screens.optionsButtons.system_options)));
  EXPECT_EQ(o.page, 2);
  EXPECT_EQ(o.tab, 0);
  a.Frame();

  // Drag the sound slider: the value follows, the file is written once at the end.
  const Box sound = a.screens.optionsButtons.sound;
  ASSERT_GT(sound.w, 0);
  const int index = IndexOf(sound);
  ASSERT_GE(index, 0);
  const uint32_t saves = a.screens.settingsSaves;
  a.hudState.touchControls.pressFinger = 1;
  a.hudState.touchControls.pressIndex = index;
  for (float at : {0.25f, 0.5f, -1.0f, 2.0f, 0.75f}) {
    a.hudState.touchControls.pressPoint = {sound.x + at * sound.w, sound.y + sound.h / 2};
    a.Frame();
    EXPECT_FLOAT_EQ(o.sound, std::clamp(at, 0.0f, 1.0f));
  }
  EXPECT_TRUE(a.screens.settingsDirty);
  EXPECT_EQ(a.screens.settingsSaves, saves);
  // Let go with the release press on the slider.
  a.hudState.touchControls.pressFinger = -1;
  a.hudState.touchControls.pressIndex = -1;
  Press(size_t(index));
  a.Frame();
  EXPECT_EQ(a.screens.settingsSaves, saves + 1);
  EXPECT_FALSE(a.screens.settingsDirty);
  r6app::Settings loaded;
  r6app::LoadSettings(a.settingsPath, loaded);
  EXPECT_FLOAT_EQ(loaded.options.sound, 0.75f);

  // A drag let go off the slider (no press) is saved once too.
  a.hudState.touchControls.pressFinger = 1;
  a.hudState.touchControls.pressIndex = IndexOf(a.screens.optionsButtons.music);
  a.hudState.touchControls.pressPoint = {a.screens.optionsButtons.music.x, a.screens.optionsButtons.music.y};
  a.Frame();
  EXPECT_EQ(o.music, 0);
  a.hudState.touchControls.pressFinger = -1;
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.screens.settingsSaves, saves + 2);
  EXPECT_EQ(a.music.volume.load(), 0);
}


TEST_F(HudFrame, EscapeOnlyInTheWorld) {
  Enter();
  r6app::Application& a = *app;
  r6m::KeyEvent escape;
  escape.down = true;
  escape.physical = r6m::KeyEvent::Physical::Escape;
  a.screens.selectScreen = true;
  EXPECT_FALSE(a.OnKey(escape));
  a.screens.selectScreen = false;
  a.screens.loadingSince = 5;  // the loading screen shows
  EXPECT_FALSE(a.OnKey(escape));
  a.screens.loadingSince = -1;
  escape.down = false;
  EXPECT_FALSE(a.OnKey(escape));
  EXPECT_EQ(a.settings.options.page, 0);
}

// The shared dialogs over the world: the question box takes the frame's
// presses alone while open, the text-input dialog's boxes come before the
// windows under it, and leaving the world drops both unanswered.
TEST_F(HudFrame, DialogsOverTheWorld) {
  Enter();
  r6app::Application& a = *app;
  OptionsView& o = a.settings.options;
  a.Frame();
  r6m::KeyEvent escape;
  escape.down = true;
  escape.physical = r6m::KeyEvent::Physical::Escape;
  a.OnKey(escape);  // the options menu under the dialogs
  a.Frame();
  const size_t options = a.hudState.touchControls.buttons.size();
  ASSERT_GT(options, 0u);

  int yes = 0, no = 0;
  r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Salir?", [&] { ++yes; },
             false, [&] { ++no; });
  a.Frame();
  ASSERT_GT(a.hudState.question.buttons.yes.w, 0);
  const r6m::PressGroup& question = a.presses.groups[size_t(r6m::PressRow::kQuestion)];
  EXPECT_EQ(question.count, 2u) << "yes and no";
  EXPECT_EQ(question.start, 84u) << "first of the windows";
  // Modal: a press on the window under it is dropped.
  a.hudState.touchControls.presses.push_back(IndexOf(a.screens.optionsButtons.system_options));
  a.hudState.touchControls.pressRects.push_back(
      a.hudState.touchControls.buttons[size_t(IndexOf(a.screens.optionsButtons.system_options))]);
  Press(question.start);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_EQ(o.page, 1) << "the window under it took no press";
  a.Frame();
  EXPECT_EQ(a.hudState.touchControls.buttons.size(), options);
  EXPECT_EQ(question.count, 0u);

  // Two presses in one frame, yes then no: the yes callback asks again, and
  // the second press does not answer the new question.
  int again = 0;
  r6m::Ask(
      a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Tirar?",
      [&] {
        ++yes;
        r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Seguro?",
                   [&] { ++again; }, false, [&] { ++again; });
      },
      false, [&] { ++no; });
  a.Frame();
  ASSERT_EQ(question.count, 2u);
  for (int32_t i : {int32_t(question.start), int32_t(question.start) + 1}) {
    a.hudState.touchControls.presses.push_back(i);
    a.hudState.touchControls.pressRects.push_back(a.hudState.touchControls.buttons[size_t(i)]);
  }
  a.Frame();
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(again, 0);
  ASSERT_TRUE(a.hudState.question.view.open);
  EXPECT_TRUE(a.hudState.question.onYes && a.hudState.question.onClose);
  Press(question.start + 1);
  EXPECT_EQ(again, 1);
  a.Frame();

  std::vector<std::string> got;
  r6m::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
                   [&](const std::string& t) { got.push_back(t); }, U"1234", false, 0);
  a.Frame();
  EXPECT_EQ(a.hudState.textInput.view.count, 4);
  EXPECT_TRUE(a.hudState.textInput.view.typing);
  const auto& areas = a.hudState.touchControls.buttons;
  const r6m::PressGroup& storage = a.presses.groups[size_t(r6m::PressRow::kStorageGroup)];
  const size_t first = storage.start, dialog = storage.count;
  ASSERT_GE(dialog, 3u);  // OK, cancel and the title bar at least
  EXPECT_EQ(areas.size(), options + dialog);
  // Held on a dialog's entry, no slider moves.
  const float sound = o.sound;
  a.hudState.touchControls.pressFinger = 1;
  a.hudState.touchControls.pressIndex = int32_t(first);
  a.hudState.touchControls.pressPoint = {areas[first].x, areas[first].y};
  a.Frame();
  EXPECT_EQ(o.sound, sound);
  a.hudState.touchControls.pressFinger = -1;
  a.hudState.touchControls.pressIndex = -1;
  const r6m::Box ok = a.hudState.textInput.buttons.ok;
  size_t okIndex = areas.size();
  for (size_t i = first; i < first + dialog; ++i) {
    if (areas[i].x == ok.x && areas[i].y == ok.y) okIndex = i;
  }
  ASSERT_LT(okIndex, first + dialog);
  Sent();
  Press(okIndex);
  EXPECT_EQ(got, std::vector<std::string>{"1234"});
  EXPECT_FALSE(a.hudState.textInput.view.open);
  EXPECT_FALSE(a.hudState.typing.open);
  for (const std::string& line : Sent()) EXPECT_EQ(line.find("1234"), std::string::npos) << line;

  // Leaving the world: both close, nothing answers.
  r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿?", [&] { ++yes; }, false,
             [&] { ++no; });
  r6m::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
                   [&](const std::string& t) { got.push_back(t); }, U"9", true, 0);
  a.Route({"EndWorldStay", ""});
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_FALSE(a.hudState.textInput.view.open);
  EXPECT_FALSE(a.hudState.question.onYes || a.hudState.question.onClose);
  EXPECT_FALSE(a.hudState.textInput.onDone);
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(got.size(), 1u);
}

// The keys as the shell hands them: Return opens the typing line, typed
// characters fill it (their physical keys run no shortcut), Enter sends the
// line in 1252 bytes, and Escape closes the line before any window.
TEST_F(HudFrame, TheTypingLineTakesTheKeysInTheWorld) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  Sent();  // what the entry sends
  using Physical = r6m::KeyEvent::Physical;
  auto physical = [&a](Physical key, bool down) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = down;
    return a.OnKey(e);
  };
  auto special = [&a](int32_t key) {
    r6m::KeyEvent e;
    e.special = key;
    e.down = true;
    return a.OnKey(e);
  };
  auto type = [&a](const std::u32string& text) {
    for (char32_t ch : text) {
      r6m::KeyEvent e;
      e.ch = ch;
      e.down = true;
      EXPECT_TRUE(a.OnKey(e));
    }
  };
  EXPECT_FALSE(special(r6m::KeyEvent::kEnter)) << "a closed line leaves Return to its key";
  EXPECT_TRUE(physical(Physical::Return, true));
  ASSERT_TRUE(a.hudState.typing.open);
  type(U"ni\u00f1o \u20ac");
  EXPECT_TRUE(physical(Physical::I, false));
  EXPECT_TRUE(physical(Physical::D, true));
  EXPECT_EQ(a.hudState.desktopKeys.moveX, 0);
  EXPECT_TRUE(special(r6m::KeyEvent::kEnter));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ni\xF1o \x80"}));
  EXPECT_TRUE(a.hudState.typing.open) << "the talk goes on";
  type(U"/quien");
  EXPECT_TRUE(special(r6m::KeyEvent::kEnter));
  EXPECT_FALSE(a.hudState.typing.open) << "a command closes the line";
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/quien"}));
  std::string file;
  ASSERT_TRUE(r6m::ReadSmallFile(a.hudState.typedLinesPath, file));
  EXPECT_EQ(file, "/quien\n");

  EXPECT_TRUE(physical(Physical::Return, true));
  type(U"borrador");
  EXPECT_TRUE(special(r6m::KeyEvent::kEscape));
  EXPECT_FALSE(a.hudState.typing.open);
  EXPECT_EQ(a.settings.options.page, 0) << "Escape closed the line, not a window";
  EXPECT_TRUE(Sent().empty());

  // Control pressed while the loading screen showed still makes 1 an emoticon.
  a.screens.loadingSince = 5;
  EXPECT_FALSE(physical(Physical::Control, true));
  a.screens.loadingSince = -1;
  EXPECT_TRUE(physical(Physical::Digit1, true));
  EXPECT_EQ(Sent(), (std::vector<std::string>{r6m::kEmoticons[0]}));
}

// With the typing line open, one Escape closes the line and nothing else:
// neither the window under it nor, with none, the game menu sees the press,
// whether a chat line went out before (the line stays open with its mode
// mark) or not.
TEST_F(HudFrame, EscapeWithTheLineOpenClosesOnlyTheLine) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  using Physical = r6m::KeyEvent::Physical;
  // As the shell hands a key: the special key first, the physical press only
  // when the special one was not taken.
  auto key = [&a](int32_t special, Physical physical) {
    r6m::KeyEvent e;
    e.special = special;
    e.down = true;
    const bool taken = special != 0 && a.OnKey(e);
    e.special = 0;
    e.physical = physical;
    if (!taken) a.OnKey(e);
    e.down = false;
    a.OnKey(e);
  };
  auto type = [&a](const std::u32string& text) {
    for (char32_t ch : text) {
      r6m::KeyEvent e;
      e.ch = ch;
      e.down = true;
      a.OnKey(e);
    }
  };
  const struct {
    const char* what;
    bool window;  // the character window shows under the line
    bool send;    // a chat line goes out first
    int32_t mode;
    std::u32string after;
  } cases[] = {
      {"a chat line over a window", true, true, 0, U""},
      {"a party line keeps its mark", true, true, 1, U""},
      {"a chat line, no window", false, true, 0, U""},
      {"a guild line, no window", false, true, 2, U""},
      {"typed again since", false, true, 0, U"x"},
      {"typed and erased since", true, true, 0, U"x\b"},
      {"nothing sent, no window", false, false, 0, U""},
      {"a draft over a window", true, false, 0, U"borrador"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sent();
    a.hudState.chatSending.sendTimes.clear();  // no rate limit between the cases
    a.hudState.typing.mode = c.mode;
    if (a.mainHud.character.view.open != c.window) key(0, Physical::C);
    a.Frame();
    ASSERT_EQ(a.mainHud.character.view.open, c.window);
    ASSERT_EQ(a.settings.options.page, 0);
    key(r6m::KeyEvent::kEnter, Physical::Return);
    ASSERT_TRUE(a.hudState.typing.open);
    if (c.send) {
      type(U"hola");
      key(r6m::KeyEvent::kEnter, Physical::Return);
      ASSERT_EQ(Sent().size(), 1u);
      ASSERT_EQ(a.hudState.typing.text, r6m::ModeMark(c.mode));
      ASSERT_TRUE(a.hudState.typing.open) << "the talk goes on";
    }
    a.Frame();
    for (char32_t ch : c.after) {
      if (ch == U'\b') key(r6m::KeyEvent::kBackspace, Physical::None);
      else type(std::u32string(1, ch));
    }
    key(r6m::KeyEvent::kEscape, Physical::Escape);
    EXPECT_FALSE(a.hudState.typing.open);
    a.Frame();
    a.Frame();
    EXPECT_EQ(a.mainHud.character.view.open, c.window) << "the window under the line stays";
    EXPECT_EQ(a.settings.options.page, 0) << "the game menu stays shut";
    EXPECT_TRUE(Sent().empty());
  }
}

// The server's password words open the text-input dialog for their chest;
// the keys as the shell hands them, faster than the frames, type at most six
// characters, and Enter sends the command with them once. Neither the log
// nor "commands.txt" sees the password.
TEST_F(HudFrame, ThePasswordWordsOpenTheDialogAndEnterSendsItOnce) {
  Enter();
  r6app::Application& a = *app;
  a.tables.gameStrings.table["PASSWORD_TITLE"] = "Almacén";
  a.tables.gameStrings.table["MALL_PASSWORD_TITLE"] = "Almacén del mercado";
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  Sent();
  r6test::ClearRecentLog();
  const auto key = [&a](int32_t special, char32_t ch) {
    r6m::KeyEvent e;
    e.special = special;
    e.ch = ch;
    e.down = true;
    return a.OnKey(e);
  };
  struct Case {
    std::string line;
    std::u32string title;  // empty: no dialog
    std::string sent;
  };
  const Case cases[] = {
      {"ShowMeSafeboxPassword", U"Almacén", "/safebox_password 123456"},
      {"ShowMeMallPassword", U"Almacén del mercado", "/mall_password 123456"},
      {"ShowMeSafeboxPassword extra", U"Almacén", "/safebox_password 123456"},
      {"ShowMeSafeboxPasswordX", U"", ""},
      {"showmesafeboxpassword", U"", ""},
      {"ShowMePassword", U"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A chat line with an item link was being typed: the dialog drops the link.
    a.OpenChat();
    a.hudState.typing.text = U"[Espada]";
    a.hudState.chatSending.pendingLinks = {{U"[Espada]", "|Hitem:10|h[Espada]|h"}};
    r6app::HandleCommandLine(a, c.line);
    const r6m::TextInput& t = a.hudState.textInput;
    if (c.title.empty()) {
      a.CloseChat();
    } else {
      EXPECT_TRUE(a.hudState.chatSending.pendingLinks.empty());
    }
    ASSERT_EQ(t.view.open, !c.title.empty());
    if (!t.view.open) continue;
    EXPECT_EQ(t.view.title, c.title);
    EXPECT_FALSE(t.view.showText);
    for (char32_t ch : std::u32string(U"12345678")) EXPECT_TRUE(key(0, ch));
    EXPECT_TRUE(key(r6m::KeyEvent::kEnter, 0));
    a.Frame();
    EXPECT_FALSE(t.view.open);
    EXPECT_FALSE(a.hudState.typing.open);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
  }
  for (const std::string& line : r6m::RecentLog()) {
    EXPECT_EQ(line.find("123456"), std::string::npos) << line;
  }
  EXPECT_TRUE(a.hudState.typedLines.empty());
  std::string file;
  r6m::ReadSmallFile(a.hudState.typedLinesPath, file);
  EXPECT_EQ(file.find("123456"), std::string::npos);
}

// The movement keys and Space reach the touch overlay's key movement and
// attack hold, which the movement and the combat read.
TEST_F(HudFrame, MovementKeysAndSpaceReachTheOverlay) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  using Physical = r6m::KeyEvent::Physical;
  auto physical = [&a](Physical key, bool down) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = down;
    return a.OnKey(e);
  };
  const r6m::TouchControls& t = a.hudState.touchControls;
  physical(Physical::W, true);
  physical(Physical::D, true);
  EXPECT_EQ(t.keyMove.x, 1);
  EXPECT_EQ(t.keyMove.y, -1);
  physical(Physical::W, false);
  EXPECT_EQ(t.keyMove.y, 0);
  physical(Physical::D, false);
  EXPECT_EQ(t.keyMove.x, 0);
  physical(Physical::Space, true);
  EXPECT_EQ(t.attackFinger, -3);
  EXPECT_TRUE(t.attackStarted);
  physical(Physical::Space, false);
  EXPECT_EQ(t.attackFinger, -1);
}



// The desktop shortcuts that act through other folders, as the shell hands
// the keys, each followed by a frame: what each key with its modifier sends
// or changes. Ctrl+J gets off the mount while riding, else uses the first
// riding item of the bag (even numbers 71114 to 71120 only).
TEST_F(HudFrame, ShortcutKeysWithTheirModifiers) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  Sent();
  r6test::ClearRecentLog();
  using Physical = r6m::KeyEvent::Physical;
  r6net::World& server = *a.network.world;
  // Chat lines by their text and item uses as "use" and the cell.
  auto out = [&a] {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const auto& c : a.network.commands) {
      if (c.kind == r6m::ClientCommand::kUseItem) lines.push_back("use " + std::to_string(c.a));
      if (c.kind == r6m::ClientCommand::kChat) lines.push_back(c.text);
    }
    a.network.commands.clear();
    return lines;
  };
  auto item = [](uint32_t vnum) {
    r6net::InventoryItem i;
    i.vnum = vnum;
    i.count = 1;
    return i;
  };
  struct Case {
    const char* what;
    Physical modifier;  // None: the key alone
    Physical key;
    std::function<void()> before;
    std::vector<std::string> sent;
    std::function<bool()> after;
  };
  const r6m::MinimapView& minimap = a.mainHud.minimap.view;
  const std::vector<Case> cases = {
      {"Ctrl+Q hides the letter icons", Physical::Control, Physical::Q, [] {}, {},
       [&a] { return a.quests.letterIconsHidden; }},
      {"Ctrl+Q shows them again", Physical::Control, Physical::Q, [] {}, {},
       [&a] { return !a.quests.letterIconsHidden; }},
      {"Q alone", Physical::None, Physical::Q, [] {}, {},
       [&a] { return !a.quests.letterIconsHidden; }},
      {"Ctrl+J without a riding item", Physical::Control, Physical::J,
       [&] { server.inventory[3] = item(71115); }, {}, [] { return true; }},
      {"Ctrl+J uses the first riding item", Physical::Control, Physical::J,
       [&] {
         server.inventory[9] = item(71118);
         server.inventory[7] = item(71114);
       },
       {"use 7"}, [] { return true; }},
      {"J alone", Physical::None, Physical::J, [] {}, {}, [] { return true; }},
      {"Ctrl+J while riding", Physical::Control, Physical::J,
       [&] { server.entities[77].mount = 20030; }, {"/unmount"}, [] { return true; }},
      {"Alt+G asks the guild window", Physical::Option, Physical::G, [] {}, {},
       [] { return r6test::Logged("ToggleGuildLandView: its window is not available yet"); }},
      {"keypad plus", Physical::None, Physical::KeypadPlus, [] {}, {},
       [&] { return minimap.zoom == 2.5f; }},
      {"keypad minus", Physical::None, Physical::KeypadMinus, [] {}, {},
       [&] { return minimap.zoom == 2.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    a.Frame();
    out();
    r6m::KeyEvent e;
    e.physical = c.modifier;
    e.down = true;
    if (c.modifier != Physical::None) a.OnKey(e);
    Key(c.key);
    e.down = false;
    if (c.modifier != Physical::None) a.OnKey(e);
    a.Frame();
    EXPECT_EQ(out(), c.sent);
    EXPECT_TRUE(c.after());
  }
  // The zoom keys stop at their ends.
  for (int i = 0; i < 9; ++i) Key(Physical::KeypadPlus);
  EXPECT_EQ(minimap.zoom, 4.0f);
  for (int i = 0; i < 9; ++i) Key(Physical::KeypadMinus);
  EXPECT_EQ(minimap.zoom, 0.5f);
  EXPECT_FALSE(r6test::Logged("is not routed")) << r6test::LogDump();

  // Escape lets go of a held item first; the next one opens the options.
  a.items.inventory.view.open = true;
  a.items.inventory.view.selected = 3;
  a.Frame();
  Key(Physical::Escape);
  a.Frame();
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  EXPECT_EQ(a.settings.options.page, 0) << "the pick was let go, nothing else";
  // Then the growth pet's window, while that pet system is on.
  a.petsGames.petOfficial.mainOpen = true;
  a.petsGames.petOfficial.systemMode = 2;
  Key(Physical::Escape);
  a.Frame();
  EXPECT_FALSE(a.petsGames.petOfficial.mainOpen);
  EXPECT_EQ(a.settings.options.page, 0);
  // Then the inventory by its close box, in the next frame's dispatch.
  Key(Physical::Escape);
  a.Frame();
  EXPECT_FALSE(a.items.inventory.view.open);
  EXPECT_EQ(a.settings.options.page, 0);
  a.Frame();
  Key(Physical::Escape);
  a.Frame();
  EXPECT_EQ(a.settings.options.page, 1);
}

// Escape clicks the open game menu's close box: the next frame's dispatch
// closes the menu, and the options window stays closed.
TEST_F(HudFrame, EscapeClosesTheGameMenu) {
  Enter();
  r6app::Application& a = *app;
  a.tables.inventoryLayout.offlineShops = true;  // else the frame keeps the menu closed
  a.Frame();
  a.hudState.gameMenu.open = 1;
  a.Frame();
  ASSERT_GT(a.hudState.gameMenu.buttons.close.w, 0);
  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.hudState.gameMenu.open, 0);
  EXPECT_EQ(a.settings.options.page, 0);
}

// The dragon-soul key reaches its window: without the qualifying affect
// the window stays closed and the question box says why; nothing is told
// as not available.
TEST_F(HudFrame, WindowKeysReachTheirWindows) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  r6test::ClearRecentLog();
  using Physical = r6m::KeyEvent::Physical;
  Key(Physical::O);
  a.Frame();
  EXPECT_FALSE(a.items.dragonSoul.view.open);
  EXPECT_TRUE(a.hudState.question.view.open);
  EXPECT_FALSE(r6test::Logged("its window is not available yet")) << r6test::LogDump();
  EXPECT_FALSE(r6test::Logged("is not routed"));
  // The special storage's key is built: it toggles its window.
  const bool open = a.shops.specialStorage.view.open;
  Key(Physical::U);
  a.Frame();
  EXPECT_NE(a.shops.specialStorage.view.open, open);
  EXPECT_FALSE(r6test::Logged("ToggleSpecialStorage"));
}

// The game menu in the world: the first frame builds its sixteen entries; the
// desktop keys, the options window's mall row and the router open entries by
// key through the application, and only a ready entry closes the menu.
TEST_F(HudFrame, TheGameMenuOpensEntriesByKey) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  EXPECT_EQ(a.hudState.gameMenu.entries.size(), 16u);
  Sent();
  using Physical = r6m::KeyEvent::Physical;
  struct Case {
    Physical key;           // None: the request routed by name instead
    std::string menuKey;
    std::u32string chat;    // the last chat line after it, or unchanged when empty
    std::vector<std::string> sent;
    int32_t open;           // the menu's flag after it, from 1
  };
  const std::vector<Case> cases = {
      {Physical::P, "", U"", {}, 0},  // the level-up pet window opens
      {Physical::F8, "", U"", {}, 0},  // the calendar opens
      {Physical::F7, "", U"", {}, 0},  // the biologist opens
      {Physical::F5, "", U"", {}, 1},  // dungeon: switched off
      {Physical::H, "", U"", {}, 1},   // wiki: switched off
      {Physical::None, "itemshop", U"", {"/click_mall"}, 0},
      {Physical::None, "safebox", U"", {"/click_safebox"}, 0},
      {Physical::None, "nothing", U"", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuKey.empty() ? std::to_string(int(c.key)) : c.menuKey);
    a.hudState.gameMenu.open = 1;
    const size_t lines = a.chatLog.lines.size();
    if (c.key == Physical::None) {
      a.Route({"OpenMenuByKey", c.menuKey});
    } else {
      r6m::KeyEvent e;
      e.physical = c.key;
      e.down = true;
      a.OnKey(e);
      e.down = false;
      a.OnKey(e);
    }
    if (c.chat.empty()) {
      EXPECT_EQ(a.chatLog.lines.size(), lines);
    } else {
      ASSERT_EQ(a.chatLog.lines.size(), lines + 1);
      EXPECT_EQ(a.chatLog.lines.back().second.text, c.chat);
    }
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(a.hudState.gameMenu.open, c.open);
  }
  EXPECT_EQ(a.atlas.calendar.view.open, 1);
  EXPECT_TRUE(a.petsGames.petView.open);
  EXPECT_TRUE(a.progression.biologist.view.open);

  // "Mi tienda" asks the offline-shop server with its button request.
  a.hudState.gameMenu.open = 1;
  a.Route({"OpenMenuByKey", "offlineshop"});
  EXPECT_EQ(a.hudState.gameMenu.open, 0);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    ASSERT_EQ(a.network.commands.size(), 1u);
    EXPECT_EQ(a.network.commands[0].kind, r6m::ClientCommand::kOfflineShopRequest);
    EXPECT_EQ(a.network.commands[0].text, "BUTTON");
    a.network.commands.clear();
  }

  // The options window's mall row reaches the catalogue entry.
  a.screens.optionsButtons = r6test::NumberedOptionBoxes();
  Sent();
  Press(a, a.screens.optionsButtons.mall, player, now);
  EXPECT_TRUE(a.shops.mall.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data -1"});
  EXPECT_FALSE(r6test::Logged("window request OpenMenuByKey is not routed"));
}


// The wheel and the desktop pointer in the world, event by event: the wheel
// zooms over open ground only; a right press on nothing turns the camera
// while it moves, and is a click on open ground when it moved under 6 pixels
// in all; a right press on the character window's emotion box sends the
// emotion and starts no drag; with the right button off the camera a press
// on open ground holds instead.
TEST_F(HudFrame, TheWheelAndThePointerInTheWorld) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  Sent();
  using K = r6m::PointerEvent::Kind;
  struct Step {
    int kind;  // a pointer event kind, or -1 for the wheel (one notch up)
    float x, y;
  };
  struct Case {
    const char* name;
    int mouseRight;
    std::vector<Step> steps;
    float zoom;
    r6m::TouchControls::Point drag;
    size_t clicks;
    bool hold;
    std::vector<std::string> sent;
  } cases[] = {
      {"wheel on open ground", 2, {{-1, 600, 400}}, 0.88f, {}, 0, false, {}},
      {"wheel over a window", 2, {{-1, 50, 50}}, 1, {}, 0, false, {}},
      {"moves alone turn nothing", 2, {{K::kMoved, 600, 400}, {K::kMoved, 650, 420}}, 1, {}, 0,
       false, {}},
      {"right click moving 5 px",
       2,
       {{K::kMoved, 600, 400}, {K::kSecondaryDown, 600, 400}, {K::kMoved, 603, 402},
        {K::kSecondaryUp, 603, 402}},
       1,
       {3, 2},
       1,
       false,
       {}},
      {"right drag of 6 px",
       2,
       {{K::kMoved, 600, 400}, {K::kSecondaryDown, 600, 400}, {K::kMoved, 604, 398},
        {K::kSecondaryUp, 604, 398}},
       1,
       {4, -2},
       0,
       false,
       {}},
      {"right click over a window",
       2,
       {{K::kMoved, 50, 50}, {K::kSecondaryDown, 50, 50}, {K::kSecondaryUp, 50, 50}},
       1,
       {},
       0,
       false,
       {}},
      {"right press on an emotion",
       2,
       {{K::kMoved, 300, 300}, {K::kSecondaryDown, 305, 305}, {K::kMoved, 320, 320}},
       1,
       {},
       0,
       false,
       {"/clap"}},
      {"right hold off the camera",
       0,
       {{K::kMoved, 600, 400}, {K::kSecondaryDown, 600, 400}, {K::kMoved, 610, 400}},
       1,
       {},
       0,
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r6m::TouchControls& touch = a.hudState.touchControls;
    touch.windows = {{0, 0, 100, 100}};
    touch.zoom = 1;
    touch.dragDelta = {};
    touch.rightClicks.clear();
    a.hudState.pointer = {};
    a.settings.mouse_right = c.mouseRight;
    r6m::CharacterButtons& boxes = a.mainHud.character.buttons;
    a.mainHud.character.view.open = true;
    boxes.emoteSlots = {{300, 300, 10, 10}};
    boxes.emoteIds = {1};
    for (const Step& s : c.steps) {
      if (s.kind < 0) {
        a.OnWheel(s.x, s.y, 1);
        continue;
      }
      r6m::PointerEvent e;
      e.kind = r6m::PointerEvent::Kind(s.kind);
      e.x = s.x;
      e.y = s.y;
      a.OnPointer(e);
    }
    EXPECT_FLOAT_EQ(touch.zoom, c.zoom);
    EXPECT_FLOAT_EQ(touch.dragDelta.x, c.drag.x);
    EXPECT_FLOAT_EQ(touch.dragDelta.y, c.drag.y);
    EXPECT_EQ(touch.rightClicks.size(), c.clicks);
    EXPECT_EQ(a.hudState.pointer.rightHold, c.hold);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(a.hudState.pointer.lastPointer.x, c.steps.back().kind < 0 ? -1 : c.steps.back().x);
  }
}

// The wheel goes to the first list under the point, in order: the calendar
// (desktop only, rows by whole notches through the shared carry, within 0
// and rows - visible), the options window's desktop tab (32 pixels a notch
// within its content), else the camera zoom over open ground. The windows
// not built yet (mercenary guild, atlas, chat, messenger, quest rows) pass
// the turn on.
TEST_F(HudFrame, TheWheelTakesTheFirstListUnderIt) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  const r6m::Box panel{200, 200, 100, 100};  // HUD pixels
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  struct Case {
    const char* name;
    bool desktop;
    int32_t calendarOpen;
    int optionsTab;
    bool overPanel;
    std::vector<float> deltas;
    int32_t calendarScroll;// of the calendar, from 3 (20 rows, 5 visible)
    float scroll;      // of the options panel, from 0 (content 500 high)
    float zoom;        // from 1
  } cases[] = {
      {"calendar: fractions carried, then clamped", true, 1, 0, true,
       {0.5f, 0.5f, -20, 2.4f}, 13, 0, 1},
      {"calendar on a touch screen", false, 1, 0, true, {1}, 3, 0, 0.88f},
      {"calendar closed", true, 0, 0, true, {1}, 3, 0, 0.88f},
      {"beside the calendar", true, 1, 0, false, {1}, 3, 0, 0.88f},
      {"options desktop tab", true, 0, 3, true, {-2, -10, 1}, 3, 144, 1},
      {"options on another tab", true, 0, 2, true, {-2}, 3, 0, std::pow(0.88f, -2.0f)},
      {"the calendar before the options", true, 1, 3, true, {1}, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r6m::TouchControls& touch = a.hudState.touchControls;
    touch.desktop = c.desktop;
    touch.windows.clear();
    touch.buttons.clear();
    touch.zoom = 1;
    a.hudState.pointer.wheelCarry = 0;
    a.atlas.calendar.view = r6app::CalendarView();
    a.atlas.calendar.view.open = c.calendarOpen;
    a.atlas.calendar.buttons.rowCount = 20;
    a.atlas.calendar.buttons.visibleRows = 5;
    a.atlas.calendar.view.scroll = 3;
    a.atlas.calendar.buttons.window = panel;
    a.settings.options.tab = c.optionsTab;
    a.settings.options.scroll = 0;
    a.screens.optionsButtons.scroll_area = panel;
    a.screens.optionsButtons.content_height = 500;
    const float x = (c.overPanel ? 250 : 600) * sx, y = (c.overPanel ? 250 : 500) * sy;
    for (float delta : c.deltas) a.OnWheel(x, y, delta);
    EXPECT_EQ(a.atlas.calendar.view.scroll, c.calendarScroll);
    EXPECT_FLOAT_EQ(a.settings.options.scroll, c.scroll);
    EXPECT_FLOAT_EQ(touch.zoom, c.zoom);
  }
  // The desktop game options page scrolls its content whatever kit tab was
  // chosen last (a press on "game options" leaves tab 4).
  a.atlas.calendar.view = r6app::CalendarView();
  a.atlas.calendar.buttons.rowCount = 20;
  a.atlas.calendar.buttons.visibleRows = 5;
  a.atlas.calendar.view.scroll = 3;
  a.settings.options.page = 3;
  a.settings.options.tab = 4;
  a.settings.options.scroll = 0;
  a.OnWheel(250 * sx, 250 * sy, -2);
  EXPECT_FLOAT_EQ(a.settings.options.scroll, 64);
  a.settings.options.page = 0;
}

// A movement key held across a change of screen: the overlay's key movement
// follows the keys held when a stay in the world begins (held through the
// loading, it steers at once) and when it ends (released at selection, it
// does not walk on into the next stay).
TEST_F(HudFrame, KeysHeldAcrossAScreenChangeNeitherStickNorGetLost) {
  Enter();
  r6app::Application& a = *app;
  using Physical = r6m::KeyEvent::Physical;
  auto key = [&a](Physical k, bool down) {
    r6m::KeyEvent e;
    e.physical = k;
    e.down = down;
    a.OnKey(e);
  };
  const r6m::TouchControls& t = a.hudState.touchControls;
  key(Physical::W, true);  // before the first frame in the game
  EXPECT_EQ(t.keyMove.y, 0);
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  EXPECT_EQ(t.keyMove.x, 0);
  EXPECT_EQ(t.keyMove.y, -1) << "held through the loading, it steers";
  a.Frame();
  EXPECT_EQ(t.keyMove.y, -1) << "only a new stay reads the keys again";

  // To selection with W held, released there; D pressed there.
  r6m::OpenSelect(a.screens, a.Context(r6app::kViewScreen, now));
  ASSERT_TRUE(a.screens.selectScreen);
  key(Physical::W, false);
  key(Physical::D, true);
  // Back into the game: the connection, then the world.
  a.screens.selectScreen = false;
  a.network.published.inGame = false;
  a.Frame();
  a.network.published.inGame = true;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  EXPECT_EQ(t.keyMove.x, 1) << "pressed at selection, it steers";
  EXPECT_EQ(t.keyMove.y, 0) << "released at selection, it does not stick";
  key(Physical::D, false);
  EXPECT_EQ(t.keyMove.x, 0);
}

// The HUD frame's shared dialogs on the HUD view: the typing line's text is
// mirrored into the open text-input dialog, and the dialog is drawn before
// the question box, which lies over it.
TEST_F(HudFrame, TheDialogMirrorsTheLineAndDrawsUnderTheQuestion) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  // Each draw of the HUD view by what it drew.
  using Drawn = std::vector<std::pair<uint32_t, std::vector<uint8_t>>>;
  auto hudDraws = [] {
    Drawn drawn;
    for (const r6gfx::rec::Draw* d : r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud)) {
      drawn.emplace_back(d->numVertices,
                         std::vector<uint8_t>(d->vertices.begin(), d->vertices.end()));
    }
    return drawn;
  };
  const Drawn none = hudDraws();

  std::vector<std::string> got;
  r6m::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Nombre", false,
                   [&](const std::string& t) { got.push_back(t); }, U"ab", false, 4);
  for (char32_t ch : std::u32string(U"cde")) {
    r6m::KeyEvent e;
    e.ch = ch;
    e.down = true;
    a.OnKey(e);
  }
  a.Frame();
  EXPECT_TRUE(a.hudState.textInput.view.typing);
  EXPECT_EQ(a.hudState.textInput.view.text, U"abcd") << "typed, within the dialog's length";
  EXPECT_EQ(a.hudState.textInput.view.count, 4);
  // Text put into the line by another path is cut to the dialog's length.
  a.hudState.typing.text = U"abcdefg";
  a.hudState.typing.cursor = 7;
  a.Frame();
  EXPECT_EQ(a.hudState.textInput.view.text, U"abcd");
  EXPECT_EQ(a.hudState.typing.text, U"abcd");
  EXPECT_LE(a.hudState.typing.cursor, 4);
  const Drawn dialog = hudDraws();
  ASSERT_GT(dialog.size(), none.size());

  r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Seguro?", [] {}, false,
             [] {});
  a.Frame();
  const Drawn both = hudDraws();
  r6m::DropInput(a.hudState);
  // The dropped dialog leaves a plain chat line open, whose panel would draw
  // too: the question alone is wanted here.
  a.CloseChat();
  a.Frame();
  const Drawn question = hudDraws();
  ASSERT_GT(question.size(), none.size());
  // Both: what the dialog alone drew, then what the question alone added.
  Drawn expected = dialog;
  expected.insert(expected.end(), question.begin() + std::ptrdiff_t(none.size()), question.end());
  ASSERT_EQ(both.size(), expected.size());
  for (size_t i = 0; i < both.size(); ++i) EXPECT_TRUE(both[i] == expected[i]) << "draw " << i;
  EXPECT_TRUE(got.empty());
}

// The game menu takes its mercenary entry from the mercenaries' own switch:
// the frame that sees it change empties the menu, the next builds it again.
TEST_F(HudFrame, TheMenuOffersMercenariesByTheirSwitch) {
  Enter();
  r6app::Application& a = *app;
  a.gm.mercenaries = true;
  a.Frame();
  a.Frame();
  ASSERT_EQ(a.hudState.gameMenu.entries.size(), 17u);
  EXPECT_STREQ(r6m::kMenuEntries[size_t(a.hudState.gameMenu.indices.back())].key, "mercs");
}

// A right press on the desktop: what the pointer carries is dropped first and
// nothing else happens; otherwise the item in the inventory cell under the
// pointer is used; an empty cell starts the right drag instead.
TEST_F(HudFrame, ARightPressDropsThePickElseUsesTheCellsItem) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  a.hudState.touchControls.desktop = true;
  a.items.inventory.view.open = true;
  a.items.inventory.buttons.cells[3] = {400, 300, 20, 20};
  a.items.inventory.buttons.cells[4] = {420, 300, 20, 20};
  a.snapshot.inventory[3].vnum = 27001;
  a.tables.itemTable.items[27001].type = "ITEM_USE";
  const auto used = [&] { return r6test::TakeUsedItemCells(a.network); };
  const auto rightPress = [&](float x, float y) {
    for (auto kind : {r6m::PointerEvent::kSecondaryDown, r6m::PointerEvent::kSecondaryUp}) {
      r6m::PointerEvent e;
      e.kind = kind;
      e.x = x;
      e.y = y;
      a.OnPointer(e);
    }
  };
  const r6m::TouchControls::Point at = a.ToBackbuffer(1, 1);
  ASSERT_FLOAT_EQ(at.x, 1);  // window and backbuffer pixels agree here
  used();

  a.items.inventory.view.selected = 5;  // a bag item on the pointer
  rightPress(405, 305);
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  EXPECT_TRUE(used().empty());

  rightPress(405, 305);
  EXPECT_EQ(used(), std::vector<uint32_t>{3});

  r6m::PointerEvent down;
  down.kind = r6m::PointerEvent::kSecondaryDown;
  down.x = 425;
  down.y = 305;
  a.OnPointer(down);  // the empty cell beside it
  EXPECT_TRUE(used().empty());
  EXPECT_TRUE(a.hudState.pointer.rightDragActive);
}

}  // namespace

namespace {

// "I" opens and closes the inventory window.
TEST_F(HudFrame, TheIKeyTogglesTheInventory) {
  Enter();
  r6app::Application& a = *app;
  a.Frame();
  for (bool open : {true, false}) {
    Key(r6m::KeyEvent::Physical::I);
    a.Frame();
    EXPECT_EQ(a.items.inventory.view.open, open);
  }
  EXPECT_FALSE(r6test::Logged("ToggleInventory"));
}

}  // namespace
