#pragma once
// The game-master panel and the mercenaries: one record per window and the
// folder's record the application holds. No design of these windows exists
// beyond their hooks, so nothing here ever opens.
#include <set>
#include <string>

namespace r6app {

// The bot administration (game-master) panel.
struct BotAdminWindow {
  bool open = false;
};

// The hired mercenary's menu.
struct MercMenuWindow {
  bool open = false;
  // The mercenary switch as the last drawing saw it: a change empties the
  // game menu so that it is built again with or without "mercs".
  bool mercenariesSeen = false;
};

// The mercenary guild and its confirmation.
struct MercGuildWindow {
  bool open = false;
};

struct GmState {
  // Whether the server offers mercenaries; until their windows exist the
  // client offers none, whatever the server says.
  bool mercenaries = false;
  BotAdminWindow botAdmin;
  MercMenuWindow mercMenu;
  MercGuildWindow mercGuild;
  // The kinds of server word already told in the log this run.
  std::set<std::string> wordsTold;
};

}  // namespace r6app
