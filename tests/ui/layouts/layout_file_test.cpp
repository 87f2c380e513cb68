// Reading layout files: a table of lines against the elements they give, the
// number grammar, the cache, and an independent Python reader over thousands
// of generated files, valid and hostile, element for element.
#include "ui/layouts/layout_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/hex.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/hud_fixture.h"
#include "ui/layouts/layout_numbers.h"
#include "ui/layouts/look_chooser.h"

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// The member order is the brace order of the tables below. A box or anchor written {} is all zeros
// and values written {} is no attributes, which is what a line without those fields must give.
struct Expected {
  int32_t depth;
  std::string name, type;
  r6m::Box box;
  r6m::Box anchor;
  Values values;
};

// It returns void because the ASSERT form leaves the function with a plain return. On a size
// mismatch it stops here before want[i] could run past the end, and the caller goes on with its
// next case.
void ExpectElements(const std::vector<r6m::UiElement>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    const r6m::UiElement& g = got[i];
    const Expected& w = want[i];
    EXPECT_EQ(g.depth, w.depth);
    EXPECT_EQ(g.name, w.name);
    EXPECT_EQ(g.type, w.type);
    // The four numbers are compared exactly and as one vector, so a failure prints the whole box.
    // The tables therefore use values a float holds exactly, such as 0.5.
    EXPECT_EQ(std::vector<float>({g.box.x, g.box.y, g.box.w, g.box.h}),
              std::vector<float>({w.box.x, w.box.y, w.box.w, w.box.h}));
    EXPECT_EQ(std::vector<float>({g.anchor.x, g.anchor.y, g.anchor.w, g.anchor.h}),
              std::vector<float>({w.anchor.x, w.anchor.y, w.anchor.w, w.anchor.h}));
    EXPECT_EQ(g.values, w.values);
  }
}

TEST(LayoutFile, LinesGiveTheirElements) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Expected> elements;
  };
  // A line needs three TABs to count, though the fourth field may be empty. Depth saturates before
  // the bound is checked: 99999999999999999999 becomes the int32 maximum and is dropped like 49,
  // while -2147483649 becomes the minimum and stays, as there is no lower bound. Box numbers need
  // no blank between them, so "1-2 5. 1e" gives 1, -2, 5, 1. Reading stops at the first character
  // that starts no number: "0x10 5" gives 0 from its first digit, then x zeroes the rest.
  const Case cases[] = {
      {"four fields",
       "0\tPanel\tboard\t10 20 300 200",
       {{0, "Panel", "board", {10, 20, 300, 200}, {}, {}}}},
      {"fewer than four fields, blank and TAB-less lines",
       "0\tPanel\tboard\n\n0 Panel board 1 2 3 4\n\t\t\n",
       {}},
      {"empty fields are kept", "1\t\t\t\t\n", {{1, "", "", {}, {}, {}}}},
      {"a trailing TAB gives an empty last field",
       "0\ta\timage\t1 2 3 4\timage=x\t\n",
       {{0, "a", "image", {1, 2, 3, 4}, {}, {{"image", "x"}}}}},
      {"CR stays in the last field",
       "0\ta\ttext\t1 2 3 4\ttext=Hola\r\n0\tb\tboard\t5 6 7 8\r\n",
       {{0, "a", "text", {1, 2, 3, 4}, {}, {{"text", "Hola\r"}}},
        {0, "b", "board", {5, 6, 7, 8}, {}, {}}}},
      {"a CR in the name field of a short line does not make it longer", "0\ta\tboard\r\n", {}},
      {"duplicate keys: the later wins; empty keys; '=' in the value; no '=' is ignored",
       "0\ta\tbar\t0 0 1 1\tcolor=1\tcolor=2\t=v\tk=b=c\tplain",
       {{0, "a", "bar", {0, 0, 1, 1}, {}, {{"color", "2"}, {"", "v"}, {"k", "b=c"}}}}},
      {"screen gives the anchor, missing numbers 0",
       "0\ta\tboard\t1 2 3 4\tscreen=1 0 0.5",
       {{0, "a", "board", {1, 2, 3, 4}, {1, 0, 0.5f, 0}, {{"screen", "1 0 0.5"}}}}},
      {"the later screen is the anchor; unreadable numbers are 0",
       "0\ta\tboard\t1 2 3 4\tscreen=1 1 1 1\tscreen=x 1",
       {{0, "a", "board", {1, 2, 3, 4}, {}, {{"screen", "x 1"}}}}},
      {"depth read like atoi",
       " -3\ta\tb\t\n+2\tb\tb\t\n2abc\tc\tb\t\nabc\td\tb\t\n\v7\te\tb\t\n",
       {{-3, "a", "b", {}, {}, {}},
        {2, "b", "b", {}, {}, {}},
        {2, "c", "b", {}, {}, {}},
        {0, "d", "b", {}, {}, {}},
        {7, "e", "b", {}, {}, {}}}},
      {"a depth beyond the bound ignores the line",
       "48\tdeep\tb\t\n49\ttoo\tb\t\n2000000000\thuge\tb\t\n99999999999999999999\tx\tb\t\n"
       "-2147483649\tlow\tb\t\n",
       {{48, "deep", "b", {}, {}, {}},
        {std::numeric_limits<int32_t>::min(), "low", "b", {}, {}, {}}}},
      {"partial boxes: a missing or unreadable number and all after it are 0",
       "0\ta\tb\t10 20\n0\tb\tb\t10 x 30 40\n0\tc\tb\t1.5e1 -2 .5 +3\n0\td\tb\tinf 1 2 3\n"
       "0\te\tb\t1 nan 2 3\n0\tf\tb\t1e39 1 1 1\n0\tg\tb\t0x10 5\n0\th\tb\t10,20,30,40\n"
       "0\ti\tb\t  7\v8\r9 10 11\n0\tj\tb\t1-2 5. 1e\n",
       {{0, "a", "b", {10, 20, 0, 0}, {}, {}},
        {0, "b", "b", {10, 0, 0, 0}, {}, {}},
        {0, "c", "b", {15, -2, 0.5f, 3}, {}, {}},
        {0, "d", "b", {0, 0, 0, 0}, {}, {}},
        {0, "e", "b", {1, 0, 0, 0}, {}, {}},
        {0, "f", "b", {0, 0, 0, 0}, {}, {}},
        {0, "g", "b", {0, 0, 0, 0}, {}, {}},
        {0, "h", "b", {10, 0, 0, 0}, {}, {}},
        {0, "i", "b", {7, 8, 9, 10}, {}, {}},
        {0, "j", "b", {1, -2, 5, 1}, {}, {}}}},
      {"file order and a last line without LF",
       "0\tz\tboard\t\n1\ta\ttext\t",
       {{0, "z", "board", {}, {}, {}}, {1, "a", "text", {}, {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectElements(r6m::ParseLayout(c.text), c.elements);
  }
}

// A key written with nothing after '=' and a key that is absent both read as empty, so a caller of
// LayoutValue cannot tell them apart.
TEST(LayoutFile, ValueOfAMissingKeyIsEmpty) {
  const auto elements = r6m::ParseLayout("0\ta\tb\t\tk=v\te=");
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(r6m::LayoutValue(elements[0], "k"), "v");
  EXPECT_EQ(r6m::LayoutValue(elements[0], "e"), "");
  EXPECT_EQ(r6m::LayoutValue(elements[0], "missing"), "");
}

// Drawing asks for its attributes by key; each key must find the attribute
// of its own name, present or absent, and a key written twice keeps the last.
TEST(LayoutFile, KeysFindTheAttributeOfTheirName) {
  const std::pair<r6m::LayoutKey, const char*> keys[] = {
      {r6m::LayoutKey::kDefaultImage, "default_image"},
      {r6m::LayoutKey::kDownImage, "down_image"},
      {r6m::LayoutKey::kOverImage, "over_image"},
      {r6m::LayoutKey::kText, "text"},
      {r6m::LayoutKey::kTextX, "text_x"},
      {r6m::LayoutKey::kImage, "image"},
      {r6m::LayoutKey::kTextHorizontalAlign, "text_horizontal_align"},
      {r6m::LayoutKey::kHalign, "halign"},
      {r6m::LayoutKey::kValign, "valign"},
      {r6m::LayoutKey::kColor, "color"},
      {r6m::LayoutKey::kScaled, "scaled"},
      {r6m::LayoutKey::kRect, "rect"},
      {r6m::LayoutKey::kSlot, "slot"},
      {r6m::LayoutKey::kXCount, "x_count"},
      {r6m::LayoutKey::kYCount, "y_count"},
      {r6m::LayoutKey::kXStep, "x_step"},
      {r6m::LayoutKey::kYStep, "y_step"},
      {r6m::LayoutKey::kXBlank, "x_blank"},
      {r6m::LayoutKey::kYBlank, "y_blank"},
  };
  // The table must have as many rows as kCount, so a key added to the enum without a row here
  // fails before the lookups run. This relies on kCount staying the last enumerator and the others
  // counting up from 0.
  ASSERT_EQ(std::size(keys), size_t(r6m::LayoutKey::kCount));
  std::string all = "0\tall\tbutton\t0 0 1 1";
  // Each attribute is written twice, for example text=old and then text=text. Since the last value
  // is the key's own name, a lookup that lands on another key's slot or keeps the first value
  // shows up below.
  for (const auto& [key, name] : keys) all += std::string("\t") + name + "=old\t" + name + "=" + name;
  const auto every = r6m::ParseLayout(all);
  // These are near misses: another case, one character more, and a blank before '='. None may
  // match text or image, so names are compared whole and untrimmed.
  const auto none = r6m::ParseLayout("0\tnone\tbutton\t0 0 1 1\tTEXT=x\ttext_=y\timage =z");
  ASSERT_EQ(every.size(), 1u);
  ASSERT_EQ(none.size(), 1u);
  for (const auto& [key, name] : keys) {
    SCOPED_TRACE(name);
    EXPECT_EQ(r6m::LayoutKeyName(key), name);
    EXPECT_EQ(r6m::LayoutValue(every[0], key), name);
    EXPECT_EQ(r6m::LayoutValue(none[0], key), "");
  }
}

// A colour out of range becomes 0 instead of the nearest limit, unlike LayoutInt: 4294967295 is
// kept and 4294967296 gives 0. A leading blank or plus is accepted and anything after the digits
// is ignored, so the CR of a CRLF line does no harm.
TEST(LayoutNumbers, ColoursAreUnsigned32BitDecimals) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"4294967295", 0xFFFFFFFFu},
      {"4294967296", 0},
      {"99999999999999999999", 0},
      {"-1", 0},
      {"nan", 0},
      {"inf", 0},
      {" +255", 255},
      {"16777215\r", 0xFFFFFF},
      {"", 0},
      {"3422552064", 0xCC000000u},
      {"12abc", 12},
      {"0x10", 0},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(r6m::LayoutColour(text), colour) << text;
}

// Integers stop at the int32 limits, so 2147483648 gives 2147483647. The floats depart from atof
// in one way: inf, nan and numbers too large for a float, such as 1e99, give 0, which keeps
// non-finite values out of the drawing.
TEST(LayoutNumbers, IntegersAndFloatsLikeAtoiAndAtof) {
  const std::pair<const char*, int32_t> ints[] = {
      {"12", 12},
      {" -3", -3},
      {"+4x", 4},
      {"x", 0},
      {"", 0},
      {"- 1", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, value] : ints) EXPECT_EQ(r6m::LayoutInt(text), value) << text;
  const std::pair<const char*, float> floats[] = {
      {"1.5", 1.5f}, {" -2", -2}, {"3e2", 300}, {".25x", 0.25f}, {"inf", 0},     {"nan", 0},
      {"1e99", 0},   {"--1", 0},  {"", 0},      {"5.", 5},       {"-.5", -0.5f},
  };
  for (const auto& [text, value] : floats) EXPECT_EQ(r6m::LayoutFloat(text), value) << text;
}

class LayoutCache : public r6test::HudTest {};

TEST_F(LayoutCache, EachNameIsReadOnceAndMissingOnesStayMissing) {
  r6m::gDesktopPoint = 1;
  files["ui/pc/layouts/systemdialog.txt"] = r6test::Text("0\tboard\tboard\t0 0 10 10\n");
  // This file exists but holds no line with enough fields. FindLayout must answer nullptr for it,
  // just as for a file that is not there.
  files["ui/pc/layouts/empty.txt"] = r6test::Text("no tabs\n\n");
  Create();
  // The first pass fills the cache and the other two must be answered from it, found and missing
  // names alike.
  for (int pass = 0; pass < 3; ++pass) {
    const auto* dialog = r6m::FindLayout(hud, "systemdialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), 1u);
    EXPECT_EQ(r6m::FindLayout(hud, "empty"), nullptr);
    EXPECT_EQ(r6m::FindLayout(hud, "missing"), nullptr);
  }
  for (const char* name : {"systemdialog", "empty", "missing"}) {
    // The count is 1 for the missing file too, because the failed attempt is counted. A second
    // attempt in a later pass would make it 2.
    EXPECT_EQ(reads["ui/pc/layouts/" + std::string(name) + ".txt"], 1) << name;
  }
  // Names without a usable layout take an entry as well. That entry is what stops them from being
  // looked up again.
  EXPECT_EQ(hud.layouts.size(), 3u);
  // Once a layout exists, the look chooser takes the desktop look.
  EXPECT_EQ(r6m::ChooseLook(hud, {"systemdialog"}, ""), r6m::Look::Desktop);
  // Every layout in the list has to exist for the desktop look. One without elements is enough to
  // lose it, and with no kit picture named the choice falls to classic.
  EXPECT_EQ(r6m::ChooseLook(hud, {"systemdialog", "empty"}, ""), r6m::Look::Classic);
}

TEST_F(LayoutCache, WithoutAReaderNothingExists) {
  Create();
  // The loader is removed after Create, so FindLayout has to cope with a null one and report the
  // layout as missing.
  hud.loader = nullptr;
  EXPECT_EQ(r6m::FindLayout(hud, "systemdialog"), nullptr);
}

// The dump the Python reader prints: depth, name and type in hexadecimal,
// box and anchor as float32 bits, then the attributes in key order.
std::string Hex(const std::string& bytes) {
  return r6m::HexText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Comparing bits is stricter than comparing floats: 0 prints as 00000000 and -0 as 80000000,
// although the two are equal as numbers. Both readers must therefore agree on the sign of zero as
// well.
std::string Bits(const r6m::Box& b) {
  std::string out;
  for (float f : {b.x, b.y, b.w, b.h}) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // Eight digits and the closing NUL.
    char word[9];
    std::snprintf(word, sizeof word, "%08x", bits);
    out += (out.empty() ? "" : " ") + std::string(word);
  }
  return out;
}

// The text must match the Python output byte for byte, so a change of separator, order or number
// format has to be made on both sides. An element of depth 0 named a with type b starts "0 | .61 |
// .62 | ".
std::string Dump(const std::vector<r6m::UiElement>& elements) {
  std::string out;
  for (const r6m::UiElement& e : elements) {
    out += std::to_string(e.depth) + " | ." + Hex(e.name) + " | ." + Hex(e.type) + " | " +
           Bits(e.box) + " | " + Bits(e.anchor);
    for (const auto& [key, value] : e.values) out += " | " + Hex(key) + "=" + Hex(value);
    out += "\n";
  }
  return out;
}

// The script writes its files into the temporary folder and prints, for each, a line "== name"
// followed by its dump. The same bytes are then parsed here and dumped in the same form, so the
// two readers meet only in text.
TEST(LayoutFile, AgreesWithAnIndependentReaderOnGeneratedFiles) {
  const r6test::TempDir folder;
  constexpr int kFiles = 3000;
  const r6test::ProcessResult python =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/layout_oracle.py",
                        {folder.path(), std::to_string(kFiles), "20261215"});
  ASSERT_EQ(python.exitCode, 0);
  std::map<std::string, std::string> expected;
  std::istringstream lines(python.out);
  std::string line, current;
  while (std::getline(lines, line)) {
    // Only a match at position 0 is a header. A dump line starts with the depth, a digit or a
    // minus, so it cannot be mistaken for one.
    if (line.rfind("== ", 0) == 0) {
      current = line.substr(3);
      // The bare lookup creates an empty entry. Without it a file that gives no elements would
      // drop out of the comparison and the count below would fall short.
      expected[current];
    } else {
      // getline removes the LF, and Dump ends each element with one, so it is put back.
      expected[current] += line + "\n";
    }
  }
  ASSERT_EQ(expected.size(), size_t(kFiles));
  int elements = 0, differing = 0;
  for (const auto& [name, dump] : expected) {
    const std::string bytes = r6test::ReadWholeFile(folder / name);
    const auto parsed = r6m::ParseLayout(bytes);
    elements += int(parsed.size());
    const std::string mine = Dump(parsed);
    // The counter rises for each file that differs, but only the first three are printed in full.
    // The order of the two conditions matters: the increment must not run for files that agree.
    if (mine != dump && ++differing <= 3) {
      ADD_FAILURE() << name << " differs\nC++:\n" << mine << "Python:\n" << dump;
    }
  }
  EXPECT_EQ(differing, 0);
  // The generated set must reach the reader: most lines are elements.
  EXPECT_GT(elements, 20 * kFiles);
}

}  // namespace
