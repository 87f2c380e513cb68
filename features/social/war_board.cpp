/*
 * Gathers one frame's war board from the map name, the war record and the guild names into a plain
 * value that DrawWarBoard can use alone.
 */
#include "features/social/war_board.h"

#include "ui/kit/text_codec.h"

namespace r6app {

r6app::WarBoardView WarBoardOf(const std::string& mapName, const r6net::World::WarStatus& war,
                             const std::map<uint32_t, std::string>& guildNames,
                             uint32_t playerGuild,
                             const std::function<bool(uint32_t, r6m::ScreenImage&)>& mark) {
  r6app::WarBoardView v;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // other fields are filled even when the board is closed.
  v.open = mapName.rfind("sarnu2_map_t", 0) == 0 && war.firstGuild != 0;
  const uint32_t first = uint32_t(war.firstGuild), second = uint32_t(war.secondGuild);
  const auto name = [&](uint32_t guild) {
    const auto it = guildNames.find(guild);
    // A guild whose name is not known gets an empty one, and its row still shows the numbers.
    return it == guildNames.end() ? std::u32string() : r6m::DecodeUtf8(it->second);
  };
  v.firstName = name(first);
  v.secondName = name(second);
  v.firstBracket = war.firstValue;
  v.secondBracket = war.secondValue;
  v.firstScore = war.firstScore;
  v.secondScore = war.secondScore;
  if (mark) {
    mark(first, v.firstMark);
    mark(second, v.secondMark);
  }
  // A player without a guild is on neither side, whatever the record holds.
  v.ownSide = playerGuild == 0 ? 2 : playerGuild == first ? 0 : playerGuild == second ? 1 : 2;
  return v;
}

}  // namespace r6app
