// The router of the server's command words: each line's first word reaches
// the feature that owns it. So far the end of the game, the block mode, the
// server's snow, the aura other players show, the combo level and the chests'
// passwords.
#include <sstream>

#include "app/application/application.h"
#include "base/log.h"
#include "base/platform.h"
#include "features/shops/storage.h"

namespace r6app {

void Application::HandleCommands() {
  for (const std::string& line : snapshot.commandLines) RunServerCommand(line);
}

void Application::RunServerCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return;
  if (word == "quit") {
    // The server's answer to "/quit": the game is left, so is the program.
    r6m::LogHidden(false, "the server ends the game: quitting");
    platform.Quit();
  } else if (word == "setblockmode") {
    int mode = 0;
    in >> mode;
    settings.options.block_mode = mode;
  } else if (word == "xmas_snow") {
    int n = 0;
    in >> n;
    ServerSnow(world, &platform, settings.options.snow, n, clock(), snapshot.mainVid);
  } else if (word == "AuraShow") {
    // A missing or bad number reads as 0, as the server writes them.
    uint32_t vid = 0, item = 0;
    if (!(in >> vid)) vid = 0;
    if (!(in >> item)) item = 0;
    world.entities.auraShown[vid] = item;
  } else if (word == "combo") {
    int argument = 0;
    if (!(in >> argument)) argument = 0;
    world.combos.comboLevel = GrantedComboLevel(argument, snapshot.skillLevels);
  } else if (word == "ShowMeSafeboxPassword") {
    OpenPassword(hudState, Context(kViewHud, clock()), "PASSWORD_TITLE", "/safebox_password ");
  } else if (word == "ShowMeMallPassword") {
    // The item-mall storage already showing has had its password.
    if (!MallStorageOpen()) {
      OpenPassword(hudState, Context(kViewHud, clock()), "MALL_PASSWORD_TITLE", "/mall_password ");
    }
  }
}

}  // namespace r6app
