// The quest dialog through the real network client and a scripted game
// server: scripts arrive as the server's packets, and answers, the main
// button, item choices and typed texts reach the server as their packets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/quests/quest_dialog.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/item_table.h"

namespace quest_dialog_wire_test {

class QuestDialogWire : public r6test::WindowRig {};

std::string QuestWireEvent(const r6test::ClientPacket& p) {
  const std::vector<uint8_t>& b = p.bytes;
  if (p.name == "HEADER_CG_SCRIPT_ANSWER" && b.size() >= 2) return "answer " + std::to_string(b[1]);
  if (p.name == "HEADER_CG_SCRIPT_SELECT_ITEM" && b.size() >= 5) {
    return "select " + std::to_string(uint32_t(b[1]) | uint32_t(b[2]) << 8 |
                                      uint32_t(b[3]) << 16 | uint32_t(b[4]) << 24);
  }
  if (p.name == "HEADER_CG_QUEST_INPUT_STRING" && b.size() >= 2) {
    std::string text;
    for (size_t i = 1; i < b.size() && b[i] != 0; ++i) text += char(b[i]);
    return "input " + text;
  }
  return {};
}

TEST_F(QuestDialogWire, ScriptsInAndAnswersOut) {
  Create(720);
  r6test::ClientRig net;
  r6test::InGame game(net);
  net.Start(net.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << net.snap.status;
  r6m::NetworkClient::Snapshot snap = net.snap;
  snap.mainVid = 500;
  r6app::QuestDialogState d;
  d.lettersVid = 500;
  r6m::TextInput textInput;
  r6m::InputDone typed;
  std::map<uint32_t, r6m::ItemInfo> items;
  for (uint32_t v : {28299u, 28300u, 29000u}) items[v].type = "ITEM_SARNU";
  r6app::QuestDialogInputs in;
  in.itemName = [](uint32_t v) { return U"stone" + r6m::DecimalText(v); };
  in.findItem = [&](uint32_t v) -> const r6m::ItemInfo* {
    const auto it = items.find(v);
    return it == items.end() ? nullptr : &it->second;
  };
  in.textInput = &textInput;
  in.openInput = [&](const std::u32string&, r6m::InputDone done) {
    typed = std::move(done);
    textInput.view.open = true;
  };
  const auto context = [&] {
    r6m::WindowContext c = Context();
    c.snapshot = &snap;
    c.network = &net.client;
    return c;
  };
  // The server's scripts, gathered over as many snapshots as they take, then
  // one frame with all of them.
  const auto page = [&](std::vector<std::pair<int, std::string>> scripts) {
    game.line.Do([scripts](r6test::ServerLink& link) {
      for (const auto& [skin, text] : scripts) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        link.Send("HEADER_GC_SCRIPT", {{"skin", skin}, {"src_size", int64_t(bytes.size())}}, bytes);
      }
    });
    std::vector<r6net::ScriptMessage> got;
    ASSERT_TRUE(net.WaitFor([&](const r6m::NetworkClient::Snapshot& s) {
      got.insert(got.end(), s.scriptMessages.begin(), s.scriptMessages.end());
      return got.size() >= scripts.size();
    }));
    snap.scriptMessages = got;
    r6app::UpdateQuests(d, context(), in, 1e3f);
    snap.scriptMessages.clear();
    r6app::DrawQuestDialog(hud, 2, shaders, 1280, 720, d.view, d.buttons);
  };
  const auto press = [&](const r6m::Box& box) { r6app::PressQuest(d, context(), in, box); };

  // Two scripts in one frame: the letters' and the page's.
  page({{0, "[QUESTBUTTON idx;7|name;A]"}, {1, "\xBFVienes?[QUESTION 1;No|2;S\xED]"}});
  ASSERT_EQ(d.letters.size(), 1u);
  EXPECT_EQ(d.letters[0].quest, 7u);
  ASSERT_EQ(d.buttons.answerBoxes.size(), 2u);
  EXPECT_EQ(d.view.answers[1], U"S\u00ED");
  press(d.buttons.answerBoxes[1]);
  EXPECT_FALSE(d.player.open);
  page({{1, "Sigue[NEXT]"}});
  press(d.buttons.button);
  page({{1, "Espera[CONFIRM_WAIT timeout;10]"}});
  press(d.buttons.button);
  page({{1, "Hecho[DONE]"}});
  press(d.buttons.button);  // nothing to send
  // Item choice: CANCEL sends cell 0, a stone its cell.
  auto& window = snap.specialStorages[8];
  window[2].vnum = 28299;
  window[4].vnum = 28300;
  window[6].vnum = 29000;
  window[6].count = 5;
  page({{1, "[SELECT_ITEM]"}});
  ASSERT_EQ(d.view.answers.size(), 3u);
  EXPECT_EQ(d.view.answers[1], U"stone29000 x5");
  press(d.buttons.answerBoxes[2]);
  page({{1, "[SELECT_ITEM]"}});
  press(d.buttons.answerBoxes[1]);
  // Typed text: the dialog's callback sends it; the main button without the
  // dialog sends an empty one.
  page({{1, "\xBFNombre?[INPUT]"}});
  ASSERT_TRUE(typed);
  typed("hola");
  page({{1, "[INPUT]"}});
  textInput.view.open = false;
  press(d.buttons.button);
  const auto packets = game.line.PacketsWhen([](const std::vector<r6test::ClientPacket>& got) {
    size_t n = 0;
    for (const auto& p : got) n += !QuestWireEvent(p).empty();
    return n >= 7;
  }, 10000);
  std::vector<std::string> seen;
  for (const auto& p : packets) {
    if (std::string e = QuestWireEvent(p); !e.empty()) seen.push_back(e);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"answer 1", "answer 254", "answer 254", "select 0",
                                            "select 6", "input hola", "input "}));
  net.client.Stop();
}

}  // namespace quest_dialog_wire_test
