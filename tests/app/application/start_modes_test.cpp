// The start modes of the application object and the files it reads at start.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>

#include "app/application/application.h"
#include "app/screens/studio_scene.h"
#include "app/hud/typed_lines.h"
#include "base/local_file.h"
#include "data/download_root.h"
#include "data/patcher/manifest.h"
#include "tests/app/application/app_test_support.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/progression/progression_state.h"

namespace {

using r6test::AppWorld;
using r6test::Logged;
using r6test::LogDump;

// Checks two text parsers used at start, then which mode, screens and paths an Application picks
// from its surroundings. Each start test prepares an AppWorld with files, folders and environment
// variables before constructing the Application, because the choice is made in the constructor and
// the results are read without running a frame. Some results live outside the object, such as the
// download root and the manifest keys, so tests set or clear them around the run. Tests that start
// the network client stop it before they end.
TEST(StudioScene, FieldsAreReadInOrderUntilOneIsMissingOrBad) {
  struct Case {
    const char* text;
    int race;
    uint32_t armor;
    const char* clip;
    float holdAt;
    float distance;
  };
  // Fields that were not reached keep their defaults: clip WAIT, hold 0, distance 220. The
  // distance is the ninth field, so in the second row 90 and 150 are passed over before 300 is
  // taken. In the last row x ends the reading at the hold time, but DANCE, read just before it,
  // stays.
  const Case cases[] = {
      {"3", 3, 0, "WAIT", 0, 220},
      {"2 11209 0 0 RUN 1.5 90 150 300 40", 2, 11209, "RUN", 1.5f, 300},
      {"warrior 5", 0, 0, "WAIT", 0, 220},    // not a number: 0, reading ends
      {"1 -4 7", 1, 0, "WAIT", 0, 220},       // a sign on an unsigned field ends it
      {"1 2 3 4 DANCE x 9", 1, 2, "DANCE", 0, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const r6m::StudioScene s = r6m::ParseStudioScene(c.text);
    EXPECT_EQ(s.race, c.race);
    EXPECT_EQ(s.armor, c.armor);
    EXPECT_EQ(s.clip, c.clip);
    EXPECT_FLOAT_EQ(s.holdAt, c.holdAt);
    EXPECT_FLOAT_EQ(s.distance, c.distance);
  }
}

TEST(TypedLines, KeepsTheFirstEightNonEmptyLines) {
  std::string text = "\n/a\n\n/b\r\n";
  // With /a and /b this makes ten non-empty lines, two over the limit. Places 0 and 1 are taken,
  // so place 7 holds /c5, and /c6 and /c7 are dropped.
  for (int i = 0; i < 8; ++i) text += "/c" + std::to_string(i) + "\n";
  const auto lines = r6m::ParseTypedLines(std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], U"/a");
  EXPECT_EQ(lines[1], U"/b\r");  // a carriage return stays part of its line
  EXPECT_EQ(lines[7], U"/c5");
  // The lone byte E1 is not valid UTF-8 before an l, so the line has to be read as Windows-1252,
  // where it is U+00E1.
  const std::string cp1252 = "/di\xe1logo";
  EXPECT_EQ(r6m::ParseTypedLines(std::vector<uint8_t>(cp1252.begin(), cp1252.end()))[0],
            U"/di\u00e1logo");
}

TEST(StartModes, StudioReadsOnlyItsScene) {
  AppWorld w;
  // The same build gives client mode in an ordinary start, so this shows that the studio variable
  // takes precedence.
  w.Build();
  r6test::ScopedEnv studio("R6M_STUDIO", "3");
  // The root is shared by the whole process and an earlier test may have left one, so it is
  // emptied for the last check to mean something.
  r6m::SetDownloadRoot("");
  r6app::Application app(w.platform);
  EXPECT_TRUE(app.screens.studioMode);
  EXPECT_FALSE(app.clientMode);
  EXPECT_TRUE(Logged("studio: race 3 armor 0 weapon 0 clip WAIT at 0.00")) << LogDump();
  EXPECT_FALSE(r6m::PathExists(w.dir / "login.txt"));  // nothing seeded
  EXPECT_TRUE(w.platform.asked.empty());                  // no packaged file read
  EXPECT_EQ(r6m::DownloadRoot(), "");
}

TEST(StartModes, StudioDataNamesTheDownloadFolder) {
  AppWorld w;
  r6test::ScopedEnv studio("R6M_STUDIO", "1 2");
  r6test::ScopedEnv data("R6M_STUDIO_DATA", "/studio/data");
  r6app::Application app(w.platform);
  EXPECT_EQ(r6m::DownloadRoot(), "/studio/data");
  EXPECT_EQ(app.screens.studio.armor, 2u);
}

TEST(StartModes, EmptyStudioVariableRunsTheOrdinaryStart) {
  AppWorld w;
  w.Build();
  // Set but empty counts as not set.
  r6test::ScopedEnv studio("R6M_STUDIO", "");
  r6app::Application app(w.platform);
  EXPECT_FALSE(app.screens.studioMode);
  EXPECT_TRUE(app.clientMode);
}

TEST(StartModes, ShowcaseWithoutSharedFolderOrHost) {
  {
    AppWorld w;
    // An empty shared folder alone is enough for the showcase, and no settings path is formed
    // either.
    w.platform.shared.clear();
    r6app::Application app(w.platform);
    EXPECT_FALSE(app.clientMode);
    EXPECT_TRUE(Logged("showcase mode (no shared folder)")) << LogDump();
    EXPECT_TRUE(app.settingsPath.empty());
  }
  {
    AppWorld w;  // no build host
    r6app::Application app(w.platform);
    EXPECT_FALSE(app.clientMode);
    EXPECT_FALSE(app.screens.serverScreen);
    EXPECT_TRUE(Logged("showcase mode (no server host in the build configuration)")) << LogDump();
  }
}

TEST(StartModes, OrdinaryWithoutPatchShowsTheServerList) {
  AppWorld w;
  w.Build();
  r6app::Application app(w.platform);
  EXPECT_TRUE(app.clientMode);
  EXPECT_FALSE(app.screens.patchScreen);
  EXPECT_TRUE(app.screens.serverScreen);
  EXPECT_FALSE(app.screens.loginScreen);
  EXPECT_FALSE(app.screens.selectScreen);
  // The client waits for an account from the login screen, so no session starts yet.
  EXPECT_FALSE(app.network.Started());
  EXPECT_EQ(app.netConfig.profile_dir, w.dir / "profile");
  EXPECT_EQ(r6m::DownloadRoot(), w.dir / "data");
  EXPECT_FALSE(app.screens.servers.empty());
  EXPECT_TRUE(Logged("network mode: the login screen's account")) << LogDump();
}

TEST(StartModes, AutomaticLoginStartsTheNetworkClient) {
  AppWorld w;
  w.Build();
  w.Login("user=alice\npassword=pw\nautologin=1\n");
  r6app::Application app(w.platform);
  EXPECT_TRUE(app.clientMode);
  EXPECT_FALSE(app.screens.serverScreen);
  EXPECT_FALSE(app.screens.patchScreen);
  EXPECT_TRUE(app.network.Started());
  EXPECT_EQ(app.network.config.language, 5);  // "es"
  EXPECT_TRUE(Logged("network mode: alice")) << LogDump();
  // The session thread runs: without a protocol profile in the folder it says so and ends.
  r6m::NetworkClient::Snapshot snapshot;
  // The status is written by the session thread, so it is polled until it appears, for five
  // seconds at most; the loop body reads at least once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    app.network.Read(snapshot);
  } while (snapshot.status.empty() && std::chrono::steady_clock::now() < deadline);
  // rfind from position 0 finds the text only at the very start, so this is a prefix test.
  EXPECT_EQ(snapshot.status.rfind("profile: ", 0), 0u) << snapshot.status;
  EXPECT_FALSE(snapshot.inGame);
  app.network.Stop();
}

TEST(StartModes, PatchUrlShowsThePatchScreenAndWaitsWithTheLogin) {
  // Without automatic login the server list is up together with the patch screen. With it there is
  // no server list, yet the network still has not started, because the login waits for the patch.
  for (bool autologin : {false, true}) {
    SCOPED_TRACE(autologin);
    AppWorld w;
    w.Build("patch_url=http://127.0.0.1:9/\n");
    w.Login(autologin ? "user=alice\npassword=pw\nautologin=1\n" : "");
    // The content is empty on purpose: the test only looks at whether the file was asked for.
    w.platform.packed["apk-manifest.txt"] = "";
    {
      r6app::Application app(w.platform);
      EXPECT_TRUE(app.screens.patchScreen);
      EXPECT_EQ(app.screens.serverScreen, !autologin);
      EXPECT_FALSE(app.network.Started());
      EXPECT_TRUE(Logged(autologin ? "network mode: alice" : "network mode: the login screen's account"));
      // the patcher ran and was asked for the packaged manifest
      EXPECT_NE(std::find(w.platform.asked.begin(), w.platform.asked.end(), "apk-manifest.txt"),
                w.platform.asked.end());
    }  // teardown joins the patch and news workers
  }
}

// Without the build's manifest keys every signed manifest would be refused.
TEST(StartModes, TheBuildsManifestKeysCheckPatchSignatures) {
  // sodium_init returns 0 the first time, 1 when the library was already initialised and -1 on
  // failure, so both 0 and 1 pass.
  ASSERT_GE(sodium_init(), 0);
  uint8_t pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  // Two lowercase digits a byte, high half first: 0x3f becomes "3f".
  std::string hex;
  for (uint8_t b : pk) {
    const char* digits = "0123456789abcdef";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  const std::string message = "r6patch 2\n";
  uint8_t signature[crypto_sign_BYTES];
  // A detached signature stays apart from the message. Its length is fixed, so no place to store
  // it is passed.
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const uint8_t*>(message.data()), message.size(), sk);

  AppWorld w;
  w.Build("manifest_key_1=" + hex + "\n");
  // Constructing the application is what installs the key from the build configuration; the check
  // below is a free function and takes no key.
  r6app::Application app(w.platform);
  EXPECT_TRUE(r6m::PatchSignatureValid(reinterpret_cast<const uint8_t*>(message.data()), message.size(), signature));
  // The keys outlive the application, so they are cleared to keep this one out of later tests.
  r6m::SetManifestKeys({});
}

TEST(StartModes, PerUserFilesComeFromTheSharedFolderWithoutPrivateOne) {
  AppWorld w;
  w.Build();
  r6test::WriteWholeFile(w.dir / "accounts.txt", "bob\tplainpass\n");
  // The blank line is skipped, which puts /two at index 1 of two.
  r6test::WriteWholeFile(w.dir / "commands.txt", "/one\n\n/two\n");
  r6test::WriteWholeFile(w.dir / "settings.txt", "antialias 1\nlanguage 1\n");
  r6app::Application app(w.platform);
  EXPECT_EQ(app.settingsPath, w.dir / "settings.txt");
  EXPECT_EQ(app.screens.accountsPath, w.dir / "accounts.txt");
  EXPECT_EQ(app.settings.options.antialias, 1);
  EXPECT_EQ(app.screens.languageIndex, 1);
  ASSERT_EQ(app.hudState.typedLines.size(), 2u);
  EXPECT_EQ(app.hudState.typedLines[1], U"/two");
  EXPECT_EQ(app.screens.loginView.user, U"bob");
  EXPECT_EQ(app.screens.loginView.password, U"plainpass");
}

// Should the automatic login fail, the login screen offers its account: the user of
// login.txt, with a password only when one is saved for that same user.
TEST(StartModes, TheLoginFieldsHoldTheAccountOfTheAutomaticLogin) {
  // In the first case nothing is saved, in the second alice's entry is found although bob's comes
  // first, and in the third bob's password must not be offered for alice. The password pw from
  // login.txt does not show up in the field in any of them.
  const struct {
    const char* saved;  // accounts.txt
    std::u32string password;
  } cases[] = {
      {"", U""},
      {"bob\tbobpass\nalice\talicepass\n", U"alicepass"},
      {"bob\tbobpass\n", U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    AppWorld w;
    w.Build();
    w.Login("user=alice\npassword=pw\nautologin=1\n");
    r6test::WriteWholeFile(w.dir / "accounts.txt", c.saved);
    r6app::Application app(w.platform);
    EXPECT_EQ(app.screens.loginView.user, U"alice");
    EXPECT_EQ(app.screens.loginView.password, c.password);
    // The automatic login started a session, which is stopped before the next case builds its own
    // world.
    app.network.Stop();
  }
}

TEST(StartModes, PrivateFolderHoldsThePerUserFiles) {
  AppWorld w;
  w.Build();
  r6test::TempDir priv;
  // With a private folder set, the settings path moves there although the shared folder is still
  // available.
  w.platform.privateFolder = priv.path();
  r6app::Application app(w.platform);
  EXPECT_EQ(app.settingsPath, priv / "settings.txt");
  EXPECT_TRUE(app.screens.loginView.user.empty());  // no saved login
}

TEST(StartModes, TrackTableStartsWithTwelveReadyRows) {
  // No Build call here: the table is filled even when the start ends in showcase mode.
  AppWorld w;
  r6app::Application app(w.platform);
  ASSERT_EQ(app.progression.track.tracks.size(), 12u);
  EXPECT_EQ(app.progression.track.tracks[0].nameKey, "SPIDERBARONESA");
  EXPECT_EQ(app.progression.track.tracks[11].bossIndex, 4);
  for (const auto& t : app.progression.track.tracks) {
    EXPECT_TRUE(t.ready);
    EXPECT_EQ(t.channel, 99);
  }
}

}  // namespace
