/*
 * Wires the fixture's own members into each context by pointer, and points the string tables at
 * the platform's packed files. What a window sends or requests lands in lists that the test reads
 * back.
 */
#include "tests/app/hud/window_rig.h"

namespace r6test {

void WindowRig::SetUp() {
  HudTest::SetUp();
  settingsPath = dir / "settings.txt";
  // Looks the path up at each call, so files packed after SetUp are found too; a missing one gives
  // empty bytes.
  const auto read = [this](const std::string& path) {
    auto it = platform.packed.find(path);
    return it == platform.packed.end() ? Bytes() : Bytes(it->second.begin(), it->second.end());
  };
  tables.gameStrings.load = read;
  tables.wikiStrings.load = read;
}

r6m::WindowContext WindowRig::Context(uint16_t view, float width, float height) {
  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &shaders;
  c.view = view;
  c.width = c.windowWidth = width;
  c.height = c.windowHeight = height;
  c.now = now;
  c.snapshot = &snapshot;
  c.send = [this](const std::string& line) { sent.push_back(line); };
  c.request = [this](const r6m::WindowRequest& request) { requests.push_back(request); };
  c.tables = &tables;
  c.chat = &chatLog;
  c.settings = &settings;
  c.settingsPath = &settingsPath;
  c.platform = &platform;
  c.touch = &touchControls;
  c.autoHunt = &autoHunt;
  return c;
}

std::vector<std::string> WindowRig::Sent() {
  std::vector<std::string> lines;
  // The swap empties `sent`.
  lines.swap(sent);
  return lines;
}

}  // namespace r6test
