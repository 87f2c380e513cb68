// What a client without the game-master panel and the mercenaries still does
// for the rest of the HUD: the map names of the community window (against
// map_names_oracle.py over a written index file) and of the finder, the game
// menu built again when the mercenary switch changes, and the server words
// dropped with one log line per kind.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/game_menu.h"
#include "base/log.h"
#include "features/gm/gm_hooks.h"
#include "features/gm/gm_state.h"
#include "features/gm/gm_windows.h"
#include "features/social/community.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace {

class GmTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.gameStrings.table = kStrings;
    tables.gameStrings.looked = true;
    wiki.sources.wikiMapNames = {};
    for (const auto& [key, name] : kWiki) wiki.sources.wikiMapNames[key] = r6m::DecodeUtf8(name);
    wiki.sources.wikiSourcesLoaded = true;
  }

  // The community window's inputs: the index file read from `path` (counted),
  // the names through the wiki's rule.
  r6app::CommunityInputs Inputs(const std::string& path) {
    r6app::CommunityInputs in;
    in.readAsset = [this, path](const std::string& asked) {
      ++reads;
      EXPECT_EQ(asked, "text/map_index.txt");
      std::ifstream file(path, std::ios::binary);
      return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    };
    in.mapName = [this](const std::string& key) {
      return r6app::WikiMapName(wiki, Context(), key);
    };
    return in;
  }

  // The oracle's names for `queries` over the file at `path`.
  std::vector<std::string> OracleNames(const std::string& path, const std::vector<int32_t>& queries) {
    std::string input;
    for (const auto& [key, name] : kWiki) input += "W\t" + key + "\t" + name + "\n";
    for (const auto& [key, text] : kStrings) input += "S\t" + key + "\t" + text + "\n";
    for (int32_t q : queries) input += "Q\t" + std::to_string(q) + "\n";
    const r6test::ProcessResult r = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/map_names_oracle.py", {path}, input);
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> names;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) names.push_back(line);
    return names;
  }

  const std::map<std::string, std::string> kWiki = {
      {"MAP_A1", "Pueblo Rojo"}, {"cueva!", "Cueva profunda"}, {"map_b2", "Bosque"},
      {"Desierto", "Arena"}};
  const std::map<std::string, std::string> kStrings = {
      {"MAP_N1", "Valle del Norte"}, {"map_c3", "Campos"}};
  r6app::WikiState wiki;
  r6app::CommunityState community;
  int reads = 0;
};

// A map's index, 10000 and above its multiples, gives the name its key has by
// the wiki's rule; negative or unlisted indexes give their number; bad lines
// are skipped and the file is read once, also when it is missing.
TEST_F(GmTest, CommunityMapNamesAgainstTheOracle) {
  const std::string path = dir.path() + "/map_index.txt";
  std::ofstream(path, std::ios::binary)
      << "7 MAP_A1\n"
         "8 MAP_N1\r\n"           // a game string
         "9 cueva!\n"             // its name under the key with "!"
         "10 Campo de Ñu\n"       // already a name: shown as it is
         "11 map_c3!\n"           // "!" dropped, then its game string
         "12 Desierto\n"          // a name that is also a wiki key
         "-3 MAP_A1\n"            // listed, yet negative indexes are numbers
         "13\n"                   // no key
         "14   \n"                // only blanks
         "15abc MAP_A1\n"         // no blank after the index
         "x16 MAP_A1\n"           // no index
         "4294967303 MAP_A1\n"    // beyond 32 bits (7 once wrapped)
         "-2147483649 MAP_A1\n"
         "16 MAP_A1\n16 MAP_N1\n" // the last repeat wins
         "17\tMAP_A1\n"           // a tab is a blank
         "2147483647 MAP_A1\n";
  const std::vector<int32_t> queries = {7,  70000, 79999, 8,  9,     10,    11,   12,
                                        -3, -4,    13,    14, 15,    16,    17,   9999,
                                        0,  10000, 2147483647, 1, -2147483647 - 1};
  r6app::CommunityInputs in = Inputs(path);
  const std::vector<std::string> want = OracleNames(path, queries);
  ASSERT_EQ(want.size(), queries.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < queries.size(); ++i) {
      SCOPED_TRACE(queries[i]);
      EXPECT_EQ(r6m::EncodeUtf8(r6app::CommunityMapName(community, in, queries[i])), want[i]);
    }
  }
  EXPECT_EQ(reads, 1) << "read once";
  EXPECT_EQ(r6app::CommunityMapName(community, in, 7), U"Pueblo Rojo");  // the oracle's own check

  // A missing file: numbers, and no second look.
  r6app::CommunityState none;
  reads = 0;
  in = Inputs(dir.path() + "/missing.txt");
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(r6app::CommunityMapName(none, in, 7), U"7");
    EXPECT_EQ(r6app::CommunityMapName(none, in, 70000), U"7");
  }
  EXPECT_EQ(reads, 1);
}

// A change of the mercenary switch empties the game menu; the next fill
// builds it with 16 entries, or 17 with "mercs" (drawn with the ranking's
// picture while its own is not shipped).
TEST_F(GmTest, TheMercenarySwitchRebuildsTheGameMenu) {
  r6app::GmState gm;
  r6m::GameMenu menu;
  const auto frame = [&] {
    r6m::FillGameMenu(menu, Context(), gm.mercenaries);
    r6app::DrawMercMenu(gm.mercMenu, Context(), gm.mercenaries, menu);
  };
  frame();
  ASSERT_EQ(menu.entries.size(), 16u);
  frame();
  EXPECT_EQ(menu.entries.size(), 16u) << "no change, nothing emptied";
  gm.mercenaries = true;
  frame();
  EXPECT_TRUE(menu.entries.empty());
  EXPECT_TRUE(menu.indices.empty());
  frame();
  ASSERT_EQ(menu.entries.size(), 17u);
  ASSERT_EQ(menu.indices.size(), 17u);
  size_t mercs = 17;
  for (size_t i = 0; i < menu.indices.size(); ++i) {
    if (std::string(r6m::kMenuEntries[size_t(menu.indices[i])].key) == "mercs") mercs = i;
  }
  ASSERT_LT(mercs, 17u);
  EXPECT_EQ(menu.entries[mercs].picture, "menu_ranking");
  frame();
  EXPECT_EQ(menu.entries.size(), 17u);
  gm.mercenaries = false;
  frame();
  EXPECT_TRUE(menu.entries.empty());
  frame();
  EXPECT_EQ(menu.entries.size(), 16u);
  EXPECT_FALSE(gm.mercMenu.open) << "nothing opens the menu itself";
}

int LinesWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

// Each handler reads nothing of its line and tells the log once per kind of
// word, however many lines come.
TEST_F(GmTest, WordsAreDroppedAndToldOncePerKind) {
  {
    std::lock_guard<std::mutex> lock(r6m::RecentLogLock());
    r6m::RecentLogLines().clear();
  }
  r6app::GmState gm;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    std::istringstream line(" " + n + " rest");
    r6app::BotAdminCommand(gm, "botadmin_list" + n, line, now);
    EXPECT_EQ(std::streamoff(line.tellg()), 0) << "nothing read";
    r6app::BotAdminCommand(gm, "gmpanel_open", line, now);
    r6app::MercCommand(gm, line, now);
    r6app::MercMessagesCommand(gm, line);
    r6app::MercGuildCommand(gm, "merc_guild" + n, line, now);
    EXPECT_EQ(std::streamoff(line.tellg()), 0) << "nothing read";
  }
  for (const char* kind : {"botadmin_", "gmpanel_", "merc_info", "merc_msgs", "merc_"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(LinesWith(std::string("server word ") + kind + ": "), 1);
  }
  EXPECT_EQ(LinesWith("its window is not available yet"), 5);
  EXPECT_EQ(gm.wordsTold.size(), 5u);
  EXPECT_FALSE(gm.mercenaries) << "\"merc_info\" turns nothing on";
}

}  // namespace
