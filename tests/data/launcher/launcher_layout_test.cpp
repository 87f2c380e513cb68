// The desktop and phone pages, the phone's news list and the news sheet:
// scale and origin, the boxes handed back per phase, and the sheet metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/data/launcher/launcher_fixture.h"

namespace {

using r6m::Box;
using r6m::Launcher;
using r6m::LauncherButtons;
using r6m::LauncherView;
using r6test::Item;

// Looser than the kit's default, as these boxes have been through a scale and an origin.
void ExpectLayoutBox(const Box& got, const Box& want, float tolerance = 1e-2f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.w, want.w, tolerance);
  EXPECT_NEAR(got.h, want.h, tolerance);
}

// A button that isn't offered comes back as a box of zeros, so an exact comparison is right here.
bool Zero(const Box& b) { return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0; }

// Newest first, one day apart from 20240110, with kinds cycling through 0..3. Dates stay real up
// to ten items; an eleventh would fall on day 0. The empty middle paragraph exercises the gap in
// the sheet's text.
std::vector<r6m::NewsItem> Items(int count) {
  std::vector<r6m::NewsItem> items;
  for (int i = 0; i < count; ++i) {
    items.push_back(Item(20240110 - i, i % 4, U"Título " + std::u32string(1, U'A' + i),
                         {U"Primer párrafo de la noticia.", U"", U"Otro párrafo."}));
  }
  return items;
}

// Draws whole pages and checks the boxes handed back in buttons, which each draw of a test writes
// anew, together with what the frame recorded.
class Layout : public r6test::LauncherTest {
 protected:
  const r6gfx::rec::Frame& Desktop(float w, float h, const LauncherView& v,
                                   const std::vector<r6m::NewsItem>& items) {
    return DrawFrame(w, h, v, items, buttons, false);
  }
  const r6gfx::rec::Frame& Phone(float w, float h, const LauncherView& v,
                                 const std::vector<r6m::NewsItem>& items) {
    return DrawFrame(w, h, v, items, buttons, true);
  }
  // The rectangle covered by shape vertices of one opaque colour.
  Box ShapeBounds(const r6gfx::rec::Frame& frame, uint32_t rgb) const {
    // Starts as an inside-out rectangle, so the first matching vertex sets all four sides, and no
    // match at all leaves x1 below x0.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      if (d.program.idx != shaders.shapesProgram.idx) continue;
      for (uint32_t i = 0; i < d.numVertices; ++i) {
        using r6gfx::Attrib;
        // Colours are read back as fractions of 1; rounding to bytes makes the comparison with rgb
        // exact.
        const int r = int(std::lround(d.attribute(i, Attrib::Color0, 0) * 255));
        const int g = int(std::lround(d.attribute(i, Attrib::Color0, 1) * 255));
        const int b = int(std::lround(d.attribute(i, Attrib::Color0, 2) * 255));
        const int a = int(std::lround(d.attribute(i, Attrib::Color0, 3) * 255));
        // Translucent shapes of the same colour are skipped. Separate opaque shapes of that colour
        // merge into one rectangle, so ask for a colour that one element uses.
        if (uint32_t(r << 16 | g << 8 | b) != rgb || a != 255) continue;
        const float x = d.attribute(i, Attrib::Position, 0), y = d.attribute(i, Attrib::Position, 1);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    return x1 < x0 ? Box{} : Box{x0, y0, x1 - x0, y1 - y0};
  }
  // Whether the font of a face and size drew this frame.
  bool FontDrew(const r6gfx::rec::Frame& frame, Launcher::Face face, float size) {
    // Relies on each face and size having a texture of its own, so a text draw bound to that
    // texture means this font was used.
    r6m::Font* font = launcher.FontAt(face, size);
    for (const r6gfx::rec::Draw& d : frame.draws) {
      const r6gfx::rec::TextureBinding* t = d.texture(0);
      if (d.program.idx == shaders.textProgram.idx && t && t->texture.idx == font->texture.idx) {
        return true;
      }
    }
    return false;
  }
  // Whether a text went through the wrap cache this visit.
  bool Wrapped(const std::u32string& text) const {
    for (const auto& [key, lines] : launcher.wraps) {
      // A cache key begins with the text and a U+001F separator. Comparing one character past the
      // text keeps it from matching a longer text that starts the same way.
      if (key.compare(0, text.size() + 1, text + U"\x1F") == 0) return true;
    }
    return false;
  }
  float Right(const std::vector<r6test::SeenQuad>& quads) const {
    // With no quads the result stays at −1e9, which fails any position check.
    float right = -1e9f;
    for (const auto& q : quads) right = std::max(right, q.box.x + q.box.w);
    return right;
  }

  LauncherButtons buttons;
};

TEST_F(Layout, DesktopPageKeepsItsProportionsCentred) {
  struct Case {
    float w, h, scale, x, y;
  };
  // The scale is the smaller of w / 1280 and h / 720, and the space left over is split evenly.
  // 2560 × 1080 gives 1.5 and (2560 − 1920) / 2 = 320 on the left. 1000 × 800 gives 0.78125, a
  // page 562.5 high and 118.75 above it, expected as the whole pixel 119.
  const Case cases[] = {{1920, 1080, 1.5f, 0, 0},  {1920, 1200, 1.5f, 0, 60},
                        {1280, 720, 1, 0, 0},      {1000, 800, 0.78125f, 0, 119},
                        {2560, 1080, 1.5f, 320, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    LauncherView v;
    v.phase = 3;
    Desktop(c.w, c.h, v, {});
    EXPECT_FLOAT_EQ(buttons.scale, c.scale);
    EXPECT_FLOAT_EQ(launcher.originX, c.x);
    EXPECT_FLOAT_EQ(launcher.originY, c.y);
    ExpectLayoutBox(buttons.play, {c.x + 902 * c.scale, c.y + 550 * c.scale, 276 * c.scale, 84 * c.scale});
    EXPECT_FALSE(buttons.phone);
  }
}

TEST_F(Layout, PhonePageFollowsTheWindowWidth) {
  struct Case {
    float w, h, s, designWidth;
  };
  // The phone page takes its scale from the height alone, h / 414, and the design width is
  // whatever the window then holds: 1792 × 828 is scale 2 and 896 units wide. Nothing is left over
  // at the sides, so the origin's x stays 0.
  const Case cases[] = {{896, 414, 1, 896}, {1792, 828, 2, 896}, {1280, 720, 720 / 414.0f, 1280 / (720 / 414.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    LauncherView v;
    v.phase = 3;
    Phone(c.w, c.h, v, {});
    EXPECT_FLOAT_EQ(buttons.scale, c.s);
    EXPECT_TRUE(buttons.phone);
    EXPECT_EQ(launcher.originX, 0);
    // The column of 585 hangs on the middle of the window: at 896 it runs from 448 − 310 = 138 to
    // 723, and the play button ends at its right edge.
    const float left = c.designWidth / 2 - 310, right = left + 585;
    ExpectLayoutBox(buttons.play, {(right - 168) * c.s, 259 * c.s, 168 * c.s, 52 * c.s});
    // The measured width includes spacing after the last letter; 1.36 takes that off before 70 is
    // added around the text. Asking the launcher keeps the check independent of the font served.
    const float bw = launcher.Width(Launcher::kDisplay, 17, U"Novedades", 1.36f, false) - 1.36f + 70;
    ExpectLayoutBox(buttons.newsHeader, {56 * c.s, 22 * c.s, bw * c.s, 48 * c.s});
    if (c.w == 896) {
      EXPECT_FLOAT_EQ(left, 138);
    }
  }
}

TEST_F(Layout, NarrowPhoneWindowMovesTheLogoOffTheNewsButton) {
  // A height of 414 means scale 1, so these are design units. At 500 the middle is 250, which is
  // less than bw + 242, so the logo has to move right. The wide window leaves room to stay
  // centred.
  for (float width : {500.0f, 1200.0f}) {
    LauncherView v;
    const auto& frame = Phone(width, 414, v, {});
    const float bw = launcher.Width(Launcher::kDisplay, 17, U"Novedades", 1.36f, false) - 1.36f + 70;
    const float cx = std::max(width / 2, bw + 242);
    const auto medallion = QuadsOf(frame, "medallion_plain");
    ASSERT_EQ(medallion.size(), 1u);
    // The medallion art of 300 pixels is 150 units, centred on cx.
    ExpectLayoutBox(medallion[0].box, {cx - 75, 8, 150, 150});
    EXPECT_EQ(width < 2 * (bw + 242), cx > width / 2);
  }
}

TEST_F(Layout, BoxesByPhaseAndLayout) {
  struct Case {
    const char* what;
    bool phone;
    int phase;
    int items;
    bool listOpen;
    bool retry, play, header, closeList;
    size_t news;
  };
  // Retry belongs to phase 2 and play to phase 3; phase 4 offers neither. On the phone the header
  // is there in every phase until the list opens, and then the list's close button replaces
  // header, retry and play. Five items give four boxes, both on the desktop and in the phone's
  // list, while the phone's main page offers one, in phase 3.
  const Case cases[] = {
      {"desktop checking, one item", false, 0, 1, false, false, false, false, false, 1},
      {"desktop downloading, five items", false, 1, 5, false, false, false, false, false, 4},
      {"desktop failed", false, 2, 2, false, true, false, false, false, 2},
      {"desktop ready", false, 3, 0, false, false, true, false, false, 0},
      {"desktop leaving by itself", false, 4, 3, false, false, false, false, false, 3},
      {"phone checking", true, 0, 5, false, false, false, true, false, 0},
      {"phone failed", true, 2, 5, false, true, false, true, false, 0},
      {"phone ready with news", true, 3, 5, false, false, true, true, false, 1},
      {"phone ready without news", true, 3, 0, false, false, true, true, false, 0},
      {"phone leaving by itself", true, 4, 1, false, false, false, true, false, 0},
      {"phone list of five", true, 3, 5, true, false, false, false, true, 4},
      {"phone list of one", true, 2, 1, true, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherView v;
    v.phase = c.phase;
    v.newsListOpen = c.listOpen;
    v.newsLoading = false;
    DrawFrame(1280, 720, v, Items(c.items), buttons, c.phone);
    // The same buttons object serves all cases, so a box left over from the case before would fail
    // here.
    EXPECT_EQ(!Zero(buttons.retry), c.retry);
    EXPECT_EQ(!Zero(buttons.play), c.play);
    EXPECT_EQ(!Zero(buttons.newsHeader), c.header);
    EXPECT_EQ(!Zero(buttons.closeList), c.closeList);
    EXPECT_EQ(buttons.news.size(), c.news);
    EXPECT_TRUE(Zero(buttons.sheetClose)) << "no open item, no sheet";
    EXPECT_EQ(buttons.phone, c.phone);
  }
  // Desktop: the featured area, then the cards of items 1 to 3.
  LauncherView v;
  Desktop(1280, 720, v, Items(5));
  ASSERT_EQ(buttons.news.size(), 4u);
  // Three cards of 246 with gaps of 16 add up to the featured area's 770, so the cards start at
  // 100, 362 and 624. The same gap of 16 separates the rows: 200 + 108 + 16 = 324.
  ExpectLayoutBox(buttons.news[0], {100, 200, 770, 108});
  ExpectLayoutBox(buttons.news[1], {100, 324, 246, 172});
  ExpectLayoutBox(buttons.news[3], {624, 324, 246, 172});
}

TEST_F(Layout, ProgressBarsFollowTheCounts) {
  LauncherView v;
  v.filesToVerify = 12;
  v.verifiedFiles = 3;
  // Held as a pointer because the frame is replaced twice below and a reference can't be rebound.
  auto frame = &Desktop(1280, 720, v, {});
  // 3 of 12 files is a quarter: 131 + 177 = 308, and the fill picture reaches 8 further, to 316.
  EXPECT_NEAR(Right(QuadsOf(*frame, "fill_gold")), 131 + 708 * 0.25f + 8, 1e-2f) << "a quarter";
  // With nothing to count there is no fraction to show, so the bar falls back to its busy look.
  v.filesToVerify = 0;
  frame = &Desktop(1280, 720, v, {});
  EXPECT_FALSE(QuadsOf(*frame, "fill_gold").empty()) << "the busy block";
  v.filesToVerify = 20;
  v.verifiedFiles = 5;
  frame = &Phone(896, 414, v, {});
  // 5 of 20 is a quarter again, in a lane of 536 that starts 42 into the column at 138: 180 + 134
  // + 8 = 322.
  EXPECT_NEAR(Right(QuadsOf(*frame, "fill_gold")), 138 + 42 + 536 * 0.25f + 8, 1e-2f);
}

TEST_F(Layout, FailureShowsTheFixedTextOrThePatchersError) {
  for (bool phone : {false, true}) {
    for (bool noConnection : {true, false}) {
      // The trace number tells the four combinations apart: 3 is the phone without a connection, 0
      // the desktop with an error text.
      SCOPED_TRACE(phone * 2 + noConnection);
      LauncherView v;
      v.phase = 2;
      v.noConnection = noConnection;
      v.errorText = U"HTTP 404 for (server)/manifest2.txt, an error long enough to be cut to one "
                    U"line of the warning with an ellipsis at its end";
      v.retrySeconds = 3;
      v.retryElapsed = 0.4f;
      // The wrap cache outlives a frame. Without clearing it, a text wrapped in an earlier pass
      // would still be found and the checks below would mean nothing.
      launcher.wraps.clear();
      DrawFrame(1280, 720, v, {}, buttons, phone);
      EXPECT_EQ(Wrapped(v.errorText), !noConnection);
      EXPECT_EQ(Wrapped(U"No pudimos comprobar si hay actualizaciones. Revisa tu conexión a internet."),
                noConnection);
      EXPECT_TRUE(Zero(buttons.play));
      if (!noConnection) {
        // Repeats the page's own call: one line at most, in 550 units on the phone, or on the
        // desktop from 158 to 16 short of the retry button. Dividing by the scale is enough since
        // the origin is 0 at this size.
        const auto cut = launcher.Wrap(Launcher::kBody, phone ? 14 : 13.5f, v.errorText,
                                       phone ? 550 : buttons.retry.x / buttons.scale - 16 - 158, 1);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_EQ(cut[0].back(), U'\u2026');
      }
    }
  }
}

TEST_F(Layout, SheetMetricsOfBothLooks) {
  struct Case {
    bool phone;
    float w, h;
    float visible, height;
  };
  // Each look is drawn at two window sizes, and the expected metrics are design units, so they
  // must not change with the scale.
  const Case cases[] = {{true, 896, 414, 110, 385}, {true, 1792, 828, 110, 385},
                        {false, 1280, 720, 172, 591}, {false, 1920, 1200, 172, 591}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    LauncherView v;
    v.openItem = 0;
    v.newsListOpen = c.phone;
    const auto& frame = DrawFrame(c.w, c.h, v, Items(1), buttons, c.phone);
    EXPECT_FLOAT_EQ(buttons.sheetVisible, c.visible);
    const auto sheets = QuadsOf(frame, "sheet");
    // The sheet is drawn after the page, so index 1 is the sheet; a different drawing order would
    // measure the wrong one.
    ASSERT_EQ(sheets.size(), 2u) << "the page's and the sheet's";
    EXPECT_NEAR(sheets[1].box.h, c.height * buttons.scale, 1e-2f);
    EXPECT_FALSE(Zero(buttons.sheetClose));
    EXPECT_FALSE(Zero(buttons.sheetClose2));
    EXPECT_TRUE(Zero(buttons.sheetLink)) << "no link, no link button";
    // "Cerrar" ends at the text column's right edge: x + w − 11 − pad
    const float pad = c.phone ? 22 : 30;
    // On the phone the sheet leaves 44 at the right of the window: at 896 the column ends at 896 −
    // 44 − 11 − 22 = 819. On the desktop the sheet spans 270..1010 and the column ends at 969.
    const float right = c.phone ? (c.w / buttons.scale - 44 - 11 - pad) : 270 + 740 - 11 - pad;
    // Undoes origin and scale to compare in design units.
    EXPECT_NEAR((buttons.sheetClose2.x + buttons.sheetClose2.w - launcher.originX) / buttons.scale,
                right, 1e-2f);
  }
}

TEST_F(Layout, PhoneSheetScrollsTenLinesWithAThumbOfFiftyFive) {
  // One paragraph of ten words, each too wide to share a line with another.
  std::u32string paragraph;
  // The words are long enough that each takes a line of its own, so the number of lines is the
  // number of words.
  for (int i = 0; i < 10; ++i) paragraph += (i ? U" " : U"") + std::u32string(28, U'W');
  std::vector<r6m::NewsItem> items;
  items.push_back(Item(20240105, 1, U"Evento", {paragraph}, "https://example.org/e"));
  struct Case {
    float scroll;
    float thumbTop;  // from the top of the body area
  };
  // Ten lines of 22 make 220, of which 110 show, so scrolling is held to 0..110. The thumb is 110
  // × 110 / 220 = 55 high and has 55 to travel: a scroll of 55 is halfway and puts it at 27.5.
  // Scrolls of −30 and 1e6 end at the two stops.
  for (const Case& c : {Case{-30, 0}, Case{0, 0}, Case{55, 27.5f}, Case{1e6f, 55}}) {
    SCOPED_TRACE(c.scroll);
    LauncherView v;
    v.newsListOpen = true;
    v.openItem = 0;
    v.sheetScroll = c.scroll;
    const auto& frame = Phone(896, 414, v, items);
    // The text is wrapped 22 narrower than the body area, which leaves room for the bar of 8 at
    // its right edge.
    EXPECT_EQ(launcher.Wrap(Launcher::kBody, 15, paragraph, 742 - 22, 0).size(), 10u);
    EXPECT_FLOAT_EQ(buttons.sheetContent, 220);
    EXPECT_FLOAT_EQ(buttons.sheetVisible, 110);
    // body area: u = 44 + 11 + 22, P = 808 − 22 − 44; its top below title, date and separator
    ExpectLayoutBox(buttons.sheetBody, {77, 209, 742, 110});
    ExpectLayoutBox(ShapeBounds(frame, 0x24180F), {77 + 742 - 8, 209, 8, 110});
    // Track and thumb are found by colour; they share their left edge and width, so just the
    // thumb's top and height differ.
    ExpectLayoutBox(ShapeBounds(frame, 0xC9A05A), {77 + 742 - 8, 209 + c.thumbTop, 8, 55});
    EXPECT_FALSE(Zero(buttons.sheetLink));
    // With a link, its button takes the right end and the lower close button moves to 14 left of
    // it.
    EXPECT_NEAR(buttons.sheetClose2.x + buttons.sheetClose2.w, buttons.sheetLink.x - 14, 1e-3f);
    // the visible body lines, clipped by one scissored draw
    size_t clipped = 0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      if (!d.scissored) continue;
      ++clipped;
      // At scale 1 the clip rectangle is the body box itself, so half-scrolled lines can't spill
      // over the title or the buttons.
      EXPECT_EQ(d.scissor, (r6gfx::rec::Rect{77, 209, 742, 110}));
    }
    EXPECT_EQ(clipped, 1u);
  }
}

TEST_F(Layout, BodiesOfEmptyParagraphsAndNoBody) {
  struct Case {
    std::vector<std::u32string> body;
    float content;
  };
  // an empty paragraph is a gap of 8; others are their lines and 12 after
  const Case cases[] = {{{}, 0}, {{U""}, 0}, {{U"", U"", U""}, 8 * 3 - 12}, {{U"a"}, 22},
                        {{U"a", U"", U"b"}, 22 + 12 + 8 + 22}};
  for (const Case& c : cases) {
    LauncherView v;
    v.newsListOpen = true;
    v.openItem = 0;
    std::vector<r6m::NewsItem> items;
    items.push_back(Item(20240105, 1, U"t", c.body));
    Phone(896, 414, v, items);
    EXPECT_FLOAT_EQ(buttons.sheetContent, c.content) << c.body.size();
  }
}

TEST_F(Layout, NothingUnderAnOpenSheetIsHovered) {
  for (int open : {-1, 0}) {
    LauncherView v;
    v.phase = 3;
    v.openItem = open;
    // At this size the play button covers 902..1178 × 550..634.
    v.pointerX = 1000;  // on the play button
    v.pointerY = 600;
    const auto& frame = Desktop(1280, 720, v, Items(2));
    EXPECT_EQ(QuadsOf(frame, "play_hover").size(), open < 0 ? 1u : 0u);
    // The hover picture replaces the plain one, so exactly one of the two is drawn in either case.
    EXPECT_EQ(QuadsOf(frame, "play").size(), open < 0 ? 0u : 1u);
    EXPECT_FALSE(Zero(buttons.play)) << "the box is still handed back";
    // a card under the pointer lights its frame only without a sheet
    v.pointerX = 200;
    // Inside the first card, which covers 100..346 × 324..496.
    v.pointerY = 400;
    const auto& card = Desktop(1280, 720, v, Items(2));
    EXPECT_EQ(ShapeBounds(card, 0xF0CF86).w > 0, open < 0);
  }
}

TEST_F(Layout, UnreadItemsAreMarked) {
  struct Case {
    int readDate;
    size_t dots;
  };
  // The list shows four of the five items, dated the 10th down to the 7th. An item is unread when
  // its date is later than readDate, so reading up to the 7th leaves three dots, up to the 10th
  // none, and 0 marks all four.
  for (const Case& c : {Case{20240107, 3}, Case{20240110, 0}, Case{0, 4}}) {
    LauncherView v;
    v.newsListOpen = true;
    v.readDate = c.readDate;
    const auto& frame = Phone(896, 414, v, Items(5));
    EXPECT_EQ(QuadsOf(frame, "dot").size(), c.dots) << c.readDate;
  }
  for (int unread : {0, 3}) {
    LauncherView v;
    // Here the list is closed, and the single dot depends on the count being above zero, not on
    // its size.
    v.unreadCount = unread;
    const auto& frame = Phone(896, 414, v, Items(3));
    EXPECT_EQ(QuadsOf(frame, "dot").size(), unread ? 1u : 0u) << "one dot, no number";
  }
}

TEST_F(Layout, NarrowRowCardsDropTheDate) {
  for (float width : {896.0f, 700.0f}) {
    LauncherView v;
    v.newsListOpen = true;
    std::vector<r6m::NewsItem> items = Items(2);
    const auto& frame = Phone(width, 414, v, items);
    // Room for a row card's text line: 295 units at a width of 896, but 99 at 700.
    const float tw = width - 488 - 113;
    const bool fits =
        launcher.RunsWidth({{Launcher::KindLabel(items[1].kind), Launcher::kBold, 0, true, 0.75f},
                            {U" · " + items[1].dateText, Launcher::kBody, 0, true, 0}},
                           12) <= tw;
    // Makes sure the two widths really fall on either side of the limit with the font in use;
    // otherwise the next check would test one case twice.
    EXPECT_EQ(fits, width == 896);
    // The kind label is bold and the date uses the body face, so that face at size 12 shows up
    // just when the date is drawn.
    EXPECT_EQ(FontDrew(frame, Launcher::kBody, 12), fits) << width;
  }
}

TEST_F(Layout, EnteringCountsItsDots) {
  r6m::Font* font = nullptr;
  for (int step = 0; step < 4; ++step) {
    LauncherView v;
    v.phase = 4;
    // The extra 0.01 keeps each sample clear of the moment when the dots change, where rounding
    // could pick either count.
    v.time = 0.4 * step + 0.01;
    const auto& frame = Phone(896, 414, v, {});
    font = launcher.FontAt(Launcher::kDisplay, 18);
    uint32_t glyphs = 0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      const r6gfx::rec::TextureBinding* t = d.texture(0);
      // Each glyph is a quad of six vertices, so this counts glyphs even when several share a
      // draw.
      if (t && t->texture.idx == font->texture.idx) glyphs += d.numVertices / 6;
    }
    // The dots go 1, 2, 3 and back to 1, a step every 0.4 s, so with the eight letters the four
    // frames hold 9, 10, 11 and 9 glyphs.
    EXPECT_EQ(glyphs, 8u + uint32_t(step % 3 + 1)) << "\"Entrando\" and its dots";
    EXPECT_TRUE(Zero(buttons.play));
  }
}

}  // namespace
