// The look preview's window on the recording renderer: both looks' places
// and boxes at 1280 x 720, the choices only on a dressed preview, the hint
// texts, and nothing while closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/look.h"
#include "features/shops/item_preview.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace {

constexpr uint16_t kPreviewView = 2;

// Draws the preview on the recording renderer and reads back the boxes that DrawItemPreview fills
// in. Each test changes the view record and draws again, and the boxes hold the places from the
// latest draw.
class ItemPreviewDraw : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    v.open = true;
    v.dressed = true;
    v.title = U"Traje";
  }
  void TearDown() override {
    // The look switch is a global, so it goes back to touch here; otherwise a desktop test would
    // change the look of the tests that run after it.
    r6m::gDesktopPoint = 0;
    WindowRig::TearDown();
  }
  // The boxes in b are valid only after this call. The view's rectangle is set before drawing so
  // that it matches the size passed to the window.
  const r6gfx::rec::Frame& Draw(float w = 1280, float h = 720) {
    r6gfx::setViewRect(kPreviewView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawItemPreview(hud, kPreviewView, shaders, w, h, v, b);
    return EndFrame();
  }
  std::vector<r6test::TextRun> Texts() { return r6test::TextsOf(Draw(), hud, shaders, kPreviewView); }
  static void Near(const r6m::Box& got, const r6m::Box& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
  }

  r6app::ItemPreviewView v;
  r6app::ItemPreviewButtons b;
};

TEST_F(ItemPreviewDraw, ClosedDrawsNothingAndZeroesEveryBox) {
  // Filled beforehand, so that zero widths afterwards prove the closed window cleared them and did
  // not merely leave them untouched.
  b.panel = b.close = b.race3 = {1, 1, 1, 1};
  v.open = false;
  const r6gfx::rec::Frame& f = Draw();
  EXPECT_EQ(f.findView(kPreviewView), nullptr);
  for (const r6m::Box* box : {&b.panel, &b.close, &b.race3}) EXPECT_EQ(box->w, 0);
}

TEST_F(ItemPreviewDraw, TouchLookGeometry) {
  r6m::gDesktopPoint = 0;
  // The touch look is laid out for a screen 402 units high, so one unit is about 1.79 pixels at
  // 720.
  const float e = 720.0f / 402;
  Draw();
  // The panel's corner is rounded to whole pixels, here 371 and 14, and the other places are
  // offsets from that rounded corner, not rounded again.
  const float x = std::round((1280 - 300 * e) / 2), y = std::round((720 - 386 * e) / 2);
  Near(b.panel, {x, y, 300 * e, 386 * e}, "panel");
  Near(b.close, {x + 258 * e, y, 40 * e, 40 * e}, "close");
  Near(b.picture, {x + 12 * e, y + 42 * e, 276 * e, 250 * e}, "picture");
  Near(b.race1, {x + 82.5f * e, y + 300 * e, 64.5f * e, 32 * e}, "race 1");
  // Four race buttons of 64.5 units with gaps of 6 fill the 276 units between the margins: they
  // start at 12, 82.5, 153 and 223.5, and the last ends at 288.
  Near(b.race3, {x + 223.5f * e, y + 300 * e, 64.5f * e, 32 * e}, "race 3");
  Near(b.male, {x + 12 * e, y + 340 * e, 135 * e, 32 * e}, "male");
  Near(b.female, {x + 153 * e, y + 340 * e, 135 * e, 32 * e}, "female");

  // The item's own model: a shorter panel without choices.
  v.dressed = false;
  Draw();
  // Leaving out the two rows of choices takes 70 units off the 386, and the shorter panel is
  // centred anew.
  EXPECT_NEAR(b.panel.h, 316 * e, 0.01f);
  EXPECT_NEAR(b.panel.y, std::round((720 - 316 * e) / 2), 0.01f);
  for (const r6m::Box* box : {&b.race0, &b.race1, &b.race2, &b.race3, &b.male, &b.female}) {
    EXPECT_EQ(box->w, 0);
  }
}

TEST_F(ItemPreviewDraw, TouchLookTexts) {
  r6m::gDesktopPoint = 0;
  std::vector<std::u32string> texts;
  for (const r6test::TextRun& run : Texts()) texts.push_back(run.text);
  // The wanted words pass through AppText like the drawn ones, so the comparison holds for the
  // text as the window shows it.
  for (const char32_t* want : {U"Traje", U"Arrastra para girar", U"Guerrero", U"Ninja", U"Vael",
                               U"Chamán", U"Hombre", U"Mujer"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), r6m::AppText(want)), texts.end())
        << r6m::EncodeCp1252(want);
  }
}

TEST_F(ItemPreviewDraw, DesktopLookGeometryAndHint) {
  r6m::gDesktopPoint = 1;
  // The second scale shows that offsets and sizes grow with uiScale. At 1.25 the panel is 668.75
  // pixels high and its top rounds to 26; the lower bound of 0 matters only when the panel is
  // taller than the window.
  for (float scale : {1.0f, 1.25f}) {
    hud.uiScale = scale;
    const float s = scale;
    // Reading the texts also draws the window, so this has to come before the boxes are checked.
    const std::vector<r6test::TextRun> runs = Texts();
    const float x = std::round((1280 - 514 * s) / 2), y = std::round(std::max((720 - 535 * s) / 2, 0.0f));
    Near(b.panel, {x, y, 514 * s, 535 * s}, "panel");
    Near(b.picture, {x + 7 * s, y + 30 * s, 500 * s, 500 * s}, "picture");
    const float px = b.picture.x, py = b.picture.y;
    // The races stand 47 units apart over the picture, from 150 to 333, with the sex buttons 5
    // units outside them on either side.
    Near(b.race0, {px + 150 * s, py + 452 * s, 42 * s, 43 * s}, "race 0");
    Near(b.race3, {px + 291 * s, py + 452 * s, 42 * s, 43 * s}, "race 3");
    Near(b.male, {px + 120 * s, py + 445 * s, 25 * s, 25 * s}, "male");
    Near(b.female, {px + 338 * s, py + 445 * s, 25 * s, 25 * s}, "female");
    // The hint ends at the picture's right margin.
    const std::u32string hint = r6m::AppText(U"Girar - ");
    // Found by its beginning, because what follows the dash is not part of the comparison.
    const auto run = std::find_if(runs.begin(), runs.end(), [&](const r6test::TextRun& r) {
      return r.text.rfind(U"Girar -", 0) == 0;
    });
    ASSERT_NE(run, runs.end()) << scale;
    const float width = hud.Width(hud.clientFont, hint + U"\uE733");
    EXPECT_NEAR(run->x, px + 490 * s - width, 1.01f) << scale;
  }
}

}  // namespace
