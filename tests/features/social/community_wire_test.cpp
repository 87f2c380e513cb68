// The community window's requests through the real network client to a
// scripted game server: the server's friend request and block words come in
// as command lines, the window's presses go out as slash commands and typed
// requests, and a name that would reshape a command goes nowhere.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "features/social/social_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"

namespace {

// The rig supplies the hud, the shaders and Context(); the test adds a real client and a scripted
// server itself, so a press is judged by the packets that reach the server.
class CommunityWire : public r6test::WindowRig {};

TEST_F(CommunityWire, RequestsBlocksAndAddFriendGoThroughTheClient) {
  Create(720);
  r6test::ClientRig net;
  r6test::InGame game(net);
  net.Start(net.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << net.snap.status;
  r6net::Profile profile;
  std::string error;
  ASSERT_TRUE(profile.Parse(net.gen->Text(), error)) << error;
  game.line.Do([&](r6test::ServerLink& l) {
    for (const char* words : {"messenger_auth Ana", "messenger_auth Mal\x01o", "community_blocked Cid"}) {
      // The +1 copies the terminating NUL as well, so each command travels as a C string. In
      // "Mal\x01o" the hex escape ends at 'o', which is no hex digit; a letter from a to f there
      // would be swallowed into it.
      std::vector<uint8_t> bytes(words, words + std::string(words).size() + 1);
      l.Send("HEADER_GC_CHAT", {{"type", profile.Const("CHAT_TYPE_COMMAND", -1)}, {"dwVID", 0}},
             bytes);
    }
  });
  r6app::SocialState social;
  r6m::HudState h;
  r6app::CommunityInputs in;
  size_t words = 0;
  // Built anew for each call, but it points at the one net.snap, and its send turns a slash line
  // into a type 0 chat on the live client.
  const auto context = [&] {
    r6m::WindowContext c = Context();
    c.snapshot = &net.snap;
    c.network = &net.client;
    c.send = [&net](const std::string& line) { net.client.Chat(line, 0); };
    return c;
  };
  // The counter lives outside the predicate because the three lines may arrive spread over several
  // snapshots. Reading the first word leaves the stream at the name for CommunityCommand.
  ASSERT_TRUE(net.WaitFor([&](const r6m::NetworkClient::Snapshot& snap) {
    for (const std::string& line : snap.commandLines) {
      std::istringstream stream(line);
      std::string word;
      stream >> word;
      r6app::CommunityCommand(social.community, h.question, context(), word, stream);
      ++words;
    }
    return words >= 3;
  }, 10000)) << words;
  // The name with the control byte is still listed; it is stopped at the press, not on arrival.
  EXPECT_EQ(social.community.friendRequests, (std::vector<std::string>{"Ana", "Mal\x01o"}));
  social.community.view.open = true;
  social.community.view.subTab = 2;
  r6app::UpdateMessenger(social.community, context(), in);
  r6app::DrawMessenger(hud, 2, shaders, 1280, 720, social.community.view,
                       social.community.buttons);
  // Both accepted; the name with a control byte goes nowhere.
  ASSERT_EQ(social.community.buttons.rowAccept.size(), 2u);
  // Row 1 goes first. Both presses use the boxes of a single draw, so answering row 0 first could
  // shift the list beneath the second press.
  r6app::PressMessenger(social.community, social.whisper, h.question, h, context(), in,
                        social.community.buttons.rowAccept[1]);
  r6app::PressMessenger(social.community, social.whisper, h.question, h, context(), in,
                        social.community.buttons.rowAccept[0]);
  social.community.view.subTab = 1;
  r6app::UpdateMessenger(social.community, context(), in);
  r6app::DrawMessenger(hud, 2, shaders, 1280, 720, social.community.view,
                       social.community.buttons);
  ASSERT_EQ(social.community.buttons.rowReject.size(), 1u);
  r6app::PressMessenger(social.community, social.whisper, h.question, h, context(), in,
                        social.community.buttons.rowReject[0]);
  r6app::PressMessenger(social.community, social.whisper, h.question, h, context(), in,
                        social.community.buttons.addFriend);
  ASSERT_TRUE(h.textInput.onDone);
  h.textInput.onDone("Dan");
  // The friend request is the last thing sent, so once it has arrived the slash commands sent
  // before it on the same connection are in the list too.
  const auto packets = game.line.PacketsWhen([](const std::vector<r6test::ClientPacket>& got) {
    size_t n = 0;
    for (const auto& p : got) n += p.name == "HEADER_CG_MESSENGER";
    return n >= 1;
  }, 10000);
  std::vector<std::string> chat;
  std::string friendName;
  for (const auto& p : packets) {
    const std::string text = r6test::ChatText(p);
    if (!text.empty() && text[0] == '/') chat.push_back(text);
    if (p.name == "HEADER_CG_MESSENGER" && p.bytes.size() > 2) {
      // The name starts after two leading bytes and ends at the first NUL, which drops any
      // padding.
      friendName = std::string(p.bytes.begin() + 2, p.bytes.end());
      friendName = friendName.substr(0, friendName.find('\0'));
    }
  }
  // Comparing the whole list proves both the order and that no line for the second name was sent.
  EXPECT_EQ(chat, (std::vector<std::string>{"/community_auto 0", "/messenger_auth y Ana",
                                            "/community_block 0 Cid"}));
  EXPECT_EQ(friendName, "Dan");
  net.client.Stop();
}

}  // namespace
