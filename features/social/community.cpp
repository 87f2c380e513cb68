/*
 * Turns server words and the frame's snapshot into the rows, texts and flags of the community
 * window. CommunityCommand stores what the server says in CommunityState, and UpdateMessenger
 * later reads that state together with the snapshot to refill the view. WatchCommunity runs at the
 * start of each update, even with the window closed, because it compares online states with those
 * of the frame before. The row builders append to the view's members and to communityRows in step,
 * so one index finds both the shown row and its raw server name. Raw names stay in the server's
 * bytes for lookups and commands and are decoded only for display.
 */
#include "features/social/community.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/auto_hunt_view.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/files/settings.h"
#include "app/hud/command_args.h"
#include "app/hud/window_context.h"
#include "base/local_file.h"
#include "base/log.h"
#include "features/social/command_names.h"
#include "features/social/whisper.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

// The table is built once and holds the labels untranslated; SettingRows translates them each
// frame, so the table itself is tied to no language. Configuration bits are stored with 10 added:
// row bit 12 is configuration bit 2, the value 4 that WatchCommunity tests for friends, and row
// bit 13 is the value 8 it tests for guild members.
const std::vector<CommunitySwitch>& CommunitySwitches() {
  static const std::vector<CommunitySwitch> kSwitches = [] {
    const struct {
      const char32_t* label;
      const char32_t* hint;
      int32_t bit;
    } rows[] = {
        {U"Configuración de bloqueo", nullptr, -1},
        {U"Bloquear susurros", nullptr, 3},
        {U"Bloquear comercio (1:1)", nullptr, 0},
        {U"Bloquear invitaciones de grupo", nullptr, 1},
        {U"Bloquear solicitudes de grupo", nullptr, 5},
        {U"Bloquear invitaciones al gremio", nullptr, 2},
        {U"Bloquear solicitudes de amistad", nullptr, 4},
        {U"Bloquear (también de amigos)", nullptr, 10},
        {U"Bloquear (también de gremio)", nullptr, 11},
        {U"Configuración de alertas online", nullptr, -1},
        {U"Añadir alerta online para amigo", nullptr, 12},
        {U"Añadir alerta online para miembro del gremio", nullptr, 13},
        {U"Configuración de notificaciones del perfil", nullptr, -1},
        {U"Mostrar mi nivel", U"Seleccionar mostrar tu nivel a los amigos en la lista de amigos.",
         14},
        {U"Mostrar mi ubicación",
         U"Seleccionar mostrar tu ubicación a los amigos en la lista de amigos.", 15},
    };
    std::vector<CommunitySwitch> out;
    // A null hint has to become an empty string here, since a u32string cannot be constructed from
    // a null pointer.
    for (const auto& row : rows) out.push_back({row.label, row.hint ? row.hint : U"", row.bit});
    return out;
  }();
  return kSwitches;
}

// "%d" wins even when a "%s" stands earlier in the pattern. Both marks are two characters long, so
// one replace serves either: "Canal: %d" with "3" gives "Canal: 3".
std::u32string CommunityFormat(const std::u32string& pattern, const std::u32string& text) {
  size_t at = pattern.find(U"%d");
  if (at == std::u32string::npos) at = pattern.find(U"%s");
  if (at == std::u32string::npos) return pattern;
  std::u32string out = pattern;
  out.replace(at, 2, text);
  return out;
}

std::string CommunityFavoritesPath(const std::string& settingsPath) {
  // Either kind of slash ends the folder part, which keeps its slash: "conf/settings.ini" leads to
  // "conf/community_favorites.txt". A path without a slash, the empty one included, gives the bare
  // file name, relative to the working directory.
  const size_t slash = settingsPath.find_last_of("/\\");
  if (slash == std::string::npos) return kCommunityFavoritesFile;
  return settingsPath.substr(0, slash + 1) + kCommunityFavoritesFile;
}

// Cuts the bytes into pieces and keeps each non-empty one as a name; the set drops repeats. A line
// of 70 bytes yields two names, of 63 and 7 bytes. A line of exactly 63 bytes yields one, because
// its line feed is left as a piece of its own that strips down to nothing.
std::set<std::string> ParseFavorites(const std::string& bytes) {
  std::set<std::string> names;
  size_t i = 0;
  while (i < bytes.size()) {
    // A piece ends after a line feed or when it holds the most bytes.
    size_t end = i;
    while (end < bytes.size() && end - i < kFavoritePiece) {
      // The index moves past the line feed before the break, so the feed belongs to this piece and
      // the outer loop advances on each turn.
      if (bytes[end++] == '\n') break;
    }
    std::string piece = bytes.substr(i, end - i);
    while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
    if (!piece.empty()) names.insert(piece);
    i = end;
  }
  return names;
}

void CommunityLoadFavorites(CommunityState& s, const std::string& settingsPath) {
  if (s.favouritesLoaded) return;
  // Set before the read, so a failed read also counts as the one attempt. Names are added to the
  // set, which leaves favourites already marked in place.
  s.favouritesLoaded = true;
  std::string bytes;
  if (!r6m::ReadSmallFile(CommunityFavoritesPath(settingsPath), bytes)) return;
  for (const std::string& name : ParseFavorites(bytes)) s.favourites.insert(name);
}

bool CommunitySaveFavorites(const CommunityState& s, const std::string& settingsPath) {
  std::string bytes;
  for (const std::string& name : s.favourites) bytes += name + "\n";
  if (r6m::WriteFileAtomic(CommunityFavoritesPath(settingsPath), bytes)) return true;
  r6m::LogHidden(true, "community: favourites not saved; the last file stays");
  return false;
}

// Works by comparing this frame with the states remembered in lastAutoSent, friendsSeen and
// guildSeen. A name seen for the first time is only recorded, so logging in does not announce
// everybody who is already online.
void WatchCommunity(CommunityState& s, const r6m::WindowContext& c, int32_t config) {
  static const r6m::NetworkClient::Snapshot kNone;
  const auto& snap = c.snapshot ? *c.snapshot : kNone;
  if (snap.mainVid == 0) {
    // Without a character the sent state is forgotten, so the first frame in the world reports it
    // again, whether 0 or 1.
    s.lastAutoSent = -1;
  } else {
    const int32_t automatic = c.autoHunt && c.autoHunt->view.hunting ? 1 : 0;
    if (automatic != s.lastAutoSent) {
      r6m::SendCommand(c, "/community_auto " + std::to_string(automatic));
      s.lastAutoSent = automatic;
    }
  }
  CommunityLoadFavorites(s, c.settingsPath ? *c.settingsPath : std::string());
  if (snap.mainVid == 0) {
    // Forgetting the seen states makes the next login start with a silent first sighting. Kept
    // states would announce friends who came online while the player was away from the world.
    s.friendsSeen.clear();
    s.guildSeen.clear();
    return;
  }
  const auto announce = [&c](const std::string& name, uint32_t colour) {
    r6m::PushChat(c,
                  {c.now, r6m::ChatText{0, r6m::DecodeCp1252(name) + r6m::AppText(U" se ha conectado."),
                                        colour, 0}},
                  -1, {});
  };
  // Both maps are in name order: one walk along both instead of a search per friend.
  auto seen = s.friendsSeen.begin();
  for (const auto& [name, online] : snap.friendsOnline) {
    while (seen != s.friendsSeen.end() && seen->first < name) ++seen;
    // A new friend is inserted just before the walk's position, which keeps the map order and
    // leaves the iterator valid. Names that have left the snapshot are stepped over and keep their
    // last state.
    if (seen == s.friendsSeen.end() || seen->first != name) {
      s.friendsSeen.emplace_hint(seen, name, online);
      continue;
    }
    // Only the step from offline to online is announced, so a friend who stays online gives one
    // line and not one per frame.
    if (!seen->second && online && (config & 4) != 0) announce(name, 0xFFD278);
    seen->second = online;
    ++seen;
  }
  for (const auto& [id, member] : snap.guildMembers) {
    // This loop must come after the friends' loop: it tells friends apart by friendsSeen, which
    // that loop has just brought up to date. Otherwise a friend in the guild could be announced
    // twice.
    const auto seen = s.guildSeen.find(id);
    if (seen != s.guildSeen.end() && !seen->second && member.online && (config & 8) != 0 &&
        s.friendsSeen.count(member.name) == 0) {
      announce(member.name, 0xB8D8FF);
    }
    s.guildSeen[id] = member.online;
  }
}


// This table and the two after it are indexed by the same state number, so a state added or moved
// in one must change in all three.
const std::array<const char32_t*, 5> kStateNames = {U"Online", U"AFK", U"Se utiliza Autocaza",
                                                    U"Se está utilizando la tienda",
                                                    U"Desconectado"};
const std::array<uint32_t, 5> kStateColors = {0x3AD14A, 0x9A1A1A, 0x3A7BD5, 0xE0C030, 0xD23A3A};
const std::array<const char*, 5> kStatePieces = {
    "game/windows/community_state_green", "game/windows/community_state_deep_red",
    "game/windows/community_state_blue", "game/windows/community_state_yellow",
    "game/windows/community_state_red"};

namespace {

// "text/map_index.txt": the index, a blank and the key. A line without a key,
// with an index that is no number, is followed by no blank or lies outside
// 32 bits is data we do not trust and is skipped; a repeated index keeps the
// last line.
void ReadMapKeys(const std::vector<uint8_t>& bytes, std::map<int32_t, std::string>& keys) {
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    // Read as 64 bits so that a number such as 3000000000 is still parsed and can then be turned
    // away by the range check.
    int64_t number = 0;
    if (!(fields >> number) || number < INT32_MIN || number > INT32_MAX) continue;
    // The character after the number must be a blank: "12abc" stops at the "a" and is skipped, and
    // a lone "12" is already at the end of the line.
    const int next = fields.peek();
    if (next != ' ' && next != '\t') continue;
    std::string key;
    // The key is the whole rest of the line after the leading blanks, so blanks inside it are
    // kept.
    std::getline(fields >> std::ws, key);
    if (!key.empty()) keys[int32_t(number)] = key;
  }
}

}  // namespace

// Looks in the names already made, then in the keys. Only names made from a listed key are cached;
// a number for an unlisted index is made anew on each call.
std::u32string CommunityMapName(CommunityState& s, const CommunityInputs& in, int32_t index) {
  if (index < 0) return r6m::DecodeUtf8(std::to_string(index));
  // An index of 410003 becomes 41, and the lookup and the fallback number both use the shortened
  // value.
  if (index >= 10000) index /= 10000;
  // Without a reader nothing is marked as read, so a later call that has one still loads the
  // table. A change of language drops keys and names together, since the names were made from the
  // old keys.
  if ((!s.mapNamesRead || s.mapNamesLanguage != gAssetLanguage) && in.readAsset) {
    s.mapNamesRead = true;
    s.mapNamesLanguage = gAssetLanguage;
    s.mapKeys.clear();
    s.mapNames.clear();
    ReadMapKeys(in.readAsset("text/map_index.txt"), s.mapKeys);
  }
  if (const auto made = s.mapNames.find(index); made != s.mapNames.end()) return made->second;
  const auto key = s.mapKeys.find(index);
  if (key == s.mapKeys.end()) return r6m::DecodeUtf8(std::to_string(index));
  std::u32string name = in.mapName ? in.mapName(key->second) : r6m::DecodeUtf8(key->second);
  return s.mapNames.emplace(index, std::move(name)).first->second;
}

const r6m::NetworkClient::Snapshot& CommunitySnapshotOf(const r6m::WindowContext& c) {
  // Static, so the returned reference stays valid after the call when the context has no snapshot.
  static const r6m::NetworkClient::Snapshot kNone;
  return c.snapshot ? *c.snapshot : kNone;
}

// The snapshot has no guild flag of its own: a loaded guild with a name.
bool CommunityInGuild(const r6m::NetworkClient::Snapshot& snap) {
  return snap.guild.loaded && !snap.guild.name.empty();
}

// Compares raw bytes, so pass the server's name and not a decoded one. The first match in the
// snapshot's order is taken.
uint32_t CommunityVisibleVid(const r6m::NetworkClient::Snapshot& snap, const std::string& raw) {
  for (const r6net::Entity& e : snap.entities) {
    if (e.type == 6 && e.name == raw && e.vid != snap.mainVid) return e.vid;
  }
  return 0;
}

namespace {

using Snapshot = r6m::NetworkClient::Snapshot;


// Empty when the player's own entity is not in the snapshot; GuildRows then has no own name to
// leave out.
std::string OwnRawName(const Snapshot& snap) {
  for (const r6net::Entity& e : snap.entities) {
    if (e.vid == snap.mainVid) return e.name;
  }
  return {};
}


// The texts rows share, made once a frame rather than once a row: the
// translated location patterns, each location and level already made, and
// the names of the other players in view (as CommunityVisibleVid finds
// them), sorted, so an online row does not walk every entity.
struct RowTexts {
  std::u32string channel = r6m::AppText(U"Canal: %d");
  std::u32string place = r6m::AppText(U"Ubicación: %s");
  std::map<std::pair<int64_t, int32_t>, std::pair<std::u32string, std::u32string>> places;
  std::map<int64_t, std::u32string> levels;
  std::vector<std::string_view> inView;
};

// The views point into the snapshot's strings, so they may be used only while that snapshot stands
// unchanged. The sorting is what PlayerInView's binary search relies on.
void CollectPlayersInView(const Snapshot& snap, std::vector<std::string_view>& names) {
  names.clear();
  for (const r6net::Entity& e : snap.entities) {
    // An entity with vid 0 is left out because CommunityVisibleVid uses 0 for "none"; the two then
    // agree on who is in view.
    if (e.type == 6 && e.vid != snap.mainVid && e.vid != 0) names.push_back(e.name);
  }
  std::sort(names.begin(), names.end());
}

bool PlayerInView(const RowTexts& texts, const std::string& raw) {
  return std::binary_search(texts.inView.begin(), texts.inView.end(), std::string_view(raw));
}

void PlaceTexts(CommunityState& s, const CommunityInputs& in, RowTexts& texts, int64_t channel,
                int32_t map, std::u32string& channelText, std::u32string& placeText) {
  // With neither number positive the two outputs are left untouched, so callers hand in cleared
  // strings. One positive number is enough to make both texts.
  if (channel <= 0 && map <= 0) return;
  auto made = texts.places.find({channel, map});
  if (made == texts.places.end()) {
    made = texts.places
               .emplace(std::pair{channel, map},
                        std::pair{CommunityFormat(texts.channel,
                                                  r6m::DecodeUtf8(std::to_string(channel))),
                                  CommunityFormat(texts.place, CommunityMapName(s, in, map))})
               .first;
  }
  channelText = made->second.first;
  placeText = made->second.second;
}

// The reference stays good while more levels are added, because a std::map does not move its
// entries.
const std::u32string& LevelText(RowTexts& texts, int64_t level) {
  auto made = texts.levels.find(level);
  if (made == texts.levels.end()) {
    made = texts.levels
               .emplace(level, r6m::AppText(U"Nv. ") + r6m::DecodeUtf8(std::to_string(level)))
               .first;
  }
  return made->second;
}

void GuildRows(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in,
               RowTexts& texts, const std::string& own) {
  const Snapshot& snap = CommunitySnapshotOf(c);
  if (!CommunityInGuild(snap)) return;
  // While the guild tab is shown, places are asked for again once more than 10 seconds have
  // passed. The old ones are cleared at the same moment, so rows go without a place until
  // "community_gloc" words fill the map again.
  if (c.now - s.lastGuildWhere > 10) {
    s.lastGuildWhere = c.now;
    s.guildPlaces.clear();
    r6m::SendCommand(c, "/community_guild_where");
  }
  // Two passes over the same map put online members first and keep the order by id within each
  // group.
  for (const bool onlinePass : {true, false}) {
    for (const auto& [id, member] : snap.guildMembers) {
      if (member.online != onlinePass || member.name.empty() || member.name == own) continue;
      MessengerView::Member row;
      row.name = r6m::DecodeCp1252(member.name);
      row.state = member.online ? 0 : 4;
      row.kind = kGuildRow;
      if (member.level > 0) row.level = LevelText(texts, member.level);
      // The name alone does not decide: somebody may be both friend and guild member, and
      // selectedFriend says which of the two rows was picked.
      row.selected = member.name == s.selectedName && !s.selectedFriend;
      if (member.online) {
        const auto place = s.guildPlaces.find(member.name);
        if (place != s.guildPlaces.end()) {
          PlaceTexts(s, in, texts, place->second.first, place->second.second, row.channel,
                     row.place);
        }
        row.nearby = PlayerInView(texts, member.name);
      }
      s.view.members.push_back(std::move(row));
      s.communityRows.push_back({kGuildRow, member.name});
    }
  }
}

// A fresh row at the end of the list, built in the storage of the row that
// stood there last frame so a long roster allocates nothing in a steady frame.
MessengerView::Member& ReusedRow(CommunityState& s) {
  std::vector<MessengerView::Member>& members = s.view.members;
  const size_t i = members.size();
  if (i >= s.spareRows.size()) return members.emplace_back();
  // The row takes over the strings of the old row at the same index, whose text may belong to
  // another friend. Everything in it must therefore be reset below, and a field added to Member
  // needs its reset here too.
  MessengerView::Member& row = members.emplace_back(std::move(s.spareRows[i]));
  for (std::u32string* text : {&row.name, &row.level, &row.message, &row.spare, &row.channel,
                               &row.place}) {
    // clear() empties the text but in practice keeps its buffer, which is the point of reusing the
    // row.
    text->clear();
  }
  row.state = 0;
  row.selected = row.nearby = row.favourite = false;
  row.kind = 0;
  return row;
}

// DecodeCp1252 into a string's existing storage; the bytes below 0x80 are
// the same characters.
void DecodeInto(const std::string& bytes, std::u32string& text) {
  text.clear();
  for (const char byte : bytes) {
    if (uint8_t(byte) >= 0x80) {
      // The first byte from 0x80 up hands the entire string to the full decoder, which replaces
      // the characters copied so far.
      text = r6m::DecodeCp1252(bytes);
      return;
    }
    text.push_back(char32_t(uint8_t(byte)));
  }
}

// Fills the list of the chosen sub-tab: requests, blocked names or friends. Only the friends' list
// goes through ReusedRow.
void FriendRows(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in,
                RowTexts& texts) {
  MessengerView& v = s.view;
  const Snapshot& snap = CommunitySnapshotOf(c);
  if (v.subTab == 2) {
    for (const std::string& raw : s.friendRequests) {
      MessengerView::Member row;
      row.name = r6m::DecodeCp1252(raw);
      row.kind = kRequestRow;
      v.members.push_back(std::move(row));
      s.communityRows.push_back({kRequestRow, raw});
    }
    return;
  }
  if (v.subTab == 1) {
    for (const std::string& raw : s.blockedNames) {
      MessengerView::Member row;
      row.name = r6m::DecodeCp1252(raw);
      // Blocked names count as offline, which also keeps selectedOnline false when one is
      // selected.
      row.state = 4;
      row.kind = kBlockedRow;
      v.members.push_back(std::move(row));
      s.communityRows.push_back({kBlockedRow, raw});
    }
    return;
  }
  // Online before offline, favourites first within each, otherwise in name
  // order: the order is worked out on the names before any row is built, so
  // no full row is moved.
  struct Entry {
    // These pointers reach into the snapshot's maps and are used only within this call.
    const std::string* raw;
    const r6net::World::FriendDetail* details;
    int32_t state;
    bool favourite;
  };
  std::vector<Entry> order;
  order.reserve(snap.friendsOnline.size());
  for (const auto& [raw, online] : snap.friendsOnline) {
    const auto details = snap.friendDetails.find(raw);
    const bool known = details != snap.friendDetails.end();
    // Offline is 4 whatever the details say. An online friend has the state from the details, or 0
    // while none have arrived.
    const int32_t state = online && known ? int32_t(details->second.state) : online ? 0 : 4;
    order.push_back({&raw, known ? &details->second : nullptr, state, s.favourites.count(raw) != 0});
  }
  // Gives 0 for an online favourite, 1 for another online friend, 2 for an offline favourite and 3
  // for the rest. The stable sort then keeps the snapshot's name order within each rank.
  const auto rank = [](const Entry& e) { return (e.state == 4 ? 2 : 0) + (e.favourite ? 0 : 1); };
  std::stable_sort(order.begin(), order.end(),
                   [&rank](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
  for (const Entry& e : order) {
    const std::string& raw = *e.raw;
    MessengerView::Member& row = ReusedRow(s);
    DecodeInto(raw, row.name);
    row.state = e.state;
    row.kind = kFriendRow;
    row.selected = raw == s.selectedName && s.selectedFriend;
    if (e.details) {
      const r6net::World::FriendDetail& d = *e.details;
      // With info1 at 90 and info2 at 5 the text is "Nv. 90 (5)"; with info2 at 0 it is "Nv. 90".
      // Without a positive info1 the level stays empty.
      if (d.info1 > 0) {
        row.level = LevelText(texts, d.info1);
        if (d.info2 >= 1) row.level += U" (" + r6m::DecodeUtf8(std::to_string(d.info2)) + U")";
      }
      DecodeInto(d.message, row.message);
    }
    if (e.state != 4) {
      if (e.details) {
        PlaceTexts(s, in, texts, e.details->channel, e.details->mapIndex, row.channel,
                   row.place);
      }
      row.nearby = PlayerInView(texts, raw);
    }
    row.favourite = e.favourite;
    s.communityRows.push_back({kFriendRow, raw});
  }
}

bool Bit(int32_t word, int32_t bit) { return ((word >> bit) & 1) != 0; }

// Shows the pending copies and not the server's bits, so switches being edited hold their position
// until they are saved or dropped.
void SettingRows(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in) {
  MessengerView& v = s.view;
  const bool confirmed =
      s.pendingBlockMode == in.blockMode && s.pendingConfig == s.communityConfig;
  // The copies are taken afresh when no edit has begun. Unsaved edits are never overwritten. Once
  // nothing is unsaved, copies that differ from the server's bits stay for up to 3 seconds after
  // lastSettingsSave, which gives the confirmation time to arrive; after that the server's values
  // return.
  if (s.pendingBlockMode < 0 ||
      (!s.settingsDirty && (confirmed || c.now - s.lastSettingsSave > 3))) {
    s.pendingBlockMode = in.blockMode;
    s.pendingConfig = s.communityConfig;
  }
  for (const CommunitySwitch& row : CommunitySwitches()) {
    MessengerView::Setting setting;
    setting.label = r6m::AppText(row.label);
    if (!row.hint.empty()) setting.hint = r6m::AppText(row.hint);
    setting.header = row.bit < 0;
    if (row.bit >= 0 && row.bit <= 9) {
      setting.on = Bit(s.pendingBlockMode, row.bit);
    } else if (row.bit >= 10) {
      setting.on = Bit(s.pendingConfig, row.bit - 10);
      // The last two bits mean "hide" while their labels say "show", so they are inverted: a
      // configuration of 16 has bit 4 set, and the level switch shows off.
      if (row.bit >= 14) setting.on = !setting.on;
    }
    v.settings.push_back(std::move(setting));
  }
  v.settingsChanged = s.pendingBlockMode != in.blockMode || s.pendingConfig != s.communityConfig;
}

}  // namespace

// The order matters: last frame's rows are set aside first, the shared texts and players in view
// are collected before any row is built, and scroll and selection are worked out once the list is
// complete.
void UpdateMessenger(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in) {
  MessengerView& v = s.view;
  WatchCommunity(s, c, s.communityConfig);
  // Last frame's rows lend their storage to this frame's.
  s.spareRows.swap(v.members);
  v.members.clear();
  s.communityRows.clear();
  if (!v.open) {
    v.statusMenuOpen = false;
    return;
  }
  const Snapshot& snap = CommunitySnapshotOf(c);
  RowTexts texts;
  CollectPlayersInView(snap, texts.inView);
  const std::string own = OwnRawName(snap);
  v.ownName = r6m::DecodeCp1252(own);
  v.inGuild = CommunityInGuild(snap);
  v.guildName = v.inGuild ? r6m::DecodeCp1252(snap.guild.name) : std::u32string();
  v.status = s.communityStatus;
  v.statusMessage = s.communityMessage;
  v.hasRequests = !s.friendRequests.empty();
  // The lover.
  v.hasLover = snap.loverKnown && !snap.loverName.empty() && !s.loverDivorced;
  v.loverName = r6m::DecodeCp1252(snap.loverName);
  v.loverOnline = s.loverLoggedIn;
  v.lovePoints = snap.lovePoints;
  v.loverChannel.clear();
  v.loverPlace.clear();
  v.loverNearby = false;
  if (v.hasLover && s.loverLoggedIn) {
    v.loverNearby = PlayerInView(texts, snap.loverName);
    const auto details = snap.friendDetails.find(snap.loverName);
    const auto place = s.guildPlaces.find(snap.loverName);
    // A lover who is also a friend has the place from the friend details; otherwise the last place
    // stored from "community_gloc" serves, if there is one.
    if (details != snap.friendDetails.end()) {
      PlaceTexts(s, in, texts, details->second.channel, details->second.mapIndex,
                 v.loverChannel, v.loverPlace);
    } else if (place != s.guildPlaces.end()) {
      PlaceTexts(s, in, texts, place->second.first, place->second.second, v.loverChannel,
                 v.loverPlace);
    }
  }
  if (v.tab == 1) GuildRows(s, c, in, texts, own);
  if (v.tab == 0) FriendRows(s, c, in, texts);
  const int32_t n = int32_t(v.members.size());
  // Seven rows fit, so 10 rows allow a scroll of 0 to 3 and a list of 7 or fewer stays at 0. This
  // also pulls the scroll back when the list shrinks.
  v.scroll = v.scroll < 0 ? 0 : std::min(v.scroll, std::max(n, 7) - 7);
  v.settings.clear();
  if (v.tab == 2) {
    SettingRows(s, c, in);
  } else {
    // Leaving the settings tab drops unsaved edits; the -1 makes SettingRows copy the server's
    // bits when the tab is shown again.
    s.pendingBlockMode = s.pendingConfig = -1;
    s.settingsDirty = false;
    v.settingsChanged = false;
  }
  // Both flags start false and are set only by a row in the current list, so a selected name that
  // is no longer listed allows neither whisper nor delete.
  v.selectedOnline = v.selectedIsFriend = false;
  for (size_t i = 0; i < s.communityRows.size() && i < v.members.size(); ++i) {
    const auto& [kind, raw] = s.communityRows[i];
    // Requests are never the selection, and the row's kind must fit selectedFriend, so a guild row
    // does not pass for the friend of the same name.
    if (raw != s.selectedName || kind == kRequestRow || (kind == kFriendRow) != s.selectedFriend) {
      continue;
    }
    v.selectedOnline = v.members[i].state != 4;
    v.selectedIsFriend = s.selectedFriend;
  }
}

namespace {

// A repeated request is recorded once but the question is asked again. The name stays in
// friendRequests until one of the answers removes it.
void AskFriendRequest(CommunityState& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                      const std::string& name) {
  auto& requests = s.friendRequests;
  if (std::find(requests.begin(), requests.end(), name) == requests.end()) {
    requests.push_back(name);
  }
  const std::u32string first =
      c.tables ? r6m::GameFormat(c.tables->gameStrings, "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1",
                                 {r6m::DecodeServerText(name)})
               : std::u32string();
  const std::u32string text =
      first + U" " + r6m::GameString(c, "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_2", 0);
  // The answer carries the name as the server sent it; the record outlives the question.
  const std::function<void(const std::string& line)> send = c.send;
  auto answer = [&s, send, name](const char* yesNo) {
    // A name that could break up the command is not sent back, yet it still leaves the pending
    // list below, so the request does not linger.
    if (!SafeCommandName(name)) {
      r6m::LogHidden(false, "friend request: answer not sent for a name with a blank or control byte");
    } else if (send) {
      send(std::string("/messenger_auth ") + yesNo + " " + name);
    }
    auto& pending = s.friendRequests;
    pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
  };
  r6m::Ask(question, c, text, [answer] { answer("y"); }, false, [answer] { answer("n"); });
}

void LoverWord(CommunityState& s, const r6m::WindowContext& c, const std::string& word) {
  static const r6m::NetworkClient::Snapshot kNone;
  const auto& snap = c.snapshot ? *c.snapshot : kNone;
  // Friends are announced by the community window itself.
  if (word == "lover_login" && !s.loverLoggedIn && (s.communityConfig & 4) != 0 &&
      snap.loverKnown && snap.friendsOnline.count(snap.loverName) == 0) {
    r6m::PushNotice(c, r6m::DecodeServerText(snap.loverName) + r6m::AppText(U" se ha conectado."),
                    0xFFC8DC, c.now);
  }
  // Each of the three words sets both flags: "lover_logout" clears both, "lover_divorce" leaves
  // only loverDivorced set, and a later "lover_login" clears it again.
  s.loverLoggedIn = word == "lover_login";
  s.loverDivorced = word == "lover_divorce";
}

}  // namespace

// Reads the arguments from the stream in the order the server wrote them, so the reads within a
// branch cannot be swapped.
void CommunityCommand(CommunityState& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                      const std::string& word, std::istream& in) {
  if (word == "setblockmode") {
    if (c.settings) in >> c.settings->options.block_mode;
  } else if (word == "community_mine") {
    s.communityStatus = r6m::ReadArg(in, 0);
    std::string rest;
    // The message is the rest of the line, blanks included: "1 back soon" gives status 1 and the
    // message "back soon". With nothing after the status the message becomes empty.
    std::getline(in >> std::ws, rest);
    s.communityMessage = r6m::DecodeServerText(rest);
  } else if (word == "community_blocked") {
    s.blockedNames.insert(r6m::ReadArg<std::string>(in, {}));
  } else if (word == "community_unblocked") {
    s.blockedNames.erase(r6m::ReadArg<std::string>(in, {}));
  } else if (word == "community_settings") {
    in >> s.communityConfig;
  } else if (word == "lover_login" || word == "lover_logout" || word == "lover_divorce") {
    LoverWord(s, c, word);
  } else if (word == "community_gloc") {
    const std::string name = r6m::ReadArg<std::string>(in, {});
    const int32_t channel = r6m::ReadArg(in, 0);
    const int64_t map = r6m::ReadArg<int64_t>(in, 0);
    // Keyed by the raw name so that GuildRows and the lover's lookup find it; a newer place
    // replaces the older one.
    s.guildPlaces[name] = {channel, static_cast<int32_t>(map)};
  } else if (word == "messenger_auth") {
    AskFriendRequest(s, question, c, r6m::ReadArg<std::string>(in, {}));
  }
}

}  // namespace r6app
