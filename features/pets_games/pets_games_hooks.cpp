// The folder's steps the application calls on its record.
#include "features/pets_games/pets_games_hooks.h"

#include <utility>

#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "features/pets_games/pets_games_state.h"
#include "net/client/network_client.h"
#include "ui/tables/game_tables.h"

namespace r6app {

PetsGamesStateHolder MakePetsGamesState() {
  // The deleter is made here, where PetsGamesState is complete, so a holder can be destroyed by
  // code that sees only the forward declaration.
  return PetsGamesStateHolder(new PetsGamesState(), [](PetsGamesState* s) { delete s; });
}

bool ClosePetsGamesWindowByKey(PetsGamesState& s, const std::string& key) {
  // The level-up window goes first: the growth pets' window is considered only while petView is
  // closed. This path relies on OpenPetOfficial closing a main window that is already open.
  if (key == r6m::kMenuPet && !s.petView.open && s.petOfficial.mainOpen) {
    OpenPetOfficial(s.petOfficial);
    return true;
  }
  // exchange returns the old flag while clearing it, so a closed window gives false.
  if (key == r6m::kMenuPet) return std::exchange(s.petView.open, false);
  if (key == r6m::kMenuOkey) return std::exchange(s.okey.view.open, false);
  // CloseCatchKing runs only for its own key, since && stops at a mismatch.
  return key == r6m::kMenuCatchKing && CloseCatchKing(s.catchKing);
}

void ResetPetsForCharacter(PetsGamesState& s) { s.petCell = s.petSelectedSkill = -1; }

bool ClosePetOfficial(PetsGamesState& s) { return ClosePetOfficial(s.petOfficial); }

void PetMenuEntry(PetsGamesState& s) {
  // Only mode 2 leads to the growth pets; every other value opens the level-up window.
  if (s.petOfficial.systemMode == 2) return OpenPetOfficial(s.petOfficial);
  OpenPet(s.petView, s.petSelectedSkill);
}

CatchKingLinks CatchKingLinksOf(const r6m::WindowContext& c,
                                std::function<std::u32string(uint32_t)> itemName) {
  CatchKingLinks links;
  // The lambda copies the pointer, not the context, so the links may outlive `c` but not the
  // network client.
  r6m::NetworkClient* network = c.network;
  links.request = [network](int kind, int value) {
    if (network) network->CatchKing(kind, value);
  };
  links.itemName = std::move(itemName);
  return links;
}

void FillCatchKingIconOf(PetsGamesState& s, const r6m::WindowContext& c) {
  r6m::GameTables* tables = c.tables;
  FillCatchKingIcon(s.catchKing, [tables](uint32_t vnum) {
    // Without tables or a matching item the lookup answers with an empty name instead of following
    // a null pointer.
    const r6m::ItemInfo* info = tables ? r6m::FindItemInfo(*tables, vnum) : nullptr;
    return info ? info->icon : std::string();
  });
}

void CatchKingWorldStepOf(PetsGamesState& s, const r6m::WindowContext& c,
                          std::function<std::u32string(uint32_t)> itemName, uint32_t mainVid,
                          const std::deque<r6net::CatchKingEvent>& events, double now) {
  // The links are built afresh for each step, and itemName is moved into them.
  CatchKingWorldStep(s.catchKing, c, CatchKingLinksOf(c, std::move(itemName)), mainVid, events,
                     now);
}

void OpenFishGameOf(PetsGamesState& s, const r6m::WindowContext& c, int id, double now) {
  OpenFishGame(s.fish, c, id, now);
}

void CloseFishGameOf(PetsGamesState& s, const r6m::WindowContext& c, bool report) {
  CloseFishGame(s.fish, c, report);
}

void CardsCommandOf(PetsGamesState& s, const r6m::WindowContext& c, std::istream& in, double now) {
  CardsCommand(s.okey, c, in, now);
}

}  // namespace r6app
