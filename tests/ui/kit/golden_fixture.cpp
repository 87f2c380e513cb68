/*
 * Draws the HUD on a headless OpenGL renderer and compares the pixels with stored PNGs. SetUp
 * prepares view 0 and the file map that Create reads from, so extra art must be added before
 * Create. Render then gives the pixels to compare. The desktop point, the look and the font
 * folders are globals shared with other tests, so they are saved in SetUp and put back in
 * TearDown.
 */
#include "golden_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "gfx/math.h"
#include "gfx/readback.h"

#include "tests/support/golden_image.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace r6test {

namespace {

const std::string kGoldenDir = std::string(R6M_TEST_SOURCE_DIR) + "/golden/";

void Quiet(bool, const char*) {}

}  // namespace

void GoldenTest::SetUp() {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::OpenGL;
  init.resolution.width = width;
  init.resolution.height = height;
  init.limits.transientVbSize = 16u << 20;
  init.log = Quiet;
  // Misuse is counted instead of ending the process, so TearDown can report it with the last
  // error.
  init.abortOnMisuse = false;
  std::string error;
  // A skip leaves running_ false, so TearDown doesn't touch a renderer that never started.
  if (!r6gfx::init(init, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
  running_ = true;
  ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
  float proj[16];
  // Bottom is height and top is 0, so y grows downwards and one unit is one pixel.
  r6gfx::mtxOrtho(proj, 0, width, height, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(0, 0, 0, width, height);
  r6gfx::setViewTransform(0, nullptr, proj);
  // Keeps the order of submission, so a later HUD quad covers an earlier one.
  r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  r6gfx::setViewClear(0, r6gfx::kClearColor, 0x202830FF);
  r6gfx::touch(0);

  savedDesktop_ = r6m::gDesktopPoint;
  savedNewLook_ = r6m::gNewLook;
  savedFolders_ = r6m::SystemFontFolders();
  r6m::gDesktopPoint = 0;
  r6m::gNewLook = false;
  // With no system folders, installed fonts can't change the pixels from one machine to another.
  r6m::SystemFontFolders().clear();
  const Bytes sans = DejaVu("DejaVuSans.ttf");
  const Bytes bold = DejaVu("DejaVuSans-Bold.ttf");
  for (const char* face : {"fonts/BarlowCondensed-700.ttf", "fonts/BarlowCondensed-600.ttf",
                           "fonts/BarlowCondensed-500.ttf", "fonts/tahoma.ttf"}) {
    files[face] = sans;
  }
  files["fonts/Cinzel-700.ttf"] = bold;
  files["fonts/tahomabd.ttf"] = bold;
}

void GoldenTest::TearDown() {
  if (!running_) return;
  hud.Destroy();
  r6m::DestroyHudShaders(shaders);
  // Runs after the destroys and before the count, so that anything released with the frame is gone
  // by then.
  r6gfx::frame();
  EXPECT_TRUE(r6gfx::liveResources().empty());
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
  r6gfx::shutdown();
  r6m::gDesktopPoint = savedDesktop_;
  r6m::gNewLook = savedNewLook_;
  r6m::SystemFontFolders() = savedFolders_;
}

void GoldenTest::Create() {
  std::string error;
  ASSERT_TRUE(hud.Create(
      [this](const std::string& path) {
        auto it = files.find(path);
        // An unknown path reads as an empty file.
        return it == files.end() ? Bytes() : it->second;
      },
      420, error))
      << error;
}

std::vector<uint8_t> GoldenTest::Render() {
  r6gfx::frame();
  std::vector<uint8_t> rgba;
  uint32_t w = 0, h = 0;
  std::string error;
  EXPECT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  return rgba;
}

void GoldenTest::Compare(const std::string& name, const std::vector<uint8_t>& rgba) {
  ExpectLikeGolden(kGoldenDir + name + ".png", std::string(R6M_BINARY_DIR) + "/" + name + ".actual.png", rgba,
                   width, height);
}

void GoldenTest::CompareAndShoot(const std::string& name, const std::vector<uint8_t>& rgba) {
  // The shot is written before the comparison, so it exists even when that fails.
  if (const char* shots = std::getenv("R6M_SHOTS")) {
    std::filesystem::create_directories(shots);
    const Bytes png = Png(width, height, rgba);
    WriteWholeFile(std::string(shots) + "/" + name + ".png", std::string(png.begin(), png.end()));
  }
  Compare(name, rgba);
}

void GoldenTest::AddPythonArt(const std::string& script) {
  TempDir dir;
  const ProcessResult python = RunPython(script, {dir.path()});
  // A failed assertion leaves only this function; the calling test goes on unless it checks for
  // it.
  ASSERT_EQ(python.exitCode, 0) << script;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadWholeFile(entry.path().string());
    // Keyed by the path below the directory, so ui/a.png there answers for "ui/a.png" and replaces
    // an earlier entry of that name.
    files[std::filesystem::relative(entry.path(), dir.path()).string()] =
        Bytes(bytes.begin(), bytes.end());
  }
}

}  // namespace r6test
