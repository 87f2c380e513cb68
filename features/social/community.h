#pragma once
// The community window's own state beside the share the server's words set
// in SocialState: favourite friends and their file, the online states seen,
// the selection and the settings being edited; the switch table and the
// text helpers its rows use.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Row kinds of the lists.
enum CommunityKind : uint32_t { kFriendRow = 0, kRequestRow = 1, kGuildRow = 2, kBlockedRow = 3 };

// The favourites file beside the settings file.
inline constexpr char kCommunityFavoritesFile[] = "community_favorites.txt";
// A favourites line is read in pieces of at most this many bytes.
inline constexpr size_t kFavoritePiece = 63;

struct CommunityState {
  int32_t lastAutoSent = -1;  // the automatic state last sent; -1 none assumed
  double lastGuildWhere = -100;
  std::vector<std::pair<uint32_t, std::string>> communityRows;  // kind, name per shown row
  std::set<std::string> favourites;
  bool favouritesLoaded = false;
  int32_t blockMode = 0;
  int32_t pendingBlockMode = -1, pendingConfig = -1;  // -1: not editing
  bool settingsDirty = false;
  double lastSettingsSave = -100;
  std::map<std::string, bool> friendsSeen;
  std::map<uint32_t, bool> guildSeen;
  std::string selectedName;
  bool selectedFriend = false;
};

// One row of the settings tab: a heading (bit -1), a block bit (0 to 5) or a
// configuration bit (10 to 15 for bits 0 to 5).
struct CommunitySwitch {
  std::u32string label;
  std::u32string hint;  // empty: none
  int32_t bit = -1;
};
const std::vector<CommunitySwitch>& CommunitySwitches();

// `pattern` with its first "%d" replaced by `text`; without one, its first
// "%s"; without either, unchanged.
std::u32string CommunityFormat(const std::u32string& pattern, const std::u32string& text);

// The favourites file in the settings file's folder.
std::string CommunityFavoritesPath(const std::string& settingsPath);
// Reads the favourites once per run (a missing file is not tried again).
void CommunityLoadFavorites(CommunityState& s, const std::string& settingsPath);
// Writes the favourites, one name and "\n" each in byte order, beside the
// file and renamed over it: a failed write keeps the last good file.
bool CommunitySaveFavorites(const CommunityState& s, const std::string& settingsPath);
// The frame's watch, window open or not: the automatic state reported to the
// server when it changes, the favourites read once, and friends and guild
// members coming online announced as `config` (the confirmed settings
// bits) asks; a guild member who is also a friend is announced as a friend.
void UpdateMessenger(CommunityState& s, const r6m::WindowContext& c, int32_t config);

// The names of a favourites file's bytes.
std::set<std::string> ParseFavorites(const std::string& bytes);

}  // namespace r6app
