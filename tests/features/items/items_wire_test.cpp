// The sash, dragon-soul and refine windows over a real connection: the
// scripted game server's sash packets reach the sash window through the
// network client, and what the windows send arrives at the server byte for
// byte as Python's struct packs the layouts.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/items_state.h"
#include "features/items/sash.h"
#include "net/world.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"
#include "tests/support/run_process.h"
#include "world/name_tags.h"

namespace {

// Reads lines "sash sub slot cell", "refine sub position…" and "move from to
// count", each led by its header byte, and prints each packet in hex.
constexpr char kWirePacker[] = R"(
import struct, sys
def bag(p):
    u = p & 0xFFFFFFFF
    return struct.pack('<BH', 1 if u <= 65536 else (u >> 16) & 0xFF, u & 0xFFFF)
for line in sys.stdin:
    kind, header, *n = line.split()
    n = [int(v) for v in n]
    out = struct.pack('<B', int(header))
    if kind == 'sash':
        out += struct.pack('<BBIB', n[0], 0, 0, n[1]) + bag(n[2]) + struct.pack('<III', 0, 0, 0)
    elif kind == 'refine':
        cells = (n[1:] + [0] * 15)[:15]
        out += struct.pack('<B', n[0]) + b''.join(struct.pack('<BH', c >> 16, c & 0xFFFF) for c in cells)
    elif kind == 'move':
        out += bag(n[0]) + bag(n[1]) + struct.pack('<B', n[2])
    print(out.hex())
)";

std::string WireHex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

class ItemsWire : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.inventoryLayout.bagCells = 90;
    tables.inventoryLayout.wornCells = 32;
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& path) {
      return r6test::Bytes(path.begin(), path.end());
    };
    tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& samples, float) {
      for (const auto& [name, cached] : tables.interfaceSounds.cache) {
        if (cached == samples) played.push_back(name);
      }
    };
    tables.gameStrings.table["SASH_DEL_SERVEITEM"] = "SASH_DEL_SERVEITEM";
    tables.gameStrings.table["SASH_DEL_ABSORDITEM"] = "SASH_DEL_ABSORDITEM";
    for (const char* name : {"public/close_button_01", "public/middle_button_01", "dragonsoul/button_01",
                             "dragonsoul/button_03", "dragonsoul/l_button01"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    game = std::make_unique<r6test::InGame>(net);
    net.Start(net.Config(game->authPort(), game->gamePort()));
    ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
        << net.snap.status;
  }
  void TearDown() override {
    net.client.Stop();
    WindowRig::TearDown();
  }

  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &net.client;
    return c;
  }
  // An item the server put in a bag cell, as the client's world keeps it.
  void Put(int32_t cell, uint32_t vnum) {
    std::lock_guard<std::mutex> lock(net.client.mutex);
    net.client.world->inventory[cell].vnum = vnum;
    net.client.world->inventory[cell].count = 1;
  }
  // The server sends the sash packets; once the client's world holds all of
  // them they become one frame's snapshot.
  void ServerSash(const std::vector<r6test::Fields>& packets) {
    game->line.Do([packets](r6test::ServerLink& link) {
      for (const r6test::Fields& fields : packets) link.Send("HEADER_GC_SASH", fields);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(net.client.mutex);
        if (net.client.world->sashEvents.size() >= packets.size()) break;
      }
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the sash packets did not arrive";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    net.client.Read(snapshot);
    r6app::UpdateSash(items.sash, items.inventory.view, Net(), hud.question, names, 0, 0);
    r6app::DrawSash(items.sash, items.inventory.look, Context(), 0);
  }
  std::vector<std::string> Sounds() { return std::exchange(played, {}); }
  // The client packets of `name` once `count` of them reached the server.
  std::vector<r6test::ClientPacket> Arrived(const std::string& name, size_t count) {
    const auto named = [&name](const std::vector<r6test::ClientPacket>& packets) {
      std::vector<r6test::ClientPacket> got;
      for (const auto& p : packets) {
        if (p.name == name) got.push_back(p);
      }
      return got;
    };
    return named(game->line.PacketsWhen(
        [&](const auto& packets) { return named(packets).size() >= count; }, 10000));
  }
  // Python's packing of `lines`, one hex packet per line.
  std::vector<std::string> Packed(const std::string& lines) {
    const r6test::ProcessResult python =
        r6test::RunProcess({"/usr/bin/python3", "-c", kWirePacker}, lines);
    EXPECT_EQ(python.exitCode, 0);
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = python.out.find('\n', at)) != std::string::npos; at = end + 1) {
      out.push_back(python.out.substr(at, end - at));
    }
    return out;
  }
  std::string H(const char* name) { return std::to_string(int(net.H(name))); }

  r6test::ClientRig net;
  std::unique_ptr<r6test::InGame> game;
  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NameTags names;
  std::vector<std::string> played;
};

// The server's 23-byte sash packets: kind 0 opens in its mode, two
// registrations in one frame play two drops and the serve slot raises its
// mode's notice, kind 3 empties by slot, kind 4 keeps the main cell only
// for a final value of 0, kind 1 closes.
TEST_F(ItemsWire, SashEventsFromTheServersPackets) {
  ASSERT_EQ(net.gen->Build("HEADER_GC_SASH", {}).size(), 23u);
  Put(10, 1);
  Put(11, 3);
  for (const bool combine : {true, false}) {
    SCOPED_TRACE(combine ? "combine" : "absorb");
    const int mode = combine ? 1 : 0;
    const r6test::Fields main{{"subheader", 2}, {"flag", mode}, {"byte7", 0}, {"word9", 10},
                              {"value3", 300}};
    const r6test::Fields serve{{"subheader", 2}, {"flag", mode}, {"byte7", 1}, {"word9", 11},
                               {"value11", 2}};
    hud.question = {};
    ServerSash({{{"subheader", 0}, {"flag", combine ? 1 : 0}}});
    ASSERT_TRUE(items.sash.view.open);
    EXPECT_EQ(items.sash.view.combine, combine);
    Sounds();
    ServerSash({main, serve});
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"drop", "drop"}));
    EXPECT_EQ(items.sash.memory.cells, (std::array<int32_t, 2>{10, 11}));
    EXPECT_EQ(hud.question.view.text, combine ? U"SASH_DEL_SERVEITEM" : U"SASH_DEL_ABSORDITEM");
    struct Case {
      const char* what;
      r6test::Fields event;
      std::array<int32_t, 2> cells;
    } cases[] = {
        {"serve taken out", {{"subheader", 3}, {"byte7", 1}}, {10, -1}},
        {"main taken out", {{"subheader", 3}, {"byte7", 0}}, {-1, -1}},
        {"finished, final 0", {{"subheader", 4}, {"value19", 0}}, {10, -1}},
        {"finished, final 1", {{"subheader", 4}, {"value19", 1}}, {-1, -1}},
    };
    for (const Case& k : cases) {
      ServerSash({main, serve, k.event});
      EXPECT_EQ(items.sash.memory.cells, k.cells) << k.what;
      EXPECT_FALSE(items.sash.view.filled[2]) << k.what;
    }
    ServerSash({{{"subheader", 1}}});
    EXPECT_FALSE(items.sash.view.open);
  }
}

// The sash window's presses and a bag item used while it is open: register,
// take out, start and close arrive as the 23-byte layout packs them.
TEST_F(ItemsWire, SashRequestsArriveAsPythonPacksThem) {
  Put(10, 1);
  Put(12, 3);
  ServerSash({{{"subheader", 0}, {"flag", 1}}});
  const r6app::SashButtons& b = items.sash.buttons;
  ASSERT_GT(b.ok.w, 0);
  items.inventory.view.selected = 10;
  r6app::PressSash(items.sash, items.inventory.view, Net(), hud.question, names, b.slots[0]);
  ServerSash({{{"subheader", 2}, {"byte7", 0}, {"word9", 10}}});
  EXPECT_TRUE(r6app::SashTake(items.sash, Net(), 12));
  ServerSash({{{"subheader", 2}, {"byte7", 1}, {"word9", 12}, {"value11", 2}}});
  r6app::PressSash(items.sash, items.inventory.view, Net(), hud.question, names, b.ok);
  r6app::PressSash(items.sash, items.inventory.view, Net(), hud.question, names, b.slots[1]);
  r6app::PressSash(items.sash, items.inventory.view, Net(), hud.question, names, b.cancel);
  const std::string h = H("HEADER_CG_SASH");
  const auto want = Packed("sash " + h + " 1 0 10\nsash " + h + " 1 255 12\nsash " + h +
                           " 3 0 0\nsash " + h + " 2 1 0\nsash " + h + " 0 0 0\n");
  const auto got = Arrived("HEADER_CG_SASH", want.size());
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].bytes.size(), 23u) << i;
    EXPECT_EQ(WireHex(got[i].bytes), want[i]) << i;
  }
}

// A refine of stones from the stones' window and the bag: the sub-command
// and fifteen positions, 47 bytes; a stone equipped from the stones' window
// after its question: the move from window 5 into its deck slot.
TEST_F(ItemsWire, SoulRefineAndStoneMoveArriveAsPythonPacksThem) {
  for (const uint32_t vnum : {113300u, 110003u}) {
    tables.itemTable.items[vnum].type = "ITEM_DS";
    tables.itemTable.items[vnum].icon = "stone";
  }
  tables.itemTable.items[110003].subtype = "DS_SLOT3";
  {
    std::lock_guard<std::mutex> lock(net.client.mutex);
    r6net::World& world = *net.client.world;
    world.timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
    world.dragonSoulInventory[0].vnum = 113300;
    world.dragonSoulInventory[0].count = 1;
    world.dragonSoulInventory[4].vnum = 110003;
    world.dragonSoulInventory[4].count = 1;
    world.dragonSoulInventory[4].sockets[0] = 100;
    world.soulRefineEvents.push_back({0, 0});
  }
  net.client.Read(snapshot);
  const auto noRefine = [](int32_t, uint32_t) { return false; };
  // Step mode with one step-3 stone is a full set.
  r6app::UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, Net());
  snapshot.soulRefineEvents.clear();  // the frame's event is used
  ASSERT_TRUE(items.soulRefine.view.open);
  r6app::DrawDragonSoulRefine(items.soulRefine, Net(), {}, 0, 720);
  r6app::PressSoulRefine(items.soulRefine, Net(), hud.question, items.soulRefine.buttons.modes[1]);
  ASSERT_TRUE(r6app::SoulRefineAdd(items.soulRefine, Net(), hud.question, 5 << 16 | 0, 113300));
  r6app::UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, Net());
  r6app::DrawDragonSoulRefine(items.soulRefine, Net(), {}, 0, 720);
  r6app::PressSoulRefine(items.soulRefine, Net(), hud.question, items.soulRefine.buttons.refine);
  r6app::PressSoulRefine(items.soulRefine, Net(), hud.question, items.soulRefine.buttons.close);
  // The stone on page cell 4 pressed twice within 0.4 s, then yes.
  r6app::UpdateDragonSoul(items.dragonSoul, Net(), {});
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Net(), 0, 720);
  ASSERT_GT(items.dragonSoul.buttons.pageCells[4].w, 0);
  now = 10;
  r6app::PressDragonSoul(items.dragonSoul, Net(), hud.question,
                         items.dragonSoul.buttons.pageCells[4], noRefine);
  now = 10.3;
  r6app::PressDragonSoul(items.dragonSoul, Net(), hud.question,
                         items.dragonSoul.buttons.pageCells[4], noRefine);
  ASSERT_TRUE(hud.question.view.open);
  hud.question.onYes();
  const int32_t slot = r6app::DragonSoulDeckCell(Context(), items.dragonSoul.view.deck, 2);
  const auto want = Packed("refine " + H("HEADER_CG_DRAGON_SOUL_REFINE") + " 3 " +
                           std::to_string(5 << 16 | 0) + "\nrefine " +
                           H("HEADER_CG_DRAGON_SOUL_REFINE") + " 1\nmove " +
                           H("HEADER_CG_ITEM_MOVE") + " " + std::to_string(5 << 16 | 4) + " " +
                           std::to_string(slot) + " 0\n");
  ASSERT_EQ(want.size(), 3u);
  const auto refines = Arrived("HEADER_CG_DRAGON_SOUL_REFINE", 2);
  ASSERT_EQ(refines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(refines[i].bytes.size(), 47u) << i;
    EXPECT_EQ(WireHex(refines[i].bytes), want[i]) << i;
  }
  const auto moves = Arrived("HEADER_CG_ITEM_MOVE", 1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(WireHex(moves[0].bytes), want[2]);
}

}  // namespace
