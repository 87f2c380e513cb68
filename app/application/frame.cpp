/*
 * Runs one frame, from the copy of the network state to the renderer's frame call, and holds the
 * steps that a frame is made of. Frame settles the time step and the views, then lets exactly one
 * drawer work: the studio, a pre-game screen, the world or the showcase. The drawers report
 * whether they left a 3D scene, which decides between CompositeScene and ClearFlatScreen at the
 * end. The snapshot, the gfx sizes and the skinning count are shared by these steps, so the resets
 * come before the drawing and the skinning upload after it. The quit request file is looked after
 * here too.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/application/application.h"
#include "app/application/social_frame.h"
#include "app/application/quests_frame.h"
#include "app/application/frame_math.h"
#include "app/world/later_steps.h"
#include "app/screens/create_screen.h"
#include "app/screens/loading_screen.h"
#include "app/screens/patch_screen.h"
#include "app/screens/preview.h"
#include "app/screens/select_screen.h"
#include "app/screens/studio_screen.h"
#include "base/log.h"
#include "base/platform.h"
#include "gfx/math.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/pets_games/pets_games_hooks.h"
#include "features/items/items_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "features/social/social_hooks.h"
#include "features/progression/progression_hooks.h"
#include "app/world/world_frame.h"
#include "app/application/held_hud_events.h"
#include "app/hud/window_context.h"

namespace r6app {

void Application::Frame() {
  ++frameNumber;
  ++raceAssets.frameCount;
  // A reference into the social state, so the zero below clears the count itself. A count that
  // grows in the background stays until the application is in front again, and the platform is
  // told once for it, not in each frame.
  int32_t& badge = ChatBadgeCount(social);
  if (badge > 0 && !platform.InBackground()) {
    badge = 0;
    platform.SetBadge(0);
  }
  Resize();
  const double now = clock();
  // One copy of the network state per frame; the screens, the world and the quit check read it.
  if (clientMode) network.Read(snapshot);
  CheckQuitRequest(now);
  r6gfx::setViewRect(kViewScene, 0, 0, uint16_t(gfx.sceneWidth), uint16_t(gfx.sceneHeight));
  const float dt = FrameDt(now, lastFrameTime);
  lastFrameTime = now;
  // Context hands lastDt to the windows as their time step, so it is set before the first Context
  // call of the frame; later, the windows would move by the previous frame's step.
  lastDt = dt;
  raceAssets.frameStep = dt;
  // Both are gathered anew by each frame's draws. Without the reset the texel count would keep
  // growing until UploadSkinning cuts it, and last frame's casters would still be listed.
  gfx.models.skinningTexels = 0;
  gfx.models.shadowCasters.clear();
  PrepareScreenView();
  r6gfx::setViewOrder(0, uint16_t(std::size(kViewOrder)), kViewOrder);
  r6gfx::setViewClear(kViewScene, r6gfx::kClearColor | r6gfx::kClearDepth, kSceneClear, 1.0f, 0);
  if (clientMode) r6m::ApplyPreview(screens, Context(kViewScreen, now));

  if (hudState.touchControls.desktop) {
    // The two factors turn window pixels into HUD units: a HUD 1280 wide in a window 2560 wide
    // gives 0.5. The lower bound of 1 keeps a window of size 0 from dividing by zero.
    r6m::PointHud(hud, hudState.touchControls, hudState.pointer,
             float(gfx.hudWidth) / float(std::max<uint32_t>(1, gfx.windowWidth)),
             float(gfx.hudHeight) / float(std::max<uint32_t>(1, gfx.windowHeight)));
  }

  // Another screen draws its light scene whole; the world's picked scale
  // waits for the next stay.
  const bool worldAhead = !screens.studioMode && clientMode && !screens.patchScreen &&
                          !screens.serverScreen && !screens.loginScreen && !screens.selectScreen;
  TakeScaleChoice(world.sceneScale, settings.options.resolution_chosen,
                  settings.pickedResolution);
  // While the world is ahead the second call is not made at all. Otherwise the buffer is rebuilt
  // just in the frame where the call reports a change, and before this frame's screen draws into
  // it. The loading screen counts as the world, since worldAhead does not test for it.
  if (!worldAhead && SetSceneScaleAside(world.sceneScale, settings.options.resolution,
                                        settings.pickedResolution)) {
    RefreshSceneBuffer();
    r6m::LogHidden(false, "scene scale: 100 %% out of the world, %.0f %% kept for it",
                   100 * SceneScale(world.sceneScale.option));
  }
  bool flat = false;  // a screen without a 3D scene
  bool worldFrame = false;
  if (screens.studioMode) {
    screens.studioFrameStep = dt;
    // The staged windows draw on the HUD's view.
    r6m::DrawStudio(screens, Context(kViewHud, now), Stage(), snapshot);
  } else if (clientMode) {
    // The select screen is left out on purpose: it draws on a Stage, so it needs the scene
    // composited. The branches below give the patch screen precedence, then server, login and
    // select; the world runs when none of them is up.
    flat = screens.patchScreen || screens.serverScreen || screens.loginScreen;
    if (screens.patchScreen) {
      r6m::DrawPatch(screens, Context(kViewScreen, now), netConfig, hudState.pointer.lastPointer.x,
                hudState.pointer.lastPointer.y);
    } else if (screens.serverScreen) {
      r6m::DrawServerScreen(screens, Context(kViewScreen, now), netConfig, profile, profileError);
    } else if (screens.loginScreen) {
      DrawLoginScreen(screens, Context(kViewScreen, now), netConfig, settingsPath);
    } else if (screens.selectScreen) {
      r6m::DrawSelectScreen(screens, Context(kViewScreen, now), Stage());
    } else {
      // Also true while the loading screen shows, because RunWorldFrame draws that as well. The
      // HUD events held during loading therefore survive the reset below.
      worldFrame = true;
      flat = RunWorldFrame(now, dt);
    }
  } else {
    DrawShowcase(now);
  }
  if (!worldFrame) {
    SkipWorldPresses(world.desktop, hudState.touchControls);
    // Out of the world what waited for the HUD belonged to the stay that ended.
    heldHudEvents = HeldHudEvents{};
  }

  // The draws above only collect their skinning data; this one upload serves them all and has to
  // precede the frame call.
  UploadSkinning();

  ++framesThisSecond;
  // Divides by the time really passed, which is a little over a second: 61 frames in 1.02 s give
  // 59.8.
  if (now - rateWindowStart >= 1.0) {
    framesPerSecond = framesThisSecond / (now - rateWindowStart);
    framesThisSecond = 0;
    rateWindowStart = now;
  }
  const r6gfx::Stats* stats = r6gfx::getStats();
  // Ticks to milliseconds: 5000 ticks at 1000000 per second are 5 ms. A timer without a frequency
  // reads 0.0 instead of dividing by zero.
  auto ms = [](int64_t begin, int64_t end, int64_t frequency) {
    return frequency == 0 ? 0.0 : double(end - begin) * 1000.0 / double(frequency);
  };
  const double submitMs = ms(stats->cpuTimeBegin, stats->cpuTimeEnd, stats->cpuTimerFreq);
  const double gpuMs = ms(stats->gpuTimeBegin, stats->gpuTimeEnd, stats->gpuTimerFreq);
  if (configDebug && !hudState.typing.open && !screens.patchScreen && !screens.serverScreen &&
      !screens.loginScreen && !screens.selectScreen && screens.loadingSince < 0) {
    // The update time runs from the clock read near the top of the frame to this line, so the
    // cursor, the composite and the frame call are not in it.
    r6gfx::dbgTextPrintf(1, 15, 0x0F,
                         "%s  |  %.0f fps  |  update %.1f ms  submit %.1f ms  gpu %.1f ms  |  %u "
                         "draws  %ux%u",
                         r6gfx::getRendererName(r6gfx::getRendererType()), framesPerSecond,
                         (clock() - now) * 1000.0, submitMs, gpuMs, stats->numDraw, stats->width,
                         stats->height);
  }
  DrawDesktopCursor();
  if (flat) {
    ClearFlatScreen();
  } else {
    // The touch makes the scene view carry out its clear even if nothing was drawn into it. The
    // composite view's clear is set back to none, since a flat frame gives that same view a colour
    // clear.
    r6gfx::touch(kViewScene);
    r6gfx::setViewClear(kViewComposite, r6gfx::kClearNone, 0, 1.0f, 0);
    CompositeScene();
  }
  r6gfx::frame();
}

// A request asks the run that sees it appear: one left from an earlier run
// would end every later start at its first frame.
void Application::ClearLeftoverQuitRequest() {
  const std::string folder = platform.SharedFolder();
  if (folder.empty()) return;
  const std::string path = folder + "/quit.request";
  struct stat st {};
  // lstat looks at the entry itself, so a link whose target is gone still counts as a request.
  if (lstat(path.c_str(), &st) != 0) return;
  if (std::remove(path.c_str()) == 0) {
    r6m::LogHidden(false, "quit.request left from an earlier run: removed");
    return;
  }
  r6m::LogHidden(true, "quit.request left from an earlier run cannot be removed (%s); it does not "
                 "end this run", std::strerror(errno));
  // Device and inode together identify this very file. CheckQuitRequest passes over it, while a
  // new file put in its place has another pair and is obeyed.
  stuckQuitDevice = uint64_t(st.st_dev);
  stuckQuitInode = uint64_t(st.st_ino);
}

void Application::CheckQuitRequest(double now) {
  // Looks at the disk at most once a second. In the game a request becomes a "/quit" line to the
  // server and the run goes on; elsewhere the platform quits directly.
  if (now - lastQuitCheck < 1.0) return;
  lastQuitCheck = now;
  const std::string path = platform.SharedFolder() + "/quit.request";
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    // Once the stuck file is gone its pair is forgotten, because the file system may give the same
    // inode to a later request.
    stuckQuitDevice = stuckQuitInode = 0;
    return;
  }
  if (uint64_t(st.st_dev) == stuckQuitDevice && uint64_t(st.st_ino) == stuckQuitInode) return;
  // Removed before acting, as a file still there would be found again at the next check.
  std::remove(path.c_str());
  if (clientMode && snapshot.inGame) {
    r6m::LogHidden(false, "quit requested: leaving the game");
    network.Chat("/quit", 0);
  } else {
    r6m::LogHidden(false, "quit requested");
    platform.Quit();
  }
}

// Gives the screen view and the scene's backdrop view one projection in HUD units, with the origin
// at the top left and y downward. The backdrop's rectangle has the scene buffer's size, so the
// same HUD coordinates fill it at whatever scale the scene has. Sequential mode keeps the order of
// the draw calls, which lets later pictures cover earlier ones.
void Application::PrepareScreenView() {
  const bool homogeneous = r6gfx::getCaps()->homogeneousDepth;
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, float(gfx.hudWidth), float(gfx.hudHeight), 0, -1, 1, homogeneous);
  r6gfx::setViewRect(kViewScreen, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewScreen, nullptr, proj);
  r6gfx::setViewMode(kViewScreen, r6gfx::ViewMode::Sequential);
  r6gfx::setViewRect(kViewSceneBackdrop, 0, 0, uint16_t(gfx.sceneWidth), uint16_t(gfx.sceneHeight));
  r6gfx::setViewTransform(kViewSceneBackdrop, nullptr, proj);
  r6gfx::setViewMode(kViewSceneBackdrop, r6gfx::ViewMode::Sequential);
}

bool Application::RunWorldFrame(double now, float dt) {
  const WorldServices g = Services();
  const r6m::WindowContext c = Context(kViewHud, now);
  // Goes before WorldFrameStart because it queues this frame's presses in world.picking, and may
  // close the chat or change the automatic attack there.
  UpdateDesktop(dt);
  // What the picking reaches of the windows above the world.
  PickWindows& picks = world.picking.windows;
  picks.question = &hudState.question;
  FillItemPicks(items, c, picks);
  picks.pointerX = hudState.pointer.lastPointer.x;
  picks.pointerY = hudState.pointer.lastPointer.y;
  WorldFrameStart(world, g, c, snapshot, now, dt);
  // A new character starts without the last one's combo level.
  const bool newCharacter = snapshot.mainVid != 0 && snapshot.mainVid != screens.characterVid;
  // With characterVid 7, a mainVid of 9 resets; 7 does not, and neither does 0, which stands for
  // no character yet.
  if (newCharacter) world.combos.comboLevel = 0;
  if (newCharacter) ResetPetsForCharacter(petsGames);
  if (newCharacter) ResetProgressionForCharacter(progression);
  r6m::StartNewCharacter(screens, c);
  // Before the loading check: a line that came with the link's loss (the answer to
  // "/quit") is still the world's, and no line waits for the map.
  HandleCommands();
  UpdateQuestsOf(*this, dt);
  // Without a scene the combat, the world's drawing and the HUD are all left out; the commands
  // above and the loading check below still run.
  const bool scene = WorldFramePrepare(world, g, c, snapshot);
  if (scene) {
    if (screens.loadingSince < 0) UpdateMusic();
    WorldFrameCombat(world, g, c, snapshot, now, dt);
    CatchKingWorldStepOf(petsGames, Context(kViewHud, now),
                         [this](uint32_t vnum) { return nameTags.ItemName(vnum); },
                         snapshot.mainVid, snapshot.catchKingEvents, now);
    UpdateChatLines(*this, now, dt);
    DrawWorldScene(world, g, c, snapshot, now, dt);
    DrawBuildGhostOf(*this, g);
    DrawWorldOverlays(world, g, c, snapshot, now, dt);
  }
  // A map that failed ends the loading at once; without the main character it waits.
  screens.terrainFailed = world.reload.failed;
  const r6m::WindowContext screen = Context(kViewScreen, now);
  const bool mapLoaded = MapAroundCharacterLoaded(world, snapshot);
  bool flat = false;
  // Asked in scene and sceneless frames alike, after terrainFailed has this frame's value. Loading
  // puts its screen in place of the HUD, even over a scene already drawn above; a scene without
  // loading gets the HUD.
  const bool loading = UpdateLoading(screens, screen, netConfig, mapLoaded);
  if (loading) {
    // Before its map the loading screen has no scene behind it.
    flat = !mapLoaded;
    r6m::DrawLoadingScreen(screens, screen);
  } else if (scene) {
    DrawHud(PlayerEntity(), now);
    if (!hudState.touchControls.desktop) DrawTouchControls(now);
  }
  // Exactly the frames in which DrawHud did not run. The next network read replaces the snapshot,
  // so its events are put aside here for the HUD.
  if (loading || !scene) HoldHudEvents(heldHudEvents, snapshot);
  if (scene) EndWorldFrame(world, g, c, snapshot);
  return flat;
}

// Places the eye 2.6 radii in front of the model and 0.6 above its centre, about 2.67 radii away.
// With a 45 degree view a sphere of that radius fits from about 2.61 radii on, if the picture is
// at least as wide as high. The near and far planes scale with the radius too, so small and large
// models are framed alike.
void Application::DrawShowcase(double now) {
  const ShowcaseFraming f = FrameShowcase(showcaseModel.bounds);
  const float r = f.radius;
  const float eye[3] = {f.center[0], f.center[1] + 0.6f * r, f.center[2] + 2.6f * r};
  const float up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, f.center, up, r6gfx::Handedness::Right);
  const float aspect = float(gfx.hudWidth) / float(std::max<uint32_t>(1, gfx.hudHeight));
  r6gfx::mtxProj(proj, 45.0f, aspect, 0.05f * r, 10.0f * r, r6gfx::getCaps()->homogeneousDepth,
                 r6gfx::Handedness::Right);
  r6gfx::setViewTransform(kViewScene, view, proj);
  // 0.6 radians a second, a full turn about the vertical axis in roughly 10.5 seconds.
  const float a = float((now - showcaseStart) * 0.6);
  const float c = std::cos(a), s = std::sin(a);
  const float model[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
  r6m::DrawPosed(gfx.models, showcaseModel, model, showcaseAnimation, float(now - animationStart),
                 true, nullptr, false);
  r6gfx::dbgTextClear();
  const bool hasAnimation =
      showcaseAnimation >= 0 && size_t(showcaseAnimation) < showcaseModel.animations.size();
  r6gfx::dbgTextPrintf(
      1, 2, 0x07, "%s  |  %s  (toca para cambiar)", showcaseName.c_str(),
      hasAnimation ? showcaseModel.animations[size_t(showcaseAnimation)].name.c_str() : "-");
}

// The composite of a cleared scene is one colour: a screen without a scene
// clears the back buffer to it and pays for neither the scene buffer nor the
// composite's pass.
void Application::ClearFlatScreen() {
  // The colour follows the new_graphics option as the composite does, so the background does not
  // jump between a flat screen and one with a scene.
  const uint32_t colour = CompositeOfClear(kSceneClear, settings.options.new_graphics);
  r6gfx::setViewRect(kViewComposite, 0, 0, uint16_t(gfx.windowWidth), uint16_t(gfx.windowHeight));
  r6gfx::setViewClear(kViewComposite, r6gfx::kClearColor | r6gfx::kClearDepth, colour, 1.0f, 0);
  // No draw goes to this view on a flat frame; the touch is what gets the clear done.
  r6gfx::touch(kViewComposite);
}

void Application::CompositeScene() {
  // A graded composite that reports true has done the work. Otherwise the scene is copied plainly:
  // a projection over the unit square, a white tint that leaves the colours as they are, and no
  // blending.
  if (CompositeGraded()) return;
  const r6m::HudShaders& tags = gfx.hud;
  if (!r6gfx::isValid(gfx.sceneColor) || !r6gfx::isValid(tags.quadProgram) ||
      !r6gfx::isValid(gfx.fullScreenQuad)) {
    return;
  }
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, 1, 1, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewComposite, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewComposite, nullptr, proj);
  r6gfx::setVertexBuffer(0, gfx.fullScreenQuad);
  r6gfx::setTexture(0, tags.textureSampler, gfx.sceneColor);
  const float white[4] = {1, 1, 1, 1};
  r6gfx::setUniform(tags.tint, white);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
  r6gfx::submit(kViewComposite, tags.quadProgram, 0, r6gfx::kDiscardAll);
}

void Application::UploadSkinning() {
  r6m::ModelDraw& models = gfx.models;
  // The count may run past what the buffer holds, so it is cut to the capacity before the size of
  // the upload is worked out.
  const uint32_t texels = std::min(models.skinningTexels, kSkinningTexels);
  if (texels == 0 || !r6gfx::isValid(models.skinning)) return;
  const uint32_t rows = SkinningRows(texels);
  // Whole rows are sent, so the buffer has to reach to the end of the last row even when that is
  // partly used. The renderer gets a copy, which leaves the buffer free for the next frame.
  const uint32_t bytes = rows * kSkinningWidth * 16;
  r6gfx::updateTexture2D(models.skinning, 0, 0, 0, 0, uint16_t(kSkinningWidth), uint16_t(rows),
                         r6gfx::copy(models.skinningBuffer.data(), bytes));
}

void Application::DrawTouchControls(double now) {
  const r6m::HudShaders& tags = gfx.hud;
  hudState.touchControls.Draw(kViewHudTop, tags.quadProgram, tags.textureSampler, tags.tint, now);
  struct Art {
    const char* name;
    float size;
  };
  // The position in the table is the index into the touch controls' sprites, so the order must not
  // change. The mobile table follows the same order for its four entries.
  static const Art kHudArt[r6m::TouchControls::kSlotCount] = {
      {"ui/hud/joy_base", 345},      {"ui/hud/joy_knob", 149.5f},
      {"ui/hud/joy_lock_open", 115}, {"ui/hud/joy_lock_closed", 115},
      {"ui/hud/joy_base_active", 345}, {"ui/hud/joy_up_lit", 345},
      {"ui/hud/joy_right_lit", 345}, {"ui/hud/joy_down_lit", 345},
      {"ui/hud/joy_left_lit", 345},  {"ui/hud/joy_lock_glow", 115},
      {"ui/hud/joy_forward", 69}};
  static const Art kMobileArt[4] = {{"ui/mobile/joy_base", 504},
                                    {"ui/mobile/joy_knob", 136},
                                    {"ui/mobile/joy_lock_open", 148},
                                    {"ui/mobile/joy_lock_closed", 148}};
  // One picture decides for the whole set, so the two styles are not mixed. With the mobile art
  // the loop fills slots 0 to 3 and leaves the others untouched.
  const bool hudArt = r6m::HasPicture(hud, "ui/hud/joy_base");
  const Art* art = hudArt ? kHudArt : kMobileArt;
  const int count = hudArt ? int(r6m::TouchControls::kSlotCount) : 4;
  for (int i = 0; i < count; ++i) {
    const r6m::ScreenImage& icon = hud.Icon(art[i].name);
    auto& slot = hudState.touchControls.sprites[i];
    slot.texture = icon.texture;
    slot.uMin = icon.uMin;
    slot.vMin = icon.vMin;
    slot.uMax = icon.uMax;
    slot.vMax = icon.vMax;
    slot.size = art[i].size;
  }
  hudState.touchControls.DrawJoystick(3, tags.quadProgram, tags.textureSampler, tags.tint, now);
}

// Returns false when the close was turned into opening the menu, and true outside the game. Unlike
// CheckQuitRequest, it sends nothing to the server.
bool Application::CloseAsked() {
  if (clientMode && snapshot.inGame) {
    // The window's close box in the world opens the options menu.
    settings.options.page = 1;
    r6m::UiSound(tables.interfaceSounds, "click", settings.options.sound);
    return false;
  }
  return true;
}

}  // namespace r6app
