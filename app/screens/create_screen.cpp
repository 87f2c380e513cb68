// Character creation, a sub-screen of selection, and the per-character reset
// on entering the world.
#include "app/screens/create_screen.h"

#include <algorithm>
#include <cmath>

#include "app/audio/music_choice.h"
#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/screens/loading_screen.h"
#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "base/input_events.h"
#include "base/platform.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"
#include "world/posed.h"
#include "world/race_assets.h"

namespace r6m {

namespace {

using r6m::CreatePress;

constexpr size_t kNameLimit = 16;
constexpr float kDegrees = 3.14159265358979f / 180;

}  // namespace

// Rows are classes, columns male and female: class 1 gives 5 for male and 1 for female. The mask
// keeps any class number inside the table, and any non-zero gender counts as female.
int CreationRace(int classIndex, int gender) {
  static const int kRaces[4][2] = {{0, 4}, {5, 1}, {2, 6}, {7, 3}};
  return kRaces[classIndex & 3][gender ? 1 : 0];
}

void OpenCreate(Screens& s) {
  s.createScreen = true;
  s.createView = r6m::CreateView{};
}

// keyboardShown guards the platform call, so calling this again, or with no keyboard up, only ends
// the typing.
void HideCreateKeyboard(Screens& s, const r6m::WindowContext& c) {
  s.createView.typing = false;
  if (s.keyboardShown) c.platform->ShowKeyboard(false);
  s.keyboardShown = false;
}

void DrawCreateScreen(Screens& s, const r6m::WindowContext& c, const StageDraw& stage) {
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  r6m::CreateView& v = s.createView;
  // An answer is recognised by createCount differing from the value SubmitCreate stored. A
  // negative code closes creation, 1 reports a name in use, and any other code a general refusal;
  // after a refusal the screen stays open for another try.
  if (v.waiting && snapshot.createCount != s.listVersion) {
    s.listVersion = snapshot.createCount;
    v.waiting = false;
    const int code = snapshot.createResult;
    if (code < 0) {
      HideCreateKeyboard(s, c);
      s.createScreen = false;
      // Returning here skips the assignment at the end of the frame, so the closed screen's boxes
      // are removed by hand.
      c.touch->buttons.clear();
      return;
    }
    v.status = code == 1 ? U"Alguien ya está usando este nombre de personaje."
                         : U"No puedes crear el personaje.";
  }

  const bool desktop = r6m::DesktopScreen();
  const bool kit = r6m::ChooseLook(*c.hud, {}, "ui/hud/login_panel") == r6m::Look::Kit;
  const float w = c.width, h = c.height;
  const int race = CreationRace(v.classIndex, v.gender);
  SetUpStage(s, c, stage, !kit && !desktop ? h * 310 / 420 : 0, 290);
  // The player's turn holds for this one figure; the yaw in the shared record goes back to 0 once
  // it is drawn.
  s.stageYaw = s.createTurn * kDegrees;
  DrawFigure(s, stage, s.createActor, race, unsigned(v.shape > 0 ? 1 : 0), 0, 0, 0, "INTRO/WAIT",
             true, 0, c.now);
  s.stageYaw = 0;
  stage.raceAssets.effectRenderer.Flush(stage.models.views.scene, stage.particleProgram,
                                        stage.models.scene.texColor, stage.particle);

  // An empire of 0 in the snapshot leaves the view's own, which is 1 in a fresh view.
  if (snapshot.empire != 0) v.empire = snapshot.empire;
  v.className = ClassName(race);
  v.description = JobDescription(s, c, race);

  // The desktop types without the field being pressed first. Setting it each frame also brings
  // typing back after SubmitCreate ended it, for instance on an empty name or a refusal.
  if (desktop && !v.waiting) v.typing = true;
  v.keyboardTop = 0;
  if (v.typing) {
    // A keyboard 300 high in a height of 720 puts its top at 420; a keyboardTop of 0 stands for
    // none.
    const float keyboard = PlatformKeyboardHeight(c);
    if (keyboard > 0) {
      v.keyboardTop = h - keyboard;
    } else if (s.keyboardShown) {
      // Shown but not measured yet: keep the field in the upper part.
      v.keyboardTop = 0.42f * h;
    }
  }

  r6m::CreateButtons& b = s.createButtons;
  // Emptied first, so that a control the look does not draw keeps width 0 and gets an empty press
  // box below.
  b = {};
  r6m::DrawCreate(*c.hud, c.view, *c.shaders, w, h, v, c.now, b);

  // Every entry keeps its number: a control the look lacks has an empty box.
  const r6m::InputScale toInput = r6m::InputScaleOf(c);
  std::vector<r6m::TouchControls::Area> boxes;
  auto add = [&](const r6m::Box& box) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInput.x, box.y * toInput.y, box.w * toInput.x, box.h * toInput.y});
    } else {
      boxes.push_back({});
    }
  };
  // The order must match CreatePress, since the index of a press is cast straight to it: these
  // nine are 0 to 8, the classes 9 to 12, the page buttons 13 and 14.
  for (const r6m::Box* box : {&b.rotateLeft, &b.rotateRight, &b.male, &b.female, &b.firstShape,
                              &b.secondShape, &b.name, &b.create, &b.cancel}) {
    add(*box);
  }
  for (const r6m::Box& box : b.classes) add(box);
  add(b.pageBack);
  add(b.pageForward);

  for (int index : c.touch->TakePresses(boxes)) {
    // An earlier press of the same frame may have sent the request or closed the screen, so this
    // is tested again for each one. While a request waits, presses are taken and dropped, cancel
    // included.
    if (v.waiting || !s.createScreen) continue;
    r6m::UiSound(c, "click");
    PressCreate(s, c, CreatePress(index), kit);
  }
  c.touch->buttons = boxes;
}

void PressCreate(Screens& s, const r6m::WindowContext& c, CreatePress press, bool kit) {
  r6m::CreateView& v = s.createView;
  switch (press) {
    case CreatePress::kRotateLeft:
    case CreatePress::kRotateRight: {
      const bool left = press == CreatePress::kRotateLeft;
      if (!kit) {
        // Adding 3 is a step back modulo 4 without a negative number: left from class 0 gives 3,
        // right from 3 gives 0.
        v.classIndex = (v.classIndex + (left ? 3 : 1)) % 4;
      } else {
        // The added 360 keeps the angle from going negative: left from 0 gives 315, right from 315
        // gives 0.
        s.createTurn = std::fmod(s.createTurn + (left ? -45.0f : 45.0f) + 360, 360.0f);
      }
      break;
    }
    case CreatePress::kMale:
    case CreatePress::kFemale:
      v.gender = uint8_t(press == CreatePress::kFemale ? 1 : 0);
      break;
    case CreatePress::kFirstShape:
    case CreatePress::kSecondShape:
      v.shape = press == CreatePress::kSecondShape ? 1 : 0;
      break;
    case CreatePress::kName:
      v.typing = true;
      c.platform->ShowKeyboard(true);
      s.keyboardShown = true;
      break;
    case CreatePress::kCreate:
      SubmitCreate(s, c);
      break;
    case CreatePress::kCancel:
      HideCreateKeyboard(s, c);
      s.createScreen = false;
      break;
    case CreatePress::kWarrior:
    case CreatePress::kAssassin:
    case CreatePress::kVael:
    case CreatePress::kShaman:
      // The class entries stand in class order, so the difference is the class index, 0 to 3. The
      // page goes back to the first because the description is now another text.
      v.classIndex = int(press) - int(CreatePress::kWarrior);
      v.descriptionPage = 0;
      break;
    case CreatePress::kPageBack:
      v.descriptionPage = std::max(v.descriptionPage - 1, 0);
      break;
    case CreatePress::kPageForward:
      v.descriptionPage += 1;
      break;
    default:
      break;
  }
}

bool OnCreateKey(Screens& s, const r6m::WindowContext& c, const r6m::KeyEvent& event) {
  r6m::CreateView& v = s.createView;
  if (!v.typing) return false;
  // A release counts as taken too but changes nothing, so a key edits the name on its press alone.
  if (!event.down) return true;
  const bool desktop = r6m::DesktopScreen();
  switch (event.special) {
    case r6m::KeyEvent::kEnter:
      // Enter sends the request on the desktop; elsewhere it just puts the keyboard away and keeps
      // the name for the create button.
      if (desktop) {
        SubmitCreate(s, c);
      } else {
        HideCreateKeyboard(s, c);
      }
      break;
    case r6m::KeyEvent::kEscape:
      HideCreateKeyboard(s, c);
      if (desktop) s.createScreen = false;
      break;
    case r6m::KeyEvent::kBackspace:
      if (!v.name.empty()) v.name.pop_back();
      break;
    default:
      // Starting at 33 keeps out the space, and ending at 127 keeps out accented letters.
      // Characters beyond the sixteenth are dropped, yet the key still counts as taken.
      if (event.ch >= 33 && event.ch <= 127 && v.name.size() < kNameLimit) v.name += event.ch;
      break;
  }
  return true;
}

void SubmitCreate(Screens& s, const r6m::WindowContext& c) {
  r6m::CreateView& v = s.createView;
  HideCreateKeyboard(s, c);
  if (v.waiting) return;
  if (v.name.empty()) {
    v.status = U"Introducir el nombre.";
    return;
  }
  v.status.clear();
  v.waiting = true;
  // The count before the answer. Without it, a difference left from an earlier request would be
  // read as the reply to this one in the next frame.
  s.listVersion = c.snapshot->createCount;
  if (c.network) {
    c.network->CreateCharacter(s.selectedSlot, r6m::EncodeCp1252(v.name),
                               CreationRace(v.classIndex, v.gender), v.shape);
  }
}

void StartNewCharacter(Screens& s, const r6m::WindowContext& c) {
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  // A main character number of 0 is no character and changes nothing; a new number is recorded at
  // once, so the reset runs once for it.
  if (snapshot.mainVid != 0 && snapshot.mainVid != s.characterVid) {
    s.characterVid = snapshot.mainVid;
    // A track that would not start for the last character may for this one.
    if (c.musicMemory) c.musicMemory->failedTrack.clear();
    // Its swing and cool times were the last character's.
    r6m::Request(c, r6m::kRequestForgetSkillState);
    r6m::Request(c, r6m::kRequestClearGemOffers);
  }
  // Tracked apart from characterVid because this also needs inGame, which may be set in a later
  // frame. The number is recorded even for mode 0, so a mode chosen later is not sent from here
  // for the same character.
  if (snapshot.inGame && snapshot.mainVid != s.blockModeVid) {
    s.blockModeVid = snapshot.mainVid;
    const int mode = c.settings->options.block_mode;
    if (mode != 0) r6m::SendCommand(c, "/setblockmode " + std::to_string(mode));
  }
}

}  // namespace r6m
