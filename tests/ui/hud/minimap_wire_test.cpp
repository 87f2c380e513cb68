// Minimap presses through the real network client to a scripted game
// server: the channel list's rows as the drawing placed them; only another
// channel sends "/move_channel" with that channel's number.
#include <gtest/gtest.h>

#include <memory>

#include "minimap_art.h"
#include "tests/app/hud/window_wire.h"
#include "ui/hud/minimap.h"

namespace {

using MinimapWire = r6test::WindowWire;

TEST_F(MinimapWire, OnlyAnotherChannelIsMovedTo) {
  r6test::AddMinimapClassicArt(files);
  Create(420);
  r6m::MinimapState m;
  r6m::MinimapInput in;
  in.channels = {U"Canal 1", U"Canal 3", U"Canal 5"};
  in.channelNumbers = {1, 3, 5};
  in.channelIndex = 1;
  const r6m::WindowContext c = Wired();
  r6m::UpdateMinimap(m, c, in, r6net::Entity{});
  r6m::MinimapSide side;
  auto draw = [&] {
    r6m::DrawMinimap(hud, 0, shaders, 1280, 720, m.view, m.buttons, r6m::MinimapLook{}, side);
  };
  draw();
  EXPECT_EQ(m.buttons.channels[0].w, 0);  // the list is folded: no rows to press
  ASSERT_TRUE(r6m::PressMinimap(m, c, m.buttons.channelArea));
  draw();
  ASSERT_GT(m.buttons.channels[2].w, 0);
  EXPECT_TRUE(r6m::PressMinimap(m, c, m.buttons.channels[1]));  // the current channel
  EXPECT_FALSE(m.view.channelListOpen);
  r6m::PressMinimap(m, c, m.buttons.channelArea);
  draw();
  EXPECT_TRUE(r6m::PressMinimap(m, c, m.buttons.channels[2]));
  ASSERT_TRUE(game->line.WaitFor(1)) << game->line.Count();
  std::vector<std::string> lines;
  for (const auto& p : game->line.Packets()) {
    if (p.name == "HEADER_CG_CHAT" && p.bytes.size() >= 5)
      lines.push_back(std::string(p.bytes.begin() + 4, p.bytes.end() - 1));
  }
  EXPECT_EQ(lines, std::vector<std::string>{"/move_channel 5"});
}

}  // namespace
