// The level-up pet window in the kit's art: the pet with its values and
// what its next evolution takes on the left, bonuses and skill cells on the
// right.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/pets_games/pet.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Paints a PetView on a grid of 600 by 372 units that is scaled to the screen, and notes in
// PetButtons where the pressable controls landed. DrawPet clears the boxes, works out scale and
// corner, draws the frame, and then shows either the hint lines or the two halves, PetLeft and
// PetRight. The halves read the view without changing it. The boxes they write are what
// PetPressList and PressPet work with afterwards.
constexpr uint32_t kPetGold = 0xF7BD48, kPetPale = 0xD8C8A8, kPetLabel = 0xC8B48C,
                   kPetHeader = 0xFFE8B0, kPetWhite = 0xFFFFFF;

// A corner centred on the screen, in whole pixels and never off its start.
float PetCorner(float free) { return std::max(std::round(free / 2), 0.0f); }

// A slider bar: the track, and over it the fill's share of the width.
void PetBar(const r6m::FolderPen& pen, float u, float v, float w, float h, float fill) {
  pen.Nine("win_slider_track", pen.At(u, v, w, h), 0.03125f, 0, 3, 0);
  if (fill > 0) pen.Nine("win_slider_fill", pen.At(u, v, w * std::min(fill, 1.0f), h), 0.03125f, 0, 3, 0);
}

// An item picture whose tall art shows only its top cell.
void PetItemPicture(const r6m::FolderPen& pen, const InventoryView::Slot& s, const r6m::Box& box) {
  if (s.icon.empty()) return;
  // Shows the top 1/height of the art: a height of 3 ends at a third. A height of 0 is raised to 1
  // to avoid dividing by zero.
  const float uv[4] = {0, 0, 1, 1.0f / float(std::max(s.height, 1))};
  pen.Icon(s.icon, box, uv);
}

void PetLeft(const r6m::FolderPen& pen, const PetView& v, PetButtons& b) {
  r6m::Hud& hud = pen.hud;
  pen.Nine("win_cell_selected", pen.At(18, 46, 52, 52), 0.25f, 0.25f, 9, 9);
  PetItemPicture(pen, v.petSlot, pen.At(28, 56, 32, 32));
  pen.Left(v.name, 82, 60, kPetGold);
  pen.Left(v.kind, 82, 84, kPetPale);
  const std::u32string* labels[3] = {&v.levelLabel, &v.expLabel, &v.ageLabel};
  const std::u32string* values[3] = {&v.level, &v.exp, &v.age};
  for (int i = 0; i < 3; ++i) {
    // Column centres fall at 62, 156 and 250. The plates are 88 wide, so the middle one starts at
    // 112, where the experience bar below it starts too.
    const float c = 62 + 94 * float(i);
    pen.Centred(*labels[i], c, 118, kPetLabel);
    pen.Nine("win_value_plate", pen.At(c - 44, 130, 88, 28), 0.125f, 0, 10, 0);
    pen.Centred(*values[i], c, 144, kPetWhite);
  }
  PetBar(pen, 112, 162, 88, 6, v.expFill);
  pen.Left(v.durationLabel, 18, 186, kPetLabel);
  pen.Right(v.duration, 294, 186, kPetWhite);
  PetBar(pen, 18, 198, 276, 8, v.durationFill);
  pen.Picture("win_separator", pen.At(18, 216, 276, 4));
  pen.Left(v.evolveText, 18, 234, kPetLabel);
  // Seven cells are what the row holds: the last starts at 258 and ends at 294, level with the
  // separator's right end.
  const size_t needs = std::min<size_t>(v.evolveItems.size(), 7);
  for (size_t i = 0; i < needs; ++i) {
    const InventoryView::Slot& s = v.evolveItems[i];
    const float u = 18 + 40 * float(i);
    const r6m::Box cell = pen.At(u, 246, 36, 36);
    pen.Nine("win_cell", cell, 0.25f, 0.25f, 7, 7);
    PetItemPicture(pen, s, pen.At(u + 2, 248, 32, 32));
    if (s.count > 1) {
      // The cell is already in screen units, so offsets from it are multiplied by pen.s, unlike
      // the grid numbers given to pen.At.
      pen.RightText(r6m::DecimalText(s.count), cell.x + cell.w - 3 * pen.s, cell.y + 28 * pen.s,
                    kPetWhite);
    }
  }
  // Recorded even when evolving isn't possible, so that a press on the greyed button still brings
  // PressPet's notice with the needed level.
  b.evolve = pen.At(18, 300, 276, 36);
  pen.Nine(v.canEvolve ? "win_button_main" : "win_button_main_disabled", b.evolve, 0.14583333f,
           0.3888889f, 12, 12);
  pen.Centred(v.evolveLabel, 156, 318, v.canEvolve ? kPetWhite : 0xA8A8A8);
  (void)hud;
}

void PetRight(const r6m::FolderPen& pen, const PetView& v, PetButtons& b) {
  pen.Nine("char_section_header", pen.At(314, 44, 268, 24), 0.05f, 0, 12, 0);
  pen.Centred(v.bonusesLabel, 448, 56, kPetHeader);
  // Three rows end at 156, just above the skills header at 164; a fourth would run into it.
  const size_t rows = std::min<size_t>(v.bonuses.size(), 3);
  for (size_t j = 0; j < rows; ++j) {
    const float t = 28 * float(j);
    pen.Nine("char_stat_row", pen.At(314, 74 + t, 268, 26), 0.03731343f, 0.2777778f, 8, 8);
    pen.Left(v.bonuses[j].name, 324, 87 + t, kPetGold);
    pen.Right(v.bonuses[j].value, 572, 87 + t, kPetWhite);
  }
  pen.Nine("char_section_header", pen.At(314, 164, 268, 24), 0.05f, 0, 12, 0);
  pen.Centred(v.skillsLabel, 448, 176, kPetHeader);
  for (size_t i = 0; i < v.skills.size(); ++i) {
    // Five cells a row: index 7 is column 2 of row 1, at 426, 244.
    const float u = 322 + 52 * float(i % 5), t = 196 + 48 * float(i / 5);
    const r6m::Box cell = pen.At(u, t, 44, 44);
    b.skills[i] = cell;
    const PetView::Skill& s = v.skills[i];
    // Must keep the same bounds as IsPetSkill in pet.cpp, or a cell would be drawn as learned and
    // pressed as something else.
    const bool learned = s.skill >= 1 && s.skill <= 29;
    pen.Nine(learned ? "win_cell_selected" : "win_cell", cell, 0.25f, 0.25f, 8, 8);
    if (learned) {
      pen.Picture("pet/skill_" + std::to_string(s.skill), pen.At(u + 6, t + 6, 32, 32));
      pen.RightText(r6m::DecimalText(s.level), cell.x + cell.w - 4 * pen.s,
                    cell.y + cell.h - 8 * pen.s, kPetWhite);
    } else if (s.skill == 99) {
      pen.Picture("win_plus", pen.At(u + 12, t + 12, 20, 20), r6m::kWholePicture, 0.7f);
    }
  }
  if (!v.skillText.empty()) pen.Centred(v.skillText, 448, 350, kPetHeader);
}

}  // namespace

void DrawPet(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
             float height, const PetView& v, PetButtons& b) {
  // Cleared before the early return, so a closed window leaves boxes of zero width, which
  // PetPressList drops.
  b = {};
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit || !v.open) return;
  const r6m::ScaleGuard guard(hud);
  const float ui = hud.uiScale;
  // The tighter side decides, with a small margin kept, and 1.25 is the ceiling. At ui 1, 800 by
  // 300 gives min(0.79, 1.32) = 0.79.
  float k = std::min({(height / ui - 6) / 372, (width / ui - 8) / 600, 1.25f});
  if (r6m::DesktopScreen()) k = std::min(k, 1.0f);
  const float s = ui * k;
  // Set on the hud as well as given to the pen, because the title bar is drawn by the hud itself.
  hud.uiScale = s;
  hud.clientFont = 11;
  const float x = hud.Moved(r6m::kMenuPet, 0, PetCorner(width - 600 * s));
  const float y = hud.Moved(r6m::kMenuPet, 1, PetCorner(height - 372 * s));
  const r6m::FolderPen pen = r6m::KitPen(hud, view, shaders, x, y, s);
  b.panel = pen.At(0, 0, 600, 372);
  pen.Nine("win_panel", b.panel, 0.25f, 0.25f, 16, 16);
  const r6m::Box close = hud.ClientTitleBar(view, shaders, pen.X(10), pen.Y(9), 580, v.title);
  // Ten pixels are added on each side to make the close mark easier to hit.
  b.close = r6m::Box{close.x - 10, close.y - 10, close.w + 20, close.h + 20};
  if (!v.hasPet) {
    float line = 0;
    size_t from = 0;
    // The `<=` lets the last line through and ends the loop once `from` passes the size: "a\nb"
    // draws at 166 and 186, then stops at 4.
    while (from <= v.message.size()) {
      size_t to = v.message.find(U'\n', from);
      if (to == std::u32string::npos) to = v.message.size();
      pen.Centred(v.message.substr(from, to - from), 300, 166 + 20 * line, kPetPale);
      line += 1;
      from = to + 1;
    }
    // This path returns early and needs its own flush; the evolve and skill boxes stay zero, so
    // they can't be pressed without a pet.
    hud.FlushText(view, shaders);
    return;
  }
  PetLeft(pen, v, b);
  PetRight(pen, v, b);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
