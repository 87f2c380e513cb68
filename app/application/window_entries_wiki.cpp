// The wiki folder's entries in the window table: the wiki window, drawn by
// studio mode only (in the game its row closes it before the drawing), and
// the requests the folder carries out.
#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "app/application/calendar_inputs.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/request_routes.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "features/wiki/wiki_hooks.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "app/screens/studio_screen.h"
#include "features/items/inventory.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_item_card.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct WikiRecord { static auto& Of(auto& a) { return a.wiki; } };

WikiInputs WikiInputsOf(Application& a) {
  WikiInputs in;
  in.itemName = ItemNamer(a);
  in.mobName = MobNamer(a);
  in.calendarTexts = CalendarSourcesOf(a);
  in.calendarEntry = [sources = in.calendarTexts](const r6net::World::CalendarEvent& e) {
    r6m::CalendarEventEntry entry = r6m::CalendarEntry(e, sources);
    return std::pair{std::move(entry.title), std::move(entry.startLine)};
  };
  return in;
}

// Row 42: the wiki's update, then its open flag cleared, so the game never
// shows it; the drawing then leaves a fresh record.
void WikiRow(HudPass& p) {
  Application& a = p.app;
  WikiState& s = a.wiki;
  UpdateWiki(s, a.hudState.typing, p.c, WikiInputsOf(a));
  s.view.open = false;
  DrawWiki(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
}

void GatherWiki(A a, std::vector<const r6m::Box*>& boxes) { boxes = WikiPressList(a.wiki.buttons); }

void PressWikiBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  // The row's boxes were gathered from this frame's drawing.
  PressWiki(a.wiki, r6m::Typing(a.hudState), c, box, a.wiki.buttons.drawing);
}

// Studio mode stages the wiki: opened, updated and drawn on the studio's view,
// with the card of the sheet's item when its picture was pressed.
void DrawStudioWiki(M a, C c) {
  WikiState& s = a.wiki;
  s.view.open = true;
  UpdateWiki(s, a.hudState.typing, c, WikiInputsOf(a));
  DrawWiki(*c.hud, c.view, *c.shaders, c.width, c.height, s.view, s.buttons);
  DrawWikiItemCard(*c.hud, c.view, *c.shaders, c.width, c.height, s, ItemTooltipInputsOf(a), 0);
}

}  // namespace

std::vector<WindowEntry> WikiWindowEntries() {
  using Arg = const std::string&;
  return {
      {.key = r6m::kMenuWiki,
       .isOpen = [](A a) { return a.wiki.view.open; },
       .close = CallOn<WikiRecord, CloseWiki>,
       .hudRow = 42,
       .pressRow = PressRow::kWiki,
       .draw = {"DrawWiki", WikiRow},
       .gather = GatherWiki,
       .press = PressWikiBox,
       .routeOrder = 5,
       .areas = {{{69, ButtonBox<WikiRecord, &WikiButtons::window>, Covers::kInOrder}}},
       .keyedOrder = 9,
       .grip = PanelGrip<WikiRecord, &WikiButtons::window>,
       .list = {r6m::DragListId::kWikiPage, nullptr,
                [](M a, r6m::ListDrag& drag, const r6m::Box* held, r6m::HeldPoint finger,
                   r6m::HeldPoint start) { DragWiki(a.wiki, drag, held, finger.y, start.y); }},
       .desktopKey = r6m::KeyEvent::Physical::H,
       .fixedButton = r6m::FixedButton::kWiki,
       .requests = {{r6m::kRequestDrawStudioWiki, [](M a, C c, Arg) { DrawStudioWiki(a, c); }},
                    {r6m::kRequestWikiSearch,
                     [](M a, C, Arg text) {
                       // Enter on the search's typing line: the text stays the search.
                       a.wiki.view.searchText = r6m::DecodeUtf8(text);
                     }},
                    {kRequestOpenWikiSheet,
                     [](M a, C, Arg vnum) {
                       OpenWikiSheetFromOutside(a.wiki,
                                                uint32_t(std::strtoul(vnum.c_str(), nullptr, 10)));
                     }}},
       .wheel = {14, [](M a, const WheelPoint& p) { return WheelWikiOf(a.wiki, p.x, p.y, p.delta); }}},
  };
}

}  // namespace r6app
