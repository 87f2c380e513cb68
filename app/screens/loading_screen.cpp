// The loading screen in front of the world, and what the flow notices while
// the world or the loading screen shows: the end of the session, a requested
// logout or change of character, and the client's announcement once per map.
#include <algorithm>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/screens/screen_flow.h"
#include "base/log.h"
#include "gfx/image/create_texture.h"

namespace r6app {

namespace {

struct Step {
  const char* word;
  float fraction;
};
constexpr Step Steps[] = {
    {"enter game", 0.75f}, {"select", 0.60f}, {"character lives", 0.55f}, {"channel", 0.45f},
    {"phase", 0.30f},      {"connected", 0.20f}, {"auth", 0.10f},
};

const r6net::Entity* MainEntity(const r6m::NetworkClient::Snapshot& s) {
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == s.mainVid) return &e;
  }
  return nullptr;
}

r6m::ScreenImage GaugePicture(r6m::Platform& platform, const std::string& path) {
  r6m::ScreenImage picture;
  uint16_t w = 0, h = 0;
  picture.texture = r6m::CreateTexture(ReadAsset(&platform, path), &w, &h);
  picture.aspect = h == 0 ? 1 : float(w) / float(h);
  return picture;
}

}  // namespace

float Application::LoadingProgress() const {
  if (snapshot.inGame) return 0.9f;
  for (const Step& step : Steps) {
    if (snapshot.status.find(step.word) != std::string::npos) return step.fraction;
  }
  return 0.05f;
}

bool Application::UpdateLoading(double now) {
  const r6m::NetworkClient::Snapshot& s = snapshot;
  if (screens.logging_out && !s.inGame && StatusStartsWith(s.status, "disconnected")) {
    screens.logging_out = false;
    network.Stop();
    ClearChat();
    screens.loginView.busy = false;
    screens.loginScreen = true;
    return true;
  }
  if (screens.leaving_to_select && !s.inGame && s.atSelect) {
    screens.leaving_to_select = false;
    screens.loadingSince = -1;
    ClearChat();
    OpenSelect();
    return true;
  }
  if (!s.inGame) {
    if (StatusStartsWith(s.status, "login failed") || StatusStartsWith(s.status, "disconnected")) {
      if (StatusStartsWith(s.status, "disconnected") && screens.wasInGame) {
        SendDisconnectReport(r6m::ReportBaseUrl(netConfig), s.status);
      }
      screens.wasInGame = false;
      ClearChat();
      LoginFailed(s.status);
      return true;
    }
    screens.gameSessionStarted = false;
    screens.announcedVid = 0;
  } else {
    if (!screens.wasInGame) {
      // A fresh stay: no target, attack or chase is carried over (none are
      // kept yet; the combat state resets here once it exists).
      screens.wasInGame = true;
    }
    if (!screens.gameSessionStarted) screens.gameSessionStarted = true;
    if (s.mainVid != 0 && s.mainVid != screens.announcedVid) {
      screens.announcedVid = s.mainVid;
      itemLooks.clear();
      network.Chat("/mobile_client pc", 0);
    }
  }

  if (s.inGame) {
    const r6net::Entity* me = MainEntity(s);
    if (screens.terrainFailed || (me && terrain.Contains(me->position[0], me->position[1]))) {
      screens.loadingSince = -1;
      return false;
    }
  }
  if (screens.loadingSince < 0) {
    if (typingLineOpen) CloseChat();
    screens.loadingSince = now;
    if (screens.loadingImage.texture != 0xFFFF) r6gfx::destroy(r6gfx::TextureHandle{screens.loadingImage.texture});
    screens.loadingImage = LoadScreenImage("ui/loading/loading.txt", "ui/loading/",
                                   size_t(int64_t(now * 1000) % 65536));
  }
  return true;
}

void Application::DrawLoadingScreen() {
  if (screens.gaugeEmptyImage.texture == 0xFFFF) screens.gaugeEmptyImage = GaugePicture(platform, "ui/gauge_empty.png");
  if (screens.gaugeFullImage.texture == 0xFFFF) screens.gaugeFullImage = GaugePicture(platform, "ui/gauge_full.png");
  r6gfx::dbgTextClear();
  const std::u32string text = snapshot.inGame ? U"Cargando el mapa..." : U"Conectando...";
  hud.DrawLoading(kViewScreen, gfx.hud, screens.loadingImage, screens.gaugeEmptyImage, screens.gaugeFullImage,
                  hud.Tr(text), float(gfx.hudWidth), float(gfx.hudHeight), LoadingProgress());
  touchControls.buttons.clear();
}

}  // namespace r6app
