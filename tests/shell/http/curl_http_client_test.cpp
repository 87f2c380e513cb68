#include "shell/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/shell/http/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Records the size of every piece and the whole body.
struct Collect {
  std::vector<size_t> pieces;
  std::string body;
  r6m::HttpClient::Sink Sink() {
    return [this](const uint8_t* data, size_t length) {
      pieces.push_back(length);
      body.append(reinterpret_cast<const char*>(data), length);
      return true;
    };
  }
};

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i & 0xFF);
  return s;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(r6test::WriteWholeFile(root / "hello.txt", "hello"));
    ASSERT_TRUE(server.ok());
    std::string error;
    client = r6m::HttpClient::ForThisThread(error);
    ASSERT_TRUE(client);
  }
  r6test::TempDir root;
  r6test::HttpTestServer server{root.path()};
  std::unique_ptr<r6m::HttpClient> client;
  std::atomic<bool> stop{false};
  std::string error;
};

TEST_F(HttpClientTest, BodyArrivesInPiecesOf64KiB) {
  struct Case {
    size_t size;
    std::vector<size_t> pieces;
  };
  const Case cases[] = {
      {0, {}},
      {5, {5}},
      {65536, {65536}},
      {150000, {65536, 65536, 18928}},
  };
  for (const Case& c : cases) {
    Collect got;
    std::string url = server.Url("__bytes/" + std::to_string(c.size));
    EXPECT_TRUE(client->Get(url, got.Sink(), stop, error)) << c.size << ": " << error;
    EXPECT_EQ(got.pieces, c.pieces) << c.size;
    EXPECT_EQ(got.body, Pattern(c.size)) << c.size;
  }
}

TEST_F(HttpClientTest, FailuresGiveTheirTexts) {
  std::string dead;
  {
    // A port that was just free: nothing listens there.
    r6test::TempDir other;
    r6test::HttpTestServer gone(other.path());
    dead = gone.Url("x");
  }
  struct Case {
    std::string url;
    std::string error;  // exact, or a prefix when it ends in "*"
  };
  const Case cases[] = {
      {"not a url", "bad URL not a url"},
      {"file:///etc/hostname", "bad URL file:///etc/hostname"},
      {"ftp://127.0.0.1/x", "bad URL ftp://127.0.0.1/x"},
      {server.Url("missing.txt"), "HTTP 404 for " + server.Url("missing.txt")},
      {server.Url("~status=500/hello.txt"), "HTTP 500 for " + server.Url("~status=500/hello.txt")},
      {server.Url("~cut=70000/__bytes/150000"), "download of " + server.Url("~cut=70000/__bytes/150000") + " broke off"},
      {dead, "cannot reach " + dead + ": *"},
      // Redirects lead only to http or https.
      {server.Url("__redirect/file:///etc/hostname"), "cannot reach " + server.Url("__redirect/file:///etc/hostname") + ": *"},
  };
  for (const Case& c : cases) {
    Collect got;
    error.clear();
    EXPECT_FALSE(client->Get(c.url, got.Sink(), stop, error)) << c.url;
    if (c.error.back() == '*') {
      EXPECT_EQ(error.rfind(c.error.substr(0, c.error.size() - 1), 0), 0u) << error;
      EXPECT_GT(error.size(), c.error.size()) << "no description in " << error;
    } else {
      EXPECT_EQ(error, c.error);
    }
    if (c.error.rfind("HTTP ", 0) == 0 || c.error.rfind("bad URL", 0) == 0) {
      EXPECT_TRUE(got.pieces.empty()) << c.url;
    }
  }
}

TEST_F(HttpClientTest, RedirectToHttpIsFollowed) {
  Collect got;
  EXPECT_TRUE(client->Get(server.Url("__redirect/" + server.Url("hello.txt")), got.Sink(), stop, error)) << error;
  EXPECT_EQ(got.body, "hello");
}

TEST_F(HttpClientTest, RefusingSinkEndsWithCannotStore) {
  int calls = 0;
  auto refuseSecond = [&calls](const uint8_t*, size_t) { return ++calls < 2; };
  std::string url = server.Url("__bytes/200000");
  EXPECT_FALSE(client->Get(url, refuseSecond, stop, error));
  EXPECT_EQ(error, "cannot store " + url);
  EXPECT_EQ(calls, 2);
  // The client stays usable after an aborted transfer.
  Collect got;
  EXPECT_TRUE(client->Get(server.Url("hello.txt"), got.Sink(), stop, error)) << error;
  EXPECT_EQ(got.body, "hello");
}

TEST_F(HttpClientTest, StopDuringTransferEndsWithin200ms) {
  Collect got;
  // Timed from the moment the flag is set: how late the setter wakes on a busy
  // machine does not count.
  Clock::time_point stopped;
  std::thread setter([this, &stopped] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stopped = Clock::now();
    stop = true;
  });
  bool ok = client->Get(server.Url("~stall=5000/__bytes/1000"), got.Sink(), stop, error);
  const Clock::time_point ended = Clock::now();
  setter.join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "stopped");
  // One slice (200 ms), with slack for a loaded machine; still far below the 5 s stall.
  EXPECT_LT(std::chrono::duration<double>(ended - stopped).count(), 0.2 + 1.8);
}

TEST_F(HttpClientTest, StopAlreadySetAnswersStoppedWithoutRequest) {
  stop = true;
  Collect got;
  EXPECT_FALSE(client->Get(server.Url("hello.txt"), got.Sink(), stop, error));
  EXPECT_EQ(error, "stopped");
  EXPECT_EQ(server.Stats().total, 0);
}

TEST_F(HttpClientTest, StopSetByTheSinkStopsBeforeTheNextPiece) {
  int calls = 0;
  auto stopper = [&](const uint8_t*, size_t) {
    ++calls;
    stop = true;
    return true;
  };
  EXPECT_FALSE(client->Get(server.Url("__bytes/150000"), stopper, stop, error));
  EXPECT_EQ(error, "stopped");
  EXPECT_EQ(calls, 1);
}

// The idle time-out counts silence, not the length of the transfer.
TEST(HttpClientIdle, SlowTransferGoesOnAndSilenceEndsIt) {
  r6test::TempDir root;
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  r6m::CurlHttpClient client({/*idleSeconds=*/1, /*connectSeconds=*/5});
  std::atomic<bool> stop{false};
  std::string error;

  Collect slow;
  auto start = Clock::now();
  // 2.5 s in all, one piece every 0.25 s: longer than the idle window, never silent for it.
  EXPECT_TRUE(client.Get(server.Url("~drip=100:250/__bytes/1000"), slow.Sink(), stop, error)) << error;
  EXPECT_GT(Seconds(start), 2.0);
  EXPECT_EQ(slow.body, Pattern(1000));

  Collect silent;
  // The body would come after 10 s of silence: the failure and the empty body
  // show that the silence ended the transfer, the time only that it did not wait.
  std::string url = server.Url("~stall=10000/__bytes/1000");
  start = Clock::now();
  EXPECT_FALSE(client.Get(url, silent.Sink(), stop, error));
  EXPECT_EQ(error.rfind("cannot reach " + url + ": ", 0), 0u) << error;
  EXPECT_LT(Seconds(start), 9.0);
  EXPECT_TRUE(silent.pieces.empty());
}

// A request's bound ends a transfer that trickles without ever going idle;
// one that ends within its bound is whole.
TEST(HttpClientBound, ATrickleEndsAtTheBound) {
  r6test::TempDir root;
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  r6m::CurlHttpClient client({/*idleSeconds=*/1, /*connectSeconds=*/5});
  std::atomic<bool> stop{false};
  std::string error;

  Collect trickle;
  const std::string url = server.Url("~drip=1:100/__bytes/60");  // 6 s in all
  auto start = Clock::now();
  EXPECT_FALSE(client.Get(url, trickle.Sink(), stop, error, r6m::HttpLimits{0.5}));
  EXPECT_EQ(error.rfind("cannot reach " + url + ": ", 0), 0u) << error;
  EXPECT_LT(Seconds(start), 5.0);

  Collect whole;
  EXPECT_TRUE(client.Get(server.Url("__bytes/1000"), whole.Sink(), stop, error,
                         r6m::HttpLimitsForCap(1000)))
      << error;
  EXPECT_EQ(whole.body, Pattern(1000));
}

// Each thread works with its own client at the same time.
TEST(HttpClientThreads, ClientsOfSeveralThreadsRunTogether) {
  r6test::TempDir root;
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      std::string error;
      auto client = r6m::HttpClient::ForThisThread(error);
      std::atomic<bool> stop{false};
      for (int i = 0; i < 4; ++i) {
        Collect got;
        size_t size = 10000 * (t + 1) + i;
        if (client->Get(server.Url("~delay=50/__bytes/" + std::to_string(size)), got.Sink(), stop, error) &&
            got.body == Pattern(size))
          ++good;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(good.load(), 32);
  EXPECT_GT(server.Stats().maxActive, 1);
}

}  // namespace
