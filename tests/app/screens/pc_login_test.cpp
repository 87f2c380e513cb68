// The desktop look of the login screen and the server list from a
// test-written "loginwindow" (and "popupdialog"), on the recording renderer:
// saved-login slots, carets, the flag row, the message rules, server and
// channel rows, and the hand-over of the generic drawing functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/login_screen.h"
#include "app/screens/server_screen.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/layouts/layout_file.h"

namespace pc_login_test {

using r6m::Box;
using r6test::BoxNear;
using r6test::FindText;

// Pixels per design unit and the window size. The window covers 1000 x 600 units, so parts of the
// server board lie outside it, and their boxes are checked all the same.
constexpr float kS = 2, kW = 2000, kH = 1200;

// Every element the screen names, at design positions (screen = design x 2);
// positions are the design space's, children's too.
const char* const kLoginWindow =
    "0\tbg\timage\t0 0 1920 1080\timage=bg_sprite\n"
    "0\tConnectBoard\tboard\t100 300 400 60\n"
    "1\tConnectName\ttext\t110 310 200 20\n"
    "1\tSelectConnectButton\tbutton\t400 310 60 20\ttext=choose\n"
    "0\tLoginBoard\tboard\t100 380 400 200\n"
    "1\tID_EditLine\tslotbar\t150 400 200 20\n"
    "1\tPassword_EditLine\tslotbar\t150 430 200 20\n"
    "1\tLoginButton\tbutton\t150 480 80 20\ttext=login\n"
    "1\tLoginExitButton\tbutton\t250 480 80 20\ttext=exit\n"
    "0\tBoardSaveAccount\tboard\t600 300 300 200\n"
    "1\tsave1_input_text\ttext\t610 310 100 20\n"
    "1\tbutton_login_1\tbutton\t720 310 40 20\ttext=use\n"
    "1\tbutton_save_1\tbutton\t770 310 40 20\ttext=keep\n"
    "1\tbutton_delete_1\tbutton\t820 310 40 20\ttext=drop\n"
    "1\tsave2_input_text\ttext\t610 340 100 20\n"
    "1\tbutton_login_2\tbutton\t720 340 40 20\ttext=use\n"
    "1\tbutton_save_2\tbutton\t770 340 40 20\ttext=keep\n"
    "1\tbutton_delete_2\tbutton\t820 340 40 20\ttext=drop\n"
    "1\tsave3_input_text\ttext\t610 370 100 20\n"
    "1\tbutton_login_3\tbutton\t720 370 40 20\ttext=use\n"
    "1\tbutton_save_3\tbutton\t770 370 40 20\ttext=keep\n"
    "1\tbutton_delete_3\tbutton\t820 370 40 20\ttext=drop\n"
    "1\tsave4_input_text\ttext\t610 400 100 20\n"
    "1\tbutton_login_4\tbutton\t720 400 40 20\ttext=use\n"
    "1\tbutton_save_4\tbutton\t770 400 40 20\ttext=keep\n"
    "1\tbutton_delete_4\tbutton\t820 400 40 20\ttext=drop\n"
    "0\tBoardLenguaje\tboard\t100 700 800 100\n"
    "1\tTitle\ttext\t110 705 100 20\ttext=lang\n"
    "1\tLenguaje_en\timage\t120 740 32 32\timage=flag_sprite\n"
    "1\tLenguaje_es\timage\t180 740 32 32\timage=flag_sprite\n"
    "1\tLenguaje_hu\timage\t240 740 32 32\timage=flag_sprite\n"
    "0\tServerBoard\tboard\t950 100 700 500\n"
    "1\tServerList\tbar\t960 140 300 400\n"
    "1\tChannelList\tbar\t1300 140 300 400\n"
    "1\tServerSelectButton\tbutton\t960 550 60 20\ttext=accept\n"
    "1\tServerExitButton\tbutton\t1050 550 60 20\ttext=back\n";

// Draws both login modes from one layout. Tests compare the returned press boxes with layout
// positions, and the recorded texts and draws with what the view asked for. A draw must be
// followed by EndFrame or Texts before anything can be read.
class PcLogin : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/pc/layouts/loginwindow.txt"] = r6test::Text(kLoginWindow);
    files["ui/pc/login_background.png"] = r6test::SolidPng(4, 4);
    // One picture for each code that the flag-row test uses. These files, not the image rows of
    // the layout, are what that test looks for.
    for (const char* code : {"en", "es", "de", "fr", "pt", "ro", "it", "pl"}) {
      files[std::string("ui/flags/") + code + ".png"] = r6test::SolidPng(4, 4);
    }
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6m::gDesktopPoint = 1;
    Create(kH);
    hud.uiScale = kS;
  }

  static Box Design(float x, float y, float w, float h) {
    return Box{x * kS, y * kS, w * kS, h * kS};
  }

  // Returns the press boxes and leaves the frame open, so the caller must go on with Texts or
  // EndFrame.
  r6m::LoginButtons Login(const r6m::LoginView& v) {
    r6m::LoginButtons b;
    b.pick[4] = Box{1, 1, 1, 1};  // stale boxes are cleared
    r6m::DrawLogin(hud, 0, shaders, kW, kH, r6m::ScreenImage(), v, 0, b);
    return b;
  }

  // Ends the frame as a side effect, so it is called once per draw. A test that also needs quads
  // or shape counts takes the frame from EndFrame itself and reads the texts from that.
  std::vector<r6test::TextRun> Texts() { return r6test::TextsOf(EndFrame(), hud, shaders, 0); }

  // Counts draw calls made with the shapes program, not single shapes: several shapes sent in one
  // flush count as one.
  size_t ShapeDraws(const r6gfx::rec::Frame& frame) const {
    size_t n = 0;
    for (const auto& d : frame.draws) n += d.program.idx == shaders.shapesProgram.idx;
    return n;
  }
};

// The list gives two names for four slots. The empty first name and the two missing ones all count
// as free, so three slots show dashes and a save button, and only the second shows its name with
// use and delete.
TEST_F(PcLogin, FreeSlotsShowDashesAndTheirSaveButtons) {
  r6m::LoginView v;
  v.savedNames = {U"", U"ana"};  // an empty label is a free slot
  const r6m::LoginButtons b = Login(v);
  const auto texts = Texts();
  size_t dashes = 0, keep = 0, use = 0, drop = 0;
  for (const auto& t : texts) {
    dashes += t.text == U"----";
    keep += t.text == U"keep";
    use += t.text == U"use";
    drop += t.text == U"drop";
  }
  EXPECT_EQ(dashes, 3u);
  EXPECT_EQ(keep, 3u);
  EXPECT_EQ(use, 1u);
  EXPECT_EQ(drop, 1u);
  EXPECT_NE(FindText(texts, U"ana"), nullptr);
  for (size_t i = 0; i < 4; ++i) {
    // Slot rows are 30 units apart from y 310, so the saved slot with i = 1 is at 340.
    const float y = 300 + 10 + 30 * float(i);
    SCOPED_TRACE(i);
    if (i == 1) {
      // The same pick box serves both kinds of slot. For a saved name it covers the use button at
      // x 720, for a free slot the save button at 770, and a free slot has nothing to remove.
      EXPECT_TRUE(BoxNear(b.pick[i], Design(600 + 120, y, 40, 20)));
      EXPECT_TRUE(BoxNear(b.remove[i], Design(600 + 220, y, 40, 20)));
    } else {
      EXPECT_TRUE(BoxNear(b.pick[i], Design(600 + 170, y, 40, 20)));
      EXPECT_TRUE(BoxNear(b.remove[i], Box{}));
    }
  }
  // The fifth pick box was filled by the Login helper before drawing and has no slot in the
  // layout, so it must come back empty.
  EXPECT_TRUE(BoxNear(b.pick[4], Box{}));
  EXPECT_TRUE(BoxNear(b.user, Design(150, 400, 200, 20)));
  EXPECT_TRUE(BoxNear(b.password, Design(150, 430, 200, 20)));
  EXPECT_TRUE(BoxNear(b.connect, Design(150, 480, 80, 20)));
  EXPECT_TRUE(BoxNear(b.server, Design(400, 310, 60, 20)));
  EXPECT_TRUE(BoxNear(b.quit, Design(250, 480, 80, 20)));
  // The server board is the other mode's: neither drawn nor pressable.
  EXPECT_EQ(FindText(texts, U"accept"), nullptr);
}

// Focus 0 is the user field, 1 the password and -1 neither. The caret is a bar added to the text
// of the focused field. The password appears as one star per character, so three letters give
// three stars, and an empty focused field shows the bar alone.
TEST_F(PcLogin, FieldsShowTheCaretOfTheFocusAndStarsForThePassword) {
  struct Case {
    int focus;
    std::u32string password, user, stars;
  };
  const Case cases[] = {
      {-1, U"abc", U"user", U"***"},
      {0, U"abc", U"user|", U"***"},
      {1, U"abc", U"user", U"***|"},
      {1, U"", U"user", U"|"},
  };
  for (const Case& c : cases) {
    r6m::LoginView v;
    v.user = U"user";
    v.password = c.password;
    v.focus = c.focus;
    v.connection = U"First, CH1";
    Login(v);
    const auto texts = Texts();
    SCOPED_TRACE(c.focus);
    const r6test::TextRun* user = FindText(texts, c.user);
    const r6test::TextRun* stars = FindText(texts, c.stars);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(user->colour, 0xFFFFFFu);
    EXPECT_NEAR(user->x, (150 + 2) * kS, 2);
    // The typed password must not be drawn anywhere. The empty one is left out because there is no
    // text to look for.
    if (!c.password.empty()) {
      EXPECT_EQ(FindText(texts, c.password), nullptr);
    }
    EXPECT_NE(FindText(texts, U"First, CH1"), nullptr);
  }
}

// The flags follow the view's list of codes, whatever its length, and not the three image rows of
// the layout. Lists of eight, one and two codes check the centring, and the last case has a chosen
// language beyond its list.
TEST_F(PcLogin, TheFlagRowIsCentredInTheLanguageBoard) {
  struct Case {
    std::vector<std::string> codes;
    int language;
  };
  const Case cases[] = {{{"en", "es", "de", "fr", "pt", "ro", "it", "pl"}, 2}, {{"es"}, 0},
                        {{"en", "es"}, 5}};
  for (const Case& c : cases) {
    r6m::LoginView v;
    v.languageCodes = c.codes;
    // Each name ends in its own letter, "namea", "nameb" and so on, so the title that is found
    // tells which language was chosen.
    for (size_t i = 0; i < c.codes.size(); ++i) v.languageNames.push_back(U"name" + std::u32string(1, U'a' + char32_t(i)));
    v.language = c.language;
    const r6m::LoginButtons b = Login(v);
    const r6gfx::rec::Frame& frame = EndFrame();
    SCOPED_TRACE(c.codes.size());
    // Flags are 32 units wide in steps of 50, and the last has no gap after it: 50 n - 32 - 18 +
    // 32 = 50 n - 18. Eight flags take 382 units, 764 pixels, so the row starts at 200 + (1600 -
    // 764) / 2 = 618.
    const float n = float(c.codes.size()), row = kS * (50 * n - 18);
    const float x0 = 100 * kS + (800 * kS - row) / 2;
    ASSERT_EQ(b.languages.size(), c.codes.size());
    for (size_t j = 0; j < c.codes.size(); ++j) {
      EXPECT_TRUE(BoxNear(b.languages[j], Box{x0 + 50 * kS * float(j), 740 * kS, 32 * kS, 32 * kS}));
    }
    EXPECT_NEAR(b.languages.back().x + b.languages.back().w - b.languages.front().x, row, 1e-3f);
    const auto flags = r6test::QuadsWith(r6test::QuadsOf(frame, hud, shaders), "?");
    std::vector<Box> pictures;
    for (const auto& q : r6test::QuadsOf(frame, hud, shaders)) {
      // Looking backwards from position 0 can match only at the start, so this keeps exactly the
      // pictures whose path begins with the flag folder.
      if (q.picture.rfind("ui/flags/", 0) == 0) pictures.push_back(q.box);
    }
    ASSERT_EQ(pictures.size(), c.codes.size());
    // The picture is 28 x 20 units in a box of 32 x 32, which leaves 2 units at each side and 6
    // above and below.
    EXPECT_TRUE(BoxNear(pictures[0], Box{x0 + 2 * kS, 746 * kS, 28 * kS, 20 * kS}));
    // A chosen language outside the list frames nothing and keeps the file's title.
    const bool valid = size_t(c.language) < c.codes.size();
    const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
    // The name of a chosen language replaces the board's title, so the file's own word appears
    // only when the choice is out of range.
    EXPECT_EQ(FindText(texts, U"lang") != nullptr, !valid);
    if (valid) {
      EXPECT_NE(FindText(texts, v.languageNames[size_t(c.language)]), nullptr);
    }
    // The frame is a shape flush of its own; the layout's slot bars are two more.
    EXPECT_EQ(ShapeDraws(frame), 2u + (valid ? 1u : 0u));
  }
}

// While busy, the status is the message and the refusal is held back, even when the status is
// empty. Otherwise the refusal is shown, in a popup if that layout exists and on a plain board if
// not. A status without busy shows nothing.
TEST_F(PcLogin, MessagesBusyFirstThenTheRefusalInItsPopup) {
  struct Case {
    bool busy;
    std::u32string status, error;
    bool popupLayout;
    std::u32string shown;  // empty: nothing
    bool popup;
  };
  const Case cases[] = {
      {true, U"waiting", U"refused", true, U"waiting", false},
      {true, U"", U"refused", true, U"", false},
      {false, U"waiting", U"refused", true, U"refused", true},
      {false, U"waiting", U"refused", false, U"refused", false},
      {false, U"waiting", U"", true, U"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown.begin(), c.shown.end()));
    // The popup layout comes and goes between cases, so the HUD is taken down before the files
    // change and built again after. Scale and strings are then set anew.
    hud.Destroy();
    if (c.popupLayout) {
      files["ui/pc/layouts/popupdialog.txt"] = r6test::Text(
          "0\tpopup\tthinboard\t0 0 280 105\n1\tmessage\ttext\t10 20 260 20\n"
          "1\taccept\tbutton\t110 70 60 20\n");
    } else {
      files.erase("ui/pc/layouts/popupdialog.txt");
    }
    Create(kH);
    hud.uiScale = kS;
    // The accept row of the popup has no text in the file, so finding this word shows that the
    // popup itself was drawn.
    hud.interfaceStrings["OK"] = U"okay";
    r6m::LoginView v;
    v.busy = c.busy;
    v.status = c.status;
    v.error = c.error;
    const r6m::LoginButtons b = Login(v);
    const auto texts = Texts();
    for (const std::u32string t : {U"waiting", U"refused"}) {
      // One comparison checks that the expected message is there and the other is not. With an
      // empty expectation both must be missing.
      EXPECT_EQ(FindText(texts, t) != nullptr, t == c.shown);
    }
    EXPECT_EQ(FindText(texts, U"okay") != nullptr, c.popup);
    if (c.popup) {
      // The popup of 280 x 105 units is centred in the window: left (2000 - 560) / 2 = 720, top
      // (1200 - 210) / 2 = 495.
      const float left = (kW - 280 * kS) / 2, top = (kH - 105 * kS) / 2;
      // While the popup is open, connect is the box of its accept button, at pixel 940, 635, and
      // no longer the login button below it.
      EXPECT_TRUE(BoxNear(b.connect, Box{left + 110 * kS, top + 70 * kS, 60 * kS, 20 * kS}));
    } else {
      EXPECT_TRUE(BoxNear(b.connect, Design(150, 480, 80, 20)));
    }
    if (!c.shown.empty() && !c.popup) {
      // On a board above the connect board (its top at 300 design units).
      const r6test::TextRun* run = FindText(texts, c.shown);
      ASSERT_NE(run, nullptr);
      // The board ends 12 units above the connect board and is 75 units high, so the baseline must
      // lie between pixels 426 and 576.
      EXPECT_LT(run->baseline, 300 * kS - 12 * kS);
      EXPECT_GT(run->baseline, 300 * kS - 12 * kS - 75 * kS);
    }
  }
}

// Seven channels get six states, and the chosen channel is past the end of the list, so one frame
// covers the known states, an unknown one, a missing one and a selection that must light nothing.
TEST_F(PcLogin, ServerRowsHighlightsAndChannelStates) {
  r6m::ServerView v;
  v.servers = {U"Uno", U"Dos", U"Tres"};
  v.channels = {U"C0", U"C1", U"C2", U"C3", U"C4", U"C5", U"C6"};
  v.channelStates = {-1, 0, 1, 2, 3, 4};  // the seventh has no entry
  v.selectedServer = 1;
  v.selectedChannel = 9;  // beyond the list: no channel row lit
  r6m::ServerButtons b;
  // A leftover box that this look has no button for; it must be empty after the draw.
  b.social[0] = Box{1, 1, 1, 1};
  r6m::DrawServers(hud, 0, shaders, kW, kH, r6m::ScreenImage(), v, b);
  const r6gfx::rec::Frame& frame = EndFrame();
  ASSERT_EQ(b.servers.size(), 3u);
  ASSERT_EQ(b.channels.size(), 7u);
  for (size_t i = 0; i < 3; ++i) {
    // Rows are 18 units high from the top of the list bar and as wide as the bar: the third server
    // starts at 140 + 36 = 176 units, pixel 352.
    EXPECT_TRUE(BoxNear(b.servers[i], Box{960 * kS, (140 + 18 * float(i)) * kS, 300 * kS, 18 * kS}));
  }
  // The channel without a state still gets its row and can be pressed.
  EXPECT_TRUE(BoxNear(b.channels[6], Box{1300 * kS, (140 + 18 * 6) * kS, 300 * kS, 18 * kS}));
  EXPECT_TRUE(BoxNear(b.accept, Design(960, 550, 60, 20)));
  EXPECT_TRUE(BoxNear(b.back, Design(1050, 550, 60, 20)));
  EXPECT_TRUE(BoxNear(b.social[0], Box{}));
  // One lit row (the layout's list bars have no colour).
  EXPECT_EQ(ShapeDraws(frame), 1u);
  const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
  struct Word {
    std::u32string text;
    uint32_t colour;
  };
  // Words in channel order. States 0 to 3 have a word and a colour of their own, while -1, 4 and
  // the missing entry fall back to grey dots.
  const Word words[] = {{U"...", 0xDADADA},        {U"Desconocido", 0xFFFFFF},
                        {U"Recomendado", 0x00FF00}, {U"Muy frecuentado", 0xFFC000},
                        {U"Lleno", 0xFF0000},       {U"...", 0xDADADA},
                        {U"...", 0xDADADA}};
  size_t grey = 0;
  for (const auto& t : texts) grey += t.text == U"..." && t.colour == 0xDADADA;
  // FindText alone would stop at the first dots, so the three fallback rows are counted here.
  EXPECT_EQ(grey, 3u);
  for (const Word& w : words) {
    const r6test::TextRun* run = FindText(texts, w.text);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->colour, w.colour);
  }
  const r6test::TextRun* uno = FindText(texts, U"Uno");
  ASSERT_NE(uno, nullptr);
  // Row text starts 6 units inside the list, whose left edge is at 960.
  EXPECT_NEAR(uno->x, 966 * kS, 2);
  // The login boards are the other mode's.
  EXPECT_EQ(FindText(texts, U"login"), nullptr);
  EXPECT_EQ(FindText(texts, U"----"), nullptr);
}

// The desktop look depends on the layout being found. Without the file the same DrawLogin call
// must still give usable fields, at places of its own.
TEST_F(PcLogin, WithoutTheLayoutTheScreensKeepTheirOtherLook) {
  files.erase("ui/pc/layouts/loginwindow.txt");
  // Built again after the file is gone, so that a layout found by the first Create cannot still be
  // in use.
  hud.Destroy();
  Create(kH);
  r6m::LoginView v;
  r6m::LoginButtons b;
  r6m::DrawLogin(hud, 0, shaders, kW, kH, r6m::ScreenImage(), v, 0, b);
  EXPECT_EQ(r6m::FindLayout(hud, "loginwindow"), nullptr);
  // The classic look's own boxes: the fields are never the layout's.
  EXPECT_GT(b.user.w, 0);
  // A width above zero alone would also fit the desktop look, so the position must differ too.
  EXPECT_FALSE(BoxNear(b.user, Design(150, 400, 200, 20)));
}

}  // namespace pc_login_test
