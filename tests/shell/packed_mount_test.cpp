// The program packs, mounted once per process under the key of the build
// configuration. Its own program: the mount cannot be undone within a process.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "data/pack_set.h"
#include "data/pack_writer.h"
#include "shell/packed_data.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint64_t kKey = 0x0123456789ABCDEFull;

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void WritePack(const std::string& path, uint64_t key,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  r6m::PackWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(path, key, error));
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(writer.Add(name, BytesOf(bytes), error));
  ASSERT_TRUE(writer.Finish(error));
}

TEST(ProgramPacks, MountOnceAtTheFirstMissingLooseFile) {
  r6test::TempDir dir;
  setenv("R6M_PACKED_DIR", dir.path().c_str(), 1);
  mkdir((dir / "config").c_str(), 0700);
  mkdir((dir / "packs").c_str(), 0700);
  r6test::WriteWholeFile(dir / "config/build.txt", "pack_key=0123456789abcdef\n");
  r6test::WriteWholeFile(dir / "same.txt", "loose");
  WritePack(dir / "packs/base.vek", kKey, {{"same.txt", "packed"}, {"only/packed.txt", "from pack"}});

  // Every file loose: the packs stay closed.
  EXPECT_EQ(r6shell::ReadPacked("same.txt"), BytesOf("loose"));
  EXPECT_EQ(r6m::AppPacks().Files(), 0u);

  EXPECT_EQ(r6shell::ReadPacked("only/packed.txt"), BytesOf("from pack"));
  EXPECT_EQ(r6m::AppPacks().Files(), 2u);
  // The loose file still wins.
  EXPECT_EQ(r6shell::ReadPacked("same.txt"), BytesOf("loose"));
  EXPECT_TRUE(r6shell::ReadPacked("nowhere.txt").empty());

  // Later misses read the mounted set: a pack added now is never seen.
  WritePack(dir / "packs/later.vek", kKey, {{"late.txt", "late"}});
  EXPECT_TRUE(r6shell::ReadPacked("late.txt").empty());
  EXPECT_EQ(r6m::AppPacks().Files(), 2u);
  unsetenv("R6M_PACKED_DIR");
}

}  // namespace
