// The desktop cursor: the choice of cursor, the platform handshake (told only
// of changes), the cursor picture's box filter against an independent Python
// reading over a PNG that PIL writes, and the sprite drawn at the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/hex.h"
#include "tests/support/fake_platform.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/layouts/cursor_pixels.h"
#include "ui/layouts/desktop_cursor.h"
#include "ui/layouts/desktop_pointer.h"

namespace {

using r6m::CursorScene;

// The script gets the path of the PNG it has to write as its argument and one line of numbers per
// case on its input. It answers each line with a width, a height and the pixels as hex.
// R6M_TEST_SOURCE_DIR has to come from the build.
const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/cursor_pixels_oracle.py";

// --- the choice -------------------------------------------------------------

TEST(ChooseCursor, FirstRuleThatHoldsWins) {
  // A scene inside the world with every other field at its default, which the "ground" case
  // expects to give the plain cursor.
  auto world = [] {
    CursorScene s;
    s.inWorld = true;
    return s;
  };
  // Each case changes its own fresh scene, so nothing set for one case reaches the next.
  auto with = [&](auto change) {
    CursorScene s = world();
    change(s);
    return s;
  };
  // All three values are needed for the camera cursor. The cases below spoil one at a time: travel
  // 5 instead of 6, setting 0 or 1 instead of 2, or the button released.
  auto rotating = [](CursorScene& s) {
    s.rightHeld = true;
    s.mouseRight = 2;
    s.rightTravel = 6;
  };
  struct Case {
    const char* what;
    CursorScene scene;
    const char* cursor;
  };
  // Many cases set two rules that compete and expect the cursor of the earlier one, so the table
  // fixes the order of the rules as well as their results. Moving a rule in ChooseCursor breaks
  // the case that pairs it with its neighbour.
  const Case cases[] = {
      {"ground", world(), "cursor"},
      {"outside the world, over a monster", with([](CursorScene& s) {
         s.inWorld = false;
         s.characterType = 0;
         s.shopOpen = s.shopBuy = true;
       }),
       "cursor"},
      {"camera turned 6 px", with(rotating), "cursor_camera_rotate"},
      {"camera turned 5 px", with([&](CursorScene& s) {
         // One pixel short of a rotation, the choice falls through to the character underneath; a
         // talk cursor shows that the later rules still run while the button is held.
         rotating(s);
         s.rightTravel = 5;
         s.characterType = 1;
       }),
       "cursor_talk"},
      {"right button holds (setting 0)", with([&](CursorScene& s) {
         // Travel far past 6 does not make up for the setting: with 0 the held button never counts
         // as a rotation here.
         rotating(s);
         s.mouseRight = 0;
         s.rightTravel = 40;
       }),
       "cursor"},
      {"right button setting 1", with([&](CursorScene& s) {
         rotating(s);
         s.mouseRight = 1;
         s.groundItemUnder = true;
       }),
       "cursor_pick"},
      {"right button up after travel", with([&](CursorScene& s) {
         rotating(s);
         s.rightHeld = false;
       }),
       "cursor"},
      {"rotation before the chat strip", with([&](CursorScene& s) {
         rotating(s);
         s.overChatStrip = true;
       }),
       "cursor_camera_rotate"},
      {"chat height dragged", with([](CursorScene& s) {
         // The whisper grip alone would give cursor_hvsize, so cursor_vsize proves that the
         // running drag is asked first.
         s.chatHeightDrag = true;
         s.overWhisperGrip = true;
       }),
       "cursor_vsize"},
      {"chat strip", with([](CursorScene& s) { s.overChatStrip = true; }), "cursor_vsize"},
      {"whisper grip before the shop", with([](CursorScene& s) {
         s.overWhisperGrip = true;
         s.shopOpen = s.shopBuy = true;
       }),
       "cursor_hvsize"},
      {"shop buying over a monster", with([](CursorScene& s) {
         s.shopOpen = s.shopBuy = true;
         s.characterType = 0;
       }),
       "cursor_buy"},
      {"shop selling", with([](CursorScene& s) {
         s.shopOpen = s.shopSell = true;
         s.groundItemUnder = true;
       }),
       "cursor_sell"},
      {"shop modes without the shop", with([](CursorScene& s) {
         // shopBuy counts only together with shopOpen. A mode left on after the shop has closed
         // must not hide the door cursor.
         s.shopBuy = true;
         s.characterType = 4;
       }),
       "cursor_door"},
      {"shop open in neither mode, inventory selling", with([](CursorScene& s) {
         // With the shop in neither mode, inventorySell still comes before the monster; the next
         // case drops it and gets the attack cursor.
         s.shopOpen = true;
         s.inventorySell = true;
         s.characterType = 0;
       }),
       "cursor_sell"},
      {"shop open in neither mode, a monster", with([](CursorScene& s) {
         s.shopOpen = true;
         s.characterType = 0;
       }),
       "cursor_attack"},
      {"ground item before a character", with([](CursorScene& s) {
         s.groundItemUnder = true;
         s.characterType = 0;
       }),
       "cursor_pick"},
      {"type 0", with([](CursorScene& s) { s.characterType = 0; }), "cursor_attack"},
      {"type 1", with([](CursorScene& s) { s.characterType = 1; }), "cursor_talk"},
      {"type 2", with([](CursorScene& s) { s.characterType = 2; }), "cursor_attack"},
      {"type 3", with([](CursorScene& s) { s.characterType = 3; }), "cursor"},
      {"type 4", with([](CursorScene& s) { s.characterType = 4; }), "cursor_door"},
      {"type 6 (a player)", with([](CursorScene& s) { s.characterType = 6; }), "cursor"},
  };
  for (const Case& c : cases) EXPECT_EQ(r6m::ChooseCursor(c.scene), c.cursor) << c.what;
}

// --- the pointer --------------------------------------------------------------

TEST(PointerOverBox, WindowPixelsToRenderPixelsEdgesIncludedOnTheLeftAndTop) {
  // A 640 x 400 window drawn at 1280 x 800: the pointer doubles.
  const r6m::Box box{100, 50, 20, 10};
  // In window pixels the box spans 50 to 60 across and 25 to 30 down. 49.9 becomes 99.8 and misses
  // the left edge at 100, 59.9 becomes 119.8 and is still inside, and 60 becomes 120, the right
  // edge, which is already outside.
  struct Case {
    float x, y;
    bool over;
  };
  const Case cases[] = {{50, 25, true},   {49.9f, 25, false}, {59.9f, 29.9f, true},
                        {60, 25, false},  {55, 30, false},    {-1, 25, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(r6m::PointerOverBox(box, c.x, c.y, 640, 400, 1280, 800), c.over) << c.x << "," << c.y;
  }
  // A box without width holds no point, not even one exactly on its left edge, which would count
  // for a wider box.
  EXPECT_FALSE(r6m::PointerOverBox({100, 50, 0, 10}, 50, 25, 640, 400, 1280, 800));
  // A window of 0 or 1 pixels counts as 1 wide: the pointer is multiplied by the render size.
  const r6m::RenderPoint p = r6m::PointerInRender(0.5f, 0.25f, 1, 0, 200, 400);
  // 0.5 * 200 / 1 is 100 across. Down, the height 0 is raised to 1 before dividing, so 0.25 * 400
  // / 1 is 100 too.
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 100);
}

// --- the handshake with the platform ------------------------------------------

// Counts what the cursor code tells the platform; whether it makes image
// cursors is the test's choice.
class CursorPlatform : public r6test::FakePlatform {
 public:
  // Off by default, so a test that leaves it alone runs the path where the game draws the sprite
  // itself.
  bool makesImages = false;
  std::vector<std::string> offered;
  // One entry for each call, true for show and false for hide, so a repeated call shows up as an
  // extra entry.
  std::vector<bool> systemCalls;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, hotX = -1, hotY = -1;

  void ShowSystemCursor(bool show) override { systemCalls.push_back(show); }
  // The name is recorded before the refusal, so refused offers are counted too. When images are
  // made, the provider runs at once and its own result is returned, so a provider that fails
  // counts as a refusal as well.
  bool ShowCursorImage(const std::string& name, CursorProvider provider) override {
    offered.push_back(name);
    if (!makesImages) return false;
    return provider(pixels, width, height, hotX, hotY);
  }
};

// The fixture for whole frames of the cursor: a fake platform, a cursor state that lives from one
// Show to the next, and sprites for "cursor" and "cursor_attack" only. Tests use other names, such
// as cursor_talk, to get a cursor without a sprite.
class DesktopCursorTest : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6m::gDesktopPoint = 1;
    hud.loader = Loader();
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    // Sets the first and last byte of each four, which makes every pixel opaque red.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
    files["ui/client/cursors.png"] = r6test::Png(32, 32, rgba);
    hud.classicSprites["official/cursor/cursor"] = {"cursors.png", 0, 0, 0.5f, 0.5f, 16, 16};
    // The four fractions are left, top, right and bottom on the sheet, then come the width and
    // height. Half of the 32 pixel sheet is 16, so at point 1 the sprite keeps its size.
    hud.classicSprites["official/cursor/cursor_attack"] = {"cursors.png", 0.5f, 0, 1, 0.5f,
                                                           16, 16};
  }

  // Stands for one frame's call but does not end the frame: sprites pile up until Drawn is called.
  void Show(const std::string& name, float x = 10, float y = 20) {
    r6m::ShowDesktopCursor(state, platform, hud, 4, shaders, name, x, y);
  }
  // Ends the frame and returns what was drawn since the last call, so a second call without a Show
  // between them finds nothing.
  std::vector<r6test::Quad> Drawn() { return r6test::QuadsOf(EndFrame(), hud, shaders); }

  CursorPlatform platform;
  // gtest builds a new fixture for each test, so the first Show of a test is the first frame of a
  // new window.
  r6m::DesktopCursor state;
};

TEST_F(DesktopCursorTest, ImageCursorsShowTheSystemCursorOnceAndAreOfferedOnlyOnChange) {
  platform.makesImages = true;
  for (int frame = 0; frame < 3; ++frame) Show("cursor");
  EXPECT_EQ(platform.offered, std::vector<std::string>{"cursor"});
  EXPECT_EQ(platform.systemCalls, std::vector<bool>{true});
  EXPECT_EQ(platform.width, 16);
  EXPECT_TRUE(Drawn().empty()) << "the game draws no sprite over an image cursor";

  Show("cursor_attack");
  Show("cursor_attack");
  Show("cursor");
  // Going back to "cursor" is offered again: the name is compared with the last one shown, not
  // with all names offered so far.
  EXPECT_EQ(platform.offered, (std::vector<std::string>{"cursor", "cursor_attack", "cursor"}));
  // Still the single call from the first frame, because a change of image leaves the system cursor
  // showing.
  EXPECT_EQ(platform.systemCalls, std::vector<bool>{true});

  // A new desktop point is a new picture: offered again.
  r6m::gDesktopPoint = 2;
  Show("cursor");
  EXPECT_EQ(platform.offered.size(), 4u);
  // The 16 pixel sprite at point 2 gives a picture 32 pixels wide, which shows that the provider
  // read the new point.
  EXPECT_EQ(platform.width, 32);
}

TEST_F(DesktopCursorTest, RefusedImagesDrawTheSpriteWithTheSystemCursorHidden) {
  // A new window shows its system cursor: the first frame hides it, though
  // nothing was told before.
  Show("cursor");
  EXPECT_EQ(platform.systemCalls, std::vector<bool>{false});
  std::vector<r6test::Quad> quads = Drawn();
  ASSERT_EQ(quads.size(), 1u);
  // The plain cursor has its hot spot at the top left, so the box starts exactly at the pointer
  // given by Show.
  EXPECT_TRUE(r6test::BoxNear(quads[0].box, {10, 20, 16, 16}));
  EXPECT_EQ(platform.offered, std::vector<std::string>{"cursor"});
  // Drawn every frame though offered once, and hidden once.
  Show("cursor");
  EXPECT_EQ(Drawn().size(), 1u);
  // A refusal is remembered as well: the same name is not offered again on the next frame.
  EXPECT_EQ(platform.offered.size(), 1u);
  EXPECT_EQ(platform.systemCalls.size(), 1u);

  // No sprite: nothing drawn and the system cursor shows, once.
  Show("cursor_talk");
  Show("cursor_talk");
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(platform.systemCalls, (std::vector<bool>{false, true}));
  // The sprite again: hidden again, once.
  Show("cursor_attack");
  Show("cursor_attack");
  // Both calls fall in one frame that has not ended, so two quads are expected, one for each Show.
  EXPECT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(platform.systemCalls, (std::vector<bool>{false, true, false}));
}

TEST_F(DesktopCursorTest, WithoutImageOrSpriteTheFirstFrameShowsTheSystemCursor) {
  Show("cursor_door");
  Show("cursor_door");
  EXPECT_TRUE(Drawn().empty());
  // The first frame tells the platform to show its cursor even though nothing was hidden before,
  // and the second frame stays silent.
  EXPECT_EQ(platform.systemCalls, std::vector<bool>{true});
}

TEST_F(DesktopCursorTest, AfterAnImageCursorARefusedOneHidesTheSystemCursorOnce) {
  platform.makesImages = true;
  Show("cursor");
  platform.makesImages = false;
  Show("cursor_attack");
  Show("cursor_attack");
  // The accepted image had the system cursor showing, so the refusal must hide it, or it would
  // appear together with the drawn sprite.
  EXPECT_EQ(platform.systemCalls, (std::vector<bool>{true, false}));
}

// --- the cursor picture ---------------------------------------------------------

struct PixelCase {
  const char* what;
  // l, t, r and b are the sprite's edges as fractions of the sheet and may lie outside 0 to 1; w
  // and h are its size before scaling, and point is the desktop point it is built for.
  float l, t, r, b, w, h, point;
};

class CursorPixelsTest : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud.loader = Loader();
  }
  r6test::TempDir dir;
};

// Python runs once for all cases, writes the sheet and answers in the order of the input lines.
// The same sheet then goes through CursorPixels, and size and bytes must agree exactly, without a
// tolerance.
TEST_F(CursorPixelsTest, BoxFilterMatchesAnIndependentReadingOfThePicture) {
  const PixelCase cases[] = {
      {"point 1: one source pixel each", 4 / 24.f, 2 / 20.f, 12 / 24.f, 10 / 20.f, 8, 8, 1},
      {"point 2: each source pixel repeats", 4 / 24.f, 2 / 20.f, 12 / 24.f, 10 / 20.f, 8, 8, 2},
      {"point 0.5 keeps the size", 4 / 24.f, 2 / 20.f, 12 / 24.f, 10 / 20.f, 8, 8, 0.5f},
      {"point 1.5 rounds the size", 0, 0, 1, 1, 7, 5, 1.5f},
      {"shrunk: many pixels each", 0, 0, 1, 1, 5, 3, 1},
      {"transparent columns only", 0, 0, 4 / 24.f, 1, 4, 6, 1},
      {"half transparent", 0.05f, 0.1f, 0.4f, 0.9f, 6, 6, 1},
      {"sub-pixel uv", 0.3123f, 0.2071f, 0.6987f, 0.8333f, 9, 11, 1},
      {"narrower than a pixel", 0.51f, 0.5f, 0.52f, 0.505f, 3, 4, 1},
      {"past the right and bottom", 0.75f, 0.8f, 1.3f, 1.4f, 10, 12, 1},
      {"before the left and top", -0.25f, -0.3f, 0.25f, 0.2f, 12, 10, 1},
      {"wholly outside", 1.5f, 1.5f, 2, 2, 4, 4, 1},
      {"zero size", 0.5f, 0.5f, 0.75f, 0.75f, 0, 0, 1},
  };
  std::ostringstream input;
  // Nine significant digits bring a float back unchanged. The default of six would hand Python
  // slightly different edges, and the sub-pixel cases could differ for that reason alone.
  input.precision(9);
  for (const PixelCase& c : cases) {
    input << c.l << ' ' << c.t << ' ' << c.r << ' ' << c.b << ' ' << c.w << ' ' << c.h << ' '
          << c.point << '\n';
  }
  const std::string png = dir / "cursors.png";
  const r6test::ProcessResult py = r6test::RunPython(kOracle, {png}, input.str());
  ASSERT_EQ(py.exitCode, 0) << "the Python reading failed";
  const std::string bytes = r6test::ReadWholeFile(png);
  ASSERT_FALSE(bytes.empty());
  // The sprite names this sheet with a folder, "cursors/sheet.png", and it is found under ui/. The
  // bare names in the other tests are found under ui/client/.
  files["ui/cursors/sheet.png"] = r6test::Bytes(bytes.begin(), bytes.end());

  std::istringstream answers(py.out);
  for (const PixelCase& c : cases) {
    int wantW = 0, wantH = 0;
    std::string hex;
    ASSERT_TRUE(answers >> wantW >> wantH >> hex) << c.what;
    r6m::gDesktopPoint = c.point;
    hud.classicSprites["official/cursor/cursor"] = {"cursors/sheet.png", c.l, c.t, c.r, c.b,
                                                    c.w, c.h};
    // Starts with three stray bytes: if the picture were appended instead of replacing them, the
    // hex text would begin with 010203.
    std::vector<uint8_t> pixels{1, 2, 3};
    int width = 0, height = 0, hotX = -1, hotY = -1;
    // Boxes wholly outside the sheet and a size of zero must succeed too; they are not among the
    // refusals.
    ASSERT_TRUE(r6m::CursorPixels(hud, "cursor", pixels, width, height, hotX, hotY)) << c.what;
    EXPECT_EQ(width, wantW) << c.what;
    EXPECT_EQ(height, wantH) << c.what;
    EXPECT_EQ(r6m::HexText(pixels.data(), pixels.size()), hex) << c.what;
    EXPECT_EQ(hotX, 0) << c.what;
    EXPECT_EQ(hotY, 0) << c.what;
  }
}

TEST_F(CursorPixelsTest, HotSpotsAreTheMiddleOfTheResizeAndCameraCursorsOnly) {
  files["ui/client/c.png"] = r6test::SolidPng(4, 4);
  struct Case {
    const char* name;
    float w, h;
    int hotX, hotY;
  };
  // The middle is half the size rounded down: 21 x 9 gives 10 and 4. The name must match exactly,
  // so a capital letter or a trailing space puts the hot spot back at 0, 0.
  const Case cases[] = {{"cursor_hvsize", 20, 20, 10, 10},
                        {"cursor_vsize", 21, 9, 10, 4},
                        {"cursor_hsize", 20, 20, 10, 10},
                        {"cursor_camera_rotate", 32, 32, 16, 16},
                        {"cursor_attack", 20, 20, 0, 0},
                        {"cursor", 20, 20, 0, 0},
                        {"Cursor_hvsize", 20, 20, 0, 0},
                        {"cursor_hvsize ", 20, 20, 0, 0}};
  r6m::gDesktopPoint = 1;
  for (const Case& c : cases) {
    hud.classicSprites[std::string("official/cursor/") + c.name] = {"c.png", 0, 0, 1, 1, c.w, c.h};
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, hotX = -1, hotY = -1;
    ASSERT_TRUE(r6m::CursorPixels(hud, c.name, pixels, width, height, hotX, hotY)) << c.name;
    EXPECT_EQ(hotX, c.hotX) << c.name;
    EXPECT_EQ(hotY, c.hotY) << c.name;
    // Four bytes per pixel with no padding between rows.
    EXPECT_EQ(pixels.size(), size_t(width) * size_t(height) * 4) << c.name;
  }
}

TEST_F(CursorPixelsTest, RefusalsWriteNoSizeNorHotSpot) {
  files["ui/client/good.png"] = r6test::SolidPng(4, 4);
  files["ui/client/bad.png"] = r6test::Text("not a picture");
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    bool sprite;
    r6m::Hud::Sprite s;
  };
  // Each row breaks one thing. 8193 x 8 is only 65544 pixels, so its width alone must refuse it,
  // while 8192 x 8192 is refused for its total of 67108864 pixels. The uv of 3e9 would give a
  // sheet position too large for a 32-bit int.
  const Case cases[] = {
      {"no sprite", false, {}},
      {"missing file", true, {"gone.png", 0, 0, 1, 1, 8, 8}},
      {"undecodable file", true, {"bad.png", 0, 0, 1, 1, 8, 8}},
      {"wider than the picture limit", true, {"good.png", 0, 0, 1, 1, 8193, 8}},
      {"taller than the picture limit", true, {"good.png", 0, 0, 1, 1, 8, 1e9f}},
      {"more pixels than the limit", true, {"good.png", 0, 0, 1, 1, 8192, 8192}},
      {"an endless size", true, {"good.png", 0, 0, 1, 1, INFINITY, 8}},
      {"a size that is no number", true, {"good.png", 0, 0, 1, 1, nan, 8}},
      {"uv that is no number", true, {"good.png", nan, 0, 1, 1, 8, 8}},
      {"uv beyond any sheet", true, {"good.png", 0, 0, 3e9f, 1, 8, 8}},
  };
  r6m::gDesktopPoint = 1;
  for (const Case& c : cases) {
    hud.classicSprites.clear();
    if (c.sprite) hud.classicSprites["official/cursor/cursor"] = c.s;
    std::vector<uint8_t> pixels;
    // -7 is neither a size nor a hot spot, so finding it afterwards proves that nothing was
    // written. The pixels are not checked after a refusal.
    int width = -7, height = -7, hotX = -7, hotY = -7;
    EXPECT_FALSE(r6m::CursorPixels(hud, "cursor", pixels, width, height, hotX, hotY)) << c.what;
    EXPECT_EQ(width, -7) << c.what;
    EXPECT_EQ(height, -7) << c.what;
    EXPECT_EQ(hotX, -7) << c.what;
    EXPECT_EQ(hotY, -7) << c.what;
  }
  // Without a loader the sprite alone builds nothing.
  hud.classicSprites["official/cursor/cursor"] = {"good.png", 0, 0, 1, 1, 8, 8};
  hud.loader = nullptr;
  std::vector<uint8_t> pixels;
  int width = -7, height = -7, hotX = -7, hotY = -7;
  EXPECT_FALSE(r6m::CursorPixels(hud, "cursor", pixels, width, height, hotX, hotY));
  EXPECT_EQ(width, -7);
}

// --- the sprite at the pointer ----------------------------------------------------

TEST_F(DesktopCursorTest, DrawCursorPlacesTheSpriteWithHalfATexelInset) {
  hud.classicSprites["official/cursor/cursor_vsize"] = {"cursors.png", 0, 0.5f, 0.5f, 1, 32, 32};
  hud.classicSprites["official/cursor/cursor"] = {"cursors.png", 0.25f, 0, 0.75f, 0.5f, 16, 8};
  struct Case {
    const char* name;
    float point;
    r6m::Box box;
    const float* uv;
  };
  // A texel here is the uv span divided by the sprite's size. For the arrow that is 0.5 / 16
  // across and 0.5 / 8 down, and half of each is 1/64 and 1/32. The desktop point does not change
  // the inset.
  const float kArrowUv[4] = {0.25f + 1 / 64.f, 1 / 32.f, 0.75f - 1 / 64.f, 0.5f - 1 / 32.f};
  const float kSizeUv[4] = {1 / 128.f, 0.5f + 1 / 128.f, 0.5f - 1 / 128.f, 1 - 1 / 128.f};
  // The arrow grows from the pointer, but cursor_vsize is centred on it: 32 pixels wide at 100
  // starts at 100 - 16 = 84, and at point 2 it is 64 wide and starts at 68.
  const Case cases[] = {
      {"cursor", 1, {100, 50, 16, 8}, kArrowUv},   {"cursor", 0.5f, {100, 50, 8, 4}, kArrowUv},
      {"cursor", 2, {100, 50, 32, 16}, kArrowUv},  {"cursor_vsize", 1, {84, 34, 32, 32}, kSizeUv},
      {"cursor_vsize", 2, {68, 18, 64, 64}, kSizeUv},
  };
  for (const Case& c : cases) {
    r6m::gDesktopPoint = c.point;
    EXPECT_TRUE(r6m::DrawCursor(hud, 4, shaders, c.name, 100, 50));
    const std::vector<r6test::Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u) << c.name;
    EXPECT_TRUE(r6test::BoxNear(quads[0].box, c.box)) << c.name << " at " << c.point;
    EXPECT_EQ(quads[0].picture, "cursors.png");
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(quads[0].uv[i], c.uv[i], 1e-6f) << c.name << i;
    EXPECT_FLOAT_EQ(quads[0].alpha, 1);
  }
  // SetUp gives this name no sprite, so the call reports false and must leave the frame empty.
  EXPECT_FALSE(r6m::DrawCursor(hud, 4, shaders, "cursor_door", 100, 50));
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
