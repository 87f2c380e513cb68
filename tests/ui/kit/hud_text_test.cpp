// Text with colour switches and inline pictures, wrapping and the edit line,
// on the recording renderer with a monospaced face.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "hud_fixture.h"
#include "ui/kit/translation.h"

namespace {

using r6m::Font;
using r6m::Hud;

class HudText : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Create();
  }
  Font& F(int id) { return *hud.fonts[id]; }
  // The colour of the queued quad k of a font.
  static uint32_t ColourOf(const Font& font, size_t quad) {
    return font.vertices.at(6 * quad).abgr & 0xFFFFFF;
  }
};

constexpr uint32_t Abgr(uint32_t rgb) {
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

TEST_F(HudText, InlinePictureNamesCoverOnlyTheirRanges) {
  struct Case {
    char32_t c;
    const char* name;
  };
  const Case cases[] = {
      {0xE701, "ui/flags/en"},
      {0xE705, "ui/flags/es"},
      {0xE70B, "ui/flags/hu"},
      {0xE711, "ui/hud/empire_flag_red"},
      {0xE713, "ui/hud/empire_flag_blue"},
      {0xE731, "ui/emoji/key_shift"},
      {0xE733, "ui/emoji/key_lclick"},
      {0xE801, "ui/flags/countries"},
      {0xE900, "ui/flags/countries"},
      {0xE700, ""},
      {0xE70C, ""},
      {0xE710, ""},
      {0xE714, ""},
      {0xE720, ""},
      {0xE721, ""},
      {0xE722, ""},
      {0xE730, ""},
      {0xE734, ""},
      {0xE800, ""},
      {0xE901, ""},
      {'A', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hud::InlinePictureName(c.c), c.name) << std::hex << uint32_t(c.c);
  }
}

TEST_F(HudText, InlinePicturesAreSizedByTheCapHeightAndCentredOnY) {
  const float cap = F(11).capHeight;
  hud.uiScale = 1;
  struct Case {
    char32_t c;
    float h, w;
    float uv[4];
  };
  const Case cases[] = {
      {0xE731, 2 * cap, 2 * cap * 2.3888888f, {0, 0, 1, 1}},
      {0xE732, 2 * cap, 2 * cap, {0, 0, 1, 1}},
      {0xE701, 1.7f * cap, 1.7f * cap * 4 / 3, {0, 0, 1, 1}},
      {0xE712, 1.7f * cap, 1.7f * cap * 0.6f, {0, 0, 1, 1}},
      {0xE812, 1.7f * cap, 1.7f * cap * 4 / 3, {0.0625f, 0.0625f, 0.125f, 0.125f}},
      {0xE900, 1.7f * cap, 1.7f * cap * 4 / 3, {15 / 16.0f, 15 / 16.0f, 1, 1}},
  };
  for (const Case& c : cases) {
    hud.inlinePictures.clear();
    F(11).vertices.clear();
    const std::u32string text = {c.c, U'I'};
    hud.Text(11, text, 40, 100, 0xFFFFFF, false);
    ASSERT_EQ(hud.inlinePictures.size(), 1u);
    const Hud::InlinePicture& p = hud.inlinePictures[0];
    EXPECT_FLOAT_EQ(p.h, c.h);
    EXPECT_FLOAT_EQ(p.w, c.w);
    EXPECT_FLOAT_EQ(p.x, 40);
    EXPECT_FLOAT_EQ(p.y, 100 - c.h / 2);
    EXPECT_FLOAT_EQ(p.uMin, c.uv[0]);
    EXPECT_FLOAT_EQ(p.vMin, c.uv[1]);
    EXPECT_FLOAT_EQ(p.uMax, c.uv[2]);
    EXPECT_FLOAT_EQ(p.vMax, c.uv[3]);
    // The pen moves on by the width and 3 pixels at scale 1.
    EXPECT_EQ(F(11).vertices[0].x, std::round(40 + c.w + 3) + F(11).Find('I').left);
    EXPECT_FLOAT_EQ(hud.Width(11, text), c.w + 3 + F(11).Width(U"I"));
  }
}

TEST_F(HudText, ColourSwitchesAndShadows) {
  hud.Text(11, U"a\uE720bc\uE721d", 0, 50, 0x102030, false);
  ASSERT_EQ(F(11).vertices.size(), 4u * 6u);
  EXPECT_EQ(ColourOf(F(11), 0), Abgr(0x102030));
  EXPECT_EQ(ColourOf(F(11), 1), Abgr(0xFFC700));
  EXPECT_EQ(ColourOf(F(11), 2), Abgr(0xFFC700));
  EXPECT_EQ(ColourOf(F(11), 3), Abgr(0x102030));
  F(11).vertices.clear();
  hud.Text(11, U"x", 0, 50, 0, true);  // black text casts no shadow
  EXPECT_EQ(F(11).vertices.size(), 6u);
}

// Every text is told plain or not before it is queued: a colour switch or a
// picture is found wherever it sits in a long text, and the code points just
// outside the special range are drawn as characters.
TEST_F(HudText, SpecialCharactersAreFoundAnywhereInALongText) {
  struct Case {
    char32_t c;
    bool colour, picture;
  };
  const Case cases[] = {{0xE720, true, false},
                        {0xE701, false, true},
                        {0xE900, false, true},
                        {0xE700, false, false},
                        {0xE901, false, false}};
  for (const Case& c : cases) {
    for (const size_t length : {size_t(18), size_t(12), size_t(5)}) {
      for (size_t at = 0; at < length; ++at) {
        SCOPED_TRACE(std::to_string(uint32_t(c.c)) + " at " + std::to_string(at) + " of " +
                     std::to_string(length));
        std::u32string text(length, U'a');
        text.insert(at, 1, c.c);
        F(11).vertices.clear();
        hud.inlinePictures.clear();
        hud.Text(11, text, 0, 50, 0x102030, false);
        EXPECT_EQ(hud.inlinePictures.size(), c.picture ? 1u : 0u);
        const size_t quads = F(11).vertices.size() / 6;
        ASSERT_GE(quads, length);
        EXPECT_EQ(ColourOf(F(11), quads - 1), Abgr(c.colour ? 0xFFC700 : 0x102030));
        if (at > 0) {
          EXPECT_EQ(ColourOf(F(11), 0), Abgr(0x102030));
        }
      }
    }
  }
  hud.inlinePictures.clear();
}

TEST_F(HudText, ShadowDropsByTheRoundedScale) {
  struct Case {
    float desktopPoint, uiScale, drop;
  };
  for (const Case c : {Case{0, 2.6f, 3}, Case{0, 0.4f, 1}, Case{0, 1.5f, 2}, Case{1, 2, 1},
                       Case{2, 3, 3}, Case{2, 2.2f, 2}}) {
    r6m::gDesktopPoint = c.desktopPoint;
    hud.uiScale = c.uiScale;
    Font& font = F(13);
    font.vertices.clear();
    hud.Text(13, U"x", 10, 50, 0xFFFFFF, true);
    ASSERT_EQ(font.vertices.size(), 12u);
    EXPECT_EQ(ColourOf(font, 0), 0u);  // the shadow comes first
    EXPECT_EQ(font.vertices[0].y - font.vertices[6].y, c.drop)
        << c.desktopPoint << " " << c.uiScale;
  }
}

TEST_F(HudText, BaselineSitsHalfACapBelowY) {
  hud.Text(11, U"H", 0, 100, 0xFFFFFF, false);
  const Font::Glyph& h = F(11).Find('H');
  EXPECT_EQ(F(11).vertices[0].y, std::round(100 + F(11).capHeight / 2) + h.top);
}

TEST_F(HudText, DesktopSwapsTheDesignFaces) {
  r6m::gDesktopPoint = 1;
  struct Case {
    int asked, used;
  };
  for (const Case c : {Case{2, 12}, Case{0, 12}, Case{3, 12}, Case{4, 11}, Case{7, 11},
                       Case{10, 11}, Case{13, 13}, Case{11, 11}}) {
    for (auto& font : hud.fonts) font->vertices.clear();
    hud.Text(c.asked, U"a", 0, 0, 0xFFFFFF, false);
    EXPECT_EQ(F(c.used).vertices.size(), 6u) << c.asked;
  }
  r6m::gDesktopPoint = 0;
  for (auto& font : hud.fonts) font->vertices.clear();
  hud.Text(2, U"a", 0, 0, 0xFFFFFF, false);
  EXPECT_EQ(F(2).vertices.size(), 6u);
  hud.Text(19, U"a", 0, 0, 0xFFFFFF, false);  // no such face: nothing
  hud.Text(-1, U"a", 0, 0, 0xFFFFFF, false);
  EXPECT_EQ(hud.Width(19, U"a"), 0);
}

TEST_F(HudText, FlushDrawsPicturesUnderTextAndEachFontOnceInIdOrder) {
  files["ui/flags/en.png"] = r6test::SolidPng(8, 6);
  hud.Text(15, U"top", 0, 20, 0xFFFFFF, true);
  hud.Text(3, U"\uE701 under", 0, 40, 0xFFFFFF, false);
  hud.Text(3, U"more", 0, 60, 0xFFFFFF, false);
  hud.Text(11, U"\uE702", 0, 80, 0xFFFFFF, false);  // a missing flag leaves room only
  hud.FlushText(4, shaders);
  EXPECT_TRUE(hud.inlinePictures.empty());
  const auto& draws = EndFrame().draws;
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].program, shaders.quadProgram);
  EXPECT_EQ(draws[0].texture(0)->texture.idx, hud.Icon("ui/flags/en").texture);
  EXPECT_EQ(draws[1].program, shaders.textProgram);
  EXPECT_EQ(draws[1].texture(0)->texture, F(3).texture);
  EXPECT_EQ(draws[2].texture(0)->texture, F(15).texture);
  EXPECT_EQ(draws[2].numVertices, 2u * 3u * 6u);
  for (const auto& d : draws) EXPECT_EQ(d.view, 4);
}

TEST_F(HudText, WidthMatchesTheLaidOutText) {
  const std::u32string text = U"ab\uE720cd\uE721 \uE711e";
  hud.Text(11, text, 0, 0, 0xFFFFFF, false);
  const float cap = F(11).capHeight;
  EXPECT_FLOAT_EQ(hud.Width(11, text), F(11).Width(U"ab") + F(11).Width(U"cd") + F(11).Width(U" ") +
                                           1.7f * cap * 0.6f + 3 * hud.uiScale + F(11).Width(U"e"));
  EXPECT_EQ(hud.Width(11, U""), 0);
}

// Lines of WrapText, with the room given in monospaced characters.
struct WrapCase {
  const char32_t* text;
  float columns;
  std::vector<std::u32string> lines;
};

TEST_F(HudText, WrapTextTable) {
  const float advance = F(11).Advance('a');
  const WrapCase cases[] = {
      {U"", 10, {U""}},
      {U"   ", 10, {U""}},
      {U"one   two", 10, {U"one two"}},
      {U"  one two  ", 7, {U"one two"}},
      {U"one two", 6.5f, {U"one", U"two"}},
      {U"one two three", 9, {U"one two", U"three"}},
      {U"a\tb c", 3, {U"a\tb", U"c"}},
      {U"abcdefgh", 3, {U"abc", U"def", U"gh"}},
      {U"ab abcdefg", 4, {U"ab", U"abcd", U"efg"}},
      {U"abc", 0.5f, {U"a", U"b", U"c"}},
      {U"x abcdefgh y", 3, {U"x", U"abc", U"def", U"gh", U"y"}},
      {U"x abcdefgh y", 4, {U"x", U"abcd", U"efgh", U"y"}},
      {U"abcdefg h", 4, {U"abcd", U"efg", U"h"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A hair over the columns so that exact fits stay whole despite sums.
    const float width = cases[i].columns * advance * 1.0001f;
    EXPECT_EQ(hud.WrapText(11, cases[i].text, width), cases[i].lines) << "case " << i;
  }
}

TEST_F(HudText, WrapTextKeepsALineExactlyAsWideAsTheRoom) {
  const std::u32string line = U"exactly this wide";
  EXPECT_EQ(hud.WrapText(11, line, hud.Width(11, line)), std::vector<std::u32string>{line});
  EXPECT_EQ(hud.WrapText(11, line, hud.Width(11, line) - 0.01f).size(), 2u);
}

// Wrapping as it was first written, every candidate measured whole with
// Hud::Width: the reference the faster wrapping must agree with exactly.
std::vector<std::u32string> WrapMeasuringEachLine(Hud& hud, Hud::FontId id,
                                                  const std::u32string& text, float width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  auto breakLong = [&] {
    while (line.size() > 1 && hud.Width(id, line) > width) {
      size_t keep = 1;
      for (size_t i = line.size() - 1; i >= 2; --i) {
        if (hud.Width(id, line.substr(0, i)) <= width) {
          keep = i;
          break;
        }
      }
      lines.push_back(line.substr(0, keep));
      line.erase(0, keep);
    }
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(U' ', at);
    if (start == std::u32string::npos) break;
    const size_t end = std::min(text.find(U' ', start), text.size());
    const std::u32string word = text.substr(start, end - start);
    at = end;
    const std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (!line.empty() && hud.Width(id, candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    breakLong();
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// A proportional face, so that widths differ per character.
class HudWrap : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const r6test::Bytes sans = r6test::DejaVu("DejaVuSans.ttf");
    for (auto& [path, bytes] : files) {
      if (path.starts_with("fonts/")) bytes = sans;
    }
    Create();
  }
  void TearDown() override {
    r6m::SetAppLanguage("es");
    HudTest::TearDown();
  }
};

// Generated texts of words, runs of spaces, tabs, colour switches, inline
// pictures (whose widths are not whole pixels), overlong words and
// interface words that translate, over widths from below one character to
// several words, at a whole and a fractional scale, with translation off and on.
TEST_F(HudWrap, AgreesWithMeasuringEachLineWhole) {
  const std::vector<std::u32string> pieces = {
      U"a", U"il", U"Wm", U"palabra", U"linea", U"\u00e9t\u00e9", U"\u00f1and\u00fa",
      U"abcdefghijklmnopqrstuvwxyz", U"WWWWWWWWWWWWWWWW", U"1234567890", U".,;:!", U"\t",
      U"\uE720", U"\uE721", U"\uE701", U"\uE711", U"\uE731", U"\uE845", U"x\uE712y",
      U"\uE720rojo\uE721", U"Cerrar", U"Aceptar", U"\u4e2d\u6587", U"|cff00ff00hola|r"};
  std::mt19937 random(20261216);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(0, 40), spaces(0, 3), percent(0, 99);
  std::uniform_real_distribution<float> room(0.5f, 420.0f);
  size_t compared = 0, wrapped = 0;
  for (const char* language : {"es", "en"}) {
    r6m::SetAppLanguage(language);
    for (const float scale : {1.0f, 1.37f, 0.83f}) {
      hud.uiScale = scale;
      for (int n = 0; n < 1500; ++n) {
        std::u32string text(size_t(spaces(random)), U' ');
        for (int words = count(random); words > 0; --words) {
          text += pieces[pick(random)];
          // Sometimes two pieces make one word.
          if (percent(random) < 70) text.append(percent(random) < 60 ? 1 : size_t(spaces(random) + 1), U' ');
        }
        // Widths met exactly by a first line are the edge that matters most.
        float width = room(random);
        if (const int cut = percent(random); cut < 30) {
          const size_t start = text.find_first_not_of(U' ');
          const size_t end = start == std::u32string::npos
                                 ? 0
                                 : std::min(text.find(U' ', start + size_t(cut)), text.size());
          if (end > start) width = hud.Width(11, text.substr(start, end - start));
        }
        const std::vector<std::u32string> expected = WrapMeasuringEachLine(hud, 11, text, width);
        ASSERT_EQ(hud.WrapText(11, text, width), expected)
            << "text " << n << " language " << language << " scale " << scale << " width " << width;
        ++compared;
        wrapped += expected.size() > 1;
      }
    }
  }
  // The texts must really wrap and break, not just fit.
  EXPECT_GT(wrapped, compared / 2);
}

// A table text too long for one line is translated before it is cut, whole or
// composed from a piece and a number: its lines read as the translation does.
TEST_F(HudWrap, ALongTableTextWrapsInTheChosenLanguage) {
  struct Case {
    const char* language;
    std::u32string text, shown;
  };
  const Case cases[] = {
      {"en", U"Necesitas flechas para disparar con el arco: c\u00F3mpralas en la tienda de armas.",
       U"You need arrows to shoot with the bow: buy them at the weapon shop."},
      {"de", U"Esta ventana a\u00FAn no est\u00E1 disponible.",
       U"Dieses Fenster ist noch nicht verf\u00FCgbar."},
      {"en", U"Se desvincula en 12d 4h 30m", U"Unbinds in 12d 4h 30m"},
      {"es", U"Esta ventana a\u00FAn no est\u00E1 disponible.",
       U"Esta ventana a\u00FAn no est\u00E1 disponible."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    r6m::SetAppLanguage(c.language);
    const float width = hud.Width(11, c.shown) / 2.5f;
    const std::vector<std::u32string> lines = hud.WrapText(11, c.text, width);
    ASSERT_GE(lines.size(), 3u);
    std::u32string joined;
    for (const std::u32string& line : lines) {
      EXPECT_LE(hud.Width(11, line), width);
      joined += (joined.empty() ? U"" : U" ") + line;
    }
    EXPECT_EQ(joined, c.shown);
  }
}

// A colour switch splits a line into runs, each queued at the measured end
// of the one before: the glyphs must land where the unsplit line puts them,
// and the HUD's width must be where the line's drawing ends.
TEST_F(HudText, ColourRunsLandWhereTheUnsplitLineDoes) {
  const std::u32string pool =
      U"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789 .,:!\u00b7\u00e9\u00f1";
  constexpr char32_t kOn = 0xE720, kOff = 0xE721;
  std::mt19937 random(30);
  auto piece = [&] {
    std::u32string text;
    for (size_t i = 1 + random() % 12; i > 0; --i) text += pool[random() % pool.size()];
    return text;
  };
  auto lefts = [&](const Font& font) {
    std::vector<float> xs;
    for (size_t v = 0; v < font.vertices.size(); v += 6) xs.push_back(font.vertices[v].x);
    return xs;
  };
  for (const Hud::FontId id : {Hud::FontId(3), Hud::FontId(11), Hud::FontId(12)}) {
    for (int n = 0; n < 40; ++n) {
      const std::u32string a = piece(), b = piece(), c = piece();
      const float x = float(random() % 20000) / 100;
      SCOPED_TRACE(std::to_string(id) + ": " + std::to_string(n));
      Font& font = F(id);
      font.vertices.clear();
      hud.Text(id, a + b + c + U"|", x, 40, 0xFFFFFF, false);
      const std::vector<float> whole = lefts(font);
      font.vertices.clear();
      hud.Text(id, a + kOn + b + kOff + c + U"|", x, 40, 0xFFFFFF, false);
      EXPECT_EQ(lefts(font), whole);
      ASSERT_FALSE(whole.empty());
      const float end = whole.back() - float(font.Find(U'|').left);
      EXPECT_EQ(end, std::round(x) + hud.Width(id, a + kOn + b + kOff + c));
      font.vertices.clear();
    }
  }
}

TEST_F(HudText, EditLineScrollsToKeepTheCaretInView) {
  const float advance = F(11).Advance('a');
  size_t first = 99;
  std::vector<float> xs;
  // Room for five characters; caret at the end of ten.
  hud.EditLine(0, shaders, U"abcdefghij", 10, false, 100, 100 + 5.5f * advance, 50, 0xFFFFFF, first,
               xs);
  EXPECT_EQ(first, 5u);
  ASSERT_EQ(xs.size(), 6u);
  for (size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], 100 + k * advance, 1e-3);
  // Caret at 2 shows from the start and as much after it as fits.
  hud.EditLine(0, shaders, U"abcdefghij", 2, false, 100, 100 + 5.5f * advance, 50, 0xFFFFFF, first,
               xs);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(xs.size(), 6u);
  // A caret past the end counts as at the end.
  hud.EditLine(0, shaders, U"abc", 42, false, 0, 100, 50, 0xFFFFFF, first, xs);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(xs.size(), 4u);
  // Room for nothing: nothing visible and one boundary at left.
  for (auto& font : hud.fonts) font->vertices.clear();
  hud.EditLine(0, shaders, U"abc", 1, false, 30, 30, 50, 0xFFFFFF, first, xs);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(xs, std::vector<float>{30});
  EXPECT_TRUE(F(11).vertices.empty());
  EXPECT_TRUE(EndFrame().draws.empty());
}

TEST_F(HudText, FocusedEditLineDrawsTheCaretAtOnce) {
  size_t first = 0;
  std::vector<float> xs;
  hud.EditLine(7, shaders, U"abc", 1, true, 10, 200, 50, 0x00FF00, first, xs);
  const auto& draws = EndFrame().draws;
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].program, shaders.shapesProgram);
  EXPECT_EQ(draws[0].view, 7);
  const float cap = F(11).capHeight;
  // A square caret is two triangles fanned from its top-left corner.
  EXPECT_EQ(draws[0].numVertices, 6u);
  EXPECT_NEAR(draws[0].attribute(0, r6gfx::Attrib::Position, 0), xs[1], 1e-4);
  EXPECT_NEAR(draws[0].attribute(0, r6gfx::Attrib::Position, 1), 50 - 0.85f * cap, 1e-4);
  EXPECT_FLOAT_EQ(draws[0].attribute(0, r6gfx::Attrib::Color0, 1), 1.0f);
  // The text is queued, shadowed, for the next text flush.
  EXPECT_EQ(F(11).vertices.size(), 2u * 3u * 6u);
}

}  // namespace
