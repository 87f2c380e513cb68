// The trade window: opened and filled from the snapshot's trade, the offer
// of a bag item, the distance watch, its presses and its boxes.
#include "features/items/exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/typing_line.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace {

using C = r6m::ClientCommand;

class Exchange : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    for (uint32_t vnum : {1u, 2u, 3u}) {
      tables.itemTable.items[vnum].icon = "i" + std::to_string(vnum);
      tables.itemTable.items[vnum].size = int32_t(vnum);  // item n is n cells tall
    }
    tables.gameStrings.table["EXCHANGE_TITLE"] = "Comercio con %s";
    tables.gameStrings.table["EXCHANGE_CANT_EDIT_MONEY"] = "No puedes cambiar el dinero.";
    tables.gameStrings.table["EXCHANGE_FAILURE_EQUIP_ITEM"] = "No puedes ofrecer lo equipado.";
    snapshot.exchange.open = true;
    snapshot.exchange.targetVid = 77;
    player.position = {5000, 5000, 0};
    for (const char* name : {"public/small_button_01", "public/small_button_03", "public/parameter_slot_02",
                             "public/close_button_01"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  r6m::Typing Money() { return hud; }
  void Update() {
    r6app::UpdateExchange(items.exchange, items.inventory.view, Net(), player, Money(), {});
  }
  // The trade requests queued since the last call: sub, value, trade cell, bag cell.
  std::vector<std::array<int64_t, 4>> Trades() {
    std::vector<std::array<int64_t, 4>> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& c : network.commands) {
      if (c.kind == C::kExchange) {
        out.push_back({c.c, int64_t(c.amount), int64_t(c.b), int64_t(c.x)});
      }
    }
    network.commands.clear();
    return out;
  }
  void Mine(int cell, uint32_t vnum) { snapshot.exchange.mine.items[size_t(cell)].vnum = vnum; }

  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NetworkClient network;
  r6net::Entity player;
};

using TradeList = std::vector<std::array<int64_t, 4>>;

// A three-tall item goes to the first column with three free cells.
TEST_F(Exchange, OfferPlacesInTheFirstColumnThatFits) {
  r6net::InventoryItem tall;
  tall.vnum = 3;
  struct Case {
    std::vector<int> held;  // own cells holding a one-tall item
    TradeList sent;
  } cases[] = {
      {{}, {{1, 0, 0, 17}}},
      {{0, 1}, {{1, 0, 2, 17}}},
      {{0, 1, 2, 3}, {}},  // every column taken at its top
      {{0, 9, 6, 3}, {}},
  };
  for (const Case& k : cases) {
    snapshot.exchange.mine = {};
    for (int cell : k.held) Mine(cell, 1);
    r6app::OfferToTrade(Net(), 17, tall);
    EXPECT_EQ(Trades(), k.sent) << k.held.size();
  }
  // A two-tall item already there covers the cell below it.
  snapshot.exchange.mine = {};
  Mine(0, 2);
  r6net::InventoryItem small;
  small.vnum = 1;
  Mine(1, 1);
  Mine(2, 1);
  Mine(3, 1);
  r6app::OfferToTrade(Net(), 5, small);
  EXPECT_EQ(Trades(), (TradeList{{1, 0, 5, 5}}));
  r6app::OfferToTrade(Net(), 95, small);
  EXPECT_TRUE(Trades().empty());
  EXPECT_EQ(chatLog.lines.back().second.text, U"No puedes ofrecer lo equipado.");
}

// The view opens with the trade, opens the inventory, and fills both sides.
TEST_F(Exchange, OpensAndFillsFromTheSnapshot) {
  Mine(4, 2);
  snapshot.exchange.mine.items[4].count = 7;
  snapshot.exchange.theirs.items[0].vnum = 99;  // no record: not drawn
  snapshot.exchange.theirs.gold = 1500;
  snapshot.exchange.theirs.accepted = true;
  Update();
  const r6app::ExchangeView& v = items.exchange.view;
  ASSERT_TRUE(v.open);
  EXPECT_TRUE(items.inventory.view.open);
  EXPECT_TRUE(v.mine.present[4]);
  EXPECT_EQ(v.mine.slots[4].height, 2);
  EXPECT_EQ(v.mine.slots[4].count, 7);
  EXPECT_FALSE(v.theirs.present[0]);
  EXPECT_EQ(v.theirs.money, U"1500");
  EXPECT_TRUE(v.theirs.accepted);
  EXPECT_EQ(v.mine.money, U"0");
  // The trade ends while its money is typed: the line closes too.
  hud.typing.open = true;
  hud.typing.target = r6m::Purpose("gold");
  snapshot.exchange.open = false;
  Update();
  EXPECT_FALSE(v.open);
  EXPECT_FALSE(hud.typing.open);
}

// The partner's name is decoded in the server's code page.
TEST_F(Exchange, ThePartnersNameInTheServersCodePage) {
  r6net::Entity partner;
  partner.vid = 77;
  // "Żółć Ąę" in code page 1250, as Python's codec writes it.
  partner.name = std::string("\xaf\xf3\xb3\xe6\x20\xa5\xea");
  snapshot.entities = {partner};
  r6m::SetServerCodePage("pl");
  Update();
  r6m::SetServerCodePage("es");
  EXPECT_EQ(items.exchange.view.title, U"Comercio con Żółć Ąę");
}

// Walking out of reach on one axis cancels once; a diagonal walk in reach never.
TEST_F(Exchange, TheDistanceWatchCancelsOnce) {
  Update();
  player.position = {5900, 5900, 0};
  Update();
  EXPECT_TRUE(Trades().empty());
  player.position = {6001, 5000, 0};
  Update();
  Update();
  EXPECT_EQ(Trades(), (TradeList{{5, 0, 0, 0}}));
}

// Presses: accept, cancel, the money box and the cells.
TEST_F(Exchange, Presses) {
  Mine(0, 2);
  snapshot.inventory[12].vnum = 1;
  Update();
  r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, Net());
  const r6app::ExchangeButtons& b = items.exchange.buttons;
  ASSERT_GT(b.panel.w, 0);
  ASSERT_EQ(r6app::ExchangePressBoxes(items.exchange).size(), 28u);
  const auto press = [&](const r6m::Box& box) {
    r6app::PressExchange(items.exchange, items.inventory.view, Net(), Money(), box);
  };
  ASSERT_GT(b.accept.w, 0);
  ASSERT_GT(b.close.w, 0);
  press(b.accept);
  press(b.close);
  EXPECT_EQ(Trades(), (TradeList{{4, 0, 0, 0}, {5, 0, 0, 0}}));
  // The lower cell of a two-tall item shows its top cell's tooltip, then lets go.
  press(b.mine[4]);
  EXPECT_EQ(items.exchange.view.hovered, 0);
  press(b.mine[4]);
  EXPECT_EQ(items.exchange.view.hovered, -1);
  press(b.theirs[5]);
  EXPECT_EQ(items.exchange.view.hovered, 17);
  // A selected bag item is offered at the free cell pressed.
  items.inventory.view.selected = 12;
  press(b.mine[6]);
  EXPECT_EQ(Trades(), (TradeList{{1, 0, 6, 12}}));
  EXPECT_EQ(items.inventory.view.selected, -1);
  press(b.money);
  EXPECT_TRUE(hud.typing.open);
  EXPECT_TRUE(r6m::HasPurpose(hud.typing, "gold"));
  snapshot.exchange.mine.gold = 10;
  press(b.money);
  EXPECT_EQ(chatLog.lines.back().second.text, U"No puedes cambiar el dinero.");
  // Closed: no boxes.
  snapshot.exchange.open = false;
  Update();
  r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, Net());
  EXPECT_EQ(b.panel.w, 0);
  EXPECT_TRUE(r6app::ExchangePressBoxes(items.exchange).empty());
}

// Off the desktop the pressed item's tooltip stands beside the panel from
// its top; on the desktop none (the hover tips show it), nor without a
// pressed item; the tooltip's close lets the item go.
TEST_F(Exchange, ThePressedItemsTooltipBesideThePanel) {
  Mine(0, 2);
  const auto tooltip = [](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float&) {
    lines.push_back({});
    lines.back().text = U"item " + r6m::AsciiToUtf32(std::to_string(item.vnum));
  };
  const auto frame = [&](bool desktop) {
    r6app::UpdateExchange(items.exchange, items.inventory.view, Net(), player, Money(), tooltip);
    r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, Net());
    r6app::DrawExchangeTooltip(items.exchange, Net(), desktop);
  };
  frame(false);
  EXPECT_EQ(items.exchange.tooltip.w, 0) << "nothing pressed";
  r6app::PressExchange(items.exchange, items.inventory.view, Net(), Money(),
                       items.exchange.buttons.mine[4]);
  frame(false);
  const r6m::Box panel = items.exchange.buttons.panel;
  const r6m::Box card = items.exchange.tooltip;
  ASSERT_GT(card.w, 0);
  EXPECT_EQ(items.exchange.view.tooltip[0].text, U"item 2");
  EXPECT_TRUE(card.x + card.w <= panel.x || card.x >= panel.x + panel.w) << "beside the panel";
  EXPECT_FLOAT_EQ(card.y, panel.y);
  frame(true);
  EXPECT_EQ(items.exchange.tooltip.w, 0) << "the desktop's hover tips show it";
  r6app::CloseItemTooltip(items, r6app::ItemTooltip::kExchange);
  frame(false);
  EXPECT_EQ(items.exchange.view.hovered, -1);
  EXPECT_EQ(items.exchange.tooltip.w, 0);
}

// A press held on the title bar moves the window from where it is drawn;
// the boxes follow the next drawing.
TEST_F(Exchange, TheTitleBarMovesTheWindow) {
  Update();
  r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, Net());
  const r6app::ExchangeButtons& b = items.exchange.buttons;
  const r6m::Box panel = b.panel;
  r6m::WindowDrag drag;
  const r6m::HeldPoint start{b.header.x + 10, b.header.y + 5};
  EXPECT_FALSE(r6app::DragExchange(items.exchange, drag, &b.accept, 2, start, start));
  ASSERT_TRUE(r6app::DragExchange(items.exchange, drag, &b.header, 2, start, start));
  ASSERT_TRUE(
      r6app::DragExchange(items.exchange, drag, &b.header, 2, {start.x - 50, start.y + 40}, start));
  r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, Net());
  EXPECT_FLOAT_EQ(b.panel.x, panel.x - 50);
  EXPECT_FLOAT_EQ(b.panel.y, panel.y + 40);
  const std::array<r6m::Box, 24> cells = r6app::ExchangeCellBoxes(items.exchange);
  EXPECT_TRUE(r6m::SameBox(cells[0], b.mine[0]));
  EXPECT_TRUE(r6m::SameBox(cells[12 + 11], b.theirs[11]));
}

}  // namespace
