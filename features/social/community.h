#pragma once
// The community window's state: the share the server's words set (own
// status, blocked names, settings, the lover's log-in, guild members'
// places, friend requests), favourite friends and their file, the online
// states seen, the selection and the settings being edited; the switch
// table and the text helpers its rows use.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/client/network_client.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6m {
class Hud;
struct HudShaders;
struct QuestionBox;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WhisperWindow;

// Row kinds of the lists.
enum CommunityKind : uint32_t { kFriendRow = 0, kRequestRow = 1, kGuildRow = 2, kBlockedRow = 3 };

// The favourites file beside the settings file.
inline constexpr char kCommunityFavoritesFile[] = "community_favorites.txt";
// A favourites line is read in pieces of at most this many bytes.
inline constexpr size_t kFavoritePiece = 63;

// What the window shows, refilled each frame while it is open.
struct MessengerView {
  struct Member {
    std::u32string name, level, message, spare, channel, place;
    int32_t state = 0;  // 0 online, 1 away, 2 automatic hunt, 3 shop, 4 offline
    bool selected = false;
    bool nearby = false;  // in view: can be invited
    bool favourite = false;
    int32_t kind = 0;  // CommunityKind
  };
  struct Setting {
    std::u32string label, hint;
    bool header = false;
    bool on = false;
  };
  bool open = false;
  // Pixels as last dragged; a negative component takes the default.
  std::array<float, 2> savedPosition = {-1, -1};
  bool selectedOnline = false;    // whisper allowed
  bool selectedIsFriend = false;  // delete allowed
  int32_t tab = 0;     // 0 friends, 1 guild, 2 settings
  int32_t subTab = 0;  // 0 friends, 1 blocked, 2 requests
  int32_t status = 0;
  bool statusMenuOpen = false;
  std::u32string ownName, guildName, statusMessage;
  std::vector<Member> members;
  int32_t scroll = 0;
  bool inGuild = false;
  bool hasRequests = false;
  std::vector<Setting> settings;
  bool settingsChanged = false;
  bool hasLover = false, loverOnline = false, loverNearby = false;
  std::u32string loverName, loverChannel, loverPlace;
  int32_t lovePoints = 0;
};

// The boxes the last drawing left; a zero box is no control. The per-row
// lists run in step with `rows`.
struct MessengerButtons {
  r6m::Box window, titleBar, close, addFriend, whisper, remove, guild;
  std::vector<r6m::Box> rows;
  r6m::Box statusButton, statusOnline, statusAway, statusOffline, messageButton;
  r6m::Box friendsList, blockedList, requestsList;
  r6m::Box friendsTab, guildTab, settingsTab;
  r6m::Box block, guildInfo, scrollUp, scrollDown, listArea;
  std::vector<r6m::Box> rowWhere, rowParty, rowAccept, rowReject, rowFavourite;
  std::vector<r6m::Box> switchBoxes;
  std::vector<int32_t> switchRows;
  r6m::Box save, reset, loverWhere, loverParty, loveButton;
  std::vector<int32_t> rowMembers;
  r6m::TooltipLines tooltip;
  r6m::Box tooltipAnchor;  // zero width: no tooltip this frame
};

// Presence names, colours and marks by state (0..4), and the states the
// player may choose.
extern const std::array<const char32_t*, 5> kStateNames;
extern const std::array<uint32_t, 5> kStateColors;
extern const std::array<const char*, 5> kStatePieces;
inline constexpr std::array<int32_t, 3> kChoices = {0, 1, 4};
// The configuration keys by bit.
inline constexpr std::array<const char*, 6> kKeys = {"inc_friend", "inc_guild", "alarm_friend",
                                                     "alarm_guild", "hide_level", "hide_place"};

struct CommunityState {
  MessengerView view;
  MessengerButtons buttons;
  float wheelCarry = 0;  // the fraction of a wheel turn not yet a row
  // The share the server's words set; names in the server's code page.
  int32_t communityStatus = 0;
  std::u32string communityMessage;
  std::set<std::string> blockedNames;
  int32_t communityConfig = 0;  // the settings bits as the server confirmed them
  bool loverLoggedIn = false, loverDivorced = false;
  std::map<std::string, std::pair<int32_t, int32_t>> guildPlaces;  // channel, map index
  std::vector<std::string> friendRequests;
  int32_t lastAutoSent = -1;  // the automatic state last sent; -1 none assumed
  double lastGuildWhere = -100;
  std::vector<std::pair<uint32_t, std::string>> communityRows;  // kind, name per shown row
  std::vector<MessengerView::Member> spareRows;  // last frame's rows, reused for their storage
  std::set<std::string> favourites;
  bool favouritesLoaded = false;
  int32_t pendingBlockMode = -1, pendingConfig = -1;  // -1: not editing
  bool settingsDirty = false;
  double lastSettingsSave = -100;
  std::map<std::string, bool> friendsSeen;
  std::map<uint32_t, bool> guildSeen;
  std::string selectedName;
  bool selectedFriend = false;
  // Map keys by index, read from "text/map_index.txt" once per asset
  // language (the data may hold them in each language), and the display
  // names already made from them, so a row costs one lookup a frame.
  std::map<int32_t, std::string> mapKeys;
  std::map<int32_t, std::u32string> mapNames;
  bool mapNamesRead = false;
  std::string mapNamesLanguage;
};

// What the frame's update and presses read beyond the context.
struct CommunityInputs {
  int32_t blockMode = 0;  // the block bits as the server confirmed them
  std::function<std::vector<uint8_t>(const std::string& path)> readAsset;  // null: no map names
  // The display name of a map key; null: the key itself.
  std::function<std::u32string(const std::string& key)> mapName;
  // The guild window's open flag its guild buttons set; null: no guild window.
  bool* guildWindowOpen = nullptr;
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
void WatchCommunity(CommunityState& s, const r6m::WindowContext& c, int32_t config);
// The watch, then, while the window is open, the view refilled from the
// snapshot and the community state.
void UpdateMessenger(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in);
// A press on one of the buttons' boxes, by identity; its whisper button
// opens `whisper` to the selected name.
void PressMessenger(CommunityState& s, WhisperWindow& whisper, r6m::QuestionBox& question,
                    const r6m::Typing& typing, const r6m::WindowContext& c,
                    const CommunityInputs& in, const r6m::Box& box);
// One of the window's server words ("community_...", "lover_...",
// "messenger_auth", "setblockmode") with the rest of its line in `in`; a
// friend request is asked in `question`. Any other word does nothing.
void CommunityCommand(CommunityState& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                      const std::string& word, std::istream& in);
// The boxes that take presses, in the buttons' order.
std::vector<const r6m::Box*> MessengerPressList(const CommunityState& s);
// The wheel over the list area: whole notches, the fraction kept; false
// elsewhere.
bool WheelMessenger(CommunityState& s, float x, float y, float delta);
void ToggleMessenger(CommunityState& s);

// The display name of a map index (10000 and above divided by 10000 first):
// its key's name through `in.mapName`; its decimal number when the table does
// not list it or it is negative.
std::u32string CommunityMapName(CommunityState& s, const CommunityInputs& in, int32_t index);

// Read by both the update and the press halves: the context's snapshot (an
// empty one without), whether the player is in a guild, and the vid of a
// player in view under that raw name (not the player; 0 when none).
const r6m::NetworkClient::Snapshot& CommunitySnapshotOf(const r6m::WindowContext& c);
bool CommunityInGuild(const r6m::NetworkClient::Snapshot& snap);
uint32_t CommunityVisibleVid(const r6m::NetworkClient::Snapshot& snap, const std::string& raw);

// Clears the buttons; draws the window while it is open.
void DrawMessenger(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const MessengerView& v, MessengerButtons& b);
// The window in the layout look when "communitywindow" exists on a
// desktop-scaled screen, else in the kit look.
void DrawCommunity(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const MessengerView& v, MessengerButtons& b);
// The tooltip the drawing left, beside the pointer (desktop only).
void DrawMessengerTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          float width, float height, const MessengerButtons& b);

// The names of a favourites file's bytes.
std::set<std::string> ParseFavorites(const std::string& bytes);

inline constexpr char kWindowMessenger[] = "messenger";

}  // namespace r6app
