// Character creation, a sub-screen of selection, and the per-character reset
// on entering the world.
#include <algorithm>
#include <cmath>

#include "app/application/application.h"
#include "base/input_events.h"
#include "base/look.h"
#include "base/platform.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

constexpr size_t kNameLimit = 16;
constexpr float kDegrees = 3.14159265358979f / 180;

bool KitLookPresent(r6m::Hud& hud) { return hud.Icon("ui/hud/login_panel").texture != 0xFFFF; }

}  // namespace

int CreationRace(int classIndex, int gender) {
  static const int kRaces[4][2] = {{0, 4}, {5, 1}, {2, 6}, {7, 3}};
  return kRaces[classIndex & 3][gender ? 1 : 0];
}

void Application::HideCreateKeyboard() {
  screens.createView.typing = false;
  if (screens.keyboardShown) platform.ShowKeyboard(false);
  screens.keyboardShown = false;
}

void Application::DrawCreateScreen(double now) {
  r6m::CreateView& v = screens.createView;
  if (v.waiting && snapshot.createCount != screens.listVersion) {
    screens.listVersion = snapshot.createCount;
    v.waiting = false;
    const int code = snapshot.createResult;
    if (code < 0) {
      HideCreateKeyboard();
      screens.createScreen = false;
      touchControls.buttons.clear();
      return;
    }
    v.status = code == 1 ? U"Alguien ya está usando este nombre de personaje."
                         : U"No puedes crear el personaje.";
  }

  const bool desktop = r6m::gDesktopPoint > 0;
  const bool kit = KitLookPresent(hud);
  const float w = float(gfx.hudWidth), h = float(gfx.hudHeight);
  const int race = CreationRace(v.classIndex, v.gender);
  SetUpStage(!kit && !desktop ? h * 310 / 420 : 0, 290);
  screens.stageYaw = screens.createTurn * kDegrees;
  DrawFigure(createActor, race, unsigned(v.shape > 0 ? 1 : 0), 0, 0, 0, "INTRO/WAIT", true, 0, now);
  screens.stageYaw = 0;
  raceAssets.effectRenderer.Flush(kViewScene, gfx.particleProgram, gfx.models.scene.texColor, gfx.particle);

  if (snapshot.empire != 0) v.empire = snapshot.empire;
  v.className = ClassName(race);
  v.description = JobDescription(race);

  if (desktop && !v.waiting) v.typing = true;
  v.keyboardTop = 0;
  if (v.typing) {
    const float keyboard = platform.KeyboardHeight();
    if (keyboard > 0) {
      v.keyboardTop = h - keyboard * h / float(std::max<uint32_t>(gfx.windowHeight, 1));
    } else if (screens.keyboardShown) {
      // Shown but not measured yet: keep the field in the upper part.
      v.keyboardTop = 0.42f * h;
    }
  }

  r6m::CreateButtons& b = screens.createButtons;
  b = {};
  hud.DrawCreate(kViewScreen, gfx.hud, w, h, v, now, b);

  // Every entry keeps its number: a control the look lacks has an empty box.
  const float toInputX = float(std::max<uint32_t>(gfx.windowWidth, 1)) / std::max(w, 1.0f);
  const float toInputY = float(std::max<uint32_t>(gfx.windowHeight, 1)) / std::max(h, 1.0f);
  std::vector<r6m::TouchControls::Area> boxes;
  auto add = [&](const r6m::Box& box) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInputX, box.y * toInputY, box.w * toInputX, box.h * toInputY});
    } else {
      boxes.push_back({});
    }
  };
  for (const r6m::Box* box : {&b.rotateLeft, &b.rotateRight, &b.male, &b.female, &b.firstShape,
                              &b.secondShape, &b.name, &b.create, &b.cancel}) {
    add(*box);
  }
  for (const r6m::Box& box : b.classes) add(box);
  add(b.pageBack);
  add(b.pageForward);

  for (int index : touchControls.TakePresses(boxes)) {
    if (v.waiting || !screens.createScreen) continue;
    UiSound("click");
    PressCreate(index, kit);
  }
  touchControls.buttons = boxes;
}

void Application::PressCreate(int index, bool kit) {
  r6m::CreateView& v = screens.createView;
  switch (index) {
    case 0:
    case 1:
      if (!kit) {
        v.classIndex = (v.classIndex + (index == 0 ? 3 : 1)) % 4;
      } else {
        screens.createTurn = std::fmod(screens.createTurn + (index == 0 ? -45.0f : 45.0f) + 360, 360.0f);
      }
      break;
    case 2:
    case 3:
      v.gender = uint8_t(index - 2);
      break;
    case 4:
    case 5:
      v.shape = index - 4;
      break;
    case 6:
      v.typing = true;
      platform.ShowKeyboard(true);
      screens.keyboardShown = true;
      break;
    case 7:
      SubmitCreate();
      break;
    case 8:
      HideCreateKeyboard();
      screens.createScreen = false;
      break;
    case 9:
    case 10:
    case 11:
    case 12:
      v.classIndex = index - 9;
      v.descriptionPage = 0;
      break;
    case 13:
      v.descriptionPage = std::max(v.descriptionPage - 1, 0);
      break;
    case 14:
      v.descriptionPage += 1;
      break;
    default:
      break;
  }
}

bool Application::OnCreateKey(const r6m::KeyEvent& event) {
  r6m::CreateView& v = screens.createView;
  if (!v.typing) return false;
  if (!event.down) return true;
  const bool desktop = r6m::gDesktopPoint > 0;
  switch (event.special) {
    case r6m::KeyEvent::kEnter:
      if (desktop) {
        SubmitCreate();
      } else {
        HideCreateKeyboard();
      }
      break;
    case r6m::KeyEvent::kEscape:
      HideCreateKeyboard();
      if (desktop) screens.createScreen = false;
      break;
    case r6m::KeyEvent::kBackspace:
      if (!v.name.empty()) v.name.pop_back();
      break;
    default:
      if (event.ch >= 33 && event.ch <= 127 && v.name.size() < kNameLimit) v.name += event.ch;
      break;
  }
  return true;
}

void Application::SubmitCreate() {
  r6m::CreateView& v = screens.createView;
  HideCreateKeyboard();
  if (v.waiting) return;
  if (v.name.empty()) {
    v.status = U"Introducir el nombre.";
    return;
  }
  v.status.clear();
  v.waiting = true;
  screens.listVersion = snapshot.createCount;
  network.CreateCharacter(screens.selectedSlot, r6m::EncodeCp1252(v.name),
                          CreationRace(v.classIndex, v.gender), v.shape);
}

void Application::StartNewCharacter() {
  if (snapshot.mainVid != 0 && snapshot.mainVid != screens.characterVid) {
    screens.characterVid = snapshot.mainVid;
    // A track that would not start for the last character may for this one.
    musicMemory.failedTrack.clear();
  }
  if (snapshot.inGame && snapshot.mainVid != screens.blockModeVid) {
    screens.blockModeVid = snapshot.mainVid;
    const int mode = settings.options.block_mode;
    if (mode != 0) network.Chat("/setblockmode " + std::to_string(mode), 0);
  }
}

}  // namespace r6app
