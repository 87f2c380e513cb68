// The HUD frame in the world: the window order of every frame (so far the
// options window on the HUD view), the presses on the windows' boxes and
// Escape.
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

void Application::UpdateSkillButtons(const r6net::Entity& player, const r6m::WindowContext& c) {
  const r6m::InputScale scale = r6m::InputScaleOf(c);
  // The question box first and alone while open: it is modal. The dialog's
  // boxes come before the windows under it.
  const std::vector<const r6m::Box*> question = QuestionPressBoxes(hudState.question);
  const std::vector<const r6m::Box*> dialog =
      question.empty() ? InputPressBoxes(hudState) : std::vector<const r6m::Box*>();
  const std::vector<r6m::Box> boxes =
      question.empty() ? OptionButtons(screens) : std::vector<r6m::Box>();
  std::vector<r6m::TouchControls::Area> areas;
  areas.reserve(question.size() + dialog.size() + boxes.size());
  const auto add = [&](const r6m::Box& b) {
    areas.push_back({b.x * scale.x, b.y * scale.y, b.w * scale.x, b.h * scale.y});
  };
  for (const r6m::Box* b : question) add(*b);
  for (const r6m::Box* b : dialog) add(*b);
  for (const r6m::Box& b : boxes) add(b);
  const size_t shared = question.size() + dialog.size();
  // The ranges the held presses read: the question box's and the options window's.
  r6m::PressFrame frame;
  frame.sx = 1 / scale.x;
  frame.sy = 1 / scale.y;
  frame.rects = areas;
  std::vector<const r6m::Box*> optionBoxes;
  for (const r6m::Box& b : boxes) optionBoxes.push_back(&b);
  frame.groups[size_t(r6m::PressRow::kQuestion)] = {0, question.size(), question};
  frame.groups[size_t(r6m::PressRow::kOptions)] = {shared, boxes.size(), optionBoxes};
  HoldPresses(frame, player, c.now);
  std::vector<int> taken = hudState.touchControls.TakePresses(areas);
  EndDrags(frame, taken, c.now);
  // A dialog drawn last frame answers one press: a second one in the same
  // frame would reach the box its callback may have opened anew.
  bool asked = false, typed = false;
  for (int index : taken) {
    if (index < 0) continue;
    const size_t i = size_t(index);
    if (i < question.size()) {
      if (!std::exchange(asked, true)) PressQuestion(hudState.question, c, *question[i]);
    } else if (i < shared) {
      if (!std::exchange(typed, true)) PressInput(hudState, c, *dialog[i - question.size()]);
    } else if (i - shared < boxes.size()) {
      PressOption(screens, c, boxes[i - shared], player);
    }
  }
  hudState.touchControls.buttons = areas;
  screens.optionPressBoxes = boxes;
  // Zero boxes stand for the dialogs' entries, so indices match the press list.
  screens.optionPressBoxes.insert(screens.optionPressBoxes.begin(), shared, r6m::Box{});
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
