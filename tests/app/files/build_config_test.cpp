/*
 * Checks how the text of config/build.txt becomes a BuildConfig. LoadBuildConfig gets the text
 * through the platform and applies the size cap; ParseBuildConfig takes the text directly, which
 * the tests of bad lines use. Login and server lines are collected as text in builtinLogin and
 * builtinServers, while keys and labels go to fields of their own. A value that cannot be used
 * adds an entry to problems and leaves its field as it was.
 */
#include "app/files/build_config.h"

#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace {

// Byte i has the value i, so a check of one index also proves that the digits were paired and
// ordered correctly.
const std::string kHex32 = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(BuildConfig, WithoutAFileEverythingIsAPlaceholder) {
  r6test::FakePlatform platform;
  r6app::BuildConfig config = r6app::LoadBuildConfig(platform);
  EXPECT_EQ(platform.asked, std::vector<std::string>{"config/build.txt"});
  EXPECT_EQ(config.builtinLogin, "");  // no host: the showcase start
  EXPECT_EQ(config.builtinServers, "");
  EXPECT_TRUE(config.serverProofKeys.empty());
  EXPECT_TRUE(config.manifestKeys.empty());
  EXPECT_TRUE(config.legacyKey.empty());
  EXPECT_FALSE(config.hasGameCoreKey);
  EXPECT_EQ(config.packKey, 0u);
  EXPECT_EQ(config.updatePackKey, 0u);
  // A missing file is a normal state and is not reported as a problem.
  EXPECT_TRUE(config.problems.empty());
}

// A damaged build file of hundreds of megabytes is refused by its size, not read.
TEST(BuildConfig, AFileOverTheCapIsNotRead) {
  r6test::FakePlatform platform;
  // The host line has 18 bytes, so the whole is 1048594 bytes, 18 over the cap. The filler is one
  // long comment line and adds no setting.
  platform.packed["config/build.txt"] = "host=game.example\n" + std::string(1 << 20, '#');
  r6app::BuildConfig config = r6app::LoadBuildConfig(platform);
  // The fake records reads, so an empty list shows that the size was checked before any content
  // was fetched.
  EXPECT_TRUE(platform.asked.empty());
  EXPECT_EQ(config.builtinLogin, "");
  EXPECT_EQ(config.problems,
            std::vector<std::string>{"config/build.txt: larger than 1048576 bytes; not read"});
  // Cutting the text to exactly 1048576 bytes removes only filler, and the host line is found: the
  // cap itself is still allowed.
  platform.packed["config/build.txt"].resize(1 << 20);  // at the cap it is read
  EXPECT_EQ(r6app::LoadBuildConfig(platform).builtinLogin, "host=game.example\n");
}

TEST(BuildConfig, ReadsEveryKeyInTheLoginLineFormat) {
  r6test::FakePlatform platform;
  // The lines vary on purpose: spaces around "=", a carriage return before the newline, and hex
  // digits in both cases must all be accepted.
  platform.packed["config/build.txt"] =
      "# operator values\n"
      "host = game.example\r\n"
      "auth_port=11002\n"
      "user=ignored\n"
      "patch_url=https://patch.example/files/\n"
      "server=One game.example 11002\n"
      "channel=CH1 13002\n"
      "server=Two other.example 11003 14000\n"
      "server_proof_key_2=" + kHex32 + "\n"
      "client_proof_key=" + kHex32 + "\n"
      "proof_label_signature=SIGNATURE-LABEL-019\n"
      "proof_label_client=CLIENT-PROOF-LBL-19\n"
      "proof_label_stream=STREAM-KEY-LB-16\n"
      "legacy_key=7391kmqz0285pwxr\n"
      "game_core_key=00112233445566778899AABBCCDDEEFF\n"
      "pack_key=0123456789abcdef\n"
      "update_pack_key=FEDCBA9876543210\n"
      "manifest_key_1=" + kHex32 + "\n";
  r6app::BuildConfig config = r6app::LoadBuildConfig(platform);
  // Spaces and the carriage return are gone, and the user line is left out of the result without
  // counting as a problem.
  EXPECT_EQ(config.builtinLogin,
            "host=game.example\nauth_port=11002\npatch_url=https://patch.example/files/\n");
  // The order of the file is kept because a channel line belongs to the server line before it.
  EXPECT_EQ(config.builtinServers,
            "server One game.example 11002\nchannel CH1 13002\nserver Two other.example 11003 14000\n");
  // Only number 2 is given, yet it sits at index 0: the list holds the keys present and has no gap
  // for number 1.
  ASSERT_EQ(config.serverProofKeys.size(), 1u);
  EXPECT_EQ(config.serverProofKeys[0][0], 0x00);
  EXPECT_EQ(config.serverProofKeys[0][31], 0x1f);
  EXPECT_EQ(config.clientProofKey[1], 0x01);
  EXPECT_EQ(config.proofLabelSignature, "SIGNATURE-LABEL-019");
  EXPECT_EQ(config.proofLabelClient, "CLIENT-PROOF-LBL-19");
  EXPECT_EQ(config.proofLabelStream, "STREAM-KEY-LB-16");
  EXPECT_EQ(config.legacyKey, "7391kmqz0285pwxr");
  ASSERT_TRUE(config.hasGameCoreKey);
  EXPECT_EQ(config.gameCoreKey[0], 0x00);
  EXPECT_EQ(config.gameCoreKey[15], 0xff);
  EXPECT_EQ(config.packKey, 0x0123456789abcdefull);
  EXPECT_EQ(config.updatePackKey, 0xfedcba9876543210ull);
  EXPECT_EQ(config.manifestKeys.size(), 1u);
  EXPECT_TRUE(config.problems.empty());
}

TEST(BuildConfig, UnusableValuesKeepTheDefaultAndNameOnlyTheKey) {
  struct Case {
    std::string line;
    std::string key;
  };
  // Each line breaks one rule, such as a digit too few, a byte too many or a character that is not
  // hex. The literal with the control byte is split because a hex escape would otherwise swallow
  // the digits "19" after it.
  const Case cases[] = {
      {"pack_key=0123456789abcde", "pack_key"},            // 15 digits
      {"update_pack_key=0123456789abcdeg", "update_pack_key"},
      {"server_proof_key_1=" + kHex32 + "00", "server_proof_key_1"},
      {"client_proof_key=xyz", "client_proof_key"},
      {"proof_label_stream=SHORT", "proof_label_stream"},
      {"proof_label_client=CLIENT-PROOF-LBL\x01" "19", "proof_label_client"},
      {"legacy_key=secretsecret", "legacy_key"},
      {"game_core_key=0011", "game_core_key"},
      {"manifest_key_2=", "manifest_key_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    r6app::BuildConfig config = r6app::ParseBuildConfig(c.line + "\n");
    ASSERT_EQ(config.problems.size(), 1u);
    EXPECT_NE(config.problems[0].find(c.key), std::string::npos);
    // The value itself never reaches a message.
    std::string value = c.line.substr(c.line.find('=') + 1);
    // Searching for an empty string succeeds at position 0, so the manifest_key_2 line, which has
    // no value, would fail this check for no reason.
    if (!value.empty()) {
      EXPECT_EQ(config.problems[0].find(value), std::string::npos);
    }
    EXPECT_EQ(config.packKey, 0u);
    EXPECT_TRUE(config.serverProofKeys.empty());
    EXPECT_TRUE(config.manifestKeys.empty());
    EXPECT_TRUE(config.legacyKey.empty());
    EXPECT_TRUE(config.proofLabelClient.empty());
    EXPECT_FALSE(config.hasGameCoreKey);
  }
}

TEST(BuildConfig, ABadLaterLineKeepsAnEarlierGoodKey) {
  r6app::BuildConfig config = r6app::ParseBuildConfig("pack_key=00000000000000ff\npack_key=zz\n"
                                                      "server_proof_key_1=" + kHex32 +
                                                      "\nserver_proof_key_1=00\n");
  // The refused "zz" must neither reset the field to 0 nor stop the parsing, and the short proof
  // key must not drop the good one. Each of the two bad lines adds one problem.
  EXPECT_EQ(config.packKey, 0xffu);
  EXPECT_EQ(config.serverProofKeys.size(), 1u);
  EXPECT_EQ(config.problems.size(), 2u);
}

}  // namespace
