#pragma once
// A window's world with a network client in the game at the scripted
// servers of the client rig, for the tests that check what a window's
// presses and lines send over the wire.
#include <string>

#include "tests/app/hud/window_rig.h"
#include "tests/app/world/wire_cases.h"

namespace r6test {

// The window rig's context, for the wire fixture to hand the client to.
class WiredWindowRig : public WindowRig {
 protected:
  virtual r6m::WindowContext Wired() { return Context(); }
};

// As the wire fixture, the lines the window sends going to the server as chat.
class WindowWire : public WireFixture<WiredWindowRig> {
 protected:
  r6m::WindowContext Wired() override {
    r6m::WindowContext c = WireFixture::Wired();
    c.send = [this](const std::string& line) { net->client.Chat(line, 0); };
    return c;
  }
};

}  // namespace r6test
