// The minimap's requests that the application carries out: the options
// window's channel change opens the minimap's own channel list, and the
// atlas button (and the desktop's atlas key) toggles the atlas.
#include <gtest/gtest.h>

#include "app/application/application.h"
#include "features/atlas/atlas_state.h"
#include "tests/app/application/app_test_support.h"
#include "ui/hud/main_hud_state.h"

namespace {

TEST(MinimapRoute, ChannelListAndAtlasRequests) {
  r6test::AppWorld w;
  r6app::Application a(w.platform);
  EXPECT_TRUE(a.mainHud.minimap.view.open);  // the minimap starts unfolded
  EXPECT_FALSE(a.mainHud.minimap.view.channelListOpen);
  a.Route({"OpenChannelList", ""});
  EXPECT_TRUE(a.mainHud.minimap.view.channelListOpen);
  a.Route({"OpenChannelList", ""});  // opens, never toggles
  EXPECT_TRUE(a.mainHud.minimap.view.channelListOpen);

  EXPECT_EQ(int(a.atlas.atlas.view.open), 0);
  a.Route({"ToggleAtlas", ""});
  EXPECT_EQ(int(a.atlas.atlas.view.open), 1);
  a.Route({"ToggleAtlas", ""});
  EXPECT_EQ(int(a.atlas.atlas.view.open), 0);
}

}  // namespace
