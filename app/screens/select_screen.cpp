// Character selection: the account's characters on a turning stage, the
// selected one's details, and entering the game with it.
#include <algorithm>
#include <cmath>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/screens/screen_flow.h"
#include "base/look.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "world/character_draw.h"
#include "world/motion_events.h"

namespace r6app {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr double kEnterDelay = 3.0;

const r6net::CharacterSlot* SlotCharacter(const std::vector<r6net::CharacterSlot>& slots,
                                          int slot) {
  for (const r6net::CharacterSlot& c : slots) {
    if (c.index == slot) return &c;
  }
  return nullptr;
}

bool KitLookPresent(r6m::Hud& hud) { return hud.Icon("ui/hud/login_panel").texture != 0xFFFF; }

}  // namespace

std::u32string Application::ClassName(int race) {
  static const char32_t* const kNames[4] = {U"Guerrero", U"Ninja", U"Vael", U"Chamán"};
  return kNames[((race % 4) + 4) % 4];
}

std::u32string Application::EmpireName(int empire) {
  static const char32_t* const kNames[4] = {U"-", U"Valkosa", U"Derrin", U"Ortel"};
  return kNames[std::clamp(empire, 0, 3)];
}

const std::string& Application::JobDescription(int race) {
  const std::string path =
      std::string("ui/pc/jobdesc_") + kJobs[size_t(((race % 4) + 4) % 4)] + ".txt";
  const std::string key = gAssetLanguage + path;
  auto it = screens.jobDescriptions.find(key);
  if (it == screens.jobDescriptions.end()) {
    const std::vector<uint8_t> bytes = ReadAsset(&platform, path);
    it = screens.jobDescriptions.emplace(key, std::string(bytes.begin(), bytes.end())).first;
  }
  return it->second;
}

void Application::OpenSelect() {
  // The world frame's per-stay interface state goes with the stay.
  typingLineOpen = false;
  gameMenu = 0;
  screens.selectScreen = true;
  screens.createScreen = false;
  screens.enterTime = -1;
  screens.slotAngles = {-1, -1, -1, -1};
  screens.selectView = r6m::SelectView{};
  screens.selectedSlot = snapshot.slots.empty() ? 0 : std::clamp(snapshot.slots.front().index, 0, 3);
  screens.listVersion = snapshot.createCount;
  screens.selectKeyQueue.clear();
  screens.empireScreen = false;
  if (snapshot.empire == 0) OpenEmpire(false);
}

void Application::OpenCreate() {
  screens.createScreen = true;
  screens.createView = r6m::CreateView{};
}

void Application::DrawSelectScreen(double now, float dt) {
  r6gfx::dbgTextClear();
  PlayIntroMusic(screens.empireScreen ? "login_window.mp3" : "characterselect.mp3");
  const std::string& status = snapshot.status;
  if (!screens.previewApplied &&
      (StatusStartsWith(status, "login failed") || StatusStartsWith(status, "disconnected"))) {
    LoginFailed(status);
    return;
  }
  if (screens.empireScreen) {
    DrawEmpireScreen(dt);
    // Keys pressed over the empire choice never run later on selection.
    screens.selectKeyQueue.clear();
    return;
  }
  if (screens.createScreen) {
    DrawCreateScreen(now);
    return;
  }
  UpdateDeleteCharacter();

  r6m::SelectView& v = screens.selectView;
  const r6net::CharacterSlot* chosen = SlotCharacter(snapshot.slots, screens.selectedSlot);
  v.empty = chosen == nullptr;
  v.slot = screens.selectedSlot;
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
    v.stats = {chosen->ht, chosen->iq, chosen->st, chosen->dx};
  }
  for (int k = 0; k < 4; ++k) {
    r6m::SelectView::Slot& slot = v.slots[size_t(k)];
    slot = {};
    if (const r6net::CharacterSlot* c = SlotCharacter(snapshot.slots, k)) {
      slot.used = true;
      slot.name = r6m::DecodeCp1252(c->name);
      slot.className = ClassName(c->job);
      slot.job = c->job;
      slot.level = c->level;
    }
  }
  v.empire = snapshot.empire;

  const bool desktop = r6m::gDesktopPoint > 0;
  const float shift = KitLookPresent(hud) || desktop ? 0 : float(gfx.hudHeight) / 420 * 248;
  DrawCarousel(shift, now, dt);
  v.account = screens.loginView.user;
  if (chosen) v.description = JobDescription(chosen->job);

  if (screens.enterTime >= 0 && now - screens.enterTime > kEnterDelay) {
    network.EnterWith(screens.selectedSlot);
    screens.selectScreen = false;
    screens.enterTime = -1;
    screens.loadingSince = -1;
    v.entering = false;
    touchControls.buttons.clear();
    return;
  }
  v.entering = screens.enterTime >= 0;
  if (v.entering) {
    const float fade = std::max(1.0f - float(now - screens.enterTime), 0.05f);
    music.volume.store(settings.options.music * 0.5f * fade, std::memory_order_release);
  }

  r6m::SelectButtons& b = screens.selectButtons;
  b = {};
  hud.DrawSelect(kViewScreen, gfx.hud, float(gfx.hudWidth), float(gfx.hudHeight), v, b);
  hud.DrawPassword(kViewScreen, gfx.hud, float(gfx.hudWidth), float(gfx.hudHeight), screens.passwordView,
                   screens.passwordButtons);

  // Entries 0 to 11 by fixed number: a control the look did not draw keeps
  // its place with an empty box, so a key's entry always means the same action.
  const float toInputX =
      float(std::max<uint32_t>(gfx.windowWidth, 1)) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float toInputY =
      float(std::max<uint32_t>(gfx.windowHeight, 1)) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  std::vector<r6m::TouchControls::Area> boxes;
  auto add = [&](const r6m::Box& box) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInputX, box.y * toInputY, box.w * toInputX, box.h * toInputY});
    } else {
      boxes.push_back({});
    }
  };
  for (const r6m::Box* box : {&b.previous, &b.next, &b.start, &b.create, &b.back, &b.erase})
    add(*box);
  for (const r6m::Box& box : b.slots) add(box);
  add(b.pageBack);
  add(b.pageForward);
  const bool dialog = screens.passwordView.open;
  if (dialog) {
    for (const r6m::Box* box : {&screens.passwordButtons.field, &screens.passwordButtons.ok,
                                &screens.passwordButtons.cancel, &screens.passwordButtons.titleBar}) {
      add(*box);
    }
  }

  std::vector<int> presses = touchControls.TakePresses(boxes);
  if (dialog) {
    // Only the dialog's own controls answer while it is open.
    screens.selectKeyQueue.clear();
    for (int index : presses) {
      if (index >= 12 && index < 16) PressDeleteCode(index - 12);
    }
  } else {
    presses.insert(presses.end(), screens.selectKeyQueue.begin(), screens.selectKeyQueue.end());
    screens.selectKeyQueue.clear();
    for (int index : presses) {
      if (screens.enterTime >= 0 || screens.deleteWaiting) continue;
      if (index < 0 || index >= 12) continue;
      UiSound("click");
      PressSelect(index, now);
      if (!screens.selectScreen || screens.createScreen || screens.empireScreen || screens.passwordView.open) break;
    }
  }
  touchControls.buttons = boxes;
}

void Application::PressSelect(int index, double now) {
  r6m::SelectView& v = screens.selectView;
  const bool used = SlotCharacter(snapshot.slots, screens.selectedSlot) != nullptr;
  switch (index) {
    case 0:
      screens.selectedSlot = (screens.selectedSlot + 3) % 4;
      v.page = 0;
      break;
    case 1:
      screens.selectedSlot = (screens.selectedSlot + 1) % 4;
      v.page = 0;
      break;
    case 2:
      if (used) screens.enterTime = now;
      break;
    case 3:
      if (used) {
        for (int k = 0; k < 4; ++k) {
          if (!SlotCharacter(snapshot.slots, k)) {
            screens.selectedSlot = k;
            OpenCreate();
            break;
          }
        }
      } else if (snapshot.slots.empty()) {
        OpenEmpire(true);
      } else {
        OpenCreate();
      }
      break;
    case 4:
      network.Stop();
      screens.selectScreen = false;
      screens.loginScreen = true;
      break;
    case 5:
      if (used) OpenDeleteCode();
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      screens.selectedSlot = index - 6;
      v.notice.clear();
      v.page = 0;
      break;
    case 10:
      v.page = std::max(v.page - 1, 0);
      break;
    case 11:
      v.page += 1;
      break;
    default:
      break;
  }
}

void Application::DrawCarousel(float shift, double now, float dt) {
  SetUpStage(shift, 360);
  const float x0 = 0;
  const bool entering = screens.enterTime >= 0;
  const double start = entering ? screens.enterTime : 0;
  if (r6m::gDesktopPoint > 0) {
    if (const r6net::CharacterSlot* c = SlotCharacter(snapshot.slots, screens.selectedSlot)) {
      DrawFigure(stageActors[size_t(screens.selectedSlot)], c->job, c->mainPart, c->hairPart, x0, 0,
                 entering ? "INTRO/SELECTED" : "INTRO/WAIT", !entering, start, now);
    }
  } else {
    for (int k = 0; k < 4; ++k) {
      const float target = SlotRotation[size_t(((k - screens.selectedSlot) % 4 + 4) % 4)];
      float& a = screens.slotAngles[size_t(k)];
      if (a == -1) a = target;
      a = EaseSlotAngle(a, target, dt);
      const r6net::CharacterSlot* c = SlotCharacter(snapshot.slots, k);
      if (!c) continue;
      const float r = a * kPi / 180;
      const char* motion = !entering           ? "INTRO/WAIT"
                           : k == screens.selectedSlot ? "INTRO/SELECTED"
                                               : "INTRO/NOT_SELECTED";
      DrawFigure(stageActors[size_t(k)], c->job, c->mainPart, c->hairPart,
                 x0 + 50 * (std::sin(r) + std::cos(r)), 50 * (std::sin(r) - std::cos(r)), motion,
                 !entering, start, now);
    }
  }
  raceAssets.effectRenderer.Flush(kViewScene, gfx.particleProgram, gfx.models.scene.texColor, gfx.particle);
}

float EaseSlotAngle(float angle, float target, float dt) {
  const float step = std::remainder(target - angle, 360.0f) * std::min(6 * dt, 1.0f);
  return std::fmod(angle + step + 360, 360.0f);
}

void Application::SetUpStage(float shift, float distance) {
  if (screens.selectImage.texture == 0xFFFF) screens.selectImage = LoadScreenImage("ui/select.txt", "ui/", 0);
  r6gfx::setViewClear(kViewScene, r6gfx::kClearDepth, 0, 1.0f, 0);
  // Nothing of the world's last frame may show where the picture leaves a gap.
  r6gfx::setViewClear(kViewSceneBackdrop, r6gfx::kClearColor, kSceneClear, 1.0f, 0);
  r6gfx::touch(kViewSceneBackdrop);
  const float w = float(gfx.hudWidth), h = float(gfx.hudHeight);
  if (screens.selectImage.texture != 0xFFFF && w > 0 && h > 0) {
    hud.Cover(kViewSceneBackdrop, gfx.hud, screens.selectImage, w, h, 0.5f);
  }

  const bool desktop = r6m::gDesktopPoint > 0;
  const float targetY = desktop ? 95 : 66;
  const float pitch = (desktop ? 15.0f : 8.0f) * kPi / 180;
  const float d = desktop ? 1550 : distance;
  const float eye[3] = {0, targetY + std::sin(pitch) * d, std::cos(pitch) * d};
  const float at[3] = {0, targetY, 0};
  const float up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  const float aspect = w / std::max(h, 1.0f);
  const bool homogeneous = r6gfx::getCaps()->homogeneousDepth;
  if (desktop) {
    r6gfx::mtxProj(proj, screens.createScreen ? 10.0f : 11.0f, aspect, 1000, 3000, homogeneous,
                   r6gfx::Handedness::Right);
  } else {
    r6gfx::mtxProj(proj, 50, aspect, 20, 5000, homogeneous, r6gfx::Handedness::Right);
  }
  if (w > 0) proj[8] += -2 * (((w - shift) * 0.5f + shift) / w - 0.5f);
  r6gfx::setViewTransform(kViewScene, view, proj);
  raceAssets.effectCamera = r6m::EffectCamera{};
}

void Application::DrawFigure(Actor& actor, int race, unsigned mainPart, unsigned hairPart, float x,
                             float z, const char* motion, bool waiting, double startTime,
                             double now) {
  if (race < 0) return;
  r6m::Model* model = r6m::RaceModel(raceAssets, race);
  if (!model) return;
  r6net::Entity figure;
  figure.race = uint16_t(race);
  figure.type = 6;
  figure.movingSpeed = 100;
  figure.attackSpeed = 100;
  figure.parts[0] = mainPart;
  figure.parts[3] = hairPart;
  const r6m::Look look = raceAssets.wardrobe.Dress(race, figure);
  int clip = model->FindAnimation(motion);
  if (clip < 0) clip = r6m::PickAnimation(*model, false, look.stance, false);
  double start = startTime;
  if (!(start > 0)) {
    if (screens.stageStartTime < 0) screens.stageStartTime = now;
    start = screens.stageStartTime;
  }
  if (clip != actor.clip || model != actor.model || start != actor.clipStart) {
    actor.clip = clip;
    actor.model = model;
    actor.clipStart = start;
  }
  actor.loop = waiting;
  float turn[16];
  r6gfx::mtxRotateY(turn, screens.stageYaw);
  turn[12] = x;
  turn[13] = 0;
  turn[14] = z;
  const float time = float(now - start);
  r6m::DrawCharacter(raceAssets, gfx.models, *model, look, turn, actor, time);
  r6m::PlayMotionEvents(raceAssets, race, *model, actor, time, 0, turn);
}

}  // namespace r6app
