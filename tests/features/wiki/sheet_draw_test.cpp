// The item sheet's card on the recording renderer: its place and size in
// the window, the rows that fit, the boxes of rows that lead somewhere, the
// pills and chips that do not fit, the back box, the scroll bar, the related
// list's header and the empty list's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace wiki_sheet_draw_test {

using r6app::WikiButtons;
using r6app::WikiView;
using r6m::Box;
using r6test::BoxNear;

// Expected boxes below are written as multiples of this factor, so the card's width of 281 * u is
// 370.92 pixels and a row's height of 23 * u is 30.36. It holds for the frame made in SetUp with
// uiScale 1.
constexpr float u = 1.32f;

// Each test builds a view with Sheet, passes it to Draw, and then checks the returned boxes
// together with the recorded quads and texts. Those two lists describe the latest Draw only.
class SheetDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    for (const char* name :
         {"ui/hud/tooltip_panel", "ui/hud/tooltip_header_gold", "ui/hud/win_close",
          "ui/wiki/icons/back", "ui/hud/item_frame", "ui/hud/tooltip_divider",
          "ui/hud/win_scroll_track", "ui/hud/win_scroll_thumb", "ui/wiki/icons/boss",
          "icon/chest"}) {
      // The file entry needs the .png ending, while the tests look quads up by the bare name.
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    hud.uiScale = 1;
  }

  // Starts from fresh buttons with only the window set, so every other box in the result is either
  // untouched or written by this one drawing. That is what lets the tests compare against an empty
  // Box.
  WikiButtons Draw(const WikiView& v, const Box& window = {240, 155, 800, 410}) {
    WikiButtons b;
    b.window = window;
    r6app::DrawWikiSheet(hud, 0, shaders, v, b);
    const r6gfx::rec::Frame& frame = EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    return b;
  }

  // Makes rows that lead nowhere and carry a dash in each text column. A test that needs a link, a
  // bestiary page or a coloured pill sets it on the returned view.
  static WikiView Sheet(size_t rows) {
    WikiView v;
    v.sheet.shown = true;
    v.sheet.name = U"Cofre del bosque";
    v.sheet.listTitle = U"Dónde conseguirlo";
    for (size_t i = 0; i < rows; ++i) {
      WikiView::SheetRow row;
      row.title = U"Fila";
      row.where = row.level = row.chance = U"\u2014";
      row.chanceTier = 4;
      v.sheet.rows.push_back(row);
    }
    // The count is kept apart from the rows because a filled sheet may hold just one page of a
    // longer list. Here both are the same.
    v.sheet.rowCount = int32_t(rows);
    return v;
  }

  // Null means that no such text was drawn. Use the pointer before the next Draw, which replaces
  // the list it was found in.
  const r6test::TextRun* Text(const std::u32string& t) const { return r6test::FindText(texts, t); }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(SheetDraw, NothingWhenNotShown) {
  const WikiButtons b = Draw(WikiView{});
  EXPECT_TRUE(BoxNear(b.sheetPanel, Box{}));
  EXPECT_TRUE(quads.empty());
}

// The row count is the height left under the card's fixed parts divided by the row height, rounded
// down but never below one.
TEST_F(SheetDraw, CardCentredAndShrunkWithTheWindow) {
  struct Case {
    Box window, card;
    int32_t rows;
  };
  // 340u is more than 410 - 20u: the card takes the window's height less 20u.
  const float big = 410 - 20 * u, small = 120 - 20 * u;
  // In the first window the card is at x 240 + 214.54, rounded to 455, and y 168, and is 383.6
  // high. Taking off 118u (155.76) leaves 227.84, which holds 7 rows of 30.36. The second card is
  // 93.6 high, less than those fixed parts, so the division goes negative and the minimum of one
  // row applies.
  const Case cases[] = {
      {{240, 155, 800, 410}, {std::round(240 + (800 - 281 * u) / 2), std::round(155 + 10 * u),
                               281 * u, big}, int32_t((big - 7 * u - (7 + 73 + 16 + 15) * u) / (23 * u))},
      {{0, 0, 200, 120}, {std::round(6 * u), std::round(10 * u), 200 - 12 * u, small}, 1},
  };
  for (const Case& c : cases) {
    const WikiButtons b = Draw(Sheet(30), c.window);
    EXPECT_TRUE(BoxNear(b.sheetPanel, c.card));
    EXPECT_EQ(b.sheetVisibleRows, c.rows) << "rows that fit, never below one";
    EXPECT_EQ(b.sheetRows.size(), size_t(c.rows));
    EXPECT_FALSE(r6test::QuadsWith(quads, "ui/hud/win_scroll_track").empty())
        << "thirty rows scroll";
  }
  // sheetVisibleRows tells the room in the card, not the rows present, so two rows can still
  // report three or more.
  EXPECT_GE(Draw(Sheet(2)).sheetVisibleRows, 3);
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/hud/win_scroll_track").empty()) << "two rows fit";
}

// Every drawn row gets an entry in sheetRows, with an empty box where nothing opens, so that an
// index into the boxes is also an index into the rows.
TEST_F(SheetDraw, RowsThatLeadNowhereHaveEmptyBoxes) {
  WikiView v = Sheet(3);
  v.sheet.rows[0].linkItem = 300;
  // Index 0 is a real bestiary page, so this row must get a box. A row without a page has -1.
  v.sheet.rows[2].bestiaryIndex = 0;
  v.sheet.rows[0].chance = U"50 %";
  v.sheet.rows[0].chanceTier = 1;
  const WikiButtons b = Draw(v);
  ASSERT_EQ(b.sheetRows.size(), 3u);
  const float left = b.sheetPanel.x + 9 * u, width = b.sheetPanel.w - 18 * u;
  EXPECT_TRUE(BoxNear(b.sheetRows[0], Box{left, b.sheetRows[0].y, width, 23 * u}));
  EXPECT_TRUE(BoxNear(b.sheetRows[1], Box{}));
  // The third row sits 46u, two row heights, below the first: the row without a box still takes
  // its place on the card.
  EXPECT_TRUE(BoxNear(b.sheetRows[2], Box{left, b.sheetRows[0].y + 46 * u, width, 23 * u}));
  ASSERT_NE(Text(U"50 %"), nullptr);
  EXPECT_EQ(Text(U"50 %")->colour, 0x8EE29Eu) << "a green pill's ink";
}

// Drawing stops at the first tag or chip that overflows instead of trying the later, shorter ones,
// so what is shown is always a leading part of the list.
TEST_F(SheetDraw, TagsAndChipsStopAtTheFirstThatDoesNotFit) {
  WikiView v = Sheet(1);
  v.sheet.tags = {U"Cofre", std::u32string(60, U'W'), U"Nivel 5+"};
  v.sheet.relatedTitle = U"Contiene";
  v.sheet.relatedCount = 3;
  // The second chip's empty name makes it 29u wide: it and the third go.
  v.sheet.relatedPreview = {{"icon/chest", U"Diente", 101, 1, U""},
                            {"icon/chest", U"", 102, 1, U""},
                            {"icon/chest", U"Pez", 103, 1, U""}};
  const WikiButtons b = Draw(v);
  EXPECT_NE(Text(U"Cofre"), nullptr);
  EXPECT_EQ(Text(U"Nivel 5+"), nullptr) << "a tag after one that overflows is dropped too";
  ASSERT_EQ(b.sheetPreviews.size(), 1u);
  EXPECT_EQ(Text(U"Pez"), nullptr);
  // The number comes from relatedCount and not from the chips drawn, of which there is one here.
  EXPECT_NE(Text(U"Ver los 3 \u203A"), nullptr);
  EXPECT_GT(b.sheetSwitch.w, 0);
  EXPECT_NEAR(b.sheetSwitch.x, b.sheetPreviews[0].x + b.sheetPreviews[0].w + 4 * u, 1e-3);

  // Chips that leave no 60u at all: the button alone.
  v.sheet.relatedPreview = {{"icon/chest", std::u32string(80, U'M'), 102, 1, U""}};
  const WikiButtons alone = Draw(v);
  ASSERT_EQ(alone.sheetPreviews.size(), 1u);
  EXPECT_GE(alone.sheetPreviews[0].w, 60 * u);
  // With the long name the button is pushed against the inner edge, 9u from the card's right side,
  // while the chip still gets at least 60u.
  EXPECT_NEAR(alone.sheetSwitch.x + alone.sheetSwitch.w,
              alone.sheetPanel.x + alone.sheetPanel.w - 9 * u, 1e-3)
      << "a long name takes the room the button leaves, up to the inner edge";
  EXPECT_NE(Text(U"Ver los 3 \u203A"), nullptr);
}

TEST_F(SheetDraw, BackOnlyWithHistory) {
  WikiView v = Sheet(1);
  WikiButtons b = Draw(v);
  EXPECT_TRUE(BoxNear(b.sheetBack, Box{}));
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/wiki/icons/back").empty());
  // The position is copied out as a number because the next Draw replaces the texts.
  const float alone = Text(U"Cofre del bosque")->x;
  v.sheet.canGoBack = true;
  b = Draw(v);
  const float left = b.sheetPanel.x + 9 * u;
  EXPECT_TRUE(BoxNear(b.sheetBack, Box{left + 3 * u, b.sheetPanel.y + 7 * u, 22 * u, 22 * u}));
  // Making room for the arrow moves the title by 15u, or 19.8 pixels. The tolerance lets a shift
  // rounded to 20 pass.
  EXPECT_NEAR(Text(U"Cofre del bosque")->x - alone, 15 * u, 0.51f);
  EXPECT_TRUE(BoxNear(b.sheetClose, Box{b.sheetPanel.x + b.sheetPanel.w - 9 * u - 24 * u,
                                        b.sheetPanel.y + 7 * u, 22 * u, 22 * u}));
  // The picture starts 35u down, below the back and close boxes, which end at 7u + 22u = 29u.
  EXPECT_TRUE(BoxNear(b.sheetIcon, Box{left, b.sheetPanel.y + 35 * u, 40 * u, 40 * u}));
}

// relatedTitle stays empty in both halves. In the first, showingRelated alone brings the link back
// to the other list; in the second, nothing is left to switch to.
TEST_F(SheetDraw, RelatedListHeaderAndEmptyTexts) {
  WikiView v = Sheet(0);
  v.sheet.showingRelated = true;
  v.sheet.listTitle = U"Contiene";
  v.sheet.relatedCount = 0;
  WikiButtons b = Draw(v);
  EXPECT_NE(Text(U"Contiene · 0"), nullptr);
  EXPECT_NE(Text(U"Nada."), nullptr);
  const r6test::TextRun* link = Text(U"‹ Dónde conseguirlo");
  ASSERT_NE(link, nullptr);
  EXPECT_GT(b.sheetSwitch.w, 0);
  EXPECT_LE(b.sheetSwitch.x, link->x);
  EXPECT_TRUE(b.sheetPreviews.empty()) << "no footer under the related list";

  v.sheet.showingRelated = false;
  v.sheet.listTitle = U"Dónde conseguirlo";
  b = Draw(v);
  EXPECT_NE(Text(U"No sale de monstruos, cofres ni tiendas: mira las misiones y eventos."), nullptr);
  // Compares only the beginning of each run, since the fallback text may be broken over two lines.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const r6test::TextRun& t) {
    return t.text.rfind(U"Toca el icono", 0) == 0;
  })) << "the fallback description";
  EXPECT_TRUE(BoxNear(b.sheetSwitch, Box{})) << "no related list: no switch";
}

TEST_F(SheetDraw, LongDescriptionEndsItsSecondLineWithEllipsis) {
  WikiView v = Sheet(1);
  for (int i = 0; i < 40; ++i) v.sheet.description += U"palabra ";
  Draw(v);
  int lines = 0;
  bool ellipsis = false;
  for (const r6test::TextRun& t : texts) {
    // The colour picks out the description's runs and the word its content, so titles and row
    // texts are not counted. A run that passes contains the word, so back() never meets an empty
    // string.
    if (t.colour != 0xC2B49A || t.text.find(U"palabra") == std::u32string::npos) continue;
    ++lines;
    ellipsis = ellipsis || t.text.back() == U'\u2026';
  }
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(ellipsis);
}

}  // namespace wiki_sheet_draw_test
