/*
 * Checks how the values of a build and the player's login.txt become one network configuration.
 * Each test writes a login file into a temporary folder, loads it over a build text, then looks at
 * four results: the configuration, the file as it was left on disk, the credential store and the
 * log. The build wins for server values, and lines that try to set them are removed from the file,
 * while the player's own lines stay. Passwords move to the store when it can be reached.
 */
#include "app/files/login_config.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/support/memory_credential_store.h"
#include "net/proof.h"
#include "net/stream_keys.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::LoggedLines;
using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

// Names no translate_url, which lets the login file supply one, and no keys, which leaves the
// handshake off.
const char kBuild[] =
    "host=build.example\n"
    "auth_port=11002\n"
    "game_port=13002\n"
    "mark_port=13100\n"
    "patch_url=https://patch.example:8443/files/\n"
    "api_url=https://api.example/\n";

// Each case is a process of its own: the masking list and the protocol
// library's keys start empty.
class LoginConfig : public ::testing::Test {
 protected:
  void SetUp() override { r6test::LogInto(logs.path()); }

  // Starts from a fresh configuration, so nothing carries over when a test loads twice. The error
  // starts as "stale" to show that a successful load clears it rather than leaving it alone.
  bool Load(const std::string& build, r6m::CredentialStore* with) {
    config = r6m::NetConfig{};
    error = "stale";
    return r6app::LoadConfig(shared.path(), r6app::ParseBuildConfig(build), config, error, with);
  }
  bool Load(r6m::CredentialStore* with = nullptr) { return Load(kBuild, with); }
  void WriteLogin(const std::string& text) { ASSERT_TRUE(WriteWholeFile(login, text)); }

  TempDir logs;
  TempDir shared;
  // Must stay declared after shared, since members are initialised in that order and the path is
  // built from it.
  const std::string login = shared / "login.txt";
  r6m::NetConfig config;
  std::string error;
  r6m::MemoryCredentialStore store;
};

TEST_F(LoginConfig, ServerValuesComeFromTheBuildAndLeaveTheFile) {
  WriteLogin("# my settings\nhost=x\nuser=a\n  host=indented\nauth_port=1\r\n"
             "translate_url=https://tr.example\ndebug=yes\nping=1\nslot=2\nopen_window=bag\n");
  EXPECT_TRUE(Load());
  EXPECT_EQ(error, "");
  EXPECT_EQ(config.host, "build.example");
  EXPECT_EQ(config.auth_port, 11002);
  EXPECT_EQ(config.game_port, 13002);
  EXPECT_EQ(config.mark_port, 13100);
  EXPECT_EQ(config.user, "a");
  EXPECT_EQ(config.translate_url, "https://tr.example");  // the build names none
  EXPECT_FALSE(config.debug);                              // only "1" is on
  EXPECT_TRUE(config.ping);
  EXPECT_EQ(config.slot, 2);
  EXPECT_EQ(config.open_window, "bag");
  // The indented host line is not a "host" key as written, so it stays.
  EXPECT_EQ(ReadWholeFile(login),
            "# my settings\nuser=a\n  host=indented\ntranslate_url=https://tr.example\n"
            "debug=yes\nping=1\nslot=2\nopen_window=bag\n");
}

// The build's address decides the value, yet the player's line stays in the file, unlike a host or
// port line.
TEST_F(LoginConfig, ATranslationAddressOfTheBuildWins) {
  WriteLogin("translate_url=https://mine.example\n");
  EXPECT_TRUE(Load(std::string(kBuild) + "translate_url=https://build-tr.example\n", nullptr));
  EXPECT_EQ(config.translate_url, "https://build-tr.example");
  EXPECT_EQ(ReadWholeFile(login), "translate_url=https://mine.example\n");  // never removed
}

// Automatic login without a password in the file or the store makes the whole file count for
// nothing: the user is dropped too, and even the host line, which an accepted file would lose, is
// still there.
TEST_F(LoginConfig, ARejectedFileIsIgnoredWholeAndKept) {
  const std::string text = "host=x\nuser=a\nautologin=1\n";  // no password anywhere
  WriteLogin(text);
  EXPECT_TRUE(Load(&store));
  EXPECT_EQ(config.user, "");
  EXPECT_FALSE(config.autologin);
  EXPECT_EQ(ReadWholeFile(login), text);
}

// A host in the login file is no substitute for the build's. The load fails with a message, but
// the user has been taken over by then.
TEST_F(LoginConfig, WithoutABuildHostTheStartHasNoConfiguration) {
  WriteLogin("host=mine.example\nuser=a\n");
  EXPECT_FALSE(Load("", nullptr));
  EXPECT_EQ(config.host, "");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(config.user, "a");
}

TEST_F(LoginConfig, BadOrMissingFilesLeaveTheBuildValues) {
  // The explicit length of 6 is needed because the third text begins with a zero byte, where a
  // plain C string would end.
  const std::vector<std::string> files = {"", "user", std::string("\0\xff\x01=\n\x80", 6),
                                          "=\n==\n#user=a\n"};
  for (const std::string& text : files) {
    WriteLogin(text);
    EXPECT_TRUE(Load(&store));
    EXPECT_EQ(config.host, "build.example");
    EXPECT_EQ(config.user, "");
    EXPECT_EQ(ReadWholeFile(login), text);
  }
  // With the file gone the load still succeeds on the build's values alone.
  std::remove(login.c_str());
  EXPECT_TRUE(Load(&store));
  EXPECT_EQ(config.auth_port, 11002);
}

TEST_F(LoginConfig, ServerHostsAreMaskedInTheLog) {
  struct Case {
    std::string build;
    std::vector<std::string> masked;
  };
  // A host is masked only from 4 bytes up, and the patch host is found only behind "://". So "abc"
  // and "xyz" give an empty list, and "patch.example/" without a scheme adds nothing to the game
  // host.
  const Case cases[] = {
      {kBuild, {"build.example", "patch.example"}},
      {"host=abc\npatch_url=https://xyz/\n", {}},             // 3 bytes or fewer
      {"host=game.example\npatch_url=patch.example/\n", {"game.example"}},  // no "://"
      {"host=game.example\npatch_url=http://p.example\n", {"game.example", "p.example"}},
  };
  for (const Case& c : cases) {
    // The list belongs to the whole process, so it is emptied for each case to compare only what
    // this load added.
    r6m::LogSecrets().clear();
    Load(c.build, nullptr);
    EXPECT_EQ(r6m::LogSecrets(), c.masked) << c.build;
  }
}

TEST_F(LoginConfig, APasswordMovesToTheStoreAndLeavesTheFile) {
  // Blanks around "=" do not hide the password line, and the commented one is not taken for it.
  // Both the password and the host line leave the file.
  WriteLogin("user=a\npassword = s3cret-pw\n#password=old-comment\nautologin=1\nhost=x\n");
  EXPECT_TRUE(Load(&store));
  EXPECT_EQ(config.password, "s3cret-pw");
  EXPECT_EQ(store.secrets["a"], "s3cret-pw");
  EXPECT_EQ(ReadWholeFile(login), "user=a\n#password=old-comment\nautologin=1\n");

  // Next start: the store answers for the user, so automatic login still holds.
  EXPECT_TRUE(Load(&store));
  EXPECT_EQ(config.password, "s3cret-pw");
  EXPECT_TRUE(config.autologin);
  EXPECT_EQ(config.user, "a");
}

// A store that cannot be reached and no store at all must behave alike. The password then has
// nowhere else to live, so its line stays while the host line still goes.
TEST_F(LoginConfig, WithoutAStoreThePasswordIsUsedAndTheFileKeepsIt) {
  store.reachable = false;
  for (r6m::CredentialStore* none : {static_cast<r6m::CredentialStore*>(&store),
                                     static_cast<r6m::CredentialStore*>(nullptr)}) {
    // Written anew for each round, since the load before it removed the host line.
    WriteLogin("user=a\npassword=s3cret-pw\nautologin=1\nhost=x\n");
    EXPECT_TRUE(Load(none));
    EXPECT_EQ(config.password, "s3cret-pw");
    EXPECT_TRUE(config.autologin);
    EXPECT_EQ(ReadWholeFile(login), "user=a\npassword=s3cret-pw\nautologin=1\n");
  }
  // One line for each of the two rounds; the message must not carry the password itself.
  EXPECT_EQ(LoggedLines("login.txt: the password stays in the file"), 2);
  EXPECT_EQ(LoggedLines("s3cret-pw"), 0);
}

// The two shared keys are written differently: legacy_key is 16 characters taken as they are,
// game_core_key is 32 hex digits that become the bytes 0 to 15. The proof key of 64 hex digits is
// what turns the handshake on.
TEST_F(LoginConfig, TheBuildsKeysReachTheProtocolLibrary) {
  const std::string key(64, 'a');
  EXPECT_TRUE(Load(std::string(kBuild) + "server_proof_key_1=" + key +
                       "\nlegacy_key=ABCDEFGHIJKLMNOP\ngame_core_key=000102030405060708090a0b0c0d0e0f\n",
                   nullptr));
  EXPECT_TRUE(r6net::ProofOn());
  const uint8_t legacy[] = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(r6net::LegacyKey(), r6net::TeaKeyFromBytes(legacy));
  const uint8_t core[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(r6net::GameCoreKey(), r6net::TeaKeyFromBytes(core));
}

TEST_F(LoginConfig, WithoutBuildKeysTheHandshakeStaysOff) {
  EXPECT_TRUE(Load());
  EXPECT_FALSE(r6net::ProofOn());
}

}  // namespace
