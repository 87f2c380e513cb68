// The chat panel and the chat log as a player meets them: the panel's fill,
// its buttons and line taps, the log's tabs and paging, and both looks of
// both windows drawn on the recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "features/social/chat.h"
#include "features/social/chat_log_window.h"
#include "features/social/chat_receiving.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/tables/game_tables.h"

namespace {

using r6app::ChatLogWindow;
using r6app::ChatWindow;

// Presses are told apart by the address of the box and not by its place, since most tests press
// buttons that were never drawn and whose boxes are all empty. A box passed to Press or PressLog
// must therefore be the member of the buttons record itself and not a copy.
class ChatWindowTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    // The panel opens with the typing line: with it closed, FillChatPanel would leave the view
    // closed in each test.
    h.typing.open = true;
  }
  // Appends straight to the history, without the routes and flags of received lines, so a test
  // controls the type and the links of its record.
  void Push(int type, const std::u32string& text, std::vector<std::string> links = {}) {
    r6m::PushChat(chatLog, {now, r6m::ChatText{0, text, 0xFFFFFF, 0}}, type, std::move(links), 1);
  }
  // Builds the panel's view from the current state. It must run again after a change to the text,
  // the history or the typing line before the view shows it.
  void Fill(bool staff = false) {
    r6app::ChatPanelInputs in;
    in.staff = staff;
    in.chatLogOpen = log.view.open;
    r6app::FillChatPanel(chat, h, Context(), in);
  }
  // A finger that went down at y0 and came up at (x, y1), in window pixels.
  void Finger(float x, float y0, float y1) {
    touchControls.pressStart = {x, y0};
    touchControls.releasePoint = {x, y1};
  }
  // Both press functions get both windows, because a press in one can act on the other: the
  // panel's button opens the log, and a tap in the log fills the panel's popup.
  void Press(const r6m::Box& box) { r6app::PressChat(chat, log, h, Context(), box); }
  void PressLog(const r6m::Box& box) { r6app::PressChatLog(log, chat, h, Context(), box); }

  r6m::HudState h;
  ChatWindow chat;
  ChatLogWindow log;
};

TEST_F(ChatWindowTest, ModeFollowsTheFirstCharacterAndTheModeButtonCycles) {
  Fill();
  EXPECT_TRUE(chat.view.open);
  EXPECT_EQ(h.typing.mode, 0);
  h.typing.text = U"#hola";
  Fill();
  EXPECT_EQ(h.typing.mode, 1);
  // "#hola" has five characters, so 5 is the place after the last one.
  EXPECT_EQ(chat.view.cursor, 5u) << "text changed elsewhere: the caret goes to the end";
  h.typing.text.clear();
  Fill();
  // The mode is nothing but the leading character, so the button works by rewriting the text: from
  // empty through the three signs and back to empty.
  for (const char32_t* want : {U"#", U"%", U"!", U""}) {
    Press(chat.buttons.mode);
    EXPECT_EQ(h.typing.text, want);
  }
  h.typing.target = "Ana";  // a whisper line: the whisper window takes over
  Fill();
  EXPECT_FALSE(chat.view.open);
}

TEST_F(ChatWindowTest, RecallStepsBackThroughTheSentencesAndStartsAgain) {
  h.chatSending.sentences = {U"uno", U"dos", U"tres"};
  std::vector<std::u32string> got;
  for (int i = 0; i < 4; ++i) {
    // No sentence is selected at first, so the first press gives the newest. After the oldest the
    // fourth press starts over with the newest.
    Press(chat.buttons.history);
    got.push_back(h.typing.text);
  }
  EXPECT_EQ(got, (std::vector<std::u32string>{U"tres", U"dos", U"uno", U"tres"}));
}

TEST_F(ChatWindowTest, StaffCompletionsLeadWithFourRememberedCommands) {
  // Five remembered commands, one more than the list offers, show that "/e" is cut off.
  h.typedLines = {U"/a 1", U"/b", U"/c", U"/d", U"/e"};
  Fill(false);
  EXPECT_TRUE(chat.view.completions.empty());
  Fill(true);
  // Four remembered commands and nine fixed ones; the fixed ones start at index 4 with "/item".
  ASSERT_EQ(chat.view.completions.size(), 13u);
  EXPECT_EQ(chat.view.completions[0], U"/a 1");
  EXPECT_EQ(chat.view.completions[3], U"/d");
  EXPECT_EQ(chat.view.completions[4], U"/item");
  EXPECT_EQ(chat.view.completions[7], U"/warp");
  // Nothing has been drawn, so the boxes are made by hand, one for each completion. They must have
  // their final number before one is passed on, as growing the vector would move them.
  chat.buttons.completionBoxes.resize(13, r6m::Box{1, 1, 1, 1});
  Press(chat.buttons.completionBoxes[0]);
  EXPECT_EQ(h.typing.text, U"/a 1");
  Press(chat.buttons.completionBoxes[7]);
  // A fixed command gets a space after it, ready for its arguments. The remembered "/a 1" went in
  // unchanged.
  EXPECT_EQ(h.typing.text, U"/warp ");
}

TEST_F(ChatWindowTest, LineTapsOpenTheLinkedItemAndDragsDoNothing) {
  Push(0, U"Ana : hola");
  Push(4, U"Ana : [Espada]", {"item:13:1:0:0:1c"});
  chat.buttons.lineHeight = 15;
  chat.buttons.lineBoxes = {{r6m::Box{0, 100, 300, 15}, 1}, {r6m::Box{0, 115, 300, 15}, 0}};
  h.typing.keyboard.visible = true;
  Finger(10, 100, 112);  // moved 12 px: more than half a line
  Press(chat.buttons.lineArea);
  EXPECT_FALSE(chat.popup.shown);
  EXPECT_TRUE(h.typing.keyboard.visible) << "a drag keeps the keyboard";
  // Three pixels are less than half of the line height of 15, so this is a tap. It ends at y 108,
  // inside the row from 100 to 115.
  Finger(10, 105, 108);
  Press(chat.buttons.lineArea);
  ASSERT_TRUE(chat.popup.shown);
  // The payload is hex: 13 is 19 and, in the third socket, 1c is 28.
  EXPECT_EQ(chat.popup.item.vnum, 19u);
  EXPECT_EQ(chat.popup.item.sockets[2], 28);
  // The popup is anchored to the box of the tapped row and not to the finger's position.
  EXPECT_EQ(chat.popup.anchor.y, 100);
  EXPECT_EQ(chat.popup.cell, -1);
  EXPECT_FALSE(h.typing.keyboard.visible);
  // A line without a link (and no translation) hides the keyboard only.
  chat.popup = {};
  h.typing.keyboard.visible = true;
  Finger(10, 120, 121);
  Press(chat.buttons.lineArea);
  EXPECT_FALSE(chat.popup.shown);
  // The row is remembered even though the line has nothing to open.
  EXPECT_EQ(chat.pressedLineBox.y, 115);
  EXPECT_FALSE(h.typing.keyboard.visible);
}

TEST_F(ChatWindowTest, CaretStopsTakeTheNearestTiesLow) {
  h.typing.text = h.typing.shadow = U"abcdefgh";
  h.typing.cursor = 0;
  struct Case {
    float x;
    int64_t cursor;
  };
  // The stops at 10, 20 and 30 stand for the places 3, 4 and 5. 26 is nearest to 30 and gives 5,
  // while 15 lies midway between 10 and 20 and takes the lower, 3. Positions outside the stops
  // take the first or the last one.
  for (const Case& c : std::vector<Case>{{26, 5}, {15, 3}, {0, 3}, {99, 5}}) {
    Finger(c.x, 0, 0);
    r6app::PlaceTypedCursor(h.typing, Context(), 3, {10, 20, 30});
    EXPECT_EQ(h.typing.cursor, c.cursor) << c.x;
  }
  Finger(99, 0, 0);
  // The last stop would be place 7 + 2 = 9, but the text has eight characters.
  r6app::PlaceTypedCursor(h.typing, Context(), 7, {10, 20, 30});
  EXPECT_EQ(h.typing.cursor, 8) << "never past the text";
}

TEST_F(ChatWindowTest, ScrollIsHeldWithinTheHistory) {
  Push(0, U"una");
  h.typing.chatScroll = 5;
  Fill();
  // One line leaves nothing hidden to scroll to, so the 5 asked for becomes 0 in the view.
  EXPECT_EQ(chat.view.scroll, 0);
  EXPECT_EQ(chat.view.lines.size(), 1u);
}

TEST_F(ChatWindowTest, LogTabsSelectOneChannelThenAddAndRemove) {
  // The numbers go in by the order of the fields and not by size, which is why 7 stands fourth,
  // before the 3 of party and the 4 of guild.
  const r6app::ChatTypes types{0, 1, 2, 7, 3, 4, 5, 6};
  Push(0, U"talk");
  Push(3, U"party");
  Push(4, U"guild");
  Push(6, U"whisper");
  log.view.open = true;
  // Runs the update before reading, since a tab press changes flags and the list of lines is
  // rebuilt from them here.
  auto shown = [&] {
    r6app::UpdateChatLog(log, h.typing, Context(), types, chat);
    std::vector<std::u32string> texts;
    for (const auto& l : log.view.lines) texts.push_back(l.text);
    return texts;
  };
  using V = std::vector<std::u32string>;
  EXPECT_EQ(shown(), (V{U"talk", U"party", U"guild", U"whisper"}));
  // While everything is shown, a channel's tab selects that channel alone. After that the tabs
  // switch their own channel on and off and leave the others as they are.
  PressLog(log.buttons.partyTab);
  EXPECT_EQ(shown(), (V{U"party"}));
  PressLog(log.buttons.guildTab);
  EXPECT_EQ(shown(), (V{U"party", U"guild"}));
  PressLog(log.buttons.partyTab);
  EXPECT_EQ(shown(), (V{U"guild"}));
  PressLog(log.buttons.allTab);
  EXPECT_EQ(shown().size(), 4u);
  EXPECT_TRUE(log.view.showGuild) << "the channel flags stay underneath";
  // With neither the All tab nor a channel on, the list and its record indices are both empty.
  log.view.showAll = log.view.showGuild = false;
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(log.records.size(), 0u);
}

TEST_F(ChatWindowTest, LogPagesByItsLineCount) {
  for (int i = 0; i < 20; ++i) Push(0, U"l");
  log.view.open = true;
  r6app::UpdateChatLog(log, h.typing, Context(), r6app::ChatTypes{}, chat);
  // Drawing normally sets this count. The paging uses it as the size of a page, so it has to be
  // there before the first press.
  log.buttons.lineCount = 8;
  std::vector<int32_t> scrolls;
  for (const r6m::Box* b : {&log.buttons.pageOlder, &log.buttons.pageOlder,
                            &log.buttons.pageNewer, &log.buttons.pageNewer}) {
    PressLog(*b);
    scrolls.push_back(log.view.scroll);
  }
  // With 20 lines and 8 to a page the scroll ends at 12. The second page back would reach 16 and
  // is held at 12; the last one forward would reach -4 and is held at 0.
  EXPECT_EQ(scrolls, (std::vector<int32_t>{8, 12, 4, 0}));
  PressLog(log.buttons.close);
  EXPECT_FALSE(log.view.open);
  Press(chat.buttons.chatLog);
  EXPECT_TRUE(log.view.open);
}

TEST_F(ChatWindowTest, LogLineTapOpensTheItemAtThatLineAndKeepsTheKeyboard) {
  Push(0, U"talk");
  Push(3, U"[Arco]", {"item:14:0"});
  log.view.open = true;
  log.view.showAll = false;
  log.view.showParty = true;
  r6app::UpdateChatLog(log, h.typing, Context(), r6app::ChatTypes{0, 1, 2, 7, 3, 4, 5, 6}, chat);
  // The filtered list has one line, and its record is number 1 in the history. This mapping is
  // what leads from a row of the log back to the right links.
  ASSERT_EQ(log.records, std::vector<size_t>{1});
  log.buttons.lineHeight = 16;
  log.buttons.lineBoxes = {{r6m::Box{0, 200, 400, 16}, 0}};
  h.typing.keyboard.visible = true;
  h.touchControls.desktop = false;
  h.typing.keyboard.useSystemKeyboard = true;
  Finger(5, 204, 206);
  PressLog(log.buttons.lineArea);
  // The log has no popup of its own but fills the panel's, so one item at most is shown for both
  // windows.
  ASSERT_TRUE(chat.popup.shown);
  EXPECT_EQ(chat.popup.item.vnum, 20u);
  EXPECT_EQ(chat.popup.anchor.y, 200);
  EXPECT_TRUE(h.typing.keyboard.visible);
  EXPECT_TRUE(h.typing.keyboard.useSystemKeyboard);
}

// The wheel over the panel's lines moves the scroll by whole notches (up:
// older lines) within the lines the panel hides; elsewhere it is not taken.
TEST_F(ChatWindowTest, TheWheelOverTheLinesScrollsWithinTheHiddenLines) {
  const float kInf = std::numeric_limits<float>::infinity();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 20; ++i) Push(0, U"l");
  Fill();
  // Twenty lines with six rows shown leave 14 hidden, which is the largest scroll.
  chat.buttons.rowsShown = 6;
  struct Case {
    bool over;
    float delta;
    bool taken;
    int32_t scroll;
  };
  // The cases build on each other, each starting from the scroll of the one before. A turn of 0.6
  // counts as a whole notch, from 1 to 2. The huge turns need limiting before they become an
  // integer, because converting a float outside the integer's range is undefined.
  const Case cases[] = {
      {true, 1, true, 1},    {true, 0.6f, true, 2}, {true, 30, true, 14},
      {true, -3, true, 11},  {false, 5, false, 11}, {true, -100, true, 0},
      // A turn that is no finite number moves nothing; a huge one goes to the end.
      {true, kInf, true, 0},  {true, kNaN, true, 0},  {true, 3, true, 3},
      {true, -kInf, true, 3}, {true, 1e30f, true, 14}, {true, -1e30f, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6app::WheelChat(chat, h.typing, c.over, c.delta), c.taken) << c.delta;
    EXPECT_EQ(h.typing.chatScroll, c.scroll) << c.delta;
  }
  h.typing.open = false;
  Fill();
  EXPECT_FALSE(r6app::WheelChat(chat, h.typing, true, 1)) << "a closed panel takes no wheel";
}

// Dragging: the desktop bar sets the line count, one line per 15 scaled
// pixels up, 0 to 40; the panel's and the log's lines share one record,
// started over when the finger holds the other list.
TEST_F(ChatWindowTest, DragsResizeThePanelAndScrollEitherList) {
  r6m::ListDrag resize;
  // One frame of a drag: ChatResizeDrag tells whether the held box is the bar and where its value
  // lives, DragList works out the new value, and the result is written back. Without a hold the
  // pointer stays null, so nothing may be written.
  auto bar = [&](float fingerY, float uiScale) {
    r6m::ListScroll s;
    int32_t* first = nullptr;
    const bool held = r6app::ChatResizeDrag(chat, uiScale, &chat.buttons.dragBar, s, first);
    const int32_t lines = r6m::DragList(resize, held, fingerY, 500, s);
    if (held) *first = lines;
    return held;
  };
  // The first frame just sets the anchor: the count stays at its default of 6.
  ASSERT_TRUE(bar(500, 2));
  EXPECT_EQ(chat.view.desktopLineCount, 6);
  bar(440, 2);  // 60 px up at scale 2: two lines
  EXPECT_EQ(chat.view.desktopLineCount, 8);
  // The distance is measured from where the bar was grabbed, with the count it had then: 60 pixels
  // down from 500 give 6 - 2 = 4, and not 8 - 2.
  bar(560, 2);
  EXPECT_EQ(chat.view.desktopLineCount, 4);
  bar(-5000, 2);
  EXPECT_EQ(chat.view.desktopLineCount, r6app::kMostDesktopLines);
  bar(5000, 2);
  EXPECT_EQ(chat.view.desktopLineCount, 0);
  r6m::ListScroll s;
  int32_t* first = nullptr;
  // A box other than the bar does not start a resize, even with the same empty measures.
  EXPECT_FALSE(r6app::ChatResizeDrag(chat, 1, &chat.buttons.lineArea, s, first));

  for (int i = 0; i < 20; ++i) Push(0, U"l");
  Fill();
  chat.buttons.rowsShown = 6;
  chat.buttons.lineHeight = 15;
  log.view.open = true;
  r6app::UpdateChatLog(log, h.typing, Context(), r6app::ChatTypes{}, chat);
  log.buttons.lineCount = 8;
  log.buttons.lineHeight = 16;
  // The tests need the very record that ChatHistoryDrag resets, so this is a reference into the
  // held state.
  r6m::ListDrag& shared = h.held.lists[size_t(r6m::DragListId::kChatHistory)];
  auto hold = [&](const r6m::Box& box, float startY, float fingerY) {
    r6m::ListScroll scroll;
    int32_t* at = nullptr;
    const bool held = r6app::ChatHistoryDrag(chat, log, h.typing, h.held, &box, scroll, at);
    const int32_t to = r6m::DragList(shared, held, fingerY, startY, scroll);
    if (held) *at = to;
  };
  // The first frame takes the anchor. In the next one 45 pixels at 15 a row make three lines, and
  // later 600 pixels would make 40 but stop at the 14 hidden lines.
  hold(chat.buttons.lineArea, 300, 300);
  hold(chat.buttons.lineArea, 300, 345);  // down three rows: three older lines
  EXPECT_EQ(h.typing.chatScroll, 3);
  hold(chat.buttons.lineArea, 300, 900);
  EXPECT_EQ(h.typing.chatScroll, 14) << "no further than the oldest page";
  // The record still holds the panel's anchor and its scroll of 14. Starting over here is what
  // makes the log move from its own 0, and 32 pixels at 16 a row then give 2.
  hold(log.buttons.lineArea, 100, 100);  // the other list: a new anchor
  hold(log.buttons.lineArea, 100, 132);
  EXPECT_EQ(log.view.scroll, 2);
  EXPECT_EQ(h.typing.chatScroll, 14) << "the panel keeps its place";
  // The finger is above its starting point, which would give a scroll below 0.
  hold(log.buttons.lineArea, 100, 0);
  EXPECT_EQ(log.view.scroll, 0);
}

// The press list leads with the buttons and takes the drag bar before the
// lines it overlaps; letting the bar go does nothing more.
TEST_F(ChatWindowTest, TheDragBarComesBeforeTheLinesAndDoesNothingWhenLetGo) {
  const std::vector<const r6m::Box*> list = r6app::ChatPressList(chat);
  const auto at = [&](const r6m::Box& b) {
    // Looks a box up by address. One that is missing from the list would count as standing after
    // its end.
    return std::find(list.begin(), list.end(), &b) - list.begin();
  };
  EXPECT_LT(at(chat.buttons.close), at(chat.buttons.dragBar));
  EXPECT_LT(at(chat.buttons.dragBar), at(chat.buttons.lineArea));
  const r6m::TypingLine before = h.typing;
  Press(chat.buttons.dragBar);
  EXPECT_EQ(h.typing.text, before.text);
  EXPECT_TRUE(h.typing.open);
}

// --- drawing ---

class ChatDrawTest : public ChatWindowTest {
 protected:
  // Fills the view directly, without history or FillChatPanel, so these tests check the drawing by
  // itself. Earlier changes to single lines are lost.
  void Lines(int n, const std::u32string& text = U"linea") {
    chat.view.lines.assign(size_t(n), r6app::ChatViewLine{text, 0xFFFFFF});
  }
  // Drawing reads the view and writes the places of what it drew into the buttons record, which is
  // what the checks look at.
  void Draw(float w = 1280, float hgt = 720) {
    r6app::DrawChat(hud, 2, shaders, w, hgt, chat.view, chat.buttons, 0);
  }
  // The kit's art from now on, though an earlier drawing found it missing.
  void KitArt() {
    files["ui/hud/chat_panel.png"] = r6test::SolidPng(4, 4);
    // The look depends on whether this image is found. A miss that is still cached would keep the
    // classic look.
    hud.iconCache.clear();
  }
  void DrawLog(float w = 1280, float hgt = 720) {
    r6app::DrawChatLog(hud, 2, shaders, w, hgt, log.view, log.buttons);
  }
};

TEST_F(ChatDrawTest, ClosedWindowsLeaveEmptyRecords) {
  // Old places are planted first. If they survived the drawing of a closed window, presses could
  // still hit buttons that are no longer on screen.
  chat.buttons.panel = {1, 1, 1, 1};
  chat.buttons.lineBoxes.push_back({});
  Draw();
  EXPECT_EQ(chat.buttons.panel.w, 0);
  EXPECT_TRUE(chat.buttons.lineBoxes.empty());
  log.buttons.window = {1, 1, 1, 1};
  DrawLog();
  EXPECT_EQ(log.buttons.window.w, 0);
  EXPECT_TRUE(log.buttons.lineBoxes.empty());
}

TEST_F(ChatDrawTest, ClassicTouchPanelShowsTwelveRowsAtMost) {
  chat.view.open = true;
  Lines(20);
  chat.view.scroll = 50;  // past the oldest page: drawn as the oldest page
  Draw();
  EXPECT_EQ(chat.buttons.rowsShown, 12);
  ASSERT_EQ(chat.buttons.lineBoxes.size(), 12u);
  EXPECT_EQ(chat.buttons.lineBoxes.front().line, 11);
  EXPECT_EQ(chat.buttons.lineBoxes.back().line, 0);
  EXPECT_EQ(chat.view.scroll, 50) << "drawing leaves the view";
  EXPECT_GT(chat.buttons.input.w, 0);
  EXPECT_LE(chat.buttons.panel.y + chat.buttons.panel.h, 720);
  EXPECT_EQ(hud.clientFont, 11);
  // With the log open the bar stays and the rows go.
  chat.view.chatLogOpen = true;
  Draw();
  EXPECT_TRUE(chat.buttons.lineBoxes.empty());
  // Without rows the panel ends just above the input line, by two seventeenths of that line's
  // height.
  EXPECT_EQ(chat.buttons.panel.y, chat.buttons.input.y - chat.buttons.input.h * 2 / 17);
}

TEST_F(ChatDrawTest, DesktopPanelShowsItsLineCountAndADragBar) {
  r6m::gDesktopPoint = 1;
  KitArt();  // a desktop-scaled screen draws the classic look even with the kit's art
  chat.view.open = true;
  Lines(20);
  Draw();
  // Six is the default line count; the limit of twelve rows belongs to the touch look.
  EXPECT_EQ(chat.buttons.rowsShown, 6);
  EXPECT_GT(chat.buttons.dragBar.w, 0);
  EXPECT_EQ(chat.buttons.close.w, 0) << "the classic look has no close button";
  chat.view.desktopLineCount = 0;
  Draw();
  EXPECT_EQ(chat.buttons.rowsShown, 0);
  EXPECT_GT(chat.buttons.dragBar.w, 0) << "the bar stays to drag the rows back";
}

TEST_F(ChatDrawTest, KitPanelWrapsLongLinesIntoRowsOfOneLine) {
  KitArt();
  chat.view.open = true;
  Lines(3);
  for (int i = 0; i < 60; ++i) chat.view.lines[2].text += U"palabra ";
  Draw();
  // Room for as many rows as lines: the newest line's wrapped rows fill it.
  ASSERT_EQ(chat.buttons.lineBoxes.size(), 3u);
  for (const auto& row : chat.buttons.lineBoxes) EXPECT_EQ(row.line, 2);
  // Rows are recorded from the bottom up, so a later entry stands higher on the screen.
  EXPECT_LT(chat.buttons.lineBoxes[1].box.y, chat.buttons.lineBoxes[0].box.y);
  Lines(8);
  chat.view.lines[6].text = chat.view.lines[2].text;
  for (int i = 0; i < 60; ++i) chat.view.lines[6].text += U"palabra ";
  Draw();
  ASSERT_EQ(chat.buttons.lineBoxes.size(), 8u);
  EXPECT_EQ(chat.buttons.lineBoxes[0].line, 7);
  EXPECT_EQ(chat.buttons.lineBoxes[1].line, 6);
  EXPECT_EQ(chat.buttons.lineBoxes[2].line, 6);
  const auto wrapped = std::count_if(chat.buttons.lineBoxes.begin(), chat.buttons.lineBoxes.end(),
                                     [](const r6app::ChatRow& r) { return r.line == 6; });
  EXPECT_GT(wrapped, 1);
  EXPECT_EQ(chat.buttons.lineBoxes.back().line, 6 - (8 - 1 - int32_t(wrapped)));
  EXPECT_GT(chat.buttons.close.w, 0) << "the kit look has a close button";
  EXPECT_EQ(chat.buttons.rowsShown, int32_t(chat.buttons.lineBoxes.size()));
}

TEST_F(ChatDrawTest, ChipsThatDoNotFitAreDroppedFromTheRight) {
  // The classic look has to come first, because the kit's art stays in place once it is added.
  for (bool kit : {false, true}) {
    if (kit) KitArt();
    chat.view.open = true;
    chat.view.completions.assign(40, U"/transfer");
    Draw();
    const auto& chips = chat.buttons.completionBoxes;
    ASSERT_FALSE(chips.empty());
    EXPECT_LT(chips.size(), 40u) << kit;
    EXPECT_LE(chips.back().x + chips.back().w, chat.buttons.panel.x + chat.buttons.panel.w) << kit;
  }
}

// The item popup: its card stands above the tapped line, narrowed to half
// the screen from the line's left; without a line at the screen's left edge;
// it goes with the windows that opened it.
TEST_F(ChatDrawTest, TheItemPopupStandsAtItsLineUntilDismissed) {
  r6app::ChatItemPopup& p = chat.popup;
  // Stands in for the real tooltip: the last digit of the item's number ends up in the text, which
  // shows that the builder was given the popup's item.
  const r6app::ItemTooltipBuilder tooltip = [](const r6net::InventoryItem& item,
                                               r6m::TooltipLines& lines, float& width) {
    r6m::TooltipLine line;
    line.text = U"Espada +" + std::u32string(1, char32_t(U'0' + item.vnum % 10));
    lines.push_back(line);
    width = std::max(width, 120.0f);
  };
  // Starts with a size, so that the check for 0 proves the drawing emptied it.
  r6m::Box card{1, 1, 1, 1};
  r6app::UpdateChatItemTooltip(p, true, tooltip);
  r6app::DrawChatItemTooltip(hud, 2, shaders, 1280, 720, p, card);
  EXPECT_EQ(card.w, 0) << "nothing shown, nothing drawn";
  p.shown = true;
  p.item.vnum = 13;
  p.anchor = {100, 600, 1000, 18};
  // The update builds the lines that the drawing measures and paints, so it has to run first once
  // the popup is shown.
  r6app::UpdateChatItemTooltip(p, true, tooltip);
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].text, U"Espada +3");
  r6app::DrawChatItemTooltip(hud, 2, shaders, 1280, 720, p, card);
  ASSERT_GT(card.w, 0);
  EXPECT_LE(card.y + card.h, 600) << "above the line";
  // The line is 1000 wide, but the card is centred over at most half the screen, 640 from its left
  // edge at 100. Its middle is therefore at 420.
  EXPECT_NEAR(card.x + card.w / 2, 100 + 640 / 2, 1) << "over the line's left half";
  p.anchor = {};
  r6app::DrawChatItemTooltip(hud, 2, shaders, 1280, 720, p, card);
  ASSERT_GT(card.w, 0);
  EXPECT_GT(card.x, 1280 * 0.3f) << "right of the fallback edge";
  // The fallback top is 30/420 of the screen's height, about 51.4 pixels here.
  EXPECT_NEAR(card.y, 720.0f * 30 / 420, 0.01f);
  // The second argument tells whether a window that can own the popup is still open. With false
  // the popup itself is switched off and does not return when a window opens again.
  r6app::UpdateChatItemTooltip(p, false, tooltip);
  EXPECT_FALSE(p.shown) << "its windows closed";
  r6app::DrawChatItemTooltip(hud, 2, shaders, 1280, 720, p, card);
  EXPECT_EQ(card.w, 0);
  p.shown = true;
  r6app::DismissChatItemTooltip(p);
  EXPECT_FALSE(p.shown);
}

// A classic tab's label stands on its tab: without the tab sprites the
// tabs have no box and no label is drawn (not piled at the screen's
// corner); with them each label is centred on its own tab.
TEST_F(ChatDrawTest, ClassicLogTabLabelsOnlyOnTheirTabs) {
  log.view.open = true;
  // Short labels, so that no two neighbours read back as one run.
  log.view.allLabel = U"To";
  log.view.tabLabels = {U"Ha", U"Gr", U"Ge", U"Gi", U"In", U"Av"};
  // The round without sprites must be the first, as those added in the second stay in the hud.
  for (bool sprites : {false, true}) {
    SCOPED_TRACE(sprites);
    if (sprites) {
      for (const char* name : {"public/xsmall_button_01", "public/xsmall_button_03"}) {
        hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 44, 18};
      }
    }
    DrawLog();
    // Reads the texts back from the recorded frame, so the positions checked are those really
    // drawn and not those of the layout.
    const std::vector<r6test::TextRun> runs = r6test::TextsOf(EndFrame(), hud, shaders, 2);
    const r6app::ChatLogButtons& b = log.buttons;
    const r6m::Box* tabs[7] = {&b.allTab,   &b.talkTab,  &b.partyTab, &b.guildTab,
                               &b.shoutTab, &b.infoTab, &b.noticeTab};
    for (size_t i = 0; i < 7; ++i) {
      // The All tab has a label of its own, so the other labels lag one behind the tabs: tab 1
      // takes label 0.
      const std::u32string& label = i == 0 ? log.view.allLabel : log.view.tabLabels[i - 1];
      const r6test::TextRun* run = r6test::FindText(runs, label);
      EXPECT_EQ(tabs[i]->w > 0, sprites) << i;
      if (!sprites) {
        EXPECT_EQ(run, nullptr) << i;
        continue;
      }
      ASSERT_NE(run, nullptr) << i;
      const float width = hud.Width(hud.clientFont, label);
      EXPECT_NEAR(run->x + width / 2, tabs[i]->x + tabs[i]->w / 2, 1.5f) << i;
      // A baseline between the top and the bottom of the box shows that the label also stands on
      // its tab vertically.
      EXPECT_GT(run->baseline, tabs[i]->y) << i;
      EXPECT_LT(run->baseline, tabs[i]->y + tabs[i]->h) << i;
    }
  }
}

TEST_F(ChatDrawTest, LogDockedAboveALowPanelNeverLeavesTheScreen) {
  for (bool kit : {false, true}) {
    if (kit) KitArt();
    log.view.open = true;
    log.view.lines.assign(30, r6app::ChatViewLine{U"l", 0xFFFFFF});
    // A panel whose top is at 40 leaves less room than the log needs. The window is then held at
    // the screen's top edge and keeps at least one row.
    log.view.panelTop = 40;
    DrawLog();
    EXPECT_EQ(log.buttons.window.y, 0) << kit;
    EXPECT_GE(log.buttons.lineCount, 1) << kit;
    // The classic tabs are sprites this test does not ship.
    EXPECT_EQ(log.buttons.allTab.w > 0, kit);
    // A top of 0 means there is no panel to dock to, and the window takes its free place lower
    // down.
    log.view.panelTop = 0;
    DrawLog();
    EXPECT_GT(log.buttons.window.y, 0) << kit;
    // Thirty lines are more than the window holds, so each of its rows is filled, beginning with
    // the newest line, 29.
    EXPECT_EQ(int32_t(log.buttons.lineBoxes.size()), log.buttons.lineCount) << kit;
    EXPECT_EQ(log.buttons.lineBoxes.front().line, 29) << kit;
  }
}

}  // namespace
