/*
 * Turns the tab-separated skill table into records kept by skill number and answers lookups on
 * them. Load empties the map and passes each line to ReadLine, which splits it into fields, drops
 * lines that are too short and stores one record. The SkillInfo methods then pick motion,
 * animation and icon by grade from such a record. Find and ByMotion return pointers into the map,
 * so the next Load invalidates them.
 */
#include "ui/tables/skill_book.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

int ToInt(std::string_view field) {
  const int64_t v = ReadLeadingInteger(field);
  // Clamping before the narrowing gives a number outside int the nearest limit instead of a
  // wrapped value.
  return int(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ToFloat(std::string_view field) {
  double value = 0;
  if (ReadCDouble(std::string(field), value) == 0) return 0;
  return float(value);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return text;
}

bool Has(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// Needs four fields from `first` on, so the field count must be checked before the call.
void Rectangle(const std::vector<std::string_view>& fields, size_t first, float* out) {
  for (size_t i = 0; i < 4; ++i) out[i] = ToFloat(fields[first + i]);
}

void ReadLine(std::string_view line, std::map<uint32_t, SkillInfo>& skills) {
  std::vector<std::string_view> f;
  // Empty fields are kept, because the columns are known by position alone.
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // The seventeen fields up to the name are required; the later ones are optional.
  if (f.size() < 17) return;
  SkillInfo s;
  s.vnum = uint32_t(
      std::clamp<int64_t>(ReadLeadingInteger(f[0]), 0, std::numeric_limits<uint32_t>::max()));
  static constexpr std::string_view kJobs[] = {"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN"};
  for (int j = 0; j < 4; ++j) {
    if (f[1] == kJobs[j]) s.job = j;
  }
  s.horse = f[1] == "HORSE";
  s.support = f[1] == "SUPPORT";
  s.motion = ToInt(f[2]);
  s.animation = f[3] == "-" ? std::string() : Upper(std::string(f[3]));
  s.flags = std::string(f[4]);
  // These tests find the word anywhere in the field, even within a longer word, while
  // SkillInfo::Has matches whole words only.
  s.attackSkill = Has(f[4], "ATTACK_SKILL");
  s.needTarget = Has(f[4], "NEED_TARGET");
  s.toggle = Has(f[4], "TOGGLE");
  s.horseSkill = Has(f[4], "HORSE_SKILL");
  s.magic = f[5] == "MAGIC";
  // A zero, negative or unreadable count still means one target.
  s.targets = std::max(1, ToInt(f[6]));
  s.range = ToFloat(f[7]);
  s.area = ToFloat(f[8]);
  s.costFormula = std::string(f[9]);
  s.cooldownFormula = std::string(f[10]);
  s.atlas = std::string(f[11]);
  Rectangle(f, 12, s.icons[0]);
  s.name = DecodeUtf8(std::string(f[16]));
  if (f.size() >= 26) {
    s.grades = std::clamp(ToInt(f[17]), 1, 4);
    Rectangle(f, 18, s.icons[1]);
    Rectangle(f, 22, s.icons[2]);
  }
  if (f.size() >= 28) {
    s.weapons = f[26] == "-" ? std::string() : std::string(f[26]);
    s.hitsFormula = std::string(f[27]);
  } else {
    std::memcpy(s.icons[1], s.icons[0], sizeof s.icons[0]);
    std::memcpy(s.icons[2], s.icons[0], sizeof s.icons[0]);
  }
  // A later line with the same number replaces the earlier record.
  skills[s.vnum] = std::move(s);
}

}  // namespace

// With motion 3 and grades 4, grade 2 gives 53, while grades 0 and 4 give the plain 3.
int SkillInfo::MotionFor(int grade) const {
  if (!(grade > 0 && grade < grades)) return motion;
  // The table's motion can be any int; the grade's number saturates.
  return int(std::min<int64_t>(int64_t(motion) + 25 * grade, std::numeric_limits<int>::max()));
}

// A horse skill's animation is returned as it stands. For the others the suffix is one above the
// grade: grade 1 ends in "_2", while grade 0 and grades from `grades` on get none.
std::string SkillInfo::AnimationFor(int grade) const {
  if (horse) return animation;
  std::string name = "SKILL/" + animation;
  if (grade > 0 && grade < grades) name += "_" + std::to_string(grade + 1);
  return name;
}

const float* SkillInfo::IconFor(int grade) const { return icons[std::clamp(grade, 0, 2)]; }

bool SkillInfo::Has(const char* word) const {
  if (!word || !*word) return false;
  // The added bars let the first and last words match like the middle ones. An empty word is
  // refused above because "||" would match an empty flag text.
  const std::string all = "|" + flags + "|";
  return all.find("|" + std::string(word) + "|") != std::string::npos;
}

void SkillBook::Load(const AssetLoader& loader) {
  skills.clear();
  if (!loader) return;
  // ReadLine copies what it keeps, so the records do not depend on `bytes` after the call.
  const std::vector<uint8_t> bytes = loader("text/skills.txt");
  ForEachLine(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              [this](std::string_view line) { ReadLine(line, skills); });
}

const SkillInfo* SkillBook::Find(uint32_t vnum) const {
  auto it = skills.find(vnum);
  return it == skills.end() ? nullptr : &it->second;
}

// Below 100 the remainder by 25 strips the grade: motion 53 looks for base motion 3 of the job.
// From 100 on the job is ignored. The map runs in ascending number, so the lowest matching skill
// wins.
const SkillInfo* SkillBook::ByMotion(int job, int motion) const {
  for (const auto& [vnum, skill] : skills) {
    if (motion < 100 ? skill.job == job && skill.motion == motion % 25
                     : skill.horse && skill.motion == motion) {
      return &skill;
    }
  }
  return nullptr;
}

// The table holds percentages: level 19 gives 0.40 and level 20 gives 0.50.
float SkillBook::Power(int level) {
  static constexpr int kPowers[41] = {0,  5,  6,  8,  10, 12, 14, 16, 18,  20,  22,  24,  26, 28,
                                      30, 32, 34, 36, 38, 40, 50, 52, 54,  56,  58,  60,  63, 66,
                                      69, 72, 82, 85, 88, 91, 94, 98, 102, 106, 110, 115, 125};
  return float(kPowers[std::clamp(level, 0, 40)]) / 100.0f;
}

}  // namespace r6m
