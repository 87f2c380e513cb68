// The action buttons reached through the application: the desktop's pick-up
// key and requests by name run the buttons over the world frame and the
// windows' state the application keeps.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"

namespace {

class MobileRoute : public r6test::LoginFlow {
 protected:
  // An application in the world with its main character at (3000, 4000).
  void Enter() {
    r6net::Entity player;
    player.vid = 77;
    player.type = 6;
    player.name = "Alda";
    player.position = {3000, 4000, 0};
    EnterWorld(player, false);
  }
  void Ground(uint32_t vid, float dx) {
    r6net::GroundItem item;
    item.vid = vid;
    item.x = 3000 + dx;
    item.y = 4000;
    app->network.world->groundItems[vid] = item;
  }
  // The kinds and first arguments of the commands queued since the last call.
  std::vector<std::pair<int32_t, uint32_t>> Commands() {
    std::vector<std::pair<int32_t, uint32_t>> got;
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (const auto& c : app->network.commands) got.push_back({c.kind, c.a});
    app->network.commands.clear();
    return got;
  }
};

TEST_F(MobileRoute, ThePickUpKeyAndRequestsByNameReachTheButtons) {
  Enter();
  r6app::Application& a = *app;
  Ground(901, 150);
  Ground(902, 900);
  a.Frame();
  ASSERT_TRUE(a.InWorld());
  Commands();
  using K = r6m::ClientCommand;
  Key(r6m::KeyEvent::Physical::Z);  // the near item is picked, the far one walked to
  EXPECT_EQ(Commands(), (std::vector<std::pair<int32_t, uint32_t>>{{K::kPickUp, 901}}));
  EXPECT_EQ(a.world.pickupVid, 0u);
  a.network.world->groundItems.erase(901);
  a.Frame();
  Commands();
  Key(r6m::KeyEvent::Physical::Grave);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(a.world.pickupVid, 902u);

  a.items.inventory.view.selected = 4;
  a.Route({"PressMobileButton", "4"});
  EXPECT_TRUE(a.items.inventory.view.open);
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  a.Route({"PressMobileButton", "5"});
  EXPECT_TRUE(a.hudState.autoHunt.view.hunting);
  EXPECT_EQ(a.hudState.autoHunt.startId, 77u) << "started as this character";
  EXPECT_EQ(a.Context(0, 0).autoHunt, &a.hudState.autoHunt) << "the world reads the same one";
  a.Route({"PressMobileButton", "5"});
  EXPECT_FALSE(a.hudState.autoHunt.view.hunting);
  // Not a code: nothing at all.
  for (const char* argument : {"", "x4", "-4", "4 "}) a.Route({"PressMobileButton", argument});
  EXPECT_TRUE(a.items.inventory.view.open);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
