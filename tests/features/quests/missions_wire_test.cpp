// The mission book through the real network client at the scripted game
// server: the server's mission words build the records and open the
// window, which asks for the list; the reward and abandon buttons send
// their commands only after Yes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "features/quests/missions.h"
#include "tests/app/hud/window_wire.h"

namespace missions_wire_test {

class MissionsWire : public r6test::WindowWire {
 protected:
  // The server's command lines as the client hands them to the router.
  std::vector<std::string> ServerLines(const std::vector<std::string>& lines) {
    game->line.Do([lines](r6test::ServerLink& link) {
      const int command = link.profile.Const("CHAT_TYPE_COMMAND");
      for (const std::string& text : lines) {
        std::vector<uint8_t> tail(text.begin(), text.end());
        tail.push_back(0);
        link.Send("HEADER_GC_CHAT", {{"type", command}, {"dwVID", 0}}, tail);
      }
    });
    std::vector<std::string> got;
    EXPECT_TRUE(net->WaitFor([&](const r6m::NetworkClient::Snapshot& s) {
      got.insert(got.end(), s.commandLines.begin(), s.commandLines.end());
      return got.size() >= lines.size();
    }));
    return got;
  }
  void Take(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string word;
      in >> word;
      EXPECT_TRUE(r6app::MissionCommand(m, Wired(), word, in)) << line;
    }
  }
  // The drawing's boxes for rows of missions `first` on.
  void Drawn(int32_t first, size_t rows) {
    r6app::MissionsButtons& b = m.buttons;
    b = {};
    b.window = {0, 0, 500, 400};
    b.firstRow = first;
    b.rewardButtons.assign(rows, r6m::Box{200, 50, 90, 25});
    b.abandonButtons.assign(rows, r6m::Box{200, 80, 90, 25});
  }
  void Press(const r6m::Box& box) { r6app::PressMissions(m, question, Wired(), box); }
  void Answer(bool yes) {
    ASSERT_TRUE(question.view.open);
    r6m::PressQuestion(question, Wired(), yes ? question.buttons.yes : question.buttons.no);
  }

  r6app::MissionsWindow m;
  r6m::QuestionBox question;
};

TEST_F(MissionsWire, ServerWordsOpenTheBookAndItsButtonsAskFirst) {
  // A running mission with a day and an hour left, a completed one.
  const std::vector<std::string> lines = ServerLines(
      {"ClearBookMission",
       "UpdateMissionInfo 11#50001#0#101#5#3#10#90061#x##0#0#0#0#0#1#27001#2",
       "UpdateMissionInfo 12#50002#1#0#5#10#10#600#x#14:05:09-03/00/2024#1000#1000#0#0#0#0"});
  ASSERT_EQ(lines.size(), 3u);
  Take(lines);
  ASSERT_EQ(m.records.size(), 2u);
  EXPECT_TRUE(m.view.open) << "the first new mission opens the window";
  EndCase();

  Drawn(0, 2);
  Press(m.buttons.rewardButtons[0]);  // running: only the click
  EXPECT_FALSE(question.view.open);
  EndCase();
  Press(m.buttons.rewardButtons[1]);
  Answer(true);
  EndCase();
  Press(m.buttons.rewardButtons[1]);
  Answer(false);
  EndCase();
  Press(m.buttons.abandonButtons[0]);
  Answer(true);
  EndCase();
  // The server's answer marks the reward collected: the button asks no more.
  Take(ServerLines({"RewardMissionData 12 1"}));
  EXPECT_TRUE(m.records[1].collected);
  Press(m.buttons.rewardButtons[1]);
  EXPECT_FALSE(question.view.open);
  EndCase();

  const std::vector<r6test::WireLines> cases =
      r6test::WireCases(*game, 6, [](const r6test::ClientPacket&) { return std::string(); }, true);
  EXPECT_EQ(cases[0], (r6test::WireLines{"chat /mission_books load"}));
  EXPECT_EQ(cases[1], r6test::WireLines{});
  EXPECT_EQ(cases[2], (r6test::WireLines{"chat /mission_books reward 12"}));
  EXPECT_EQ(cases[3], r6test::WireLines{});
  EXPECT_EQ(cases[4], (r6test::WireLines{"chat /mission_books delete 11"}));
  EXPECT_EQ(cases[5], r6test::WireLines{});
}

}  // namespace missions_wire_test
