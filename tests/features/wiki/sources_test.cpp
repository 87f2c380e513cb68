// The wiki's sources file: the record rules case by case, the one load,
// the bound on the rewritten upgrade uses, and an independent Python model
// over thousands of generated files, dump for dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "features/wiki/wiki_sources.h"
#include "tests/features/wiki/oracle_files.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace wiki_sources_test {

using r6app::WikiSources;
using Uses = std::vector<std::pair<uint32_t, int32_t>>;

// Reads into a new, empty result each time, so records of one text never mix with those of
// another.
WikiSources Read(const std::string& file) {
  WikiSources w;
  r6app::ReadWikiSources(file, w);
  return w;
}

std::string Hex(const std::string& bytes) { return r6test::HexBytes(bytes); }

// Nine digits tell any two floats apart, so a chance that is off by the smallest step shows up in
// the dump.
std::string Real(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

// Name and text are written in hex because they may hold any bytes, including the spaces that
// separate the fields here.
std::string SourceText(const r6app::WikiSource& s) {
  return std::string(1, s.kind) + " " + std::to_string(s.sourceId) + " " + Hex(s.name) + " " +
         Hex(s.text) + " " + std::to_string(s.count) + " " + Real(s.chance);
}

// The ten indexes as the Python model prints them.
std::vector<std::string> Dump(const WikiSources& w) {
  // Each line begins with a letter for its index, and entries follow the index's own iteration
  // order. A material without uses still gives a line with the size 0, while an item with an empty
  // source list gives none.
  std::vector<std::string> out;
  // Writes the size and then each pair, so uses of {11, -7} and {12, -7} become " 2 11:-7 12:-7".
  auto pairs = [](const auto& list) {
    std::string text = " " + std::to_string(list.size());
    for (const auto& [a, b] : list) text += " " + std::to_string(a) + ":" + std::to_string(b);
    return text;
  };
  for (const auto& [item, list] : w.wikiSources) {
    for (const auto& s : list) out.push_back("S " + std::to_string(item) + " " + SourceText(s));
  }
  for (const auto& [vnum, n] : w.wikiNpcs) {
    std::string line = "N " + std::to_string(vnum) + " " + std::to_string(n.level) + " " +
                       Hex(n.rank) + " " + Hex(n.type) + " " + std::to_string(n.maps.size());
    for (const std::string& m : n.maps) line += " " + Hex(m);
    out.push_back(line);
  }
  for (const auto& [key, name] : w.wikiMapNames) {
    out.push_back("M " + Hex(key) + " " + Hex(r6m::EncodeUtf8(name)));
  }
  for (const auto& [id, r] : w.wikiRecipes) {
    out.push_back("R " + std::to_string(id) + " " + std::to_string(r.npc) + " " +
                  std::to_string(r.chance) + " " + std::to_string(r.resultVnum) + " " +
                  std::to_string(r.resultCount) + " " + std::to_string(r.cost) + pairs(r.materials));
  }
  for (const auto& [id, f] : w.wikiUpgrades) {
    out.push_back("F " + std::to_string(id) + " " + std::to_string(f.first) + " " +
                  std::to_string(f.second));
  }
  for (const auto& [material, uses] : w.wikiUsedIn) {
    out.push_back("U " + std::to_string(material) + pairs(uses));
  }
  for (const auto& [chest, list] : w.wikiChests) {
    for (const auto& [item, s] : list) {
      out.push_back("C " + std::to_string(chest) + " " + std::to_string(item) + " " + SourceText(s));
    }
  }
  for (const auto& [mob, list] : w.wikiMobDrops) {
    for (const auto& d : list) {
      out.push_back("D " + std::to_string(mob) + " " + std::to_string(d.itemVnum) + " " +
                    std::to_string(d.count) + " " + Real(d.chance));
    }
  }
  for (const auto& [key, b] : w.wikiSpawns) {
    out.push_back("B " + Hex(key.first) + " " + std::to_string(key.second) + " " +
                  std::to_string(b.respawn) + " " + Hex(b.times) + " " + Hex(b.detail));
  }
  for (const auto& [key, a] : w.wikiArrivals) {
    out.push_back("W " + Hex(key) + " " + std::to_string(a.first) + " " + Hex(a.second));
  }
  return out;
}

// Each block reads a tiny file that isolates one rule, so a failure points at that rule.
TEST(WikiSources, RecordRules) {
  {
    // One monster line fills two indexes, the item's sources and the monster's drops. In both, a
    // count of 0 becomes 1 and a chance of "-" becomes -1, which keeps "not given" apart from a
    // real 0.
    const WikiSources w = Read("S\t100\tmob\t101\tx\t0\t-\n");
    ASSERT_EQ(w.wikiSources.at(100).size(), 1u);
    const r6app::WikiSource& s = w.wikiSources.at(100)[0];
    EXPECT_EQ(s.kind, 'm');
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.chance, -1);
    ASSERT_EQ(w.wikiMobDrops.at(101).size(), 1u);
    EXPECT_EQ(w.wikiMobDrops.at(101)[0].itemVnum, 100u);
    EXPECT_EQ(w.wikiMobDrops.at(101)[0].count, 1);
    EXPECT_EQ(w.wikiMobDrops.at(101)[0].chance, -1);
  }
  EXPECT_TRUE(Dump(Read("S\t100\tMob\t101\tx\t0\t-\n")).empty()) << "kind words match exactly";
  EXPECT_EQ(Read("M\tK\tuno\nM\tK\tdos\n").wikiMapNames.at("K"), U"dos");
  {
    // A recipe whose result is "-" is kept with result 0 and count 1, and its material still
    // records a use. A use pairs the result with the recipe's positive id.
    const WikiSources w = Read("R\t3\t9\t50\t100\tfree\t-\t50:2\n");
    EXPECT_EQ(w.wikiRecipes.at(3).resultVnum, 0u);
    EXPECT_EQ(w.wikiRecipes.at(3).resultCount, 1);
    EXPECT_EQ(w.wikiUsedIn.at(50), (Uses{{0, 3}}));
  }
  // A use through an upgrade carries the negated id. The upgrade line does not say what it makes,
  // so the items come from the refine lines naming upgrade 7: one use each for 11 and 12.
  EXPECT_EQ(Read("F\t7\t10\t90\t50:2\nS\t11\trefine\t1\t7\t1\t-\nS\t12\trefine\t2\t7\t1\t-\n")
                .wikiUsedIn.at(50),
            (Uses{{11, -7}, {12, -7}}));
  // The material keeps its entry, now with an empty list, so at() does not throw here.
  EXPECT_TRUE(Read("F\t7\t10\t90\t50:2\n").wikiUsedIn.at(50).empty()) << "no refine line: dropped";
  {
    // A quest keeps its third field as the name and the fourth as the text. For a shop the fourth
    // field, the currency, goes into both.
    const WikiSources w = Read("S\t1\tquest\tLa cueva\ttexto\t1\t-\nS\t2\tshop\t9\t27001\t1\t1500\n");
    EXPECT_EQ(w.wikiSources.at(1)[0].name, "La cueva");
    EXPECT_EQ(w.wikiSources.at(1)[0].text, "texto");
    EXPECT_EQ(w.wikiSources.at(2)[0].name, "27001");
    EXPECT_EQ(w.wikiSources.at(2)[0].text, "27001");
  }
  // A count of 0 becomes 1, and the entry without a colon is left out, so three entries give two
  // materials.
  EXPECT_EQ(Read("R\t1\t0\t0\t0\t-\t-\t10:0,11,12:5\n").wikiRecipes.at(1).materials,
            (std::vector<r6app::WikiCount>{{10, 1}, {12, 5}}));
  EXPECT_TRUE(Dump(Read("M\n#M\tK\tv\nMK\nM\tK\n")).empty()) << "short, comment and thin lines";
  EXPECT_EQ(Read("M\tK\tv\r\n").wikiMapNames.at("K"), U"v") << "one CR goes";
  EXPECT_EQ(Read("M\tK\tv\r\r\n").wikiMapNames.at("K"), U"v\r") << "only one";
}

TEST(WikiSources, HostileNumbersSaturate) {
  struct Case {
    const char* chance;
    float want;
  };
  // 1e39 fits a double but not a float, so it is held at the largest float. 1e400 is too large
  // even for a double and reads as 0, like nan, inf and plain words. "-" is the marker for no
  // chance and not a bad number.
  const Case chances[] = {{"nan", 0}, {"inf", 0}, {"-inf", 0}, {"1e400", 0}, {"abc", 0},
                          {"1e39", 3.40282347e38f}, {"-1e39", -3.40282347e38f}, {"-", -1},
                          {"12.25", 12.25f}};
  for (const Case& c : chances) {
    const WikiSources w = Read(std::string("S\t1\tmob\t2\tx\t1\t") + c.chance + "\n");
    EXPECT_EQ(w.wikiSources.at(1)[0].chance, c.want) << c.chance;
  }
  // Whole numbers are held at the limits of their own type: the recipe's id ends up at the largest
  // 32-bit value, which is why it is looked up there, and its cost at the largest 64-bit one. Item
  // 4294967296 is one past the unsigned range and becomes UINT32_MAX.
  const WikiSources w = Read(
      "R\t99999999999999999999\t-5\t-99999999999999999999\t99999999999999999999\tx\t-\t-\n"
      "F\t-2147483648\t1\t1\t4:1\n"
      "S\t4294967296\tmob\t-1\tx\t99999999999999999999\t1\n");
  const r6app::WikiRecipe& r = w.wikiRecipes.at(INT32_MAX);
  EXPECT_EQ(r.npc, 0u) << "a negative unsigned reads as 0";
  EXPECT_EQ(r.chance, INT32_MIN);
  EXPECT_EQ(r.cost, INT64_MAX);
  // Upgrade -2147483648 would negate to 2147483648, one more than an int32_t holds, so the use
  // gets 2147483647. The pair stays although no refine line names this upgrade.
  EXPECT_EQ(w.wikiUsedIn.at(4), (Uses{{0, INT32_MAX}})) << "the smallest id's negation saturates";
  EXPECT_EQ(w.wikiSources.at(UINT32_MAX)[0].count, INT32_MAX);
  EXPECT_EQ(w.wikiSources.at(UINT32_MAX)[0].sourceId, 0u);
}

TEST(WikiSources, UpgradeUsesAreBounded) {
  // 1100 materials of one upgrade and 1000 items refined by it would make
  // 1,100,000 uses: the rewrite stops at the bound.
  std::string file = "F\t7\t1\t1\t";
  for (int m = 0; m < 1100; ++m) file += std::to_string(10000 + m) + ":1,";
  file += "\n";
  for (int i = 0; i < 1000; ++i) file += "S\t" + std::to_string(i + 1) + "\trefine\t0\t7\t1\t-\n";
  const WikiSources w = Read(file);
  // The bound applies to the uses of all materials together, so the list sizes are summed.
  size_t uses = 0;
  for (const auto& [material, list] : w.wikiUsedIn) uses += list.size();
  EXPECT_EQ(uses, r6app::kMaxWikiUpgradeUses);
  // The first material still gets all of its 1000 uses; the cut falls on later ones.
  EXPECT_EQ(w.wikiUsedIn.at(10000).size(), 1000u);
}

TEST(WikiSources, LoadsOnceEvenWhenMissing) {
  WikiSources w;
  int reads = 0;
  std::string bytes;
  // bytes is captured by reference: the first call returns nothing, as for a missing file, and a
  // second read would see the record assigned below. The map names staying empty therefore
  // confirms that no second read took place.
  const r6m::AssetLoader load = [&](const std::string& path) {
    ++reads;
    EXPECT_EQ(path, "text/wiki/sources.txt");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  r6app::LoadWikiSources(w, load);
  EXPECT_TRUE(w.wikiSourcesLoaded);
  bytes = "M\tK\tv\n";
  r6app::LoadWikiSources(w, load);
  EXPECT_EQ(reads, 1) << "a missing file is not read again";
  EXPECT_TRUE(w.wikiMapNames.empty());
}

// Thousands of generated files against the Python model, dump for dump.
TEST(WikiSources, MatchesThePythonModel) {
  // The callback reads each generated file into its own result and dumps it, so a difference
  // belongs to that file alone.
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/sources_oracle.py", {"1500", "84"}, 1500u,
                           [&](const std::string& file) { return Dump(Read(file)); });
}

}  // namespace wiki_sources_test
