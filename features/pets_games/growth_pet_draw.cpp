// The growth-pet windows drawn from their view: the mini panel, the main
// window's three pages, the sub-window's grid and the name window, each in
// its own pictures, later ones on top. The boxes of what is drawn are the
// press handler's.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/look.h"
#include "features/pets_games/growth_pet.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Draws the growth-pet windows from a finished PetOfficialView and records the box of each control
// in PetOfficialButtons for the press handler. DrawPetOfficial clears the boxes, then calls one
// function for each shown window, and DrawMain passes on to the function of the current page. Each
// window gets its own pen placed at its corner, so the numbers in the layout code are units
// relative to that corner. Boxes are already in screen pixels, which is why offsets added to them
// are multiplied by pen.s. A control's box is set before it is tested for hover or has anything
// drawn into it.
constexpr uint32_t kWhite = 0xFFFFFF, kLabel = 0xFEE3AE, kRed = 0xFF0000, kDead = 0xFF6B5A,
                   kPale = 0xCCC2B2, kGreen = 0x8FE07A;
constexpr std::string_view kPictures = "ui/petofficial/";

// A corner in whole pixels, halves away from zero, never off the screen's start.
float Corner(float value) { return std::max(std::round(value), 0.0f); }

// An item picture squeezed sideways into a 32-unit cell.
void ItemCell(const r6m::FolderPen& pen, const PetOfficialView::Slot& slot, const r6m::Box& box) {
  if (slot.icon.empty()) return;
  // Dividing the width by the item's height in cells keeps a tall picture's proportions in a
  // square box. An item three cells tall is about 10.7 units wide and centred, with about 10.7
  // units free on each side.
  const float w = 32.0f / float(std::clamp(slot.cells, 1, 3)) * pen.s;
  pen.Icon(slot.icon, r6m::Box{box.x + (box.w - w) / 2, box.y, w, box.h},
           slot.dimmed ? 0.45f : 1.0f);
}

void Count(const r6m::FolderPen& pen, const PetOfficialView::Slot& slot, const r6m::Box& box) {
  // A single item shows no number, and an empty cell shows none even if a count is left in its
  // slot.
  if (slot.icon.empty() || slot.count <= 1) return;
  pen.RightText(r6m::DecimalText(slot.count), box.x + box.w - 2 * pen.s,
                box.y + box.h - 6 * pen.s, kWhite);
}

// The slot base is drawn in every state, so a free skill, or a learned one without an icon key,
// still shows an empty cell.
void SkillCell(const r6m::FolderPen& pen, const PetOfficialView::Skill& skill,
               const r6m::Box& box) {
  // The base picture is scaled against a 32-unit cell: the main window's cells give a factor of 1,
  // the mini panel's 16-unit cells 0.5.
  pen.hud.DrawSprite(pen.view, pen.shaders, "public/slot_base", box.x, box.y,
                     box.w / (32 * pen.s), box.w / (32 * pen.s));
  if (skill.state == 1) pen.Picture("skill_locked", box);
  if (skill.state == 2 && !skill.icon.empty()) pen.Picture(skill.icon, box);
}

// Five bars filling from their bottom: four EXP quarters, then item EXP.
void ExpBars(const r6m::FolderPen& pen, const std::array<float, 5>& bars, float u, float v,
             float size, float gap) {
  for (size_t i = 0; i < bars.size(); ++i) {
    const float e = std::min(bars[i], 1.0f);
    // Written as a negated test so that a NaN is skipped as well as zero and negative fills.
    if (!(e > 0)) continue;
    // The picture is cut rather than squashed. A fill of 0.25 at size 1 draws the lowest quarter
    // of the picture, 4.5 units tall, starting 13.5 units down.
    const float uv[4] = {0, 1 - e, 1, 1};
    pen.Picture(i < 4 ? "exp_on" : "item_exp_on",
                pen.At(u + (16 * size + gap) * float(i), v + 18 * size * (1 - e), 16 * size,
                       18 * size * e),
                uv);
  }
}

// Pressed while forced or held under the pointer, lit under it.
void StateButton(const r6m::FolderPen& pen, const r6m::Box& box, const std::string& normal,
                 const std::string& over, const std::string& down, bool forced = false) {
  const bool hovered = pen.Over(box);
  // The order of the tests matters: a forced button stays pressed without the pointer, and a held
  // one shows its pressed picture before the hover picture is considered.
  pen.Picture(forced || (hovered && pen.hud.pointerDown) ? down : hovered ? over : normal, box);
}

// The server's answer under window `window`'s box: at most three lines.
void MessageBox(const r6m::FolderPen& pen, const PetOfficialView& v, int32_t window,
                const r6m::Box& under) {
  // Each window calls this with its own number, so an answer appears under one window only. No
  // time is checked here: the text shows for as long as the view carries it.
  if (v.messageWindow != window || v.message.empty() || under.w <= 0) return;
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  // Narrow windows get a message box at least 220 units wide, centred below them, so it sticks out
  // on both sides of the 130-unit sub-window.
  const float w = std::max(under.w, 220 * s);
  const std::vector<std::u32string> lines = hud.WrapText(hud.clientFont, v.message, w - 12 * s);
  // Lines past the third are dropped. The box is sized from the lines actually shown: one makes it
  // 20 units tall, three make it 48.
  const size_t shown = std::min<size_t>(lines.size(), 3);
  const r6m::Box box{under.x + (under.w - w) / 2, under.y + under.h + 2 * s, w,
                     (6 + 14 * float(shown)) * s};
  pen.Fill(box, 2 * s, r6m::Paint{0x0C0806, 0.85f}, 1 * s,
           r6m::Paint{v.messageOk ? 0x3F6B33u : 0x7A2A22u, 1});
  for (size_t k = 0; k < shown; ++k) {
    hud.TextCentred(hud.clientFont, lines[k], box.x + box.w / 2, box.y + (10 + 14 * float(k)) * s,
                    v.messageOk ? kGreen : kDead, true);
  }
  hud.FlushText(pen.view, pen.shaders);
}

// The pen at a window's corner, wherever the player dragged it.
r6m::FolderPen MovedPen(const r6m::FolderPen& base, const char* window, float x, float y) {
  // Works on a copy, so moving one window leaves the base pen at the origin for the others. The x
  // and y passed in are the default corner handed to Moved.
  r6m::FolderPen pen = base;
  pen.x = pen.hud.Moved(window, 0, x);
  pen.y = pen.hud.Moved(window, 1, y);
  return pen;
}

// The kit's board w x h with its title bar; the close box.
r6m::Box TitledBoard(const r6m::FolderPen& pen, float w, float h, const std::u32string& title,
                     r6m::Box& panel) {
  panel = pen.At(0, 0, w, h);
  pen.hud.ClientBoard(pen.view, pen.shaders, panel, false, true);
  return pen.hud.ClientTitleBar(pen.view, pen.shaders, pen.x, pen.y, w - 2, title);
}

void DrawMini(const r6m::FolderPen& base, const PetOfficialView& v, PetOfficialButtons& b,
              float height) {
  const float s = base.s;
  // No entry drags the mini window: it stays in its corner.
  const r6m::FolderPen pen = MovedPen(base, nullptr, 10 * s, std::max(height - 150 * s, 0.0f));
  // The panel's box is recorded along with those of the pet and skill cells lying inside it, so
  // the order in which the press handler tests them decides which one gets a press.
  b.miniPanel = pen.At(0, 0, 128, 44);
  pen.Picture("mini_back", b.miniPanel);
  pen.Picture("mini_slot_cover", pen.At(3, 3, 32, 38));
  b.miniPet = pen.At(3, 6, 32, 32);
  ItemCell(pen, v.miniPet, b.miniPet);
  // At size 0.8 with a gap of 6 the five bars take 4 x 18.8 + 12.8 = 88 units, the same total
  // width as the main window's gauge.
  ExpBars(pen, v.miniExpBars, 36, 3, 0.8f, 6);
  pen.Sprite("pattern/gauge_slot_left", 36, 17);
  pen.SpriteIn("pattern/gauge_slot_center", pen.At(46, 17, 67, 8));
  pen.Sprite("pattern/gauge_slot_right", 108, 17);
  if (v.miniDuration > 0) {
    // The fill is capped at 70 units, so a half-used life time draws 35.
    pen.SpriteIn("pattern/hpgauge/01", pen.At(46, 17, 70 * std::min(v.miniDuration, 1.0f), 7));
  }
  for (size_t i = 0; i < 3; ++i) {
    b.miniSkills[i] = pen.At(36 + 20 * float(i), 25, 16, 16);
    SkillCell(pen, v.miniSkills[i], b.miniSkills[i]);
  }
}

void DrawInfoPage(const r6m::FolderPen& pen, const PetOfficialView& v, PetOfficialButtons& b) {
  b.petSlot = pen.At(25, 55, 32, 32);
  ItemCell(pen, v.petSlot, b.petSlot);
  b.determine = pen.At(22, 91, 38, 26);
  StateButton(pen, b.determine, "determine_button_default", "determine_button_over",
              "determine_button_down");
  b.name = pen.At(65, 75, 266, 19);
  ExpBars(pen, v.expBars, 131, 149, 1, 2);
  // One box covers all five bars: 4 x 18 + 16 = 88 units wide and 18 tall.
  b.expGauge = pen.At(131, 149, 88, 18);
  b.durationBar = pen.At(28, 192, 179, 36);
  if (v.durationFill > 0) {
    // The full bar is 152 units, and a value above 1 is cut to that. Nothing is drawn at 0.
    pen.SpriteIn("pattern/hpgauge/01", pen.At(36, 216, 152 * std::min(v.durationFill, 1.0f), 11));
  }
  const char32_t* labels[3] = {U"Alimentar", U"Desarrollo", U"Objeto EXP"};
  for (size_t i = 0; i < 3; ++i) {
    b.subButtons[i] = pen.At(207, 173 + 21 * float(i), 120, 20);
    // The button index is also the sub-window number, so the button of the open sub-window stays
    // pressed. Reordering the labels would break that match.
    StateButton(pen, b.subButtons[i], "feed_button_default", "feed_button_over",
                "feed_button_down", v.subWindow == int32_t(i));
    pen.Centred(r6m::AppText(labels[i]), 267, 183 + 21 * float(i), kLabel);
  }
  for (size_t i = 0; i < 3; ++i) {
    b.skills[i] = pen.At(156 + 64 * float(i), 365, 32, 32);
    SkillCell(pen, v.skills[i], b.skills[i]);
  }
  pen.Centred(v.stage, 198, 59.5f, kRed);
  // The name lights up only when there is a pet, since b.name is set even without one.
  pen.Centred(v.name, 198, 84.5f, v.hasPet && pen.Over(b.name) ? kLabel : 0xD4C4BA);
  pen.Centred(r6m::AppText(U"Nivel"), 73, 134, kLabel);
  pen.Centred(v.level, 73, 157, kWhite);
  pen.Centred(r6m::AppText(U"Experiencia"), 176, 134, kLabel);
  pen.Centred(r6m::AppText(U"Edad"), 277, 134, kLabel);
  pen.Centred(v.age, 277, 157, kWhite);
  pen.Centred(r6m::AppText(U"Duración"), 112, 179, kLabel);
  pen.Centred(v.duration, 123, 204, v.expired ? kDead : kWhite);
  pen.Centred(r6m::AppText(U"Bonificaciones"), 176, 268.5f, kRed);
  for (size_t k = 0; k < 3; ++k) {
    pen.Centred(r6m::AppText(kBonus[k]), 104, 292 + 22 * float(k), kLabel);
    pen.Centred(v.bonuses[k], 272, 292 + 22 * float(k), kWhite);
  }
  pen.Centred(r6m::AppText(U"Habilidad"), 78, 381, kRed);
  for (size_t i = 0; i < 3; ++i) {
    // Only learned skills with a level text get one. This runs after the cells were drawn, so the
    // level lies over the icon.
    if (v.skills[i].state != 2 || v.skills[i].level.empty()) continue;
    const r6m::Box& cell = b.skills[i];
    pen.RightText(v.skills[i].level, cell.x + cell.w - 1 * pen.s, cell.y + cell.h - 5 * pen.s,
                  kWhite);
  }
  Count(pen, v.petSlot, b.petSlot);
}

void DrawAttrPage(const r6m::FolderPen& pen, const PetOfficialView& v, PetOfficialButtons& b) {
  // The order is pet, enchant item, result, and it fixes what each index of attrSlots means to the
  // press handler.
  const PetOfficialView::Slot* slots[3] = {&v.attrPet, &v.attrItem, &v.attrResult};
  const float tops[3] = {67, 136, 207};
  for (size_t i = 0; i < 3; ++i) {
    b.attrSlots[i] = pen.At(160, tops[i], 32, 32);
    ItemCell(pen, *slots[i], b.attrSlots[i]);
  }
  b.attrModify = pen.At(25, 379, 120, 20);
  b.attrClose = pen.At(205, 379, 120, 20);
  for (const r6m::Box* box : {&b.attrModify, &b.attrClose}) {
    StateButton(pen, *box, "feed_button_default", "feed_button_over", "feed_button_down");
  }
  pen.Centred(r6m::AppText(U"Cambiar tipo de mascota"), 177, 46.5f, 0xD9D9D9);
  pen.Centred(r6m::AppText(U"Mascota"), 177.5f, 117.5f, kWhite);
  pen.Centred(r6m::AppText(U"Hechizar mascota"), 178, 186.5f, kWhite);
  pen.Centred(r6m::AppText(U"Resultado"), 177.5f, 259.5f, kWhite);
  pen.Centred(r6m::AppText(U"Nuevo tipo de mascota"), 177, 297.5f, kLabel);
  pen.Centred(r6m::AppText(U"Modificar"), 85, 389, kLabel);
  pen.Centred(r6m::AppText(U"Cerrar"), 265, 389, kLabel);
  // Counting at least one line keeps the unsigned n - 1 from wrapping when there is no text. The
  // block is centred around 338.5: one line sits there, two sit at 331.5 and 345.5.
  const size_t n = std::max<size_t>(v.typeLines.size(), 1);
  const float top = 333 - 7 * float(n - 1);
  for (size_t k = 0; k < std::min<size_t>(v.typeLines.size(), 4); ++k) {
    pen.Centred(v.typeLines[k], 176, top + 5.5f + 14 * float(k), kWhite);
  }
}

void DrawRevivePage(const r6m::FolderPen& pen, const PetOfficialView& v, PetOfficialButtons& b) {
  r6m::Hud& hud = pen.hud;
  b.reviveSlots[0] = pen.At(87, 91, 32, 32);
  b.reviveSlots[1] = pen.At(233, 91, 32, 32);
  ItemCell(pen, v.revivePet, b.reviveSlots[0]);
  ItemCell(pen, v.revivedPet, b.reviveSlots[1]);
  for (size_t i = 0; i < 10; ++i) {
    // Five cells to a row, with the row taken by whole-number division: cell 7 is column 2 of row
    // 1, at 160, 238.
    b.reviveItems[i] = pen.At(56 + 52 * float(i % 5), 206 + 32 * float(i / 5), 32, 32);
    ItemCell(pen, v.reviveItems[i], b.reviveItems[i]);
    Count(pen, v.reviveItems[i], b.reviveItems[i]);
  }
  // ClientButton draws the button and returns its box, so these two need no separate box like the
  // picture buttons below.
  b.revive = hud.ClientButton(pen.view, pen.shaders, "public/large_button", pen.X(56), pen.Y(383),
                              r6m::AppText(U"Revivir"), true, false);
  b.reviveCancel = hud.ClientButton(pen.view, pen.shaders, "public/large_button", pen.X(205),
                                    pen.Y(383), r6m::AppText(U"Cancelar"), true, false);
  pen.Centred(r6m::AppText(U"Revivir mascota"), 175.5f, 46.5f, kWhite);
  pen.Centred(r6m::AppText(U"Mascota que revivir"), 102.5f, 69.5f, kPale);
  pen.Centred(r6m::AppText(U"Resultado"), 248.5f, 69.5f, kPale);
  if (!v.reviveAge.empty()) {
    pen.Centred(r6m::AppText(U"Edad de la mascota"), 103, 141, kWhite);
    pen.Centred(v.reviveAge, 103, 157, kWhite);
  }
  if (!v.reviveAgeAfter.empty()) {
    pen.Centred(r6m::AppText(U"Edad de la mascota"), 249, 141, kWhite);
    pen.Centred(v.reviveAgeAfter, 249, 157, kWhite);
  }
  pen.Centred(r6m::AppText(U"Material"), 102.5f, 185.5f, kPale);
  pen.Centred(v.reviveCount, 247.5f, 185.5f, v.reviveShort ? kDead : kWhite);
  for (size_t k = 0; k < 4; ++k) {
    const size_t line = 4 * size_t(std::max(v.helpPage, 0)) + k;
    if (line < v.help.size()) pen.Left(v.help[line], 26, 292 + 16 * float(k), kPale);
  }
  b.helpPrev = pen.At(277, 359, 20, 13);
  b.helpNext = pen.At(308, 359, 20, 13);
  StateButton(pen, b.helpPrev, "help_prev_01", "help_prev_02", "help_prev_01");
  StateButton(pen, b.helpNext, "help_next_01", "help_next_02", "help_next_01");
}

void DrawMain(const r6m::FolderPen& base, const PetOfficialView& v, PetOfficialButtons& b,
              float width, float height) {
  const float s = base.s;
  // The default corner is measured from the right and bottom edges: at 1920 x 1080 and scale 1 it
  // is 1253, 478. Corner stops it at 0 on a smaller screen.
  const r6m::FolderPen pen =
      MovedPen(base, kWindowPetInfo, Corner(width - 667 * s), Corner(height - 602 * s));
  b.panel = pen.At(0, 0, 352, 456);
  if (v.page == 0) {
    pen.Picture("info_bg", pen.At(0, 0, 352, 416));
  } else {
    pen.Picture(v.page == 1 ? "attr_bg" : "revive_bg", pen.At(0, 0, 352, 408));
  }
  // The tab strip comes after the background because the first page's picture is 416 units tall
  // and reaches 8 units beneath it. Pages are numbered from 0, their pictures from 1.
  pen.Picture("tab_" + std::to_string(std::clamp(v.page, 0, 2) + 1), pen.At(0, 408, 352, 48));
  for (size_t i = 0; i < 3; ++i) b.tabs[i] = pen.At(13 + 94 * float(i), 416, 77, 30);
  b.close = pen.Sprite("public/close_button_01", 327, 10);
  pen.Centred(r6m::AppText(U"Mascota"), 173.5f, 17.5f, kWhite);
  if (v.page == 0) {
    DrawInfoPage(pen, v, b);
  } else if (v.page == 1) {
    DrawAttrPage(pen, v, b);
  } else {
    DrawRevivePage(pen, v, b);
  }
  // The page's text is flushed before the message box is filled, so that it cannot come out on top
  // of that box.
  pen.hud.FlushText(pen.view, pen.shaders);
  MessageBox(pen, v, 0, b.panel);
}

void DrawSub(const r6m::FolderPen& base, const PetOfficialView& v, PetOfficialButtons& b,
             float width, float height) {
  const float s = base.s;
  const r6m::FolderPen pen = MovedPen(base, kWindowPetFeed, std::max(width - 320 * s, 0.0f),
                                      std::max(height - 355 * s, 0.0f));
  r6m::Hud& hud = pen.hud;
  b.subClose = TitledBoard(pen, 130, 170, v.subTitle, b.subPanel);
  // All nine bases are drawn in a pass of their own. In a single loop, the base of a lower cell
  // would cover the tall item reaching down from above.
  for (size_t i = 0; i < 9; ++i) {
    b.subSlots[i] = pen.At(17 + 32 * float(i % 3), 30 + 32 * float(i / 3), 32, 32);
    pen.Sprite("public/slot_base", 17 + 32 * float(i % 3), 30 + 32 * float(i / 3));
  }
  // A tall item reaches down over the cells below, cut at the last row.
  for (size_t i = 0; i < 9; ++i) {
    const PetOfficialView::Slot& slot = v.subSlots[i];
    if (slot.icon.empty()) continue;
    const int32_t row = int32_t(i / 3);
    // In the middle row an item three cells tall is cut to two, and in the last row to one. A
    // height below 1 is treated as 1.
    const int32_t cells = slot.cells < 1 ? 1 : std::min(slot.cells, 3 - row);
    pen.Icon(slot.icon, r6m::Box{b.subSlots[i].x, b.subSlots[i].y, 32 * s, 32 * s * float(cells)});
  }
  b.subAction = pen.At(50, 136, 61, 21);
  StateButton(pen, b.subAction, "m_button01", "m_button02", "m_button03");
  pen.Centred(r6m::AppText(U"Alimentar"), 80.5f, 146.5f, kWhite);
  // Counts go last so that no icon covers them. Each one sits in the item's top cell, whatever its
  // height.
  for (size_t i = 0; i < 9; ++i) Count(pen, v.subSlots[i], b.subSlots[i]);
  hud.FlushText(pen.view, pen.shaders);
  MessageBox(pen, v, 1, b.subPanel);
}

void DrawName(const r6m::FolderPen& base, const PetOfficialView& v, PetOfficialButtons& b,
              float width, float height) {
  const float s = base.s;
  const r6m::FolderPen pen = MovedPen(base, kWindowPetHatch, Corner((width - 176 * s) / 2),
                                      Corner((height - 184 * s) / 2));
  r6m::Hud& hud = pen.hud;
  // Hatching and renaming share this window; nameRename switches only the title, the hint and the
  // button's text.
  b.nameClose = TitledBoard(pen, 176, 184,
                            r6m::AppText(v.nameRename ? U"Cambiar nombre" : U"Incubadora"),
                            b.namePanel);
  pen.Picture("incu_slot", pen.At(68, 34, 40, 40));
  b.nameItem = pen.At(72, 38, 32, 32);
  ItemCell(pen, v.nameItem, b.nameItem);
  pen.Picture("incu_name", pen.At(12, 78, 151, 53));
  b.nameField = pen.At(23, 106, 129, 16);
  b.nameOk = pen.At(39, 151, 100, 21);
  StateButton(pen, b.nameOk, "largeb_button_01", "largeb_button_02", "largeb_button_03");
  pen.Centred(r6m::AppText(U"Nombre de la mascota"), 87, 93, kWhite);
  const float fieldX = b.nameField.x + 3 * s, fieldY = b.nameField.y + 8 * s;
  // Typed text replaces the hint. The hint is grey and brightens while the pointer is over the
  // field, to show that it can be clicked.
  if (!v.nameText.empty()) {
    hud.Text(hud.clientFont, v.nameText, fieldX, fieldY, kWhite, true);
  } else {
    const std::u32string hint = r6m::AppText(v.nameRename ? U"(clic para escribir)"
                                                          : U"(clic para escribir, o al azar)");
    hud.Text(hud.clientFont, hint, fieldX, fieldY, pen.Over(b.nameField) ? 0xC8B48C : 0x8A8A8A,
             true);
  }
  if (!v.namePrice.empty()) pen.Centred(v.namePrice, 88, 139, kWhite);
  pen.Centred(r6m::AppText(v.nameRename ? U"Cambiar" : U"Incubar"), 89, 161.5f, kWhite);
  hud.FlushText(pen.view, pen.shaders);
  MessageBox(pen, v, 2, b.namePanel);
}

}  // namespace

void DrawPetOfficial(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const PetOfficialView& v, PetOfficialButtons& b) {
  // Cleared before anything is drawn, so a window closed since the last frame leaves no box behind
  // to catch a press.
  b = {};
  // One look everywhere: the windows' own pictures at the HUD's scale.
  r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic));
  const r6m::FolderPen pen{{hud, view, shaders, 0, 0, hud.uiScale}, kPictures};
  // The call order is the stacking order: the name window lies over the sub-window, which lies
  // over the main window and the mini panel.
  if (v.mini) DrawMini(pen, v, b, height);
  if (v.open) DrawMain(pen, v, b, width, height);
  if (v.subOpen) DrawSub(pen, v, b, width, height);
  if (v.nameOpen) DrawName(pen, v, b, width, height);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
