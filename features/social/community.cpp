#include "features/social/community.h"

#include "app/hud/auto_hunt_view.h"
#include "app/hud/window_context.h"
#include "base/local_file.h"
#include "base/log.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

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
    for (const auto& row : rows) out.push_back({row.label, row.hint ? row.hint : U"", row.bit});
    return out;
  }();
  return kSwitches;
}

std::u32string CommunityFormat(const std::u32string& pattern, const std::u32string& text) {
  size_t at = pattern.find(U"%d");
  if (at == std::u32string::npos) at = pattern.find(U"%s");
  if (at == std::u32string::npos) return pattern;
  std::u32string out = pattern;
  out.replace(at, 2, text);
  return out;
}

std::string CommunityFavoritesPath(const std::string& settingsPath) {
  const size_t slash = settingsPath.find_last_of("/\\");
  if (slash == std::string::npos) return kCommunityFavoritesFile;
  return settingsPath.substr(0, slash + 1) + kCommunityFavoritesFile;
}

std::set<std::string> ParseFavorites(const std::string& bytes) {
  std::set<std::string> names;
  size_t i = 0;
  while (i < bytes.size()) {
    // A piece ends after a line feed or when it holds the most bytes.
    size_t end = i;
    while (end < bytes.size() && end - i < kFavoritePiece) {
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

void UpdateMessenger(CommunityState& s, const r6m::WindowContext& c, int32_t config) {
  static const r6m::NetworkClient::Snapshot kNone;
  const auto& snap = c.snapshot ? *c.snapshot : kNone;
  if (snap.mainVid == 0) {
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
  for (const auto& [name, online] : snap.friendsOnline) {
    const auto seen = s.friendsSeen.find(name);
    if (seen != s.friendsSeen.end() && !seen->second && online && (config & 4) != 0) {
      announce(name, 0xFFD278);
    }
    s.friendsSeen[name] = online;
  }
  for (const auto& [id, member] : snap.guildMembers) {
    const auto seen = s.guildSeen.find(id);
    if (seen != s.guildSeen.end() && !seen->second && member.online && (config & 8) != 0 &&
        s.friendsSeen.count(member.name) == 0) {
      announce(member.name, 0xB8D8FF);
    }
    s.guildSeen[id] = member.online;
  }
}

}  // namespace r6app
