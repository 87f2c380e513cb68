// The guild window's look: one centred kit panel with five tabs.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/social/guild.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace guild_draw {

// Draws the open guild window from its view and records in GuildButtons the boxes that presses are
// tested against. DrawGuild clears those boxes, fits and places the panel, draws the frame and
// tabs, then hands a shared Pen to the one function that draws the chosen tab. Coordinates given
// to the pen are design units on a 640 by 420 panel, which it maps to the screen.
// DrawGuildSkillTooltip has to run after DrawGuild in a frame, since it places itself by the skill
// boxes recorded there.
constexpr const char32_t* kTabs[5] = {U"Información", U"Tablón", U"Miembros", U"Habilidades",
                                      U"Rangos"};
// Centre of each rights column; the heading, the 16-unit check picture and the 40-unit press box
// are all placed around it.
constexpr float kChecks[4] = {300, 380, 460, 540};
constexpr uint32_t kHeaderColour = 0xFFE8B0, kLabelColour = 0xC8B48C, kGold = 0xF7BD48;
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x8C8C8C;
// Covers a whole texture, for pictures that are not a region of an atlas.
constexpr float kWholeUv[4] = {0, 0, 1, 1};

// The kit's folder pen with the guild window's pictures, section headers and white
// buttons.
struct Pen : r6m::FolderPen {
  void Picture(const char* name, const r6m::Box& box) const {
    hud.Image(view, shaders, hud.Icon(Named(name)), box, kWholeUv, 1, true);
  }
  void Header(const std::u32string& title, float x, float y, float w, float h) const {
    Nine("char_section_header", At(x, y, w, h), 12);
    Centred(title, x + w / 2, y + h / 2, kHeaderColour);
  }
  // Hides the base pen's Button to fix the label colour at white, which is why the call names
  // FolderPen. The returned box is what the callers store for presses.
  r6m::Box Button(const char* picture, const std::u32string& label, float x, float y, float w,
                  float h) const {
    return FolderPen::Button(picture, label, kWhite, x, y, w, h);
  }
};

void Information(const Pen& p, const GuildView& v, GuildButtons& b) {
  r6m::Hud& hud = p.hud;
  p.Header(hud.Say("GUILD_INFO"), 18, 90, 300, 24);
  // Keys and values are parallel arrays: entry j of one labels entry j of the other, so a new row
  // needs both, and the loop's count raised. The eighth row ends at 365, just above the button at
  // 372.
  const char* keys[8] = {"GUILD_INFO_NAME",      "GUILD_INFO_MASTER",  "GUILD_INFO_LEVEL",
                         "GUILD_INFO_CUR_EXP",   "GUILD_INFO_REST_EXP", "GUILD_INFO_MEMBER_NUM",
                         "GUILD_INFO_MEMBER_AVG_LEVEL", "GUILD_MONEY"};
  const std::u32string* values[8] = {&v.name,           &v.master,     &v.level,
                                     &v.experience,     &v.restExperience, &v.memberText,
                                     &v.averageLevel,   &v.gold};
  for (int j = 0; j < 8; ++j) {
    const float y = 120 + 31 * float(j);
    p.Nine("char_stat_row", p.At(18, y, 300, 28), 8);
    p.Left(hud.Say(keys[j]), 30, y + 14, kGold);
    p.Right(*values[j], 306, y + 14, kWhite);
  }
  b.offerExp = p.Button("win_button_main", hud.Say("GUILD_INFO_OFFER_EXP"), 18, 372, 300, 32);
  p.Header(hud.Say("GUILD_MARK"), 336, 90, 286, 24);
  p.Nine("win_cell", p.At(336, 122, 72, 56), 7);
  // The cell is drawn even without a mark. The mark is a region of a larger texture, so its own
  // texture coordinates are used instead of the whole picture.
  if (v.mark.texture != r6m::kNoPicture) {
    const float uv[4] = {v.mark.uMin, v.mark.vMin, v.mark.uMax, v.mark.vMax};
    hud.Image(p.view, p.shaders, v.mark, p.At(340, 126, 64, 48), uv, 1, true);
  }
  // Only the master gets these buttons; for others the boxes stay zero from DrawGuild's clearing.
  // A lone mark button sits at 137, centred on the 56-unit cell, while with land the two stack at
  // 122 and 152 and fill its height.
  if (v.isMaster) {
    b.markButton = p.Button("win_button", hud.Say("GUILD_INFO_UPLOAD_MARK"), 420,
                            v.hasLand ? 122 : 137, 202, 26);
    if (v.hasLand) {
      b.symbol = p.Button("win_button", hud.Say("GUILD_INFO_UPLOAD_SYMBOL"), 420, 152, 202, 26);
    }
  }
  p.Header(hud.Say("GUILD_INFO_ENEMY_GUILD"), 336, 190, 286, 24);
  // Six rows are drawn whatever the number of enemies: unused ones show the empty text, and
  // enemies after the sixth are not listed.
  for (size_t i = 0; i < 6; ++i) {
    const float y = 220 + 26 * float(i);
    p.Nine("char_minor_row", p.At(336, y, 286, 24), 6);
    if (i < v.enemies.size()) {
      p.Centred(v.enemies[i], 479, y + 12, 0xFF9B9B);
    } else {
      p.Centred(hud.Say("GUILD_INFO_ENEMY_GUILD_EMPTY"), 479, y + 12, kGrey);
    }
  }
  if (v.isMaster) {
    b.declareWar = p.Button("win_button", hud.Say("GUILD_INFO_DECALRE_WAR"), 336, 368, 286, 32);
  }
}

// A text longer than 48 characters shows its first 45 and "...".
std::u32string BoardText(const std::u32string& text) {
  // Lengths count whole code points, so the cut cannot split an encoded character. A text of 48
  // stays as it is, and one of 49 becomes 45 plus the dots, again 48.
  return text.size() > 48 ? text.substr(0, 45) + U"..." : text;
}

// Row l shows comments[l] and fills deleteComment[l], so a pressed box's index leads back to the
// comment's id. The twelve rows match the limit FillLists applies.
void Board(const Pen& p, const GuildView& v, GuildButtons& b) {
  r6m::Hud& hud = p.hud;
  p.Left(hud.Say("GUILD_BOARD_ID"), 30, 100, kLabelColour);
  p.Left(hud.Say("GUILD_BOARD_TEXT"), 160, 100, kLabelColour);
  b.refresh = p.Button("win_button", hud.Say("GUILD_BOARD_REFRESH"), 512, 90, 110, 22);
  for (size_t l = 0; l < 12; ++l) {
    const float y = 116 + 22 * float(l);
    p.Nine("char_minor_row", p.At(18, y, 604, 21), 6);
    // The row's plate is already drawn; leaving here keeps the delete box of an empty row at zero.
    if (l >= v.comments.size()) continue;
    const GuildView::Comment& comment = v.comments[l];
    if (comment.notice) p.Left(U"!", 24, y + 11, 0xFFD040);
    p.Left(comment.author, 32, y + 11, kGold);
    p.Left(BoardText(comment.text), 160, y + 11, kWhite);
    b.deleteComment[l] = p.At(600, y + 1, 19, 19);
    p.Picture("win_close", b.deleteComment[l]);
  }
  // The box serves both as the field's picture and as its press area. The field holds only a fixed
  // prompt, as no typed text is drawn here.
  b.writeField = p.At(18, 372, 504, 30);
  p.Nine("win_field", b.writeField, 8);
  p.Left(U"Escribe un mensaje...", 30, 387, kGrey);
  b.write = p.Button("win_button_main", hud.Say("GUILD_GRADE_WRITE"), 530, 372, 92, 30);
}

void Members(const Pen& p, const GuildView& v, GuildButtons& b) {
  r6m::Hud& hud = p.hud;
  const char* labels[6] = {"GUILD_MEMBER_NAME",  "GUILD_MEMBER_RANK",
                           "GUILD_MEMBER_JOB",   "GUILD_MEMBER_LEVEL",
                           "GUILD_MEMBER_SPECIFIC_GRAVITY", "GUILD_MEMBER_KNIGHT"};
  const float xs[6] = {30, 190, 320, 410, 470, 560};
  for (int i = 0; i < 6; ++i) p.Left(hud.Say(labels[i]), xs[i], 100, kLabelColour);
  // Rows take the first 13 entries of the list FillLists sorted by grade, so lower grade numbers
  // come first. The index k ties both press boxes to members[k].
  for (size_t k = 0; k < 13; ++k) {
    const float y = 116 + 23 * float(k);
    p.Nine("char_minor_row", p.At(18, y, 604, 22), 6);
    if (k >= v.members.size()) continue;
    const GuildView::Member& m = v.members[k];
    p.Left(m.name, 30, y + 11, kWhite);
    p.Left(m.grade, 190, y + 11, kGold);
    p.Left(m.job, 320, y + 11, kWhite);
    p.Left(m.level, 410, y + 11, kWhite);
    p.Left(m.offer, 470, y + 11, kWhite);
    // The press area spans the grade column from 186 to 314, wider than the text and ending before
    // the job column at 320.
    b.memberGrade[k] = p.At(186, y, 128, 22);
    b.memberGeneral[k] = p.At(572, y + 2, 18, 18);
    p.Picture(m.general ? "win_check_on" : "win_check", b.memberGeneral[k]);
  }
}

void Skills(const Pen& p, const GuildView& v, GuildButtons& b) {
  r6m::Hud& hud = p.hud;
  p.Header(hud.Say("GUILD_SKILL_PASSIVE"), 18, 90, 604, 24);
  p.Nine("win_value_plate", p.At(482, 124, 140, 28), 10);
  p.Centred(r6m::AppText(U"Puntos: ") + v.skillPoints, 552, 138, kWhite);
  p.Header(hud.Say("GUILD_SKILL_ACTIVE"), 18, 184, 604, 24);
  // The second bound protects the seven-entry box arrays, whatever the length of the view's list.
  for (size_t i = 0; i < v.skills.size() && i < 7; ++i) {
    const GuildView::Skill& skill = v.skills[i];
    // Places follow the skill's id, not its index: ids from 1 on stand 58 units apart in the
    // active row, so id 3 is at 134. Id 0 has its own place under the passive header.
    const float x = skill.id == 0 ? 18 : 18 + 58 * float(skill.id - 1);
    const float y = skill.id == 0 ? 120 : 214;
    b.skillIcon[i] = p.At(x, y, 48, 48);
    // The selection is an index into the skill list, so it is compared with i and not with the id.
    p.Nine(int32_t(i) == v.selected ? "win_cell_selected" : "win_cell", b.skillIcon[i], 7);
    hud.DrawSpriteIn(p.view, p.shaders, skill.icon, p.At(x + 8, y + 8, 32, 32), 1);
    if (!skill.levelText.empty()) p.Right(skill.levelText, x + 44, y + 40, kWhite);
    if (skill.canLevelUp) {
      b.skillUp[i] = p.At(x + 30, y - 4, 22, 22);
      p.Picture("char_plus", b.skillUp[i]);
    }
  }
  p.Header(hud.Say("GUILD_SKILL_POWER"), 18, 280, 604, 24);
  p.Nine("win_slider_track", p.At(18, 318, 414, 10), 3);
  // A power of 0.25 gives a fill 103.5 units wide. At zero the fill is skipped, so the nine-part
  // picture is not asked for at zero width.
  const float fill = std::clamp(v.power, 0.0f, 1.0f);
  if (fill > 0) p.Nine("win_slider_fill", p.At(18, 318, 414 * fill, 10), 3);
  p.Nine("win_value_plate", p.At(446, 309, 176, 28), 10);
  p.Centred(v.powerText, 534, 323, kWhite);
  b.heal = p.Button("win_button_main", hud.Say("GUILD_SKIlL_HEAL_GSP"), 446, 346, 176, 32);
}

void Grades(const Pen& p, const GuildView& v, GuildButtons& b) {
  r6m::Hud& hud = p.hud;
  p.Left(hud.Say("GUILD_GRADE_NUM"), 30, 100, kLabelColour);
  p.Left(hud.Say("GUILD_GRADE_RANK"), 70, 100, kLabelColour);
  const char* rights[4] = {"GUILD_GRADE_PERMISSION_JOIN", "GUILD_GRADE_PERMISSION_DELETE",
                           "GUILD_GRADE_PERMISSION_NOTICE", "GUILD_GRADE_PERMISSION_SKILL"};
  for (int c = 0; c < 4; ++c) p.Centred(hud.Say(rights[c]), kChecks[c], 100, kLabelColour);
  for (size_t r = 0; r < 15; ++r) {
    // The 19.6 step fits fifteen rows above the panel's lower edge: the last starts at 388.4 and
    // ends at 407.4.
    const float y = 114 + 19.6f * float(r);
    p.Nine("char_minor_row", p.At(18, y, 604, 19), 6);
    // Row r stands for grade r + 1. A view with fewer grades yields a default rank, drawn with no
    // name and no rights.
    const GuildView::Rank rank = r < v.grades.size() ? v.grades[r] : GuildView::Rank{};
    p.Left(r6m::DecodeUtf8(std::to_string(r + 1)), 30, y + 9.5f, kLabelColour);
    p.Left(rank.name, 70, y + 9.5f, r == 0 ? kGold : kWhite);
    for (size_t c = 0; c < 4; ++c) {
      // Bit c of the authority is column c, lowest bit first. An authority of 5 has bits 0 and 2
      // set, so the join and notice columns are checked.
      p.Picture((rank.authority >> c) & 1 ? "win_check_on" : "win_check",
                p.At(kChecks[c] - 8, y + 1.5f, 16, 16));
      // The first grade's rights are drawn but get no press boxes, and neither does its name
      // below.
      if (r >= 1) b.gradeRights[r][c] = p.At(kChecks[c] - 20, y, 40, 19);
    }
    if (r >= 1) b.gradeName[r] = p.At(64, y, 200, 19);
  }
}

}  // namespace guild_draw

void DrawGuild(GuildWindow& w, const r6m::WindowContext& c) {
  GuildButtons& b = w.buttons;
  // Clearing comes before the early returns, so a closed or undrawn window leaves no boxes from an
  // earlier frame to press.
  b = {};
  const GuildView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the kit's pictures.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float s = hud.uiScale;
  // The largest factor at which the panel and a small margin fit the screen, capped at 1.25. At
  // 800 by 600 with a HUD scale of 1 the height allows 1.41 and the width 1.2375, so the width
  // decides.
  const float f = std::min({(c.height / s - 6) / 420, (c.width / s - 8) / 640, 1.25f});
  const float a = r6m::WindowScale(s, f);
  // A negative corner means centred: on a 1280-pixel screen with a scale of 1.25 the panel is 800
  // wide and starts at 240. Rounding keeps it on whole pixels, and the lower limit of 0 keeps the
  // corner on the screen.
  const float x0 = v.x >= 0 ? v.x : std::max(0.0f, std::round((c.width - 640 * a) / 2));
  const float y0 = v.y >= 0 ? v.y : std::max(0.0f, std::round((c.height - 420 * a) / 2));
  // The HUD is shared, so its scale is replaced only for this window; a return added below this
  // point would have to restore it first.
  hud.uiScale = a;
  hud.clientFont = 11;
  const guild_draw::Pen p{r6m::KitPen(hud, c.view, *c.shaders, x0, y0, a)};
  b.panel = p.At(0, 0, 640, 420);
  p.Nine("win_panel", b.panel, 16);
  const r6m::Box close = hud.ClientTitleBar(c.view, *c.shaders, x0 + 10 * a, y0 + 9 * a, 620,
                                            v.name.empty() ? hud.Say("GUILD_NAME") : v.name);
  // The title bar's free area, which ends at 580, left of the close button.
  b.blank = p.At(10, 9, 570, 26);
  // The close box grows by 10 units on each side for an easier hit and stays zero if the title bar
  // returned none. GuildPressList puts it first, so it wins where it overlaps other boxes.
  if (close.w > 0) b.close = r6m::Box{close.x - 10 * a, close.y - 10 * a, close.w + 20 * a, close.h + 20 * a};
  for (int m = 0; m < 5; ++m) {
    const float x = 18 + 122 * float(m);
    b.tabs[size_t(m)] = p.At(x, 44, 116, 32);
    p.Nine(m == v.tab ? "win_tab_active" : "win_tab", b.tabs[size_t(m)], 10);
    p.Centred(guild_draw::kTabs[m], x + 58, 60, m == v.tab ? 0xFFE8B0 : 0xC8B48C);
  }
  // Only the chosen tab fills its boxes; those of the other tabs remain zero, so hidden controls
  // cannot be pressed.
  switch (GuildTab(v.tab)) {
    case GuildTab::kInfo: guild_draw::Information(p, v, b); break;
    case GuildTab::kBoard: guild_draw::Board(p, v, b); break;
    case GuildTab::kMembers: guild_draw::Members(p, v, b); break;
    case GuildTab::kSkills: guild_draw::Skills(p, v, b); break;
    case GuildTab::kGrades: guild_draw::Grades(p, v, b); break;
  }
  // Text is flushed while the window's scale and font size are still set, and only then are the
  // HUD's values put back.
  hud.FlushText(c.view, *c.shaders);
  hud.uiScale = s;
  hud.clientFont = 11;
}

void DrawGuildSkillTooltip(GuildWindow& w, const r6m::WindowContext& c, r6m::Box& tooltipBox) {
  const GuildView& v = w.view;
  // Both copies of the box are cleared before the early return, so a tooltip that is no longer
  // shown leaves no box behind.
  tooltipBox = {};
  w.buttons.tooltip = {};
  if (!v.open || v.tooltip.empty() || !c.hud || !c.shaders) return;
  // The tooltip is placed beside the selected skill's cell. If the selection is out of range or
  // its cell was not drawn this frame, which its zero width shows, the whole panel serves as the
  // anchor.
  const r6m::Box& cell = v.selected >= 0 && size_t(v.selected) < w.buttons.skillIcon.size() &&
                                 w.buttons.skillIcon[size_t(v.selected)].w > 0
                             ? w.buttons.skillIcon[size_t(v.selected)]
                             : w.buttons.panel;
  tooltipBox = c.hud->DrawItemTooltip(c.view, *c.shaders, c.height, v.tooltip, 200, cell.x,
                                      cell.x + cell.w, cell.y, 0);
  w.buttons.tooltip = tooltipBox;
}

}  // namespace r6app
