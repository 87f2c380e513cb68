/*
 * Checks how the packaged configuration reaches the program's folder and when it is copied again.
 * A fake platform holds the packaged files in a map; tests change that map or the folder, seed
 * again, and compare contents, modification times and counted log lines. A missing login.txt
 * brings a full seeding, which also overwrites the profile. When login.txt exists it is left
 * alone, and just the profile files whose packaged content differs are replaced.
 */
#include "app/files/seed_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/local_file.h"
#include "tests/support/fake_platform.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::LoggedLines;
using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

class SeedConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::LogInto(logs.path());
    platform.packed["config/login.txt"] = "# seeded\nuser=\n";
    platform.packed["config/profile/protocol.txt"] = "const A 1\n";
    // The length is given because the second byte is zero and would end a plain C string.
    platform.packed["config/profile/sequence.bin"] = std::string("\x01\x00\x02", 3);
  }
  void Seed() { r6app::SeedConfig(platform, shared.path()); }
  // Nanoseconds since the epoch, so a rewrite within the same second can still show. Seconds alone
  // would let a needless copy go unnoticed.
  int64_t Modified(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec;
  }

  TempDir logs;
  TempDir shared;
  r6test::FakePlatform platform;
};

TEST_F(SeedConfig, FirstStartCopiesAllThreeFilesOnce) {
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "login.txt"), "# seeded\nuser=\n");
  EXPECT_EQ(ReadWholeFile(shared / "profile/protocol.txt"), "const A 1\n");
  EXPECT_EQ(ReadWholeFile(shared / "profile/sequence.bin"), std::string("\x01\x00\x02", 3));
  EXPECT_EQ(LoggedLines("config seeded from the package"), 1);

  // Unchanged package: nothing is written, nothing logged.
  const int64_t before = Modified(shared / "profile/protocol.txt");
  // Stands for the player's edit. It differs from the packaged text, and the next seeding must
  // still keep it.
  ASSERT_TRUE(WriteWholeFile(shared / "login.txt", "user=mine\n"));
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "login.txt"), "user=mine\n");
  EXPECT_EQ(Modified(shared / "profile/protocol.txt"), before);
  EXPECT_EQ(LoggedLines("config seeded"), 1);
  EXPECT_EQ(LoggedLines("updated from the package"), 0);
}

// The last count covers both profile files, so 1 means that sequence.bin was not touched. No
// ".new" file may stay behind next to the replaced one.
TEST_F(SeedConfig, AChangedPackagedProfileFileIsReplacedAlone) {
  Seed();
  platform.packed["config/profile/protocol.txt"] = "const A 2\n";
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "profile/protocol.txt"), "const A 2\n");
  EXPECT_FALSE(r6m::PathExists(shared / "profile/protocol.txt.new"));
  EXPECT_EQ(LoggedLines("profile: protocol.txt updated from the package"), 1);
  EXPECT_EQ(LoggedLines("updated from the package"), 1);

  // A packaged file that went missing leaves the copy alone.
  platform.packed.erase("config/profile/sequence.bin");
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "profile/sequence.bin"), std::string("\x01\x00\x02", 3));
}

// Deleting login.txt asks for a full seeding: the edited protocol.txt returns to the packaged text
// although the package did not change there. The file no longer packaged reads back as empty,
// whereas an ordinary start leaves such a copy alone.
TEST_F(SeedConfig, ADeletedLoginFileIsSeededAgainOverTheProfile) {
  Seed();
  ASSERT_TRUE(WriteWholeFile(shared / "profile/protocol.txt", "edited\n"));
  ASSERT_EQ(std::remove((shared / "login.txt").c_str()), 0);
  platform.packed.erase("config/profile/sequence.bin");
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "login.txt"), "# seeded\nuser=\n");
  EXPECT_EQ(ReadWholeFile(shared / "profile/protocol.txt"), "const A 1\n");
  EXPECT_EQ(ReadWholeFile(shared / "profile/sequence.bin"), "");
  // The message appears once for the first start and once for this full seeding.
  EXPECT_EQ(LoggedLines("config seeded from the package"), 2);
}

// A package without an account file: the profile still reaches a new folder and
// follows the package; no account file is made.
TEST_F(SeedConfig, WithoutAPackagedLoginFileTheProfileIsStillSeeded) {
  platform.packed.erase("config/login.txt");
  Seed();
  EXPECT_FALSE(r6m::PathExists(shared / "login.txt"));
  EXPECT_EQ(ReadWholeFile(shared / "profile/protocol.txt"), "const A 1\n");
  EXPECT_EQ(ReadWholeFile(shared / "profile/sequence.bin"), std::string("\x01\x00\x02", 3));
  // This message belongs to seeding with a login file; here the profile files arrive as updates
  // instead.
  EXPECT_EQ(LoggedLines("config seeded"), 0);

  const int64_t before = Modified(shared / "profile/sequence.bin");
  platform.packed["config/profile/protocol.txt"] = "const A 2\n";
  Seed();
  EXPECT_EQ(ReadWholeFile(shared / "profile/protocol.txt"), "const A 2\n");
  EXPECT_EQ(Modified(shared / "profile/sequence.bin"), before);
  // Counted twice because the first copy into the new folder is logged as an update too;
  // sequence.bin has just that first one.
  EXPECT_EQ(LoggedLines("profile: protocol.txt updated from the package"), 2);
  EXPECT_EQ(LoggedLines("profile: sequence.bin updated from the package"), 1);
  EXPECT_FALSE(r6m::PathExists(shared / "login.txt"));
}

TEST_F(SeedConfig, NothingWithoutAPackagedConfigurationOrAFolder) {
  platform.packed.clear();
  Seed();
  EXPECT_FALSE(r6m::PathExists(shared / "login.txt"));
  EXPECT_FALSE(r6m::PathExists(shared / "profile"));
  // Forgets the requests of the first half, so the check below sees only those made for an empty
  // folder name. There must be none: without a folder the package is not even asked.
  platform.asked.clear();
  r6app::SeedConfig(platform, "");
  EXPECT_TRUE(platform.asked.empty());
}

}  // namespace
