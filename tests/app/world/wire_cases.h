#pragma once
// What the scripted server got from the client, case by case: a test sends
// the chat line "#" after each case and names each packet it reads as a
// short line. The markers are waited for with a deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "tests/net/client/client_rig.h"

namespace r6test {

using WireLines = std::vector<std::string>;

inline uint32_t WireLe32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// The packets split at the markers into `cases` lists, once that many
// markers arrived: a chat line other than the marker reads "chat TEXT" when
// `chats` is set; any other packet is what `line` makes of it ("" skips it).
inline std::vector<WireLines> WireCases(InGame& game, size_t cases,
                                        const std::function<std::string(const ClientPacket&)>& line,
                                        bool chats) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    std::vector<WireLines> got(1);
    const std::vector<ClientPacket> packets = game.line.Packets();
    for (const ClientPacket& p : packets) {
      const std::vector<uint8_t>& b = p.bytes;
      if (p.name == "HEADER_CG_CHAT" && b.size() >= 5) {
        const std::string text(b.begin() + 4, b.end() - 1);
        if (text == "#") {
          got.emplace_back();
        } else if (chats) {
          got.back().push_back("chat " + text);
        }
      } else if (std::string text = line(p); !text.empty()) {
        got.back().push_back(std::move(text));
      }
    }
    if (got.size() > cases) {
      got.resize(cases);
      return got;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !game.line.WaitFor(packets.size() + 1, int(left.count()))) {
      ADD_FAILURE() << "only " << got.size() - 1 << " of " << cases << " cases arrived";
      got.resize(cases);
      return got;
    }
  }
}

// A world test's fixture with a network client in the game at a scripted
// server: the context's typed requests go to it, and `EndCase` sends the
// marker after each case.
template <class Base>
class WireFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    net = std::make_unique<ClientRig>();
    game = std::make_unique<InGame>(*net);
    net->Start(net->Config(game->authPort(), game->gamePort()));
    ASSERT_TRUE(net->WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
        << net->snap.status;
  }
  void TearDown() override {
    net->client.Stop();
    Base::TearDown();
  }
  r6m::WindowContext Wired() override {
    r6m::WindowContext c = this->Context();
    c.network = &net->client;
    return c;
  }
  void EndCase() { net->client.Chat("#", 0); }

  std::unique_ptr<ClientRig> net;
  std::unique_ptr<InGame> game;
};

}  // namespace r6test
