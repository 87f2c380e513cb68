// The chests' password dialog: the game-string title, hidden typing of at
// most six characters, and on acceptance one chat line of the command and
// the typed bytes, which no log, history or file sees.
#include "features/shops/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "base/input_events.h"
#include "base/log.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6m::HudState;
using Physical = r6m::KeyEvent::Physical;

class StoragePassword : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.gameStrings.table["PASSWORD_TITLE"] = "Almacén";
    tables.gameStrings.table["MALL_PASSWORD_TITLE"] = "Almacén del mercado";
    state.typedLinesPath = dir / "commands.txt";
  }

  // A key into the open line as the application hands it on: Enter for the
  // dialog accepts it.
  void Key(const r6m::KeyEvent& event) {
    const r6m::WindowContext c = Context();
    r6m::LineKeyContext k;
    k.window = &c;
    k.sending = &state.chatSending;
    k.commands = &state.typedLines;
    k.commandsPath = state.typedLinesPath;
    k.passwordLimit = size_t(state.textInput.maxLength);
    k.now = now;
    r6m::LineOutcome outcome;
    r6m::TypeIntoLine(state.typing, k, event, outcome);
    if (outcome.kind == r6m::LineOutcome::kPassword) r6m::AcceptPassword(state, c);
  }
  void Type(const std::u32string& text) {
    for (char32_t ch : text) Key({0, true, ch, Physical::None});
  }

  HudState state;
};

TEST_F(StoragePassword, OneLineOfTheCommandAndTheTypedBytes) {
  struct Case {
    const char* titleKey;
    std::string prefix;
    std::u32string title;
    std::u32string typed;
    std::string line;  // what the server gets
  };
  const Case cases[] = {
      {"PASSWORD_TITLE", "/safebox_password ", U"Almacén", U"1234", "/safebox_password 1234"},
      {"MALL_PASSWORD_TITLE", "/mall_password ", U"Almacén del mercado", U"000000",
       "/mall_password 000000"},
      // Seven characters in one frame: the seventh is not taken.
      {"PASSWORD_TITLE", "/safebox_password ", U"Almacén", U"abcdefg",
       "/safebox_password abcdef"},
      // The server's code page, not UTF-8.
      {"PASSWORD_TITLE", "/safebox_password ", U"Almacén", U"ñ€1",
       "/safebox_password \xF1\x80" "1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    r6app::OpenPassword(state, Context(), k.titleKey, k.prefix);
    const r6m::TextInput& t = state.textInput;
    ASSERT_TRUE(t.view.open);
    EXPECT_EQ(t.view.title, k.title);
    EXPECT_FALSE(t.view.showText);
    EXPECT_EQ(t.maxLength, r6app::kPasswordLength);
    EXPECT_FALSE(t.allowEmpty);
    EXPECT_TRUE(state.typing.open);
    EXPECT_EQ(state.typing.target, r6m::kPasswordTarget);
    EXPECT_TRUE(state.typing.text.empty());
    Type(k.typed);
    r6m::MirrorTypedText(state);
    EXPECT_EQ(r6m::PasswordShown(t.view),
              std::u32string(std::min<size_t>(k.typed.size(), 6), U'*') + U"|");
    EXPECT_TRUE(Sent().empty()) << "nothing goes before Enter";
    Key({r6m::KeyEvent::kEnter, true, 0, Physical::None});
    EXPECT_EQ(Sent(), std::vector<std::string>{k.line});
    EXPECT_FALSE(t.view.open);
    EXPECT_FALSE(state.typing.open);
    EXPECT_TRUE(state.typing.text.empty());
    // A stale OK after the close sends nothing more.
    r6m::AcceptPassword(state, Context());
    EXPECT_TRUE(Sent().empty());
  }
}

// An empty password is no answer; cancel and a new password request drop
// the earlier dialog's sending.
TEST_F(StoragePassword, NothingGoesWithoutATypedAcceptedPassword) {
  r6app::OpenPassword(state, Context(), "PASSWORD_TITLE", "/safebox_password ");
  Key({r6m::KeyEvent::kEnter, true, 0, Physical::None});
  EXPECT_FALSE(state.textInput.view.open);
  EXPECT_TRUE(Sent().empty());

  r6app::OpenPassword(state, Context(), "PASSWORD_TITLE", "/safebox_password ");
  Type(U"12");
  r6m::CancelInput(state, Context());
  EXPECT_FALSE(state.textInput.view.open);
  EXPECT_TRUE(Sent().empty());

  r6app::OpenPassword(state, Context(), "PASSWORD_TITLE", "/safebox_password ");
  Type(U"12");
  r6app::OpenPassword(state, Context(), "MALL_PASSWORD_TITLE", "/mall_password ");
  EXPECT_TRUE(state.typing.text.empty()) << "the new dialog starts empty";
  Type(U"34");
  Key({r6m::KeyEvent::kEnter, true, 0, Physical::None});
  EXPECT_EQ(Sent(), std::vector<std::string>{"/mall_password 34"});
}

TEST_F(StoragePassword, ThePasswordReachesNoLogNoHistoryNoFile) {
  const std::string secret = "q7x9k2";
  r6app::OpenPassword(state, Context(), "PASSWORD_TITLE", "/safebox_password ");
  Type(std::u32string(secret.begin(), secret.end()));
  Key({r6m::KeyEvent::kEnter, true, 0, Physical::None});
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_password " + secret});
  for (const std::string& line : r6m::RecentLog()) {
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  EXPECT_TRUE(state.typedLines.empty());
  EXPECT_TRUE(state.chatSending.sentences.empty());
  EXPECT_TRUE(chatLog.lines.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "commands.txt"));
}

}  // namespace
