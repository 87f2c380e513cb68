#pragma once
// The login screen: the record it fills each frame, the hit boxes its drawing
// writes back (a box of width 0 is absent), its looks, and the screen's
// frame, keys, saved logins, language and the reason of a refusal.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;
struct KeyEvent;
struct NetConfig;

struct LoginView {
  std::u32string user;      // at most 30 characters
  std::u32string password;  // at most 30 characters
  int focus = -1;           // -1 none, 0 user, 1 password
  std::vector<std::string> languageCodes;
  std::vector<std::u32string> languageNames;
  int language = 0;
  bool busy = false;
  std::u32string status;  // shown while busy
  std::u32string error;   // the notice while not busy; empty: none
  std::vector<std::u32string> savedNames;
  std::u32string connection;
  std::array<bool, 4> links{};
  std::array<bool, 5> social{};
};

struct LoginButtons {
  Box user;
  Box password;
  Box connect;  // the notice's OK while a notice shows
  Box server;
  Box quit;
  std::array<Box, 5> pick{};
  std::array<Box, 5> remove{};
  std::array<Box, 4> links{};
  std::array<Box, 5> social{};
  std::vector<Box> languages;
};

struct ServerView;
struct ServerButtons;

// The screen in its desktop, kit or classic look.
void DrawLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
               const ScreenImage& background, const LoginView& v, double now, LoginButtons& b);
void DrawKitLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const ScreenImage& background, const LoginView& v, double now, LoginButtons& b);
// The desktop look of the login screen (`login` with `loginButtons`) or of
// the server list (`servers` with `serverButtons`) from the layout
// "loginwindow"; the other pair is null. Every box of the record is written.
void DrawPcLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                 const LoginView* login, const ServerView* servers, double now,
                 LoginButtons* loginButtons, ServerButtons* serverButtons);
// The bar of language flags at the top, centred on the screen.
void DrawLanguages(Hud& hud, uint16_t view, const HudShaders& shaders, float w, const LoginView& v,
                   LoginButtons& b);

}  // namespace r6m

namespace r6m {

struct Screens;

// The screen's frame: follows a running login, draws, and runs the presses.
// `config` gets the typed account when it is submitted; a language picked is
// written to the settings file `settingsPath`.
void DrawLoginScreen(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                     const std::string& settingsPath);
// Checks the typed fields and starts the network client with them.
void SubmitLogin(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config);
// A key while the screen shows; true when it was taken.
bool OnLoginKey(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                const r6m::KeyEvent& event);
// Stops the network client and shows the login screen with the status's notice.
void LoginFailed(Screens& s, const r6m::WindowContext& c, const std::string& status);
// Saves or updates one login (server code page bytes).
void SaveAccount(Screens& s, const std::string& user, const std::string& password);
// Switches the interface language (clamped to the table) and builds the
// interface again in it.
void ApplyLanguage(Screens& s, const r6m::WindowContext& c, int index);
// No field keeps the focus; the on-screen keyboard goes.
void DropLoginFocus(Screens& s, const r6m::WindowContext& c);

}  // namespace r6m
