// The two monster tables through a counting asset reader (files written by a
// Python model that reads them its own way) and the game-string formatter.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/features/wiki/oracle_files.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/game_text.h"
#include "ui/tables/mob_details.h"
#include "ui/tables/mob_info.h"

namespace mob_tables_test {

// One file behind a reader that counts its calls.
struct Served {
  // In the initializer list the name outside the parentheses is the member and the one inside is
  // the parameter, so the arguments are moved in and not the members into themselves.
  explicit Served(std::string bytes, std::string path) : bytes(std::move(bytes)), path(std::move(path)) {}
  // The reader holds a pointer to this object, which must stay in place while the reader is used.
  // In return it sees later changes to bytes. Another path, or empty bytes, gives an empty result,
  // as for a missing file, and still counts as a read.
  r6m::AssetLoader Reader() {
    return [this](const std::string& asked) {
      ++reads;
      return asked == path ? std::vector<uint8_t>(bytes.begin(), bytes.end()) : std::vector<uint8_t>();
    };
  }
  std::string bytes, path;
  int reads = 0;
};

std::string Script() { return std::string(R6M_TEST_SOURCE_DIR) + "/mob_tables_oracle.py"; }

TEST(MobTables, MonsterTableLikeThePythonModel) {
  r6test::ExpectLikeOracle(Script(), {"table", "600", "86"}, 600u, [](const std::string& file) {
    Served served(file, "text/mob_table.txt");
    r6m::MobInfoTable table;
    table.clock = [] { return 0.0; };
    // Only loads the table; what it returns for 0 does not matter here.
    r6m::FindMobInfo(table, served.Reader(), 0);
    EXPECT_EQ(served.reads, 1);
    std::vector<std::string> out;
    for (const auto& [race, info] : table.mobs) {
      out.push_back(std::to_string(race) + " " + std::to_string(info.level) + " " +
                    std::to_string(info.rank));
      // The null reader shows that a loaded table answers from memory, and the address that its
      // own entry is handed out.
      EXPECT_EQ(r6m::FindMobInfo(table, nullptr, race), &table.mobs.at(race));
    }
    return out;
  });
}

TEST(MobTables, DetailsLikeThePythonModel) {
  r6test::ExpectLikeOracle(Script(), {"details", "600", "86"}, 600u, [](const std::string& file) {
    Served served(file, "text/mob_info.txt");
    r6m::MobDetailsTable table;
    r6m::FindMobDetails(table, served.Reader(), 0);
    std::vector<std::string> out;
    for (const auto& [race, row] : table.rows) {
      if (row.empty()) continue;  // the mark of a file without rows
      EXPECT_EQ(r6m::FindMobDetails(table, nullptr, race), &row) << "handed out, not copied";
      std::string line = std::to_string(race) + " " + std::to_string(r6m::MobAggressive(&row)) +
                         " " + std::to_string(row.size()) + " ";
      // Fields are written in hex so that stray bytes, a CR for instance, cannot break up the line
      // that is compared.
      for (size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + r6test::HexBytes(row[i]);
      out.push_back(line);
    }
    EXPECT_EQ(served.reads, 1) << "read once, a file without rows too";
    return out;
  });
}

// The file's own cases: five numbers make one entry, the later of a number
// wins; CRLF keeps "1\r", which is no aggressive mark.
TEST(MobTables, TheFilesCases) {
  // Line ends do not matter to this table: 101, 5 and 1 become the entry of 101 with level 5 and
  // rank 1, although the 1 stands on the next line. 102 and 7 lack a third number and are dropped.
  Served five("101 5\n1 102\t7", "text/mob_table.txt");
  r6m::MobInfoTable table;
  ASSERT_NE(r6m::FindMobInfo(table, five.Reader(), 101), nullptr);
  EXPECT_EQ(table.mobs.size(), 1u);
  EXPECT_EQ(table.mobs.at(101).rank, 1);
  EXPECT_EQ(r6m::FindMobInfo(table, five.Reader(), 102), nullptr);

  // n tabs make n + 1 fields. 7 gets 22 fields, the last being "1\r". 8 first gets 22 and then 21,
  // and 9 gets only 20, one short of the least that is kept.
  const std::string t19(19, '\t'), t20(20, '\t'), t21(21, '\t');
  Served details("7" + t21 + "1\r\n8" + t21 + "1\n8" + t20 + "x\n9" + t19 + "x\n",
                 "text/mob_info.txt");
  r6m::MobDetailsTable rows;
  const auto* seven = r6m::FindMobDetails(rows, details.Reader(), 7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->size(), 22u);
  EXPECT_FALSE(r6m::MobAggressive(seven)) << "the CR stays in the field";
  const auto* eight = r6m::FindMobDetails(rows, details.Reader(), 8);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->size(), 21u) << "the later line of 8";
  EXPECT_EQ(r6m::FindMobDetails(rows, details.Reader(), 9), nullptr) << "20 fields are too few";
  // The mark would be the 22nd field, which the later line of 8 does not have. The "1" of its
  // earlier line must not show through.
  EXPECT_FALSE(r6m::MobAggressive(eight));
}

// A missing monster table is looked for again, but not twice within a second
// of the monotonic clock, whatever the number of lookups; a table that
// arrives later is then seen.
TEST(MobTables, AMissingMonsterTableIsRetriedOnceASecond) {
  Served served("", "text/mob_table.txt");
  r6m::MobInfoTable table;
  double now = 100;
  // Holds now by reference, so the steps below move the table's time by assigning to it.
  table.clock = [&now] { return now; };
  const r6m::AssetLoader read = served.Reader();
  // The second counts from the last read, not from the last lookup: 100.999 is too early, and 101
  // is exactly one second after 100 and reads again. 101.2 is too early after 101, and 102.5 is
  // late enough.
  const struct {
    double at;
    int reads;
  } steps[] = {{100, 1}, {100.5, 1}, {100.999, 1}, {101, 2}, {101.2, 2}, {102.5, 3}};
  for (const auto& step : steps) {
    now = step.at;
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(r6m::FindMobInfo(table, read, i), nullptr);
    EXPECT_EQ(served.reads, step.reads) << step.at;
  }
  // The reader made above sees the new bytes. 103.5 is one second after the last read, so this
  // lookup makes the fourth.
  served.bytes = "9 30 4";
  now = 103.5;
  ASSERT_NE(r6m::FindMobInfo(table, read, 9), nullptr);
  EXPECT_EQ(table.mobs.at(9).level, 30);
  now = 110;
  r6m::FindMobInfo(table, read, 1);
  EXPECT_EQ(served.reads, 4) << "a loaded table is not read again";

  // The details have no such retry: after one failed read even a file that arrives later is not
  // looked for.
  Served none("", "text/mob_info.txt");
  r6m::MobDetailsTable details;
  EXPECT_EQ(r6m::FindMobDetails(details, none.Reader(), 0), nullptr);
  EXPECT_EQ(r6m::FindMobDetails(details, none.Reader(), 5), nullptr);
  EXPECT_EQ(none.reads, 1) << "missing details are looked for once";
}

TEST(MobTables, FormatGameString) {
  r6m::GameStrings strings;
  // The formatter gets no reader, so with the table marked as looked for, the entries set here are
  // used as they stand.
  strings.looked = true;
  strings.table = {{"TWO", "%s y %s."},   {"ODD", "50%x y %z %"}, {"LEAD", "   %s"},
                   {"TABS", "\t %s"},     {"PCT", "%s%% %d"},     {"FIRST_D", "%d: %s"},
                   {"TWO_D", "%d de %d"}, {"SPACES", "   "}};
  // Arguments are taken in order: a missing one leaves nothing, a surplus one is ignored. "%%"
  // gives one percent sign, and other letters after a percent stay as written. Leading spaces go
  // after filling, so "   %s" with "  a " gives "a ", but a tab in front stops the trimming. An
  // unknown key is returned itself.
  const struct {
    const char* key;
    std::vector<std::u32string> args;
    std::u32string want;
  } cases[] = {
      {"TWO", {U"12", U"30"}, U"12 y 30."},
      {"TWO", {U"12"}, U"12 y ."},
      {"TWO", {U"12", U"30", U"99"}, U"12 y 30."},
      {"ODD", {U"a"}, U"50%x y %z %"},
      {"LEAD", {U"a"}, U"a"},
      {"LEAD", {U"  a "}, U"a "},
      {"TABS", {U"a"}, U"\t a"},
      // Every "%d" takes its argument, the first one too.
      {"PCT", {U"7", U"8"}, U"7% 8"},
      {"FIRST_D", {U"3", U"x"}, U"3: x"},
      {"FIRST_D", {}, U": "},
      {"TWO_D", {U"4", U"9"}, U"4 de 9"},
      {"SPACES", {}, U""},
      {"MISSING_KEY", {U"a"}, U"MISSING_KEY"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r6m::FormatGameString(strings, c.key, c.args), c.want) << c.key;
  }
}

}  // namespace mob_tables_test
