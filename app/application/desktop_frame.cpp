// The desktop's work outside any one window: the frame step (typing line,
// window drags, camera keys, world presses), Escape on the topmost listed
// window, and what the pointer carries.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/desktop_attached.h"
#include "app/application/window_table.h"
#include "app/hud/attached_drawing.h"
#include "app/hud/hud_state.h"
#include "app/hud/item_cells.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "app/world/desktop_windows.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "features/items/items_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "features/wiki/wiki_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "ui/layouts/desktop_pointer.h"

namespace r6app {

namespace {

// Whether the window the typing line types for is still open.
bool TypingWindowOpen(const Application& a, const std::string& target) {
  if (target == r6m::Purpose("wiki")) return WikiOpen(a.wiki);
  if (target == r6m::Purpose("report")) return ReportOpen(a.progression);
  if (target == r6m::Purpose("gold")) return TradeGoldOpen(a.items);
  if (target == r6m::Purpose("password")) return a.hudState.textInput.view.open;
  // A whisper partner: kept while it is the whisper window's partner.
  return IsWhisperPartnerOf(a.social, target);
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
  DragDesktopWindow(d, t, k, FixedWindowList(*this));
  const r6m::HeldPresses& held = hudState.held;
  AppDragInputs drag;
  drag.pointer = hudState.pointer.lastPointer;
  drag.width = dw;
  drag.height = dh;
  drag.scale = hud.uiScale;
  drag.desktopDragStarted = held.desktopDrag.started;
  drag.cellDragSource = held.cellDragSource;
  DragAppWindow(d, t, k, KeyedWindowList(*this), drag, hud.dragOffsets);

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
  // The close box of the first listed window drawn, in the table's order;
  // the question box's no box comes before its yes box, so a question with
  // one button is answered yes.
  r6m::TouchControls& t = hudState.touchControls;
  const float iw = float(gfx.windowWidth), ih = float(gfx.windowHeight);
  const float dw = std::max(float(gfx.hudWidth), 1.0f), dh = std::max(float(gfx.hudHeight), 1.0f);
  for (const EscapeStep& step : EscapeList(*this)) {
    const r6m::Box* box = step.box;
    if (!box || !(box->w > 0)) continue;
    // The click takes the ordinary way: the touch controls record a press on
    // the box, which the next frame's dispatch hands to its window.
    t.Click((box->x + box->w / 2) * iw / dw, (box->y + box->h / 2) * ih / dh, clock());
    return;
  }
  // The special storage closes here first, then the dragon-soul window.
  if (EscapeSpecialStorage(shops)) return;
  if (EscapeDragonSoul(items, Context(kViewHud, clock()), hudState.question)) return;
  r6m::FlipOptionsMenu(settings.options);
  r6m::UiSound(tables.interfaceSounds, "click", settings.options.sound);
}

AttachedPiece CarriedPiece(Application& a) {
  AttachedPiece piece;
  if (!a.hudState.touchControls.desktop) return piece;
  const r6m::HeldPresses& held = a.hudState.held;
  // 1. A bag cell picked by the pointer, unless a finger drag shows it.
  // 2. The shop's picked cell. 3. The selected special-storage item while
  // its window is open. 4.-5. A picked storage or item-mall storage item.
  // Each window answers for itself; a pick ends the search.
  const r6m::WindowContext c = a.Context(kViewHud, a.clock());
  bool ends = false;
  std::string& icon = piece.icon;
  int32_t& cells = piece.cells;
  bool found = CarriedBagItemOf(a.items, c, held.cellDragSource, ends, icon, cells);
  if (!ends) found = CarriedShopItemOf(a.shops, ends, icon, cells);
  if (!ends) found = CarriedSpecialStorageItemOf(a.shops, c, ends, icon, cells);
  if (!ends) found = CarriedChestItemOf(a.items, c, ends, icon, cells);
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
