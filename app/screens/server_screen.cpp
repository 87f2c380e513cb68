// The server and channel list: the player's pick, each channel's load asked
// in the background, and the choice written on accept.
#include <algorithm>
#include <chrono>

#include "app/application/application.h"
#include "app/screens/screen_flow.h"
#include "app/files/server_choice.h"
#include "base/log.h"
#include "base/platform.h"
#include "net/channel_status.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

constexpr double kQueryEvery = 5;
constexpr int kQueryTimeoutMs = 3000;

std::map<uint16_t, int> QueryStates(const r6net::Profile* profile, std::string profileError, std::string host,
                                    uint16_t port, const std::atomic<bool>* stop) {
  std::map<uint16_t, r6net::ChannelState> answer;
  std::string error;
  std::map<uint16_t, int> states;
  // A profile that did not load lacks every packet: name that cause, not a missing one.
  if (!profileError.empty()) {
    r6m::LogHidden(false, "channels: no profile: %s", profileError.c_str());
    return states;
  }
  if (!r6net::QueryChannelStates(*profile, host, port, answer, error, kQueryTimeoutMs, stop)) {
    r6m::LogHidden(false, "channels: %s", error.empty() ? "no answer" : error.c_str());
    return states;
  }
  for (const auto& [channelPort, state] : answer) states[channelPort] = state.state;
  return states;
}

}  // namespace

std::u32string Application::ConnectionName() const {
  if (screens.servers.empty()) return {};
  const r6m::ServerEntry& server = screens.servers[size_t(std::clamp<int>(screens.serverIndex, 0, int(screens.servers.size()) - 1))];
  std::string name = server.name;
  if (!server.channels.empty()) {
    const int channel = std::clamp<int>(screens.channelIndex, 0, int(server.channels.size()) - 1);
    name += ", " + server.channels[size_t(channel)].name;
  }
  return r6m::DecodeCp1252(name);
}

void Application::StopChannelQuery() {
  if (!screens.channelQuery.valid()) return;
  screens.channelQueryStop = true;
  screens.channelQuery.wait();
  screens.channelQuery = {};
  screens.channelQueryStop = false;
}

void Application::DrawServerScreen() {
  r6gfx::dbgTextClear();
  if (screens.serverImage.texture == 0xFFFF) screens.serverImage = LoadScreenImage("ui/serverlist.txt", "ui/", 0);
  PlayIntroMusic("login_window.mp3");
  if (screens.servers.empty()) return;
  const double now = clock();

  if (screens.channelQuery.valid() &&
      screens.channelQuery.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    screens.channelStates = screens.channelQuery.get();
  }
  const r6m::ServerEntry& server = screens.servers[size_t(screens.serverIndex)];
  if (!screens.channelQuery.valid() && now - screens.channelQueryStart > kQueryEvery && !server.channels.empty()) {
    screens.channelQueryStart = now;
    screens.channelQuery = std::async(std::launch::async, QueryStates, &profile, profileError, server.host,
                              server.channels.front().port, &screens.channelQueryStop);
  }

  r6m::ServerView& v = screens.serverView;
  v.servers.clear();
  for (const r6m::ServerEntry& s : screens.servers) v.servers.push_back(r6m::DecodeCp1252(s.name));
  v.channels.clear();
  v.channelStates.clear();
  for (const r6m::ServerEntry::Channel& c : server.channels) {
    v.channels.push_back(r6m::DecodeCp1252(c.name));
    auto found = screens.channelStates.find(c.port);
    v.channelStates.push_back(found == screens.channelStates.end() ? -1 : std::clamp(found->second, 0, 3));
  }
  for (size_t i = 0; i < kSocialKeys.size(); ++i) v.social[i] = screens.links.count(kSocialKeys[i]) > 0;
  v.selectedServer = screens.serverIndex;
  v.selectedChannel = screens.channelIndex;

  r6m::ServerButtons& b = screens.serverButtons;
  b = {};
  hud.DrawServers(kViewScreen, gfx.hud, float(gfx.hudWidth), float(gfx.hudHeight), screens.serverImage, v, b);

  std::vector<ScreenAction> actions;
  const float toInputX = float(std::max<uint32_t>(gfx.windowWidth, 1)) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float toInputY = float(std::max<uint32_t>(gfx.windowHeight, 1)) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInputX, toInputY, std::move(action));
  };
  add(b.accept, [this] {
    const r6m::ServerEntry& chosen = screens.servers[size_t(screens.serverIndex)];
    ApplyServerChoice(chosen, screens.channelIndex, netConfig);
    if (!SaveServerChoice(screens.serverPath, screens.serverIndex, screens.channelIndex)) {
      r6m::LogHidden(true, "server choice: %s could not be written", screens.serverPath.c_str());
    }
    screens.serverScreen = false;
    screens.loginScreen = true;
  });
  for (size_t i = 0; i < b.servers.size(); ++i) {
    add(b.servers[i], [this, i] {
      if (int(i) == screens.serverIndex) return;
      screens.serverIndex = int(i);
      screens.channelIndex = 0;
      screens.channelStates.clear();
      screens.channelQueryStart = -100;
    });
  }
  for (size_t i = 0; i < b.channels.size(); ++i) add(b.channels[i], [this, i] { screens.channelIndex = int(i); });
  add(b.back, [this] { platform.Quit(); });
  for (size_t i = 0; i < b.social.size(); ++i) add(b.social[i], [this, i] { OpenLink(kSocialKeys[i]); });

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : touchControls.TakePresses(boxes)) {
    if (index < 0 || size_t(index) >= actions.size()) continue;
    UiSound("click");
    actions[size_t(index)].action();
    if (!screens.serverScreen) break;
  }
  touchControls.buttons = screens.serverScreen ? boxes : std::vector<r6m::TouchControls::Area>{};
}

void Application::OpenLink(const std::string& key) {
  auto found = screens.links.find(key);
  if (found != screens.links.end()) platform.OpenUrl(found->second);
}

}  // namespace r6app
