// The shared list window: its plain look for the three lists, the title
// window's kit look, the title texts and the title list's rows, and presses
// by list (the music choice, the country search and choice with the file
// read back by Python, the title buttons).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/typing.h"
#include "app/screens/music_list.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/kit/text_codec.h"
#include "world/name_tags.h"

namespace {

using r6m::Box;
using r6m::MusicListButtons;
using r6m::MusicListView;

// Draws the list window through a recording renderer and checks what came out: box positions,
// textured quads, text runs, and the effect of a press on the view, the settings, the requests and
// the lines sent. A test adds its pictures, calls Create, builds a view with Rows and hands it to
// Draw, which replaces the shared frame, quads and texts that the other helpers read. So those
// members describe the latest Draw and nothing before it. The title file parser and the title list
// builder are tested apart, without drawing.
class MusicList : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    files["ui/flags/countries.png"] = r6test::SolidPng(16, 16);
    // Tests pick quads and draws by position, such as flags[i] or atlas[2], so the view has to
    // keep them in the order they were submitted.
    r6gfx::setViewMode(2, r6gfx::ViewMode::Sequential);
  }
  void KitArt() {
    r6test::AddKitArt(files);
    for (const char* name :
         {"ui/hud/char_quest_row", "ui/hud/char_quest_row_selected", "ui/hud/char_section_header",
          "ui/hud/win_square", "ui/titles/atlas", "ui/titles/stage", "ui/titles/banner_gold",
          "ui/titles/banner_red", "ui/titles/banner_blue", "ui/titles/emblem_3005",
          "ui/titles/state_locked", "ui/titles/state_infinite", "ui/titles/state_hourglass"}) {
      // These pictures are 8 by 8 and solid, so the texture coordinates expected by the preview
      // tests come from nominal sheet sizes such as 512 by 256, not from the pixels here.
      files[std::string(name) + ".png"] = r6test::SolidPng(8, 8);
    }
  }
  MusicListButtons Draw(const MusicListView& v, float w = 1280, float h = 720, double t = 0) {
    MusicListButtons b;
    // A box that starts non-zero lets the closed-window case tell a cleared box from one that was
    // never touched.
    b.accept = {1, 1, 1, 1};  // cleared first
    r6m::DrawMusicList(hud, 2, shaders, w, h, v, b, t);
    frame = &r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(*frame, hud, shaders);
    texts = r6test::TextsOf(*frame, hud, shaders, 2);
    return b;
  }
  const r6test::TextRun* Shown(const std::u32string& text) const {
    return r6test::FindText(texts, text);
  }
  // The boxes of the filled shapes of the frame, one per shape of `each`
  // vertices (a rounded fill's fan).
  std::vector<Box> ShapeBoxes(uint32_t each) const {
    // Takes the bounding box of each run of `each` vertices, over every shapes draw of the frame
    // and not just the one the caller measured. A draw of 2n vertices read with `each` = n gives
    // two boxes; a remainder shorter than `each` is ignored. `each` must not be zero, or `start`
    // would never advance.
    std::vector<Box> boxes;
    for (const r6gfx::rec::Draw& d : frame->draws) {
      if (d.program.idx != shaders.shapesProgram.idx) continue;
      for (uint32_t start = 0; start + each <= d.numVertices; start += each) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t i = start; i < start + each; ++i) {
          const float x = d.attribute(i, r6gfx::Attrib::Position, 0);
          const float y = d.attribute(i, r6gfx::Attrib::Position, 1);
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        boxes.push_back({x0, y0, x1 - x0, y1 - y0});
      }
    }
    return boxes;
  }
  // Row ids equal the row index here; a test that cares about ids, such as the country flags,
  // overwrites them. Title, styles and ownership stay at their defaults.
  static MusicListView Rows(int n, bool countries = false, bool titles = false) {
    MusicListView v;
    v.open = true;
    v.countries = countries;
    v.titles = titles;
    for (int i = 0; i < n; ++i) {
      v.rows.push_back(U"Row" + r6m::DecimalText(i));
      v.rowIds.push_back(i);
    }
    return v;
  }

  const r6gfx::rec::Frame* frame = nullptr;
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(MusicList, PlainLookPlacesTheWindowByListAndScreen) {
  Create(720);
  const float u = hud.uiScale;
  const struct {
    bool countries, titles;
    float w, height;
  } cases[] = {{false, false, 170, 720}, {true, false, 240, 720}, {false, true, 300, 720},
               {false, false, 170, 300}};  // shorter than 450u: at the top
  // The window hugs the right edge and its top lies 450 units above the bottom, but never above
  // the screen. The scale stays the one Create(720) set even when Draw gets a height of 300: with
  // u = 1 that would be 300 - 450 = -150, which becomes 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const MusicListButtons b = Draw(Rows(3, c.countries, c.titles), 1280, c.height);
    EXPECT_TRUE(r6test::BoxNear(b.panel, Box{1280 - c.w * u, std::max(c.height - 450 * u, 0.0f),
                                             c.w * u, 300 * u}));
    // A row leaves 45 units of the window's width free, 15 of them on the left: the 170 wide music
    // list has rows of 125.
    EXPECT_TRUE(r6test::BoxNear(b.rowBoxes[2], Box{b.panel.x + 15 * u, b.panel.y + 90 * u,
                                                   (c.w - 45) * u, 16 * u}));
    EXPECT_EQ(b.rowBoxes[3].w, 0) << "no fourth row";
    EXPECT_GT(b.close.w, 0);
    EXPECT_EQ(b.panel.y, std::max(c.height - 450 * u, 0.0f));
  }
  // Reads the texts of the last case, a music list. Rows gives it no title, so the window falls
  // back to this one.
  EXPECT_NE(Shown(hud.Say("MUSICLIST_TITLE")), nullptr) << "an empty title";
  const MusicListButtons none = Draw(MusicListView{});
  EXPECT_EQ(none.accept.w, 0) << "closed: every box cleared";
  EXPECT_TRUE(quads.empty());
}

TEST_F(MusicList, ButtonLabelsByList) {
  // The kit's widgets (the title list still plain: no row picture).
  r6test::AddKitArt(files);
  Create(720);
  const struct {
    bool countries, titles;
    std::vector<std::u32string> labels;
  } cases[] = {{false, false, {hud.Say("OK"), hud.Say("CANCEL"), hud.Say("MARKLIST_REFRESH")}},
               {true, false, {hud.Say("OK"), hud.Say("CANCEL"), U"Buscar"}},
               {false, true, {U"Equipar", U"Quitar", U"Cerrar"}}};
  for (const auto& c : cases) {
    const MusicListButtons b = Draw(Rows(1, c.countries, c.titles));
    // "OK" and "CANCEL" sit 45 units apart on 61-unit buttons: their runs may join.
    for (const std::u32string& label : c.labels) {
      bool found = false;
      for (const r6test::TextRun& t : texts) found |= t.text.find(label) != std::u32string::npos;
      EXPECT_TRUE(found) << r6m::EncodeUtf8(label);
    }
    EXPECT_GT(b.accept.w, 0);
    EXPECT_GT(b.dismiss.w, 0);
    // The extra button means something else in each list: CountrySearchAndChoice presses it to
    // open the search, and TitleWindowTextsAndButtons pairs it with taking the title off.
    EXPECT_GT(b.extra.w, 0);
  }
}

TEST_F(MusicList, CountryFlagsHighlightAndTextShift) {
  Create(720);
  const float u = hud.uiScale;
  MusicListView v = Rows(4, true);
  // A row id is a cell counted from 1 on a 16 by 16 sheet, with 0 for no flag. Id 17 is index 16,
  // so column 0 of row 1; id 256 is index 255, so column 15 of row 15.
  v.rowIds = {0, 1, 17, 256};
  // The overlong name sits in the selected row, so the width checks below also show that text does
  // not stretch the row box or its highlight: both stay at 240 - 45 = 195 units.
  v.rows[3] = std::u32string(80, U'W');  // longer than the row
  v.selected = 3;
  const MusicListButtons b = Draw(v);
  const std::vector<r6test::Quad> flags = r6test::QuadsWith(quads, "ui/flags/countries");
  ASSERT_EQ(flags.size(), 3u) << "cell 0 draws no flag";
  const struct {
    float uv[4];
  } cells[] = {{{0, 0, 1.0f / 16, 1.0f / 16}},                 // cell 1
               {{0, 1.0f / 16, 1.0f / 16, 2.0f / 16}},         // cell 17: row 1
               {{15.0f / 16, 15.0f / 16, 1, 1}}};              // cell 256: the last
  // Row 0 has no flag, so flag i belongs to row i + 1.
  for (size_t i = 0; i < 3; ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(flags[i].uv[k], cells[i].uv[k], 1e-5) << i << k;
    EXPECT_TRUE(r6test::BoxNear(flags[i].box, Box{b.rowBoxes[i + 1].x + 2 * u,
                                                  b.rowBoxes[i + 1].y + 2 * u, 16 * u, 12 * u}));
  }
  // Every row's text keeps the flag space, with a flag or without one.
  const r6test::TextRun* first = Shown(U"Row0");
  ASSERT_NE(first, nullptr);
  // Row 0 has id 0, yet its text starts at 22 units: the flag's offset of 2, its width of 16 and a
  // gap of 4.
  EXPECT_NEAR(first->x, b.rowBoxes[0].x + 22 * u, 2);
  // The highlight stops at w - 45 while the row box spans it too.
  bool found = false;
  for (const r6gfx::rec::Draw& d : frame->draws) {
    if (d.program.idx != shaders.shapesProgram.idx) continue;
    // Passing the draw's whole vertex count reads it as a single shape. The loop stops at the
    // first shapes draw, which is expected to be the highlight.
    const std::vector<Box> one = ShapeBoxes(d.numVertices);
    ASSERT_FALSE(one.empty());
    EXPECT_NEAR(one[0].w, 195 * u, 1);
    EXPECT_NEAR(one[0].y, b.rowBoxes[3].y, 1);
    found = true;
    break;
  }
  EXPECT_TRUE(found) << "the selection's highlight";
  EXPECT_NEAR(b.rowBoxes[3].w, 195 * u, 0.01);
}

TEST_F(MusicList, TitleWindowThumbByScroll) {
  // KitArt includes the row picture; without it the title list keeps its plain look, as in
  // ButtonLabelsByList.
  KitArt();
  Create(720);
  const float e = r6m::KitUnit(720);
  MusicListView v = Rows(20, false, true);
  v.visibleRows = 6;
  // With 6 of 20 rows visible the thumb is 132 * 6 / 20 = 39.6 units high. Scroll 14 is the last
  // position, 20 - 6, where the thumb's top lies 132 - 39.6 = 92.4 units below the track's.
  const float track = 34 * 6 - 72;  // 132
  for (int scroll : {0, 14}) {
    SCOPED_TRACE(scroll);
    v.scroll = scroll;
    const MusicListButtons b = Draw(v);
    std::vector<Box> shapes;
    for (const r6gfx::rec::Draw& d : frame->draws) {
      // Halving the vertex count splits the batch into track and thumb. Since ShapeBoxes walks the
      // whole frame, the count of two below also fails if another shapes draw adds a box of that
      // size.
      if (d.program.idx == shaders.shapesProgram.idx) shapes = ShapeBoxes(d.numVertices / 2);
    }
    ASSERT_EQ(shapes.size(), 2u) << "track and thumb in one batch";
    EXPECT_NEAR(shapes[0].h, track * e, 0.5);
    EXPECT_NEAR(shapes[1].h, track * 6 / 20 * e, 0.5);
    const float top = shapes[0].y + (scroll == 14 ? (track - track * 6 / 20) * e : 0);
    EXPECT_NEAR(shapes[1].y, top, 0.5);
    EXPECT_TRUE(r6test::BoxNear(b.scrollDown, Box{b.panel.x + 224 * e, b.panel.y + 248 * e,
                                                  28 * e, 28 * e}));
    EXPECT_EQ(b.rowBoxes[6].w, 0) << "six rows of capacity";
    // The kit look has no box for dismiss, unlike the plain title list.
    EXPECT_EQ(b.dismiss.w, 0);
  }
}

TEST_F(MusicList, TitlePreviewByStyle) {
  KitArt();
  Create(720);
  // Styles 1000 to 1005 draw a plate of three atlas pieces, and in the rows here 1000 and 1002 add
  // a banner. The 2000s draw one icon, and 3005 an emblem. KitArt adds no emblem picture for 3010,
  // so like style 0 it shows just the framed name.
  const struct {
    int32_t style;
    size_t atlasPieces, banners, emblems;
    float iconSide;  // atlas pixels of the icon, 0 none
    bool framed;     // the name in « »
  } cases[] = {
      {1000, 3, 1, 0, 0, false}, {1002, 3, 1, 0, 0, false}, {1003, 3, 0, 0, 0, false},
      {1005, 3, 0, 0, 0, false}, {2000, 1, 0, 0, 76, false}, {2003, 1, 0, 0, 64, false},
      {3005, 0, 0, 1, 0, true},  {3010, 0, 0, 0, 0, true},   {0, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    MusicListView v = Rows(1, false, true);
    v.rows[0] = U"Name";
    v.styles = {c.style};
    v.selected = 0;
    Draw(v, 1280, 720, 1.0);
    const std::vector<r6test::Quad> atlas = r6test::QuadsWith(quads, "ui/titles/atlas");
    EXPECT_EQ(atlas.size(), c.atlasPieces);
    size_t banners = 0;
    // Counting over all the banner sheets makes the expected 1 also rule out a second banner of
    // another colour.
    for (const char* sheet : r6m::kBanners) banners += r6test::QuadsWith(quads, sheet).size();
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/titles/emblem_3005").size(), c.emblems);
    if (c.atlasPieces == 3) {
      // Styles 1003 to 1005 reuse the plate rows of 1000 to 1002: both 1002 and 1005 give q = 2,
      // so the row starts at 96 / 256 = 0.375. The middle piece is the third one drawn, hence
      // atlas[2].
      const float q = float(c.style <= 1002 ? c.style - 1000 : c.style - 1003);
      EXPECT_NEAR(atlas[0].uv[1], 48 * q / 256, 1e-5) << "the plate's row";
      EXPECT_NEAR(atlas[2].uv[0], 43.0f / 512, 1e-5) << "the middle piece";
    }
    if (c.iconSide > 0) {
      EXPECT_NEAR(atlas[0].uv[2] - atlas[0].uv[0], c.iconSide / 512, 1e-5);
      // kAt holds the icons' left edges in atlas pixels, indexed by the style less 2000.
      EXPECT_NEAR(atlas[0].uv[0], float(r6m::kAt[size_t(c.style - 2000)]) / 512, 1e-5);
    }
    EXPECT_EQ(Shown(U"\u00AB Name \u00BB") != nullptr, c.framed);
  }
}

TEST_F(MusicList, BannerFrameFollowsTheClock) {
  KitArt();
  Create(720);
  MusicListView v = Rows(1, false, true);
  v.styles = {1001};
  v.selected = 0;
  // t: 15 frames a second, 24 frames, the last held to the end of 36.
  const struct {
    double t;
    int frame;
  } cases[] = {{0, 0}, {0.4, 6}, {1.5, 22}, {1.6, 23}, {2.3, 23}, {2.4, 0}, {2.4 + 7 / 15.0 + 0.01, 7}};
  for (const auto& c : cases) {
    Draw(v, 1280, 720, c.t);
    const std::vector<r6test::Quad> banner = r6test::QuadsWith(quads, "ui/titles/banner_red");
    ASSERT_EQ(banner.size(), 1u) << c.t;
    // The sheet holds six frames across and four down, each 208 by 128: frame 7 is column 1 of row
    // 1, at 208 / 1248 and 128 / 512.
    EXPECT_NEAR(banner[0].uv[0], float(c.frame % 6) * 208 / 1248, 1e-5) << c.t;
    EXPECT_NEAR(banner[0].uv[1], float(c.frame / 6) * 128 / 512, 1e-5) << c.t;
  }
}

TEST_F(MusicList, TitleWindowTextsAndButtons) {
  KitArt();
  Create(720);
  MusicListView v = Rows(2, false, true);
  v.ownership = {1, 0};
  v.descriptions = {U"one two three four five six seven eight nine ten eleven twelve thirteen "
                    U"fourteen fifteen sixteen seventeen eighteen nineteen twenty twentyone "
                    U"twentytwo twentythree twentyfour twentyfive twentysix",
                    U""};
  // The lines are looked up by their exact text, so this width has to break the description where
  // the window does.
  const std::vector<std::u32string> lines =
      r6m::TitleDescriptionLines(hud, v.descriptions[0], 236 * r6m::KitUnit(720));
  ASSERT_GT(lines.size(), 4u) << "the case needs more than four lines";
  // Equip is at full strength only with an owned title selected. Remove follows the equipped name
  // and not the selection: in the last case it is lit although the selected Row1 is not owned.
  const struct {
    int selected;
    std::u32string equipped;
    float equipAlpha, removeAlpha;
    const char32_t* header;
  } cases[] = {{-1, U"", 0.5f, 0.5f, U"Elige un título"},
               {0, U"", 1, 0.5f, U"Row0"},
               {1, U"Row0", 0.5f, 1, U"Row1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    v.selected = c.selected;
    v.equipped = c.equipped;
    const MusicListButtons b = Draw(v);
    EXPECT_NE(Shown(c.header), nullptr);
    EXPECT_NE(Shown(c.equipped.empty() ? U"\u2014" : c.equipped), nullptr);
    for (const auto& [box, alpha] : {std::pair{b.accept, c.equipAlpha}, std::pair{b.extra, c.removeAlpha}}) {
      bool seen = false;
      for (const r6test::Quad& q : r6test::QuadsWith(quads, "ui/hud/win_square")) {
        // A button's background may consist of several quads, so every one lying inside the box,
        // within half a pixel, must have the expected alpha.
        if (q.box.x >= box.x - 0.5f && q.box.x + q.box.w <= box.x + box.w + 0.5f &&
            q.box.y >= box.y - 0.5f && q.box.y + q.box.h <= box.y + box.h + 0.5f) {
          EXPECT_NEAR(q.alpha, alpha, 1e-5);
          seen = true;
        }
      }
      // Without this the loop would pass when no background was drawn at all.
      EXPECT_TRUE(seen);
    }
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/titles/stage").size(), 1u);
    if (c.selected < 0) {
      EXPECT_TRUE(r6test::QuadsWith(quads, "ui/titles/atlas").empty());
    }
    // Four description lines at most, only for the first title.
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Shown(lines[i]) != nullptr, c.selected == 0 && i < 4) << i;
    }
  }
}

TEST(TitleTexts, FileRowsAndTheNameTags) {
  // Columns are id, style, name and an optional description. Dropped are the comment, the blank
  // line, a style that is no number, a row without a name, and the ten-digit id, though that
  // number would still fit in 32 bits. Ids 1, 2 and 5 remain, and what follows the description in
  // row 5 is ignored.
  const r6m::TitleTexts t = r6m::ParseTitleTexts(
      "# comment\n"
      "1\t1000\tDragón\tSlays dragons\r\n"
      "2\t2001\tSage\n"
      "3\tx\tBad style\n"
      "4\t3005\n"
      "1234567890\t1\tToo long\n"
      "5\t1001\tRed\tfirst\textra\n"
      "2\t1004\tSage again\n"
      "\n");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t.at(1).name, U"Dragón");
  EXPECT_EQ(t.at(1).description, U"Slays dragons") << "CR dropped";
  EXPECT_EQ(t.at(2).style, 1004) << "a later row wins";
  EXPECT_EQ(t.at(5).description, U"first");
  r6m::NameTags tags;
  r6m::ShowTitleTexts(t, tags);
  // The tag's colour depends on the style: id 2 carries the one for 1004, from the row that won,
  // and id 1 the one for 1000.
  EXPECT_EQ(tags.titleTexts.at(2), (std::pair<std::u32string, uint32_t>{U"Sage again", 0xFF7A6A}));
  EXPECT_EQ(tags.titleTexts.at(1).second, 0xFFD140u);
  EXPECT_EQ(tags.titleStyles.at(5), 1001);
}

TEST(TitleList, OwnedFirstWithMarksAndTheKeptSelection) {
  const r6m::TitleTexts texts = {{1, {1000, U"A", U"a"}},
                                 {2, {2001, U"B", U"b"}},
                                 {3, {0, U"C", U""}},
                                 {4, {3005, U"D", U""}}};
  const int64_t now = 1'000'000;
  MusicListView v;
  // Owned titles come as an id and an end time, where 0 means no end; then follow the equipped id
  // and the current time. Title 4 ends in two days and five seconds, and the started day counts in
  // full, so it shows 3 d.
  r6m::FillTitleList(v, texts, {{3, 0}, {4, int32_t(now + 2 * 86400 + 5)}, {9, 0}}, 3, now);
  EXPECT_TRUE(v.open && v.titles);
  EXPECT_EQ(v.visibleRows, 6);
  EXPECT_EQ(v.title, U"Títulos");
  EXPECT_EQ(v.rowIds, (std::vector<int32_t>{3, 4, 1, 2})) << "owned first; 9 has no text";
  // Gold marks the equipped title, the light tone another owned one, the dull tone those not
  // owned.
  EXPECT_EQ(v.rowColours, (std::vector<int32_t>{0xFFD040, 0xFFF1D6, 0x8A7A66, 0x8A7A66}));
  // 1 is owned without an end, 2 owned until a date, 0 not owned.
  EXPECT_EQ(v.ownership, (std::vector<int32_t>{1, 2, 0, 0}));
  EXPECT_EQ(v.remaining, (std::vector<std::u32string>{U"", U"3 d", U"", U""}));
  EXPECT_EQ(v.styles, (std::vector<int32_t>{0, 3005, 1000, 2001}));
  EXPECT_EQ(v.equipped, U"C");
  EXPECT_EQ(v.selected, 0) << "the equipped title";
  // The previous choice stays across a refill; an end already past shows 1 d.
  v.selected = 3;
  r6m::FillTitleList(v, texts, {{2, int32_t(now - 10)}}, 0, now);
  EXPECT_EQ(v.rowIds[size_t(v.selected)], 2);
  EXPECT_EQ(v.remaining[0], U"1 d");
  EXPECT_EQ(v.equipped, U"");
  MusicListView fresh;
  r6m::FillTitleList(fresh, texts, {}, 0, now);
  EXPECT_EQ(fresh.selected, 0) << "else the first row";
  MusicListView empty;
  r6m::FillTitleList(empty, {}, {}, 0, now);
  EXPECT_EQ(empty.selected, -1);
}

// Presses by list, through the window's own boxes.
class MusicListPress : public MusicList {
 protected:
  // The box is passed by reference because PressMusicList recognises it by address, not by its
  // coordinates. It has to be a member of the same `b`.
  bool Press(MusicListView& v, const MusicListButtons& b, const Box& box) {
    return r6m::PressMusicList(v, b, Context(), r6m::Typing(hudState), box, {&screens.settingsDirty});
  }
  r6m::HudState hudState;
  r6m::Screens screens;
};

TEST_F(MusicListPress, RowsSelectAndTheSquaresScroll) {
  Create(720);
  MusicListView v = Rows(25);
  v.scroll = 14;
  const MusicListButtons b = Draw(v);
  EXPECT_TRUE(Press(v, b, b.rowBoxes[2]));
  // The third visible row at scroll 14 is row 14 + 2 = 16.
  EXPECT_EQ(v.selected, 16);
  EXPECT_TRUE(Press(v, b, b.scrollDown));
  EXPECT_EQ(v.scroll, 15);
  EXPECT_TRUE(Press(v, b, b.scrollDown));
  EXPECT_EQ(v.scroll, 15) << "25 rows, 10 shown";
  EXPECT_TRUE(Press(v, b, b.scrollUp));
  EXPECT_EQ(v.scroll, 14);
  const Box other = b.rowBoxes[2];
  EXPECT_FALSE(Press(v, b, other)) << "a copy is not the window's box";
  EXPECT_TRUE(Press(v, b, b.close));
  EXPECT_FALSE(v.open);
}

TEST_F(MusicListPress, MusicChoiceKeepsTheServerTrack) {
  Create(720);
  struct Bgm : r6test::AppPlatform {
    std::vector<std::string> ListPacked(const std::string& folder) override {
      // The extension is matched in either case, while a bare "mp3" and other files are left out.
      // What remains is sorted, after a first row for the default theme.
      return folder == "bgm" ? std::vector<std::string>{"b.MP3", "a.mp3", "notes.txt", "mp3"}
                             : std::vector<std::string>{};
    }
  } bgm;
  r6m::MusicMemory memory;
  snapshot.music = "town.mp3";
  r6m::WindowContext c = Context();
  c.platform = &bgm;
  c.musicMemory = &memory;
  MusicListView v;
  r6m::OpenMusicList(v, c);
  ASSERT_EQ(v.rows.size(), 3u);
  EXPECT_EQ(v.rows[0], hud.Say("MUSIC_SARNU2_DEFAULT_THEMA"));
  EXPECT_EQ(v.rows[1], U"a.mp3");
  EXPECT_EQ(v.rows[2], U"b.MP3");
  // Row 0 stores a fixed file name instead of its label. Both choices must leave the server's own
  // track in the memory, so the second does not overwrite it with the first.
  for (const auto& [row, file] : {std::pair{2, "b.MP3"}, std::pair{0, "r6bg.mp3"}}) {
    v.open = true;
    const MusicListButtons b = Draw(v);
    v.selected = row;
    screens.settingsDirty = false;
    // Calls the function directly because the fixture's Press builds a fresh context, without this
    // platform and music memory.
    EXPECT_TRUE(r6m::PressMusicList(v, b, c, r6m::Typing(hudState), b.accept,
                                    {&screens.settingsDirty}));
    EXPECT_EQ(settings.field_music, file);
    EXPECT_EQ(memory.keptServerTrack, "town.mp3");
    EXPECT_TRUE(screens.settingsDirty);
    EXPECT_FALSE(v.open);
  }
}

TEST_F(MusicListPress, CountrySearchAndChoice) {
  Create(720);
  MusicListView v = Rows(3, true);
  v.rowIds = {0, 31, 45};
  MusicListButtons b = Draw(v);
  EXPECT_TRUE(Press(v, b, b.extra));
  EXPECT_TRUE(hudState.textInput.view.open);
  EXPECT_EQ(hudState.textInput.view.title, U"Buscar país");
  // The text is set directly instead of typed key by key; AcceptPassword then submits the open
  // input line, which here makes a country search request.
  hudState.typing.text = U"Espa\u00F1a";
  r6m::AcceptPassword(r6m::Typing(hudState), Context());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, r6m::kRequestSearchCountries);
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(requests[0].argument, "Espa\xF1" "a") << "code page 1252";

  for (bool inGame : {false, true}) {
    snapshot.inGame = inGame;
    v.open = true;
    v.selected = 2;
    b = Draw(v);
    // Drops the lines sent so far, so that the check after the press sees only its own.
    Sent();
    EXPECT_TRUE(Press(v, b, b.accept));
    EXPECT_EQ(settings.options.country, 45);
    EXPECT_FALSE(v.open);
    // The choice is stored in both states, but the server is told only while in the game.
    EXPECT_EQ(Sent(), inGame ? std::vector<std::string>{"/r6country 45"} : std::vector<std::string>{});
  }
  ASSERT_TRUE(screens.settingsDirty);
  r6m::SaveSettings(screens, Context());
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../features/progression/settings_reader.py",
      {settingsPath, "country"});
  ASSERT_EQ(py.exitCode, 0);
  // The space after 45 is part of the comparison, so 450 would not pass; the rest of the output is
  // left open.
  EXPECT_EQ(py.out.substr(0, 11), "country 45 ");
}

TEST_F(MusicListPress, TitleButtonsSendNothing) {
  Create(720);
  MusicListView v = Rows(2, false, true);
  // Both titles are owned and one is selected, so the silence below is not due to a missing title
  // or choice.
  v.ownership = {1, 1};
  v.selected = 0;
  const MusicListButtons b = Draw(v);
  Sent();
  // Pointers keep the addresses of the window's own boxes, which a copy would lose.
  for (const Box* box : {&b.accept, &b.extra}) {
    EXPECT_TRUE(Press(v, b, *box));
    EXPECT_TRUE(v.open);
  }
  EXPECT_TRUE(Sent().empty());
  // The box exists because this test adds no kit pictures and so gets the plain look.
  EXPECT_TRUE(Press(v, b, b.dismiss));
  EXPECT_FALSE(v.open);
}

}  // namespace
