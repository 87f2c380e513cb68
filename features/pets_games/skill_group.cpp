/*
 * Offers a character without a skill group its class's two groups. Opening finds the player's race
 * in the snapshot, picks a row of the class table and fills the view. The drawing then writes the
 * button boxes, which the press list hands out by address and the press handler recognises by
 * address, so a pressed box must come from the same record. When the player is not in the snapshot
 * yet, only the pending flag is set, and the opening has to be tried again.
 */
#include "features/pets_games/skill_group.h"

#include <utility>

#include "app/hud/window_context.h"
#include "features/pets_games/pets_games_state.h"
#include "features/pets_games/skill_group_hooks.h"

namespace r6app {
namespace {

struct ClassKeys {
  const char* word;
  const char* name;
  const char* groups[2];
};
// Indexed by job, which also numbers the AUTOSKILL_ text keys, so the rows cannot be reordered
// alone.
constexpr ClassKeys kClassKeys[4] = {
    {"warrior", "TOOLTIP_WARRIOR", {"SKILL_GROUP_WARRIOR_1", "SKILL_GROUP_WARRIOR_2"}},
    {"assassin", "TOOLTIP_ASSASSIN", {"SKILL_GROUP_ASSASSIN_1", "SKILL_GROUP_ASSASSIN_2"}},
    {"vael", "TOOLTIP_VAEL", {"SKILL_GROUP_VAEL_1", "SKILL_GROUP_VAEL_2"}},
    {"shaman", "TOOLTIP_SHAMAN", {"SKILL_GROUP_SHAMAN_1", "SKILL_GROUP_SHAMAN_2"}},
};

}  // namespace

void OpenAutoSkill(SkillGroupChoice& s, const r6m::WindowContext& c) {
  // Cleared first, so that a missing snapshot or a group already chosen ends the retries.
  s.pending = false;
  if (!c.snapshot || c.snapshot->skillGroup != 0) return;
  const auto& entities = c.snapshot->entities;
  if (entities.empty()) {
    s.pending = true;
    return;
  }
  int32_t race = -1;
  for (const r6net::Entity& e : entities) {
    if (e.vid == c.snapshot->mainVid) race = e.race;
  }
  // A race above 7 leaves pending false: the player was found, and trying again would change
  // nothing.
  s.pending = race < 0;
  if (race < 0 || race > 7) return;
  s.view = AutoSkillView{};
  s.view.open = true;
  // The low two bits fold races 0 to 7 onto four classes: race 6 gives 2, the same row as race 2.
  const int job = race & 3;
  const ClassKeys& keys = kClassKeys[job];
  for (int g = 1; g <= 2; ++g) {
    const size_t k = size_t(g - 1);
    s.view.pictures[k] = std::string("ui/autoskill/") + keys.word + "_" + std::to_string(g);
    s.view.titles[k] = r6m::GameString(c, keys.groups[k], 0) + U" " + r6m::GameString(c, keys.name, 0);
    s.view.descriptions[k] =
        r6m::GameString(c, "AUTOSKILL_" + std::to_string(job) + "_" + std::to_string(g), 0);
  }
}

std::vector<const r6m::Box*> AutoSkillPressList(const SkillGroupChoice& s) {
  if (!s.view.open) return {};
  const AutoSkillButtons& b = s.buttons;
  return {&b.choose[0], &b.choose[1], &b.panel};
}

void PressAutoSkill(SkillGroupChoice& s, const r6m::WindowContext& c, const r6m::Box& box) {
  for (size_t k = 0; k < 2; ++k) {
    if (&box != &s.buttons.choose[k]) continue;
    r6m::UiSound(c, "click");
    r6m::SendCommand(c, "/skillauto select " + std::to_string(k + 1));
    s.view.open = false;
    return;
  }
  // The panel only absorbs.
}

void OpenAutoSkillOf(PetsGamesState& s, const r6m::WindowContext& c) { OpenAutoSkill(s.autoSkill, c); }
bool AutoSkillOpen(const PetsGamesState& s) { return s.autoSkill.view.open; }
bool AutoSkillPending(const PetsGamesState& s) { return s.autoSkill.pending; }

}  // namespace r6app
