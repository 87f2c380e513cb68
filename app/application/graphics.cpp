#include <algorithm>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/screens/screen_images.h"
#include "base/log.h"
#include "base/look.h"
#include "base/platform.h"
#include "world/world_shaders.h"

namespace r6app {

namespace {

void LogFromGfx(bool error, const char* text) { r6m::LogHidden(error, "gfx: %s", text); }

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

void Application::StartGraphics() {
  if (running) return;
  r6gfx::renderFrame();
  uint32_t w = 0, h = 0;
  platform.WindowSize(w, h);
  r6m::gDesktopPoint = platform.DesktopPoint();
  gfx.desktopPoint = r6m::gDesktopPoint;
  gfx.windowWidth = gfx.hudWidth = w;
  gfx.windowHeight = gfx.hudHeight = h;
  SceneSize(w, h, settings.options.resolution, gfx.sceneWidth, gfx.sceneHeight);
  r6m::LogHidden(false, "screen %ux%u, scene at %ux%u", w, h, gfx.sceneWidth, gfx.sceneHeight);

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

  CreateSceneBuffer();

  std::string error;
  if (!r6m::RegisterWorldShaders(error)) r6m::LogHidden(true, "shaders: %s", error.c_str());
  auto program = [&](const char* vs, const char* fs) {
    std::string why;
    r6gfx::ProgramHandle p = r6gfx::loadProgram(vs, fs, why);
    if (r6gfx::isValid(p)) {
      gfx.programs.push_back(p);
    } else {
      r6m::LogHidden(true, "shader program %s + %s: %s", vs, fs, why.c_str());
    }
    return p;
  };
  auto shader = [&](const char* name) {
    r6gfx::ShaderHandle s = r6gfx::createShader(name);
    if (r6gfx::isValid(s)) {
      gfx.sharedShaders.push_back(s);
    } else {
      r6m::LogHidden(true, "shader %s: %s", name, r6gfx::lastError().c_str());
    }
    return s;
  };
  // Programs that share a shader object keep their shaders; the shaders go
  // on their own at stop.
  auto sharedProgram = [&](r6gfx::ShaderHandle vs, r6gfx::ShaderHandle fs) {
    r6gfx::ProgramHandle p;
    if (r6gfx::isValid(vs) && r6gfx::isValid(fs)) p = r6gfx::createProgram(vs, fs, false);
    if (r6gfx::isValid(p)) gfx.programs.push_back(p);
    return p;
  };
  auto uniform = [&](const char* name, r6gfx::UniformType type, uint16_t num = 1) {
    r6gfx::UniformHandle u = r6gfx::createUniform(name, type, num);
    if (r6gfx::isValid(u)) gfx.uniforms.push_back(u);
    return u;
  };
  using UT = r6gfx::UniformType;

  r6m::Programs& scene = gfx.scene;
  r6gfx::ShaderHandle vsModel = shader("vs_model");
  r6gfx::ShaderHandle vsSkinned = shader("vs_skinned");
  r6gfx::ShaderHandle fsModel = shader("fs_model");
  scene.programs[0] = sharedProgram(vsModel, fsModel);
  scene.programs[1] = sharedProgram(vsSkinned, fsModel);
  scene.texColor = uniform("s_texColor", UT::Sampler);
  scene.bones = uniform("s_bones", UT::Sampler);
  scene.boneBase = uniform("u_boneBase", UT::Vec4);
  scene.sphere = uniform("s_sphere", UT::Sampler);
  scene.lightmap = uniform("s_lightmap", UT::Sampler);
  scene.specular = uniform("u_specular", UT::Vec4);
  scene.alphaUniform = uniform("u_alpha", UT::Vec4);
  scene.light = uniform("u_light", UT::Vec4);
  scene.lightDiffuse = uniform("u_lightDiffuse", UT::Vec4);
  scene.lightAmbient = uniform("u_lightAmbient", UT::Vec4);
  gfx.fog = uniform("u_fog", UT::Vec4);
  gfx.fogColor = uniform("u_fogColor", UT::Vec4);
  gfx.particleProgram = program("vs_particle", "fs_particle");
  gfx.particle = uniform("u_particle", UT::Vec4);
  gfx.treeLeafProgram = program("vs_treeleaf", "fs_particle");
  r6gfx::ProgramHandle quad = program("vs_ui", "fs_ui");
  r6gfx::UniformHandle tint = uniform("u_tint", UT::Vec4);
  gfx.gradeProgram = program("vs_ui", "fs_grade");
  gfx.grade = uniform("u_grade", UT::Vec4);
  gfx.gradeTexel = uniform("u_gradeTexel", UT::Vec4);

  r6m::TerrainShaders& t = gfx.terrain;
  t.program = program("vs_terrain", "fs_terrain");
  t.terrain = uniform("s_terrain", UT::Sampler);
  t.tiles = uniform("s_tiles", UT::Sampler);
  t.attributes = uniform("s_attributes", UT::Sampler);
  t.sector = uniform("u_sector", UT::Vec4);
  t.terrainInfo = uniform("u_terrain", UT::Vec4);
  t.layers = uniform("u_layers", UT::Vec4, 16);
  t.shadow = uniform("s_shadow", UT::Sampler);
  t.charShadow = uniform("s_charshadow", UT::Sampler);
  t.shadowMtx = uniform("u_shadowMtx", UT::Mat4);
  t.shadowInfo = uniform("u_shadowInfo", UT::Vec4);

  gfx.shadow = scene;
  r6gfx::ShaderHandle fsShadow = shader("fs_shadowcast");
  gfx.shadow.programs[0] = sharedProgram(vsModel, fsShadow);
  gfx.shadow.programs[1] = sharedProgram(vsSkinned, fsShadow);
  t.light = scene.light;
  t.lightDiffuse = scene.lightDiffuse;
  t.lightAmbient = scene.lightAmbient;

  // The HUD and the name tags draw with the same text, quad and colour programs.
  std::string hudError;
  if (r6m::CreateHudShaders(gfx.hud, quad, scene.texColor, tint, hudError)) {
    gfx.programs.push_back(gfx.hud.textProgram);
    gfx.programs.push_back(gfx.hud.colorProgram);
    gfx.uniforms.push_back(gfx.hud.glyphSampler);
  } else {
    r6m::LogHidden(true, "HUD shaders: %s", hudError.c_str());
  }
  gfx.nameTags = gfx.hud;

  touchControls.Layout(float(w), float(h));

  const r6gfx::Caps* caps = r6gfx::getCaps();
  if (!(caps->formats[size_t(r6gfx::TextureFormat::RGBA32F)] & r6gfx::kCapsFormatVertex)) {
    r6m::LogHidden(true,
                   "this GPU cannot read float textures in vertex shaders; skinned models will "
                   "not draw");
  }
  gfx.skinning = r6gfx::createTexture2D(uint16_t(kSkinningWidth), uint16_t(kSkinningHeight), false,
                                        1, r6gfx::TextureFormat::RGBA32F,
                                        r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
  gfx.skinningBuffer.assign(size_t(kSkinningTexels) * 4, 0.0f);

  r6gfx::setViewClear(kViewScene, r6gfx::kClearColor | r6gfx::kClearDepth, kSceneClear, 1.0f, 0);
  r6gfx::setViewMode(kViewScene, r6gfx::ViewMode::Sequential);
  r6gfx::setDebug(r6gfx::kDebugText);

  if (clientMode) {
    CreateNameTags();
    if (!screens.patchScreen) LoadGameAssets();
  } else {
    showcaseName = FirstModel(&platform);
    LoadModel(showcaseModel, showcaseName);
    if (!showcaseModel.primitives.empty()) {
      r6m::LogHidden(false, "showcase %s: %s", showcaseName.c_str(),
                     showcaseModel.Describe().c_str());
    }
    showcaseAnimation = showcaseModel.FindAnimation("WAIT");
    if (showcaseAnimation < 0 && !showcaseModel.animations.empty()) showcaseAnimation = 0;
  }
  rateWindowStart = animationStart = showcaseStart = clock();
  running = true;
}

void Application::CreateSceneBuffer() {
  if (r6gfx::isValid(gfx.sceneBuffer)) r6gfx::destroy(gfx.sceneBuffer);
  gfx.sceneBuffer = {};
  gfx.sceneColor = {};
  gfx.antialiasInUse = settings.options.antialias;
  const uint64_t msaa = SceneMsaaFlags(gfx.antialiasInUse);
  const uint16_t w = uint16_t(std::clamp<uint32_t>(gfx.sceneWidth, 1, 0xFFFF));
  const uint16_t h = uint16_t(std::clamp<uint32_t>(gfx.sceneHeight, 1, 0xFFFF));
  r6gfx::TextureHandle targets[2] = {
      r6gfx::createTexture2D(w, h, false, 1, r6gfx::TextureFormat::RGBA8,
                             msaa | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp),
      r6gfx::createTexture2D(w, h, false, 1, r6gfx::TextureFormat::D24S8,
                             msaa | r6gfx::kTextureRtWriteOnly)};
  if (r6gfx::isValid(targets[0]) && r6gfx::isValid(targets[1])) {
    gfx.sceneBuffer = r6gfx::createFrameBuffer(2, targets, true);
  }
  if (r6gfx::isValid(gfx.sceneBuffer)) {
    gfx.sceneColor = targets[0];
  } else {
    for (auto& target : targets) {
      if (r6gfx::isValid(target)) r6gfx::destroy(target);
    }
    r6m::LogHidden(true, "scene buffer: %s", r6gfx::lastError().c_str());
  }
  r6gfx::setViewFrameBuffer(kViewScene, gfx.sceneBuffer);
  r6gfx::setViewFrameBuffer(kViewSceneBackdrop, gfx.sceneBuffer);

  if (!r6gfx::isValid(gfx.fullScreenQuad)) {
    gfx.quadLayout.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .end();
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

void Application::Resize() {
  if (!running || !platform.Window()) return;
  uint32_t w = 0, h = 0;
  platform.WindowSize(w, h);
  const float scale = platform.DesktopPoint();
  r6m::gDesktopPoint = scale;
  if (w == gfx.windowWidth && h == gfx.windowHeight) {
    if (scale == gfx.desktopPoint) return;
  } else {
    if (w == 0 || h == 0) return;
    gfx.windowWidth = gfx.hudWidth = w;
    gfx.windowHeight = gfx.hudHeight = h;
    SceneSize(w, h, settings.options.resolution, gfx.sceneWidth, gfx.sceneHeight);
    r6gfx::reset(w, h, r6gfx::kResetVsync | r6gfx::kResetMaxAnisotropy);
    CreateSceneBuffer();
    touchControls.Layout(float(w), float(h));
  }
  gfx.desktopPoint = scale;
  if (clientMode) CreateNameTags();
}

void Application::CreateNameTags() {
  std::string error;
  if (!nameTags.Create(AssetLoader(), float(gfx.hudHeight), error)) {
    r6m::LogHidden(true, "name tags: %s", error.c_str());
  } else if (!error.empty()) {
    r6m::LogHidden(false, "name tags: %s", error.c_str());
  }
  nameTagCache = 0xFFFFFFFFu;
  r6m::LoadServerTexts(tables.serverTexts, AssetLoader());
  if (!hud.Create(AssetLoader(), float(gfx.hudHeight), error)) {
    r6m::LogHidden(true, "hud: %s", error.c_str());
  }
  const float gdp = r6m::gDesktopPoint;
  hudDesktopState = gdp > 0 ? 4 : 0;
  touchControls.pointerMode = gdp > 0;
  if (gdp > 0) {
    touchControls.swipeGestures = false;
    touchControls.pinchGestures = false;
    touchControls.buttonsSwapped = hud.mouseLeft == 2;
  } else {
    touchControls.buttonsSwapped = false;
  }
  hud.translate = [this](const std::u32string& text) { return Tr(text); };
}

void Application::StopGraphics() {
  if (!running) return;
  DestroyScreenImages(screens);
  screens.terrainFailed = false;
  mapEnvironment.ReleaseTextures();
  ReleaseWorldGpu();
  nameTags.Destroy();
  hud.Destroy();
  r6m::FreeSkillAtlases(tables.skillAtlases);
  screens.launcher.Destroy();
  screens.newsFeed.ReleasePictures(screens.newsItems);
  for (auto& p : gfx.programs) r6gfx::destroy(p);
  for (auto& s : gfx.sharedShaders) r6gfx::destroy(s);
  for (auto& u : gfx.uniforms) r6gfx::destroy(u);
  terrain.Destroy();
  if (r6gfx::isValid(gfx.sceneBuffer)) r6gfx::destroy(gfx.sceneBuffer);
  if (r6gfx::isValid(gfx.fullScreenQuad)) r6gfx::destroy(gfx.fullScreenQuad);
  // Anything still alive here would be freed by the shutdown behind its
  // owner's back; name it so the owner can be found.
  for (const std::string& leak : r6gfx::liveResources()) {
    r6m::LogHidden(true, "gpu object left at graphics stop: %s", leak.c_str());
  }
  r6gfx::shutdown();
  gfx = GraphicsState();
  running = false;
}

std::string FirstModel(r6m::Platform* platform) {
  for (const std::string& name : platform->ListPacked("")) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".glb") == 0) return name;
  }
  return {};
}

}  // namespace r6app
