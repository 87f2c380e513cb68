// The item mall against a scripted game server through the real network
// client: the first opening asks for the catalogue, a catalogue packet
// written by the Python oracle fills the cards, the question's yes sends
// the purchase line, and a spin asks the server and reports its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/shops/shops_state.h"
#include "tests/net/client/client_rig.h"
#include "tests/support/run_process.h"

namespace {

using r6m::NetworkClient;

double MallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<uint8_t> MallFromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// The chat lines the client sent, in order.
std::vector<std::string> ChatLines(r6test::GameLine& line) {
  std::vector<std::string> out;
  for (const r6test::ClientPacket& p : line.Packets()) {
    if (p.name != "HEADER_CG_CHAT" || p.bytes.size() < 5) continue;
    out.emplace_back(p.bytes.begin() + 4, p.bytes.end() - 1);
  }
  return out;
}

TEST(ItemMallNetwork, CatalogueBuyAndSpinThroughTheClient) {
  r6test::ClientRig rig;
  r6test::InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const NetworkClient::Snapshot& s) { return s.inGame; }))
      << rig.snap.status;

  r6m::WindowContext c;
  c.network = &rig.client;
  c.snapshot = &rig.snap;
  c.send = [&rig](const std::string& line) { rig.client.Chat(line, 0); };
  r6app::ShopsState shops;
  r6app::ItemMall& m = shops.mall;
  r6app::ItemMallInputs in;
  r6m::ItemInfo stackable;
  stackable.flags = "ITEM_STACKABLE";
  in.itemInfo = [&stackable](uint32_t) { return &stackable; };
  r6m::HudState h;
  double now = MallSeconds();
  r6app::OpenItemMall(m, c, now);
  ASSERT_TRUE(game.line.WaitFor(1));
  EXPECT_EQ(ChatLines(game.line), std::vector<std::string>{"/ishop data -1"});

  const int header = rig.gen->GcHeader("HEADER_GC_ITEMSHOP");
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../net/item_shop_oracle.py",
      {std::to_string(header), "24", "--catalogue",
       "{\"coins\": 100, \"version\": 4, \"categories\": "
       "[[1, [[0, [[5, 41001, 30, 1, 0, -1], [6, 41002, 500, 50, 20, 3]]]]]]}"});
  ASSERT_EQ(py.exitCode, 0) << "the Python writer failed";
  const std::vector<uint8_t> packet = MallFromHex(py.out);
  game.line.Do([&packet](r6test::ServerLink& link) { link.SendPacket(packet); });
  ASSERT_TRUE(rig.WaitFor([](const NetworkClient::Snapshot& s) { return s.itemShopLoaded; }));
  EXPECT_EQ(rig.snap.itemShopCoins, 100);
  now = MallSeconds();
  r6app::UpdateItemMall(shops.mall, c, in, now);
  ASSERT_EQ(m.view.cards.size(), 2u) << "both on the home tab";
  EXPECT_EQ(m.view.coinText, U"100");

  // Two of the first at 30: the question's yes sends what it showed.
  const auto first = std::find_if(m.view.cards.begin(), m.view.cards.end(),
                                  [](const auto& card) { return card.entryId == 5; });
  ASSERT_NE(first, m.view.cards.end());
  m.chosenCounts[5] = 2;
  r6app::UpdateItemMall(shops.mall, c, in, now);
  r6app::AskMallBuy(m, h.question, c, size_t(first - m.view.cards.begin()));
  ASSERT_TRUE(h.question.view.open);
  EXPECT_NE(h.question.view.text.find(U"por 60 Coins"), std::u32string::npos);
  h.question.onYes();

  // A spin with a ticket, the server's prize 3, then its end reported once.
  r6app::PressWheel(shops.mall, c, m.buttons.spin, now);
  r6app::WheelResult(m, c, 3, now, false);
  r6app::TickWheel(m, c, now + 1);
  r6app::TickWheel(m, c, now + r6app::kWheelSpin + 0.1);
  r6app::TickWheel(m, c, now + r6app::kWheelSpin + 0.2);
  ASSERT_TRUE(game.line.WaitFor(4));
  EXPECT_TRUE(rig.WaitPasses(3));
  EXPECT_EQ(ChatLines(game.line),
            (std::vector<std::string>{"/ishop data -1", "/ishop buy 5 2", "/ishop wheel start 0",
                                      "/ishop wheel done"}));
}

}  // namespace
