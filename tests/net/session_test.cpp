/*
 * Drives a client session against a scripted server on the loopback address and checks what it
 * answers by itself, what it hands on and how its waits end. In the connected tests the script
 * sends packets in a fixed order while the test body pulls them with Next, WaitPhase, KeepAlive or
 * Pump. Both sides take packet numbers and constants from one generated profile, so they agree on
 * the layout. Where a script ends by waiting for the close, the test closes the connection before
 * it calls Finish. The last tests cover profiles with entries left out.
 */
#include "net/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "net/proof.h"
#include "net/stream_keys.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/net_fixture.h"

namespace {

using r6test::GeneratedProfile;
using r6test::Play;
using r6test::PlayState;
using r6test::ProfileOptions;
using r6test::ScriptServer;
using r6test::ServerLink;

// Reads four bytes as a little-endian number, so 0xB0 0x13 0 0 gives 5040. The top byte is widened
// first, because shifting it as an int could reach the sign bit. There is no bounds check: callers
// assert the packet size before they read from it.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}

// A session against a scripted server of a generated profile.
struct Rig {
  // The proof settings are set through a free function and outlast a single session, so they are
  // emptied here and again in the destructor. A test that wants a proof must therefore set it
  // after building its Rig, or this constructor wipes it.
  explicit Rig(ProfileOptions options = {}) : generated(options), profile(r6test::LoadGenerated(generated)) {
    r6test::SandboxLogs();
    r6net::SetProof({}, {});
  }
  ~Rig() { r6net::SetProof({}, {}); }
  // Must stay declared before profile, which is loaded from it during construction; members are
  // initialised in declaration order.
  GeneratedProfile generated;
  r6net::Profile profile;
  int Phase(const char* name) const { return generated.Const(name); }
};

struct Recorder {
  std::vector<std::string> lines;
  std::vector<r6net::Packet> packets;
  // The callbacks capture this recorder's address, so it must not be moved or go away while the
  // session can still call them.
  void Attach(r6net::Session& s) {
    s.log = [this](const std::string& line) { lines.push_back(line); };
    s.observer = [this](const r6net::Packet& p) { packets.push_back(p); };
  }
};

TEST(SessionPump, HandshakeIsAnsweredByPhaseAndNotHandedOn) {
  Rig rig;
  std::vector<uint8_t> first, second;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    // The script sends the time packet only after both answers have arrived, so the session has to
    // answer from inside Next. An answer that waited for the caller would stall the script.
    link.Send("HEADER_GC_HANDSHAKE", {{"dwHandshake", 7}, {"dwTime", 5000}, {"lDelta", 20}});
    link.Expect("HEADER_CG_HANDSHAKE", &first);
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_LOGIN")}});
    // The same packet after the phase has moved to login must be answered with a time sync instead
    // of a handshake.
    link.Send("HEADER_GC_HANDSHAKE", {{"dwHandshake", 8}, {"dwTime", 9000}, {"lDelta", 3}});
    link.Expect("HEADER_CG_TIME_SYNC", &second);
    link.Send("HEADER_GC_TIME", {{"time", 1}});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  Recorder rec;
  rec.Attach(session);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_EQ(packet.header, rig.generated.GcHeader("HEADER_GC_PHASE"));
  EXPECT_EQ(session.phase, rig.Phase("PHASE_LOGIN"));
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_EQ(packet.header, rig.generated.GcHeader("HEADER_GC_TIME"));
  // The time base is time plus one delta, 9000 + 3, while the answer carries time plus two deltas,
  // 9000 + 6.
  EXPECT_EQ(session.serverTimeBase, 9003u);
  const uint32_t now = session.ServerTime();
  EXPECT_GE(now, 9003u);
  // The clock runs on from the base, so the check leaves two seconds for a slow machine instead of
  // asking for an exact value.
  EXPECT_LT(now, 9003u + 2000u);
  session.connection.Close();
  auto failures = server.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];

  // The script fills these buffers, so they are read only after Finish. The 13 bytes are one
  // header byte and three 32-bit values: the handshake number at 1, the time at 5 and the delta at
  // 9.
  ASSERT_EQ(first.size(), 13u);
  EXPECT_EQ(U32At(first, 1), 7u);
  EXPECT_EQ(U32At(first, 5), 5040u);  // time + 2 x delta
  EXPECT_EQ(U32At(first, 9), 0u);
  ASSERT_EQ(second.size(), 13u);
  EXPECT_EQ(U32At(second, 5), 9006u);
  EXPECT_EQ(rec.packets.size(), 2u);  // the phase and the time packet; no handshake
  EXPECT_EQ(rec.lines.front(), "connected to 127.0.0.1:" + std::to_string(server.port()));
  // This is the second line logged, so answering the first handshake added no line of its own.
  EXPECT_EQ(rec.lines[1], "phase 2");
}

TEST(SessionPump, ShortHandshakeAndOneBytePhase) {
  ProfileOptions options;
  // Built only to learn the header numbers, which the extra lines need before the Rig can exist.
  r6test::GeneratedProfile probe;
  // A 9-byte handshake (no delta) and a phase packet of one byte.
  options.extraLines = {"gc " + std::to_string(probe.GcHeader("HEADER_GC_HANDSHAKE")) + " 9 fixed HEADER_GC_HANDSHAKE",
                        "gc " + std::to_string(probe.GcHeader("HEADER_GC_PHASE")) + " 1 fixed HEADER_GC_PHASE"};
  Rig rig(options);
  std::vector<uint8_t> answer;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    auto handshake = rig.generated.Build("HEADER_GC_HANDSHAKE", {{"dwHandshake", 1}, {"dwTime", 700}});
    // Build yields the full-length packet; it is cut to the nine bytes the profile now declares,
    // one for the header and four each for number and time.
    handshake.resize(9);
    link.SendPacket(handshake);
    link.Expect("HEADER_CG_HANDSHAKE", &answer);
    link.SendPacket({uint8_t(rig.generated.GcHeader("HEADER_GC_PHASE"))});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_EQ(packet.bytes.size(), 1u);
  EXPECT_EQ(session.phase, -1);  // handed on, phase unchanged
  // With no delta in the packet it counts as zero, so base and answered time are both the plain
  // 700. The answer still has its full 13 bytes.
  EXPECT_EQ(session.serverTimeBase, 700u);
  session.connection.Close();
  auto failures = server.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
  ASSERT_EQ(answer.size(), 13u);
  EXPECT_EQ(U32At(answer, 5), 700u);
}

// The time packet follows only once the pong has arrived, and the first packet Next returns is
// that time packet: the ping is answered on the way and never reaches the caller.
TEST(SessionPump, PingIsAnsweredWithAPong) {
  Rig rig;
  std::vector<uint8_t> pong;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    link.Send("HEADER_GC_PING");
    link.Expect("HEADER_CG_PONG", &pong);
    link.Send("HEADER_GC_TIME", {{"time", 1}});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_EQ(packet.header, rig.generated.GcHeader("HEADER_GC_TIME"));
  session.connection.Close();
  auto failures = server.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
  EXPECT_EQ(pong.size(), 1u);
}

// With LEGACY_TEA the first phase change after the handshake phase starts the cipher in both
// directions, with the proof's stream key when there was a proof, else the legacy key; a
// later phase change does not re-key it.
TEST(SessionPump, LegacyCipherStartsOnceAtTheFirstPhaseChange) {
  // The server side gets the identity only in the second round, so the two rounds cover the two
  // sources of the key.
  for (bool withProof : {false, true}) {
    ProfileOptions options;
    options.legacyTea = 1;
    Rig rig(options);
    const auto identity = r6test::ServerIdentity::FromSeed(0x44);
    // Comes after the Rig, whose constructor empties the proof settings.
    if (withProof) r6net::SetProof({identity.verifyKey}, identity.clientValue);
    Play play;
    if (withProof) play.identity = &identity;
    PlayState state;
    std::vector<uint8_t> target;
    ScriptServer server(rig.generated, [&](ServerLink& link) {
      // A failed opening ends the script early, since the later steps depend on the state it sets
      // up.
      if (!r6test::OpenConnection(link, play, rig.Phase("PHASE_AUTH"), state)) return;
      r6test::SendPhase(link, play, rig.Phase("PHASE_LOGIN"), state);
      link.Send("HEADER_GC_TIME", {{"time", 99}});
      link.Expect("HEADER_CG_TARGET", &target);
      link.WaitClosed();
    });
    r6net::Session session(rig.profile);
    Recorder rec;
    rec.Attach(session);
    std::string error;
    ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
    r6net::Packet packet;
    // Handshake phase, authentication phase, login phase, then the time packet.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
    EXPECT_EQ(packet.header, rig.generated.GcHeader("HEADER_GC_TIME"));
    EXPECT_TRUE(session.connection.cipherOn);
    // Both directions share one key. It is compared after the login phase, the second change since
    // the handshake phase, so a re-key there could show up here.
    const r6net::TeaKey expected = withProof ? session.connection.proofKey : r6net::LegacyKey();
    EXPECT_EQ(session.connection.sendKey, expected);
    EXPECT_EQ(session.connection.receiveKey, expected);
    // Receiving the time packet exercised the incoming direction; this packet exercises the
    // outgoing one, and the script must recover the same five bytes.
    ASSERT_TRUE(session.connection.Send("HEADER_CG_TARGET",
                                        {uint8_t(rig.generated.CgHeader("HEADER_CG_TARGET")), 1, 2, 3, 4}, error));
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "legacy TEA on"), 1);
    session.connection.Close();
    auto failures = server.Finish();
    ASSERT_TRUE(failures.empty()) << failures[0];
    EXPECT_EQ(target, (std::vector<uint8_t>{uint8_t(rig.generated.CgHeader("HEADER_CG_TARGET")), 1, 2, 3, 4}));
  }
}

// Uses the same move to the authentication phase that starts the cipher in the test above, but
// with default options.
TEST(SessionPump, WithoutLegacyTeaTheStreamStaysClear) {
  Rig rig;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_AUTH")}});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_FALSE(session.connection.cipherOn);
  session.connection.Close();
  server.Finish();
}

// The dead flag follows the phase packets: set by the first and cleared by the second. The close
// phase makes Next fail with an error of its own, although the server has not yet dropped the
// connection.
TEST(SessionPump, DeadPhaseLastsUntilTheNextPhaseAndClosePhaseEndsTheSession) {
  Rig rig;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_DEAD")}});
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_GAME")}});
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_CLOSE")}});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  Recorder rec;
  rec.Attach(session);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_TRUE(session.connection.deadPhase);
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  EXPECT_FALSE(session.connection.deadPhase);
  EXPECT_FALSE(session.Next(packet, 3000, error));
  EXPECT_EQ(error, "server closed the session");
  EXPECT_EQ(rec.packets.size(), 2u);  // the close phase is not handed on
  session.connection.Close();
  server.Finish();
}

TEST(SessionPump, ZeroTimeoutReadsNothingAndWaitPhaseForTheCurrentPhaseReadsNothing) {
  Rig rig;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    auto two = rig.generated.Build("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_SELECT")}});
    auto time = rig.generated.Build("HEADER_GC_TIME", {{"time", 3}});
    two.insert(two.end(), time.begin(), time.end());
    // Both packets go out in one write so that the second is already buffered when the first is
    // returned.
    link.WriteRaw(two);
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  Recorder rec;
  rec.Attach(session);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  ASSERT_TRUE(session.Next(packet, 3000, error)) << error;
  ASSERT_GT(session.connection.Buffered(), 0u);  // the time packet came in the same read
  EXPECT_FALSE(session.Next(packet, 0, error));
  // False with an empty error is how Next reports that time ran out, as opposed to a failure.
  EXPECT_EQ(error, "");
  EXPECT_TRUE(session.WaitPhase(rig.Phase("PHASE_SELECT"), 3000, error));
  // Still one packet: waiting for the phase already reached returned at once and left the buffered
  // packet alone.
  EXPECT_EQ(rec.packets.size(), 1u);
  EXPECT_FALSE(session.WaitPhase(rig.Phase("PHASE_GAME"), 100, error));
  EXPECT_EQ(error, "timed out waiting for phase 5");
  EXPECT_EQ(rec.packets.size(), 2u);  // the buffered packet went to the observer meanwhile
  session.connection.Close();
  server.Finish();
}

// The script closes the connection itself, so Pump runs until that ends it and returns false even
// though the packets were counted.
TEST(SessionPump, KeepAliveAndPump) {
  Rig rig;
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    link.Send("HEADER_GC_TIME", {{"time", 1}});
    link.Send("HEADER_GC_TIME", {{"time", 2}});
    link.Send("HEADER_GC_PHASE", {{"phase", rig.Phase("PHASE_GAME")}});
    link.Send("HEADER_GC_PING");
    link.Expect("HEADER_CG_PONG");
    link.Close();
  });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  // A zero duration succeeds without consuming anything; both time packets still show up in the
  // counts below.
  EXPECT_TRUE(session.KeepAlive(0, error));
  std::map<std::string, int> counts;
  EXPECT_FALSE(session.Pump(3000, counts, error));
  EXPECT_EQ(error, "server closed the connection");
  // Counts are kept by packet name and hold only what is handed on, so the answered ping is
  // missing.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"HEADER_GC_TIME", 2}, {"HEADER_GC_PHASE", 1}}));
  EXPECT_FALSE(session.KeepAlive(100, error));
  server.Finish();
}

TEST(SessionPump, KeepAliveEndsQuietlyAfterItsDuration) {
  Rig rig;
  ScriptServer server(rig.generated, [&](ServerLink& link) { link.WaitClosed(); });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(session.KeepAlive(150, error));
  // Ten milliseconds under the requested 150, to tolerate coarse timers.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
  session.connection.Close();
  server.Finish();
}

// A server that trickles pings keeps every wait busy; the stop flag still ends it at once.
TEST(SessionPump, StopEndsAWaitThatATrickleKeepsAlive) {
  Rig rig;
  std::atomic<bool> done{false};
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    // Runs for at least two seconds, 100 rounds of 20 ms, unless done is set sooner.
    for (int i = 0; i < 100 && !done; ++i) {
      if (!link.Send("HEADER_GC_PING")) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  r6net::Session session(rig.profile);
  std::atomic<bool> stop{false};
  // The session keeps only the address, so the flag has to outlive every wait that may look at it.
  session.stop = &stop;
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  // Timed from the moment the flag is set, not from when the stopper was asked to wake.
  std::chrono::steady_clock::time_point stopped;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    stopped = std::chrono::steady_clock::now();
    stop = true;
  });
  // Must not be a fatal assertion: returning before the join would destroy a running thread object
  // and terminate the program.
  EXPECT_FALSE(session.WaitPhase(rig.Phase("PHASE_GAME"), 10000, error));
  const auto ended = std::chrono::steady_clock::now();
  // The join also makes it sound to read stopped, a plain variable written by the other thread.
  // The end time is taken before it so that joining is not measured.
  stopper.join();
  done = true;
  EXPECT_EQ(error, "stopped");
  // The flag is set about 150 ms in, so the limit falls near 1500 ms. That is before the trickle
  // runs out at 2000 ms, so a wait that ended only because the pings stopped would fail here.
  EXPECT_LT(ended - stopped, std::chrono::milliseconds(1350));
  session.connection.Close();
  server.Finish();
}

TEST(SessionProfile, MissingEntriesInOrder) {
  Rig complete;
  r6net::Session a(complete.profile);
  EXPECT_TRUE(a.MissingProfileEntries().empty());

  ProfileOptions options;
  // Listed in a different order from the expected result, which shows that the report follows an
  // order of its own: constants, offsets, client packets, then server packets.
  options.omit = {"const PHASE_AUTH", "cg HEADER_CG_PONG", "gc HEADER_GC_PING", "offset TSimplePlayerInformation.dwID",
                  "const ID_MAX_NUM"};
  Rig partial(options);
  r6net::Session b(partial.profile);
  EXPECT_EQ(b.MissingProfileEntries(),
            (std::vector<std::string>{"const ID_MAX_NUM", "const PHASE_AUTH", "offset TSimplePlayerInformation.dwID",
                                      "cg HEADER_CG_PONG", "gc HEADER_GC_PING"}));
}

// Connecting still succeeds with the incomplete profile; the gap surfaces in Next, when the
// handshake arrives and its answer cannot be built.
TEST(SessionProfile, MissingAnswerPacketFailsTheHandshake) {
  ProfileOptions options;
  options.omit = {"cg HEADER_CG_HANDSHAKE"};
  Rig rig(options);
  ScriptServer server(rig.generated, [&](ServerLink& link) {
    link.Send("HEADER_GC_HANDSHAKE", {{"dwHandshake", 1}});
    link.WaitClosed();
  });
  r6net::Session session(rig.profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error)) << error;
  r6net::Packet packet;
  EXPECT_FALSE(session.Next(packet, 3000, error));
  EXPECT_EQ(error, "profile has no client packet HEADER_CG_HANDSHAKE");
  session.connection.Close();
  server.Finish();
}

}  // namespace
