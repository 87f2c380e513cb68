// The send phase's limits on a clock the test sets: sends per second, slash lines per
// 1.2 s, one position per entity per 130 ms, sixteen positions per sync packet.
#include "net/client/send_pacer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using r6m::ClientCommand;
using r6m::PacerSink;
using r6m::SendPacer;
using SyncEntry = r6net::Session::SyncElement;

constexpr int64_t kMs = 1000000;

struct Sent {
  int64_t at;
  ClientCommand command;
};

class PacerRecorder : public PacerSink {
 public:
  Result Send(const ClientCommand& command, std::string& error) override {
    if (failAt >= 0 && int(sent.size()) == failAt) {
      error = "broken";
      return Result::kFailed;
    }
    if (command.text == "refuse") return Result::kRefused;
    sent.push_back({now, command});
    return Result::kSent;
  }
  bool SendSyncs(const std::vector<SyncEntry>& batch, std::string&) override {
    syncs.push_back({now, batch});
    return true;
  }
  int64_t now = 0;
  int failAt = -1;
  std::vector<Sent> sent;
  std::vector<std::pair<int64_t, std::vector<SyncEntry>>> syncs;
};

ClientCommand Attack(uint32_t vid) {
  ClientCommand c;
  c.kind = ClientCommand::kAttack;
  c.a = vid;
  return c;
}

ClientCommand Chat(const std::string& line) {
  ClientCommand c;
  c.kind = ClientCommand::kChat;
  c.text = line;
  return c;
}

ClientCommand Purchase(uint32_t owner, uint8_t cell) {
  ClientCommand c;
  c.kind = ClientCommand::kBuyFromOfflineShop;
  c.a = owner;
  c.c = cell;
  return c;
}

ClientCommand Sync(uint32_t vid, float x, float y) {
  ClientCommand c;
  c.kind = ClientCommand::kSyncPosition;
  c.a = vid;
  c.x = x;
  c.y = y;
  return c;
}

struct Pacer {
  SendPacer pacer;
  PacerRecorder sink;
  bool Pass(int64_t at, std::vector<ClientCommand> queued = {}) {
    sink.now = at;
    std::string error;
    return pacer.Pass(queued, at, sink, error);
  }
};

TEST(SendPacer, AtMost150SendsInAnyRollingSecondInOrder) {
  Pacer p;
  std::vector<ClientCommand> queued;
  for (uint32_t i = 0; i < 200; ++i) queued.push_back(Attack(i));
  const int64_t start = 5000 * kMs;
  ASSERT_TRUE(p.Pass(start, queued));
  EXPECT_EQ(p.sink.sent.size(), 150u);
  EXPECT_EQ(p.pacer.batch().size(), 50u);
  ASSERT_TRUE(p.Pass(start + 500 * kMs));
  ASSERT_TRUE(p.Pass(start + 999999999));  // a send stays in the window for 999,999,999 ns
  EXPECT_EQ(p.sink.sent.size(), 150u);
  ASSERT_TRUE(p.Pass(start + 1000 * kMs, {Attack(1000)}));
  ASSERT_EQ(p.sink.sent.size(), 201u);
  for (uint32_t i = 0; i < 200; ++i) EXPECT_EQ(p.sink.sent[i].command.a, i);
  EXPECT_EQ(p.sink.sent[200].command.a, 1000u);  // later commands stay behind the held ones
}

TEST(SendPacer, SixSlashLinesPer1200MsTheSeventhWaitsAndGoesFirst) {
  Pacer p;
  std::vector<ClientCommand> queued;
  for (int i = 0; i < 7; ++i) queued.push_back(Chat("/cmd " + std::to_string(i)));
  queued.push_back(Chat("plain talk"));
  const int64_t start = 100 * kMs;
  ASSERT_TRUE(p.Pass(start, queued));
  ASSERT_EQ(p.sink.sent.size(), 7u);
  EXPECT_EQ(p.sink.sent[5].command.text, "/cmd 5");
  EXPECT_EQ(p.sink.sent[6].command.text, "plain talk");  // not held back behind the seventh
  EXPECT_EQ(p.pacer.deferred().size(), 1u);
  ASSERT_TRUE(p.Pass(start + 1199 * kMs, {Chat("later")}));
  EXPECT_EQ(p.sink.sent.size(), 8u);  // "later" goes; the seventh still waits
  EXPECT_EQ(p.sink.sent[7].command.text, "later");
  ASSERT_TRUE(p.Pass(start + 1200 * kMs, {Chat("/after")}));
  ASSERT_EQ(p.sink.sent.size(), 10u);
  EXPECT_EQ(p.sink.sent[8].command.text, "/cmd 6");
  EXPECT_EQ(p.sink.sent[9].command.text, "/after");
  EXPECT_EQ(p.sink.sent[8].at - p.sink.sent[0].at, 1200 * kMs);
}

// A window queues purchases 0.4 s apart on its frame clock; the session's passes come
// late by their wait, the first later than the second: on the wire they stay 0.4 s apart,
// in order, while other commands pass them.
TEST(SendPacer, OfflinePurchasesGoOutAtLeast400MsApartInOrder) {
  Pacer p;
  ASSERT_TRUE(p.Pass(115 * kMs, {Purchase(702, 12)}));
  ASSERT_TRUE(p.Pass(505 * kMs, {Purchase(704, 14), Attack(9), Purchase(706, 16)}));
  ASSERT_EQ(p.sink.sent.size(), 2u);  // the attack only
  EXPECT_EQ(p.sink.sent[1].command.kind, ClientCommand::kAttack);
  EXPECT_EQ(p.pacer.deferred().size(), 2u);
  ASSERT_TRUE(p.Pass(514 * kMs));
  EXPECT_EQ(p.sink.sent.size(), 2u);
  ASSERT_TRUE(p.Pass(515 * kMs));
  ASSERT_TRUE(p.Pass(914 * kMs));
  ASSERT_TRUE(p.Pass(916 * kMs));
  ASSERT_EQ(p.sink.sent.size(), 4u);
  const struct {
    uint32_t owner;
    int64_t at;
  } want[3] = {{702, 115 * kMs}, {704, 515 * kMs}, {706, 916 * kMs}};
  const size_t at[3] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.sink.sent[at[i]].command.a, want[i].owner) << i;
    EXPECT_EQ(p.sink.sent[at[i]].at, want[i].at) << i;
  }
  EXPECT_TRUE(p.pacer.deferred().empty());
}

TEST(SendPacer, FortyMovingEntitiesGoOutAsSixteenSixteenAndEight) {
  Pacer p;
  std::vector<ClientCommand> queued;
  for (uint32_t vid = 40; vid >= 1; --vid) queued.push_back(Sync(vid, float(vid) * 10.7f, -float(vid) * 2.9f));
  ASSERT_TRUE(p.Pass(0, queued));
  EXPECT_TRUE(p.sink.sent.empty());
  ASSERT_EQ(p.sink.syncs.size(), 3u);
  EXPECT_EQ(p.sink.syncs[0].second.size(), 16u);
  EXPECT_EQ(p.sink.syncs[1].second.size(), 16u);
  EXPECT_EQ(p.sink.syncs[2].second.size(), 8u);
  uint32_t vid = 1;
  for (const auto& [at, batch] : p.sink.syncs) {
    for (const SyncEntry& e : batch) {
      EXPECT_EQ(e.vid, vid);
      EXPECT_EQ(e.x, int32_t(float(vid) * 10.7f));  // truncated toward zero
      EXPECT_EQ(e.y, int32_t(-float(vid) * 2.9f));
      ++vid;
    }
  }
}

TEST(SendPacer, OneEntityEveryFrameAtMostEvery130MsWithItsNewestPosition) {
  Pacer p;
  for (int frame = 0; frame < 70; ++frame) ASSERT_TRUE(p.Pass(frame * 16 * kMs, {Sync(7, float(frame), 0)}));
  ASSERT_GE(p.sink.syncs.size(), 8u);
  for (size_t i = 0; i < p.sink.syncs.size(); ++i) {
    const auto& [at, batch] = p.sink.syncs[i];
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].x, int32_t(at / (16 * kMs)));  // the position reported in that very frame
    if (i > 0) {
      EXPECT_GE(at - p.sink.syncs[i - 1].first, 130 * kMs);
    }
  }
  // After a second without news the next report goes at once.
  const int64_t quiet = p.sink.syncs.back().first + 1500 * kMs;
  ASSERT_TRUE(p.Pass(quiet, {Sync(7, 99, 0)}));
  EXPECT_EQ(p.sink.syncs.back().first, quiet);
  EXPECT_EQ(p.sink.syncs.back().second[0].x, 99);
}

TEST(SendPacer, SyncPacketsCountAsOneSendEach) {
  // 148 sends leave room for one sync packet of sixteen; the rest waits.
  Pacer p;
  std::vector<ClientCommand> queued;
  for (uint32_t i = 0; i < 148; ++i) queued.push_back(Attack(i));
  for (uint32_t vid = 1; vid <= 40; ++vid) queued.push_back(Sync(vid, 1, 1));
  ASSERT_TRUE(p.Pass(0, queued));
  ASSERT_EQ(p.sink.syncs.size(), 1u);
  EXPECT_EQ(p.sink.syncs[0].second.size(), 16u);
  ASSERT_TRUE(p.Pass(1000 * kMs));
  ASSERT_EQ(p.sink.syncs.size(), 3u);
  EXPECT_EQ(p.sink.syncs[2].second.back().vid, 40u);
}

TEST(SendPacer, FailedSendIsConsumedAndStopsThePass) {
  Pacer p;
  p.sink.failAt = 2;
  std::vector<ClientCommand> queued = {Attack(0), Attack(1), Attack(2), Attack(3), Sync(5, 1, 1)};
  EXPECT_FALSE(p.Pass(0, queued));
  EXPECT_EQ(p.sink.sent.size(), 2u);
  ASSERT_EQ(p.pacer.batch().size(), 2u);  // the failed one is gone
  EXPECT_EQ(p.pacer.batch().front().a, 3u);
  EXPECT_TRUE(p.sink.syncs.empty());
}

TEST(SendPacer, RefusedAndUnknownKinds) {
  Pacer p;
  std::vector<ClientCommand> queued;
  ClientCommand refused = Chat("refuse");
  queued.push_back(refused);  // not sent, so it takes no place in the second
  ClientCommand unknown;
  unknown.kind = 73;
  queued.push_back(unknown);  // counts as a send and does nothing more
  for (uint32_t i = 0; i < 150; ++i) queued.push_back(Attack(i));
  ASSERT_TRUE(p.Pass(0, queued));
  EXPECT_EQ(p.sink.sent.size(), 149u);
  EXPECT_EQ(p.pacer.batch().size(), 1u);
}

}  // namespace

namespace {

// Floats of server positions become wire integers: truncated toward zero, saturated beyond
// 32 bits, 0 for a value that is not a number.
TEST(TruncatedInt, TruncatesSaturatesAndRefusesNotANumber) {
  struct Case {
    float value;
    int32_t wanted;
  } cases[] = {{1.9f, 1},         {-1.9f, -1},        {0.0f, 0},          {2147483520.0f, 2147483520},
               {3e9f, INT32_MAX}, {-3e9f, INT32_MIN}, {2147483648.0f, INT32_MAX}, {-2147483648.0f, INT32_MIN},
               {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN}, {std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(r6m::TruncatedInt(c.value), c.wanted) << c.value;
}

}  // namespace
