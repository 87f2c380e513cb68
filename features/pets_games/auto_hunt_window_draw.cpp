// The automatic hunt's window: the look choice, the kit look drawn with the
// widget kit's pictures, and the overlays over either look (a sub-panel,
// the picker or the value editor).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/pets_games/auto_hunt_window.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

using r6m::AutoHuntView;
using r6m::Box;

// Fonts are picked by number: 2 for titles and button captions, 4 for the other texts of the kit
// look.
constexpr int kHuntTitleFont = 2, kHuntKitFont = 4;
// In design units, not pixels. DrawAutoHunt also multiplies it by the scale to centre the window,
// so a row added at the bottom needs this raised.
constexpr float kHuntKitHeight = 392;
// The index is shared with v.toggles and b.toggleBoxes, so a reordered caption would label another
// switch.
constexpr const char32_t* kToggles[7] = {U"Atacar",       U"Alcance",        U"Pociones",
                                         U"Habilidades",  U"Resurrección",   U"Atacar sarnues",
                                         U"Recoger objetos"};
// In the order of v.editRanks and b.rankBoxes. The boss stands before level 5, so the index is not
// the level less one.
constexpr const char32_t* kRanks[7] = {U"Nivel 1", U"Nivel 2", U"Nivel 3",    U"Nivel 4",
                                       U"Jefe",    U"Nivel 5", U"Piedra Sarnu"};
// Maps the six rows of the kit look to toggle indices. Index 5 is left out, so in this look its
// hit box stays as the reset left it. Row 5 shows toggle 6.
constexpr int kHuntToggleRows[6] = {0, 1, 2, 3, 4, 6};

std::u32string HuntNumber(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// `enabled` changes only the look, with a weaker picture and a duller caption. The callers store
// the hit box either way, so a greyed button still has one and the press code has to check the
// state itself.
void HuntKitButton(const r6m::DesignPen& p, const Box& box, const std::u32string& caption,
               bool enabled) {
  p.hud.Nine(p.view, p.shaders, p.hud.Icon("ui/hud/win_button"), box, 0.14583333f, 0.3888889f,
             12 * p.s, -1, enabled ? 1 : 0.45f);
  p.hud.TextCentred(kHuntTitleFont, r6m::AppText(caption), box.x + box.w / 2, box.y + box.h / 2,
                    enabled ? 0xF3E6C4 : 0x8A7A5A, true);
}

void HuntSection(const r6m::DesignPen& p, const Box& box, const std::u32string& text) {
  p.Nine("ui/hud/char_section_header", box, 0.05f, 0, 12);
  p.hud.TextCentred(kHuntKitFont, r6m::AppText(text), box.x + box.w / 2, box.y + box.h / 2, 0xFFE8B0,
                    true);
}

// Twelve cells from row top `t`: frame, picture, count and value plate.
void HuntCellGrid(const r6m::DesignPen& p, const AutoHuntView& v, int first, float t,
              std::array<Box, 12>& boxes) {
  // `first` is the index in v.cells of the grid's first cell: 0 for the skills, kAutoHuntItemSlot
  // for the items. The boxes are numbered from 0 within the grid, not by that index.
  r6m::Hud& hud = p.hud;
  for (int i = 0; i < 12; ++i) {
    const AutoHuntView::Cell& cell = v.cells[size_t(first + i)];
    // Six columns 50 apart and two rows 66 apart; the integer division picks the row. With t = 68,
    // cell 8 is column 2 of row 1, so m = 114 and top = 134.
    const float m = 14 + 50 * float(i % 6), top = t + 66 * float(i / 6);
    // One hit box covers both the 40 high frame and the value plate, which ends at top + 61. Empty
    // cells get one too, so that they can be pressed.
    boxes[size_t(i)] = p.At(m, top, 46, 62);
    const Box frame = p.At(m + 3, top, 40, 40);
    p.Nine("ui/hud/win_cell_selected", frame, 0.25f, 0.25f, 8);
    const Box inside{frame.x + 4 * p.s, frame.y + 4 * p.s, 32 * p.s, 32 * p.s};
    // Skills carry a ready picture in `image`, while items name an icon and have a count. An item
    // without an icon name shows neither picture nor count, but its value below is still written.
    if (cell.present && first == 0) {
      if (cell.image.texture != r6m::kNoPicture) {
        hud.Image(p.view, p.shaders, cell.image, inside, r6m::kWholePicture, 1, false);
      }
    } else if (cell.present && !cell.icon.empty()) {
      // An item that has run out keeps its place in the grid, dimmed to 0.35 and with its count
      // still shown.
      p.Icon(cell.icon, inside, cell.count <= 0 ? 0.35f : 1);
      const std::u32string count = HuntNumber(cell.count);
      // Text starts at its left edge, so the measured width is taken off to end the count 4 units
      // inside the frame, however many digits it has.
      hud.Text(kHuntKitFont, count, frame.x + frame.w - 4 * p.s - hud.Width(kHuntKitFont, count),
               frame.y + frame.h - 8 * p.s, 0xFFF1D6, true);
    }
    const Box plate = p.At(m + 1, top + 43, 44, 18);
    p.Nine("ui/hud/win_value_plate", plate, 0.125f, 0, 6);
    if (cell.present) {
      // For a potion the value is a percentage of life or mana, for the rest an interval in
      // seconds. HuntValueEditor makes the same choice from `potion`.
      hud.TextCentred(kHuntKitFont, HuntNumber(cell.value) + (cell.potion ? U"%" : U"s"),
                      plate.x + plate.w / 2, plate.y + plate.h / 2, 0xFFF1D6, true);
    }
  }
}

void HuntKitLook(const r6m::DesignPen& p, float w, const AutoHuntView& v, AutoHuntButtons& b) {
  r6m::Hud& hud = p.hud;
  // Positions here are design units from the window's corner, and p.At turns them into the screen
  // boxes that are both drawn and kept in `b` for the presses.
  b.panel = p.At(0, 0, w, kHuntKitHeight);
  p.Nine("ui/hud/win_panel", b.panel, 0.25f, 0.25f, 16);
  const Box title = p.At(4, 4, w - 8, 32);
  p.Nine("ui/hud/win_title_bar", title, 1.0f / 6, 0, 16);
  hud.TextCentred(kHuntTitleFont, r6m::AppText(U"Autocaza"), title.x + title.w / 2,
                  title.y + title.h / 2, 0xFFF1D6, true);
  // The hit box is 40 wide and the picture only 28, with a margin of 6 on each side, so the cross
  // is easier to hit.
  b.close = p.At(w - 42, 0, 40, 40);
  p.Icon("ui/hud/win_close", p.At(w - 36, 6, 28, 28));
  HuntSection(p, p.At(12, 42, 300, 22), U"Habilidades");
  HuntCellGrid(p, v, 0, 68, b.skillCells);
  HuntSection(p, p.At(12, 204, 300, 22), U"Pociones");
  // The second grid starts at 230 and its last plate ends at 357, inside the 392 high panel. A
  // third row in either grid would not fit.
  HuntCellGrid(p, v, r6m::kAutoHuntItemSlot, 230, b.itemCells);
  HuntSection(p, p.At(326, 42, w - 338, 22), U"Ajustes");
  for (int r = 0; r < 6; ++r) {
    const int i = kHuntToggleRows[r];
    const float top = 68 + 32 * float(r);
    // The first two rows are 26 shorter to leave room for the opener. With w = 620 they end at 582
    // and the opener starts at 586, while the other rows run on to 608.
    const Box row = p.At(326, top, w - 338 - (i <= 1 ? 26 : 0), 29);
    b.toggleBoxes[size_t(i)] = row;
    if (i <= 1) {
      const Box opener = p.At(w - 34, top, 22, 29);
      (i == 0 ? b.targetsButton : b.rangeButton) = opener;
      // Sub-panels are numbered from 1 and 0 matches neither row, so toggle 0 goes with panel 1
      // (targets) and toggle 1 with panel 2 (range).
      const bool shown = v.openPanel == i + 1;
      p.Icon(std::string("ui/auto_hunting/option_window_open_button_") + (shown ? "03" : "01"),
             p.At(w - 30, top + 3, 14, 23));
    }
    p.Nine("ui/hud/win_value_plate", row, 0.125f, 0, 10);
    hud.Text(kHuntKitFont, r6m::AppText(kToggles[i]), row.x + 10 * p.s, row.y + row.h / 2, 0xF3E6C4,
             true);
    // The state is translated before it is measured, since its right alignment depends on the
    // width of the final word.
    const std::u32string state = r6m::AppText(v.toggles[i] ? U"Encendido" : U"Apagado");
    hud.Text(kHuntKitFont, state, row.x + row.w - 10 * p.s - hud.Width(kHuntKitFont, state),
             row.y + row.h / 2, v.toggles[i] ? 0x9CFF8A : 0xFF9A7A, true);
  }
  if (v.premium) {
    hud.Text(kHuntKitFont, r6m::AppText(U"Premium: ") + v.premiumLeft, p.X(328), p.Y(296), 0x9CFF8A,
             true);
  } else {
    hud.Text(kHuntKitFont, r6m::AppText(U"Necesitas Autocaza (tienda de ítems)"), p.X(328), p.Y(296),
             0xFF9A7A, true);
  }
  // A message takes the place of the plain running or stopped text. The colour still follows
  // v.hunting, so the state can be read in both cases.
  if (!v.message.empty()) {
    hud.Text(kHuntKitFont, v.message, p.X(328), p.Y(318), v.hunting ? 0x9CFF8A : 0xC9B48A, true);
  } else {
    hud.Text(kHuntKitFont, r6m::AppText(v.hunting ? U"Cazando..." : U"Detenida"), p.X(328), p.Y(318),
             v.hunting ? 0x9CFF8A : 0xC9B48A, true);
  }
  // The 350 is the left edge 326, two gaps of 6 and a right margin of 12. With w = 620 a button is
  // 90 wide; they start at 326, 422 and 518, and the last ends at 608.
  const float bw = (w - 350) / 3;
  b.save = p.At(326, 340, bw, 36);
  b.start = p.At(332 + bw, 340, bw, 36);
  b.stop = p.At(338 + 2 * bw, 340, bw, 36);
  HuntKitButton(p, b.save, U"Guardar", true);
  // Start and stop are never both lit: start needs premium time and no hunt running, stop needs a
  // running hunt.
  HuntKitButton(p, b.start, U"Empezar", v.premium && !v.hunting);
  HuntKitButton(p, b.stop, U"Detener", v.hunting);
  // Sends out the window's own texts before DrawAutoHunt goes on to put an overlay over them.
  hud.FlushText(p.view, p.shaders);
}

// The sub-panel's texts: the client font in the desktop look, else font 4.
struct HuntPanelText {
  // A reference, so the pen must outlive this helper. In HuntSubPanel both are locals and the pen
  // is declared first.
  const r6m::DesignPen& p;
  bool desktop;
  int Font() const { return desktop ? p.hud.clientFont : kHuntKitFont; }
  void Left(const std::u32string& t, float u, float v, uint32_t colour) const {
    p.hud.Text(Font(), t, p.X(u), p.Y(v), colour, true);
  }
  void Centred(const std::u32string& t, float u, float v, uint32_t colour) const {
    p.hud.TextCentred(Font(), t, p.X(u), p.Y(v), colour, true);
  }
  // `box` is already in screen coordinates, as returned by p.At, because AutoHuntHover compares it
  // with the pointer. Left and Centred take design units instead.
  void Button(const Box& box, const std::u32string& caption) const {
    p.Icon(std::string("ui/auto_hunting/auto_system_bottom_button_") + AutoHuntHover(p.hud, box),
           box);
    p.hud.TextCentred(Font(), r6m::AppText(caption), box.x + box.w / 2, box.y + box.h / 2,
                      0xF3E6C4, true);
  }
};

void HuntPiece(const r6m::DesignPen& p, const char* name, float u, float v, float w, float h) {
  p.Icon(std::string("ui/auto_hunting/") + name, p.At(u, v, w, h));
}

// The targets sub-panel's rank rows, level window, stop level and buttons.
void HuntTargetsPanel(const r6m::DesignPen& p, const HuntPanelText& t, const AutoHuntView& v,
                  AutoHuntButtons& b) {
  // Start and width of the three border columns; `tops` below holds the same for the rows. The
  // pieces must touch: 10 + 16 = 26, 26 + 139 = 165, and the last ends at 181.
  const float edges[3][2] = {{10, 16}, {26, 139}, {165, 16}};
  const char* rows[3][3] = {{"border_a_left_top", "border_a_top", "border_a_right_top"},
                            {"border_a_left", "border_a_center", "border_a_right"},
                            {"border_a_left_bottom", "border_a_bottom", "border_a_right_bottom"}};
  const float tops[3][2] = {{10, 16}, {26, 132}, {158, 16}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (r == 0 && c == 0) continue;  // drawn first for both panels
      HuntPiece(p, rows[r][c], edges[c][0], tops[r][0], edges[c][1], tops[r][1]);
    }
  }
  // Seven rows of 16 start at 16 and end at 128, just above the level boxes at 132. An eighth rank
  // would run into them.
  for (int j = 0; j < 7; ++j) {
    const float top = 16 + 16 * float(j);
    b.rankBoxes[size_t(j)] = p.At(16, top, 160, 16);
    HuntPiece(p, "auto_attack_check_back_img", 16, top, 160, 16);
    // Only the tick depends on the edited ranks; the row's back picture and hit box are there
    // whether it is ticked or not.
    if (v.editRanks[j]) HuntPiece(p, "auto_attack_check_box", 17, top + 1, 14, 14);
    const bool hovered = r6m::BoxHolds(b.rankBoxes[size_t(j)], p.hud.pointerX, p.hud.pointerY);
    t.Left(r6m::AppText(kRanks[j]), 40, 24 + 16 * float(j), hovered ? 0xFFFFFF : 0xE8E0CC);
  }
  HuntPiece(p, "auto_attack_level_range_back_img", 16, 133, 70, 16);
  t.Left(r6m::AppText(U"Nivel"), 32, 141, 0xE8E0CC);
  HuntPiece(p, "auto_attack_level_range_min_img", 89, 140, 5, 1);
  b.belowBox = p.At(98, 132, 27, 18);
  HuntPiece(p, "auto_attack_level_range_edit_img", 98, 132, 27, 18);
  // Centred on its edit box: 98 + 27 / 2 = 111.5. The upper level and the stop level use 148 + 27
  // / 2 = 161.5.
  t.Centred(HuntNumber(v.editBelow), 111.5f, 141, 0xFFFFFF);
  t.Centred(U"~", 133, 141, 0xE8E0CC);
  HuntPiece(p, "auto_attack_level_range_max_img", 140, 138, 5, 5);
  b.aboveBox = p.At(148, 132, 27, 18);
  HuntPiece(p, "auto_attack_level_range_edit_img", 148, 132, 27, 18);
  t.Centred(HuntNumber(v.editAbove), 161.5f, 141, 0xFFFFFF);
  HuntPiece(p, "auto_attack_check_back_img", 16, 153, 160, 16);
  t.Left(r6m::AppText(U"Detener al nivel"), 22, 161, 0xE8E0CC);
  b.stopLevelBox = p.At(148, 152, 27, 18);
  HuntPiece(p, "auto_attack_level_range_edit_img", 148, 152, 27, 18);
  // A stop level below 1 means that none is set, and shows as a dash rather than a number.
  t.Centred(v.editStopLevel < 1 ? U"-" : HuntNumber(v.editStopLevel), 161.5f, 161, 0xFFFFFF);
  b.resetButton = p.At(19, 179, 78, 21);
  t.Button(b.resetButton, U"Restablecer");
  b.confirmButton = p.At(97, 179, 78, 21);
  t.Button(b.confirmButton, U"Confirmar");
}

void HuntRangePanel(const r6m::DesignPen& p, const HuntPanelText& t, const AutoHuntView& v,
                AutoHuntButtons& b) {
  // The same border pieces as in the targets panel, for a wider and lower frame. The columns meet
  // at 26 and 200, the rows at 26 and 55.
  HuntPiece(p, "border_a_top", 26, 10, 174, 16);
  HuntPiece(p, "border_a_right_top", 200, 10, 16, 16);
  HuntPiece(p, "border_a_left", 10, 26, 16, 29);
  HuntPiece(p, "border_a_center", 26, 26, 174, 29);
  HuntPiece(p, "border_a_right", 200, 26, 16, 29);
  HuntPiece(p, "border_a_left_bottom", 10, 55, 16, 16);
  HuntPiece(p, "border_a_bottom", 26, 55, 174, 16);
  HuntPiece(p, "border_a_right_bottom", 200, 55, 16, 16);
  HuntPiece(p, "sliderbar", 27.5f, 25, 175, 12);
  // Maps a range of 20 to 80 onto the track. The cursor is 53 wide, so it travels 122 of the 175
  // units: 20 gives 27.5, 50 gives 88.5, and 80 gives 149.5, where its right end meets the track's
  // end at 202.5.
  HuntPiece(p, "sliderbar_cursor", 27.5f + float(v.editRange - 20) / 60 * 122, 25, 53, 12);
  for (int n = 0; n < 13; ++n) {
    // Thirteen equal strips side by side cover the track, about 13.5 units wide each. They are 20
    // high around the 12 high bar, which makes it easier to hit.
    b.rangeSteps[size_t(n)] = p.At(27.5f + 175 * float(n) / 13, 21, 175.0f / 13, 20);
  }
  HuntPiece(p, "auto_system_edit_line", 91, 45, 48, 18);
  t.Centred(HuntNumber(v.editRange) + U"M", 115, 54, 0xFFFFFF);
  b.confirmButton = p.At(76, 79, 78, 21);
  t.Button(b.confirmButton, U"Confirmar");
}

void HuntSubPanel(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              const AutoHuntPlace& w, const AutoHuntView& v, AutoHuntButtons& b) {
  // Anything but 1 is taken as the range panel; DrawAutoHunt calls this only for 1 and 2.
  const bool targets = v.openPanel == 1;
  const float pw = targets ? 192 : 230, ph = targets ? 210 : 110;
  const float right = w.x + w.width * w.s;
  // The panel goes 4 units to the right of the window if it fits on the screen, else over the
  // window, ending 8 units inside its right edge. For targets at scale 1, with the window ending
  // at 620 on an 800 wide screen, 816 is too far, so left is 420.
  const float left = right + (targets ? 196 : 234) * w.s <= width
                         ? right + 4 * w.s
                         : right - (targets ? 200 : 238) * w.s;
  // Lines up the lower edges of the panel and the window.
  const float top = w.y + (w.height - ph) * w.s;
  // A pen of its own with its origin at the sub-panel's corner, so the two panel functions count
  // from 0 wherever it was placed.
  const r6m::DesignPen p{hud, view, shaders, left, top, w.s};
  b.subPanel = p.At(0, 0, pw, ph);
  if (w.desktop) hud.ClientBoard(view, shaders, b.subPanel, false, true);
  else p.Nine("ui/hud/win_panel", b.subPanel, 0.25f, 0.25f, 16);
  HuntPiece(p, "border_a_left_top", 10, 10, 16, 16);
  const HuntPanelText t{p, w.desktop};
  if (targets) HuntTargetsPanel(p, t, v, b);
  else HuntRangePanel(p, t, v, b);
  hud.FlushText(view, shaders);
}

void HuntPicker(const r6m::DesignPen& p, const AutoHuntPlace& w, const AutoHuntView& v,
            AutoHuntButtons& b) {
  r6m::Hud& hud = p.hud;
  const int n = int(v.choices.size());
  // Rounds up to whole rows of six: 7 choices need 2 rows and a height of 198. With no choices the
  // height still allows for one row, where the explanation is written.
  const int rows = (n + 5) / 6;
  const float h = 70 + 64 * float(std::max(rows, 1));
  // Centred on the window, but never higher than 40 units below its top; a long list grows
  // downwards from there.
  const float left = w.width / 2 - 180, top = std::max(w.height / 2 - h / 2, 40.0f);
  b.popup = p.At(left, top, 360, h);
  p.Nine("ui/hud/win_panel", b.popup, 0.25f, 0.25f, 16);
  // Slot numbers from 100 up are item slots, lower ones are skill slots. HuntValueEditor reads
  // editSlot in the same way.
  const bool item = v.pickSlot >= 100;
  hud.TextCentred(kHuntTitleFont,
                  r6m::AppText(item ? U"Elige una poción o capa" : U"Elige una habilidad"),
                  b.popup.x + b.popup.w / 2, p.Y(top + 20), 0xFFF1D6, true);
  if (n == 0) {
    hud.TextCentred(kHuntKitFont,
                    r6m::AppText(item ? U"No tienes pociones ni capas en el inventario."
                                      : U"No has aprendido habilidades."),
                    b.popup.x + b.popup.w / 2, p.Y(top + 52), 0xC9B48A, true);
  }
  for (int j = 0; j < n; ++j) {
    const AutoHuntView::Choice& choice = v.choices[size_t(j)];
    const Box cell = p.At(left + 12 + 56 * float(j % 6), top + 38 + 64 * float(j / 6), 48, 48);
    // Appending keeps box j in step with v.choices[j] only because DrawAutoHunt empties the list
    // before each frame.
    b.choiceBoxes.push_back(cell);
    p.Nine("ui/hud/win_cell_selected", cell, 0.25f, 0.25f, 8);
    const Box inside{cell.x + 5 * p.s, cell.y + 5 * p.s, 38 * p.s, 38 * p.s};
    // The named icon wins over the ready picture. A choice with neither still gets its frame and
    // can be pressed.
    if (!choice.icon.empty()) p.Icon(choice.icon, inside);
    else if (choice.image.texture != r6m::kNoPicture) {
      hud.Image(p.view, p.shaders, choice.image, inside, r6m::kWholePicture, 1, false);
    }
  }
  b.closePopup = p.At(left + 110, top + h - 30, 140, 26);
  HuntKitButton(p, b.closePopup, U"Cancelar", true);
}

void HuntValueEditor(const r6m::DesignPen& p, const AutoHuntPlace& w, const AutoHuntView& v,
                 AutoHuntButtons& b) {
  r6m::Hud& hud = p.hud;
  const bool item = v.editSlot >= 100;
  // Turns the slot number into an index in v.cells: slot 103 is the fourth item, kAutoHuntItemSlot
  // + 3. The caller has already ruled out negative slots.
  const size_t i = item ? size_t(r6m::kAutoHuntItemSlot + v.editSlot - 100) : size_t(v.editSlot);
  // A slot beyond the cells draws nothing and leaves the popup's boxes empty.
  if (i >= v.cells.size()) return;
  const AutoHuntView::Cell& cell = v.cells[i];
  const float left = w.width / 2 - 170;
  b.popup = p.At(left, 110, 340, 170);
  p.Nine("ui/hud/win_panel", b.popup, 0.25f, 0.25f, 16);
  const float middle = b.popup.x + b.popup.w / 2;
  hud.TextCentred(kHuntTitleFont, v.editName, middle, p.Y(132), 0xFFF1D6, true);
  hud.TextCentred(kHuntKitFont,
                  r6m::AppText(cell.potion ? U"Se usa con la vida o el maná bajo:"
                                           : U"Se usa cada (segundos):"),
                  middle, p.Y(156), 0xC9B48A, true);
  // The four steps lie evenly around the number: 14 to 70 and 76 to 122 on its left, 218 to 264
  // and 270 to 326 on its right, with the 96 wide number filling the space between.
  b.minus10 = p.At(left + 14, 172, 56, 34);
  b.minus1 = p.At(left + 76, 172, 46, 34);
  b.plus1 = p.At(left + 218, 172, 46, 34);
  b.plus10 = p.At(left + 270, 172, 56, 34);
  HuntKitButton(p, b.minus10, U"-10", true);
  HuntKitButton(p, b.minus1, U"-1", true);
  HuntKitButton(p, b.plus1, U"+1", true);
  HuntKitButton(p, b.plus10, U"+10", true);
  const Box number = p.At(left + 122, 172, 96, 34);
  hud.TextCentred(kHuntTitleFont, HuntNumber(cell.value) + (cell.potion ? U"%" : U" s"),
                  number.x + number.w / 2, number.y + number.h / 2, 0xFFF1D6, true);
  b.clearSlot = p.At(left + 14, 226, 150, 36);
  // The same box serves as the picker's cancel button. The two popups are never drawn in one
  // frame, so it has one meaning at a time.
  b.closePopup = p.At(left + 176, 226, 150, 36);
  HuntKitButton(p, b.clearSlot, U"Quitar", true);
  HuntKitButton(p, b.closePopup, U"Listo", true);
}

}  // namespace

// Gives the ending of a button picture's name: 01 at rest, 02 under the pointer, 03 while pressed.
// The pointer must be inside the box and the box must also be the hot one.
const char* AutoHuntHover(r6m::Hud& hud, const Box& box) {
  const bool over = r6m::BoxHolds(box, hud.pointerX, hud.pointerY) && hud.IsHot(box);
  return !over ? "01" : hud.pointerDown ? "03" : "02";
}

void DrawAutoHunt(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const AutoHuntView& v, AutoHuntButtons& b) {
  const r6m::Look look = r6m::ChooseLook(hud, {"autowindow"}, "");
  // The list has to be moved out before `b` is replaced, or its storage would go with the old
  // value.
  std::vector<Box> choices = std::move(b.choiceBoxes);
  choices.clear();  // its room is kept for the next frame
  // Emptied before the open check, so a closed window leaves no boxes behind from its last frame.
  b = AutoHuntButtons{};
  b.choiceBoxes = std::move(choices);
  if (!v.open) return;
  // Either look fills in this place, and the overlays below take position, size and scale from it
  // alone.
  AutoHuntPlace w;
  if (look == r6m::Look::Desktop) {
    w = DrawAutoHuntDesktop(hud, view, shaders, width, height, v, b);
  } else {
    const float k = r6m::KitUnit(height);
    // Leaves 8 units of the screen's width free and stops at 620. On a 1000 wide screen with k = 2
    // that gives 492.
    const float kitWidth = std::min(width / k - 8, 620.0f);
    w.s = k;
    w.width = kitWidth;
    w.height = kHuntKitHeight;
    w.x = hud.Moved(r6m::kMenuAutoHunt, 0, (width - kitWidth * k) / 2);
    w.y = hud.Moved(r6m::kMenuAutoHunt, 1, (height - kHuntKitHeight * k) / 2);
    HuntKitLook(r6m::DesignPen{hud, view, shaders, w.x, w.y, w.s}, kitWidth, v, b);
  }
  const r6m::DesignPen p{hud, view, shaders, w.x, w.y, w.s};
  // One overlay at a time: the value editor goes before the picker, and the picker before a
  // sub-panel. An open sub-panel therefore comes back once both slots are negative again.
  if ((v.openPanel == 1 || v.openPanel == 2) && v.editSlot < 0 && v.pickSlot < 0) {
    HuntSubPanel(hud, view, shaders, width, w, v, b);
  } else if (v.pickSlot >= 0 && v.editSlot < 0) {
    HuntPicker(p, w, v, b);
  }
  if (v.editSlot >= 0) HuntValueEditor(p, w, v, b);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
