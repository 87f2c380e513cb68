// Received chat lines through the real network client from a scripted game
// server: each channel's line, a notice and a line with an item link arrive
// as history records with their colours and payloads.
#include <gtest/gtest.h>

#include <memory>

#include "features/social/chat_links.h"
#include "features/social/chat_receiving.h"
#include "tests/net/client/client_rig.h"

namespace {

// Six scripted lines go out over the game connection, and each snapshot the client yields is fed
// to UpdateChat until the log holds six records. The records must match in order, since they are
// compared by index.
TEST(ChatWire, LinesOfEachChannelArriveAsRecords) {
  r6test::ClientRig net;
  r6test::InGame game(net);
  net.Start(net.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << net.snap.status;
  const std::string link = " |cffffc700|Hitem:13:1:0:0:1c|h[Espada]|h|r";
  const std::vector<std::pair<std::string, std::string>> sent = {
      {"INFO", "Info"},           {"NOTICE", "|cffff0000Aviso|r"}, {"PARTY", "Ana : grupo"},
      {"GUILD", "Bo : mira" + link}, {"SHOUT", "Cid : grito"},    {"BIG_NOTICE", "Grande"}};
  // The profile turns a channel's name into its number: "PARTY" is looked up as CHAT_TYPE_PARTY,
  // with -1 as the fallback. Client and server have to agree on these numbers, so both sides use
  // the same generated text.
  r6net::Profile profile;
  std::string error;
  ASSERT_TRUE(profile.Parse(net.gen->Text(), error)) << error;
  game.line.Do([&](r6test::ServerLink& l) {
    for (const auto& [type, text] : sent) {
      std::vector<uint8_t> bytes(text.begin(), text.end());
      // The text goes out with a closing zero byte, after the packet's named fields.
      bytes.push_back(0);
      l.Send("HEADER_GC_CHAT", {{"type", profile.Const("CHAT_TYPE_" + type, -1)}, {"dwVID", 0}},
             bytes);
    }
  });
  r6m::ChatLog log;
  r6app::Bubbles bubbles;
  std::vector<r6m::ChatText> shown;
  r6app::ChatReceiving s;
  r6app::ChatIntake in;
  in.types = r6app::ChatTypesOf(profile);
  in.log = &log;
  in.bubbles = &bubbles;
  in.shownChatLines = &shown;
  // Each line reaches one snapshot: every snapshot read is taken in.
  ASSERT_TRUE(net.WaitFor([&](const r6m::NetworkClient::Snapshot& snap) {
    // The snapshot belongs to the wait, so the pointers are set afresh on every call.
    in.lines = &snap.chatLines;
    in.entities = &snap.entities;
    r6app::UpdateChat(s, in, 1);
    return log.records.size() >= sent.size();
  }, 10000)) << log.records.size();
  struct Want {
    std::u32string text;
    uint32_t colour;
  };
  // Markup is taken out of the stored text: the notice keeps its channel's colour and not the red
  // of its |c code, and the link shrinks to its label between two marker characters.
  const std::vector<Want> want = {
      {U"Info", 0xFFC8C8},        {U"Aviso", 0xFFE6BA},
      {U"Ana : grupo", 0x00FFE4}, {std::u32string(U"Bo : mira ") + r6app::kLinkStart + U"[Espada]" +
                                       r6app::kLinkEnd, 0xFDFF7C},
      {U"Cid : grito", 0xA7FFD4}, {U"Grande", 0xFFE6BA}};
  ASSERT_EQ(log.records.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(log.records[i].text, want[i].text) << i;
    EXPECT_EQ(log.records[i].colour, want[i].colour) << i;
  }
  // Record 3 is the guild line. Its payload is what stands between |H and |h.
  EXPECT_EQ(log.records[3].links, std::vector<std::string>{"item:13:1:0:0:1c"});
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices[0].second, U"Aviso");
  ASSERT_EQ(s.bigNotices.size(), 1u);
  net.client.Stop();
}

}  // namespace
