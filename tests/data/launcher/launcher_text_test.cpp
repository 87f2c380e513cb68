// The launcher's text: widths with tracking, lines in their band, the font
// cache, upper-casing against Python and the word wrap with its invariants.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>

#include "tests/data/launcher/launcher_fixture.h"
#include "tests/support/run_process.h"

namespace {

using r6m::Launcher;

class Text : public r6test::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    Begin(1280, 720);
    launcher.scale = 1;
  }
  // The pen's step after a character of face 0 at this size as drawn, in design units.
  float Advance(char32_t c, float size = 20) {
    return launcher.FontAt(Launcher::kBody, size)->Advance(c) / launcher.scale;
  }
  float Measure(const std::u32string& line, float size = 20) {
    return launcher.Width(Launcher::kBody, size, line, 0, true);
  }
  void Monospaced() { files["fonts/NotoSans-400.ttf"] = r6test::DejaVu("DejaVuSansMono.ttf"); }
};

TEST_F(Text, TrackingAddsAfterEveryCharacterAndTextTakesOneOff) {
  const float sum = Advance(U'a') + Advance(U'b') + Advance(U'c');
  EXPECT_NEAR(launcher.Width(Launcher::kBody, 20, U"abc", 2, false), sum + 6, 1e-4f);
  EXPECT_NEAR(launcher.Width(Launcher::kBody, 20, U"abc", 2, true), sum + 6, 1e-4f);
  EXPECT_NEAR(launcher.Text(Launcher::kBody, 20, U"abc", 0, 0, 30, 0xFFFFFF, Launcher::kLeft, 2,
                            false, 0xFFFFFFFF),
              sum + 4, 1e-4f);
  // at scale 2 the same text measures the same in design units
  launcher.scale = 2;
  EXPECT_NEAR(launcher.Width(Launcher::kBody, 20, U"abc", 0, false) * 2,
              launcher.FontAt(Launcher::kBody, 20)->Width(U"abc"), 1e-3f);
}

TEST_F(Text, LinesSitCentredInTheirBandAndEmptyTextQueuesNothing) {
  r6m::Font* font = launcher.FontAt(Launcher::kBody, 20);
  EXPECT_EQ(launcher.Text(Launcher::kBody, 20, U"", 10, 10, 30, 0, Launcher::kLeft, 0, false,
                          0xFFFFFFFF),
            0);
  EXPECT_TRUE(font->vertices.empty());
  launcher.originX = 5;
  launcher.originY = 7;
  const float w = launcher.Text(Launcher::kBody, 20, U"H", 100, 200, 30, 0xFF0000,
                                Launcher::kRight, 0, false, 0x000000);
  ASSERT_EQ(font->vertices.size(), 12u) << "the shadow first, then the text";
  const r6m::Font::Glyph& h = font->Find(U'H');
  const float baseline = 7 + 200 + (30 - font->pixels) / 2 + font->ascent;
  const float pen = 5 + 100 - w;
  EXPECT_FLOAT_EQ(font->vertices[6].x, std::round(pen) + float(h.left));
  EXPECT_FLOAT_EQ(font->vertices[6].y, std::round(baseline) + float(h.top));
  EXPECT_FLOAT_EQ(font->vertices[0].y, std::round(baseline + 1) + float(h.top)) << "a pixel lower";
  EXPECT_EQ(font->vertices[0].abgr, 0xFF000000u);
  EXPECT_EQ(font->vertices[6].abgr, 0xFF0000FFu);
}

TEST_F(Text, FontsArePerPixelSizeAndFollowTheScale) {
  struct Case {
    float scale, size;
    Launcher::Face face;
    float pixels;
    int atlas;
  };
  const Case cases[] = {
      {1, 1, Launcher::kBody, 6, 512},         // never below 6
      {1, 20, Launcher::kBody, 27, 512},        // 20 × 1.362 = 27.24
      {1, 34, Launcher::kDisplay, 43, 1024},    // 42.6 rounds to 43: above 40
      {1.5f, 22, Launcher::kDisplay, 41, 1024},  // 41.4
      {1.5f, 20, Launcher::kBold, 41, 1024},     // 40.86
      {1.5f, 19.5f, Launcher::kBold, 40, 512},   // 39.84
  };
  for (const Case& c : cases) {
    launcher.scale = c.scale;
    r6m::Font* font = launcher.FontAt(c.face, c.size);
    EXPECT_EQ(font->pixels, c.pixels) << c.size;
    EXPECT_EQ(font->atlasSize, c.atlas) << c.size;
    EXPECT_EQ(launcher.FontAt(c.face, c.size), font) << "cached";
  }
  // A new scale drops the fonts and the wraps; the face file is read once a visit.
  launcher.scale = 1;
  launcher.Wrap(Launcher::kBody, 20, U"one two", 1000, 0);
  EXPECT_EQ(launcher.wraps.size(), 1u);
  launcher.scale = 2;
  launcher.Wrap(Launcher::kBody, 20, U"one two", 1000, 0);
  EXPECT_EQ(launcher.wraps.size(), 1u);
  EXPECT_EQ(launcher.fonts.size(), 1u);
  EXPECT_EQ(launcher.FontAt(Launcher::kBody, 20)->pixels, 54);
  EXPECT_EQ(reads["fonts/NotoSans-400.ttf"], 1);
}

TEST_F(Text, UnreadableFaceMeasuresAndDrawsNothing) {
  files.erase("fonts/Marcellus-400.ttf");
  EXPECT_FALSE(launcher.FontAt(Launcher::kDisplay, 20)->Loaded());
  EXPECT_EQ(launcher.Width(Launcher::kDisplay, 20, U"abc", 1, false), 0);
  EXPECT_EQ(launcher.Text(Launcher::kDisplay, 20, U"abc", 0, 0, 20, 0, Launcher::kLeft, 0, false,
                          0xFFFFFFFF),
            0);
  EXPECT_EQ(launcher.Wrap(Launcher::kDisplay, 20, U"many words stay on one line", 1, 0),
            std::vector<std::u32string>{U"many words stay on one line"});
}

TEST_F(Text, RunsSitSideBySide) {
  const std::vector<Launcher::Run> runs = {
      {U"ab", Launcher::kBody, 0xFFFFFF, false, 0},
      {U"cd", Launcher::kBold, 0xFF0000, true, 1.5f},
      {U"", Launcher::kDisplay, 0, false, 3},
  };
  const float total = launcher.RunsWidth(runs, 20);
  const float first = launcher.Width(Launcher::kBody, 20, U"ab", 0, false);
  const float second = launcher.Width(Launcher::kBold, 20, U"cd", 1.5f, true) - 1.5f;
  EXPECT_NEAR(total, first + second, 1e-4f);
  EXPECT_NEAR(launcher.Runs(runs, 20, 300, 0, 30, Launcher::kCentre), total, 1e-4f);
  r6m::Font* bold = launcher.FontAt(Launcher::kBold, 20);
  ASSERT_EQ(bold->vertices.size(), 12u);
  EXPECT_FLOAT_EQ(bold->vertices[0].x,
                  std::round(300 - total / 2 + first) + float(bold->Find(U'c').left));
}

// Rows of the status area in the shipped faces: each run starts where the
// run before ends as drawn, so the pen of every glyph lies the drawn
// advances of everything before it (blanks included) from the row's start.
// Measured runs that drift from the drawing ate the blank of "Reintentando
// en 1 s" and the one before the dot of "datos del juego · archivos".
TEST_F(Text, RunsOfARowFollowOneAnotherAsDrawnInTheShippedFaces) {
  const std::string fonts = std::string(R6M_TEST_SOURCE_DIR) + "/../../../assets/fonts/";
  files["fonts/NotoSans-400.ttf"] = r6test::ReadBytes(fonts + "NotoSans-400.ttf");
  files["fonts/NotoSans-700.ttf"] = r6test::ReadBytes(fonts + "NotoSans-700.ttf");
  files["fonts/Marcellus-400.ttf"] = r6test::ReadBytes(fonts + "Marcellus-400.ttf");
  using Run = Launcher::Run;
  const Run dot{U" \u00b7 ", Launcher::kBody, 0xFFFFFF, true, 0};
  const Run space{U" ", Launcher::kBody, 0xFFFFFF, true, 0};
  struct Case {
    const char* what;
    std::vector<Run> runs;
    float size;
    Launcher::Align align;
  } cases[] = {
      {"download",
       {{U"Descargando:", Launcher::kBody, 0xFFFFFF, false, 0}, space,
        {U"datos del juego", Launcher::kBody, 0xFFFFFF, false, 0}, dot,
        {U"archivos", Launcher::kBody, 0xFFFFFF, false, 0}, space,
        {U"12 / 40", Launcher::kBody, 0xFFFFFF, true, 0}},
       14, Launcher::kLeft},
      {"retry",
       {{U"Reintentando en ", Launcher::kBody, 0xFFFFFF, false, 0},
        {U"1 s", Launcher::kBold, 0xFFFFFF, true, 0}},
       14, Launcher::kRight},
      {"progress",
       {{U"37 %", Launcher::kBody, 0xFFFFFF, true, 0}, dot,
        {U"1,2 MB", Launcher::kBody, 0xFFFFFF, true, 0}, space,
        {U"de", Launcher::kBody, 0xFFFFFF, false, 0}, space,
        {U"88,0 MB", Launcher::kBody, 0xFFFFFF, true, 0}},
       13.5f, Launcher::kRight},
      {"news",
       {{U"Mantenimiento ", Launcher::kDisplay, 0xFFFFFF, true, 0},
        {U"\u00b7 12 de mayo", Launcher::kBody, 0xFFFFFF, true, 0}},
       15, Launcher::kCentre},
  };
  for (const float scale : {1.0f, 1.5f, 1.37f, 0.8f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
      launcher.scale = scale;
      launcher.originX = 3.3f;
      for (auto& [key, font] : launcher.fonts) font->vertices.clear();
      const float total = launcher.Runs(c.runs, c.size, 433, 500, 19, c.align);
      const float start = c.align == Launcher::kLeft     ? 433
                          : c.align == Launcher::kCentre ? 433 - total / 2
                                                         : 433 - total;
      float pen = std::round(launcher.originX + start * scale);
      std::map<const r6m::Font*, size_t> taken;
      for (const Run& run : c.runs) {
        r6m::Font* font = launcher.FontAt(run.face, c.size);
        ASSERT_TRUE(font->Loaded());
        for (const char32_t ch : run.text) {
          const r6m::Font::Glyph& glyph = font->Find(ch);
          if (glyph.width >= 1) {
            const size_t quad = taken[font]++;
            ASSERT_LT(6 * quad, font->vertices.size());
            EXPECT_EQ(font->vertices[6 * quad].x - float(glyph.left), pen)
                << "U+" << std::hex << uint32_t(ch) << std::dec << " of run "
                << (&run - &c.runs[0]);
          }
          pen += font->Advance(ch);
        }
      }
      EXPECT_EQ(pen - std::round(launcher.originX + start * scale), std::round(total * scale));
    }
  }
}

TEST_F(Text, UpperFollowsPythonOverLatinExceptFiveItKeeps) {
  // Python's own capitals for U+0000..U+017F, one line per code point.
  const std::string script =
      "import sys\n"
      "for c in range(0x180):\n"
      "    u = chr(c).upper()\n"
      "    print(c, ord(u) if len(u) == 1 else -1)\n";
  const r6test::ProcessResult python = r6test::RunProcess({"/usr/bin/python3", "-c", script});
  ASSERT_EQ(python.exitCode, 0);
  std::istringstream lines(python.out);
  int code = 0, upper = 0, compared = 0;
  const std::u32string kept = U"\u00B5\u00DF\u00FF\u0149\u017F";
  while (lines >> code >> upper) {
    const std::u32string got = Launcher::Upper(std::u32string(1, char32_t(code)));
    if (kept.find(char32_t(code)) != std::u32string::npos) {
      EXPECT_EQ(got[0], char32_t(code)) << "U+" << std::hex << code << " stays";
      continue;
    }
    ASSERT_NE(upper, -1) << std::hex << code;
    EXPECT_EQ(int(got[0]), upper) << "U+" << std::hex << code;
    ++compared;
  }
  EXPECT_EQ(compared, 0x180 - 5);
  EXPECT_EQ(Launcher::Upper(U"çñşı Ǆ Ωω"), U"ÇÑŞI Ǆ Ωω") << "nothing above U+017F changes";
}

TEST_F(Text, WrapCases) {
  Monospaced();
  const float a = Advance(U'x');
  // two spaces kept, a leading one dropped
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U" ab  cd", 1000, 0),
            std::vector<std::u32string>{U"ab  cd"});
  // a word of 30 cut into the longest prefixes that fit a width of ten characters
  const std::u32string word = U"abcdefghijklmnopqrstuvwxyz0123";
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, word, 10.5f * a, 0),
            (std::vector<std::u32string>{U"abcdefghij", U"klmnopqrst", U"uvwxyz0123"}));
  // greedy words
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U"aaa bbb ccc dddd", 7.5f * a, 0),
            (std::vector<std::u32string>{U"aaa bbb", U"ccc", U"dddd"}));
  // an empty text is one empty line
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U"", 100, 0), std::vector<std::u32string>{U""});
  // five lines cut to two, the second ending in an ellipsis that fits
  const auto two = launcher.Wrap(Launcher::kBody, 20, U"one1 two2 thr3 fou4 fiv5", 4.5f * a, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], U"one1");
  EXPECT_EQ(two[1], U"two\u2026");
  EXPECT_LE(Measure(two[1]), 4.5f * a);
  // the ellipsis drops the spaces before it
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U"ab  cd ef", 4.5f * a, 1),
            std::vector<std::u32string>{U"ab\u2026"});
  // a character wider than the line stands alone
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U"abc", 0.5f * a, 0),
            (std::vector<std::u32string>{U"a", U"b", U"c"}));
}

TEST_F(Text, WrapIsCachedAndTheCacheIsBounded) {
  for (int i = 0; i < 600; ++i) {
    const std::string n = std::to_string(i);
    launcher.Wrap(Launcher::kBody, 20, std::u32string(n.begin(), n.end()), 100, 0);
    EXPECT_LE(launcher.wraps.size(), Launcher::kWrapCacheLimit + 1);
  }
  const auto first = launcher.Wrap(Launcher::kBody, 20, U"cached words", 30, 0);
  launcher.FontAt(Launcher::kBody, 20)->glyphs.clear();  // a hit never measures
  EXPECT_EQ(launcher.Wrap(Launcher::kBody, 20, U"cached words", 30, 0), first);
  EXPECT_TRUE(launcher.FontAt(Launcher::kBody, 20)->glyphs.empty());
}

// Random texts in DejaVu Sans: every line fits unless it is one character,
// the text comes back in order with a break either at one space or inside a
// word, and no line could have taken more.
TEST_F(Text, WrapInvariantsOnRandomTexts) {
  std::mt19937 random(1234);
  const std::u32string letters = U"aeiouWMljtfkrsñçışé.,-";
  for (int round = 0; round < 300; ++round) {
    std::u32string text;
    const int words = int(random() % 14) + 1;
    for (int w = 0; w < words; ++w) {
      if (w > 0) text.append(random() % 6 == 0 ? 2 : 1, U' ');
      const int length = random() % 9 == 0 ? int(random() % 40) + 1 : int(random() % 9) + 1;
      for (int i = 0; i < length; ++i) text += letters[random() % letters.size()];
    }
    const float width = 10 + float(random() % 300);
    SCOPED_TRACE(round);
    const auto lines = launcher.Wrap(Launcher::kBody, 20, text, width, 0);
    size_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::u32string& line = lines[i];
      EXPECT_TRUE(Measure(line) <= width || line.size() == 1) << "line " << i << " overflows";
      ASSERT_EQ(text.compare(pos, line.size(), line), 0) << "line " << i << " out of order";
      pos += line.size();
      if (i + 1 == lines.size()) break;
      const std::u32string& next = lines[i + 1];
      if (pos < text.size() && text[pos] == U' ') {
        // A break at a space: the piece after it did not fit behind the line.
        // Empty pieces (runs of spaces) at a break go with it.
        size_t end = text.find(U' ', pos + 1);
        if (end == std::u32string::npos) end = text.size();
        EXPECT_GT(Measure(line + U" " + text.substr(pos + 1, end - pos - 1)), width) << i;
        ++pos;
        while (pos < text.size() && text[pos] == U' ' && text.compare(pos, next.size(), next) != 0) ++pos;
      } else {
        // A cut inside a word: not one more character fits.
        ASSERT_FALSE(next.empty());
        EXPECT_GT(Measure(line + next.substr(0, 1)), width) << i;
      }
    }
    EXPECT_EQ(pos, text.size()) << "nothing lost at the end";
  }
}

TEST_F(Text, OneMebibyteWordWrapsWithinAFrame) {
  Monospaced();
  const float a = Advance(U'x');
  const std::u32string word(1 << 20, U'x');
  const auto start = std::chrono::steady_clock::now();
  const auto lines = launcher.Wrap(Launcher::kBody, 20, word, 50.5f * a, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(lines.size(), (size_t(1 << 20) + 49) / 50);
  EXPECT_EQ(lines.front().size(), 50u);
  EXPECT_EQ(lines.back().size(), size_t(1 << 20) % 50);
  // One pass over the word takes milliseconds; a search from the end of
  // the word for each line would take minutes.
  EXPECT_LT(seconds, 2.0);
  // and limited to three lines, the last ends in an ellipsis
  const auto three = launcher.Wrap(Launcher::kBody, 20, word, 50.5f * a, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[2], std::u32string(49, U'x') + U"\u2026");
}

}  // namespace
