// The problem report: the wrap against an independent Python model, the
// drawn panel's height and send button, the presses with their refusals and
// pause, and the pieces a loopback HTTP server receives, joined by Python;
// reports sent while another hangs on the network, joined at shutdown, and
// a trickling answer ended at its bound.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/screens/loading_screen.h"
#include "base/http_client.h"
#include "base/log.h"
#include "data/patcher/problem_report.h"
#include "features/progression/report.h"
#include "tests/app/hud/window_rig.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/kit/text_codec.h"

namespace report_test {

using r6app::ReportState;
using r6app::ReportView;

// The Python script works in two modes: wrap models the line breaking, and decode joins the pieces
// the server received.
const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/report_oracle.py";

// Keeps empty parts, so n separators always give n + 1 parts: "a,,b" split by a comma gives a, an
// empty part and b, and an empty string gives one empty part.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(by, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Escapes line breaks, quotes and backslashes and passes other bytes through, which is enough for
// the texts below; a text with another control character would need its own escape.
std::string Json(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += std::string("\\") + c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// All cases go to Python as one JSON array in one run. The answers come back with 0x1E between
// cases and 0x1F between the lines of a case.
TEST(ReportWrap, MatchesThePythonModel) {
  const struct {
    std::string text;
    bool editing;
    int width;
  } cases[] = {
      {"", true, 10},
      {"", false, 10},
      {"hola que tal", false, 20},
      {"hola que tal", false, 8},
      {"una palabralarguisimaquenocabe y mas", true, 10},
      {"dos\n\nsaltos", false, 10},
      {"espacios   seguidos  ", true, 9},
      {"\n", true, 5},
      {"abcdefghij", false, 1},
      {"linea uno\nlinea dos que sigue y sigue hasta cortarse", true, 12},
  };
  std::string input = "[";
  for (const auto& c : cases) {
    // The input starts as a lone bracket, so a size over 1 means an object is already there and
    // needs a comma.
    if (input.size() > 1) input += ",";
    input += "{\"text\":" + Json(c.text) + ",\"editing\":" + (c.editing ? "true" : "false") +
             ",\"width\":" + std::to_string(c.width) + "}";
  }
  input += "]";
  const r6test::ProcessResult oracle = r6test::RunPython(kOracle, {"wrap"}, input);
  ASSERT_EQ(oracle.exitCode, 0);
  const std::vector<std::string> expected = Split(oracle.out, '\x1e');
  // Has to stop the test on a mismatch, since the loop below indexes expected by case.
  ASSERT_EQ(expected.size(), std::size(cases));
  // Each character is one unit wide, so a case's width is simply its number of characters.
  auto mono = [](const std::u32string& s) { return float(s.size()); };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    std::string got;
    for (const std::u32string& line :
         r6app::ReportLines(r6m::DecodeUtf8(cases[i].text), cases[i].editing,
                            float(cases[i].width), mono)) {
      got += r6m::EncodeUtf8(line) + "\x1f";
    }
    // Drops the separator after the last line. This relies on ReportLines giving at least one line
    // even for an empty text, as popping from an empty string is undefined.
    got.pop_back();
    EXPECT_EQ(got, expected[i]);
  }
}

class ReportWindow : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddKitArt(files);
    r6gfx::setViewMode(2, r6gfx::ViewMode::Sequential);
    Create(402);
  }
  // Draws into fresh buttons, so the returned boxes come from this frame alone.
  r6app::ReportButtons Draw(const ReportView& v, float w = 800, float h = 402) {
    r6app::ReportButtons b;
    r6app::DrawReport(hud, 2, shaders, w, h, v, b, 0);
    texts = r6test::TextsOf(r6test::Recording::EndFrame(), hud, shaders, 2);
    return b;
  }
  // The first run with exactly this text, or null. The pointer leads into texts and ends with the
  // next Draw.
  const r6test::TextRun* Shown(const std::u32string& text) const {
    for (const r6test::TextRun& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }
  // The chat log's texts in their stored order; back() is the notice added last.
  std::vector<std::u32string> Notices() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }
  std::vector<r6test::TextRun> texts;
  r6m::HudState hudState;
};

TEST_F(ReportWindow, HeightCounterCaretAndSend) {
  ReportView v;
  v.open = true;
  // The screen is 402 high: one unit a pixel.
  const struct {
    // A free height of 0 draws the full 300 and not the smallest panel. 250 gives 242, eight less;
    // 100 is held at 170, and 900 at 300.
    float freeHeight, height;
  } heights[] = {{0, 300}, {250, 242}, {100, 170}, {900, 300}};
  for (const auto& c : heights) {
    v.freeHeight = c.freeHeight;
    EXPECT_FLOAT_EQ(Draw(v).panel.h, c.height) << c.freeHeight;
  }
  // Back to the full height of 300, which the count of visible lines below relies on.
  v.freeHeight = 0;

  v.editing = true;
  Draw(v);
  EXPECT_TRUE(Shown(U"|")) << "a lone caret instead of the hint";
  EXPECT_TRUE(Shown(U"0/600"));

  // A kind is chosen first, so that the button's colour depends on the text's length alone.
  v.kind = 3;
  v.text = U"123456789";
  Draw(v);
  ASSERT_TRUE(Shown(U"Enviar"));
  EXPECT_EQ(Shown(U"Enviar")->colour, 0x8A7A5Au) << "nine characters: dimmed";
  v.text += U"0";
  Draw(v);
  EXPECT_EQ(Shown(U"Enviar")->colour, 0xFFF1D6u) << "ten: lit";
  EXPECT_TRUE(Shown(U"10/600"));

  // Many short lines: only the last v = floor((300 - 174) / 17) = 7 show.
  v.text.clear();
  // Twelve breaks make 13 lines, l0 to l11 and an empty one for the caret. The last 7 are l6 to
  // l11 and the caret's line, so l5 is the first one out of view.
  for (int i = 0; i < 12; ++i) v.text += U"l" + r6m::DecimalText(i) + U"\n";
  Draw(v);
  EXPECT_FALSE(Shown(U"l5"));
  EXPECT_TRUE(Shown(U"l6"));
  EXPECT_TRUE(Shown(U"|")) << "the caret line stays in view";
}

TEST_F(ReportWindow, PressesRefusalsAndThePause) {
  ReportState r;
  const r6m::WindowContext c = Context();
  r6m::Typing typing(hudState);
  r6app::StartProblemReport(r, c, 100);
  ASSERT_TRUE(r.view.open);
  Draw(r.view);
  // A press is matched against the drawn boxes, so they must come from a real draw before the
  // first press.
  r.buttons = Draw(r.view);
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.textBox, {}));
  EXPECT_TRUE(hudState.typing.open);
  EXPECT_TRUE(r6m::HasPurpose(hudState.typing, "report"));

  // Both the kind and the text are still lacking; the kind is asked for first.
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.send, {}));
  EXPECT_EQ(Notices().back(), U"Elige primero qué tipo de problema es.");
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.kinds[2], {}));
  EXPECT_EQ(r.view.kind, 2);
  // Five characters, under the ten that sending needs.
  r.view.text = U"corto";
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.send, {}));
  EXPECT_EQ(Notices().back(), U"Cuéntanos un poco más del problema.");
  EXPECT_TRUE(r.view.open);

  // The text the view keeps stops at 600 characters.
  r6app::TakeReportText(r.view, std::string(700, 'a'));
  EXPECT_EQ(r.view.text.size(), 600u);

  // Without a report address nothing is sent and no pause starts.
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.send, {}));
  EXPECT_FALSE(r.view.open);
  EXPECT_FALSE(hudState.typing.open) << "the line writing into the report closes";
  EXPECT_FALSE(r6m::LatestReport(r.posts));
  // One second later the window opens again, which shows that the send without an address left
  // sentAt alone.
  r6app::StartProblemReport(r, c, 101);
  EXPECT_TRUE(r.view.open);
  r.view.open = false;

  // After a report the pause tells its minutes, rounded up.
  r.sentAt = 200;
  const size_t before = Notices().size();
  // 61 s have passed, so 539 s remain: 8.98 min, told as 9.
  r6app::StartProblemReport(r, c, 200 + 61);
  EXPECT_FALSE(r.view.open);
  ASSERT_EQ(Notices().size(), before + 1);
  EXPECT_EQ(Notices().back(), U"Podrás enviar otro reporte en 9 min.");
  // At exactly 600 s the pause is over.
  r6app::StartProblemReport(r, c, 200 + 600);
  EXPECT_TRUE(r.view.open);

  EXPECT_FALSE(r6app::PressReport(r, c, typing, r6m::Box{1, 2, 3, 4}, {})) << "not its box";
  EXPECT_TRUE(r6app::PressReport(r, c, typing, r.buttons.close, {}));
  EXPECT_FALSE(r.view.open);
}

// Waits for the sender's thread to end, with a deadline.
bool WaitSent(const r6m::ReportPost& post) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!post.Done() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, so that a report ending during the last sleep still counts as done.
  return post.Done();
}

// Fetches the queries the server has received so far, or an empty string when no client can be
// made. Call it after the reports are done, or their last pieces may not be in it.
std::string Queries(const r6test::HttpTestServer& server) {
  std::string error, body;
  std::unique_ptr<r6m::HttpClient> client = r6m::HttpClient::ForThisThread(error);
  const std::atomic<bool> never{false};
  if (!client) return "";
  // The sink may be called several times for one answer, so it appends; returning true keeps the
  // transfer going.
  client->Get(server.Url("__queries"), [&](const uint8_t* d, size_t n) {
    body.append(reinterpret_cast<const char*>(d), n);
    return true;
  }, never, error);
  return body;
}

TEST(ReportSending, PiecesReachTheServerMaskedAndWhole) {
  r6test::TempDir root;
  // The report address answers each piece.
  for (const char* word : {"problem", "disconnect"}) std::ofstream(root / word) << "ok";
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  const std::string host = "game.example.invalid";
  // The host joins the secrets before it is logged, and the log lines below then travel with both
  // reports, where it must read as (server).
  r6m::LogSecrets().push_back(host);
  r6m::LogHidden(false, "connecting to %s port 13000", host.c_str());
  r6m::LogHidden(false, "network mode: lucha");
  // The two words beside the address are the account name and the password; wherever they appear
  // in a report they become (account).
  const r6m::ReportTarget to{server.Url(""), {"lucha", "Clave-5c3b"}};

  ReportState r;
  r.view.open = true;
  r.view.kind = 3;
  // Past 600 bytes with two-byte letters, so that a piece ends inside one.
  std::u32string text = U"Se cortó en " + r6m::DecodeUtf8(host) + U" con Clave-5c3b\n";
  while (r6m::EncodeUtf8(text).size() < 1300) text += U"ñandú ";
  r.view.text = text;
  r6app::SendProblemReport(r, to, 50);
  ASSERT_TRUE(r6m::LatestReport(r.posts));
  // The queries are read further down, so each report has to be finished first.
  ASSERT_TRUE(WaitSent(*r6m::LatestReport(r.posts)));
  EXPECT_EQ(r.sentAt, 50);

  // A list of its own, so that LatestReport here can only be the disconnect report.
  r6m::ReportPosts lost;
  r6m::SendDisconnectReport(lost, to, "disconnected: read error");
  ASSERT_TRUE(r6m::LatestReport(lost));
  ASSERT_TRUE(WaitSent(*r6m::LatestReport(lost)));

  const r6test::ProcessResult joined = r6test::RunPython(kOracle, {"decode"}, Queries(server));
  // The secrets are shared by the whole process, so the host is taken out again before the checks
  // on the joined text.
  r6m::LogSecrets().pop_back();
  ASSERT_EQ(joined.exitCode, 0);
  std::string problem, disconnect;
  for (const std::string& report : Split(joined.out, '\x1e')) {
    const size_t at = report.find('\x1f');
    // Passes over a part without a name mark, such as an empty one after a closing separator.
    if (at == std::string::npos) continue;
    (report.substr(0, at) == "problem" ? problem : disconnect) = report.substr(at + 1);
  }
  ASSERT_FALSE(problem.empty()) << joined.out;
  // rfind from position 0 asks whether the text starts this way. The line break typed after the
  // password arrives as a space, which keeps the text on its one line.
  EXPECT_EQ(problem.rfind("kind: connection\ntext: Se cortó en (server) con (account) ñandú", 0),
            0u)
      << problem;
  EXPECT_NE(problem.find("network mode: (account)"), std::string::npos);
  EXPECT_EQ(problem.find("lucha"), std::string::npos) << "no account name";
  EXPECT_EQ(problem.find("Clave-5c3b"), std::string::npos) << "no password";
  EXPECT_NE(problem.find("connecting to (server) port 13000"), std::string::npos);
  EXPECT_EQ(problem.find(host), std::string::npos) << "no host leaves the client";
  EXPECT_EQ(disconnect.rfind("reason: disconnected: read error\n", 0), 0u) << disconnect;
  EXPECT_NE(disconnect.find("connecting to (server)"), std::string::npos);
}

// Two reports into a server that stalls, the second sent while the first is
// on the wire: teardown stops what is left well before the stall ends.
TEST(ReportSending, TeardownStopsStalledReports) {
  r6test::TempDir root;
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  auto posts = std::make_unique<r6m::ReportPosts>();
  // The stamp doubles as the expected request count: the second report goes out only after the
  // server has counted the first, and the teardown starts after it has counted both.
  for (const int stamp : {1, 2}) {
    r6m::SendReport(*posts, {server.Url("~stall=30000/problem?s=" + std::to_string(stamp) +
                                        "&i=0&n=1&d=x")});
    ASSERT_TRUE(r6test::WaitUntil([&] { return server.Stats().total == stamp; }));
  }
  const auto stopping = std::chrono::steady_clock::now();
  // Destroying the posts has to stop and join both senders while their answers are still held
  // back.
  posts.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10));
}

// Requests that hang, deaf to the stop flag, until the test opens the gate:
// a network call as long as a slow server makes it. The gate counts the
// requests begun and the clients alive.
struct Gate {
  // Guards the fields below, which the senders' threads change while the test reads them through
  // Begun and Alive.
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  int begun = 0, alive = 0;
  int Begun() {
    std::lock_guard<std::mutex> lock(mutex);
    return begun;
  }
  int Alive() {
    std::lock_guard<std::mutex> lock(mutex);
    return alive;
  }
  // The gate stays open, so a request that begins later does not hang. Every waiting request has
  // to wake, hence notify_all.
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    changed.notify_all();
  }
};

class HangingHttp : public r6m::HttpClient {
 public:
  // Counts the client in, and the destructor counts it out, so Alive() at 0 means that no sender
  // still holds one.
  explicit HangingHttp(Gate& gate) : gate_(gate) {
    std::lock_guard<std::mutex> lock(gate_.mutex);
    ++gate_.alive;
  }
  ~HangingHttp() override {
    std::lock_guard<std::mutex> lock(gate_.mutex);
    --gate_.alive;
  }
  bool Get(const std::string&, const Sink&, const std::atomic<bool>&, std::string& error,
           const r6m::HttpLimits&) override {
    std::unique_lock<std::mutex> lock(gate_.mutex);
    ++gate_.begun;
    // Waiting releases the mutex, which lets a second request count itself in while the first
    // hangs. The condition is checked again after each wake, so a stray wake does not end the
    // request.
    gate_.changed.wait(lock, [this] { return gate_.open; });
    error = "slow";
    return false;
  }

 private:
  // Held by reference, so the gate must outlive every client.
  Gate& gate_;
};

// Both reports, the problem window's and the lost connection's: a second
// one sent while the first hangs on the network returns at once, and the
// owner going away (shutdown) waits for every post it sent.
TEST(ReportSending, ASecondReportNeverWaitsForTheFirstAndShutdownJoinsBoth) {
  const r6m::ReportTarget to{"http://127.0.0.1:9/", {}};
  struct Caller {
    const char* name;
    std::function<void(ReportState&)> send;
  };
  const Caller callers[] = {
      {"problem",
       [&](ReportState& r) {
         // Filled in at each call, so the second send has a kind and a text whatever the first one
         // left in the view.
         r.view.kind = 1;
         r.view.text = U"se cierra el juego";
         r6app::SendProblemReport(r, to, 5);
       }},
      {"disconnect",
       [&](ReportState& r) { r6m::SendDisconnectReport(r.posts, to, "disconnected: timeout"); }},
  };
  for (const Caller& caller : callers) {
    SCOPED_TRACE(caller.name);
    // Declared before the state that owns the senders, so it is destroyed after them even when an
    // assertion leaves the loop early.
    Gate gate;
    auto r = std::make_unique<ReportState>();
    // Set before the first send, so that no report gets a real client and the address above is not
    // contacted.
    r->posts.makeClient = [&gate](std::string&) { return std::make_unique<HangingHttp>(gate); };
    caller.send(*r);
    ASSERT_TRUE(r6test::WaitUntil([&] { return gate.Begun() == 1; }));
    // Sent from a thread of its own: if the call blocked, the wait below would time out and report
    // it instead of hanging the test.
    std::future<void> second = std::async(std::launch::async, [&] { caller.send(*r); });
    const bool returned = second.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the second report waited for the first one's network";
    if (returned) {
      EXPECT_TRUE(r6test::WaitUntil([&] { return gate.Begun() == 2; })) << "both on the wire";
      EXPECT_EQ(r->posts.posts.size(), 2u) << "the first one kept until it ends";
    }
    // Must come before the wait and the reset. The requests ignore the stop flag, so joining them
    // behind a closed gate would not end.
    gate.Open();
    // The second caller still uses the state, so it has to return before the state is destroyed.
    second.wait();
    r.reset();
    EXPECT_EQ(gate.Alive(), 0) << "every report's thread ended before its owner went";
  }
}

// A server that trickles its answer a byte at a time ends the piece at its
// bound, as any failure does.
TEST(ReportSending, ATricklingAnswerEndsAtThePieceBound) {
  r6test::TempDir root;
  // Far more bytes than the trickle can deliver within the one second allowed below.
  std::ofstream(root / "problem") << std::string(100000, 'x');
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  r6m::ReportPosts posts;
  // Set before SendReport, which starts the sender.
  posts.pieceLimits.totalSeconds = 1;
  // Only the first piece trickles. The second would be answered normally, so a count of 0 also
  // shows that it was not tried after the failure.
  r6m::SendReport(posts, {server.Url("~drip=1:500/problem?s=1&i=0&n=2&d=x"),
                          server.Url("problem?s=1&i=1&n=2&d=y")});
  const r6m::ReportPost& post = *r6m::LatestReport(posts);
  ASSERT_TRUE(r6test::WaitUntil([&] { return post.Done(); }, std::chrono::seconds(30)));
  EXPECT_EQ(post.Sent(), 0u) << "the piece failed, and the report stopped there";
}

}  // namespace report_test
