// The shop search against a scripted game server through the real network
// client: the query's packet against a packer written from the protocol
// profile, the server's answer in the window, and marked offers bought one
// purchase packet each, 0.4 s or more apart.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/shops/shop_search.h"
#include "tests/net/client/client_rig.h"
#include "tests/support/run_process.h"

namespace {

using r6m::NetworkClient;

// Drives one search and two purchases through a real client connected to a scripted server,
// checking the bytes at the server's end. The window state is filled by hand, the query is sent,
// and the answer reaches the window through the client's snapshot and the next update. Purchases
// are queued by the confirmed question and leave only while updates keep running. The steps share
// one connection and its packet count, so their order matters.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A steady clock never jumps back, which the 0.4 s spacing check relies on.
double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(ShopSearchNetwork, QueryAnswerAndQueuedPurchases) {
  r6test::ClientRig rig;
  r6test::InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const NetworkClient::Snapshot& s) { return s.inGame; }))
      << rig.snap.status;

  r6m::WindowContext c;
  c.network = &rig.client;
  // The context points at the rig's snapshot, so what later waits and the gold set below change
  // there is seen by the next update.
  c.snapshot = &rig.snap;
  r6app::ShopSearch s;
  r6app::ShopSearchInputs in;
  r6m::HudState h;
  r6app::OpenShopSearch(s);
  r6app::ShopSearchView& v = s.view;
  // Category and subcategory count from one in the view and from zero in the packet: 2 and 3 are
  // sent as 1 and 2, while the class stays 1.
  v.category = 2;
  v.subCategory = 3;
  v.classFilter = 1;
  v.nameText = U"ESPADA Ñ";
  // Level 300 is capped at 255, the dot in 1.000 is dropped, and empty fields take their defaults:
  // 120 for the highest level, 0 for the lowest refine and the widest price limit.
  v.filters = {U"300", U"", U"", U"9", U"1.000", U""};
  r6app::SendShopSearch(s, c, Seconds());
  ASSERT_TRUE(game.line.WaitFor(1));
  std::vector<r6test::ClientPacket> got = game.line.Packets();
  ASSERT_EQ(got[0].name, "HEADER_CG_SHOP_SEARCH");
  const r6test::ProcessResult packed = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../net/profile_pack.py",
      {rig.folder.path(), "search",
       "{\"category\": 1, \"subCategory\": 2, \"minLevel\": 255, \"maxLevel\": 120, "
       "\"minRefine\": 0, \"maxRefine\": 9, \"character\": 1, \"minPrice\": 1000, "
       "\"maxPrice\": 9999999999999999, \"text\": \"espada \\u00d1\"}"});
  ASSERT_EQ(packed.exitCode, 0);
  // The script's output ends in a line break, so one is added to the hex text.
  EXPECT_EQ(Hex(got[0].bytes) + "\n", packed.out);

  // The answer: three offers, the cheapest last.
  game.line.Do([](r6test::ServerLink& link) {
    // The tail opens with the number of offers, 3, and must agree with the records appended below.
    std::vector<uint8_t> tail = {3, 0};
    const int64_t prices[3] = {700, 900, 500};
    for (uint32_t i = 0; i < 3; ++i) {
      const std::vector<uint8_t> offer = link.profile.Record(
          "TOfflineShopItemData", {{"id", 41 + i}, {"owner_id", 801 + i}, {"vnum", 19},
                                   {"count", 1}, {"price", prices[i]}, {"display_pos", int(5 + i)},
                                   {"szBuyerName", "Tienda" + std::to_string(i)}});
      tail.insert(tail.end(), offer.begin(), offer.end());
    }
    link.Send("HEADER_GC_SHOPSEARCH_SET", {}, tail);
  });
  ASSERT_TRUE(rig.WaitFor([](const NetworkClient::Snapshot& n) { return n.shopSearchRevision == 1; }));
  // Set by hand after the last wait on the snapshot. The marked offers cost 700 + 900 = 1600, and
  // too little gold would refuse the purchase without opening the question.
  rig.snap.gold = 5000;
  r6app::UpdateShopSearch(s, c, in, Seconds());
  ASSERT_EQ(v.rows.size(), 3u);
  // The offer at 500 was sent last but is listed first, because the window sorts by price.
  EXPECT_EQ(v.rows[0].seller, U"Tienda2");
  EXPECT_FALSE(v.searching);

  s.marked = {41, 42};
  r6app::AskSearchBuyChecked(s, h.question, c);
  ASSERT_TRUE(h.question.view.open);
  // Confirming only fills the queue; the updates in the loop below send the purchases.
  h.question.onYes();
  std::map<uint32_t, double> sentAt;
  const double deadline = Seconds() + 5;
  while (sentAt.size() < 2 && Seconds() < deadline) {
    // One reading serves both the update and the record, so the measured gap is exactly the one
    // the queue saw.
    const double now = Seconds();
    r6app::UpdateShopSearch(s, c, in, now);
    // The set keeps earlier purchases, but emplace ignores an id already present, so each keeps
    // the time of its first appearance.
    for (uint32_t id : s.bought) sentAt.emplace(id, now);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(sentAt.size(), 2u);
  EXPECT_GE(sentAt[42] - sentAt[41], 0.4);
  // Three packets in all: the query and two purchases.
  ASSERT_TRUE(game.line.WaitFor(3));
  got = game.line.Packets();
  ASSERT_EQ(got.size(), 3u);
  // Sorted by price: 41 (700) before 42 (900); each with its owner and position.
  const std::vector<uint8_t> first = {got[1].bytes.begin() + 1, got[1].bytes.begin() + 7};
  const std::vector<uint8_t> second = {got[2].bytes.begin() + 1, got[2].bytes.begin() + 7};
  EXPECT_EQ(got[1].name, "HEADER_CG_OFFLINE_SHOP");
  // Owner 801 is 0x0321, sent low byte first as 21 03 00 00, followed by display position 5. The
  // slice above skips the packet's first byte.
  EXPECT_EQ(first, (std::vector<uint8_t>{1, 0x21, 0x03, 0, 0, 5}));
  EXPECT_EQ(second, (std::vector<uint8_t>{1, 0x22, 0x03, 0, 0, 6}));
  // Each once: nothing more goes out.
  for (int i = 0; i < 40; ++i) {
    r6app::UpdateShopSearch(s, c, in, Seconds());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(rig.WaitPasses(3));
  // Still the query and two purchases, so later updates did not send a bought offer again.
  EXPECT_EQ(game.line.Count(), 3u);
}

}  // namespace
