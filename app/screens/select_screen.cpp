// Character selection: the account's characters on a turning stage, the
// selected one's details, and entering the game with it.
#include "app/screens/select_screen.h"

#include <algorithm>
#include <cmath>

#include "app/audio/music_player.h"
#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/empire_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screen_images.h"
#include "app/screens/screen_music.h"
#include "app/screens/screens.h"
#include "base/input_events.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/backdrop.h"
#include "world/dressed_model_draw.h"
#include "world/motion_events.h"
#include "base/math_constants.h"

namespace r6m {

namespace {

using r6m::SelectPress;

// Counted on `c.now`, from the start press that sets `enterTime` to the frame in which
// DrawSelectScreen calls EnterWith.
constexpr double kEnterDelay = 3.0;

// Searches by the record's own `index`, not by its position, so the list may have gaps. The
// pointer aims into the vector passed in and lasts no longer than its elements; null means the
// slot is free.
const r6net::CharacterSlot* SlotCharacter(const std::vector<r6net::CharacterSlot>& slots,
                                          int slot) {
  for (const r6net::CharacterSlot& c : slots) {
    if (c.index == slot) return &c;
  }
  return nullptr;
}

}  // namespace

// The double modulo keeps a negative race inside the table: -1 gives (-1 + 4) % 4 = 3. Races 0 to
// 7 fold onto four classes, so 5 has the same name as 1.
std::u32string ClassName(int race) {
  static const char32_t* const kNames[4] = {U"Guerrero", U"Ninja", U"Vael", U"Chamán"};
  return kNames[((race % 4) + 4) % 4];
}

// Clamps where ClassName wraps: 7 gives the last name, and a negative value the dash of entry 0.
std::u32string EmpireName(int empire) {
  static const char32_t* const kNames[4] = {U"-", U"Valkosa", U"Derrin", U"Ortel"};
  return kNames[std::clamp(empire, 0, 3)];
}

// The language is part of the key, so a change of language reads the text anew. An empty read is
// stored as well and not tried again. The reference points into `s.jobDescriptions`, not at a
// copy.
const std::string& JobDescription(Screens& s, const r6m::WindowContext& c, int race) {
  const std::string path =
      std::string("ui/pc/jobdesc_") + kJobDescriptions[size_t(((race % 4) + 4) % 4)] + ".txt";
  const std::string key = r6app::gAssetLanguage + path;
  auto it = s.jobDescriptions.find(key);
  if (it == s.jobDescriptions.end()) {
    const std::vector<uint8_t> bytes = r6app::ReadAsset(c.platform, path);
    it = s.jobDescriptions.emplace(key, std::string(bytes.begin(), bytes.end())).first;
  }
  return it->second;
}

// Resets what an earlier visit may have left. The empire check stands last, after `empireScreen`
// and the key queue are cleared, so nothing here undoes what OpenEmpire sets up.
void OpenSelect(Screens& s, const r6m::WindowContext& c) {
  // The world frame's per-stay interface state goes with the stay.
  r6m::Request(c, r6m::kRequestEndWorldStay);
  // The stay ends here, even when no frame out of the game came between: the
  // next entry is a map entered anew and announces the character again.
  s.gameSessionStarted = false;
  s.announcedVid = 0;
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  s.selectScreen = true;
  s.createScreen = false;
  // Any value from 0 up is read as the time of a start press, so "not entering" has to be
  // negative.
  s.enterTime = -1;
  // -1 marks an angle not placed yet: the first carousel frame then puts the slot straight at its
  // target instead of turning it there.
  s.slotAngles = {-1, -1, -1, -1};
  s.selectView = r6m::SelectView{};
  // The first listed character need not be in slot 0. The clamp matters because the number later
  // indexes the stage's actors.
  s.selectedSlot = snapshot.slots.empty() ? 0 : std::clamp(snapshot.slots.front().index, 0, 3);
  s.listVersion = snapshot.createCount;
  s.selectKeyQueue.clear();
  s.empireScreen = false;
  if (snapshot.empire == 0) OpenEmpire(s, c, false);
}

// The order of the frame matters. An ended login, the empire choice and creation each take the
// whole frame and return. Otherwise the view record is filled from the snapshot, stage and look
// are drawn, and only then are presses matched, against the boxes this same drawing wrote. What a
// press changes is therefore seen from the next frame on.
void DrawSelectScreen(Screens& s, const r6m::WindowContext& c, const StageDraw& stage) {
  r6gfx::dbgTextClear();
  PlayScreenMusic(c, s.empireScreen ? "login_window.mp3" : "characterselect.mp3");
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  const std::string& status = snapshot.status;
  if (!s.previewApplied && LoginEnded(status)) {
    LoginFailed(s, c, status);
    return;
  }
  if (s.empireScreen) {
    DrawEmpireScreen(s, c);
    // Keys pressed over the empire choice never run later on selection.
    s.selectKeyQueue.clear();
    return;
  }
  if (s.createScreen) {
    DrawCreateScreen(s, c, stage);
    return;
  }
  UpdateDeleteCharacter(s, c);

  r6m::SelectView& v = s.selectView;
  // Null for a free slot. The record's name, level and stats then keep their last values, and
  // `v.empty` is what tells the looks not to show them.
  const r6net::CharacterSlot* chosen = SlotCharacter(snapshot.slots, s.selectedSlot);
  v.empty = chosen == nullptr;
  v.slot = s.selectedSlot;
  v.slotCount = 4;
  if (chosen) {
    v.name = r6m::DecodeCp1252(chosen->name);
    v.guild = r6m::DecodeCp1252(chosen->guildName);
    v.job = chosen->job;
    v.empire = snapshot.empire;
    v.className = ClassName(chosen->job);
    v.empireName = EmpireName(snapshot.empire);
    v.level = chosen->level;
    v.playMinutes = int(chosen->playMinutes);
    // The looks index their labels, icons and gauge colours by position, so this order must stay
    // HT, IQ, ST, DX.
    v.stats = {chosen->ht, chosen->iq, chosen->st, chosen->dx};
  }
  for (int k = 0; k < 4; ++k) {
    r6m::SelectView::Slot& slot = v.slots[size_t(k)];
    // Cleared first, so that a slot whose character is gone keeps no old name or level.
    slot = {};
    if (const r6net::CharacterSlot* held = SlotCharacter(snapshot.slots, k)) {
      slot.used = true;
      slot.name = r6m::DecodeCp1252(held->name);
      slot.className = ClassName(held->job);
      slot.job = held->job;
      slot.level = held->level;
    }
  }
  // Set outside the branch above too, since the looks use the account's empire even when the
  // selected slot is free.
  v.empire = snapshot.empire;

  const bool desktop = r6m::DesktopScreen();
  const bool kit = r6m::ChooseLook(*c.hud, {}, "ui/hud/login_panel") == r6m::Look::Kit;
  // Only the classic look on a touch screen keeps the left part for its board.
  const float shift = kit || desktop ? 0 : c.height / 420 * 248;
  DrawCarousel(s, c, stage, shift);
  v.account = s.loginView.user;
  if (chosen) v.description = JobDescription(s, c, chosen->job);

  // Leaving `selectScreen` false and `enterTime` at -1 keeps EnterWith from being called again.
  // The touch buttons are emptied here because the return skips their refresh at the end of the
  // frame.
  if (s.enterTime >= 0 && c.now - s.enterTime > kEnterDelay) {
    if (c.network) c.network->EnterWith(s.selectedSlot);
    s.selectScreen = false;
    s.enterTime = -1;
    s.loadingSince = -1;
    v.entering = false;
    c.touch->buttons.clear();
    return;
  }
  v.entering = s.enterTime >= 0;
  if (v.entering && c.music && c.settings) {
    // Falls in a straight line to a floor of 0.05: 0.4 after the press the factor is 0.6, and from
    // 0.95 on it stays at the floor until entry.
    const float fade = std::max(1.0f - float(c.now - s.enterTime), 0.05f);
    c.music->volume.store(c.settings->options.music * 0.5f * fade, std::memory_order_release);
  }

  r6m::SelectButtons& b = s.selectButtons;
  // A look writes only the boxes of controls it draws, so a box left from the last frame would
  // answer where nothing is shown.
  b = {};
  r6m::DrawSelect(*c.hud, c.view, *c.shaders, c.width, c.height, v, b);
  r6m::DrawPassword(*c.hud, c.view, *c.shaders, c.width, c.height, s.passwordView,
                    s.passwordButtons);

  // Every entry by its fixed number: a control the look did not draw keeps
  // its place with an empty box, so a key's entry always means the same action.
  const r6m::InputScale toInput = r6m::InputScaleOf(c);
  std::vector<r6m::TouchControls::Area> boxes;
  auto add = [&](const r6m::Box& box) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInput.x, box.y * toInput.y, box.w * toInput.x, box.h * toInput.y});
    } else {
      boxes.push_back({});
    }
  };
  // The order pushed here must match SelectPress: six buttons, four slots and two page buttons
  // give 0 to 11, and the dialog's boxes follow from 12. A control added in one place alone would
  // shift the meaning of those after it.
  for (const r6m::Box* box : {&b.previous, &b.next, &b.start, &b.create, &b.back, &b.erase})
    add(*box);
  for (const r6m::Box& box : b.slots) add(box);
  add(b.pageBack);
  add(b.pageForward);
  const bool dialog = s.passwordView.open;
  if (dialog) {
    for (const r6m::Box* box : {&s.passwordButtons.field, &s.passwordButtons.ok,
                                &s.passwordButtons.cancel, &s.passwordButtons.titleBar}) {
      add(*box);
    }
  }

  std::vector<int> presses = c.touch->TakePresses(boxes);
  if (dialog) {
    // Only the dialog's own controls answer while it is open.
    s.selectKeyQueue.clear();
    for (int index : presses) {
      // Index 13, for example, becomes entry 1, the dialog's `ok` box. Controls of the screen
      // beneath come out negative and are dropped.
      const int entry = index - r6m::kSelectPressCount;
      if (entry >= 0 && entry < r6m::kDeleteCodePressCount) {
        PressDeleteCode(s, c, r6m::DeleteCodePress(entry));
      }
    }
  } else {
    // Keys carry the same numbers as boxes, so both run through one loop, touches first.
    presses.insert(presses.end(), s.selectKeyQueue.begin(), s.selectKeyQueue.end());
    s.selectKeyQueue.clear();
    for (int index : presses) {
      // Such presses are dropped, not kept for later. The test is made for each press because an
      // earlier one in the same list may have just set `enterTime`.
      if (s.enterTime >= 0 || s.deleteWaiting) continue;
      if (index < 0 || index >= r6m::kSelectPressCount) continue;
      r6m::UiSound(c, "click");
      PressSelect(s, c, SelectPress(index));
      // Once a press has opened something else or left the screen, the rest of the list was meant
      // for controls no longer in front.
      if (!s.selectScreen || s.createScreen || s.empireScreen || s.passwordView.open) break;
    }
  }
  c.touch->buttons = boxes;
}

// Changes state only and draws nothing. Choosing a slot puts the page back to 0, since the page
// counted in the former character's description.
void PressSelect(Screens& s, const r6m::WindowContext& c, SelectPress press) {
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  r6m::SelectView& v = s.selectView;
  const bool used = SlotCharacter(snapshot.slots, s.selectedSlot) != nullptr;
  switch (press) {
    case SelectPress::kPrevious:
      // Adding 3 steps back without going below zero: from 0 it gives 3.
      s.selectedSlot = (s.selectedSlot + 3) % 4;
      v.page = 0;
      break;
    case SelectPress::kNext:
      s.selectedSlot = (s.selectedSlot + 1) % 4;
      v.page = 0;
      break;
    case SelectPress::kStart:
      // Only notes the time; the entry itself follows in DrawSelectScreen once kEnterDelay has
      // passed. On a free slot the press does nothing.
      if (used) s.enterTime = c.now;
      break;
    case SelectPress::kCreate:
      // With a held slot selected, creation moves to the lowest free one: slots 0 and 1 held give
      // 2. With all four held nothing happens.
      if (used) {
        for (int k = 0; k < 4; ++k) {
          if (!SlotCharacter(snapshot.slots, k)) {
            s.selectedSlot = k;
            OpenCreate(s);
            break;
          }
        }
      } else if (snapshot.slots.empty()) {
        // An account with no characters at all goes to the empire choice instead of straight to
        // creation.
        OpenEmpire(s, c, true);
      } else {
        OpenCreate(s);
      }
      break;
    case SelectPress::kBack:
      if (c.network) c.network->Stop();
      s.selectScreen = false;
      s.loginScreen = true;
      break;
    case SelectPress::kErase:
      if (used) OpenDeleteCode(s, c);
      break;
    case SelectPress::kFirstSlot:
    case SelectPress::kSecondSlot:
    case SelectPress::kThirdSlot:
    case SelectPress::kFourthSlot:
      // Relies on the four slot entries following one another: kThirdSlot is 8 and kFirstSlot 6,
      // which gives slot 2.
      s.selectedSlot = int(press) - int(SelectPress::kFirstSlot);
      v.notice.clear();
      v.page = 0;
      break;
    case SelectPress::kPageBack:
      v.page = std::max(v.page - 1, 0);
      break;
    case SelectPress::kPageForward:
      v.page += 1;
      break;
    default:
      break;
  }
}

// Only queues; the entry runs in a later frame. Its meaning is fixed at the moment of the key
// press, and numbers of two enums share one queue, which is why DrawSelectScreen clears it while
// the empire choice shows.
void QueueSelectKey(Screens& s, const r6m::KeyEvent& event) {
  using P = r6m::KeyEvent::Physical;
  using E = r6m::EmpirePress;
  if (!event.down || event.physical == P::None) return;
  const P keys[4] = {P::Left, P::Right, P::Escape, P::Return};
  const SelectPress select[4] = {SelectPress::kPrevious, SelectPress::kNext, SelectPress::kBack,
                                 SelectPress::kStart};
  const E empire[4] = {E::kPreviousEmpire, E::kNextEmpire, E::kBack, E::kChoose};
  for (int i = 0; i < 4; ++i) {
    if (event.physical == keys[i]) {
      s.selectKeyQueue.push_back(s.empireScreen ? int(empire[i]) : int(select[i]));
    }
  }
}

void DrawCarousel(Screens& s, const r6m::WindowContext& c, const StageDraw& stage, float shift) {
  SetUpStage(s, c, stage, shift, 360);
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  const float x0 = 0;
  const bool entering = s.enterTime >= 0;
  // 0 makes DrawFigure use the stage's shared start time, so waiting clips run on when the
  // selection changes. On entering, the clip starts at the press.
  const double start = entering ? s.enterTime : 0;
  if (r6m::DesktopScreen()) {
    if (const r6net::CharacterSlot* held = SlotCharacter(snapshot.slots, s.selectedSlot)) {
      DrawFigure(s, stage, s.stageActors[size_t(s.selectedSlot)], held->job, held->mainPart,
                 held->hairPart, x0, 0, entering ? "INTRO/SELECTED" : "INTRO/WAIT", !entering,
                 start, c.now);
    }
  } else {
    for (int k = 0; k < 4; ++k) {
      // The place is counted from the selected slot: with slot 1 selected, slot 1 gets place 0 at
      // 135 degrees and slot 0 gets place 3 at 45.
      const float target = SlotRotation[size_t(((k - s.selectedSlot) % 4 + 4) % 4)];
      float& a = s.slotAngles[size_t(k)];
      // The exact comparison works because EaseSlotAngle returns no negative angle. Free slots are
      // eased too, before the test for a character, and so stay in step with the ring.
      if (a == -1) a = target;
      a = EaseSlotAngle(a, target, c.dt);
      const r6net::CharacterSlot* held = SlotCharacter(snapshot.slots, k);
      if (!held) continue;
      const float r = a * kPi / 180;
      const char* motion = !entering             ? "INTRO/WAIT"
                           : k == s.selectedSlot ? "INTRO/SELECTED"
                                                 : "INTRO/NOT_SELECTED";
      // A circle of radius 50 x sqrt(2), about 70.7. At 135 degrees x is 0 and z is 70.7, the
      // point nearest the camera, so the selected figure stands in front.
      DrawFigure(s, stage, s.stageActors[size_t(k)], held->job, held->mainPart, held->hairPart,
                 x0 + 50 * (std::sin(r) + std::cos(r)), 50 * (std::sin(r) - std::cos(r)), motion,
                 !entering, start, c.now);
    }
  }
  stage.raceAssets.effectRenderer.Flush(stage.models.views.scene, stage.particleProgram,
                                        stage.models.scene.texColor, stage.particle);
}

// std::remainder brings the difference into -180..180, so 350 to 10 is 20 forward, not 340 back.
// With dt 0.05 the share is 0.3 and the step 6: 350 + 6 + 360 = 716, and fmod leaves 356. The
// added 360 keeps a backward step from ending below zero.
float EaseSlotAngle(float angle, float target, float dt) {
  const float step = std::remainder(target - angle, 360.0f) * std::min(6 * dt, 1.0f);
  return std::fmod(angle + step + 360, 360.0f);
}

// On the desktop `distance` is not used; the camera stands at a fixed 1550.
void SetUpStage(Screens& s, const r6m::WindowContext& c, const StageDraw& stage, float shift,
                float distance) {
  if (s.selectImage.texture == r6m::kNoPicture) {
    s.selectImage = LoadScreenImage(c.platform, "ui/select.txt", "ui/", 0);
  }
  const r6gfx::ViewId scene = stage.models.views.scene;
  // Depth alone: a colour clear in this view would wipe the picture drawn behind the figures.
  r6gfx::setViewClear(scene, r6gfx::kClearDepth, 0, 1.0f, 0);
  // Nothing of the world's last frame may show where the picture leaves a gap.
  r6gfx::setViewClear(stage.backdropView, r6gfx::kClearColor, stage.backdropClear, 1.0f, 0);
  r6gfx::touch(stage.backdropView);
  const float w = c.width, h = c.height;
  const int empire = c.snapshot ? c.snapshot->empire : 0;
  if (!r6m::DrawPcBackdrop(*c.hud, stage.backdropView, *c.shaders, empire, w, h) &&
      s.selectImage.texture != r6m::kNoPicture && w > 0 && h > 0) {
    c.hud->Cover(stage.backdropView, *c.shaders, s.selectImage, w, h, 0.5f);
  }

  const bool desktop = r6m::DesktopScreen();
  const float targetY = desktop ? 95 : 66;
  const float pitch = (desktop ? 15.0f : 8.0f) * kPi / 180;
  const float d = desktop ? 1550 : distance;
  // The eye lies on an arc around the point looked at. On the desktop 15 degrees at 1550 give a
  // height of 95 + 401 = 496 and a depth of 1497.
  const float eye[3] = {0, targetY + std::sin(pitch) * d, std::cos(pitch) * d};
  const float at[3] = {0, targetY, 0};
  const float up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  const float aspect = w / std::max(h, 1.0f);
  const bool homogeneous = r6gfx::getCaps()->homogeneousDepth;
  // An opening of 10 or 11 degrees seen from far off flattens the perspective; the planes at 1000
  // and 3000 enclose the stage at 1550.
  if (desktop) {
    r6gfx::mtxProj(proj, s.createScreen ? 10.0f : 11.0f, aspect, 1000, 3000, homogeneous,
                   r6gfx::Handedness::Right);
  } else {
    r6gfx::mtxProj(proj, 50, aspect, 20, 5000, homogeneous, r6gfx::Handedness::Right);
  }
  // Slides the image sideways without turning the camera, putting its centre at (w + shift) / 2.
  // With w 1000 and shift 200 that is 600, so the term is -0.2; the right-handed divide by -z
  // makes it a move to the right. The test on w avoids dividing by zero.
  if (w > 0) proj[8] += -2 * (((w - shift) * 0.5f + shift) / w - 0.5f);
  r6gfx::setViewTransform(scene, view, proj);
  stage.raceAssets.effectCamera = r6m::EffectCamera{};
}

void DrawFigure(Screens& s, const StageDraw& stage, r6m::Actor& actor, int race,
                unsigned mainPart, unsigned hairPart, float x, float z, const char* motion,
                bool waiting, double startTime, double now) {
  // Tested before the cast below, where -1 would turn into 65535.
  if (race < 0) return;
  r6m::Model* model = r6m::RaceModel(stage.raceAssets, race);
  if (!model) return;
  // The wardrobe dresses entities, so a temporary one carries the race and the two parts the
  // character list knows.
  r6net::Entity figure;
  figure.race = uint16_t(race);
  figure.type = 6;
  figure.movingSpeed = 100;
  figure.attackSpeed = 100;
  figure.parts[0] = mainPart;
  figure.parts[3] = hairPart;
  const r6m::Outfit look = stage.raceAssets.wardrobe.Dress(race, figure);
  int clip = model->FindAnimation(motion);
  if (clip < 0) clip = r6m::PickAnimation(*model, false, look.stance, false);
  double start = startTime;
  // The first waiting figure sets the shared start while it is negative; the others take it over,
  // so their clips run from one time base and do not restart each frame.
  if (!(start > 0)) {
    if (s.stageStartTime < 0) s.stageStartTime = now;
    start = s.stageStartTime;
  }
  if (clip != actor.clip || model != actor.model || start != actor.clipStart) {
    actor.clip = clip;
    actor.model = model;
    actor.clipStart = start;
  }
  actor.loop = waiting;
  float turn[16];
  r6gfx::mtxRotateY(turn, s.stageYaw);
  // The matrix holds only the turn so far; elements 12 to 14 are its translation.
  turn[12] = x;
  turn[13] = 0;
  turn[14] = z;
  const float time = float(now - start);
  // Drawing and events get the same time and matrix, so an event belongs to the pose just drawn.
  r6m::DrawDressedModel(stage.raceAssets, stage.models, *model, look, turn, actor, time);
  r6m::PlayMotionEvents(stage.raceAssets, race, *model, actor, time, 0, turn);
}

}  // namespace r6m
