#pragma once
// The skill table "text/skills.txt": one record a skill number, lookups by
// number and by the motion number the server sends, the power curve of skill
// levels, and the evaluator of the table's arithmetic formulas.
#include <cstdint>
#include <map>
#include <string>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct SkillInfo {
  uint32_t vnum = 0;
  int job = -1;  // 0 warrior, 1 assassin, 2 vael, 3 shaman, -1 other
  int motion = 0;
  std::string animation;  // upper case; empty for "-"
  bool horse = false;     // used on horseback
  bool support = false;
  bool attackSkill = false;
  bool needTarget = false;
  bool toggle = false;
  bool horseSkill = false;
  std::string flags;  // "|"-separated flag words as written
  std::string weapons;
  std::string hitsFormula;
  bool magic = false;
  int targets = 1;
  float range = 0;
  float area = 0;
  std::string costFormula;
  std::string cooldownFormula;
  std::string atlas;
  // x0, y0, x1, y1 in atlas pixels for grades 0, 1 and 2 and above.
  float icons[3][4] = {};
  int grades = 1;  // grades with motions of their own, 1 to 4
  std::u32string name;

  // Each grade below `grades` moves the motion number on by 25.
  int MotionFor(int grade) const;
  std::string AnimationFor(int grade) const;
  const float* IconFor(int grade) const;
  // Whether `word` is one of the flag words (whole words, case as written).
  bool Has(const char* word) const;
};

class SkillBook {
 public:
  // Rebuilds the table; a missing file leaves it empty.
  void Load(const AssetLoader& loader);
  const SkillInfo* Find(uint32_t vnum) const;
  // Motions below 100 are a job's base motion plus 25 per grade; from 100 on
  // they are horse skills' own numbers.
  const SkillInfo* ByMotion(int job, int motion) const;
  // The power of a skill level (clamped to 0..40), 0 to 1.25.
  static float Power(int level);
  // The value of a formula with "k" and "SkillPoint" standing for `level`;
  // what cannot be read counts 0, so every text gives a number.
  static float Evaluate(const std::string& formula, float level);
  static float Evaluate(const std::string& formula, float level,
                        const std::map<std::string, float>& vars);

  std::map<uint32_t, SkillInfo> skills;
};

}  // namespace r6m
