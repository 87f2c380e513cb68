#pragma once
// What the application's own stages ask of the skill-group choice, on the
// folder's record declared only.
namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct PetsGamesState;

// The router's word, the HUD's notice and the quest update's retry open it.
void OpenAutoSkillOf(PetsGamesState& s, const r6m::WindowContext& c);
bool AutoSkillOpen(const PetsGamesState& s);
bool AutoSkillPending(const PetsGamesState& s);

}  // namespace r6app
