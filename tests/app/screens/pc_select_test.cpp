// The desktop look of character selection from a test-written
// "selectcharacterwindow", on the recording renderer: the empty selection,
// full slots, gauges, empire colours, the chosen slot, description pages,
// and the description splitter against a Python oracle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/screens/select_screen.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/text_codec.h"

namespace pc_select_test {

using r6m::Box;
using r6test::BoxNear;
using r6test::FindText;

// At scale 2 the 2000 by 1200 screen is 1000 by 600 layout units. Some layout nodes lie below
// that, such as the gauges from y 700; the recorder still reports them, so the tests can find
// them.
constexpr float kS = 2, kW = 2000, kH = 1200;

// The text= labels let a test tell by FindText which nodes were drawn. The four class names share
// one rectangle, and so do the three empire flags, so labels and not positions tell them apart.
std::string SelectLayout() {
  std::string t =
      "0\tBackGround\ttext\t0 0 10 10\ttext=background\n"
      "0\tEmpireName\ttext\t300 50 100 20\ttext=empirename\n"
      "0\tDiscFace\timage\t300 100 64 64\timage=none\n"
      "0\tname_warrior\ttext\t300 200 80 20\ttext=warrior\n"
      "0\tname_assassin\ttext\t300 200 80 20\ttext=assassin\n"
      "0\tname_vael\ttext\t300 200 80 20\ttext=vael\n"
      "0\tname_shaman\ttext\t300 200 80 20\ttext=shaman\n"
      "0\tEmpireFlag_A\ttext\t400 50 20 20\ttext=flaga\n"
      "0\tEmpireFlag_B\ttext\t400 50 20 20\ttext=flagb\n"
      "0\tEmpireFlag_C\ttext\t400 50 20 20\ttext=flagc\n"
      "0\traceName_Text\ttext\t300 230 80 20\n"
      "0\tdesc_phase\tbar\t600 20 400 30\n"
      "0\ttext_board\tbar\t600 300 400 200\n"
      "0\tstart_button\tbutton\t600 600 80 20\ttext=start\n"
      "0\tcreate_button\tbutton\t700 600 80 20\ttext=create\n"
      "0\tdelete_button\tbutton\t800 600 80 20\ttext=delete\n"
      "0\texit_button\tbutton\t900 600 80 20\ttext=exit\n"
      "0\tprev_button\tbutton\t600 520 30 20\ttext=prev\n"
      "0\tnext_button\tbutton\t640 520 30 20\ttext=next\n";
  const char* stats[] = {"hth", "int", "str", "dex"};
  for (int i = 0; i < 4; ++i) {
    const std::string y = std::to_string(700 + 20 * i);
    t += std::string("0\t") + stats[i] + "_gauge\tbar\t300 " + y + " 100 7\n";
    t += std::string("0\t") + stats[i] + "_value\ttext\t420 " + y + " 30 10\n";
  }
  // Runs to 4 on purpose: the fifth slot has a complete set of nodes, and tests that count slots
  // would notice if it were drawn.
  for (int j = 0; j <= 4; ++j) {
    const std::string n = std::to_string(j), y = std::to_string(100 + 60 * j);
    t += "0\tCharacterSlot_" + n + "\tradio_button\t20 " + y +
         " 200 50\tdefault_image=slot_up\tdown_image=slot_down\n";
    t += "0\tNoneButton_" + n + "\tbutton\t20 " + y + " 200 50\ttext=free\n";
    t += "0\tCharacterFace_" + n + "\timage\t30 " + y + " 40 40\timage=none\n";
  }
  return t;
}

class PcSelect : public r6test::HudTest {
 protected:
  // Files for the layout come before Create(), while the scale and the sprite entries are written
  // into the finished hud and so must come after it.
  void SetUp() override {
    HudTest::SetUp();
    files["ui/pc/layouts/selectcharacterwindow.txt"] = r6test::Text(SelectLayout());
    for (const char* p : {"up", "down", "gauge", "face"}) {
      files[std::string("ui/classic/") + p + ".png"] = r6test::SolidPng(4, 4);
    }
    files["icons/icon/face/warrior_w.png"] = r6test::SolidPng(4, 4);
    files["icons/icon/face/shaman_m.png"] = r6test::SolidPng(4, 4);
    // Sequential mode keeps draws in the order they were submitted, which the tests rely on when
    // they index quads, as in slot[1] or faces[0].
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6m::gDesktopPoint = 1;
    Create(kH);
    hud.uiScale = kS;
    // Writes an entry straight into the hud's sprite table, without a sheet file. Each sprite
    // covers its whole picture, from 0 0 to 1 1, and the size given here is independent of the 4
    // by 4 PNG.
    auto sprite = [&](const std::string& name, const char* file, float w, float h) {
      hud.classicSprites[name] = {file, 0, 0, 1, 1, w, h};
    };
    sprite("slot_up", "classic/up.png", 200, 50);
    sprite("slot_down", "classic/down.png", 200, 50);
    // All three slot parts use one picture, so each gauge adds three quads to the gauge.png count.
    for (const char* g : {"pattern/gauge_slot_left", "pattern/gauge_slot_center",
                          "pattern/gauge_slot_right"}) {
      sprite(g, "classic/gauge.png", 16, 7);
    }
    // The fills: one picture each, so a quad tells its colour.
    for (const char* c : {"red", "pink", "purple", "blue"}) {
      files[std::string("ui/classic/") + c + ".png"] = r6test::SolidPng(4, 4);
      sprite(std::string("pattern/gauge_") + c, (std::string("classic/") + c + ".png").c_str(),
             16, 7);
    }
    // The portrait for slots with job 2. Its 30 by 30 size differs from the 40 by 40 face node, so
    // a test can see which of the two decides the drawn size.
    sprite("intro/public_intro/face/face_vael_m_02", "classic/face.png", 30, 30);
  }

  // The common starting view, which tests change in one or two places. Slots 0 and 2 are used, 1
  // and 3 are free, and slot 0 is chosen.
  static r6m::SelectView Chosen() {
    r6m::SelectView v;
    v.empty = false;
    v.job = 4;  // warrior, w
    v.empire = 2;
    v.className = U"Guerrero";
    v.empireName = U"Shinsoo";
    // One case per gauge: half full, exactly full, above the limit and negative.
    v.stats = {45, 90, 200, -5};
    v.slots[0] = {true, U"ana", U"", 2, 17};
    v.slots[2] = {true, U"bo", U"", 2, 3};
    v.slot = 0;
    v.account = U"cuenta";
    return v;
  }

  // Records one drawing; the caller then takes the frame with EndFrame(). The previous box starts
  // out non-empty, so a test that finds it empty proves that DrawSelect reset it and did not just
  // leave it alone.
  r6m::SelectButtons Draw(const r6m::SelectView& v) {
    r6m::SelectButtons b;
    b.previous = Box{1, 1, 1, 1};
    r6m::DrawSelect(hud, 0, shaders, kW, kH, v, b);
    return b;
  }

  // Turns layout units into screen pixels: x 700 becomes 1400 at scale 2.
  static Box Design(float x, float y, float w, float h) {
    return Box{x * kS, y * kS, w * kS, h * kS};
  }
};

TEST_F(PcSelect, AnEmptySelectionShowsSlotsAndButtonsOnly) {
  r6m::SelectView v = Chosen();
  // The rest of the view still holds a full character, so whatever is missing from the frame is
  // missing because of this flag alone.
  v.empty = true;
  // Two pages would normally bring up the page buttons, which makes their absence below
  // meaningful.
  v.description = "A[WAIT]B";
  const r6m::SelectButtons b = Draw(v);
  const r6gfx::rec::Frame& frame = EndFrame();
  const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
  const auto quads = r6test::QuadsOf(frame, hud, shaders);
  // FindText returns null when a text was not drawn. The encoding to CP1252 only makes the failure
  // message readable.
  for (const char32_t* hidden : {U"warrior", U"assassin", U"vael", U"shaman", U"Guerrero", U"45",
                                 U"start", U"delete", U"prev", U"next", U"background",
                                 U"empirename", U"A"}) {
    EXPECT_EQ(FindText(texts, hidden), nullptr) << r6m::EncodeCp1252(hidden);
  }
  EXPECT_NE(FindText(texts, U"create"), nullptr);
  EXPECT_NE(FindText(texts, U"exit"), nullptr);
  for (const char* none : {"classic/red.png", "classic/gauge.png", "icon/face/warrior_w"}) {
    EXPECT_TRUE(r6test::QuadsWith(quads, none).empty()) << none;
  }
  EXPECT_TRUE(BoxNear(b.previous, Box{}));
  EXPECT_TRUE(BoxNear(b.start, Box{}));
  EXPECT_TRUE(BoxNear(b.erase, Box{}));
  EXPECT_TRUE(BoxNear(b.pageBack, Box{}));
  EXPECT_TRUE(BoxNear(b.pageForward, Box{}));
  EXPECT_TRUE(BoxNear(b.create, Design(700, 600, 80, 20)));
  EXPECT_TRUE(BoxNear(b.back, Design(900, 600, 80, 20)));
  // Free slots have boxes too, not only the two used ones.
  for (size_t j = 0; j < 4; ++j) {
    EXPECT_TRUE(BoxNear(b.slots[j], Design(20, 100 + 60 * float(j), 200, 50))) << j;
  }
  // Two used slots, two free ones (slot 4 of the layout never shows).
  size_t free = 0;
  for (const auto& t : texts) free += t.text == U"free";
  EXPECT_EQ(free, 2u);
  // The chosen slot is drawn pressed even in an empty selection. The free slots draw neither
  // picture, so slot 2 is the only one left for up.png.
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/down.png").size(), 1u);  // the chosen slot 0
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/up.png").size(), 1u);
}

TEST_F(PcSelect, FourUsedSlotsHideCreateButKeepItsBox) {
  r6m::SelectView v = Chosen();
  for (auto& slot : v.slots) slot = {true, U"x", U"", 2, 1};
  v.slot = 3;
  const r6m::SelectButtons b = Draw(v);
  const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  EXPECT_EQ(FindText(texts, U"create"), nullptr);
  EXPECT_EQ(FindText(texts, U"free"), nullptr);
  // The label is gone, but the box still has the full layout rectangle, so callers cannot take its
  // width as a sign that the button is visible.
  EXPECT_TRUE(BoxNear(b.create, Design(700, 600, 80, 20)));
  EXPECT_TRUE(BoxNear(b.start, Design(600, 600, 80, 20)));
  EXPECT_TRUE(BoxNear(b.erase, Design(800, 600, 80, 20)));
}

// The screen is drawn frame after frame with a changing view: what each
// frame hides and shows pressed follows that frame's view alone.
TEST_F(PcSelect, EachFrameFollowsItsOwnView) {
  // The first half of a step is the input for the view, the second half what its frame must show.
  struct Step {
    const char* what;
    bool empty;
    bool allUsed;
    int slot;
    bool create, start;
    size_t pressed;  // slots drawn pressed
  };
  // The order is the point: create is hidden in the second step and returns in the third, start is
  // hidden in the fifth and returns in the sixth. A hidden mark left over from one frame would
  // fail the next. Slot 1 is free in Chosen(), hence no pressed slot in the fourth step.
  const Step steps[] = {
      {"two used, the first chosen", false, false, 0, true, true, 1},
      {"all four used", false, true, 3, false, true, 1},
      {"two used again", false, false, 0, true, true, 1},
      {"a free slot chosen", false, false, 1, true, true, 0},
      {"empty", true, false, 0, true, false, 1},
      {"the third chosen", false, false, 2, true, true, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    r6m::SelectView v = Chosen();
    v.empty = step.empty;
    if (step.allUsed) {
      for (auto& slot : v.slots) slot = {true, U"x", U"", 2, 1};
    }
    v.slot = step.slot;
    Draw(v);
    const r6gfx::rec::Frame& frame = EndFrame();
    const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
    EXPECT_EQ(FindText(texts, U"create") != nullptr, step.create);
    EXPECT_EQ(FindText(texts, U"start") != nullptr, step.start);
    EXPECT_EQ(r6test::QuadsWith(r6test::QuadsOf(frame, hud, shaders), "classic/down.png").size(),
              step.pressed);
  }
}

TEST_F(PcSelect, GaugesFillByNinetyAndClampAtTheEnds) {
  r6m::SelectView v = Chosen();
  Draw(v);
  const auto quads = r6test::QuadsOf(EndFrame(), hud, shaders);
  // The fill may use the gauge's width less 12 units at each end: 200 - 48 = 152 pixels, starting
  // at unit 312 for a gauge at 300. A value of 45 is half of 90 and gives 76 pixels.
  const float d = 100 * kS, room = d - 24 * kS;
  const auto red = r6test::QuadsWith(quads, "classic/red.png");
  ASSERT_EQ(red.size(), 1u);
  EXPECT_TRUE(BoxNear(red[0].box, Box{312 * kS, 700 * kS, room / 2, 7 * kS}));  // 45
  const auto pink = r6test::QuadsWith(quads, "classic/pink.png");
  ASSERT_EQ(pink.size(), 1u);
  EXPECT_NEAR(pink[0].box.w, room, 1e-3f);  // 90
  const auto purple = r6test::QuadsWith(quads, "classic/purple.png");
  ASSERT_EQ(purple.size(), 1u);
  EXPECT_NEAR(purple[0].box.w, room, 1e-3f);  // 200
  EXPECT_TRUE(r6test::QuadsWith(quads, "classic/blue.png").empty());  // negative
  // Four gauges with three slot parts each; the one with the negative value still draws its empty
  // slot.
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/gauge.png").size(), 12u);
}

TEST_F(PcSelect, ANarrowGaugeIsDrawnFortyEightWide) {
  // The box is in pixels and only 30 wide, while the three end and centre parts need 3 * 16 * 2 =
  // 96. They are placed at x 10, 42 and 74, and the full fill is 96 - 48 = 48 wide.
  r6m::PcGauge(hud, 0, shaders, Box{10, 20, 30, 7 * kS}, "red", 1);
  const auto quads = r6test::QuadsOf(EndFrame(), hud, shaders);
  const auto slot = r6test::QuadsWith(quads, "classic/gauge.png");
  ASSERT_EQ(slot.size(), 3u);
  EXPECT_TRUE(BoxNear(slot[1].box, Box{10 + 16 * kS, 20, 16 * kS, 7 * kS}));
  EXPECT_TRUE(BoxNear(slot[2].box, Box{10 + 32 * kS, 20, 16 * kS, 7 * kS}));
  // at(0) throws if no fill was drawn, so the test fails instead of reading past the end.
  EXPECT_NEAR(r6test::QuadsWith(quads, "classic/red.png").at(0).box.w, 24 * kS, 1e-3f);
}

TEST_F(PcSelect, EmpiresPickTheirFlagAndColour) {
  struct Case {
    int empire;
    const char32_t* flag;
    uint32_t colour;
  };
  // Numbers outside the range fall to the nearest end: -1 and 0 take flag A, 7 takes flag C. The
  // name is drawn in the matching red, yellow or blue.
  for (const Case c : {Case{0, U"flaga", 0xFF0000}, Case{-1, U"flaga", 0xFF0000},
                       Case{2, U"flagb", 0xFFFF00}, Case{7, U"flagc", 0x0000FF}}) {
    r6m::SelectView v = Chosen();
    v.empire = c.empire;
    Draw(v);
    const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    SCOPED_TRACE(c.empire);
    for (const char32_t* flag : {U"flaga", U"flagb", U"flagc"}) {
      // Wrapping one side in a u32string compares the characters; two bare pointers would compare
      // addresses.
      EXPECT_EQ(FindText(texts, flag) != nullptr, std::u32string(flag) == c.flag);
    }
    const r6test::TextRun* name = FindText(texts, U"Shinsoo");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->colour, c.colour);
  }
}

TEST_F(PcSelect, SlotsClassTextsAndTheChosenSlot) {
  r6m::SelectView v = Chosen();
  v.slots[1] = {true, U"cy", U"", 2, 9};
  v.slot = 1;
  const r6m::SelectButtons b = Draw(v);
  const r6gfx::rec::Frame& frame = EndFrame();
  const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
  const auto quads = r6test::QuadsOf(frame, hud, shaders);
  // The class is the remainder by four, 4 % 4 = 0. It follows the view's own job: the slots hold
  // job 2, yet the vael label stays hidden.
  EXPECT_NE(FindText(texts, U"warrior"), nullptr);  // job 4: class 0
  EXPECT_EQ(FindText(texts, U"vael"), nullptr);
  EXPECT_NE(FindText(texts, U"Guerrero"), nullptr);
  // The numbers are printed as given; only the gauge fills are limited, so 200 and -5 appear
  // unchanged.
  for (const char32_t* value : {U"45", U"90", U"200", U"-5"}) {
    EXPECT_NE(FindText(texts, value), nullptr);
  }
  const r6test::TextRun* chosen = FindText(texts, U"cy");
  const r6test::TextRun* other = FindText(texts, U"ana");
  ASSERT_NE(chosen, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(chosen->colour, 0xFF9959u);
  EXPECT_EQ(other->colour, 0xDADADAu);
  EXPECT_NE(FindText(texts, U"Lv. 17"), nullptr);
  // Right-aligned to 140 s into the slot.
  EXPECT_NEAR(other->x + hud.Width(hud.clientFont, U"ana"), (20 + 140) * kS, 1);
  const auto faces = r6test::QuadsWith(quads, "classic/face.png");
  // One portrait for each used slot, all with job 2; the free slot 3 has none. They keep the
  // sprite's 30 by 30 size at the corner of the face node.
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_TRUE(BoxNear(faces[0].box, Design(30, 100, 30, 30)));
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/down.png").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/up.png").size(), 2u);
  // The large portrait comes from the icon file for job 4, and appears once.
  EXPECT_EQ(r6test::QuadsWith(quads, "icon/face/warrior_w").size(), 1u);
  EXPECT_TRUE(BoxNear(b.slots[1], Design(20, 160, 200, 50)));

  // A chosen slot that is free is not pressed and lights no name.
  v.slots[1] = {};
  Draw(v);
  const r6gfx::rec::Frame& again = EndFrame();
  EXPECT_TRUE(r6test::QuadsWith(r6test::QuadsOf(again, hud, shaders), "classic/down.png").empty());
  for (const auto& t : r6test::TextsOf(again, hud, shaders, 0)) EXPECT_NE(t.colour, 0xFF9959u);
}

TEST_F(PcSelect, DescriptionPagesAndTheirButtons) {
  struct Case {
    std::string description;
    int page;
    std::vector<std::u32string> lines;
    bool buttons;
  };
  // Page numbers are limited to the existing pages: with three pages, -3 shows the first and 9 the
  // last. The page buttons need more than one page.
  const Case cases[] = {
      {"one[ENTER]two[WAIT]three[WAIT]four", 1, {U"three"}, true},
      {"one[ENTER]two[WAIT]three[WAIT]four", -3, {U"one", U"two"}, true},
      {"one[ENTER]two[WAIT]three[WAIT]four", 9, {U"four"}, true},
      {"only line", 1, {U"only line"}, false},
      {"end[WAIT]", 0, {U"end"}, true},  // an empty last page still counts
  };
  for (const Case& c : cases) {
    r6m::SelectView v = Chosen();
    v.description = c.description;
    v.page = c.page;
    const r6m::SelectButtons b = Draw(v);
    const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    SCOPED_TRACE(c.description + " page " + std::to_string(c.page));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const r6test::TextRun* line = FindText(texts, c.lines[i]);
      ASSERT_NE(line, nullptr);
      // Lines start 7 units inside text_board, at 607 * 2 = 1214 pixels, on whichever page they
      // stand.
      EXPECT_NEAR(line->x, (600 + 7) * kS, 1);
    }
    EXPECT_EQ(FindText(texts, U"prev") != nullptr, c.buttons);
    EXPECT_EQ(b.pageBack.w > 0, c.buttons);
    EXPECT_EQ(b.pageForward.w > 0, c.buttons);
    if (c.buttons) {
      EXPECT_TRUE(BoxNear(b.pageForward, Design(640, 520, 30, 20)));
    }
  }
}

TEST_F(PcSelect, TheNoticeAndTheTitle) {
  r6m::SelectView v = Chosen();
  v.notice = U"borrado";
  Draw(v);
  const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  const r6test::TextRun* notice = FindText(texts, U"borrado");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->colour, 0xFFFFFFu);
  const r6test::TextRun* title = FindText(texts, U"cuenta");
  ASSERT_NE(title, nullptr);
  // The title is drawn with font 17, while the hud's client font is 11 again once the drawing is
  // done.
  EXPECT_EQ(title->font, 17);
  EXPECT_EQ(title->colour, 0xC8C8C8u);
  EXPECT_NEAR(title->x, (600 + 18) * kS, 1);
  EXPECT_EQ(hud.clientFont, 11);  // given back
}

// The splitter against the Python reading over generated texts with tags,
// CR and LF in every place and none at all.
TEST(JobPages, AgreeWithAnIndependentSplitter) {
  // The first argument is the number of cases, which the last check of this test counts again.
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/job_pages_oracle.py", {"3000", "58"});
  ASSERT_EQ(python.exitCode, 0);
  // Texts travel as hex because they may contain CR and LF, which would break the line-based
  // output. Two digits make one byte, so "4142" becomes "AB".
  auto unhex = [](const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
  };
  std::istringstream in(python.out);
  std::string line, text;
  std::vector<std::vector<std::u32string>> expected;
  size_t cases = 0;
  // Each case is a T line with the text, then a P for every page, followed by an L for each of its
  // lines, and an E that triggers the comparison. P must come before L, since L adds to the last
  // page.
  while (std::getline(in, line)) {
    if (line.rfind("T", 0) == 0) {
      // The hex starts after the tag and one separator, at index 2; a shorter line stands for an
      // empty text.
      text = unhex(line.size() > 2 ? line.substr(2) : "");
      expected.clear();
    } else if (line == "P") {
      expected.emplace_back();
    } else if (line.rfind("L", 0) == 0) {
      expected.back().push_back(r6m::DecodeUtf8(unhex(line.size() > 2 ? line.substr(2) : "")));
    } else if (line == "E") {
      ++cases;
      EXPECT_EQ(r6m::JobPages(text), expected) << text;
    }
  }
  // Without this count, output with no complete case would pass without comparing anything.
  EXPECT_EQ(cases, 3000u);
}

// The screens ask every frame; the kept pages must follow each change of text,
// back to an earlier one and to none.
TEST(JobPages, LastPagesFollowTheTextAskedFor) {
  // The same text twice in a row asks for kept pages, the later repeats return to a text after
  // others have replaced it, and the last entry differs from it only by a closing tag. Each answer
  // must equal a fresh split.
  for (const std::string text :
       {"uno[ENTER]dos", "uno[ENTER]dos", "tres[WAIT]cuatro", "", "uno[ENTER]dos", "[DELAY 5]x",
        "uno[ENTER]dos[ENTER]"}) {
    EXPECT_EQ(r6m::LastJobPages(text), r6m::JobPages(text)) << text;
  }
}

}  // namespace pc_select_test
