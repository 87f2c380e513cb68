// The shop search's three looks on the recording renderer: scale and place,
// texts and their colours, hit boxes, hover variants, the price bars and the
// legend.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "features/shops/shop_search.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/translation.h"

namespace {

// The view that Draw renders into and that the frame queries filter by, so both sides must use the
// same number.
constexpr uint16_t kView = 2;

// Use picks a look and creates the HUD, Rows fills the view model `v`, and Draw renders it, leaves
// the hit boxes in `b` and returns the recorded frame for the helpers to search. Use comes first,
// because it calls Create. Tests that need the pointer over something draw once to get the boxes,
// place the pointer from them, and draw again.
class ShopSearchDraw : public r6test::WindowRig {
 protected:
  enum class Look { kTouch, kKit, kClassic };

  // Touch is told from the two desktop looks by gDesktopPoint. The desktop looks differ in their
  // art: the kit look gets the ui/shopsearch pictures, the classic one a single entry in
  // hud.classicSprites.
  void Use(Look look) {
    r6m::gDesktopPoint = look == Look::kTouch ? 0 : 1;
    if (look == Look::kKit) {
      for (const char* name :
           {"bg", "close_0", "close_1", "close_2", "search_0", "search_1", "item_0", "item_1",
            "pm_0", "pm_1", "first_page_0", "back_page_0", "next_page_0", "last_page_0",
            "page_box_0", "page_box_1", "combo_img"}) {
        files[std::string("ui/shopsearch/") + name + ".png"] = r6test::SolidPng(4, 4);
      }
    }
    files["c.png"] = r6test::SolidPng(4, 4);
    Create(720);
    if (look == Look::kClassic) {
      hud.classicSprites["privatesearch/private_leftnameimg"] = {"c.png", 0, 0, 1, 1, 121, 21};
    }
    // A pointer outside the window keeps hover variants and the legend out of the first draw.
    hud.pointerX = hud.pointerY = -1;
  }

  // A page of rows as the update leaves them.
  void Rows(size_t n) {
    v.open = true;
    v.categories = r6app::SearchCategories();
    // Derived from the category of this moment, so a test sets v.category before calling Rows, and
    // calls Rows again after changing it.
    v.subCategories = r6app::SearchSubCategories(v.category);
    v.classes = r6app::SearchClasses();
    // A second call replaces the rows, so marks and prices changed on the earlier ones are gone.
    v.rows.clear();
    for (size_t i = 0; i < n; ++i) {
      r6app::ShopSearchView::Row r;
      r.name = U"Espada+" + std::u32string(1, char32_t(U'0' + i % 10));
      r.priceText = U"1.000 Quol";
      r.seller = U"Vendedor";
      r.countText = U"1";
      r.affordable = true;
      // Grades cycle through 0 to 5; the seventh row has grade 0 again.
      r.grade = int32_t(i % 6);
      v.rows.push_back(r);
    }
    // Raises an unset page count to 1 but keeps a larger one from an earlier step.
    v.pageCount = std::max<int32_t>(v.pageCount, 1);
  }

  const r6gfx::rec::Frame& Draw(float w = 1280, float h = 720) {
    r6gfx::setViewRect(kView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawShopSearch(hud, kView, shaders, w, h, v, b);
    return EndFrame();
  }
  // Draws a new frame on each call, so it shows the latest changes to `v` and also refreshes the
  // boxes in `b`.
  std::vector<r6test::TextRun> Texts(float w = 1280, float h = 720) {
    return r6test::TextsOf(Draw(w, h), hud, shaders, kView);
  }
  // The colours of every shape vertex drawn, as 0xRRGGBB.
  std::set<uint32_t> ShapeColours(const r6gfx::rec::Frame& frame) {
    std::set<uint32_t> colours;
    for (const r6gfx::rec::Draw* d : frame.drawsIn(kView)) {
      // Text and pictures use other programs; only flat shapes count here.
      if (d->program.idx != shaders.shapesProgram.idx) continue;
      for (uint32_t q = 0; q < d->numVertices; ++q) {
        auto c = [&](uint8_t k) {
          // The attribute comes back as a fraction of 1. Rounding restores the byte, where plain
          // truncation could land one below it.
          return uint32_t(std::lround(d->attribute(q, r6gfx::Attrib::Color0, k) * 255));
        };
        // Packs red, green and blue, so 0xE8, 0xC0 and 0x60 become 0xE8C060. Alpha is left out, so
        // a transparent vertex counts as well.
        colours.insert(c(0) << 16 | c(1) << 8 | c(2));
      }
    }
    return colours;
  }

  // The vertical extent of the shape vertices drawn in `rgb`; {0, 0} when none.
  std::pair<float, float> ShapeSpan(const r6gfx::rec::Frame& frame, uint32_t rgb) {
    // The limits start crossed over. The first matching vertex sets both; if none matches, top
    // stays above bottom and the return below gives {0, 0}.
    float top = 1e9f, bottom = -1e9f;
    for (const r6gfx::rec::Draw* d : frame.drawsIn(kView)) {
      if (d->program.idx != shaders.shapesProgram.idx) continue;
      for (uint32_t q = 0; q < d->numVertices; ++q) {
        auto c = [&](uint8_t k) {
          return uint32_t(std::lround(d->attribute(q, r6gfx::Attrib::Color0, k) * 255));
        };
        if ((c(0) << 16 | c(1) << 8 | c(2)) != rgb) continue;
        const float y = d->attribute(q, r6gfx::Attrib::Position, 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return top > bottom ? std::pair<float, float>{0, 0} : std::pair<float, float>{top, bottom};
  }

  r6app::ShopSearchView v;
  // Holds the boxes of the last draw only; copy a box that must outlive the next one.
  r6app::ShopSearchButtons b;
};

// Scaled sizes are rarely exact in floating point, so a hundredth of a pixel is allowed.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// The kit window keeps the HUD's scale on a large screen and shrinks on a
// small one; the HUD's scale and font come back afterwards.
TEST_F(ShopSearchDraw, KitLookShrinksButNeverGrows) {
  Use(Look::kKit);
  Rows(3);
  // The window is 841 by 492 units and keeps 8 pixels free across and 6 down. 849 x 498 is thus
  // the smallest screen at full scale. At 800 x 480 the width decides (792/841 is about 0.942,
  // 474/492 about 0.963), and at 600 x 600 the width does again.
  const struct {
    float w, h, scale;
  } cases[] = {{1920, 1080, 1}, {849, 498, 1}, {800, 480, std::min(474.0f / 492, 792.0f / 841)},
               {600, 600, 592.0f / 841}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    hud.uiScale = 1;
    hud.clientFont = 3;
    Draw(c.w, c.h);
    EXPECT_TRUE(Near(b.board.w, 841 * c.scale));
    EXPECT_TRUE(Near(b.board.h, 492 * c.scale));
    // Centred on a whole pixel and never left of the screen: at 1920 the offset 539.5 rounds to
    // 540.
    EXPECT_EQ(b.board.x, std::max(std::round((c.w - 841 * c.scale) * 0.5f), 0.0f));
    EXPECT_EQ(hud.uiScale, 1);
    EXPECT_EQ(hud.clientFont, 11);
    ASSERT_EQ(b.rowBoxes.size(), 3u);
    // The third row starts 153 units down: 79, plus 74 for the two rows above it.
    EXPECT_TRUE(Near(b.rowBoxes[2].y - b.board.y, (79 + 74) * c.scale));
  }
}

TEST_F(ShopSearchDraw, KitLookHoverVariantsAndEmptyAnswer) {
  Use(Look::kKit);
  Rows(0);
  // While a search runs, its message takes the place of the count hint, although markHint is set.
  v.searching = true;
  v.markHint = U"0 objetos";
  Draw();
  // A copy, because the draws below write b.close anew.
  const r6m::Box close = b.close;
  std::vector<r6test::TextRun> texts = Texts();
  EXPECT_TRUE(r6test::FindText(texts, U"Buscando objeto..."));
  EXPECT_FALSE(r6test::FindText(texts, U"0 objetos"));
  EXPECT_EQ(b.firstPage.w, 0);
  EXPECT_TRUE(b.pageBoxes.empty());
  v.searching = false;
  v.statusText = U"No se encontró nada";
  texts = Texts();
  EXPECT_TRUE(r6test::FindText(texts, U"No se encontró nada"));
  // The pointer over the close button, then held there.
  hud.pointerX = close.x + 2;
  hud.pointerY = close.y + 2;
  // Forgets the pictures read so far, so that the close_1 read can only come from the draw with
  // the pointer over the button.
  reads.clear();
  Draw();
  EXPECT_EQ(reads.count("ui/shopsearch/close_1.png"), 1u);
  // The pointer stays where it is; holding it down switches from the hover picture to the pressed
  // one.
  hud.pointerDown = true;
  Draw();
  EXPECT_EQ(reads.count("ui/shopsearch/close_2.png"), 1u);
}

// Empty filters show their hints in grey; the sub-category list of a
// category without one shows "-", and the price legend follows the pointer
// unless a list is open.
TEST_F(ShopSearchDraw, KitLookHintsListsAndLegend) {
  Use(Look::kKit);
  // Category 3 has no sub-categories, which gives the "-" and the empty list below. It is set
  // before Rows, which looks the list up.
  v.category = 3;
  Rows(4);
  // The one filled filter: it must be drawn in white while the empty ones show grey hints.
  v.filters[1] = U"75";
  v.rows[1].affordable = false;
  v.rows[2].seller = U"UnNombreDeVendedorMuyLargo";
  std::vector<r6test::TextRun> texts = Texts();
  for (const char32_t* hint : {U"1", U"+0", U"+9", U"0 Quol", U"999.999.999.999.999"}) {
    const r6test::TextRun* run = r6test::FindText(texts, hint);
    ASSERT_TRUE(run) << r6test::Utf8(hint);
    EXPECT_EQ(run->colour, 0x8A8A8Au);
  }
  ASSERT_TRUE(r6test::FindText(texts, U"75"));
  EXPECT_EQ(r6test::FindText(texts, U"75")->colour, 0xFFFFFFu);
  EXPECT_TRUE(r6test::FindText(texts, U"-"));
  EXPECT_TRUE(r6test::FindText(texts, U"Trajes"));
  // Every row has the same price text, so the colour is what singles out the one row that cannot
  // be afforded.
  int red = 0;
  for (const auto& run : texts) red += run.text == U"1.000 Quol" && run.colour == 0xFF7070u;
  EXPECT_EQ(red, 1);
  bool cut = false;
  // A lone "…" does not count; some of the text must remain in front of it.
  for (const auto& run : texts) cut = cut || (run.text.size() > 1 && run.text.back() == U'…');
  EXPECT_TRUE(cut);

  // An empty list opens a panel 4 units high under its button.
  v.openCombo = 3;
  // 0x0D0A07 is the list panel's colour, so the span of its vertices is the panel's height.
  const auto span = ShapeSpan(Draw(), 0x0D0A07);
  EXPECT_TRUE(b.subCategoryOptions.empty());
  EXPECT_NEAR(span.second - span.first, 4, 0.01);
  EXPECT_NEAR(span.first, b.subCategoryCombo.y + b.subCategoryCombo.h, 0.01);
  // openCombo 2 opens the categories and 3 the sub-categories; 0 leaves every list closed.
  v.openCombo = 2;
  Draw();
  EXPECT_EQ(b.categoryOptions.size(), 8u);

  // Over the price bars: the legend, below the pointer, or above it near the bottom.
  v.openCombo = 0;
  // Drawn with the lists closed first, so that the pointer is placed on up-to-date boxes.
  Draw();
  hud.pointerX = b.priceStates[0].x + 2;
  hud.pointerY = b.priceStates[0].y + 2;
  texts = Texts();
  const r6test::TextRun* title = r6test::FindText(texts, U"Estado del precio");
  ASSERT_TRUE(title);
  EXPECT_GT(title->baseline, hud.pointerY);
  v.openCombo = 1;
  EXPECT_FALSE(r6test::HasText(Texts(), U"Estado del precio"));
  // Dragged near the bottom: the legend opens above the pointer.
  v.openCombo = 0;
  hud.dragOffsets["shopsearch"] = {0, 420};
  // The pointer leaves the window for one draw, which moves the boxes to the dragged place; only
  // then can it be put on the header again.
  hud.pointerX = hud.pointerY = -1;
  Draw();
  hud.pointerX = b.stateHeader.x + 2;
  hud.pointerY = b.stateHeader.y + 2;
  // Checks the setup: unless the pointer is within 160 pixels of the bottom edge, the legend would
  // have no reason to flip.
  ASSERT_GT(hud.pointerY + 160, 720);
  texts = Texts();
  title = r6test::FindText(texts, U"Estado del precio");
  ASSERT_TRUE(title);
  EXPECT_LT(title->baseline, hud.pointerY);
}

TEST_F(ShopSearchDraw, KitLookPageNumbersAndMarkedLine) {
  Use(Look::kKit);
  Rows(10);
  // Pages count from 0 but are shown from 1, so page 12 is the white "13". The numbers come in
  // blocks of five that start at a multiple of five: page 12 gives 10 to 14, and page 21 of 23
  // gives 20 to 22, cut off at the last page.
  v.page = 12;
  v.pageCount = 23;
  v.markedCount = 2;
  v.markedTotal = U"5.000 Quol";
  v.markedAffordable = false;
  std::vector<r6test::TextRun> texts = Texts();
  EXPECT_EQ(b.pageNumbers, (std::vector<int32_t>{10, 11, 12, 13, 14}));
  ASSERT_TRUE(r6test::FindText(texts, U"13"));
  EXPECT_EQ(r6test::FindText(texts, U"13")->colour, 0xFFFFFFu);
  EXPECT_EQ(r6test::FindText(texts, U"14")->colour, 0xB0B0B0u);
  const r6test::TextRun* marked = r6test::FindText(texts, U"2 marcados · 5.000 Quol");
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->colour, 0xFF7070u);
  v.page = 21;
  Draw();
  EXPECT_EQ(b.pageNumbers, (std::vector<int32_t>{20, 21, 22}));
}

// The touch look grows with its first row; sub-category chips only for
// the two categories that have them.
TEST_F(ShopSearchDraw, TouchLookHeightChipsAndLegend) {
  Use(Look::kTouch);
  // Read after Use, which creates the HUD; the expected heights are in units times this scale.
  const float s = hud.uiScale;
  v.category = 0;
  Rows(0);
  v.statusText = U"Elige qué buscar y toca Buscar";
  std::vector<r6test::TextRun> texts = Texts();
  EXPECT_TRUE(Near(b.board.h, 372 * s));
  EXPECT_TRUE(r6test::FindText(texts, U"Elige qué buscar y toca Buscar"));
  EXPECT_EQ(b.categoryOptions.size(), 8u);
  EXPECT_TRUE(b.subCategoryOptions.empty());
  for (int32_t category : {1, 2, 3}) {
    v.category = category;
    // Fills the rows and renews the sub-category list for this category. Two rows give 402 units
    // against 372 for none.
    Rows(2);
    Draw();
    EXPECT_TRUE(Near(b.board.h, 402 * s));
    EXPECT_EQ(b.subCategoryOptions.size(), category == 1 ? 7u : category == 2 ? 10u : 0u);
    EXPECT_EQ(b.checkBoxes.size(), 2u);
    EXPECT_EQ(b.whisperBoxes.size(), 0u);  // the tooltip's actions stand in
    EXPECT_EQ(b.buy.w, 0);
  }
  EXPECT_FALSE(r6test::HasText(Texts(), U"Estado del precio"));
  // On the touch look this flag shows the legend; no pointer position is involved.
  v.legendShown = true;
  EXPECT_TRUE(r6test::HasText(Texts(), U"Estado del precio"));
  // With a mark: the buy-marked box and the marked line.
  v.markedCount = 1;
  v.markedTotal = U"10 Quol";
  v.markedAffordable = true;
  texts = Texts();
  EXPECT_GT(b.buyMarked.w, 0);
  ASSERT_TRUE(r6test::FindText(texts, U"1 marcados · 10 Quol"));
  // Gold when the marked total can be paid; the desktop looks' tests cover the red case.
  EXPECT_EQ(r6test::FindText(texts, U"1 marcados · 10 Quol")->colour, 0xFFC700u);
}

// Five bars lit up to the grade in its colour, the rest dark.
TEST_F(ShopSearchDraw, PriceBars) {
  // Grades below 1 light nothing and grades above 5 light all five. For the unlit cases `lit` is
  // 0, a colour that no dark bar has, so nothing is counted by mistake.
  const struct {
    int32_t grade;
    uint32_t lit;
    int count;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {3, 0xE0C060, 3}, {5, 0x7FC66B, 5}, {7, 0x7FC66B, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    r6m::Shapes shapes;
    r6app::ShopPriceBars(shapes, 10, 20, 2, c.grade);
    int lit = 0, dark = 0;
    float right = 0;
    for (size_t k = 0; k < 5; ++k) {
      // Each bar's first corner tells its colour.
      const size_t per = shapes.vertices.size() / 5;
      const uint32_t abgr = shapes.vertices[k * per].abgr;
      // Red sits in the lowest byte: 0xFF60C0E0 turns into 0xE0C060.
      const uint32_t rgb = (abgr & 0xFF) << 16 | (abgr & 0xFF00) | (abgr >> 16 & 0xFF);
      if (rgb == c.lit && (abgr >> 24) == 0xFF) ++lit;
      if (rgb == 0x1A1410) ++dark;
    }
    for (const auto& vertex : shapes.vertices) right = std::max(right, vertex.x);
    EXPECT_EQ(lit, c.count);
    EXPECT_EQ(dark, 5 - c.count);
    EXPECT_FLOAT_EQ(right, 10 + 34 * 2);  // 34 units wide
  }
}

TEST_F(ShopSearchDraw, LegendIsAtLeast250UnitsWide) {
  Use(Look::kTouch);
  hud.clientFont = 11;
  const float subtitle =
      hud.Width(11, U"Comparado con las demás ofertas del mismo objeto");
  // The width is in units: the subtitle's pixels divided by the scale, plus 24. At scale 40 the
  // text's share becomes so small that the minimum of 250 decides.
  for (float scale : {1.0f, 2.0f, 40.0f}) {
    SCOPED_TRACE(scale);
    const float w = r6app::ShopPriceLegendWidth(hud, scale);
    EXPECT_FLOAT_EQ(w, std::max(subtitle / scale + 24, 250.0f));
    EXPECT_GE(w, 250);
  }
}

// The classic look: scale, hints, fitted texts, pages, empty table, ticks,
// red prices, "-" and the legend's rules.
TEST_F(ShopSearchDraw, ClassicScaleShrinksNeverGrows) {
  Use(Look::kClassic);
  // Makes sure the classic look is the one being measured; the sizes below belong to it alone.
  ASSERT_TRUE(r6app::ClassicShopSearch(hud));
  Rows(2);
  const struct {
    float w, h, scale;
  } cases[] = {{1920, 1080, 1}, {698, 376, 1}, {600, 300, std::min(592.0f / 690, 294.0f / 370)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    hud.uiScale = 1;
    Draw(c.w, c.h);
    EXPECT_TRUE(Near(b.board.w, 690 * c.scale));
    EXPECT_TRUE(Near(b.board.h, 370 * c.scale));
    EXPECT_GE(b.board.x, 0);
    EXPECT_GE(b.board.y, 0);
    EXPECT_EQ(hud.uiScale, 1);
    EXPECT_EQ(b.rowBoxes.size(), 2u);
    // The second row starts 84.5 units down: 62, plus one row of 22.5.
    EXPECT_TRUE(Near(b.rowBoxes[1].y - b.board.y, (62 + 22.5f) * c.scale));
  }
}

TEST_F(ShopSearchDraw, ClassicHintsAndFittedTexts) {
  Use(Look::kClassic);
  Rows(1);
  // Thirty digits are wider than the field, so the text must be cut.
  v.filters[5] = U"123456789012345678901234567890";
  std::vector<r6test::TextRun> texts = Texts();
  for (const char32_t* hint : {U"1", U"105", U"0", U"9"}) {
    const r6test::TextRun* run = r6test::FindText(texts, hint);
    ASSERT_TRUE(run) << r6test::Utf8(hint);
    EXPECT_EQ(run->colour, 0x8A8A8Au);
  }
  bool cutPrice = false;
  for (const auto& run : texts) {
    // White tells the typed value from the grey hints, and the leading "123" shows that the start
    // of the text is what remains.
    cutPrice = cutPrice || (run.colour == 0xFFFFFFu && run.text.size() > 1 &&
                            run.text.back() == U'…' && run.text.substr(0, 3) == U"123");
  }
  EXPECT_TRUE(cutPrice);
  // Not even one letter fits in 1 pixel, so only the ellipsis is left.
  EXPECT_EQ(r6app::FitText(hud, U"Espada", 1), U"…");
  EXPECT_EQ(r6app::FitText(hud, U"Espada", 1000), U"Espada");
}

// A text too wide is cut in the language shown: a cut Spanish text would no
// longer find its translation and would be drawn in Spanish.
TEST_F(ShopSearchDraw, FittedTextsAreCutInTheShownLanguage) {
  Use(Look::kClassic);
  // The language is global. The destructor sets it back to Spanish even when a failed ASSERT
  // leaves the test early, so later tests are not affected.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    std::u32string shown;
  } cases[] = {
      {"en", U"Pets and Mounts"},
      {"de", U"Haustiere und Reittiere"},
      {"es", U"Mascotas y Monturas"},
  };
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    // Measured on the translation, since that is the text which has to fit.
    const float whole = hud.Width(hud.clientFont, k.shown);
    EXPECT_EQ(r6app::FitText(hud, U"Mascotas y Monturas", whole), U"Mascotas y Monturas")
        << k.code << ": it fits and is translated when drawn";
    // One pixel too narrow is enough to force a cut, and the result must be a piece of the
    // translation.
    const std::u32string cut = r6app::FitText(hud, U"Mascotas y Monturas", whole - 1);
    // At least one letter must stand before the ellipsis; with none, the prefix check below would
    // pass for any text.
    ASSERT_GE(cut.size(), 2u) << k.code;
    EXPECT_EQ(cut.back(), U'…') << k.code;
    // rfind with position 0 tests only the start, so this asks whether the shown text begins with
    // the cut one.
    EXPECT_EQ(k.shown.rfind(cut.substr(0, cut.size() - 1), 0), 0u)
        << k.code << ": " << r6test::Utf8(cut);
  }
}

TEST_F(ShopSearchDraw, ClassicPagesAndEmptyTable) {
  Use(Look::kClassic);
  Rows(11);
  v.pageCount = 12;
  v.page = 6;
  Draw();
  EXPECT_EQ(b.pageNumbers, (std::vector<int32_t>{5, 6, 7, 8, 9}));
  v.page = 10;
  std::vector<r6test::TextRun> texts = Texts();
  // Page 10 opens the block 10 to 14, but with 12 pages the last index is 11. The "11" in the
  // texts is page 10 counted from 1.
  EXPECT_EQ(b.pageNumbers, (std::vector<int32_t>{10, 11}));
  EXPECT_TRUE(r6test::FindText(texts, U"11"));
  v.markHint = U"120 objetos";
  EXPECT_TRUE(r6test::HasText(Texts(), U"120 objetos"));

  // pageCount stays at 12 and markHint stays set, so the missing pages and count come from the
  // empty table and the running search.
  Rows(0);
  v.searching = true;
  texts = Texts();
  EXPECT_TRUE(r6test::FindText(texts, U"Buscando objeto..."));
  EXPECT_FALSE(r6test::FindText(texts, U"120 objetos"));
  EXPECT_TRUE(b.pageBoxes.empty());
  EXPECT_EQ(b.firstPage.w, 0);
  v.searching = false;
  v.statusText = U"No se encontró nada";
  EXPECT_TRUE(r6test::HasText(Texts(), U"No se encontró nada"));
}

TEST_F(ShopSearchDraw, ClassicTicksRedPricesAndCombos) {
  Use(Look::kClassic);
  v.category = 4;
  // Lies past the end of the class list; the window must still draw, without naming a class.
  v.classFilter = 9;
  Rows(2);
  v.rows[1].affordable = false;
  // The starting point: with no mark and no hover, neither the tick's nor the lit border's colour
  // may appear.
  std::set<uint32_t> colours = ShapeColours(Draw());
  EXPECT_FALSE(colours.count(0xFFD978));  // no tick
  EXPECT_FALSE(colours.count(0xE8C060));  // no lit border
  // A hovered check box lights its border without a tick.
  hud.pointerX = b.checkBoxes[0].x + 1;
  hud.pointerY = b.checkBoxes[0].y + 1;
  colours = ShapeColours(Draw());
  EXPECT_TRUE(colours.count(0xE8C060));
  EXPECT_FALSE(colours.count(0xFFD978));
  hud.pointerX = hud.pointerY = -1;
  v.rows[0].marked = true;
  v.markedCount = 1;
  v.markedTotal = U"9 Quol";
  v.markedAffordable = false;
  // One frame serves both the shape colours and the texts.
  const r6gfx::rec::Frame& frame = Draw();
  colours = ShapeColours(frame);
  EXPECT_TRUE(colours.count(0xFFD978));
  EXPECT_TRUE(colours.count(0xE8C060));
  const std::vector<r6test::TextRun> texts = r6test::TextsOf(frame, hud, shaders, kView);
  int red = 0, grey = 0;
  for (const auto& run : texts) {
    // Both rows show the same price text: the affordable one is grey and the other red.
    red += run.text == U"1.000 Quol" && run.colour == 0xFF7070u;
    grey += run.text == U"1.000 Quol" && run.colour == 0xC6C6C6u;
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(grey, 1);
  ASSERT_TRUE(r6test::FindText(texts, U"1 marcados · 9 Quol"));
  EXPECT_EQ(r6test::FindText(texts, U"1 marcados · 9 Quol")->colour, 0xFF7070u);
  EXPECT_TRUE(r6test::FindText(texts, U"-"));        // no sub-categories
  EXPECT_TRUE(r6test::FindText(texts, U"Alquimia"));
  EXPECT_FALSE(r6test::FindText(texts, U"Todas las clases"));  // out of range
}

TEST_F(ShopSearchDraw, ClassicLegendHiddenUnderAListAndFlippedNearTheBottom) {
  Use(Look::kClassic);
  Rows(3);
  Draw();
  hud.pointerX = b.priceStates[1].x + 1;
  hud.pointerY = b.priceStates[1].y + 1;
  const float py = hud.pointerY;
  const r6test::TextRun* title = nullptr;
  std::vector<r6test::TextRun> texts = Texts();
  title = r6test::FindText(texts, U"Estado del precio");
  ASSERT_TRUE(title);
  EXPECT_GT(title->baseline, py);
  // The pointer stays on the bars, so the open list alone hides the legend.
  v.openCombo = 2;
  EXPECT_FALSE(r6test::HasText(Texts(), U"Estado del precio"));
  v.openCombo = 0;
  hud.dragOffsets["shopsearch"] = {0, 300};
  // As the window has moved, one draw without hover renews the boxes before the pointer goes back
  // on the bars.
  hud.pointerX = hud.pointerY = -1;
  Draw();
  hud.pointerX = b.priceStates[1].x + 1;
  hud.pointerY = b.priceStates[1].y + 1;
  ASSERT_GT(hud.pointerY + 160, 720);
  texts = Texts();
  title = r6test::FindText(texts, U"Estado del precio");
  ASSERT_TRUE(title);
  EXPECT_LT(title->baseline, hud.pointerY);
}

// The selected offer's tooltip: on a touch screen beside the window with
// its three actions (the third naming the mark), on the desktop at the
// pointer for the hovered row without actions; nothing without lines.
TEST_F(ShopSearchDraw, TheOffersTooltipAndItsActions) {
  Use(Look::kTouch);
  // A whole ShopSearch instead of the fixture's `v` and `b`, because the tooltip call also reads
  // its lines and writes its box and actions.
  r6app::ShopSearch s;
  s.view.open = true;
  s.view.categories = r6app::SearchCategories();
  s.view.rows.resize(3);
  s.view.rows[1].marked = true;
  s.view.selectedRow = 1;
  // The window is drawn first: it fills s.buttons.board, beside which the tooltip must stand.
  r6app::DrawShopSearch(hud, kView, shaders, 1280, 720, s.view, s.buttons);
  // The last argument chooses the rule: false places the tooltip for the selected row with
  // actions, true for the hovered row at the pointer.
  r6app::DrawShopSearchTooltip(hud, kView, shaders, 1280, 720, s, false);
  EXPECT_EQ(s.tooltipBox.w, 0);  // no lines
  EXPECT_TRUE(s.tooltipActions.empty());
  r6m::TooltipLine line;
  line.text = U"Espada larga";
  s.tooltipLines = {line};
  r6app::DrawShopSearchTooltip(hud, kView, shaders, 1280, 720, s, false);
  const std::vector<r6test::TextRun> texts = r6test::TextsOf(EndFrame(), hud, shaders, kView);
  EXPECT_GT(s.tooltipBox.w, 0);
  ASSERT_EQ(s.tooltipActions.size(), 3u);
  EXPECT_TRUE(r6test::FindText(texts, U"Comprar"));
  EXPECT_TRUE(r6test::FindText(texts, U"Susurrar"));
  // Row 1 is marked, so the third action offers to remove the mark.
  EXPECT_TRUE(r6test::FindText(texts, U"Desmarcar"));
  // Beside the window, not over it.
  const r6m::Box& panel = s.buttons.board;
  // Either side will do, with one pixel allowed for rounding.
  EXPECT_TRUE(s.tooltipBox.x + s.tooltipBox.w <= panel.x + 1 || s.tooltipBox.x >= panel.x + panel.w - 1);
  // The desktop: at the pointer, for the hovered row only.
  s.hoveredRow = -1;
  r6app::DrawShopSearchTooltip(hud, kView, shaders, 1280, 720, s, true);
  EXPECT_EQ(s.tooltipBox.w, 0);
  s.hoveredRow = 0;
  hud.pointerX = 300;
  hud.pointerY = 300;
  r6app::DrawShopSearchTooltip(hud, kView, shaders, 1280, 720, s, true);
  EXPECT_GT(s.tooltipBox.w, 0);
  // The earlier call left three actions here; this one must clear them.
  EXPECT_TRUE(s.tooltipActions.empty());
  EndFrame();
}

}  // namespace
