// The war board's view: which maps and war records open it, the side of the
// player's guild, the names, numbers and marks.
#include "features/social/war_board.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(WarBoard, OpensOnAWarMapWithAFirstGuild) {
  std::map<uint32_t, std::string> names = {{5, "Lob\xC3\xB3s"}, {9, "Osos"}};
  r6net::World::WarStatus war;
  war.firstGuild = 5;
  war.secondGuild = 9;
  war.firstValue = 3;
  war.secondValue = 4;
  war.firstScore = 120;
  war.secondScore = 80;
  struct Case {
    std::string map;
    int32_t first;
    uint32_t playerGuild;
    bool open;
    int32_t side;
  };
  const std::vector<Case> cases = {
      {"sarnu2_map_t3", 5, 5, true, 0},
      {"sarnu2_map_t", 5, 9, true, 1},
      {"sarnu2_map_t3", 5, 7, true, 2},
      {"sarnu2_map_t3", 5, 0, true, 2},   // no guild: neither side
      {"sarnu2_map_t3", 0, 0, false, 2},  // no first guild: no war shows
      {"sarnu2_map_a1", 5, 5, false, 0},
      {"my_sarnu2_map_t3", 5, 5, false, 0},
      {"", 5, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map + " first " + std::to_string(c.first));
    war.firstGuild = c.first;
    const r6app::WarBoardView v = r6app::WarBoardOf(c.map, war, names, c.playerGuild, nullptr);
    EXPECT_EQ(v.open, c.open);
    EXPECT_EQ(v.ownSide, c.side);
  }
  war.firstGuild = 5;
  war.secondGuild = 11;  // not in the table
  const auto mark = [](uint32_t guild, r6m::ScreenImage& image) {
    if (guild != 5) return false;
    image.texture = 7;
    image.uMin = 0.25f;
    return true;
  };
  const r6app::WarBoardView v = r6app::WarBoardOf("sarnu2_map_t1", war, names, 11, mark);
  EXPECT_EQ(v.firstName, U"Lobós");  // UTF-8, not the server code page
  EXPECT_EQ(v.secondName, U"");
  EXPECT_EQ(v.firstBracket, 3);
  EXPECT_EQ(v.secondBracket, 4);
  EXPECT_EQ(v.firstScore, 120);
  EXPECT_EQ(v.secondScore, 80);
  EXPECT_EQ(v.ownSide, 1);
  EXPECT_EQ(v.firstMark.texture, 7);
  EXPECT_EQ(v.firstMark.uMin, 0.25f);
  EXPECT_EQ(v.secondMark.texture, r6m::kNoPicture);
  EXPECT_FLOAT_EQ(v.secondMark.aspect, 4.0f / 3.0f);
}

}  // namespace
