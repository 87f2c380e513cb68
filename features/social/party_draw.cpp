// The party column's look: the classic rows from the classic sprite sheet,
// or the kit column from the kit's party pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "base/monotonic_clock.h"
#include "features/social/party.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/design_pen.h"

namespace r6app {
namespace party_draw {

// Indexed like Member::bonuses, as are kAffectX, kAffectText and kBonuses: entry j of each belongs
// to bonus j, so these tables must be reordered together.
constexpr const char* kAffects[7] = {"experience",       "attackgrade", "defencegrade",
                                     "bufferbonus",      "skillmasterbonus", "timebonus",
                                     "regenbonus"};
// Left offsets from the row's edge at 10, not ascending: bonus 5 at 46 sits between bonus 1 at 34
// and bonus 2 at 58. Slots are fixed, so an inactive bonus leaves a gap.
constexpr float kAffectX[7] = {22, 34, 58, 70, 82, 46, 94};
constexpr const char* kAffectText[7] = {"PARTY_BONUS_EXP",         "PARTY_BONUS_ATTACKER",
                                        "PARTY_BONUS_TANKER",      "PARTY_BONUS_BUFFER",
                                        "PARTY_BONUS_SKILL_MASTER", "PARTY_BONUS_BERSERKER",
                                        "PARTY_BONUS_DEFENDER"};
// Tooltip keys by role number. The leader's entry is empty because kOrder never contains role 1.
constexpr const char* kSay[8] = {"PARTY_SET_NORMAL",       "",
                                 "PARTY_SET_ATTACKER",     "PARTY_SET_TANKER",
                                 "PARTY_SET_BUFFER",       "PARTY_SET_SKILL_MASTER",
                                 "PARTY_SET_BERSERKER",    "PARTY_SET_DEFENDER"};
// Role numbers in the left-to-right order of the classic menu, which differs from the action order
// of the kit menu.
constexpr int32_t kOrder[6] = {2, 6, 3, 4, 5, 7};
// Role number to action index, the inverse of kRoleOf: role 6 gives action 1, and kRoleOf[1] is 6.
// The leader's -1 must never be used as an index into the action boxes.
constexpr int32_t kAction[8] = {6, -1, 0, 2, 4, 5, 1, 3};
// By role number, so it must keep the order of kRoles. Callers clamp or table-map the number
// before indexing.
constexpr const char* kKitRoles[8] = {
    "ui/hud/party_role_none",   "ui/hud/party_role_leader", "ui/hud/party_role_attacker",
    "ui/hud/party_role_tank",   "ui/hud/party_role_buffer", "ui/hud/party_role_master",
    "ui/hud/party_role_berserker", "ui/hud/party_role_defender"};
constexpr const char* kBonuses[7] = {"ui/hud/party_bonus_exp",    "ui/hud/party_bonus_attacker",
                                     "ui/hud/party_bonus_defender", "ui/hud/party_bonus_buffer",
                                     "ui/hud/party_bonus_master", "ui/hud/party_bonus_time",
                                     "ui/hud/party_bonus_regen"};
constexpr const char32_t* kLabels[9] = {U"Atacante", U"Berserker", U"Tanque",
                                        U"Defensor", U"Buffer",    U"Maestro",
                                        U"Sin rol",  U"Invocar",   U"Expulsar"};
// The role of each action, with -1 summon and -2 expel.
constexpr int32_t kKitRoleOf[9] = {2, 6, 3, 7, 4, 5, 0, -1, -2};

// One tip per frame, filled while the rows and menus are laid out and drawn after them. A later
// hovered control overwrites an earlier one; x and y are the centre of the text, in pixels.
struct Tip {
  bool shown = false;
  bool card = false;  // the bonus style; else plain white text
  std::u32string text;
  float x = 0, y = 0;
};

bool Hovered(const r6m::Hud& hud, const r6m::Box& b) {
  return r6m::BoxHolds(b, hud.pointerX, hud.pointerY);
}

// The first "%d" becomes the value, the first "%%" a percent sign.
std::u32string BonusText(std::u32string text, int32_t value) {
  // With "+%d%%" and 12 this gives "+12%%", then "+12%". The number goes in first, and its digits
  // cannot form a new percent pair.
  const size_t d = text.find(U"%d");
  if (d != std::u32string::npos) text.replace(d, 2, r6m::DecodeUtf8(std::to_string(value)));
  const size_t p = text.find(U"%%");
  if (p != std::u32string::npos) text.replace(p, 2, U"%");
  return text;
}

void DrawTip(r6m::Hud& hud, const r6m::WindowContext& c, const Tip& tip, float s) {
  if (!tip.shown) return;
  if (tip.card) {
    // Eight units of padding on each side of the measured text, so the card grows with the
    // translation.
    const float w = hud.Width(hud.clientFont, tip.text) + 16 * s;
    hud.shapes.RoundRect(r6m::Box{tip.x - w / 2, tip.y - 9 * s, w, 18 * s}, 2 * s,
                         r6m::Paint{0x000000, 0.75f}, s, r6m::Paint{0x8A7550, 0.9f});
    // The card is flushed before its text is added, so that the text is not left underneath it.
    hud.shapes.Flush(c.view, c.shaders->shapesProgram);
    hud.TextCentred(hud.clientFont, tip.text, tip.x, tip.y, 0xFFF0C8, true);
  } else {
    hud.TextCentred(hud.clientFont, tip.text, tip.x, tip.y, 0xFFFFFF, true);
  }
}

// A classic role-menu button: its "_01" size, the hover and down variants;
// without its "_01" picture no box (and so no tip).
r6m::Box ClassicMenuButton(r6m::Hud& hud, const r6m::WindowContext& c, const std::string& base,
                           float x, float y, float s) {
  const r6m::Hud::Sprite* normal = hud.FindSprite(base + "_01");
  if (!normal) return {};
  // The box comes from the "_01" picture even when another variant is shown, so hovering cannot
  // change the hit area and make the button flicker at its edge.
  const r6m::Box box{x, y, normal->w * s, normal->h * s};
  const bool hot = Hovered(hud, box);
  const std::string name = base + (hot ? (hud.pointerDown ? "_03" : "_02") : "_01");
  // A missing hover or down variant draws nothing for that state, but the box is still returned
  // and stays pressable.
  if (hud.FindSprite(name)) hud.DrawSpriteIn(c.view, *c.shaders, name, box, 1);
  return box;
}

// Coordinates are in unscaled units and multiplied by `s` at the call. Every box written to
// `w.buttons` is the pixel area just drawn, which is what the press handling later compares with.
void DrawClassic(PartyWindow& w, const r6m::WindowContext& c, float s) {
  r6m::Hud& hud = *c.hud;
  const PartyView& v = w.view;
  PartyButtons& b = w.buttons;
  const r6m::HudShaders& sh = *c.shaders;
  Tip tip;
  // Eight is the size of the buttons' row array; further members would write past it.
  const size_t rows = std::min<size_t>(v.members.size(), 8);
  for (size_t i = 0; i < rows; ++i) {
    const PartyView::Member& m = v.members[i];
    // Rows are 36 high on a pitch of 38, so row 2 starts at 52 + 76 = 128.
    const float y = 52 + 38 * float(i);
    b.rows[i] = r6m::Box{10 * s, y * s, 106 * s, 36 * s};
    const std::string state = "game/windows/party_state_" + m.roleName + "_01";
    if (const r6m::Hud::Sprite* sprite = hud.FindSprite(state)) {
      hud.DrawSpriteIn(c.view, sh, state, r6m::Box{10 * s, y * s, sprite->w * s, sprite->h * s}, 1);
    }
    hud.shapes.RoundRect(r6m::Box{32 * s, y * s, 84 * s, 17 * s}, 0, r6m::Paint{0x000000, 0.6f},
                         0, r6m::Paint{});
    hud.shapes.Flush(c.view, sh.shapesProgram);
    hud.Text(hud.clientFont, m.name, 35 * s, (y + 9) * s, m.nearby ? 0xC2C2C2 : 0x808080, true);
    // Health and bonuses are drawn only for nearby members; the others keep just the role picture
    // and a dimmed name.
    if (m.nearby) {
      hud.ClientGauge(c.view, sh, 32 * s, (y + 17) * s, 84, m.hp, "red");
      for (size_t j = 0; j < 7; ++j) {
        if (m.bonuses[j] <= 0) continue;
        const std::string name = std::string("game/windows/party_affect_") + kAffects[j];
        const r6m::Hud::Sprite* sprite = hud.FindSprite(name);
        if (!sprite) continue;
        const r6m::Box icon{(10 + kAffectX[j]) * s, (y + 24) * s, sprite->w * s, sprite->h * s};
        hud.DrawSpriteIn(c.view, sh, name, icon, 1);
        if (Hovered(hud, icon)) {
          // The tip is centred 6 units right of the icon's left edge and 13 above its top, which
          // keeps it clear of the icon.
          tip = {true, true, BonusText(hud.Say(kAffectText[j]), m.bonuses[j]),
                 (10 + kAffectX[j] + 6) * s, (y + 11) * s};
        }
      }
    }
    // The role menu hangs off the selected row only, for a leader, and never on the leader's own
    // row. A selection of -1 matches no row.
    if (int32_t(i) != v.selected || !v.leader || m.role == 1) continue;
    float x = 120;
    for (const int32_t role : kOrder) {
      if (!v.roleAllowed[size_t(role)]) continue;
      // The slot of the role the member already has turns into the way to clear it. For a member
      // with role 2 that slot shows "normal" and fills action 6, while the other slots fill their
      // own action from kAction.
      const bool has = m.role == role;
      const std::string picture = has ? "normal" : kRoles[role];
      const int32_t action = has ? 6 : kAction[role];
      const r6m::Box box = ClassicMenuButton(hud, c, "game/windows/party_state_" + picture, x * s,
                                             y * s, s);
      b.actions[size_t(action)] = box;
      if (Hovered(hud, box)) {
        tip = {true, false, hud.Say(has ? "PARTY_SET_NORMAL" : kSay[role]), box.x + box.w / 2,
               box.y - 8 * s};
      }
      // The step is taken even when the picture was missing, but not for a role that is not
      // allowed. With two allowed roles the expel button lands at 120 + 46 = 166.
      x += 23;
    }
    const r6m::Box expel = ClassicMenuButton(hud, c, "game/windows/party_expel", x * s, y * s, s);
    b.actions[size_t(PartyAction::kExpel)] = expel;
    if (Hovered(hud, expel)) {
      tip = {true, false, hud.Say("TARGET_BUTTON_EXCLUDE"), expel.x + expel.w / 2, expel.y - 8 * s};
    }
  }
  // The toggle sits directly under the last drawn row: three rows put it at 52 + 114 = 166.
  const float toggleY = 52 + 38 * float(rows);
  const r6m::Hud::Sprite* open = hud.FindSprite("game/windows/party_menu_open_01");
  const std::string toggle =
      v.menuOpen ? "game/windows/party_menu_close_01" : "game/windows/party_menu_open_01";
  float toggleBottom = toggleY;
  if (const r6m::Hud::Sprite* sprite = hud.FindSprite(toggle)) {
    // Centred in the 106-wide column by the open picture's width whichever picture is shown, so
    // toggling does not shift the left edge. Without that picture a width of 16 is assumed, giving
    // 10 + 45 = 55.
    const float tx = 10 + (106 - (open ? open->w : 16)) / 2;
    b.menu = r6m::Box{tx * s, toggleY * s, sprite->w * s, sprite->h * s};
    hud.DrawSpriteIn(c.view, sh, toggle, b.menu, 1);
    toggleBottom += sprite->h;
  }
  if (v.menuOpen) {
    const float bx = 10, by = toggleBottom + 2;
    hud.ClientBoard(c.view, sh, r6m::Box{bx * s, by * s, 106 * s, 113 * s}, true, true);
    hud.TextCentred(hud.clientFont, hud.Say("PARTY_EXP_DISTRIBUTION_MODE"), (bx + 53) * s,
                    (by + 12) * s, 0xFFE3AD, true);
    const r6m::Box level = hud.ClientButton(
        c.view, sh, "public/large_button", (bx + 9) * s, (by + 22) * s,
        hud.Say("PARTY_EXP_DISTRIBUTION_MODE_LEVEL"), v.expMode == 0 || v.leader, v.expMode == 0);
    const r6m::Box parity = hud.ClientButton(
        c.view, sh, "public/large_button", (bx + 9) * s, (by + 45) * s,
        hud.Say("PARTY_EXP_DISTRIBUTION_MODE_PARITY"), v.expMode == 1 || v.leader, v.expMode == 1);
    // Both mode buttons are drawn for everybody, but only a leader gets press boxes. The tips
    // below use the local boxes, so other members can still read what the modes mean.
    if (v.leader) {
      b.expLevel = level;
      b.expParity = parity;
    }
    if (Hovered(hud, level)) {
      tip = {true, false, hud.Say("PARTY_EXP_DISTRIBUTION_MODE_LEVEL_TOOLTIP"), (bx + 112) * s,
             level.y + level.h / 2};
    } else if (Hovered(hud, parity)) {
      tip = {true, false, hud.Say("PARTY_EXP_DISTRIBUTION_MODE_PARITY_TOOLTIP"), (bx + 112) * s,
             parity.y + parity.h / 2};
    }
    const std::string base = v.leader ? "game/windows/party_disband" : "game/windows/party_exit";
    // Without its picture the leave button has no box and no tip.
    if (hud.FindSprite(base + "_01")) b.leave = r6m::Box{(bx + 37) * s, (by + 70) * s, 32 * s, 32 * s};
    if (Hovered(hud, b.leave)) {
      const std::string over = base + (hud.pointerDown ? "_03" : "_02");
      if (hud.FindSprite(over)) {
        hud.DrawSpriteIn(c.view, sh, over, b.leave, 1);
      } else {
        // With no hover or down picture the normal one is drawn slightly faded, so the button
        // still reacts to the pointer.
        hud.DrawSpriteIn(c.view, sh, base + "_01", b.leave, 0.8f);
      }
      tip = {true, false, hud.Say(v.leader ? "PARTY_BREAK_UP" : "PARTY_LEAVE"), (bx + 112) * s,
             b.leave.y + 16 * s};
    } else if (b.leave.w > 0) {
      hud.DrawSpriteIn(c.view, sh, base + "_01", b.leave, 1);
    }
  }
  // Drawn last so that the tip lies over the rows and the open menu.
  DrawTip(hud, c, tip, s);
}

// A kit picture as a nine-slice with borders `border` (units).
void KitNine(r6m::Hud& hud, const r6m::WindowContext& c, const char* name, const r6m::Box& box,
             float border, float k, float alpha) {
  // The border is scaled with the box, so corners keep their proportion at every interface scale.
  hud.Nine(c.view, *c.shaders, hud.Icon(name), box, 0.25f, 0.25f, border * k, border * k, alpha);
}

void KitImage(r6m::Hud& hud, const r6m::WindowContext& c, const char* name, const r6m::Box& box,
              float alpha) {
  static constexpr float kWholeUv[4] = {0, 0, 1, 1};
  hud.Image(c.view, *c.shaders, hud.Icon(name), box, kWholeUv, alpha, true);
}

// The caller must have checked that `v.selected` is a drawn row, since it indexes the members
// directly. The panel is a grid of nine cells whose index is the action number.
void DrawKitRoleMenu(PartyWindow& w, const r6m::WindowContext& c, float k) {
  r6m::Hud& hud = *c.hud;
  const PartyView& v = w.view;
  PartyButtons& b = w.buttons;
  const r6m::DesignPlace place{0, 0, k};
  const PartyView::Member& m = v.members[size_t(v.selected)];
  // The box starts at 208, where the rows end, and so covers the pointer as well as the panel
  // picture, which begins at 214.
  b.menuPanel = place.At(208, 95, 210, 160);
  KitNine(hud, c, "ui/hud/party_menu_panel", place.At(214, 95, 204, 160), 12, k, 0.96f);
  // The pointer is 18 high inside a 20-high row, hence the extra 1: row 2 starts at 136 and its
  // pointer at 137.
  KitImage(hud, c, "ui/hud/party_menu_pointer", place.At(208, 96 + 20 * float(v.selected) + 1, 12, 18), 1);
  KitImage(hud, c, kKitRoles[std::clamp(m.role, 0, 7)], place.At(226, 102, 14, 14), 1);
  hud.Text(6, m.name, 244 * k, 109 * k, 0xF3D58A, true);
  const std::u32string assign = U"Asignar rol";
  // Right-aligned by subtracting the measured width, so the text ends at 406 whatever its length.
  hud.Text(10, assign, 406 * k - hud.Width(10, assign), 109 * k, 0xB9A582, true);
  KitImage(hud, c, "ui/hud/win_separator", place.At(222, 119, 188, 2), 0.6f);
  for (int32_t a = 0; a < 9; ++a) {
    const int32_t role = kKitRoleOf[a];
    // The first test keeps summon and expel, whose role entries are negative, from indexing
    // roleAllowed. Clearing needs a role above 1, so it is disabled for a plain member and for the
    // leader.
    const bool enabled = a <= 5   ? v.roleAllowed[size_t(role)]
                         : a == 6 ? m.role > 1
                         : a == 7 ? v.canSummon
                                  : true;
    const bool current = a <= 5 && m.role == role;
    const bool pressed = a == v.pressed;
    // Three columns and three rows: action 4 is column 1, row 1, at x 285 and y 166.
    const float x = 220 + 65 * float(a % 3), y = 123 + 43 * float(a / 3);
    const char* picture = a == 8 ? (pressed ? "ui/hud/party_menu_btn_danger_pressed"
                                            : "ui/hud/party_menu_btn_danger")
                          : current ? "ui/hud/party_menu_btn_current"
                          : pressed ? "ui/hud/party_menu_btn_pressed"
                                    : "ui/hud/party_menu_btn";
    KitNine(hud, c, picture, place.At(x, y, 62, 40), 10, k, enabled ? 1 : 0.35f);
    const float down = pressed ? 1 : 0;
    const char* icon = a <= 6   ? kKitRoles[role]
                       : a == 7 ? "ui/hud/party_icon_summon"
                                : "ui/hud/party_icon_kick";
    KitImage(hud, c, icon, place.At(x + 23, y + 4 + down, 16, 16), 1);
    const uint32_t colour = a == 8 ? 0xFFD0C0 : current ? 0xFFF4D8 : enabled ? 0xF3E6C4 : 0x8A7E6A;
    hud.TextCentred(9, kLabels[a], (x + 31) * k, (y + 28.5f + down) * k, colour, true);
    // A disabled cell is drawn faded but keeps its empty box, so it has nothing to press.
    if (enabled) b.actions[size_t(a)] = place.At(x, y, 62, 40);
  }
}

void DrawKit(PartyWindow& w, const r6m::WindowContext& c, float k) {
  r6m::Hud& hud = *c.hud;
  const PartyView& v = w.view;
  PartyButtons& b = w.buttons;
  const r6m::DesignPlace place{0, 0, k};
  // One fewer than the classic column, because in this look the own row is left out of the
  // members.
  const size_t rows = std::min<size_t>(v.members.size(), 7);
  const double phase = std::fmod(c.now, 1.1) / 1.1;
  // Pulses smoothly between 0.15 and 1 every 1.1 seconds: lowest at phase 0, full at phase 0.5.
  // The cosine makes the ends meet without a jump.
  const float glow = float(0.15 + 0.85 * (0.5 - 0.5 * std::cos(2 * 3.14159265358979 * phase)));
  for (size_t i = 0; i < rows; ++i) {
    const PartyView::Member& m = v.members[i];
    const float y = 96 + 20 * float(i);
    const bool grey = !m.nearby || m.offline;
    // Health counts only for a nearby member, so somebody far away is shown grey rather than dead.
    // Exactly 0.3 is no longer low.
    const bool dead = m.nearby && m.hp <= 0;
    const bool low = m.nearby && m.hp > 0 && m.hp < 0.3f;
    const bool selected = int32_t(i) == v.selected;
    const char* row = selected ? "ui/hud/party_row_selected"
                      : dead   ? "ui/hud/party_row_dead"
                               : "ui/hud/party_row";
    const float alpha = grey ? 0.5f : 1;
    const char* role = kKitRoles[std::clamp(m.role, 0, 7)];
    const char* fill = low ? "ui/hud/party_hp_fill_low" : "ui/hud/party_hp_fill";
    if (v.compact) {
      b.rows[i] = place.At(24, y, 24, 20);
      KitNine(hud, c, row, b.rows[i], 6, k, alpha);
      if (dead) {
        KitImage(hud, c, "ui/hud/party_skull", place.At(30, y + 2, 12, 12), 1);
        continue;
      }
      KitImage(hud, c, role, place.At(29, y + 1.5f, 14, 14), alpha);
      if (!grey) {
        KitImage(hud, c, "ui/hud/party_hp_mini_frame", place.At(27, y + 15, 18, 4), 1);
        // At least 3 of the 16 units are filled, so a sliver stays visible: health 0.1 would give
        // 1.6 and is drawn as 3.
        KitImage(hud, c, fill, place.At(28, y + 16, std::max(16 * m.hp, 3.0f), 2), 1);
      }
      continue;
    }
    b.rows[i] = place.At(24, y, 184, 20);
    KitNine(hud, c, row, b.rows[i], 6, k, alpha);
    if (dead) {
      KitImage(hud, c, "ui/hud/party_skull", place.At(28, y + 4, 12, 12), 1);
    } else {
      KitImage(hud, c, role, place.At(27, y + 3, 14, 14), alpha);
    }
    const uint32_t nameColour = dead ? 0xA39C92 : grey ? 0xCFC4AE : selected ? 0xFFF4D8 : 0xF6EAD0;
    hud.Text(9, m.name, 44 * k, (y + 6.5f) * k, nameColour, true);
    // A grey row ends here with a status word where the health bar would be, and offline takes
    // precedence over far away.
    if (grey) {
      hud.Text(10, m.offline ? U"Desconectado" : U"Lejos", 44 * k, (y + 14) * k, 0xB9AD96, true);
      continue;
    }
    if (!dead) {
      int32_t active = 0;
      // Active bonuses are counted first so that the icons can be packed against the right edge.
      // Three of them start at 175, 185 and 195, and the last ends at 205.
      for (const int32_t value : m.bonuses) active += value > 0;
      int32_t n = 0;
      for (size_t j = 0; j < 7; ++j) {
        if (m.bonuses[j] <= 0) continue;
        KitImage(hud, c, kBonuses[j], place.At(205 - 10 * float(active - n), y + 1.5f, 10, 10), 1);
        ++n;
      }
    }
    // The glow is larger than the bar and is drawn before it, so it shows as a halo around the
    // frame.
    if (low) KitNine(hud, c, "ui/hud/party_hp_glow", place.At(40, y + 8, 136, 14), 7, k, glow);
    KitImage(hud, c, "ui/hud/party_hp_frame", place.At(44, y + 12, 128, 6), 1);
    if (!dead) KitImage(hud, c, fill, place.At(45, y + 13, std::max(126 * m.hp, 4.0f), 4), 1);
    // Rounded to the nearest whole percent, so a living member at 0.004 reads 0% while the bar
    // keeps its minimum width.
    const std::u32string percent =
        r6m::DecodeUtf8(std::to_string(dead ? 0 : int(std::lround(m.hp * 100)))) + U"%";
    hud.Text(8, percent, 205 * k - hud.Width(8, percent), (y + 14) * k,
             dead ? 0x8A847C : low ? 0xFF9A7A : 0xFFF8EC, true);
  }
  const float d = 96 + 20 * float(rows) + 3;
  if (v.compact) {
    KitImage(hud, c, "ui/hud/party_toggle_expand", place.At(26, d, 20, 16), 1);
    // The press box extends 4 units beyond the picture at the sides and 6 above and below, to make
    // the small toggle easier to hit.
    b.compact = place.At(22, d - 6, 28, 28);
    // The compact column stops here: its leave, experience and role-menu boxes stay empty from the
    // clearing in DrawParty.
    return;
  }
  KitImage(hud, c, "ui/hud/party_toggle_collapse", place.At(24, d, 20, 16), 1);
  b.compact = place.At(20, d - 6, 28, 28);
  // Uses the separate count, since the member list here lacks the own row.
  hud.Text(8, r6m::DecodeUtf8(std::to_string(v.memberCount)) + U"/8", 48 * k, (d + 8) * k, 0xE6C886,
           true);
  KitNine(hud, c, v.pressed == 100 ? "ui/hud/party_leave_btn_pressed" : "ui/hud/party_leave_btn",
          place.At(112, d, 96, 16), 6, k, 1);
  KitImage(hud, c, "ui/hud/party_icon_leave", place.At(118, d + 2, 12, 12), 1);
  hud.Text(9, U"Salir del grupo", 132 * k, (d + 8) * k, 0xFFE0D0, true);
  b.leave = place.At(108, d - 6, 104, 28);
  const char32_t* labels[2] = {U"EXP: según nivel", U"EXP: uniforme"};
  for (int32_t mode = 0; mode < 2; ++mode) {
    const float x = mode == 0 ? 24 : 117;
    const bool current = v.expMode == mode;
    KitNine(hud, c, current ? "ui/hud/party_menu_btn_current" : "ui/hud/party_menu_btn",
            place.At(x, d + 24, 91, 18), 7, k, current || v.leader ? 1 : 0.45f);
    hud.TextCentred(9, labels[mode], (x + 45.5f) * k, (d + 33) * k,
                    current ? 0xFFF4D8 : v.leader ? 0xF3E6C4 : 0x8A7E6A, true);
    // This box starts at d + 22, exactly where the collapse and leave boxes end, so the enlarged
    // areas touch without overlapping.
    if (v.leader) (mode == 0 ? b.expLevel : b.expParity) = place.At(x, d + 22, 91, 26);
  }
  // Tested against the drawn rows, not the whole list, so the menu never points at a row that is
  // not on screen.
  if (v.selected >= 0 && size_t(v.selected) < rows) DrawKitRoleMenu(w, c, k);
}

}  // namespace party_draw

void DrawParty(PartyWindow& w, const r6m::WindowContext& c, float& columnRight) {
  // Cleared before the early return, so a column that is no longer drawn leaves no boxes behind to
  // take presses.
  w.buttons = {};
  columnRight = 0;
  if (w.view.members.empty() || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  const float s = hud.uiScale;
  if (PartyKitLook(hud)) {
    // The kit layout uses its own unit, slightly larger than the interface scale: at scale 1 it is
    // about 1.045 pixels.
    party_draw::DrawKit(w, c, s * 420.0f / 402.0f);
  } else {
    party_draw::DrawClassic(w, c, s);
    // The right edge of the classic rows, 10 + 106. The kit column leaves the value at 0.
    columnRight = 116 * s;
  }
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
