#pragma once
// The server and channel list: the record it fills each frame, the hit boxes
// its drawing writes back (a box of width 0 is absent), its looks, and the
// screen's frame with the background query of each channel's load.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6net {
struct Profile;
}  // namespace r6net

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;
struct NetConfig;

struct ServerView {
  std::vector<std::u32string> servers;
  std::vector<std::u32string> channels;  // of the selected server
  std::vector<int> channelStates;        // 0..3, -1 unknown
  int selectedServer = 0;
  int selectedChannel = 0;
  std::array<bool, 5> social{};
};

struct ServerButtons {
  std::vector<Box> servers;
  std::vector<Box> channels;
  Box accept;
  Box back;
  std::array<Box, 5> social{};
};

// The list in its desktop, kit or classic look (the desktop one is the
// login screen's layout, DrawPcLogin).
void DrawServers(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                 const ScreenImage& background, const ServerView& v, ServerButtons& b);
void DrawKitServers(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                    const ScreenImage& background, const ServerView& v, ServerButtons& b);
// The bar of social links at the bottom left, which the login screen shares;
// `out` gets the box of each link shown.
void DrawSocialBar(Hud& hud, uint16_t view, const HudShaders& shaders, float h,
                   const std::array<bool, 5>& social, std::array<Box, 5>& out);

}  // namespace r6m

namespace r6m {

struct Screens;

// The screen's frame. Accepting writes the choice into `config`; the channel
// query reads `profile`, which must outlive it (StopChannelQuery).
void DrawServerScreen(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                      const r6net::Profile& profile, const std::string& profileError);
// "Server, Channel" of the current choice, empty without servers.
std::u32string ConnectionName(const Screens& s);
// Ends a running channel query and waits for it.
void StopChannelQuery(Screens& s);
// The address of a key of the links file, through the platform; nothing for
// a key the file lacks.
void OpenLink(const Screens& s, const r6m::WindowContext& c, const std::string& key);
// A page the server names for a key (the item mall's): a web address is kept
// under the key and opened; anything else is logged and neither kept nor
// opened.
void OpenServerLink(Screens& s, const r6m::WindowContext& c, const std::string& key,
                    const std::string& address);

}  // namespace r6m
