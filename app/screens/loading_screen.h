#pragma once
// The loading screen in front of the world, and what the flow notices while
// the world or the loading screen shows: the end of the session, a requested
// logout or change of character, and the client's announcement once per map.
#include <cstdint>
#include <memory>
#include <string>

#include "net/client/network_client.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct ReportPosts;
struct ReportTarget;

struct WindowContext;

class Hud;
struct HudShaders;
struct NetConfig;

// The picture, the progress bar and the status line in the kit look or the
// classic look; `fraction` 0 to 1.
void DrawLoading(Hud& hud, uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                 const ScreenImage& emptyGauge, const ScreenImage& fullGauge,
                 const std::u32string& text, float w, float h, float fraction);
void DrawKitLoading(Hud& hud, uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                    const std::u32string& text, float w, float h, float fraction);

// The loading screen's requests as a stay in the world begins.
inline constexpr char kRequestStartWorldStay[] = "StartWorldStay";
// A character entered the game: the gem shop forgets the last one's offers.
inline constexpr char kRequestClearGemOffers[] = "ClearGemOffers";
inline constexpr char kRequestClearItemLooks[] = "ClearItemLooks";
inline constexpr char kRequestCloseChat[] = "CloseChat";
// Leaving the world: the chat's bubbles and lines over the scene go too.
inline constexpr char kRequestClearChat[] = "ClearChat";

}  // namespace r6m

namespace r6m {

struct Screens;

// How far the session is on its way into the game, from its status words.
float LoadingProgress(const r6m::NetworkClient::Snapshot& snapshot);
// Once a frame while neither a pre-game screen nor studio shows: follows the
// session and returns whether the loading screen shows this frame.
// `mapLoaded`: the terrain around the main character is loaded; `config`
// gives the address a lost stay in the game is reported to.
bool UpdateLoading(Screens& s, const r6m::WindowContext& c, const r6m::NetConfig& config,
                   bool mapLoaded);
void DrawLoadingScreen(Screens& s, const r6m::WindowContext& c);
// Empties the chat history (its line numbers go on) and asks for the rest of
// the chat state to be cleared.
void ClearChat(const r6m::WindowContext& c);
// Closes the typing line.
void CloseChat(const r6m::WindowContext& c);
// A connection lost during a stay in the game: logged, and with a report
// address the reason and the recent log lines go out among `posts`
// (replacing, and so stopping, one still going out, without waiting for it).
void SendDisconnectReport(ReportPosts& posts, const ReportTarget& to, const std::string& reason);

}  // namespace r6m
