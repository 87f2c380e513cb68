// The shared dialogs: the question box runs exactly one callback per press
// and keeps a box asked from within its callback; the text-input dialog
// shows stars and the caret, hands its text to its opener once, in the
// server code page, and to nobody else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "base/log.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6m::HudState;
using r6m::QuestionBox;

// Draws the question box and the text-input dialog into the HUD and presses them through the boxes
// that drawing fills in. The usual order is to open a dialog, draw it, then press one of its
// boxes; without the draw the boxes are missing or stale. Callbacks are counted by the tests, and
// quest answers are read from the queue of a network client that is only marked as being in the
// game.
class Dialogs : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // Classic sprites: "<name> <file> x0 y0 x1 y1 w h" lines.
    files["ui/classic/plain.png"] = r6test::SolidPng(8, 8);
    std::string sheet;
    // All names share one small picture but have their own size. The widths matter: the position
    // checks further down are worked out from the 61-unit button and the 61 and 90-unit fields.
    const auto sprite = [&](const std::string& name, int w, int h) {
      sheet += name + " classic/plain.png 0 0 8 8 " + std::to_string(w) + " " +
               std::to_string(h) + "\n";
    };
    sprite("public/middle_button_01", 61, 21);
    sprite("public/middle_button_03", 61, 21);
    sprite("public/close_button_01", 16, 16);
    sprite("public/parameter_slot_02", 61, 18);
    sprite("public/parameter_slot_03", 90, 18);
    files["ui/pc/sprites.txt"] = r6test::Text(sheet);
    Create(720);
  }

  void DrawQuestion() {
    r6m::DrawQuestion(hud, 2, shaders, 1280, 720, state.question.view, state.question.buttons);
  }
  void DrawInput() {
    // The typed line has to be copied into the dialog first, because the drawing is given only the
    // dialog's view and buttons. The maximum length is applied in this copy too.
    r6m::MirrorTypedText(state);
    r6m::DrawPassword(hud, 2, shaders, 1280, 720, state.textInput.view, state.textInput.buttons);
  }
  // The field's text as the dialog draws it.
  bool Shown(const std::u32string& text) const {
    return r6m::PasswordShown(state.textInput.view) == text;
  }

  // The context with a network client in the game, whose queued commands show.
  r6m::WindowContext NetContext() {
    network.published.inGame = true;
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The quest answers queued since the last call.
  std::vector<std::string> QuestAnswers() {
    std::vector<std::string> texts;
    // The queue is shared with the client under this mutex, so it is read and emptied in one hold.
    // Commands of other kinds are dropped with the rest.
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kQuestInput) texts.push_back(command.text);
    }
    network.commands.clear();
    return texts;
  }

  HudState state;
  r6m::NetworkClient network;
};

// --- the question box ---

TEST_F(Dialogs, QuestionRunsExactlyTheChosenCallbackOnce) {
  // The values are used as indexes into the list of boxes below, so both must keep the same order.
  enum Pressed { kYes, kNo, kThird };
  struct Case {
    const char* name;
    bool okOnly;
    bool third;  // the opener adds a third button
    Pressed pressed;
    int yes, close, thirdRuns;
  };
  const Case cases[] = {
      {"ok only: its button is yes", true, false, kYes, 1, 0, 0},
      {"two buttons, yes", false, false, kYes, 1, 0, 0},
      {"two buttons, no", false, false, kNo, 0, 1, 0},
      {"three buttons, third", false, true, kThird, 0, 0, 1},
      {"three buttons, no", false, true, kNo, 0, 1, 0},
      {"three buttons, yes", false, true, kYes, 1, 0, 0},
  };
  const r6m::WindowContext c = Context();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int yes = 0, close = 0, third = 0;
    QuestionBox& q = state.question;
    r6m::Ask(q, c, U"¿Seguro?", [&] { ++yes; }, k.okOnly, [&] { ++close; });
    if (k.third) {
      // Ask takes only the yes and close callbacks. An opener that wants a third button sets its
      // label and callback afterwards, before the box is drawn.
      q.view.thirdLabel = U"Destruir";
      q.onThird = [&] { ++third; };
    }
    DrawQuestion();
    const r6m::Box* boxes[] = {&q.buttons.yes, &q.buttons.no, &q.buttons.third};
    // A button that was not drawn has no width, and pressing it would prove nothing.
    ASSERT_GT(boxes[k.pressed]->w, 0);
    EXPECT_EQ(r6m::QuestionPressBoxes(q).size(), k.okOnly ? 1u : k.third ? 3u : 2u);
    r6m::PressQuestion(q, c, *boxes[k.pressed]);
    EXPECT_FALSE(q.view.open);
    EXPECT_EQ(yes, k.yes);
    EXPECT_EQ(close, k.close);
    EXPECT_EQ(third, k.thirdRuns);
    // A stale press on the same box runs nothing more.
    EXPECT_FALSE(q.onYes || q.onClose || q.onThird);
    r6m::PressQuestion(q, c, *boxes[k.pressed]);
    EXPECT_EQ(yes + close + third, 1);
    // Closing the box does not clear its button boxes by itself in this test's terms; the draw of
    // the closed box is what must leave nothing to press.
    DrawQuestion();
    EXPECT_TRUE(r6m::QuestionPressBoxes(q).empty());
    EXPECT_EQ(q.buttons.window.w, 0);
  }
}

TEST_F(Dialogs, ACallbackThatAsksAgainKeepsTheNewQuestion) {
  const r6m::WindowContext c = Context();
  QuestionBox& q = state.question;
  int first = 0, second = 0, secondClose = 0;
  r6m::Ask(
      q, c, U"¿Tirar?",
      [&] {
        ++first;
        // Runs while the first press is still being handled. The old callbacks therefore have to
        // be cleared before this one is called; clearing them afterwards would wipe the new
        // question.
        r6m::Ask(q, c, U"¿De verdad?", [&] { ++second; }, false, [&] { ++secondClose; });
      },
      false, nullptr);
  DrawQuestion();
  r6m::PressQuestion(q, c, q.buttons.yes);
  EXPECT_EQ(first, 1);
  ASSERT_TRUE(q.view.open);
  EXPECT_EQ(q.view.text, U"¿De verdad?");
  ASSERT_TRUE(q.onYes && q.onClose);
  // The new box needs a draw of its own before its buttons can be pressed.
  DrawQuestion();
  r6m::PressQuestion(q, c, q.buttons.no);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(secondClose, 1);
}

TEST_F(Dialogs, ASecondQuestionReplacesTheFirstAndItsCallbacks) {
  tables.gameStrings.table["UI_OK"] = "Aceptar";
  const r6m::WindowContext c = Context();
  QuestionBox& q = state.question;
  int first = 0, second = 0;
  // Both callbacks raise the same counter, so a zero at the end shows that being replaced counts
  // neither as yes nor as close.
  r6m::Ask(q, c, U"uno", [&] { ++first; }, false, [&] { ++first; });
  r6m::Ask(q, c, U"dos\nlíneas", [&] { ++second; }, true, nullptr);
  EXPECT_EQ(q.view.text, U"dos líneas");  // one line
  EXPECT_EQ(q.view.yesLabel, U"Aceptar");
  // With only one button there is no second label to show, and the yes button takes its text from
  // the game strings.
  EXPECT_TRUE(q.view.noLabel.empty());
  DrawQuestion();
  r6m::PressQuestion(q, c, q.buttons.yes);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Leaving the world drops an open box without an answer.
  r6m::Ask(q, c, U"tres", [&] { ++first; }, false, [&] { ++first; });
  r6m::DropQuestion(q);
  DrawQuestion();
  EXPECT_TRUE(r6m::QuestionPressBoxes(q).empty());
  EXPECT_EQ(first, 0);
}

TEST_F(Dialogs, QuestionPanelAndButtonsSitOnWholeUnits) {
  const r6m::WindowContext c = Context();
  QuestionBox& q = state.question;
  // Half of the 61-unit button, used to get from a button's centre to its left edge.
  const float s = hud.uiScale, hw = 30.5f * s;
  struct Case {
    const char* name;
    bool okOnly;
    bool third;
    std::vector<float> offsets;  // yes, third, no centres from the panel's centre, in units
  };
  const Case cases[] = {
      {"one button", true, false, {0}},
      {"two buttons", false, false, {-40, 40}},
      {"three buttons", false, true, {-70, 0, 70}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    r6m::Ask(q, c, U"¿Seguro?", nullptr, k.okOnly, nullptr);
    if (k.third) q.view.thirdLabel = U"Destruir";
    DrawQuestion();
    const r6m::Box& p = q.buttons.window;
    EXPECT_FLOAT_EQ(p.w, 340 * s);  // a short text keeps the least width
    EXPECT_FLOAT_EQ(p.h, 105 * s);
    // The corner is rounded in unscaled units and scaled afterwards. At a scale of 1 the x is
    // (1280 - 340) / 2 = 470, and the y, (720 - 105) / 2 = 307.5, becomes 308.
    EXPECT_FLOAT_EQ(p.x, std::round((1280 / s - 340) * 0.5f) * s);
    EXPECT_FLOAT_EQ(p.y, std::round((720 / s - 105) * 0.5f) * s);
    const float cx = p.x + 170 * s;
    // Collected from left to right, the third button between yes and no, to match the order of the
    // offsets.
    std::vector<const r6m::Box*> drawn = {&q.buttons.yes};
    if (k.third) drawn.push_back(&q.buttons.third);
    if (!k.okOnly) drawn.push_back(&q.buttons.no);
    ASSERT_EQ(drawn.size(), k.offsets.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      // With two buttons, yes is centred at 170 - 40 = 130 units from the panel's left edge, so it
      // starts at 130 - 30.5 = 99.5.
      EXPECT_FLOAT_EQ(drawn[i]->x, cx + k.offsets[i] * s - hw);
      EXPECT_FLOAT_EQ(drawn[i]->y, p.y + 63 * s);
    }
    if (!k.third) {
      EXPECT_EQ(q.buttons.third.w, 0);
    }
    if (k.okOnly) {
      EXPECT_EQ(q.buttons.no.w, 0);
    }
  }
  // A wide text widens the panel to the text and 40 units.
  const std::u32string wide(60, U'm');
  r6m::Ask(q, c, wide, nullptr, false, nullptr);
  DrawQuestion();
  // Compared with a small tolerance because the width comes from measuring the text, not from
  // whole units.
  EXPECT_NEAR(q.buttons.window.w, hud.Width(hud.clientFont, wide) + 40 * s, 0.01f);
  EXPECT_GT(q.buttons.window.w, 340 * s);
}

// --- the text-input dialog ---

TEST_F(Dialogs, HiddenTextShowsStarsAndTheCaretWhileTyping) {
  const r6m::WindowContext c = Context();
  r6m::OpenInput(state, c, U"Clave", false, nullptr, U"", false, 0);
  // Written straight into the typing line, which holds the real text while the dialog is open; the
  // dialog's view follows at the next draw.
  state.typing.text = U"1234";  // typed into the line
  DrawInput();
  EXPECT_TRUE(Shown(U"****|"));
  EXPECT_FALSE(Shown(U"1234"));
  const r6m::PasswordButtons& b = state.textInput.buttons;
  ASSERT_GT(b.field.w, 0);
  // The field is centred in a panel 170 units wide: (170 - 61) / 2 = 54.5 units from its left
  // edge. The wider field for shown text starts at (170 - 90) / 2 = 40.
  EXPECT_FLOAT_EQ(b.field.x, b.panel.x + (170 - 61) * 0.5f * hud.uiScale);
  // Escape closed the line: the dialog stays, without the caret, until
  // a press on the field types again.
  state.typing.open = false;
  DrawInput();
  EXPECT_TRUE(Shown(U"****"));
  EXPECT_FALSE(Shown(U"****|"));
  r6m::PressInput(state, c, state.textInput.buttons.field);
  EXPECT_TRUE(state.typing.open);
  DrawInput();
  EXPECT_TRUE(Shown(U"****|"));
  // A shown text is drawn as typed, in the wider field.
  r6m::OpenInput(state, c, U"Nombre", true, nullptr, U"Ana", false, 0);
  DrawInput();
  EXPECT_TRUE(Shown(U"Ana|"));
  EXPECT_FLOAT_EQ(b.field.x, b.panel.x + (170 - 90) * 0.5f * hud.uiScale);
}

TEST_F(Dialogs, TheFrameCutsTheTextToTheMaximum) {
  const r6m::WindowContext c = Context();
  r6m::OpenInput(state, c, U"Código", false, nullptr, U"123456", false, 4);
  EXPECT_EQ(state.typing.target, r6m::kPasswordTarget);
  // Opening takes the starting text uncut, with the cursor behind its sixth character. The limit
  // of 4 takes effect at the next draw and must pull the cursor back as well, or it would stand
  // beyond the end of the text.
  EXPECT_EQ(state.typing.cursor, 6);
  DrawInput();
  EXPECT_EQ(state.typing.text, U"1234");
  EXPECT_EQ(state.typing.cursor, 4);
  EXPECT_EQ(state.textInput.view.count, 4);
  EXPECT_TRUE(Shown(U"****|"));
}

TEST_F(Dialogs, AcceptingHandsTheTextOnceAsItsWishes) {
  struct Case {
    const char* name;
    std::u32string typed;
    bool allowEmpty;
    bool questInput;
    std::vector<std::string> got;
    std::vector<std::string> answers;  // sent as the quest's answer by the dialog itself
  };
  // An empty text that is not allowed still closes the dialog, but calls nobody. If it is allowed,
  // it goes to the callback, or for a quest straight into the queue as the answer. A typed quest
  // answer goes to the callback alone, so the dialog must queue nothing, or the quest would be
  // answered twice.
  const Case cases[] = {
      {"a text in the server code page", U"hola ñandú €", false, false,
       {"hola \xF1" "and\xFA \x80"}, {}},
      {"empty, not allowed: nothing called", U"", false, false, {}, {}},
      {"empty, allowed", U"", true, false, {""}, {}},
      {"empty quest answer: the quest's, not the callback's", U"", true, true, {}, {""}},
      {"a quest's typed answer goes to the callback", U"7", false, true, {"7"}, {}},
  };
  const r6m::WindowContext c = NetContext();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> got;
    // Collects into a list instead of a single string, so that a second call, or a call with an
    // empty text, can be told from no call.
    r6m::OpenInput(state, c, U"Cantidad", true, [&](const std::string& t) { got.push_back(t); },
                     k.typed, k.allowEmpty, 0);
    state.textInput.questInput = k.questInput;
    DrawInput();
    r6m::PressInput(state, c, state.textInput.buttons.ok);
    EXPECT_EQ(got, k.got);
    EXPECT_EQ(QuestAnswers(), k.answers);
    EXPECT_FALSE(state.textInput.view.open);
    EXPECT_FALSE(state.typing.open);
    EXPECT_TRUE(state.typing.text.empty());
    EXPECT_TRUE(state.typing.target.empty());
    EXPECT_FALSE(state.textInput.onDone);
    EXPECT_FALSE(state.textInput.allowEmpty);
    if (k.typed.empty()) {
      EXPECT_FALSE(state.textInput.questInput);
    }
    // Accepting again finds no callback.
    r6m::AcceptPassword(state, c);
    EXPECT_EQ(got, k.got);
    EXPECT_TRUE(QuestAnswers().empty());
    DrawInput();
    EXPECT_TRUE(r6m::InputPressBoxes(state.textInput).empty());
  }
}

TEST_F(Dialogs, ACallbackThatOpensTheDialogAgainKeepsTheNewOne) {
  const r6m::WindowContext c = Context();
  std::vector<std::string> first, second;
  r6m::OpenInput(
      state, c, U"Clave actual", false,
      [&](const std::string& t) {
        first.push_back(t);
        // Opens the second dialog before the first accept has returned. The accept may therefore
        // not close the dialog or drop the callback once its own callback has run.
        r6m::OpenInput(state, c, U"Clave nueva", false,
                         [&](const std::string& u) { second.push_back(u); }, U"", true, 6);
      },
      U"", true, 6);
  state.typing.text = U"1111";
  r6m::AcceptPassword(state, c);
  EXPECT_EQ(first, std::vector<std::string>{"1111"});
  ASSERT_TRUE(state.textInput.view.open);
  EXPECT_EQ(state.textInput.view.title, U"Clave nueva");
  EXPECT_TRUE(state.typing.open);
  ASSERT_TRUE(state.textInput.onDone);
  // The allow-empty of the first opening ends with its callback.
  EXPECT_FALSE(state.textInput.allowEmpty);
  // The second line is still empty and the allow-empty flag is off by now, so this accept calls
  // neither callback.
  r6m::AcceptPassword(state, c);
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(first.size(), 1u);
}

TEST_F(Dialogs, CancelTitleBarAndLeavingDropTheCallback) {
  const r6m::WindowContext c = NetContext();
  enum How { kCancel, kTitleBar, kLeave, kReopen };
  // All four ways start with the text "99" and a callback that must never run. The title bar acts
  // like cancel here.
  for (How how : {kCancel, kTitleBar, kLeave, kReopen}) {
    SCOPED_TRACE(int(how));
    int called = 0;
    r6m::OpenInput(state, c, U"Clave", false, [&](const std::string&) { ++called; }, U"99",
                     true, 0);
    // The quest mark is set after opening, as a quest would do it. The reopening case goes without
    // it and checks only that the old callback is gone.
    state.textInput.questInput = how != kReopen;
    DrawInput();
    switch (how) {
      case kCancel:
        r6m::PressInput(state, c, state.textInput.buttons.cancel);
        break;
      case kTitleBar:
        r6m::PressInput(state, c, state.textInput.buttons.titleBar);
        break;
      case kLeave:
        r6m::DropInput(state);
        break;
      case kReopen:
        r6m::OpenInput(state, c, U"Otra", false, nullptr, U"", false, 0);
        // The new dialog is empty, has no callback and does not allow an empty text, so accepting
        // it just closes it.
        r6m::AcceptPassword(state, c);
        break;
    }
    EXPECT_EQ(called, 0);
    // A waiting quest gets an empty answer when the player gives up; leaving
    // the world only closes the dialog, and a new opening answers nothing.
    const bool answers = how == kCancel || how == kTitleBar;
    EXPECT_EQ(QuestAnswers(), answers ? std::vector<std::string>{""} : std::vector<std::string>{});
    EXPECT_FALSE(state.textInput.view.open);
    EXPECT_FALSE(state.textInput.questInput);
    EXPECT_TRUE(state.typing.text.empty());
    EXPECT_TRUE(state.textInput.view.text.empty());
  }
}

TEST_F(Dialogs, TheTypedTextReachesNoLogNoHistoryNoFile) {
  // Plain ASCII, so the text has the same bytes in code page 1252 and a search of the log would
  // find it in either form.
  const std::string secret = "zq81secreto";
  const r6m::WindowContext c = Context();
  std::string got;
  r6m::OpenInput(state, c, U"Clave", false, [&](const std::string& t) { got = t; }, U"", false,
                   0);
  state.typing.text = U"zq81secreto";
  DrawInput();
  r6m::PressInput(state, c, state.textInput.buttons.ok);
  // Shows that the text really was handed over; without this the checks for its absence below
  // could pass on a dialog that did nothing.
  EXPECT_EQ(got, secret);
  for (const std::string& line : r6m::RecentLog()) EXPECT_EQ(line.find(secret), std::string::npos);
  EXPECT_TRUE(state.typedLines.empty());
  EXPECT_TRUE(chatLog.lines.empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "commands.txt"));
}

}  // namespace
