// The desktop outside any one window through the real frame loop: Escape
// clicks the topmost listed window's box, the window's close box opens the
// options menu, keys turn the camera, the typing line of a closed window is
// let go, world presses live within a stay, what the pointer carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/desktop_attached.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "features/progression/progression_state.h"
#include "features/shops/shops_state.h"
#include "features/wiki/wiki_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/main_hud_state.h"

namespace {

using Phys = r6m::KeyEvent::Physical;

class DesktopInTheWorld : public r6test::LoginFlow {
 protected:
  // In the world on a desktop screen, with the options window's kit art.
  void Enter() {
    world.platform.desktopPoint = 1;
    player.level = 30;
    player.vid = 77;
    player.type = 6;
    EnterWorld(player, true, true);
    app->Frame();
    ASSERT_TRUE(app->snapshot.inGame);
    ASSERT_TRUE(app->hudState.touchControls.desktop);
  }
  void Escape() {
    r6m::KeyEvent e;
    e.physical = Phys::Escape;
    e.down = true;
    EXPECT_TRUE(app->OnKey(e));
  }
  // A frame that gathers what shows, Escape, then the frame whose dispatch
  // takes the click it queued on those boxes.
  void EscapeAndFrame() {
    now += 0.05;
    app->Frame();
    Escape();
    now += 0.05;
    app->Frame();
  }
  void AskQuestion(bool okOnly) {
    yes = no = 0;
    r6m::Ask(app->hudState.question, app->Context(r6app::kViewHud, now), U"¿Seguro?",
               [this] { ++yes; }, okOnly, [this] { ++no; });
    app->Frame();
    ASSERT_GT(app->hudState.question.buttons.yes.w, 0);
  }

  r6net::Entity player;
  int yes = 0, no = 0;
};

// Escape's table as it stands: the question's no box, else its yes box when
// it has one button; the text-input dialog's title bar (cancel); the options
// window's close or cancel box; with nothing drawn, the options menu opens.
TEST_F(DesktopInTheWorld, EscapeClicksTheTopmostListedBox) {
  Enter();
  r6app::Application& a = *app;
  r6app::OptionsView& o = a.settings.options;
  EscapeAndFrame();
  EXPECT_EQ(o.page, 1) << "nothing drawn: the menu opens";
  ASSERT_GT(a.screens.optionsButtons.cancel.w, 0);

  // A question with two buttons over the menu: no, and the menu stays.
  AskQuestion(false);
  EscapeAndFrame();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_EQ(o.page, 1);

  // A question with one button: its yes box.
  AskQuestion(true);
  EXPECT_EQ(a.hudState.question.buttons.no.w, 0);
  EscapeAndFrame();
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(a.hudState.question.view.open);

  // The text-input dialog with its typing line: cancelled, nothing handed on.
  std::vector<std::string> got;
  r6m::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
                   [&](const std::string& t) { got.push_back(t); }, U"12", false, 0);
  a.Frame();
  ASSERT_TRUE(a.hudState.typing.open);
  // A question over the dialog is answered first.
  AskQuestion(false);
  EscapeAndFrame();
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(a.hudState.textInput.view.open);
  EscapeAndFrame();
  EXPECT_FALSE(a.hudState.textInput.view.open);
  EXPECT_FALSE(a.hudState.typing.open);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(o.page, 1);

  // Then the menu's cancel box closes the options window.
  EscapeAndFrame();
  EXPECT_EQ(o.page, 0);
  a.Frame();
  EXPECT_EQ(a.screens.optionsButtons.cancel.w, 0);
  // A system page has a close box: it is the one clicked.
  o.page = 2;
  a.Frame();
  ASSERT_GT(a.screens.optionsButtons.close.w, 0);
  EscapeAndFrame();
  EXPECT_EQ(o.page, 0);
}

// The window's close box in the world opens the options menu; a second one
// keeps it open; the game menu is not touched.
TEST_F(DesktopInTheWorld, CloseBoxOpensTheOptionsMenu) {
  Enter();
  r6app::Application& a = *app;
  a.clientMode = true;
  EXPECT_FALSE(a.CloseAsked());
  EXPECT_EQ(a.settings.options.page, 1);
  EXPECT_EQ(a.hudState.gameMenu.open, 0);
  a.Frame();
  EXPECT_GT(a.screens.optionsButtons.cancel.w, 0) << "drawn in the next frame";
  EXPECT_FALSE(a.CloseAsked());
  EXPECT_EQ(a.settings.options.page, 1);
}

// Held keys turn and zoom the camera in the world frame; with Control, Q
// does not.
TEST_F(DesktopInTheWorld, CameraKeysTurnTheWorldCamera) {
  Enter();
  r6app::Application& a = *app;
  const auto hold = [&](Phys key, bool down) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = down;
    a.OnKey(e);
  };
  r6m::TouchControls& t = a.hudState.touchControls;
  hold(Phys::E, true);
  a.UpdateDesktop(0.1f);
  EXPECT_GT(t.dragDelta.x, 0);
  hold(Phys::E, false);
  t.dragDelta = {};
  hold(Phys::Control, true);
  hold(Phys::Q, true);
  a.UpdateDesktop(0.1f);
  EXPECT_EQ(t.dragDelta.x, 0);
  hold(Phys::Q, false);
  hold(Phys::Control, false);
  hold(Phys::F, true);
  const float zoom = t.zoom;
  a.UpdateDesktop(0.1f);
  EXPECT_GT(t.zoom, zoom) << "F moves the camera away";
  hold(Phys::F, false);
  // Off a desktop screen the keys do nothing here.
  t.desktop = false;
  t.zoom = 1;
  hold(Phys::R, true);
  a.UpdateDesktop(0.1f);
  EXPECT_EQ(t.zoom, 1);
}

// The typing line of a window that closed is let go, with one log line; the
// plain chat line stays; a whisper partner's line goes while no whisper
// window holds that partner.
TEST_F(DesktopInTheWorld, TypingLineOfAClosedWindowIsLetGo) {
  Enter();
  r6app::Application& a = *app;
  struct Case {
    const char* what;
    std::string target;
    std::function<void(bool)> open;  // opens or closes the window typed for
  };
  const Case cases[] = {
      {"trade", r6m::Purpose("gold"), [&](bool o) { a.items.exchange.active = o; }},
      {"wiki", r6m::Purpose("wiki"), [&](bool o) { a.wiki.view.open = o; }},
      {"report", r6m::Purpose("report"), [&](bool o) { a.progression.report.view.open = o; }},
      {"dialog", r6m::Purpose("password"),
       [&](bool o) { a.hudState.textInput.view.open = o; }},
  };
  for (const Case& c : cases) {
    a.OpenChat();
    a.hudState.typing.target = c.target;
    c.open(true);
    a.UpdateDesktop(0.016f);
    EXPECT_TRUE(a.hudState.typing.open) << c.what << ": its window is open";
    r6test::ClearRecentLog();
    c.open(false);
    a.UpdateDesktop(0.016f);
    EXPECT_FALSE(a.hudState.typing.open) << c.what;
    EXPECT_TRUE(r6test::Logged("keys: typing line of a closed window let go")) << c.what;
  }
  a.OpenChat();
  a.hudState.typing.target = "Bora";
  a.UpdateDesktop(0.016f);
  EXPECT_FALSE(a.hudState.typing.open) << "no whisper window holds Bora";
  a.OpenChat();
  a.hudState.typing.target.clear();
  a.UpdateDesktop(0.016f);
  EXPECT_TRUE(a.hudState.typing.open) << "the plain chat line stays";
  a.CloseChat();
}

// Enter on the wiki's search line hands its text over whole: letters past
// one code page (Polish, Turkish) stay what was typed.
TEST_F(DesktopInTheWorld, TheWikiSearchKeepsLettersOfEveryLanguageOnEnter) {
  Enter();
  r6app::Application& a = *app;
  for (const std::u32string& text : {std::u32string(U"espada"), std::u32string(U"łódź ş")}) {
    a.OpenChat();
    a.hudState.typing.target = r6m::Purpose("wiki");
    a.wiki.view.open = true;
    a.hudState.typing.text = text;
    r6m::KeyEvent e;
    e.special = r6m::KeyEvent::kEnter;
    e.down = true;
    a.OnKey(e);
    a.Frame();
    EXPECT_EQ(a.wiki.view.searchText, text);
  }
}

// A left press on open ground queues world presses; leaving the world for
// the selection, or a new stay, drops those not taken.
TEST_F(DesktopInTheWorld, WorldPressesWithinAStay) {
  Enter();
  r6app::Application& a = *app;
  r6m::TouchControls& t = a.hudState.touchControls;
  a.settings.mouse_left = 0;
  t.dragFinger = 0;
  t.dragLast = {300, 200};
  a.UpdateDesktop(0.016f);
  ASSERT_EQ(a.world.picking.worldPresses.size(), 1u);
  EXPECT_TRUE(a.world.picking.worldPresses[0].first);
  EXPECT_FALSE(a.world.picking.autoAttackMode);
  EXPECT_TRUE(a.world.desktop.pressHeld);
  a.Route({"EndWorldStay", ""});
  EXPECT_TRUE(a.world.picking.worldPresses.empty());
  a.UpdateDesktop(0.016f);
  a.Route({"StartWorldStay", ""});
  EXPECT_TRUE(a.world.picking.worldPresses.empty());
  // Carrying the inventory's selected item, the press is withheld.
  a.items.inventory.view.selected = 4;
  a.UpdateDesktop(0.016f);
  EXPECT_TRUE(a.world.picking.worldPresses.empty());
  t.dragFinger = -1;
  a.UpdateDesktop(0.016f);
  ASSERT_EQ(a.world.picking.worldPresses.size(), 1u);
  EXPECT_TRUE(a.world.picking.worldPresses[0].released);
}

// Each of the pointer's picks keeps a left press off the world while its
// window is open, and a right press drops it (the split count with it);
// the pick of a closed window does neither.
TEST_F(DesktopInTheWorld, APickHoldsTheWorldsPressAndARightPressDropsIt) {
  Enter();
  r6app::Application& a = *app;
  struct Case {
    const char* name;
    std::function<int32_t&(r6app::Application&)> pick;
    bool open;
  };
  const auto shop = [](r6app::Application& app) -> int32_t& {
    return app.shops.shop.view.selectedCell;
  };
  const auto storage = [](r6app::Application& app) -> int32_t& {
    return app.shops.specialStorage.view.selected;
  };
  const Case cases[] = {
      {"the shop's", shop, true},
      {"the special storage's", storage, true},
      {"the quick slot", [](r6app::Application& app) -> int32_t& {
         return app.hudState.held.pickedQuickSlot;
       }, true},
      {"the closed shop's", shop, false},
      {"the closed special storage's", storage, false},
  };
  r6m::TouchControls& t = a.hudState.touchControls;
  a.settings.mouse_left = 0;
  for (const Case& c : cases) {
    a.shops.shop.view.open = a.shops.specialStorage.view.open = c.open;
    a.items.inventory.pickCount = 2;
    c.pick(a) = 3;
    a.world.picking.worldPresses.clear();
    t.dragFinger = 0;
    t.dragLast = {300, 200};
    a.UpdateDesktop(0.016f);
    EXPECT_EQ(a.world.picking.worldPresses.empty(), c.open) << c.name;
    t.dragFinger = -1;
    a.UpdateDesktop(0.016f);
    a.world.picking.worldPresses.clear();
    r6m::PointerEvent right;
    right.kind = r6m::PointerEvent::kSecondaryDown;
    right.x = 300;
    right.y = 200;
    a.OnPointer(right);
    right.kind = r6m::PointerEvent::kSecondaryUp;
    a.OnPointer(right);
    EXPECT_EQ(c.pick(a), c.open ? -1 : 3) << c.name;
    EXPECT_EQ(a.items.inventory.pickCount, c.open ? 0 : 2) << c.name;
    c.pick(a) = -1;
  }
}

// What the pointer carries: the inventory's picked item with its height,
// then a carried quick slot; nothing off a desktop screen.
TEST_F(DesktopInTheWorld, CarriedPiece) {
  Enter();
  r6app::Application& a = *app;
  using Kind = r6app::AttachedPiece::Kind;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kNone);
  a.hudState.held.pickedQuickSlot = 5;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kQuick);
  EXPECT_EQ(r6app::CarriedPiece(a).slot, 5);
  // A picked cell without an item ends the search with nothing.
  a.items.inventory.view.open = true;
  a.items.inventory.view.selected = 3;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kNone);
  // While a finger drag shows the item, the quick slot is next.
  a.hudState.held.cellDragSource = 3;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kQuick);
  a.hudState.held.cellDragSource = -1;
  // The shop's picked cell, ahead of the special storage's: its cell's icon
  // and height; a cell the shop does not show ends the search with nothing.
  a.items.inventory.view.selected = -1;
  r6app::ShopView& shop = a.shops.shop.view;
  shop.open = true;
  shop.selectedCell = 7;
  a.shops.specialStorage.view.open = true;
  a.shops.specialStorage.view.selected = 4;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kNone);
  shop.known[7] = true;
  shop.cells[7].icon = "bow";
  shop.cells[7].height = 3;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kItem);
  EXPECT_EQ(r6app::CarriedPiece(a).icon, "bow");
  EXPECT_EQ(r6app::CarriedPiece(a).cells, 3);
  shop.open = false;
  // The special storage's selected item, by its record's height; none for
  // a selection whose cell is empty.
  a.tables.itemTable.items[12].icon = "ore";
  a.tables.itemTable.items[12].size = 2;
  a.snapshot.specialStorages[7][4].vnum = 12;
  r6app::SpecialStorageView& storage = a.shops.specialStorage.view;
  storage.open = true;
  storage.kind = 1;
  storage.selected = 5;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kNone);
  storage.selected = 4;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kItem);
  EXPECT_EQ(r6app::CarriedPiece(a).icon, "ore");
  EXPECT_EQ(r6app::CarriedPiece(a).cells, 2);
  storage.open = false;
  a.hudState.touchControls.desktop = false;
  EXPECT_EQ(r6app::CarriedPiece(a).kind, Kind::kNone);
}

// The carried things drawn glued to the pointer on the HUD's view: the
// picked bag item two cells high, then a quick slot carried off the bar.
TEST_F(DesktopInTheWorld, CarriedThingsAreDrawnAtThePointer) {
  const r6test::Bytes png = r6test::SolidPng(4, 4);
  world.platform.packed["icons/sword.png"] = std::string(png.begin(), png.end());
  world.platform.packed["icons/potion.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  r6m::ItemInfo sword;
  sword.icon = "sword";
  sword.size = 2;
  a.tables.itemTable.items[11] = sword;
  a.snapshot.inventory[3].vnum = 11;
  a.items.inventory.view.open = true;
  a.items.inventory.view.selected = 3;
  // A pointer at (50, 40) window pixels, in the HUD's pixels.
  a.hudState.pointer.lastPointer = {50, 40};
  const float x = 50 * float(a.gfx.hudWidth) / float(a.gfx.windowWidth);
  const float y = 40 * float(a.gfx.hudHeight) / float(a.gfx.windowHeight);
  const float s = a.hud.uiScale;
  r6gfx::frame();  // what the last frame left

  auto drawn = [&] {
    r6gfx::frame();
    const r6gfx::rec::Frame& frame = *r6gfx::rec::lastFrame();
    for (const r6gfx::rec::Draw& d : frame.draws) EXPECT_EQ(d.view, r6app::kViewHud);
    return r6test::QuadsOf(frame, a.hud, a.gfx.hud);
  };
  a.DrawDesktopAttached(player);
  std::vector<r6test::Quad> quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].picture, "sword");
  EXPECT_TRUE(r6test::BoxNear(quads[0].box, {x - 16 * s, y - 16 * s, 32 * s, 64 * s}));
  EXPECT_FLOAT_EQ(quads[0].alpha, 0.9f);

  // A quick slot off the bar, from the page's cells while the desktop's 32
  // are not all listed.
  a.items.inventory.view.open = false;
  a.hudState.held.pickedQuickSlot = 1;
  a.hudState.quickSlots.pageCells.assign(8, {});
  a.hudState.quickSlots.pageCells[1].icon = "potion";
  a.hudState.quickSlots.allCells.assign(31, {});
  a.DrawDesktopAttached(player);
  quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].picture, "potion");
  EXPECT_TRUE(r6test::BoxNear(quads[0].box, {x - 16 * s, y - 16 * s, 32 * s, 32 * s}));
}

// A picked cell of the learned support skill is drawn at the pointer as its
// cell's sprite, once the skill has a level; without one nothing is drawn.
TEST_F(DesktopInTheWorld, APickedSupportSkillIsDrawnAtThePointer) {
  const r6test::Bytes png = r6test::SolidPng(4, 4);
  world.platform.packed["ui/client/support.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.hud.classicSprites["skill/common/support/combo"] = {"support.png", 0.25f, 0, 0.5f, 1, 32, 32};
  r6m::CharacterWindow& w = a.mainHud.character;
  w.view.open = true;
  w.view.supports.resize(2);
  w.view.supports[1].icon = "skill/common/support/combo";
  w.state.supportNumbers = {1, r6m::kLearnedSupportSkill};
  w.view.selectedSkill = 101;
  a.snapshot.skillLevels.assign(r6m::kLearnedSupportSkill + 1, r6net::SkillLevel{});
  a.hudState.pointer.lastPointer = {50, 40};
  auto drawn = [&] {
    r6gfx::frame();
    a.DrawDesktopAttached(player);
    r6gfx::frame();
    return r6test::QuadsOf(*r6gfx::rec::lastFrame(), a.hud, a.gfx.hud);
  };
  EXPECT_TRUE(drawn().empty()) << "no level yet";
  a.snapshot.skillLevels[r6m::kLearnedSupportSkill].level = 1;
  const std::vector<r6test::Quad> quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  const float s = a.hud.uiScale;
  const float x = 50 * float(a.gfx.hudWidth) / float(a.gfx.windowWidth);
  const float y = 40 * float(a.gfx.hudHeight) / float(a.gfx.windowHeight);
  EXPECT_TRUE(r6test::BoxNear(quads[0].box, {x - 16 * s, y - 16 * s, 32 * s, 32 * s}));
  EXPECT_EQ(quads[0].picture, "support.png");
  EXPECT_FLOAT_EQ(quads[0].uv[0], 0.25f);
  EXPECT_FLOAT_EQ(quads[0].uv[2], 0.5f);
}

}  // namespace

namespace {

// A drawn quad or text batch of the HUD's view, by its vertices' extent.
struct Submitted {
  uint32_t index;
  bool text;
  r6m::Box box;
};

std::vector<Submitted> HudSubmissions(const r6m::HudShaders& shaders) {
  std::vector<Submitted> out;
  for (const r6gfx::rec::Draw* d : r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud)) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t v = 0; v < d->numVertices; ++v) {
      const float x = d->attribute(v, r6gfx::Attrib::Position, 0);
      const float y = d->attribute(v, r6gfx::Attrib::Position, 1);
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    out.push_back({d->submitIndex, d->program.idx == shaders.textProgram.idx,
                   r6m::Box{x0, y0, x1 - x0, y1 - y0}});
  }
  return out;
}

bool Overlap(const r6m::Box& a, const r6m::Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The minimap's lines under its circle (server, clock with the position,
// frame rate) come in its row, long before the inventory's: the inventory's
// panels drawn over that corner cover them.
TEST_F(DesktopInTheWorld, TheMinimapLinesLieUnderTheInventory) {
  std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
  for (const r6test::SpriteSize& s : std::vector<r6test::SpriteSize>{
           {"rework_inv/new_equipment_bg", 156, 180}, {"public/slot_base", 32, 32},
           {"minimap/minimap", 136, 137}, {"game/minimapa/dungeon_0", 30, 30},
           {"game/minimapa/biolog_0", 30, 30}}) {
    sprites.push_back(s);
  }
  world.platform.packed["ui/pc/sprites.txt"] = r6test::SpriteSheet(sprites);
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.Route({r6m::kRequestToggleInventory, ""});
  const r6m::MinimapView& map = a.mainHud.minimap.view;
  ASSERT_TRUE(FramesUntil([&] { return !map.fpsText.empty(); }));
  ASSERT_FALSE(map.connectionName.empty());
  ASSERT_FALSE(map.clockText.empty());
  const r6m::Box panel = a.items.inventory.buttons.panel;
  ASSERT_GT(panel.w, 0);

  const r6m::Box frame = a.mainHud.minimap.buttons.frame;
  const float below = 137 * a.hud.uiScale;  // under the circle's picture
  uint32_t lastLine = 0, firstPanel = UINT32_MAX;
  bool covered = false;
  for (const Submitted& s : HudSubmissions(a.gfx.hud)) {
    const bool line = s.text && s.box.y >= frame.y + below - 8 && s.box.x >= frame.x &&
                      s.box.x + s.box.w <= frame.x + frame.w;
    if (line) {
      lastLine = std::max(lastLine, s.index);
      covered = covered || Overlap(s.box, panel);
    }
    // The panel's background pieces, not the minimap's own pictures over it.
    const bool minimap = s.box.x >= frame.x && s.box.y >= frame.y &&
                         s.box.x + s.box.w <= frame.x + frame.w &&
                         s.box.y + s.box.h <= frame.y + frame.h;
    const bool background = !minimap && s.box.w * s.box.h >= 0.1f * panel.w * panel.h;
    if (!s.text && background && Overlap(s.box, panel)) firstPanel = std::min(firstPanel, s.index);
  }
  ASSERT_GT(lastLine, 0u) << "the lines are drawn";
  ASSERT_TRUE(covered) << "the inventory lies over the lines on this screen";
  EXPECT_LT(lastLine, firstPanel);
}

}  // namespace
