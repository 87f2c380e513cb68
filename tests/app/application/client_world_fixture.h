#pragma once
// The application in the world through the real network client, against the
// scripted login server and game core of the client rig: the tests that
// check what a drawn window or a server line sends over the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"
#include "tests/net/client/client_rig.h"

namespace r6test {

inline constexpr const char* kOneChannel = "server=First 127.0.0.1 1\nchannel=CH1 2\n";

class ClientWorld : public LoginFlow {
 protected:
  // The kit's window art, which the question box is drawn with.
  void PackKitArt() {
    const Bytes png = SolidPng(8, 8);
    for (const char* name : kOptionsKitPictures) {
      world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
    }
  }

  // Into the game through the real client on the rig's core, the character
  // on no map, so the loading ends; `edit` changes the client's world as
  // the server's packets would, under its lock. The caller waits for the
  // frame it needs.
  void EnterThroughClient(const std::string& servers,
                          const std::function<void(r6net::World&)>& edit = {}) {
    Start(servers);
    r6app::Application& a = *app;
    a.screens.serverScreen = a.screens.loginScreen = a.screens.selectScreen = false;
    a.network.timeouts = rig.client.timeouts;
    a.network.Start(rig.Config(game.authPort(), game.gamePort()));
    ASSERT_TRUE(FramesUntil([&] { return a.snapshot.inGame && a.snapshot.mainVid != 0; }))
        << a.snapshot.status;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    r6net::Entity& self = w.entities[w.mainVid];
    self.vid = w.mainVid;
    self.type = 6;
    if (edit) edit(w);
  }

  // The client's threads end before the application and the servers go.
  void TearDown() override {
    if (app) app->network.Stop();
    LoginFlow::TearDown();
  }

  // The three lines the world's entry sends: the client kind, the community
  // window's automatic-hunt report and the quest dialog's country.
  static bool EntryLine(const std::string& text) {
    return text == "/mobile_client pc" || text == "/community_auto 0" ||
           text.rfind("/r6country ", 0) == 0;
  }

  // The client's packets of `names` that reached the core, once `count`
  // arrived or a deadline passed.
  std::vector<ClientPacket> Arrived(const std::vector<std::string>& names, size_t count,
                                    int timeoutMs = 10000) {
    const auto named = [&](const std::vector<ClientPacket>& packets) {
      std::vector<ClientPacket> got;
      for (const auto& p : packets) {
        if (std::find(names.begin(), names.end(), p.name) != names.end()) got.push_back(p);
      }
      return got;
    };
    return named(game.line.PacketsWhen(
        [&](const auto& packets) { return named(packets).size() >= count; }, timeoutMs));
  }

  // The chat lines that reached the core, less the entry's, once `count`
  // of them arrived or a deadline passed.
  std::vector<std::string> Chats(size_t count) {
    std::vector<std::string> chats;
    for (const auto& p : Arrived({"HEADER_CG_CHAT"}, count + 3)) {
      const std::string text = ChatText(p);
      if (p.bytes.size() >= 5 && !EntryLine(text)) chats.push_back(text);
    }
    return chats;
  }

  // The scripted login server and game core every test plays against.
  ClientRig rig;
  InGame game{rig};
};

}  // namespace r6test
