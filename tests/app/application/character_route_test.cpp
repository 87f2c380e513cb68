// The character window in the application's HUD frame, through the real
// network client to the scripted game server: the taskbar opens it, its
// drawn boxes take presses in the press list's priority and their commands
// reach the server, a double tap uses a skill, a drag on the details scrolls
// them past a third of a row, a control not drawn takes nothing, a right
// click uses the skill under it, Escape closes the details and then the
// window, and the alert icons lead where they announce. The window's
// selected skill is what a quick slot takes, by a tap, an action button or a
// desktop drag, and what the desktop pointer carries while the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/pets_games/pets_games_state.h"
#include "app/application/character_wiring.h"
#include "app/application/hud_frame_state.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/atlas/atlas_state.h"
#include "net/world.h"
#include "tests/app/application/character_look.h"
#include "tests/app/application/client_world_fixture.h"
#include "tests/app/world/wire_cases.h"
#include "tests/ui/hud/taskbar_art.h"
#include "ui/hud/main_hud_state.h"

namespace {

using Lines = std::vector<std::string>;
using r6m::FixedButton;
using r6m::Box;
using r6m::PressRow;

// The skills of the played class's first group that the skill book holds,
// learned, as the window's update lists them; the support cells of the
// learned support skill and the server's one.
constexpr uint32_t kSkillA = 1, kSkillB = 2;

// A drawn window at its classic size on a 1280 x 720 screen.
r6test::CharacterLook Look() {
  r6test::CharacterLook look;
  r6m::CharacterButtons& b = look.drawn;
  b.window = {100, 100, 400, 400};
  b.titleBar = {100, 100, 400, 30};
  b.close = {470, 105, 20, 20};  // inside the title bar
  for (size_t k = 0; k < 4; ++k) b.tabs[k] = {110 + 60 * float(k), 470, 50, 24};
  for (size_t k = 0; k < 4; ++k) b.statPlus[k] = {300, 200 + 30 * float(k), 20, 20};
  b.basePage = {130, 340, 60, 20};
  b.conquerorPage = {200, 340, 60, 20};
  b.skillSlots = {{130, 380, 32, 32}, {170, 380, 32, 32}};
  b.skillPlus = {{210, 380, 16, 16}, {230, 380, 16, 16}};
  b.supportSlots = {{300, 380, 32, 32}, {340, 380, 32, 32}};
  b.emoteSlots = {{400, 380, 32, 32}};
  b.emoteIds = {1};
  b.questList = {110, 140, 380, 320};  // under every other control
  b.questMaxScroll = 6;
  b.detailsToggle = {500, 120, 20, 60};
  b.detailsBoard = {520, 100, 300, 400};
  b.detailsClose = {790, 105, 20, 20};
  b.detailRows = {{530, 150, 280, 24}, {530, 174, 280, 24}};
  b.detailRowIndex = {1, 3};
  b.detailRowStep = 24;
  look.skills = {kSkillA, kSkillB};
  look.supports = {122, 131};
  return look;
}

class CharacterRoute : public r6test::ClientWorld {
 protected:
  // The application in the world on a desktop screen through the real
  // client, the taskbar drawn from generated art, the player of the first
  // class in its first skill group with two skills learned.
  void Enter(int32_t skillGroup = 1) {
    world.platform.desktopPoint = 1;
    const r6test::Bytes png = r6test::SolidPng(8, 8);
    world.platform.packed["ui/pc/sprites.txt"] =
        r6test::SpriteSheet(r6test::ClassicTaskbarSprites());
    world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
    EnterThroughClient(r6test::kOneChannel, [&](r6net::World& w) {
      // The program reads both from one folder; here the client's came from the rig.
      app->profile = app->network.profile;
      w.entities[w.mainVid].race = 0;
      w.skillGroup = skillGroup;
      w.skillLevels.resize(200);
      for (uint32_t skill : {kSkillA, kSkillB, 122u}) w.skillLevels[skill].level = 1;
    });
    r6app::Application& a = *app;
    ASSERT_TRUE(FramesUntil([&] { return a.InWorld() && a.snapshot.skillLevels.size() == 200; }));
    // Skills without a motion go to the server at once.
    for (uint32_t skill : {kSkillA, kSkillB, 122u, 131u}) {
      r6m::SkillInfo s;
      s.vnum = skill;
      s.job = skill < 100 ? 0 : -1;
      s.motion = int(skill);
      a.tables.skillBook.skills[skill] = s;
    }
    // The skill bar takes the learned skills: the fixed buttons settle after it.
    a.Frame();
    a.Frame();
  }
  // Records a press on index `i` of the last frame, taken by the next.
  void Record(size_t i) {
    auto& t = app->hudState.touchControls;
    ASSERT_LT(i, t.buttons.size());
    t.presses.push_back(int32_t(i));
    t.pressRects.push_back(t.buttons[i]);
  }
  // Press(i) presses index `i` of the last frame and draws the next.
  using LoginFlow::Press;
  // The press index of `box` in the character window's range of the last frame.
  size_t Index(const Box& box, PressRow row = PressRow::kCharacter) {
    const r6m::PressGroup& g = app->presses.groups[size_t(row)];
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == &box) return g.start + i;
    }
    ADD_FAILURE() << "the box is not in the press list";
    return 0;
  }
  void Press(const Box& box) { Press(Index(box)); }
  const r6m::CharacterButtons& Buttons() { return app->mainHud.character.buttons; }
  r6m::CharacterView& View() { return app->mainHud.character.view; }
  // Opens the window by the taskbar's character button, drawn this frame.
  void OpenByTaskbar() {
    const size_t button = app->presses.first.fixed + size_t(FixedButton::kCharacter);
    ASSERT_GT(app->hudState.touchControls.buttons[button].w, 0) << "the button is drawn";
    Press(button);
    ASSERT_TRUE(View().open);
    app->Frame();  // the window draws; its boxes join the press list
  }

  // The chat lines and skill uses that reached the server, in order, once
  // `count` of them arrived or a deadline passed; the entry's own lines (the
  // client kind and the community window's automatic-hunt report) are left out.
  Lines Arrived(size_t count) {
    const auto lines = [](const std::vector<r6test::ClientPacket>& packets) {
      Lines got;
      for (const r6test::ClientPacket& p : packets) {
        const std::vector<uint8_t>& b = p.bytes;
        if (p.name == "HEADER_CG_CHAT" && b.size() >= 5) {
          if (!EntryLine(r6test::ChatText(p))) got.push_back(r6test::ChatText(p));
        } else if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
          got.push_back("use " + std::to_string(r6test::WireLe32(b, 1)) + " " +
                        std::to_string(r6test::WireLe32(b, 5)));
        }
      }
      return got;
    };
    return lines(game.line.PacketsWhen(
        [&](const auto& packets) { return lines(packets).size() >= count; }, 20000));
  }
};

// The taskbar opens the window on the page it was on; the stat and skill
// buttons, the sheets' switch and an emote cell send their commands, in the
// order pressed.
TEST_F(CharacterRoute, TheTaskbarOpensTheWindowAndItsButtonsReachTheServer) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  // The sheets' switch holds only for a conqueror: the server names a level.
  game.line.Do([](r6test::ServerLink& link) {
    link.Send("HEADER_GC_PLAYER_POINT_CHANGE",
              {{"dwVID", 0},
               {"Type", link.profile.Const("POINT_CONQUEROR_LEVEL")},
               {"amount", 0},
               {"value", 3}});
  });
  const auto conqueror = [this] {
    const int at = app->network.profile.Const("POINT_CONQUEROR_LEVEL", -1);
    const auto& points = app->snapshot.points;
    return at >= 0 && size_t(at) < points.size() && points[size_t(at)] == 3;
  };
  ASSERT_TRUE(FramesUntil(conqueror));
  View().page = 1;
  OpenByTaskbar();
  EXPECT_EQ(View().page, 1);
  for (const Box& plus : Buttons().statPlus) Press(plus);
  Press(Buttons().conquerorPage);
  EXPECT_TRUE(View().showConqueror);
  Press(Buttons().statPlus[3]);
  Press(Buttons().basePage);
  Press(Buttons().skillPlus[1]);
  Press(Buttons().emoteSlots[0]);
  const Lines want{"/stat ht",  "/stat iq",   "/stat st", "/stat dx",
                   "/conqueror_stat brv_inmune", "/skillup 2", "/clap"};
  EXPECT_EQ(Arrived(want.size()), want);
  // The taskbar closes it again: its boxes leave the press list.
  Press(app->presses.first.fixed + size_t(FixedButton::kCharacter));
  EXPECT_FALSE(View().open);
  app->Frame();
  const auto& groups = app->presses.groups;
  EXPECT_EQ(groups[size_t(PressRow::kCharacter)].count, 0u);
  EXPECT_EQ(groups[size_t(PressRow::kMinimap)].start, groups[size_t(PressRow::kCharacter)].start)
      << "the next window's range starts where the closed one's would";
}

// Two taps on a skill row: 0.39 s apart the skill is used (the server gets
// it) and stays selected; 0.40 s apart the second tap deselects and nothing
// is sent. The summon cell goes out however the player stands.
TEST_F(CharacterRoute, ADoubleTapWithinFourTenthsUsesTheSkill) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().page = 1;
  OpenByTaskbar();
  struct Case {
    const char* what;
    size_t row;
    double gap;
    int32_t selected;
  };
  const Case cases[] = {
      {"0.40 s: selected, then deselected", 0, 0.40, -1},
      {"0.39 s: used and kept selected", 1, 0.39, 1},
  };
  // Times whose differences are the gaps as a double subtraction gives them
  // (0.40 s stays 0.40000000000009, not below 0.4).
  double at = 1024;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = at += 16;
    Press(Buttons().skillSlots[c.row]);
    EXPECT_EQ(View().selectedSkill, int32_t(c.row));
    now += c.gap;
    Press(Buttons().skillSlots[c.row]);
    EXPECT_EQ(View().selectedSkill, c.selected);
  }
  now = at += 16;
  Press(Buttons().supportSlots[1]);
  now += 0.2;
  Press(Buttons().supportSlots[1]);
  EXPECT_EQ(View().selectedSkill, 101);
  // Only the double taps reached the server, in order.
  EXPECT_EQ(Arrived(2), (Lines{"use 2 0", "use 131 0"}));
}

// A drag held on the details: up to 0.3 row nothing moves and the tap on the
// row that follows shows its tip; past it the rows follow the finger a row
// per row height, never above the first, and the release is no tap.
TEST_F(CharacterRoute, TheDetailsFollowADragPastAThirdOfARow) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().detailsOpen = true;
  OpenByTaskbar();
  r6app::Application& a = *app;
  r6m::TouchControls& t = a.hudState.touchControls;
  // The finger's point in window pixels.
  const float k = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  const auto hold = [&](const Box& box, float y) {
    t.pressPoint = {(box.x + 5) * k, y * k};
    if (t.pressFinger != 1) t.pressStart = t.pressPoint;  // the finger goes down
    t.pressFinger = 1;
    t.pressIndex = int32_t(Index(box));
    a.Frame();
  };
  const auto letGo = [&] {
    t.pressFinger = -1;
    t.pressIndex = -1;
    a.Frame();
  };
  View().detailsScroll = 5;
  // The rows' boxes are drawn anew each frame: each hold names the current one.
  const auto row = [&]() -> const Box& { return Buttons().detailRows[0]; };
  hold(row(), 160);
  hold(row(), 160 + 0.3f * 24);
  EXPECT_EQ(View().detailsScroll, 5) << "0.3 row does not scroll";
  letGo();
  Press(Buttons().detailRows[0]);
  EXPECT_EQ(a.mainHud.character.state.shownDetailTip, 1) << "nor does it block the tap";

  hold(Buttons().detailsBoard, 300);
  hold(Buttons().detailsBoard, 300 + 0.35f * 24);
  EXPECT_EQ(View().detailsScroll, 5) << "0.35 row rounds to none";
  hold(Buttons().detailsBoard, 300 + 2.5f * 24);
  EXPECT_EQ(View().detailsScroll, 2) << "2.5 rows round away from zero";
  hold(Buttons().detailsBoard, 300 + 9 * 24);
  EXPECT_EQ(View().detailsScroll, 0);
  hold(Buttons().detailsBoard, 300 - 4 * 24);
  EXPECT_EQ(View().detailsScroll, 9);
  // The press that ends the drag lands on a row: it is swallowed; the next
  // tap counts again.
  hold(row(), 300 - 4 * 24);
  Record(Index(row()));
  letGo();
  EXPECT_EQ(a.mainHud.character.state.shownDetailTip, 1);
  Press(Buttons().detailRows[0]);
  EXPECT_EQ(a.mainHud.character.state.shownDetailTip, -1);
}

// A press recorded on a control that the next frame no longer draws, or on a
// window closed since, reaches nothing; the controls still drawn do.
TEST_F(CharacterRoute, AControlNotDrawnThisFrameCannotBePressed) {
  Enter();
  const auto look = r6test::DrawCharacterAs(*app, Look());
  OpenByTaskbar();
  // No stat points left: the look stops drawing the first two "+".
  Record(Index(Buttons().statPlus[0]));
  look->drawn.statPlus[0] = look->drawn.statPlus[1] = Box{};
  app->Frame();
  Press(Buttons().statPlus[2]);
  // A press on a "+" of a window closed (by a key) before the next frame.
  Record(Index(Buttons().statPlus[3]));
  app->Route({"ToggleCharacterWindow", ""});
  app->Frame();
  EXPECT_FALSE(View().open);
  View().open = true;
  app->Frame();
  Press(Buttons().skillPlus[0]);
  EXPECT_EQ(Arrived(2), (Lines{"/stat st", "/skillup 1"}));
}

// Where controls overlap, the press list's order decides: the close button
// over its title bar, every control over the details board, the board over
// the quest list behind it.
TEST_F(CharacterRoute, OverlappingControlsTakeTheTouchInPriorityOrder) {
  Enter();
  r6test::CharacterLook look = Look();
  look.drawn.questList = {100, 100, 800, 400};  // under the whole window and details
  r6test::DrawCharacterAs(*app, look);
  View().detailsOpen = true;
  OpenByTaskbar();
  const r6m::CharacterButtons& b = Buttons();
  const float k = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
  struct Case {
    const char* what;
    float x, y;
    const Box* box;
  };
  const Case cases[] = {
      {"close inside the title bar", 480, 115, &b.close},
      {"the title bar beside it", 300, 115, &b.titleBar},
      {"a detail row on the board", 600, 160, &b.detailRows[0]},
      {"the board outside its rows", 600, 300, &b.detailsBoard},
      {"a skill over the quest list", 140, 390, &b.skillSlots[0]},
      {"the quest list alone", 450, 300, &b.questList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app->hudState.touchControls.ButtonAt(c.x * k, c.y * k), int(Index(*c.box)));
  }
}

// A right click on a skill row the window drew uses that skill; on the
// learned support cell too; off the boxes, or with the window closed, the
// click is not the window's.
TEST_F(CharacterRoute, ARightClickUsesTheDrawnSkill) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  OpenByTaskbar();
  const float k = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
  const auto rightClick = [&](float x, float y) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kSecondaryDown;
    e.x = x * k;
    e.y = y * k;
    app->OnPointer(e);
    e.kind = r6m::PointerEvent::kSecondaryUp;
    app->OnPointer(e);
    app->Frame();
  };
  rightClick(150, 390);  // skill row 0
  rightClick(250, 390);  // between the boxes
  rightClick(310, 390);  // the learned support cell
  Press(app->presses.first.fixed + size_t(FixedButton::kCharacter));
  ASSERT_FALSE(View().open);
  rightClick(180, 390);  // where row 1 was drawn
  View().open = true;
  app->Frame();
  rightClick(180, 390);
  EXPECT_EQ(Arrived(3), (Lines{"use 1 0", "use 122 0", "use 2 0"}));
}

// Escape clicks the details' close box first, then the window's.
TEST_F(CharacterRoute, EscapeClosesTheDetailsAndThenTheWindow) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().detailsOpen = true;
  OpenByTaskbar();
  Key(r6m::KeyEvent::Physical::Escape);
  app->Frame();
  EXPECT_FALSE(View().detailsOpen);
  EXPECT_TRUE(View().open);
  app->Frame();  // the details no longer drawn
  Key(r6m::KeyEvent::Physical::Escape);
  app->Frame();
  EXPECT_FALSE(View().open);
}

// The page keys and the minimap's button: a key closes the window shown on
// its page and opens it on its page otherwise; the button keeps the page.
TEST_F(CharacterRoute, PageKeysOpenTheirPage) {
  Enter();
  struct Case {
    bool open;
    int32_t page;
    const char* argument;
    bool openAfter;
    int32_t pageAfter;
  };
  const Case cases[] = {
      {false, 0, "2", true, 2}, {true, 2, "2", false, 2}, {true, 1, "3", true, 3},
      {true, 3, "", false, 3},  {false, 3, "", true, 3},  {true, 0, "9", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.open << " " << c.page << " '" << c.argument << "'");
    View().open = c.open;
    View().page = c.page;
    app->Route({"ToggleCharacterWindow", c.argument});
    EXPECT_EQ(View().open, c.openAfter);
    EXPECT_EQ(View().page, c.pageAfter);
  }
}

// The alert icons beside the minimap: the atlas alert opens the atlas, the
// skill-group alert the automatic-skill settings, each clearing its flag;
// an icon under the open character window takes no press.
TEST_F(CharacterRoute, AlertIconsLeadWhereTheyAnnounce) {
  Enter(0);
  r6app::Application& a = *app;
  a.mainHud.minimap.view.open = false;
  a.hudFrame.atlasAlert = true;
  a.hudFrame.skillGroupAlert = true;
  ASSERT_TRUE(FramesUntil([&] { return a.hudFrame.alertBoxes.size() == 2; }));
  ASSERT_EQ(a.hudFrame.alertCodes, (std::vector<int32_t>{r6app::kAtlasAlert,
                                                          r6app::kSkillGroupAlert}));
  const r6m::PressGroup& g = a.presses.groups[size_t(PressRow::kAlertIcons)];
  ASSERT_EQ(g.count, 2u);
  // The character window drawn over the icons blanks their rectangles.
  r6test::CharacterLook look = Look();
  look.drawn.window = {0, 0, 1280, 720};
  r6test::DrawCharacterAs(a, look);
  View().open = true;
  a.Frame();
  EXPECT_EQ(a.presses.rects[g.start].w, 0);
  EXPECT_EQ(a.presses.rects[g.start + 1].w, 0);
  View().open = false;
  a.Frame();
  EXPECT_GT(a.presses.rects[g.start].w, 0);
  EXPECT_GT(a.presses.rects[g.start + 1].w, 0);

  Press(g.start + 1);
  EXPECT_TRUE(a.petsGames.autoSkill.view.open);
  EXPECT_FALSE(a.hudFrame.skillGroupAlert);
  EXPECT_EQ(int(a.atlas.atlas.view.open), 0);
  a.Frame();
  ASSERT_EQ(g.count, 1u) << "the skill alert is gone";
  Press(g.start);
  EXPECT_EQ(int(a.atlas.atlas.view.open), 1);
  EXPECT_FALSE(a.hudFrame.atlasAlert);
}

// The event banner, drawn while the calendar has a running event, joins the
// alert icons' row after them; its press opens the game its event is about,
// else the calendar.
TEST_F(CharacterRoute, EventBannerOpensByItsEventKind) {
  Enter(0);
  r6app::Application& a = *app;
  const struct {
    int32_t kind;
    std::function<bool(r6app::Application&)> opened;
  } cases[] = {
      {17, [](r6app::Application& a) { return a.petsGames.catchKing.view.open; }},
      {16, [](r6app::Application& a) { return a.petsGames.okey.view.open; }},
      {3, [](r6app::Application& a) { return a.atlas.calendar.view.open; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The server's calendar: one event of the kind, running for an hour.
    game.line.Do([kind = c.kind](r6test::ServerLink& link) {
      const int64_t now = int64_t(std::time(nullptr));
      std::vector<uint8_t> tail = link.profile.Record(
          "TEventManagerLoad", {{"subheader", link.profile.Const("EVENT_MANAGER_LOAD")},
                                {"days", 1},
                                {"serverNow", now}});
      const auto append = [&tail](const std::vector<uint8_t>& more) {
        tail.insert(tail.end(), more.begin(), more.end());
      };
      append(link.profile.Record("TEventManagerDay", {{"day", 1}, {"count", 1}}));
      append(link.profile.Record("TEventManagerData", {{"eventID", kind},
                                                       {"eventIndex", kind},
                                                       {"startTime", now - 60},
                                                       {"endTime", now + 3600}}));
      link.Send("HEADER_GC_EVENT_MANAGER", {}, tail);
    });
    ASSERT_TRUE(FramesUntil([&] {
      return a.progression.eventBanner.view.kind == c.kind && a.progression.eventBanner.box.w > 0;
    }));
    a.Frame();
    const r6m::PressGroup& g = a.presses.groups[size_t(PressRow::kAlertIcons)];
    ASSERT_GE(g.count, 1u);
    ASSERT_EQ(g.boxes.back(), &a.progression.eventBanner.box) << "the banner closes the row";
    ASSERT_FALSE(c.opened(a));
    Press(g.start + g.count - 1);
    ASSERT_TRUE(FramesUntil([&] { return c.opened(a); }));
  }
}

// The wheel over the quest list on the quest page moves it by whole rows,
// fine turns adding up, never above the first row; on another page, or off
// the list, the list keeps its place.
TEST_F(CharacterRoute, TheWheelScrollsTheQuestListByWholeRows) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  OpenByTaskbar();
  const float k = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
  struct Case {
    const char* what;
    int32_t page;
    float x, y;
    std::vector<float> turns;  // notches, up positive
    int32_t from, to;
  };
  const Case cases[] = {
      {"a notch down", 3, 450, 300, {-1}, 0, 1},
      {"two half notches make one", 3, 450, 300, {-0.5f, -0.5f}, 1, 2},
      {"up past the first row", 3, 450, 300, {3}, 2, 0},
      {"another page", 0, 450, 300, {-2}, 4, 4},
      {"off the list", 3, 50, 600, {-2}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View().page = c.page;
    View().questScroll = c.from;
    app->mainHud.character.state.questWheel = 0;
    for (float turn : c.turns) app->OnWheel(c.x * k, c.y * k, turn);
    EXPECT_EQ(View().questScroll, c.to);
  }
}

// On the desktop the look's tip of the control under the pointer is drawn
// beside it; without lines, or on a touch screen, nothing more is drawn.
TEST_F(CharacterRoute, TheDesktopTipOfAControlIsDrawn) {
  Enter();
  const auto look = r6test::DrawCharacterAs(*app, Look());
  OpenByTaskbar();
  const auto hudDraws = [&](bool lines, bool desktop) {
    look->drawn.tooltipBox = {130, 380, 32, 32};
    look->drawn.tooltipLines.clear();
    if (lines) look->drawn.tooltipLines = {{U"Golpe", 0xFFFFFF}, {U"Nivel 1", 0xA0A0A0}};
    app->hudState.touchControls.desktop = desktop;
    app->Frame();  // the HUD's layout follows a change of screen kind a frame later
    app->Frame();
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t without = hudDraws(false, true);
  EXPECT_GT(hudDraws(true, true), without);
  EXPECT_EQ(hudDraws(false, true), without);
  const size_t touchWithout = hudDraws(false, false);
  EXPECT_EQ(hudDraws(true, false), touchWithout);
}

// The window's tooltips over the item windows, through the frame: on a
// desktop the hovered skill's at its cell and the tip of the detail row under
// the pointer; on a touch screen the selected skill's beside the window and
// the tip of the detail row tapped last. A box not drawn is zero.
TEST_F(CharacterRoute, TheSkillAndDetailTipsAreDrawnWhereTheyBelong) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().page = 1;
  View().detailsOpen = true;
  OpenByTaskbar();
  r6app::Application& a = *app;
  // The first skill's description; entry 0 marks the file as read.
  r6m::SkillText text;
  text.titles[0] = U"Golpe";
  a.tables.skillTexts.table[0] = r6m::SkillText{};
  a.tables.skillTexts.table[kSkillA] = text;
  r6m::CharacterWindow& w = a.mainHud.character;
  const float kx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float ky = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto pointAt = [&](const Box& b) {
    a.hudState.pointer.lastPointer = {(b.x + b.w / 2) * kx, (b.y + b.h / 2) * ky};
  };
  // Desktop: the pointer over the first skill cell, then over a detail row.
  pointAt(Buttons().skillSlots[0]);
  a.Frame();
  a.Frame();
  ASSERT_FALSE(View().skillTooltip.empty());
  EXPECT_GT(w.skillTipButton.w, 0);
  EXPECT_EQ(w.detailTipButton.w, 0);
  const Box slot = Buttons().skillSlots[0];
  EXPECT_TRUE(w.skillTipButton.x + w.skillTipButton.w <= slot.x + 1 ||
              w.skillTipButton.x >= slot.x + slot.w - 1 ||
              w.skillTipButton.y + w.skillTipButton.h <= slot.y + 1 ||
              w.skillTipButton.y >= slot.y + slot.h - 1)
      << "beside its cell, not over it";
  ASSERT_GT(View().details.size(), 1u);
  ASSERT_FALSE(View().details[1].tip.empty());
  pointAt(Buttons().detailRows[0]);
  a.Frame();
  EXPECT_EQ(w.skillTipButton.w, 0) << "no skill under the pointer";
  EXPECT_GT(w.detailTipButton.w, 0);

  // Touch: nothing hovers; the tapped skill's tip stands right of the window.
  a.hudState.touchControls.desktop = false;
  a.hudState.pointer.lastPointer = {-1, -1};
  a.Frame();
  a.Frame();
  EXPECT_EQ(w.skillTipButton.w, 0) << "nothing selected";
  EXPECT_EQ(w.detailTipButton.w, 0) << "no row tapped";
  Press(Buttons().skillSlots[0]);
  ASSERT_EQ(View().selectedSkill, 0);
  Press(Buttons().detailRows[0]);
  ASSERT_EQ(w.state.shownDetailTip, 1);
  a.Frame();
  const Box window = Buttons().window;
  EXPECT_GE(w.skillTipButton.x, window.x + window.w);
  EXPECT_NEAR(w.skillTipButton.y, window.y + 0.1f * window.h, 0.5f);
  EXPECT_GT(w.detailTipButton.w, 0);
}

// On the desktop a skill row dragged off the window and let go on a quick
// slot is put there (the server is told), without tapping the row; a drag
// from the learned support cell picks 100 + its cell.
TEST_F(CharacterRoute, ASkillDraggedOntoAQuickSlotIsPutThere) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().page = 1;
  OpenByTaskbar();
  r6app::Application& a = *app;
  r6m::TouchControls& t = a.hudState.touchControls;
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  // Held on `box`, the pointer moved `far` pixels right of it.
  const auto drag = [&](const Box& box, float far) {
    const int32_t h = int32_t(Index(box));
    t.pressFinger = 1;
    t.pressIndex = h;
    a.hudState.pointer.lastPointer = {(box.x + 5) * k, (box.y + 5) * k};
    a.Frame();
    a.hudState.pointer.lastPointer = {(box.x + 5 + far) * k, (box.y + 5) * k};
    a.Frame();
    return h;
  };
  const int32_t pressed = drag(Buttons().supportSlots[0], 100);
  EXPECT_EQ(View().selectedSkill, 100);
  t.pressFinger = t.pressIndex = -1;
  t.releases.push_back({pressed, -1, 0, 0});
  a.Frame();
  EXPECT_EQ(View().selectedSkill, 100) << "let go off every button, it stays carried";
  View().selectedSkill = -1;

  const int32_t row = drag(Buttons().skillSlots[1], 100);
  EXPECT_EQ(View().selectedSkill, 1);
  const size_t slot = a.presses.first.fixed + size_t(FixedButton::kQuickSlot) + 2;
  Record(size_t(row));  // the finger's press, let go over the slot
  t.pressFinger = t.pressIndex = -1;
  t.releases.push_back({row, int32_t(slot), 0, 0});
  a.Frame();
  // Had the release tapped the row, it would have let go of the pick before
  // the slot took it, and no slot would be told.
  EXPECT_EQ(View().selectedSkill, -1);
  const auto added = [](const std::vector<r6test::ClientPacket>& packets) {
    return size_t(std::count_if(packets.begin(), packets.end(), [](const auto& p) {
      return p.name == "HEADER_CG_QUICKSLOT_ADD";
    }));
  };
  EXPECT_EQ(added(game.line.PacketsWhen([&](const auto& p) { return added(p) >= 1; }, 20000)),
            1u);
}

// A finger on the title bar moves the window from where it was drawn, never
// past the screen's top or left edge.
TEST_F(CharacterRoute, TheTitleBarMovesTheWindow) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  OpenByTaskbar();
  r6app::Application& a = *app;
  r6m::TouchControls& t = a.hudState.touchControls;
  const float kx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float ky = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  t.pressFinger = 1;
  t.pressIndex = int32_t(Index(Buttons().titleBar));
  struct Step {
    float x, y;           // the finger, HUD pixels
    float cornerX, cornerY;  // the window's corner after it
  };
  const Step steps[] = {{300, 115, 100, 100}, {350, 165, 150, 150}, {150, 50, 0, 35}};
  t.pressStart = {steps[0].x * kx, steps[0].y * ky};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
    t.pressPoint = {s.x * kx, s.y * ky};
    a.Frame();
    EXPECT_FLOAT_EQ(View().x, s.cornerX);
    EXPECT_FLOAT_EQ(View().y, s.cornerY);
  }
  t.pressFinger = t.pressIndex = -1;
}

// {slot, kind, position} of a quick slot the server was told to fill.
using Placed = std::vector<std::array<int, 3>>;

class CharacterPick : public CharacterRoute {
 protected:
  // The quick-slot fills that reached the server before the chat line
  // `mark`, which the test sends after its last action: what is not there
  // by then was never sent.
  Placed PlacedBefore(const std::string& mark) {
    app->network.Chat(mark, 0);
    // The fills before the mark, and whether the mark came.
    const auto placedBefore = [&](const std::vector<r6test::ClientPacket>& packets) {
      std::pair<Placed, bool> out;
      for (const r6test::ClientPacket& p : packets) {
        const std::vector<uint8_t>& b = p.bytes;
        if (p.name == "HEADER_CG_QUICKSLOT_ADD" && b.size() >= 4) {
          out.first.push_back({b[1], b[2], b[3]});
        } else if (p.name == "HEADER_CG_CHAT" && b.size() >= 5 &&
                   std::string(b.begin() + 4, b.end() - 1) == mark) {
          out.second = true;
          break;
        }
      }
      return out;
    };
    const auto [placed, marked] = placedBefore(game.line.PacketsWhen(
        [&](const auto& packets) { return placedBefore(packets).second; }, 20000));
    if (!marked) ADD_FAILURE() << "the mark never arrived";
    return placed;
  }
  // A touch screen: the layout follows a frame later.
  void Touch() {
    app->hudState.touchControls.desktop = false;
    app->Frame();
    app->Frame();
  }
  // The player's level of the learned support skill, as the next snapshots show it.
  void SupportLevel(int level) {
    {
      std::lock_guard<std::mutex> lock(app->network.mutex);
      app->network.world->skillLevels[122].level = level;
    }
    ASSERT_TRUE(FramesUntil([&] { return app->snapshot.skillLevels[122].level == level; }));
  }
  // A single tap: far from any other tap, so never a double one.
  void Tap(const Box& box) {
    now += 16;
    Press(box);
  }
};

// A touch user taps a skill in the window and then a quick slot: the slot
// takes the skill's position; the learned support skill only once it has a
// level (else the slot is used, and it is empty); a closed window gives
// nothing to the slot.
TEST_F(CharacterPick, ATappedSkillGoesOnTheQuickSlotTappedNext) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  Touch();
  View().page = 1;
  OpenByTaskbar();
  const size_t slots = app->presses.first.fixed + size_t(FixedButton::kQuickSlot);
  for (size_t k = 0; k < 4; ++k) {
    ASSERT_GT(app->hudState.touchControls.buttons[slots + k].w, 0) << "quick slot " << k;
  }
  struct Case {
    const char* what;
    bool row;          // a skill row, else a support cell
    size_t index;
    int level;         // of the learned support skill
    bool close;        // the window closes between the taps
    size_t slot;
    int32_t kept;      // the selection after the slot's tap
  };
  const Case cases[] = {
      {"skill row 1", true, 1, 1, false, 0, -1},
      {"learned support with a level", false, 0, 1, false, 1, -1},
      {"learned support without one", false, 0, 0, false, 2, 100},
      {"the server's support skill", false, 1, 1, false, 2, 101},
      {"skill row 0, window closed", true, 0, 1, true, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!View().open) OpenByTaskbar();
    SupportLevel(c.level);
    View().selectedSkill = -1;
    Tap(c.row ? Buttons().skillSlots[c.index] : Buttons().supportSlots[c.index]);
    ASSERT_EQ(View().selectedSkill, int32_t(c.row ? c.index : 100 + c.index));
    if (c.close) {
      Press(app->presses.first.fixed + size_t(FixedButton::kCharacter));
      ASSERT_FALSE(View().open);
    }
    now += 16;
    Press(slots + c.slot);
    EXPECT_EQ(View().selectedSkill, c.kept);
  }
  // Skills 1 and 2 stand on slot numbers 1 and 2 of the class's first
  // group, skill 122 on support slot number 111.
  EXPECT_EQ(PlacedBefore("/mark"), (Placed{{0, 2, 2}, {1, 2, 111}}));
}

// The touch layout's quick-use buttons put the window's selection on their
// slots (codes 0, 1 and 6 are slots 0, 1 and 2) while the window is open.
TEST_F(CharacterPick, TheActionButtonsPutTheSelectionOnTheirSlots) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  Touch();
  View().page = 1;
  OpenByTaskbar();
  const size_t actions = app->presses.first.actions;
  for (size_t code : {0u, 1u, 6u}) {
    ASSERT_GT(app->hudState.touchControls.buttons[actions + code].w, 0) << "button " << code;
  }
  Tap(Buttons().skillSlots[0]);
  Press(actions + 0);
  EXPECT_EQ(View().selectedSkill, -1);
  Tap(Buttons().supportSlots[0]);
  Press(actions + 6);
  EXPECT_EQ(View().selectedSkill, -1);
  // Closed, the window's selection stays where it is.
  Tap(Buttons().skillSlots[1]);
  Press(app->presses.first.fixed + size_t(FixedButton::kCharacter));
  ASSERT_FALSE(View().open);
  Press(actions + 1);
  EXPECT_EQ(View().selectedSkill, 1);
  EXPECT_EQ(PlacedBefore("/mark"), (Placed{{0, 2, 1}, {2, 2, 111}}));
}

// On the desktop a skill selected in the window rides on the pointer only
// while the window shows: closed, it no longer holds up clicks on the world
// nor the hover tips, and a right click is the window's again.
TEST_F(CharacterPick, AClosedWindowCarriesNothing) {
  Enter();
  r6test::DrawCharacterAs(*app, Look());
  View().page = 1;
  OpenByTaskbar();
  Tap(Buttons().skillSlots[1]);
  ASSERT_EQ(View().selectedSkill, 1);
  EXPECT_TRUE(r6m::AnyDesktopPick(app->Picks()));
  Press(app->presses.first.fixed + size_t(FixedButton::kCharacter));
  ASSERT_FALSE(View().open);
  EXPECT_FALSE(r6m::AnyDesktopPick(app->Picks()));
  r6m::ClearDesktopPicks(app->Picks());
  EXPECT_EQ(View().selectedSkill, 1) << "the window finds its selection again";
  OpenByTaskbar();
  EXPECT_TRUE(r6m::AnyDesktopPick(app->Picks()));
}

// A right click on a shared emote's cell plays it with the selected target.
TEST_F(CharacterPick, ARightClickedSharedEmoteNamesTheTarget) {
  Enter();
  r6test::CharacterLook look = Look();
  look.drawn.emoteIds = {51};
  r6test::DrawCharacterAs(*app, look);
  constexpr uint32_t kPartner = 0x7777;
  {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    r6net::World& w = *app->network.world;
    r6net::Entity& partner = w.entities[kPartner];
    partner.vid = kPartner;
    partner.type = 6;
    partner.empire = w.entities[w.mainVid].empire;
    partner.name = "Bo";
  }
  ASSERT_TRUE(FramesUntil([&] {
    return std::any_of(app->snapshot.entities.begin(), app->snapshot.entities.end(),
                       [](const r6net::Entity& e) { return e.vid == kPartner; });
  }));
  OpenByTaskbar();
  app->world.targetVid = kPartner;
  const float k = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
  r6m::PointerEvent e;
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = 410 * k;
  e.y = 390 * k;
  app->OnPointer(e);
  e.kind = r6m::PointerEvent::kSecondaryUp;
  app->OnPointer(e);
  app->Frame();
  EXPECT_EQ(Arrived(1), (Lines{"/kiss Bo"}));
}

}  // namespace
