/*
 * Tests the handshake in which a server proves its identity with a signature and both ends derive
 * a stream key. SetProof installs the trusted verify keys and the client value outside any
 * connection, so it must run before Connect, and tests that set keys clear them again. Most tests
 * connect to a Python peer that plays one named reply and reports what it saw through Finish; the
 * others use the C++ test servers. The checks cover matching keys, refused and unanswered
 * handshakes, fresh keys per connection and the label lengths.
 */
#include "net/proof.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "net/connection.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/python_peer.h"
#include "tests/net/support/script_server.h"

namespace {

// The buffer holds two digits and the ending zero that snprintf writes. The byte 0x0a gives "0a",
// so the text is twice as long as the data.
std::string HexOf(const uint8_t* data, size_t size) {
  std::string out;
  char two[3];
  for (size_t i = 0; i < size; ++i) {
    snprintf(two, sizeof two, "%02x", data[i]);
    out += two;
  }
  return out;
}

// The same seed byte gives the same key pair in each run, so a test can know the peer's public key
// in advance. The secret half is dropped. sodium_init returns 1 when it has already run, so only a
// negative result is a failure.
r6net::ProofPublicKey VerifyKeyOfSeed(uint8_t seedByte) {
  if (sodium_init() < 0) abort();
  uint8_t seed[32], secret[64];
  std::memset(seed, seedByte, sizeof seed);
  r6net::ProofPublicKey key;
  crypto_sign_seed_keypair(key.data(), secret, seed);
  return key;
}

// Milliseconds for a peer that does answer: only a loaded machine comes near it.
constexpr int kAnswerWait = 30000;

// The handshake against an independent server written with PyNaCl.
class ProofAgainstPyNaCl : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::SandboxLogs();
    // Gives 1, 4, 7 and so on up to 94 for index 31: all different, so a shifted or reordered
    // value would not match.
    for (size_t i = 0; i < clientValue.size(); ++i) clientValue[i] = uint8_t(3 * i + 1);
    profile = r6test::LoadGenerated(generated);
  }
  // Clears the keys so that a later test in the same process does not start with the proof
  // switched on.
  void TearDown() override { r6net::SetProof({}, {}); }

  // The 64 ones are 32 bytes of 0x11 in hexadecimal, the seed behind peerKey. The labels are
  // passed along so that both ends work with the same texts.
  std::unique_ptr<r6test::PythonPeer> StartPeer(const std::string& mode) {
    const auto labels = r6net::DevelopmentProofLabels();
    auto peer = std::make_unique<r6test::PythonPeer>(
        std::string(R6M_TEST_SOURCE_DIR) + "/proof_peer.py",
        std::vector<std::string>{mode, std::string(64, '1'), HexOf(clientValue.data(), 32), labels.serverSignature,
                                 labels.clientProof, labels.streamKey});
    EXPECT_GT(peer->port(), 0);
    return peer;
  }

  std::array<uint8_t, 32> clientValue{};
  const r6net::ProofPublicKey peerKey = VerifyKeyOfSeed(0x11);
  const r6net::ProofPublicKey otherKey = VerifyKeyOfSeed(0x22);
  r6test::GeneratedProfile generated;
  r6net::Profile profile;
};

TEST_F(ProofAgainstPyNaCl, GoodProofGivesTheSameStreamKeyAndKeepsTheBytesBehindIt) {
  r6net::SetProof({otherKey, peerKey}, clientValue);  // signed by the second trusted key
  auto peer = StartPeer("good");
  r6net::Connection c(profile);
  std::string error;
  ASSERT_TRUE(c.Connect("127.0.0.1", uint16_t(peer->port()), kAnswerWait, error)) << error;
  EXPECT_TRUE(c.hasProofKey);
  std::vector<uint8_t> next;
  ASSERT_TRUE(c.ReadBytes(1, next, kAnswerWait, error)) << error;
  // The peer sends this byte right behind its reply. It must still be there to read, so the
  // handshake may not swallow what follows it.
  EXPECT_EQ(next, std::vector<uint8_t>{0x2a});
  c.Close();
  auto lines = peer->Finish();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "proof ok");
  uint8_t key[16];
  // Writes each 32-bit word with its lowest byte first, so 0x04030201 becomes 01 02 03 04, to
  // compare with the peer's text.
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) key[4 * i + b] = uint8_t(c.proofKey[size_t(i)] >> (8 * b));
  EXPECT_EQ(lines[1], "key " + HexOf(key, 16));
}

TEST_F(ProofAgainstPyNaCl, RefusedReplies) {
  struct Case {
    const char* mode;
    std::vector<r6net::ProofPublicKey> keys;
  } cases[] = {
      {"other-client", {peerKey}},  // a valid signature, but over another client's key
      {"good", {otherKey}},         // signed by a key this build does not trust
      {"low-order", {peerKey}},     // signed, but the agreement would give no secret
      {"zero-key", {peerKey}},
  };
  for (const auto& c : cases) {
    r6net::SetProof(c.keys, clientValue);
    auto peer = StartPeer(c.mode);
    r6net::Connection connection(profile);
    std::string error;
    EXPECT_FALSE(connection.Connect("127.0.0.1", uint16_t(peer->port()), kAnswerWait, error)) << c.mode;
    EXPECT_EQ(error, "this server is not Halvorinde's: not connecting") << c.mode;
    EXPECT_EQ(connection.fd, -1);
    EXPECT_FALSE(connection.hasProofKey);
    auto lines = peer->Finish();
    ASSERT_FALSE(lines.empty()) << c.mode;
    // Finish gives the peer's closing count of bytes received, which must be 0 here.
    EXPECT_EQ(lines.back(), "client sent 0") << c.mode;  // no proof after a refusal
  }
}

TEST_F(ProofAgainstPyNaCl, ShortReplyTimesOutWithTheNoAnswerText) {
  r6net::SetProof({peerKey}, clientValue);
  auto peer = StartPeer("short");
  r6net::Connection c(profile);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(c.Connect("127.0.0.1", uint16_t(peer->port()), 400, error));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(error, "the server did not prove it is Halvorinde's (no answer)");
  // The limit was 400 ms; 50 ms of slack allows for clock rounding, while an immediate failure is
  // still caught.
  EXPECT_GE(took, std::chrono::milliseconds(350));
  EXPECT_LT(took, std::chrono::seconds(10));  // the time-out, not the peer, ended it
}

TEST_F(ProofAgainstPyNaCl, ClosedConnectionIsReported) {
  r6net::SetProof({peerKey}, clientValue);
  auto peer = StartPeer("close");
  r6net::Connection c(profile);
  std::string error;
  EXPECT_FALSE(c.Connect("127.0.0.1", uint16_t(peer->port()), kAnswerWait, error));
  // The wait allowed is 30 seconds, but a closed connection has its own text and is not reported
  // as a missing answer.
  EXPECT_EQ(error, "server closed the connection");
}

TEST(Proof, WithoutTrustedKeysNothingIsSentFirst) {
  r6net::SetProof({}, {});
  EXPECT_FALSE(r6net::ProofOn());
  r6test::GeneratedProfile generated;
  auto profile = r6test::LoadGenerated(generated);
  r6test::RawServer s(profile);
  ASSERT_TRUE(s.connected());
  EXPECT_TRUE(s.Quiet(200));
  EXPECT_FALSE(s.connection.hasProofKey);
}

TEST(Proof, TwoConnectionsUseFreshKeys) {
  r6test::SandboxLogs();
  const auto identity = r6test::ServerIdentity::FromSeed(0x33);
  r6net::SetProof({identity.verifyKey}, identity.clientValue);
  r6test::GeneratedProfile generated;
  auto profile = r6test::LoadGenerated(generated);
  std::vector<r6net::TeaKey> serverKeys;
  r6test::ScriptServer server(
      generated,
      [&](r6test::ServerLink& link) {
        r6net::TeaKey key{};
        // The key is stored only when the handshake succeeded, so a failed one shows up below as a
        // wrong count.
        if (link.ServeProof(identity, &key)) serverKeys.push_back(key);
        link.WaitClosed();
      },
      2);
  std::vector<r6net::TeaKey> clientKeys;
  for (int i = 0; i < 2; ++i) {
    // The connection ends with each loop pass, which lets the script's WaitClosed return before
    // the next client comes.
    r6net::Connection c(profile);
    std::string error;
    ASSERT_TRUE(c.Connect("127.0.0.1", server.port(), kAnswerWait, error)) << error;
    clientKeys.push_back(c.proofKey);
  }
  // Finish comes before serverKeys is read, because the script fills that list while the server
  // runs.
  auto failures = server.Finish();
  EXPECT_TRUE(failures.empty()) << failures.front();
  r6net::SetProof({}, {});
  ASSERT_EQ(serverKeys.size(), 2u);
  EXPECT_EQ(clientKeys, serverKeys);
  EXPECT_NE(clientKeys[0], clientKeys[1]);
}

TEST(Proof, LabelsMustHaveTheirLengths) {
  auto labels = r6net::DevelopmentProofLabels();
  EXPECT_EQ(labels.serverSignature.size(), 19u);
  EXPECT_EQ(labels.clientProof.size(), 19u);
  EXPECT_EQ(labels.streamKey.size(), 16u);
  EXPECT_TRUE(r6net::SetProofLabels(labels));
  // One letter more makes 17 bytes, and the whole set is refused.
  labels.streamKey += "x";
  EXPECT_FALSE(r6net::SetProofLabels(labels));
}

}  // namespace
