// The loading screen in front of the world, and what the flow notices while
// the world or the loading screen shows: the end of the session, a requested
// logout or change of character, and the client's announcement once per map.
#include "app/screens/loading_screen.h"

#include <algorithm>
#include <ctime>

#include "app/files/asset_reader.h"
#include "data/patcher/problem_report.h"
#include "app/hud/window_context.h"
#include "app/screens/login_screen.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screen_images.h"
#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "base/log.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "net/client/net_config.h"
#include "ui/kit/chat_log.h"

namespace r6m {

namespace {

struct Step {
  const char* word;
  float fraction;
};
// Ordered from the furthest stage to the earliest, because LoadingProgress returns at the first
// word it finds: a status holding both "phase" and "select" gives 0.60, not 0.30.
constexpr Step Steps[] = {
    {"enter game", 0.75f}, {"select", 0.60f}, {"character lives", 0.55f}, {"channel", 0.45f},
    {"phase", 0.30f},      {"connected", 0.20f}, {"auth", 0.10f},
};

// Width and height start at 0, so a picture whose size is never filled in gets aspect 1 instead of
// a division by zero.
r6m::ScreenImage GaugePicture(r6m::Platform* platform, const std::string& path) {
  r6m::ScreenImage picture;
  uint16_t w = 0, h = 0;
  picture.texture = r6m::CreateTexture(r6app::ReadAsset(platform, path), &w, &h, path);
  picture.aspect = h == 0 ? 1 : float(w) / float(h);
  return picture;
}

}  // namespace

// Being in the game gives 0.9 rather than 1, as the terrain may still be loading. A status with
// none of the words gives 0.05.
float LoadingProgress(const r6m::NetworkClient::Snapshot& snapshot) {
  if (snapshot.inGame) return 0.9f;
  for (const Step& step : Steps) {
    if (snapshot.status.find(step.word) != std::string::npos) return step.fraction;
  }
  return 0.05f;
}

bool UpdateLoading(Screens& s, const r6m::WindowContext& c, const r6m::NetConfig& config,
                   bool mapLoaded) {
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  // The two requested departures are tested before the general end of session below, so a logout
  // the player asked for brings neither a disconnect report nor a failure notice.
  if (s.logging_out && !snapshot.inGame && StatusStartsWith(snapshot.status, "disconnected")) {
    s.logging_out = false;
    if (c.network) c.network->Stop();
    ClearChat(c);
    s.loginView.busy = false;
    s.loginScreen = true;
    return true;
  }
  if (s.leaving_to_select && !snapshot.inGame && snapshot.atSelect) {
    s.leaving_to_select = false;
    s.loadingSince = -1;
    ClearChat(c);
    OpenSelect(s, c);
    return true;
  }
  if (!snapshot.inGame) {
    if (LoginEnded(snapshot.status)) {
      // Only a connection lost after the game was entered is reported. The flag is cleared right
      // after, so one stay gives at most one report.
      if (StatusStartsWith(snapshot.status, "disconnected") && s.wasInGame) {
        SendDisconnectReport(s.disconnectReports,
                             {r6m::ReportBaseUrl(config), {config.user, config.password}},
                             snapshot.status);
      }
      s.wasInGame = false;
      ClearChat(c);
      LoginFailed(s, c, snapshot.status);
      return true;
    }
    // The session is alive but outside the game. Resetting both here makes the next entry count as
    // a fresh stay and announce itself again, even when `wasInGame` is still true.
    s.gameSessionStarted = false;
    s.announcedVid = 0;
  } else {
    if (!s.wasInGame || !s.gameSessionStarted) {
      // A fresh stay: no target, attack or chase is carried over, and the
      // keys held through the loading steer from its first frame.
      r6m::Request(c, r6m::kRequestStartWorldStay);
      s.wasInGame = true;
      s.gameSessionStarted = true;
    }
    // A main vid of 0 is waited out. After that the announcement goes out once for each new vid,
    // not on every frame.
    if (snapshot.mainVid != 0 && snapshot.mainVid != s.announcedVid) {
      s.announcedVid = snapshot.mainVid;
      r6m::Request(c, r6m::kRequestClearItemLooks);
      r6m::SendCommand(c, "/mobile_client pc");
    }
  }

  // Failed terrain also ends the loading screen; waiting for `mapLoaded` alone could hold the
  // player here for good.
  if (snapshot.inGame && (s.terrainFailed || mapLoaded)) {
    s.loadingSince = -1;
    return false;
  }
  // A negative `loadingSince` means the loading screen was not up, so this block runs on its first
  // frame only. The old texture is destroyed before its handle is overwritten, or it would be
  // lost.
  if (s.loadingSince < 0) {
    CloseChat(c);
    s.loadingSince = c.now;
    if (s.loadingImage.texture != r6m::kNoPicture) {
      r6gfx::destroy(r6gfx::TextureHandle{s.loadingImage.texture});
    }
    // The last argument is the clock times 1000, wrapped to 0..65535: with `now` at 70 it is 70000
    // % 65536 = 4464.
    s.loadingImage = LoadScreenImage(c.platform, "ui/loading/loading.txt", "ui/loading/",
                                     size_t(int64_t(c.now * 1000) % 65536));
  }
  return true;
}

void DrawLoadingScreen(Screens& s, const r6m::WindowContext& c) {
  if (s.gaugeEmptyImage.texture == r6m::kNoPicture) {
    s.gaugeEmptyImage = GaugePicture(c.platform, "ui/gauge_empty.png");
  }
  if (s.gaugeFullImage.texture == r6m::kNoPicture) {
    s.gaugeFullImage = GaugePicture(c.platform, "ui/gauge_full.png");
  }
  r6gfx::dbgTextClear();
  const std::u32string text = c.snapshot->inGame ? U"Cargando el mapa..." : U"Conectando...";
  r6m::DrawLoading(*c.hud, c.view, *c.shaders, s.loadingImage, s.gaugeEmptyImage, s.gaugeFullImage,
                   r6m::Tr(c, text), c.width, c.height, LoadingProgress(*c.snapshot));
  // Touch areas left by the previous screen must not stay pressable behind the loading picture.
  c.touch->buttons.clear();
}

void ClearChat(const r6m::WindowContext& c) {
  if (c.chat) {
    c.chat->lines.clear();
    c.chat->records.clear();
  }
  r6m::Request(c, kRequestClearChat);
}

void CloseChat(const r6m::WindowContext& c) { r6m::Request(c, r6m::kRequestCloseChat); }

// The loss is logged before the address is checked, so it leaves a trace even when no report can
// be sent.
void SendDisconnectReport(ReportPosts& posts, const ReportTarget& to, const std::string& reason) {
  r6m::LogHidden(true, "connection lost in the game: %s", reason.c_str());
  if (to.base.empty()) return;
  const std::string text = ReportText({{"reason", reason}}, RecentLog(), to.secrets);
  SendReport(posts, ReportPieceUrls(to.base, "disconnect", int64_t(std::time(nullptr)), text));
}

}  // namespace r6m
