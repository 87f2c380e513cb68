// DrawTaskbar: the desktop bar along the bottom edge. Positions are units
// times the HUD scale, x from the left edge and y from the bar's top edge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ui/hud/main_hud.h"
#include "ui/hud/taskbar.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr const char* kLabels[8] = {"1", "2", "3", "4", "f1", "f2", "f3", "f4"};

// The context the drawing helpers share during one DrawTaskbar call. It holds references, so it
// must not outlive that call, and the last four fields must be set before drawing because
// positions and animations depend on them.
struct Bar {
  MainHud& m;
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  const HudData& data;
  const MainHudFrame& frame;
  float s = 1, W = 0, y0 = 0;  // scale, width in units, top edge in pixels
  double frames = 0;           // the animation clock at 60 a second
};

Box UnitBox(const Bar& b, float x, float y, float w, float h) {
  // At scale 2 on a screen 1080 pixels high y0 is 1006, so the unit box 10, 3, 32, 32 becomes 20,
  // 1012, 64, 64. A negative y lies above the bar.
  return Box{x * b.s, b.y0 + y * b.s, w * b.s, h * b.s};
}

// A sprite in its own size; a zero box when its sprite or picture is missing.
Box Put(Bar& b, const std::string& name, float x, float y, float alpha = 1) {
  ScreenImage image;
  // FindSprite's result is used below without a null test, which relies on ClientPiece having just
  // succeeded for the same name. Callers test the returned box's width before putting content into
  // it.
  if (!b.hud.ClientPiece(name, image)) return {};
  const Hud::Sprite* sprite = b.hud.FindSprite(name);
  const Box box = UnitBox(b, x, y, sprite->w, sprite->h);
  const float uv[4] = {image.uMin, image.vMin, image.uMax, image.vMax};
  b.hud.Image(b.view, b.shaders, image, box, uv, alpha, false);
  return box;
}

bool Has(const Bar& b, const std::string& name) {
  ScreenImage image;
  return b.hud.ClientPiece(name, image);
}

std::string Numbered(const char* format, int n) {
  char name[80];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// Seven frames, a new one every 0.1 s; the first when a frame is missing.
std::string AnimatedGauge(const Bar& b, const char* gauge) {
  // At 1.5 seconds frames is 90, so 90 / 6 = 15 and 15 % 7 + 1 gives picture 02. The gauge name
  // becomes part of the format string, so it must not contain a percent sign.
  const int frame = int(int64_t(b.frames / 6) % 7) + 1;
  const std::string name = Numbered((std::string("pattern/") + gauge + "/%02d").c_str(), frame);
  return Has(b, name) ? name : std::string("pattern/") + gauge + "/01";
}

// The gauge's picture cut to a fraction of its width.
void Gauge(Bar& b, const char* gauge, float y, float fraction) {
  ScreenImage image;
  const std::string name = AnimatedGauge(b, gauge);
  if (fraction <= 0 || !b.hud.ClientPiece(name, image)) return;
  const Hud::Sprite* sprite = b.hud.FindSprite(name);
  // The texture range and the box shrink by the same fraction, so the gauge is cut off at the
  // right instead of squeezed.
  const float uv[4] = {image.uMin, image.vMin,
                       image.uMin + (image.uMax - image.uMin) * fraction, image.vMax};
  b.hud.Image(b.view, b.shaders, image, UnitBox(b, 59, y, sprite->w * fraction, sprite->h), uv,
              1, false);
}

void Background(Bar& b) {
  ScreenImage image;
  const std::string name = "pattern/taskbar_base";
  if (!b.hud.ClientPiece(name, image)) return;
  const Hud::Sprite* sprite = b.hud.FindSprite(name);
  // Repeated along the bar: the horizontal range runs past the picture.
  const float repeat = (b.W - 263) / sprite->w;
  // On a bar 1263 units wide a picture of 100 units gives a repeat of 10, so the range covers ten
  // picture widths.
  const float uv[4] = {image.uMin, image.vMin,
                       image.uMin + (image.uMax - image.uMin) * repeat, image.vMax};
  b.hud.Image(b.view, b.shaders, image, UnitBox(b, 263, 0, b.W - 263, 37), uv, 1, false);
}

// The translucent part of a bar still being restored; summed in 64 bits.
void Recovery(Bar& b, float y, int64_t value, int64_t recovery, int64_t maximum,
              uint32_t colour) {
  if (recovery <= 0 || maximum <= 0) return;
  // The band runs from the gauge's left edge to the value after recovery, capped at the maximum:
  // 300 with 200 to come out of 1000 gives 0.5, or 47.5 of the 95 units. The gauge drawn later
  // covers its start, so the rest shows what is still to come.
  const double f = std::clamp(double(std::min(value + recovery, maximum)) / double(maximum),
                              0.0, 1.0);
  b.hud.shapes.RoundRect(UnitBox(b, 59, y, 95 * float(f), 13), 0, Paint{colour, 1.0f / 3},
                         0, Paint{0, 0});
}

void ExpOrbs(Bar& b, bool extended) {
  Put(b, "game/taskbar/exp_gauge", 158, 0);
  const HudData& d = b.data;
  // Orb picture and ratio switch together: the conqueror values need the extended art, a level
  // above 0 and their own picture. Otherwise the ordinary experience is shown.
  const bool conqueror = extended && d.conquerorLevel > 0 &&
                         Has(b, "game/taskbar/new_exp_gauge_point");
  const std::string orb =
      conqueror ? "game/taskbar/new_exp_gauge_point" : "game/taskbar/exp_gauge_point";
  const float g = conqueror ? TaskbarRatio(d.conquerorExp, d.conquerorNextExp)
                            : TaskbarRatio(d.exp, d.nextExp);
  ScreenImage image;
  if (!b.hud.ClientPiece(orb, image)) return;
  const Hud::Sprite* sprite = b.hud.FindSprite(orb);
  const float xs[4] = {163, 188, 213, 238};
  for (int k = 0; k < 4; ++k) {
    const float w = ExpOrbFill(g, k);
    if (w <= 0) continue;
    // Filled from the bottom: the picture's lower part.
    const float uv[4] = {image.uMin, image.vMax - (image.vMax - image.vMin) * w, image.uMax,
                         image.vMax};
    const float h = sprite->h;
    // The top moves down by the empty part so that the lower edge stays in place: an orb 20 units
    // high filled to 0.25 starts at 24, is 5 high and ends at 29.
    b.hud.Image(b.view, b.shaders, image, UnitBox(b, xs[k], 9 + h * (1 - w), sprite->w, h * w),
                uv, 1, false);
  }
}

Box MouseButton(Bar& b, int32_t mode, int state, float x, float y) {
  // A missing picture falls back to the normal attack button, so the control still gets a box as
  // long as that picture exists.
  const std::string name = MouseModeSprite(mode, state);
  return Put(b, Has(b, name) ? name : "game/taskbar/mouse_button_attack_01", x, y);
}

void MouseModes(Bar& b, float left) {
  const TaskbarSwitches& t = b.frame.switches;
  TaskbarBoxes& boxes = b.m.taskbar;
  boxes.mouseModeBoxes[0] = MouseButton(b, t.mouseLeft, t.mouseChooser == 1 ? 3 : 1, left, 3);
  const float right = b.W / 2 + 205;
  boxes.mouseModeBoxes[1] = MouseButton(b, t.mouseRight, t.mouseChooser == 2 ? 3 : 1, right, 3);
  if (t.mouseChooser == 1) {
    const float ys[3] = {-98, -66, -34};
    for (int mode = 0; mode < 3; ++mode) {
      boxes.mouseChoiceBoxes[size_t(mode)] =
          MouseButton(b, mode, mode == t.mouseLeft ? 3 : 1, left, ys[mode]);
    }
  } else if (t.mouseChooser == 2) {
    // The right button offers only attack and camera, side by side, so choice box 1 stands for
    // mode 2 here, whereas in the left chooser the box index is the mode itself. Box 2 is not
    // written.
    boxes.mouseChoiceBoxes[0] = MouseButton(b, 0, t.mouseRight == 0 ? 3 : 1, b.W / 2 + 173, -34);
    boxes.mouseChoiceBoxes[1] = MouseButton(b, 2, t.mouseRight == 2 ? 3 : 1, right, -34);
  }
}

// Black over the lower `fraction` of the box: the cool time still to run.
void CoolOverlay(Bar& b, const Box& inner, float fraction) {
  if (fraction <= 0) return;
  // The cap keeps the shade inside the box for fractions above 1; a fraction of 0.25 shades the
  // lowest 10 of a box 40 high.
  const float h = inner.h * std::min(fraction, 1.0f);
  b.hud.shapes.RoundRect(Box{inner.x, inner.y + inner.h - h, inner.w, h}, 0, Paint{0, 0.6f}, 0,
                         Paint{0, 0});
}

void RightText(Bar& b, const std::u32string& text, const Box& slot, uint32_t colour) {
  const float w = b.hud.Width(8, text);
  b.hud.Text(8, text, slot.x + slot.w - 2 * b.s - w, slot.y + slot.h - 6 * b.s, colour, false);
}

void CoolText(Bar& b, const Box& slot, float seconds) {
  if (seconds <= 0) return;
  b.hud.TextCentred(7, Countdown(seconds), slot.x + slot.w / 2, slot.y + slot.h / 2,
                    seconds < 3 ? 0xFFD75A : 0xFFFFFF, false);
}

// One quick cell's content inside its slot box.
void Cell(Bar& b, const Box& slot, const r6m::QuickCell& cell) {
  const std::vector<SkillSlot>* skills = b.frame.skillSlots;
  // The skill is null when the cell has no ring index, the list is missing or the index lies past
  // its end; the cell's own fields then decide what is drawn.
  const SkillSlot* skill = cell.ringIndex >= 0 && skills && size_t(cell.ringIndex) < skills->size()
                               ? &(*skills)[size_t(cell.ringIndex)]
                               : nullptr;
  const Box inner{slot.x + b.s, slot.y + b.s, slot.w - 2 * b.s, slot.h - 2 * b.s};
  const auto textured = [&](uint16_t texture, const float* uv) {
    b.hud.Image(b.view, b.shaders, ScreenImage{texture}, inner, uv, 1, false);
  };
  const bool own = cell.texture != kNoPicture;
  // The cell's own picture (the desktop's sprite) is enough: the ring's may be missing.
  if (skill && (own || skill->texture != kNoPicture)) {
    // Texture and coordinates must come from the same source, since the coordinates of one picture
    // do not fit another.
    textured(own ? cell.texture : skill->texture, own ? cell.uv : skill->uv);
    CoolOverlay(b, inner, skill->cooldown);
    if (skill->readyFlash >= 0) {
      // The flash runs through pictures 00 to 10 at 30 a second: 0.25 seconds gives 7.5, cut to
      // 07. After 11 / 30 of a second it is over, and a negative value means no flash at all.
      const float n = std::trunc(skill->readyFlash / (1.0f / 30));
      if (n <= 10) {
        const std::string flash = Numbered("public/slotfinishcooltimeeffect/%02d", int(n));
        if (Has(b, flash)) b.hud.DrawSpriteIn(b.view, b.shaders, flash, slot, 1);
      }
    }
    CoolText(b, slot, skill->cooldownSeconds);
    if (!skill->label.empty()) RightText(b, skill->label, slot, 0xF1D58F);
  } else if (cell.ringIndex < 0 && cell.texture != kNoPicture) {
    textured(cell.texture, cell.uv);
    CoolOverlay(b, inner, cell.coolFraction);
    CoolText(b, slot, cell.coolSeconds);
  } else {
    // Also reached by a cell whose ring index leads to no usable picture; it then shows its icon
    // and count, if set. A count of 1 is not written out.
    if (!cell.icon.empty()) {
      const float whole[4] = {0, 0, 1, 1};
      b.hud.Image(b.view, b.shaders, b.hud.Icon(cell.icon), slot, whole, 1, false);
    }
    if (cell.count >= 2) {
      const std::string digits = std::to_string(cell.count);
      RightText(b, AsciiToUtf32(digits), slot, 0xFFFFFF);
    }
  }
  if (cell.active) {
    // Thirteen pictures at 15 a second repeat every 13 / 15 of a second: at 1.5 seconds the
    // remainder 0.633 times 15 is 9.5, so picture 09. The clamp catches rounding that would reach
    // 13.
    const int frame = std::clamp(int(std::trunc(std::fmod(b.frames / 60, 13.0 / 15) * 15)), 0, 12);
    const std::string name = Numbered("public/slotactiveeffect/%02d", frame);
    if (Has(b, name)) b.hud.DrawSpriteIn(b.view, b.shaders, name, slot, 1);
  }
}

const r6m::QuickCell& CellAt(const std::vector<r6m::QuickCell>* cells, size_t i) {
  // The empty cell is static so that the returned reference stays valid after the call when the
  // list is null or too short.
  static const r6m::QuickCell kEmpty;
  return cells && i < cells->size() ? (*cells)[i] : kEmpty;
}

void QuickSlotRow(Bar& b, float q) {
  for (size_t i = 0; i < 8; ++i) {
    // Slots stand 32 units apart in two groups of four. The fourth starts at 96 and the fifth at
    // 142; the wider step leaves the gap where the plain layout puts its chat button.
    const float x = q + (i >= 4 ? 142 : 0) + float(i % 4) * 32;
    const Box slot = Put(b, "public/slot_base", x, 3);
    b.m.taskbar.quickSlotBoxes[i] = slot;
    if (slot.w > 0) Cell(b, slot, CellAt(b.frame.pageCells, i));
    Put(b, std::string("game/taskbar/") + kLabels[i], x + 3, 6);
  }
}

void ExpandedRows(Bar& b, float q) {
  const TaskbarSwitches& t = b.frame.switches;
  TaskbarBoxes& boxes = b.m.taskbar;
  // The button is drawn in both states so that closed rows can be opened again; the rows' boxes
  // are written only while they are open.
  boxes.expandBox = Put(b,
                        t.quickExpanded ? "official/taskbar/expanded_quickslot_hide_button_default"
                                        : "official/taskbar/expanded_quickslot_show_button_default",
                        q - 18, 3);
  if (!t.quickExpanded) return;
  const float e = b.W / 2 - 113;
  Put(b, "official/taskbar/expanded_quickslot_bg_top", e, -122);
  ScreenImage middle;
  if (b.hud.ClientPiece("official/taskbar/expanded_quickslot_bg_middle", middle)) {
    const Hud::Sprite* sprite = b.hud.FindSprite("official/taskbar/expanded_quickslot_bg_middle");
    const float uv[4] = {middle.uMin, middle.vMin, middle.uMax, middle.vMax};
    b.hud.Image(b.view, b.shaders, middle, UnitBox(b, e, -106, sprite->w, 93), uv, 1, false);
  }
  Put(b, "official/taskbar/expanded_quickslot_bg_bottom", e, -13);
  const std::array<int32_t, 3> pages = QuickRowPages(t.quickPage);
  for (size_t r = 0; r < 3; ++r) {
    const float y = 39 * float(r) - 114;
    if (r > 0) Put(b, "official/taskbar/expanded_quickslot_list_line", e + 8, y - 4);
    boxes.switchBoxes[r] =
        Put(b, "official/taskbar/expanded_quickslot_switch_button_default", e + 9, y);
    Put(b, "official/taskbar/expanded_quickslot_number_box", e + 300, y + 11);
    Put(b, "official/taskbar/" + std::to_string(pages[r] + 1), e + 302, y + 12);
    for (size_t column = 0; column < 8; ++column) {
      // With the caller's q, e + 27 equals q, and the steps of 32 and 142 are those of the main
      // row, so each column stands directly above its main slot.
      const float x = e + (column < 4 ? 27 : 169) + float(column % 4) * 32;
      const Box slot = Put(b, "official/taskbar/expanded_quickslot_slot", x, y);
      // Boxes are indexed by the row on screen, cells by page. With page 0 on the main row the
      // second row shows page 2, so its column 2 has box 10 but cell 18.
      boxes.expandedSlotBoxes[r * 8 + column] = slot;
      if (slot.w > 0) Cell(b, slot, CellAt(b.frame.allCells, size_t(pages[r]) * 8 + column));
    }
  }
}

void QuickPage(Bar& b, float q) {
  Put(b, "game/taskbar/quickslot_button_board", q + 273, 15);
  b.m.taskbar.quickUpBox = Put(b, "game/taskbar/quickslot_upbutton_01", q + 273, 9);
  Put(b, "game/taskbar/" + std::to_string(QuickPageDigit(b.frame.switches.quickPage)), q + 275,
      15);
  b.m.taskbar.quickDownBox = Put(b, "game/taskbar/quickslot_downbutton_01", q + 273, 24);
}

void WindowButtons(Bar& b) {
  TaskbarBoxes& boxes = b.m.taskbar;
  boxes.characterButtonBox = Put(b, "game/taskbar/character_button_01", b.W - 144, 3);
  boxes.inventoryButtonBox = Put(b, "game/taskbar/inventory_button_01", b.W - 110, 3);
  boxes.communityButtonBox = Put(b, "game/taskbar/community_button_01", b.W - 76, 3);
  boxes.systemButtonBox = Put(b, "game/taskbar/system_button_01", b.W - 42, 3);
}

// The game menu's opener. No picture is named for it, so it is drawn with
// shapes and never goes missing: a board with three bars, left of the window
// buttons and clear of the extended art's gem shop and calendar; only on a
// bar whose window buttons are drawn.
void GameMenuButton(Bar& b, bool extended) {
  // Relies on WindowButtons having written systemButtonBox earlier in the same frame, so the order
  // of the two calls matters.
  if (b.m.taskbar.systemButtonBox.w <= 0) return;
  const float s = b.s;
  // The offsets are one 34 unit step beyond the neighbour on the right: 144 + 34 = 178 next to the
  // character button, 212 + 34 = 246 next to the calendar.
  const Box box = UnitBox(b, b.W - (extended ? 246 : 178), 3, 32, 32);
  const bool over = BoxHolds(box, b.frame.pointerX, b.frame.pointerY);
  b.hud.shapes.RoundRect(box, 5 * s, Paint{over ? 0x3A2C1Cu : 0x241A10u, 0.9f}, s,
                         Paint{0xB9A582, 1});
  for (int i = 0; i < 3; ++i) {
    b.hud.shapes.RoundRect(Box{box.x + 8 * s, box.y + (9 + 6 * float(i)) * s, 16 * s, 2 * s}, s,
                           Paint{0xF3E6C4, 1}, 0, Paint{});
  }
  b.hud.shapes.Flush(b.view, b.shaders.shapesProgram);
  b.m.taskbar.gameMenuBox = box;
  if (over) {
    b.hud.TextCentred(b.hud.clientFont, U"Men\u00fa", box.x + box.w / 2, box.y - 10 * s, 0xFFFFFF,
                      false);
    b.hud.FlushText(b.view, b.shaders);
  }
}

// The pointer in units of the bar; false without a pointer.
bool PointerUnits(const Bar& b, float& ux, float& uy) {
  if (b.frame.pointerX < 0) return false;
  ux = b.frame.pointerX / b.s;
  uy = (b.frame.pointerY - b.y0) / b.s;
  return true;
}

void HoverCaptions(Bar& b) {
  float ux = 0, uy = 0;
  if (!PointerUnits(b, ux, uy)) return;
  struct Area {
    float x0, x1, y0, y1;
    const std::u32string* text;
  };
  // Ranges are in bar units with both ends included; the first three follow the gauges at x 59,
  // the last the EXP orbs. Captions are held by pointer, so no text is copied.
  const Area areas[] = {{59, 154, 4, 15, &b.data.hpText},
                        {59, 154, 14, 25, &b.data.spText},
                        {59, 154, 28, 34, &b.data.staminaText},
                        {158, 263, 0, 37, &b.data.expText}};
  bool drawn = false;
  for (const Area& a : areas) {
    if (a.text->empty() || ux < a.x0 || ux > a.x1 || uy < a.y0 || uy > a.y1) continue;
    b.hud.TextCentred(b.hud.clientFont, *a.text, b.frame.pointerX, b.frame.pointerY - 15 * b.s,
                      0xFFFFFF, false);
    drawn = true;
  }
  if (drawn) b.hud.FlushText(b.view, b.shaders);
}

void AutoHuntButton(Bar& b, float left) {
  if (!HasPicture(b.hud, "ui/pc/menu_btn_auto")) return;
  const bool on = b.frame.switches.autoHuntOn;
  // Stands 34 units left of the left mouse button and moves with it, as both are placed from the
  // same value.
  const Box box = UnitBox(b, left - 34, 3, 32, 32);
  const float uv[4] = {0, 0, 1, 1};
  b.hud.Image(b.view, b.shaders, b.hud.Icon(on ? "ui/pc/menu_btn_auto_on" : "ui/pc/menu_btn_auto"),
              box, uv, 1, false);
  b.m.taskbar.autoHuntBox = box;
  if (BoxHolds(box, b.frame.pointerX, b.frame.pointerY)) {
    const std::u32string caption =
        on ? U"Caza autom\u00e1tica: activada" : U"Caza autom\u00e1tica";
    b.hud.TextCentred(b.hud.clientFont, caption, box.x + box.w / 2, box.y - 10 * b.s, 0xFFFFFF,
                      false);
  }
}

// A grouped number right-aligned 3 units inside a parameter slot.
void SlotNumber(Bar& b, const Box& slot, int64_t n) {
  if (slot.w <= 0) return;
  const std::u32string text = GroupedNumber(n);
  const float w = b.hud.Width(b.hud.clientFont, text);
  b.hud.Text(b.hud.clientFont, text, slot.x + slot.w - 3 * b.s - w, slot.y + slot.h / 2,
             0xFFFFFF, false);
}

void MoneyBox(Bar& b) {
  // A negative gem count means that there is no gem line: the board is then 180 units wide instead
  // of 250 and shows only the gold.
  const float g = b.data.gems >= 0 ? 70 : 0;
  b.hud.ClientBoard(b.view, b.shaders, UnitBox(b, b.W - 180 - g, -40, 180 + g, 40), false, true);
  if (b.data.gems >= 0) {
    Put(b, "gemshop/gemshop_gemicon", b.W - 240, -27);
    SlotNumber(b, Put(b, "public/parameter_slot_01", b.W - 220, -30), b.data.gems);
  }
  Put(b, "game/windows/money_icon", b.W - 160, -30);
  SlotNumber(b, Put(b, "public/parameter_slot_05", b.W - 141, -30), b.data.gold);
}

void ExtendedTail(Bar& b, float left) {
  TaskbarBoxes& boxes = b.m.taskbar;
  const TaskbarSwitches& t = b.frame.switches;
  boxes.gemShopBox = Put(b,
                         t.walletOpen ? "game/taskbar/ex_gemshop_button_03"
                                      : "game/taskbar/ex_gemshop_button_01",
                         b.W - 178, 3);
  boxes.calendarBox = Put(b, "game/taskbar/calendario_1", b.W - 212, 3);
  if (!b.m.pendingTip.empty()) {
    const float w = b.hud.Width(b.hud.clientFont, b.m.pendingTip);
    // pendingTipX is where the text ends, so the measured width is taken off to find its start.
    b.hud.Text(b.hud.clientFont, b.m.pendingTip, b.m.pendingTipX - w, b.m.pendingTipY, 0xFFFFFF,
               false);
    b.hud.FlushText(b.view, b.shaders);
  }
  AutoHuntButton(b, left);
  b.m.antiExpBox =
      Put(b, b.data.antiExp ? "game/anti_exp/no_exp_0" : "game/anti_exp/exp_0", 268, 3);
  if (t.walletOpen) MoneyBox(b);
}

}  // namespace

void DrawTaskbar(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders,
                 float screenWidth, float screenHeight, const HudData& data,
                 const HudPlayerState& state, const MainHudFrame& frame, double animation) {
  Bar b{m, hud, view, shaders, data, frame};
  // A scale of zero or less would make the division below meaningless, so 1 stands in for it.
  b.s = hud.uiScale > 0 ? hud.uiScale : 1;
  b.W = screenWidth / b.s;
  b.y0 = screenHeight - kTaskbarUnits * b.s;
  b.frames = animation * 60;
  Background(b);
  Put(b, "game/taskbar/gauge", 0, -10);
  // This one picture decides the layout: with it the coin, the gem shop, the calendar and the
  // extra rows are drawn, without it the chat button.
  const bool extended = Has(b, "game/taskbar/ex_gemshop_button_01");
  if (extended) {
    // At 2.5 seconds frames is 150, 150 / 13 is cut to 11 and kCoin[11] is picture 12. The clock
    // must not be negative, since the remainder is used as an index.
    const int coin = kCoin[size_t(int64_t(b.frames / 13) % 16)];
    m.taskbar.coinBox = Put(b, Numbered("mall/coin_%04d", coin), 8, -6);
  }
  // The recovery bands lie under the gauges, so their batch goes out first.
  Recovery(b, 4, data.hp, data.hpRecovery, data.maxHp, 0xFF0000);
  Recovery(b, 14, data.sp, data.spRecovery, data.maxSp, 0x0000FF);
  hud.shapes.Flush(view, shaders.shapesProgram);
  Gauge(b, "hpgauge", 4, state.hpRatio);
  Gauge(b, "spgauge", 14, state.spRatio);
  Gauge(b, "stgauge", 28, TaskbarRatio(data.stamina, data.maxStamina));
  ExpOrbs(b, extended);
  float left = b.W / 2 - 128;
  // Makes room for the expand button at q - 18; the left mouse button, its chooser and the
  // automatic-hunt button all take the shift from this value.
  if (extended && Has(b, "official/taskbar/expanded_quickslot_show_button_default")) left -= 10;
  MouseModes(b, left);
  const float q = b.W / 2 - 86;
  QuickSlotRow(b, q);
  if (!extended) {
    m.taskbar.taskbarChatBox =
        Put(b, m.chatOpen ? "game/taskbar/chat_button_03" : "game/taskbar/chat_button_01", q + 128,
            1);
  } else {
    ExpandedRows(b, q);
  }
  QuickPage(b, q);
  WindowButtons(b);
  GameMenuButton(b, extended);
  HoverCaptions(b);
  if (extended) ExtendedTail(b, left);
  // Cleared even when the tip was not drawn, so a tip has to be set again for each frame that
  // should show it.
  m.pendingTip.clear();
}

}  // namespace r6m
