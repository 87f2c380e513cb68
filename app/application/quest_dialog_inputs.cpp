// The quest dialog's inputs gathered from the application's records.
#include "app/application/quest_dialog_inputs.h"

#include "app/application/application.h"
#include "app/application/inventory_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/screens/studio_screen.h"
#include "features/pets_games/skill_group_hooks.h"
#include "features/items/items_state.h"
#include "ui/tables/server_text_names.h"

namespace r6app {

// The result holds pointers into `a` and callbacks that capture it by reference, so it must not
// outlive the application. The context `c` is copied into each callback that needs it, so those
// can still run after this call has returned and the caller's own `c` is gone.
QuestDialogInputs QuestDialogInputsOf(Application& a, const r6m::WindowContext& c) {
  QuestDialogInputs in;
  // The skill-group choice, opened again every frame while the player was not
  // yet in the snapshot when it was asked for.
  in.autoSkillPending = AutoSkillPending(a.petsGames);
  in.openAutoSkill = [&a, c] { OpenAutoSkillOf(a.petsGames, c); };
  in.country = a.settings.options.country;
  in.serverTexts = &a.tables.serverTexts;
  r6m::ServerTextNameSources names;
  names.item = ItemNamer(a);
  names.monster = MobNamer(a);
  in.names = r6m::ServerTextNames(std::move(names));
  // A second namer is made because `names`, with the first one in it, was moved into `in.names`
  // above.
  in.itemName = ItemNamer(a);
  in.mobName = MobNamer(a);
  in.findItem = [&a](uint32_t vnum) { return r6m::FindItemInfo(a.tables, vnum); };
  in.textInput = &a.hudState.textInput;
  in.openInput = [&a, c](const std::u32string& title, r6m::InputDone done) {
    r6m::OpenInput(a.hudState, c, title, true, std::move(done), U"", false, 0);
  };
  in.acceptInput = [&a, c] { r6m::AcceptPassword(a.hudState, c); };
  in.tooltip = ItemTooltipOf(a, a.PlayerEntity());
  // A negative number means nothing is registered. A number the snapshot's inventory doesn't hold
  // also leaves `bonusItem` as it was. When found, it points at the snapshot's own entry and holds
  // only as long as that entry does.
  const int32_t registered = a.items.attr67.registered;
  if (registered >= 0) {
    const auto it = a.snapshot.inventory.find(registered);
    if (it != a.snapshot.inventory.end()) in.bonusItem = &it->second;
  }
  return in;
}

}  // namespace r6app
