#pragma once
// The guild war board's view: built each frame by the HUD frame while a war
// map shows a war, drawn by the social windows.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "net/world.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WarBoardView {
  bool open = false;
  std::u32string firstName, secondName;
  int32_t firstBracket = 0, secondBracket = 0;
  int32_t firstScore = 0, secondScore = 0;
  r6m::ScreenImage firstMark, secondMark;
  int32_t ownSide = 2;  // 0 first guild, 1 second, 2 neither
};

}  // namespace r6app

namespace r6app {

// The war board of the frame: open on a war map ("sarnu2_map_t...") while the
// war record names a first guild. `mark` finds a guild's mark picture.
r6app::WarBoardView WarBoardOf(const std::string& mapName, const r6net::World::WarStatus& war,
                             const std::map<uint32_t, std::string>& guildNames,
                             uint32_t playerGuild,
                             const std::function<bool(uint32_t guild, r6m::ScreenImage&)>& mark);

// The score board at the lower left while the board is open; no boxes.
void DrawWarBoard(const r6app::WarBoardView& v, const r6m::WindowContext& c);

}  // namespace r6app
