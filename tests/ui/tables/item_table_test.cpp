// The item table: the Part's edge cases, then a generated table of every
// line shape read by an independent Python reader, records and lookups
// compared.
#include "ui/tables/item_table.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using r6m::FindItemInfo;
using r6m::ItemInfo;
using r6m::ItemTable;

// RunPython gets this script together with the table and the query file; what it prints has to
// match Dump character for character.
const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/item_table_oracle.py";

// Each call fills a new table, so no record or range carries over from one text to the next.
// FindItemInfo hands out pointers into the table's own records, so a test keeps the table in a
// variable for as long as it uses such a pointer.
ItemTable Read(const std::string& text) {
  ItemTable table;
  r6m::ReadItemTable(text, table);
  return table;
}

// The line has 20 fields: eight up to the level, six values, two prices, the anti flags, the bonus
// list, the last value and the last number of a range. The seventh field, "x" here, is not
// compared.
TEST(ItemTable, AFullLineFillsEveryField) {
  const ItemTable t = Read(
      "11 sword.tga 2 ITEM_WEAPON WEAPON_SWORD NONE x 15 1 2 -3 4 5 6 100 250 ANTI_SELL|ANTI_GIVE "
      "APPLY_MAX_HP:500,APPLY_STR:-4 77 0\r\n");
  const ItemInfo* i = FindItemInfo(t, 11);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->icon, "sword.tga");
  EXPECT_EQ(i->size, 2);
  EXPECT_EQ(i->type, "ITEM_WEAPON");
  EXPECT_EQ(i->subtype, "WEAPON_SWORD");
  EXPECT_EQ(i->flags, "NONE");
  EXPECT_EQ(i->levelLimit, 15);
  EXPECT_EQ(i->values, (std::array<int32_t, 6>{1, 2, -3, 4, 5, 6}));
  EXPECT_EQ(i->priceA, 100u);
  EXPECT_EQ(i->price, 250u);
  EXPECT_EQ(i->antiFlags, "ANTI_SELL|ANTI_GIVE");
  ASSERT_EQ(i->bonuses.size(), 2u);
  EXPECT_EQ(i->bonuses[1], (std::pair<std::string, int32_t>{"APPLY_STR", -4}));
  EXPECT_EQ(i->lastValue, 77);
  EXPECT_TRUE(t.ranges.empty());  // last number 0 is not above 11
}

// The first eight fields must all read or the line yields no record. From the ninth on, reading
// ends at the first field that fails: what came before it is kept, and the rest stay zero or
// empty.
TEST(ItemTable, OptionalFieldsStopAtTheFirstThatDoesNotRead) {
  const ItemTable t = Read(
      "1 a 1 T S F x 0\n"                            // eight fields
      "2 a 1 T S F x 0 5 6 7\n"                      // three values
      "3 a 1 T S F x 0 1 2 3 4 5 6 -7 9\n"           // a negative price stops there
      "4 a 1 T S F x 0 1 2 3 4 5 6 1 2 N B:1 q 9\n"  // last value unreadable: no range
      "5 a 1 T S F x\n"                              // seven fields: skipped
      "6 a one T S F x 0\n"                          // size not a number: skipped
      "7 a 1 T S F x 2147483648\n");                 // level beyond 32 bits: skipped
  ASSERT_NE(FindItemInfo(t, 1), nullptr);
  EXPECT_EQ(FindItemInfo(t, 1)->values, (std::array<int32_t, 6>{}));
  EXPECT_TRUE(FindItemInfo(t, 1)->bonuses.empty());
  EXPECT_EQ(FindItemInfo(t, 2)->values, (std::array<int32_t, 6>{5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(FindItemInfo(t, 3)->values[5], 6);
  EXPECT_EQ(FindItemInfo(t, 3)->priceA, 0u);
  EXPECT_EQ(FindItemInfo(t, 4)->bonuses.size(), 1u);
  // Reading ended at "q", so the 9 after it is not taken as a last number. As 9 is above 4, taking
  // it would have left a range, which the next check would find.
  EXPECT_EQ(FindItemInfo(t, 4)->lastValue, 0);
  EXPECT_TRUE(t.ranges.empty());
  for (uint32_t skipped : {5u, 6u, 7u}) EXPECT_EQ(FindItemInfo(t, skipped), nullptr) << skipped;
}

// A piece is a name up to its first colon and a number after it. The number is read leniently,
// unlike the plain fields: "+7x" gives 7, "x" gives 0, "1:2" gives 1, and a number beyond 32 bits
// stops at the nearest limit. An empty name is kept.
TEST(ItemTable, BonusPiecesWithoutAColonAreSkipped) {
  struct Case {
    const char* list;
    std::vector<std::pair<std::string, int32_t>> bonuses;
  };
  // The lowest 32-bit value is written as -2147483647 - 1 because the literal 2147483648 does not
  // fit an int.
  const Case cases[] = {
      {"A:1,NOCOLON,B:-2", {{"A", 1}, {"B", -2}}},
      {"A:,B:x,C:+7x,:5", {{"A", 0}, {"B", 0}, {"C", 7}, {"", 5}}},
      {"A:1:2,,", {{"A", 1}}},
      {"A:99999999999,B:-99999999999", {{"A", 2147483647}, {"B", -2147483647 - 1}}},
      {"NONE", {}},
  };
  for (const Case& c : cases) {
    // The nine zeros are the level, six values and two prices, which puts the list in its place as
    // the 18th field. The line has no newline at its end and must still be read.
    const ItemTable t = Read(std::string("9 a 1 T S F x 0 0 0 0 0 0 0 0 0 N ") + c.list);
    ASSERT_NE(FindItemInfo(t, 9), nullptr) << c.list;
    EXPECT_EQ(FindItemInfo(t, 9)->bonuses, c.bonuses) << c.list;
  }
}

// A range stores only its first and last number. A lookup tries the number's own record first, so
// 105 gives "b" although it lies in 100..109, while 106 falls back to the record of 100.
TEST(ItemTable, RangesShareTheRecordOfTheirFirstNumber) {
  // Fields 9 to 19: six values, two prices, flags, bonuses and the last value. The number appended
  // after it is therefore the 20th field, the last number of the range.
  const std::string tail = " 0 0 0 0 0 0 0 0 N B:1 0 ";
  const ItemTable t = Read("100 a 1 T S F x 0" + tail + "109\n" +  // 100..109
                           "105 b 1 T S F x 0\n" +                 // its own line inside
                           "200 c 1 T S F x 0" + tail + "200\n" +  // last not above: no range
                           "300 d 1 T S F x 0" + tail + "310\n" + "300 e 1 T S F x 0" + tail +
                           "305\n" +  // same first: replaced
                           "400 f 1 T S F x 0" + tail + "4294967295\n");
  struct Case {
    uint32_t n;
    const char* icon;  // nullptr: none
  };
  // 99 and 110 lie just outside 100..109. 305 and 306 show that the second line of 300 cut its
  // range from 310 to 305. 4294967295 is the largest 32-bit number and still belongs to its range,
  // and 0 has no range below it at all.
  const Case cases[] = {{99, nullptr}, {100, "a"},     {104, "a"},         {105, "b"},
                        {106, "a"},    {109, "a"},     {110, nullptr},     {201, nullptr},
                        {305, "e"},    {306, nullptr}, {4294967295u, "f"}, {0, nullptr}};
  for (const Case& c : cases) {
    const ItemInfo* i = FindItemInfo(t, c.n);
    if (!c.icon) {
      EXPECT_EQ(i, nullptr) << c.n;
    } else {
      ASSERT_NE(i, nullptr) << c.n;
      EXPECT_EQ(i->icon, c.icon) << c.n;
    }
  }
  EXPECT_EQ(t.ranges.count(200), 0u);
}

// The second line stops after eight fields. If it were merged into the old record, the values 1 to
// 6, the two bonuses and the last value 3 would survive; a replaced record has them zero or empty.
TEST(ItemTable, ALaterLineOfTheSameNumberReplacesTheRecordWhole) {
  const ItemTable t = Read("5 a 1 T S F x 0 1 2 3 4 5 6 7 8 N A:1,B:2 3\n5 b 2 T S F x 0\n");
  const ItemInfo* i = FindItemInfo(t, 5);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->icon, "b");
  EXPECT_EQ(i->values, (std::array<int32_t, 6>{}));
  EXPECT_TRUE(i->bonuses.empty());
  EXPECT_EQ(i->lastValue, 0);
}

// Nested ranges: a number is looked up in the nearest range below it only.
TEST(ItemTable, OnlyTheNearestRangeBelowIsConsulted) {
  const std::string tail = " 0 0 0 0 0 0 0 0 N B:1 0 ";
  const ItemTable t =
      Read("10 a 1 T S F x 0" + tail + "100\n" + "20 b 1 T S F x 0" + tail + "30\n");
  // 25 lies in both ranges. The greatest first number not above it is 20, so the record of 20
  // answers.
  EXPECT_EQ(FindItemInfo(t, 25)->icon, "b");
  // 50 lies in 10..100, but the nearest range below it (20..30) ends first.
  EXPECT_EQ(FindItemInfo(t, 50), nullptr);
}

// --- the generated table against the Python reader ---

std::string Word(std::mt19937& rng) {
  // No word holds a blank, which would split it in two and shift the later fields of the line.
  static const char* kWords[] = {"ITEM_WEAPON", "ITEM_ARMOR", "WEAPON_FAN",          "ARMOR_WRIST",
                                 "NONE",        "ANTI_SELL",  "ANTI_GIVE|ANTI_MUSA", "icon.tga",
                                 "a/b/c.dds",   "-",          "COUNT_PER_1GOLD",     "x"};
  return kWords[rng() % std::size(kWords)];
}

// Three draws in 80 are unreadable (1/10 x 1/4 beyond 32 bits, 1/10 x 1/8 in e-style). That is
// rare enough for many lines to get past the six values and reach the later fields.
std::string Signed(std::mt19937& rng) {
  switch (rng() % 10) {
    case 0:
      return "-" + std::to_string(rng() % 100000);
    case 1:
      return "+" + std::to_string(rng() % 100);
    case 2:
      return "2147483647";
    case 3:
      return "-2147483648";
    case 4:
      return rng() % 4 ? "0" : "2147483648";  // beyond 32 bits: unreadable
    case 5:
      return rng() % 8 ? "12" : "1e3";  // not an integer: unreadable
    default:
      return std::to_string(rng() % 5000);
  }
}

// Serves the two prices and, in about one line of 200, the item number itself. 4294967295 and
// 4294967296 stand on either side of the 32-bit limit.
std::string Unsigned(std::mt19937& rng) {
  switch (rng() % 12) {
    case 0:
      return "4294967295";
    case 1:
      return rng() % 3 ? "+5" : "4294967296";
    case 2:
      return "-1";  // unreadable
    default:
      return std::to_string(rng() % 1000000);
  }
}

std::string Bonuses(std::mt19937& rng) {
  static const char* kPieces[] = {
      "APPLY_MAX_HP:500", "APPLY_STR:-12", "NOCOLON", "", "APPLY_X:", "A:+3z", ":7", "B:1:2", "C:-",
      "D:99999999999"};
  std::string list;
  const int n = 1 + int(rng() % 4);
  for (int i = 0; i < n; ++i)
    list += (i ? "," : "") + std::string(kPieces[rng() % std::size(kPieces)]);
  // The list is empty only when a single empty piece was drawn. An empty field would leave nothing
  // but blanks between its neighbours, and the later fields would move up one place; a lone comma
  // holds the place and names no bonus.
  return list.empty() ? "," : list;
}

std::string Blank(std::mt19937& rng) {
  static const char* kBlanks[] = {" ", " ", "\t", "  ", " \t ", "\v", "\f"};
  return kBlanks[rng() % std::size(kBlanks)];
}

// 10,000 lines: full and short lines, ranges (nested, replaced, empty),
// repeated numbers, unreadable fields, odd bonus lists, CRLF endings.
std::string GenerateTable(std::mt19937& rng) {
  std::string out;
  for (int line = 0; line < 10000; ++line) {
    std::vector<std::string> f;
    // One line in six takes a multiple of 10 below 2000. Those are only 200 different numbers for
    // some 1,700 lines, so records and ranges are replaced often, and ranges up to 39 long overlap
    // and nest.
    const uint32_t vnum = rng() % 6 == 0 ? uint32_t(rng() % 200) * 10 : uint32_t(rng() % 60000);
    f.push_back(rng() % 200 == 0 ? Unsigned(rng) : std::to_string(vnum));
    f.push_back(Word(rng));
    f.push_back(rng() % 100 == 0 ? "two" : std::to_string(1 + rng() % 3));
    for (int i = 0; i < 4; ++i) f.push_back(Word(rng));
    f.push_back(rng() % 100 == 0 ? Signed(rng) : std::to_string(rng() % 120));
    for (int i = 0; i < 6; ++i) f.push_back(Signed(rng));
    f.push_back(Unsigned(rng));
    f.push_back(Unsigned(rng));
    f.push_back(Word(rng));
    f.push_back(Bonuses(rng));
    f.push_back(Signed(rng));
    uint32_t last = vnum;  // not above the number: no range
    // Half the lines end up to 39 above their number, a quarter up to 4 below it. For small
    // numbers the subtraction wraps: 0 - 3 is stored as 4294967293, which is above 0, so such a
    // line can open a range over nearly all numbers.
    if (rng() % 2)
      last = vnum + rng() % 40;
    else if (rng() % 2)
      last = vnum - rng() % 5;
    f.push_back(std::to_string(last));
    if (rng() % 20 == 0) f.push_back("extra");
    // Cut lines at every length, mostly full.
    size_t keep = f.size();
    // keep runs from 0 to the full count. 0 leaves an empty line, or one of blanks alone when the
    // draws around it add some.
    if (rng() % 4 == 0) keep = rng() % (f.size() + 1);
    if (rng() % 30 == 0) out += Blank(rng);
    for (size_t i = 0; i < keep; ++i) out += (i ? Blank(rng) : "") + f[i];
    if (rng() % 10 == 0) out += Blank(rng);
    out += rng() % 3 == 0 ? "\r\n" : "\n";
  }
  return out;
}

// Writes records as R lines, ranges as G lines and lookups as Q lines, in that order. The script
// has to print the same layout, so a field added here must be added there too.
std::string Dump(const ItemTable& t, const std::vector<uint32_t>& queries) {
  std::ostringstream out;
  // A record does not carry its own number, so its address is mapped back to it. A Q line can then
  // name the record that answered, and at() throws if a lookup returns a pointer that is not into
  // t.items.
  std::map<const ItemInfo*, uint32_t> keyOf;
  for (const auto& [vnum, r] : t.items) {
    keyOf[&r] = vnum;
    out << "R " << vnum << '|' << r.icon << '|' << r.type << '|' << r.subtype << '|' << r.flags
        << '|' << r.size << '|' << r.levelLimit;
    for (int32_t v : r.values) out << '|' << v;
    out << '|' << r.priceA << '|' << r.price << '|' << r.antiFlags << '|';
    for (size_t i = 0; i < r.bonuses.size(); ++i) {
      out << (i ? ";" : "") << r.bonuses[i].first << '=' << r.bonuses[i].second;
    }
    out << '|' << r.lastValue << '\n';
  }
  for (const auto& [first, last] : t.ranges) out << "G " << first << ' ' << last << '\n';
  for (uint32_t n : queries) {
    const ItemInfo* found = FindItemInfo(t, n);
    out << "Q " << n << ' ' << (found ? std::to_string(keyOf.at(found)) : "-") << '\n';
  }
  return out.str();
}

TEST(ItemTable, AGeneratedTableReadsAsThePythonReaderReadsIt) {
  // The fixed seed and the plain remainders give the same table with any standard library; the
  // standard's distributions would not promise that.
  std::mt19937 rng(1187);
  const std::string table = GenerateTable(rng);
  ItemTable t;
  r6m::ReadItemTable(table, t);
  // These floors make sure that the comparison below works on a well filled table and not on a few
  // lines that happened to read.
  ASSERT_GT(t.items.size(), 3000u);
  ASSERT_GT(t.ranges.size(), 300u);

  std::vector<uint32_t> queries = {0, 1, 4294967295u, 4294967294u};
  // Seven numbers around each range: for 100..109 they are 99, 100, 101, 104, 108, 109 and 110.
  // The middle is taken from the difference because first + last could overflow. first - 1 and
  // last + 1 may wrap, which still gives a valid query.
  for (const auto& [first, last] : t.ranges) {
    for (uint32_t n :
         {first - 1, first, first + 1, first + (last - first) / 2, last - 1, last, last + 1}) {
      queries.push_back(n);
    }
  }
  // The generator's usual numbers stay below 60000, so some of these queries fall beyond them.
  for (int i = 0; i < 3000; ++i) queries.push_back(rng() % 62000);
  std::string queryText;
  for (uint32_t n : queries) queryText += std::to_string(n) + "\n";

  r6test::TempDir dir;
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "item_table.txt", table));
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "queries.txt", queryText));
  const r6test::ProcessResult py =
      r6test::RunPython(kOracle, {dir / "item_table.txt", dir / "queries.txt"});
  ASSERT_EQ(py.exitCode, 0) << "the Python reader failed (is /usr/bin/python3 there?)";

  const std::string ours = Dump(t, queries);
  std::istringstream a(ours), b(py.out);
  std::string lineA, lineB;
  int line = 0, differences = 0;
  // Stops after five differences, or as soon as one side runs out of lines.
  while (std::getline(a, lineA) && std::getline(b, lineB) && differences < 5) {
    ++line;
    if (lineA != lineB) {
      ADD_FAILURE() << "line " << line << "\n ours:   " << lineA << "\n python: " << lineB;
      ++differences;
    }
  }
  // Catches what the loop cannot see, such as extra lines at the end of one side.
  EXPECT_EQ(ours.size(), py.out.size());
}

}  // namespace
