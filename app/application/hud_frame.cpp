// The HUD frame in the world: the window order of every frame (so far the
// options window on the HUD view), the presses on the windows' boxes, slider
// drags and Escape.
#include <algorithm>
#include <utility>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "base/log.h"
#include "gfx/math.h"

namespace r6app {

const r6net::Entity& Application::PlayerEntity() const {
  static const r6net::Entity kNone;
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.vid == snapshot.mainVid) return e;
  }
  return kNone;
}

void Application::DrawHud(const r6net::Entity& player, double now) {
  r6m::OptionsView& o = settings.options;
  o.pk_mode = player.pkMode;
  const r6m::WindowContext c = Context(kViewHud, now);
  if (o.country >= 1) {
    const auto& names = CountryNames(screens, c);
    const auto it = names.find(o.country);
    o.country_name = it == names.end() ? std::u32string() : it->second;
  }
  const float w = float(gfx.hudWidth), h = float(gfx.hudHeight);
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, w, h, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewHud, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewHud, nullptr, proj);
  r6gfx::setViewMode(kViewHud, r6gfx::ViewMode::Sequential);
  r6m::DrawOptions(hud, kViewHud, gfx.hud, w, h, o, screens.optionsButtons);
  // The shared dialogs over every window: the text input, then the question box.
  MirrorTypedText(hudState);
  r6m::DrawPassword(hud, kViewHud, gfx.hud, w, h, hudState.textInput.view,
                    hudState.textInput.buttons);
  r6m::DrawQuestion(hud, kViewHud, gfx.hud, w, h, hudState.question.view,
                    hudState.question.buttons);
  // The menu's entries are built in the first frame in the world; the
  // mercenary feature is not on in this client.
  FillGameMenu(hudState.gameMenu, c, false);
  UpdateSkillButtons(player, c);
}

void Application::DragOptionSliders() {
  const int h = hudState.touchControls.pressFinger >= 0 ? hudState.touchControls.pressIndex : -1;
  if (h < 0 || size_t(h) >= screens.optionPressBoxes.size()) return;
  const r6m::Box held = screens.optionPressBoxes[size_t(h)];
  if (held.w <= 0) return;  // a dialog's entry, not a slider
  r6m::OptionsView& o = settings.options;
  const r6m::OptionsButtons& b = screens.optionsButtons;
  struct Slider {
    const r6m::Box& box;
    float& value;
  };
  const Slider sliders[7] = {{b.sound, o.sound},           {b.music, o.music},
                             {b.fov, o.fov},               {b.object_distance, o.object_distance},
                             {b.controls_inset, o.controls_inset}, {b.camera_angle, o.camera_angle},
                             {b.camera_sens, o.camera_sens}};
  const float px = hudState.touchControls.pressPoint.x * float(gfx.hudWidth) /
                   float(std::max<uint32_t>(gfx.windowWidth, 1));
  for (const Slider& slider : sliders) {
    if (!r6m::SameBox(slider.box, held)) continue;
    const float v = std::clamp((px - held.x) / std::max(held.w, 1.0f), 0.0f, 1.0f);
    slider.value = v;
    screens.settingsDirty = true;
    if (&slider.value == &o.music) {
      const float g =
          snapshot.musicVolume > 0 && snapshot.musicVolume <= 1 ? snapshot.musicVolume : 1;
      music.volume.store(v * 0.5f * g, std::memory_order_release);
    } else if (&slider.value == &o.controls_inset) {
      hudState.touchControls.SetEdgeShift(v * 0.25f);
    } else if (&slider.value == &o.camera_angle) {
      world.camera.cameraReturn = o.camera_return;
    }
    return;
  }
}

void Application::CloseDesktopWindow() {
  // Of the windows that Escape closes only the options window exists so far:
  // its close box, else its menu's cancel box, is clicked.
  for (const r6m::Box* box : {&screens.optionsButtons.close, &screens.optionsButtons.cancel}) {
    if (box->w <= 0) continue;
    const float sx = float(gfx.windowWidth) / float(std::max<uint32_t>(gfx.hudWidth, 1));
    const float sy = float(gfx.windowHeight) / float(std::max<uint32_t>(gfx.hudHeight, 1));
    const r6m::TouchControls::Area area{box->x * sx, box->y * sy, box->w * sx, box->h * sy};
    const auto& buttons = hudState.touchControls.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& b = buttons[i];
      if (b.x == area.x && b.y == area.y && b.w == area.w && b.h == area.h) {
        hudState.touchControls.presses.push_back(int32_t(i));
        hudState.touchControls.pressRects.push_back(b);
        return;
      }
    }
  }
  r6m::OptionsView& o = settings.options;
  o.page = o.page == 0 ? 1 : 0;
  r6m::UiSound(tables.interfaceSounds, "click", settings.options.sound);
}

void Application::RefreshSceneBuffer() {
  if (!running || gfx.windowWidth == 0) return;
  const r6m::OptionsView& o = settings.options;
  uint32_t w = 0, h = 0;
  SceneSize(gfx.windowWidth, gfx.windowHeight, o.resolution, w, h);
  w = std::max<uint32_t>(w, 1);
  h = std::max<uint32_t>(h, 1);
  if (w == gfx.sceneWidth && h == gfx.sceneHeight && o.antialias == gfx.antialiasInUse &&
      SceneDirect(o) == gfx.sceneDirect) {
    return;
  }
  gfx.sceneWidth = w;
  gfx.sceneHeight = h;
  CreateSceneBuffer();
  r6m::LogHidden(false, "scene at %ux%u, antialiasing %d", w, h, o.antialias);
}

}  // namespace r6app
