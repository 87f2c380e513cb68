// Graphics start and stop on the recording renderer, which also tells
// whether every GPU object was released before it shut down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/application/minimap_input.h"
#include "app/files/asset_reader.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "gfx/recording.h"
#include "tests/app/application/app_test_support.h"
#include "ui/hud/main_hud_state.h"

namespace {

using r6test::AppWorld;
using r6test::Logged;
using r6test::LogDump;

// Write callback for stb: context is the std::string that WhitePng hands over, and each call
// appends, so the picture comes out whole however many pieces stb sends.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), size_t(size));
}

// A white PNG, for pictures whose content does not matter.
std::string WhitePng(int size) {
  // Four bytes of 0xFF a pixel make opaque white RGBA: size 8 gives 8 × 8 × 4 = 256 bytes. The
  // stride passed below, size * 4, must match this tight packing, with no padding at the row ends.
  const std::vector<uint8_t> pixels(size_t(size) * size * 4, 0xFF);
  std::string out;
  stbi_write_png_to_func(AppendBytes, &out, size, size, 4, pixels.data(), size * 4);
  return out;
}

// Every face of the HUD, served from Debian's DejaVu as packed data.
void ServeHudFaces(AppWorld& w) {
  // One real face is read from disk once and served under all six names, so glyph shapes do not
  // differ between them; the tests look at whether a face loads, not at which one it is.
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // ASSERT needs a function returning void and leaves just this helper: without the font file
  // nothing is packed, and the calling test goes on already marked as failed.
  ASSERT_FALSE(face.empty()) << "missing DejaVuSans.ttf (Debian package fonts-dejavu-core)";
  for (const char* file :
       {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf", "fonts/BarlowCondensed-600.ttf",
        "fonts/BarlowCondensed-500.ttf", "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
    w.platform.packed[file] = face;
  }
}

// Stops graphics and checks that nothing was left for the shutdown to free.
void StopCleanly(r6app::Application& app) {
  // The order matters: the leak list and the log line are results of the renderer's shutdown, so
  // they are read after WindowDestroyed has stopped it. Tests call this while graphics run, as
  // their last step or before starting again.
  app.WindowDestroyed();
  EXPECT_FALSE(app.Running());
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
      << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  EXPECT_FALSE(Logged("gpu object left")) << LogDump();
  // The misuse count runs from the renderer's last start, so zero here covers the whole run just
  // ended, its release of objects included.
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
}

// Each mode goes through start, frames, stop, a second stop, restart and stop again. The restart
// shows that stopping left the application in a state from which it can build everything anew.
TEST(Graphics, EveryStartModeReleasesEverythingBeforeTheRendererStops) {
  enum Mode { kShowcase, kServerList, kPatch, kStudio };
  for (Mode mode : {kShowcase, kServerList, kPatch, kStudio}) {
    SCOPED_TRACE(mode);
    AppWorld w;
    // The showcase is what starts when Build has not been called on the world; the other three
    // modes need it. The patch mode differs from the server list by its one settings line, and the
    // studio by the environment variable below.
    if (mode != kShowcase) w.Build(mode == kPatch ? "patch_url=http://127.0.0.1:9/\n" : "");
    // Declared before the application, so the variable holds through the application's
    // construction and is put back after its destruction.
    r6test::ScopedEnv studio("R6M_STUDIO", mode == kStudio ? "1" : nullptr);
    r6app::Application app(w.platform);
    app.WindowCreated();
    ASSERT_TRUE(app.Running());
    // Frames are drawn before the stop so that objects made while drawing, and not just those made
    // at start, come under the leak check.
    for (int i = 0; i < 3; ++i) app.Frame();
    StopCleanly(app);
    // a second stop does nothing, a new start rebuilds everything
    app.StopGraphics();
    app.WindowCreated();
    EXPECT_TRUE(app.Running());
    app.Frame();
    StopCleanly(app);
  }
}

// With the default options the scene takes 0.65 of each side of the window: 1280 × 0.65 gives the
// 832 in the log line.
TEST(Graphics, StartLogsTheScreenAndRenderer) {
  AppWorld w;
  r6app::Application app(w.platform);
  app.WindowCreated();
  // 0.65 × 720 is just below 468 in float, and the size is truncated
  EXPECT_TRUE(Logged("screen 1280x720, scene at 832x467")) << LogDump();
  EXPECT_TRUE(Logged("renderer: ")) << LogDump();
  // The quad's handle serves as a marker: had the second StartGraphics built things again, the new
  // quad would be expected to take another index while the first was still held.
  const uint16_t quad = app.gfx.fullScreenQuad.idx;
  app.StartGraphics();  // running: nothing changes
  EXPECT_EQ(app.gfx.fullScreenQuad.idx, quad);
  StopCleanly(app);
}

// The recording renderer names a program after the two shaders it was linked from, so a vertex or
// fragment shader swapped in the start code shows up here as a wrong name. A program added to the
// graphics state needs its own row.
TEST(Graphics, EveryShaderProgramIsMadeFromItsPair) {
  AppWorld w;
  r6app::Application app(w.platform);
  app.WindowCreated();
  const auto& g = app.gfx;
  const std::pair<r6gfx::ProgramHandle, const char*> programs[] = {
      {g.models.scene.programs[0], "vs_model + fs_model"},
      {g.models.scene.programs[1], "vs_skinned + fs_model"},
      {g.models.scene.lit[0], "vs_model + fs_model_lit"},
      {g.models.scene.lit[1], "vs_skinned + fs_model_lit"},
      {g.models.scene.plain[0], "vs_model + fs_model_plain"},
      {g.models.scene.plain[1], "vs_skinned + fs_model_plain"},
      {g.models.shadow.programs[0], "vs_model + fs_shadowcast"},
      {g.models.shadow.programs[1], "vs_skinned + fs_shadowcast"},
      {g.particleProgram, "vs_particle + fs_particle"},
      {g.treeLeafProgram, "vs_treeleaf + fs_particle"},
      {g.gradeProgram, "vs_ui + fs_grade"},
      {g.terrain.program, "vs_terrain + fs_terrain"},
      {g.terrain.compose, "vs_terrain_compose + fs_terrain"},
      {g.terrain.pictured, "vs_terrain_ground + fs_terrain_ground"},
      {g.terrain.picturedPlain, "vs_terrain_ground + fs_terrain_ground_plain"},
      {g.terrain.picturedShadowed, "vs_terrain_ground + fs_terrain_ground_shadowed"},
      {g.terrain.water, "vs_particle + fs_water"},
      {g.nameTags.textProgram, "vs_text + fs_text"},
      {g.nameTags.quadProgram, "vs_ui + fs_ui"},
      {g.nameTags.colorProgram, "vs_color + fs_color"},
      {g.hud.shapesProgram, "vs_color + fs_color"},
      {g.hud.dotsProgram, "vs_dot + fs_dot"},
      {g.hud.textProgram, "vs_text + fs_text"},
      {g.hud.quadProgram, "vs_ui + fs_ui"},
      {g.hud.colorProgram, "vs_color + fs_color"},
  };
  for (const auto& [handle, name] : programs) {
    EXPECT_EQ(r6gfx::rec::programName(handle), name);
  }
  EXPECT_EQ(r6gfx::rec::uniformName(g.terrain.layers), "u_layers");
  // Handles are compared here, not names: the terrain, shadow and name tag passes must hold the
  // very uniform the scene's models use, so that the passes agree on one handle for the light and
  // one for the colour texture.
  EXPECT_EQ(g.terrain.light, g.models.scene.light);
  EXPECT_EQ(g.models.shadow.texColor, g.models.scene.texColor);
  EXPECT_EQ(g.nameTags.textureSampler, g.models.scene.texColor);
  // The skinning data travels in a texture of four 32-bit floats a texel, so 1024 × 256 × 16 bytes
  // come to 4 MiB. Shaders that address it depend on these dimensions.
  const r6gfx::rec::TextureData* skin = r6gfx::rec::texture(g.models.skinning);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->width, 1024);
  EXPECT_EQ(skin->height, 256);
  EXPECT_EQ(skin->format, r6gfx::TextureFormat::RGBA32F);
  // Any log line with the word shader fails the test, so a start that goes well must stay silent
  // about them.
  EXPECT_FALSE(Logged("shader")) << LogDump();
  StopCleanly(app);
}

TEST(Graphics, SceneSizeAndMultisamplingFollowTheSettings) {
  struct Case {
    int resolution, antialias;
    uint32_t width, height;
    uint64_t msaa;
  };
  // Out-of-range options are clamped: resolution -3 acts as 0 and 9 as 3, antialias 7 as 2 and -1
  // as 0. The scales from 0 to 3 are 0.5, 0.65, 0.8 and 1. In the last row 1400 × 0.65 falls just
  // below 910 in float and is truncated to 909.
  const Case cases[] = {
      {0, 1, 1200, 700, r6gfx::kTextureRtMsaaX2},
      {-3, 7, 1200, 700, r6gfx::kTextureRtMsaaX4},
      {9, -1, 2400, 1400, r6gfx::kTextureRt},
      {2, 0, 1920, 1120, r6gfx::kTextureRt},
      {1, 2, 1560, 909, r6gfx::kTextureRtMsaaX4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    AppWorld w;
    w.platform.width = 2400;
    w.platform.height = 1400;
    r6app::Application app(w.platform);
    // The options are set after construction and before WindowCreated, because the start is what
    // turns them into the size and sample count of the scene buffer.
    app.settings.options.resolution = c.resolution;
    app.settings.options.antialias = c.antialias;
    app.WindowCreated();
    EXPECT_EQ(app.gfx.sceneWidth, c.width);
    EXPECT_EQ(app.gfx.sceneHeight, c.height);
    // The HUD keeps the full width of the window whatever scale the scene is drawn at, so text
    // stays sharp on a reduced scene.
    EXPECT_EQ(app.gfx.hudWidth, 2400u);
    const r6gfx::rec::TextureData* color = r6gfx::rec::texture(app.gfx.sceneColor);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->width, c.width);
    EXPECT_EQ(color->height, c.height);
    // The mask leaves just the render target bits, so other flags on the texture, such as sampling
    // modes, do not disturb the comparison.
    EXPECT_EQ(color->flags & r6gfx::kTextureRtMask, c.msaa);
    StopCleanly(app);
  }
}

TEST(Graphics, ResizeRebuildsTheSceneBufferButIgnoresAZeroSize) {
  AppWorld w;
  w.Build();
  r6app::Application app(w.platform);
  app.WindowCreated();
  ASSERT_TRUE(app.hudState.touchControls.desktop);  // desktop point 1
  const uint16_t quad = app.gfx.fullScreenQuad.idx;

  // No resize event is sent: the frame itself compares the platform's size with the one it last
  // built for. The new scene is 1000 × 0.65 = 650 wide, and the touch cluster follows the height,
  // 0.567 × 500 = 283.5.
  w.platform.width = 1000;
  w.platform.height = 500;
  app.Frame();
  EXPECT_EQ(app.gfx.windowWidth, 1000u);
  EXPECT_EQ(app.gfx.sceneWidth, 650u);
  EXPECT_EQ(r6gfx::rec::texture(app.gfx.sceneColor)->width, 650);
  EXPECT_EQ(app.gfx.fullScreenQuad.idx, quad);  // the quad is kept
  EXPECT_FLOAT_EQ(app.hudState.touchControls.clusterSize, 0.567f * 500);

  // A window can report zero for a while, as when minimised. A buffer of no width cannot be made,
  // so the last good size stays in use until a real one comes back.
  w.platform.width = 0;
  app.Frame();
  EXPECT_EQ(app.gfx.windowWidth, 1000u);

  // same size on a screen of another scale: same scene buffer, HUD rebuilt
  w.platform.width = 1000;
  // The width is back at 1000, so the pixel scale is the one thing that differs. Going from 1 to 0
  // leaves desktop mode, which changes the HUD's layout but not the scene's pixels.
  w.platform.desktopPoint = 0;
  const uint16_t buffer = app.gfx.sceneBuffer.idx;
  app.Frame();
  EXPECT_EQ(app.gfx.sceneBuffer.idx, buffer);
  EXPECT_FALSE(app.hudState.touchControls.desktop);
  EXPECT_EQ(app.mainHud.hud.panelStyle, r6m::kPanelGauge);
  StopCleanly(app);
}

// The first two cases end with graphics stopped and the application still fit to be destroyed; the
// third shows that one renderer failing does not end the start.
TEST(Graphics, NoWindowOrNoRendererLeavesGraphicsStopped) {
  {
    AppWorld w;
    w.platform.hasWindow = false;
    r6app::Application app(w.platform);
    app.WindowCreated();
    EXPECT_FALSE(app.Running());
  }
  {
    AppWorld w;
    w.platform.renderers = {};
    r6app::Application app(w.platform);
    app.WindowCreated();
    EXPECT_FALSE(app.Running());
  }
  {
    AppWorld w;
    // The list is tried in order: 77 is no known renderer, so it is logged and passed over, and
    // the recording one after it starts.
    w.platform.renderers = {77, int(r6gfx::RendererType::Recording)};
    r6app::Application app(w.platform);
    app.WindowCreated();
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(Logged("graphics could not start with an unknown renderer")) << LogDump();
    StopCleanly(app);
  }
}

TEST(Graphics, ShowcasePicksTheFirstModelAtTheDataRoot) {
  AppWorld w;
  // Each name tests one rule of the pick: a.txt has the wrong extension, .glb has nothing before
  // it, knight.glb is the first that fits, and z.glb comes too late.
  w.platform.rootNames = {"a.txt", ".glb", "knight.glb", "z.glb"};
  r6app::Application app(w.platform);
  app.WindowCreated();
  EXPECT_EQ(app.showcaseName, "knight.glb");
  // The model is listed at the root but not served, so loading it fails. The showcase still runs,
  // with a negative animation index for having none to play.
  EXPECT_TRUE(Logged("asset knight.glb not found")) << LogDump();
  EXPECT_LT(app.showcaseAnimation, 0);
  StopCleanly(app);

  // None at the root: the showcase says so rather than asking for a nameless asset.
  w.platform.rootNames.clear();
  // Without clearing, lines of the first start could satisfy or spoil the checks on the second.
  r6test::ClearRecentLog();
  app.WindowCreated();
  EXPECT_EQ(app.showcaseName, "");
  EXPECT_TRUE(Logged("showcase: no model (.glb) at the root of the packaged data")) << LogDump();
  // The two spaces are where an empty asset name would stand in the message.
  EXPECT_FALSE(Logged("asset  not found")) << LogDump();
  EXPECT_FALSE(Logged("without a file name")) << LogDump();
  StopCleanly(app);
}

TEST(Graphics, DeletingAnApplicationThatNeverDrewTouchesNoRenderer) {
  AppWorld w;
  w.Build();
  // The count is the renderer's since it last started, maybe in an earlier case.
  const uint32_t before = r6gfx::misuseCount();
  { r6app::Application app(w.platform); }
  EXPECT_EQ(r6gfx::misuseCount(), before);
}

TEST(Graphics, TheHudTranslatesThroughTheWikiStringsOfTheAssetLanguage) {
  AppWorld w;
  w.Build();
  // Each line holds the source text, a tab and the translation, with underscores standing for
  // leading spaces: __Dos is matched by two spaces and Dos, and gives two spaces and Two. A text
  // with no entry comes back as it was.
  w.platform.packed["locale/en/ui/wiki_strings.txt"] = "Hola\tHello\n__Dos\t__Two\n";
  r6app::Application app(w.platform);
  const std::string before = r6app::gAssetLanguage;
  r6app::gAssetLanguage = "en";
  app.WindowCreated();
  ASSERT_TRUE(app.hud.translate);
  EXPECT_EQ(app.hud.translate(U"Hola"), U"Hello");
  EXPECT_EQ(app.hud.translate(U"  Dos"), U"  Two");
  EXPECT_EQ(app.hud.translate(U"Nada"), U"Nada");
  // The language is looked at on each call, not fixed at start: the same installed function gives
  // the source text back as soon as the global changes.
  r6app::gAssetLanguage = "es";
  EXPECT_EQ(app.hud.translate(U"Hola"), U"Hola");
  r6app::gAssetLanguage = before;
  StopCleanly(app);
}

TEST(Graphics, DesktopFlagsFollowThePixelScaleAndTheMouseSetting) {
  struct Case {
    float desktopPoint;
    const char* settings;
    bool pointerMode, swapped;
    int desktopState;  // the panel style
  };
  // A nonzero pixel scale turns pointer mode on. The swapped drag needs both that and mouse_left
  // 2, so the last row, with a scale of 0, ignores the same setting the first row obeys.
  const Case cases[] = {
      {2, "mouse_left 2\n", true, true, 4},
      {1, "mouse_left 1\n", true, false, 4},
      {0, "mouse_left 2\n", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    AppWorld w;
    w.Build();
    w.platform.desktopPoint = c.desktopPoint;
    // Written before the application is constructed, so the file is in place whenever the start
    // reads it.
    r6test::WriteWholeFile(w.dir / "settings.txt", c.settings);
    r6app::Application app(w.platform);
    app.WindowCreated();
    EXPECT_EQ(app.hudState.touchControls.desktop, c.pointerMode);
    EXPECT_EQ(app.hudState.touchControls.dragInDesktop, c.swapped);
    EXPECT_EQ(app.mainHud.hud.panelStyle, c.desktopState);
    EXPECT_EQ(r6m::gDesktopPoint, c.desktopPoint);
    StopCleanly(app);
  }
}

TEST(Graphics, TheHudLoadsItsFacesAtEveryStartAndReleasesThemAtStop) {
  for (bool faces : {true, false}) {
    SCOPED_TRACE(faces);
    AppWorld w;
    w.Build();
    if (faces) ServeHudFaces(w);
    r6app::Application app(w.platform);
    for (int start = 0; start < 2; ++start) {
      // Cleared at each start, so the font messages checked below belong to this start and not to
      // the one before.
      r6test::ClearRecentLog();
      app.WindowCreated();
      ASSERT_TRUE(app.Running());
      EXPECT_EQ(app.hud.fonts[0] != nullptr, faces);
      // The first and last slots are checked as the two ends of the font array.
      EXPECT_EQ(app.hud.fonts[r6m::Hud::kFontCount - 1] != nullptr, faces);
      if (faces) {
        EXPECT_FALSE(Logged("hud: ")) << LogDump();
        EXPECT_TRUE(r6gfx::isValid(app.hud.fonts[0]->texture));
      } else {
        EXPECT_TRUE(Logged("hud: fonts/Cinzel-700.ttf: ")) << LogDump();
        EXPECT_TRUE(Logged("fonts/Cinzel-700.ttf: missing: looked for in ")) << LogDump();
      }
      ASSERT_TRUE(app.hud.translate);  // installed even when the faces failed
      app.Frame();
      StopCleanly(app);
      // The pointers must be null after a stop, or a later start could take a font whose texture
      // went with the old renderer for a loaded one.
      EXPECT_EQ(app.hud.fonts[0], nullptr);
    }
  }
}

TEST(Graphics, JoystickTakesTheHudArtOrElseTheMobileArt) {
  struct Case {
    const char* base;  // the one picture served
    float baseSize;
    float forwardSize;  // 0: the slot is not assigned
  };
  // One base picture is served in each case, and the one found decides the whole set. With the HUD
  // art the forward slot gets its size of 69 although its own picture is absent; with the mobile
  // art it stays at 0.
  const Case cases[] = {
      {"ui/hud/joy_base.png", 345, 69},
      {"ui/mobile/joy_base.png", 504, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    AppWorld w;
    w.Build();
    ServeHudFaces(w);
    w.platform.packed[c.base] = WhitePng(8);
    r6app::Application app(w.platform);
    app.WindowCreated();
    app.DrawTouchControls(0);
    const auto& base = app.hudState.touchControls.sprites[r6m::TouchControls::kBase];
    EXPECT_NE(base.texture, 0xFFFF);
    EXPECT_FLOAT_EQ(base.size, c.baseSize);
    // 0xFFFF marks a slot without a picture; the knob has one in neither case.
    EXPECT_EQ(app.hudState.touchControls.sprites[r6m::TouchControls::kKnob].texture, 0xFFFF);
    EXPECT_FLOAT_EQ(app.hudState.touchControls.sprites[r6m::TouchControls::kForward].size, c.forwardSize);
    StopCleanly(app);  // the picture went with the HUD
  }
}

// The skill table loads with the game assets; skill atlases are read once,
// misses too, and go with the rest of the GPU objects when graphics stop.
TEST(Graphics, SkillTableAndSkillIconsFollowTheGraphicsLifetime) {
  AppWorld w;
  w.Build();
  ServeHudFaces(w);
  std::string skill = "7\tWARRIOR\t5\tattack_1\tATTACK_SKILL\t-\t1\t2\t0\t10\t5\twarrior.png";
  // The row above has fields 0 to 11; this adds zeros as fields 12 to 15, so the name Corte lands
  // in field 16. The table is read by position, so a missing tab would shift the name.
  for (int f = 12; f < 16; ++f) skill += "\t0";
  w.platform.packed["text/skills.txt"] = skill + "\tCorte\n";
  w.platform.packed["skills/warrior.png"] = WhitePng(16);
  w.platform.packed["ui/pc/sprites.txt"] = "skill/warrior/attack_1_01 skills.png 0 0 32 32 64 64\n";
  w.platform.packed["ui/client/skills.png"] = WhitePng(64);
  auto asked = [&](const std::string& path) {
    return std::count(w.platform.asked.begin(), w.platform.asked.end(), path);
  };
  // One application serves both rounds, so what a stop fails to clear would show in the second.
  // The platform's list of asked files also runs on across them.
  r6app::Application app(w.platform);
  for (bool desktop : {true, false}) {
    w.platform.desktopPoint = desktop ? 1 : 0;
    app.WindowCreated();
    ASSERT_TRUE(app.Running());
    const r6m::SkillInfo* s = app.tables.skillBook.Find(7);
    ASSERT_NE(s, nullptr);
    uint16_t width = 0, height = 0;
    EXPECT_NE(r6m::SkillAtlas(app.tables, "warrior.png", width, height), 0xFFFF);
    EXPECT_EQ(width, 16);
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(r6m::SkillAtlas(app.tables, "gone.png", width, height), 0xFFFF);
      // A miss also sets both sizes to zero: they still held 16 from the atlas found just before.
      EXPECT_EQ(width + height, 0);
    }
    // The desktop round comes first, so the running total is 1 there and 2 in the next: the miss
    // is remembered within a run and forgotten at the stop.
    EXPECT_EQ(asked("skills/gone.png"), desktop ? 1 : 2);  // once per graphics run
    r6m::ScreenImage icon;
    const bool desktopMode = app.hudState.touchControls.desktop;
    EXPECT_EQ(r6m::ClassicSkillIcon(app.hud, desktopMode, *s, 0, icon), desktop);  // desktop mode only
    app.Frame();
    StopCleanly(app);  // no texture left for the shutdown
    EXPECT_TRUE(app.tables.skillAtlases.empty());
  }
}

// The item table is read on the first lookup; missing, it is looked for again
// once the game data loads (after a patch), not on every lookup.
TEST(Graphics, TheItemTableIsReadWhenFirstAskedAndAgainOnceTheGameDataLoads) {
  AppWorld w;
  w.Build();
  r6app::Application app(w.platform);
  auto asked = [&] {
    return std::count(w.platform.asked.begin(), w.platform.asked.end(), "text/item_table.txt");
  };
  // No window is created in this test, so the table must load without graphics running.
  EXPECT_EQ(r6m::FindItemInfo(app.tables, 11), nullptr);
  EXPECT_EQ(r6m::FindItemInfo(app.tables, 11), nullptr);
  EXPECT_EQ(asked(), 1) << "missing: not looked for again by every frame";
  // The patch brings it; the game assets load after the patch.
  w.platform.packed["text/item_table.txt"] = "11 sword 2 ITEM_WEAPON WEAPON_SWORD NONE x 15\n";
  app.LoadGameAssets();
  const r6m::ItemInfo* sword = r6m::FindItemInfo(app.tables, 11);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->type, "ITEM_WEAPON");
  EXPECT_EQ(r6m::FindItemInfo(app.tables, 12), nullptr);
  // Two in total: the first miss and the read after LoadGameAssets. Item 12 is absent from a table
  // that was read, which is no reason to ask for the file again.
  EXPECT_EQ(asked(), 2);
}

// The scene's defaults follow the renderer's name; a saved setting is the
// user's and holds. The names are those drivers report.
TEST(Graphics, ASoftwareRasteriserTakesTheCheapSceneUnlessTheUserSavedAChoice) {
  struct Name {
    const char* device;
    bool software;
  };
  // The match ignores case and must not rest on LLVM alone: the Radeon's name holds LLVM 15.0.6
  // too, yet it is a hardware driver. An empty name counts as hardware.
  const Name names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"LLVMPIPE", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics)", false},
      {"", false},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.device);
    EXPECT_EQ(r6app::SoftwareRasteriser(n.device), n.software);
    r6app::OptionsView o;
    const r6app::OptionsView defaults;
    // The empty set means that no option was saved, so the profile is free to set all three.
    // Software gets no antialiasing, the whole scale and no new graphics, which together let the
    // scene be drawn directly.
    const std::string line = r6app::ApplySceneProfile(n.device, {}, o);
    EXPECT_EQ(o.antialias, n.software ? 0 : defaults.antialias);
    EXPECT_EQ(o.resolution, n.software ? 3 : defaults.resolution);
    EXPECT_EQ(o.new_graphics, n.software ? false : defaults.new_graphics);
    EXPECT_EQ(r6app::SceneDirect(o), n.software);
    EXPECT_NE(line.find(n.software ? "software" : "default"), std::string::npos) << line;
    EXPECT_EQ(r6app::ResetFlags(n.device) & r6gfx::kResetMaxAnisotropy,
              n.software ? 0u : r6gfx::kResetMaxAnisotropy);
    EXPECT_NE(r6app::ResetFlags(n.device) & r6gfx::kResetVsync, 0u);
  }

  struct Saved {
    std::set<std::string> keys;
    int antialias, resolution;
    bool graded;
  };
  // Saved values stand in as 2, 1 and graded: what the file said.
  const Saved saved[] = {
      {{"antialias"}, 2, 3, false},
      {{"resolution"}, 0, 1, false},
      {{"new_graphics"}, 0, 3, true},
      {{"antialias", "resolution", "new_graphics"}, 2, 1, true},
      {{"sound", "music"}, 0, 3, false},
  };
  for (const Saved& c : saved) {
    r6app::OptionsView o;
    o.antialias = 2;
    o.resolution = 1;
    o.new_graphics = true;
    const std::string line = r6app::ApplySceneProfile("llvmpipe (LLVM 15.0.6, 256 bits)", c.keys, o);
    SCOPED_TRACE(line);
    EXPECT_EQ(o.antialias, c.antialias);
    EXPECT_EQ(o.resolution, c.resolution);
    EXPECT_EQ(o.new_graphics, c.graded);
  }
}

// On Mesa's software OpenGL the showcase reads the settings file and takes
// the cheap scene, measures the scale for it unless the file chose one, says
// so once a run, and keeps what the file says.
TEST(Graphics, TheShowcaseOnSoftwareOpenGlTakesTheProfileAndKeepsTheSavedSettings) {
  // The three files cover nothing saved, the two quality options saved with the scale left open,
  // and the scale alone saved.
  for (const char* file : {"", "antialias 2\nnew_graphics 1\n", "resolution 1\n"}) {
    SCOPED_TRACE(file);
    AppWorld w;
    w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    w.platform.surface.nativeWindow = nullptr;  // headless
    w.platform.width = 320;
    w.platform.height = 200;
    if (*file) std::ofstream(w.dir / "settings.txt") << file;
    r6app::Application app(w.platform);
    app.WindowCreated();
    // GTEST_SKIP returns from the whole test, so the remaining files are not tried either. In the
    // second skip graphics are running and must be stopped first.
    if (!app.Running()) GTEST_SKIP() << "no headless OpenGL context";
    if (!r6app::SoftwareRasteriser(r6gfx::getCaps()->device)) {
      StopCleanly(app);
      GTEST_SKIP() << "OpenGL here is not a software rasteriser: " << r6gfx::getCaps()->device;
    }
    const bool saved = std::string(file).find("antialias") != std::string::npos;
    const bool scaleSaved = std::string(file).find("resolution") != std::string::npos;
    EXPECT_TRUE(Logged("scene profile: software (llvmpipe")) << LogDump();
    EXPECT_EQ(Logged("the saved antialias, new_graphics kept"), saved) << LogDump();
    EXPECT_EQ(app.settings.options.antialias, saved ? 2 : 0);
    EXPECT_EQ(app.settings.options.new_graphics, saved);
    // The showcase keeps the whole scale; the measured one, which the line
    // names, waits for the first world frame.
    const std::string log = LogDump();
    const size_t named = log.find("scene scale: ");
    // The scale line is absent exactly when the file chose a scale. Being an ASSERT, it also
    // guards the position used as an offset into the log below.
    ASSERT_EQ(named == std::string::npos, scaleSaved) << log;
    const int option = app.settings.options.resolution;
    const r6app::SceneScalePick& pick = app.world.sceneScale;
    if (scaleSaved) {
      EXPECT_EQ(option, 1);
      EXPECT_FALSE(pick.active);
      EXPECT_EQ(app.settings.pickedResolution, -1);
    } else {
      EXPECT_EQ(option, 3);
      EXPECT_TRUE(pick.active);
      EXPECT_EQ(app.settings.pickedResolution, 3);  // not saved as the player's
      // The label with its trailing space is 13 characters long, so atoi starts at the number and
      // stops after its digits. The log gives a rounded percentage: a scale of 0.65 reads 65.
      EXPECT_EQ(std::atoi(log.c_str() + named + 13),
                int(std::lround(100 * r6app::SceneScale(pick.probed))))
          << log;
      EXPECT_NE(log.find("pixels filled in", named), std::string::npos) << log;
      EXPECT_NE(log.find("from the first world frame", named), std::string::npos) << log;
    }
    // Option 3 keeps 320 × 200, while the saved option 1 gives 208 × 130. The terrain holds its
    // own copy of the size, which must agree with the scene's.
    const uint32_t width = uint32_t(r6app::SceneScale(option) * 320);
    const uint32_t height = uint32_t(r6app::SceneScale(option) * 200);
    EXPECT_EQ(app.gfx.sceneWidth, width);
    EXPECT_EQ(app.gfx.terrain.sceneWidth, width);
    EXPECT_EQ(app.gfx.terrain.sceneHeight, height);
    // Drawing directly needs the whole scale and neither of the saved quality options, so it holds
    // for the empty file alone. The other two rounds need a scene buffer, and exactly one of the
    // two ways is in use.
    EXPECT_EQ(app.gfx.sceneDirect, !saved && option == 3);
    EXPECT_EQ(r6gfx::isValid(app.gfx.sceneBuffer), !app.gfx.sceneDirect);
    app.Frame();
    // Graphics started again in the same run: the profile is not taken twice.
    app.WindowDestroyed();
    app.WindowCreated();
    const std::string again = LogDump();
    for (const char* line : {"scene profile:", "scene scale:"}) {
      size_t lines = 0;
      for (size_t at = again.find(line); at != std::string::npos; at = again.find(line, at + 1)) {
        ++lines;
      }
      // The counts cover both starts: one profile line in each round, and one scale line unless
      // the file chose the scale, in which case none.
      EXPECT_EQ(lines, std::strcmp(line, "scene scale:") == 0 && scaleSaved ? 0u : 1u)
          << line << again;
    }
    EXPECT_EQ(app.settings.options.resolution, option);
    StopCleanly(app);
  }
}

}  // namespace

namespace {

// The minimap's sector pictures are textures: gone with the renderer, read
// again after it restarts, never a stale handle.
TEST(Graphics, MinimapSectorPicturesGoWithTheRenderer) {
  AppWorld w;
  w.platform.packed["maps/m/000001/minimap.png"] = WhitePng(16);
  r6app::Application app(w.platform);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    app.WindowCreated();
    ASSERT_TRUE(app.Running());
    r6m::MinimapInput in = r6app::MinimapInputOf(app);
    in.sectorsNear = [](float, float, float) {
      return std::vector<r6m::Terrain::SectorPlace>{{"maps/m/000001/", 0, 0, 2560}};
    };
    r6m::UpdateMinimap(app.mainHud.minimap, app.Context(0, 1), in, app.PlayerEntity());
    // The ASSERT comes before tiles[0] is read. In the second round it also shows that the emptied
    // list fills again after the restart.
    ASSERT_EQ(app.mainHud.minimap.view.tiles.size(), 1u);
    EXPECT_NE(app.mainHud.minimap.view.tiles[0].image.texture, r6m::kNoPicture);
    StopCleanly(app);
    // Both lists hold texture handles, the cache and the tiles drawn from it, so both must be
    // empty; clearing the cache alone would leave the view with handles of the stopped renderer.
    EXPECT_TRUE(app.mainHud.minimap.pictures.empty());
    EXPECT_TRUE(app.mainHud.minimap.view.tiles.empty());
  }
}

}  // namespace
