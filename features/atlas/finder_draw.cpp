// The classic look's finder panel and monster panel beside the atlas, and
// the open drop-down list drawn last above both.
#include <algorithm>
#include <string>

#include "features/atlas/atlas_draw_parts.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace {

using namespace atlas_draw;

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x9A9A9A;

// The panel's corner: a stored place per axis, else the default, kept on screen.
AtlasPoint PanelCorner(AtlasPoint stored, AtlasPoint fallback, float w, float h, float screenW,
                       float screenH) {
  // A negative coordinate means no stored place, for that axis alone. A panel 286 wide stored at x
  // 700 on a screen 800 wide moves to 514; one wider than the screen goes to 0, as the inner max
  // keeps the clamp's bounds in order.
  const float x = stored.x >= 0 ? stored.x : fallback.x, y = stored.y >= 0 ? stored.y : fallback.y;
  return {std::clamp(x, 0.0f, std::max(screenW - w, 0.0f)),
          std::clamp(y, 0.0f, std::max(screenH - h, 0.0f))};
}

// Stretches the centre and four edges around a 16-unit margin, then puts the corners on top at
// their sprites' own size. A sprite that is not found is left out and the others still draw.
void Bordered(const r6m::FolderPen& p, float x, float y, float w, float h) {
  const float m = p.s, e = 16 * m;
  const auto piece = [&](const char* name, Box box) {
    if (p.hud.FindSprite(name)) p.hud.DrawSpriteIn(p.view, p.shaders, name, box, 1);
  };
  piece("pattern/border_a_center", Box{x + e, y + e, w - 2 * e, h - 2 * e});
  piece("pattern/border_a_top", Box{x + e, y, w - 2 * e, e});
  piece("pattern/border_a_bottom", Box{x + e, y + h - e, w - 2 * e, e});
  piece("pattern/border_a_left", Box{x, y + e, e, h - 2 * e});
  piece("pattern/border_a_right", Box{x + w - e, y + e, e, h - 2 * e});
  const struct {
    const char* name;
    bool right, bottom;
  } corners[] = {{"pattern/border_a_left_top", false, false},
                 {"pattern/border_a_right_top", true, false},
                 {"pattern/border_a_left_bottom", false, true},
                 {"pattern/border_a_right_bottom", true, true}};
  for (const auto& k : corners) {
    const r6m::HudSprite* sprite = p.hud.FindSprite(k.name);
    if (!sprite) continue;
    // Right and bottom corners are placed back from the far edge by their own size, so corner
    // sprites need not match the 16-unit margin.
    const float cw = sprite->w * m, ch = sprite->h * m;
    p.hud.DrawSpriteIn(p.view, p.shaders, k.name,
                       Box{k.right ? x + w - cw : x, k.bottom ? y + h - ch : y, cw, ch}, 1);
  }
}

// A list of the monster panel: 9 rows of 18 units from `s`, with its bar.
struct PanelList {
  // References into the caller's AtlasButtons: the drawing writes its boxes and first row straight
  // there, so one function serves both the monsters and the loot.
  std::vector<r6m::Box>& rows;
  int32_t& first;
  r6m::Box &up, &down, &box;
};
void MonsterList(const r6m::FolderPen& p, float a, float b,
                 const std::vector<std::u32string>& texts, const std::vector<bool>& selected,
                 int32_t scroll, PanelList out) {
  const float m = p.s;
  const int32_t c = int32_t(texts.size());
  // With 12 texts a scroll of 7 becomes 3, the last position that still fills all 9 rows.
  const int32_t first = std::clamp(scroll, 0, std::max(c - 9, 0));
  // Stored so that a press on row box j can be read as entry first + j.
  out.first = first;
  out.box = Box{a, b, 190 * m, 162 * m};
  for (int32_t j = 0; j < 9 && first + j < c; ++j) {
    const Box row{a + 6 * m, b + 18 * m * float(j), 162 * m, 18 * m};
    out.rows.push_back(row);
    // The selection may be shorter than the texts: the loot list passes none, and its rows all
    // count as not chosen.
    const bool chosen = size_t(first + j) < selected.size() && selected[size_t(first + j)];
    const char* icon = p.Over(row) ? "mob_drop_item_list_node_over"
                       : chosen    ? "mob_drop_item_list_node_down"
                                   : "mob_drop_item_list_node_default";
    p.Icon(p.Named(icon), row);
    p.CentredText(texts[size_t(first + j)], row.x + 81 * m, row.y + 9 * m, kWhite);
  }
  // Nine entries or fewer need no bar, and the test also keeps c - 9 from being 0 in the division.
  // With 12 entries and first = 3 the bar gets position 3 / 3 = 1 and a share of 9 / 12.
  if (c > 9) {
    p.hud.ClientScrollBar(p.view, p.shaders, a + 170 * m, b, 164, float(first) / float(c - 9),
                          9.0f / float(c), out.up, out.down);
  }
}

// Draws the panel and records each press box in the same pass, so what is seen and what can be
// pressed agree. The anchor is set only when one of the two drop-down fields is open.
Box FinderPanel(const r6m::FolderPen& p, const AtlasView& v, AtlasButtons& b, AtlasPoint pos,
                Box& anchor) {
  const float m = p.s;
  r6m::Hud& hud = p.hud;
  b.finderPanel = Box{pos.x, pos.y, 286 * m, 434 * m};
  hud.ClientBoard(p.view, p.shaders, b.finderPanel, false, true);
  b.closeFinderButton = hud.ClientTitleBar(p.view, p.shaders, pos.x + 8 * m, pos.y + 7 * m, 271,
                                           r6m::AppText(U"Buscador de personajes"));
  // Stops 24 units short of the 271-unit title bar, leaving out its right end.
  b.finderTitleBar = Box{pos.x + 8 * m, pos.y + 7 * m, 247 * m, 23 * m};
  const float ix = pos.x + 10 * m, iy = pos.y + 32 * m;
  Bordered(p, ix, iy, 266 * m, 390 * m);
  p.Icon(p.Named("tab_menu_2_npc_info"), Box{ix + 3 * m, iy + 63 * m, 260 * m, 22 * m});
  p.CentredText(r6m::AppText(U"Personajes"), ix + 133 * m, iy + 74 * m, kWhite);

  const int32_t c = int32_t(v.finderRows.size());
  // Clamped again here, since the touch path of UpdateFinder passes its scroll on as wished.
  const int32_t first = std::clamp(v.finderScroll, 0, std::max(c - 10, 0));
  b.firstRow = first;
  b.visibleRows = 10;
  b.npcListBox = Box{ix, iy + 86 * m, 266 * m, 304 * m};
  // The message waits for a chosen map; while a region is browsed mapIndex is -1 and the list is
  // just blank.
  if (c == 0 && v.mapIndex >= 0) {
    p.CentredText(r6m::AppText(U"Sin personajes en este mapa"), ix + 133 * m, iy + 110 * m, kGrey);
  }
  for (int32_t i = 0; i < 10 && first + i < c; ++i) {
    const AtlasView::FinderRow& r = v.finderRows[size_t(first + i)];
    // Rows are 26 high and 30 apart: row 2 starts at 88 + 60 = 148, and the tenth ends at 384,
    // inside the list box that ends at 390.
    const Box row{ix + 8 * m, iy + (88 + 30 * float(i)) * m, 235 * m, 26 * m};
    b.rowButtons.push_back(row);
    const bool hot = p.Over(row);
    if (r.selected) {
      // The chosen row's picture is 2 units taller than the row, while its press box keeps the
      // row's height.
      p.Icon(p.Named(hot ? "npc_list_node_down_over" : "npc_list_node_down"),
             Box{row.x, row.y, row.w, 28 * m});
    } else {
      p.Icon(p.Named(hot ? "npc_list_node_over" : "npc_list_node_default"), row);
    }
    // The role is held to 1 to 19 for the picture's name, so a role of 0 shows role_1.
    p.Icon(p.Named("role_" + std::to_string(std::clamp(r.role, 1, 19))),
           Box{row.x + 4 * m, row.y + 1 * m, 24 * m, 24 * m});
    p.CentredText(r.name, row.x + 110 * m, row.y + 13 * m, kWhite);
    // Lies inside the row's own box, so a point on it is in both. Warp and row boxes are appended
    // together and share an index.
    const Box warp{row.x + 207 * m, row.y + 1 * m, 24 * m, 24 * m};
    b.warpButtons.push_back(warp);
    IconButton(p, "npc_list_move_button", warp);
  }
  if (c > 10) {
    hud.ClientScrollBar(p.view, p.shaders, ix + 246 * m, iy + 86 * m, 299,
                        float(first) / float(c - 10), 10.0f / float(c), b.rowsUpButton,
                        b.rowsDownButton);
  }

  // Both drop-down fields run through one loop; the list number is the openDropDown value that
  // means this field is open.
  const struct {
    Box* box;
    float dy;
    const std::vector<std::u32string>* names;
    int32_t index, list;
    const char32_t* none;
  } fields[] = {{&b.regionDropButton, 12, &v.regionNames, v.regionIndex, 1, U"Seleccionar región"},
                {&b.mapDropButton, 35, &v.mapLabels, v.mapIndex, 2, U"Seleccionar mapa"}};
  for (const auto& f : fields) {
    *f.box = Box{ix + 11 * m, iy + f.dy * m, 244 * m, 18 * m};
    const Box& field = *f.box;
    p.Icon(p.Named("button_drop_down_bg_main"), field);
    // An index of -1 or one past the names shows the prompt instead of reading outside the list.
    const bool named = f.index >= 0 && size_t(f.index) < f.names->size();
    p.CentredText(named ? (*f.names)[size_t(f.index)] : r6m::AppText(f.none), field.x + 122 * m,
                  field.y + 9 * m, kWhite);
    const bool open = v.openDropDown == f.list;
    p.Icon(p.Named(open            ? "button_drop_down_arrow_down"
                   : p.Over(field) ? "button_drop_down_arrow_over"
                                   : "button_drop_down_arrow_default"),
           Box{field.x + 228 * m, field.y + 1 * m, 16 * m, 16 * m});
    if (open) anchor = field;
  }
  // Sends this panel's text out now, so that the monster panel or the open list drawn next can
  // cover it.
  hud.FlushText(p.view, p.shaders);
  return b.finderPanel;
}

// Has to run after FinderPanel when both show, because its last step empties finder boxes that
// FinderPanel recorded.
void MonsterPanel(const r6m::FolderPen& p, const AtlasView& v, AtlasButtons& b, AtlasPoint pos) {
  const float m = p.s;
  r6m::Hud& hud = p.hud;
  b.monsterPanel = Box{pos.x, pos.y, 210 * m, 430 * m};
  hud.ClientBoard(p.view, p.shaders, b.monsterPanel, false, true);
  b.monsterPanelCloseButton = hud.ClientTitleBar(p.view, p.shaders, pos.x + 8 * m, pos.y + 7 * m,
                                                 195, r6m::AppText(U"Compendio de monstruos"));
  b.monsterPanelTitleBar = Box{pos.x + 8 * m, pos.y + 7 * m, 171 * m, 23 * m};
  const float jx = pos.x + 10 * m, jy = pos.y + 32 * m;
  Bordered(p, jx, jy, 190 * m, 386 * m);
  p.Icon(p.Named("tab_menu_3_mob_info"), Box{jx + 3 * m, jy + 2 * m, 184 * m, 21 * m});
  p.CentredText(r6m::AppText(U"Monstruo"), jx + 95 * m, jy + 12.5f * m, kWhite);
  std::vector<std::u32string> names;
  std::vector<bool> chosen;
  for (const AtlasView::FinderRow& r : v.monsterRows) {
    names.push_back(r.name);
    chosen.push_back(r.selected);
  }
  MonsterList(p, jx, jy + 26 * m, names, chosen, v.monsterScroll,
              {b.monsterRowButtons, b.monsterFirstRow, b.monsterUpButton, b.monsterDownButton,
               b.monsterListBox});
  if (v.monsterRows.empty() && v.mapIndex >= 0) {
    p.CentredText(r6m::AppText(U"Sin monstruos en este mapa"), jx + 95 * m, jy + 50 * m, kGrey);
  }
  p.Icon(p.Named("tab_menu_4_drop_item_info"), Box{jx + 3 * m, jy + 192 * m, 184 * m, 22 * m});
  p.CentredText(r6m::AppText(U"Botines posibles"), jx + 95 * m, jy + 203 * m, kWhite);
  MonsterList(p, jx + 3 * m, jy + 217 * m, v.lootNames, {}, v.lootScroll,
              {b.lootRowButtons, b.lootFirstRow, b.lootUpButton, b.lootDownButton, b.lootListBox});
  hud.FlushText(p.view, p.shaders);

  // What of the finder panel lies under this one takes no press; its warp
  // boxes stay, the press list offering this panel before them.
  const auto overlaps = [&](const Box& box) {
    const Box& q = b.monsterPanel;
    // Strict comparisons: boxes that merely touch do not overlap. A finder row ends 253 units from
    // the finder's corner and this panel starts by default at 281, so rows lose their boxes only
    // when the panels are moved or pushed closer.
    return box.x < q.x + q.w && q.x < box.x + box.w && box.y < q.y + q.h && q.y < box.y + box.h;
  };
  for (Box& row : b.rowButtons) {
    // Emptied in place rather than erased, so the rows after it keep their index and still lead to
    // the right NPC.
    if (overlaps(row)) row = Box{};
  }
  for (Box* box : {&b.rowsUpButton, &b.rowsDownButton, &b.closeFinderButton, &b.finderTitleBar,
                   &b.regionDropButton, &b.mapDropButton}) {
    if (overlaps(*box)) *box = Box{};
  }
}

// Hangs the list under its field, whose box is the anchor, with the top edge 18 units down, the
// field's own height.
void DropDownList(const r6m::FolderPen& p, const AtlasView& v, AtlasButtons& b, const Box& anchor) {
  const float m = p.s;
  const std::vector<std::u32string>& entries = v.openDropDown == 1 ? v.regionNames : v.mapLabels;
  const int32_t c = int32_t(entries.size()), n = std::min(c, 10);
  // With 14 entries a scroll of 6 becomes 4, so the ten entries shown never run past the end.
  const int32_t first = std::clamp(v.dropDownScroll, 0, std::max(c - 10, 0));
  b.dropDownFirst = first;
  b.dropDownList = Box{anchor.x, anchor.y + 18 * m, 244 * m, float(n) * 16 * m};
  for (int32_t i = 0; i < n; ++i) {
    const Box entry{anchor.x, anchor.y + (18 + 16 * float(i)) * m, 244 * m, 16 * m};
    b.dropDownButtons.push_back(entry);
    // The ends get their own pictures: three entries use top, middle and bottom. A single entry
    // would be both ends at once and takes the middle one.
    const char* background = c == 1       ? "button_drop_down_bg_middle"
                             : i == 0     ? "button_drop_down_bg_top"
                             : i == n - 1 ? "button_drop_down_bg_bottom"
                                          : "button_drop_down_bg_middle";
    p.Icon(p.Named(background), entry);
    if (p.Over(entry)) {
      // In a list of more than 10 entries the highlight stops 17 units short of the right edge.
      p.Icon(p.Named("button_drop_down_bg_over"),
             Box{entry.x, entry.y + 1 * m, (c > 10 ? 227 : 244) * m, 14 * m});
    }
    p.CentredText(entries[size_t(first + i)], entry.x + 122 * m, entry.y + 8 * m, kWhite);
  }
  p.hud.FlushText(p.view, p.shaders);
}

}  // namespace

// Draws back to front: finder panel, monster panel, then the open list, which must come last to
// lie above both. The row, warp and list entry boxes are only appended here, so those vectors must
// arrive empty; leftovers would shift each index away from its row.
void DrawAtlasSide(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                   const AtlasView& v, AtlasButtons& b, float x, float y) {
  const r6m::FolderPen p{{hud, view, shaders, 0, 0, hud.uiScale}, kAtlasPictures};
  const float m = p.s;
  Box anchor;
  bool finderShown = false;
  AtlasPoint finder;
  if (v.finderOpen) {
    // The default place is 373 units right of the atlas corner, at the same height.
    finder = PanelCorner(v.finderPanelPos, {x + 373 * m, y}, 286 * m, 434 * m, w, h);
    FinderPanel(p, v, b, finder, anchor);
    finderShown = true;
  }
  if (v.dropInfoOpen) {
    // By default it starts 281 units from the finder's corner, overlapping the 286-unit panel by
    // 5; without the finder it takes the finder's default place.
    const AtlasPoint beside = finderShown ? AtlasPoint{finder.x + 281 * m, finder.y}
                                          : AtlasPoint{x + 373 * m, y};
    MonsterPanel(p, v, b, PanelCorner(v.monsterPanelPos, beside, 210 * m, 430 * m, w, h));
  }
  // The anchor has a width only if FinderPanel drew an open field in this pass, so a list left
  // open with the finder closed is not drawn.
  if ((v.openDropDown == 1 || v.openDropDown == 2) && anchor.w > 0) DropDownList(p, v, b, anchor);
}

}  // namespace r6app
