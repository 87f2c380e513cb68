/*
 * Runs the patcher against a served folder holding two manifests, one for the data and
 * "app-win.txt" for the program, and checks which of them leads to downloads. Each test builds the
 * folder with BuildWithProgram, runs a patcher to its end state, then counts the server's requests
 * and looks for files beside the program's path. A newer signed program stops the run before any
 * data is asked for; otherwise the run goes on to patch the data.
 */
#include <filesystem>

#include "data/patcher/patcher.h"
#include "tests/support/fake_platform.h"
#include "tests/data/patcher/patch_fixture.h"

namespace {

using r6m::Patcher;

// A platform that names the running program's file.
class ProgramPlatform : public r6test::FakePlatform {
 public:
  std::string program;
  std::string ProgramPath() override { return program; }
};

class SelfUpdate : public r6test::PatchFixture {
 protected:
  // The data tree and, beside it, "app-win.txt" listing the program.
  void BuildWithProgram(const std::string& stampLine, bool wrongHash = false, bool gzip = false) {
    Build({r6test::MakeFile("data/a.bin", 1000, 1)});
    // The copy keeps the server folder and the key file, so the second manifest lands beside the
    // first and is signed with the same key.
    r6test::Tree app = tree;
    app.manifest = "app-win.txt";
    app.lines = stampLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{stampLine};
    r6test::TreeFile program = r6test::MakeFile("Sarnu2.exe", 70000, 9);
    // Requests are counted under this server path, while Plain() looks the content up by the
    // file's name.
    program.path = "app/win/Sarnu2.exe";
    program.wrongHash = wrongHash;
    program.gzip = gzip;
    app.files = {program};
    r6m::ManifestKey key{};
    ASSERT_TRUE(r6test::BuildTree(app, key));
  }
  void SetUp() override {
    PatchFixture::SetUp();
    std::filesystem::create_directories(tmp / "bin");
    // Only the folder is made here: the tests look at names derived from this path, such as
    // "game.new".
    platform.program = tmp / "bin/game";
    patcher.programPath = platform.ProgramPath();
  }
  ProgramPlatform platform;
  Patcher patcher;
};

TEST_F(SelfUpdate, NewerSignedProgramIsDownloadedBesideTheRunningOne) {
  for (bool gzip : {false, true}) {
    BuildWithProgram("stamp 7", false, gzip);
    // The same patcher and server serve each round, so the request counts must start again.
    server.Reset();
    ASSERT_EQ(RunToEnd(patcher), Patcher::kProgramReady) << patcher.Error();
    EXPECT_EQ(patcher.newProgramPath, platform.program + ".new");
    EXPECT_EQ(r6test::ReadWholeFile(patcher.newProgramPath), Plain("Sarnu2.exe"));
    EXPECT_FALSE(std::filesystem::exists(patcher.newProgramPath + ".part"));
    EXPECT_EQ(Requests("manifest2.txt"), 0) << "the data waits for the new program";
    EXPECT_EQ(patcher.filesDone.load(), 1);
    EXPECT_FALSE(patcher.Want("maps/")) << "the screen restarts into the new program first";
    // Without this the second round would find the first round's download already in place.
    std::filesystem::remove(patcher.newProgramPath);
  }
}

TEST_F(SelfUpdate, NothingNewerOrNothingSignedLeavesTheProgramAndPatchesTheData) {
  struct Case {
    std::string stampLine;
    int64_t programStamp;
    bool unsigned_;
  };
  // The last case has a stamp newer than the program's, 9 against 0, so only the missing signature
  // can hold the download back.
  const Case cases[] = {
      {"stamp 7", 7, false},  // same build
      {"", 0, false},         // no stamp line: 0, not newer than 0
      {"stamp 9", 0, true},
  };
  for (const Case& c : cases) {
    BuildWithProgram(c.stampLine);
    if (c.unsigned_) {
      std::string text = r6test::ReadWholeFile(serverRoot + "/app-win.txt");
      // Swaps the first line for a plain "r6patch 2" and keeps everything after it, the stamp line
      // included.
      ASSERT_TRUE(r6test::WriteWholeFile(serverRoot + "/app-win.txt", "r6patch 2\n" + text.substr(text.find('\n') + 1)));
    }
    patcher.programStamp = c.programStamp;
    server.Reset();
    ASSERT_EQ(RunToEnd(patcher), Patcher::kDone) << patcher.Error();
    EXPECT_EQ(Requests("app-win.txt"), 1);
    EXPECT_EQ(Requests("app/win/Sarnu2.exe"), 0);
    EXPECT_FALSE(std::filesystem::exists(platform.program + ".new"));
    EXPECT_TRUE(patcher.newProgramPath.empty());
  }
}

TEST_F(SelfUpdate, DamagedProgramIsTriedThreeTimesAndLeavesNothing) {
  BuildWithProgram("stamp 7", true);
  // Giving up on the program does not fail the run: it still ends in kDone with the data patched.
  ASSERT_EQ(RunToEnd(patcher), Patcher::kDone) << patcher.Error();
  EXPECT_EQ(Requests("app/win/Sarnu2.exe"), 3);
  EXPECT_FALSE(std::filesystem::exists(platform.program + ".new"));
  EXPECT_FALSE(std::filesystem::exists(platform.program + ".new.part"));
  EXPECT_FALSE(patcher.updatingProgram);
  EXPECT_EQ(Held("data/a.bin"), Plain("data/a.bin"));
}

TEST_F(SelfUpdate, PlatformWithoutProgramPathNeverAsks) {
  BuildWithProgram("stamp 7");
  r6test::FakePlatform plain;
  // The fixture's own patcher already got a program path in SetUp, so this test needs a fresh one.
  Patcher idle;
  idle.programPath = plain.ProgramPath();
  ASSERT_EQ(RunToEnd(idle), Patcher::kDone) << idle.Error();
  EXPECT_EQ(Requests("app-win.txt"), 0);
}

}  // namespace
