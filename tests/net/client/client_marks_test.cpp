// The client's guild marks against a scripted mark server: the download after the first
// entry into the game, uploads on their thread with the download that follows a mark,
// the marks kept when a download fails, and Stop ending a download a server drags out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "base/log.h"
#include "tests/net/client/client_rig.h"
#include "tests/net/support/mark_server.h"
#include "tests/support/wait_until.h"

namespace {

using r6m::NetworkClient;
using r6test::ClientRig;
using r6test::InGame;
using r6test::MarkServe;
using r6test::MarkServerLog;
using r6test::ScriptServer;
using r6test::ServerLink;
using Clock = std::chrono::steady_clock;
using Marks = std::map<uint32_t, r6net::GuildMark>;
using Snapshot = NetworkClient::Snapshot;

bool Logged(const std::string& line) {
  const auto lines = r6m::RecentLog();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(line) != std::string::npos; });
}

bool WaitLogged(const std::string& line) {
  return r6test::WaitUntil([&] { return Logged(line); });
}

// Guilds 1 to `count` with the cells 0 to count - 1 of image 0.
MarkServe Serving(int count) {
  MarkServe serve;
  std::vector<int> cells;
  for (int i = 0; i < count; ++i) {
    serve.index.push_back({uint16_t(i + 1), uint16_t(i)});
    cells.push_back(i);
  }
  serve.images[0] = r6test::MarkImageWith(cells, 0);
  return serve;
}

class ClientMarks : public ::testing::Test {
 protected:
  // Enters the game with the mark server at `markPort` and waits for the generation `generation`.
  void EnterWith(uint16_t markPort) {
    game = std::make_unique<InGame>(rig);
    auto config = rig.Config(game->authPort(), game->gamePort());
    config.mark_port = markPort;
    rig.Start(config);
    ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  }
  bool WaitGeneration(int generation) {
    return rig.WaitFor([generation](const Snapshot& s) { return s.marksGeneration == generation; });
  }
  static void ExpectServerFine(ScriptServer& server) {
    const auto failures = server.Finish();
    EXPECT_TRUE(failures.empty()) << failures.front();
  }

  ClientRig rig;
  std::unique_ptr<InGame> game;
  std::shared_ptr<MarkServerLog> log = std::make_shared<MarkServerLog>();
};

TEST_F(ClientMarks, EnteringTheGameDownloadsTheMarksOnce) {
  ScriptServer marks(*rig.gen, r6test::MarkDownloadScript(Serving(37), log));
  EnterWith(marks.port());
  ASSERT_TRUE(WaitGeneration(1));
  EXPECT_TRUE(WaitLogged("guild marks: 37"));
  Marks read{{999, {}}};
  rig.client.ReadMarks(read);
  ASSERT_EQ(read.size(), 37u);
  EXPECT_EQ(read.begin()->first, 1u);
  ExpectServerFine(marks);
  rig.client.ReadMarks(rig.client.marks);  // reading into the marks themselves keeps them
  rig.client.ReadMarks(read);
  EXPECT_EQ(read.size(), 37u);

  // An empty index list is a download too.
  rig.client.Stop();
  ScriptServer empty(*rig.gen, r6test::MarkDownloadScript(MarkServe{}, log));
  EnterWith(empty.port());
  ASSERT_TRUE(WaitGeneration(2));
  rig.client.ReadMarks(read);
  EXPECT_TRUE(read.empty());
  ExpectServerFine(empty);
}

TEST_F(ClientMarks, FailedDownloadKeepsTheMarksAndTheirGeneration) {
  ScriptServer marks(*rig.gen, r6test::MarkDownloadScript(Serving(5), log));
  EnterWith(marks.port());
  ASSERT_TRUE(WaitGeneration(1));
  ExpectServerFine(marks);
  rig.client.Stop();

  ScriptServer closing(*rig.gen, [](ServerLink& link) {
    r6test::PlayState state;
    if (r6test::MarkLogin(link, r6test::Play{}, state))
      r6test::SendPhase(link, r6test::Play{}, link.profile.Const("PHASE_CLOSE"), state);
    link.WaitClosed();
  });
  EnterWith(closing.port());
  EXPECT_TRUE(WaitLogged("guild marks: mark server closed the connection"));
  ExpectServerFine(closing);
  rig.client.Read(rig.snap);
  EXPECT_EQ(rig.snap.marksGeneration, 1);
  Marks read;
  rig.client.ReadMarks(read);
  EXPECT_EQ(read.size(), 5u);
}

TEST_F(ClientMarks, StopEndsADownloadAServerDragsOutAndKeepsTheMarks) {
  ScriptServer marks(*rig.gen, r6test::MarkDownloadScript(Serving(5), log));
  EnterWith(marks.port());
  ASSERT_TRUE(WaitGeneration(1));
  rig.client.Stop();

  MarkServe trickle;
  trickle.trickleEveryMs = 200;
  auto trickleLog = std::make_shared<MarkServerLog>();
  ScriptServer dragging(*rig.gen, r6test::MarkDownloadScript(trickle, trickleLog));
  EnterWith(dragging.port());
  r6test::WaitUntil([&] { return trickleLog->Pings() >= 3; });
  ASSERT_GE(trickleLog->Pings(), 3);
  const auto start = Clock::now();
  rig.client.Stop();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_LT(took, 500) << "Stop took " << took << " ms";
  std::printf("Stop during a trickled download took %lld ms\n", static_cast<long long>(took));
  EXPECT_TRUE(Logged("guild marks: stopped"));
  ExpectServerFine(dragging);
  rig.client.Read(rig.snap);
  EXPECT_EQ(rig.snap.marksGeneration, 1);
  Marks read;
  rig.client.ReadMarks(read);
  EXPECT_EQ(read.size(), 5u);
}

TEST_F(ClientMarks, MarkUploadIsFollowedByADownloadAndASecondUploadWaitsForBoth) {
  // Connections in order: the first download, the first upload and its download, the
  // second upload and its download.
  const MarkServe serve = Serving(3);
  auto download = r6test::MarkDownloadScript(serve, log);
  auto upload = r6test::MarkUploadScript({}, "HEADER_CG_MARK_UPLOAD", log);
  ScriptServer marks(*rig.gen, [&](ServerLink& link) { (link.index % 2 == 0 ? download : upload)(link); }, 5);
  EnterWith(marks.port());
  ASSERT_TRUE(WaitGeneration(1));

  const std::vector<uint8_t> first(768, 1), second(768, 2);
  rig.client.UploadGuildImage(7, false, first);
  // The first upload waits 1.5 s for the server after its packet, then downloads: the
  // second call comes back only after both.
  rig.client.UploadGuildImage(7, false, second);
  rig.client.Read(rig.snap);
  EXPECT_EQ(rig.snap.marksGeneration, 2);
  EXPECT_EQ(rig.client.uploadResult.load(), 1);
  ASSERT_TRUE(WaitGeneration(3));
  EXPECT_EQ(rig.client.uploadResult.exchange(0), 1);
  EXPECT_TRUE(Logged("guild mark upload: done"));
  ExpectServerFine(marks);
  const auto uploads = log->Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(uploads[0].begin() + 5, uploads[0].end()), first);
  EXPECT_EQ(std::vector<uint8_t>(uploads[1].begin() + 5, uploads[1].end()), second);
}

TEST_F(ClientMarks, SymbolUploadDownloadsNothingAndAFailureIsReported) {
  auto symbol = r6test::MarkUploadScript({}, "HEADER_CG_GUILD_SYMBOL_UPLOAD", log, true);
  auto download = r6test::MarkDownloadScript(Serving(2), log);
  ScriptServer marks(*rig.gen, [&](ServerLink& link) { (link.index == 0 ? download : symbol)(link); }, 2);
  EnterWith(marks.port());
  ASSERT_TRUE(WaitGeneration(1));
  rig.client.UploadGuildImage(7, true, {1, 2, 3});
  ASSERT_TRUE(rig.WaitFor([&](const Snapshot&) { return rig.client.uploadResult.load() != 0; }));
  EXPECT_EQ(rig.client.uploadResult.exchange(0), 1);
  EXPECT_TRUE(WaitLogged("guild symbol upload: done"));
  ExpectServerFine(marks);
  EXPECT_EQ(marks.accepted(), 2);

  // A mark of the wrong size fails without a connection.
  rig.client.UploadGuildImage(7, false, std::vector<uint8_t>(767, 1));
  ASSERT_TRUE(rig.WaitFor([&](const Snapshot&) { return rig.client.uploadResult.load() != 0; }));
  EXPECT_EQ(rig.client.uploadResult.exchange(0), -1);
  EXPECT_TRUE(WaitLogged("guild mark upload: no mark to upload, or the profile lacks HEADER_CG_MARK_UPLOAD"));
  rig.client.Read(rig.snap);
  EXPECT_EQ(rig.snap.marksGeneration, 1);
}

}  // namespace
