// The wiki's drawing on the recording renderer with DejaVu faces: the
// window's geometry at two screens and scales, the trail and the search
// field cut to fit, the text page's line steps and scroll bar, the search
// page and the shared widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "features/wiki/wiki_widgets.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/tables/game_tables.h"

namespace wiki_draw_test {

using r6app::WikiButtons;
using r6app::WikiView;
using r6m::Box;
using r6test::BoxNear;

// Draws wiki views on a recording renderer and checks where boxes, pictures and texts land. A test
// fills a WikiView, Draw() hands it to DrawWiki and sorts the recorded frame into quads and texts,
// and the returned WikiButtons hold the boxes the drawing reported. Expected positions are worked
// out again from the scale s and the unit u = 1.32 * s, so a distance changed in the drawing must
// be changed here too. Tests that call DrawWiki or a widget directly must end the frame and refill
// quads and texts themselves before looking anything up.
class WikiDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The tests find quads by these texture names. Each file is the same 4 by 4 solid picture, so
    // only the boxes drawn can be checked, not what the pictures show.
    for (const char* name :
         {"ui/hud/wiki/divider_long", "ui/hud/wiki/banner_x", "ui/hud/wiki/rules",
          "ui/hud/wiki/scroll_mid", "ui/hud/wiki/scrollbar_top", "ui/hud/wiki/scrollbar_mid",
          "ui/hud/wiki/scrollbar_bottom", "ui/wiki/icons/boss", "ui/wiki/icons/beast_norm",
          "ui/wiki/icons/search", "ui/wiki/icons/back", "ui/hud/win_scroll_track",
          "ui/hud/win_scroll_thumb", "ui/wiki/icons/map_map"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    hud.uiScale = 1;
  }

  // Each call starts from a new WikiButtons and replaces quads and texts, so results of an earlier
  // draw must be read before the next one.
  WikiButtons Draw(const WikiView& v, float w = 1280, float h = 720) {
    WikiButtons b;
    r6app::DrawWiki(hud, 0, shaders, w, h, v, b);
    const r6gfx::rec::Frame& frame = EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    return b;
  }

  // Takes one title per entry of kWikiPages but a fixed 12 icons; the geometry test expects 12 tab
  // boxes, so a new page means changing both.
  static WikiView Open() {
    WikiView v;
    v.open = true;
    for (const auto& page : r6app::kWikiPages) v.tabTitles.push_back(page.title);
    v.tabIcons.assign(12, "");
    return v;
  }

  // Searches only the texts stored last. A null result means that frame had no such run, which
  // some tests expect.
  const r6test::TextRun* Text(const std::u32string& t) const { return r6test::FindText(texts, t); }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(WikiDraw, WindowGeometryAtTwoScreens) {
  struct Case {
    float w, h, s;
    Box window;
  };
  // The window is centred: (1280 - 800) / 2 = 240 and (720 - 410) / 2 = 155. At scale 2 on 640 x
  // 480 it shrinks to 608 x 464, which leaves 16 at each side and 8 above and below.
  const Case cases[] = {
      {1280, 720, 1, {240, 155, 800, 410}},
      {640, 480, 2, {16, 8, 608, 464}},  // 304 x 232 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    hud.uiScale = c.s;
    const WikiButtons b = Draw(Open(), c.w, c.h);
    const float s = c.s, u = 1.32f * s, x = c.window.x, y = c.window.y;
    const float W = c.window.w / s, H = c.window.h / s;
    EXPECT_TRUE(BoxNear(b.window, c.window));
    EXPECT_TRUE(BoxNear(b.back, Box{x + 12 * s + 140 * u, y + 40 * s, 22 * u, 22 * u}));
    const float right = x + (W - 12) * s;
    EXPECT_TRUE(BoxNear(b.search, Box{right - 170 * u, y + 40 * s, 170 * u, 22 * u}));
    const float top = y + 40 * s + 13 * u, bottom = y + (H - 12) * s;
    // Twelve tabs share the column, each followed by a gap of 3u, and none is taller than 22u. In
    // the first case (553 - 212.16) / 12 - 3.96 gives about 24.4, under the cap of 29.04; in the
    // second the share is also the smaller value.
    const float h = std::min((bottom - top) / 12 - 3 * u, 22 * u);
    ASSERT_EQ(b.tabs.size(), 12u);
    EXPECT_TRUE(BoxNear(b.tabs[0], Box{x + 12 * s, top, 125 * u, h}));
    EXPECT_TRUE(BoxNear(b.tabs[11], Box{x + 12 * s, top + 11 * (h + 3 * u), 125 * u, h}));
    EXPECT_LE(b.tabs[11].y + b.tabs[11].h, bottom + 1e-3f);
    const float contentTop = y + 40 * s + 26 * u;
    EXPECT_TRUE(BoxNear(b.content, Box{b.back.x, contentTop, right - b.back.x, bottom - contentTop}));
    EXPECT_NE(Text(U"Busca monstruos, objetos, mapas…"), nullptr);
  }
  // Closed: a fresh record, numbered one past the last.
  WikiButtons b;
  // The record starts with old contents so that the reset shows: the three tabs must go, while the
  // drawing number must carry on from 4 to 5.
  b.drawing = 4;
  b.tabs.resize(3);
  r6app::DrawWiki(hud, 0, shaders, 1280, 720, WikiView{}, b);
  EXPECT_TRUE(b.tabs.empty());
  EXPECT_EQ(b.drawing, 5u);
  EXPECT_EQ(b.columns, 6);
  EXPECT_EQ(b.sheetVisibleRows, 5);
}

TEST_F(WikiDraw, TrailAndSearchTextAreCutToFit) {
  WikiView v = Open();
  v.trail = {U"Inicio", std::u32string(200, U'x')};
  // 43 characters, or 44 with the "|" shown while typing. Fewer than 44 in the drawn run therefore
  // proves that the front was cut.
  v.searchText = std::u32string(40, U'a') + U"fin";
  v.searchTyping = true;
  const WikiButtons b = Draw(v);
  const float u = 1.32f;
  // The tab column lies left of the back button, so the test on x keeps a tab with the same title
  // from being taken for the trail item.
  const auto home = std::find_if(texts.begin(), texts.end(), [&b](const r6test::TextRun& t) {
    return t.text == U"Inicio" && t.x > b.back.x;
  });
  ASSERT_NE(home, texts.end());
  EXPECT_EQ(home->colour, 0x7CC8FFu) << "an item before the last";
  const auto last = std::find_if(texts.begin(), texts.end(), [](const r6test::TextRun& t) {
    return !t.text.empty() && t.text[0] == U'x';
  });
  ASSERT_NE(last, texts.end());
  EXPECT_EQ(last->colour, 0xFFE7B0u);
  EXPECT_LT(last->text.size(), 200u);
  // The last item must end 5u before the search field. At this size the field starts at 803.6, so
  // the limit is 797.
  EXPECT_LE(last->x + hud.Width(4, last->text), b.search.x - 5 * u + 1e-3f);
  const auto typed = std::find_if(texts.begin(), texts.end(), [](const r6test::TextRun& t) {
    return t.text.size() > 4 && t.text.substr(t.text.size() - 4) == U"fin|";
  });
  ASSERT_NE(typed, texts.end()) << "the end of the text stays in view";
  EXPECT_LT(typed->text.size(), 44u);
  EXPECT_LE(hud.Width(hud.clientFont, typed->text), b.search.w - 28 * u + 1e-3f);

  // One very wide character is still shown.
  v.searchText = U"W";
  v.searchTyping = false;
  // At this scale u is 0.066, so the field's text room of 170u - 28u is only about 9.4 pixels.
  // Typing is off, so the run is the bare letter without "|".
  hud.uiScale = 0.05f;
  Draw(v);
  EXPECT_NE(Text(U"W"), nullptr);
}

TEST_F(WikiDraw, TextPageLineSteps) {
  WikiView v = Open();
  v.page = 11;
  WikiView::Line plain, heading, blank, divider, banner;
  plain.text = U"uno";
  heading.text = U"Titulo";
  heading.heading = true;
  heading.colour = 0xFFC700;
  divider.image = "divider";
  banner.image = "rules";
  v.lines = {plain, heading, blank, divider, banner, plain};
  v.lineCount = 6;
  const WikiButtons b = Draw(v);
  const float s = 1, cx = b.content.x, cy = b.content.y, cw = b.content.w;
  // The content is 591.2 wide here, so inner is 563.2 and the banner is 555.2 wide. Its height
  // follows from the ratio 71 / 560, about 70.4.
  const float inner = cw - 28, picture = (inner - 8) * 71 / 560;
  EXPECT_EQ(b.linesShown, 6);
  const std::vector<r6test::Quad> dividers = r6test::QuadsWith(quads, "ui/hud/wiki/divider_long");
  ASSERT_EQ(dividers.size(), 1u);
  // The divider is the fourth line, so its top is the 10 of padding plus the plain line's 19, the
  // heading's 30 and the blank line's 9.
  const float dividerY = cy + 10 * s + (19 + 30 + 9) * s;
  EXPECT_TRUE(BoxNear(dividers[0].box,
                      Box{cx + (0.1f * inner + 10) * s, dividerY + 5 * s, 0.8f * inner * s, 1.5f * s}));
  // A line names its picture without the folder: "rules" is drawn from ui/hud/wiki/rules, while
  // "divider" above becomes divider_long.
  const std::vector<r6test::Quad> banners = r6test::QuadsWith(quads, "ui/hud/wiki/rules");
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_TRUE(BoxNear(banners[0].box, Box{cx + 14 * s, dividerY + 12 * s, (inner - 8) * s, picture * s}));
  // Text lines step 19, headings 30: the two "uno" lines stand 19 + 30 + 9 + 12 + P + 10 apart.
  std::vector<float> unos;
  for (const r6test::TextRun& t : texts) {
    if (t.text == U"uno") unos.push_back(t.baseline);
  }
  ASSERT_EQ(unos.size(), 2u);
  // With a picture about 70.4 high the distance is about 150.4. The tolerance leaves the baselines
  // roughly half a pixel.
  EXPECT_NEAR(unos[1] - unos[0], (19 + 30 + 9 + 12 + picture + 10) * s, 0.51f);
}

// A long page through update and drawing: the last screen stays full and
// the thumb keeps 8 % of its track.
TEST_F(WikiDraw, LongPageScrollsToItsLastScreen) {
  r6m::GameTables tables;
  std::string file;
  for (int i = 0; i < 400; ++i) file += "linea " + std::to_string(i) + "\n";
  tables.load = [&file](const std::string& path) {
    return path == "text/wiki/gamerules.txt" ? std::vector<uint8_t>(file.begin(), file.end())
                                             : std::vector<uint8_t>();
  };
  tables.gameStrings.looked = true;
  r6m::WindowContext c;
  c.tables = &tables;
  r6m::HudState h;
  r6app::WikiState s;
  s.view.open = true;
  s.view.page = 11;
  // Each update runs before its draw, so the line count it finds in s.buttons comes from the frame
  // before. Several rounds, each asking for a scroll far too large, let the two settle.
  for (int frame = 0; frame < 3; ++frame) {
    s.view.scroll = 100000;
    r6app::UpdateWiki(s, h.typing, c, {});
    r6app::DrawWiki(hud, 0, shaders, 1280, 720, s.view, s.buttons);
    EndFrame();
  }
  ASSERT_GT(s.buttons.linesShown, 5);
  // The file ends in a newline, yet the page counts 400 lines, so the last newline adds no empty
  // one.
  EXPECT_EQ(s.view.scroll, 400 - s.buttons.linesShown);
  EXPECT_FALSE(s.view.canScrollDown);
  // The loop did not keep its frames, so the settled state is drawn once more without an update,
  // which leaves the scroll unchanged.
  r6app::DrawWiki(hud, 0, shaders, 1280, 720, s.view, s.buttons);
  const r6gfx::rec::Frame& frame = EndFrame();
  quads = r6test::QuadsOf(frame, hud, shaders);
  const auto track = r6test::QuadsWith(quads, "ui/hud/wiki/scroll_mid");
  const auto top = r6test::QuadsWith(quads, "ui/hud/wiki/scrollbar_top");
  const auto bottom = r6test::QuadsWith(quads, "ui/hud/wiki/scrollbar_bottom");
  ASSERT_EQ(track.size(), 1u);
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(bottom.size(), 1u);
  // The thumb is made of separate pieces, so its height runs from the top piece's upper edge to
  // the bottom piece's lower edge.
  const float thumb = bottom[0].box.y + bottom[0].box.h - top[0].box.y;
  EXPECT_GE(thumb, 0.08f * track[0].box.h - 1e-3f);
  EXPECT_NEAR(bottom[0].box.y + bottom[0].box.h, track[0].box.y + track[0].box.h, 1e-3f)
      << "at the end the thumb reaches the track's end";
}

TEST_F(WikiDraw, SearchPageSectionsAndMaxScroll) {
  WikiView v = Open();
  v.searchShown = true;
  v.searchText = U"lo";
  // Nine cards stand for a total of 30, so a header that counted the cards would show 9. The
  // indexes start at 40 to tell a card's own index from its place in the list.
  for (int i = 0; i < 9; ++i) {
    WikiView::Card card;
    card.name = U"Lobo gris del bosque profundo y oscuro";
    card.index = 40 + i;
    card.boss = i == 0;
    v.foundMonsters.push_back(card);
  }
  v.monsterTotal = 30;
  for (int i = 0; i < 5; ++i) v.foundItems.push_back({"", U"Colmillo"});
  v.itemTotal = 5;
  v.foundPages = {U"Reglas"};
  WikiButtons b = Draw(v);
  EXPECT_NE(Text(U"Resultados"), nullptr);
  EXPECT_NE(Text(U"· 30"), nullptr) << "the header shows the total";
  EXPECT_EQ(b.foundItemBoxes.size(), 5u) << "one box per entry";
  EXPECT_EQ(b.foundPageBoxes.size(), 1u);
  // Monster boxes are recorded only for cards in view, so a box is matched to its monster through
  // the index list beside it, not by its place in foundMonsters.
  EXPECT_EQ(b.foundMonsterBoxes.size(), b.foundMonsterIndexes.size());
  ASSERT_FALSE(b.foundMonsterIndexes.empty());
  EXPECT_EQ(b.foundMonsterIndexes[0], 40);
  EXPECT_GT(b.searchMaxScroll, 0);
  // Scrolled past everything the largest scroll stays the same.
  v.scroll = 50;
  const int32_t most = b.searchMaxScroll;
  b = Draw(v);
  EXPECT_EQ(b.searchMaxScroll, most);
  EXPECT_TRUE(b.foundMonsterBoxes.empty()) << "cards out of the band record nothing";
  // Item boxes keep one slot per entry even out of view, where the slot holds an empty Box. The
  // position in this list therefore still names the item.
  ASSERT_EQ(b.foundItemBoxes.size(), 5u);
  EXPECT_TRUE(BoxNear(b.foundItemBoxes[0], Box{}));

  v.scroll = 0;
  // The results from before are still in the view, so the hint must come from the length of the
  // text alone.
  v.searchText = U"l";
  Draw(v);
  EXPECT_NE(Text(U"Escribe al menos 2 letras."), nullptr);
  // A new view drops the old results; two letters are enough to search, so the empty lists now
  // give the other message.
  v = Open();
  v.searchShown = true;
  v.searchText = U"zz";
  Draw(v);
  EXPECT_NE(Text(U"No se encontró nada."), nullptr);
}

TEST_F(WikiDraw, Widgets) {
  const r6m::DesignPen p{hud, 0, shaders};
  const float u = 1.32f;
  const int font = hud.clientFont;
  // Fitted text: a character and "…" when nothing fits.
  EXPECT_EQ(r6app::WikiFitted(hud, font, U"abc", 1000), U"abc");
  EXPECT_EQ(r6app::WikiFitted(hud, font, U"abcdef", 1), U"a\u2026");
  const float cell = hud.Width(font, U"a");
  // Room for four widths of "a" goes to three letters and the "…", which needs its share of the
  // width as well.
  EXPECT_EQ(r6app::WikiFitted(hud, font, U"abcdef", 4 * cell), U"abc\u2026");

  // A two-column list of three: the last row's right half stays empty.
  const r6app::WikiArea a = r6app::WikiAreaOf(1, 0, 0, 400, 300, 0);
  WikiView v;
  v.foundMaps = {U"uno", U"dos", U"tres"};
  std::vector<Box> boxes;
  float y = a.top;
  r6app::WikiTwoColumns(p, a, r6app::WikiCell::kMap, v, 3, boxes, y);
  ASSERT_EQ(boxes.size(), 3u);
  // Two cells and the 4u gap between them fill the area's width.
  const float c = (a.width - 4 * u) / 2;
  EXPECT_TRUE(BoxNear(boxes[2], Box{a.left, a.top + 25 * u, c, 22 * u}));
  EXPECT_TRUE(BoxNear(boxes[1], Box{a.left + c + 4 * u, a.top, c, 22 * u}));
  // Three entries take two rows of 25u (a 22u cell and a 3u gap), and 3u follows the list: 53u in
  // all. An empty list still moves y by that last 3u.
  EXPECT_FLOAT_EQ(y, a.top + 2 * 25 * u + 3 * u);
  y = 0;
  r6app::WikiTwoColumns(p, a, r6app::WikiCell::kMap, v, 0, boxes, y);
  EXPECT_FLOAT_EQ(y, 3 * u);
  EndFrame();

  // A boss card: large shows the badge and no medallion; small the gold medallion.
  WikiView::Card boss;
  boss.boss = true;
  boss.level = 75;
  r6app::WikiMonsterCard(p, boss, {10, 10, 120, 146}, true, u);
  // The card is drawn without DrawWiki, so the test flushes the text itself before the frame ends.
  hud.FlushText(0, shaders);
  const r6gfx::rec::Frame& large = EndFrame();
  quads = r6test::QuadsOf(large, hud, shaders);
  texts = r6test::TextsOf(large, hud, shaders, 0);
  EXPECT_NE(Text(U"JEFE"), nullptr);
  EXPECT_NE(Text(U"Nv 75"), nullptr);
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/wiki/icons/boss").empty());
  r6app::WikiMonsterCard(p, boss, {10, 10, 60, 73}, false, u);
  hud.FlushText(0, shaders);
  const r6gfx::rec::Frame& small = EndFrame();
  quads = r6test::QuadsOf(small, hud, shaders);
  texts = r6test::TextsOf(small, hud, shaders, 0);
  EXPECT_EQ(Text(U"JEFE"), nullptr);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/wiki/icons/boss").size(), 1u);

  // The dropdown: as wide as its label, its value and 29u.
  const Box d = r6app::WikiDropdown(p, U"Tipo:", U"Todos", false, 500, 200, 20, u);
  // The label and the value are measured in different fonts, 4 and 3. The 500 passed in is the
  // right edge, so the box grows to the left.
  EXPECT_NEAR(d.w, hud.Width(4, U"Tipo:") + hud.Width(3, U"Todos") + 29 * u, 1e-3f);
  EXPECT_NEAR(d.x + d.w, 500, 1e-3f);
  EXPECT_NEAR(d.h, 24 * u, 1e-3f);
  EndFrame();

  // A scroll bar whose list barely exceeds the space keeps 8 % of its track.
  const Box thumb = r6app::WikiScrollBar(p, 0, 0, 200, 1, 1000, 0, 0, u);
  // In proportion the thumb would be 200 * 1 / 1000 = 0.2 high; the floor of 0.08 * 200 = 16
  // applies instead.
  EXPECT_NEAR(thumb.h, 16, 1e-3f);
  // Ten of 20 in view gives half the track, 100. The 30 passed in does not push the thumb beyond
  // the track's end at 200.
  const Box end = r6app::WikiScrollBar(p, 0, 0, 200, 10, 20, 10, 30, u);
  EXPECT_NEAR(end.y + end.h, 200, 1e-3f);
  EXPECT_NEAR(end.h, 100, 1e-3f);
  EndFrame();
}

}  // namespace wiki_draw_test
