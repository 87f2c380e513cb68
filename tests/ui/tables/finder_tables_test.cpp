// The finder's tables against a Python reader of its own (hostile tokens,
// CRLF, numbers past 32 bits), and the queries over them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/features/wiki/oracle_files.h"
#include "ui/kit/translation.h"
#include "ui/tables/finder_tables.h"
#include "ui/tables/game_strings.h"

namespace finder_tables_test {

std::string Script() { return std::string(R6M_TEST_SOURCE_DIR) + "/finder_tables_oracle.py"; }

// Captures by value, since the loader is called after the temporary strings passed in are gone.
// The counter is the exception: it is a pointer, goes up for any path asked, and must outlive the
// loader. Another path gets no bytes, which is how these tests express a missing file.
r6m::AssetLoader Serve(const std::string& path, const std::string& bytes, int* reads = nullptr) {
  return [=](const std::string& asked) {
    if (reads) ++*reads;
    return asked == path ? std::vector<uint8_t>(bytes.begin(), bytes.end()) : std::vector<uint8_t>();
  };
}

// Each callback parses one generated file and returns one line a record, in the layout the script
// uses. Map names go out through HexBytes, so that odd bytes in a name can't upset the
// blank-separated lines.
TEST(FinderTables, ReadLikeThePythonModel) {
  r6test::ExpectLikeOracle(Script(), {"npcs", "400", "89"}, 400u, [](const std::string& file) {
    r6m::FinderTables t;
    int reads = 0;
    const r6m::AssetLoader read = Serve("text/npc_finder.txt", file, &reads);
    r6m::LoadFinder(t, read);
    // The second load must neither ask for the file again nor append its records twice; the
    // counter shows the first, the returned lines the second.
    r6m::LoadFinder(t, read);
    EXPECT_EQ(reads, 1);
    std::vector<std::string> out;
    for (const r6m::FinderNpc& n : t.finderNpcs) {
      out.push_back(r6test::HexBytes(n.map) + " " + std::to_string(n.category) + " " +
                    std::to_string(n.vnum) + " " + std::to_string(n.x) + " " +
                    std::to_string(n.y) + " " + std::to_string(n.role));
    }
    return out;
  });
  r6test::ExpectLikeOracle(Script(), {"mobs", "400", "90"}, 400u, [](const std::string& file) {
    r6m::FinderTables t;
    r6m::LoadMapMobs(t, Serve("text/map_mobs.txt", file));
    std::vector<std::string> out;
    for (const r6m::MapMob& m : t.mapMobs) {
      out.push_back(r6test::HexBytes(m.map) + " " + std::to_string(m.vnum) + " " +
                    std::to_string(m.x) + " " + std::to_string(m.y) + " " +
                    std::to_string(m.radius) + " " + std::to_string(m.group));
    }
    return out;
  });
  r6test::ExpectLikeOracle(Script(), {"mobmaps", "300", "91"}, 300u, [](const std::string& file) {
    std::map<uint32_t, std::vector<std::string>> table;
    r6m::ParseMobMaps(file, table);
    std::vector<std::string> out;
    // The map is walked by ascending vnum, whatever the order in the file, so the expected lines
    // have to be sorted that way.
    for (const auto& [vnum, entries] : table) {
      std::string line = std::to_string(vnum) + " ";
      // A vnum without entries still gives a line, the number followed by one blank.
      for (size_t i = 0; i < entries.size(); ++i) line += (i ? " " : "") + r6test::HexBytes(entries[i]);
      out.push_back(line);
    }
    return out;
  });
}

// The second record has "x" where a category number belongs. Reading stops there and keeps what
// came before, so the third record is lost although it is well formed.
TEST(FinderTables, ABadSecondCategoryEndsTheFile) {
  r6m::FinderTables t;
  r6m::LoadFinder(t, Serve("text/npc_finder.txt",
                           "map_a 1 100 5 6 0\r\nmap_b x 101 1 1 0\r\nmap_c 1 102 1 1 0\r\n"));
  // Must be an ASSERT, as the next check indexes the first record.
  ASSERT_EQ(t.finderNpcs.size(), 1u);
  EXPECT_EQ(t.finderNpcs[0].map, "map_a");
  // A missing file is not looked for again.
  r6m::FinderTables missing;
  // Both loaders share this counter, so a single read shows that the table itself remembers the
  // failed look.
  int reads = 0;
  r6m::LoadFinder(missing, Serve("elsewhere", "", &reads));
  r6m::LoadFinder(missing, Serve("elsewhere", "", &reads));
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(missing.finderNpcs.empty());
}

// Maps A, B (category 1, with pictures), C (category 3), D (category 2, no
// picture), a dropped event NPC and a far region's map.
r6m::FinderTables Fixture() {
  // Records are separated by blanks as well as line ends, so one line holds several. "A" and "a"
  // sit in different categories on purpose, to tell case-blind lookups from exact ones.
  r6m::FinderTables t;
  r6m::LoadFinder(t, Serve("text/npc_finder.txt",
                           "C 3 1 0 0 0  A 1 2 0 0 0  a 2 3 0 0 0  A 1 4 0 0 0  B 1 5 0 0 0\n"
                           "A 1 6 0 0 0  D 2 7 0 0 0  A 1 20503 0 0 0  K 6 8 0 0 0  K 7 9 0 0 0"));
  return t;
}

// Matches case exactly, which is why "a" is listed beside "A". D is left out so that its category
// can't count through it.
bool Pictured(const std::string& map) { return std::set<std::string>{"A", "B", "C", "a"}.count(map) > 0; }

TEST(FinderTables, Queries) {
  const r6m::FinderTables t = Fixture();
  EXPECT_EQ(t.finderNpcs.size(), 7u) << "20503 and the categories 6, 7 dropped";
  for (const r6m::FinderNpc& n : t.finderNpcs) {
    EXPECT_NE(n.map, "K");
    EXPECT_NE(n.vnum, 20503u);
  }
  EXPECT_EQ(r6m::FinderCategoryOf(t, "a"), 1) << "case-blind, the first record answers";
  EXPECT_EQ(r6m::FinderCategoryOf(t, "c"), 3);
  EXPECT_EQ(r6m::FinderCategoryOf(t, "K"), -1);
  EXPECT_EQ(r6m::FinderCategories(t, Pictured), (std::vector<int32_t>{1, 2, 3}))
      << "2 only through 'a'; sorted";
  EXPECT_EQ(r6m::FinderCategories(t, [](const std::string& m) { return m == "C" || m == "D"; }),
            (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(r6m::FinderCategories(t, nullptr).empty()) << "no atlas table yet";
  // The category 1 records in file order are A, A, B, A. Neighbouring repeats collapse into one,
  // but a map that comes back later is listed again.
  EXPECT_EQ(r6m::FinderMapsOf(t, 1, Pictured), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_TRUE(r6m::FinderMapsOf(t, 2, [](const std::string&) { return false; }).empty());
  // Numbers outside the known categories get a dash. Category 6 still has a name below, although
  // the loader drops its records.
  EXPECT_EQ(r6m::FinderCategoryName(0), U"-");
  EXPECT_EQ(r6m::FinderCategoryName(8), U"-");
  EXPECT_EQ(r6m::FinderCategoryName(6), r6m::AppText(U"Kestia"));
  EXPECT_EQ(r6m::FinderCategoryName(1), r6m::AppText(U"Reinos"));
}

// Entries are split by commas: a plain one is a key into the game strings, "=" marks a literal
// name and "!" adds the dungeon suffix. Vnum 101 lists four entries, but two names are shown and
// "..." replaces the rest. Lines repeating a vnum add up, as for 103, whose carriage return stays
// in the name. A key without a string is shown as it is.
TEST(FinderTables, MobWhere) {
  r6m::FinderTables t;
  r6m::GameStrings strings;
  // Marked as already looked up because the table is filled by hand and no loader is set.
  strings.looked = true;
  strings.table = {{"a", "Valle"}, {"b", "Cueva"}};
  int reads = 0;
  const r6m::AssetLoader read = Serve("text/mob_maps.txt",
                                      "101\ta,b!,=Río alto,a\n"
                                      "102\t=,!,=!\n"
                                      "103\ta\n103\t=Otro\r\n"
                                      "104\tnokey\n"
                                      "105\t\n"
                                      "106 no tab\n",
                                      &reads);
  const std::u32string dungeon = r6m::AppText(U" (mazmorra)");
  const struct {
    uint32_t vnum;
    std::u32string want;
  } cases[] = {
      {101, U"Valle, Cueva" + dungeon + U"..."},
      {102, U""},  // "=", "!" and "=!" name nothing
      {103, U"Valle, Otro\r"},
      {104, U"nokey"},
      {105, U""},
      {106, U""},
      {999, U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r6m::MobWhere(t, read, strings, c.vnum), c.want) << c.vnum;
  }
  // Seven lookups, some of them without a result, share one read.
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(t.mobMaps.count(105), 1u) << "a line with nothing after its tab still makes an entry";
}

}  // namespace finder_tables_test
