/*
 * Fills a fresh record on each call with the application's item namer and the automatic hunt's
 * file.
 */
#include "app/application/auto_hunt_inputs.h"

#include "app/application/application.h"
#include "app/application/game_names.h"
#include "features/pets_games/auto_hunt_file.h"

namespace r6app {

AutoHuntInputs AutoHuntInputsOf(Application& a) {
  AutoHuntInputs in;
  in.itemName = ItemNamer(a);
  in.file = AutoHuntFile(a.platform);
  return in;
}

}  // namespace r6app
