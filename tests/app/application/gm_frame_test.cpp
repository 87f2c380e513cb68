// A client without the game-master panel and the mercenaries behaves as one
// through the real frame: their press rows offer no box even with their open
// flags set, a right press and release on open ground and the wheel act as
// without them, Escape goes on to the growth pet's window and the desktop
// windows, and their server words are dropped with one log line each while
// the router goes on with the frame's next line. The community window's
// friend rows name their map through the index file and the wiki's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/application/app_test_support.h"
#include "app/application/command_router.h"
#include "app/application/press_tables.h"
#include "features/gm/gm_state.h"
#include "features/pets_games/pets_games_state.h"
#include "features/social/social_state.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;

int LinesLoggedWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

class GmFrame : public r6test::PressStage {
 protected:
  // A free point of open ground, in window pixels.
  float groundX() const { return 640; }
  float groundY() const { return 300; }

  void Pointer(r6m::PointerEvent::Kind kind, float x, float y) {
    r6m::PointerEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    app->OnPointer(e);
  }

  void Escape() {
    r6m::KeyEvent escape;
    escape.down = true;
    escape.special = r6m::KeyEvent::kEscape;
    escape.physical = r6m::KeyEvent::Physical::Escape;
    app->OnKey(escape);
    app->Frame();
  }
};

TEST_F(GmFrame, NoBoxesAndThePressesGoOn) {
  Enter();
  // Their open flags set by hand: the hooks still draw and offer nothing.
  app->gm.botAdmin.open = app->gm.mercGuild.open = app->gm.mercMenu.open = true;
  DrawFrames(2);
  for (PressRow row : {PressRow::kMercMenu, PressRow::kMercGuild, PressRow::kBotAdmin}) {
    SCOPED_TRACE(int(row));
    EXPECT_EQ(Group(row).count, 0u);
    std::vector<const r6m::Box*> boxes;
    r6app::CollectRow(*app, row, boxes);
    EXPECT_TRUE(boxes.empty());
  }
  // Their places in the dispatch stand between the dungeons and the daily reward.
  const std::vector<PressRow> order = r6app::DispatchOrder();
  const auto at = [&](PressRow row) { return std::find(order.begin(), order.end(), row) - order.begin(); };
  EXPECT_LT(at(PressRow::kDungeons), at(PressRow::kBotAdmin));
  EXPECT_LT(at(PressRow::kBotAdmin), at(PressRow::kMercGuild));
  EXPECT_LT(at(PressRow::kMercGuild), at(PressRow::kPetOfficial));
  EXPECT_LT(at(PressRow::kPetOfficial), at(PressRow::kMercMenu));
  EXPECT_LT(at(PressRow::kMercMenu), at(PressRow::kDailyReward));
  app->gm.botAdmin.open = app->gm.mercGuild.open = app->gm.mercMenu.open = false;
}

// A right press on open ground starts the right drag and its release ends
// it; the wheel over the world zooms the camera.
TEST_F(GmFrame, RightClickAndWheelOnTheGroundAreNotTaken) {
  Enter();
  DrawFrames(1);
  r6m::Pointer& p = app->hudState.pointer;
  Pointer(r6m::PointerEvent::kSecondaryDown, groundX(), groundY());
  EXPECT_TRUE(p.rightDragActive) << "a right drag starts";
  Pointer(r6m::PointerEvent::kSecondaryUp, groundX(), groundY());
  EXPECT_FALSE(p.rightDragActive);
  EXPECT_FALSE(app->gm.mercMenu.open);

  r6m::TouchControls& t = app->hudState.touchControls;
  t.zoom = 1;
  app->OnWheel(groundX(), groundY(), 1);
  EXPECT_LT(t.zoom, 1) << "the wheel zooms the camera";
}

// Escape closes the growth pet's window, then the desktop window.
TEST_F(GmFrame, EscapeGoesOnToTheOtherWindows) {
  Enter();
  DrawFrames(1);
  r6app::PetOfficialState& pet = app->petsGames.petOfficial;
  pet.systemMode = 2;
  pet.mainOpen = true;
  app->Route({r6m::kRequestToggleInventory, ""});
  app->Frame();
  ASSERT_TRUE(app->items.inventory.view.open);
  Escape();
  EXPECT_FALSE(pet.mainOpen);
  EXPECT_TRUE(app->items.inventory.view.open);
  Escape();
  EXPECT_FALSE(app->items.inventory.view.open);
  EXPECT_EQ(app->settings.options.page, 0);
}

// The words of a frame: each dropped, told once, and the next line runs.
TEST_F(GmFrame, TheirWordsAreDroppedAndTheNextLineRuns) {
  Enter();
  r6test::ClearRecentLog();
  const std::vector<std::string> lines = {
      "merc_info 1 2 3", "merc_msgs x", "gmpanel_open", "botadmin_list 4 5", "merc_hire 6",
      "merc_info 7",     "PlayMusic 1 gm_after.mp3"};
  for (int frame = 0; frame < 3; ++frame) {
    ChangeWorld([&](r6net::World& w) {
      w.commandLines.insert(w.commandLines.end(), lines.begin(), lines.end());
    });
    app->orderedTrack.clear();
    app->Frame();
    EXPECT_EQ(app->orderedTrack, "gm_after.mp3") << "the line after them ran";
  }
  for (const char* kind : {"merc_info", "merc_msgs", "gmpanel_", "botadmin_", "merc_"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(LinesLoggedWith(std::string("server word ") + kind + ": "), 1)
        << r6test::LogDump();
  }
  EXPECT_FALSE(app->gm.mercenaries);
  EXPECT_FALSE(app->gm.mercMenu.open || app->gm.mercGuild.open || app->gm.botAdmin.open);
}

// A friend online on map 41 (sent as 410000), channel 2: the place icon's
// tip under the desktop pointer names the channel and the map as the wiki
// names the key the index file gives.
TEST_F(GmFrame, TheCommunityRowNamesTheFriendsMap) {
  world.platform.packed["text/map_index.txt"] = "1 MAP_START\n41 MAP_ECHO_VALE\n";
  world.platform.packed["text/wiki/sources.txt"] = "M\tMAP_ECHO_VALE\tValle del Eco\n";
  Enter();
  ChangeWorld([](r6net::World& w) {
    w.friendsOnline["Ana"] = true;
    r6net::World::FriendDetail& d = w.friendDetails["Ana"];
    d.online = true;
    d.info1 = 30;
    d.channel = 2;
    d.mapIndex = 410000;
  });
  r6app::CommunityState& community = app->social.community;
  community.view.open = true;
  DrawFrames(2);
  ASSERT_EQ(community.buttons.rows.size(), 1u);
  const r6m::Box row = community.buttons.rows[0];
  const float s = row.w / 258;
  // The place icon stands 170 units into the row, 4 down, 24 wide.
  app->hudState.pointer.lastPointer = {row.x + 182 * s, row.y + 16 * s};
  DrawFrames(1);
  ASSERT_EQ(community.buttons.tooltip.size(), 2u);
  EXPECT_EQ(community.buttons.tooltip[0].text, U"Canal: 2");
  EXPECT_EQ(community.buttons.tooltip[1].text, U"Ubicación: Valle del Eco");
}

}  // namespace
