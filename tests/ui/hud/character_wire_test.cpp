// The character window's presses through the real network client to the
// scripted game server: the stat lines of both sheets, a skill raised, and
// the double tap on the summon cell, which goes out without the player, and a
// quest row opening its quest with bit 31 set.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/hud/window_rig.h"
#include "tests/app/world/wire_cases.h"
#include "ui/hud/character.h"

namespace {

using Lines = std::vector<std::string>;

class CharacterRig : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    w.state.skillNumbers = {4, 5};
    w.state.supportNumbers = {122, 131};
    w.buttons.skillPlus.assign(2, r6m::Box{0, 0, 10, 10});
    w.buttons.supportSlots.assign(2, r6m::Box{0, 0, 10, 10});
  }
  virtual r6m::WindowContext Wired() { return Context(); }

  r6m::CharacterWindow w;
};

class CharacterWire : public r6test::WireFixture<CharacterRig> {
 protected:
  r6m::WindowContext Wired() override {
    r6m::WindowContext c = WireFixture::Wired();
    c.send = [this](const std::string& line) { net->client.Chat(line, 0); };
    return c;
  }
  void Press(const r6m::Box& box, double at) { r6m::PressCharacter(w, Wired(), box, at); }
  static std::string Line(const r6test::ClientPacket& p) {
    const std::vector<uint8_t>& b = p.bytes;
    if (p.name == "HEADER_CG_SCRIPT_BUTTON" && b.size() >= 5) {
      return "quest " + std::to_string(r6test::WireLe32(b, 1));
    }
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "skill " + std::to_string(r6test::WireLe32(b, 1)) + " " +
             std::to_string(r6test::WireLe32(b, 5));
    }
    return {};
  }
};

// The client lets six slash lines out in any 1.2 s and holds the rest back in
// order, so the markers would overtake them: the lines are awaited as one list.
TEST_F(CharacterWire, StatsSkillsAndTheSummonReachTheServer) {
  for (const r6m::Box& plus : w.buttons.statPlus) Press(plus, 1);
  Press(w.buttons.conquerorPage, 1);
  for (const r6m::Box& plus : w.buttons.statPlus) Press(plus, 1);
  Press(w.buttons.basePage, 1);
  Press(w.buttons.statPlus[0], 1);
  Press(w.buttons.skillPlus[1], 1);
  // The summon cell, tapped twice within 0.4 s, with no entity of the player.
  Press(w.buttons.supportSlots[1], 2.0);
  Press(w.buttons.supportSlots[1], 2.3);
  EXPECT_EQ(w.view.selectedSkill, 101);

  const Lines want{"chat /stat ht",
                   "chat /stat iq",
                   "chat /stat st",
                   "chat /stat dx",
                   "chat /conqueror_stat brv_str",
                   "chat /conqueror_stat brv_hp",
                   "chat /conqueror_stat brv_move",
                   "chat /conqueror_stat brv_inmune",
                   "chat /stat ht",
                   "chat /skillup 5"};
  Lines chats, skills;
  const auto read = [&](const std::vector<r6test::ClientPacket>& packets) {
    chats.clear();
    skills.clear();
    for (const r6test::ClientPacket& p : packets) {
      if (p.name == "HEADER_CG_CHAT" && p.bytes.size() >= 5) {
        chats.push_back("chat " + std::string(p.bytes.begin() + 4, p.bytes.end() - 1));
      } else if (std::string line = Line(p); !line.empty()) {
        skills.push_back(line);
      }
    }
    return chats.size() >= want.size() && !skills.empty();
  };
  read(game->line.PacketsWhen(read, 20000));
  EXPECT_EQ(chats, want);
  EXPECT_EQ(skills, Lines{"skill 131 0"});
}

// A quest row pressed: the quest goes out by its index with bit 31 set; a
// header goes nowhere.
TEST_F(CharacterWire, AQuestRowOpensItsQuestOnTheServer) {
  r6m::CharacterView::Quest quest;
  quest.index = 12;
  w.view.quests = {quest};
  w.view.questRows = {{true, 5, -1, 1, true, true}, {false, 5, 0, 0, false, false}};
  w.buttons.questRows.assign(2, r6m::Box{0, 0, 10, 10});
  w.buttons.questRowIndex = {0, 1};
  r6m::PressQuestRow(w, Wired(), 0);
  r6m::PressQuestRow(w, Wired(), 1);
  Lines quests;
  const auto read = [&](const std::vector<r6test::ClientPacket>& packets) {
    quests.clear();
    for (const r6test::ClientPacket& p : packets) {
      if (std::string line = Line(p); line.rfind("quest ", 0) == 0) quests.push_back(line);
    }
    return !quests.empty();
  };
  read(game->line.PacketsWhen(read, 20000));
  EXPECT_EQ(quests, Lines{"quest 2147483660"});
}

}  // namespace
