/*
 * Starts the graphics when a window exists, rebuilds what depends on its size or desktop scale,
 * and releases everything when the window goes. Starting picks a renderer, settles the scene's
 * size, makes the scene buffer and the shaders, then loads either the client's assets or a
 * showcase model. The handles live in `gfx`, and the `running` flag gates starting, resizing and
 * stopping. Each frame's world code gets its view of this state through a bundle of pointers and
 * copied values.
 */
#include <algorithm>
#include <string_view>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/application/quests_frame.h"
#include "app/world/scene_probe.h"
#include "app/files/asset_reader.h"
#include "app/screens/screen_images.h"
#include "base/log.h"
#include "base/look.h"
#include "base/platform.h"
#include "base/text_lines.h"
#include "world/world_shaders.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"
#include "features/atlas/atlas_hooks.h"
#include "features/wiki/wiki_hooks.h"

namespace r6app {

namespace {

void LogFromGfx(bool error, const char* text) { r6m::LogHidden(error, "gfx: %s", text); }

// The type arrives as a plain number from the platform's list, so the range is tested before the
// cast to the enum.
const char* RendererName(int type) {
  if (type < 0 || type >= int(r6gfx::RendererType::Count)) return "an unknown renderer";
  return r6gfx::getRendererName(r6gfx::RendererType(type));
}

}  // namespace

void Application::WindowCreated() {
  if (platform.Window()) StartGraphics();
}

void Application::WindowDestroyed() { StopGraphics(); }

void Application::WindowResized() { Resize(); }

// Does nothing while graphics already run. If no renderer starts it returns with `running` still
// false, so a later window can try again; a shader or buffer that fails further down is logged and
// the start goes on without it.
void Application::StartGraphics() {
  if (running) return;
  r6gfx::renderFrame();
  uint32_t w = 0, h = 0;
  platform.WindowSize(w, h);
  r6m::gDesktopPoint = platform.DesktopPoint();
  gfx.desktopPoint = r6m::gDesktopPoint;
  gfx.windowWidth = gfx.hudWidth = w;
  gfx.windowHeight = gfx.hudHeight = h;
  // A first size from the options as they stand; the scene profile below may change the
  // resolution, and the size is then worked out again.
  SceneSize(w, h, settings.options.resolution, gfx.sceneWidth, gfx.sceneHeight);

  r6gfx::Init init;
  if (const void* surface = platform.Window()) {
    init.platformData = *static_cast<const r6gfx::PlatformData*>(surface);
  }
  init.resolution.width = w;
  init.resolution.height = h;
  init.resolution.reset = r6gfx::kResetVsync | r6gfx::kResetMaxAnisotropy;
  init.limits.transientVbSize = 16u << 20;
  init.log = LogFromGfx;
  bool started = false;
  // Renderers are tried in the platform's order and the first that starts is kept. The error text
  // is set afresh each round, so a number outside the enum is logged as no such renderer and not
  // with the previous one's message.
  for (int type : platform.Renderers()) {
    std::string error = "no such renderer";
    if (type >= 0 && type < int(r6gfx::RendererType::Count)) {
      init.type = r6gfx::RendererType(type);
      started = r6gfx::init(init, error);
    }
    if (started) break;
    r6m::LogHidden(true, "graphics could not start with %s: %s", RendererName(type), error.c_str());
  }
  if (!started) return;
  r6m::LogHidden(false, "renderer: %s, %ux%u", r6gfx::getRendererName(r6gfx::getRendererType()),
                 gfx.hudWidth, gfx.hudHeight);
  // The flags depend on the device, which is known only after init, so a second reset follows when
  // they differ from the ones init was given.
  gfx.resetFlags = ResetFlags(r6gfx::getCaps()->device);
  if (gfx.resetFlags != init.resolution.reset) r6gfx::reset(w, h, gfx.resetFlags);
  // Taken once in the application's life: a restart of graphics after the window was lost keeps
  // the options as they are by then.
  if (!sceneProfileTaken) {
    sceneProfileTaken = true;
    const std::string line =
        ApplySceneProfile(r6gfx::getCaps()->device, settings.saved, settings.options);
    r6m::LogHidden(false, "%s", line.c_str());
    // The fill is measured only on a software rasteriser and only when no resolution was saved, so
    // a saved choice is not replaced by a measured one.
    if (SoftwareRasteriser(r6gfx::getCaps()->device) && !settings.saved.count("resolution")) {
      const double fill = MeasureFillMs(w, h, kViewGroundPicture);
      const double pixels = double(w) * double(h);
      const int option = SceneScaleFor(fill, pixels);
      // Taken on the first world frame: the screens before draw a light
      // scene, cheaper direct than scaled and composited.
      SceneScalePick& pick = world.sceneScale;
      pick = SceneScalePick();
      pick.active = true;
      pick.probed = option;
      // The probed option only waits in the pick; the current resolution stays in force, and the
      // size computed below still uses it.
      pick.option = settings.options.resolution;
      pick.budgetMs = kIdleWorldBudgetMs;
      settings.pickedResolution = settings.options.resolution;
      r6m::LogHidden(false,
                     "scene scale: %.0f %% from the first world frame (the window's %ux%u "
                     "pixels filled in %.1f ms, the least of three rounds: the idle world "
                     "about %.0f ms a frame there, %.0f ms wanted); %.0f %% until then",
                     100 * SceneScale(option), w, h, fill, IdleWorldMs(fill, pixels, option),
                     kIdleWorldBudgetMs, 100 * SceneScale(settings.options.resolution));
    }
    SceneSize(w, h, settings.options.resolution, gfx.sceneWidth, gfx.sceneHeight);
  }
  r6m::LogHidden(false, "screen %ux%u, scene at %ux%u", w, h, gfx.sceneWidth, gfx.sceneHeight);

  CreateSceneBuffer();

  std::string error;
  if (!r6m::RegisterWorldShaders(error)) r6m::LogHidden(true, "shaders: %s", error.c_str());
  // Programs and uniforms listed here are freed together by StopGraphics, so whatever is made
  // below must be on this list or have another owner.
  r6m::ShaderObjects& made = gfx.objects;
  // What a set builder could not make, a line each, as the pieces here log theirs.
  auto logFailures = [](const std::string& lines) {
    r6m::ForEachLine(lines, [](std::string_view line) {
      r6m::LogHidden(true, "%.*s", int(line.size()), line.data());
    });
  };
  // Records a valid program for release at stop. A failed one is logged and returned invalid, so
  // code drawing with it has to test the handle first, as CompositeGraded does with the grade
  // program.
  auto program = [&](const char* vs, const char* fs) {
    std::string why;
    r6gfx::ProgramHandle p = r6gfx::loadProgram(vs, fs, why);
    if (r6gfx::isValid(p)) {
      made.programs.push_back(p);
    } else {
      r6m::LogHidden(true, "shader program %s + %s: %s", vs, fs, why.c_str());
    }
    return p;
  };
  auto uniform = [&](const char* name, r6gfx::UniformType type, uint16_t num = 1) {
    r6gfx::UniformHandle u = r6gfx::createUniform(name, type, num);
    if (r6gfx::isValid(u)) made.uniforms.push_back(u);
    return u;
  };
  using UT = r6gfx::UniformType;

  std::string failed;
  r6m::Programs& scene = gfx.models.scene;
  if (!r6m::CreateModelPrograms(scene, gfx.models.shadow, made, failed)) logFailures(failed);
  gfx.fog = uniform("u_fog", UT::Vec4);
  gfx.fogColor = uniform("u_fogColor", UT::Vec4);
  r6m::ParticleShaders particles;
  failed.clear();
  if (!r6m::CreateParticleShaders(particles, made, failed)) logFailures(failed);
  gfx.particleProgram = particles.particle;
  gfx.particle = particles.particleUniform;
  gfx.treeLeafProgram = particles.treeLeaf;
  r6gfx::ProgramHandle quad = program("vs_ui", "fs_ui");
  r6gfx::UniformHandle tint = uniform("u_tint", UT::Vec4);
  gfx.gradeProgram = program("vs_ui", "fs_grade");
  gfx.grade = uniform("u_grade", UT::Vec4);
  gfx.gradeTexel = uniform("u_gradeTexel", UT::Vec4);
  failed.clear();
  if (!r6m::CreateTerrainShaders(gfx.terrain, made, failed)) logFailures(failed);
  // On a software rasteriser each ground pixel takes one read of its sector's
  // picture instead of blending the layers anew every frame; the picture is
  // coarser than the layers close to the eye, so a GPU keeps blending.
  gfx.terrain.composeGround = SoftwareRasteriser(r6gfx::getCaps()->device);
  gfx.terrain.groundView = kViewGroundPicture;

  // The HUD and the name tags draw with the same text, quad and colour programs.
  std::string hudError;
  // The quad program, the sampler and the tint are passed in and belong to earlier steps; only the
  // handles made by this call join the release list.
  if (r6m::CreateHudShaders(gfx.hud, quad, scene.texColor, tint, hudError)) {
    made.programs.push_back(gfx.hud.textProgram);
    made.programs.push_back(gfx.hud.colorProgram);
    made.programs.push_back(gfx.hud.dotsProgram);
    made.uniforms.push_back(gfx.hud.glyphSampler);
  } else {
    r6m::LogHidden(true, "HUD shaders: %s", hudError.c_str());
  }
  // A copy of handles, not new GPU objects, so nothing more is added to the release list.
  gfx.nameTags = gfx.hud;

  hudState.touchControls.Layout(float(w), float(h));

  const r6gfx::Caps* caps = r6gfx::getCaps();
  // Only a warning: the skinning texture is still created and the start continues.
  if (!(caps->formats[size_t(r6gfx::TextureFormat::RGBA32F)] & r6gfx::kCapsFormatVertex)) {
    r6m::LogHidden(true,
                   "this GPU cannot read float textures in vertex shaders; skinned models will "
                   "not draw");
  }
  // Point sampling returns each texel's numbers as stored; filtering would blend neighbouring
  // texels, which hold data and not colours.
  gfx.models.skinning = r6gfx::createTexture2D(uint16_t(kSkinningWidth), uint16_t(kSkinningHeight),
                                               false, 1, r6gfx::TextureFormat::RGBA32F,
                                               r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
  // Four floats for each texel, matching the four channels of the texture.
  gfx.models.skinningBuffer.assign(size_t(kSkinningTexels) * 4, 0.0f);

  r6gfx::setViewClear(kViewScene, r6gfx::kClearColor | r6gfx::kClearDepth, kSceneClear, 1.0f, 0);
  r6gfx::setViewMode(kViewScene, r6gfx::ViewMode::Sequential);
  r6gfx::setDebug(r6gfx::kDebugText);

  // The client builds its text and HUD at once, but with the patch screen up the game's assets are
  // not loaded here. Outside the client a showcase model is loaded, unless the studio runs.
  if (clientMode) {
    CreateNameTags();
    if (!screens.patchScreen) LoadGameAssets();
  } else if (!screens.studioMode) {  // the studio's figure stands in for the showcase
    showcaseName = FirstModel(&platform);
    if (showcaseName.empty()) {
      r6m::LogHidden(true, "showcase: no model (.glb) at the root of the packaged data");
    } else {
      r6m::LoadModel(raceAssets, showcaseModel, showcaseName);
    }
    if (!showcaseModel.primitives.empty()) {
      r6m::LogHidden(false, "showcase %s: %s", showcaseName.c_str(),
                     showcaseModel.Describe().c_str());
    }
    // Without a WAIT animation the first one plays; a model with no animations keeps the negative
    // index.
    showcaseAnimation = showcaseModel.FindAnimation("WAIT");
    if (showcaseAnimation < 0 && !showcaseModel.animations.empty()) showcaseAnimation = 0;
  }
  // The clocks start after the loading above, so its duration does not count as animation or frame
  // time.
  rateWindowStart = animationStart = showcaseStart = clock();
  // Set last, since Resize and StopGraphics act only on graphics that started in full.
  running = true;
}

// Can be called again at any time while graphics run: it frees the old buffer and points the scene
// views at the new one. In direct mode, or when creation fails, the scene colour stays invalid,
// which also makes CompositeGraded return false.
void Application::CreateSceneBuffer() {
  if (r6gfx::isValid(gfx.sceneBuffer)) r6gfx::destroy(gfx.sceneBuffer);
  gfx.sceneBuffer = {};
  gfx.sceneColor = {};
  gfx.antialiasInUse = settings.options.antialias;
  gfx.sceneDirect = SceneDirect(settings.options);
  const uint64_t msaa = SceneMsaaFlags(gfx.antialiasInUse);
  // Clamped before narrowing to 16 bits: a width of 65536 would otherwise wrap to 0.
  const uint16_t w = uint16_t(std::clamp<uint32_t>(gfx.sceneWidth, 1, 0xFFFF));
  const uint16_t h = uint16_t(std::clamp<uint32_t>(gfx.sceneHeight, 1, 0xFFFF));
  // Every size change comes through here: the ground's scissor for the
  // character shadow projects into this view.
  gfx.terrain.sceneWidth = w;
  gfx.terrain.sceneHeight = h;
  r6gfx::TextureHandle targets[2];
  if (!gfx.sceneDirect) {
    targets[0] = r6gfx::createTexture2D(w, h, false, 1, r6gfx::TextureFormat::RGBA8,
                                        msaa | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
    targets[1] = r6gfx::createTexture2D(w, h, false, 1, r6gfx::TextureFormat::D24S8,
                                        msaa | r6gfx::kTextureRtWriteOnly);
  }
  if (r6gfx::isValid(targets[0]) && r6gfx::isValid(targets[1])) {
    // The last argument hands both textures to the frame buffer, so destroying the buffer frees
    // them; `gfx.sceneColor` is only a borrowed handle and is not destroyed on its own.
    gfx.sceneBuffer = r6gfx::createFrameBuffer(2, targets, true);
  }
  if (r6gfx::isValid(gfx.sceneBuffer)) {
    gfx.sceneColor = targets[0];
  } else if (!gfx.sceneDirect) {
    // Without a frame buffer nobody owns the textures, so whichever of the two was made is freed
    // here.
    for (auto& target : targets) {
      if (r6gfx::isValid(target)) r6gfx::destroy(target);
    }
    r6m::LogHidden(true, "scene buffer: %s", r6gfx::lastError().c_str());
  }
  r6gfx::setViewFrameBuffer(kViewScene, gfx.sceneBuffer);
  r6gfx::setViewFrameBuffer(kViewSceneBackdrop, gfx.sceneBuffer);
  // A change within a frame (the options window): the views this frame
  // renders fill the new target, not a corner of it or past its edge.
  r6gfx::setViewRect(kViewScene, 0, 0, w, h);
  r6gfx::setViewRect(kViewSceneBackdrop, 0, 0, w, h);

  // The quad covers a unit square and does not depend on the scene's size, so it is made once and
  // kept through later rebuilds until StopGraphics.
  if (!r6gfx::isValid(gfx.fullScreenQuad)) {
    gfx.quadLayout.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .end();
    // Where texture rows start at the bottom, v is turned over so the scene is not drawn upside
    // down: the corner at y 0 then reads v 1.
    const bool flip = r6gfx::getCaps()->originBottomLeft;
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    float vertices[6][5];
    for (int i = 0; i < 6; ++i) {
      const float x = corners[i][0], y = corners[i][1];
      vertices[i][0] = x;
      vertices[i][1] = y;
      vertices[i][2] = 0;
      vertices[i][3] = x;
      vertices[i][4] = flip ? 1 - y : y;
    }
    gfx.fullScreenQuad =
        r6gfx::createVertexBuffer(r6gfx::copy(vertices, sizeof vertices), gfx.quadLayout);
  }
}

// A new size rebuilds the scene buffer, the touch layout and the client's text. A new desktop
// scale at the same size rebuilds the client's text alone, and no change at all returns early.
void Application::Resize() {
  if (!running || !platform.Window()) return;
  uint32_t w = 0, h = 0;
  platform.WindowSize(w, h);
  const float scale = platform.DesktopPoint();
  r6m::gDesktopPoint = scale;
  if (w == gfx.windowWidth && h == gfx.windowHeight) {
    if (scale == gfx.desktopPoint) return;
  } else {
    // A window reporting a zero side keeps the old sizes and buffers until it has an area again.
    if (w == 0 || h == 0) return;
    gfx.windowWidth = gfx.hudWidth = w;
    gfx.windowHeight = gfx.hudHeight = h;
    SceneSize(w, h, settings.options.resolution, gfx.sceneWidth, gfx.sceneHeight);
    r6gfx::reset(w, h, gfx.resetFlags);
    CreateSceneBuffer();
    hudState.touchControls.Layout(float(w), float(h));
  }
  // Stored only after the zero-size return, so a scale that arrived with an empty window still
  // counts as changed on the next call.
  gfx.desktopPoint = scale;
  if (clientMode) CreateNameTags();
}

void Application::CreateNameTags() {
  std::string error;
  // A successful call may also leave a message, which is logged as information and not as an
  // error.
  if (!nameTags.Create(AssetLoader(), float(gfx.hudHeight), error)) {
    r6m::LogHidden(true, "name tags: %s", error.c_str());
  } else if (!error.empty()) {
    r6m::LogHidden(false, "name tags: %s", error.c_str());
  }
  nameTagCache = 0xFFFFFFFFu;
  ForgetWikiSearchOf(wiki);  // the names it searched may read otherwise now
  r6m::LoadServerTexts(tables.serverTexts, AssetLoader());
  if (!hud.Create(AssetLoader(), float(gfx.hudHeight), error)) {
    r6m::LogHidden(true, "hud: %s", error.c_str());
  }
  const float gdp = r6m::gDesktopPoint;
  // The panel style keeps for the HUD's life: the taskbar on a desktop-scaled screen.
  mainHud.hud.panelStyle = gdp > 0 ? r6m::kPanelTaskbar : r6m::kPanelGauge;
  hudState.touchControls.desktop = gdp > 0;
  hudState.touchControls.dragInDesktop = gdp > 0 && hud.mouseLeft == 2;
  // The function keeps a pointer to the application and looks up the language at each call, so a
  // later change of language applies without setting it again.
  hud.translate = [this](const std::u32string& text) {
    return r6m::Tr(tables.wikiStrings, gAssetLanguage, text);
  };
}

// Order matters: textures, buffers and shaders go while the graphics library still runs, then
// leftovers are listed, and the shutdown comes last. After it no handle may be used.
void Application::StopGraphics() {
  if (!running) return;
  r6m::DestroyScreenImages(screens);
  // Every map may be tried again once graphics are back.
  screens.terrainFailed = false;
  ForgetMapFailures(world.reload);
  world.mapEnvironment.ReleaseTextures();
  ReleaseWater(world.water);
  ReleaseMapObjects(world);
  ReleaseSnow(world);
  ReleaseWorldGpu();
  nameTags.Destroy();
  hud.Destroy();
  r6m::FreeSkillAtlases(tables.skillAtlases);
  // Sector pictures are textures: kept across graphics, they would be stale handles.
  r6m::FreeMinimapPictures(mainHud.minimap);
  ReleaseAtlasPictureOf(atlas);
  ForgetQuestPicturesOf(*this);
  screens.launcher.Destroy();
  screens.newsFeed.ReleasePictures(screens.newsItems);
  r6m::DestroyShaderObjects(gfx.objects);
  world.terrain.Destroy();
  if (r6gfx::isValid(gfx.sceneBuffer)) r6gfx::destroy(gfx.sceneBuffer);
  if (r6gfx::isValid(gfx.fullScreenQuad)) r6gfx::destroy(gfx.fullScreenQuad);
  // Anything still alive here would be freed by the shutdown behind its
  // owner's back; name it so the owner can be found.
  for (const std::string& leak : r6gfx::liveResources()) {
    r6m::LogHidden(true, "gpu object left at graphics stop: %s", leak.c_str());
  }
  r6gfx::shutdown();
  // Fresh state drops every old handle, so the next start builds a new quad and does not destroy a
  // scene buffer that is already gone.
  gfx = GraphicsState();
  running = false;
}

// The pointers lead into the application and must not outlive it. Sizes, fog reach and the typing
// flag are copies taken at the call, so a bundle kept across a resize or an option change would be
// out of date.
WorldServices Application::Services() {
  WorldServices g;
  g.views = {kViewScene, kViewNameTags, kViewSceneBackdrop, kViewShadow};
  g.assets = &raceAssets;
  g.models = &gfx.models;
  g.terrainShaders = &gfx.terrain;
  g.hudShaders = &gfx.hud;
  g.nameTags = &nameTags;
  g.particleProgram = gfx.particleProgram;
  g.particle = gfx.particle;
  g.treeLeafProgram = gfx.treeLeafProgram;
  g.fog = gfx.fog;
  g.fogColor = gfx.fogColor;
  g.fogReach = FogReach();
  g.width = gfx.hudWidth;
  g.height = gfx.hudHeight;
  if (const r6gfx::Caps* caps = r6gfx::getCaps()) {
    g.homogeneousDepth = caps->homogeneousDepth;
    g.originBottomLeft = caps->originBottomLeft;
    g.softwareRasteriser = SoftwareRasteriser(caps->device);
  }
  g.debug = configDebug;
  g.typingLineOpen = hudState.typing.open;
  g.sounds = effects.Playing();
  // Without a patch address `want` is left unset, so its user has to test it before calling.
  if (!netConfig.patch_url.empty()) {
    g.want = [this](const std::string& folder) { return screens.patcher.Want(folder); };
  }
  return g;
}

// Takes the first match in the order the platform lists the names, or an empty string when there
// is none. The ending is compared in lower case only, and a bare ".glb" does not count because the
// name must be longer than four characters.
std::string FirstModel(r6m::Platform* platform) {
  for (const std::string& name : platform->ListPacked("")) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".glb") == 0) return name;
  }
  return {};
}

}  // namespace r6app
