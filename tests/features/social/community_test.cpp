// The community window's own helpers: the status texts' format, the switch
// table, and the favourites file read in pieces and replaced whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <string>

#include "base/local_file.h"
#include "features/social/community.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/temp_dir.h"

namespace {

// Just one placeholder is filled. A %d wins wherever it stands, so "%s y %d" keeps its %s, and a
// second %d stays as it is. Only without a %d does %s take the text.
TEST(Community, FormatFillsTheFirstNumberElseTheFirstText) {
  struct Case {
    std::u32string pattern, want;
  };
  const Case cases[] = {
      {U"Canal: %d", U"Canal: 3"},
      {U"Ubicación: %s", U"Ubicación: 3"},
      {U"%s y %d", U"%s y 3"},
      {U"%d %d", U"3 %d"},
      {U"sin hueco", U"sin hueco"},
      {U"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(r6app::CommunityFormat(c.pattern, U"3"), c.want);
}

TEST(Community, SwitchesHaveThreeHeadingsAndEveryBitOnce) {
  const auto& rows = r6app::CommunitySwitches();
  ASSERT_EQ(rows.size(), 15u);
  // A negative bit marks a heading, so 15 rows less 3 headings leave 12 switches. Sorting first
  // makes the check independent of row order and still shows a bit used twice. Bits jump from 5 to
  // 10, so they cannot serve as row indexes.
  std::vector<int32_t> bits;
  int headings = 0;
  for (const auto& row : rows) {
    if (row.bit < 0) ++headings;
    else bits.push_back(row.bit);
  }
  EXPECT_EQ(headings, 3);
  std::sort(bits.begin(), bits.end());
  EXPECT_EQ(bits, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(rows[0].bit, -1);
  EXPECT_EQ(rows[1].bit, 3) << "whispers first";
  EXPECT_FALSE(rows[13].hint.empty());
  EXPECT_TRUE(rows[1].hint.empty());
}

// Only the part after the last separator is replaced, with either kind of slash. A bare file name
// has no directory to keep.
TEST(Community, TheFavouritesFileLiesBesideTheSettings) {
  EXPECT_EQ(r6app::CommunityFavoritesPath("/a/b/settings.txt"), "/a/b/community_favorites.txt");
  EXPECT_EQ(r6app::CommunityFavoritesPath("C:\\x\\settings.txt"),
            "C:\\x\\community_favorites.txt");
  EXPECT_EQ(r6app::CommunityFavoritesPath("settings.txt"), "community_favorites.txt");
}

TEST(Community, FavouritesAreReadInPiecesOfSixtyThreeBytes) {
  // Seventy bytes without a line feed come back as two names, 63 and 7 long. Carriage returns at a
  // line's end are dropped, even two of them, and an empty line gives no name.
  const std::string long70(70, 'n');
  const std::set<std::string> names =
      r6app::ParseFavorites("Ana\r\n\nBo\r\r\n" + long70 + "\nCid");
  EXPECT_EQ(names, (std::set<std::string>{"Ana", "Bo", std::string(63, 'n'), std::string(7, 'n'),
                                          "Cid"}));
}

TEST(Community, FavouritesAreLoadedOnceAndReplacedWholeOrNotAtAll) {
  r6test::TempDir dir;
  const std::string settings = dir / "settings.txt";
  const std::string path = dir / "community_favorites.txt";
  r6app::CommunityState s;
  // Names are raw bytes: the single byte F1 must reach the file unchanged. The escape ends before
  // the "o" because that is no hex digit; a letter from a to f there would be swallowed into it.
  s.favourites = {"Zoe", "Ana", "Ni\xF1o"};
  ASSERT_TRUE(r6app::CommunitySaveFavorites(s, settings));
  std::string bytes;
  ASSERT_TRUE(r6m::ReadSmallFile(path, bytes));
  EXPECT_EQ(bytes, "Ana\nNi\xF1o\nZoe\n") << "byte order, one line feed each";

  r6app::CommunityState loaded;
  r6app::CommunityLoadFavorites(loaded, settings);
  EXPECT_EQ(loaded.favourites, s.favourites);
  // Emptying the set by hand shows whether the second load touches the file: if it did, the three
  // names would be back.
  loaded.favourites.clear();
  r6app::CommunityLoadFavorites(loaded, settings);
  EXPECT_TRUE(loaded.favourites.empty()) << "read once per run";

  // A write the file-size limit cuts short keeps the last good file.
  s.favourites.insert(std::string(40, 'x'));
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered. The hard one stays, so the old value can be put back without
  // privileges.
  small.rlim_cur = bytes.size();
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // save can report.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = r6app::CommunitySaveFavorites(s, settings);
  // Limit and handler are put back before the first check, because both hold for the whole process
  // and would affect whatever the test run writes next.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  std::string after;
  ASSERT_TRUE(r6m::ReadSmallFile(path, after));
  EXPECT_EQ(after, bytes);
}

// Announced hands out just the records added since its last call, so each call also moves the
// starting point for the next one.
class CommunityWatch : public r6test::WindowRig {
 protected:
  void Update(int32_t config) { r6app::WatchCommunity(s, Context(), config); }
  std::vector<std::pair<std::u32string, uint32_t>> Announced() {
    std::vector<std::pair<std::u32string, uint32_t>> out;
    for (size_t i = seen; i < chatLog.records.size(); ++i) {
      out.push_back({chatLog.records[i].text, chatLog.records[i].colour});
    }
    seen = chatLog.records.size();
    return out;
  }
  r6app::CommunityState s;
  size_t seen = 0;
};

TEST_F(CommunityWatch, TheAutomaticStateGoesWhenItChangesAndAfterEachWorld) {
  Update(0);
  EXPECT_TRUE(Sent().empty()) << "no character: nothing to report";
  snapshot.mainVid = 5;
  // The second update with the same state must add no command. Later the character goes and
  // returns while hunting stays on, and the state is reported again although its value is the
  // same.
  Update(0);
  Update(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_auto 0"});
  autoHunt.view.hunting = true;
  Update(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_auto 1"});
  snapshot.mainVid = 0;
  Update(0);
  snapshot.mainVid = 5;
  Update(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_auto 1"});
}

TEST_F(CommunityWatch, OnlyAComingOnlineIsAnnouncedAndAFriendOnlyAsAFriend) {
  snapshot.mainVid = 5;
  // Ana is both a friend and a guild member, so her one arrival could be announced twice. A single
  // line in the friend colour is wanted; Cid, only in the guild, gets the other colour.
  snapshot.friendsOnline = {{"Ana", false}, {"Bo", true}};
  r6net::World::GuildMember ana, cid;
  ana.name = "Ana";
  cid.name = "Cid";
  snapshot.guildMembers = {{1, ana}, {2, cid}};
  const int32_t both = 4 | 8;
  Update(both);
  EXPECT_TRUE(Announced().empty()) << "the first frame only records who is online";
  snapshot.friendsOnline["Ana"] = true;
  snapshot.guildMembers[1].online = true;
  snapshot.guildMembers[2].online = true;
  Update(both);
  const auto lines = Announced();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, U"Ana se ha conectado.");
  EXPECT_EQ(lines[0].second, 0xFFD278u);
  EXPECT_EQ(lines[1].first, U"Cid se ha conectado.");
  EXPECT_EQ(lines[1].second, 0xB8D8FFu);
  Update(both);
  EXPECT_TRUE(Announced().empty()) << "once";
  // Without the alert bits nobody is announced.
  snapshot.friendsOnline["Ana"] = false;
  // The update while Ana is offline matters: it records her absence, so that the next one sees a
  // true arrival and its silence is due to the missing bits.
  Update(0);
  snapshot.friendsOnline["Ana"] = true;
  Update(0);
  EXPECT_TRUE(Announced().empty());
}

}  // namespace
