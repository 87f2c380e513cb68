// The social windows walked through the real frame loop on the recording
// renderer: the chat panel and its log (tabs, docking, linked lines, the drag
// bar and the wheel), whispers and their letters, the community window, the
// translations' language, the party column and the build window with its
// placement bar, each pressed through its own press row.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/chat_inputs.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/question_box.h"
#include "app/hud/window_requests.h"
#include "base/input_events.h"
#include "base/look.h"
#include "features/social/build.h"
#include "features/social/chat.h"
#include "features/social/chat_log_window.h"
#include "features/social/community.h"
#include "features/social/party.h"
#include "features/social/social_state.h"
#include "features/social/whisper.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "net/world.h"
#include "ui/hud/main_hud_state.h"
#include "ui/hud/minimap.h"
#include "tests/app/application/press_stage_fixture.h"
#include "tests/ui/hud/taskbar_art.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::Box;
using r6m::FixedButton;
using r6m::PressRow;
using r6test::PressStage;

// The chat panel and the chat log through the frame: the panel's mode
// button from its press row, the log opened by its key, and a tap on a
// linked line of the log opening the item's popup anchored at that line.
TEST_F(PressStage, ChatPanelAndLogTakeTheirPressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.OpenChat();
  DrawFrames(2);
  ASSERT_TRUE(a.social.chatPanel.view.open);
  const int mode = IndexIn(PressRow::kChat, a.social.chatPanel.buttons.mode);
  ASSERT_GE(mode, 0);
  ASSERT_GT(a.social.chatPanel.buttons.mode.w, 0);
  Record(size_t(mode));
  a.Frame();
  EXPECT_EQ(a.hudState.typing.text, U"#");
  a.CloseChat();

  r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"[Espada]", 0xFDFF7C, 0}}, 4,
                {"item:13:1:0:0:1c"}, 1);
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  a.Frame();  // the press rectangles gathered before this frame's drawing
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  ASSERT_EQ(log.buttons.lineBoxes.size(), 1u);
  const Box row = log.buttons.lineBoxes[0].box;
  const r6m::InputScale k = r6m::InputScaleOf(a.Context(r6app::kViewHud, a.clock()));
  auto& t = a.hudState.touchControls;
  t.pressStart = {(row.x + 5) * k.x, (row.y + 2) * k.y};
  t.releasePoint = {(row.x + 5) * k.x, (row.y + 4) * k.y};
  const int area = IndexIn(PressRow::kChatLog, log.buttons.lineArea);
  ASSERT_GE(area, 0);
  Record(size_t(area));
  a.Frame();
  const r6app::ChatItemPopup& popup = a.social.chatPanel.popup;
  ASSERT_TRUE(popup.shown);
  EXPECT_EQ(popup.item.vnum, 19u);
  EXPECT_TRUE(r6m::SameBox(popup.anchor, row));
}

// A whisper through the frame: it leaves a letter, the letter's press opens
// the window and addresses the typing line, Enter sends the reply into the
// conversation, and minimise turns it back into a letter.
TEST_F(PressStage, WhisperLettersAndWindowTakeTheirPressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->whispers.push_back({0, "Brun", "hola"});
  }
  a.Frame();
  r6app::WhisperWindow& w = a.social.whisper;
  ASSERT_EQ(w.whisperLetters, std::vector<std::string>{"Brun"});
  a.Frame();  // the letters' rectangles gathered before this frame's drawing
  ASSERT_EQ(w.letterBoxes.size(), 1u);
  const int letter = IndexIn(PressRow::kWhisper, w.letterBoxes[0]);
  ASSERT_GE(letter, 0);
  Record(size_t(letter));
  a.Frame();
  EXPECT_EQ(w.whisperPartner, "Brun");
  EXPECT_TRUE(w.whisperLetters.empty());
  EXPECT_EQ(a.hudState.typing.target, "Brun");
  a.Frame();
  ASSERT_TRUE(w.view.open);
  ASSERT_GT(w.buttons.minimize.w, 0);
  Sent();
  for (char32_t ch : std::u32string(U"qué tal")) {
    r6m::KeyEvent e;
    e.ch = ch;
    e.down = true;
    a.OnKey(e);
  }
  a.OnKey(r6app::SendKey());
  ASSERT_EQ(w.whisperLines["Brun"].size(), 2u);
  EXPECT_NE(w.whisperLines["Brun"][1].text.find(U"qué tal"), std::u32string::npos);
  EXPECT_EQ(Sent().size(), 1u) << "the whisper went to the server";
  DrawFrames(2);
  const int minimise = IndexIn(PressRow::kWhisper, w.buttons.minimize);
  ASSERT_GE(minimise, 0);
  Record(size_t(minimise));
  a.Frame();
  EXPECT_TRUE(w.whisperPartner.empty());
  EXPECT_EQ(w.whisperLetters, std::vector<std::string>{"Brun"});
  EXPECT_FALSE(a.hudState.typing.open);
}

}  // namespace

namespace {

// A click made as the pointer arrives on a chat-log tab, the move and the
// click between two frames, as at a low frame rate: the tab takes it.
TEST_F(PressStage, AChatLogTabClickedAsThePointerArrives) {
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = r6test::SpriteSheet(
      {{"public/xsmall_button_01", 44, 18}, {"public/xsmall_button_03", 44, 18}});
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  a.OpenChat();
  DrawFrames(2);
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  const Box tab = log.buttons.partyTab;
  ASSERT_GT(tab.w, 0);
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto pointer = [&a](float px, float py) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kMoved;
    e.x = px;
    e.y = py;
    a.OnPointer(e);
  };
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  // The pointer comes from the panel's log button, as after opening the log.
  const Box from = a.social.chatPanel.buttons.chatLog;
  pointer((from.x + from.w / 2) * sx, (from.y + from.h / 2) * sy);
  DrawFrames(2);
  const Box seen = log.buttons.partyTab;  // where the player sees the tab
  const float x = (seen.x + seen.w / 2) * sx, y = (seen.y + seen.h / 2) * sy;
  pointer(x, y);
  touch(0, x, y);
  touch(3, x, y);
  DrawFrames(2);
  EXPECT_TRUE(log.view.showParty);
  EXPECT_FALSE(log.view.showAll);
  EXPECT_TRUE(a.hudState.typing.open) << "the click was not taken for one in the world";
}

}  // namespace

namespace {

// The log opened from the panel docks above the panel as drawn that frame:
// opening it shortens the panel, and it must not stand a frame higher first.
TEST_F(PressStage, TheChatLogOpensDockedWhereItStays) {
  Enter();
  r6app::Application& a = *app;
  a.OpenChat();
  DrawFrames(2);
  const float panelTop = a.social.chatPanel.buttons.panel.y;
  a.Route({r6m::kRequestToggleChatLog, ""});  // as the panel's log button asks
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  a.Frame();
  EXPECT_NE(a.social.chatPanel.buttons.panel.y, panelTop) << "the panel shortened";
  const Box first = log.buttons.window;
  ASSERT_GT(first.w, 0);
  a.Frame();
  EXPECT_TRUE(r6m::SameBox(first, log.buttons.window))
      << first.y << " then " << log.buttons.window.y;
}

}  // namespace

namespace {

// A click on a linked line of the chat log through the real touch events and
// frames: the next frame draws the item's card above the line, and the next
// press anywhere dismisses it.
TEST_F(PressStage, ALinkedLineShowsTheItemCardUntilTheNextPress) {
  Enter();
  r6app::Application& a = *app;
  r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"Bo : mira [Espada]", 0xFDFF7C, 0}},
                4, {"item:13:1:0:0:1c"}, 1);
  Key(r6m::KeyEvent::Physical::L);
  DrawFrames(2);
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_EQ(log.buttons.lineBoxes.size(), 1u);
  const Box row = log.buttons.lineBoxes[0].box;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto click = [&a, sx, sy](float x, float y) {
    for (int phase : {0, 3}) {
      r6m::TouchEvent e;
      e.phase = phase;
      e.touches = {{1, x * sx, y * sy}};
      a.OnTouch(e);
    }
  };
  EXPECT_EQ(a.social.chatPanel.popup.card.w, 0);
  click(row.x + 40, row.y + row.h / 2);
  a.Frame();
  const r6app::ChatItemPopup& popup = a.social.chatPanel.popup;
  ASSERT_TRUE(popup.shown);
  EXPECT_EQ(popup.item.vnum, 19u);
  a.Frame();
  const Box card = a.social.chatPanel.popup.card;
  ASSERT_GT(card.w, 0) << "the card is drawn";
  ASSERT_FALSE(popup.lines.empty());
  EXPECT_FALSE(popup.lines[0].text.empty()) << "the item's name leads the card";
  EXPECT_LE(card.y + card.h, row.y) << "above the line";
  // A press on the log's title bar, which does nothing itself: the card goes.
  const Box tab = log.buttons.titleBar;
  ASSERT_GT(tab.w, 0);
  click(tab.x + tab.w / 2, tab.y + tab.h / 2);
  a.Frame();
  EXPECT_FALSE(popup.shown);
  a.Frame();
  EXPECT_EQ(a.social.chatPanel.popup.card.w, 0);
  // Opened again, it goes with the log.
  ASSERT_TRUE(log.view.open);
  click(row.x + 40, row.y + row.h / 2);
  a.Frame();
  ASSERT_TRUE(popup.shown);
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  EXPECT_FALSE(popup.shown) << "no window that opens it shows";
}

// The desktop panel's drag bar held and moved up through the frame adds a
// line per 15 scaled pixels; the wheel over the lines scrolls them back.
TEST_F(PressStage, TheChatDragBarAndTheWheelThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  for (int i = 0; i < 12; ++i) {
    r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"linea", 0xFFFFFF, 0}}, 0, {}, 1);
  }
  a.OpenChat();
  DrawFrames(2);
  const r6app::ChatWindow& chat = a.social.chatPanel;
  ASSERT_EQ(chat.buttons.rowsShown, 6);
  const Box bar = chat.buttons.dragBar;
  ASSERT_GT(bar.w, 0);
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto touch = [&a, sx, sy](int phase, float x, float y) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, x * sx, y * sy}};
    a.OnTouch(e);
  };
  const float x = bar.x + 50, y = bar.y + bar.h / 2;
  const float line = 15 * a.hud.uiScale;
  touch(0, x, y);
  a.Frame();
  touch(2, x, y - 2 * line);
  a.Frame();
  EXPECT_EQ(chat.view.desktopLineCount, 8);
  touch(3, x, y - 2 * line);
  DrawFrames(2);
  EXPECT_EQ(chat.view.desktopLineCount, 8) << "let go, the count stays";
  EXPECT_EQ(chat.buttons.rowsShown, 8);
  EXPECT_TRUE(a.hudState.typing.open) << "the drag was not a click in the world";

  const Box lines = chat.buttons.lineArea;
  ASSERT_GT(lines.w, 0);
  a.OnWheel((lines.x + 20) * sx, (lines.y + 10) * sy, 3);
  a.Frame();
  EXPECT_EQ(chat.view.scroll, 3);
  a.OnWheel((lines.x + 20) * sx, (lines.y + 10) * sy, 3);
  EXPECT_EQ(a.hudState.typing.chatScroll, 4) << "no further than the oldest page";
  a.OnWheel((lines.x + 20) * sx, (lines.y + lines.h + 200) * sy, -3);
  EXPECT_EQ(a.hudState.typing.chatScroll, 4) << "off the lines the wheel is not the chat's";
}

// The community window through the frame: the taskbar's button opens it,
// its tabs and switches take presses from the press row, a saved switch
// reaches the server, and the wheel over its list scrolls it.
TEST_F(PressStage, TheCommunityWindowOpensSwitchesTabsAndSavesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  r6app::CommunityState& s = a.social.community;
  Record(a.presses.first.fixed + size_t(FixedButton::kMessenger));
  a.Frame();
  ASSERT_TRUE(s.view.open);
  a.Frame();
  ASSERT_GT(s.buttons.settingsTab.w, 0);
  const int tab = IndexIn(PressRow::kMessenger, s.buttons.settingsTab);
  ASSERT_GE(tab, 0);
  Record(size_t(tab));
  a.Frame();
  EXPECT_EQ(s.view.tab, 2);
  a.Frame();
  ASSERT_GE(s.buttons.switchBoxes.size(), 1u);
  const int toggle = IndexIn(PressRow::kMessenger, s.buttons.switchBoxes[0]);
  ASSERT_GE(toggle, 0);
  Record(size_t(toggle));
  DrawFrames(2);
  EXPECT_TRUE(s.view.settings[1].on) << "whispers blocked, pending";
  a.Frame();
  RecordOn(PressRow::kMessenger, s.buttons.save);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  AnswerYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/setblockmode 8"});
  // The close box closes it; nothing of it is left to press.
  a.Frame();
  RecordOn(PressRow::kMessenger, s.buttons.close);
  a.Frame();
  EXPECT_FALSE(s.view.open);
  a.Frame();
  for (const Box* box : Group(PressRow::kMessenger).boxes) EXPECT_FALSE(box->w > 0);
}

}  // namespace

namespace {

// Translations are asked in the interface language's code and number,
// whatever folder its assets come from (Spanish's is none).
TEST_F(PressStage, TranslationsNameTheInterfaceLanguage) {
  Enter();
  r6app::Application& a = *app;
  for (const auto& [row, code, number] :
       {std::tuple<int, const char*, int>{0, "es", 5}, {1, "en", 1}, {6, "de", 2}}) {
    a.settings.language = row;
    EXPECT_EQ(r6app::WhisperInputsOf(a).language, code);
    // The chat intake sets the service each frame from what the inputs gather.
    r6app::UpdateChat(a.social.chat, r6app::ChatInputsOf(a), 0);
    EXPECT_EQ(a.social.whisper.translations.language, code);
    EXPECT_EQ(a.social.whisper.translations.languageNumber, number);
  }
}

// The party column through the frame: the leader's press on a member's row
// opens the classic role menu, and its attacker button (its picture there)
// gives the role.
TEST_F(PressStage, ThePartyColumnGivesARoleThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.hud.classicSprites["game/windows/party_state_attacker_01"] = {"sheet.png", 0, 0, 1, 1, 22, 36};
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World::PartyMember self, member;
    self.pid = 1;
    self.vid = 77;
    self.name = "Yo";
    self.state = 1;
    member.pid = 2;
    member.vid = 88;
    member.name = "Ana";
    a.network.world->party = {self, member};
    a.network.world->skillLevels.assign(122, r6net::SkillLevel{0, 0});
    a.network.world->skillLevels[121].level = 20;
    a.network.commands.clear();
  }
  a.Frame();
  const r6app::PartyWindow& party = a.social.party;
  ASSERT_EQ(party.view.members.size(), 2u);
  EXPECT_TRUE(party.view.leader);
  EXPECT_GT(a.mainHud.hud.partyListRight, 0) << "the classic column's edge";
  const int row = IndexIn(PressRow::kParty, party.buttons.rows[1]);
  ASSERT_GE(row, 0);
  Record(size_t(row));
  a.Frame();
  ASSERT_EQ(party.view.selected, 1);
  a.Frame();  // the menu is drawn the frame after the press
  const int attacker = IndexIn(PressRow::kParty, party.buttons.actions[0]);
  ASSERT_GE(attacker, 0);
  ASSERT_GT(party.buttons.actions[0].w, 0);
  Record(size_t(attacker));
  a.Frame();
  EXPECT_EQ(party.view.selected, -1);
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> roles;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kSetPartyRole) {
        roles.emplace_back(command.a, command.c, command.b);
      }
    }
  }
  EXPECT_EQ(roles, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{2, 2, 1}}));
}

// The build window through the frame: the minimap's build request opens it
// with the table read, a row press chooses, and without a loaded map the
// place button and the minimap's button stay off; the placement bar's
// presses move the point and close it.
TEST_F(PressStage, TheBuildWindowAndPlacementBarTakePressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  world.platform.packed[r6app::kBuildTablePath] =
      "14001\tHEADQUARTER\tSede\t1000\t\t360\n14002\tHEADQUARTER\tMuro\t10\t\t0\n";
  a.Route({r6m::kRequestToggleBuildShop, ""});
  a.Frame();
  const r6app::BuildState& build = a.social.build;
  ASSERT_TRUE(build.view.open);
  ASSERT_EQ(build.view.rows.size(), 2u);
  const int row = IndexIn(PressRow::kBuild, build.buttons.rows[1]);
  ASSERT_GE(row, 0);
  Record(size_t(row));
  a.Frame();
  EXPECT_EQ(build.view.selected, 1);
  a.Frame();  // the view shows the choice the frame after the press
  EXPECT_EQ(build.view.name, U"Muro");
  EXPECT_FALSE(build.view.onOwnLand) << "no map is loaded";
  EXPECT_FALSE(a.mainHud.hud.onOwnLand);
  const int place = IndexIn(PressRow::kBuild, build.buttons.place);
  ASSERT_GE(place, 0);
  Record(size_t(place));
  a.Frame();
  EXPECT_TRUE(build.view.open);
  EXPECT_FALSE(build.placer.open);
  const int close = IndexIn(PressRow::kBuild, build.buttons.close);
  ASSERT_GE(close, 0);
  Record(size_t(close));
  a.Frame();
  EXPECT_FALSE(build.view.open);
  // The bar as a place press leaves it, facing along the view's heading 0.
  a.social.build.placer.open = true;
  a.social.build.placed = 14001;
  a.social.build.x = a.world.playerX;
  a.social.build.y = a.world.playerY - 600;
  a.world.camera.yaw = 0;
  a.Frame();
  EXPECT_EQ(build.placer.message, U"Fuera de tu terreno");
  const int up = IndexIn(PressRow::kBuildPlacer, build.placerButtons.up);
  ASSERT_GE(up, 0);
  Record(size_t(up));
  a.Frame();
  EXPECT_NEAR(build.y, a.world.playerY - 700, 0.01);
  const int accept = IndexIn(PressRow::kBuildPlacer, build.placerButtons.accept);
  ASSERT_GE(accept, 0);
  Record(size_t(accept));
  a.Frame();
  EXPECT_TRUE(build.placer.open) << "off the land nothing is sent";
  EXPECT_TRUE(Sent().empty());
  const int cancel = IndexIn(PressRow::kBuildPlacer, build.placerButtons.cancel);
  ASSERT_GE(cancel, 0);
  Record(size_t(cancel));
  a.Frame();
  EXPECT_FALSE(build.placer.open);
}

}  // namespace
