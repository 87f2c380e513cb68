// Whisper translation through the real HTTP client against the loopback
// test server: an answer, a refused address, a stalled download that
// teardown ends at once, and a trickling one ended at its bound.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "app/hud/hud_state.h"
#include "features/social/whisper.h"
#include "tests/app/hud/window_rig.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

class TranslationWire : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    settings.auto_translate = true;
    ASSERT_TRUE(r6test::WriteWholeFile(root / "translate", "en\nhello there\n"));
  }
  void Whisper(const std::string& base) {
    std::deque<r6net::WorldRecords::Whisper> incoming = {{0, "Ana", "hola amigo"}};
    r6app::WhisperInputs in;
    in.whispers = &incoming;
    in.translateBase = base;
    in.language = "en";
    r6app::UpdateWhispers(w, h, Context(), in, now);
  }
  bool Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    r6app::WhisperInputs in;
    while (!w.translations.jobs.empty()) {
      if (std::chrono::steady_clock::now() > until) return false;
      r6app::UpdateWhispers(w, h, Context(), in, now);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  r6test::TempDir root;
  r6m::HudState h;
  r6app::WhisperWindow w;
};

TEST_F(TranslationWire, AnAnswerAFailureAndAStalledDownload) {
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  Whisper(server.Url());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w.whisperStates["Ana"][0].state, 4u);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hello there");

  w = r6app::WhisperWindow{};
  Whisper(server.Url("~status=500/"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w.whisperStates["Ana"][0].state, 1u);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hola amigo");

  w = r6app::WhisperWindow{};
  Whisper(server.Url("~stall=30000/"));
  ASSERT_EQ(w.translations.jobs.size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the body is due in 30 s
  const auto start = std::chrono::steady_clock::now();
  w = r6app::WhisperWindow{};
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// A service that trickles its answer fails the request at its bound: the
// line shows its received text again and the tap's request says it failed.
TEST_F(TranslationWire, ATricklingServiceFailsAtItsBound) {
  r6test::HttpTestServer server(root.path());
  ASSERT_TRUE(server.ok());
  settings.auto_translate = false;
  const std::string base = server.Url("~drip=1:500/");  // the answer would take 7.5 s
  Whisper(base);
  ASSERT_TRUE(w.translations.jobs.empty());
  w.translations.fetchLimits.totalSeconds = 1;
  ASSERT_TRUE(r6app::SwapTranslation(w, base, "en", "Ana", 0));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w.whisperStates["Ana"][0].state, 1u);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hola amigo");
  ASSERT_FALSE(chatLog.lines.empty());
  EXPECT_EQ(chatLog.lines.back().second.text, U"No se pudo traducir el mensaje.");
}

}  // namespace
