/*
 * Turns an attack into a clip index of the attacker's model, trying names from the most specific
 * to the most general; both functions are plain lookups that keep no state.
 */
#include "app/world/combo_clip.h"

#include "app/world/riding_stance.h"
#include "net/world_records.h"
#include "ui/tables/skill_book.h"
#include "world/model.h"
#include "world/race_assets.h"

namespace r6app {

int ComboClip(const r6m::Model& model, const std::string& stance, int step) {
  const std::string name = "COMBO_" + std::to_string(step + 1);
  // A rider never swings a clip made for standing on the ground.
  if (stance.compare(0, 5, "HORSE") == 0) return model.FindAnimation(stance + "/" + name);
  const int clip = r6m::StanceClip(model, stance, name);
  return clip >= 0 ? clip : model.FindAnimation("NORMAL_ATTACK");
}

int SkillMotionClip(const r6m::Model& model, const r6m::SkillBook* book, const r6net::Entity& e,
                    const std::string& stance) {
  const r6m::SkillInfo* info = book ? book->ByMotion(e.race % 4, e.attackSkill) : nullptr;
  if (!info) return -1;
  // A horse skill ends here whatever the lookup gives: neither the grade nor the grade 0 clip is
  // tried.
  if (info->horse) return r6m::StanceClip(model, RidingStance(e, stance), info->animation);
  // A skill of 30 gives grade 30 / 25 = 1 and 99 gives 3; above 99 the grade is 0.
  const int grade = e.attackSkill <= 99 ? e.attackSkill / 25 : 0;
  const int clip = model.FindAnimation(info->AnimationFor(grade));
  return clip >= 0 ? clip : model.FindAnimation(info->AnimationFor(0));
}

}  // namespace r6app
