// The whisper window as a player meets it: received whispers filed into
// conversations with their letters, sending through the shared limit, the
// window's presses, the input's wrapping, and both looks and the letters on
// the recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/hud/chat_sending.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing_line.h"
#include "features/social/whisper.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/hud.h"

namespace {

using r6app::WhisperWindow;

// Drives the window the way a frame does: Receive queues whispers, Update hands the queue to
// UpdateWhispers and empties it, and Press feeds a button's box to PressWhisper. The tests then
// read the conversation maps and the view straight from `w`.
class WhisperTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
  }
  // Queues a whisper and nothing more; the window knows nothing of it until the next Update. That
  // lets a test deliver several whispers in a single frame.
  void Receive(int32_t mode, const std::string& from, const std::string& text) {
    incoming.push_back({mode, from, text});
  }
  // The queue is passed by pointer and cleared afterwards, so a second Update without a Receive is
  // a frame with no new whispers. The translation address and language keep their defaults here;
  // `service` sets just the flag that the view reads.
  void Update(bool service = false) {
    r6app::WhisperInputs in;
    in.whispers = &incoming;
    in.translationService = service;
    r6app::UpdateWhispers(w, h, Context(), in, now);
    incoming.clear();
  }
  // Takes the button's box and not a point on the screen, so tests can press buttons that no draw
  // has placed yet.
  void Press(const r6m::Box& box) { r6app::PressWhisper(w, popup, h, Context(), box); }
  // Counts the chat history, where notices land. Tests compare it with a count taken beforehand,
  // so lines already in the log do not matter.
  size_t ChatLines() const { return chatLog.records.size(); }

  std::deque<r6net::WorldRecords::Whisper> incoming;
  r6m::HudState h;
  WhisperWindow w;
  r6app::ChatItemPopup popup;
};

// Modes 0 and 5 are speech: "Ana : " before the text, in white, with state 1, which marks a line
// that may be translated. Modes 4 and 255 show the bare text in the notice colour with state 0,
// and the unknown mode 7 replaces the text with an error naming the mode. Speech that carries an
// item link also gets state 0.
TEST_F(WhisperTest, EachModeMakesItsLineColourAndRecord) {
  struct Case {
    int32_t mode;
    std::string text;
    std::u32string shown;
    uint32_t colour;
    uint32_t state;
  };
  const std::vector<Case> cases = {
      {0, "hola", U"Ana : hola", 0xFFFFFF, 1},
      {5, "hola", U"Ana : hola", 0xFFFFFF, 1},
      {0, "mira |Hitem:13:1:0:0:1c|h[Espada]|h|r", U"Ana : mira ", 0xFFFFFF, 0},
      {4, "aviso", U"aviso", 0xFFE6BA, 0},
      {255, "aviso", U"aviso", 0xFFE6BA, 0},
      {7, "x", U"Whisper Unknown Error(mode=7)", 0xFFE6BA, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    // A fresh window for each case, because all of them file under "Ana" and the size checks below
    // expect exactly one line.
    w = WhisperWindow{};
    Receive(k.mode, "Ana", k.text);
    Update();
    // operator[] creates an empty list for a missing name, so the size is asserted before lines[0]
    // is read.
    const auto& lines = w.whisperLines["Ana"];
    ASSERT_EQ(lines.size(), 1u);
    // Compares just the beginning, as long as `shown`. The linked case can therefore stop at "Ana
    // : mira " without fixing how the item's name is drawn.
    EXPECT_EQ(lines[0].text.substr(0, k.shown.size()), k.shown);
    EXPECT_EQ(lines[0].colour, k.colour);
    ASSERT_EQ(w.whisperStates["Ana"].size(), 1u);
    ASSERT_EQ(w.whisperLinks["Ana"].size(), 1u);
    EXPECT_EQ(w.whisperStates["Ana"][0].state, k.state);
    // The translated colour is filled in for each case, even for the notices whose state 0 keeps
    // them from being translated.
    EXPECT_EQ(w.whisperStates["Ana"][0].translatedColour, 0x9FD8FFu);
  }
  // The undelivered ones: a line of the conversation they were meant for.
  for (int32_t mode : {1, 2, 3}) {
    w = WhisperWindow{};
    // The text arrives empty for these modes, yet the line must not be: the window supplies the
    // wording itself from the mode.
    Receive(mode, "Bo", "");
    Update();
    ASSERT_EQ(w.whisperLines["Bo"].size(), 1u);
    EXPECT_FALSE(w.whisperLines["Bo"][0].text.empty());
    EXPECT_EQ(w.whisperLines["Bo"][0].colour, 0xFFE6BAu);
    EXPECT_EQ(w.whisperStates["Bo"][0].state, 0u);
  }
}

TEST_F(WhisperTest, AWhisperFromAnotherPartnerLeavesOneLetterAndOneNotice) {
  const size_t before = ChatLines();
  Receive(0, "Ana", "uno");
  Update();
  EXPECT_EQ(w.whisperLetters, (std::vector<std::string>{"Ana"}));
  EXPECT_EQ(w.unreadPartners.count("Ana"), 1u);
  EXPECT_EQ(ChatLines(), before + 1) << "one RECEIVE_MESSAGE line";
  // Ana already has a letter, so "dos" adds a line to her conversation but no notice. Bo is new,
  // so the chat log grows by one, to before + 2.
  Receive(0, "Ana", "dos");
  Receive(0, "Bo", "tres");
  Update();
  EXPECT_EQ(w.whisperLetters, (std::vector<std::string>{"Bo", "Ana"})) << "newest first";
  EXPECT_EQ(ChatLines(), before + 2);
  EXPECT_EQ(w.whisperLines["Ana"].size(), 2u);
  // Opening a letter clears it and its mark; the open partner's whispers add lines only.
  r6app::OpenWhisper(w, h, Context(), "Ana");
  EXPECT_EQ(w.whisperLetters, (std::vector<std::string>{"Bo"}));
  EXPECT_EQ(w.unreadPartners.count("Ana"), 0u);
  // With Ana's conversation open, her whisper brings no letter, unread mark or notice; it becomes
  // the third line after "uno" and "dos".
  Receive(0, "Ana", "cuatro");
  Update();
  EXPECT_EQ(w.whisperLetters, (std::vector<std::string>{"Bo"}));
  EXPECT_EQ(w.unreadPartners.count("Ana"), 0u);
  EXPECT_EQ(ChatLines(), before + 2);
  EXPECT_TRUE(w.view.open);
  EXPECT_EQ(w.view.partner, U"Ana");
  EXPECT_EQ(w.view.lines.size(), 3u);
  EXPECT_TRUE(w.view.typing);
  EXPECT_EQ(w.view.translateState, -1) << "no translation service";
  EXPECT_EQ(w.view.lineTranslatable, (std::vector<bool>{false, false, false}));
  // No whisper arrives in this frame. The same three lines become translatable because the view is
  // worked out again from the service flag.
  Update(true);
  EXPECT_EQ(w.view.lineTranslatable, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(w.view.translateState, 1);
}

// Four whispers arrive but the badge shows 3: the mode 4 notice is not counted.
TEST_F(WhisperTest, WhispersInTheBackgroundCountOnTheBadge) {
  platform.background = true;
  for (int i = 0; i < 3; ++i) Receive(0, "Ana", "hola");
  Receive(4, "Ana", "sistema");
  Update();
  EXPECT_EQ(platform.badge, 3);
}

// Lines, links and states are parallel lists, matched by index, so trimming has to drop the same
// entries from all three. With 1000 kept and 1005 received, numbers 0 to 4 go, the front becomes 5
// and the back is 1004.
TEST_F(WhisperTest, AConversationKeepsItsNewestLinesInAllThreeLists) {
  for (size_t i = 0; i < r6app::kWhisperLinesKept + 5; ++i) {
    Receive(0, "Ana", std::to_string(i));
  }
  Update();
  const auto& lines = w.whisperLines["Ana"];
  ASSERT_EQ(lines.size(), r6app::kWhisperLinesKept);
  EXPECT_EQ(w.whisperLinks["Ana"].size(), r6app::kWhisperLinesKept);
  EXPECT_EQ(w.whisperStates["Ana"].size(), r6app::kWhisperLinesKept);
  EXPECT_EQ(lines.front().text, U"Ana : 5");
  EXPECT_EQ(w.whisperStates["Ana"].front().message, U"5");
  EXPECT_EQ(lines.back().text, U"Ana : 1004");
}

// Opening a conversation takes over the one input line. A chat line begun there moves to `kept`
// and the input starts empty, addressed to the partner.
TEST_F(WhisperTest, OpeningKeepsAnUnsentChatLineAndTheSamePartnerKeepsTheLine) {
  h.typing.open = true;
  h.typing.mode = 1;
  h.typing.text = U"#a medias";
  r6app::OpenWhisper(w, h, Context(), "Ana");
  EXPECT_EQ(h.typing.kept, U"#a medias");
  EXPECT_EQ(h.typing.target, "Ana");
  EXPECT_TRUE(h.typing.text.empty());
  h.typing.text = U"escribo";
  // The letter is put back by hand to show that opening the same partner again still clears it,
  // although the typed text is left alone.
  w.whisperLetters = {"Ana"};
  r6app::OpenWhisper(w, h, Context(), "Ana");
  EXPECT_EQ(h.typing.text, U"escribo") << "already addressed: the line stays";
  EXPECT_TRUE(w.whisperLetters.empty());
  // An empty name is ignored, so the conversation with Ana stays open.
  r6app::OpenWhisper(w, h, Context(), "");
  EXPECT_EQ(w.whisperPartner, "Ana");
}

TEST_F(WhisperTest, NineWhispersGoThenTheTenthAndAChatLineWait) {
  // The player's own name is found through the entity whose vid equals mainVid; the "Yo : hola"
  // lines below depend on it.
  snapshot.mainVid = 7;
  r6net::Entity me;
  me.vid = 7;
  me.name = "Yo";
  snapshot.entities.push_back(me);
  r6app::OpenWhisper(w, h, Context(), "Ana");
  // Nine sends between now and now + 0.8 s are accepted, and each one empties the input. The
  // tenth, at now + 1, is still too soon after them.
  for (int i = 0; i < 9; ++i) {
    h.typing.text = U"hola";
    EXPECT_TRUE(r6app::SendWhisper(w, h, Context(), now + 0.1 * i)) << i;
    EXPECT_TRUE(h.typing.text.empty());
  }
  ASSERT_EQ(w.whisperLines["Ana"].size(), 9u);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Yo : hola");
  EXPECT_EQ(w.whisperStates["Ana"][0].state, 0u) << "own lines are not translated";
  h.typing.text = U"diez";
  EXPECT_FALSE(r6app::SendWhisper(w, h, Context(), now + 1));
  EXPECT_EQ(h.typing.text, U"diez") << "a refused line stays";
  // Stops the test on an empty log, since back() on an empty container is undefined.
  ASSERT_FALSE(chatLog.records.empty());
  EXPECT_NE(chatLog.records.back().text.find(U"otro susurro"), std::u32string::npos);
  // The chat line is refused at the same moment although no chat line was sent before it: whispers
  // use up the same allowance, held in h.chatSending. The two refusals differ in wording, "otro
  // susurro" for a whisper and "otro mensaje" for chat.
  EXPECT_FALSE(r6m::SendChatLine(h.chatSending, Context(), {}, U"hola", now + 1));
  EXPECT_NE(chatLog.records.back().text.find(U"otro mensaje"), std::u32string::npos);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WhisperTest, PressesResizeMinimiseAndClose) {
  Receive(0, "Ana", "hola");
  Update();
  r6app::OpenWhisper(w, h, Context(), "Ana");
  Update();
  auto& b = w.buttons;
  // Nothing has been drawn in this test, so the button gets a box by hand. Its first press picks
  // 560 by 400 and the second returns to 0 by 0, meaning no chosen size.
  b.enlarge = {1, 1, 1, 1};
  Press(b.enlarge);
  EXPECT_EQ(w.view.windowSize, (std::array<float, 2>{560, 400}));
  Press(b.enlarge);
  EXPECT_EQ(w.view.windowSize, (std::array<float, 2>{0, 0}));
  // Minimise keeps the conversation and closes the line typed to it.
  ASSERT_TRUE(h.typing.open);
  // Minimising turns the conversation back into a letter and leaves its lines in place, unlike
  // closing, which erases them.
  Press(b.minimize);
  EXPECT_TRUE(w.whisperPartner.empty());
  EXPECT_EQ(w.whisperLetters, (std::vector<std::string>{"Ana"}));
  EXPECT_FALSE(h.typing.open);
  EXPECT_EQ(w.whisperLines["Ana"].size(), 1u);
  // Close while typing to the partner closes the line too.
  r6app::OpenWhisper(w, h, Context(), "Ana");
  ASSERT_TRUE(h.typing.open);
  Press(b.close);
  EXPECT_FALSE(h.typing.open);
  // Uses count and not operator[], which would create the very entry whose absence is being
  // checked. All three maps must lose the partner together to stay parallel.
  EXPECT_EQ(w.whisperLines.count("Ana"), 0u);
  EXPECT_EQ(w.whisperStates.count("Ana"), 0u);
  EXPECT_EQ(w.whisperLinks.count("Ana"), 0u);
  // Close while the line is typed to another partner leaves it open.
  r6app::OpenWhisper(w, h, Context(), "Bo");
  // Sets the partner by hand so that the open conversation and the target of the typed line
  // differ. Closing compares the two and leaves a line meant for Bo alone.
  w.whisperPartner = "Ana";
  Press(b.close);
  EXPECT_TRUE(h.typing.open);
  EXPECT_EQ(h.typing.target, "Bo");
}

// The name is pasted into "/ignore <name>", so a space would add an argument and a line break or
// other control character could alter the command. Such a name sends no command at all, not a
// shortened one.
TEST_F(WhisperTest, BlockSendsNothingForANameThatWouldReshapeTheCommand) {
  struct Case {
    std::string name;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"Ana", {"/ignore Ana"}},
      {"Ana Bo", {}},
      {"Ana\nquit", {}},
      {std::string("Ana\x01", 4), {}},
      {"Ana\t", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.whisperPartner = k.name;
    Press(w.buttons.block);
    // Relies on Sent() giving just the commands since its last call: the first case sends "/ignore
    // Ana" and the second expects an empty list.
    EXPECT_EQ(Sent(), k.sent);
  }
}

// The fields of an item link are hexadecimal: 13 in the text is 1 * 16 + 3, so the popup must show
// vnum 19.
TEST_F(WhisperTest, ALinkedLineOpensTheItemAndTheToggleFlipsTheSetting) {
  Receive(0, "Ana", "mira |Hitem:13:1:0:0:1c|h[Espada]|h|r");
  Update();
  r6app::OpenWhisper(w, h, Context(), "Ana");
  Update();
  ASSERT_EQ(w.view.lineHasLinks, (std::vector<bool>{true}));
  w.buttons.lineBoxes.push_back({r6m::Box{5, 6, 7, 8}, 0});
  Press(w.buttons.lineBoxes[0].box);
  EXPECT_TRUE(popup.shown);
  EXPECT_EQ(popup.item.vnum, 19u);
  EXPECT_EQ(popup.cell, -1);
  settings.auto_translate = true;
  Press(w.buttons.translate);
  EXPECT_FALSE(settings.auto_translate);
}

// --- translation through a stand-in HTTP client ---

// Answers every address with `body`, or stalls until asked to stop.
// The addresses asked, in order of asking.
std::mutex gAskedMutex;
// Written by download threads and read by the test's thread, so it is touched only under
// gAskedMutex. It outlives each test, and addresses stay in it until Asked() takes them out.
std::vector<std::string> gAsked;

class FakeHttp : public r6m::HttpClient {
 public:
  FakeHttp(std::string body, bool stall) : body_(std::move(body)), stall_(stall) {}
  bool Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
           std::string& error, const r6m::HttpLimits&) override {
    {
      // The address is noted before any stall, so a test can see a request that is still running.
      // The block ends the lock before the wait; holding it there would stop Asked() and the other
      // downloads.
      std::lock_guard<std::mutex> lock(gAskedMutex);
      gAsked.push_back(url);
    }
    while (stall_ && !stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A stalled client always leaves through here, because its loop ends only when `stop` is set.
    // An unstalled one also reports failure if it was stopped before answering.
    if (stop.load()) {
      error = "stopped";
      return false;
    }
    // With an empty body the sink is never called and the request still succeeds, which lets a
    // test tell an empty answer from a failed download.
    if (!body_.empty()) sink(reinterpret_cast<const uint8_t*>(body_.data()), body_.size());
    return true;
  }

 private:
  std::string body_;
  bool stall_;
};

class WhisperTranslationTest : public WhisperTest {
 protected:
  // The factory copies `body` and `stall` because it is called later, once per download, long
  // after Serve has returned. It lives inside `w`, so replacing the window discards it and Serve
  // must be called again.
  void Serve(std::string body, bool stall = false) {
    w.translations.makeClient = [body, stall](std::string&) {
      return std::unique_ptr<r6m::HttpClient>(new FakeHttp(body, stall));
    };
  }
  // Moves the fixture's clock along with the frame, so Settle and later calls that pass `now` go
  // on from this time.
  void UpdateWith(double at) {
    r6app::WhisperInputs in;
    in.whispers = &incoming;
    in.translateBase = "http://t/";
    in.language = "es";
    now = at;
    r6app::UpdateWhispers(w, h, Context(), in, at);
    incoming.clear();
  }
  // Frames until no download is left, with a real deadline.
  bool Settle() {
    // Downloads run on real threads, so the limit is in real time. The game clock stands still
    // meanwhile: each frame repeats the same `now`, and nothing timed by it can expire.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!w.translations.jobs.empty()) {
      if (std::chrono::steady_clock::now() > until) return false;
      UpdateWith(now);
      std::this_thread::yield();
    }
    return true;
  }
};

TEST_F(WhisperTranslationTest, AReceivedWhisperTurnsToItsTranslationAndATapSwapsIt) {
  settings.auto_translate = true;
  // An answer is the source language on its first line and the text after it. The trailing "\r\n"
  // must be trimmed, as the line below ends in "there".
  Serve("en\nhello there\r\n");
  Receive(0, "Ana", "hola amigo");
  UpdateWith(now);
  ASSERT_TRUE(Settle());
  const auto& record = w.whisperStates["Ana"][0];
  EXPECT_EQ(record.state, 4u);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hello there");
  EXPECT_EQ(w.whisperLines["Ana"][0].colour, 0x9FD8FFu);
  size_t hints = 0;
  for (const auto& r : chatLog.records) hints += r.text.find(U"toca la l") != std::u32string::npos;
  EXPECT_EQ(hints, 1u);
  // The tap restores both the original text and its own colour, white for a whisper, and needs no
  // new download.
  EXPECT_TRUE(r6app::SwapTranslation(w, "http://t/", "es", "Ana", 0));
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hola amigo");
  EXPECT_EQ(w.whisperLines["Ana"][0].colour, 0xFFFFFFu);
  // A second translated line shows no second hint.
  Receive(0, "Ana", "otra vez");
  UpdateWith(now);
  ASSERT_TRUE(Settle());
  hints = 0;
  for (const auto& r : chatLog.records) hints += r.text.find(U"toca la l") != std::u32string::npos;
  EXPECT_EQ(hints, 1u);
}

// State 1 puts the line back as untranslated: no line break in the answer, an empty body, or 9000
// characters of text. State 3 means the answer was understood but offers nothing new, being the
// same text or blank. The shown line is unchanged in each case.
TEST_F(WhisperTranslationTest, FailedAndSameTextAnswersLeaveTheLine) {
  struct Case {
    std::string body;
    uint32_t state;
  };
  const Case cases[] = {{"sin salto", 1}, {"", 1}, {"es\nhola amigo", 3}, {"es\n  ", 3},
                        {"es\n" + std::string(9000, 'x'), 1}};
  settings.auto_translate = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 12));
    // The window is replaced before Serve, not after, because the client factory belongs to it.
    w = WhisperWindow{};
    Serve(c.body);
    Receive(0, "Ana", "hola amigo");
    UpdateWith(now);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(w.whisperStates["Ana"][0].state, c.state);
    EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hola amigo");
  }
}

TEST_F(WhisperTranslationTest, FourRunAtOnceForcedOnesGoBeyondAndThePendingLineShowsDots) {
  settings.auto_translate = true;
  // These downloads never finish by themselves, so the number of jobs stays fixed while the test
  // counts them.
  Serve("", true);
  for (int i = 0; i < 6; ++i) Receive(0, "Ana", "hola numero " + std::to_string(i));
  UpdateWith(200);
  EXPECT_EQ(w.translations.jobs.size(), 4u);
  EXPECT_EQ(w.whisperStates["Ana"][5].state, 1u);
  EXPECT_TRUE(r6app::SwapTranslation(w, "http://t/", "es", "Ana", 5));
  EXPECT_EQ(w.translations.jobs.size(), 5u);
  EXPECT_EQ(w.whisperStates["Ana"][5].state, 2u);
  EXPECT_FALSE(r6app::RequestTranslation(w, "http://t/", "es", "Ana", 4, false));
  UpdateWith(201);
  // "Ana : " is 6 characters and "Traduciendo" 11, so 17 are compared and the dots that follow are
  // left open.
  EXPECT_EQ(w.whisperLines["Ana"][0].text.substr(0, 17), U"Ana : Traduciendo");
  EXPECT_EQ(w.whisperLines["Ana"][0].colour, 0xA8B4BDu);
  // The requests began at 200, so 4.5 seconds have passed. Only the display gives up; the download
  // itself is still stalled.
  UpdateWith(204.5);
  EXPECT_EQ(w.whisperLines["Ana"][0].text, U"Ana : hola numero 0") << "after 4 s the text is back";
  // Teardown stops the stalled downloads at once.
  const auto start = std::chrono::steady_clock::now();
  // Assigning a new window destroys the old jobs. Their clients wait for `stop`, so without that
  // signal a join on them would hang.
  w = WhisperWindow{};
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(WhisperTranslationTest, WithoutAServiceNothingIsRequestedAndTapsDoNothing) {
  settings.auto_translate = true;
  Receive(0, "Ana", "hola amigo");
  Update();
  EXPECT_TRUE(w.translations.jobs.empty());
  EXPECT_EQ(w.whisperStates["Ana"][0].state, 1u);
  EXPECT_FALSE(r6app::SwapTranslation(w, "", "es", "Ana", 0));
  EXPECT_FALSE(r6app::RequestTranslation(w, "http://t/", "es", "Ana", 9, true)) << "no such line";
}

// --- input wrapping and drawing ---

class WhisperDrawTest : public WhisperTest {
 protected:
  void Draw(float W = 1280, float H = 720) {
    r6app::DrawWhisper(hud, 2, shaders, W, H, w);
  }
  // Makes a kit picture exist, which switches the drawing to the kit look. The icon cache is
  // emptied so that a lookup made before the file was there is not reused.
  void KitArt(const char* picture) {
    files[std::string(picture) + ".png"] = r6test::SolidPng(4, 4);
    hud.iconCache.clear();
  }
};

TEST_F(WhisperDrawTest, AWindowOf340UnitsTakes117CharactersAtMost) {
  w.drawnWidth = 340;
  EXPECT_TRUE(r6app::WhisperFits(hud, w, std::u32string(10, U'i')));
  // Narrow characters reach the count limit: 118 is one more than the window takes. The 100 wide
  // ones below are under that limit and fail by needing too many rows.
  EXPECT_FALSE(r6app::WhisperFits(hud, w, std::u32string(118, U'.')));
  // Wide characters run out of rows first.
  std::u32string wide(100, U'W');
  EXPECT_FALSE(r6app::WhisperFits(hud, w, wide));
  // Holds the index where each row starts, so row r runs from rows[r] up to rows[r + 1].
  const std::vector<size_t> rows = r6app::WhisperLines(hud, w, wide);
  ASSERT_GT(rows.size(), 3u);
  EXPECT_EQ(rows[0], 0u);
  // Of the 340 units, 102 are not available to text. The remaining 238 are multiplied by the drawn
  // scale to compare with measured widths.
  const float limit = (340 - 102) * w.drawnScale;
  // The last row is left out: no start follows it, and it may be shorter than the limit.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const std::u32string row = wide.substr(rows[r], rows[r + 1] - rows[r]);
    EXPECT_LE(hud.Width(hud.clientFont, row), limit);
    EXPECT_GT(hud.Width(hud.clientFont, row + U"W"), limit) << "rows break as late as they can";
  }
}

TEST_F(WhisperDrawTest, BothLooksPlaceTheirButtonsAndTheNewestLines) {
  // A box with a size is planted first, so that the closed window's draw can be seen to clear it.
  w.buttons.window = {1, 1, 1, 1};
  Draw();
  EXPECT_EQ(w.buttons.window.w, 0) << "closed: cleared, nothing drawn";
  Receive(0, "Ana", "hola");
  for (int i = 0; i < 40; ++i) Receive(0, "Ana", "linea " + std::to_string(i));
  Update(true);
  r6app::OpenWhisper(w, h, Context(), "Ana");
  Update(true);
  Draw();
  const r6app::WhisperButtons& b = w.buttons;
  EXPECT_GT(b.window.w, 0);
  // Without the classic sprites close and minimise keep a glyph to press.
  EXPECT_GT(b.close.w, 0);
  EXPECT_GT(b.minimize.w, 0);
  EXPECT_FALSE(r6m::SameBox(b.close, b.minimize));
  EXPECT_EQ(b.addFriend.w, 0) << "the classic look has no add-friend button";
  EXPECT_EQ(b.enlarge.w, 0);
  ASSERT_FALSE(b.lineBoxes.empty());
  EXPECT_EQ(b.lineBoxes.front().line, 40) << "the newest line at the bottom";
  EXPECT_LT(b.lineBoxes.size(), 41u) << "older lines fall off the top";
  for (const auto& row : b.lineBoxes) EXPECT_GE(row.box.y, b.window.y);
  EXPECT_EQ(w.drawnWidth, 280);
  KitArt("ui/hud/win_panel");
  Draw();
  EXPECT_GT(w.buttons.addFriend.w, 0);
  EXPECT_GT(w.buttons.enlarge.w, 0);
  EXPECT_EQ(w.drawnWidth, 340);
  // A chosen size replaces the kit look's own width of 340. The enlarged window must still end
  // inside the 720 pixel screen.
  w.view.windowSize = {560, 400};
  Draw();
  EXPECT_EQ(w.drawnWidth, 560);
  EXPECT_LE(w.buttons.window.y + w.buttons.window.h, 720);
}

TEST_F(WhisperDrawTest, KitLettersStartANewColumnAtTheFifth) {
  KitArt("ui/hud/chat_letter_normal");
  w.whisperLetters = {"a", "b", "c", "d", "e"};
  r6app::DrawWhisperLetters(hud, 2, shaders, 1280, 720, now, {}, w);
  ASSERT_EQ(w.letterBoxes.size(), 5u);
  // Pixels per unit, about 1.79 at this height. The first column starts 280 units from the right
  // edge, near x = 778.5; the fifth letter goes 50 units further left, back at the top.
  const float e = 720.0f / 402;
  EXPECT_FLOAT_EQ(w.letterBoxes[0].x, 1280 - 280 * e);
  EXPECT_FLOAT_EQ(w.letterBoxes[3].x, w.letterBoxes[0].x);
  EXPECT_FLOAT_EQ(w.letterBoxes[4].x, w.letterBoxes[0].x - 50 * e);
  EXPECT_FLOAT_EQ(w.letterBoxes[4].y, w.letterBoxes[0].y);
}

// Without the letter's picture no letter has a box or a name; with it they
// stand in a column under the minimap, each name under its letter.
TEST_F(WhisperDrawTest, ClassicLettersStandUnderTheMinimap) {
  w.whisperLetters = {"a", "b"};
  r6app::LetterAnchors anchors;
  anchors.minimapX = 1200;
  anchors.minimapY = 400;
  r6app::DrawWhisperLetters(hud, 2, shaders, 1280, 720, now, anchors, w);
  ASSERT_EQ(w.letterBoxes.size(), 2u);
  // Letters without a picture still get an entry, of no width, so letterBoxes keeps matching
  // whisperLetters by index.
  for (const r6m::Box& box : w.letterBoxes) EXPECT_EQ(box.w, 0);
  EXPECT_FALSE(r6test::HasText(r6test::TextsOf(EndFrame(), hud, shaders, 2), U"a"));
  hud.classicSprites["game/windows/btn_mail_up"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 32, 32};
  r6app::DrawWhisperLetters(hud, 2, shaders, 1280, 720, now, anchors, w);
  ASSERT_EQ(w.letterBoxes.size(), 2u);
  const float s = hud.uiScale;
  // Works out to 400 + 4 * s: a gap of 4 scaled units below the minimap's anchor. Each letter is
  // centred on x = 1200 and the next stands 63 units lower.
  EXPECT_FLOAT_EQ(w.letterBoxes[0].y, s * (400 / s + 4));
  EXPECT_FLOAT_EQ(w.letterBoxes[0].x + w.letterBoxes[0].w / 2, 1200);
  EXPECT_FLOAT_EQ(w.letterBoxes[1].y, w.letterBoxes[0].y + 63 * s);
  EXPECT_TRUE(r6test::HasText(r6test::TextsOf(EndFrame(), hud, shaders, 2), U"a"));
}

}  // namespace

namespace {

// Party and guild lines of the chat: noted with their record, translated in
// the lighter tint of their colour over the same jobs as whispers, a tap
// swapping the texts in the history and the recent lines alike.
class ChatTranslationTest : public WhisperTranslationTest {
 protected:
  // The line goes into the chat log first, because PushChat hands out the serial that ties the
  // translation record to it. "Yo" is passed as the player's own name.
  uint32_t Note(const std::u32string& text, uint32_t colour, bool automatic = true) {
    const uint32_t serial =
        r6m::PushChat(chatLog, {now, r6m::ChatText{7, text, colour, 0}}, 3, {}, 1);
    r6app::NoteChatLine(w.translations, U"Yo", automatic, serial, text, colour);
    return serial;
  }
  const r6m::ChatRecord& Record(uint32_t serial) {
    for (const auto& r : chatLog.records) {
      if (r.serial == serial) return r;
    }
    // Gives a missing serial an empty record that outlives the call, so a failed lookup shows up
    // as a failed comparison and not as a dangling reference.
    static const r6m::ChatRecord kNone;
    return kNone;
  }
  // Takes the addresses out under the lock, so each call returns only those asked since the one
  // before.
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> lock(gAskedMutex);
    std::vector<std::string> out;
    out.swap(gAsked);
    return out;
  }
  // Language number 5 goes with "es"; a speaker with that number counts as writing the interface
  // language. The final Asked() throws away addresses left by earlier tests.
  void SetUp() override {
    WhisperTranslationTest::SetUp();
    r6app::SetTranslationService(w.translations, "http://t/", "es", 5, &speakers);
    Asked();
  }
  // Passed on by pointer, so speakers that a test adds after SetUp are taken into account.
  std::map<std::u32string, int> speakers;
};

TEST_F(ChatTranslationTest, APartyLineTurnsToItsTintedTranslationAndATapSwapsIt) {
  Serve("en\nhello group\n");
  const uint32_t serial = Note(U"Ana : hola grupo", 0x00FFFF);
  ASSERT_TRUE(Settle());
  // Only the text after "Ana : " is sent, with its space encoded. Ana's language is not in
  // `speakers`, so the address has no "from".
  EXPECT_EQ(Asked(), std::vector<std::string>{"http://t/translate?to=es&q=hola%20grupo"});
  // The tint: each channel about 60 % of the way to white.
  const uint32_t tint = (0x00 + ((0xFF * 39324) >> 16)) << 16 | 0xFFFF;
  EXPECT_EQ(Record(serial).text, U"Ana : hello group");
  // Red rises from 0 to 255 * 39324 >> 16 = 153, while green and blue are full already, giving
  // 0x99FFFF.
  EXPECT_EQ(Record(serial).colour, tint);
  for (const auto& [time, line] : chatLog.lines) {
    if (line.serial == serial) {
      EXPECT_EQ(line.text, U"Ana : hello group") << "the recent line too";
    }
  }
  EXPECT_TRUE(r6app::SwapChatTranslation(w.translations, &chatLog, serial));
  EXPECT_EQ(Record(serial).text, U"Ana : hola grupo");
  EXPECT_EQ(Record(serial).colour, 0x00FFFFu);
  // No Settle stands between the swaps: the translation was kept in the record and returns at
  // once.
  EXPECT_TRUE(r6app::SwapChatTranslation(w.translations, &chatLog, serial));
  EXPECT_EQ(Record(serial).text, U"Ana : hello group");
  EXPECT_FALSE(r6app::SwapChatTranslation(w.translations, &chatLog, serial + 50))
      << "a line never noted offers nothing";
}

TEST_F(ChatTranslationTest, LinesThatAreNotNotedOrNotAskedFor) {
  // The client stalls, so no answer can change a state while the test looks at it.
  Serve("en\nx\n", true);
  const uint32_t before = uint32_t(w.translations.chatRecords.size());
  Note(U"Yo : hola a todos", 0xFFFFFF);
  Note(U"sin separador", 0xFFFFFF);
  Note(U" : hola", 0xFFFFFF);
  EXPECT_EQ(w.translations.chatRecords.size(), before) << "own, unnamed and nameless lines";
  // Digits and punctuation only: noted, never asked.
  const uint32_t digits = Note(U"Ana : 12 34 !!", 0xFFFFFF);
  EXPECT_EQ(w.translations.chatRecords.at(digits).state, 1u);
  // A speaker of the interface language: no automatic request; a tap forces it.
  speakers[U"Bo"] = 5;
  speakers[U"Cid"] = 1;
  const uint32_t same = Note(U"Bo : hola amigos", 0xFFFFFF);
  EXPECT_EQ(w.translations.chatRecords.at(same).state, 1u);
  EXPECT_TRUE(w.translations.jobs.empty());
  // The tap sends the line although Bo writes Spanish: its address carries from=es and force=1.
  // Cid's number 1 gives from=en in an ordinary request.
  EXPECT_TRUE(r6app::SwapChatTranslation(w.translations, &chatLog, same));
  Note(U"Cid : hi friends", 0xFFFFFF);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> asked;
  // The addresses are added by download threads, so the loop polls until both have come or ten
  // seconds have passed. It collects them because Asked() empties the list each time.
  while (asked.size() < 2 && std::chrono::steady_clock::now() < until) {
    for (auto& a : Asked()) asked.push_back(a);
    std::this_thread::yield();
  }
  // Two downloads run side by side and may ask in either order; sorting makes the comparison
  // steady.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"http://t/translate?to=es&from=en&q=hi%20friends",
                                             "http://t/translate?to=es&from=es&force=1&q=hola%20amigos"}));
  // Without automatic translation a line is noted and waits for a tap.
  const uint32_t waiting = Note(U"Ana : luego hablamos", 0xFFFFFF, false);
  EXPECT_EQ(w.translations.chatRecords.at(waiting).state, 1u);
}

TEST_F(ChatTranslationTest, RecordsOlderThanThreeHundredLinesGo) {
  r6app::TranslationJobs& t = w.translations;
  r6app::NoteChatLine(t, U"Yo", false, 5, U"Ana : uno", 0xFFFFFF);
  r6app::NoteChatLine(t, U"Yo", false, 305, U"Ana : dos", 0xFFFFFF);
  EXPECT_EQ(t.chatRecords.size(), 2u) << "5 + 300 is not below 305";
  // Now 5 + 300 is below 306, so record 5 goes and 305 and 306 remain.
  r6app::NoteChatLine(t, U"Yo", false, 306, U"Ana : tres", 0xFFFFFF);
  EXPECT_EQ(t.chatRecords.count(5), 0u);
  EXPECT_EQ(t.chatRecords.size(), 2u);
}

}  // namespace
