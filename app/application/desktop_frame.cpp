// The desktop's work outside any one window: the frame step (typing line,
// window drags, camera keys, world presses), Escape on the topmost listed
// window, and what the pointer carries.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/desktop_attached.h"
#include "app/hud/attached_drawing.h"
#include "app/hud/item_cells.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "app/world/desktop_windows.h"
#include "base/log.h"
#include "features/items/dragon_soul.h"
#include "features/items/inventory_cells.h"
#include "features/items/safebox.h"
#include "features/shops/special_storage.h"
#include "ui/layouts/desktop_pointer.h"

namespace r6app {

namespace {

// Whether the window the typing line types for is still open.
bool TypingWindowOpen(const Application& a, const std::string& target) {
  if (target == r6m::Purpose("wiki")) return a.screens.wikiView.open;
  if (target == r6m::Purpose("report")) return a.progression.report.open != 0 || a.screens.reportOpen;
  if (target == r6m::Purpose("gold")) return a.items.exchangeOpen != 0;
  if (target == r6m::Purpose("password")) return a.hudState.textInput.view.open;
  // A whisper partner: kept while it is the whisper window's partner.
  return IsWhisperPartner(a.social, target);
}

// The fixed windows in table order: options, inventory, shop, character,
// messenger, storage, trade, guild, whisper, dragon-soul refine, dragon soul,
// atlas, sash. The options window moves the corner of the page it shows;
// the windows not built yet have none.
std::vector<FixedWindow> FixedWindows(Application& a) {
  std::vector<FixedWindow> windows(13);
  r6app::OptionsView& options = a.settings.options;
  const size_t page = size_t(r6m::OptionsCornerPage(options));
  windows[0] = {a.screens.optionsButtons.window, &options.window_x[page], &options.window_y[page]};
  r6app::ShopWindow& shop = a.shops.shop;
  windows[2] = {shop.buttons.window, &shop.view.position[0], &shop.view.position[1]};
  r6m::CharacterWindow& character = a.mainHud.character;
  windows[3] = {character.buttons.window, &character.view.x, &character.view.y};
  MessengerView& messenger = a.social.community.view;
  windows[4] = {a.social.community.buttons.window, &messenger.savedPosition[0],
                &messenger.savedPosition[1]};
  windows[5] = {a.items.safeboxButtons.panel, &a.items.safebox.x, &a.items.safebox.y};
  windows[6] = {a.items.exchangeButtons.panel, &a.items.exchange.x, &a.items.exchange.y};
  windows[9] = {a.items.soulRefineButtons.panel, &a.items.soulRefine.x, &a.items.soulRefine.y};
  windows[10] = {a.items.dragonSoulButtons.panel, &a.items.dragonSoul.x, &a.items.dragonSoul.y};
  windows[12] = {a.items.sashButtons.panel, &a.items.sash.x, &a.items.sash.y};
  return windows;
}

// The keyed windows in table order; those not built yet are never drawn.
std::vector<KeyedWindow> KeyedWindows(const Application& a) {
  const bool calendar = a.atlas.calendar.open == 1;
  const ShopSearch& search = a.shops.search;
  const ItemMall& mall = a.shops.mall;
  const r6m::Box searchBox = search.view.open ? search.buttons.board : r6m::Box{};
  const r6m::Box mallBox = mall.view.open ? mall.buttons.window : r6m::Box{};
  const r6m::Box storageBox = a.shops.specialStorage.buttons.panel;
  const r6m::Box refineBox = a.items.refineButtons.panel;
  const r6m::Box attr67Box = a.items.attr67.buttons.panel;
  return {{"missions", {}},     {"ranking", {}},      {"zodiac", {}},       {"pet", {}},
          {"gemshop", a.shops.gem.buttons.panel},      {"battlepass", {}},   {"dungeons", {}},     {"biologist", {}},
          {"wiki", {}},         {"calendar", calendar ? a.atlas.calendarButtons.panel : r6m::Box{}},
          {"switchbot", a.items.switchbot.buttons.panel},    {"shopsearch", searchBox}, {"itemshop", mallBox},    {"okey", {}},
          {"catchking", {}},    {"autohunt", {}},     {"battlepassex", {}}, {"track", {}},
          {"storage", storageBox},      {"refine", refineBox}, {"attr67", attr67Box},     {"botadmin", {}},
          {"mercguild", {}},    {"petinfo", {}},      {"petfeed", {}},      {"pethatch", {}},
          {"musiclist", {}}};
}

}  // namespace

void Application::UpdateDesktop(float dt) {
  r6m::TouchControls& t = hudState.touchControls;
  if (!t.desktop) return;
  DesktopWindows& d = world.desktop;
  r6m::TypingLine& line = hudState.typing;
  if (line.open && !line.target.empty() && !TypingWindowOpen(*this, line.target)) {
    r6m::LogHidden(false, "keys: typing line of a closed window let go");
    CloseChat();
  }

  const float dw = float(gfx.hudWidth), dh = float(gfx.hudHeight);
  const DesktopScale k = ScaleOf(dw, dh, float(gfx.windowWidth), float(gfx.windowHeight));
  DragDesktopWindow(d, t, k, FixedWindows(*this));
  const r6m::HeldPresses& held = hudState.held;
  AppDragInputs drag;
  drag.pointer = hudState.pointer.lastPointer;
  drag.width = dw;
  drag.height = dh;
  drag.scale = hud.uiScale;
  drag.desktopDragStarted = held.desktopDrag.started;
  drag.cellDragSource = held.cellDragSource;
  DragAppWindow(d, t, k, KeyedWindows(*this), drag, hud.dragOffsets);

  TurnCameraByKeys(t, hudState.desktopKeys.held, settings.options.camera_sens, dt);
  // Option held labels every ground item on the desktop.
  const size_t option = size_t(r6m::KeyEvent::Physical::Option);
  world.groundItems.optionHeld = hudState.desktopKeys.held[option] != 0;

  WorldPressInputs in;
  in.mouseLeft = settings.mouse_left;
  in.carrying = r6m::AnyDesktopPick(Picks());
  in.cellDragSource = held.cellDragSource;
  in.desktopDragStarted = held.desktopDrag.started;
  in.chatOpen = line.open;
  in.chatTargetEmpty = line.target.empty();
  const WorldPressResult r = QueueWorldPress(d, world.picking.worldPresses, t, hudState.pointer, in);
  if (r.closeChat) CloseChat();
  if (r.setAutoAttack) world.picking.autoAttackMode = r.autoAttack;
}

void Application::CloseDesktopWindow() {
  // The close box of each listed window in order (HUD pixels); null where the
  // window is not built yet. The question box's no box comes before its yes
  // box, so a question with one button is answered yes.
  const r6m::Box* const rows[30] = {
      &hudState.question.buttons.no,         // question box
      &hudState.question.buttons.yes,        // a question with one button
      &hudState.textInput.buttons.titleBar,  // text-input dialog
      &items.refineButtons.titleClose,       // refining
      &items.mallButtons.titleClose,         // item-mall storage
      &items.safeboxButtons.titleClose,      // storage
      &items.exchangeButtons.close,          // trade
      &shops.shop.buttons.close,             // shop
      &items.cube.buttons.close,             // cube
      &items.sashButtons.close,              // sash
      nullptr,                               // fishing game
      nullptr,                               // music list
      nullptr,                               // automatic-skill settings
      nullptr,                               // pet
      nullptr,                               // report
      &hudState.gameMenu.buttons.close,      // game menu
      nullptr,                               // event calendar
      nullptr,                               // missions
      nullptr,                               // guild
      nullptr,                               // whisper
      &social.community.buttons.close,       // messenger
      &social.chatLogWindow.buttons.close,   // chat log
      nullptr,                               // atlas
      &screens.optionsButtons.close,         // options: its close box
      &screens.optionsButtons.cancel,        // options: its menu's cancel box
      &mainHud.character.buttons.detailsClose,  // character: its details panel
      &mainHud.character.buttons.close,         // character
      nullptr,                               // the inventory's costume window
      nullptr,                               // the inventory's belt panel
      nullptr,                               // inventory
  };
  r6m::TouchControls& t = hudState.touchControls;
  const float iw = float(gfx.windowWidth), ih = float(gfx.windowHeight);
  const float dw = std::max(float(gfx.hudWidth), 1.0f), dh = std::max(float(gfx.hudHeight), 1.0f);
  for (const r6m::Box* box : rows) {
    if (!box || !(box->w > 0)) continue;
    // The click takes the ordinary way: the touch controls record a press on
    // the box, which the next frame's dispatch hands to its window.
    t.Click((box->x + box->w / 2) * iw / dw, (box->y + box->h / 2) * ih / dh, clock());
    return;
  }
  // The special storage closes here first, then the dragon-soul window.
  if (std::exchange(shops.specialStorage.view.open, false)) return;
  if (items.dragonSoul.open) return ToggleDragonSoul(items, Context(kViewHud, clock()), hudState);
  r6m::FlipOptionsMenu(settings.options);
  r6m::UiSound(tables.interfaceSounds, "click", settings.options.sound);
}

AttachedPiece CarriedPiece(Application& a) {
  AttachedPiece piece;
  if (!a.hudState.touchControls.desktop) return piece;
  const r6m::HeldPresses& held = a.hudState.held;
  // 1. A bag cell picked by the pointer, unless a finger drag shows it.
  // 3. The selected special-storage item while its window is open. 2. The
  // shop carries nothing. 4.-5. A picked storage or item-mall storage item.
  // Each window answers for itself; a pick ends the search.
  const r6m::WindowContext c = a.Context(kViewHud, a.clock());
  bool ends = false;
  std::string& icon = piece.icon;
  int32_t& cells = piece.cells;
  bool found = CarriedBagItem(a.items, c, held.cellDragSource, ends, icon, cells);
  if (!ends) found = CarriedSpecialStorageItem(a.shops.specialStorage.view, c, ends, icon, cells);
  if (!ends) found = CarriedChestItem(a.items, c, ends, icon, cells);
  if (found) piece.kind = AttachedPiece::Kind::kItem;
  if (ends) return piece;
  // 6. A picked skill row shows its icon, or the grade's picture when the
  // icon has none.
  const r6m::CharacterView& character = a.mainHud.character.view;
  const int32_t i = a.mainHud.character.view.selectedSkill;
  if (character.open && i >= 0 && size_t(i) < character.skills.size()) {
    const r6m::CharacterView::Skill& row = character.skills[size_t(i)];
    piece.kind = AttachedPiece::Kind::kPicture;
    piece.picture = row.icon.texture != r6m::kNoPicture
                        ? row.icon
                        : row.grades[size_t(std::clamp(row.grade, 0, 2))];
    return piece;
  }
  // A picked support cell of the learned support skill shows its sprite.
  const std::vector<uint32_t>& supports = a.mainHud.character.state.supportNumbers;
  if (character.open && i >= 100 && size_t(i - 100) < supports.size() &&
      supports[size_t(i - 100)] == r6m::kLearnedSupportSkill) {
    const auto& levels = a.snapshot.skillLevels;
    if (r6m::kLearnedSupportSkill < levels.size() && levels[r6m::kLearnedSupportSkill].level >= 1 &&
        size_t(i - 100) < character.supports.size()) {
      r6m::ScreenImage image;
      if (a.hud.ClientPiece(character.supports[size_t(i - 100)].icon, image)) {
        piece.kind = AttachedPiece::Kind::kPicture;
        piece.picture = image;
      }
      return piece;
    }
  }
  // 7. A quick slot carried off the quick bar.
  if (held.pickedQuickSlot >= 0) {
    piece.kind = AttachedPiece::Kind::kQuick;
    piece.slot = held.pickedQuickSlot;
  }
  return piece;
}

void Application::DrawDesktopAttached(const r6net::Entity&) {
  const AttachedPiece piece = CarriedPiece(*this);
  const r6m::TouchControls::Point p = hudState.pointer.lastPointer;
  const r6m::RenderPoint r = r6m::PointerInRender(p.x, p.y, float(gfx.windowWidth),
                                                  float(gfx.windowHeight), float(gfx.hudWidth),
                                                  float(gfx.hudHeight));
  const r6m::AttachedAt at{kViewHud, &gfx.hud, r.x, r.y};
  switch (piece.kind) {
    case AttachedPiece::Kind::kItem: return r6m::DrawAttachedItem(hud, at, piece.icon, piece.cells);
    case AttachedPiece::Kind::kPicture: return r6m::DrawAttachedPicture(hud, at, piece.picture);
    case AttachedPiece::Kind::kQuick:
      return r6m::DrawAttachedQuick(hud, at, hudState.quickSlots, piece.slot);
    case AttachedPiece::Kind::kNone: return;
  }
}

}  // namespace r6app
