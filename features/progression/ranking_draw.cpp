// The ranking window's two looks: the desktop layout's board with twelve rows
// and the own row under them, and the kit's panel with medals and crowns.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "features/progression/ranking.h"
#include "app/hud/game_menu.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Indexed by the view's tab, 0 characters and 1 guilds, as is kTabIcons; the two must keep the
// same order.
constexpr std::array<const char32_t*, 2> kTabNames = {U"Personajes", U"Gremios"};
constexpr std::array<const char*, 2> kTabIcons = {"players", "guilds"};
// Entry 0 stands for no empire. Names and colours share the index EmpireIndex gives, so both
// tables must grow together with its clamp.
constexpr std::array<const char32_t*, 4> kEmpireName = {U"-", U"Valkosa", U"Derrin", U"Ortel"};
constexpr std::array<uint32_t, 4> kEmpireColor = {0xA0A0A0, 0xFF5A50, 0xFFD040, 0x5AA0FF};
// This table, kGlow and kMedals are indexed by rank - 1, so each use must first pass Podium, which
// admits only ranks 1 to 3.
constexpr std::array<uint32_t, 3> kRankColor = {0xFFD75A, 0xE4ECF8, 0xF0A860};
constexpr std::array<uint32_t, 3> kGlow = {0xFFC830, 0xD0D8E8, 0xD08840};
constexpr std::array<const char*, 3> kMedals = {"gold", "silver", "bronze"};
constexpr char kLayout[] = "rankingboardwindow";

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
float RoundHalfOut(float v) { return v < 0 ? -std::round(-v) : std::round(v); }
bool Podium(int32_t rank) { return rank >= 1 && rank <= 3; }
// The file may carry any empire within the parser's wide range, so it is clamped before indexing:
// -1 is shown as 0 and 7 as 3.
size_t EmpireIndex(int32_t empire) { return size_t(std::clamp(empire, 0, 3)); }

std::u32string RankText(int32_t rank) { return rank > 0 ? r6m::DecimalText(rank) : U"-"; }

// The corner of a w x h window centred on the screen, as the player moved it.
void Corner(const r6m::Hud& hud, float width, float height, float w, float h, float& x,
            float& y) {
  // A window 480 wide on a 1000 pixel screen starts at 260. One larger than the screen would start
  // at a negative place, so the default is held at 0 to keep its top left corner in view.
  x = hud.Moved(r6m::kMenuRanking, 0, std::max(RoundHalfOut((width - w) / 2), 0.0f));
  y = hud.Moved(r6m::kMenuRanking, 1, std::max(RoundHalfOut((height - h) / 2), 0.0f));
}

// An empty name means no picture and draws nothing, which is the case for entries without a flag
// and for an own row not found in the list.
void Picture(const r6m::DesignPen& p, const std::string& name, float u, float v, float w, float h,
             float alpha = 1) {
  if (!name.empty()) p.Icon(name, p.At(u, v, w, h), alpha);
}

// The box goes through At, which scales it, while the corner radius has to be scaled by hand; half
// the size makes the square a circle.
void Dot(const r6m::DesignPen& p, float u, float v, float size, int32_t empire) {
  p.Fill(p.At(u, v, size, size), size / 2 * p.s,
         r6m::Paint{kEmpireColor[EmpireIndex(empire)], 0.95f});
}

// Where a look puts a row's columns after the name, in its own units; the
// guild tab's level and record columns are centred, the character tab's
// detail is left-aligned.
struct RowColumns {
  float level, detail, dot, dotSize, empire, guild;  // character tab
  float guildLevel, points, record, guildDot, flag, flagGap, members;  // guild tab
};
// Both sets are filled by position, so a field added or moved in RowColumns shifts every value
// after it. The headings in DrawDesktop and DrawKit repeat these places as plain numbers (210 for
// the desktop level, 260 for the kit's), so a column and its heading have to move together.
constexpr RowColumns kDesktopColumns = {210, 232, 292, 6, 302, 356, 175, 215, 275, 318, 328, 18, 416};
constexpr RowColumns kKitColumns = {260, 300, 370, 8, 382, 440, 206, 256, 322, 374, 386, 20, 508};

// `y` is the middle of the row: texts take it as it is, while the dot is placed by its top edge
// and so goes up by half its size.
void CharacterColumns(const r6m::DesignPen& p, const RankingView::Row& e, float y,
                      const RowColumns& at) {
  p.Centred(e.level, at.level, y, 0xFFFFFF);
  p.Left(e.detail, at.detail, y, 0xD8C8A8);
  Dot(p, at.dot, y - at.dotSize / 2, at.dotSize, e.empire);
  p.Left(kEmpireName[EmpireIndex(e.empire)], at.empire, y, kEmpireColor[EmpireIndex(e.empire)]);
  if (e.guild.empty()) {
    p.Left(U"-", at.guild, y, 0x807060);
  } else {
    p.Left(e.guild, at.guild, y, 0xB8D0FF);
  }
}

void GuildColumns(const r6m::DesignPen& p, const RankingView::Row& e, float y,
                  const RowColumns& at) {
  p.Centred(e.level, at.guildLevel, y, 0xFFFFFF);
  p.Centred(e.detail, at.points, y, 0xFFCF6A);
  p.Centred(e.record, at.record, y, 0xD8C8A8);
  Dot(p, at.guildDot, y - at.dotSize / 2, at.dotSize, e.empire);
  // Without a flag the leader's name takes the flag's place: on the desktop it starts at 328
  // instead of 346. The name itself is in `guild`, where GuildRow put it.
  float leader = at.flag;
  if (!e.flag.empty()) {
    Picture(p, e.flag, at.flag, y - 6, 16, 12);
    leader = at.flag + at.flagGap;
  }
  p.Left(e.guild, leader, y, kEmpireColor[EmpireIndex(e.empire)]);
  p.Centred(e.members, at.members, y, 0xFFFFFF);
}

// One entry of the desktop look with its row middle at y.
void DesktopRow(const r6m::DesignPen& p, int32_t tab, const RankingView::Row& e, float y,
                bool own) {
  const bool podium = Podium(e.rank);
  // The player's own colour wins over a podium colour for the name, while the rank number beside
  // it keeps the podium colour.
  const uint32_t nameColour = own ? 0x9CFF8A : podium ? kRankColor[size_t(e.rank - 1)] : 0xF2E7C1;
  p.Centred(RankText(e.rank), 36, y, podium ? kRankColor[size_t(e.rank - 1)] : 0xD8C8A8);
  // UpdateRanking leaves rank 0 on an own row it did not find. Such a row holds nothing but a
  // name, so both tabs write the notice where the level would start and return before the empty
  // columns.
  const bool outside = own && e.rank <= 0;
  if (tab == 0) {
    Picture(p, e.face, 52, y - 8, 16, 16);
    Picture(p, e.flag, 72, y - 6, 16, 12);
    p.Left(e.name, 92, y, nameColour);
    if (outside) {
      p.Left(r6m::AppText(U"Fuera del top"), 210, y, 0xA89878);
      return;
    }
    CharacterColumns(p, e, y, kDesktopColumns);
    return;
  }
  p.Left(e.name, 56, y, nameColour);
  if (outside) {
    p.Left(r6m::AppText(U"Fuera del top"), 175, y, 0xA89878);
    return;
  }
  GuildColumns(p, e, y, kDesktopColumns);
}

void DrawDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const RankingView& v, RankingButtons& b) {
  const float S = hud.uiScale;
  float x0 = 0, y0 = 0;
  Corner(hud, width, height, 480 * S, 415 * S, x0, y0);
  r6m::LayoutState state;
  state.texts["board"] = hud.Say("WORLD_BOSS_RANKING_BUTTON");
  // The layout's own column headings are blanked before it is drawn, because the headings here
  // change with the tab and are written further down.
  for (const char* name : {"ColumnNameRank", "ColumnNamePlayer", "ColumnNameRecord",
                           "ColumnNameRecord2", "ColumnNameUpdateTime"}) {
    state.texts[name] = U"";
  }
  const r6m::LayoutBoxes boxes = r6m::DrawLayout(hud, view, shaders, kLayout, x0, y0, state);
  const r6m::DesignPen p{hud, view, shaders, x0, y0, S};
  const r6m::Box board = r6m::BoxNamed(boxes, "board");
  // If the layout yields no board box, the panel falls back to a fixed size, so presses and the
  // wheel still have an area to hit.
  b.panel = board.w > 0 ? board : p.At(0, 0, 480, 378);
  b.close = r6m::BoxNamed(boxes, "board.close");
  // Exactly twelve rows of 20 units; this height, the row height and the row count below have to
  // agree.
  b.list = p.At(20, 84, 419, 240);
  b.rowHeight = 20 * S;
  // UpdateRanking reads this before the next drawing. The first desktop drawing can therefore
  // still get nine rows, and the following one twelve.
  b.visibleRows = 12;
  b.charactersTab = hud.ClientButton(view, shaders, "public/large_button", p.X(17), p.Y(33),
                                     r6m::AppText(kTabNames[0]), true, v.tab == 0);
  b.guildsTab = hud.ClientButton(view, shaders, "public/large_button", p.X(109), p.Y(33),
                                 r6m::AppText(kTabNames[1]), true, v.tab == 1);
  if (!v.status.empty()) p.Right(v.status, 461, 43.5f, 0xA89878);
  const uint32_t head = 0xFFE3AD;
  p.Centred(hud.Say("WORLD_BOSS_RANK_RANK"), 36, 70.5f, head);
  if (v.tab == 0) {
    p.Left(hud.Say("WORLD_BOSS_RANK_NAME"), 92, 70.5f, head);
    p.Centred(r6m::AppText(U"Nivel"), 210, 70.5f, head);
    p.Left(r6m::AppText(U"Clase"), 232, 70.5f, head);
    p.Left(hud.Say("WORLD_BOSS_RANK_EMPIRE"), 292, 70.5f, head);
    p.Left(hud.Say("WORLD_BOSS_RANK_GUILD_NAME"), 356, 70.5f, head);
  } else {
    p.Left(hud.Say("WORLD_BOSS_RANK_GUILD_NAME"), 56, 70.5f, head);
    p.Centred(r6m::AppText(U"Nivel"), 175, 70.5f, head);
    p.Centred(hud.Say("BATTLE_FILED_RANK_POINT"), 215, 70.5f, head);
    p.Centred(U"V / E / D", 275, 70.5f, head);
    p.Left(r6m::AppText(U"L\u00EDder"), 318, 70.5f, head);
    p.Centred(hud.Say("GUILD_DRAGONLAIR_RANKING_MEMBER"), 416, 70.5f, head);
  }
  // Bounds the drawing to the board's twelve places, whatever number of rows the view holds.
  const size_t shown = std::min<size_t>(v.rows.size(), 12);
  // Rank and name must both match. An own row outside the list has rank 0 while file ranks start
  // at 1, so it highlights nothing.
  auto isOwn = [&](const RankingView::Row& e) {
    return v.hasOwn && e.rank == v.own.rank && e.name == v.own.name;
  };
  // Stripes get their own pass and are flushed before any row is drawn, so that they lie under the
  // pictures and texts. The own highlight replaces the alternate stripe.
  for (size_t j = 0; j < shown; ++j) {
    const r6m::Box stripe = p.At(21, 84 + 20 * float(j), 418, 20);
    if (isOwn(v.rows[j])) {
      hud.shapes.RoundRect(stripe, 0, r6m::Paint{0x60C040, 0.14f}, 0, r6m::Paint{0, 0});
    } else if (j % 2 == 1) {
      hud.shapes.RoundRect(stripe, 0, r6m::Paint{0xFFFFFF, 0.05f}, 0, r6m::Paint{0, 0});
    }
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t j = 0; j < shown; ++j) {
    // The row's middle is passed, not its top: row 0 sits at 94 and row 11 at 314.
    DesktopRow(p, v.tab, v.rows[j], 84 + 20 * float(j) + 10, isOwn(v.rows[j]));
  }
  if (v.rows.empty() && !v.status.empty()) p.Centred(v.status, 240, 204, 0xA89878);
  // With 20 entries scrolled by 4 the thumb stands at 4 / 8 = 0.5 and takes 12 / 20 = 0.6 of the
  // bar. The test also keeps the divisor above zero, and without a bar the two scroll boxes stay
  // empty.
  if (v.total > 12) {
    hud.ClientScrollBar(view, shaders, p.X(441), p.Y(82), 244,
                        float(v.scroll) / float(v.total - 12), 12.0f / float(v.total),
                        b.scrollUp, b.scrollDown);
  }
  // The own row has a fixed place under the list and stays there while the list scrolls, even if
  // the same entry is also visible above.
  if (v.hasOwn) DesktopRow(p, v.tab, v.own, 353.5f, true);
  hud.FlushText(view, shaders);
}

// `a` is the top of the 24 unit row, unlike DesktopRow, which takes the middle; `m` is the middle
// used for the texts. On the podium a medal takes the place of the rank number.
void KitRow(const r6m::FolderPen& p, int32_t tab, const RankingView::Row& e, float a) {
  const float m = a + 12;
  uint32_t nameColour = 0xF2E7C1;
  if (Podium(e.rank)) {
    p.Picture("rank/" + std::string(kMedals[size_t(e.rank - 1)]), p.At(18, a, 24, 24));
    nameColour = kRankColor[size_t(e.rank - 1)];
  } else {
    p.Centred(RankText(e.rank), 30, m, 0xD8C8A8);
  }
  if (tab == 0) {
    Picture(p, e.face, 46, a + 2, 20, 20);
    // The name moves left into the flag's place when there is none, at 70 instead of 90.
    float nameX = 70;
    if (!e.flag.empty()) {
      Picture(p, e.flag, 70, m - 6, 16, 12);
      nameX = 90;
    }
    p.Left(e.name, nameX, m, nameColour);
    // The crown starts nine units above the row and so reaches over its upper edge; it is drawn
    // after the face it overlaps.
    if (e.rank == 1) p.Picture("rank/crown", p.At(48, a - 9, 16, 16));
    CharacterColumns(p, e, m, kKitColumns);
    return;
  }
  p.Left(e.name, 56, m, nameColour);
  if (e.rank == 1) p.Picture("rank/crown", p.At(40, a - 9, 16, 16));
  GuildColumns(p, e, m, kKitColumns);
}

void DrawKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
             float height, const RankingView& v, RankingButtons& b) {
  const float ui = hud.uiScale;
  // Scales the 330 unit window to the screen height with 8 units to spare: 720 pixels at a scale
  // of 2 give (360 - 8) / 330, about 1.07. It grows to 1.3 at most, and not past 1 on a desktop
  // screen. The floor on `ui` avoids a division by zero.
  float k = std::min((height / std::max(ui, 0.01f) - 8) / 330, 1.3f);
  if (r6m::DesktopScreen() && k > 1) k = 1;
  const float S = ui * k;
  // The shared scale is replaced for the length of this drawing and put back on the last line; a
  // return added in between would leave the rest of the HUD at the wrong size.
  hud.uiScale = S;
  hud.clientFont = 11;
  float x0 = 0, y0 = 0;
  Corner(hud, width, height, 560 * S, 330 * S, x0, y0);
  const r6m::FolderPen p = r6m::KitPen(hud, view, shaders, x0, y0, S);
  b.panel = p.At(0, 0, 560, 330);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, p.X(8), p.Y(8), 545, r6m::AppText(U"Ranking"));
  for (int32_t t = 0; t < 2; ++t) {
    const bool on = t == v.tab;
    const float dx = 150 * float(t);
    const r6m::Box tab = p.At(14 + dx, 34, 140, 28);
    (t == 0 ? b.charactersTab : b.guildsTab) = tab;
    p.Picture(on ? "track/button_2" : "track/button_0", tab, 1, on ? 1 : 0.8f);
    p.Picture("rank/" + std::string(kTabIcons[size_t(t)]), p.At(20 + dx, 34, 28, 28), 1,
              on ? 1 : 0.7f);
    p.Centred(r6m::AppText(kTabNames[size_t(t)]), 98 + dx, 48, on ? 0xFFE8B0 : 0xC8B48C);
  }
  p.Picture("rank/trophy", p.At(514, 30, 34, 34));
  p.Centred(r6m::AppText(v.tab == 0 ? U"Top 20 personajes" : U"Top 20 gremios"), 446, 48,
            0xFFCF6A);
  b.list = p.At(10, 68, 540, 238);
  // The list box includes the 20 unit heading strip, so rows start at 88 and nine of them end at
  // 304, inside its lower edge at 306. `visibleRows` stays 0 here, which UpdateRanking takes as
  // nine.
  b.rowHeight = 24 * S;
  p.Picture("wiki/result_wall", b.list);
  p.Fill(b.list, 0, r6m::Paint{0x000000, 0.35f});
  p.Fill(p.At(10, 68, 540, 20), 0, r6m::Paint{0x3A2410, 0.85f});
  p.Fill(p.At(10, 87, 540, 1), 0, r6m::Paint{0xC8A060, 0.7f});
  for (size_t j = 0; j < v.rows.size(); ++j) {
    const float a = 88 + 24 * float(j);
    // The glow follows the entry's rank and not its place on screen, so it scrolls away with the
    // first three.
    const int32_t rank = v.rows[j].rank;
    if (Podium(rank)) {
      hud.shapes.RoundRect(p.At(12, a + 1, 536, 22), 3 * S,
                           r6m::Paint{kGlow[size_t(rank - 1)], 0.13f}, 0, r6m::Paint{0, 0});
    } else if (j % 2 == 1) {
      hud.shapes.RoundRect(p.At(12, a + 1, 536, 22), 3 * S, r6m::Paint{0xFFFFFF, 0.05f}, 0,
                           r6m::Paint{0, 0});
    }
  }
  // Puts the row backgrounds down before the headings and rows that must appear over them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  const uint32_t head = 0xC8B48C;
  p.Centred(U"#", 30, 78, head);
  if (v.tab == 0) {
    p.Left(r6m::AppText(U"Personaje"), 84, 78, head);
    p.Centred(r6m::AppText(U"Nivel"), 260, 78, head);
    p.Left(r6m::AppText(U"Clase"), 300, 78, head);
    p.Left(r6m::AppText(U"Reino"), 370, 78, head);
    p.Left(r6m::AppText(U"Gremio"), 440, 78, head);
  } else {
    p.Left(r6m::AppText(U"Gremio"), 56, 78, head);
    p.Centred(r6m::AppText(U"Nivel"), 206, 78, head);
    p.Centred(r6m::AppText(U"Puntos"), 256, 78, head);
    p.Centred(U"V / E / D", 322, 78, head);
    p.Left(r6m::AppText(U"L\u00EDder"), 374, 78, head);
    p.Centred(r6m::AppText(U"Miembros"), 508, 78, head);
  }
  for (size_t j = 0; j < v.rows.size(); ++j) KitRow(p, v.tab, v.rows[j], 88 + 24 * float(j));
  // With 9 of 20 entries visible the thumb is 214 * 9 / 20 = 96.3 units high; at the last scroll,
  // 11, it starts at 207.7 and ends at 304 with its track. The test also rules out a zero divisor
  // in both formulas.
  if (v.visible < v.total) {
    const float h = 214 * float(v.visible) / float(v.total);
    hud.shapes.RoundRect(p.At(542, 90, 5, 214), 2.5f * S, r6m::Paint{0x000000, 0.5f}, 0,
                         r6m::Paint{0, 0});
    const float top = 90 + (214 - h) * float(v.scroll) / float(v.total - v.visible);
    hud.shapes.RoundRect(p.At(542, top, 5, h), 2.5f * S, r6m::Paint{0xC8A060, 0.9f}, 0,
                         r6m::Paint{0, 0});
  }
  // The scroll thumb and its track were queued after the earlier flush and need this one.
  hud.shapes.Flush(view, shaders.shapesProgram);
  p.Centred(v.status, 280, 318, 0xA89878);
  hud.FlushText(view, shaders);
  hud.uiScale = ui;
}

}  // namespace

void DrawRanking(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const RankingView& v, RankingButtons& b) {
  // Cleared before the open test, so a closed window leaves no boxes behind and one look never
  // inherits the boxes or row count of the other.
  b = RankingButtons{};
  if (!v.open) return;
  // The choice is asked for with the same layout name DrawDesktop draws; any answer but Desktop
  // falls to the kit look.
  const r6m::Look look = r6m::ChooseLook(hud, {kLayout}, "");
  if (look == r6m::Look::Desktop) {
    DrawDesktop(hud, view, shaders, width, height, v, b);
  } else {
    DrawKit(hud, view, shaders, width, height, v, b);
  }
}

}  // namespace r6app
