#pragma once
// What every window gets from the frame: the drawing kit and where to draw,
// the clock, the frame's snapshot of the network state, the game tables,
// the chat log, the player's settings, the platform, and two ways out: a
// sink for lines to the server and one for requests that the application
// routes to whoever owns them. A window reads and writes its own folder's
// record and reaches everything else through this context, so a window test
// builds a context on the recording renderer rather than an application.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/client/network_client.h"
#include "ui/kit/chat_log.h"

namespace r6m {
struct MusicMemory;
}  // namespace r6m

namespace r6app {
struct Settings;
}  // namespace r6app

namespace r6m {

class Hud;
struct AutoHunt;
class MusicPlayer;
class Platform;
class TouchControls;
struct GameTables;
struct HudShaders;

// Something a window asks of a folder above its own: another window to open,
// the interface to be built again. The application routes it by name.
struct WindowRequest {
  std::string name;
  std::string argument;
};

struct WindowContext {
  // The drawing kit, the view windows draw on and its size in pixels.
  Hud* hud = nullptr;
  const HudShaders* shaders = nullptr;
  uint16_t view = 0;
  float width = 0, height = 0;
  // The window's size in pixels, in which touches and clicks arrive.
  float windowWidth = 0, windowHeight = 0;
  double now = 0;  // seconds of the frame clock
  float dt = 0;    // seconds since the last frame, at most 0.1
  const NetworkClient::Snapshot* snapshot = nullptr;
  // A line to the server: a slash command or a chat line.
  std::function<void(const std::string& line)> send;
  std::function<void(const WindowRequest& request)> request;
  // Typed requests to the server (login, characters, items); null in tests
  // that only watch the lines sent.
  NetworkClient* network = nullptr;
  GameTables* tables = nullptr;
  ChatLog* chat = nullptr;
  int chatInfoType = -1;  // the profile's CHAT_TYPE_INFO
  r6app::Settings* settings = nullptr;
  const std::string* settingsPath = nullptr;  // "settings.txt"; empty: not written
  Platform* platform = nullptr;
  // Touches and clicks of the frame, and the boxes they are tried against.
  TouchControls* touch = nullptr;
  MusicPlayer* music = nullptr;
  r6m::MusicMemory* musicMemory = nullptr;
  // The automatic hunt's settings; null: no hunt.
  AutoHunt* autoHunt = nullptr;
  // The horse's level as the server's horse words last gave it; null: none.
  const int32_t* horseLevel = nullptr;
};

// The HUD-pixel box in window pixels, where touches and clicks arrive.
struct InputScale {
  float x = 1, y = 1;
};
InputScale InputScaleOf(const WindowContext& c);
// The platform's on-screen keyboard in drawing units; 0 while none shows
// or without a platform.
float PlatformKeyboardHeight(const WindowContext& c);

// A short interface sound at the player's sound volume.
void UiSound(const WindowContext& c, const std::string& name);
// An information line appended to the chat history; its number there.
int PushChat(const WindowContext& c, std::pair<double, ChatText> line, int type,
             std::vector<std::string> links);
// The colour of the ordinary warning notices (pale red).
inline constexpr uint32_t kNoticeColour = 0xFFC8C8;
// An information line of the client's own in `colour`, at `now`; its number there.
int PushNotice(const WindowContext& c, std::u32string text, uint32_t colour, double now);
// A line to the server; nothing without a sink.
void SendCommand(const WindowContext& c, const std::string& line);
// Routes a request to the application; nothing without a sink.
void Request(const WindowContext& c, const std::string& name, const std::string& argument = {});
// The server's calendar as the frame's snapshot holds it; none without one.
const std::vector<r6net::World::CalendarEvent>& CalendarEventsOf(const WindowContext& c);
// A text of the game-string table by key, with n filled in.
std::u32string GameString(const WindowContext& c, const std::string& key, int n);
// A wiki text in the asset language.
std::u32string Tr(const WindowContext& c, const std::u32string& text);

}  // namespace r6m
