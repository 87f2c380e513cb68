// The character window's update: every frame the window shows (or the hover
// tips want the skill values) the sheet, skills, supports, details and quests
// are rebuilt from the frame's snapshot; the user's own fields are only
// clamped. Server points are int32 words: their products and sums run in 64
// bits and show clamped to the int32 range, so a hostile value cannot wrap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/hud/item_cells.h"
#include "base/text_lines.h"
#include "net/profile.h"
#include "ui/hud/character.h"
#include "ui/hud/hud_data.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/desktop_pointer.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_tooltip.h"

namespace r6m {

namespace {

using Points = std::vector<uint32_t>;
using Levels = std::vector<r6net::SkillLevel>;

// Indexed by race modulo 4 and pasted into the key of the group's name, as in
// "SKILL_GROUP_SHAMAN_2", so the spelling has to match the game strings.
constexpr const char* kJobWords[4] = {"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN"};

int64_t Saturated(int64_t value) {
  return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}

std::u32string Shown(int64_t value) { return NumberText(Saturated(value)); }

// Saturating at the ends of int64: the operands stay far inside, but a
// product of two server-sized factors comes close.
int64_t Times(int64_t a, int64_t b) {
  // The builtin returns true on overflow. Neither factor can be 0 then, so the two signs alone
  // tell which end the true product passed. AttackOf divides the result by 100 before it adds
  // more, which leaves room for those sums.
  int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
}

// "min-max", or one number when both are equal.
std::u32string Range(int64_t low, int64_t high) {
  return low == high ? Shown(low) : Shown(low) + U"-" + Shown(high);
}

int32_t Const(const CharacterInputs& in, const char* name, int32_t fallback) {
  return in.profile ? in.profile->Const(name, fallback) : fallback;
}

// A point by index: outside the list it is 0; words are signed.
int64_t PointAt(const Points& points, int32_t index) {
  if (index < 0 || size_t(index) >= points.size()) return 0;
  // The cast gives the word its sign back: 4294967295 reads as -1. Widening the unsigned word
  // directly would turn small negative points into huge ones.
  return int32_t(points[size_t(index)]);
}

// A point by the profile's name for its index; an unknown name gives 0.
int64_t Point(const CharacterInputs& in, const Points& points, const char* name,
              int32_t fallback = -1) {
  // The default fallback of -1 is what makes an unknown name read 0, because PointAt rejects
  // negative indexes.
  return PointAt(points, Const(in, name, fallback));
}

std::string Lower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return text;
}

// What the worn weapon and the sash's absorbed weapon add.
struct Gear {
  int64_t w[6] = {};  // the weapon's values 1..5 (index 0 unused)
  int64_t sashAttackMin = 0, sashAttackMax = 0, sashMagicMin = 0, sashMagicMax = 0;
};

// Worn items are looked up in the same inventory map as the bag, behind its last cell: with a bag
// of 180 cells and wear slot 4, the weapon is at 184. Whatever is not worn or does not fit leaves
// its zeros in place, so AttackOf can add every field without a test.
Gear WornGear(const WindowContext& c, const CharacterInputs& in) {
  Gear g;
  const auto& cells = c.snapshot->inventory;
  const int bag = BagCellCount(c);
  if (auto it = cells.find(bag + Const(in, "WEAR_WEAPON", 4)); it != cells.end()) {
    const ItemInfo* weapon = FindItemInfo(*c.tables, it->second.vnum);
    if (weapon && weapon->type == "ITEM_WEAPON") {
      for (size_t i = 1; i <= 5; ++i) g.w[i] = weapon->values[i];
    }
  }
  const auto sash = cells.find(bag + Const(in, "WEAR_COSTUME_SASH", 22));
  if (sash == cells.end()) return g;
  // Socket 1 of the sash holds the item number of the absorbed weapon and socket 0 the percentage
  // it passes on. A number of 0 or less means nothing was absorbed.
  const int32_t absorbed = sash->second.sockets[1];
  const ItemInfo* a = absorbed > 0 ? FindItemInfo(*c.tables, uint32_t(absorbed)) : nullptr;
  const bool weapon = a && (a->type == "ITEM_WEAPON" ||
                            (a->type == "ITEM_COSTUME" && a->subtype == "COSTUME_WEAPON"));
  if (!weapon) return g;
  const double share = sash->second.sockets[0] / 100.0;
  // Adding a half before the floor rounds to the nearest whole number, halves upwards: 25 percent
  // of 50 is 12.5 and becomes 13.
  const auto part = [share](int64_t x) {
    return int64_t(std::floor(double(x) * share + 0.5));
  };
  // Value 5 is added to each end before the share is taken, so the percentage covers it as well
  // and each sum is rounded once.
  const int64_t a5 = a->values[5];
  g.sashAttackMin = part(a->values[3] + a5);
  g.sashAttackMax = part(a->values[4] + a5);
  g.sashMagicMin = part(a->values[1] + a5);
  g.sashMagicMax = part(a->values[2] + a5);
  return g;
}

// The attack numbers the sheet and the skill formulas share.
struct Attack {
  int64_t factor = 0;
  int64_t minAttack = 0, maxAttack = 0;
  int64_t weaponMin = 0, weaponMax = 0;          // the weapon's own
  int64_t sashAttackMin = 0, sashAttackMax = 0;  // the sash's share
  int64_t magicWeaponMin = 0, magicWeaponMax = 0;  // without the magic grade
};

Attack AttackOf(const CharacterView& v, int32_t job, const Gear& g) {
  const int64_t level = v.level, st = v.st, dx = v.dx;
  // Job 1 fights with dx and job 3 with iq. For the others this is st again, so the base below
  // comes to exactly twice st.
  const int64_t jobStat = job == 1 ? dx : job == 3 ? int64_t(v.iq) : st;
  // The cap of 150 limits the factor to 120, and a hit of 0 gives 70. Level 50 with dx 90 makes
  // (100 + 360) / 6 = 76, and then (7600 + 21000) / 300 = 95 in whole numbers.
  const int64_t hit = std::min<int64_t>((2 * level + 4 * dx) / 6, 150);
  Attack a;
  a.factor = (100 * hit + 21000) / 300;
  const int64_t base = (2 * jobStat + 4 * st) / 3;
  a.weaponMin = g.w[3] + g.w[5];
  a.weaponMax = g.w[4] + g.w[5];
  // The factor is a percentage on base and doubled weapon value, while level and sash are added
  // unscaled. With factor 95, st 90 in job 0 (base 180), a weapon minimum of 40, level 50 and no
  // sash: 95 * 260 / 100 = 247, plus 100 is 347.
  a.minAttack = Times(a.factor, base + 2 * a.weaponMin) / 100 + 2 * level + g.sashAttackMin;
  a.maxAttack = Times(a.factor, base + 2 * a.weaponMax) / 100 + 2 * level + g.sashAttackMax;
  a.sashAttackMin = g.sashAttackMin;
  a.sashAttackMax = g.sashAttackMax;
  // The magic values already include the sash's share, unlike weaponMin and weaponMax. That is why
  // FillSkillVariables adds the sash to the physical pair only; adding it to the magic pair would
  // count it twice.
  a.magicWeaponMin = g.w[1] + g.w[5] + g.sashMagicMin;
  a.magicWeaponMax = g.w[2] + g.w[5] + g.sashMagicMax;
  return a;
}

// The sheet: face, name, alignment, guild, level and the points.
void FillSheet(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in,
               const r6net::Entity& player, int32_t race) {
  CharacterView& v = w.view;
  const NetworkClient::Snapshot& snap = *c.snapshot;
  const Points& points = snap.points;
  v.face = std::string("ui/faces/") + kFaces[size_t(std::clamp(race, 0, 7))];
  // Names come in the server's code page, like every other server text.
  v.name = DecodeServerText(player.name);
  const int32_t rank = AlignmentRank(player.alignment);
  v.alignmentColour = AlignmentColour(rank);
  v.alignment = player.alignment;
  // The titles are read once and kept in the window state. Blank lines are dropped, so the first
  // line with text belongs to rank 0, the next to rank 1, and a rank past the end gets an empty
  // title.
  std::vector<std::u32string>& titles = w.state.alignmentTitles;
  if (titles.empty() && c.tables->load) {
    // A missing or empty file leaves the list empty: it is read again next frame.
    const std::vector<uint8_t> bytes = c.tables->load("text/titles.txt");
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ForEachLine(text, [&titles](std::string_view line) {
      if (!line.empty()) titles.push_back(DecodeUtf8(std::string(line)));
    });
  }
  v.alignmentTitle = size_t(rank) < titles.size() ? titles[size_t(rank)] : std::u32string();
  const auto guild = snap.guildNames.find(player.guild);
  v.guild = guild == snap.guildNames.end() ? std::u32string() : DecodeServerText(guild->second);
  // A snapshot level of 0 counts as not known yet, and the level of the player's entity stands in
  // for it.
  v.level = snap.level != 0 ? snap.level : player.level;
  v.exp = int64_t(std::min<uint64_t>(snap.exp, INT64_MAX));
  // Both numbers are unsigned, so the comparison has to come first: with the next level's
  // experience at or below the current one, the subtraction would wrap to a huge rest instead of
  // 0.
  v.restExp = snap.nextExp > snap.exp ? int64_t(std::min<uint64_t>(snap.nextExp - snap.exp,
                                                                    INT64_MAX))
                                      : 0;
  v.ht = int32_t(Point(in, points, "POINT_HT"));
  v.iq = int32_t(Point(in, points, "POINT_IQ"));
  v.st = int32_t(Point(in, points, "POINT_ST"));
  v.dx = int32_t(Point(in, points, "POINT_DX"));
  v.statPoints = int32_t(Point(in, points, "POINT_STAT"));
  v.conquerorLevel = int32_t(Point(in, points, "POINT_CONQUEROR_LEVEL"));
  // The flag outlives the frame and is only ever cleared here, so a player without a conqueror
  // level is taken off that sheet.
  if (v.conquerorLevel < 1) v.showConqueror = false;
  // Experience words are unsigned, as the main HUD reads them.
  v.conquerorExp = uint32_t(Point(in, points, "POINT_CONQUEROR_EXP"));
  v.conquerorNextExp = uint32_t(Point(in, points, "POINT_CONQUEROR_NEXT_EXP"));
  v.conquerorPoints = int32_t(Point(in, points, "POINT_CONQUEROR_POINT"));
  static constexpr const char* kBravik[4] = {"POINT_BRAVIK_STR", "POINT_BRAVIK_HP",
                                             "POINT_BRAVIK_MOVE", "POINT_BRAVIK_INMUNE"};
  for (size_t i = 0; i < 4; ++i) {
    v.conquerorStats[i] = int32_t(Point(in, points, kBravik[i]));
    v.conquerorSteps[i] = snap.bravikAttrs[i];
  }
  v.hp = NumberText(snap.hp) + U"/" + NumberText(snap.maxHp);
  v.sp = NumberText(snap.sp) + U"/" + NumberText(snap.maxSp);
}

// The combat numbers: attack, defence, speeds, magic and the arrow dodge.
void FillCombatValues(CharacterView& v, const CharacterInputs& in, const Points& points,
                      const Attack& a, int32_t moveSpeed) {
  const int64_t bonus = Point(in, points, "POINT_PARTY_ATTACKER_BONUS", 91) +
                        Point(in, points, "POINT_ATT_GRADE_BONUS");
  v.attack = Range(bonus + a.minAttack, bonus + a.maxAttack);
  v.defence = Shown(Point(in, points, "POINT_DEF_GRADE"));
  // Attack leaves the magic grade out because skill formulas read it as a value of its own; the
  // sheet shows the sum, so it is added here.
  const int64_t magicGrade = Point(in, points, "POINT_MAGIC_ATT_GRADE");
  const int64_t magicMin = a.magicWeaponMin + magicGrade;
  const int64_t magicMax = a.magicWeaponMax + magicGrade;
  v.magicAttack = Range(magicMin, magicMax);
  v.magicDefence = Shown(Point(in, points, "POINT_MAGIC_DEF_GRADE"));
  v.moveSpeed = NumberText(moveSpeed);
  v.attackSpeed = Shown(Point(in, points, "POINT_ATT_SPEED"));
  v.castSpeed = Shown(Point(in, points, "POINT_CASTING_SPEED"));
  const int64_t dx = v.dx;
  // A dx of -95 would divide by zero and shows 0 instead. Otherwise dx 0 gives 150 / 95 = 1 and dx
  // 90 gives 5550 / 185 = 30; the result approaches 60 as dx grows.
  v.arrowDodge = dx + 95 == 0 ? U"0" : Shown((60 * dx + 150) / (dx + 95));
}

// The named values skill formulas read.
void FillSkillVariables(CharacterState& s, const CharacterView& v, const CharacterInputs& in,
                        const NetworkClient::Snapshot& snap, const Attack& a) {
  const Points& points = snap.points;
  std::map<std::string, float>& vars = s.skillVariables;
  vars.clear();
  // Map keys are case sensitive, so a value is stored once under each spelling listed for it. The
  // attack factor goes in on two scales: a factor of 95 is 0.95 as "ar" and 95 as "HR".
  const auto set = [&vars](std::initializer_list<const char*> names, float value) {
    for (const char* name : names) vars[name] = value;
  };
  const auto shown = [](int64_t value) { return float(Saturated(value)); };
  set({"str", "STR"}, float(v.st));
  set({"dex", "DEX"}, float(v.dx));
  set({"con", "CON"}, float(v.ht));
  set({"iq", "INT"}, float(v.iq));
  set({"lv", "LV", "Level"}, float(v.level));
  set({"minatk", "MinATK", "AtkMin", "AttackPower"}, shown(a.minAttack));
  set({"maxatk", "MaxATK", "AtkMax"}, shown(a.maxAttack));
  set({"minwep", "MinWEP", "minmtk"}, shown(a.weaponMin + a.sashAttackMin));
  set({"maxwep", "MaxWEP", "maxmtk"}, shown(a.weaponMax + a.sashAttackMax));
  set({"minmwep", "MinMWEP"}, shown(a.magicWeaponMin));
  set({"maxmwep", "MaxMWEP"}, shown(a.magicWeaponMax));
  set({"ar"}, float(double(Saturated(a.factor)) / 100.0));
  set({"HR"}, shown(a.factor));
  set({"MaxHP", "maxhp"}, float(snap.maxHp));
  set({"MaxSP", "maxsp"}, float(snap.maxSp));
  set({"DEF", "DefencePower", "odef"}, float(Point(in, points, "POINT_DEF_GRADE")));
  set({"MWEP", "MagicAttackPower"}, float(Point(in, points, "POINT_MAGIC_ATT_GRADE")));
  set({"ATKSPD"}, float(Point(in, points, "POINT_ATT_SPEED")));
}

// A skill row's pictures: atlas cut-outs, then the large pictures,
// then the current grade's, and the classic sprites over all of them.
void RowPictures(CharacterView::Skill& row, const WindowContext& c, const CharacterInputs& in,
                 const SkillInfo& skill) {
  Hud& hud = *c.hud;
  uint16_t width = 0, height = 0;
  const uint16_t atlas = SkillAtlas(*c.tables, skill.atlas, width, height);
  // The sizes are divisors for the cut-outs: pixel 32 of an atlas 256 wide becomes 0.125. With a
  // size of 0 the grades keep their empty images until a later step fills them.
  if (width != 0 && height != 0) {
    for (int g = 0; g < 3; ++g) {
      const float* uv = skill.IconFor(g);
      ScreenImage& image = row.grades[size_t(g)];
      image.texture = atlas;
      image.uMin = uv[0] / width;
      image.vMin = uv[1] / height;
      image.uMax = uv[2] / width;
      image.vMax = uv[3] / height;
    }
  }
  // Only jobs 0 to 3 have an entry in kJobFolders, so this test guards both uses of that table
  // below.
  const bool classJob = skill.job >= 0 && skill.job <= 3;
  const std::string name = Lower(skill.animation);
  if (classJob) {
    const std::string folder = std::string("ui/skill_hd/") + kJobFolders[skill.job] + "/";
    for (int i = 1; i <= 3; ++i) {
      const std::string path = folder + name + "_0" + std::to_string(i);
      // Files count from 1 and grades from 0, so "_01" goes to grade 0. Where a file is missing,
      // the atlas cut-out set above stays.
      if (HasPicture(hud, path)) row.grades[size_t(i - 1)] = hud.Icon(path);
    }
  }
  const std::string suffix = "_0" + std::to_string(row.grade == 3 ? 4 : row.grade + 1);
  std::string current;
  if (classJob) {
    current = std::string("ui/skill_hd_v2/") + kJobFolders[skill.job] + "/" + name + suffix;
  } else {
    const std::string common = "ui/skill_hd_v2/common/" + std::to_string(skill.vnum);
    // A skill outside the class jobs may have one picture per grade or a single one; the name
    // without the suffix is tried when the graded file is missing.
    current = HasPicture(hud, common + suffix) ? common + suffix : common;
  }
  if (HasPicture(hud, current)) row.icon = hud.Icon(current);
  ScreenImage classic;
  if (ClassicSkillIcon(hud, in.desktop, skill, row.grade, classic)) {
    row.icon = classic;
    for (int g = 0; g < 3; ++g) ClassicSkillIcon(hud, in.desktop, skill, g, row.grades[size_t(g)]);
  }
}

double TableValue(const std::map<uint32_t, double>* table, uint32_t skill) {
  if (!table) return 0;
  const auto it = table->find(skill);
  return it == table->end() ? 0 : it->second;
}

// The group a class skill tells: the second group's numbers start 16 after
// the class's first.
void DetectGroup(const SkillInfo& skill, int32_t job, int32_t& group) {
  if (skill.horse || skill.vnum > 120) return;
  // The second group starts at 16 for job 0 and at 76 for job 2, so skill 75 tells group 1 there
  // and skill 76 group 2. When several class skills are listed, the last one decides.
  group = int64_t(skill.vnum) >= 30 * int64_t(job) + 16 ? 2 : 1;
}

// The group tabs and one row per listed skill; the group
// the listed class skills tell.
int32_t FillSkillRows(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in,
                      int32_t race, int32_t job) {
  CharacterView& v = w.view;
  CharacterState& s = w.state;
  const NetworkClient::Snapshot& snap = *c.snapshot;
  const Levels& levels = snap.skillLevels;
  const SkillBook& book = c.tables->skillBook;
  // v.skills and skillNumbers are cleared and filled together, one number per row; FillSelection
  // relies on equal positions to find the skill behind a row.
  v.skills.clear();
  s.skillNumbers.clear();
  const r6net::SkillLevel horse = levels.size() > 130 ? levels[130] : r6net::SkillLevel{};
  v.hasHorseGroup = horse.masterType > 0 && horse.level > 0;
  // The tab closes itself when the horse skill is missing, before the list is chosen, so the class
  // skills are listed in the same frame.
  if (!v.hasHorseGroup) v.horseGroup = false;
  v.horseGroupName = GameString(c, "SKILL_GROUP_HORSE", 0);
  std::vector<const SkillInfo*> listed;
  if (v.horseGroup) {
    for (uint32_t vnum : {137u, 138u, 139u, 140u}) {
      if (vnum == 140 && job != 1) continue;
      if (const SkillInfo* skill = book.Find(vnum)) listed.push_back(skill);
    }
  } else {
    listed = ClassSkills(book, levels, race, snap.skillGroup);
  }
  const int32_t horsePoints = int32_t(Point(in, snap.points, "POINT_HORSE_SKILL"));
  int32_t group = 0;
  for (const SkillInfo* skill : listed) {
    const uint32_t vnum = skill->vnum;
    const bool known = vnum < levels.size();
    CharacterView::Skill row;
    row.grade = known ? std::clamp(levels[vnum].masterType, 0, 3) : 0;
    row.level = SkillLabel(levels, vnum);
    RowPictures(row, c, in, *skill);
    row.canRaise = CanRaiseSkill(*skill, levels, v.skillPoints, horsePoints);
    const double left = TableValue(in.coolUntil, vnum) - c.now;
    if (left > 0) {
      row.cooldownLeft = float(left);
      // The fraction of the cooldown still to run: 3 seconds left of 12 is 0.25. The floor of 0.1
      // keeps a missing length from dividing by zero, and the cap of 1 holds the result in range,
      // as 3 / 0.1 would be 30.
      row.cooldown = float(std::min(left / std::max(TableValue(in.coolLength, vnum), 0.1), 1.0));
    }
    row.active = skill->toggle && in.switchedOn.count(vnum) != 0;
    v.skills.push_back(std::move(row));
    s.skillNumbers.push_back(vnum);
    DetectGroup(*skill, job, group);
  }
  // Horse skills tell no group, so the class skills are walked again just for that. The points are
  // swapped only now because CanRaiseSkill had to see the ordinary ones while the rows were built.
  if (v.horseGroup) {
    v.skillPoints = std::max(horsePoints, 0);
    group = 0;
    for (const SkillInfo* skill : ClassSkills(book, levels, race, snap.skillGroup)) {
      DetectGroup(*skill, job, group);
    }
  }
  return group;
}

// The row or cell under the desktop pointer in last frame's boxes.
void FindHovered(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in) {
  CharacterState& s = w.state;
  const CharacterButtons& b = w.buttons;
  s.hoveredSkill = -1;
  s.hoveredBox = {};
  if (!in.desktop || w.view.page != 1) return;
  // The pointer comes in window points; the boxes are in render pixels.
  const RenderPoint p =
      PointerInRender(in.pointerX, in.pointerY, c.windowWidth, c.windowHeight, c.width, c.height);
  // The boxes are last frame's while the skills are already this frame's, so the shorter of the
  // two lists sets the limit.
  const size_t rows = std::min(b.skillSlots.size(), w.view.skills.size());
  for (size_t i = 0; i < rows; ++i) {
    if (!BoxHolds(b.skillSlots[i], p.x, p.y)) continue;
    s.hoveredSkill = int32_t(i);
    s.hoveredBox = b.skillSlots[i];
    return;
  }
  for (size_t i = 0; i < b.supportSlots.size(); ++i) {
    if (!BoxHolds(b.supportSlots[i], p.x, p.y)) continue;
    // Rows and supports share one number: below 100 it is a skill row, from 100 on a support by
    // its position. FillSelection takes it apart in the same way, so both have to change together.
    s.hoveredSkill = 100 + int32_t(i);
    s.hoveredBox = b.supportSlots[i];
    return;
  }
}

// The selection kept on what exists, the hovered
// skill, the variables, and the tooltip of the skill shown.
void FillSelection(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in,
                   const Attack& attack) {
  CharacterView& v = w.view;
  CharacterState& s = w.state;
  v.skillTooltip.clear();
  const int32_t rows = int32_t(v.skills.size());
  const int32_t cells = int32_t(v.supports.size());
  const int32_t sel = v.selectedSkill;
  // With 6 rows and 7 supports, selections 5 and 106 stay, while 6 and 107 fall back to -1. A
  // selection of -1 passes through unchanged, and any page other than 1 drops it.
  if ((sel < 100 && sel >= rows) || sel >= 100 + cells || v.page != 1) v.selectedSkill = -1;
  FindHovered(w, c, in);
  FillSkillVariables(s, v, in, *c.snapshot, attack);
  const int32_t shown = in.desktop ? s.hoveredSkill : v.selectedSkill;
  if (shown < 0) return;
  const std::vector<uint32_t>& numbers = shown < 100 ? s.skillNumbers : s.supportNumbers;
  const size_t index = size_t(shown < 100 ? shown : shown - 100);
  // Support boxes come from the last frame, so a hovered cell may have no number any more; no
  // tooltip is filled then.
  if (index >= numbers.size()) return;
  SkillTooltip(*c.tables, c.snapshot->skillLevels, numbers[index], s.skillVariables,
               v.skillTooltip);
}

// One entry per quest in slot order, each clock counted from when
// its value last changed.
void FillQuests(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in) {
  CharacterView& v = w.view;
  v.quests.clear();
  for (const auto& [slot, quest] : c.snapshot->quests) {
    // Timers live in the window state by slot, since the quests themselves are rebuilt each time.
    // The server's value stands still while it counts down, and the time noted here is what the
    // elapsed seconds are measured from.
    const auto [entry, added] = w.state.questTimers.try_emplace(slot);
    CharacterState::QuestTimer& timer = entry->second;
    // A new value from the server starts the clock again.
    if (added || timer.seconds != quest.clockValue) timer = {quest.clockValue, c.now};
    CharacterView::Quest q;
    q.index = slot;
    q.title = c.tables->serverTexts.Quest(DecodeServerText(quest.title), nullptr, true);
    const int64_t elapsed = int64_t(std::floor(c.now - timer.time));
    q.time = QuestTimeText(c.tables->gameStrings, DecodeServerText(quest.clockName),
                           timer.seconds, elapsed);
    if (!quest.counterName.empty()) {
      // RepairCounter looks for exactly this separator to tell name from value, so both places
      // have to use the same text.
      q.counter = DecodeServerText(quest.counterName) + U" : " + NumberText(quest.counterValue);
    }
    std::string icon = Lower(quest.iconFile);
    // The picture's name is built without the file's extension and in lower case; an empty name or
    // a piece that cannot be had falls back to the scroll picture.
    if (const size_t dot = icon.rfind('.'); dot != std::string::npos) icon.erase(dot);
    const std::string sprite = "game/quest/questicon/" + icon;
    ScreenImage picture;
    const bool drawn = !icon.empty() && c.hud->ClientPiece(sprite, picture);
    q.icon = drawn ? sprite : "season1/icon/scroll_open";
    v.quests.push_back(std::move(q));
  }
  FillQuestRows(w, c, in);
}

}  // namespace

void UpdateCharacterView(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in) {
  if (!w.view.open && !in.tipsWantSkills) return;
  if (!c.snapshot || !c.tables || !c.hud) return;
  // Static, because the reference below has to stay valid; without a player the sheet is filled
  // from an entity holding only defaults.
  static const r6net::Entity kNobody;
  const r6net::Entity& player = in.player ? *in.player : kNobody;
  CharacterView& v = w.view;
  const NetworkClient::Snapshot& snap = *c.snapshot;
  const int32_t race = player.race;
  const int32_t job = race % 4;
  FillCharacterDetails(v, snap.points);
  FillSheet(w, c, in, player, race);
  const Attack attack = AttackOf(v, job, WornGear(c, in));
  FillCombatValues(v, in, snap.points, attack, snap.moveSpeed);
  // Has to be read before FillSkillRows, which passes it to CanRaiseSkill for every row and may
  // then replace it with the horse points.
  v.skillPoints = int32_t(Point(in, snap.points, "POINT_SKILL"));
  v.supportPoints = std::max(int32_t(Point(in, snap.points, "POINT_SUB_SKILL")), 0);
  const int32_t detected = FillSkillRows(w, c, in, race, job);
  FillSupports(v, w.state, snap.skillLevels, in.comboSetting);
  // Runs after both lists are filled, because it checks the selection against their sizes and
  // takes the skill's number from them.
  FillSelection(w, c, in, attack);
  // The server's group counts when it is 1 or 2; otherwise the listed skills decide. If they tell
  // none either, the group is 0 and the name stays empty.
  const int32_t group = snap.skillGroup == 1 || snap.skillGroup == 2 ? snap.skillGroup : detected;
  v.skillGroupName.clear();
  if (group != 0) {
    v.skillGroupName = GameString(
        c, std::string("SKILL_GROUP_") + kJobWords[job] + "_" + std::to_string(group), 0);
  }
  FillQuests(w, c, in);
}

}  // namespace r6m
