// Sprites, icons and pictures on the recording renderer: which files load,
// what each primitive submits, and the hover and HD variants.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_fixture.h"
#include "ui/kit/draw_clip.h"

namespace {

using r6gfx::rec::Draw;
using r6m::Box;
using r6m::ScreenImage;
using r6test::Text;

// Checks which picture files the HUD reads and what its picture primitives submit, on a renderer
// that records draws instead of showing them. A test typically fills `files`, calls Create, draws,
// and then ends the frame through Frame() to inspect vertices, uniforms, sampler flags and state.
// The loader counts its calls in `reads`, which is how the tests tell a cached answer, or a
// remembered failure, from a second load. Texture 0xFFFF stands for no picture. Tests switch
// between touch, desktop and the new look through the globals gDesktopPoint and gNewLook, which
// the base fixture resets before each test and restores after it.
class HudPictures : public r6test::HudTest {
 protected:
  // Closes the current frame, so a second call reports only what was drawn in between; tests that
  // compare several frames copy the draws or finish with one frame before asking for the next.
  const r6gfx::rec::Frame& Frame() { return EndFrame(); }

  // x, y, u, v of a drawn vertex.
  static std::array<float, 4> Corner(const Draw& d, uint32_t i) {
    return {d.attribute(i, r6gfx::Attrib::Position, 0), d.attribute(i, r6gfx::Attrib::Position, 1),
            d.attribute(i, r6gfx::Attrib::TexCoord0, 0),
            d.attribute(i, r6gfx::Attrib::TexCoord0, 1)};
  }
  // The box a quad covers and its uv rectangle.
  static void Quad(const Draw& d, float box[4], float uv[4]) {
    // Vertices 0 and 2 are opposite corners, so this works for upright quads only: (100, 50) and
    // (108, 58) give a box of 8 x 8. Turned quads are checked with Corner instead.
    const auto a = Corner(d, 0), c = Corner(d, 2);
    box[0] = a[0], box[1] = a[1], box[2] = c[0] - a[0], box[3] = c[1] - a[1];
    uv[0] = a[2], uv[1] = a[3], uv[2] = c[2], uv[3] = c[3];
  }
};

TEST_F(HudPictures, IconsLoadFromTheirFolderOnceAndRememberFailures) {
  files["icons/sword.png"] = r6test::SolidPng(30, 15);
  files["ui/hud/x.png"] = r6test::SolidPng(4, 4);
  Create();
  const ScreenImage& sword = hud.Icon("sword");
  EXPECT_NE(sword.texture, 0xFFFF);
  // The aspect is width over height, 30 / 15.
  EXPECT_FLOAT_EQ(sword.aspect, 2);
  // A name that already has its folder is read from there, while the bare name above is looked for
  // under icons/.
  EXPECT_NE(hud.Icon("ui/hud/x").texture, 0xFFFF);
  EXPECT_EQ(reads["ui/hud/x.png"], 1);
  EXPECT_EQ(hud.Icon("gone").texture, 0xFFFF);
  // A picture that failed to load still has a usable aspect, 4:3.
  EXPECT_FLOAT_EQ(hud.Icon("gone").aspect, 4.0f / 3.0f);
  hud.Icon("gone");
  hud.Icon("sword");
  // Three requests for the missing icon made one read, so the failure itself is cached.
  EXPECT_EQ(reads["icons/gone.png"], 1);
  EXPECT_EQ(reads["icons/sword.png"], 1);
}

TEST_F(HudPictures, NewLookIconsPreferTheNewLookFolder) {
  files["ui/x.png"] = r6test::SolidPng(4, 4);
  files["ui/pcnew/y.png"] = r6test::SolidPng(4, 4);
  files["ui/y.png"] = r6test::SolidPng(8, 4);
  files["ui/hud/z.png"] = r6test::SolidPng(4, 4);
  Create();
  // Both globals are set together here, since the new look is tested as a variant of the desktop.
  r6m::gDesktopPoint = 1;
  r6m::gNewLook = true;
  const ScreenImage& y = hud.Icon("ui/y");
  // The answer is cached under the path that was really loaded, and the classic y.png is neither
  // read nor given an entry.
  EXPECT_EQ(y.texture, hud.iconCache.at("ui/pcnew/y").texture);
  EXPECT_FALSE(hud.iconCache.count("ui/y"));
  EXPECT_EQ(reads["ui/y.png"], 0);
  const uint16_t x = hud.Icon("ui/x").texture;  // no new-look copy: the picture itself
  EXPECT_NE(x, 0xFFFF);
  EXPECT_EQ(x, hud.iconCache.at("ui/x").texture);
  // The failed new-look path keeps its own entry beside the picture that replaced it.
  EXPECT_EQ(hud.iconCache.at("ui/pcnew/x").texture, 0xFFFF);
  // Pictures under ui/hud/ are read directly, with no attempt at a new-look copy.
  hud.Icon("ui/hud/z");
  EXPECT_EQ(reads["ui/pcnew/hud/z.png"], 0);
  EXPECT_EQ(reads["ui/hud/z.png"], 1);
}

TEST_F(HudPictures, SpritePicturesComeFromTheClientFolderOrTheirOwnPath) {
  files["ui/client/a.png"] = r6test::SolidPng(8, 2);
  files["ui/pc/b.png"] = r6test::SolidPng(8, 2);
  Create();
  // A bare file name is looked for in ui/client/, one with a folder from ui/ on: pc/b.png becomes
  // ui/pc/b.png.
  r6m::Hud::Sprite a{"a.png"}, b{"pc/b.png"}, c{"c.png"};
  EXPECT_NE(hud.PictureOf(a).texture, 0xFFFF);
  // An 8 x 2 picture would have aspect 4; the default 4:3 stays because sprites take their size
  // from their own table.
  EXPECT_FLOAT_EQ(hud.PictureOf(a).aspect, 4.0f / 3.0f);  // size not asked for
  EXPECT_NE(hud.PictureOf(b).texture, 0xFFFF);
  EXPECT_EQ(hud.PictureOf(c).texture, 0xFFFF);
  hud.PictureOf(c);
  EXPECT_EQ(reads["ui/client/c.png"], 1);
}

// Pictures of sprites are remembered too: a sprite whose file is edited in
// place, and a cache emptied under it, are read again.
TEST_F(HudPictures, SpritePicturesFollowTheSpriteFileAndTheCache) {
  files["ui/client/a.png"] = r6test::SolidPng(8, 2);
  files["ui/client/b.png"] = r6test::SolidPng(2, 8);
  Create();
  r6m::Hud::Sprite s{"a.png"};
  const uint16_t a = hud.PictureOf(s).texture;
  EXPECT_NE(a, 0xFFFF);
  EXPECT_EQ(hud.PictureOf(s).texture, a);
  // The sprite object stays the same and only its file name changes, so a picture remembered by
  // the sprite's address alone would be stale here.
  s.file = "b.png";
  const uint16_t b = hud.PictureOf(s).texture;
  EXPECT_NE(b, 0xFFFF);
  EXPECT_NE(b, a);
  EXPECT_EQ(hud.pictureCache.at("b.png").texture, b);
  s.file = "a.png";
  EXPECT_EQ(hud.PictureOf(s).texture, a);
  // Emptying the cache must also invalidate whatever the sprite itself remembers. A missing file
  // is asked for first, so that the failure is stored in the fresh cache before a.png is loaded
  // again.
  hud.pictureCache.clear();
  s.file = "missing.png";
  EXPECT_EQ(hud.PictureOf(s).texture, 0xFFFF);
  EXPECT_EQ(hud.PictureOf(s).texture, 0xFFFF);
  s.file = "a.png";
  // Only a valid handle is required, as the second load may get a different one.
  EXPECT_NE(hud.PictureOf(s).texture, 0xFFFF);
  EXPECT_EQ(reads["ui/client/a.png"], 2);  // once before the cache was emptied, once after
  EXPECT_EQ(reads["ui/client/missing.png"], 1);
}

// Sprite look-ups are remembered between frames; each step edits the tables
// the way callers do and asks again, so a stale answer shows at once.
TEST_F(HudPictures, FoundSpritesFollowEveryChangeToTheTables) {
  // A missing sprite gives -1, which none of the widths used below can be mistaken for. The tables
  // are filled by hand, so this test needs no Create.
  auto width = [&](const std::string& name) {
    const r6m::Hud::Sprite* s = hud.FindSprite(name);
    return s ? s->w : -1.0f;
  };
  EXPECT_EQ(width("a"), -1);
  // The miss just above may have been remembered; adding the name has to drop it.
  hud.classicSprites["a"].w = 1;  // added after a miss
  EXPECT_EQ(width("a"), 1);
  hud.classicSprites["a"].w = 2;  // edited in place
  EXPECT_EQ(width("a"), 2);
  hud.newLookSprites["a"].w = 3;
  EXPECT_EQ(width("a"), 2);  // the new look is off
  r6m::gDesktopPoint = 1;
  r6m::gNewLook = true;
  EXPECT_EQ(width("a"), 3);
  // With its new-look entry gone, the name falls back to the classic table even though the new
  // look is still on.
  hud.newLookSprites.erase("a");
  EXPECT_EQ(width("a"), 2);
  r6m::gNewLook = false;
  // Erases through an iterator, while the step above erased by name; both ways have to be noticed.
  hud.classicSprites.erase(hud.classicSprites.find("a"));
  EXPECT_EQ(width("a"), -1);
  hud.classicSprites["a"].w = 4;
  EXPECT_EQ(width("a"), 4);
  // A whole table moved in, its own count brought level with the old one's.
  r6m::Hud::SpriteTable other;
  other["a"].w = 5;
  // Adds unused names until the new table's change count reaches the old one's. A look-up that
  // compared only the counts would then see no difference and keep returning the old sprite. The
  // loop relies on every new name raising the count.
  for (int i = 0; other.Changes() < hud.classicSprites.Changes(); ++i) other["pad" + std::to_string(i)];
  hud.classicSprites = std::move(other);
  EXPECT_EQ(width("a"), 5);
  hud.classicSprites.clear();
  EXPECT_EQ(width("a"), -1);
  EXPECT_TRUE(hud.classicSprites.empty());
}

// A caller's hint must give what a plain look-up gives after every change a
// stale hint could miss; the plain look-ups are the oracle at each step.
TEST_F(HudPictures, HintedLookUpsAgreeWithPlainOnesThroughEveryChange) {
  files["ui/client/a.png"] = r6test::SolidPng(8, 2);
  files["ui/client/b.png"] = r6test::SolidPng(2, 8);
  Create();
  // One hint lives through all the steps, so each check starts with what the previous state of the
  // tables left in it.
  r6m::SpriteHint hint;
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    const r6m::Hud::Sprite* plain = hud.FindSprite("a");
    // Pointers are compared, not contents, so the hint must lead to the very entry in the table.
    // The first call may have to refresh the hint; the second one asks with it already fresh.
    EXPECT_EQ(hud.FindSprite("a", hint), plain);
    EXPECT_EQ(hud.FindSprite("a", hint), plain) << "asked again";
    // Without a sprite there is no picture to compare.
    if (!plain) return;
    // The number is copied out before the hinted call, so the comparison does not depend on a
    // reference into the cache.
    const uint16_t texture = hud.PictureOf(*plain).texture;
    EXPECT_EQ(hud.PictureOf(*plain, hint).texture, texture);
    EXPECT_EQ(hud.PictureOf(*plain, hint).texture, texture) << "asked again";
  };
  check("no sprite yet");
  hud.classicSprites["a"] = {"a.png", 0, 0, 1, 1, 4, 4};
  check("added after a miss");
  hud.classicSprites["a"].file = "b.png";
  check("its file edited in place");
  // The sprite does not change here, only the cache its picture came from.
  hud.pictureCache.clear();
  check("the picture cache emptied");
  // The new entry has the same name and values as the classic one first had, so only the switch of
  // tables tells them apart.
  hud.newLookSprites["a"] = {"a.png", 0, 0, 1, 1, 4, 4};
  r6m::gDesktopPoint = 1;
  r6m::gNewLook = true;
  check("the new look on");
  hud.newLookSprites.erase("a");
  check("the new look's entry gone");
  r6m::gNewLook = false;
  hud.classicSprites.clear();
  check("the table emptied");
  hud.classicSprites["a"] = {"a.png", 0, 0, 1, 1, 4, 4};
  check("added again");

  // A hint another Hud filled is searched again, not taken.
  r6m::Hud other;
  // The other HUD has a sprite of the same name, so a hint matched by name alone would return the
  // wrong table's entry.
  other.classicSprites["a"] = {"b.png", 0, 0, 1, 1, 2, 2};
  EXPECT_EQ(other.FindSprite("a", hint), &other.classicSprites.at("a"));
  // The hint was last filled by the other HUD, so this checks the way back as well.
  EXPECT_EQ(hud.FindSprite("a", hint), &hud.classicSprites.at("a"));
}

// A named sprite as a picture: its picture's texture and aspect with the
// sprite's own uv; a missing sprite leaves the picture as it was, a sprite
// whose picture did not load answers false.
TEST_F(HudPictures, ClientPieceTakesTheSpriteUv) {
  files["ui/client/a.png"] = r6test::SolidPng(8, 2);
  Create();
  // After the file come uMin, vMin, uMax and vMax, as the checks below show.
  hud.classicSprites["piece"] = {"a.png", 0.25f, 0.5f, 0.75f, 1, 4, 2};
  hud.classicSprites["lost"] = {"gone.png", 0, 0, 1, 1, 4, 4};
  ScreenImage image;
  // The picture starts with recognisable values, so a write for the missing sprite would show up
  // in uMin.
  image.texture = 0xFFFF;
  image.uMin = 0.1f;
  EXPECT_FALSE(hud.ClientPiece("nothing", image));
  EXPECT_EQ(image.texture, 0xFFFF);
  EXPECT_FLOAT_EQ(image.uMin, 0.1f) << "unchanged";
  ASSERT_TRUE(hud.ClientPiece("piece", image));
  EXPECT_EQ(image.texture, hud.PictureOf(hud.classicSprites["piece"]).texture);
  EXPECT_FLOAT_EQ(image.uMin, 0.25f);
  EXPECT_FLOAT_EQ(image.vMin, 0.5f);
  EXPECT_FLOAT_EQ(image.uMax, 0.75f);
  EXPECT_FLOAT_EQ(image.vMax, 1);
  // The picture still holds the texture of the call before, so 0xFFFF afterwards shows that a
  // failed load overwrites it, unlike a missing sprite.
  EXPECT_FALSE(hud.ClientPiece("lost", image));
  EXPECT_EQ(image.texture, 0xFFFF);
}

TEST_F(HudPictures, HoverKeysFollowTheSuffixSets) {
  files["ui/pc/sprites.txt"] = Text(
      "btn_01 a 0 0 1 1 1 1\nbtn_02 a 0 0 1 1 1 1\nbtn_03 a 0 0 1 1 1 1\n"
      "one_01 a 0 0 1 1 1 1\none_02 a 0 0 1 1 1 1\n"
      "slot_0 a 0 0 1 1 1 1\nslot_1 a 0 0 1 1 1 1\n"
      "full_0 a 0 0 1 1 1 1\nfull_1 a 0 0 1 1 1 1\nfull_2 a 0 0 1 1 1 1\n"
      "x01 a 0 0 1 1 1 1\nx02 a 0 0 1 1 1 1\nx03 a 0 0 1 1 1 1\n"
      "ok_normal a 0 0 1 1 1 1\nok_over a 0 0 1 1 1 1\nok_down a 0 0 1 1 1 1\n"
      "intro/public_intro/face/f_01 a 0 0 1 1 1 1\nintro/public_intro/face/f_02 a 0 0 1 1 1 1\n");
  Create();
  struct Case {
    const char* name;
    const char* hover;
    const char* pressed;
  };
  // A set needs its hover picture: btn has all three, while one lacks _03 and repeats _02 when
  // pressed. The _0 names count only with both _1 and _2, so slot gives nothing and full gives
  // both. The number may follow without an underscore, as in x01, and normal, over and down form a
  // set of words. The names under intro/public_intro/face/ are left out although their _02 exists,
  // and the last two names are not in the table.
  const Case cases[] = {
      {"btn_01", "btn_02", "btn_03"},
      {"one_01", "one_02", "one_02"},
      {"slot_0", "", ""},
      {"full_0", "full_1", "full_2"},
      {"x01", "x02", "x03"},
      {"ok_normal", "ok_over", "ok_down"},
      {"intro/public_intro/face/f_01", "", ""},
      {"_01", "", ""},
      {"none_01", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hud.HoverKey(c.name, false), c.hover) << c.name;
    EXPECT_EQ(hud.HoverKey(c.name, true), c.pressed) << c.name;
  }
  EXPECT_TRUE(hud.hoverNames.count("none_01"));  // misses are remembered too
}

TEST_F(HudPictures, ImageClampsInsideTheTextureAndRepeatsBeyondIt) {
  files["icons/p.png"] = r6test::SolidPng(4, 4);
  Create();
  const ScreenImage& p = hud.Icon("p");
  struct Case {
    float uv[4];
    uint32_t flags;
  };
  // Coordinates within 0 to 1 are clamped, which keeps the opposite edge from bleeding in when the
  // picture is filtered. Anything beyond, even 1.01 on one axis, uses the texture's own sampler
  // flags so that it can repeat.
  const uint32_t clamp = r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp;
  const Case cases[] = {{{0, 0, 1, 1}, clamp},
                        {{0.25f, 0.5f, 0.75f, 1}, clamp},
                        {{0, 0, 2, 2}, r6gfx::kSamplerFromTexture},
                        {{-0.5f, 0, 1, 1}, r6gfx::kSamplerFromTexture},
                        {{0, 0, 1, 1.01f}, r6gfx::kSamplerFromTexture}};
  for (const Case& c : cases) hud.Image(1, shaders, p, Box{10, 20, 30, 40}, c.uv, 0.5f, false);
  const auto& draws = Frame().draws;
  // Draw i is matched with case i below, so the count must be right before any indexing.
  ASSERT_EQ(draws.size(), std::size(cases));
  for (size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    EXPECT_EQ(d.texture(0)->flags, cases[i].flags) << i;
    EXPECT_EQ(d.texture(0)->texture.idx, p.texture);
    EXPECT_EQ(d.program, shaders.quadProgram);
    float box[4], uv[4];
    Quad(d, box, uv);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[1], 20);
    EXPECT_EQ(box[2], 30);
    EXPECT_EQ(box[3], 40);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(uv[k], cases[i].uv[k]);
    const float* tint = d.uniform("u_tint")->data;
    EXPECT_EQ(tint[0], 1);
    // The opacity argument travels in the tint's alpha, and the tint's colour stays at 1.
    EXPECT_EQ(tint[3], 0.5f);
    // Only the colour channels are written, not the target's alpha.
    EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  }
}

TEST_F(HudPictures, ImageSkipsMissingPicturesAndBlendsScreensOnRequest) {
  files["icons/p.png"] = r6test::SolidPng(4, 4);
  Create();
  const float whole[4] = {0, 0, 1, 1};
  // A default ScreenImage has no texture, so this call submits nothing and the single draw below
  // is the second call's.
  hud.Image(0, shaders, ScreenImage(), Box{0, 0, 5, 5}, whole, 1, false);
  hud.Image(0, shaders, hud.Icon("p"), Box{0, 0, 5, 5}, whole, 1, true);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendScreen);
}

TEST_F(HudPictures, NineSlicePiecesFollowTheBordersAndSkipEmptyOnes) {
  files["icons/panel.png"] = r6test::SolidPng(8, 8);
  Create();
  const ScreenImage& panel = hud.Icon("panel");
  // The sides are 8 pixels on screen but 0.25 of the picture across and 0.125 down. The -1 makes
  // the vertical border follow the horizontal one.
  hud.Nine(0, shaders, panel, Box{100, 50, 60, 40}, 0.25f, 0.125f, 8, -1, 1);
  const auto draws = Frame().draws;
  ASSERT_EQ(draws.size(), 9u);
  // The cuts lie one border in from each edge: 100 + 8 = 108 and 160 - 8 = 152 across, 58 and 82
  // down.
  const float xs[4] = {100, 108, 152, 160}, ys[4] = {50, 58, 82, 90};
  const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {0, 0.125f, 0.875f, 1};
  for (int i = 0; i < 9; ++i) {
    // Pieces come row by row: number 5 is row 1, column 2, at (152, 58) and 8 x 24 in size.
    const int row = i / 3, column = i % 3;
    float box[4], uv[4];
    Quad(draws[i], box, uv);
    EXPECT_EQ(box[0], xs[column]) << i;
    EXPECT_EQ(box[1], ys[row]) << i;
    EXPECT_EQ(box[2], xs[column + 1] - xs[column]) << i;
    EXPECT_EQ(box[3], ys[row + 1] - ys[row]) << i;
    EXPECT_EQ(uv[0], us[column]) << i;
    EXPECT_EQ(uv[1], vs[row]) << i;
    EXPECT_EQ(uv[2], us[column + 1]) << i;
    EXPECT_EQ(uv[3], vs[row + 1]) << i;
  }

  // 10 wide with 16-pixel sides: two 5-pixel columns and no centre column;
  // borderY -1 takes borderX, at most half of the 20-pixel height.
  hud.Nine(0, shaders, panel, Box{0, 0, 10, 20}, 0.25f, 0.25f, 16, -1, 1);
  const auto narrow = Frame().draws;
  // The middle row disappears as well, 20 - 2 * 10 = 0, so only the four corners are left.
  ASSERT_EQ(narrow.size(), 4u);
  for (const Draw& d : narrow) {
    float box[4], uv[4];
    Quad(d, box, uv);
    EXPECT_EQ(box[2], 5);
    EXPECT_EQ(box[3], 10);
  }
  hud.Nine(0, shaders, panel, Box{0, 0, 0, 20}, 0.25f, 0.25f, 4, 4, 1);
  EXPECT_TRUE(Frame().draws.empty());
}

TEST_F(HudPictures, CoverCutsTheExcessKeepingTheAspect) {
  files["icons/wide.png"] = r6test::SolidPng(40, 30);  // 4:3
  Create();
  const ScreenImage& picture = hud.Icon("wide");
  struct Case {
    float w, h, anchor;
    float uv[4];
  };
  // A 16:9 area shows (4/3) / (16/9) = 0.75 of the height of a 4:3 picture. Anchor 0 keeps the
  // top, 1 the bottom, and 0.5 cuts 0.125 from each. The 60 x 90 area shows half the width, and
  // that cut is centred even with anchor 0.
  const Case cases[] = {{160, 90, 0, {0, 0, 1, 0.75f}},
                        {160, 90, 1, {0, 0.25f, 1, 1}},
                        {160, 90, 0.5f, {0, 0.125f, 1, 0.875f}},
                        {60, 90, 0, {0.25f, 0, 0.75f, 1}}};
  for (const Case& c : cases) hud.Cover(0, shaders, picture, c.w, c.h, c.anchor);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), std::size(cases));
  for (size_t i = 0; i < draws.size(); ++i) {
    float box[4], uv[4];
    Quad(draws[i], box, uv);
    EXPECT_EQ(box[2], cases[i].w);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(uv[k], cases[i].uv[k], 1e-6) << i << " " << k;
  }
}

TEST_F(HudPictures, TurnedQuadsTurnClockwiseAboutTheirCentre) {
  files["icons/p.png"] = r6test::SolidPng(4, 4);
  files["ui/client/s.png"] = r6test::SolidPng(4, 4);
  files["ui/pc/sprites.txt"] = Text("arrow s.png 0 0 20 10 40 40\n");
  Create(840);  // scale 2
  const float uv[4] = {0, 0, 1, 1}, tint[4] = {1, 0.5f, 0.25f, 0.75f};
  // The box is already in screen pixels, so the HUD's scale of 2 does not affect it; the sprite
  // below is sized from its table and does double.
  hud.ImageTurned(0, shaders, hud.Icon("p"), Box{0, 0, 20, 10}, uv, 90, tint);
  hud.DrawSpriteTurned(0, shaders, "arrow", 100, 100, 90, 1, 1);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 2u);
  // A quarter turn clockwise about (10, 5): the top-left corner goes to the
  // top-right of the upright 10 x 20 result.
  const auto tl = Corner(draws[0], 0);
  // From the centre the corner is at (-10, -5); with y pointing down a clockwise quarter turn
  // makes that (5, -10), which is (15, -5) on screen.
  EXPECT_NEAR(tl[0], 15, 1e-4);
  EXPECT_NEAR(tl[1], -5, 1e-4);
  EXPECT_EQ(draws[0].uniform("u_tint")->data[1], 0.5f);
  // The sprite is 40 x 20 on screen; a fan of two triangles. Its top-left
  // corner (-20, -10) turns to (+10, -20) about the centre.
  ASSERT_EQ(draws[1].numVertices, 6u);
  const auto first = Corner(draws[1], 0);
  EXPECT_NEAR(first[0], 110, 1e-4);
  EXPECT_NEAR(first[1], 80, 1e-4);
  EXPECT_EQ(first[2], 0);
  EXPECT_EQ(first[3], 0);
  EXPECT_EQ(draws[1].texture(0)->flags, r6gfx::kSamplerFromTexture);
}

TEST_F(HudPictures, FanNeedsThreePoints) {
  files["icons/p.png"] = r6test::SolidPng(4, 4);
  Create();
  // Two points enclose no area, so no draw is submitted for them.
  hud.Fan(0, shaders, hud.Icon("p"), {{0, 0, 0, 0}, {1, 0, 1, 0}}, 1);
  hud.Fan(0, shaders, hud.Icon("p"),
          {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0.5f, 0, 0.5f}}, 1);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 1u);
  // Five points fan into 5 - 2 = 3 triangles of 3 vertices each.
  EXPECT_EQ(draws[0].numVertices, 9u);
  // Vertex 7 is the second one of the third triangle.
  EXPECT_EQ(Corner(draws[0], 7)[1], 1);  // third triangle: point 0, point 3, point 4
}

TEST_F(HudPictures, SpritesDrawTheirRectangleAtTheirScaledSize) {
  files["ui/client/sheet.png"] = r6test::SolidPng(100, 200);
  // Each line gives the name, the file, the left, top, right and bottom edges in texels, and the
  // size of the whole sheet.
  files["ui/pc/sprites.txt"] =
      Text("btn sheet.png 10 20 30 40 100 200\nbig sheet.png 0 0 8 8 100 200\n");
  Create(840);  // scale 2
  const Box drawn = hud.DrawSprite(0, shaders, "btn", 5, 6, 1.5f, 0.25f);
  // The sprite is 30 - 10 = 20 texels wide, times 1.5 for the call and 2 for the screen; the
  // height works out the same.
  EXPECT_EQ(drawn.w, 60);
  EXPECT_EQ(drawn.h, 60);
  // An unknown name returns an empty box and draws nothing, so callers can lay out by the result.
  const Box none = hud.DrawSprite(0, shaders, "nothing", 5, 6, 1, 1);
  EXPECT_EQ(none.w, 0);
  EXPECT_EQ(none.x, 0);
  hud.insetSprites = true;
  hud.DrawSpriteIn(0, shaders, "big", Box{0, 0, 80, 80}, 1);
  // The inset is a setting of the HUD and lasts until it is switched off.
  hud.insetSprites = false;
  hud.DrawSpriteTiled(0, shaders, "big", Box{0, 0, 64, 32}, 1);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 3u);
  float box[4], uv[4];
  Quad(draws[0], box, uv);
  EXPECT_EQ(box[0], 5);
  EXPECT_EQ(box[2], 60);
  // The edges are divided by the sheet's size: 10 / 100 on the left and 40 / 200 at the bottom.
  EXPECT_FLOAT_EQ(uv[0], 0.1f);
  EXPECT_FLOAT_EQ(uv[3], 0.2f);
  EXPECT_EQ(draws[0].uniform("u_tint")->data[3], 0.25f);
  // Inset by one sprite texel: 10 screen pixels and 0.01 by 0.005 of the sheet.
  Quad(draws[1], box, uv);
  EXPECT_EQ(box[0], 10);
  // Both sides lose a texel, 80 - 2 * 10, and the right edge moves in from 8 / 100 to 0.07.
  EXPECT_EQ(box[2], 60);
  EXPECT_FLOAT_EQ(uv[0], 0.01f);
  EXPECT_FLOAT_EQ(uv[1], 0.005f);
  EXPECT_FLOAT_EQ(uv[2], 0.07f);
  // Tiled: the whole picture repeated, 4 across and 2 down.
  Quad(draws[2], box, uv);
  // A tile is 8 * 2 = 16 pixels, so 64 x 32 holds 4 by 2; coordinates beyond 1 need the repeating
  // sampler checked below.
  EXPECT_EQ(uv[2], 4);
  EXPECT_EQ(uv[3], 2);
  EXPECT_EQ(draws[2].texture(0)->flags, r6gfx::kSamplerFromTexture);
}

TEST_F(HudPictures, HdPicturesReplaceSpritesOnTouchScreensAndCalendarNamesOnTheDesktop) {
  files["ui/hd/icon_a.png"] = r6test::SolidPng(4, 4);
  files["ui/hd/calendar/day.png"] = r6test::SolidPng(4, 4);
  files["ui/hd/calendar/day_bg.png"] = r6test::SolidPng(4, 4);
  files["ui/client/sheet.png"] = r6test::SolidPng(10, 10);
  files["ui/pc/sprites.txt"] =
      Text("icon_a sheet.png 1 1 2 2 10 10\ncalendar/day_bg sheet.png 1 1 2 2 10 10\n");
  Create();
  const Box box{0, 0, 16, 16};
  hud.DrawSpriteIn(0, shaders, "icon_a", box, 1);        // touch: the HD picture
  hud.DrawSpriteIn(0, shaders, "calendar/day", box, 1);  // no sprite needed
  r6m::gDesktopPoint = 1;
  hud.DrawSpriteIn(0, shaders, "icon_a", box, 1);           // desktop: the sprite
  hud.DrawSpriteIn(0, shaders, "calendar/day", box, 1);     // desktop calendar: HD
  hud.DrawSpriteIn(0, shaders, "calendar/day_bg", box, 1);  // ..but not a background
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 5u);
  // HD pictures are cached as icons under their full path, sprite sheets in the picture cache
  // under the file name from the table.
  const uint16_t hd = hud.iconCache.at("ui/hd/icon_a").texture;
  const uint16_t sheet = hud.pictureCache.at("sheet.png").texture;
  EXPECT_EQ(draws[0].texture(0)->texture.idx, hd);
  EXPECT_EQ(draws[1].texture(0)->texture.idx, hud.iconCache.at("ui/hd/calendar/day").texture);
  EXPECT_EQ(draws[2].texture(0)->texture.idx, sheet);
  EXPECT_EQ(draws[3].texture(0)->texture.idx, hud.iconCache.at("ui/hd/calendar/day").texture);
  EXPECT_EQ(draws[4].texture(0)->texture.idx, sheet);
  float b[4], uv[4];
  Quad(draws[0], b, uv);
  // The sprite's own rectangle would have ended at 2 / 10.
  EXPECT_EQ(uv[2], 1);  // stretched whole
}

TEST_F(HudPictures, HotSpritesDrawTheirHoverOrPressedVariantOnTheDesktop) {
  files["ui/client/sheet.png"] = r6test::SolidPng(10, 10);
  files["ui/pc/sprites.txt"] = Text(
      "b_01 sheet.png 0 0 1 1 10 10\nb_02 sheet.png 2 0 3 1 10 10\nb_03 sheet.png 4 0 5 1 10 10\n"
      "solo_over sheet.png 6 0 7 1 10 10\n");
  Create();
  r6m::gDesktopPoint = 1;
  const Box box{100, 100, 20, 20};
  // The hot box is half a pixel off the drawn one, which must still count as the same control.
  hud.hotBox = Box{100.5f, 100, 20, 20};
  // The pointer sits just inside the bottom edge at 120.
  hud.pointerX = 110, hud.pointerY = 119.5f;
  hud.DrawSpriteIn(0, shaders, "b_01", box, 1);
  EXPECT_TRUE(hud.hoverDrawn);
  hud.pointerDown = true;
  hud.DrawSpriteIn(0, shaders, "b_01", box, 1);
  // Drawing a hover picture sets the flag but nothing here clears it, so the test does, to see
  // each draw's own effect.
  hud.hoverDrawn = false;
  hud.DrawSpriteIn(0, shaders, "solo_over", box, 1);  // itself a hover picture
  EXPECT_TRUE(hud.hoverDrawn);
  hud.hoverDrawn = false;
  hud.pointerX = 120;  // right edge: outside
  hud.DrawSpriteIn(0, shaders, "b_01", box, 1);
  EXPECT_FALSE(hud.hoverDrawn);
  const auto& draws = Frame().draws;
  ASSERT_EQ(draws.size(), 4u);
  // Left edges over the sheet width of 10: b_02 at 2 for hover, b_03 at 4 for pressed, solo_over
  // at 6, and plain b_01 at 0 once the pointer has left.
  const float expectedU[4] = {0.2f, 0.4f, 0.6f, 0};
  for (int i = 0; i < 4; ++i) {
    float b[4], uv[4];
    Quad(draws[i], b, uv);
    EXPECT_FLOAT_EQ(uv[0], expectedU[i]) << i;
  }
}

TEST_F(HudPictures, HotTestNeedsThePointerInsideAndTheSameControlWithinAPixel) {
  hud.hotBox = Box{10, 10, 20, 20};
  hud.pointerX = 15, hud.pointerY = 15;
  EXPECT_TRUE(hud.IsHot(Box{10, 10, 20, 20}));
  // The centres (19, 21) and (20, 20) differ by exactly one pixel on each axis, so the limit
  // itself is accepted.
  EXPECT_TRUE(hud.IsHot(Box{9, 11, 20, 20}));       // centre within a pixel
  // The pointer is inside this box, but its centre is at (40, 40), far from the hot one.
  EXPECT_FALSE(hud.IsHot(Box{0, 0, 80, 80}));       // another, larger control
  EXPECT_FALSE(hud.IsHot(Box{15.5f, 10, 20, 20}));  // pointer left of it
  EXPECT_FALSE(hud.IsHot(Box{10, 10, 0, 20}));
  // A hot box without width means that no control is hot.
  hud.hotBox.w = 0;
  EXPECT_FALSE(hud.IsHot(Box{10, 10, 20, 20}));
}

TEST_F(HudPictures, HoverGlowHighlightsOnlyPlainControlsWithoutAHoverPicture) {
  Create();
  r6m::gDesktopPoint = 1;
  struct Case {
    r6m::Box hot;
    bool hoverDrawn, down;
    int draws;
    float alpha;
  };
  // The glow is fainter while pressed, 0.06 against 0.12, and is left out if a hover picture was
  // drawn. The sizes probe the limits: 30 x 30 glows, while 32 x 33, a width of 241, a height of
  // 65 and an empty box do not.
  const Case cases[] = {
      {Box{0, 0, 100, 20}, false, false, 1, 0.12f}, {Box{0, 0, 100, 20}, false, true, 1, 0.06f},
      {Box{0, 0, 100, 20}, true, false, 0, 0},      {Box{0, 0, 32, 33}, false, false, 0, 0},
      {Box{0, 0, 241, 20}, false, false, 0, 0},     {Box{0, 0, 100, 65}, false, false, 0, 0},
      {Box{0, 0, 0, 20}, false, false, 0, 0},       {Box{0, 0, 30, 30}, false, false, 1, 0.12f},
  };
  for (const Case& c : cases) {
    hud.hotBox = c.hot;
    hud.hoverDrawn = c.hoverDrawn;
    hud.pointerDown = c.down;
    hud.DrawHoverGlow(2, shaders);
    // The flag is cleared even when no glow is drawn, ready for the next frame; the glow therefore
    // has to come after the sprites that set it.
    EXPECT_FALSE(hud.hoverDrawn);
    const auto& draws = Frame().draws;
    ASSERT_EQ(int(draws.size()), c.draws) << c.hot.w << "x" << c.hot.h;
    if (c.draws) {
      EXPECT_EQ(draws[0].program, shaders.shapesProgram);
      // A rounded outline of 28 points fanned from its first.
      EXPECT_EQ(draws[0].numVertices, 26u * 3u);
      EXPECT_NEAR(draws[0].attribute(0, r6gfx::Attrib::Color0, 3), c.alpha, 0.003f);
    }
  }
  // On touch screens the same box that glowed above gives nothing.
  r6m::gDesktopPoint = 0;
  hud.hotBox = Box{0, 0, 100, 20};
  hud.DrawHoverGlow(2, shaders);
  EXPECT_TRUE(Frame().draws.empty());
}

TEST_F(HudPictures, DesktopClassicLookLeavesOutTheTitleOrnament) {
  files["ui/hud/win_title_ornament.png"] = r6test::SolidPng(4, 4);
  files["ui/hud/win_frame.png"] = r6test::SolidPng(4, 4);  // not a window piece
  Create();
  r6m::gDesktopPoint = 1;
  r6m::gNewLook = false;
  const float uv[4] = {0, 0, 1, 1};
  hud.Image(0, shaders, hud.Icon("ui/hud/win_title_ornament"), Box{0, 0, 8, 8}, uv, 1, false);
  hud.Image(0, shaders, hud.Icon("ui/hud/win_frame"), Box{0, 0, 8, 8}, uv, 1, false);
  r6m::gNewLook = true;
  hud.Image(0, shaders, hud.Icon("ui/hud/win_title_ornament"), Box{0, 0, 8, 8}, uv, 1, false);
  // The first ornament call is the one left out: the frame is drawn in either look, and the
  // ornament as soon as the new look is on.
  EXPECT_EQ(Frame().draws.size(), 2u);
}

TEST_F(HudPictures, DrawIconCachesUnderTheIconsKey) {
  files["ui/icons/gem.png"] = r6test::SolidPng(4, 4);
  Create();
  hud.DrawIcon(0, shaders, "gem", Box{0, 0, 4, 4});
  hud.DrawIcon(0, shaders, "gem", Box{0, 0, 4, 4});
  hud.DrawIcon(0, shaders, "lost", Box{0, 0, 4, 4});
  hud.DrawIcon(0, shaders, "lost", Box{0, 0, 4, 4});
  EXPECT_EQ(Frame().draws.size(), 2u);
  EXPECT_EQ(reads["ui/icons/gem.png"], 1);
  EXPECT_EQ(reads["ui/icons/lost.png"], 1);
  // DrawIcon shares the sprites' picture cache, not iconCache, under a key without the ui/ prefix
  // and the extension.
  EXPECT_TRUE(hud.pictureCache.count("icons/gem"));
}

TEST_F(HudPictures, NoTransientSpaceDropsTheDraw) {
  files["icons/p.png"] = r6test::SolidPng(4, 4);
  Create();
  r6gfx::VertexLayout big;
  big.begin().add(r6gfx::Attrib::Position, 4, r6gfx::AttribType::Float).end();
  r6gfx::TransientVertexBuffer hog;
  // Takes all the transient vertex space left in this frame, so the quad that follows cannot get
  // its vertices.
  r6gfx::allocTransientVertexBuffer(&hog, r6gfx::getAvailTransientVertexBuffer(UINT32_MAX, big),
                                    big);
  const float uv[4] = {0, 0, 1, 1};
  hud.Image(0, shaders, hud.Icon("p"), Box{0, 0, 4, 4}, uv, 1, false);
  EXPECT_TRUE(Frame().draws.empty());
}

// A clip covers the whole pixels its box touches and reaches pictures, shapes
// and text alike; a box with no area, or not a number, lets nothing through;
// once cleared the draws are whole again.
TEST_F(HudPictures, TheDrawClipCutsEveryKindOfDraw) {
  files["ui/hud/x.png"] = r6test::SolidPng(4, 4);
  Create();
  const float nan = std::nanf("");
  // Edges are rounded outwards: 10.5 to 110.5 becomes 10 to 111, which is 101 wide, and 20.25 to
  // 70.75 becomes 20 to 71. A box that starts at -5 is cut at the screen's edge, leaving 15 of its
  // 20 pixels.
  const struct {
    Box box;
    r6gfx::rec::Rect cut;
  } cases[] = {{{10.5f, 20.25f, 100, 50.5f}, {10, 20, 101, 51}},
               {{-5, -5, 20, 20}, {0, 0, 15, 15}},
               {{10, 10, 0, 5}, {0, 0, 0, 0}},
               {{nan, 10, 5, 5}, {0, 0, 0, 0}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.box.x << " " << k.box.y << " " << k.box.w);
    {
      // The clip lasts as long as this object, so the inner block marks where it ends. Shapes and
      // text are flushed inside the block, so that their draws are submitted while it still
      // applies.
      const r6m::DrawClip clip(k.box);
      hud.Image(0, shaders, hud.Icon("ui/hud/x"), Box{0, 0, 300, 300}, r6m::kWholePicture, 1, false);
      hud.shapes.RoundRect(Box{0, 0, 300, 300}, 0, r6m::Paint{0xFFFFFF, 1}, 0, r6m::Paint{});
      hud.shapes.Flush(0, shaders.shapesProgram);
      hud.Text(hud.clientFont, U"ab", 5, 5, 0xFFFFFF, false);
      hud.FlushText(0, shaders);
    }
    hud.Image(0, shaders, hud.Icon("ui/hud/x"), Box{0, 0, 300, 300}, r6m::kWholePicture, 1, false);
    const r6gfx::rec::Frame& frame = Frame();
    // All four draws are recorded even for an empty clip, which shows as a scissor of zero size
    // and not as a missing draw.
    ASSERT_EQ(frame.draws.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(frame.draws[i].scissored) << i;
      EXPECT_EQ(frame.draws[i].scissor, k.cut) << i;
    }
    EXPECT_FALSE(frame.draws[3].scissored);
  }
}

}  // namespace
