/*
 * Gathers what a quick slot may take as pointers into the application's own records, `bagCells`
 * aside, so the result must not outlive them.
 */
#include "app/application/quick_slot_inputs.h"

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

r6m::QuickPicks QuickPicksOf(Application& a) {
  r6m::QuickPicks picks;
  picks.pickedQuickSlot = &a.hudState.held.pickedQuickSlot;
  if (InventoryOpen(a.items)) picks.inventoryPicked = &InventorySelection(a.items);
  picks.bagCells = a.tables.inventoryLayout.bagCells;
  r6m::CharacterWindow& character = a.mainHud.character;
  if (character.view.open) picks.characterPicked = &character.view.selectedSkill;
  // Both skill lists are handed over even while the character window is closed.
  picks.skills = &character.state.skillNumbers;
  picks.supportSkills = &character.state.supportNumbers;
  return picks;
}

}  // namespace r6app
