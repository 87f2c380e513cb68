// The guide files: the block rules case by case, the path and the load, and
// an independent Python model of the grammar over generated files, dump for
// dump, with the same small tables on both sides.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki_guide.h"
#include "features/wiki/wiki_state.h"
#include "tests/features/wiki/oracle_files.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace wiki_guide_test {

using Block = r6app::WikiView::GuideBlock;
using Chip = r6app::WikiView::GuideChip;

// The tables of guide_oracle.py.
struct Tables {
  // The lookups keep raw pointers to this object's own members, so it must stay where it was
  // built: a copy would still point into the first one. The members are initialised before this
  // body runs, so their addresses can be taken here. A change of a value must be made in the
  // Python script too.
  Tables() {
    npcs(1093, "BOSS", "MONSTER", {"cueva!"});
    npcs(101, "PAWN", "MONSTER", {"bosque"});
    npcs(20011, "", "NPC", {"MAP_A1"});
    npcs(20012, "KING", "STONE", {"nada"});
    npcs(20013, "KING", "MONSTER", {});
    // Maker 20011 turns one of item 100 and three of item 200 into two of item 300, at 50 % and a
    // cost of 1500000.
    recipe(7, 20011, 300, 2, 50, 1500000, {{100, 1}, {200, 3}});
    recipe(8, 20012, 100, 1, 19, 0, {{200, 1}});
    // The result number is above INT32_MAX but fits 32 unsigned bits, the maker has no npc record,
    // the cost is too short for grouping, and there are no materials.
    recipe(9, 5, 4000000000u, 1, 100, 999, {});
    look.itemIcon = [](uint32_t v) -> std::string {
      if (v == 100) return "icon/a";
      if (v == 200) return "icon/b";
      // The largest number has a picture, so that a saturated item number can be told from a
      // wrapped one.
      if (v == UINT32_MAX) return "icon/max";
      return "";
    };
    look.itemName = [](uint32_t v) -> std::u32string {
      if (v == 100) return U"Espada";
      if (v == 200) return U"Piel";
      if (v == 300) return U"Poción";
      return U"";
    };
    look.mobName = [](uint32_t v) -> std::u32string {
      if (v == 101) return U"Lobo";
      if (v == 1093) return U"Rey";
      if (v == 20011) return U"Herrero";
      return U"";
    };
    look.mapName = [](const std::string& key) -> std::u32string {
      if (key == "MAP_A1") return U"Aldea Roja";
      if (key == "desierto") return U"Desierto";
      // An unknown key is its own name, so a map never comes out blank unless its key is empty.
      return r6m::DecodeUtf8(key);
    };
    // The brackets mark what went through translation: "[ quol]" was translated, while text taken
    // from the guide file appears without them.
    look.tr = [](const std::u32string& t) { return U"[" + t + U"]"; };
    look.sources = &sources;
    look.bestiary = &bestiary;
    look.mapKeys = &mapKeys;
    look.mapNames = &mapNames;
    look.pageTitles = &titles;
  }
  void npcs(uint32_t vnum, std::string rank, std::string type, std::vector<std::string> maps) {
    r6app::WikiNpc& n = sources.wikiNpcs[vnum];
    n.rank = rank;
    n.type = type;
    n.maps = maps;
  }
  void recipe(int32_t id, uint32_t npc, uint32_t result, int32_t count, int32_t chance, int64_t cost,
              std::vector<r6app::WikiCount> materials) {
    r6app::WikiRecipe& r = sources.wikiRecipes[id];
    r.npc = npc;
    r.resultVnum = result;
    r.resultCount = count;
    r.chance = chance;
    r.cost = cost;
    r.materials = materials;
  }
  std::vector<Block> Parse(const std::string& file) const { return r6app::ParseWikiGuide(file, look); }

  r6app::WikiSources sources;
  // Both monsters occur twice, 101 at places 0 and 2 and 1093 at 1 and 3, so a link shows which of
  // two equal numbers wins.
  std::vector<r6app::BestiaryMob> bestiary = [] {
    std::vector<r6app::BestiaryMob> mobs;
    for (uint32_t vnum : {101u, 1093u, 101u, 1093u}) mobs.emplace_back().vnum = vnum;
    return mobs;
  }();
  // Runs parallel to mapNames: entry i of both is one map, and a map may have several keys.
  std::vector<std::vector<std::string>> mapKeys = {{"MAP_A1", "MAP_A1_2"}, {"cueva", "cueva2"}, {"bosque!"}};
  std::vector<std::u32string> mapNames = {U"Aldea", U"Cueva", U"Bosque"};
  std::vector<std::u32string> titles = {U"P0", U"P1", U"P2", U"P3", U"P4"};
  r6app::WikiGuideLookups look;
};

// Texts are dumped as hex of their UTF-8, so blanks or TABs inside them cannot be mistaken for the
// dump's separators.
std::string Hex(const std::u32string& text) { return r6test::HexBytes(r6m::EncodeUtf8(text)); }

std::string DumpChip(const Chip& c) {
  // Room for six hex digits and the NUL; snprintf would cut anything longer than seven digits.
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06x", c.colour);
  return "C " + std::to_string(c.kind) + " " + Hex(r6m::DecodeUtf8(c.picture)) + " " + Hex(c.label) +
         " " + Hex(c.value) + " " + Hex(c.detail) + " " + colour + " " + std::to_string(c.linkKind) +
         " " + std::to_string(c.linkValue);
}

// One line for the block, then its chips, then each row as a line with its length followed by its
// chips. The counts come before what they count, so a chip of the block cannot pass for one of a
// row. The order of the fields must match the script's output.
std::vector<std::string> Dump(const std::vector<Block>& blocks) {
  std::vector<std::string> out;
  for (const Block& b : blocks) {
    out.push_back(std::string("B ") + b.kind + " " + std::to_string(b.number) + " " +
                  std::to_string(b.style) + " " + std::to_string(int(b.indented)) + " " +
                  std::to_string(int(b.stepContinues)) + " " + Hex(b.title) + " " + Hex(b.body) +
                  " " + Hex(b.extra) + " " + std::to_string(b.chips.size()) + " " +
                  std::to_string(b.rows.size()));
    for (const Chip& c : b.chips) out.push_back(DumpChip(c));
    for (const auto& row : b.rows) {
      out.push_back("R " + std::to_string(row.size()));
      for (const Chip& c : row) out.push_back(DumpChip(c));
    }
  }
  return out;
}

// One letter a block makes the structure easy to compare: "HCSS" is the header, the contents and
// two sections.
std::string Kinds(const std::vector<Block>& blocks) {
  std::string k;
  for (const Block& b : blocks) k += b.kind;
  return k;
}

TEST(WikiGuide, BlockRules) {
  const Tables t;
  struct Case {
    const char* name;
    std::string file;
    std::string kinds;
  };
  // The contents block appears from two sections on. Recipe ids are read without wrapping:
  // 4294967303 is 2^32 + 7 and would become the existing recipe 7 if cut to 32 bits. Blanks and a
  // plus before the id are accepted, while -7 finds no recipe.
  const Case cases[] = {
      {"only text", "TEXT\tuno\nTEXT\tdos\n", "HTT"},
      {"one section: no contents", "SECTION\tA\nTEXT\tx\n", "HST"},
      {"two sections", "SECTION\tA\nSECTION\tB\n", "HCSS"},
      {"lower-case word ignored", "text\tx\n# TEXT\tc\n\nTEXT\ty\r\n", "HT"},
      {"row without table dropped", "ROW\ta|b\nTEXT\tx\nROW\tc\n", "HT"},
      {"unknown recipe dropped", "RECIPE\t77\nRECIPE\t4294967303\nRECIPE\t7\n", "HR"},
      {"recipe ids after blanks and a sign", "RECIPE\t\t7\nRECIPE\t+8\nRECIPE\t-7\n", "HRR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Kinds(t.Parse(c.file)), c.kinds);
  }

  std::vector<Block> g = t.Parse("SECTION\tA\nSECTION\tB\n");
  ASSERT_EQ(g[1].chips.size(), 2u);
  // The links count sections from 1; they are not block indexes, as the sections sit at 2 and 3 of
  // the list.
  EXPECT_EQ(g[1].chips[0].linkValue, 1);
  EXPECT_EQ(g[1].chips[1].linkValue, 2);
  EXPECT_EQ(g[1].chips[1].label, U"B");

  // Step runs: STEP, TEXT, STEP, NOTE.
  g = t.Parse("STEP\ta\nTEXT\tb\nSTEP\tc\nNOTE\timp|t|x\n");
  // The TEXT between two steps belongs to the run and is indented with it. stepContinues holds as
  // long as another step follows, so it is set on the first step and the text but not on the last
  // step. The NOTE ends the run.
  ASSERT_EQ(Kinds(g), "HPTPN");
  EXPECT_TRUE(g[1].stepContinues && g[2].stepContinues);
  EXPECT_TRUE(g[1].indented && g[2].indented && g[3].indented);
  EXPECT_FALSE(g[3].stepContinues);
  EXPECT_FALSE(g[4].indented || g[4].stepContinues);
  EXPECT_EQ(g[4].style, 1);
  // Numbers restart after each section.
  g = t.Parse("STEP\ta\nSTEP\tb\nSECTION\tS\nSTEP\tc\n");
  // With a single section there is no contents block, so the list is header, step, step, section,
  // step.
  EXPECT_EQ(g[2].number, 2);
  EXPECT_EQ(g[4].number, 1);
  EXPECT_FALSE(g[3].indented) << "a section is never indented";

  // FLOW with joiners; BOXES keep empty boxes, CHIPS drop empty pieces.
  g = t.Parse("FLOW\titem:100;+;item:200;>;item:300\nBOXES\ta|b|c;;d\nCHIPS\ta|b|c;;d\n");
  ASSERT_EQ(g[1].chips.size(), 5u);
  // Kind 0 is an item, 3 the plus and 4 the arrow; the joiners are chips of their own, which makes
  // five from three items.
  const int flow[] = {0, 3, 0, 4, 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g[1].chips[i].kind, flow[i]);
  ASSERT_EQ(g[2].chips.size(), 3u);
  EXPECT_EQ(g[2].chips[1].label, U"");
  EXPECT_EQ(g[2].chips[0].detail, U"c");
  EXPECT_EQ(g[3].chips.size(), 2u);

  // Recipes: cost grouping, chance classes, the result's count.
  g = t.Parse("RECIPE\t7\nRECIPE\t8\n");
  // The cost is grouped by thousands with dots, and only its unit is translated.
  EXPECT_EQ(g[1].title, U"1.500.000[ quol]");
  EXPECT_EQ(g[1].extra, U"50 %");
  EXPECT_EQ(g[1].style, 1);
  ASSERT_EQ(g[1].chips.size(), 2u);
  EXPECT_EQ(g[1].chips[1].value, U"\u00D73");
  ASSERT_EQ(g[1].rows.size(), 1u);
  // The row starts with the result and its count; the maker's chip follows.
  EXPECT_EQ(g[1].rows[0][0].value, U"\u00D72");
  EXPECT_EQ(g[1].rows[0][1].linkKind, 3) << "the maker's first map is on the list";
  // Recipe 8 costs 0, which leaves the title empty instead of showing a zero.
  EXPECT_EQ(g[2].title, U"");
  EXPECT_EQ(g[2].style, 3);

  // An npc chip without a label, a header without a tab, numbers saturated.
  g = t.Parse("CHIPS\tnpc:20011\nTITLE\nCHIPS\titem:99999999999|x\n");
  EXPECT_EQ(g[1].chips[0].value, U"[NPC]");
  EXPECT_EQ(g[1].chips[0].picture, "ui/wiki/icons/c_home");
  EXPECT_EQ(g[0].title, U"");
  // linkValue is signed, so the largest number is stored as -1 and has to be cast back to compare.
  EXPECT_EQ(uint32_t(g[2].chips[0].linkValue), UINT32_MAX) << "saturated, not wrapped";
  EXPECT_EQ(g[2].chips[0].picture, "icon/max");

  // A chip's number after blanks and a sign, as the other tables read theirs.
  struct Number {
    const char* chip;
    uint32_t item;
  };
  // Reading stops at the first character that is no digit, so "12abc" is 12. A negative number or
  // one without leading digits gives 0, and the chip is kept all the same.
  const Number numbers[] = {{"item:100", 100},   {"item: 100", 100},  {"item:\t100", 100},
                            {"item:+100", 100},  {"item:12abc", 12},  {"item:-100", 0},
                            {"item:x100", 0},    {"item:", 0}};
  for (const Number& n : numbers) {
    SCOPED_TRACE(n.chip);
    g = t.Parse(std::string("CHIPS\t") + n.chip + "\n");
    ASSERT_EQ(Kinds(g), "HK");
    ASSERT_EQ(g[1].chips.size(), 1u);
    EXPECT_EQ(uint32_t(g[1].chips[0].linkValue), n.item);
    // Only 100 has a name in the tables; 12 and 0 give an empty label.
    EXPECT_EQ(g[1].chips[0].label, n.item == 100 ? U"Espada" : U"");
  }
  g = t.Parse("CHIPS\tmob: 1093\n");
  EXPECT_EQ(g[1].chips[0].label, U"Rey");
  EXPECT_EQ(g[1].chips[0].linkValue, 3) << "the last bestiary monster of that number";
}

TEST(WikiGuide, PathsAndLoad) {
  // An empty language and "es" both use the plain path; another language gets its own folder under
  // locale/.
  EXPECT_EQ(r6app::WikiGuidePath("basic_guide", ""), "text/wiki/guide/basic_guide.txt");
  EXPECT_EQ(r6app::WikiGuidePath("basic_guide", "es"), "text/wiki/guide/basic_guide.txt");
  EXPECT_EQ(r6app::WikiGuidePath("basic_guide", "de"), "locale/de/text/wiki/guide/basic_guide.txt");

  std::map<std::string, std::string> files = {
      {"text/wiki/guide/basic_guide.txt", "TITLE\tGuía\nTEXT\thola\n"}};
  r6m::GameTables tables;
  tables.load = [&files](const std::string& path) {
    const auto it = files.find(path);
    // A missing file reads as no bytes, which LoadWikiGuide answers with false.
    return it == files.end() ? std::vector<uint8_t>() : std::vector<uint8_t>(it->second.begin(), it->second.end());
  };
  r6m::WindowContext c;
  c.tables = &tables;
  r6app::WikiState s;
  s.view.tabTitles = {U"Inicio", U"Primeros"};
  const r6app::WikiInputs in;
  // The language is a global of the process, so it is saved here and put back below for the other
  // tests. The checks in between are EXPECTs: a failed ASSERT would return before the restore.
  const std::string language = r6app::gAssetLanguage;
  r6app::gAssetLanguage = "";
  EXPECT_TRUE(r6app::LoadWikiGuide(s, c, in, 1));
  EXPECT_EQ(Kinds(s.view.guide), "HT");
  EXPECT_EQ(s.view.trail, (std::vector<std::u32string>{U"Inicio", U"Primeros"}));
  // No translated guide: no fall-back to the plain one, and the list is emptied.
  r6app::gAssetLanguage = "de";
  EXPECT_FALSE(r6app::LoadWikiGuide(s, c, in, 1));
  EXPECT_TRUE(s.view.guide.empty());
  r6app::gAssetLanguage = language;
  EXPECT_FALSE(r6app::LoadWikiGuide(s, c, in, 2));
  // A page number beyond the table is refused like a page without a file.
  EXPECT_FALSE(r6app::LoadWikiGuide(s, c, in, 99));
}

// A hostile file naming a big recipe on every line stays bounded.
TEST(WikiGuide, ChipsAreBounded) {
  Tables t;
  // Without a bound, 200 lines of 9 bytes would make 200 * 5000 = 1000000 material chips from a
  // file of 1800 bytes.
  std::vector<r6app::WikiCount> many(5000, {100, 1});
  t.recipe(3, 1, 1, 1, 1, 1, many);
  std::string file;
  for (int i = 0; i < 200; ++i) file += "RECIPE\t3\n";
  size_t chips = 0;
  for (const Block& b : t.Parse(file)) {
    chips += b.chips.size();
    // Chips in rows count towards the same bound as those directly in a block, so both are added.
    for (const auto& row : b.rows) chips += row.size();
  }
  EXPECT_LE(chips, r6app::kMaxWikiGuideChips);
}

TEST(WikiGuide, MatchesThePythonModel) {
  const Tables t;
  // The script supplies the files together with its own dumps. One set of tables serves them all,
  // which works because Parse is const and leaves nothing behind for the next file.
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/guide_oracle.py", {"2000", "85"}, 2000u,
                           [&](const std::string& file) { return Dump(t.Parse(file)); });
}

}  // namespace wiki_guide_test
