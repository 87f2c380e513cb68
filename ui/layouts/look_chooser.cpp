/*
 * Picks the look a window draws in from two globals, gDesktopPoint and gNewLook, and from the
 * layouts, sprites and pictures the Hud can supply. Both ChooseLook forms try their candidates in
 * a fixed order and return the first that applies, so moving a test changes the result.
 */
#include "ui/layouts/look_chooser.h"

#include "base/look.h"

namespace r6m {

bool DesktopScreen() { return gDesktopPoint > 0; }

void SetNewLook(bool on) { gNewLook = on; }

float WindowScale(float uiScale, float fit) {
  // With uiScale 1.5, a fit of 1.2 gives 1.5 on the desktop and 1.8 elsewhere; a fit of 0.5 gives
  // 0.75 on both.
  return gDesktopPoint > 0 && fit > 1 ? uiScale : uiScale * fit;
}

Look ChooseLook(Hud& hud, std::initializer_list<std::string_view> layouts,
                const std::string& kitPicture) {
  if (gDesktopPoint > 0 && layouts.size() > 0) {
    bool all = true;
    for (std::string_view name : layouts) all = all && FindLayout(hud, name) != nullptr;
    if (all) return Look::Desktop;
  }
  if (!kitPicture.empty() && hud.Icon(kitPicture).texture != kNoPicture) return Look::Kit;
  return Look::Classic;
}

Look ChooseLook(Hud& hud, const LookArt& art) {
  const bool desktop = gDesktopPoint > 0;
  const auto has = [&hud](const std::string& name) {
    return !name.empty() && hud.Icon(name).texture != kNoPicture;
  };
  if (desktop && art.desktopCode &&
      (art.desktopSprite.empty() || hud.FindSprite(art.desktopSprite) != nullptr)) {
    return Look::Desktop;
  }
  if (desktop && !art.classicSprite.empty() && !(gNewLook && has("ui/hud/win_panel")) &&
      hud.FindSprite(art.classicSprite) != nullptr) {
    return Look::Classic;
  }
  if (desktop && has(art.art)) return Look::Art;
  if (!desktop && has(art.touchKit)) return Look::Kit;
  return art.otherwise;
}

}  // namespace r6m
