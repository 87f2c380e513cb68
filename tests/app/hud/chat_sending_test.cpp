// The limiter, the shout pause, the sentence and command memories and the
// item links of typed chat lines, watched through the lines sent and the
// notices pushed to the chat.
#include "app/hud/chat_sending.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "app/hud/typed_lines.h"
#include "base/local_file.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::ChatSending;

class ChatSendingTest : public r6test::WindowRig {
 protected:
  // The text of the newest chat line; empty when none was pushed.
  std::string LastNotice() {
    if (chatLog.records.empty()) return {};
    return r6m::EncodeCp1252(chatLog.records.back().text);
  }
  bool Send(const std::u32string& line, double at) {
    return r6m::SendChatLine(sending, Context(), channels, line, at);
  }
  ChatSending sending;
  r6m::ChatChannels channels{1, 2, 3};
};

TEST_F(ChatSendingTest, WaitCountsTheSendsOfTheLastWindow) {
  struct Case {
    std::vector<double> times;
    double now;
    unsigned long n;
    int wait;
    size_t kept;  // times left after the pruning
  } cases[] = {
      {{0.0, 1.0, 2.0}, 3.0, 3, 3, 3},  // ceil(0 - 3 + 5.3)
      {{0.0, 1.0, 2.0}, 5.3, 3, 0, 2},  // the first has left the window exactly then
      {{0.0, 1.0, 5.0}, 5.1, 3, 1, 3},  // 0.2 s to go is still a whole second
      {{0.0, 1.0}, 1.5, 3, 0, 2},
      {{1, 1, 1, 1, 1, 1, 1, 1}, 2.0, 9, 0, 8},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 2.0, 9, 5, 9},
  };
  for (const Case& c : cases) {
    sending.sendTimes = c.times;
    EXPECT_EQ(r6m::ChatWait(sending, c.now, c.n), c.wait) << c.now << " n " << c.n;
    EXPECT_EQ(sending.sendTimes.size(), c.kept) << c.now;
  }
}

TEST_F(ChatSendingTest, TheWaitNoticeNamesTheSecondsAndTheSubject) {
  r6m::SayChatWait(Context(), now, 1, "otro emoticono");
  EXPECT_EQ(LastNotice(), "Espera 1 segundo para enviar otro emoticono.");
  r6m::SayChatWait(Context(), now, 3, "otro mensaje");
  EXPECT_EQ(LastNotice(), "Espera 3 segundos para enviar otro mensaje.");
  EXPECT_EQ(chatLog.records.back().colour, 0xFFC8C8u);
}

TEST_F(ChatSendingTest, ThreeLinesGoInAnyWindowAndSlashCommandsAreNeverHeld) {
  EXPECT_TRUE(Send(U"uno", 0.0));
  EXPECT_TRUE(Send(U"dos", 1.0));
  EXPECT_TRUE(Send(U"tres", 2.0));
  EXPECT_FALSE(Send(U"cuatro", 3.0));
  EXPECT_EQ(LastNotice(), "Espera 3 segundos para enviar otro mensaje.");
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Send(U"/cmd" + std::u32string(1, U'a' + i), 3.1));
  EXPECT_EQ(sending.sendTimes.size(), 3u) << "commands are not counted";
  EXPECT_TRUE(Send(U"cuatro", 5.3));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 16u);
  EXPECT_EQ(sent[2], "tres");
  EXPECT_EQ(sent[3], "/cmda");
  EXPECT_EQ(sent.back(), "cuatro");
}

TEST_F(ChatSendingTest, AShoutWaitsItsOwnPauseAndABarePrefixSendsNothing) {
  // Prefixed lines go to the network client with their channel: here there is
  // none, so only the limiter and the notices show what happened.
  EXPECT_TRUE(Send(U"!grito", 100.0));
  EXPECT_EQ(sending.lastShout, 100.0);
  EXPECT_FALSE(Send(U"!grito", 100.0));
  EXPECT_EQ(LastNotice(), "Espera 16 segundos para volver a escribir en el chat general.");
  EXPECT_FALSE(Send(U"!otra", 114.6));
  EXPECT_EQ(LastNotice(), "Espera 1 segundo para volver a escribir en el chat general.");
  const size_t notices = chatLog.records.size();
  for (const char32_t* bare : {U"!", U"#", U"%"}) EXPECT_TRUE(Send(bare, 101.0)) << "bare";
  EXPECT_EQ(chatLog.records.size(), notices);
  EXPECT_EQ(sending.sendTimes.size(), 1u) << "a bare prefix is not charged";
  EXPECT_TRUE(Send(U"!otra", 115.5));
}

TEST_F(ChatSendingTest, WhispersAndChatLinesCountAgainstEachOther) {
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(r6m::SendWhisper(sending, Context(), "Ana", U"x", 1));
  EXPECT_TRUE(r6m::SendWhisper(sending, Context(), "Ana", U"x", 1.5));
  EXPECT_FALSE(r6m::SendWhisper(sending, Context(), "Ana", U"x", 2));
  EXPECT_EQ(LastNotice(), "Espera 5 segundos para enviar otro susurro.");
  sending.sendTimes = {0.0, 0.5};
  EXPECT_TRUE(Send(U"hola", 1.0));
  EXPECT_FALSE(Send(U"hola", 1.2));
}

TEST_F(ChatSendingTest, SentencesAndCommandsAreRememberedWithoutRepeats) {
  std::vector<std::u32string> commands;
  const std::string path = dir / "commands.txt";
  for (const char32_t* line : {U"/a", U"/b", U"/a", U"#", U""}) {
    r6m::RememberSentence(sending, commands, line, U"#", path);
  }
  EXPECT_EQ(commands, (std::vector<std::u32string>{U"/a", U"/b"}));
  EXPECT_EQ(sending.sentences, (std::vector<std::u32string>{U"/b", U"/a"}));
  std::vector<uint8_t> file;
  std::string why;
  ASSERT_TRUE(r6m::ReadRegularFile(path, file, 1 << 16, why)) << why;
  EXPECT_EQ(std::string(file.begin(), file.end()), "/a\n/b\n");

  // A ninth command pushes the oldest out; the file is written in 1252 bytes.
  for (char32_t k = U'c'; k <= U'i'; ++k) {
    r6m::RememberSentence(sending, commands, std::u32string(U"/") + k + U"\u20ac", U"", path);
  }
  ASSERT_EQ(commands.size(), 8u);
  EXPECT_EQ(commands.front(), U"/i\u20ac");
  EXPECT_EQ(commands.back(), U"/a") << "the oldest, /b, went out";
  ASSERT_TRUE(r6m::ReadRegularFile(path, file, 1 << 16, why)) << why;
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "/i\x80\n");

  // The 33rd distinct sentence drops the oldest; an old one sent again becomes the newest.
  sending.sentences.clear();
  for (int i = 0; i < 33; ++i) {
    r6m::RememberSentence(sending, commands, U"s" + r6m::DecodeCp1252(std::to_string(i)), U"",
                            "");
  }
  ASSERT_EQ(sending.sentences.size(), 32u);
  EXPECT_EQ(sending.sentences.front(), U"s1");
  r6m::RememberSentence(sending, commands, U"s5", U"", "");
  EXPECT_EQ(sending.sentences.back(), U"s5");
  EXPECT_EQ(sending.sentences.size(), 32u);
}

// The history file in code page 1252 as Python writes it, read back as typed
// lines; a write that fails half-way (the file-size limit reached) leaves the
// last good file and the history in memory.
TEST_F(ChatSendingTest, CommandsFileIsReplacedWholeOrNotAtAll) {
  std::vector<std::u32string> commands;
  const std::string path = dir / "commands.txt";
  r6m::RememberSentence(sending, commands, U"/a 1", U"", path);
  r6m::RememberSentence(sending, commands, U"/di hola \u00f1 \u20ac", U"", path);
  const r6test::ProcessResult python = r6test::RunProcess(
      {R6M_PYTHON, "-c",
       "import sys; sys.stdout.buffer.write('/di hola \\u00f1 \\u20ac\\n/a 1\\n'.encode('cp1252'))"});
  ASSERT_EQ(python.exitCode, 0);
  std::vector<uint8_t> file;
  std::string why;
  ASSERT_TRUE(r6m::ReadRegularFile(path, file, 1 << 16, why)) << why;
  EXPECT_EQ(std::string(file.begin(), file.end()), python.out);
  EXPECT_EQ(r6m::ParseTypedLines(file), commands);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = file.size();  // the old bytes fit, the longer new list does not
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  r6m::RememberSentence(sending, commands, U"/tercera", U"", path);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(commands.front(), U"/tercera") << "the history in memory goes on";
  std::vector<uint8_t> after;
  ASSERT_TRUE(r6m::ReadRegularFile(path, after, 1 << 16, why)) << why;
  EXPECT_EQ(after, file) << "the last good file stays";
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(ChatSendingTest, ItemLinksGoBackInOrderOfTheirFirstPlace) {
  struct Case {
    std::vector<r6m::ItemLink> links;
    std::u32string line;
    std::string wire;
  } cases[] = {
      {{{U"[Espada]", "<A>"}, {U"[Escudo]", "<B>"}}, U"mira [Espada] y [Escudo]!",
       "mira <A> y <B>!"},
      // The second link stands before the first: it stays plain text.
      {{{U"[Espada]", "<A>"}, {U"[Escudo]", "<B>"}}, U"[Escudo] [Espada]", "[Escudo] <A>"},
      {{{U"[Espada]", "<A>"}}, U"borrado", "borrado"},
      {{{U"", "<E>"}}, U"\u00f1", "<E>\xF1"},
  };
  for (const Case& c : cases) {
    sending.pendingLinks = c.links;
    EXPECT_EQ(r6m::WithItemLinks(sending, c.line), c.wire) << c.wire;
  }
}

}  // namespace
