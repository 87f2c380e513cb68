#pragma once
// What the terrain and tree tests share: a data folder on disk served by the
// program's asset reader, the map writer in Python, and the recording renderer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "world/terrain.h"

namespace r6test {

// A temporary data folder as the download folder of the asset reader.
class DataFolder {
 public:
  DataFolder() : root(dir / "data") {
    std::filesystem::create_directories(root);
    r6m::SetDownloadRoot(root);
  }
  ~DataFolder() { r6m::SetDownloadRoot(""); }

  // The program's reader over the folder (no packed data).
  static r6m::AssetLoader Reader() {
    return [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
  }
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
    ASSERT_TRUE(WriteWholeFile(root + "/" + path, std::string(bytes.begin(), bytes.end())));
  }
  void Put(const std::string& path, const std::string& text) const {
    Put(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Runs terrain_oracle.py with the folder; its standard output.
  std::string Oracle(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {args[0], root};
    all.insert(all.end(), args.begin() + 1, args.end());
    const ProcessResult r =
        RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/terrain_oracle.py", all);
    EXPECT_EQ(r.exitCode, 0);
    return r.out;
  }

  TempDir dir;
  std::string root;
};

// The recording renderer for the life of a test; nothing may be left alive.
class RecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.limits.transientVbSize = 16u << 20;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    ASSERT_TRUE(r6gfx::init(init, error)) << error;
  }
  void TearDown() override {
    Release();
    r6gfx::frame();
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    EXPECT_TRUE(r6gfx::liveResources().empty());
    r6gfx::shutdown();
  }
  // Frees the test's GPU objects before the leak check.
  virtual void Release() {}
};

}  // namespace r6test
