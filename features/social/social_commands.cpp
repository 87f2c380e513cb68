// The social windows' server words, on the social record.
#include "features/social/social_commands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/files/settings.h"
#include "app/hud/command_args.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/world/skill_use.h"
#include "base/log.h"
#include "features/social/command_names.h"
#include "features/social/social_state.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

using Send = std::function<void(const std::string& line)>;

// The request names the asker only by id. The name is looked up for the question's text, while the
// answer sends the id back, so an asker out of view can still be answered.
void AskPartyRequest(r6m::HudState& hud, const r6m::WindowContext& c, uint32_t vid) {
  // The asker's name when in view (the last of several with the id).
  const r6net::Entity* asker = c.snapshot ? LastEntity(c.snapshot->entities, vid) : nullptr;
  const std::u32string text = r6m::DecodeServerText(asker ? asker->name : std::string()) +
                              r6m::GameString(c, "PARTY_DO_YOU_ACCEPT", 0);
  // Text and sender are captured by value, because the answer comes after this call has returned
  // and the window context may be gone.
  const std::string id = std::to_string(vid);
  const Send send = c.send;
  r6m::Ask(hud.question, c, text,
      [send, id] {
        if (send) send("/party_request_accept " + id);
      },
      false,
      [send, id] {
        if (send) send("/party_request_deny " + id);
      });
}

void AskFriendRequest(r6app::SocialState& social, r6m::HudState& hud, const r6m::WindowContext& c,
                      const std::string& name) {
  auto& requests = social.friendRequests;
  // A repeated request keeps one entry in the list, though the question is asked again each time.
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
  const Send send = c.send;
  // Shared by both buttons, with "y" or "n" as the only difference. The request leaves the pending
  // list even when nothing could be sent, so an unanswerable name does not stay there.
  auto answer = [&social, send, name](const char* yesNo) {
    // The name becomes part of a space-separated command line, where a blank or control byte would
    // change how the line is read.
    if (!SafeCommandName(name)) {
      r6m::LogHidden(false, "friend request: answer not sent for a name with a blank or control byte");
    } else if (send) {
      send(std::string("/messenger_auth ") + yesNo + " " + name);
    }
    auto& pending = social.friendRequests;
    pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
  };
  r6m::Ask(hud.question, c, text, [answer] { answer("y"); }, false, [answer] { answer("n"); });
}

void LoverWord(r6app::SocialState& s, const r6m::WindowContext& c, const std::string& word) {
  // An empty snapshot stands in when there is none, so the conditions below need no null checks;
  // no notice appears unless its loverKnown is set.
  static const r6m::NetworkClient::Snapshot kNone;
  const auto& snap = c.snapshot ? *c.snapshot : kNone;
  // Friends are announced by the community window itself.
  if (word == "lover_login" && !s.loverLoggedIn && (s.communityConfig & 4) != 0 &&
      snap.loverKnown && snap.friendsOnline.count(snap.loverName) == 0) {
    r6m::PushNotice(c, r6m::DecodeServerText(snap.loverName) + r6m::AppText(U" se ha conectado."),
                    0xFFC8DC, c.now);
  }
  // Updated after the notice test, which needs the previous state: a second login word in a row
  // gives no second notice. A login or logout also clears the divorced flag.
  s.loverLoggedIn = word == "lover_login";
  s.loverDivorced = word == "lover_divorce";
}

}  // namespace

// Reads the arguments from `in` in the order the server wrote them, so the reads within a branch
// must not be swapped. An unknown word changes nothing.
void SocialCommand(r6app::SocialState& s, r6m::HudState& hud, const r6m::WindowContext& c,
                   const std::string& word, std::istream& in) {
  if (word == "PartyRequest") {
    AskPartyRequest(hud, c, r6m::ReadArg<uint32_t>(in, 0));
  } else if (word == "PartyRequestDenied") {
    // Only a message: there is nothing to answer, so both callbacks are null and the flag that is
    // false for the yes/no questions is true.
    r6m::Ask(hud.question, c, r6m::GameString(c, "PARTY_REQUEST_DENIED", 0), nullptr, true,
        nullptr);
  } else if (word == "setblockmode") {
    if (c.settings) in >> c.settings->options.block_mode;
  } else if (word == "community_mine") {
    s.communityStatus = r6m::ReadArg(in, 0);
    std::string rest;
    // The rest of the line is taken whole because the message may contain blanks; only leading
    // ones are skipped. With no text left the stored message becomes empty.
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
    // A later word for the same name replaces its place, so the map holds the latest channel and
    // map number per name.
    s.guildPlaces[name] = {channel, static_cast<int32_t>(map)};
  } else if (word == "messenger_auth") {
    AskFriendRequest(s, hud, c, r6m::ReadArg<std::string>(in, {}));
  }
}

}  // namespace r6app
