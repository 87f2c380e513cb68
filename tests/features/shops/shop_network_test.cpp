// The shop window's presses through the real network client to a scripted
// game server: NPC purchases by a second press and by question, a sale, the
// offline purchase by owner id or vid, the owner's requests, the builder's
// request and the design changes against a packer of the protocol profile
// with Python's cp1252; answers that come after the shop changed send nothing.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "features/items/items_state.h"
#include "features/shops/shop.h"
#include "features/shops/shop_builder.h"
#include "features/shops/shops_state.h"
#include "features/shops/special_storage.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"
#include "tests/support/run_process.h"

namespace {

using r6m::NetworkClient;

std::string WireHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

class ShopNetwork : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    rig.Start(rig.Config(game.authPort(), game.gamePort()));
    ASSERT_TRUE(rig.WaitFor([](const NetworkClient::Snapshot& s) { return s.inGame; }))
        << rig.snap.status;
    for (uint32_t vnum : {11u, 12u}) {
      tables.itemTable.items[vnum].icon = "icon";
      tables.itemTable.items[vnum].size = 1;
      tables.itemTable.items[vnum].price = 100;
    }
    in.player = &player;
    in.sale.question = &h.question;
    in.sale.typing.emplace(h);
    in.sale.keys = &h.desktopKeys;
    in.sale.gameMenu = &h.gameMenu;
    in.itemName = [](uint32_t) { return std::u32string(U"Espada"); };
    // Every cell a box, as a drawing of the grid shown leaves them.
    for (size_t k = 0; k < 80; ++k) shops.shop.buttons.cells[k] = {float(k), 0, 1, 1};
  }

  r6m::WindowContext C() {
    r6m::WindowContext c = Context();
    c.network = &rig.client;
    c.snapshot = &rig.snap;
    return c;
  }
  r6net::ShopState& Shop() { return rig.snap.shop; }
  void Update() { r6app::UpdateShop(shops.shop, items.inventory.view, C(), in, now); }
  void Press(const r6m::Box& box) { r6app::PressShop(shops.shop, items.inventory, h.question, h, C(), in, box, now); }
  void PressCell(int32_t cell) { Press(shops.shop.buttons.cells[size_t(cell)]); }
  // The packets the server got since the last call.
  std::vector<r6test::ClientPacket> Got(size_t expected) {
    const size_t total = seen + expected;
    EXPECT_TRUE(game.line.WaitFor(total)) << "waiting for " << expected;
    // A few more passes: nothing else may follow.
    EXPECT_TRUE(rig.WaitPasses(3));
    std::vector<r6test::ClientPacket> all = game.line.Packets();
    std::vector<r6test::ClientPacket> fresh(all.begin() + std::min(seen, all.size()), all.end());
    seen = all.size();
    return fresh;
  }
  std::string Oracle(const std::string& kind, const std::string& json) {
    const r6test::ProcessResult packed = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/shop_sign_oracle.py", {rig.folder.path(), kind, json});
    EXPECT_EQ(packed.exitCode, 0);
    return packed.out;
  }

  r6test::ClientRig rig;
  r6test::InGame game{rig};
  size_t seen = 0;
  r6app::ShopsState shops;
  r6app::ItemsState items;
  r6m::HudState h;
  r6app::ShopInputs in;
  r6net::Entity player;
};

TEST_F(ShopNetwork, NpcBuysBySecondPressOrQuestionAndSells) {
  Shop().open = true;
  Shop().ownerVid = 9;
  Shop().slots[3].vnum = 11;
  Shop().slots[3].count = 1;
  Shop().slots[3].price = 70;
  Update();
  ASSERT_TRUE(shops.shop.view.open);
  // 0.41 s apart: a second choice, not a purchase; 0.39 s apart: a purchase.
  PressCell(3);
  now += 0.41;
  PressCell(3);
  EXPECT_EQ(shops.shop.view.selectedCell, 3);
  now += 0.39;
  PressCell(3);
  EXPECT_EQ(shops.shop.view.selectedCell, -1);
  std::vector<r6test::ClientPacket> got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_SHOP");
  EXPECT_EQ(got[0].bytes[1], 1) << "buy";
  EXPECT_EQ(got[0].bytes.back(), 3) << "the cell";

  // Buy mode asks; yes buys the cell named.
  Press(shops.shop.buttons.buyMode);
  PressCell(3);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].bytes.back(), 3);

  // A picked bag item is sold to an NPC shop after its question.
  Press(shops.shop.buttons.buyMode);
  rig.snap.inventory[5].vnum = 12;
  rig.snap.inventory[5].count = 2;
  items.inventory.view.selected = 5;
  PressCell(3);
  EXPECT_EQ(items.inventory.view.selected, -1);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_SHOP");
  EXPECT_EQ(got[0].bytes[1], 3) << "sell";
}

// The special storage through the client: its items travel as positions of
// window kind + 6 over the cell. "Usar" uses the selected item in place and
// keeps it selected, "Sacar" moves it to the first free bag cell, a selected
// bag item moves into an empty storage cell; a locked row and the sort are
// chat commands numbered kind + 1.
TEST_F(ShopNetwork, SpecialStorageUseTakeOutMoveInUnlockAndSort) {
  tables.inventoryLayout.bagCells = 90;
  rig.snap.inventory[0].vnum = 12;  // the first free bag cell is 1
  rig.snap.inventory[0].count = 1;
  rig.snap.inventory[4].vnum = 12;
  rig.snap.inventory[4].count = 2;
  rig.snap.specialStorages[8][7].vnum = 11;  // the stones, kind 2
  rig.snap.specialStorages[8][7].count = 5;
  std::array<int32_t, 5> openCells{-1, -1, 90, -1, -1};
  r6app::SpecialStorage s;
  r6app::SpecialStorageInputs sin;
  sin.player = &player;
  sin.openStorageCells = &openCells;
  s.view.open = true;
  s.view.kind = 2;
  r6m::WindowContext c = C();
  c.send = [this](const std::string& line) { rig.client.Chat(line, 0); };
  const r6m::Box noTooltip;
  const auto press = [&](const r6m::Box& box) {
    r6app::PressSpecialStorage(s, items.inventory, h.question, c, sin, box, now);
  };
  r6app::UpdateSpecialStorage(s, items.inventory.view, items.inventory.buttons.panel, c, sin);
  s.view.selected = 7;
  s.tooltipActions = {r6m::Box{1, 1, 5, 5}, r6m::Box{10, 1, 5, 5}};
  press(s.tooltipActions[0]);
  EXPECT_EQ(s.view.selected, 7);
  std::vector<r6test::ClientPacket> got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_ITEM_USE");
  EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{got[0].bytes[0], 8, 7, 0}));

  press(s.tooltipActions[1]);
  EXPECT_EQ(s.view.selected, -1);
  got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_ITEM_MOVE");
  ASSERT_GE(got[0].bytes.size(), 7u);
  EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 1, got[0].bytes.begin() + 7),
            (std::vector<uint8_t>{8, 7, 0, 1, 1, 0})) << "stones cell 7 to bag cell 1";
  for (size_t k = 7; k < got[0].bytes.size(); ++k) EXPECT_EQ(got[0].bytes[k], 0) << "count 0";

  // A picked bag item onto an empty storage cell (2 of grid I) moves in.
  s.buttons.cells[0][2] = r6m::Box{20, 20, 32, 32};
  items.inventory.view.selected = 4;
  press(s.buttons.cells[0][2]);
  EXPECT_EQ(items.inventory.view.selected, -1);
  got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_ITEM_MOVE");
  EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 1, got[0].bytes.begin() + 7),
            (std::vector<uint8_t>{1, 4, 0, 8, 2, 0})) << "bag cell 4 to stones cell 2";

  // Grid III's first row lies past the 90 open cells: a row's question, yes asks the server.
  s.view.page = 1;
  press(s.buttons.cells[0][0]);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  h.question.view.open = false;
  s.buttons.sort = r6m::Box{5, 5, 20, 20};
  press(s.buttons.sort);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  got = Got(2);
  ASSERT_EQ(got.size(), 2u);
  for (const r6test::ClientPacket& p : got) EXPECT_EQ(p.name, "HEADER_CG_CHAT");
  const auto line = [](const r6test::ClientPacket& p) {
    return p.bytes.size() < 5 ? std::string() : std::string(p.bytes.begin() + 4, p.bytes.end() - 1);
  };
  EXPECT_EQ(line(got[0]), "/unlock_inventory 3");
  EXPECT_EQ(line(got[1]), "/click_sort_special_storage 3");
}

// The question is answered after the shop changed: nothing goes out.
TEST_F(ShopNetwork, AYesAfterTheShopChangedSendsNothing) {
  Shop().open = true;
  Shop().ownerVid = 9;
  Shop().slots[3].vnum = 11;
  Shop().slots[3].price = 70;
  Shop().slots[3].count = 1;
  Update();
  struct Change {
    const char* what;
    void (*apply)(r6net::ShopState&);
  };
  for (const Change& change :
       {Change{"refilled", [](r6net::ShopState& s) { s.slots[3].vnum = 12; }},
        Change{"repriced", [](r6net::ShopState& s) { s.slots[3].price = 7000; }},
        Change{"another shop", [](r6net::ShopState& s) { s.ownerVid = 10; }},
        Change{"closed", [](r6net::ShopState& s) { s.open = false; }}}) {
    r6net::ShopState before = Shop();
    r6app::AskBuy(shops.shop, h.question, C(), in, 3);
    ASSERT_TRUE(h.question.view.open) << change.what;
    change.apply(Shop());
    Update();
    h.question.onYes();
    h.question.view.open = false;
    Shop() = before;
    Update();
  }
  EXPECT_TRUE(rig.WaitPasses(3));
  EXPECT_EQ(game.line.Count(), 0u);
}

TEST_F(ShopNetwork, OfflinePurchaseByOwnerIdElseVid) {
  Shop().open = true;
  Shop().offline = true;
  Shop().ownerVid = 0x0A0B0C0D;
  Shop().slots[6].vnum = 11;
  Shop().slots[6].count = 1;
  Update();
  PressCell(6);
  PressCell(6);
  Shop().ownerId = 0x01020304;
  Update();
  PressCell(6);
  PressCell(6);
  const std::vector<r6test::ClientPacket> got = Got(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "HEADER_CG_OFFLINE_SHOP");
  EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 1, got[0].bytes.begin() + 7),
            (std::vector<uint8_t>{1, 0x0D, 0x0C, 0x0B, 0x0A, 6}));
  EXPECT_EQ(std::vector<uint8_t>(got[1].bytes.begin() + 1, got[1].bytes.begin() + 7),
            (std::vector<uint8_t>{1, 0x04, 0x03, 0x02, 0x01, 6}));
}

TEST_F(ShopNetwork, TheOwnersRequests) {
  Shop().open = true;
  Shop().offline = true;
  Shop().isOwner = true;
  Shop().ownerVid = 9;
  Shop().slots[2].vnum = 11;
  Shop().slots[2].count = 1;
  Update();
  const r6app::ShopButtons& b = shops.shop.buttons;
  Press(b.openOrTakeMoney);
  PressCell(2);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  Press(b.cancelOrCloseShop);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  EXPECT_FALSE(shops.shop.view.open);
  // The expired shop's goods come back on yes.
  std::istringstream none;
  r6app::ShopCommand(shops.shop, items.inventory.view, h.question, C(), "OpenBackAllItem", none);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  const std::vector<r6test::ClientPacket> got = Got(4);
  ASSERT_EQ(got.size(), 4u);
  const std::vector<uint8_t> subs = {got[0].bytes[1], got[1].bytes[1], got[2].bytes[1],
                                     got[3].bytes[1]};
  // TAKE_MONEY, REMOVE_ITEM (with its cell), DESTROY_OFFLINE_SHOP, GET_ITEM.
  const auto sub = [this](const char* name) {
    return uint8_t(rig.gen->Const(std::string("SHOP_SUBHEADER_CG_") + name));
  };
  EXPECT_EQ(subs, (std::vector<uint8_t>{sub("TAKE_MONEY"), sub("REMOVE_ITEM"),
                                        sub("DESTROY_OFFLINE_SHOP"), sub("GET_ITEM")}));
  EXPECT_EQ(got[1].bytes.back(), 2) << "the removed cell";
}

TEST_F(ShopNetwork, TheBuildersRequestAgainstTheProfile) {
  std::istringstream none;
  r6app::ShopCommand(shops.shop, items.inventory.view, h.question, C(), "OpenOfflineShop", none);
  std::istringstream flags("1");
  r6app::ShopCommand(shops.shop, items.inventory.view, h.question, C(), "OfflineShopSetFlag", flags);
  rig.snap.inventory[4].vnum = 11;
  rig.snap.inventory[4].count = 3;
  rig.snap.inventory[9].vnum = 12;
  rig.snap.inventory[9].count = 1;
  Update();
  ASSERT_TRUE(shops.shop.view.builder);
  const r6app::ShopButtons& b = shops.shop.buttons;
  // Placed out of order: the request lists them by cell.
  items.inventory.view.selected = 9;
  PressCell(40);
  h.textInput.onDone("99999999999999999999");
  items.inventory.view.selected = 4;
  PressCell(7);
  h.textInput.onDone("1.500.000 Quol");
  Press(b.styleForward);
  Press(b.modelForward);
  Press(b.modelForward);
  Press(b.titleSign);
  h.textInput.onDone(std::string(40, 'x') + "\x80");
  Update();
  Press(b.openOrTakeMoney);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  EXPECT_FALSE(shops.shop.builder.open);
  const std::vector<r6test::ClientPacket> got = Got(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "HEADER_CG_MY_OFFLINE_SHOP");
  const std::string json =
      "{\"sign\":\"" + std::string(32, 'x') + "\",\"vnum\":30002,\"title\":1,\"listings\":["
      "{\"vnum\":11,\"count\":3,\"position\":4,\"price\":1500000,\"display\":7},"
      "{\"vnum\":12,\"count\":1,\"position\":9,\"price\":9223372036854775807,\"display\":40}]}";
  EXPECT_EQ(WireHex(got[0].bytes) + "\n", Oracle("build", json));
}

TEST_F(ShopNetwork, ApplySendsTheTitleOrTheDecoration) {
  Shop().open = true;
  Shop().offline = true;
  Shop().isOwner = true;
  Shop().ownerVid = 9;
  Shop().type = 30000;
  Shop().title = "Vieja";
  Shop().signStyle = 2;
  Update();
  const r6app::ShopButtons& b = shops.shop.buttons;
  // Only a new style: the shop's title with the style digit in front.
  Press(b.styleForward);
  Update();
  ASSERT_TRUE(shops.shop.view.designChanged);
  Press(b.apply);
  // A typed title with style and model unchanged: a title change only. A
  // 40-byte title keeps 31 bytes, the 32nd being the digit's.
  Update();
  Press(b.titleSign);
  h.textInput.onDone("Tienda \x80 \xD1" + std::string(40, 'y'));
  Update();
  Press(b.apply);
  const std::vector<r6test::ClientPacket> got = Got(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(WireHex(got[0].bytes) + "\n",
            Oracle("decoration", "{\"sign\":\"3Vieja\",\"vnum\":0,\"type\":3}"));
  EXPECT_EQ(WireHex(got[1].bytes) + "\n",
            Oracle("title", "{\"title\":\"" + std::string("Tienda \\u20ac \\u00d1") +
                                std::string(31 - 10, 'y') + "\"}"));
}

}  // namespace
