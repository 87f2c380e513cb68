// The pets and games folder's entries in the window table: the level-up pet
// window so far.
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/items_hooks.h"
#include "features/pets_games/pet.h"
#include "features/pets_games/pets_games_state.h"
#include "net/server_clock.h"
#include "world/name_tags.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// --- The level-up pet window ---

// The item names, the server clock, the bag cell the pointer carries and the
// question box.
PetInputs PetInputsOf(Application& a) {
  PetInputs in;
  in.itemName = [&a](uint32_t vnum) { return a.nameTags.ItemName(vnum); };
  in.mobName = [&a](uint32_t race) { return a.nameTags.MobName(race); };
  in.serverNow = r6net::ServerClock();
  in.carried = &InventorySelection(a.items);
  in.question = &a.hudState.question;
  return in;
}

// Row 73: the pet window, refilled and drawn.
void PetRow(HudPass& p) {
  Application& a = p.app;
  PetsGamesState& s = a.petsGames;
  UpdatePet(s.petView, p.c, PetInputsOf(a), s.petCell, s.petSelectedSkill);
  DrawPet(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.petView, s.petButtons);
}

void PressPetBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PetsGamesState& s = a.petsGames;
  PressPet(s.petView, s.petButtons, c, PetInputsOf(a), s.petCell, s.petSelectedSkill, box);
}

// The menu's "pet": the growth pets' windows while that system is on, else
// this window.
void OpenPetWindow(M a) {
  PetsGamesState& s = a.petsGames;
  if (s.petOfficial.systemMode == 2) return OpenPetOfficial(s.petOfficial);
  OpenPet(s.petView, s.petSelectedSkill);
}

WindowEntry PetEntry() {
  return {.key = "pet",
          .isOpen = [](A a) { return a.petsGames.petView.open; },
          .close = [](M a) { a.petsGames.petView.open = false; },
          .open = OpenPetWindow,
          .hudRow = 73,
          .pressRow = PressRow::kPet,
          .draw = {"DrawPet", PetRow},
          .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
            boxes = PetPressList(a.petsGames.petButtons);
          },
          .press = PressPetBox,
          .routeOrder = 6,
          .areas = {{{68, [](A a) { return &a.petsGames.petButtons.panel; }, Covers::kInOrder}}},
          .escape = {{{14, [](A a) { return &a.petsGames.petButtons.close; }}}},
          .keyedOrder = 4,
          .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.petButtons.panel}; },
          .menuKey = "pet",
          .requests = {{r6m::kRequestOpenPet, [](M a, C, const std::string&) { OpenPetWindow(a); }}}};
}

}  // namespace

std::vector<WindowEntry> PetsGamesWindowEntries() { return {PetEntry()}; }

}  // namespace r6app
