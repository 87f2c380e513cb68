// The character window's sheet from what the server sends, through the real
// network client: the main character, its entity and its points become the
// world state, and the HUD frame's update fills the window. A server that
// announces the own character without its extra record still names it.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/net/client/client_rig.h"
#include "ui/hud/character.h"
#include "ui/hud/main_hud_state.h"

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class CharacterPackets : public r6test::LoginFlow {
 protected:
  void TearDown() override {
    if (app) app->network.Stop();
    LoginFlow::TearDown();
  }
};

TEST_F(CharacterPackets, TheSheetShowsWhatTheServerSent) {
  r6test::ClientRig rig;
  r6test::InGame game(rig, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 500}, {"szName", "Alda"}});
  // The package carries the profile the program seeds its folder with.
  for (const char* name : {"protocol.txt", "sequence.bin"}) {
    world.platform.packed[std::string("config/profile/") + name] =
        FileBytes(rig.folder.path() + "/" + name);
  }
  world.platform.desktopPoint = 1;
  Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
  r6app::Application& a = *app;
  a.screens.serverScreen = a.screens.loginScreen = a.screens.selectScreen = false;
  a.network.timeouts = rig.client.timeouts;
  a.network.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.inGame; })) << a.snapshot.status;

  game.line.Do([](r6test::ServerLink& link) {
    const auto& p = link.profile;
    link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", 500}, {"x", 1000}, {"y", 1000}, {"z", 0},
                                          {"bType", 6}, {"wRaceNum", 0}, {"bMovingSpeed", 100}});
    std::vector<uint8_t> points(size_t(p.FieldWidth("TPacketGCPoints", "points")), 0);
    const size_t each = points.size() / size_t(p.Const("POINT_MAX_NUM"));
    const auto set = [&](const char* name, uint8_t value) {
      points[size_t(p.Const(name)) * each] = value;
    };
    set("POINT_LEVEL", 42);
    set("POINT_HT", 7);
    set("POINT_IQ", 3);
    set("POINT_ST", 9);
    set("POINT_DX", 5);
    set("POINT_STAT", 4);
    link.Send("HEADER_GC_PLAYER_POINTS", {{"points", points}});
  });
  ASSERT_TRUE(FramesUntil([&] { return a.InWorld() && a.snapshot.hasPoints && a.snapshot.level == 42; }))
      << a.snapshot.status;

  r6m::CharacterView& v = a.mainHud.character.view;
  Key(r6m::KeyEvent::Physical::C);
  a.Frame();
  ASSERT_TRUE(v.open);
  EXPECT_EQ(v.name, U"Alda");
  EXPECT_EQ(v.level, 42);
  EXPECT_EQ(v.ht, 7);
  EXPECT_EQ(v.iq, 3);
  EXPECT_EQ(v.st, 9);
  EXPECT_EQ(v.dx, 5);
  EXPECT_EQ(v.statPoints, 4);

  // The entity's own record, once it comes, names it.
  game.line.Do([](r6test::ServerLink& link) {
    link.Send("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", 500}, {"name", "Brisa"}, {"dwLevel", 42}});
  });
  EXPECT_TRUE(FramesUntil([&] { return v.name == U"Brisa"; }));
  EXPECT_EQ(v.level, 42);
}

}  // namespace
