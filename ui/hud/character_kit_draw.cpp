// The character window's kit look: a panel with side tabs, stat rows on
// plates, the EXP bar, the alignment and the conqueror stats with their own
// switch. Every control keeps its box when its picture is missing: the art
// only dresses the boxes, which come from the layout alone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "base/look.h"
#include "ui/hud/character.h"
#include "ui/hud/character_quest_rows.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {

// Draws one frame of the window and records the boxes that can be pressed in CharacterButtons on
// the way. DrawKitCharacter picks the unit, holds the window inside the screen and passes a Pass
// to DrawFrame, then to the drawer of the current page. The drawers work in design units measured
// from the window's corner and store the pixel boxes they drew into. The skill, support and emote
// lists are only appended to here, so they must arrive empty for an index to match its slot. Shape
// and text batches are flushed last.
constexpr const char* kKitTitles[4] = {"CHARACTER_MAIN", "CHARACTER_SKILL", "CHARACTER_ACTION",
                                    "CHARACTER_QUEST"};
constexpr const char* kTabIcons[4] = {
    "ui/hud/char_tab_icon_status", "ui/hud/char_tab_icon_skills", "ui/hud/char_tab_icon_emotes",
    "ui/hud/char_tab_icon_quests"};
// Icons and names share one index with the array base in DrawStatRows, which is filled in the
// order ht, iq, st, dx. Reordering one of them alone would label a value with another stat's name.
constexpr const char* kIcons[4] = {"ui/hud/stat_icon_vit", "ui/hud/stat_icon_int",
                                   "ui/hud/stat_icon_str", "ui/hud/stat_icon_dex"};
constexpr const char32_t* kNames[4] = {U"VIT", U"INT", U"STR", U"DEX"};
// The conqueror stats keep an order of their own, that of conquerorStats and conquerorSteps: the
// strength icon comes first here but third in kIcons.
constexpr const char* kWillIcons[4] = {"ui/hud/stat_icon_str", "ui/hud/stat_icon_vit",
                                       "ui/hud/stat_icon_dex", "ui/hud/stat_icon_int"};
constexpr const char32_t* kWills[4] = {U"STR", U"VIT", U"RES", U"INT"};
constexpr const char* kGrades[4] = {"ui/hud/char_grade_normal", "ui/hud/char_grade_master",
                                    "ui/hud/char_grade_grand", "ui/hud/char_grade_perfect"};

constexpr uint32_t kCream = 0xFFF1D6;
constexpr uint32_t kGold = 0xF3D58A;
constexpr uint32_t kDim = 0xB9A582;
constexpr uint32_t kMuted = 0xC9BC9C;
constexpr uint32_t kBlue = 0x7FC8FF;
constexpr uint32_t kAmber = 0xFFD25A;
constexpr uint32_t kCover = 0xFFF3A0;

// The whole percent of current / total, truncated. In integers: a double
// quotient times 100 truncates exact values such as 29 / 100 to 28.
int64_t WholePercent(int64_t current, int64_t total) {
  if (total <= 0 || current <= 0) return 0;
  if (current >= total) return 100;
  // The product is widened to 128 bits because current * 100 can pass 64 bits with large totals.
  // Truncation keeps 999 of 1000 at 99, so 100 appears only when the total is reached.
  return int64_t(static_cast<__int128>(current) * 100 / total);
}

// One frame of the look: the window's corner and unit, so that every length
// below reads as the design's numbers.
struct Pass : DesignPen {
  void Picture(const std::string& name, const Box& box, float alpha = 1) const {
    hud.Image(view, shaders, hud.Icon(name), box, kWholePicture, alpha, false);
  }
  // A plate: a nine-slice whose border runs top and bottom too only where
  // the picture has a vertical inset.
  void Plate(const std::string& name, const Box& box, float u, float v, float border) const {
    hud.Nine(view, shaders, hud.Icon(name), box, u, v, border * s, v > 0 ? border * s : 0, 1);
  }
  void Text(Hud::FontId font, const std::u32string& text, float dx, float line,
            uint32_t colour) const {
    hud.Text(font, text, x + dx * s, y + line * s, colour, true);
  }
  // Ends at the design x `right`.
  void Right(Hud::FontId font, const std::u32string& text, float right, float line,
             uint32_t colour) const {
    hud.Text(font, text, x + right * s - hud.Width(font, text), y + line * s, colour, true);
  }
  void Centred(Hud::FontId font, const std::u32string& text, const Box& box,
               uint32_t colour) const {
    hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
  }
  void Cover(const Box& box) const {
    // A wash at 30 percent opacity with corners of 4 units, laid over a slot to mark it as
    // selected. It goes into the shape batch, not out as a picture.
    hud.shapes.RoundRect(box, 4 * s, Paint{kCover, 0.3f}, 0, Paint{});
  }
};

// The plate that carries points to spend, glowing while there are some.
void PointsPlate(const Pass& p, const Box& box, int32_t points, uint32_t colour) {
  p.Plate(points > 0 ? "ui/hud/char_points_plate_glow" : "ui/hud/char_points_plate", box, 0.1f, 0,
          12);
  p.Centred(1, NumberText(points), box, colour);
}

void SectionHeader(const Pass& p, float top, const std::u32string& title) {
  const Box box = p.At(30, top, 240, 22);
  p.Plate("ui/hud/char_section_header", box, 0.05f, 0, 12);
  p.Centred(2, title, box, kCream);
}

void DrawHead(const Pass& p, const CharacterView& v, bool conqueror) {
  std::string face = v.face;
  // The prefix is 9 characters long, so "ui/faces/abc" becomes "ui/mobile/face_abc". A face under
  // another path is used as it stands.
  if (face.starts_with("ui/faces/")) face = "ui/mobile/face_" + face.substr(9);
  p.Picture(face, p.At(24, 50, 48, 48));
  // Drawn after the face and 4 units larger on each side, so the frame's rim lies over the
  // portrait's edge.
  p.Picture("ui/hud/char_portrait_frame", p.At(20, 46, 56, 56));
  const Box badge = p.At(14, 80, 24, 24);
  p.Picture("ui/hud/target_level", badge);
  p.Centred(8, NumberText(conqueror ? v.conquerorLevel : v.level), badge,
            conqueror ? kBlue : kCream);
  p.Text(2, v.name, 84, 57, kCream);
  p.Text(p.hud.clientFont, v.guild, 84, 73, 0xA8E6A8);
  if (!v.alignmentTitle.empty()) {
    p.Right(4, v.alignmentTitle, 272, 57, v.alignmentColour);
    p.Right(8, NumberText(v.alignment), 272, 73, kAmber);
  }
}

void DrawExp(const Pass& p, const CharacterView& v, bool conqueror) {
  const int64_t current = conqueror ? v.conquerorExp : v.exp;
  // A negative rest counts as 0. This also keeps max() - rest below from overflowing, which the
  // saturation test relies on.
  const int64_t rest = std::max<int64_t>(v.restExp, 0);
  // Saturated: the server's numbers may sum past 64 bits.
  const int64_t total = conqueror ? v.conquerorNextExp
                        : v.exp > std::numeric_limits<int64_t>::max() - rest
                            ? std::numeric_limits<int64_t>::max()
                            : v.exp + rest;
  // The two modes store their goal differently: the base total is exp plus what is left, the
  // conqueror's is given outright. With exp 300 and restExp 700 the total is 1000, f is 0.3 and
  // the fill is 184 * 0.3 = 55.2 units wide. A total of 0 or less gives an empty bar instead of a
  // division by zero.
  const float f =
      total > 0 ? std::clamp(float(double(current) / double(total)), 0.0f, 1.0f) : 0.0f;
  const std::u32string percent = NumberText(WholePercent(current, total)) + U" %";
  // The label is translated alone, so the percentage needs no table text of its own.
  p.Text(8, AppText(conqueror ? U"EXP campe\u00f3n" : U"EXP") + U" " + percent, 84, 88,
         conqueror ? kBlue : kMuted);
  p.Right(8, NumberText(current) + U" / " + NumberText(total), 272, 88, kMuted);
  p.Plate("ui/hud/char_exp_frame", p.At(84, 95, 188, 8), 0.02f, 0, 4);
  // The fill sits 2 units inside the frame on all sides, hence 184 of 188 wide and 4 of 8 high. At
  // 0 it is skipped, as a nine-slice of no width has no room for its borders.
  if (f > 0) p.Plate("ui/hud/char_exp_fill", p.At(86, 97, 184 * f, 4), 0.010204081f, 0, 2);
}

void DrawPageSwitch(const Pass& p, const CharacterView& v, CharacterButtons& b, bool conqueror) {
  // Without a conqueror level a plain label takes the place of the switch, and neither page box is
  // written.
  if (v.conquerorLevel < 1) {
    p.Text(2, U"Puntos disponibles", 24, 122, kGold);
    return;
  }
  b.basePage = p.At(18, 108, 64, 28);
  b.conquerorPage = p.At(84, 108, 64, 28);
  p.Picture(conqueror ? "ui/hud/char_subtab" : "ui/hud/char_subtab_active", b.basePage);
  p.Picture(conqueror ? "ui/hud/char_subtab_active" : "ui/hud/char_subtab", b.conquerorPage);
  p.Centred(8, U"Base", b.basePage, conqueror ? kDim : kCream);
  p.Centred(8, U"Campe\u00f3n", b.conquerorPage, conqueror ? kBlue : kDim);
}

void DrawStatRows(const Pass& p, const CharacterView& v, CharacterButtons& b, bool conqueror,
                  int32_t points) {
  const int32_t base[4] = {v.ht, v.iq, v.st, v.dx};
  for (int j = 0; j < 4; ++j) {
    // Row tops are 144, 180, 216 and 252, so the last row ends at 288, just above the separator at
    // 291.
    const float r = 144 + 36 * float(j);
    p.Plate("ui/hud/char_stat_row", p.At(18, r, 264, 36), 0.03731343f, 0.2777778f, 10);
    p.Picture(conqueror ? kWillIcons[j] : kIcons[j], p.At(28, r + 8, 20, 20));
    p.Text(2, conqueror ? kWills[j] : kNames[j], 54, r + 18, conqueror ? kBlue : kGold);
    p.Plate("ui/hud/win_value_plate", p.At(100, r + 5, 118, 26), 0.125f, 0, 8);
    const std::u32string value = NumberText(conqueror ? v.conquerorStats[j] : base[j]);
    float right = 210;  // 8 inside the value plate's right edge
    // A step below 1 means there is no goal to show. Otherwise " / step" is set against the right
    // edge first, red while the stat is below it and green once it is reached, and the value is
    // then placed to its left.
    if (conqueror && v.conquerorSteps[j] >= 1) {
      const std::u32string step = U" / " + NumberText(v.conquerorSteps[j]);
      p.Right(4, step, right, r + 18, v.conquerorStats[j] < v.conquerorSteps[j] ? 0xFF7A7A
                                                                                : 0x8CE08C);
      // Width returns pixels while `right` is in design units, so it is divided by the scale: a
      // step 40 pixels wide at a scale of 2 moves the value's end from 210 to 190.
      right -= p.hud.Width(4, step) / p.s;
    }
    p.Right(4, value, right, r + 18, kCream);
    p.Picture(points >= 1 ? "ui/hud/char_plus" : "ui/hud/char_plus_disabled",
              p.At(228, r + 2, 32, 32));
    // The press box is 2 units larger than the picture on each side. It is set only with points to
    // spend, so the disabled plus is drawn without a box.
    if (points > 0) b.statPlus[j] = p.At(226, r, 36, 36);
  }
}

void DrawMinorRows(const Pass& p, const CharacterView& v) {
  // The rows point at the view's own strings instead of copying them, which holds because the
  // table does not outlive this call.
  const std::array<std::pair<const char32_t*, const std::u32string*>, 10> rows = {{
      {U"Vida", &v.hp},
      {U"Man\u00e1", &v.sp},
      {U"Ataque", &v.attack},
      {U"Defensa", &v.defence},
      {U"At. m\u00e1gico", &v.magicAttack},
      {U"Def. m\u00e1gica", &v.magicDefence},
      {U"Vel. mov.", &v.moveSpeed},
      {U"Vel. ataque", &v.attackSpeed},
      {U"Vel. hechizo", &v.castSpeed},
      {U"Evasi\u00f3n", &v.arrowDodge},
  }};
  for (int j = 0; j < 10; ++j) {
    // Even entries go left and odd ones right, two to a row: entry 7 lands at 152, 350. The last
    // row ends at 383, one unit above the bottom of the inner panel, so another row would not fit.
    const float left = j % 2 ? 152 : 20, top = 299 + 17 * float(j / 2);
    p.Plate("ui/hud/char_minor_row", p.At(left, top, 128, 16), 0.0625f, 0, 8);
    p.Text(8, rows[size_t(j)].first, left + 6, top + 8, kMuted);
    p.Right(8, *rows[size_t(j)].second, left + 122, top + 8, kCream);
  }
}

void DrawSheet(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  // The conqueror side needs both the level and the switch, so a showConqueror left on has no
  // effect on a character without a conqueror level. The points, colours and stat values all
  // follow this one flag.
  const bool conqueror = v.conquerorLevel >= 1 && v.showConqueror;
  DrawHead(p, v, conqueror);
  DrawExp(p, v, conqueror);
  DrawPageSwitch(p, v, b, conqueror);
  const int32_t points = conqueror ? v.conquerorPoints : v.statPoints;
  PointsPlate(p, p.At(156, 106, 120, 32), points, conqueror ? kBlue : kAmber);
  DrawStatRows(p, v, b, conqueror, points);
  p.Picture("ui/hud/char_separator", p.At(30, 291, 240, 4));
  DrawMinorRows(p, v);
}

void DrawGroupTabs(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  // Cleared first so that a view without the horse group leaves no tab boxes from an earlier frame
  // to press.
  b.groupTabs = {};
  if (!v.hasHorseGroup) {
    p.Text(2, v.skillGroupName, 24, 61, kCream);
    return;
  }
  b.groupTabs[0] = p.At(24, 46, 120, 30);
  b.groupTabs[1] = p.At(152, 46, 120, 30);
  const std::u32string* names[2] = {&v.skillGroupName, &v.horseGroupName};
  for (int k = 0; k < 2; ++k) {
    // Tab 1 is chosen when horseGroup is set and tab 0 when it is not; comparing the two booleans
    // covers both cases.
    const bool chosen = (k == 1) == v.horseGroup;
    p.Picture(chosen ? "ui/hud/char_subtab_active" : "ui/hud/char_subtab", b.groupTabs[k]);
    p.Centred(2, *names[k], b.groupTabs[k], chosen ? kCream : kDim);
  }
}

// Draws the skill rows and returns the support section's top.
float DrawSkillRows(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  const int n = int(std::min<size_t>(v.skills.size(), 8));
  // Up to 6 skills get rows of 44 units; 7 or 8 get 40, so that a fourth row still leaves space
  // for the supports. Skills past the eighth are not drawn.
  const float h = v.skills.size() <= 6 ? 44 : 40;
  for (int j = 0; j < n; ++j) {
    const CharacterView::Skill& skill = v.skills[size_t(j)];
    const float rx = 16 + 136 * float(j % 2), ry = 112 + (h + 2) * float(j / 2);
    p.Plate("ui/hud/char_stat_row", p.At(rx, ry, 132, h), 0.03731343f, 0.2777778f, 10);
    p.Picture("ui/hud/char_skill_slot", p.At(rx + 2, ry + 2, h - 4, h - 4));
    // The skill's own icon wins when it has a texture. The fallback picture index stops at 2 while
    // the badge below goes up to 3, so grade 3 shares the picture of grade 2.
    const ScreenImage& picture = skill.icon.texture != kNoPicture
                                     ? skill.icon
                                     : skill.grades[size_t(std::clamp(skill.grade, 0, 2))];
    const float uv[4] = {picture.uMin, picture.vMin, picture.uMax, picture.vMax};
    const Box icon = p.At(rx + 6, ry + 6, h - 12, h - 12);
    p.hud.Image(p.view, p.shaders, picture, icon, uv, 1, false);
    b.skillSlots.push_back(icon);
    if (v.selectedSkill == j) p.Cover(icon);
    const Box badge = p.At(rx + h - 2 + 6, ry + h / 2 - 8, 30, 16);
    p.Picture(kGrades[std::clamp(skill.grade, 0, 3)], badge);
    p.Centred(8, skill.level, badge, 0x1A0C05);
    if (skill.canRaise) {
      const Box plus = p.At(rx + 132 - 34, ry + h / 2 - 16, 32, 32);
      p.Picture("ui/hud/char_plus", plus);
      b.skillPlus.push_back(plus);
    } else {
      // An empty box holds the place, so skillPlus[j] and skillSlots[j] keep meaning the same
      // skill.
      b.skillPlus.push_back(Box{});
    }
  }
  // Rounds up to whole rows and adds a gap of 4: 5 skills take 3 rows and give 112 + 46 * 3 + 4 =
  // 254, while 8 give 112 + 42 * 4 + 4 = 284.
  return 112 + (h + 2) * float((n + 1) / 2) + 4;
}

void DrawSupports(const Pass& p, const CharacterView& v, CharacterButtons& b, float t) {
  SectionHeader(p, t, p.hud.Say("SKILL_SUPPORT_TITLE") + U"  (" + NumberText(v.supportPoints) + U")");
  // The cell side is what two rows can take between the header and the panel's bottom at 384, at
  // most 40. From t = 254 it would be 50 and is cut to 40; from t = 284 it is (384 - 284 - 26) / 2
  // - 2 = 35. Only the vertical step shrinks with it; columns stay 43 apart.
  const float c = std::min((384 - t - 26) / 2 - 2, 40.0f), top = t + 26;
  for (int j = 0; j < 12; ++j) {
    p.Plate("ui/hud/win_cell", p.At(24 + 43 * float(j % 6), top + (c + 2) * float(j / 6), c, c),
            0.25f, 0.25f, 8);
  }
  for (size_t i = 0; i < v.supports.size(); ++i) {
    const CharacterView::Support& support = v.supports[i];
    // The support's own slot places it, not its position in the list, so empty cells may lie
    // between supports. Slot 8 is column 2 of the second row.
    const float column = float(support.slot % 6), row = float(support.slot / 6);
    const Box box = p.At(27 + 43 * column, top + (c + 2) * row + 3, c - 6, c - 6);
    p.hud.DrawSpriteIn(p.view, p.shaders, support.icon, box, 1);
    if (!support.level.empty()) {
      p.hud.Text(8, support.level, box.x + box.w - p.hud.Width(8, support.level),
                 box.y + box.h - 5 * p.s, kCream, true);
    }
    // Supports share selectedSkill with the skill rows by starting at 100, and they count by list
    // position, not by slot. With at most 8 skill rows the two ranges cannot meet.
    if (v.selectedSkill == 100 + int32_t(i)) p.Cover(box);
    b.supportSlots.push_back(box);
  }
}

void DrawSkills(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  DrawGroupTabs(p, v, b);
  p.Text(2, U"Puntos", 24, 94, kGold);
  PointsPlate(p, p.At(156, 80, 120, 28), v.skillPoints, kAmber);
  // The argument is evaluated before the call, so the skill rows are drawn first and their height
  // decides where the supports begin.
  DrawSupports(p, v, b, DrawSkillRows(p, v, b));
}

// One emote section from its top; returns how many emotes it showed. Numbers
// without a picture leave no gap.
int DrawEmoteSection(const Pass& p, CharacterButtons& b, float top, const char* key,
                     int32_t first) {
  SectionHeader(p, top, p.hud.Say(key));
  const auto& pictures = EmotePictures();
  int shown = 0;
  for (int32_t number = first; number < first + 18; ++number) {
    const auto it = pictures.find(number);
    if (it == pictures.end()) continue;
    // The cell follows `shown`, not the emote's number, which is what closes the gaps. emoteSlots
    // and emoteIds grow together, so a pressed cell's index finds its number.
    const Box cell = p.At(22 + 43 * float(shown % 6), top + 28 + 43 * float(shown / 6), 40, 40);
    p.Picture("ui/hud/char_emote_slot", cell);
    p.hud.DrawSpriteIn(p.view, p.shaders, it->second,
                       Box{cell.x + 6 * p.s, cell.y + 6 * p.s, 28 * p.s, 28 * p.s}, 1);
    b.emoteSlots.push_back(cell);
    b.emoteIds.push_back(number);
    ++shown;
  }
  return shown;
}

void DrawEmotes(const Pass& p, CharacterButtons& b) {
  const float top = 46;
  const int shown = DrawEmoteSection(p, b, top, "CHARACTER_NORMAL_ACTION", 1);
  // Adding 5 before dividing by 6 rounds up to full rows: 9 emotes take 2 rows, so the second
  // header starts at 46 + 28 + 86 + 8 = 168.
  DrawEmoteSection(p, b, top + 28 + 43 * float((shown + 5) / 6) + 8, "CHARACTER_MUTUAL_ACTION",
                   51);
}

void DrawQuests(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  DrawQuestRows(p.hud, p.view, p.shaders, p.At(18, 46, 264, 329), p.s, true, v, b);
  // Built rows always hold the category headers, which the line would lie over.
  if (v.quests.empty() && v.questRows.empty()) {
    p.hud.TextCentred(13, U"Sin misiones", p.x + 150 * p.s, p.y + 195 * p.s, kMuted, true);
  }
}

void DrawFrame(const Pass& p, const CharacterView& v, CharacterButtons& b) {
  for (int k = 0; k < 4; ++k) {
    const bool current = v.page == k;
    // Tabs are drawn before the panel, which then covers their first 12 units, from 288 to 300.
    // The icons start at 310, clear of that overlap.
    b.tabs[size_t(k)] = p.At(288, 48 + 40 * float(k), 64, 36);
    p.Picture(current ? "ui/hud/char_tab_active" : "ui/hud/char_tab", b.tabs[size_t(k)]);
    p.Picture(kTabIcons[k], p.At(310, 55 + 40 * float(k), 22, 22), current ? 1 : 0.65f);
  }
  p.Plate("ui/hud/win_panel", p.At(0, 0, 300, 392), 0.25f, 0.25f, 16);
  p.hud.Nine(p.view, p.shaders, p.hud.Icon("ui/hud/win_title_bar"), p.At(4, 4, 292, 32),
             1.0f / 6, 0, 16 * p.s, 0, 1);
  p.Picture("ui/hud/win_title_ornament", p.At(132, -5, 36, 12));
  // The double remainder keeps the index from 0 to 3 for a negative page too: -1 gives 3.
  p.Centred(2, p.hud.Say(kKitTitles[(v.page % 4 + 4) % 4]), p.At(4, 4, 292, 32), kCream);
  // The title bar's box ends at 254, short of the close box at 258, so one press cannot hit both.
  // The close box reaches 4 units past its picture on each side.
  b.titleBar = p.At(4, 4, 250, 32);
  b.close = p.At(258, 2, 36, 36);
  p.Picture("ui/hud/win_close", p.At(262, 6, 28, 28));
  p.Plate("ui/hud/win_panel_thin", p.At(10, 40, 280, 344), 0.25f, 0.25f, 8);
}

}  // namespace

void DrawKitCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                      float screenHeight, const CharacterView& v, CharacterButtons& b) {
  const float a = KitUnit(screenHeight);
  // A negative coordinate stands for no position: the window then starts 8 units from the left and
  // centred in height.
  float x = v.x >= 0 ? v.x : 8 * a;
  float y = v.y >= 0 ? v.y : (screenHeight - 392 * a) / 2;
  // The inner max comes into play on a screen smaller than the window: the limit becomes 0 instead
  // of negative, and the window sits at the corner. The 356 is the window's 352 and a margin of 4
  // on the right.
  x = std::max(std::min(x, std::max(screenWidth - 356 * a, 0.0f)), 0.0f);
  y = std::max(std::min(y, std::max(screenHeight - 392 * a, 0.0f)), 0.0f);
  b.window = Box{x, y, 352 * a, 392 * a};
  const Pass p{hud, view, shaders, x, y, a};
  DrawFrame(p, v, b);
  switch (v.page) {
    case 0:
      DrawSheet(p, v, b);
      break;
    case 1:
      DrawSkills(p, v, b);
      break;
    case 2:
      DrawEmotes(p, b);
      break;
    default:
      DrawQuests(p, v, b);
  }
  // Shapes go out before text, so the selection covers do not lie over the labels.
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.FlushText(view, shaders);
}

}  // namespace r6m
