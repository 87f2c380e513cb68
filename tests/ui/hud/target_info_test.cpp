// The target board's monster details: the information lines against an
// independent Python model (numpy float32 hit factor, 64-bit integers that
// saturate) over generated rows and player points; the number and race
// texts; the stone cell's picture on the frame clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "net/client/network_client.h"
#include "net/profile.h"
#include "tests/features/wiki/oracle_files.h"
#include "ui/hud/target_info.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace target_info_test {

// The tables, snapshot and profile the details read; the player's points sit
// at the indexes the profile names.
struct Details {
  // The loaders capture this object and the context points at its tables and snapshot, so a
  // Details must stay where it was built. A copy would still read the first object's texts and
  // tables.
  Details() {
    profile.values = {{"const POINT_LEVEL", 1},
                      {"const POINT_DX", 3},
                      {"const POINT_DEF_GRADE", 5},
                      {"const POINT_DEF_BONUS", 8}};
    // Ten zeroed points reach past index 8, the highest the profile names; a larger index there
    // needs a longer list, or Player writes beyond its end.
    snapshot.points.assign(10, 0);
    // Yields bytes for the monster text alone and an empty vector for other paths. The text is
    // read when the loader runs, so a test can fill it after construction.
    tables.load = [this](const std::string& path) {
      const std::string* file = path == "text/mob_info.txt" ? &details : nullptr;
      return file ? std::vector<uint8_t>(file->begin(), file->end()) : std::vector<uint8_t>();
    };
    tables.gameStrings.load = [this](const std::string&) {
      return std::vector<uint8_t>(strings.begin(), strings.end());
    };
    c.tables = &tables;
    c.snapshot = &snapshot;
  }
  // Writes to the same four indexes the constructor gives the profile, so the two must change
  // together. A negative point is stored as its unsigned 32-bit pattern.
  void Player(int32_t level, int32_t dx, int32_t grade, int32_t bonus) {
    snapshot.points[1] = uint32_t(level);
    snapshot.points[3] = uint32_t(dx);
    snapshot.points[5] = uint32_t(grade);
    snapshot.points[8] = uint32_t(bonus);
  }
  // Starts from an empty view on each call, so no line of an earlier query can remain. Only the
  // race is set on the target.
  std::vector<std::u32string> Lines(uint32_t race) {
    r6net::Entity target;
    target.race = race;
    r6m::TargetBoardView v;
    r6m::FillTargetInfo(v, target, c, nullptr, &profile);
    return v.infoLines;
  }
  std::string details, strings;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6net::Profile profile;
  r6m::WindowContext c;
};

TEST(TargetInfo, LinesLikeThePythonModel) {
  const std::string script = std::string(R6M_TEST_SOURCE_DIR) + "/target_info_oracle.py";
  r6test::ExpectLikeOracle(script, {"300", "86"}, 300u, [](const std::string& packed) {
    std::istringstream sizes(packed);
    size_t n[3] = {0, 0, 0};
    sizes >> n[0] >> n[1] >> n[2];
    // The first line holds three byte counts; the strings, the monster rows and the queries follow
    // it back to back, with no separator. Both texts are set before the first query makes the
    // tables load.
    const size_t at = packed.find('\n') + 1;
    Details d;
    d.strings = packed.substr(at, n[0]);
    d.details = packed.substr(at + n[0], n[1]);
    std::istringstream queries(packed.substr(at + n[0] + n[1], n[2]));
    std::vector<std::string> out;
    uint32_t race = 0;
    int32_t level = 0, dx = 0, grade = 0, bonus = 0;
    // Stops at the first query that lacks one of its five numbers or has one out of range for its
    // type.
    for (int i = 0; queries >> race >> level >> dx >> grade >> bonus; ++i) {
      d.Player(level, dx, grade, bonus);
      const std::vector<std::u32string> lines = d.Lines(race);
      // The line count goes out even when it is zero, and each line follows as the hex of its
      // UTF-8 bytes, so a difference in spaces or accents shows.
      out.push_back("Q " + std::to_string(i) + " " + std::to_string(lines.size()));
      for (const std::u32string& line : lines) out.push_back(r6test::HexBytes(r6m::EncodeUtf8(line)));
    }
    return out;
  });
}

// The pairs straddle the first dot, 999 against 1.000, and end at both limits of the type; the
// magnitude of INT64_MIN does not fit in int64_t, so it cannot simply be negated.
TEST(TargetInfo, DottedNumbers) {
  const std::pair<int64_t, std::u32string> cases[] = {
      {0, U"0"},           {999, U"999"},         {1000, U"1.000"},
      {-1234, U"-1.234"},  {1234567, U"1.234.567"},
      {INT64_MIN, U"-9.223.372.036.854.775.808"}, {INT64_MAX, U"9.223.372.036.854.775.807"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(r6m::DottedNumber(value), text) << value;
}

// Whole comma-separated words only, in table order, the stone text last.
TEST(TargetInfo, RaceAndElementWords) {
  r6m::GameStrings strings;
  strings.looked = true;
  strings.table = {{"TARGET_INFO_RACE_UNDEAD", "undead"}, {"TARGET_INFO_RACE_ORC", "orc"},
                   {"TARGET_INFO_RACE_HUMAN", "human"},   {"TARGET_INFO_RACE_FIRE", "fire"},
                   {"TARGET_INFO_RACE_SARNU", "stone"},   {"TARGET_INFO_NO_RACE", "none"}};
  const struct {
    const char* flags;
    bool stone;
    std::u32string race, element;
  } cases[] = {
      {"UNDEAD,ATT_FIRE", false, U"undead", U"fire"},
      {"ORC,HUMAN", false, U"human, orc", U"none"},
      {"ORCISH,orc", false, U"none", U"none"},
      {"UNDEAD, ORC", false, U"undead", U"none"},
      {"", true, U"stone", U"none"},
      {"", false, U"none", U"none"},
      {"ORC", true, U"orc, stone", U"none"},
  };
  // Both word lists read the same flags and pass over words of the other: "UNDEAD,ATT_FIRE" gives
  // "undead" and "fire". "ORCISH" and "orc" match nothing, nor does " ORC" after a comma and
  // space. The element call passes false, so a stone adds nothing there.
  for (const auto& c : cases) {
    EXPECT_EQ(r6m::RaceText(strings, c.flags, r6m::kRaces, c.stone), c.race) << c.flags;
    EXPECT_EQ(r6m::RaceText(strings, c.flags, r6m::kElements, false), c.element) << c.flags;
  }
}

// The stone cell shows the next kind of stone every 0.8 seconds, the first
// again after sixteen.
TEST(TargetInfo, TheStonePictureCyclesOnTheFrameClock) {
  Details d;
  for (uint32_t v = 28030; v <= 28045; ++v) {
    r6m::ItemInfo& info = d.tables.itemTable.items[v];
    info.type = "ITEM_SARNU";
    info.icon = "stone" + std::to_string(v);
  }
  d.tables.itemTableLooked = true;
  r6net::TargetDrop drop;
  const uint32_t numbers[4] = {5, 0, 28040, 1};
  // Packs the four numbers as little-endian 32-bit values: i / 4 picks the number and i % 4 its
  // byte, so 28040 (0x6D88) puts 0x88 in byte 8 and 0x6D in byte 9. The first number equals the
  // target's vid below.
  for (size_t i = 0; i < 16; ++i) drop.bytes[i] = uint8_t(numbers[i / 4] >> (8 * (i % 4)));
  d.snapshot.targetDrops.push_back(drop);
  r6net::Entity target;
  target.vid = 5;
  const std::pair<double, std::string> cases[] = {
      {0, "stone28030"}, {0.79, "stone28030"}, {0.8, "stone28031"}, {12.8, "stone28030"}};
  // With 0.8 seconds a step, 0.79 is still step 0 and 0.8 is step 1. At 12.8 it is step 16, which
  // wraps over the sixteen kinds to the first. Only the picture moves; the cell's vnum stays
  // 28040.
  for (const auto& [now, icon] : cases) {
    d.c.now = now;
    r6m::TargetBoardView v;
    r6m::FillTargetInfo(v, target, d.c, nullptr, nullptr);
    ASSERT_EQ(v.drops.size(), 1u);
    EXPECT_EQ(v.drops[0].icon, icon) << now;
    EXPECT_EQ(v.drops[0].vnum, 28040u);
  }
}

}  // namespace target_info_test
