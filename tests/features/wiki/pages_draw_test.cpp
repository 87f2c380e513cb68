// The wiki's special pages on the recording renderer, from hand-filled
// views: the home page, the guide with its chips, the events page, the
// bestiary list and monster page, and the map pages. Each checks the boxes
// and counts the presses and the next frame's clamps rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_widgets.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace wiki_pages_draw_test {

using r6app::WikiButtons;
using r6app::WikiView;
using r6m::Box;
using r6test::BoxNear;
using Chip = WikiView::GuideChip;
using Block = WikiView::GuideBlock;

// Pixels per design unit with uiScale at 1. The expected places below are written as multiples of
// it, so it has to agree with the scale the drawing uses: 50u is 66 pixels.
constexpr float u = 1.32f;

// Draws one hand-filled view per call and keeps what the renderer recorded. The returned
// WikiButtons hold the boxes and counts, while quads, texts and area describe the same frame, so a
// test can compare a box with the page's edges and with the text drawn in it.
class WikiPages : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Small plain pictures are enough, because the tests look only at where a picture is drawn and
    // at its uv, never at its pixels. The wolf card and the scroll thumb are later searched for by
    // these names.
    for (const char* name : {"ui/wiki/icons/boss", "ui/wiki/icons/beast_norm", "ui/wiki/icons/map_map",
                             "ui/hud/win_scroll_track", "ui/hud/win_scroll_thumb", "ui/wiki/card_wolf"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    hud.uiScale = 1;
  }

  // The page area of a panel w x h design units at the origin.
  WikiButtons Draw(const WikiView& v, float w = 560, float h = 330) {
    // A new record for each drawing, so a box found in it was put there by this frame and not left
    // by an earlier one.
    WikiButtons b;
    r6app::DrawWikiBestiary(hud, 0, shaders, v, b, 0, 0, w, h);
    // The flush comes before EndFrame so that text still waiting in the hud is part of the frame
    // read below. StepLineSegments looks only at shapes and does without it.
    hud.FlushText(0, shaders);
    const r6gfx::rec::Frame& frame = EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    // Worked out from the same size and scroll as the drawing. It changes with each Draw, so
    // expected places have to be computed after the call they belong to.
    area = r6app::WikiAreaOf(1, 0, 0, w, h, v.scroll);
    return b;
  }

  // Finds a run by its whole text, null when there is none. The pointer leads into texts, which
  // the next Draw replaces, so it must be looked up again after each drawing.
  const r6test::TextRun* Text(const std::u32string& t) const { return r6test::FindText(texts, t); }
  size_t Count(const std::u32string& t) const {
    return size_t(std::count_if(texts.begin(), texts.end(), [&t](const auto& r) { return r.text == t; }));
  }

  // The record of the last Draw only.
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
  r6app::WikiArea area;
};

// ---- home ------------------------------------------------------------------

TEST_F(WikiPages, HomeTilesAndBand) {
  WikiView v;
  v.homeShown = true;
  // Seven tiles in three columns need a third row, which the page has no room set aside for. Tile
  // 1 has no lines and the others have three, one more than is drawn.
  for (int i = 0; i < 7; ++i) {
    WikiView::Tile t;
    t.picture = "c_start";
    t.title = U"Tile " + std::u32string(1, char32_t(U'0' + i));
    if (i != 1) t.lines = {U"uno", U"dos", U"tres"};
    t.featured = i == 0;
    v.tiles.push_back(t);
  }
  // Far more long chips than the band can hold, so that both the wrapping and the stop at the
  // bottom are reached.
  for (int i = 0; i < 30; ++i) {
    WikiView::TopSearch chip;
    chip.label = U"Objeto con nombre largo " + std::u32string(1, char32_t(U'a' + i % 26));
    // ~3 is -4, so the first chip carries a negative number and the rest a positive one.
    chip.monster = i == 0 ? ~3 : 1;
    v.topSearches.push_back(chip);
  }
  const WikiButtons b = Draw(v);
  // The grid starts 36u under the fixed start. Three columns share the width left by two gaps of
  // 6u.
  const float G = area.fixedStart + 36 * u, g = 6 * u, tw = (area.width - 2 * g) / 3;
  // Two rows share what is left above the 55u kept for the band, each giving up one gap, but a
  // tile is never higher than 50u.
  const float th = std::min((area.bottom - G - 55 * u) / 2 - g, 50 * u);
  ASSERT_EQ(b.tiles.size(), 7u) << "every tile is drawn";
  EXPECT_TRUE(BoxNear(b.tiles[0], Box{area.left, G, tw, th}));
  // Index 4 is 3 + 1: the second row, middle column.
  EXPECT_TRUE(BoxNear(b.tiles[4], Box{area.left + tw + g, G + th + g, tw, th}));
  // The band's start depends on two rows only, whatever the number of tiles. The seventh tile
  // begins 3u above it and so lies over the band.
  const float H = G + 2 * (th + g) + 3 * u;
  EXPECT_TRUE(BoxNear(b.tiles[6], Box{area.left, G + 2 * (th + g), tw, th})) << "over the band";
  EXPECT_EQ(Count(U"tres"), 0u) << "two lines at most";
  // A tile without lines centres its title alone: 10.5u lower than one with two.
  const auto* alone = Text(U"Tile 1");
  // Tiles 1 and 2 stand in the same row, so the difference of their baselines comes from the
  // centring alone and not from the row.
  const auto* two = Text(U"Tile 2");
  ASSERT_TRUE(alone && two);
  EXPECT_NEAR(alone->baseline - two->baseline, 10.5f * u, 0.6f);
  EXPECT_NE(Text(U"Lo más buscado"), nullptr);
  // Chips flow from the band; a chip that does not fit opens a line 26u lower;
  // those past bottom + 5u are neither drawn nor recorded.
  ASSERT_FALSE(b.topSearches.empty());
  EXPECT_NEAR(b.topSearches[0].y, H + 23 * u, 1e-3f);
  size_t wrapped = 0;
  for (size_t i = 1; i < b.topSearches.size(); ++i) {
    // A larger y than the chip before marks a new line. It must be exactly one step lower and
    // start again at the left edge.
    if (b.topSearches[i].y > b.topSearches[i - 1].y) {
      EXPECT_NEAR(b.topSearches[i].y - b.topSearches[i - 1].y, 26 * u, 1e-3f);
      EXPECT_NEAR(b.topSearches[i].x, area.left, 1e-3f);
      ++wrapped;
    }
  }
  EXPECT_GE(wrapped, 1u);
  // Fewer boxes than chips shows that the stop was reached; otherwise the two limits below would
  // prove nothing.
  EXPECT_LT(b.topSearches.size(), v.topSearches.size());
  const Box& last = b.topSearches.back();
  // Both sides of the stop: the last chip, 22u high, still ends within bottom + 5u, and one more
  // line, 26u lower, would not. The first check catches drawing too much, the second stopping too
  // early.
  EXPECT_LE(last.y + 22 * u, area.bottom + 5 * u);
  EXPECT_GT(last.y + 26 * u + 22 * u, area.bottom + 5 * u) << "the next line would pass the stop";
  EXPECT_EQ(Count(v.topSearches.back().label), 0u);

  // No tiles: the band stands where two rows would end.
  v.tiles.clear();
  v.topSearches.resize(1);
  // The panel and the scroll are the same as before, so the H worked out from the first drawing
  // still holds.
  const WikiButtons empty = Draw(v);
  EXPECT_TRUE(empty.tiles.empty());
  ASSERT_EQ(empty.topSearches.size(), 1u);
  EXPECT_NEAR(empty.topSearches[0].y, H + 23 * u, 1e-3f);
}

// ---- guide and chips ----------------------------------------------------------

Chip MakeChip(int kind, std::u32string label, int link = 0, std::u32string value = U"") {
  // A chip with a link gets 40 + kind as its value, so kind 1 with link 3 carries 43; without a
  // link the value is 0. The contents chips set their own value afterwards.
  Chip c;
  c.kind = kind;
  c.label = std::move(label);
  c.value = std::move(value);
  c.linkKind = link;
  c.linkValue = link ? 40 + kind : 0;
  return c;
}

// The letters used below: H banner, C contents, S section, P step, T paragraph, K row of chips, N
// note, R recipe, X table, B boxes. Flags, numbers and chips are left for the caller to fill.
Block MakeBlock(char kind, std::u32string title = U"", std::u32string body = U"") {
  Block b;
  b.kind = kind;
  b.title = std::move(title);
  b.body = std::move(body);
  return b;
}

// A guide with every kind of block: banner and contents, three sections of six blocks each, then
// recipe, table and boxes, 2 + 18 + 3 = 23 in all. GuideBlocksAndChipLinks picks blocks by these
// positions, so a block added or moved here changes the indexes there.
WikiView Guide() {
  WikiView v;
  v.guideShown = true;
  Block h = MakeBlock('H', U"guía básica", U"subtítulo");
  h.style = 1;
  h.chips = {MakeChip(2, U"Nivel", 0, U"1-30")};
  Block c = MakeBlock('C');
  for (int i = 1; i <= 3; ++i) {
    Chip chip = MakeChip(5, U"Sección " + std::u32string(1, char32_t(U'0' + i)));
    // Ties the entry to the section with the same number. MakeChip left 0 here because the chip
    // has no link kind.
    chip.linkValue = i;
    c.chips.push_back(chip);
  }
  v.guide = {h, c};
  for (int s = 1; s <= 3; ++s) {
    Block sec = MakeBlock('S', U"Sección " + std::u32string(1, char32_t(U'0' + s)));
    sec.number = s;
    v.guide.push_back(sec);
    Block step = MakeBlock('P', U"Paso");
    step.number = 1;
    // The flag goes on the first step and on all that follows it up to the second step, which does
    // not have it.
    step.indented = step.stepContinues = true;
    v.guide.push_back(step);
    // A word of 200 letters without a blank, so the paragraph must be broken inside a word and
    // takes several lines.
    Block t = MakeBlock('T', U"", std::u32string(200, U'x') + U" fin del párrafo");
    t.indented = t.stepContinues = true;
    v.guide.push_back(t);
    Block k = MakeBlock('K');
    k.indented = true;
    k.stepContinues = true;
    // One chip of each kind, all with a link, so that only the kind decides which of them record a
    // box.
    for (int kind = 0; kind <= 5; ++kind) k.chips.push_back(MakeChip(kind, U"chip", 1));
    v.guide.push_back(k);
    Block step2 = MakeBlock('P', U"Otro paso");
    step2.number = 2;
    step2.indented = true;
    v.guide.push_back(step2);
    Block n = MakeBlock('N', U"Importante:", U"una nota");
    // The three sections give their notes the styles 0, 1 and 2.
    n.style = s - 1;
    v.guide.push_back(n);
  }
  Block r = MakeBlock('R', U"1.500 quol");
  r.extra = U"50 %";
  r.style = 1;
  r.chips = {MakeChip(0, U"Piel", 1, U"\u00D72")};
  // A recipe row is the result followed by its maker. Their different links, 1 and 3, tell them
  // apart in the record.
  r.rows = {{MakeChip(0, U"Espada", 1), MakeChip(1, U"Herrero", 3)}};
  v.guide.push_back(r);
  Block x = MakeBlock('X');
  // The head sets two columns. The next row has one cell, and the last has three, of which the
  // third must not be drawn.
  x.rows = {{MakeChip(5, U"Cabeza"), MakeChip(5, U"Otra")},
            {MakeChip(5, U"solo")},
            {MakeChip(5, U"a"), MakeChip(0, U"b", 1), MakeChip(5, U"de más")}};
  v.guide.push_back(x);
  Block bx = MakeBlock('B');
  // The second box is empty but for its kind, next to one that has label, value and detail.
  bx.chips = {MakeChip(5, U"Caja", 0, U"v"), MakeChip(5, U"")};
  bx.chips[0].detail = U"detalle";
  v.guide.push_back(bx);
  return v;
}

TEST_F(WikiPages, GuideLayoutDoesNotDependOnTheScroll) {
  WikiView v = Guide();
  const WikiButtons top = Draw(v);
  EXPECT_NE(Text(U"GUíA BáSICA"), nullptr) << "a banner upper-cases a to z only";
  ASSERT_EQ(top.contents.size(), 3u);
  ASSERT_EQ(top.contentRows.size(), 3u);
  // The guide must be longer than the page, or the scrolls below would have nothing to move.
  EXPECT_GT(top.guideMaxScroll, 0);
  EXPECT_GT(top.contentRows[0], 0) << "below the banner and the contents";
  EXPECT_LT(top.contentRows[0], top.contentRows[1]);
  EXPECT_LT(top.contentRows[1], top.contentRows[2]);
  v.scroll = 7;
  const WikiButtons seven = Draw(v);
  // The largest scroll is used to clamp the next frame, so it must not change with the scroll it
  // was drawn at; otherwise the page could jump from frame to frame.
  EXPECT_EQ(seven.guideMaxScroll, top.guideMaxScroll);
  EXPECT_TRUE(seven.contents.empty()) << "the contents scrolled away record no box";

  // Each section's row brings its header to the top of the page.
  for (size_t i = 0; i < 3; ++i) {
    // Scrolls to the row recorded for the section, as a press on its contents entry relies on.
    v.scroll = top.contentRows[i];
    Draw(v);
    const std::u32string name = U"Sección " + std::u32string(1, char32_t(U'1' + i));
    // The contents entry has the same text as the section's header, so the face is compared too:
    // the header is the run in font 3.
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
      return t.text == name && t.font == 3;
    });
    // Near the end the row is lowered to the largest scroll, and the header may then stand further
    // down the page, so its place is not checked.
    if (v.scroll == top.guideMaxScroll) continue;  // lowered to the last row
    ASSERT_NE(it, texts.end()) << i;
    EXPECT_GE(it->baseline, area.top);
    // The header's baseline has to lie in the first 44u of the page, about 58 pixels.
    EXPECT_LE(it->baseline, area.top + 20 * u + 24 * u);
  }
  // Past the end: the rows are lowered to the largest scroll.
  v.scroll = 1000;
  // The scroll is far beyond the end, yet the drawing must still report the same limit.
  const WikiButtons far = Draw(v);
  EXPECT_EQ(far.guideMaxScroll, top.guideMaxScroll);
}

TEST_F(WikiPages, GuideBlocksAndChipLinks) {
  WikiView v = Guide();
  // Eleven blocks stay. The last three are the start of the second section, and the lines below
  // replace them with the recipe, the table and the boxes taken from the end of a full guide.
  v.guide.resize(2 + 6 + 3);  // header, contents, one section run, recipe, table, boxes
  v.guide[8] = Guide().guide[Guide().guide.size() - 3];
  v.guide[9] = Guide().guide[Guide().guide.size() - 2];
  v.guide[10] = Guide().guide.back();
  // A page 2000 high holds all the blocks at scroll 0, so no chip is missing from the record for
  // lack of room.
  const WikiButtons b = Draw(v, 560, 2000);
  // Chips: kinds 0 and 1 with a link record their box; badge, plus, arrow and
  // text never do. The recipe's result records its box, the maker its link;
  // the table's item chip records one.
  std::vector<int32_t> links;
  // In drawing order: two chips of the section's row, the ingredient, the result, the maker and
  // the table's item. That makes index 3 the recipe's result, which is measured below.
  for (const auto& l : b.chipLinks) links.push_back(l.link);
  EXPECT_EQ(links, (std::vector<int32_t>{1, 1, 1, 1, 3, 1}));
  // The two lists run side by side: the link at an index belongs to the box at the same index.
  ASSERT_EQ(b.chips.size(), b.chipLinks.size());
  // The recipe: one ingredient keeps the 42u grid; the result box is 40u high.
  EXPECT_NEAR(b.chips[3].h, 40 * u, 1e-3f);
  EXPECT_NE(Text(U"Coste"), nullptr);
  EXPECT_NE(Text(U"50 %"), nullptr);
  // The table: a body row draws only its own cells, never past the head's count.
  EXPECT_NE(Text(U"solo"), nullptr);
  EXPECT_EQ(Text(U"de más"), nullptr);
  // Boxes: label, value and wrapped detail.
  EXPECT_NE(Text(U"detalle"), nullptr);
  // Notes: the label in the accent face when the first line starts with it.
  const auto* label = Text(U"Importante:");
  ASSERT_NE(label, nullptr);
  // The note left in this guide is the first section's, of style 0, and this green is that style's
  // colour.
  EXPECT_EQ(label->font, 7);
  EXPECT_EQ(label->colour, 0x8EE29Eu);
}

// The step line beside a run that leads to another step: one segment per
// paragraph line and per chip row, 2u under a step; none after the last step.
TEST_F(WikiPages, StepLineSegments) {
  WikiView v;
  v.guideShown = true;
  Block step = MakeBlock('P', U"Uno");
  step.number = 1;
  step.indented = step.stepContinues = true;
  // Its body is filled in further down, once the width it wraps to is known.
  Block text = MakeBlock('T', U"", U"");
  text.indented = text.stepContinues = true;
  Block chips = MakeBlock('K');
  chips.indented = chips.stepContinues = true;
  chips.chips = {MakeChip(5, U"a"), MakeChip(5, U"b")};
  Block last = MakeBlock('P', U"Dos");
  last.number = 2;
  last.indented = true;
  // Indented like the others but without stepContinues, so no line may appear beside it.
  Block after = MakeBlock('T', U"", U"sin línea");
  after.indented = true;
  WikiButtons b;
  r6app::WikiArea a = r6app::WikiAreaOf(1, 0, 0, 560, 600, 0);
  // A paragraph of exactly three lines at the indented width.
  const float width = a.right - (a.left + 30 * u);
  // Words are added until one more would open a fourth line, so the paragraph fills three lines
  // whatever the widths of the font. The check after the loop makes sure that it does.
  std::u32string three;
  while (hud.WrapText(hud.clientFont, three + U" palabra", width).size() <= 3) three += U" palabra";
  text.body = three;
  ASSERT_EQ(hud.WrapText(hud.clientFont, three, width).size(), 3u);
  // The blocks are copied into the guide here, so they must be complete by now.
  v.guide = {MakeBlock('H'), step, text, chips, last, after};
  r6app::DrawWikiBestiary(hud, 0, shaders, v, b, 0, 0, 560, 600);
  const r6gfx::rec::Frame& frame = EndFrame();
  std::vector<float> heights;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    // Text and pictures use other programs; the line is drawn as plain shapes.
    if (d.program.idx != shaders.shapesProgram.idx || d.numVertices == 0) continue;
    // Starting from reversed extremes, the first vertex sets all four sides and the others widen
    // them to the draw's bounding box.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < d.numVertices; ++i) {
      const float x = d.attribute(i, r6gfx::Attrib::Position, 0), y = d.attribute(i, r6gfx::Attrib::Position, 1);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The place and the width together pick out the step line: it starts 10.5u from the left edge
    // and is 1u wide. Other shapes on the page fail one of the two.
    if (std::fabs(x0 - (a.left + 10.5f * u)) < 1e-2f && std::fabs(x1 - x0 - u) < 1e-2f) heights.push_back(y1 - y0);
  }
  ASSERT_EQ(heights.size(), 5u);
  // From top to bottom: 2u under the first step, 11.5u for each of the three paragraph lines, and
  // 26u for the single row of chips. The second step and the text after it add nothing.
  const float want[] = {2 * u, 11.5f * u, 11.5f * u, 11.5f * u, 26 * u};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(heights[i], want[i], 1e-2f) << i;
}

TEST_F(WikiPages, NoteWhoseLabelWrapsAndRecipeWithoutMaker) {
  WikiView v;
  v.guideShown = true;
  // 300 letters without a blank cannot fit on one line, so the first wrapped line does not begin
  // with the whole label.
  Block n = MakeBlock('N', std::u32string(300, U'L'), U"cuerpo");
  n.style = 2;
  Block r = MakeBlock('R');
  // The row holds a result and no maker. The result has a link, so it would record a box if the
  // recipe were drawn.
  r.rows = {{MakeChip(0, U"Espada", 1)}};
  v.guide = {MakeBlock('H'), n, r};
  const WikiButtons b = Draw(v);
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const auto& t) { return t.font == 7 && t.text.size() > 100; }))
      << "a wrapped label is drawn in the plain style";
  EXPECT_TRUE(b.chips.empty()) << "a recipe without its maker is skipped";
  EXPECT_EQ(Text(U"Éxito"), nullptr);
}

TEST_F(WikiPages, ChipMeasuresAndLabelCut) {
  const r6m::DesignPen p{hud, 0, shaders};
  const int font = hud.clientFont;
  struct Case {
    int kind;
    float want;
  };
  // The value adds its own width and a gap: 5u for items, 4u for the badge. Plus and arrow have
  // fixed widths whatever their label, the text kind ignores the value, and the unknown kind 9 is
  // measured like an item.
  const Case cases[] = {
      {0, hud.Width(font, U"Lobo") + hud.Width(font, U"\u00D72") + 5 * u + 32 * u},
      {1, hud.Width(font, U"Lobo") + hud.Width(font, U"\u00D72") + 5 * u + 32 * u},
      {2, hud.Width(7, U"Lobo") + hud.Width(7, U"\u00D72") + 4 * u + 15 * u},
      {3, 10 * u},
      {4, 15 * u},
      {5, hud.Width(font, U"Lobo") + 4 * u},
      {9, hud.Width(font, U"Lobo") + hud.Width(font, U"\u00D72") + 5 * u + 32 * u},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(r6app::WikiChipWidth(hud, MakeChip(c.kind, U"Lobo", 0, U"\u00D72"), u), c.want, 1e-3f)
        << c.kind;
  }
  EXPECT_NEAR(r6app::WikiChipWidth(hud, MakeChip(0, U"Lobo"), u), hud.Width(font, U"Lobo") + 32 * u, 1e-3f)
      << "no value, no gap";
  // Drawn narrower than its measure: the label is cut, the value kept whole.
  WikiButtons b;
  const Chip c = MakeChip(0, U"Colmillo de lobo gris", 1, U"\u00D712");
  // An item needs 32u around its text and 5u before the value, so of the 40u only 3u are left for
  // the label.
  r6app::WikiDrawChip(p, c, 10, 50, 40 * u + hud.Width(font, c.value), u, b);
  hud.FlushText(0, shaders);
  const r6gfx::rec::Frame& frame = EndFrame();
  texts = r6test::TextsOf(frame, hud, shaders, 0);
  EXPECT_NE(Text(U"\u00D712"), nullptr);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return !t.text.empty() && t.text.back() == U'\u2026';
  }));
  ASSERT_EQ(b.chips.size(), 1u);
  // The y passed in is the chip's middle: the box reaches 11u above and below it, and its width is
  // the one given, not the measured one.
  EXPECT_TRUE(BoxNear(b.chips[0], Box{10, 50 - 11 * u, 40 * u + hud.Width(font, c.value), 22 * u}));
}

// ---- events ----------------------------------------------------------------

WikiView::EventCard Card(int32_t id, bool expanded = false) {
  WikiView::EventCard c;
  c.id = id;
  c.title = U"Evento";
  // Long enough to need several lines, so an opened card is clearly higher than a closed one. The
  // word of 160 letters has no blank to break at.
  c.about = std::u32string(160, U'a') + U" descripción larga del evento";
  c.infoA = U"Canal 1";
  c.infoB = U"Todos";
  c.time = U"18:00";
  c.expanded = expanded;
  return c;
}

TEST_F(WikiPages, EventsEmptyCardsAndButtons) {
  struct Case {
    const char* name;
    bool later;
    int32_t suggested;
    size_t days;
    bool laterButton, dayButton;
  };
  // The day button needs a suggested day inside the strip. Of seven days 3 is inside while 7 is
  // one past the last; of five, 4 is the last and 5 is past it. The other button needs only a
  // later event.
  const Case cases[] = {
      {"nothing at all", false, -1, 7, false, false},
      {"later events and a day", true, 3, 7, true, true},
      {"a day past the strip", false, 7, 7, false, false},
      {"fewer days, one of them", true, 4, 5, true, true},
      {"fewer days, one past them", true, 5, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WikiView v;
    v.eventsShown = true;
    for (size_t i = 0; i < c.days; ++i) v.events.days.push_back({U"Día", U"Sin eventos", i == 0, i > 0});
    if (c.later) v.events.later = {Card(1)};
    v.events.suggestedDay = c.suggested;
    v.events.comingTitle = U"El lunes no hay eventos.";
    // The page is large enough for all three sections, so each empty notice must be found.
    const WikiButtons b = Draw(v, 900, 600);
    EXPECT_NE(Text(U"No hay eventos en marcha."), nullptr);
    EXPECT_NE(Text(U"No hay más eventos este mes."), nullptr);
    EXPECT_NE(Text(U"No hay más eventos esta semana."), nullptr);
    // A button that is not drawn leaves its box at zero width, and that is how its absence is
    // read.
    EXPECT_EQ(b.laterButton.w > 0, c.laterButton);
    EXPECT_EQ(b.dayButton.w > 0, c.dayButton);
    EXPECT_EQ(b.eventDays.size(), c.days);
    ASSERT_EQ(b.eventJumps.size(), 3u);
    EXPECT_NE(Text(U"7"), nullptr) << "the third pill always shows 7";
    if (c.days == 5) {
      // Seven tabs with six gaps of 3u share the width, which makes the 18u. Five days keep this
      // width instead of stretching over the strip.
      const float dw = (area.width - 18 * u) / 7;
      EXPECT_NEAR(b.eventDays[4].w, dw, 1e-3f) << "at the seven-tab width";
    }
  }
}

TEST_F(WikiPages, EventsGridOpenedCardsAndAnchors) {
  WikiView v;
  v.eventsShown = true;
  v.events.liveCount = 1;
  v.events.liveText = U"1 activo ahora";
  WikiView::EventCard live = Card(10, true);
  live.live = true;
  live.highlight = U"x2 experiencia";
  v.events.now = {live, Card(11)};
  // Card 21 is open and shares a row with the closed 20, while 22 is alone in the next row.
  v.events.later = {Card(20), Card(21, true), Card(22)};  // odd: the last row holds one
  for (int i = 0; i < 5; ++i) v.events.days.push_back({U"Día", U"1 evento", i == 0, false});
  v.events.day = 2;
  v.events.coming = {Card(30), Card(31, true)};
  const WikiButtons b = Draw(v, 560, 2000);
  // The ids follow the page from top to bottom, section by section, and each belongs to the box at
  // the same index.
  EXPECT_EQ(b.eventCardIds, (std::vector<int32_t>{10, 11, 20, 21, 22, 30, 31}));
  ASSERT_EQ(b.eventCards.size(), 7u);
  // An opened card makes both cards of its row taller.
  EXPECT_GT(b.eventCards[2].h, 44 * u);
  // Card 20 is closed, but it takes the height of its open neighbour so that the row stays even.
  EXPECT_NEAR(b.eventCards[2].h, b.eventCards[3].h, 1e-3f);
  EXPECT_NEAR(b.eventCards[4].h, 44 * u, 1e-3f);
  EXPECT_NEAR(b.eventCards[4].x, area.left, 1e-3f) << "the odd card stands alone in the first column";
  EXPECT_GT(b.eventCards[0].h, 59 * u);
  // Cards of the first section do not share a height: the opened one grows past 59u while the
  // closed one stays at it.
  EXPECT_NEAR(b.eventCards[1].h, 59 * u, 1e-3f);
  EXPECT_EQ(b.eventDays.size(), 5u);
  EXPECT_EQ(Count(U"EN CURSO"), 1u);
  EXPECT_EQ(b.eventsMaxScroll, 0) << "all of it fits";
  for (int32_t anchor : b.eventAnchors) EXPECT_EQ(anchor, 0) << "lowered to the largest scroll";

  // A short page: the sections' rows in order, none beyond the largest scroll,
  // the same at every scroll.
  const WikiButtons small = Draw(v, 560, 200);
  EXPECT_GT(small.eventsMaxScroll, 0);
  EXPECT_EQ(small.eventAnchors[0], 2) << "below the title and the pills";
  EXPECT_LT(small.eventAnchors[0], small.eventAnchors[1]);
  // The last two may be equal, since both can be lowered to the largest scroll; the first two must
  // differ.
  EXPECT_LE(small.eventAnchors[1], small.eventAnchors[2]);
  for (int32_t anchor : small.eventAnchors) EXPECT_LE(anchor, small.eventsMaxScroll);
  v.scroll = 5;
  const WikiButtons scrolled = Draw(v, 560, 200);
  EXPECT_EQ(scrolled.eventsMaxScroll, small.eventsMaxScroll);
  // A jump is taken from the anchors of the last drawing, so they must not move when the page is
  // scrolled.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scrolled.eventAnchors[i], small.eventAnchors[i]);
}

TEST_F(WikiPages, EventPillsStopAtTheFirstThatFails) {
  WikiView v;
  v.eventsShown = true;
  WikiView::EventCard c = Card(1);
  // 400 letters cannot fit in the card. The short pill after it would fit, but must not be drawn,
  // as the row ends at the first failure.
  c.highlight = std::u32string(400, U'h');
  c.infoA = U"infoA";
  v.events.now = {c};
  Draw(v);
  EXPECT_EQ(Text(U"infoA"), nullptr);
  // An empty highlight takes no place, so the next pill becomes the first.
  v.events.now[0].highlight.clear();
  Draw(v);
  const auto* a = Text(U"infoA");
  ASSERT_NE(a, nullptr);
  // 52u lead to the text column, and 6u more lie between the pill's edge and its text.
  EXPECT_NEAR(a->x, area.left + 52 * u + 6 * u, 1.5f) << "the first pill starts at the text column";
}

// ---- bestiary --------------------------------------------------------------

WikiView::Row CardRow(size_t n, int32_t first) {
  WikiView::Row row;
  for (size_t i = 0; i < n; ++i) {
    WikiView::Card c;
    c.image = "ui/wiki/card_wolf";
    c.name = U"Lobo";
    c.level = 10;
    c.index = first + int32_t(i);
    row.cards.push_back(c);
  }
  return row;
}

TEST_F(WikiPages, BestiaryGridColumnsAndLastRow) {
  struct Case {
    float w;
    int32_t columns;
  };
  // The columns grow with the width but stop at seven: 900 gives no more than the 560 used below.
  for (const Case& c : {Case{150, 3}, Case{300, 4}, Case{900, 7}}) {
    WikiView v;
    v.bestiaryShown = true;
    const WikiButtons b = Draw(v, c.w);
    EXPECT_EQ(b.columns, c.columns) << c.w;
    EXPECT_EQ(b.gridRows, 1) << "an empty grid counts one row";
  }
  WikiView v;
  v.bestiaryShown = true;
  v.levelNames = {U"Todos", U"1–30"};
  v.typeName = U"Todos";
  v.mapFilterName = U"Todos";
  WikiView::Row heading;
  heading.title = U"Nivel 1";
  heading.note = U"3 cartas";
  v.rows = {heading, CardRow(7, 0), CardRow(7, 7), CardRow(7, 14)};
  // More rows in total than the four handed over, as when the list goes on past what was prepared.
  v.rowCount = 10;
  const WikiButtons b = Draw(v, 560, 290);
  ASSERT_EQ(b.columns, 7);
  // Seven cards share the width left by six gaps of 5u, and a picture keeps the proportion 92 to
  // 112.
  const float c = (area.width - 6 * 5 * u) / 7, h = c * 112 / 92;
  const float rowH = h + 16 * u + 10 * u;
  const float gridTop = area.fixedStart + 22 * u + 27 * u;
  // The 1 is the heading, 29u high. After it come as many whole rows as fit, where a row may pass
  // the bottom by up to 5u.
  const int32_t fit = 1 + int32_t((area.bottom + 5 * u - (gridTop + 29 * u)) / rowH);
  EXPECT_EQ(b.gridRows, std::min(fit, 4));
  // The heading counts as a row but has no cards, hence the minus one.
  EXPECT_EQ(b.cards.size(), size_t(7 * (b.gridRows - 1)));
  EXPECT_EQ(b.cardIndexes.front(), 0);
  EXPECT_NEAR(b.cards[0].h, h + 26 * u, 1e-3f);
  // The partial row: pictures cut by uv, no hit boxes.
  const auto wolves = r6test::QuadsWith(quads, "ui/wiki/card_wolf");
  // More wolves than boxes means that a further row was drawn only for show, cut at the bottom and
  // not open to presses.
  ASSERT_GT(wolves.size(), b.cards.size());
  const r6test::Quad& cut = wolves.back();
  // The lower texture edge is under 1, so the picture is cut and not squeezed, and it ends exactly
  // at the bottom of the area.
  EXPECT_LT(cut.uv[3], 1.0f);
  EXPECT_NEAR(cut.box.y + cut.box.h, area.bottom, 1e-2f);
  EXPECT_EQ(b.levelTabs.size(), 2u);
  EXPECT_GT(b.mapBox.x, b.typeBox.x);

  // The first row is laid out whole even when the area is shorter than it:
  // names, uncut pictures and boxes to press, not the cut pictures of a
  // row that does not fit.
  v.rows = {CardRow(3, 0)};
  // At a height of 60 not even one row fits. If none were laid out, a small panel would have no
  // card to press.
  const WikiButtons tiny = Draw(v, 560, 60);
  EXPECT_EQ(tiny.gridRows, 1);
  EXPECT_EQ(tiny.cardIndexes, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(Count(U"Lobo"), 3u);
  const auto whole = r6test::QuadsWith(quads, "ui/wiki/card_wolf");
  ASSERT_FALSE(whole.empty());
  for (const r6test::Quad& q : whole) EXPECT_FLOAT_EQ(q.uv[3], 1.0f);
}

TEST_F(WikiPages, BestiaryPickerGoldEntry) {
  WikiView v;
  v.bestiaryShown = true;
  v.mapPickerOpen = true;
  v.pickerNames = {U"Todos", U"Bosque", U"Cueva"};
  v.mapFilterName = U"Todos";
  WikiButtons b = Draw(v);
  ASSERT_EQ(b.pickerBoxes.size(), 3u);
  EXPECT_EQ(b.pickerIndexes, (std::vector<int32_t>{0, 1, 2}));
  // Two columns: three names make two rows.
  EXPECT_EQ(b.pickerRows, 2);
  // The search runs over plain pointers, so the end pointer, not null, means that nothing was
  // found.
  const auto* all = std::find_if(texts.data(), texts.data() + texts.size(), [](const auto& t) {
    return t.text == U"Todos" && t.font == 3 && t.colour == 0xFFE7B0u;
  });
  EXPECT_NE(all, texts.data() + texts.size()) << "the first entry of the unscrolled list is gold";
  v.scroll = 1;
  b = Draw(v);
  EXPECT_EQ(b.pickerIndexes.front(), 2);
  // Only text below the top of the first box is looked at, so gold text above the list does not
  // count.
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [&b](const auto& t) {
    return t.font == 3 && t.colour == 0xFFE7B0u && t.baseline > b.pickerBoxes[0].y;
  }));
}

TEST_F(WikiPages, MonsterPagePillsAndDrops) {
  WikiView v;
  v.bestiaryShown = v.detailShown = true;
  // A reference into the view: the changes below take effect at the next Draw.
  WikiView::Page& m = v.monster;
  m.card.name = U"Rey lobo";
  m.card.boss = true;
  m.tags = U"Jefe · Bestia · Fuego";
  m.description = U"Un lobo.";
  m.stats = {{U"Vida", U"1000"}, {U"Exp", U"20"}};
  // The vnums run from 100 to 129, so a recorded id tells which drop its box belongs to.
  for (int i = 0; i < 30; ++i) m.drops.push_back({"", U"Piel", 100 + i, 1, U""});
  m.dropCount = 30;
  WikiButtons b = Draw(v);
  EXPECT_EQ(Text(U"Jefe")->colour, 0xFFB4A4u) << "a boss's first pill is red";
  EXPECT_EQ(Text(U"Fuego")->colour, 0x7CC8FFu) << "the third and last part is blue";
  EXPECT_EQ(Text(U"Bestia")->colour, 0xDCD3BCu);
  EXPECT_NE(Text(U"Drops (30)"), nullptr);
  ASSERT_FALSE(b.drops.empty());
  // Drops stand in two columns, so the rows are half the drawn drops, rounded up: 7 drops would
  // make 4 rows.
  EXPECT_EQ(b.dropRows, int32_t((b.drops.size() + 1) / 2));
  EXPECT_EQ(b.dropIds[1].vnum, 101);
  EXPECT_FALSE(r6test::QuadsWith(quads, "ui/hud/win_scroll_thumb").empty()) << "not every row fits";

  m.tags = U"Bestia · Normal";
  m.card.boss = false;
  m.tags = U"Bestia · Agua · Normal";
  Draw(v);
  EXPECT_EQ(Text(U"Bestia")->colour, 0xDCD3BCu) << "never red when not a boss";
  // Also the third and last part, like the blue one before, yet it keeps the plain colour.
  EXPECT_EQ(Text(U"Normal")->colour, 0xDCD3BCu);

  // Less than 25u above the bottom: no drops heading; dropRows stays 1.
  m.description = std::u32string(3000, U'x');
  // A blank every 20 letters lets the text wrap at words, and 3000 letters push the drops below
  // the end of the page.
  for (size_t i = 0; i < 3000; i += 20) m.description[i] = U' ';
  b = Draw(v);
  EXPECT_EQ(Text(U"Drops (30)"), nullptr);
  EXPECT_TRUE(b.drops.empty());
  EXPECT_EQ(b.dropRows, 1);
  // No drops at all: no heading, one row.
  m.description = U"corto";
  m.drops.clear();
  m.dropCount = 0;
  // With no drops the row count is still 1, never 0, as it also is when the heading has no room.
  b = Draw(v);
  EXPECT_EQ(b.dropRows, 1);
  EXPECT_EQ(Text(U"Drops (0)"), nullptr);
}

// ---- maps ------------------------------------------------------------------

WikiView::AtlasMob Mob(std::u32string name, size_t drops, int32_t index = 3) {
  WikiView::AtlasMob m;
  m.name = std::move(name);
  m.level = 20;
  m.index = index;
  for (size_t i = 0; i < drops; ++i) m.drops.push_back({"", U"Colmillo", 500 + int32_t(i), 1, U"5 %"});
  return m;
}

TEST_F(WikiPages, MapListRows) {
  WikiView v;
  v.mapsShown = true;
  WikiView::AtlasRow heading;
  heading.title = U"Reino";
  WikiView::AtlasRow pair;
  // Two choices in one row. The ids 4, 5 and 6 over both rows must come back in reading order.
  pair.choices = {{U"Bosque", U"Nv 1-10", 4, false}, {U"Cueva", U"Nv 30-40", 5, true}};
  WikiView::AtlasRow one;
  one.choices = {{U"Desierto", U"Nv 50", 6, false}};
  v.mapRows = {heading, pair, one};
  // The full list is longer than the three rows given, and this is what makes the scroll bar
  // appear.
  v.mapRowCount = 40;
  WikiButtons b = Draw(v);
  EXPECT_EQ(b.choiceIds, (std::vector<int32_t>{4, 5, 6}));
  // The heading counts as a row here too.
  EXPECT_EQ(b.mapListRows, 3);
  EXPECT_FALSE(r6test::QuadsWith(quads, "ui/hud/win_scroll_thumb").empty()) << "not every row fits";
  // The first row is drawn even when it does not fit.
  b = Draw(v, 560, 20);
  EXPECT_EQ(b.mapListRows, 1);
}

TEST_F(WikiPages, MapPageTabsRowsAndBosses) {
  WikiView v;
  v.mapsShown = true;
  WikiView::AtlasPage& m = v.map;
  m.name = U"Bosque";
  m.description = U"Un bosque.";
  m.chips = {U"Nv 1-10"};
  // Twelve tabs are too many for the space beside the heading, so some have to go.
  for (int i = 0; i < 12; ++i) m.ranges.push_back(U"Nv " + std::u32string(1, char32_t(U'0' + i)) + U"0-99");
  // The chosen band is the last one, at the end that keeps its tabs.
  m.range = 11;
  m.monsters = {Mob(U"Lobo", 3), Mob(U"Oso", 1), Mob(U"Rata", 0, -1)};
  m.monsterCount = 3;
  WikiView::AtlasMob stone = Mob(U"Piedra", 2);
  stone.kind = 2;
  stone.note = U"Cada 10 min";
  m.bosses = {stone};
  m.bossCount = 1;
  WikiButtons b = Draw(v, 700, 500);
  // Range tabs that do not fit are dropped from the left, their slots empty.
  ASSERT_EQ(b.rangeTabs.size(), 12u);
  // A dropped tab keeps its slot with a zero width, so the index of a box is still the number of
  // its band.
  EXPECT_EQ(b.rangeTabs[0].w, 0);
  EXPECT_GT(b.rangeTabs[11].w, 0);
  const auto firstDrawn = std::find_if(b.rangeTabs.begin(), b.rangeTabs.end(), [](const Box& t) { return t.w > 0; });
  // Once one tab is drawn, all after it are too: the gap is only on the left.
  EXPECT_TRUE(std::all_of(firstDrawn, b.rangeTabs.end(), [](const Box& t) { return t.w > 0; }));
  // The tabs may not run into the heading: the first one drawn starts at least 5u after its text.
  EXPECT_GE(firstDrawn->x, area.left + hud.Width(7, U"Monstruos y drops") + 5 * u);
  EXPECT_EQ(b.mobRows, 3);
  EXPECT_EQ(b.bossRows, 1);
  // The monsters come first and the boss after them. Rata has no page and still takes its place
  // with -1, so boxes and indexes stay in step.
  EXPECT_EQ(b.mobIndexes, (std::vector<int32_t>{3, 3, -1, 3}));
  EXPECT_NE(Text(U"\u2014"), nullptr) << "a monster without drops";
  EXPECT_NE(Text(U"Sarnu"), nullptr);
  // One drop takes the column up to its name width + 32u; the boss's two rows follow.
  const float rw = std::min(0.34f * area.width, 131 * u), lw = area.right - rw - 8 * u - area.left;
  // Where the drop cells start inside the monsters' column: past the 36 % for the name and 25u
  // more.
  const float dx = area.left + 0.36f * lw + 25 * u;
  // Finds the first cell at the column's left edge that is lower than the first monster's, which
  // is the single drop of Oso.
  const auto oso = std::find_if(b.dropCells.begin(), b.dropCells.end(), [&](const Box& d) {
    return std::fabs(d.x - dx) < 1e-3f && d.y > b.dropCells[0].y;
  });
  ASSERT_NE(oso, b.dropCells.end());
  EXPECT_NEAR(oso->w, std::min(area.left + lw - 2 * u - dx, hud.Width(hud.clientFont, U"Colmillo") + 32 * u), 1e-3f);

  // The 50u rule: a narrow drop column shows no drops and no dash (the one
  // dash is the monster without drops).
  b = Draw(v, 260, 500);
  EXPECT_EQ(b.dropVnums.size(), 2u) << "only the boss's drops";
  EXPECT_EQ(Count(U"\u2014"), 1u);

  struct Empty {
    int32_t monsterCount, bossCount;
    const char32_t* line;
  };
  // The line depends on the map's counts, not only on the empty list: with no monsters but a boss
  // the map is one of bosses, while 4 monsters and an empty list mean that only this band has
  // none.
  for (const Empty& e : {Empty{0, 1, U"Solo jefes y Sarnu."}, Empty{4, 1, U"Ninguno en este tramo."},
                         Empty{0, 0, U"Ninguno en este tramo."}}) {
    m.monsters.clear();
    m.monsterCount = e.monsterCount;
    m.bossCount = e.bossCount;
    // The boss list is empty in all three cases, even where bossCount is 1, so the boss column
    // must always show its own notice.
    m.bosses.clear();
    b = Draw(v, 700, 500);
    EXPECT_NE(Text(e.line), nullptr) << e.monsterCount;
    EXPECT_NE(Text(U"Ninguno."), nullptr);
    // Both counts stay at 1 when there is nothing to list.
    EXPECT_EQ(b.bossRows, 1);
    EXPECT_EQ(b.mobRows, 1);
  }
}

}  // namespace wiki_pages_draw_test
