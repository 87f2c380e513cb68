/*
 * Checks a client connection against a loopback socket whose far end the test drives by hand. A
 * test generates a protocol profile, loads it and hands it to a RawServer, which holds the
 * connection under test; bytes then travel through Write and Receive one way, or through Send and
 * Read the other. The same generated profile builds the expected packets, so the two sides cannot
 * disagree about header numbers. Receive returns false in two ways: an empty error means no whole
 * packet came in time, a filled one that the connection failed or was stopped.
 */
#include "net/connection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/log.h"
#include "net/proof.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/script_server.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::GeneratedProfile;
using r6test::ProfileOptions;
using r6test::RawServer;

// The keys differ so that swapped directions show up: StartCipher takes the key for sent bytes
// first and the key for received bytes second.
const r6net::TeaKey kKeyA = {0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10};
const r6net::TeaKey kKeyB = {0xdeadbeef, 0x01234567, 0x89abcdef, 0x0badf00d};

class ConnectionTest : public ::testing::Test {
 protected:
  // The proof settings live outside the fixture, so they are emptied before each test;
  // UnverifiedServerIsLoggedPlainly needs that no trusted key is set.
  void SetUp() override { r6net::SetProof({}, {}); }
  // With `sequenced` set, Send appends one byte from `sequence` to a packet, which is why the
  // 5-byte target packets below arrive as 6 bytes.
  GeneratedProfile Generated(bool sequenced, std::vector<uint8_t> sequence = {}) {
    ProfileOptions options;
    options.sequenced = sequenced;
    options.sequence = std::move(sequence);
    return GeneratedProfile(options);
  }
  std::vector<uint8_t> Phase(const GeneratedProfile& g, int phase) {
    return g.Build("HEADER_GC_PHASE", {{"phase", phase}});
  }
  // The cast to a signed 64-bit value keeps times above 2^31 positive.
  std::vector<uint8_t> Time(const GeneratedProfile& g, uint32_t t) {
    return g.Build("HEADER_GC_TIME", {{"time", int64_t(t)}});
  }
};

TEST_F(ConnectionTest, BufferedPacketIsTakenWithZeroTimeoutAndPaddingIsSkipped) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  auto bytes = Phase(gen, 3);
  // Zero bytes in front of a header are padding, so these three must vanish between the packets
  // rather than be reported as an unknown header.
  bytes.insert(bytes.end(), {0, 0, 0});
  auto second = Time(gen, 77);
  bytes.insert(bytes.end(), second.begin(), second.end());
  s.Write(bytes);

  r6net::Packet packet;
  std::string error;
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Phase(gen, 3));
  // The rest came in the same read: no wait needed.
  ASSERT_TRUE(s.connection.Receive(packet, 0, error)) << error;
  EXPECT_EQ(packet.bytes, second);
  // Both packets are used up. An empty error tells the caller to try again later, not to give up
  // the connection.
  EXPECT_FALSE(s.connection.Receive(packet, 0, error));
  EXPECT_EQ(error, "");
}

TEST_F(ConnectionTest, ReceiveFailures) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  r6net::Connection closed(profile);
  r6net::Packet packet;
  std::string error;
  EXPECT_FALSE(closed.Receive(packet, 10, error));
  EXPECT_EQ(error, "not connected");
  // -1 stands for no measurement, which keeps it apart from a real round trip that rounds down to
  // 0.
  EXPECT_EQ(closed.PingMs(), -1);

  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(s.connection.Receive(packet, 100, error));
  EXPECT_EQ(error, "");
  // The bound is far above the 100 ms asked for, so a busy machine does not fail the test while a
  // wait that ignores its timeout still does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));

  s.Write({0xEE});  // not in the profile
  EXPECT_FALSE(s.connection.Receive(packet, 1000, error));
  // 0xEE is 238. rfind with position 0 matches only at the start, which leaves the rest of the
  // message free to vary.
  EXPECT_EQ(error.rfind("unknown server packet header 238 after none", 0), 0u) << error;

  RawServer t(profile);
  ASSERT_TRUE(t.connected());
  t.CloseServer();
  EXPECT_FALSE(t.connection.Receive(packet, 1000, error));
  EXPECT_EQ(error, "server closed the connection");
}

TEST_F(ConnectionTest, ConnectRefusedOnAClosedPort) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  r6test::SandboxLogs();
  uint16_t port = 0;
  // Binding a real listener first yields a port number that is known to have been free, so closing
  // it leaves a port that refuses connections.
  int fd = r6test::ListenLoopback(port);
  close(fd);  // nothing listens there any more
  r6net::Connection c(profile);
  std::string error;
  EXPECT_FALSE(c.Connect("127.0.0.1", port, 1000, error));
  EXPECT_EQ(error, "cannot connect: Connection refused");
  EXPECT_EQ(c.fd, -1);
}

TEST_F(ConnectionTest, SocketKeepsAliveAndDropsADeadPeer) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  auto option = [&](int level, int name) {
    // If getsockopt fails the value stays -1, which equals none of the numbers expected below.
    int value = -1;
    socklen_t len = sizeof value;
    getsockopt(s.connection.fd, level, name, &value, &len);
    return value;
  };
  EXPECT_EQ(option(IPPROTO_TCP, TCP_NODELAY), 1);
  EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
  // Probing starts after 10 seconds of silence and repeats every 3 seconds, up to 4 probes.
  // TCP_USER_TIMEOUT is in milliseconds: sent data may stay unacknowledged for 20 seconds before
  // the kernel drops the connection.
  EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 10);
  EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), 3);
  EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPCNT), 4);
  EXPECT_EQ(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 20000);
  EXPECT_NE(fcntl(s.connection.fd, F_GETFL) & O_NONBLOCK, 0);
  const int ping = s.connection.PingMs();
  // The handshake measured the round trip; under a millisecond here, it is 0.
  EXPECT_GE(ping, 0);
}

TEST_F(ConnectionTest, UnverifiedServerIsLoggedPlainly) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  // With no trusted key the connection still succeeds; the only signs are this flag and the log
  // line searched for below.
  EXPECT_FALSE(s.connection.hasProofKey);
  bool logged = false;
  for (const auto& line : r6m::RecentLog())
    logged |= line.find("is not verified: no trusted server key is configured") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(ConnectionTest, SequenceBytesWrapAndDeadPhaseDropsWithoutConsumingOne) {
  auto gen = Generated(true, {0xA1, 0xB2, 0xC3});
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  const uint8_t target = uint8_t(gen.CgHeader("HEADER_CG_TARGET"));
  const uint8_t move = uint8_t(gen.CgHeader("HEADER_CG_MOVE"));
  std::string error;
  std::vector<uint8_t> targetPacket = {target, 1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.connection.Send("HEADER_CG_TARGET", targetPacket, error)) << error;
  // Four packets of 5 bytes, each with its sequence byte, make 4 * 6 = 24, so the sequence bytes
  // sit at offsets 5, 11, 17 and 23.
  auto got = s.Read(24);
  ASSERT_EQ(got.size(), 24u);
  EXPECT_EQ(got[5], 0xA1);
  EXPECT_EQ(got[11], 0xB2);
  EXPECT_EQ(got[17], 0xC3);
  EXPECT_EQ(got[23], 0xA1);  // the table starts over

  s.connection.deadPhase = true;
  std::vector<uint8_t> movePacket(16, 0);
  movePacket[0] = move;
  // In the dead phase a move is dropped but Send still reports success, so callers need not treat
  // it as an error. The target packet below still goes out, so the drop depends on the kind of
  // packet.
  EXPECT_TRUE(s.connection.Send("HEADER_CG_MOVE", movePacket, error));
  EXPECT_TRUE(s.Quiet());
  ASSERT_TRUE(s.connection.Send("HEADER_CG_TARGET", targetPacket, error));
  got = s.Read(6);
  ASSERT_EQ(got.size(), 6u);
  // Four sends have used A1, B2, C3 and A1, so B2 is next. Had the dropped move advanced the
  // table, C3 would come here and the server would lose step.
  EXPECT_EQ(got[5], 0xB2);  // the dropped move took no sequence byte
}

TEST_F(ConnectionTest, SendRefusals) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  std::string error;
  EXPECT_FALSE(s.connection.Send("HEADER_CG_NOPE", {1}, error));
  EXPECT_EQ(error, "profile has no client packet HEADER_CG_NOPE");
  // One above the right header is enough: Send compares the first byte with the header the profile
  // gives for the name.
  const uint8_t wrong = uint8_t(gen.CgHeader("HEADER_CG_TARGET") + 1);
  EXPECT_FALSE(s.connection.Send("HEADER_CG_TARGET", {wrong, 0, 0, 0, 0}, error));
  EXPECT_EQ(error, "packet HEADER_CG_TARGET does not start with its header");
  EXPECT_FALSE(s.connection.Send("HEADER_CG_TARGET", {}, error));
  // The three refused sends must leave nothing on the wire, not even a part of a packet.
  EXPECT_TRUE(s.Quiet());
}

TEST_F(ConnectionTest, CipherPadsEachPacketToWholeBlocks) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  s.connection.StartCipher(kKeyA, kKeyB);
  const uint8_t pong = uint8_t(gen.CgHeader("HEADER_CG_PONG"));
  const uint8_t move = uint8_t(gen.CgHeader("HEADER_CG_MOVE"));
  std::string error;
  ASSERT_TRUE(s.connection.Send("HEADER_CG_PONG", {pong, 7, 9}, error));  // 3 bytes
  std::vector<uint8_t> eight = {move, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(s.connection.Send("HEADER_CG_MOVE", eight, error));
  // 3 bytes pad to 8, and 8 stay 8 with no extra block. Padding the two together would also give
  // 16, since 3 + 8 = 11 rounds up to it, so the contents checked below are what proves that each
  // packet is padded alone.
  auto got = s.Read(16);
  ASSERT_EQ(got.size(), 16u);
  EXPECT_TRUE(s.Quiet());
  r6net::TeaDecrypt(got.data(), got.size(), kKeyA);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 8), (std::vector<uint8_t>{pong, 7, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(got.begin() + 8, got.end()), eight);
}

TEST_F(ConnectionTest, CipherSwitchDeciphersBytesBufferedBehindThePhasePacket) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  auto bytes = Phase(gen, 10);
  auto secret = r6test::Enciphered(Time(gen, 4242), kKeyB);
  bytes.insert(bytes.end(), secret.begin(), secret.end());
  // Reading stops at no packet border, so the connection may hold enciphered bytes before it knows
  // that the cipher starts.
  s.Write(bytes);  // one write: the enciphered packet lands in the clear buffer
  r6net::Packet packet;
  std::string error;
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Phase(gen, 10));
  // StartCipher must come after the phase packet is taken and before the next Receive. It
  // deciphers what is left in the buffer; without that, the framer would read enciphered bytes as
  // a header.
  s.connection.StartCipher(kKeyA, kKeyB);
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Time(gen, 4242));
}

TEST_F(ConnectionTest, PartialBlockWaitsInPending) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  s.connection.StartCipher(kKeyA, kKeyB);
  auto block = r6test::Enciphered(Time(gen, 5), kKeyB);
  s.Write(std::vector<uint8_t>(block.begin(), block.begin() + 5));
  r6net::Packet packet;
  std::string error;
  EXPECT_FALSE(s.connection.Receive(packet, 200, error));
  EXPECT_EQ(error, "");
  // The cipher works on blocks of 8 bytes, so 5 cannot be deciphered yet. They wait in `pending`,
  // apart from the clear bytes that Buffered counts, and the framer never sees them.
  EXPECT_EQ(s.connection.pending.size(), 5u);
  EXPECT_EQ(s.connection.Buffered(), 0u);
  s.Write(std::vector<uint8_t>(block.begin() + 5, block.end()));
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Time(gen, 5));
  EXPECT_TRUE(s.connection.pending.empty());
}

TEST_F(ConnectionTest, SecondStartCipherOnlyChangesTheKeys) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  s.connection.StartCipher(kKeyA, kKeyA);
  // Block one under the first key holds a whole packet; block two goes under the second key,
  // and half of it is already waiting when the keys change.
  auto first = r6test::Enciphered(Time(gen, 1), kKeyA);
  auto second = r6test::Enciphered(Time(gen, 2), kKeyB);
  std::vector<uint8_t> bytes = first;
  // The 4 bytes cut from the second packet are half a block, so they stay enciphered until the
  // other half arrives.
  bytes.insert(bytes.end(), second.begin(), second.begin() + 4);
  s.Write(bytes);
  r6net::Packet packet;
  std::string error;
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Time(gen, 1));
  // The waiting half block must be deciphered under the key in force when it completes. Bytes that
  // are already clear must not be deciphered again, as the first StartCipher does with its buffer.
  s.connection.StartCipher(kKeyB, kKeyB);
  EXPECT_TRUE(s.connection.cipherOn);
  s.Write(std::vector<uint8_t>(second.begin() + 4, second.end()));
  ASSERT_TRUE(s.connection.Receive(packet, 2000, error)) << error;
  EXPECT_EQ(packet.bytes, Time(gen, 2));
}

TEST_F(ConnectionTest, StopFlagEndsAWaitAtOnce) {
  auto gen = Generated(false);
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  std::atomic<bool> stop{false};
  // The connection keeps a pointer, not a copy, so the flag must outlive the waits that read it.
  s.connection.stop = &stop;
  // Timed from the moment the flag is set, not from when the stopper was asked to wake.
  std::chrono::steady_clock::time_point stopped;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The time is stored before the flag is set and read only after join, so this plain variable
    // needs no lock.
    stopped = std::chrono::steady_clock::now();
    stop = true;
  });
  r6net::Packet packet;
  std::string error;
  EXPECT_FALSE(s.connection.Receive(packet, 10000, error));
  // Taken before join, so that the time spent ending the thread is not counted as part of the
  // wait.
  const auto ended = std::chrono::steady_clock::now();
  stopper.join();
  EXPECT_EQ(error, "stopped");
  EXPECT_LT(ended - stopped, std::chrono::milliseconds(900));
}

// Captures what the library writes to standard error while `work` runs.
template <typename Work>
std::string CaptureStderr(Work work) {
  // Swaps descriptor 2 itself, so output is caught whether it goes through stdio or straight to
  // the descriptor. The first flush keeps earlier text out of the file, and the second gets the
  // captured text in before descriptor 2 is restored. The file is read before `dir` is destroyed.
  r6test::TempDir dir;
  fflush(stderr);
  int saved = dup(2);
  int file = open((dir / "err").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(file, 2);
  work();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  return r6test::ReadWholeFile(dir / "err");
}

TEST_F(ConnectionTest, HexTraceShowsThePacketButNotItsSecret) {
  auto gen = Generated(true, {0x5A});
  auto profile = r6test::LoadGenerated(gen);
  RawServer s(profile);
  ASSERT_TRUE(s.connected());
  const uint8_t target = uint8_t(gen.CgHeader("HEADER_CG_TARGET"));
  std::string error;
  setenv("R6NET_TRACE_HEX", "1", 1);
  std::string trace = CaptureStderr([&] {
    // The span is half open: {2, 4} hides offsets 2 and 3, so 22 and 33 print as ** while 44 at
    // offset 4 stays visible. The sixth byte is the sequence byte 5a.
    s.connection.Send("HEADER_CG_TARGET", {target, 0x11, 0x22, 0x33, 0x44}, error, r6net::SecretSpan{2, 4});
  });
  unsetenv("R6NET_TRACE_HEX");
  char expected[128];
  snprintf(expected, sizeof expected, "  > send HEADER_CG_TARGET (6 bytes): %02x 11 ** ** 44 5a\n", target);
  EXPECT_EQ(trace, expected);
  // The same connection must fall silent once the variable is gone, so the setting cannot be kept
  // from the first send.
  std::string quiet = CaptureStderr([&] {
    s.connection.Send("HEADER_CG_TARGET", {target, 1, 2, 3, 4}, error);
  });
  EXPECT_EQ(quiet, "");
}

}  // namespace
