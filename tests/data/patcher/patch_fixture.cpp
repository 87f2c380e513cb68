/*
 * Gives each patch-run test its own temporary folders, an open update pack and a server tree, and
 * drives a Patcher through a run. SetUp opens the pack and tells the tree where to go; Build then
 * writes the served files and trusts their key, and a run needs both in place to take the
 * manifest. Afterwards Held, Loose and PartFiles show what the run left behind.
 */
#include "tests/data/patcher/patch_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/update_pack.h"

namespace r6test {

void PatchFixture::SetUp() {
  std::filesystem::create_directories(serverRoot);
  ASSERT_TRUE(server.ok());
  ASSERT_TRUE(r6m::Updates().Open(packPath, kUpdatePackKey));
  tree.out = serverRoot;
  tree.plain = plain.path();
  tree.key = tmp / "key.pem";
}

// The trusted keys are process-wide, so they are cleared to keep one test's key out of the next.
void PatchFixture::TearDown() { r6m::SetManifestKeys({}); }

void PatchFixture::Build(const std::vector<TreeFile>& files, int64_t serial) {
  tree.files = files;
  tree.serial = serial;
  r6m::ManifestKey key{};
  ASSERT_TRUE(BuildTree(tree, key));
  r6m::SetManifestKeys({key});
}

int PatchFixture::RunToEnd(r6m::Patcher& patcher, const std::string& base) {
  patcher.Start(base.empty() ? server.Url() : base, root);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    int s = patcher.state.load();
    if (s == r6m::Patcher::kDone || s == r6m::Patcher::kFailed || s == r6m::Patcher::kProgramReady) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached only on timeout: the failure is recorded without ending the test, and the caller gets
  // whatever state the run is in.
  ADD_FAILURE() << "the patch run did not end within 30 s";
  return patcher.state.load();
}

std::string PatchFixture::Held(const std::string& name) {
  std::vector<uint8_t> bytes;
  if (r6m::Updates().Read(name, bytes)) return std::string(bytes.begin(), bytes.end());
  if (Loose(name)) return ReadWholeFile(root + "/" + name);
  return "<none>";
}

bool PatchFixture::Loose(const std::string& name) const {
  struct stat st;
  return stat((root + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> PatchFixture::PartFiles() const {
  std::vector<std::string> parts;
  std::error_code ec;
  if (!std::filesystem::exists(root)) return parts;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
    std::string p = e.path().string();
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".part") == 0) parts.push_back(p);
  }
  return parts;
}

std::vector<TreeFile> StandardFiles() {
  std::vector<TreeFile> files;
  auto add = [&files](const std::string& name, size_t size, int seed) -> TreeFile& {
    files.push_back(TreeFile{});
    files.back().name = name;
    files.back().size = size;
    files.back().seed = seed;
    return files.back();
  };
  add("text/item.txt", 5000, 1).text = true;
  add("data/a.bin", 200000, 2);
  // The reference from add is valid only until the next push_back, so b is finished before add is
  // called again.
  TreeFile& b = add("data/b.bin", 150000, 3);
  b.text = true;
  b.gzip = true;
  add("bgm/song.mp3", 30000, 4);
  add("odd name+plus.txt", 100, 5);
  add("empty.txt", 0, 6);
  add("maps/water/w1.txt", 1000, 7).onDemand = true;
  TreeFile& w2 = add("maps/water/w2.txt", 2000, 8);
  w2.onDemand = true;
  w2.gzip = true;
  w2.text = true;
  return files;
}

}  // namespace r6test
