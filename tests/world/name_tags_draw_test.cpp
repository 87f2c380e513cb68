// NameTags::Draw on the recording renderer: placement, the lines of a tag,
// titles, guild lines, ground labels, floating texts, speech and chat, and
// the batches. Texts are checked as the glyph corners a copy of the font
// makes of the expected runs; pictures as their quads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/world/name_tags_test_support.h"
#include "ui/kit/translation.h"
#include "world/wrap_said.h"

namespace {

using r6test::TextRun;
namespace rec = r6gfx::rec;

// std::round takes halves away from zero: 17.5 becomes 18. The expected quads are snapped to whole
// pixels with it.
float Round(float v) { return std::round(v); }

// Fixed advance of 10 pixels a character: widths without a face.
struct FakeFont {
  float Width(const std::u32string& text) const { return 10.0f * float(text.size()); }
};

// A test fills the lists of things to show, draws one frame and compares what was recorded with
// runs and quads worked out from u, cap and the font's own widths. The expectations use no glyph
// width of their own, so a change of the font's metrics moves both sides together.
class TagDraw : public r6test::NameTagsFixture {
 protected:
  void SetUp() override {
    NameTagsFixture::SetUp();
    if (!running_) return;
    // The pictures have to be in place before Create. Their size hardly matters, since the tests
    // check texture coordinates as fractions: the 22 pixels here make 11 flags of 2 pixels, and
    // flag n starts at (n - 1) / 11.
    files["ui/flags/atlas.png"] = r6test::SolidPicture(22, 2, {255, 0, 0, 255});
    files["ui/flags/countries.png"] = r6test::SolidPicture(16, 16, {0, 255, 0, 255});
    files["ui/titles/atlas.png"] = r6test::SolidPicture(8, 4, {0, 0, 255, 255});
    files["ui/titles/banner_red.png"] = r6test::SolidPicture(6, 4, {255, 0, 255, 255});
    files["ui/hud/empire_flag_yellow.png"] = r6test::SolidPicture(3, 5, {255, 255, 0, 255});
    // Set before Create, so that the value a subclass chose already holds when the font size is
    // decided.
    r6m::gDesktopPoint = desktop;
    Create(804);  // 24 pixels: u = 2
    // The unit of the tag layout: 24 / 12 = 2. Gaps and icon sizes below are multiples of it.
    u = tags.font.pixels / 12;
    cap = tags.font.capHeight;
    // A fixed time holds the animated banner at one known frame.
    tags.clock = [] { return 100.3; };
  }

  // Anchor (x, y, z) for a screen point with clip w, under Matrix().
  r6m::NameTag At(const r6net::Entity& e, float sx, float sy, float w) const {
    // The reverse of Matrix(). Screen y grows downwards and clip y upwards, hence the minus. With
    // a width of 800, sx = 200 and w = 20 give x = (0.25 - 0.5) * 2 * 20 = -10, and -10 / 20 is
    // half way from the centre to the left edge. wOffset is taken off z because the matrix adds it
    // again.
    return {&e, (sx / width - 0.5f) * 2 * w, -(sy / height - 0.5f) * 2 * w, w - wOffset};
  }
  // clip = (x, y, 0, z + wOffset): the screen is x / w and y / w.
  void Matrix() {
    // DrawTags rebuilds the matrix on each call, so a test sets wOffset before it. The offset
    // changes clip w without moving the anchor, which lets a test shrink things without taking
    // them out of reach.
    std::fill(viewProj, viewProj + 16, 0.0f);
    viewProj[0] = 1;
    viewProj[5] = 1;
    viewProj[11] = 1;
    viewProj[15] = wOffset;
  }
  const rec::Frame& DrawTags(std::vector<r6m::NameTag> list, int ownEmpire = 0) {
    Matrix();
    tags.Draw(1, shaders, viewProj, width, height, list, ownEmpire, guildNames, floaters, labels,
              said, chat);
    // The recorder hands out a frame once it has ended, so this comes before lastFrame(). The
    // frame belongs to the recorder; the tests are done with it before they draw the next one.
    r6gfx::frame();
    return *rec::lastFrame();
  }
  // The frame's draws with this program name.
  static std::vector<const rec::Draw*> With(const rec::Frame& f, const std::string& program) {
    std::vector<const rec::Draw*> out;
    for (const rec::Draw* d : f.drawsIn(1)) {
      if (rec::programName(d->program) == program) out.push_back(d);
    }
    return out;
  }
  static std::vector<const rec::Draw*> Texts(const rec::Frame& f) {
    return With(f, "vs_text + fs_text");
  }
  // The quads drawn with a texture: four floats (left, top, right, bottom)
  // and four of texture coordinates each.
  static std::vector<std::array<float, 8>> Quads(const rec::Frame& f, r6gfx::TextureHandle t) {
    std::vector<std::array<float, 8>> out;
    for (const rec::Draw* d : With(f, "vs_ui + fs_ui")) {
      if (d->texture(0)->texture != t) continue;
      // A quad is two triangles, six vertices. Vertex 0 is the left top corner and vertex 2 the
      // right bottom one, so these two describe the whole rectangle. Quads of several draws with
      // the same texture end up in one list.
      for (uint32_t k = 0; k + 5 < d->numVertices; k += 6) {
        auto a = [&](uint32_t v, r6gfx::Attrib at, uint8_t c) { return d->attribute(k + v, at, c); };
        out.push_back({a(0, r6gfx::Attrib::Position, 0), a(0, r6gfx::Attrib::Position, 1),
                       a(2, r6gfx::Attrib::Position, 0), a(2, r6gfx::Attrib::Position, 1),
                       a(0, r6gfx::Attrib::TexCoord0, 0), a(0, r6gfx::Attrib::TexCoord0, 1),
                       a(2, r6gfx::Attrib::TexCoord0, 0), a(2, r6gfx::Attrib::TexCoord0, 1)});
      }
    }
    return out;
  }
  float W(const std::u32string& text) { return tags.font.Width(text); }
  void ExpectTexts(const rec::Frame& f, const std::vector<TextRun>& runs) {
    const auto texts = Texts(f);
    // All text of a frame in one font has to be one draw. A failure here leaves only this helper,
    // and the test goes on.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(DrawnGlyphs(*texts[0]), Glyphs(runs));
  }

  // Alignment 500 has no rank word and nothing else is set, so the tag is the name alone. Players
  // shown together need different vids, as Anchor() looks them up by vid.
  r6net::Entity Player(const std::string& name) const {
    r6net::Entity e;
    e.vid = 500;
    e.type = 6;
    e.name = name;
    e.alignment = 500;
    return e;
  }

  float desktop = 0;  // the desktop point while the test runs
  float u = 0, cap = 0, wOffset = 0;
  float viewProj[16] = {};
  std::map<uint32_t, std::string> guildNames;
  std::vector<r6m::Floater> floaters;
  std::vector<r6m::ItemLabel> labels;
  std::vector<r6m::ChatText> said, chat;
};

TEST_F(TagDraw, PlacementWithinReachAndOnScreen) {
  const r6net::Entity a = Player("a"), b = Player("b");
  r6net::Entity c = Player("c"), d = Player("d"), e = Player("e");
  c.vid = 3;
  d.vid = 4;
  e.vid = 5;
  r6net::Entity far = b;
  far.vid = 2;
  // Without an offset w equals z, so x = -150 at 100 is -1.5 in clip space and (-1.5 + 1) / 2 *
  // 800 = -200 on the screen. That is outside the picture but still kept, while 1.26 widths is too
  // far out. The last w of 0.5 is positive and refused all the same.
  const rec::Frame& f = DrawTags({{&a, 0, 0, 3500},          // exactly at the reach
                                  {&far, 0, 0, 3500.01f},    // beyond
                                  {&c, -150, 0, 100},        // x = -0.25 width
                                  {&d, 152, 0, 100},         // x = 1.26 width
                                  {&e, 0, 0, 0.5f}});        // behind the camera
  float x = 0, y = 0;
  ASSERT_TRUE(tags.Anchor(500, x, y));
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  EXPECT_FALSE(tags.Anchor(2, x, y));
  ASSERT_TRUE(tags.Anchor(3, x, y));
  EXPECT_EQ(x, -200);
  EXPECT_FALSE(tags.Anchor(4, x, y));
  EXPECT_FALSE(tags.Anchor(5, x, y));
  // Far first; the two kept names.
  const float gap = 4 * u;
  ExpectTexts(f, {{U"a", 400 - W(U"a") / 2 + gap, 300, 0xFFD74C},
                  {U"c", -200 - W(U"c") / 2 + gap, 300, 0xFFD74C}});
}

// The near tag is listed between two equally far ones. It has to move behind both, while these two
// keep their order, so the sort must be stable.
TEST_F(TagDraw, EqualDistancesDrawInListOrder) {
  r6net::Entity a = Player("first"), b = Player("second"), c = Player("near");
  b.vid = 2;
  c.vid = 3;
  const rec::Frame& f =
      DrawTags({At(a, 300, 200, 50), At(c, 400, 200, 10), At(b, 500, 200, 50)});
  const float gap = 4 * u;
  ExpectTexts(f, {{U"first", 300 - W(U"first") / 2 + gap, 200, 0xFFD74C},
                  {U"second", 500 - W(U"second") / 2 + gap, 200, 0xFFD74C},
                  {U"near", 400 - W(U"near") / 2 + gap, 200, 0xFFD74C}});
}

TEST_F(TagDraw, ThePiecesOfANameLine) {
  r6net::Entity e = Player("Hero");
  e.alignment = 13000;  // rank 0
  e.level = 99;
  e.mobile = 1;
  e.country = 5;
  e.language = 2;
  e.empire = 3;
  const rec::Frame& f = DrawTags({At(e, 400, 300, 20)}, 1);
  const float sx = 400, sy = 300;
  // The line is laid out leftwards from the name. Each piece ends at x, then x moves left by the
  // piece's width and the gap after it. The name itself sits 8u right of centred, and the first
  // piece ends where a centred name would begin.
  float x = sx - W(U"Hero") / 2 + 8 * u;
  std::vector<TextRun> runs = {{U"Hero", x, sy, 0xEE36DF}};
  x -= 8 * u;
  runs.push_back({U"Chivalric", x - W(U"Chivalric"), sy, 0x00CCFF});
  x -= W(U"Chivalric") + 4 * u;
  runs.push_back({U"Lv 99", x - W(U"Lv 99"), sy, 0x98FF33});
  x -= W(U"Lv 99") + 3 * u;
  ExpectTexts(f, runs);
  // At u = 2 the icon is 28 high and 28 * 30 / 48 = 17.5, so 18, wide. It is centred on the middle
  // of the capitals, cap / 2 above the baseline.
  const float ih = Round(14 * u), iw = Round(ih * 30 / 48);
  const auto phone = Quads(f, tags.phoneIcon);
  ASSERT_EQ(phone.size(), 1u);
  EXPECT_EQ(phone[0], (std::array<float, 8>{Round(x - iw), Round(sy - cap / 2 - ih / 2),
                                            Round(x - iw) + iw,
                                            Round(sy - cap / 2 - ih / 2) + ih, 0, 0, 1, 1}));
  x -= iw + 3 * u;
  const auto country = Quads(f, tags.countryAtlas);
  ASSERT_EQ(country.size(), 1u);
  EXPECT_EQ(country[0][2], Round(x - 32) + 32);  // right edge at x
  EXPECT_EQ(country[0][4], 4 / 16.0f);            // country 5
  // Language 2 is set as well, but the country flag takes its place.
  EXPECT_TRUE(Quads(f, tags.languageFlags).empty());
}

TEST_F(TagDraw, RanksLevelsAndFlagsByCase) {
  struct Case {
    const char* what;
    std::function<void(r6net::Entity&)> set;
    std::vector<std::pair<std::u32string, uint32_t>> texts;  // after the name, leftwards
    std::u32string name;
    int languageFlag;  // 0: none
    bool countryFlag;
  };
  // The conqueror level replaces the ordinary one: 99 is not shown, "Lv 3" is, in its own colour.
  // The pieces are listed in the order they are met going left from the name.
  const Case cases[] = {
      {"alignment 500: no rank", [](r6net::Entity&) {}, {}, U"P", 0, false},
      {"alignment -4000: rank 6", [](r6net::Entity& e) { e.alignment = -4000; },
       {{U"Fraudulent", 0xEB5300}}, U"P", 0, false},
      {"conqueror level", [](r6net::Entity& e) { e.level = 99; e.conquerorLevel = 3; },
       {{U"Lv 3", 0x7FC8FF}}, U"P", 0, false},
      {"a language flag", [](r6net::Entity& e) { e.language = 2; }, {}, U"P", 2, false},
      {"the own tag shows the chosen country",
       [](r6net::Entity& e) { e.country = 0; e.language = 2; }, {}, U"P", 0, true},
  };
  tags.ownVid = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r6net::Entity e = Player("P");
    k.set(e);
    // The case is picked by the word "own" in its description, so another description must not
    // contain it, not even inside a word. ownVid is not reset and the cases share vid 500, so this
    // case has to stay last.
    if (std::string(k.what).find("own") != std::string::npos) {
      tags.ownVid = e.vid;
      tags.ownCountry = 9;
    }
    const rec::Frame& f = DrawTags({At(e, 400, 300, 20)});
    // A rank word widens the layout: the name moves 8u instead of 4u to the right, and the gap
    // after a piece is 4u instead of 3u.
    const bool ranked = e.alignment <= -4000;
    float x = 400 - W(k.name) / 2 + (ranked ? 8 : 4) * u;
    std::vector<TextRun> runs = {{k.name, x, 300, 0xFFD74C}};
    x -= (ranked ? 8 : 4) * u;
    for (const auto& [text, colour] : k.texts) {
      runs.push_back({text, x - W(text), 300, colour});
      x -= W(text) + (ranked ? 4 : 3) * u;
    }
    ExpectTexts(f, runs);
    const auto flags = Quads(f, tags.languageFlags);
    EXPECT_EQ(flags.size(), k.languageFlag ? 1u : 0u);
    if (k.languageFlag) {
      // Flags count from 1, so language 2 is the second of 11 cells and starts at 1 / 11.
      EXPECT_FLOAT_EQ(flags[0][4], 1 / 11.0f);
    }
    const auto countries = Quads(f, tags.countryAtlas);
    ASSERT_EQ(countries.size(), k.countryFlag ? 1u : 0u);
    if (k.countryFlag) {
      EXPECT_FLOAT_EQ(countries[0][4], 8 / 16.0f);  // country 9
    }
  }
}

TEST_F(TagDraw, MonstersAskMobInfoAndShortTitleTablesHideRanks) {
  r6net::Entity wolf;
  wolf.vid = 9;
  wolf.type = 0;
  wolf.race = 7;
  wolf.level = 12;
  const std::u32string name = U"Wolf\tpack";
  // Without mobInfo the monster's own level of 12 is not shown, only its name.
  const rec::Frame& plain = DrawTags({At(wolf, 400, 300, 20)});
  ExpectTexts(plain, {{name, 400 - W(name) / 2 + 4 * u, 300, 0xEB1609}});
  // The first value is the level to show, which replaces the 12 of the entity; the second adds the
  // star to the name.
  tags.mobInfo = [](int race) { return std::make_pair(race == 7 ? 35 : 0, true); };
  const rec::Frame& f = DrawTags({At(wolf, 400, 300, 20)});
  const std::u32string starred = name + U"*";
  const float x = 400 - W(starred) / 2 + 4 * u - 4 * u;
  ExpectTexts(f, {{starred, x + 4 * u, 300, 0xEB1609}, {U"Lv 35", x - W(U"Lv 35"), 300, 0x98FF33}});

  // Eight rank titles: rank 8 has none to show.
  tags.alignmentTitles.resize(8);
  r6net::Entity villain = Player("V");
  villain.alignment = -20000;
  const rec::Frame& g = DrawTags({At(villain, 400, 300, 20)});
  ExpectTexts(g, {{U"V", 400 - W(U"V") / 2 + 4 * u, 300, 0xFFD74C}});
  // A language flag stands in for a country without the country atlas.
  r6gfx::destroy(tags.countryAtlas);
  // The handle is emptied along with the texture, so nothing uses or destroys it a second time.
  tags.countryAtlas = {};
  villain.country = 5;
  villain.language = 3;
  const rec::Frame& h = DrawTags({At(villain, 400, 300, 20)});
  ASSERT_EQ(Quads(h, tags.languageFlags).size(), 1u);
  EXPECT_FLOAT_EQ(Quads(h, tags.languageFlags)[0][4], 2 / 11.0f);
}

TEST_F(TagDraw, TitlesBannersShineIconsAndEffects) {
  tags.titleTexts[1] = {U"Plain", 0x112233};
  tags.titleTexts[2] = {U"Red", 0x445566};
  tags.titleTexts[3] = {U"Shiny", 0x778899};
  tags.titleTexts[4] = {U"Icon", 0xAABBCC};
  tags.titleTexts[5] = {U"Effect", 0xDDEEFF};
  // A style from 1000 to 1999 draws a banner and 2001 an icon; 3002 is listed as an effect and
  // shows no text. Title 1 is left without a style and gets guillemets around its text.
  tags.titleStyles = {{2, 1004}, {3, 1001}, {4, 2001}, {5, 3002}};
  tags.effectTitleStyles = {3002};
  struct Case {
    int title;
    float w;
    const char* what;
  };
  const Case cases[] = {{1, 800, "plain"},
                        {2, 800, "red banner, no shine, near: u"},
                        {2, 5000, "red banner, far: 55 % of u"},
                        {3, 20, "red banner with shine"},
                        {4, 20, "icon"},             {5, 20, "effect: no text"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r6net::Entity e = Player("T");
    tags.shownTitles[e.vid] = k.title;
    // The anchor stays at z = 10 while its clip w becomes k.w. A w of 5000 is needed for the
    // smallest scale, and an anchor really that far away would be beyond the reach of 3500.
    wOffset = k.w - 10;
    const rec::Frame& f = DrawTags({At(e, 400, 300, k.w)});
    wOffset = 0;
    // The decoration shrinks with distance, the text does not. At w = 800, 1100 / 800 is capped at
    // 1, so su = 2; at 5000, 0.22 is raised to 0.55, so su = 1.1.
    const float su = u * std::min(1.0f, std::max(0.55f, 1100 / k.w));
    // Looked up with count() first, as operator[] would add an entry for title 1 to the table that
    // Draw reads.
    const int style = tags.titleStyles.count(k.title) ? tags.titleStyles[k.title] : 0;
    const bool banner = style >= 1000 && style < 2000;
    // A title stands one line of 15u above the name, and a banner lifts it further: 300 - 30 - 12
    // = 258 at full size, 263.4 at the smallest.
    const float y = 300 - 15 * u - (banner ? 6 * su : 0);
    std::u32string text = tags.titleTexts[k.title].first;
    if (style == 0) text = U"\u00AB " + text + U" \u00BB";
    const float x = 400 - W(text) / 2;
    std::vector<TextRun> runs = {{U"T", 400 - W(U"T") / 2 + 4 * u, 300, 0xFFD74C}};
    if (style != 3002) runs.push_back({text, x, y, tags.titleTexts[k.title].second});
    ExpectTexts(f, runs);
    const auto atlas = Quads(f, tags.titleAtlas);
    const float mid = y - cap / 2;
    if (banner) {
      // A banner is three slices: two ends of fixed width cw and a middle stretched between them.
      // It reaches 24su past the text on either side.
      ASSERT_EQ(atlas.size(), 3u);
      const float cw = Round(32 * su), top = Round(mid - 20 * su), h = Round(40 * su);
      const float left = Round(x - Round(24 * su)), right = Round(x + W(text) + Round(24 * su));
      EXPECT_EQ(atlas[0], (std::array<float, 8>{left, top, left + cw, top + h, 0, 48 / 256.0f,
                                                0.0625f, 88 / 256.0f}));
      EXPECT_EQ(atlas[1][0], left + cw);
      EXPECT_EQ(atlas[1][2], right - cw);
      EXPECT_EQ(atlas[1][4], 0.083984375f);
      EXPECT_EQ(atlas[2][2], right);
      const auto shine = Quads(f, tags.banners[1]);
      // Styles 1001 and 1004 share the red banner's cells in the atlas, but only 1001 adds the
      // shine from the separate picture.
      ASSERT_EQ(shine.size(), style == 1001 ? 1u : 0u);
      // Frame 23 is column 5 of row 3 in a sheet of six columns, 3 * 6 + 5. Each frame is 208 by
      // 128, so the fourth row ends at the picture's bottom edge, 512.
      if (style == 1001) {
        // t = 100.3 s: frame trunc(fmod(1504.5, 36)) = 28, held at 23.
        EXPECT_EQ(shine[0], (std::array<float, 8>{Round(400 - 104 * su), Round(top - 76 * su),
                                                  Round(400 - 104 * su) + Round(208 * su),
                                                  Round(top - 76 * su) + Round(128 * su),
                                                  5 * 208 / 1248.0f, 3 * 128 / 512.0f,
                                                  6 * 208 / 1248.0f, 1.0f}));
      }
    } else if (style == 2001) {
      ASSERT_EQ(atlas.size(), 1u);
      // The icon is a square that ends 3u left of the text, centred on the middle of the capitals
      // like the banners.
      const float size = Round(26 * su), right = Round(x - 3 * u);
      EXPECT_EQ(atlas[0], (std::array<float, 8>{right - size, Round(mid - size / 2), right,
                                                Round(mid - size / 2) + size, 208 / 512.0f, 0,
                                                272 / 512.0f, 64 / 256.0f}));
    } else {
      EXPECT_TRUE(atlas.empty());
    }
  }
}

TEST_F(TagDraw, GuildLinesWithAndWithoutMarks) {
  std::map<uint32_t, r6net::GuildMark> marks;
  // An entry with an empty mark is enough to get a quad. Guild 9 is left out, so its line has no
  // mark.
  marks[7];
  tags.SetMarks(marks);
  // The name holds one byte a character: 0xC9 has to come out as U+00C9. Read as UTF-8 it would be
  // a broken sequence.
  guildNames[7] = "Ordre d'\xC9lite";
  r6net::Entity p = Player("P");
  p.guild = 7;
  r6net::Entity npc;
  npc.vid = 8;
  npc.type = 1;
  npc.race = 999;
  npc.name = "Keeper";
  npc.guild = 9;  // no name known
  npc.mobile = 1;
  npc.language = 2;
  tags.shownTitles[8] = 1;
  tags.titleTexts[1] = {U"Never", 0x123456};
  const rec::Frame& f = DrawTags({At(p, 200, 300, 20), At(npc, 600, 300, 20)});
  const std::u32string guild = U"Ordre d'\u00C9lite";
  // Mark and name are centred as a pair. The mark is 16u wide with 3u after it, 19u in all, so the
  // name moves right by half of that, 9.5u, and the mark starts 9.5u left of where the name alone
  // would. Without a mark the line is simply centred.
  ExpectTexts(f, {{U"P", 200 - W(U"P") / 2 + 4 * u, 300, 0xFFD74C},
                  {guild, 200 - W(guild) / 2 + 9.5f * u, 300 - 15 * u, 0xEFD3FF},
                  {U"Keeper", 600 - W(U"Keeper") / 2 + 4 * u, 300, 0x7AE75D},
                  {U"Noname", 600 - W(U"Noname") / 2, 300 - 15 * u, 0xEFD3FF}});
  const auto mark = Quads(f, tags.markAtlas);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0][0], Round(200 - W(guild) / 2 - 9.5f * u));
  EXPECT_EQ(mark[0][1], Round(300 - 26 * u));
  EXPECT_EQ(mark[0][2] - mark[0][0], 32);
  EXPECT_TRUE(Quads(f, tags.languageFlags).empty());  // an NPC: no flag, no phone, no title
  EXPECT_TRUE(Quads(f, tags.phoneIcon).empty());
}

// With 10 pixels a character the widths can be counted by hand. The link signs U+E720 and U+E721
// take no width. A link cut by the end of a line is closed there and opened again on the next, so
// each line can be drawn without knowing the one before.
TEST(WrapSaid, WordsLinksAndInlinePictures) {
  FakeFont font;
  struct Case {
    std::u32string text;
    float maxWidth, u;
    std::vector<std::u32string> lines;
  };
  // A word is measured with the blanks after it: "aa bb " would be 60 of 50, so "bb" starts a new
  // line, while "bb cc" is exactly 50 and fits. A word wider than the line stays whole on a line
  // of its own, and an empty text still gives one line.
  const Case cases[] = {
      {U"", 50, 1, {U""}},
      {U"aa bb cc", 50, 1, {U"aa ", U"bb cc"}},
      {U"aa  bb", 40, 1, {U"aa  ", U"bb"}},  // blanks stay with their word
      {U"abcdefghij", 50, 1, {U"abcdefghij"}},
      {U"a abcdefghij b", 50, 1, {U"a ", U"abcdefghij ", U"b"}},
      {U"x \uE720long link\uE721 y", 60, 1,
       {U"x ", U"\uE720long \uE721", U"\uE720link\uE721 y"}},
      // Flag 24 + 4.5, empire flag 14 + 4.5, blanks 10: 38.5 + 28.5 = 67.
      {U"\uE701 \uE712 ab", 67, 1.5f, {U"\uE701 \uE712 ", U"ab"}},
      {U"\uE701 \uE712 ab", 66.9f, 1.5f, {U"\uE701 ", U"\uE712 ab"}},
      {U"\uE805\uE720\uE721 z", 38.5f, 1.5f, {U"\uE805\uE720\uE721 ", U"z"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(r6m::WrapSaid(font, k.text, k.maxWidth, k.u), k.lines) << k.maxWidth;
  }
}

TEST_F(TagDraw, TheNearestTwentyFourGroundLabelsWithNames) {
  // The labels are listed from far to near, z falling from 320 to 30, so simply taking the first
  // 24 would pick the wrong ones.
  for (int k = 0; k < 30; ++k) {
    r6m::ItemLabel l;
    l.item = k == 5 ? 999 : 100;  // 999 has no name
    l.text = k == 5 || k == 7 ? U"" : U"L";
    // Each label has its own colour, so the colour of a glyph tells which label it came from.
    l.colour = 0x010000 + uint32_t(k);
    l.x = float(29 - k) * 0.1f;  // listed far to near
    l.z = float(30 + (29 - k) * 10);
    labels.push_back(l);
  }
  labels[3].x = 3500;  // beyond the reach
  const rec::Frame& f = DrawTags({});
  std::set<uint32_t> drawn;
  for (const auto& g : DrawnGlyphs(*Texts(f).at(0))) {
    const uint32_t abgr = uint32_t(g[2]);
    // Vertex colours are stored as abgr, label colours as rgb, so red and blue change places.
    drawn.insert((abgr & 0xFF) << 16 | (abgr & 0xFF00) | (abgr >> 16 & 0xFF));
  }
  std::set<uint32_t> want;
  // The nearest were added last: 29 down to 6 already make the 24, with label 7 among them.
  for (int k = 29; k >= 0 && want.size() < 24; --k) {
    if (k != 5 && k != 3) want.insert(0x010000 + uint32_t(k));
  }
  EXPECT_EQ(drawn, want);  // label 7 is named from the item table
  EXPECT_TRUE(drawn.count(0x010000 + 7));
}

TEST_F(TagDraw, OverlappingLabelsPushTheNearerOneDown) {
  r6m::ItemLabel far, near;
  far.text = U"Far sword";
  far.colour = 0xFFFFFF;
  far.z = 200;
  near = far;
  near.text = U"Near";
  near.z = 100;
  near.x = 0;
  near.lead = U"+7";
  near.colour = 0x00FF00;
  labels = {far, near};
  // Both project to the screen centre (x = 0).
  const rec::Frame& f = DrawTags({});
  const float px = tags.font.pixels;
  // The label is as wide as its widest line, and each line is centred within that width.
  const float farW = W(U"Far sword"), nearW = std::max(W(U"Near"), W(U"+7"));
  const float farTop = 300 - px;
  // Both boxes reach 2u past their text, so 5u between the texts leaves a gap of 1u between the
  // boxes.
  const float nearTop = farTop + px + 5 * u;  // under the far box, which stays
  ExpectTexts(f, {{U"Near", 400 - nearW / 2 + (nearW - W(U"Near")) / 2, nearTop + px, 0x00FF00},
                  {U"+7", 400 - nearW / 2 + (nearW - W(U"+7")) / 2, nearTop + 2 * px, 0xFFD5A1},
                  {U"", 0, 0, 0},
                  {U"Far sword", 400 - farW / 2, farTop + px, 0xFFFFFF}});
  // The boxes, 2u around the text, black at 0.3 with a black border.
  r6m::Shapes reference;
  // The vertices are compared byte for byte, so order counts as well: the nearer label's box comes
  // first, although it is the one that was moved.
  reference.RoundRect(r6m::Box{400 - nearW / 2 - 2 * u, nearTop - 2 * u, nearW + 4 * u,
                               2 * px + 4 * u},
                      0.0f, r6m::Paint{0, 0.3f}, std::max(u / 2, 1.0f), r6m::Paint{0, 1});
  reference.RoundRect(r6m::Box{400 - farW / 2 - 2 * u, farTop - 2 * u, farW + 4 * u, px + 4 * u},
                      0.0f, r6m::Paint{0, 0.3f}, std::max(u / 2, 1.0f), r6m::Paint{0, 1});
  const auto shapes = With(f, "vs_color + fs_color");
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0]->numVertices, reference.vertices.size());
  EXPECT_EQ(std::memcmp(shapes[0]->vertices.data(), reference.vertices.data(),
                        reference.vertices.size() * sizeof(r6m::Shapes::Vertex)),
            0);
}

TEST_F(TagDraw, FloatersAndSpeechHangFromTheAnchors) {
  r6net::Entity a = Player("A"), b = Player("B");
  b.vid = 501;
  b.guild = 3;
  // Vids 77 and 12 have no tag in this frame, so there is no anchor to hang their texts from and
  // they are left out.
  floaters = {{500, U"-120", 0xFF0000, 1}, {77, U"lost", 0xFFFFFF, 0}};
  said = {{500, U"hello", 0xFFFFFF, 0}, {501, U"hi", 0xFFFF00, 0}, {12, U"nobody", 0, 0}};
  const rec::Frame& f = DrawTags({At(a, 200, 300, 20), At(b, 600, 300, 20)});
  const float px = tags.font.pixels;
  // Speech starts 17u above the name. B has a guild line of 15u in between, so his speech starts
  // at 32u, although the guild's name is not known.
  ExpectTexts(f, {{U"A", 200 - W(U"A") / 2 + 4 * u, 300, 0xFFD74C},
                  {U"B", 600 - W(U"B") / 2 + 4 * u, 300, 0xFFD74C},
                  {U"Noname", 600 - W(U"Noname") / 2, 300 - 15 * u, 0xEFD3FF},
                  {U"-120", 200 - W(U"-120") / 2, 300 - u * 75, 0xFF0000},
                  {U"hello", 200 - W(U"hello") / 2, 300 - 17 * u, 0xFFFFFF},
                  {U"hi", 600 - W(U"hi") / 2, 300 - 32 * u, 0xFFFF00}});
  (void)px;
}

TEST_F(TagDraw, SpeechGrowsUpwards) {
  r6net::Entity a = Player("A");
  said = {{500, U"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm", 0xFFFFFF, 0}};
  const rec::Frame& f = DrawTags({At(a, 400, 300, 20)});
  const std::vector<std::u32string> lines = r6m::WrapSaid(tags.font, said[0].text, 260 * u, u);
  // With a single line the test would pass without showing the direction of growth.
  ASSERT_GT(lines.size(), 1u);
  std::vector<TextRun> runs = {{U"A", 400 - W(U"A") / 2 + 4 * u, 300, 0xFFD74C}};
  const float px = tags.font.pixels;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The last line keeps the place of a one-line text and earlier ones go up by 1.1 font heights.
    // With two lines and 24 pixels the first is at 300 - 34 - 26.4 = 239.6.
    runs.push_back({lines[i], 400 - W(lines[i]) / 2,
                    300 - 17 * u - 1.1f * px * float(lines.size() - 1 - i), 0xFFFFFF});
  }
  ExpectTexts(f, runs);
}

class ChatOverScene : public TagDraw {
 protected:
  // Set in the constructor because gtest calls SetUp after it, and SetUp passes the value on
  // before the tags are made.
  ChatOverScene() { desktop = 2; }
};

TEST_F(ChatOverScene, LinesStartAtTheirLeftEdgeAndCarryPicturesAndLinks) {
  ASSERT_EQ(u, 2);
  chat = {{0, U"first", 0xAAAAAA, 0}, {0, U"a\uE712b", 0xBBBBBB, 0}};
  // The left edge depends on the width, the height of the lines does not, so both widths share the
  // other expectations.
  for (float w : {2000.0f, 600.0f}) {
    width = w;
    const rec::Frame& f = DrawTags({});
    const float x0 = w == 2000 ? 390 : 12;
    const float px = tags.font.pixels;
    // The newest text has the bottom line, and the one before it stands 1.15 font heights higher.
    const float last = height - 62 * u - 4 * u;
    const float flag = Round(16 * u), flagW = Round(0.6f * flag);
    // The picture splits the text into two runs. At u = 2 it is 32 high and Round(19.2) = 19 wide,
    // so "b" starts 19 + 6 = 25 pixels after the end of "a".
    const float afterA = x0 + W(U"a");
    ExpectTexts(f, {{U"first", x0, last - 1.15f * px, 0xAAAAAA},
                    {U"a", x0, last, 0xBBBBBB},
                    {U"b", afterA + flagW + 3 * u, last, 0xBBBBBB}});
    const auto yellow = Quads(f, tags.empireFlags[1]);
    ASSERT_EQ(yellow.size(), 1u);
    const float top = Round(last - cap / 2 - flag / 2);
    EXPECT_EQ(yellow[0], (std::array<float, 8>{Round(afterA), top, Round(afterA) + flagW,
                                               top + flag, 0, 0, 1, 1}));
  }
  // A link broken over two lines: both halves in the link colour.
  width = 800;
  // The only blank inside the link lies between the x and the y, so a break within the link can
  // fall nowhere else.
  chat = {{0, std::u32string(U"see \uE720") + std::u32string(40, U'x') + U" " +
                  std::u32string(40, U'y') + U"\uE721 end",
           0x0000FF, 0}};
  const rec::Frame& f = DrawTags({});
  std::map<uint32_t, int> colours;
  // A glyph has six corners, each with its colour, so the counts are six times the visible
  // characters.
  for (const auto& g : DrawnGlyphs(*Texts(f).at(0))) ++colours[uint32_t(g[2])];
  const uint32_t link = 0xFF00C7FFu, own = 0xFFFF0000u;  // abgr of 0xFFC700 and 0x0000FF
  EXPECT_EQ(colours[link], 80 * 6);
  EXPECT_EQ(colours[own], 6 * 6);  // "see", "end" (blanks draw nothing)
}

// A notice that takes two lines in the chosen language shows translated on
// both: cut in Spanish first, neither piece would be a text of the table.
TEST_F(ChatOverScene, AWrappedNoticeShowsInTheChosenLanguage) {
  // The code's pieces around an item name, as the binding question joins them.
  const std::u32string notice = U"¿Vincular " + std::u32string(U"Espada larga y antigua del gran dragón celeste de plata+9") +
                                U" (no podrás comerciarlo, tirarlo, venderlo ni mejorarlo)?";
  const struct {
    const char* code;
    const char32_t* start;  // the translation's first word
  } languages[] = {{"en", U"Bind "}, {"pl", U"Związać "}};
  // The language is shared by the whole program. A destructor sets it back even when an ASSERT
  // leaves the test early, so later tests still start in Spanish.
  struct SpanishAfter {
    ~SpanishAfter() { r6m::SetAppLanguage("es"); }
  } spanishAfter;
  width = 2000;
  const float x0 = 390, last = height - 62 * u - 4 * u, px = tags.font.pixels;
  for (const auto& language : languages) {
    SCOPED_TRACE(language.code);
    r6m::SetAppLanguage(language.code);
    const std::u32string shown = r6m::AppText(notice);
    // Shows that the table really had a translation: a text passed through unchanged would start
    // with the Spanish word and make the rest pointless.
    ASSERT_EQ(shown.rfind(language.start, 0), 0u);
    const std::vector<std::u32string> lines = r6m::WrapSaid(tags.font, shown, 580 * u, u);
    ASSERT_GE(lines.size(), 2u) << "the translation fits one line: no wrap to check";
    // Draw is given the Spanish text, while the expected lines are cut from the translated one.
    // They agree only if Draw translates first and wraps afterwards.
    chat = {{0, notice, 0xFFC8C8, 0}};
    const rec::Frame& f = DrawTags({});
    std::vector<TextRun> runs;
    for (size_t n = 0; n < lines.size(); ++n) {
      runs.push_back({lines[n], x0, last - 1.15f * px * float(lines.size() - 1 - n), 0xFFC8C8});
    }
    ExpectTexts(f, runs);
  }
}

TEST_F(TagDraw, OneSubmissionPerPictureAndFontInFlushOrder) {
  tags.outline = false;  // tags in the plain font, the rest in the outlined one
  // Two tags with different flags and a phone each, so that batching across tags has something to
  // join.
  r6net::Entity a = Player("A"), b = Player("B");
  b.vid = 2;
  a.language = 1;
  b.language = 4;
  a.mobile = b.mobile = 1;
  said = {{500, U"hi", 0xFFFFFF, 0}};
  r6m::ItemLabel l;
  l.text = U"L";
  l.z = 10;
  labels = {l};
  chat = {{0, U"\uE712", 0xFFFFFF, 0}};
  const rec::Frame& f = DrawTags({At(a, 200, 300, 20), At(b, 600, 300, 20)});
  std::vector<std::string> order;
  // The draws come in the order they were submitted, and each is named by its program and, where
  // that is shared, by its texture.
  for (const rec::Draw* d : f.drawsIn(1)) {
    std::string what = rec::programName(d->program);
    if (what == "vs_ui + fs_ui") {
      const r6gfx::TextureHandle t = d->texture(0)->texture;
      what = t == tags.languageFlags ? "flags"
             : t == tags.phoneIcon   ? "phones"
             : t == tags.empireFlags[1] ? "yellow"
                                        : "other";
    } else if (what == "vs_text + fs_text") {
      what = d->texture(0)->texture == tags.font.texture ? "font" : "plain font";
    }
    order.push_back(what);
  }
  // Shapes come first, then pictures, then text, so a label's box cannot cover its own words. The
  // two language flags appear as one entry because they share a picture.
  EXPECT_EQ(order, (std::vector<std::string>{"vs_color + fs_color", "flags", "phones", "yellow",
                                             "font", "plain font"}));
  const rec::Draw& phones = *f.drawsIn(1)[2];
  // Two phones of six vertices each in one draw.
  EXPECT_EQ(phones.numVertices, 12u);
  EXPECT_EQ(phones.state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  EXPECT_EQ(phones.uniform("u_tint")->data[3], 1);
}

}  // namespace
