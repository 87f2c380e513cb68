#pragma once
// The guild war dialog: the player declares war on another guild, or the
// guild's master answers a declaration received. Both end in a slash
// command in a chat line.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct GuildWarView {
  bool open = false;
  bool declare = false;  // false: answering a received declaration
  std::u32string enemy;
  int32_t type = 0;  // 0 normal, 1 warp, 2 capture the flag
};

struct GuildWarButtons {
  r6m::Box panel, enemyField;
  std::array<r6m::Box, 3> types{};
  r6m::Box ok, cancel;
};

struct GuildWarWindow {
  GuildWarView view;
  GuildWarButtons buttons;
};

// A guild of this name is no guild the player can answer.
inline constexpr char kNoGuildName[] = "Noname";

// The frame's declarations against the player's guild: the last one whose
// guild is named opens the dialog in answer mode when `self` is the master.
void GuildWarDeclarations(GuildWarView& v, const r6m::WindowContext& c, const r6net::Entity& self);
// The guild window's enemy-name input: the dialog in declare mode for the
// typed name (server code page).
void OpenGuildWarDeclare(GuildWarView& v, const std::string& typedName);
// A press on one of the dialog's boxes, by identity.
void PressGuildWar(GuildWarWindow& w, const r6m::WindowContext& c, const r6m::Box& box);
// panel, enemy field, the three types, ok, cancel.
std::vector<const r6m::Box*> GuildWarPressList(const GuildWarWindow& w);
// Clears the buttons, then draws the dialog while it is open.
void DrawGuildWar(GuildWarWindow& w, const r6m::WindowContext& c);

inline constexpr char kWindowGuildWar[] = "guildwar";

}  // namespace r6app
