// The shop windows walked through the real frame loop on the recording
// renderer: the mall and its preview taking every press, the shop search
// from the menu to its buy queue, the item mall to a purchase, the look
// preview from a mall card, the bag and a shop cell, the shop's
// second-press purchase, the builder's model preview, the special
// storage's moves and the gem shop's purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/shops/item_mall.h"
#include "app/application/command_router.h"
#include "app/application/desktop_attached.h"
#include "app/application/gem_shop_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_requests.h"
#include "base/input_events.h"
#include "base/look.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The item mall takes every press while it or its preview is open.
TEST_F(PressStage, TheItemMallIsExclusive) {
  Enter();
  r6app::Application& a = *app;
  OpenOptionsMenu();
  struct Case {
    bool mall;
    bool preview;
    bool taken;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, true, false},
                        Case{false, false, true}}) {
    a.shops.mall.view.open = c.mall;
    a.shops.preview.view.open = c.preview;
    a.shops.preview.openedOutsideMall = c.preview;
    a.hudState.desktopKeys.quickPage = 0;
    a.settings.options.page = 1;
    a.Frame();
    Record(a.presses.first.fixed + size_t(r6m::FixedButton::kQuickPageOn));
    Record(size_t(IndexIn(PressRow::kOptions, a.screens.optionsButtons.system_options)));
    a.Frame();
    EXPECT_EQ(a.hudState.desktopKeys.quickPage, c.taken ? 1 : 0) << c.mall << c.preview;
    EXPECT_EQ(a.settings.options.page, c.taken ? 2 : 1) << c.mall << c.preview;
  }
}

// The shop search through the frame: the menu's entry opens it, its boxes
// are the press row's, an answer fills it, two rows marked and bought
// through one question go out 0.4 s apart, and close closes it.
TEST_F(PressStage, TheShopSearchFromTheMenuToTheQueue) {
  Enter();
  r6app::Application& a = *app;
  r6m::GameMenu& menu = a.hudState.gameMenu;
  const size_t entry = OpenGameMenuAt("shopsearch");
  ASSERT_LT(entry, menu.indices.size());
  RecordOn(PressRow::kGameMenu, menu.buttons.entries[entry]);
  a.Frame();
  r6app::ShopSearch& s = a.shops.search;
  ASSERT_TRUE(s.view.open);
  EXPECT_EQ(menu.open, 0);
  EXPECT_TRUE(Shown().empty()) << "no notice that it is coming";
  a.Frame();
  EXPECT_EQ(Group(PressRow::kShopSearch).boxes, r6app::ShopSearchPressList(s));

  std::vector<r6net::World::ShopSearchItem> offers(3);
  for (uint32_t i = 0; i < 3; ++i) {
    offers[i].id = 10 + i;
    offers[i].ownerId = 900 + i;
    offers[i].item.vnum = 11;
    offers[i].item.count = 1;
    offers[i].price = 0;  // the player here has no money
    offers[i].displayPos = i;
    offers[i].buyerName = "Vendedor";
  }
  a.network.world->shopSearch = offers;
  ++a.network.world->shopSearchRevision;
  DrawFrames(2);
  ASSERT_EQ(s.view.rows.size(), 3u);
  ASSERT_EQ(s.buttons.checkBoxes.size(), 3u);
  // A right press asks about the row it lands on, though the last frame saw
  // the pointer over another; no leaves the list as it was.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (s.buttons.rowBoxes[0].x + 4) * k;
  e.y = (s.buttons.rowBoxes[0].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  ASSERT_EQ(s.hoveredRow, 0);
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (s.buttons.rowBoxes[2].x + 4) * k;
  e.y = (s.buttons.rowBoxes[2].y + 4) * k;
  a.OnPointer(e);
  EXPECT_EQ(s.view.selectedRow, 2);
  ASSERT_TRUE(a.hudState.question.view.open);
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  RecordOn(PressRow::kQuestion, a.hudState.question.buttons.no);
  a.Frame();
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_TRUE(s.bought.empty());
  // The pointer leaves, so the hovered row's tooltip covers no check box.
  a.OnPointer(r6m::PointerEvent{});
  a.Frame();
  for (size_t row : {0u, 2u}) {
    RecordOn(PressRow::kShopSearch, s.buttons.checkBoxes[row]);
    DrawFrames(2);
  }
  EXPECT_EQ(s.marked, (std::set<uint32_t>{10, 12}));
  ASSERT_GT(s.buttons.buyMarked.w, 0);
  RecordOn(PressRow::kShopSearch, s.buttons.buyMarked);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  AnswerYes();
  EXPECT_EQ(s.bought, std::set<uint32_t>{}) << "the first goes out the frame after";
  now += 0.02;
  a.Frame();
  EXPECT_EQ(s.bought, std::set<uint32_t>{10});
  now += 0.3;
  a.Frame();
  EXPECT_EQ(s.bought, std::set<uint32_t>{10});
  now += 0.11;
  a.Frame();
  EXPECT_EQ(s.bought, (std::set<uint32_t>{10, 12}));
  EXPECT_EQ(s.view.rows.size(), 1u);
  ExpectClosesBy(PressRow::kShopSearch, s.buttons.close, s.view.open);
}

// The item mall through the real frame: the menu entry opens it and asks for
// the catalogue, the catalogue's card is drawn with a buy button, the press
// asks, and yes sends the purchase; the close box ends its presses.
TEST_F(PressStage, TheItemMallFromTheMenuToThePurchase) {
  Enter();
  r6app::Application& a = *app;
  r6m::GameMenu& menu = a.hudState.gameMenu;
  const size_t entry = OpenGameMenuAt("itemshop_catalog");
  ASSERT_LT(entry, menu.indices.size());
  Sent();
  RecordOn(PressRow::kGameMenu, menu.buttons.entries[entry]);
  a.Frame();
  r6app::ItemMall& m = a.shops.mall;
  ASSERT_TRUE(m.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data -1"});
  EXPECT_TRUE(Shown().empty()) << "no notice that it is coming";

  r6net::ItemShopItem offer;
  offer.id = 5;
  offer.vnum = 11;
  offer.price = 30;
  offer.popularity = 1;
  offer.stock = -1;
  a.network.world->itemShopItems = {{0, {{0, {offer}}}}};
  a.network.world->itemShopLoaded = true;
  a.network.world->itemShopCoins = 100;
  DrawFrames(2);
  ASSERT_EQ(m.view.cards.size(), 1u);
  EXPECT_EQ(m.view.coinText, U"100");
  EXPECT_EQ(Group(PressRow::kItemShop).boxes, r6app::ItemShopPressList(a.shops.mall, a.shops.preview));
  ASSERT_EQ(m.buttons.buyBoxes.size(), 1u);
  ASSERT_GT(m.buttons.buyBoxes[0].w, 0);
  RecordOn(PressRow::kItemShop, m.buttons.buyBoxes[0]);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  AnswerYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop buy 5 1"});
  // The router's roulette word reaches this mall's wheel.
  EXPECT_EQ(r6app::HandleCommandLine(a, "OnSetWhell 3"), 51);
  EXPECT_TRUE(m.spinning);
  const float turn = std::fmod(m.targetAngle, 360.0f);
  EXPECT_TRUE(turn == 252 || turn == -108) << turn;
  a.Frame();  // the question's boxes leave the list
  ExpectClosesBy(PressRow::kItemShop, m.buttons.close, m.view.open);
}

// The look preview through the real frame: the card under the pointer shows
// its tooltip with "Vista previa", whose press opens the preview on the
// player; while it is open only its buttons act; it closes with the mall.
// From the bag, Shift and X open one that stays while the mall is closed.
TEST_F(PressStage, TheLookPreviewFromTheMallCardAndTheBag) {
  Enter();
  r6app::Application& a = *app;
  r6m::ItemInfo& costume = a.tables.itemTable.items[11];
  costume.type = "ITEM_COSTUME";
  costume.subtype = "COSTUME_BODY";
  costume.antiFlags = "ANTI_ASSASSIN";
  r6app::ItemMall& m = a.shops.mall;
  r6app::ItemPreview& preview = a.shops.preview;
  a.Route({r6app::kRequestOpenItemMall, ""});
  r6net::ItemShopItem offer;
  offer.id = 5;
  offer.vnum = 11;
  offer.price = 30;
  offer.stock = -1;
  a.network.world->itemShopItems = {{0, {{0, {offer}}}}};
  a.network.world->itemShopLoaded = true;
  DrawFrames(2);
  ASSERT_EQ(m.buttons.cardBoxes.size(), 1u);
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (m.buttons.cardBoxes[0].x + 4) * k;
  e.y = (m.buttons.cardBoxes[0].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  EXPECT_EQ(m.selectedCard, 5u);
  ASSERT_EQ(m.tooltipButtons.size(), 1u) << "the costume has a look";
  RecordOn(PressRow::kItemShop, m.tooltipButtons[0]);
  a.Frame();
  ASSERT_TRUE(preview.view.open);
  EXPECT_EQ(preview.item, 11u);
  EXPECT_TRUE(preview.view.dressed);
  EXPECT_FALSE(preview.view.raceAvailable[1]);
  EXPECT_EQ(m.selectedCard, 0u) << "the card tooltip closed";
  a.Frame();
  ASSERT_GT(preview.buttons.race2.w, 0);
  RecordOn(PressRow::kItemShop, preview.buttons.race2);
  a.Frame();
  EXPECT_EQ(preview.view.race, 2);
  RecordOn(PressRow::kItemShop, preview.buttons.race1);
  RecordOn(PressRow::kItemShop, m.buttons.homeTab);
  a.Frame();
  EXPECT_EQ(preview.view.race, 2) << "race 1 is excluded";
  EXPECT_TRUE(m.view.open) << "the mall under the preview takes no press";
  RecordOn(PressRow::kItemShop, m.buttons.close);
  a.Frame();
  EXPECT_TRUE(m.view.open);
  a.Frame();
  RecordOn(PressRow::kItemShop, preview.buttons.close);
  a.Frame();
  EXPECT_FALSE(preview.view.open);
  EXPECT_TRUE(m.view.open);

  // Opened from the mall, it closes with the mall.
  r6app::OpenItemLook(a.shops.mall, a.shops.preview, 11, r6app::ItemMallInputsOf(a), now, false);
  m.view.open = false;
  a.Frame();
  EXPECT_FALSE(preview.view.open);

  // From the bag with Shift and X held it stays without the mall.
  GiveBagItem(3, 11);
  a.Route({r6m::kRequestToggleInventory, ""});
  DrawFrames(2);
  const r6app::InventoryButtons& bag = a.items.inventory.buttons;
  ASSERT_GT(bag.cells[3].w, 0);
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  RecordOn(PressRow::kInventory, bag.cells[3]);
  DrawFrames(2);
  EXPECT_TRUE(preview.view.open);
  EXPECT_TRUE(preview.openedOutsideMall);
  EXPECT_EQ(a.items.inventory.view.selected, -1) << "the cell was not picked";
}

// The NPC shop through the real frame: the world's shop opens the window,
// two presses within 0.4 s on one cell buy it, a right click on a cell asks,
// and the close box leaves the shop.
TEST_F(PressStage, TheShopBuysByASecondPressThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::ShopState& shop = a.network.world->shop;
    shop.open = true;
    shop.ownerVid = 9;
    shop.slots[3].vnum = 27001;
    shop.slots[3].count = 1;
    shop.slots[3].price = 50;
  }
  a.Frame();
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_TRUE(w.view.open);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kShop).boxes, r6app::ShopPressList(w));
  ASSERT_GT(w.buttons.cells[3].w, 0);
  const auto commands = [&a](r6m::ClientCommand::Kind kind) {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    std::vector<int32_t> cells;
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == kind) cells.push_back(int32_t(command.c));
    }
    return cells;
  };
  RecordOn(PressRow::kShop, w.buttons.cells[3]);
  a.Frame();
  EXPECT_EQ(w.view.selectedCell, 3);
  EXPECT_TRUE(commands(r6m::ClientCommand::kBuyFromShop).empty());
  now += 0.2;
  RecordOn(PressRow::kShop, w.buttons.cells[3]);
  a.Frame();
  EXPECT_EQ(commands(r6m::ClientCommand::kBuyFromShop), std::vector<int32_t>{3});
  EXPECT_EQ(w.view.selectedCell, -1);

  // A right press asks about the cell it lands on, though the last frame saw
  // the pointer over another; yes buys that cell.
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->shop.slots[8] = a.network.world->shop.slots[3];
  }
  a.Frame();
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (w.buttons.cells[3].x + 4) * k;
  e.y = (w.buttons.cells[3].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (w.buttons.cells[8].x + 4) * k;
  e.y = (w.buttons.cells[8].y + 4) * k;
  a.OnPointer(e);
  ASSERT_TRUE(a.hudState.question.view.open);
  a.hudState.question.onYes();
  a.hudState.question.view.open = false;
  EXPECT_EQ(commands(r6m::ClientCommand::kBuyFromShop), (std::vector<int32_t>{3, 8}));
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  RecordOn(PressRow::kShop, w.buttons.close);
  a.Frame();
  EXPECT_EQ(commands(r6m::ClientCommand::kLeaveShop).size(), 1u);
}

// On the desktop a press on the goods of a shop cell or on a special
// storage item, moved past the drag's start, picks them up: the pointer
// carries them, a right press drops them; an empty cell starts no drag.
TEST_F(PressStage, ACellDraggedOnTheDesktopIsCarriedThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  ChangeWorld([](r6net::World& w) {
    w.shop.open = true;
    w.shop.ownerVid = 9;
    w.shop.slots[3].vnum = 27001;
    w.shop.slots[3].count = 1;
    w.specialStorages[6][4].vnum = 27001;
    w.specialStorages[6][4].count = 1;
  });
  DrawFrames(2);
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  const auto pointer = [&a](r6m::PointerEvent::Kind kind, float x, float y) {
    r6m::PointerEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    a.OnPointer(e);
  };
  const auto touch = [&a](int phase, float x, float y) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, x, y}};
    a.OnTouch(e);
  };
  // Pressed on `box` and moved past the drag's start: `pick` is `picked`
  // (-1: no drag) until a right press drops it; then let go off every window.
  const auto drag = [&](const char* name, const r6m::Box& box, int32_t& pick, int32_t picked) {
    SCOPED_TRACE(name);
    ASSERT_GT(box.w, 0);
    const float x = (box.x + box.w / 2) * sx, y = (box.y + box.h / 2) * sy;
    const float far = 0.02f * float(a.gfx.windowHeight);
    pointer(r6m::PointerEvent::kMoved, x, y);
    touch(0, x, y);
    a.Frame();
    pointer(r6m::PointerEvent::kMoved, x + far, y);
    touch(2, x + far, y);
    a.Frame();
    EXPECT_EQ(pick, picked);
    EXPECT_EQ(r6m::AnyDesktopPick(a.Picks()), picked >= 0);
    if (picked >= 0) {
      EXPECT_EQ(r6app::CarriedPiece(a).icon, "potion");
      pointer(r6m::PointerEvent::kSecondaryDown, x + far, y);
      EXPECT_EQ(pick, -1) << "a right press drops it";
      pointer(r6m::PointerEvent::kSecondaryUp, x + far, y);
    }
    pointer(r6m::PointerEvent::kMoved, 5, 5);
    touch(3, 5, 5);
    a.Frame();
    pick = -1;
    a.Frame();
  };
  r6app::ShopWindow& shop = a.shops.shop;
  ASSERT_TRUE(shop.view.open);
  drag("shop goods", shop.buttons.cells[3], shop.view.selectedCell, 3);
  drag("an empty shop cell", shop.buttons.cells[4], shop.view.selectedCell, -1);
  // The special storage alone: it would stand over the shop.
  ChangeWorld([](r6net::World& w) { w.shop.open = false; });
  a.Route({r6m::kRequestToggleSpecialStorage, ""});
  DrawFrames(2);
  r6app::SpecialStorage& storage = a.shops.specialStorage;
  ASSERT_TRUE(storage.view.open);
  const size_t grid = storage.buttons.cells[0][4].w > 0 ? 0 : 1;
  drag("a special storage item", storage.buttons.cells[grid][4], storage.view.selected,
       int32_t(grid) * 45 + 4);
  drag("an empty special storage cell", storage.buttons.cells[grid][5], storage.view.selected, -1);
}

// Shift and X held over a shop's cell open the look preview of its goods on
// the player's own character; it stays without the item mall, and the cell
// is not chosen.
TEST_F(PressStage, TheLookPreviewFromAShopCellThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  r6m::ItemInfo& costume = a.tables.itemTable.items[11];
  costume.type = "ITEM_COSTUME";
  costume.subtype = "COSTUME_BODY";
  costume.icon = "potion";
  costume.size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::ShopState& shop = a.network.world->shop;
    shop.open = true;
    shop.ownerVid = 9;
    shop.slots[3].vnum = 11;
    shop.slots[3].count = 1;
    shop.slots[3].price = 50;
  }
  DrawFrames(2);
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_GT(w.buttons.cells[3].w, 0);
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  RecordOn(PressRow::kShop, w.buttons.cells[3]);
  DrawFrames(2);
  const r6app::ItemPreview& preview = a.shops.preview;
  EXPECT_TRUE(preview.view.open);
  EXPECT_EQ(preview.item, 11u);
  EXPECT_TRUE(preview.openedOutsideMall);
  EXPECT_FALSE(a.shops.mall.view.open);
  EXPECT_EQ(w.view.selectedCell, -1) << "the cell was not chosen";
}

// The builder's model preview through the real frame on the recording
// renderer: the chosen model's figure is drawn into the preview box on the
// HUD model view; a model without a figure draws nothing there.
TEST_F(PressStage, TheBuilderPreviewDrawsTheChosenModelThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  const std::string file = world.dir / "shop_model.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                              {file, "WAIT:2"})
                .exitCode,
            0);
  world.platform.packed["races/30003/model.glb"] = r6test::ReadWholeFile(file);
  r6app::HandleCommandLine(a, "OpenOfflineShop");
  DrawFrames(2);
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_TRUE(a.shops.shop.builder.open);
  ASSERT_GT(w.buttons.modelPreview.w, 4);
  ASSERT_GT(w.buttons.modelForward.w, 0);
  EXPECT_EQ(r6gfx::rec::lastFrame()->findView(r6app::kViewHudModel), nullptr)
      << "model 0 has no figure";
  for (int i = 0; i < 3; ++i) {
    RecordOn(PressRow::kShop, w.buttons.modelForward);
    a.Frame();
  }
  ASSERT_EQ(w.builder.builderModel, 3);
  a.Frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  const r6gfx::rec::View* v = f->findView(r6app::kViewHudModel);
  ASSERT_NE(v, nullptr);
  const r6m::Box& box = w.buttons.modelPreview;
  EXPECT_EQ(v->rect, (r6gfx::rec::Rect{uint16_t(box.x), uint16_t(box.y), uint16_t(box.w),
                                       uint16_t(box.h)}));
  EXPECT_FALSE(f->drawsIn(r6app::kViewHudModel).empty());
  RecordOn(PressRow::kShop, w.buttons.modelForward);
  DrawFrames(2);
  EXPECT_EQ(r6gfx::rec::lastFrame()->findView(r6app::kViewHudModel), nullptr)
      << "model 4 has no figure";
}

// The special storage through the real frame: its key opens it, a right
// press uses the item under it, a selected bag item pressed onto an empty
// cell moves in, the stored item selected and taken out goes to a free bag
// cell, the close box closes it.
TEST_F(PressStage, TheSpecialStorageMovesItemsInAndOutThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  a.tables.itemTable.items[27002].icon = "potion";
  a.tables.itemTable.items[27002].size = 2;
  GiveBagItem(3, 27001);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->specialStorages[6][4].vnum = 27001;
    a.network.world->specialStorages[6][4].count = 2;
    // The shown grid's first two cells: a small item and a tall one.
    for (int32_t g : {0, 45}) {
      a.network.world->specialStorages[6][g].vnum = 27001;
      a.network.world->specialStorages[6][g].count = 1;
      a.network.world->specialStorages[6][g + 1].vnum = 27002;
      a.network.world->specialStorages[6][g + 1].count = 1;
    }
  }
  a.Route({r6m::kRequestToggleSpecialStorage, ""});
  DrawFrames(2);
  r6app::SpecialStorage& s = a.shops.specialStorage;
  ASSERT_TRUE(s.view.open);
  ASSERT_GT(s.buttons.cells[0][7].w + s.buttons.cells[1][7].w, 0);
  const int grid = s.buttons.cells[0][7].w > 0 ? 0 : 1;
  const auto moves = [&a] {
    std::vector<std::pair<int64_t, int64_t>> out;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kMoveItem) out.emplace_back(command.a, command.b);
    }
    a.network.commands.clear();
    return out;
  };
  moves();

  // A right press uses the item whose cells it lands on, though the last
  // frame saw the pointer over another item.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const auto at = [&s, k, grid](r6m::PointerEvent e, int32_t i) {
    e.x = (s.buttons.cells[size_t(grid)][size_t(i)].x + 4) * k;
    e.y = (s.buttons.cells[size_t(grid)][size_t(i)].y + 4) * k;
    return e;
  };
  a.OnPointer(at({}, 0));
  a.Frame();
  ASSERT_EQ(s.hoveredCell, grid * 45);
  r6m::PointerEvent right;
  right.kind = r6m::PointerEvent::kSecondaryDown;
  a.OnPointer(at(right, 6));  // under the tall item of cell 1
  right.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(at(right, 6));
  {
    std::vector<int64_t> used;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kUseItem) used.push_back(command.a);
    }
    a.network.commands.clear();
    EXPECT_EQ(used, std::vector<int64_t>{6 * 65536 + grid * 45 + 1});
  }
  a.items.inventory.view.selected = 3;
  RecordOn(PressRow::kSpecialStorage, s.buttons.cells[size_t(grid)][7]);
  a.Frame();
  EXPECT_EQ(moves(), (std::vector<std::pair<int64_t, int64_t>>{{3, 6 * 65536 + grid * 45 + 7}}));
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  if (grid == 0) {
    RecordOn(PressRow::kSpecialStorage, s.buttons.cells[0][4]);
    a.Frame();
    EXPECT_EQ(s.view.selected, 4);
  }
  ExpectClosesBy(PressRow::kSpecialStorage, s.buttons.close, s.view.open);
}

// The gem shop through the real frame: its boxes are the frame's, the
// question's yes pressed in the frame buys the offer, a right press asks
// about the offer under it, the close box closes.
TEST_F(PressStage, TheGemShopBuysThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  r6app::ShopsState& shops = a.shops;
  shops.gem.open = true;
  shops.gem.loaded = true;
  shops.gem.items[1] = {27001, 1, 0, false};
  shops.gem.items[2] = {27001, 1, 7, false};
  DrawFrames(2);
  ASSERT_GT(shops.gem.buttons.cells[1].w, 0);
  EXPECT_EQ(Group(PressRow::kGemShop).boxes, r6app::GemShopPressList(shops.gem));
  Sent();
  r6m::HudState& h = a.hudState;
  a.snapshot.gem = 10;  // as the frame's points would give it
  r6app::AskGemBuy(shops.gem, h.question, a.Context(r6app::kViewHud, a.clock()),
                   r6app::GemShopInputsOf(a), 1, a.clock());
  ASSERT_TRUE(h.question.view.open);
  a.Frame();
  RecordOn(PressRow::kQuestion, h.question.buttons.yes);
  a.Frame();
  std::vector<std::string> gem;
  for (const std::string& line : Sent()) {
    if (line.rfind("/gem", 0) == 0) gem.push_back(line);
  }
  EXPECT_EQ(gem, std::vector<std::string>{"/gem buy 1"});

  // A right press asks about the offer it lands on, though the last frame saw
  // the pointer over another; yes buys that offer.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (shops.gem.buttons.cells[1].x + 4) * k;
  e.y = (shops.gem.buttons.cells[1].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  ASSERT_EQ(shops.gem.hovered, 1);
  a.snapshot.gem = 10;
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (shops.gem.buttons.cells[2].x + 4) * k;
  e.y = (shops.gem.buttons.cells[2].y + 4) * k;
  a.OnPointer(e);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_NE(h.question.view.text.find(U"por 7 gemas"), std::u32string::npos);
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  RecordOn(PressRow::kQuestion, h.question.buttons.yes);
  a.Frame();
  gem.clear();
  for (const std::string& line : Sent()) {
    if (line.rfind("/gem", 0) == 0) gem.push_back(line);
  }
  EXPECT_EQ(gem, std::vector<std::string>{"/gem buy 2"});
  a.Frame();
  RecordOn(PressRow::kGemShop, shops.gem.buttons.close);
  a.Frame();
  EXPECT_FALSE(shops.gem.open);
}

}  // namespace
