// Character selection's looks over the stage: the kit art on its 874 x 402
// design with slot cards and a details panel, and the classic board.
#include <algorithm>
#include <optional>
#include <string>

#include "app/screens/select_screen.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// Indexed by empire - 1, as is kFlags, so a caller must first make sure the empire is 1 to 3; 0
// has no picture.
constexpr const char* kPennants[3] = {"ui/hud/empire_pennant_red", "ui/hud/empire_pennant_yellow",
                                      "ui/hud/empire_pennant_blue"};
constexpr const char* kFlags[3] = {"intro/empire/empireflag_a", "intro/empire/empireflag_b",
                                   "intro/empire/empireflag_c"};
constexpr const char* kClassPictures[4] = {"select/name_warrior", "select/name_assassin",
                                           "select/name_vael", "select/name_shaman"};
// By the whole race, 0 to 7, while kClassPictures goes by race modulo 4. Entries r and r + 4 are
// the same class with the other suffix: 1 is "assassin_w" and 5 "assassin_m".
constexpr const char* kFaces[8] = {"warrior_m", "assassin_w", "vael_m", "shaman_w",
                                   "warrior_w", "assassin_m", "vael_w", "shaman_m"};

}  // namespace

// Positions are design units from the panel's corner, times `m`. The last row ends at 112 + 3 x 34
// + 28 = 242, so a panel must be at least that tall; selection's is 260. The texts are not flushed
// here, which is left to the caller.
void DrawKitStats(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& panel, float m,
                  const std::array<int, 4>& stats) {
  static constexpr const char* kIcons[4] = {"ui/hud/stat_icon_vit", "ui/hud/stat_icon_int",
                                            "ui/hud/stat_icon_str", "ui/hud/stat_icon_dex"};
  static constexpr const char32_t* kLabels[4] = {U"VIT", U"INT", U"STR", U"DEX"};
  const DesignPlace inside{panel.x, panel.y, m};
  hud.DrawPicture(view, shaders, "ui/hud/win_separator", inside.At(12, 100, 196, 4), 1);
  for (int k = 0; k < 4; ++k) {
    const float rowY = 112 + 34 * float(k);
    hud.DrawPicture(view, shaders, kIcons[k], inside.At(16, rowY + 4, 20, 20), 1);
    hud.Text(2, kLabels[k], panel.x + 42 * m, panel.y + (rowY + 14) * m, 0xF3D58A, false);
    const Box plate = inside.At(84, rowY, 120, 28);
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_value_plate"), plate, 0.125f, 0, 12 * m,
             plate.h / 2, 1);
    const std::u32string value = NumberText(stats[size_t(k)]);
    // Right-aligned: the text starts its own width plus 10 units before the plate's right edge, so
    // numbers of any length end at the same place.
    hud.Text(4, value, plate.x + plate.w - 10 * m - hud.Width(4, value), plate.y + plate.h / 2,
             0xFFF1D6, false);
  }
}

// Asks for the look on every frame and hands over to the desktop or kit drawing; the rest of the
// body is the classic board. That path does not clear `b` and relies on getting it empty, as
// DrawSelectScreen passes it. It has no slot cards or page buttons, so those boxes stay empty and
// the selection changes by the two arrows.
void DrawSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const SelectView& v, SelectButtons& b) {
  const Look look = ChooseLook(hud, {"selectcharacterwindow"}, "ui/hud/login_panel");
  if (look == Look::Desktop) {
    b = {};
    DrawPcSelect(hud, view, shaders, w, h, v, b);
    return;
  }
  if (look == Look::Kit) {
    b = {};
    DrawKitSelect(hud, view, shaders, w, h, v, b);
    return;
  }
  const float s = hud.uiScale;
  // Centred in height: at scale 2 in a window 1080 high the board's top is (1080 - 646) / 2 = 217.
  const Box board{40 * s, (h - 323 * s) / 2, 208 * s, 323 * s};
  hud.ClientBoard(view, shaders, board, false, true);
  const DesignPlace onBoard{board.x, board.y, s};
  if (v.empty) {
    hud.ClientText(hud.Tr(U"Este es un campo vacio."), board.x + 104 * s, board.y + 120 * s,
                   true, 0xFFFFFF);
  } else {
    hud.DrawSprite(view, shaders, kClassPictures[((v.job % 4) + 4) % 4], 24 * s,
                   board.y - 62 * s, 0.55f, 1);
    // Empire 0 has no flag, and the test also keeps the index within the table.
    if (v.empire >= 1 && v.empire <= 3) {
      const float fx = onBoard.X(21), fy = onBoard.Y(12);
      hud.DrawSprite(view, shaders, kFlags[v.empire - 1], fx, fy, 0.5f, 1);
    }
    struct Row {
      // One line of the board, in board units: the picture at x, y with the value centred on it. A
      // null `label` or `gauge` leaves that part out, and `gaugeY` and `points` are then not read.
      const char32_t* label;
      float labelY;
      const char* picture;
      float x, y;
      std::u32string value;
      const char* gauge;
      float gaugeY;
      int points;
    };
    // Whole hours, then the remaining minutes: 135 gives 2h 15m.
    const std::u32string played =
        NumberText(v.playMinutes / 60) + U"h " + NumberText(v.playMinutes % 60) + U"m";
    // The last four rows take the stats by position, so HP shows HT, SP shows IQ, and STR and DEX
    // show ST and DX. The gauge colours are those of kColors in the same order.
    const Row rows[] = {
        {nullptr, 0, "public/parameter_slot_03", 100, 12, hud.Tr(U"Reino ") + v.empireName,
         nullptr, 0, 0},
        {nullptr, 0, "public/parameter_slot_03", 100, 33,
         v.guild.empty() ? hud.Tr(U"Sin Gremio") : v.guild, nullptr, 0, 0},
        {U"Nombre", 63, "public/parameter_slot_05", 60, 61, v.name, nullptr, 0, 0},
        {U"Nivel", 89, "public/parameter_slot_05", 60, 87, NumberText(v.level), nullptr, 0, 0},
        {U"Tiempo de juego", 115, "public/parameter_slot_03", 100, 113, played, nullptr, 0, 0},
        {U"HP", 141, "public/parameter_slot_00", 151, 139, NumberText(v.stats[0]), "red", 145,
         v.stats[0]},
        {U"SP", 167, "public/parameter_slot_00", 151, 165, NumberText(v.stats[1]), "pink", 171,
         v.stats[1]},
        {U"STR", 193, "public/parameter_slot_00", 151, 191, NumberText(v.stats[2]), "purple", 197,
         v.stats[2]},
        {U"DEX", 219, "public/parameter_slot_00", 151, 217, NumberText(v.stats[3]), "blue", 223,
         v.stats[3]},
    };
    for (const Row& row : rows) {
      const float px = onBoard.X(row.x), py = onBoard.Y(row.y);
      const Box slot = hud.DrawSprite(view, shaders, row.picture, px, py, 1, 1);
      // The value is placed by the box the sprite returned, so without a width there is nothing to
      // centre it in.
      if (slot.w > 0)
        hud.ClientText(row.value, slot.x + slot.w / 2, slot.y + slot.h / 2, true, 0xFFFFFF);
      if (row.label) {
        const float lx = onBoard.X(17), ly = onBoard.Y(row.labelY + 7);
        hud.ClientText(hud.Tr(row.label), lx, ly, false, 0xFFFFFF);
      }
      if (row.gauge) {
        const float gx = onBoard.X(47), gy = onBoard.Y(row.gaugeY);
        // 90 points make a full gauge: 45 give 0.5.
        hud.ClientGauge(view, shaders, gx, gy, 100, float(row.points) / 90, row.gauge);
      }
    }
  }
  const float mx = onBoard.X(14), my = onBoard.Y(249);
  // One button with two meanings. Its box goes only to `create` or to `start`, and the other stays
  // empty, so the press list yields the action that the label shows.
  const Box main = hud.ClientButton(view, shaders, "public/xlarge_button", mx, my,
                                    hud.Tr(v.empty ? U"Crear" : U"Empezar"), !v.entering, false);
  (v.empty ? b.create : b.start) = main;
  const float ex = onBoard.X(14), ey = onBoard.Y(284);
  b.erase = hud.ClientButton(view, shaders, "public/large_button", ex, ey, hud.Tr(U"Borrar"),
                             false, false);
  const float cx0 = onBoard.X(105), cy0 = onBoard.Y(284);
  b.back = hud.ClientButton(view, shaders, "public/large_button", cx0, cy0, hud.Tr(U"Cerrar"),
                            !v.entering, false);

  // The middle of the room to the right of the board, which ends at 40 + 208 = 248 units. With w
  // 1000 and scale 1 it is 624. The stage's centre is moved by the same rule, so the arrows stand
  // beneath the figures.
  const float cx = (w + 248 * s) / 2, y = h - 36 * s;
  b.previous = hud.DrawSprite(view, shaders, "intro/select/dragon_left_button_01", cx - 125 * s, y,
                              0.75f, 1);
  b.next = hud.DrawSprite(view, shaders, "intro/select/dragon_right_button_01", cx + 5 * s, y,
                          0.75f, 1);
  if (!v.notice.empty()) hud.ClientText(v.notice, cx, y - 16 * s, true, 0xFF8080);
  hud.FlushText(view, shaders);
}

// Pictures and press boxes come from the same design places, so what is seen and what answers stay
// together when the window changes size. The four cards are pressable whether held or free.
void DrawKitSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const SelectView& v, SelectButtons& b) {
  const KitFrame f = KitFrameOf(w, h);
  const float m = f.k;
  const UnitPlace design = FramePlace(f);

  // Slot cards.
  for (int i = 0; i < 4; ++i) {
    const SelectView::Slot& slot = v.slots[size_t(i)];
    // Cards 64 high every 72 units leave a gap of 8: their tops are at 48, 120, 192 and 264, and
    // the last ends at 328.
    const Box card = design.At(46, 48 + 72 * float(i), 200, 64);
    b.slots[size_t(i)] = card;
    // The test for a free slot comes first, so a selected free slot still shows the empty card.
    hud.DrawPicture(view, shaders,
                    !slot.used    ? "ui/hud/select_card_empty"
                    : i == v.slot ? "ui/hud/select_card_selected"
                                  : "ui/hud/select_card",
                    card, 1);
    if (slot.used) {
      // The clamp keeps the index inside the eight faces; a job above 7 would show the last one.
      hud.DrawPicture(view, shaders,
                      std::string("ui/mobile/face_") + kFaces[std::clamp(slot.job, 0, 7)],
                      DesignBox(card.x, card.y, m, 13.5f, 13.5f, 37, 37), 1);
      hud.Text(2, slot.name, card.x + 65 * m, card.y + 22 * m, 0xFFF1D6, false);
      // Joined after the dot, the class name is no piece the font's look-up can find.
      hud.Text(4,
               hud.Tr(U"Nv. ") + NumberText(slot.level) + U" · " + AppText(slot.className),
               card.x + 65 * m, card.y + 44 * m, 0xE6CFA0, false);
      // The empire belongs to the account, so each held card gets the same pennant, and none when
      // it is 0.
      if (v.empire >= 1 && v.empire <= 3) {
        hud.DrawPicture(view, shaders, kPennants[v.empire - 1],
                        DesignBox(card.x, card.y, m, 165, 14, 14, 18), 1);
      }
    } else {
      hud.Text(2, hud.Tr(U"Crear personaje"), card.x + 65 * m, card.y + 32 * m, 0x9A8A6A, false);
    }
  }

  // Details of the selected slot.
  const Box panel = design.At(608, 70, 220, 260);
  hud.DrawPicture(view, shaders, "ui/hud/select_info_panel", panel, 1);
  const float mid = panel.x + panel.w / 2;
  if (v.empty) {
    hud.TextCentred(13, hud.Tr(U"Ranura libre"), mid, panel.y + 120 * m, 0xC9BC9C, false);
  } else {
    const std::u32string level = hud.Tr(U"Nv. ") + NumberText(v.level);
    const float nameW = hud.Width(2, v.name), gap = 8 * m;
    // Name and level are centred as one piece. With `m` 1 and widths of 60 and 30 the whole is 60
    // + 8 + 30 = 98, so the name starts 49 left of the middle.
    const float left = mid - (nameW + gap + hud.Width(4, level)) / 2;
    hud.Text(2, v.name, left, panel.y + 22 * m, 0xFFF1D6, false);
    hud.Text(4, level, left + nameW + gap, panel.y + 22 * m, 0xFFD25A, false);
    hud.Text(4, hud.Tr(U"Gremio: ") + (v.guild.empty() ? std::u32string(U"\u2014") : v.guild),
             panel.x + 16 * m, panel.y + 58 * m, 0xE6DCC4, false);
    // Whole hours only, unlike the classic board: 135 minutes show as 2.
    hud.Text(4, hud.Tr(U"Tiempo de juego: ") + NumberText(v.playMinutes / 60) + hud.Tr(U" h"),
             panel.x + 16 * m, panel.y + 80 * m, 0xE6DCC4, false);
    DrawKitStats(hud, view, shaders, panel, m, v.stats);
  }

  // The button row.
  const bool desktop = DesktopScreen();
  // Off the desktop the arrows sit higher than the main button's row, 272 against 330.
  float Y = 272, Y2 = 330;
  if (desktop) {
    // On the desktop all buttons share one row near the window's lower edge. With h 900, `m` 1.5
    // and `f.oy` 30 it is 600 - 30 - 70 = 500. The floor of 330 keeps the row below the cards,
    // which end at 328, and the details panel, which ends at 330.
    Y = std::max(h / m - f.oy - 70, 330.0f);
    Y2 = Y;
  }
  b.previous = design.At(279, Y, 56, 56);
  b.next = design.At(539, Y, 56, 56);
  // The picture is 48 units inside a box of 56, so the arrow answers 4 units beyond its picture on
  // each side.
  hud.DrawPicture(view, shaders, "ui/hud/btn_rotate_left",
                  DesignBox(b.previous.x, b.previous.y, m, 4, 4, 48, 48), 1);
  hud.DrawPicture(view, shaders, "ui/hud/btn_rotate_right",
                  DesignBox(b.next.x, b.next.y, m, 4, 4, 48, 48), 1);
  // 200 wide from 337, it fits between the arrows, which end at 335 and begin again at 539, when
  // all are in one row. While entering, only the picture changes; the box stays, and
  // DrawSelectScreen drops the presses.
  const Box main = design.At(337, Y2, 200, 56);
  hud.DrawPicture(view, shaders, v.entering ? "ui/hud/btn_start_pressed" : "ui/hud/btn_start", main,
                  1);
  hud.TextCentred(1, hud.Tr(v.empty ? U"Crear" : U"Iniciar"), main.x + main.w / 2,
                  main.y + 27 * m, 0xFFF1D6, false);
  (v.empty ? b.create : b.start) = main;
  b.back = design.At(46, Y2 + 10, 112, 40);
  hud.DrawPicture(view, shaders, "ui/hud/btn_back", b.back, 1);
  hud.TextCentred(2, hud.Tr(U"Volver"), b.back.x + b.back.w / 2, b.back.y + b.back.h / 2,
                  0xF3E6C4, false);
  // Given a box for a free slot too; PressSelect then ignores the press.
  b.erase = design.At(716, Y2 + 10, 112, 40);
  hud.DrawPicture(view, shaders, "ui/hud/btn_delete", b.erase, 1);
  hud.TextCentred(2, hud.Tr(U"Borrar"), b.erase.x + b.erase.w / 2, b.erase.y + b.erase.h / 2,
                  0xFF9A80, false);

  if (!v.notice.empty()) hud.TextCentred(13, v.notice, w / 2, 318 * m, 0xFF8080, false);
  hud.FlushText(view, shaders);
}

using namespace pc_select;

// Two ends of 16 units and a stretched middle; the least width of 48 leaves that middle at least
// 16. The fill keeps 12 units from either end. At scale 1 a box 100 wide has a middle of 68, and a
// fraction of 0.5 fills 0.5 x 76 = 38.
void PcGauge(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
             const std::string& colour, float fraction) {
  const float s = hud.uiScale, d = std::max(box.w, 48 * s);
  hud.DrawSpriteIn(view, shaders, "pattern/gauge_slot_left", Box{box.x, box.y, 16 * s, 7 * s}, 1);
  hud.DrawSpriteIn(view, shaders, "pattern/gauge_slot_center",
                   Box{box.x + 16 * s, box.y, d - 32 * s, 7 * s}, 1);
  hud.DrawSpriteIn(view, shaders, "pattern/gauge_slot_right",
                   Box{box.x + d - 16 * s, box.y, 16 * s, 7 * s}, 1);
  // At 0 there is nothing to fill, and a negative fraction would give a box of negative width.
  if (fraction > 0) {
    hud.DrawSpriteIn(view, shaders, "pattern/gauge_" + colour,
                     Box{box.x + 12 * s, box.y, fraction * (d - 24 * s), 7 * s}, 1);
  }
}

void PcPhaseTitle(Hud& hud, const Box& box, const std::u32string& text) {
  if (box.w <= 0 || text.empty()) return;
  // ClientText draws in whatever `clientFont` holds, so the old font is put back; otherwise the
  // texts after the title would change too. The early return comes before the switch and leaves
  // nothing to restore.
  const Hud::FontId font = hud.clientFont;
  hud.clientFont = 17;
  hud.ClientText(text, box.x + 18 * hud.uiScale, box.y + box.h / 2, false, 0xC8C8C8);
  hud.clientFont = font;
}

// With fewer than two pages the two button boxes are left as the caller passed them, so they have
// to come in empty.
void PcDescriptionPage(Hud& hud, const r6m::LayoutBoxes& boxes,
                       const std::vector<std::vector<std::u32string>>& pages, int page,
                       Box& pageBack, Box& pageForward) {
  if (!pages.empty()) {
    const float s = hud.uiScale;
    const Box text = BoxNamed(boxes, "text_board");
    // The page is limited here, where the number of pages is known: page 5 of three shows index 2.
    // The empty list is excluded before, since the clamp's upper bound would be -1.
    const size_t shown = size_t(std::clamp(page, 0, int(pages.size()) - 1));
    // Lines stand 16 units apart from 13 down, so the third is at 45.
    for (size_t i = 0; i < pages[shown].size(); ++i) {
      hud.ClientText(pages[shown][i], text.x + 7 * s, text.y + (13 + 16 * float(i)) * s, false,
                     0xFFFFFF);
    }
  }
  if (pages.size() >= 2) {
    pageBack = BoxNamed(boxes, "prev_button");
    pageForward = BoxNamed(boxes, "next_button");
  }
}

// Cuts the text at whichever mark comes next: "A[ENTER]B[WAIT]C" gives the page A, B and the page
// C. Empty text gives no pages; other text gives at least one, which may hold no lines, and a
// closing "[WAIT]" leaves an empty last page.
std::vector<std::vector<std::u32string>> JobPages(std::string text) {
  std::vector<std::vector<std::u32string>> pages;
  if (text.empty()) return pages;
  if (text.rfind("[DELAY", 0) == 0) {
    const size_t end = text.find(']');
    // Without its closing bracket the mark is not removed and stays as ordinary text.
    if (end != std::string::npos) text.erase(0, end + 1);
  }
  pages.emplace_back();
  std::string line;
  size_t at = 0;
  for (;;) {
    const size_t enter = text.find("[ENTER]", at), wait = text.find("[WAIT]", at);
    // npos is the largest size_t, so the minimum is the nearer mark, and npos only when neither is
    // left.
    const size_t next = std::min(enter, wait);
    line.append(text, at, next == std::string::npos ? std::string::npos : next - at);
    // Done after the cut, so the file may wrap a line anywhere except inside a mark, which would
    // then not be found.
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    if (next == std::string::npos) {
      if (!line.empty()) pages.back().push_back(DecodeUtf8(line));
      break;
    }
    if (next == wait) {
      // An empty line before "[WAIT]", as at the end of the text, is dropped, while "[ENTER]"
      // keeps one: two of them in a row make a blank line.
      if (!line.empty()) pages.back().push_back(DecodeUtf8(line));
      pages.emplace_back();
      // The length of "[WAIT]"; the other branch steps over the 7 characters of "[ENTER]".
      at = next + 6;
    } else {
      pages.back().push_back(DecodeUtf8(line));
      at = next + 7;
    }
    line.clear();
  }
  return pages;
}

// There is one remembered text for all callers, so two that asked in turn with different texts
// would split again on each call.
const std::vector<std::vector<std::u32string>>& LastJobPages(const std::string& text) {
  static std::string lastText;
  static std::vector<std::vector<std::u32string>> lastPages;
  // Empty at first, as JobPages of "" is.
  if (text != lastText) {
    // The pages come before the text: should the split throw, the two statics still belong
    // together.
    lastPages = JobPages(text);
    lastText = text;
  }
  return lastPages;
}

// The layout draws the fixed parts and returns its boxes by name. Names such as "EmpireName",
// "DiscFace" and the gauges are skipped in the layout because this code draws them itself
// afterwards, at those boxes. The press boxes are taken from the same result, so DrawLayout has to
// run before all that follows it.
void DrawPcSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const SelectView& v, SelectButtons& b) {
  static constexpr const char* kClassNames[4] = {"name_warrior", "name_assassin", "name_vael",
                                                 "name_shaman"};
  static constexpr const char* kEmpireFlags[3] = {"EmpireFlag_A", "EmpireFlag_B", "EmpireFlag_C"};
  const float s = hud.uiScale;
  // Held to 1..3, because empire - 1 indexes the flags and the colours below.
  const int empire = std::clamp(v.empire, 1, 3);
  // Unsigned, so that the masks below stay in range for a negative job too: -1 gives 3 with `& 3`
  // and 7 with `& 7`.
  const unsigned job = unsigned(v.job);
  // A lasting empty list, so the reference below has something to bind to when the slot is free.
  static const std::vector<std::vector<std::u32string>> kNoPages;
  const std::vector<std::vector<std::u32string>>& pages =
      v.empty ? kNoPages : LastJobPages(v.description);

  // The layout's sets follow from a few fields of the view, so they are
  // made again only when one of those changes, not on every frame.
  struct SetsKey {
    // Each value that the skipped and down sets depend on must be a field here. One left out would
    // leave the old sets in use until some other field changed.
    bool empty;
    unsigned job;
    int empire;
    unsigned used;  // a bit a used slot
    bool onePage;
    int downSlot;
    bool operator==(const SetsKey&) const = default;
  };
  SetsKey key{v.empty, job & 3, empire, 0, pages.size() < 2, -1};
  // Slots 0 and 2 held give 1 + 4 = 5.
  for (size_t j = 0; j < 4; ++j) key.used |= unsigned(v.slots[j].used) << j;
  // With a free slot selected it stays -1, and no slot button is shown pressed.
  if (v.slot >= 0 && v.slot < 4 && v.slots[size_t(v.slot)].used) key.downSlot = v.slot;
  static std::optional<SetsKey> builtFor;
  static LayoutState state;
  // `builtFor` holds nothing at first and so differs from any key, which makes the first call
  // build the sets.
  if (builtFor != key) {
    builtFor = key;
    // A fresh state, because the code below only adds names: those skipped for the former key
    // would otherwise stay hidden.
    state = LayoutState();
    for (const char* name : {"BackGround", "BackGround2", "BackGround3", "Shadow", "EmpireName",
                             "DiscFace", "name_wolf", "select_thinboard2/start_button"}) {
      state.skipped.insert(name);
    }
    for (unsigned c = 0; c < 4; ++c) {
      // A free slot skips all four class names, a held one all but its own.
      if (v.empty || c != (job & 3)) state.skipped.insert(kClassNames[c]);
    }
    for (int e = 1; e <= 3; ++e) {
      if (e != empire) state.skipped.insert(kEmpireFlags[e - 1]);
    }
    bool allUsed = true;
    // Index 4 lies past the view's four slots: its three names are skipped in any case, and it
    // does not count towards `allUsed`. For the others exactly one of the two buttons remains,
    // "CharacterSlot_" when held and "NoneButton_" when free.
    for (int j = 0; j <= 4; ++j) {
      const std::string n = std::to_string(j);
      state.skipped.insert("CharacterFace_" + n);
      const bool used = j < 4 && (key.used >> j & 1);
      allUsed = allUsed && (j == 4 || used);
      if (j == 4 || used) state.skipped.insert("NoneButton_" + n);
      if (!used) state.skipped.insert("CharacterSlot_" + n);
    }
    // With no slot left there is nothing to create in.
    if (allUsed) state.skipped.insert("create_button");
    if (v.empty) {
      for (const char* name : {"start_button", "delete_button", "prev_button", "next_button"}) {
        state.skipped.insert(name);
      }
    } else if (key.onePage) {
      state.skipped.insert("prev_button");
      state.skipped.insert("next_button");
    }
    for (const char* stat : kStats) state.skipped.insert(std::string(stat) + "_gauge");
    if (key.downSlot >= 0) state.down.insert("CharacterSlot_" + std::to_string(key.downSlot));
  }
  // Size and texts are no part of the key, so they are set on each frame. The size goes in without
  // the scale: 1920 pixels at scale 2 are 960.
  state.screen = {w / s, h / s};
  state.texts["raceName_Text"] = v.empty ? U"" : v.className;
  for (size_t i = 0; i < 4; ++i) {
    state.texts[std::string(kStats[i]) + "_value"] =
        v.empty ? U"" : DecodeUtf8(std::to_string(v.stats[i]));
  }
  const LayoutBoxes boxes = DrawLayout(hud, view, shaders, "selectcharacterwindow", 0, 0, state);

  PcPhaseTitle(hud, BoxNamed(boxes, "desc_phase"), v.account);
  const Box empireBox = BoxNamed(boxes, "EmpireName");
  hud.ClientText(v.empireName, empireBox.x, empireBox.y + 6 * s, true,
                 kEmpireColors[size_t(empire - 1)]);

  for (size_t j = 0; j < 4; ++j) {
    const SelectView::Slot& slot = v.slots[j];
    const std::string n = std::to_string(j);
    // Whichever of the two buttons is shown gives the slot its press box, so a free slot can be
    // selected as well.
    const Box box = BoxNamed(boxes, (slot.used ? "CharacterSlot_" : "NoneButton_") + n);
    b.slots[j] = box;
    if (!slot.used) continue;
    const Box face = BoxNamed(boxes, "CharacterFace_" + n);
    hud.DrawSprite(view, shaders,
                   std::string("intro/public_intro/face/face_") + kRaces[unsigned(slot.job) & 7] +
                       "_02",
                   face.x, face.y, 1, 1);
    hud.ClientText(hud.Tr(U"Lv. ") + DecodeUtf8(std::to_string(slot.level)), box.x + 108 * s,
                   box.y + 25 * s, false, 0xFFFFFF);
    // Right-aligned: the name ends 140 units from the slot's left edge whatever its length. The
    // selected slot differs by colour.
    hud.ClientText(slot.name, box.x + 140 * s - hud.Width(hud.clientFont, slot.name),
                   box.y + 9 * s, false, int(j) == v.slot ? 0xFF9959 : 0xDADADA);
  }
  b.create = BoxNamed(boxes, "create_button");
  // Emptied here for a free slot, as is `erase`, so that neither can be pressed without a
  // character.
  b.start = v.empty ? Box{} : BoxNamed(boxes, "start_button");
  b.erase = v.empty ? Box{} : BoxNamed(boxes, "delete_button");
  b.back = BoxNamed(boxes, "exit_button");

  if (!v.empty) {
    const float whole[4] = {0, 0, 1, 1};
    // The portrait goes by the whole race, `job & 7`, where the class name above went by `job &
    // 3`.
    hud.Image(view, shaders, hud.Icon(std::string("icon/face/") + kRaces[job & 7]),
              BoxNamed(boxes, "DiscFace"), whole, 1, false);
    PcDescriptionPage(hud, boxes, pages, v.page, b.pageBack, b.pageForward);
    for (size_t i = 0; i < 4; ++i) {
      // PcGauge takes the fraction as it is, so it is limited here: 120 points would be 1.33 and
      // run past the frame.
      PcGauge(hud, view, shaders, BoxNamed(boxes, std::string(kStats[i]) + "_gauge"), kColors[i],
              std::clamp(float(v.stats[i]) / 90, 0.0f, 1.0f));
    }
  }
  if (!v.notice.empty()) {
    // At least 280 units wide, and otherwise the text with 20 on each side: at scale 1 a text of
    // 300 makes a board of 340.
    const float bw = std::max(280 * s, hud.Width(hud.clientFont, v.notice) + 40 * s);
    const Box board{(w - bw) / 2, (h - 75 * s) / 2, bw, 75 * s};
    hud.ClientBoard(view, shaders, board, false, true);
    hud.ClientText(v.notice, board.x + bw / 2, board.y + board.h / 2, true, 0xFFFFFF);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
