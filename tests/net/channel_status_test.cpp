// The channel-status query against a scripted loopback server that answers byte by byte.
#include "net/channel_status.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "net/proof.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/script_server.h"

namespace {

using r6test::GeneratedProfile;
using r6test::ProfileOptions;
using r6test::ScriptServer;
using r6test::ServerLink;
using Entries = std::vector<std::pair<uint16_t, uint8_t>>;
using States = std::map<uint16_t, r6net::ChannelState>;

// Each test calls Build first, since the profile and the server scripts both come from the
// generated data. It then starts a server where one is needed, runs Query, checks states and
// error, and ends with ExpectServerFine to collect what the script noticed on its side.
class ChannelStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::SandboxLogs();
    // The proof settings belong to the process, not to a query. Clearing them before and after
    // each test keeps the keys of one test from making the next query wait for a proof.
    r6net::SetProof({}, {});
  }
  void TearDown() override { r6net::SetProof({}, {}); }

  void Build(ProfileOptions options = {}) {
    // This overwrites any seed the caller put into the options.
    options.seed = 41;  // headers shuffled, so no number is right by accident
    generated = std::make_unique<GeneratedProfile>(options);
    profile = r6test::LoadGenerated(*generated);
  }

  // A server that takes the request, then writes `bytes` and waits for the client to go.
  ScriptServer::Script Answer(std::vector<uint8_t> bytes) {
    // The bytes are captured by value because the script runs after Answer has returned. Staying
    // until the client leaves matters for short answers: the query then meets silence, not a
    // closed connection.
    return [bytes](ServerLink& link) {
      if (!link.Expect("HEADER_CG_STATE_CHECKER")) return;
      if (!bytes.empty()) link.WriteRaw(bytes);
      link.WaitClosed();
    };
  }

  // Results land in the fixture's states and error, so a second Query in the same test replaces
  // those of the first.
  bool Query(uint16_t port, int timeoutMs = 2000, const std::string& host = "127.0.0.1",
             const std::atomic<bool>* stop = nullptr) {
    return r6net::QueryChannelStates(profile, host, port, states, error, timeoutMs, stop);
  }

  void ExpectServerFine(ScriptServer& server) {
    const auto failures = server.Finish();
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
  }

  std::unique_ptr<GeneratedProfile> generated;
  r6net::Profile profile;
  States states{{1, {9}}};  // stale: every query starts by emptying it
  std::string error = "stale";
};

// Ports count up from 13000 and states cycle through 0 to 3: Channels(3) gives 13000 with 0, 13001
// with 1 and 13002 with 2.
Entries Channels(int count) {
  Entries entries;
  for (int i = 0; i < count; ++i) entries.push_back({uint16_t(13000 + i), uint8_t(i % 4)});
  return entries;
}

TEST_F(ChannelStatusTest, ReadsTheAnswer) {
  Build();
  struct Case {
    const char* what;
    Entries entries;
    size_t expected;
  } cases[] = {
      {"no channels", {}, 0},
      {"four channels", {{13000, 1}, {13001, 2}, {13002, 3}, {13099, 0}}, 4},
      {"the most a server may list", Channels(256), 256},
      {"a port twice: the later state counts", {{13000, 1}, {13001, 2}, {13000, 3}}, 2},
      {"a state beyond the drawn range is kept as sent", {{13000, 200}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptServer server(*generated, Answer(generated->ChannelStatusAnswer(c.entries)));
    ASSERT_TRUE(Query(server.port())) << error;
    EXPECT_EQ(error, "");
    // The size has to be checked before the loop below, because states[port] would insert an entry
    // for a port that is missing.
    ASSERT_EQ(states.size(), c.expected);
    States expected;
    // Assigning through the map lets the last entry of a port win. In the duplicate case 13000
    // ends with 3, and three entries leave two states.
    for (const auto& [port, state] : c.entries) expected[port].state = state;
    for (const auto& [port, state] : expected) EXPECT_EQ(states[port].state, state.state) << port;
    ExpectServerFine(server);
  }
}

// The second argument of ChannelStatusAnswer replaces the true count, so three entries announced
// as four leave the query waiting for a fourth. 257 is one more than the largest list accepted
// above.
TEST_F(ChannelStatusTest, BadCountsFailWithoutText) {
  Build();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"257 channels", generated->ChannelStatusAnswer(Channels(257))},
      {"a negative count", generated->ChannelStatusAnswer(Channels(1), -1)},
      {"entries cut short, then silence", generated->ChannelStatusAnswer(Channels(3), 4)},
      {"the count cut short, then silence", {generated->ChannelStatusAnswer({})[0], 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptServer server(*generated, Answer(c.bytes));
    // The whole default wait: on a loaded machine the answer may take a while to
    // arrive, and a wait that ends first would give the silence text instead.
    EXPECT_FALSE(Query(server.port()));
    // These failures leave the text empty, so a caller must go by the return value and not by
    // whether error is set.
    EXPECT_EQ(error, "");
    EXPECT_TRUE(states.empty());
    ExpectServerFine(server);
  }
}

TEST_F(ChannelStatusTest, ServerClosingInsideTheAnswerGivesTheConnectionText) {
  Build();
  auto bytes = generated->ChannelStatusAnswer(Channels(3));
  bytes.resize(bytes.size() - 2);
  // Unlike Answer, this script returns right after writing, which ends the connection while the
  // last two bytes are still owed.
  ScriptServer server(*generated, [&](ServerLink& link) {
    if (link.Expect("HEADER_CG_STATE_CHECKER")) link.WriteRaw(bytes);
  });
  EXPECT_FALSE(Query(server.port()));
  EXPECT_EQ(error, "server closed the connection");
  EXPECT_TRUE(states.empty());
  ExpectServerFine(server);
}

TEST_F(ChannelStatusTest, KnownFixedPacketsBeforeTheAnswerAreSkippedWhole) {
  Build();
  const uint8_t answer = uint8_t(generated->Const("HEADER_GC_RESPOND_CHANNELSTATUS"));
  // Multiplying by 0x01010101 repeats the header in all four bytes of the time: 0x2A would become
  // 0x2A2A2A2A. A reader that loses its place inside that packet would therefore hit a false
  // answer. The 64-bit cast keeps headers from 0x80 up from overflowing an int.
  std::vector<uint8_t> bytes = generated->Build("HEADER_GC_PING");
  // The answer's header inside skipped packets must not be taken for the answer.
  for (const auto& packet : {generated->Build("HEADER_GC_PHASE", {{"phase", int(answer)}}),
                             generated->Build("HEADER_GC_TIME", {{"time", int64_t(answer) * 0x01010101}}),
                             generated->Build("HEADER_GC_PING")})
    bytes.insert(bytes.end(), packet.begin(), packet.end());
  const auto reply = generated->ChannelStatusAnswer({{13000, 2}});
  bytes.insert(bytes.end(), reply.begin(), reply.end());
  ScriptServer server(*generated, Answer(bytes));
  ASSERT_TRUE(Query(server.port())) << error;
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[13000].state, 2);
  ExpectServerFine(server);
}

TEST_F(ChannelStatusTest, OtherPacketsBeforeTheAnswerEndTheQuery) {
  Build();
  // The search takes the first number that is neither a known server packet nor the answer itself,
  // so it stays unknown however the headers are shuffled.
  int unknown = 1;
  while (profile.FindServerPacket(uint8_t(unknown)) || unknown == generated->Const("HEADER_GC_RESPOND_CHANNELSTATUS"))
    ++unknown;
  const int chat = generated->GcHeader("HEADER_GC_CHAT");
  const int time = generated->GcHeader("HEADER_GC_TIME");
  auto timeCut = generated->Build("HEADER_GC_TIME");
  // Three bytes keep the header but leave the packet incomplete.
  timeCut.resize(3);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int header;
  } cases[] = {
      {"an unknown header", {uint8_t(unknown), 0x00, 0x00, 0x00, 0x00}, unknown},
      {"a dynamic packet", generated->Build("HEADER_GC_CHAT", {{"type", 0}}, {'h', 'i', 0}), chat},
      {"a known packet whose bytes do not come", timeCut, time},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = c.bytes;
    const auto reply = generated->ChannelStatusAnswer({{13000, 2}});
    // A valid answer follows the first two cases to show that the query gives up instead of
    // searching ahead for it. It is left out for the cut packet, whose missing bytes it would
    // otherwise supply.
    if (c.header != time) bytes.insert(bytes.end(), reply.begin(), reply.end());
    ScriptServer server(*generated, Answer(bytes));
    EXPECT_FALSE(Query(server.port()));  // the whole default wait, as above
    EXPECT_EQ(error, "unexpected packet " + std::to_string(c.header) + " before the channel states");
    EXPECT_TRUE(states.empty());
    ExpectServerFine(server);
  }
}

TEST_F(ChannelStatusTest, SilenceNamesTheHostAsPassed) {
  Build();
  // Both names lead to the same loopback server, so the text must repeat the argument and not a
  // resolved address.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    ScriptServer server(*generated, Answer({}));
    EXPECT_FALSE(Query(server.port(), 300, host));
    EXPECT_EQ(error, std::string("no channel states from ") + host);
    ExpectServerFine(server);
  }
}

TEST_F(ChannelStatusTest, ProfileWithoutTheAnswerConstantConnectsNowhere) {
  ProfileOptions options;
  options.omit = {"const HEADER_GC_RESPOND_CHANNELSTATUS"};
  Build(options);
  uint16_t port = 0;
  // A bare listener is used here so that the test itself can ask whether anyone connected.
  const int fd = r6test::ListenLoopback(port);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(Query(port, 300));
  EXPECT_EQ(error, "profile lacks HEADER_GC_RESPOND_CHANNELSTATUS (regenerate it)");
  EXPECT_TRUE(states.empty());
  // No wait is needed: Query has returned, so a connection it made would already be queued on the
  // listener.
  EXPECT_LT(r6test::AcceptWithin(fd, 0), 0) << "a connection was made";
  close(fd);
}

TEST_F(ChannelStatusTest, ProfileWithoutTheRequestSendsNothing) {
  ProfileOptions options;
  options.omit = {"cg HEADER_CG_STATE_CHECKER"};
  Build(options);
  ScriptServer server(*generated, [](ServerLink& link) {
    // WaitClosed must see the client leave without sending a byte; anything else is recorded as a
    // failure of the script.
    if (!link.WaitClosed()) link.Fail("the client sent something or stayed");
  });
  EXPECT_FALSE(Query(server.port(), 300));
  EXPECT_EQ(error, "profile lacks HEADER_CG_STATE_CHECKER");
  ExpectServerFine(server);
}

TEST_F(ChannelStatusTest, ConnectFailureGivesTheConnectionText) {
  Build();
  uint16_t port = 0;
  // Opening and closing a listener yields a port number that was just free, so the connect is
  // refused at once.
  const int fd = r6test::ListenLoopback(port);
  ASSERT_GE(fd, 0);
  close(fd);  // nothing listens there now
  EXPECT_FALSE(Query(port, 300));
  EXPECT_EQ(error, "cannot connect: Connection refused");
}

TEST_F(ChannelStatusTest, ProvesTheServerFirstWhenKeysAreSet) {
  Build();
  const auto identity = r6test::ServerIdentity::FromSeed(0x31);
  // The client receives the verify key of the same identity the script serves below, so the proof
  // can succeed.
  r6net::SetProof({identity.verifyKey}, identity.clientValue);
  const auto reply = generated->ChannelStatusAnswer({{13000, 3}});
  ScriptServer server(*generated, [&](ServerLink& link) {
    // The order is part of the test: the proof comes first, and the request is expected only after
    // it has gone through.
    if (!link.ServeProof(identity) || !link.Expect("HEADER_CG_STATE_CHECKER")) return;
    link.WriteRaw(reply);
    link.WaitClosed();
  });
  ASSERT_TRUE(Query(server.port())) << error;
  EXPECT_EQ(states[13000].state, 3);
  ExpectServerFine(server);
}

TEST_F(ChannelStatusTest, StopEndsAServerThatOnlyPings) {
  Build();
  std::atomic<bool> stop{false};
  std::atomic<int> pings{0};
  ScriptServer server(*generated, [&](ServerLink& link) {
    if (!link.Expect("HEADER_CG_STATE_CHECKER")) return;
    // A ping every 50 ms restarts every wait of the query; only the stop flag ends it.
    while (link.Send("HEADER_GC_PING") && !link.WaitClosed(50)) ++pings;
  });
  using Clock = std::chrono::steady_clock;
  Clock::time_point stopped;
  // Query blocks this thread, so a second one has to raise the flag. The 20 second deadline keeps
  // the test from hanging if the pings stop coming.
  std::thread stopper([&] {
    // Twenty pings: the query has lived five times its 200 ms time-out.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (pings < 20 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The time is stored before the flag is raised, and it is read only after join, so it needs no
    // atomic.
    stopped = Clock::now();
    stop = true;
  });
  const bool ok = Query(server.port(), 200, "127.0.0.1", &stop);
  // Taken before join, so that the time spent waiting for the thread is not counted against the
  // query.
  const auto returned = Clock::now();
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "stopped");
  // Fewer pings would mean that the deadline raised the flag, and the query would not have been
  // shown to outlive its time-out.
  EXPECT_GE(pings, 20);
  EXPECT_LT(returned - stopped, std::chrono::milliseconds(1000));
  ExpectServerFine(server);
}

}  // namespace
