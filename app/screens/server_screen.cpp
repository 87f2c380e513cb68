// The server and channel list: the player's pick, each channel's load asked
// in the background, and the choice written on accept.
#include "app/screens/server_screen.h"

#include <algorithm>
#include <chrono>

#include "app/files/server_choice.h"
#include "app/hud/window_context.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screen_images.h"
#include "app/screens/screen_music.h"
#include "app/screens/screens.h"
#include "base/log.h"
#include "base/platform.h"
#include "base/web_address.h"
#include "gfx/gfx.h"
#include "net/channel_status.h"
#include "net/client/net_config.h"
#include "net/profile.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// Seconds between the starts of two queries, measured on the window's clock. A query that is still
// running holds the next one back however long it takes.
constexpr double kQueryEvery = 5;
constexpr int kQueryTimeoutMs = 3000;

// Runs on a thread of its own, so the strings come by value, while `profile` and `stop` are read
// through pointers that must stay valid until the future is ready. Any failure is logged and gives
// an empty map, which the screen shows as unknown load.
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
  // Keyed by port, because the screen looks a channel's state up by its port and not by its place
  // in the list.
  for (const auto& [channelPort, state] : answer) states[channelPort] = state.state;
  return states;
}

}  // namespace

// Both indices are clamped, so a remembered choice that no longer fits the list still names an
// entry. A server without channels gives its name alone.
std::u32string ConnectionName(const Screens& s) {
  if (s.servers.empty()) return {};
  const r6m::ServerEntry& server =
      s.servers[size_t(std::clamp<int>(s.serverIndex, 0, int(s.servers.size()) - 1))];
  std::string name = server.name;
  if (!server.channels.empty()) {
    const int channel = std::clamp<int>(s.channelIndex, 0, int(server.channels.size()) - 1);
    name += ", " + server.channels[size_t(channel)].name;
  }
  return r6m::DecodeCp1252(name);
}

// The flag goes up before the wait so that the running query can see it, and comes down only after
// the wait, since the next query is handed the same flag and would otherwise start already
// stopped. The result is dropped without being read.
void StopChannelQuery(Screens& s) {
  if (!s.channelQuery.valid()) return;
  s.channelQueryStop = true;
  s.channelQuery.wait();
  s.channelQuery = {};
  s.channelQueryStop = false;
}

void DrawServerScreen(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                      const r6net::Profile& profile, const std::string& profileError) {
  r6gfx::dbgTextClear();
  if (s.serverImage.texture == r6m::kNoPicture) {
    s.serverImage = LoadScreenImage(c.platform, "ui/serverlist.txt", "ui/", 0);
  }
  PlayScreenMusic(c, "login_window.mp3");
  // Everything below indexes the server list, so an empty one ends the frame here.
  if (s.servers.empty()) return;
  const double now = c.now;

  // A wait of zero seconds only polls, so the frame never blocks on the network. Taking the result
  // leaves the future invalid, which is what lets the next query start below.
  if (s.channelQuery.valid() &&
      s.channelQuery.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    s.channelStates = s.channelQuery.get();
  }
  // No clamp here, unlike in ConnectionName: serverIndex must already lie within the list.
  const r6m::ServerEntry& server = s.servers[size_t(s.serverIndex)];
  if (!s.channelQuery.valid() && now - s.channelQueryStart > kQueryEvery &&
      !server.channels.empty()) {
    s.channelQueryStart = now;
    // One request to the first channel's port asks for the states of the server's channels. The
    // host and error text are copied into the task; the profile and the stop flag are shared with
    // it.
    s.channelQuery = std::async(std::launch::async, QueryStates, &profile, profileError,
                                server.host, server.channels.front().port, &s.channelQueryStop);
  }

  r6m::ServerView& v = s.serverView;
  v.servers.clear();
  for (const r6m::ServerEntry& entry : s.servers)
    v.servers.push_back(r6m::DecodeCp1252(entry.name));
  v.channels.clear();
  v.channelStates.clear();
  for (const r6m::ServerEntry::Channel& channel : server.channels) {
    v.channels.push_back(r6m::DecodeCp1252(channel.name));
    auto found = s.channelStates.find(channel.port);
    // A port without an answer becomes -1, and a reported state is held to 0..3, so 7 is shown as
    // 3.
    v.channelStates.push_back(found == s.channelStates.end() ? -1
                                                             : std::clamp(found->second, 0, 3));
  }
  for (size_t i = 0; i < kSocialKeys.size(); ++i) v.social[i] = s.links.count(kSocialKeys[i]) > 0;
  v.selectedServer = s.serverIndex;
  v.selectedChannel = s.channelIndex;

  r6m::ServerButtons& b = s.serverButtons;
  // Emptied before drawing, so a box the current look doesn't set stays at width 0 and counts as
  // absent.
  b = {};
  r6m::DrawServers(*c.hud, c.view, *c.shaders, c.width, c.height, s.serverImage, v, b);

  std::vector<ScreenAction> actions;
  const r6m::InputScale toInput = r6m::InputScaleOf(c);
  // The actions capture the screen state by reference. That holds because they are run and
  // discarded within this same call.
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInput.x, toInput.y, std::move(action));
  };
  add(b.accept, [&s, &config] {
    const r6m::ServerEntry& chosen = s.servers[size_t(s.serverIndex)];
    // The running configuration gets the choice first, so a failed write to disk is only logged
    // and the login screen still opens.
    r6app::ApplyServerChoice(chosen, s.channelIndex, config);
    if (!r6app::SaveServerChoice(s.serverPath, s.serverIndex, s.channelIndex)) {
      r6m::LogHidden(true, "server choice: %s could not be written", s.serverPath.c_str());
    }
    s.serverScreen = false;
    s.loginScreen = true;
  });
  for (size_t i = 0; i < b.servers.size(); ++i) {
    add(b.servers[i], [&s, i] {
      // Pressing the server already selected keeps its channel and known states.
      if (int(i) == s.serverIndex) return;
      s.serverIndex = int(i);
      // The old channel index may lie beyond the new server's list. The start time of -100 makes
      // the five-second wait count as over, so a query can start on the next frame if none is
      // running.
      s.channelIndex = 0;
      s.channelStates.clear();
      s.channelQueryStart = -100;
    });
  }
  for (size_t i = 0; i < b.channels.size(); ++i)
    add(b.channels[i], [&s, i] { s.channelIndex = int(i); });
  add(b.back, [&c] { c.platform->Quit(); });
  for (size_t i = 0; i < b.social.size(); ++i) {
    add(b.social[i], [&s, &c, i] { OpenLink(s, c, kSocialKeys[i]); });
  }

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : c.touch->TakePresses(boxes)) {
    if (index < 0 || size_t(index) >= actions.size()) continue;
    r6m::UiSound(c, "click");
    actions[size_t(index)].action();
    // Once accepted, the remaining presses of this frame are dropped, so they can't change a
    // choice that has already been applied.
    if (!s.serverScreen) break;
  }
  c.touch->buttons = s.serverScreen ? boxes : std::vector<r6m::TouchControls::Area>{};
}

void OpenLink(const Screens& s, const r6m::WindowContext& c, const std::string& key) {
  auto found = s.links.find(key);
  if (found != s.links.end()) c.platform->OpenUrl(found->second);
}

void OpenServerLink(Screens& s, const r6m::WindowContext& c, const std::string& key,
                    const std::string& address) {
  if (!r6m::WebAddress(address)) {
    r6m::LogHidden(false, "the server's %s address is not a web page: not opened", key.c_str());
    return;
  }
  // Stored first because OpenLink finds the address through the key. A refused address has
  // returned above, leaving an earlier entry for the key as it was.
  s.links[key] = address;
  OpenLink(s, c, key);
}

}  // namespace r6m
