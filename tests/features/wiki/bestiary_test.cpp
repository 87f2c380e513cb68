// The bestiary's files: an independent Python model over generated files
// (hostile numbers, "-", short places and drops, CRLF, "#" lines) dump for
// dump, and the rules a single fixture shows best: one read, the 20-field
// minimum, the map choices' keys and names.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_state.h"
#include "tests/features/wiki/bestiary_fixture.h"
#include "tests/features/wiki/oracle_files.h"

namespace wiki_bestiary_test {

using r6test::BestiaryFiles;
using r6test::U32Dump;
std::string Hex(const std::string& bytes) { return r6test::HexBytes(bytes); }

std::vector<std::string> DumpLoad(const r6app::WikiState& s) {
  std::vector<std::string> out;
  for (const r6app::BestiaryMob& m : s.bestiaryMobs) {
    std::ostringstream line;
    line << "B " << m.vnum << ' ' << m.cardId << ' ' << m.level << ' ' << m.boss << ' '
         << m.groupAdvised << ' ' << Hex(m.raceFlags) << ' ' << Hex(m.text6) << ' '
         << Hex(m.text14) << ' ' << Hex(m.text15) << ' ' << m.hp << ' ' << m.damageMin << ' '
         << m.damageMax << ' ' << m.defence << ' ' << m.exp << ' ' << m.goldMin << ' '
         << m.goldMax;
    line << " C" << m.collections.size();
    for (int32_t c : m.collections) line << ' ' << c;
    line << " P" << m.places.size();
    for (const auto& p : m.places) {
      line << ' ' << Hex(p.mapKey) << ':' << Hex(p.region) << ':' << Hex(p.fallbackName) << ':'
           << p.number;
    }
    line << " D" << m.drops.size();
    for (const auto& d : m.drops) line << ' ' << d.vnum << ':' << d.count;
    line << ' ' << U32Dump(m.description);
    out.push_back(line.str());
  }
  for (const auto& [number, name] : s.bestiaryCollections) {
    out.push_back("K " + std::to_string(number) + " " + U32Dump(name));
  }
  for (const auto& [key, name] : s.bestiaryMaps) out.push_back("M " + Hex(key) + " " + U32Dump(name));
  return out;
}

TEST(WikiBestiary, LoadsLikeThePythonModel) {
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/bestiary_oracle.py",
                           {"load", "400", "86"}, 400u, [](const std::string& packed) {
                             r6app::WikiState s;
                             BestiaryFiles(packed).Load(s);
                             return DumpLoad(s);
                           });
}

TEST(WikiBestiary, ReadsOnceEvenWhenMissing) {
  BestiaryFiles none;
  r6app::WikiState s;
  none.Load(s);
  none.Load(s);
  EXPECT_EQ(none.reads, 3) << "each file once";
  EXPECT_TRUE(s.bestiaryLoaded && s.bestiaryMobs.empty() && s.bestiaryMaps.empty());
}

// 19 fields are too few; 20 are enough, the drops in the last one.
TEST(WikiBestiary, TwentyFieldsMakeAMonster) {
  const std::string head = "7\t1\t5\t-\tboss\tORC\t\t1\t2\t3\t4\t5\t6\t7\t\t\t1\t-\t";
  BestiaryFiles files;
  files.mobs = head + "forest:north-west:1:F\n" + head + "forest:north-west:1:F\t1:0,2\n";
  r6app::WikiState s;
  files.Load(s);
  ASSERT_EQ(s.bestiaryMobs.size(), 1u);
  ASSERT_EQ(s.bestiaryMobs[0].drops.size(), 1u);
  EXPECT_EQ(s.bestiaryMobs[0].drops[0].count, 1) << "a count of 0 reads as 1";
}

// Map choices: one per key, never the world maps' "MAP_WL_" keys, a key with
// no game string under the first place's fallback name, sorted by name.
TEST(WikiBestiary, MapChoices) {
  BestiaryFiles files;
  const std::string pad(13, '\t');  // up to the collections
  files.mobs = "1\t1\t1\t-\t" + pad + "-\tdune:everywhere:0:Zeta,MAP_WL_01:x:0:World\t-\n" +
               "2\t1\t1\t-\t" + pad + "-\tdune:everywhere:0:Alfa,forest:x:0:F,MAP_B1:x:0:Beta\t-\n";
  r6app::WikiState s;
  files.Load(s);
  const std::vector<std::pair<std::string, std::u32string>> want = {
      {"MAP_B1", U"Beta"}, {"forest", U"Bosque"}, {"dune", U"Zeta"}};
  EXPECT_EQ(s.bestiaryMaps, want);
}

}  // namespace wiki_bestiary_test
