// The target board's presses through the real network client to a scripted
// game server: what arrives, case by case, for the details, the player menu,
// the party entries and the horse ride; and the drop records the server sends
// for this target and others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/world/wire_cases.h"
#include "tests/ui/hud/target_board_rig.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kWireTarget = 7;

class TargetWire : public r6test::WireFixture<r6test::TargetBoardRig> {
 protected:
  r6m::WindowContext Wired() override {
    r6m::WindowContext c = WireFixture::Wired();
    c.send = [this](const std::string& line) { net->client.Chat(line, 0); };
    return c;
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const std::vector<uint8_t>& b = p.bytes;
    const auto n = [](auto v) { return std::to_string(v); };
    const auto last = [&] { return n(r6test::WireLe32(b, b.size() - 4)); };
    if (b.size() < 5) return {};
    if (p.name == "HEADER_CG_TARGET_INFO_LOAD") return "info " + n(r6test::WireLe32(b, 1));
    if (p.name == "HEADER_CG_PARTY_INVITE") return "party invite " + n(r6test::WireLe32(b, 1));
    if (p.name == "HEADER_CG_PARTY_REMOVE") return "party remove " + n(r6test::WireLe32(b, 1));
    if (p.name == "HEADER_CG_EXCHANGE" && b.size() >= 6) {
      return "exchange " + n(b[1]) + " " + n(r6test::WireLe32(b, 2));
    }
    if (p.name == "HEADER_CG_MESSENGER") return "messenger " + n(b[1]) + " " + last();
    if (p.name == "HEADER_CG_GUILD") return "guild " + last();
    if (p.name == "HEADER_CG_MOVE") return "move " + n(b[1]);
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "skill " + n(r6test::WireLe32(b, 1)) + " " + n(r6test::WireLe32(b, 5));
    }
    return {};
  }
  std::vector<Lines> Cases(size_t count) { return r6test::WireCases(*game, count, &Line, true); }
  // Presses the menu button of `key` on a fresh board.
  void PressKey(const std::string& key) {
    Update();
    for (size_t i = 0; i < board.keys.size(); ++i) {
      if (board.keys[i] != key) continue;
      board.buttons.actions.resize(board.keys.size());
      return Press(board.buttons.actions[i]);
    }
    ADD_FAILURE() << key << " is not on the menu";
  }
};

TEST_F(TargetWire, PressesReachTheServerInTheirOrder) {
  // The details of a monster ask for the target's information once.
  Put(kWireTarget, 0, "mob", 1, 80);
  w.targetVid = kWireTarget;
  Update();
  Press(board.buttons.details);
  Press(board.buttons.details);  // closing asks nothing
  EndCase();

  // A stranger of the own empire, the player's guild grade may add members.
  snapshot.entities.resize(1);
  Put(kWireTarget, 6, "Otro", 1, 80);
  Self().guild = 5;
  snapshot.guild.loaded = true;
  snapshot.guild.grades[1].auth = 1;
  snapshot.guildMembers[10] = {"Yo", 1};
  for (const char* key : {"TARGET_BUTTON_FIGHT", "TARGET_BUTTON_EMOTION_ALLOW",
                          "TARGET_BUTTON_FRIEND", "TARGET_BUTTON_EXCHANGE",
                          "TARGET_BUTTON_INVITE_PARTY", "TARGET_BUTTON_INVITE_GUILD"}) {
    PressKey(key);
    EndCase();
  }
  // A duel offered: accept; one sought for revenge: avenge.
  snapshot.pvp[kWireTarget].state = 1;
  PressKey("TARGET_BUTTON_ACCEPT_FIGHT");
  snapshot.pvp[kWireTarget].state = 3;
  PressKey("TARGET_BUTTON_AVENGE");
  snapshot.pvp.clear();
  EndCase();

  // The party: the leader excludes the target; a member leaves a led party.
  Member(1, 100, true);
  Member(kWireTarget, 101, false);
  PressKey("TARGET_BUTTON_EXCLUDE");
  EndCase();
  snapshot.party.clear();
  Member(1, 100, false);
  Member(kWireTarget, 101, true);
  PressKey("TARGET_BUTTON_LEAVE_PARTY");
  EndCase();

  // Riding while mounted with a riding skill playing: the stop, the skill
  // switched off once, then the command; the target is dropped.
  snapshot.entities.resize(1);
  Self().mount = 20030;
  Put(kWireTarget, 1, "Yo's horse").race = 20101;
  w.targetVid = kWireTarget;
  w.moving = true;
  w.swing.swinging = true;
  w.swing.swingSkill = 137;
  w.swing.swingTarget = 0;
  PressKey("HORSE_RIDE");
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_FALSE(w.moving);
  w.targetVid = kWireTarget;
  PressKey("HORSE_RIDE");  // the skill is off already
  EndCase();

  const auto cases = Cases(11);
  ASSERT_EQ(cases.size(), 11u);
  EXPECT_EQ(cases[0], Lines{"info 7"});
  EXPECT_EQ(cases[1], Lines{"chat /pvp 7"});
  EXPECT_EQ(cases[2], Lines{"chat /emotion_allow 7"});
  EXPECT_EQ(cases[3], Lines{"messenger 0 7"});
  EXPECT_EQ(cases[4], Lines{"exchange 0 7"});
  EXPECT_EQ(cases[5], Lines{"party invite 7"});
  EXPECT_EQ(cases[6], Lines{"guild 7"});
  EXPECT_EQ(cases[7], (Lines{"chat /pvp 7", "chat /pvp 7"}));
  EXPECT_EQ(cases[8], Lines{"party remove 101"});
  EXPECT_EQ(cases[9], Lines{"party remove 100"});
  EXPECT_EQ(cases[10], (Lines{"move 0", "skill 137 0", "chat /user_horse_ride", "move 0",
                              "chat /user_horse_ride"}));
}

// Drop records of this target, of another entity and of another race come
// through the real network client; only the target's show, one cell for the
// same item in the same count.
TEST_F(TargetWire, OnlyTheTargetsDropRecordsShow) {
  // Vid, race, item and count, as the server's target-information packet carries them.
  const uint32_t records[][4] = {{7, 150, 27001, 3}, {8, 150, 27002, 1}, {7, 151, 27003, 1},
                                 {7, 150, 27001, 3}, {7, 150, 27004, 2}};
  for (const auto& record : records) {
    std::vector<uint8_t> drop;
    for (uint32_t f : record) {
      for (int shift = 0; shift < 32; shift += 8) drop.push_back(uint8_t(f >> shift));
    }
    game->line.Do([drop](r6test::ServerLink& link) {
      EXPECT_TRUE(link.Send("HEADER_GC_TARGET_INFO", {{"drops", drop}}));
    });
  }
  ASSERT_TRUE(net->WaitFor(
      [](const r6m::NetworkClient::Snapshot& s) { return s.targetDrops.size() == 5; }));
  snapshot.targetDrops = net->snap.targetDrops;
  Put(kWireTarget, 0, "mob", 1, 80).race = 150;
  w.targetVid = kWireTarget;
  Update();
  Press(board.buttons.details);
  Update();
  std::vector<std::pair<uint32_t, int32_t>> shown;
  for (const auto& drop : board.view.drops) shown.emplace_back(drop.vnum, drop.count);
  EXPECT_EQ(shown, (std::vector<std::pair<uint32_t, int32_t>>{{27001, 3}, {27004, 2}}));
}

}  // namespace
