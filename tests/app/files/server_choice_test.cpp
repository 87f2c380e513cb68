/*
 * Checks how the built-in server list and the saved pair of indices pick the address to connect
 * to. Loading parses the list, reads the choice file, brings both indices into range and writes
 * the chosen host and ports into the configuration. With no usable list, a single server is made
 * from the configuration itself. The last test is separate and covers the inventory layout derived
 * from profile constants.
 */
#include "app/files/server_choice.h"

#include <gtest/gtest.h>

#include "ui/tables/inventory_layout.h"
#include "net/profile.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

// The two entries differ on purpose: the first has one channel and a second number, the second has
// three channels and no such number. A channel index of 2 is therefore valid only for the second
// server.
const char kTwoServers[] =
    "server One one.example 11000 14000\n"
    "channel CH1 13000\n"
    "server Two two.example 11001\n"
    "channel CH1 13101\n"
    "channel CH2 13102\n"
    "channel CH3 13103\n";

// The ports are small and all different, so a test can tell which field a value came from.
r6m::NetConfig Configured() {
  r6m::NetConfig config;
  config.host = "build.example";
  config.auth_port = 1;
  config.game_port = 2;
  config.mark_port = 3;
  return config;
}

// The server is clamped first, then the channel against that server's own list. "5 3" becomes
// server 1, the last, and channel 2, the last of its three, which gives port 13103. A number that
// is missing or unreadable counts as 0.
TEST(ServerChoice, TheSavedChoiceIsClampedToTheList) {
  struct Case {
    const char* file;  // nullptr: no file
    int server, channel;
    std::string host;
    uint16_t gamePort;
  };
  const Case cases[] = {
      {"5 3\n", 1, 2, "two.example", 13103},
      {"-1 -1\n", 0, 0, "one.example", 13000},
      {"1 1", 1, 1, "two.example", 13102},
      {"0 2\n", 0, 0, "one.example", 13000},  // one channel: always the first
      {"x 2\n", 0, 0, "one.example", 13000},
      {"1\n", 1, 0, "two.example", 13101},
      {nullptr, 0, 0, "one.example", 13000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    TempDir dir;
    if (c.file) {
      ASSERT_TRUE(WriteWholeFile(dir / "server.txt", c.file));
    }
    r6m::NetConfig config = Configured();
    std::vector<r6m::ServerEntry> servers;
    int server = 0, channel = 0;
    r6app::LoadServers(dir / "server.txt", kTwoServers, config, servers, server, channel);
    EXPECT_EQ(servers.size(), 2u);
    EXPECT_EQ(server, c.server);
    EXPECT_EQ(channel, c.channel);
    EXPECT_EQ(config.host, c.host);
    EXPECT_EQ(config.game_port, c.gamePort);
  }
}

// Host and login port are replaced; with no channel and no mark port in the entry, the configured
// 2 and 3 stay.
TEST(ServerChoice, MarkAndGamePortsChangeOnlyWhenTheEntryHasThem) {
  r6m::NetConfig config = Configured();
  r6m::ServerEntry bare;
  bare.host = "bare.example";
  bare.port = 11500;
  r6app::ApplyServerChoice(bare, 0, config);
  EXPECT_EQ(config.host, "bare.example");
  EXPECT_EQ(config.auth_port, 11500);
  EXPECT_EQ(config.mark_port, 3);
  EXPECT_EQ(config.game_port, 2);
}

// A channel line with no server before it makes no entry, so the second text counts as empty as
// well.
TEST(ServerChoice, WithoutABuiltInListOneServerIsMadeFromTheConfiguration) {
  for (const char* list : {"", "# nothing\nchannel CH1 1\n"}) {
    auto servers = r6app::BuiltinServers(list, Configured());
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].name, "Wexana2");
    EXPECT_EQ(servers[0].host, "build.example");
    EXPECT_EQ(servers[0].port, 1);
    EXPECT_EQ(servers[0].mark_port, 3);
    ASSERT_EQ(servers[0].channels.size(), 1u);
    EXPECT_EQ(servers[0].channels[0].name, "CH1");
    EXPECT_EQ(servers[0].channels[0].port, 2);
  }
}

// Saving does not check the range: -2 is written as given, and it is the load that clamps.
TEST(ServerChoice, SaveWritesBothIndices) {
  TempDir dir;
  ASSERT_TRUE(r6app::SaveServerChoice(dir / "server.txt", 1, -2));
  EXPECT_EQ(ReadWholeFile(dir / "server.txt"), "1 -2\n");
}

TEST(InventoryLayout, ComesFromTheProfileConstants) {
  // An empty profile, so the values below are the fallbacks.
  r6net::Profile profile;
  r6m::InventoryLayout layout = r6m::InventoryLayoutFrom(profile);
  EXPECT_EQ(layout.bagCells, 90);
  EXPECT_EQ(layout.wornCells, 32);
  EXPECT_EQ(layout.beltCell, 113);
  EXPECT_EQ(layout.costumeStart, 109);
  EXPECT_EQ(layout.beltInventoryStart, 152);
  EXPECT_EQ(layout.bagPages, 2);
  EXPECT_FALSE(layout.offlineShops);

  // Bag cells go from 90 to 180, and the positions behind the bag shift by the same 90: the belt
  // from 113 to 203, the costumes from 109 to 199, the belt inventory from 152 to 242.
  profile.values["const c_ItemSlot_Count"] = 180;
  profile.values["const c_Inventory_Page_Count"] = 0;
  // The value is 0 and the shops are still on: what counts is that the constant exists.
  profile.values["const SHOP_SUBHEADER_CG_BUTTON"] = 0;
  profile.values["const c_Belt_Inventory_Slot_Count"] = 99;
  layout = r6m::InventoryLayoutFrom(profile);
  EXPECT_EQ(layout.bagPages, 1);
  EXPECT_EQ(layout.beltCell, 203);
  EXPECT_EQ(layout.costumeStart, 199);
  EXPECT_EQ(layout.beltInventoryStart, 242);
  EXPECT_EQ(layout.beltInventoryCells, 36);
  EXPECT_TRUE(layout.offlineShops);
  // Pages are held between 1 and 4: 0 became 1 above, and 9 becomes 4 here.
  profile.values["const c_Inventory_Page_Count"] = 9;
  EXPECT_EQ(r6m::InventoryLayoutFrom(profile).bagPages, 4);
}

}  // namespace
