// The desktop cursor of the frame: the cursor that fits what lies under the
// pointer, shown after the screen's drawing in the last view of the frame.
#include "app/application/application.h"
#include "app/world/skill_use.h"
#include "app/hud/held_presses.h"
#include "base/platform.h"
#include "ui/layouts/desktop_cursor.h"
#include "ui/layouts/desktop_pointer.h"
#include "app/hud/hud_state.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "app/world/world_frame.h"

namespace r6app {

bool Application::PointerOverBox(const r6m::Box& box) const {
  const r6m::TouchControls::Point p = hudState.pointer.lastPointer;
  return r6m::PointerOverBox(box, p.x, p.y, float(gfx.windowWidth), float(gfx.windowHeight),
                             float(gfx.hudWidth), float(gfx.hudHeight));
}

void Application::DrawDesktopCursor() {
  const r6m::TouchControls::Point p = hudState.pointer.lastPointer;
  // Outside the window the cursor is the desktop's: nothing is said.
  if (!hudState.touchControls.desktop || p.x < 0) return;
  r6m::CursorScene scene;
  scene.inWorld = InWorld();
  if (scene.inWorld) {
    const r6m::Pointer& pointer = hudState.pointer;
    scene.rightHeld = pointer.rightDragActive;
    scene.mouseRight = settings.mouse_right;
    scene.rightTravel = pointer.rightDragDistance;
    scene.overChatStrip = PointerOverBox(ChatDragBar(social));
    scene.chatHeightDrag = hudState.held.lists[size_t(r6m::DragListId::kChatResize)].active;
    // The whisper window's grip comes with that window (PointerOverBox of
    // its box).
    const ShopCursorState shop = ShopCursorOf(shops);
    scene.shopOpen = shop.open;
    scene.shopBuy = shop.buying;
    scene.shopSell = shop.selling;
    scene.groundItemUnder = world.picking.hoverItemVid != 0;
    if (const r6net::Entity* entity = FindEntity(snapshot.entities, world.picking.hoverVid)) {
      scene.characterType = entity->type;
    }
  }
  const r6m::RenderPoint at =
      r6m::PointerInRender(p.x, p.y, float(gfx.windowWidth), float(gfx.windowHeight),
                           float(gfx.hudWidth), float(gfx.hudHeight));
  r6m::ShowDesktopCursor(desktopCursor, platform, hud, kViewScreen, gfx.hud,
                         r6m::ChooseCursor(scene), at.x, at.y);
}

}  // namespace r6app
