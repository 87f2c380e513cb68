// The growth-pet windows' inputs gathered from the application's records.
#include "app/application/pet_official_inputs.h"

#include "app/application/application.h"
#include "app/application/inventory_inputs.h"
#include "app/application/pets_games_frame.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/typing.h"
#include "features/items/items_hooks.h"
#include "features/pets_games/pets_games_state.h"
#include "features/shops/shops_state.h"
#include "net/server_clock.h"
#include "ui/kit/text_codec.h"
#include "world/name_tags.h"

namespace r6app {

// The result holds pointers into the application's own records and callbacks that refer to it, so
// it is built for immediate use and must not outlive the application. What a window changes
// through those pointers is changed in the records themselves.
PetOfficialInputs PetOfficialInputsOf(Application& a, const r6net::Entity& player) {
  PetOfficialInputs in;
  in.petCell = a.petsGames.petCell;
  in.serverNow = r6net::ServerClock();
  in.carried = &InventorySelection(a.items);
  SpecialStorageView& storage = a.shops.specialStorage.view;
  // The selection pointer and kind are filled in only while the storage is open; otherwise they
  // keep the defaults of PetOfficialInputs.
  if (storage.open) {
    in.storageSelected = &storage.selected;
    in.storageKind = storage.kind;
  }
  in.question = &a.hudState.question;
  in.itemName = ItemNamer(a);
  // The answer comes later, so the caller's callback is moved into the input's own callback and
  // lives on after this call returns. The clock is read when the input is opened, not when these
  // inputs are gathered.
  in.askName = [&a](const std::u32string& title, const std::u32string& initial,
                    std::function<void(const std::u32string&)> done) {
    // The typed name arrives in code page 1252.
    OpenInput(r6m::Typing(a.hudState), a.Context(kViewHud, a.clock()), title, true,
              [done = std::move(done)](const std::string& text) { done(r6m::DecodeCp1252(text)); },
              initial, true, 20);
  };
  in.desktopPointer = a.hudState.touchControls.desktop;
  in.pointerOver = [&a](const r6m::Box& box) { return a.PointerOverBox(box); };
  in.itemTooltip = ItemTooltipOf(a, player);
  return in;
}

void WirePetOfficialTake(Application& a) {
  // The inputs are gathered anew at each take, so the pet cell, server time and open storage are
  // those of that moment, not of the wiring.
  SetPetOfficialTake(a.items, [&a](int32_t cell, const r6m::WindowContext& c) {
    return PetOfficialTake(a.petsGames.petOfficial, c, PetOfficialInputsOf(a, a.PlayerEntity()),
                           cell);
  });
}

}  // namespace r6app
