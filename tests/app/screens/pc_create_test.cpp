// The desktop look of character creation from a test-written
// "createcharacterwindow", on the recording renderer: radios, starting stats
// and their shares, the portrait, the name field, the notice and pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/create_screen.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace pc_create_test {

using r6m::Box;
using r6test::BoxNear;
using r6test::FindText;

// One design unit is two pixels, so the window covers 1000 x 600 units. The gauges and radios of
// the test layout lie below that, yet they are still recorded and still get their boxes.
constexpr float kS = 2, kW = 2000, kH = 1200;

// Builds the layout as tab-separated rows of depth, name, type, "x y w h" and then optional
// properties. Each text property is a distinct word, so a test can tell from the recorded texts
// which element was drawn and which was hidden.
std::string CreateLayout() {
  std::string t =
      "0\tWOLF\ttext\t0 0 10 10\ttext=wolf\n"
      "0\tdesc_phase_text\ttext\t0 0 10 10\ttext=phase\n"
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
      "0\tcharacter_name_slot\tslotbar\t600 560 200 20\n"
      "0\tcreate_button\tbutton\t700 600 80 20\ttext=create\n"
      "0\tcancel_button\tbutton\t800 600 80 20\ttext=cancel\n"
      "0\tprev_button\tbutton\t600 520 30 20\ttext=prev\n"
      "0\tnext_button\tbutton\t640 520 30 20\ttext=next\n";
  const char* stats[] = {"hth", "int", "str", "dex"};
  // The four stats sit 20 units apart, at y 700, 720, 740 and 760. The gauge width of 100 is the
  // number that the fill widths are worked out from in the first test.
  for (int i = 0; i < 4; ++i) {
    const std::string y = std::to_string(700 + 20 * i);
    t += std::string("0\t") + stats[i] + "_gauge\tbar\t300 " + y + " 100 7\n";
    t += std::string("0\t") + stats[i] + "_value\ttext\t420 " + y + " 30 10\n";
  }
  // The position in this list is the number k used in the picture names and in Pressed: 0 to 3 are
  // the classes, 4 and 5 the genders, 6 and 7 the shapes. Reordering it changes what the expected
  // lists mean.
  const char* radios[] = {"WARRIOR",         "ASSASSIN",        "VAEL",
                          "SHAMAN",          "gender_button_01", "gender_button_02",
                          "shape_button_01", "shape_button_02"};
  for (int k = 0; k < 8; ++k) {
    // Radios stand 50 units apart from x 20, so k = 4, the first gender button, is at 220 and k =
    // 7 at 370. Each has one picture for the normal and another for the pressed state, which is
    // how the state is read back.
    t += std::string("0\t") + radios[k] + "\tradio_button\t" + std::to_string(20 + 50 * k) +
         " 900 40 40\tdefault_image=radio_" + std::to_string(k) + "\tdown_image=radio_down_" +
         std::to_string(k) + "\n";
  }
  return t;
}

class PcCreate : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/pc/layouts/createcharacterwindow.txt"] = r6test::Text(CreateLayout());
    files["ui/classic/gauge.png"] = r6test::SolidPng(4, 4);
    // The female shaman is left out on purpose: one case chooses her and expects no portrait quad
    // at all.
    for (const char* face : {"warrior_m", "warrior_w", "shaman_m"}) {
      files[std::string("icons/icon/face/") + face + ".png"] = r6test::SolidPng(4, 4);
    }
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6m::gDesktopPoint = 1;
    Create(kH);
    hud.uiScale = kS;
    hud.interfaceStrings["CHARACTER_CREATE_MODE"] = U"crear";
    // Registers a sprite together with the file behind it. A recorded quad is known by its file
    // name, so sprites that a test must tell apart need files of their own.
    auto sprite = [&](const std::string& name, const std::string& file) {
      files["ui/" + file] = r6test::SolidPng(4, 4);
      hud.classicSprites[name] = {file, 0, 0, 1, 1, 16, 7};
    };
    // The three slot parts may share one file because no test looks for them separately, while
    // each fill colour below gets its own.
    for (const char* g : {"pattern/gauge_slot_left", "pattern/gauge_slot_center",
                          "pattern/gauge_slot_right"}) {
      sprite(g, "classic/gauge.png");
    }
    for (const char* c : {"red", "pink", "purple", "blue"}) {
      sprite(std::string("pattern/gauge_") + c, std::string("classic/") + c + ".png");
    }
    for (int k = 0; k < 8; ++k) {
      sprite("radio_" + std::to_string(k), "classic/radio" + std::to_string(k) + ".png");
      sprite("radio_down_" + std::to_string(k), "classic/down" + std::to_string(k) + ".png");
    }
  }

  // The box planted in rotateLeft stands for a leftover from an earlier frame, and the first test
  // checks that drawing empties it. The frame is still open on return, so the caller must call
  // EndFrame before reading quads or texts.
  r6m::CreateButtons Draw(const r6m::CreateView& v) {
    r6m::CreateButtons b;
    b.rotateLeft = Box{1, 1, 1, 1};
    r6m::DrawCreate(hud, 0, shaders, kW, kH, v, 0, b);
    return b;
  }

  // Which of the eight radios (classes, genders, shapes) are drawn pressed.
  static std::vector<int> Pressed(const std::vector<r6test::Quad>& quads) {
    std::vector<int> out;
    for (int k = 0; k < 8; ++k) {
      if (!r6test::QuadsWith(quads, "classic/down" + std::to_string(k) + ".png").empty())
        out.push_back(k);
    }
    return out;
  }

  // Turns a rectangle in layout units into window pixels, the space in which the drawing function
  // returns its boxes: x 220 becomes 440.
  static Box Design(float x, float y, float w, float h) {
    return Box{x * kS, y * kS, w * kS, h * kS};
  }
};

// Feeds choices in and out of range to the same layout and checks pictures, texts and press boxes
// of one frame together. The values are listed in the order hth, int, str, dex, the same order as
// the gauges.
TEST_F(PcCreate, RadiosStatsAndSharesFollowTheChoice) {
  struct Case {
    int classIndex;
    uint8_t gender;
    int shape;
    std::vector<int> pressed;
    std::vector<std::u32string> values;
    const char* face;
    const char32_t* name;
  };
  // Out-of-range classes go to the nearest end: 9 acts as 3 and -4 as 0. Gender 0 presses the
  // first gender button, while 1 and 2 both press the second. Shape 1 presses the second shape
  // button, and 0 and 2 the first.
  const Case cases[] = {
      {0, 0, 0, {0, 4, 6}, {U"4", U"3", U"6", U"3"}, "icon/face/warrior_m", U"warrior"},
      {0, 2, 2, {0, 5, 6}, {U"4", U"3", U"6", U"3"}, "icon/face/warrior_w", U"warrior"},
      {3, 1, 1, {3, 5, 7}, {U"4", U"6", U"3", U"3"}, "icon/face/shaman_w", U"shaman"},
      {9, 0, 1, {3, 4, 7}, {U"4", U"6", U"3", U"3"}, "icon/face/shaman_m", U"shaman"},
      {-4, 0, 0, {0, 4, 6}, {U"4", U"3", U"6", U"3"}, "icon/face/warrior_m", U"warrior"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classIndex);
    r6m::CreateView v;
    v.classIndex = c.classIndex;
    v.gender = c.gender;
    v.shape = c.shape;
    v.className = U"Clase";
    const r6m::CreateButtons b = Draw(v);
    // Quads and texts are both read from this one frame, so they describe the same drawing.
    const r6gfx::rec::Frame& frame = EndFrame();
    const auto quads = r6test::QuadsOf(frame, hud, shaders);
    const auto texts = r6test::TextsOf(frame, hud, shaders, 0);
    EXPECT_EQ(Pressed(quads), c.pressed);
    for (size_t i = 0; i < 4; ++i) {
      // A repeated value such as 3 finds the same run again, so this shows that the numbers are
      // present. The gauge widths further down tie each number to its stat.
      const r6test::TextRun* value = FindText(texts, c.values[i]);
      ASSERT_NE(value, nullptr);
    }
    EXPECT_NE(FindText(texts, c.name), nullptr);
    EXPECT_NE(FindText(texts, U"Clase"), nullptr);
    // The four class names share one place in the layout, so any name but the chosen one would be
    // printed over it.
    for (const char32_t* other : {U"warrior", U"assassin", U"vael", U"shaman"}) {
      if (std::u32string(other) != c.name) {
        EXPECT_EQ(FindText(texts, other), nullptr);
      }
    }
    // The portrait picture when it exists (shaman_w does not).
    const bool shipped = std::string(c.face) != "icon/face/shaman_w";
    EXPECT_EQ(r6test::QuadsWith(quads, c.face).size(), shipped ? 1u : 0u);
    // Gauges: each stat's share of 16 over the room inside the slot.
    const int stats[4] = {std::stoi(std::string(c.values[0].begin(), c.values[0].end())),
                          std::stoi(std::string(c.values[1].begin(), c.values[1].end())),
                          std::stoi(std::string(c.values[2].begin(), c.values[2].end())),
                          std::stoi(std::string(c.values[3].begin(), c.values[3].end()))};
    // The index links colour and stat: red for hth, pink for int, purple for str and blue for dex.
    const char* colours[4] = {"red", "pink", "purple", "blue"};
    for (int i = 0; i < 4; ++i) {
      const auto fill = r6test::QuadsWith(quads, std::string("classic/") + colours[i] + ".png");
      ASSERT_EQ(fill.size(), 1u);
      // The slot keeps 24 of its 100 units for itself, leaving 76. A stat of 4 therefore fills 4 /
      // 16 x 76 x 2 = 38 pixels, and a stat of 6 fills 57.
      EXPECT_NEAR(fill[0].box.w, float(stats[i]) / 16 * (100 - 24) * kS, 1e-3f);
    }
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(BoxNear(b.classes[size_t(k)], Design(20 + 50 * float(k), 900, 40, 40)));
    }
    EXPECT_TRUE(BoxNear(b.male, Design(220, 900, 40, 40)));
    EXPECT_TRUE(BoxNear(b.female, Design(270, 900, 40, 40)));
    EXPECT_TRUE(BoxNear(b.firstShape, Design(320, 900, 40, 40)));
    EXPECT_TRUE(BoxNear(b.secondShape, Design(370, 900, 40, 40)));
    EXPECT_TRUE(BoxNear(b.create, Design(700, 600, 80, 20)));
    EXPECT_TRUE(BoxNear(b.cancel, Design(800, 600, 80, 20)));
    EXPECT_TRUE(BoxNear(b.name, Design(600, 560, 200, 20)));
    // An empty box here proves that the value planted by Draw was cleared, so an old button cannot
    // be pressed.
    EXPECT_TRUE(BoxNear(b.rotateLeft, Box{}));
    EXPECT_TRUE(BoxNear(b.pageBack, Box{}));  // no description: no pages
    // These words come from the layout rows themselves. They must not reach the screen, and the
    // two page buttons are among them because this view has no description.
    for (const char32_t* hidden : {U"wolf", U"phase", U"empirename", U"prev", U"next"}) {
      EXPECT_EQ(FindText(texts, hidden), nullptr);
    }
  }
}

// Each case combines the caret, the notice and the empire. Numbers outside the three empires go to
// the nearest one: 0 shows the first flag and 5 the third.
TEST_F(PcCreate, TheNameFieldTheNoticeAndTheEmpire) {
  struct Case {
    std::u32string name;
    bool typing, waiting;
    std::u32string status, field, notice;
    int empire;
    const char32_t *flag, *empireName;
    uint32_t colour;
  };
  // While typing, a bar follows the name, so an empty name shows the bar alone. While waiting,
  // three dots replace the status text, and otherwise the status itself is the notice.
  const Case cases[] = {
      {U"", true, false, U"", U"|", U"", 2, U"flagb", U"Derrin", 0xFFFF00},
      {U"Zed", false, true, U"taken", U"Zed", U"...", 0, U"flaga", U"Valkosa", 0xFF0000},
      {U"Zed", true, false, U"taken", U"Zed|", U"taken", 5, U"flagc", U"Ortel", 0x0000FF},
  };
  for (const Case& c : cases) {
    r6m::CreateView v;
    v.name = c.name;
    v.typing = c.typing;
    v.waiting = c.waiting;
    v.status = c.status;
    v.empire = c.empire;
    Draw(v);
    const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    SCOPED_TRACE(c.empire);
    const r6test::TextRun* field = FindText(texts, c.field);
    ASSERT_NE(field, nullptr);
    // The text starts 3 units inside the slot at x 600, which is pixel 1206.
    EXPECT_NEAR(field->x, (600 + 3) * kS, 1);
    if (c.notice.empty()) {
      EXPECT_EQ(FindText(texts, U"..."), nullptr);
    } else {
      EXPECT_NE(FindText(texts, c.notice), nullptr);
    }
    if (c.waiting) {
      // The view still carries a status while it waits, so this shows that the dots hide it rather
      // than join it.
      EXPECT_EQ(FindText(texts, c.status), nullptr);
    }
    for (const char32_t* flag : {U"flaga", U"flagb", U"flagc"}) {
      // Comparing the two truths checks both sides at once: the expected flag is there and the
      // other two are not.
      EXPECT_EQ(FindText(texts, flag) != nullptr, std::u32string(flag) == c.flag);
    }
    const r6test::TextRun* empire = FindText(texts, c.empireName);
    ASSERT_NE(empire, nullptr);
    EXPECT_EQ(empire->colour, c.colour);
    // The title is the interface string set in SetUp, not the word that the layout file gives.
    const r6test::TextRun* title = FindText(texts, U"crear");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 17);
  }
}

// [WAIT] starts a new page, while [ENTER] only starts a new line on the same page. The asked page
// 4 lies past the end in both cases, so the last page is shown.
TEST_F(PcCreate, DescriptionPagesShowTheirButtonsOnlyWhenThereAreTwo) {
  for (const std::string description : {"uno[WAIT]dos", "uno[ENTER]sigue"}) {
    r6m::CreateView v;
    v.description = description;
    v.descriptionPage = 4;
    const r6m::CreateButtons b = Draw(v);
    const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    const bool two = description.find("[WAIT]") != std::string::npos;
    SCOPED_TRACE(description);
    // With two pages the last one holds "dos". With one page "sigue" is found as a run of its own,
    // because the line break separates it from "uno".
    EXPECT_NE(FindText(texts, two ? U"dos" : U"sigue"), nullptr);
    EXPECT_EQ(FindText(texts, U"prev") != nullptr, two);
    // A width of zero means that the button cannot be pressed, so hidden buttons must leave empty
    // boxes as well as no text.
    EXPECT_EQ(b.pageBack.w > 0, two);
    EXPECT_EQ(b.pageForward.w > 0, two);
  }
}

}  // namespace pc_create_test
