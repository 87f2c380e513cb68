// The party column's presses through the real network client to a scripted
// game server: role pairs, summon, expel, leave and the experience mode
// reach the server as the party packets, and a member who does not lead
// sends no mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "features/social/guild_war.h"
#include "features/social/party.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"

namespace {

uint32_t PartyWireU32(const std::vector<uint8_t>& b, size_t at) {
  return b.size() < at + 4 ? 0 : uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 |
                                     uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

r6net::World::PartyMember PartyWireMember(uint32_t pid, uint32_t vid, int32_t role) {
  r6net::World::PartyMember m;
  m.pid = pid;
  m.vid = vid;
  m.name = "M" + std::to_string(pid);
  m.state = role;
  m.hpPercent = 100;
  return m;
}

class PartyWire : public r6test::WindowRig {};

TEST_F(PartyWire, PressesReachTheServerAsPartyPackets) {
  Create(720);
  r6test::ClientRig net;
  r6test::InGame game(net);
  net.Start(net.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << net.snap.status;
  // The party as the server's packets would leave it: the player (vid 500)
  // leads, an attacker near, a member away.
  r6m::NetworkClient::Snapshot snap = net.snap;
  snap.mainVid = 500;
  snap.party = {PartyWireMember(1, 500, 1), PartyWireMember(2, 600, 2), PartyWireMember(3, 0, 0)};
  snap.skillLevels.assign(122, {});
  snap.skillLevels[121].level = 40;
  r6net::Entity self;
  self.vid = 500;
  self.name = "Alda";
  r6app::PartyWindow w;
  r6app::GuildWarView war;
  r6m::HudState h;
  r6app::PartyInputs in;
  const auto context = [&] {
    r6m::WindowContext c = Context();
    c.snapshot = &snap;
    c.network = &net.client;
    return c;
  };
  const auto frame = [&] {
    r6app::UpdateParty(w, war, h.question, context(), self, in);
    float edge = 0;
    r6app::DrawParty(w, context(), edge);
  };
  const auto act = [&](size_t row, r6app::PartyAction action) {
    frame();
    r6app::PressParty(w, context(), in, w.buttons.rows[row]);
    ASSERT_EQ(w.view.selected, int32_t(row));
    frame();
    r6app::PressPartyAction(w, context(), int32_t(action));
  };
  act(1, r6app::PartyAction::kTanker);     // off attacker, on tanker
  act(1, r6app::PartyAction::kAttacker);   // the role held: nothing
  act(1, r6app::PartyAction::kSummon);
  act(2, r6app::PartyAction::kSummon);     // away: nothing
  act(2, r6app::PartyAction::kExpel);
  frame();
  r6app::PressParty(w, context(), in, w.buttons.expParity);
  // Now a member who does not lead: no mode, but leaving works.
  snap.party[0].state = 0;
  snap.party[1].state = 1;
  w.view.menuOpen = true;
  frame();
  r6app::PressParty(w, context(), in, w.buttons.expLevel);
  r6app::PressParty(w, context(), in, w.buttons.leave);
  const auto packets = game.line.PacketsWhen([](const std::vector<r6test::ClientPacket>& got) {
    size_t n = 0;
    for (const auto& p : got) n += p.name == "HEADER_CG_PARTY_REMOVE";
    return n >= 2;
  }, 10000);
  std::vector<std::string> seen;
  for (const r6test::ClientPacket& p : packets) {
    const std::vector<uint8_t>& b = p.bytes;
    if (p.name == "HEADER_CG_PARTY_SET_STATE" && b.size() >= 7) {
      seen.push_back("role " + std::to_string(PartyWireU32(b, 1)) + " " + std::to_string(b[5]) +
                     " " + std::to_string(b[6]));
    } else if (p.name == "HEADER_CG_PARTY_USE_SKILL" && b.size() >= 6) {
      seen.push_back("summon " + std::to_string(b[1]) + " " + std::to_string(PartyWireU32(b, 2)));
    } else if (p.name == "HEADER_CG_PARTY_REMOVE") {
      seen.push_back("remove " + std::to_string(PartyWireU32(b, 1)));
    } else if (p.name == "HEADER_CG_PARTY_PARAMETER" && b.size() >= 2) {
      seen.push_back("mode " + std::to_string(b[1]));
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"role 2 2 0", "role 2 3 1", "summon 2 600",
                                            "remove 3", "mode 1", "remove 1"}));
  net.client.Stop();
}

}  // namespace
