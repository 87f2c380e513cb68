// The character window's inputs gathered from the application's records.
#include "app/application/character_inputs.h"

#include "app/application/application.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "features/quests/quest_notices.h"
#include "ui/tables/server_text_names.h"

namespace r6app {

r6m::CharacterInputs CharacterInputsOf(const Application& a, const r6net::Entity& player) {
  r6m::CharacterInputs in;
  in.player = &player;
  in.profile = &a.profile;
  // Set by the hover tips of the last frame: they come after the window.
  in.tipsWantSkills = a.hudState.skillValuesWanted;
  in.desktop = a.hudState.touchControls.desktop;
  in.pointerX = a.hudState.pointer.lastPointer.x;
  in.pointerY = a.hudState.pointer.lastPointer.y;
  in.coolUntil = &a.world.skills.coolUntil;
  in.coolLength = &a.world.skills.coolLength;
  // A stays-on skill is on while one of the player's affects is its own.
  for (const auto& [key, affect] : a.snapshot.timedAffects) in.switchedOn.insert(affect.type);
  in.comboSetting = a.world.combos.comboLevel;
  in.questLetters = QuestLetterNames(a.quests);
  // Item and monster names for the quest texts' references.
  r6m::ServerTextNameSources names;
  names.item = ItemNamer(a);
  names.monster = MobNamer(a);
  in.serverNames = r6m::ServerTextNames(std::move(names));
  return in;
}

}  // namespace r6app
