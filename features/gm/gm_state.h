#pragma once
// The game-master panel and the mercenaries: one record per window and the
// folder's record the application holds. No design of these windows exists
// beyond their hooks, so nothing here ever opens.
namespace r6app {

// The bot administration (game-master) panel.
struct BotAdminWindow {
  bool open = false;
};

// The hired mercenary's menu.
struct MercMenuWindow {
  bool open = false;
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
};

}  // namespace r6app
