/*
 * Tests the news feed in two halves: the parser, which turns text into items, and the worker,
 * which fetches that text and its pictures over HTTP. The parser tests call NewsFeed::Parse
 * directly. The worker tests serve a temporary folder, call Start, wait until the status leaves
 * kWorking and then collect the items with Update, which hands a result over once. Textures come
 * from a fake that numbers them, so a test can compare how many were made with how many Release
 * gave back. Where retries matter, the pause between them is replaced before Start.
 */
#include "data/patcher/news_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/shell/http/http_test_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace {

using r6m::NewsFeed;
using r6m::NewsItem;

// Narrows each character to one byte, which is right for ASCII titles only; accented ones are
// compared directly as U"" text.
std::vector<std::string> Titles(const std::vector<NewsItem>& items) {
  std::vector<std::string> out;
  for (const NewsItem& i : items) out.push_back(std::string(i.title.begin(), i.title.end()));
  return out;
}

TEST(NewsParse, MarksAndLineEndsDoNotChangeTheResult) {
  const std::string plain = "fecha: 3/12/2024\ntitulo: Uno\nbody line\n---\ntitulo: Dos\n";
  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The four texts are the plain one and the one with CRLF line ends, each with and without a
  // UTF-8 byte order mark.
  for (const std::string& text : {plain, "\xEF\xBB\xBF" + plain, crlf, "\xEF\xBB\xBF" + crlf}) {
    std::vector<NewsItem> items = NewsFeed::Parse(text);
    ASSERT_EQ(Titles(items), (std::vector<std::string>{"Uno", "Dos"}));
    // Dates are written day/month/year and kept as year * 10000 + month * 100 + day, so comparing
    // the numbers compares the dates.
    EXPECT_EQ(items[0].date, 20241203);
    EXPECT_EQ(items[0].dateText, U"3/12/2024");
    ASSERT_EQ(items[0].body.size(), 1u);
    EXPECT_EQ(items[0].body[0], U"body line");
  }
}

TEST(NewsParse, KeysFoldAndKindsMap) {
  struct Case {
    std::string header;
    int kind;
  };
  // Keys and values match without regard to case or accents. A type that is not one of the first
  // three, or no type at all, gives kind 3.
  const Case cases[] = {
      {"Tipo: Actualizaci\xC3\xB3n", 0}, {"TIPO: evento", 1}, {"tipo: Mantenimiento", 2},
      {"tipo: aviso", 3},                {"T\xC3\xADtulo: x", 3},
  };
  for (const Case& c : cases) {
    std::vector<NewsItem> items = NewsFeed::Parse(c.header + "\ntitulo: T\n");
    ASSERT_EQ(items.size(), 1u) << c.header;
    EXPECT_EQ(items[0].kind, c.kind) << c.header;
  }
  // The key is folded, here even with an accented capital, but the value keeps its accents and
  // loses just the blanks around it.
  std::vector<NewsItem> items = NewsFeed::Parse("T\xC3\x8DTULO:  Mi t\xC3\xADtulo \n");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].title, U"Mi t\u00edtulo");
}

TEST(NewsParse, HeaderCommentsBodyAndDropping) {
  // The blank line ends the header; after it a line with a colon, a # or even a known key is body
  // text. Blank lines at the end of the body are dropped, and so are blocks without a title.
  std::vector<NewsItem> items = NewsFeed::Parse(
      "# note\n"
      "titulo: A\n"
      "fecha: mañana\n"
      "imagen: news/a.png\n"
      "enlace: https://example.invalid/a\n"
      "\n"
      "first: line with a colon\n"
      "# kept\n"
      "titulo: also body\n"
      "\n"
      "\n"
      "---\n"
      "body without a title\n"
      "---\n"
      "titulo: Only title\n"
      "enlace: javascript:alert(1)\n"
      "---\n"
      "---\n");
  ASSERT_EQ(Titles(items), (std::vector<std::string>{"A", "Only title"}));
  const NewsItem& a = items[0];
  // A date that cannot be read gives 0, but its text is kept for display.
  EXPECT_EQ(a.date, 0);
  EXPECT_EQ(a.dateText, U"ma\u00f1ana");
  EXPECT_EQ(a.image, "news/a.png");
  EXPECT_EQ(a.link, "https://example.invalid/a");
  EXPECT_EQ(a.body, (std::vector<std::u32string>{U"first: line with a colon", U"# kept", U"titulo: also body"}));
  EXPECT_TRUE(items[1].body.empty());
  EXPECT_EQ(items[1].link, "") << "only web links are kept";
}

// Only what the desktop's opener takes as a web address is kept as a link; bytes that
// are no letters do not vanish from the scheme before the check.
TEST(NewsParse, LinksAreWebAddressesAsWritten) {
  struct Case {
    std::string link;
    bool kept;
  };
  const Case cases[] = {
      {"https://example.invalid/a", true},
      {"HTTP://example.invalid", true},
      {"http\x80://example.invalid/a", false},
      {"ht\xC2\xA0tp://example.invalid/a", false},
      {"http\x01://example.invalid/a", false},
      {"https:///etc/passwd", false},
      {"https://", false},
      {"file:///etc/passwd", false},
  };
  for (const Case& c : cases) {
    std::vector<NewsItem> items = NewsFeed::Parse("titulo: T\nenlace: " + c.link + "\n");
    ASSERT_EQ(items.size(), 1u) << c.link;
    EXPECT_EQ(items[0].link, c.kept ? c.link : std::string()) << c.link;
  }
}

TEST(NewsParse, NewestFirstStableAndUndatedLast) {
  // Items of the same day keep their order in the file. An undated item has date 0 and so sorts
  // last, although it is written first here.
  std::vector<NewsItem> items = NewsFeed::Parse(
      "titulo: undated\n---\n"
      "fecha: 1/1/2024\ntitulo: first of day\n---\n"
      "fecha: 5/3/2025\ntitulo: newest\n---\n"
      "fecha: 1/1/2024\ntitulo: second of day\n");
  EXPECT_EQ(Titles(items), (std::vector<std::string>{"newest", "first of day", "second of day", "undated"}));
}

// A year from the feed that overflows the sort key leaves the item undated.
TEST(NewsParse, DateKeyThatDoesNotFitIsNoDate) {
  struct Case {
    const char* fecha;
    int32_t date;
  };
  // 214748 * 10000 + 12 * 100 + 31 = 2147481231 still fits in 32 bits, whose largest value is
  // 2147483647; a year of 214749 would not.
  const Case cases[] = {
      {"1/1/2147483647", 0}, {"1/1/-2147483647", 0}, {"31/12/214748", 2147481231}, {"2/3/2024", 20240302}};
  for (const Case& c : cases) {
    std::vector<NewsItem> items = NewsFeed::Parse(std::string("fecha: ") + c.fecha + "\ntitulo: T\n");
    ASSERT_EQ(items.size(), 1u) << c.fecha;
    EXPECT_EQ(items[0].date, c.date) << c.fecha;
  }
}

// Textures made and freed on the "main thread", numbered from 1.
struct FakeGpu {
  std::vector<uint16_t> made, freed;
  std::vector<std::string> names;  // of every picture offered
  // The callbacks hold a pointer to this object, so it has to outlive the feed that uses them.
  r6m::NewsTextures Textures() {
    return {[this](const std::string& name, const std::vector<uint8_t>& bytes, int* w,
                   int* h) -> uint16_t {
              names.push_back(name);
              // A first byte of P stands for a picture that decodes, so tests can write pictures
              // as short strings. 0xFFFF means no texture.
              if (bytes.empty() || bytes[0] != 'P') return 0xFFFF;  // not a picture
              *w = 200;
              *h = 100;
              made.push_back(static_cast<uint16_t>(made.size() + 1));
              return made.back();
            },
            [this](uint16_t t) { freed.push_back(t); }};
  }
};

class NewsWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "news");
    ASSERT_TRUE(server.ok());
  }
  // The status leaves kWorking both on success and on giving up, so callers check afterwards which
  // one it was.
  bool WaitStatus(NewsFeed& feed) {
    return r6test::WaitUntil([&] { return feed.status.load() != NewsFeed::kWorking; });
  }
  // Declared before the server, which needs its path.
  r6test::TempDir root;
  r6test::HttpTestServer server{root.path()};
  FakeGpu gpu;
};

TEST_F(NewsWorker, PicturesOfTheFourNewestItemsReachTheirItems) {
  std::string text;
  // Items 1 and 2 share a picture, to show that it is fetched once but given a texture for each.
  const char* pictures[] = {"news/1.png", "news/2.png", "news/2.png", "news/4.png", "news/5.png"};
  for (int i = 0; i < 5; ++i) {
    // The days run from 10 down to 6, so the items are already newest first and item i ends up at
    // index i.
    text += "fecha: " + std::to_string(10 - i) + "/1/2024\ntitulo: item" + std::to_string(i) + "\nimagen: " +
            pictures[i] + "\n---\n";
    ASSERT_TRUE(r6test::WriteWholeFile(root / pictures[i], "P" + std::to_string(i)));
  }
  text += "fecha: 1/1/2000\ntitulo: old\nimagen: ../secret.png\n---\nfecha: 1/1/1999\ntitulo: x\nimagen: http://elsewhere/a.png\n";
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/news.txt", text));
  // Replaces what the loop wrote: the file is still fetched, but its first byte is no P and it
  // gets no texture.
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/4.png", "not a picture"));

  NewsFeed feed(gpu.Textures());
  feed.Start(server.Url());
  ASSERT_TRUE(WaitStatus(feed));
  EXPECT_EQ(feed.status.load(), NewsFeed::kDone);
  std::vector<NewsItem> items;
  EXPECT_TRUE(feed.Update(items));
  ASSERT_EQ(items.size(), 7u);
  r6test::ServerStats s = server.Stats();
  EXPECT_EQ(s.count["news/1.png"], 1);
  EXPECT_EQ(s.count["news/2.png"], 1);
  EXPECT_EQ(s.count["news/4.png"], 1);
  EXPECT_EQ(s.count["news/5.png"], 0) << "only the four newest items";
  // The news text and three different pictures; the shared one counts once, and the paths of the
  // two oldest items are not requested.
  EXPECT_EQ(s.total, 4);
  EXPECT_NE(items[0].picture.texture, 0xFFFF);
  EXPECT_FLOAT_EQ(items[0].picture.aspect, 2.0f);
  EXPECT_NE(items[1].picture.texture, 0xFFFF);
  EXPECT_NE(items[2].picture.texture, 0xFFFF);
  EXPECT_NE(items[1].picture.texture, items[2].picture.texture) << "each item owns its texture";
  EXPECT_EQ(items[3].picture.texture, 0xFFFF) << "a picture that does not decode";
  // Its name goes with it, for the log line of a refusal.
  EXPECT_EQ(std::count(gpu.names.begin(), gpu.names.end(), "news/4.png"), 1);
  // The result was handed over by the first call, so there is nothing new.
  EXPECT_FALSE(feed.Update(items));

  feed.Release(items);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(gpu.freed.size(), gpu.made.size());
}

// A feed naming one picture in many items gets copies for the newest items
// only, not a texture per item.
TEST_F(NewsWorker, OnePictureInManyItemsGivesTexturesToTheNewestOnly) {
  std::string text;
  // Without dates the items keep their file order, so the first four count as the newest.
  for (int i = 0; i < 50; ++i) text += "titulo: item" + std::to_string(i) + "\nimagen: news/1.png\n---\n";
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/news.txt", text));
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/1.png", "P1"));
  NewsFeed feed(gpu.Textures());
  feed.Start(server.Url());
  ASSERT_TRUE(WaitStatus(feed));
  std::vector<NewsItem> items;
  EXPECT_TRUE(feed.Update(items));
  ASSERT_EQ(items.size(), 50u);
  EXPECT_EQ(gpu.made.size(), 4u);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].picture.texture != 0xFFFF, i < 4) << i;
  feed.Release(items);
  EXPECT_EQ(gpu.freed.size(), gpu.made.size());
}

// Six tries with pauses of 20 × 100 ms between them, then the feed gives up;
// the pause is injected so the test does not wait.
TEST_F(NewsWorker, RetriesSixTimesWithTwoSecondPausesThenGivesUp) {
  NewsFeed feed(gpu.Textures());
  std::mutex lock;
  std::vector<int> sleeps;
  // Set before Start, because the worker calls it from its own thread; for the same reason the
  // list is guarded by a lock.
  feed.sleep = [&](int ms) {
    std::lock_guard<std::mutex> guard(lock);
    sleeps.push_back(ms);
  };
  feed.Start(server.Url());
  ASSERT_TRUE(WaitStatus(feed));
  EXPECT_EQ(feed.status.load(), NewsFeed::kGaveUp);
  EXPECT_EQ(server.Stats().count["news/news.txt"], 6);
  // Six tries have five pauses between them, each of 20 steps of 100 ms; there is no pause after
  // the last try.
  EXPECT_EQ(sleeps, std::vector<int>(5 * 20, 100));
  std::vector<NewsItem> items;
  EXPECT_FALSE(feed.Update(items));
}

TEST_F(NewsWorker, StopDuringThePauseEndsAtTheNextStepWithStatusWorking) {
  NewsFeed feed(gpu.Textures());
  std::atomic<int> steps{0};
  feed.sleep = [&](int) {
    ++steps;
    // The real wait keeps the worker inside the pause long enough for Stop to arrive there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  feed.Start(server.Url());
  ASSERT_TRUE(r6test::WaitUntil([&] { return steps.load() >= 3; }));
  int before = steps.load();
  feed.Stop();
  // One more step may begin between reading the counter and the stop being noticed.
  EXPECT_LE(steps.load(), before + 1);
  EXPECT_EQ(server.Stats().count["news/news.txt"], 1) << "the fetch after the pause sees the stop";
  // A stopped run neither finished nor gave up, so its status does not change.
  EXPECT_EQ(feed.status.load(), NewsFeed::kWorking);
}

TEST_F(NewsWorker, RestartDiscardsTheEarlierRunsResults) {
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/news.txt", "titulo: first\n"));
  NewsFeed feed(gpu.Textures());
  feed.Start(server.Url());
  ASSERT_TRUE(WaitStatus(feed));
  // The first run has finished, but its items were not collected, so they are still waiting when
  // the second Start comes.
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/news.txt", "titulo: second\n"));
  feed.Start(server.Url());
  // This wait relies on Start setting the status back to kWorking; otherwise it would end at once
  // on the first run's result.
  ASSERT_TRUE(WaitStatus(feed));
  std::vector<NewsItem> items;
  EXPECT_TRUE(feed.Update(items));
  EXPECT_EQ(Titles(items), std::vector<std::string>{"second"});
}

TEST_F(NewsWorker, OversizedNewsFileNeverArrives) {
  // A file of exactly the limit is already too large, so content has to stay below it. The empty
  // pause lets the retries run through at once.
  ASSERT_TRUE(r6test::WriteWholeFile(root / "news/news.txt", std::string(NewsFeed::kFetchLimit, 'x')));
  NewsFeed feed(gpu.Textures());
  feed.sleep = [](int) {};
  feed.Start(server.Url());
  ASSERT_TRUE(WaitStatus(feed));
  EXPECT_EQ(feed.status.load(), NewsFeed::kGaveUp);
}

}  // namespace
