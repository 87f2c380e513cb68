// The router's social words: party and friend requests asked as questions,
// the block mode, and the community window's share (own status, blocked
// names, settings, the lover's log-in, guild members' places).
#include <algorithm>
#include <string>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/hud/question_box.h"
#include "app/world/skill_use.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

// Turns the server's social words into questions for the player, chat commands back to the server
// and changes to the social record. SocialCommand picks the branch; requests go through Ask with
// one callback per answer, and these run later, when the command line and its stream are gone. So
// the callbacks carry their own copy of the id or name, while they hold the application by
// reference and rely on it still being there.
void AskPartyRequest(Application& a, uint32_t vid) {
  const r6m::WindowContext c = a.Context(kViewHud, a.clock());
  // The asker's name when in view (the last of several with the id).
  const r6net::Entity* asker = LastEntity(a.snapshot.entities, vid);
  // If the asker is not in view the name is empty and the question shows the game's text alone.
  const std::u32string text = r6m::DecodeServerText(asker ? asker->name : std::string()) +
                              r6m::GameString(c, "PARTY_DO_YOU_ACCEPT", 0);
  // The id goes back unchanged: accepting vid 1234 sends "/party_request_accept 1234".
  const std::string id = std::to_string(vid);
  Ask(a.hudState.question, c, text,
      [&a, id] { a.network.Chat("/party_request_accept " + id, 0); }, false,
      [&a, id] { a.network.Chat("/party_request_deny " + id, 0); });
}

void AskFriendRequest(Application& a, const std::string& name) {
  auto& requests = a.social.friendRequests;
  // A repeated request keeps a single entry in the list, but the question is asked again.
  if (std::find(requests.begin(), requests.end(), name) == requests.end()) {
    requests.push_back(name);
  }
  const r6m::WindowContext c = a.Context(kViewHud, a.clock());
  const std::u32string text =
      r6m::GameFormat(a.tables.gameStrings, "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1",
                      {r6m::DecodeServerText(name)}) +
      U" " + r6m::GameString(c, "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_2", 0);
  // The answer carries the name as the server sent it.
  auto answer = [&a, name](const char* yesNo) {
    // Accepting "Ana" sends "/messenger_auth y Ana"; refusing sends n in place of y. Either way
    // the request leaves the pending list.
    a.network.Chat(std::string("/messenger_auth ") + yesNo + " " + name, 0);
    auto& pending = a.social.friendRequests;
    pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
  };
  Ask(a.hudState.question, c, text, [answer] { answer("y"); }, false,
      [answer] { answer("n"); });
}

void LoverWord(Application& a, const std::string& word) {
  r6m::SocialState& s = a.social;
  const auto& snap = a.snapshot;
  // Friends are announced by the community window itself.
  if (word == "lover_login" && !s.loverLoggedIn && (s.communityConfig & 4) != 0 &&
      snap.loverKnown && snap.friendsOnline.count(snap.loverName) == 0) {
    const r6m::WindowContext c = a.Context(kViewHud, a.clock());
    r6m::PushNotice(c, r6m::DecodeServerText(snap.loverName) + r6m::AppText(U" se ha conectado."),
                    0xFFC8DC, c.now);
  }
  // Set only after the notice check, which needs the old value: a second "lover_login" in a row is
  // then not announced. Logging out and divorce both clear it.
  s.loverLoggedIn = word == "lover_login";
  // True only after "lover_divorce"; a later log-in or log-out resets it.
  s.loverDivorced = word == "lover_divorce";
}

}  // namespace

bool SocialCommand(Application& a, const std::string& word, std::istream& in) {
  r6m::SocialState& s = a.social;
  if (word == "PartyRequest") {
    AskPartyRequest(a, ReadArg<uint32_t>(in, 0));
  } else if (word == "PartyRequestDenied") {
    const r6m::WindowContext c = a.Context(kViewHud, a.clock());
    // A plain message with nothing to answer, hence no callbacks.
    Ask(a.hudState.question, c, r6m::GameString(c, "PARTY_REQUEST_DENIED", 0), nullptr, true,
        nullptr);
  } else if (word == "setblockmode") {
    in >> a.settings.options.block_mode;
  } else if (word == "community_mine") {
    s.communityStatus = ReadArg(in, 0);
    std::string rest;
    // The message may hold spaces, so the rest of the line is taken after skipping the blanks
    // before it. With nothing left it is empty and clears the old message.
    std::getline(in >> std::ws, rest);
    s.communityMessage = r6m::DecodeServerText(rest);
  } else if (word == "community_blocked") {
    s.blockedNames.insert(ReadArg<std::string>(in, {}));
  } else if (word == "community_unblocked") {
    s.blockedNames.erase(ReadArg<std::string>(in, {}));
  } else if (word == "community_settings") {
    in >> s.communityConfig;
  } else if (word == "lover_login" || word == "lover_logout" || word == "lover_divorce") {
    LoverWord(a, word);
  } else if (word == "community_gloc") {
    const std::string name = ReadArg<std::string>(in, {});
    const int32_t channel = ReadArg(in, 0);
    // Read as 64 bits and then cut to 32: a map number above the signed range would fail a 32-bit
    // read, while this keeps its low bits, so 4294967297 becomes 1.
    const int64_t map = ReadArg<int64_t>(in, 0);
    s.guildPlaces[name] = {channel, static_cast<int32_t>(map)};
  } else if (word == "messenger_auth") {
    AskFriendRequest(a, ReadArg<std::string>(in, {}));
  }
  // Unknown words also end here with true and change nothing.
  return true;
}

}  // namespace r6app
