// The atlas window's three looks (classic and compact on the desktop, touch
// elsewhere): the window, its title bar, the touch finder panel and bar, the
// classic frame and tools; every box is written here each frame.
#include <algorithm>
#include <cmath>

#include "features/atlas/atlas_draw_parts.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

using namespace atlas_draw;

// Works out the window in unscaled units, except x and y, which are screen pixels. The pen is used
// only for its scale and to look up a picture, so its corner need not be set yet.
Geometry Place(const r6m::FolderPen& p, AtlasLook look, const AtlasView& v, float W, float H) {
  Geometry g;
  const float m = p.s, w = v.pictureSize.x, h = v.pictureSize.y;
  // The button bar needs its picture and is never given to the compact look; 0 here also removes
  // its space from every sum below.
  g.kitBar = HasAtlasPicture(p, "button_scale_up_default") && look != AtlasLook::kCompact ? 28 : 0;
  g.side = v.finderOpen && look != AtlasLook::kClassic && look != AtlasLook::kCompact ? 214 : 0;
  // Written as !(w > 0) so that NaN is caught along with zero and negative sizes, before anything
  // divides by them.
  if (!(w > 0) || !(h > 0)) {
    g.f = 1;
  } else if (look == AtlasLook::kClassic) {
    // The longer side fills the 352-unit square: a 512 by 256 picture gets 0.6875 and becomes 352
    // by 176.
    g.f = 352 / std::max(w, h);
  } else {
    // The largest scale that fits the screen after borders, bar and panel, held to 1 to 3. With m
    // = 1, a 1280 by 720 screen, a 256 by 256 picture, side 214 and bar 28, width allows 4.07 and
    // height 2.52, so 2.52 wins.
    g.f = std::clamp(std::min((W / m - 23 - g.side) / w, (H / m - 46 - g.kitBar) / h), 1.0f, 3.0f);
    // Applied after the clamp, so a compact picture may shrink below 1: a 704-unit side gives 0.5.
    if (look == AtlasLook::kCompact) g.f = std::min(g.f, 352 / std::max(w, h));
  }
  g.mapW = w * g.f;
  g.mapH = h * g.f;
  if (look == AtlasLook::kClassic) {
    g.width = 378;
    g.height = 434;
  } else {
    g.width = g.mapW + 15 + g.side;
    // An open finder keeps at least 300 units of height even beside a low map.
    g.height = std::max(g.mapH, v.finderOpen ? 300.0f : 0.0f) + 38 + g.kitBar;
  }
  // A window larger than the screen keeps its top-left corner on it.
  const auto axis = [m](float position, float screen, float size) {
    const float room = std::max(screen - size * m, 0.0f);
    // A negative position means centred. On 800 pixels a 600-pixel window has room 200: position
    // 500 becomes 200 and -1 becomes 100.
    return std::clamp(position >= 0 ? position : (screen - size * m) / 2, 0.0f, room);
  };
  g.x = axis(v.position.x, W, g.width);
  g.y = axis(v.position.y, H, g.height);
  return g;
}

// Places the look's title buttons and leaves the others at their reset value, which DrawAtlas
// relies on when it trims the title bar. The touch button is measured from closeButton, so that
// box must be set first.
void TitleButtons(const r6m::FolderPen& p, AtlasLook look, const AtlasView& v, const Geometry& g,
                  AtlasButtons& b) {
  const float m = p.s;
  if (look == AtlasLook::kTouch) {
    const Box& close = b.closeButton;
    const float z = std::min(21 * m, close.h);
    b.finderButton = Box{close.x - 3 * m - z, close.y + (close.h - z) / 2, z, z};
    const std::string icon = v.finderOpen ? "button_shrink" : "button_expand";
    if (HasAtlasPicture(p, icon + "_default")) {
      p.Icon(p.Named(icon + (p.Over(b.finderButton) ? "_over" : "_default")), b.finderButton);
    } else {
      TextButton(p, b.finderButton, v.finderOpen ? U"«" : U"»");
    }
    return;
  }
  // Shared slot: the classic look puts the finder button here and the look button 23 units to its
  // left, while the compact look, having no finder button, puts its look button here.
  const Box finderPlace = p.At(8 + g.width - 15 - 45, 7, 22, 21);
  if (look == AtlasLook::kClassic) {
    b.finderButton = finderPlace;
    IconButton(p, v.finderOpen ? "title_hide" : "title_show", b.finderButton);
    b.compactLookButton = p.At(8 + g.width - 15 - 68, 7, 22, 21);
  } else {
    b.compactLookButton = finderPlace;
  }
  IconButton(p, "title_change", b.compactLookButton);
}

// Draws the finder beside the map and records its boxes. It hangs off mapBox's right edge, so
// mapBox must be placed first.
void TouchFinderPanel(const r6m::FolderPen& p, const AtlasView& v, const Geometry& g,
                      AtlasButtons& b) {
  const float m = p.s;
  const Box P{b.mapBox.x + b.mapBox.w + 4 * m, p.Y(30), (g.side - 8) * m, (g.height - 38) * m};
  p.hud.ClientBoard(p.view, p.shaders, P, true, true);
  const float right = P.x + P.w, bottom = P.y + P.h, middle = P.x + P.w / 2;
  p.CentredText(r6m::AppText(U"Buscador de personajes"), middle, P.y + 12 * m, 0xFFC700);
  b.regionPrevButton = Box{P.x + 6 * m, P.y + 28 * m, 20 * m, 20 * m};
  b.regionNextButton = Box{right - 26 * m, P.y + 28 * m, 20 * m, 20 * m};
  b.mapPrevButton = Box{P.x + 6 * m, P.y + 52 * m, 20 * m, 20 * m};
  b.mapNextButton = Box{right - 26 * m, P.y + 52 * m, 20 * m, 20 * m};
  TextButton(p, b.regionPrevButton, U"<");
  TextButton(p, b.regionNextButton, U">");
  TextButton(p, b.mapPrevButton, U"<");
  TextButton(p, b.mapNextButton, U">");
  p.CentredText(v.finderTitle, middle, P.y + 38 * m, 0xF2E7C8);
  p.CentredText(v.finderMapName, middle, P.y + 62 * m, 0xF2E7C8);
  // Two tabs with a 4-unit gap: in a 206-unit panel each is 95 wide, starting at 6 and 105.
  const float tabW = (P.w - 12 * m) / 2 - 2 * m;
  b.npcTabButton = Box{P.x + 6 * m, P.y + 74 * m, tabW, 22 * m};
  b.monsterTabButton = Box{P.x + 6 * m + (P.w - 12 * m) / 2 + 2 * m, P.y + 74 * m, tabW, 22 * m};
  Tab(p, b.npcTabButton, r6m::AppText(U"Personajes"), !v.monsterTab);
  Tab(p, b.monsterTabButton, r6m::AppText(U"Monstruos"), v.monsterTab);
  p.hud.FlushText(p.view, p.shaders);

  const float top = P.y + 102 * m;
  const float reserve = v.arrowShown ? 30 * m : 0;
  // Rows are 24 units apart. A 328-unit panel has 328 - 8 - 102 = 218 left, so 9 rows; the removal
  // button's 30 units cut that to 7. At least one row is kept however low the panel is.
  const int32_t n = std::max(int32_t(std::floor((bottom - 8 * m - reserve - top) / (24 * m))), 1);
  const int32_t count = int32_t(v.finderRows.size());
  // A list that does not fit gives up its last row to the scroll buttons, so 20 entries in 9
  // places show 8.
  const int32_t visible = n < count ? std::max(n - 1, 1) : n;
  // An outdated or excessive scroll is pulled back for drawing without changing the view: with 20
  // entries and 8 visible, 50 becomes 12.
  const int32_t first = std::clamp(v.finderScroll, 0, std::max(count - visible, 0));
  b.firstRow = first;
  b.visibleRows = visible;
  if (count == 0) {
    p.CentredText(
        r6m::AppText(v.monsterTab ? U"Sin monstruos en este mapa" : U"Sin personajes en este mapa"),
        middle, top + 12 * m, 0x9A9A9A);
  }
  for (int32_t i = 0; i < visible && first + i < count; ++i) {
    const AtlasView::FinderRow& r = v.finderRows[size_t(first + i)];
    const Box row{P.x + 4 * m, top + 24 * m * float(i), P.w - 8 * m, 22 * m};
    // Box i stands for finderRows[firstRow + i], so a reader of these boxes has to add firstRow.
    b.rowButtons.push_back(row);
    if (r.selected) {
      p.Fill(row, 3 * p.s, Paint{0x6A5020, 0.6f});
    } else if (p.Over(row)) {
      p.Fill(row, 3 * p.s, Paint{0x2A2A2A, 0.6f});
    }
    const float rowMiddle = row.y + row.h / 2;
    if (r.monster) {
      // For monsters the role picks the level's colour; for the rest it names the role picture
      // below.
      const uint32_t colour = r.role == 1 ? 0xFF9A40 : r.role == 2 ? 0x88DAF1 : 0xC8C8C8;
      p.CentredText(r.level < 1 ? U"-" : r6m::DecodeUtf8(std::to_string(r.level)), row.x + 12 * m,
                    rowMiddle, colour);
    } else {
      p.Icon(p.Named("role_" + std::to_string(r.role)),
             Box{row.x + 2 * m, row.y + 2 * m, 18 * m, 18 * m});
    }
    p.hud.Text(p.hud.clientFont, r.name, row.x + 26 * m, rowMiddle, r.selected ? 0xFFE9A0 : 0xE8E0CC,
               true);
    if (!r.monster) {
      // This square lies inside the row's own box, so a point on it is within both.
      const Box warp{row.x + row.w - row.h, row.y, row.h, row.h};
      p.Icon(p.Named(p.Over(warp) ? "npc_list_move_button_over" : "npc_list_move_button_default"),
             warp);
      // Monster rows add nothing here, so an index matches rowButtons only while no monster row
      // comes before it.
      b.warpButtons.push_back(warp);
    }
  }
  p.hud.FlushText(p.view, p.shaders);
  if (visible < count) {
    const float arrowY = bottom - 26 * m - reserve;
    // Each scroll button is placed only when there are rows to reach that way; otherwise its box
    // stays reset.
    if (first >= 1) {
      b.rowsUpButton = Box{middle - 26 * m, arrowY, 22 * m, 20 * m};
      // The empty label makes TextButton draw the frame alone, leaving the middle for the chevron.
      TextButton(p, b.rowsUpButton, U"");
      Chevron(p, b.rowsUpButton, true);
    }
    if (first + visible < count) {
      b.rowsDownButton = Box{middle + 4 * m, arrowY, 22 * m, 20 * m};
      TextButton(p, b.rowsDownButton, U"");
      Chevron(p, b.rowsDownButton, false);
    }
  }
  if (v.arrowShown) {
    b.removeArrowButton = Box{P.x + 6 * m, bottom - 30 * m, P.w - 12 * m, 22 * m};
    TextButton(p, b.removeArrowButton, r6m::AppText(U"Quitar flecha"));
  }
  p.hud.FlushText(p.view, p.shaders);
}

// Draws the bar above the map, in the height that kitBar reserved.
void TopBar(const r6m::FolderPen& p, const AtlasView& v, const Geometry& g, AtlasButtons& b) {
  const float m = p.s;
  const Box bar{b.mapBox.x, p.Y(30), g.mapW * m, 26 * m};
  p.Fill(bar, 2 * p.s, Paint{0x000000, 0.55f}, std::max(m, 1.0f), Paint{0x5A4A32, 1});
  if (!v.title.empty()) {
    p.hud.Text(p.hud.clientFont, v.title, bar.x + 8 * m, bar.y + bar.h / 2, 0xF2E7C8, true);
  }
  float cursor = bar.x + bar.w - 4 * m;
  // Fills from the right edge leftwards, 22 units for a button and 3 for the gap, so the boxes
  // start 26, 51, 76 and 101 units from that edge. The order of the calls below is therefore right
  // to left.
  const auto next = [&](Box& box) {
    cursor -= 22 * m;
    box = Box{cursor, bar.y + 2 * m, 22 * m, 22 * m};
    cursor -= 3 * m;
  };
  next(b.myLocationButton);
  Tool(p, "button_my_location", b.myLocationButton, false, false);
  next(b.zoomOutButton);
  // Dimming at a zoom limit only changes the picture; the box is still recorded.
  Tool(p, "button_scale_down", b.zoomOutButton, false, v.zoom <= 1);
  next(b.zoomInButton);
  Tool(p, "button_scale_up", b.zoomInButton, false, v.zoom >= kAtlasZoomMax);
  next(b.guildLandButton);
  Tool(p, "button_show_guild_land", b.guildLandButton, false, !v.showLands);
  p.hud.FlushText(p.view, p.shaders);
}

// Draws the fixed classic surroundings. It has to run before DrawMap, because the black square
// filled here would cover the picture.
void ClassicFrame(const r6m::FolderPen& p, const AtlasView& v, AtlasButtons& b) {
  r6m::Hud& hud = p.hud;
  // The border pattern from its own corner, the tool bar from its own.
  r6m::FolderPen frame = p;
  // A copied pen with a moved corner lets the pieces use the border's own coordinates, 358 by 390
  // units in all, while p stays on the window.
  frame.x = p.X(10);
  frame.y = p.Y(32);
  frame.SpriteIn("pattern/border_a_center", frame.At(16, 16, 326, 358));
  const struct {
    const char* name;
    float u, v, w, h;
  } edges[] = {{"pattern/border_a_top", 16, 0, 326, 16},
               {"pattern/border_a_bottom", 16, 374, 326, 16},
               {"pattern/border_a_left", 0, 16, 16, 358},
               {"pattern/border_a_right", 342, 16, 16, 358}};
  for (const auto& e : edges) frame.SpriteIn(e.name, frame.At(e.u, e.v, e.w, e.h));
  const struct {
    const char* name;
    float u, v;
  } corners[] = {{"pattern/border_a_left_top", 0, 0},
                 {"pattern/border_a_right_top", 342, 0},
                 {"pattern/border_a_left_bottom", 0, 374},
                 {"pattern/border_a_right_bottom", 342, 374}};
  for (const auto& c : corners) frame.Sprite(c.name, c.u, c.v);
  // The black shows beside a picture that is not square. The square starts at 67, just where the
  // tool bar ends (33 + 34), and DrawAtlas centres mapBox in the same square.
  p.Fill(p.At(13, 67, 352, 352), 0, Paint{0x000000, 1});
  r6m::FolderPen bar = p;
  bar.x = p.X(13);
  bar.y = p.Y(33);
  bar.Icon(bar.Named("tab_menu_1_atlas"), bar.At(0, 0, 352, 34));
  if (!v.title.empty()) hud.Text(hud.clientFont, v.title, bar.X(10), bar.Y(17), 0xF2E7C8, true);
  b.guildLandButton = bar.At(218, 5, 23, 23);
  b.dropInfoButton = bar.At(246, 5, 21, 23);
  b.zoomInButton = bar.At(271, 4, 25, 25);
  b.zoomOutButton = bar.At(297, 4, 25, 25);
  b.myLocationButton = bar.At(323, 4, 25, 25);
  Tool(p, "button_show_guild_land", b.guildLandButton, false, !v.showLands);
  Tool(p, "button_drop_item_info", b.dropInfoButton, v.dropInfoOpen, false);
  Tool(p, "button_scale_up", b.zoomInButton, false, v.zoom >= kAtlasZoomMax);
  Tool(p, "button_scale_down", b.zoomOutButton, false, v.zoom <= 1);
  Tool(p, "button_my_location", b.myLocationButton, false, false);
  hud.FlushText(p.view, p.shaders);
}

}  // namespace

// Draws the whole window and rebuilds b as it goes. The order matters: the close box and mapBox
// are inputs to the title buttons, panel and bar, and DrawMap receives b as const once those boxes
// are set.
void DrawAtlas(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
               const AtlasView& v, AtlasButtons& b, double now) {
  // Cleared before the open test, so a closed atlas does not keep the boxes of an earlier frame.
  b = AtlasButtons{};
  if (!v.open) return;
  const r6m::Look chosen = r6m::ChooseLook(hud, r6m::DesktopOrTouch());
  // A look other than desktop overrides compactLook, which counts on the desktop alone.
  const AtlasLook look = chosen != r6m::Look::Desktop ? AtlasLook::kTouch
                         : v.compactLook             ? AtlasLook::kCompact
                                                     : AtlasLook::kClassic;
  r6m::FolderPen p{{hud, view, shaders, 0, 0, hud.uiScale}, kAtlasPictures};
  const Geometry g = Place(p, look, v, W, H);
  // The window's size comes from its scale; from here on all is placed from its corner.
  p.x = g.x;
  p.y = g.y;
  b.window = p.At(0, 0, g.width, g.height);
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.closeButton =
      hud.ClientTitleBar(view, shaders, p.X(8), p.Y(7), g.width - 15, hud.Say("ZONE_MAP"));
  hud.FlushText(view, shaders);
  if (look == AtlasLook::kClassic) {
    // Centres the picture in the classic square: at 352 by 176 it starts 88 units lower, at 155.
    b.mapBox = p.At(13 + (352 - g.mapW) / 2, 67 + (352 - g.mapH) / 2, g.mapW, g.mapH);
  } else {
    b.mapBox = p.At(7, g.kitBar + 30, g.mapW, g.mapH);
  }
  TitleButtons(p, look, v, g, b);
  b.titleBar = p.At(8, 7, g.width - 15 - 20, 23);
  // The title bar box must stop short of the buttons, so it ends at the leftmost one placed;
  // unplaced ones have no width and are skipped. In the classic look at scale 1 and corner 0 it
  // would end at 351, but the look button at 303 cuts its width from 343 to 295.
  float firstButton = b.titleBar.x + b.titleBar.w;
  for (const Box* button : {&b.finderButton, &b.compactLookButton}) {
    if (button->w > 0) firstButton = std::min(firstButton, button->x);
  }
  b.titleBar.w = std::max(firstButton - b.titleBar.x, 0.0f);
  if (g.side > 0) TouchFinderPanel(p, v, g, b);
  // kitBar is 0 in the compact look, so this bar belongs to touch alone.
  if (look != AtlasLook::kClassic && g.kitBar > 0) TopBar(p, v, g, b);
  if (look == AtlasLook::kClassic) ClassicFrame(p, v, b);
  DrawMap(p, v, g, b, now);
  if (look == AtlasLook::kClassic) DrawAtlasSide(hud, view, shaders, W, H, v, b, g.x, g.y);
}


}  // namespace r6app
