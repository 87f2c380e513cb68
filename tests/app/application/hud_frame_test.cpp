// The HUD frame in the world around the options window: the server's block
// word, the scene buffer rebuilt by an option, the record refreshed every
// frame, Escape, presses and slider drags through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "base/input_events.h"
#include "base/local_file.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"

namespace {

using r6m::Box;
using r6m::OptionsButtons;
using r6m::OptionsView;

using r6test::kOptionsKitPictures;

class HudFrame : public r6test::LoginFlow {
 protected:
  // An application in the world (no pre-game screen, in the game, no map to
  // wait for) with the kit art of the options window when `kit`.
  void Enter(bool kit = true, float desktopPoint = 1) {
    world.platform.desktopPoint = desktopPoint;
    if (kit) {
      const r6test::Bytes png = r6test::SolidPng(8, 8);
      for (const char* name : kOptionsKitPictures) {
        world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
      }
    }
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", kit);
    app->screens.serverScreen = app->screens.loginScreen = app->screens.selectScreen = false;
    app->network.inGame = true;  // chat lines queue as in the game
    player.level = 30;
    player.guild = 7;
    // The main character in the network's world: without it the world frame
    // ends before the HUD. No map holds it, so the loading ends at once.
    player.vid = 77;
    player.type = 6;
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
  }

  // The chat lines sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (const auto& c : app->network.commands) lines.push_back(c.text);
    app->network.commands.clear();
    return lines;
  }

  std::string SettingsText() {
    std::string text;
    r6app::ReadSmallFile(app->settingsPath, text);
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
    r6app::PressOption(a.screens, a.Context(r6app::kViewHud, at), box, who);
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
    a.RunServerCommand(c.line);
    EXPECT_EQ(a.settings.options.block_mode, c.mode) << c.line;
    EXPECT_EQ(world.platform.quits, c.quits) << c.line;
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

  a.network.inGame = false;
  a.network.status = "disconnected: closed by the server";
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
  EXPECT_EQ(r6app::CountryNames(a.screens, a.Context(r6app::kViewHud, now)).count(49), 0u);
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
  r6app::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Salir?", [&] { ++yes; },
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
  r6app::Ask(
      a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Tirar?",
      [&] {
        ++yes;
        r6app::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Seguro?",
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
  r6app::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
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
  r6app::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿?", [&] { ++yes; }, false,
             [&] { ++no; });
  r6app::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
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
  ASSERT_TRUE(r6app::ReadSmallFile(a.hudState.typedLinesPath, file));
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
  EXPECT_EQ(Sent(), (std::vector<std::string>{r6app::kEmoticons[0]}));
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
      {Physical::P, "", U"Mascota: próximamente.", {}, 1},
      {Physical::F8, "", U"Calendario: próximamente.", {}, 1},
      {Physical::F7, "", U"Biólogo: próximamente.", {}, 1},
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
  const size_t lines = a.chatLog.lines.size();
  Press(a, a.screens.optionsButtons.mall, player, now);
  ASSERT_EQ(a.chatLog.lines.size(), lines + 1);
  EXPECT_EQ(a.chatLog.lines.back().second.text, U"Itemshop: próximamente.");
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
    r6app::CharacterBoxes& boxes = a.hudState.characterBoxes;
    boxes.open = true;
    boxes.emotionBoxes = {{300, 300, 10, 10}};
    boxes.emotions = {1};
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

}  // namespace
