// The guild mark picker: the ready-made marks file in its sizes, the pages
// and the choice, an own picture made straight (against Python), and the
// boxes its look writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/social/mark_picker.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/social/press_order.h"
#include "tests/support/run_process.h"
#include "ui/kit/hud.h"

namespace {

// Drives the mark picker with a marks file built in memory and a platform that hands over a
// picture at once. Opening reads the file, drawing writes the boxes for the current page and a
// press takes one of them, so the tests keep that order and draw again after turning a page.
// Converted pictures are compared with the Python script's output as lower-case hex, two digits a
// byte with the high half first, so 128 reads "80".
std::string MarkPickerHex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A platform whose picture choice answers at once with `picked`.
class MarkPickingPlatform : public r6test::AppPlatform {
 public:
  // `done` runs before this returns, so a test sees the whole effect of the press on its next
  // line. The request is kept as plain ints so that one vector comparison checks it.
  void PickImage(int width, int height, bool jpeg, size_t maxBytes, ImagePicked done) override {
    asked.push_back({width, height, int(jpeg), int(maxBytes)});
    done(picked, {});
  }
  std::vector<uint8_t> picked;
  std::vector<std::vector<int>> asked;
};

class MarkPickerTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    net.published.inGame = false;  // uploads go nowhere here; the wire test sends them
  }
  r6m::WindowContext Ctx() {
    r6m::WindowContext c = Context();
    c.platform = &picking;
    return c;
  }
  void MarksOf(size_t bytes) {
    std::string file(bytes, '\0');
    // Each byte holds its mark's number plus one: the first 768 bytes are 1, the next 768 are 2.
    // `bytes` need not be a whole number of marks.
    for (size_t i = 0; i < bytes; ++i) file[i] = char(i / 768 + 1);
    picking.packed["ui/marks_default.bin"] = file;
  }
  void Press(const r6m::Box& box) { r6app::PressMarkPicker(m, Ctx(), box); }
  void Draw() { r6app::DrawMarkPicker(m, Ctx()); }

  MarkPickingPlatform picking;
  r6m::NetworkClient net;
  r6app::MarkPicker m;
};

TEST_F(MarkPickerTest, TheFileSizeGivesTheMarksAndThePages) {
  // A remainder is dropped, so 769 bytes give one mark, and 49 marks put one cell on a second
  // page. Where there is no second page, the next button changes nothing and both cell counts are
  // equal.
  const struct {
    size_t bytes;
    int32_t count;
    size_t firstPageCells, secondPageCells;
  } cases[] = {{0, 0, 0, 0}, {769, 1, 1, 1}, {48 * 768, 48, 48, 48}, {49 * 768, 49, 48, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // A fresh picker for each case, because one that has read its marks does not read the file
    // again.
    m = {};
    MarksOf(c.bytes);
    r6app::OpenMarkPicker(m, Ctx());
    EXPECT_EQ(m.view.count, c.count);
    Draw();
    size_t cells = 0;
    // A cell without a mark keeps width 0, so this counts the marks on the page.
    for (const r6m::Box& cell : m.buttons.cells) cells += cell.w > 0;
    EXPECT_EQ(cells, c.firstPageCells);
    EXPECT_GT(m.buttons.previous.w, 0) << "both page buttons always have boxes";
    EXPECT_GT(m.buttons.upload.w, 0);
    EXPECT_EQ(r6test::ShadowedPressBox(r6app::MarkPickerPressList(m)), "");
    Press(m.buttons.next);
    Draw();
    cells = 0;
    for (const r6m::Box& cell : m.buttons.cells) cells += cell.w > 0;
    EXPECT_EQ(cells, c.secondPageCells);
    EXPECT_EQ(m.view.page, c.count > 48 ? 1 : 0) << "no page past the last";
    Press(m.buttons.previous);
    // The second press starts from page 0 and must not go below it.
    Press(m.buttons.previous);
    EXPECT_EQ(m.view.page, 0);
  }
  // A second opening keeps the bytes read first.
  picking.packed["ui/marks_default.bin"] = std::string(768 * 3, '\1');
  // The picker still holds the last case's 49 marks, though the file now has only three.
  r6app::OpenMarkPicker(m, Ctx());
  EXPECT_EQ(m.view.count, 49);
}

TEST_F(MarkPickerTest, UploadNeedsAChoiceAndClosesThePicker) {
  MarksOf(49 * 768);
  r6app::OpenMarkPicker(m, Ctx());
  Draw();
  Press(m.buttons.upload);
  EXPECT_TRUE(m.view.open) << "nothing chosen: only the click";
  Press(m.buttons.next);
  Draw();
  Press(m.buttons.cells[0]);
  // A page holds 48 cells, so cell 0 of page 1 is mark 1 * 48 + 0.
  EXPECT_EQ(m.view.selected, 48);
  Press(m.buttons.window);
  Press(m.buttons.titleBar);
  EXPECT_TRUE(m.view.open);
  r6m::WindowContext c = Ctx();
  // The upload needs the network client, which Ctx() does not set.
  c.network = &net;
  r6app::PressMarkPicker(m, c, m.buttons.upload);
  EXPECT_FALSE(m.view.open);
  ASSERT_EQ(chatLog.lines.size(), 1u);
  EXPECT_EQ(chatLog.lines[0].second.text, U"Subiendo el símbolo del gremio...");
}

TEST_F(MarkPickerTest, AnOwnPictureBecomesStraightBlueGreenRed) {
  std::vector<uint8_t> rgba(768);
  // The colours are made premultiplied: the remainder by a + 1 keeps each of them at or below its
  // alpha. At p = 8 the alpha is 14 and the colours are 24, 32 and 40 modulo 15, which is 9, 2 and
  // 10.
  for (size_t p = 0; p < 768; p += 4) {
    const uint8_t a = uint8_t((p / 4) * 7 % 256);
    rgba[p + 3] = a;
    for (size_t k = 0; k < 3; ++k) rgba[p + k] = uint8_t(a ? (p * (k + 3)) % (a + 1u) : 0);
  }
  // Half-transparent white and a fully transparent pixel with colour left in.
  rgba[0] = rgba[1] = rgba[2] = rgba[3] = 128;
  rgba[4] = 9, rgba[5] = 9, rgba[6] = 9, rgba[7] = 0;
  const r6test::ProcessResult oracle = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/mark_oracle.py", {}, MarkPickerHex(rgba));
  ASSERT_EQ(oracle.exitCode, 0);
  const std::vector<uint8_t> mark = r6app::MarkFromPicture(rgba);
  EXPECT_EQ(MarkPickerHex(mark), oracle.out);
  // Colour 128 at alpha 128 is full white once divided by its alpha, and alpha 0 clears the colour
  // left in. These two pixels look the same in any colour order, so only the script's output
  // checks blue before red.
  EXPECT_EQ(std::vector<uint8_t>(mark.begin(), mark.begin() + 8),
            (std::vector<uint8_t>{255, 255, 255, 128, 0, 0, 0, 0}));
  EXPECT_TRUE(r6app::MarkFromPicture(std::vector<uint8_t>(767, 1)).empty());
  // Through the own-picture button: the wrong size leaves the picker open.
  r6app::OpenMarkPicker(m, Ctx());
  Draw();
  picking.picked.assign(100, 1);
  Press(m.buttons.ownPicture);
  EXPECT_TRUE(m.view.open);
  ASSERT_EQ(picking.asked.size(), 1u);
  // The request is for 16 by 12 pixels, which at four bytes each are the 768 bytes of a mark.
  EXPECT_EQ(picking.asked[0], (std::vector<int>{16, 12, 0, 0}));
  picking.picked = rgba;
  Press(m.buttons.ownPicture);
  EXPECT_FALSE(m.view.open);
}

TEST_F(MarkPickerTest, TheLookKeepsTheHudsScaleAndFont) {
  Draw();
  for (const r6m::Box* box : r6app::MarkPickerPressList(m)) EXPECT_EQ(box->w, 0);
  EXPECT_EQ(r6app::MarkPickerPressList(m).size(), 55u);
  MarksOf(10 * 768);
  r6app::OpenMarkPicker(m, Ctx());
  const float scale = hud.uiScale;
  Draw();
  // The look draws at its own scale, so it has to put the HUD's scale and font back for whatever
  // is drawn next.
  EXPECT_EQ(hud.uiScale, scale);
  EXPECT_EQ(hud.clientFont, 11);
  // The 420 by 370 window grows to fit the screen less a small margin, but at most 1.3 times. At a
  // HUD scale of 2 the height decides: 354 / 370 is about 0.96.
  const float f = std::min({(720 / scale - 6) / 370, (1280 / scale - 8) / 420, 1.3f});
  const float a = scale * f;
  const float x0 = std::round((1280 - 420 * a) / 2), y0 = std::round((720 - 370 * a) / 2);
  // With eight cells a row, cell 9 is the second cell of the second row: one step of 48 right and
  // one of 42 down.
  const r6m::Box& cell9 = m.buttons.cells[9];
  EXPECT_NEAR(cell9.x, x0 + (18 + 48) * a, 1e-3);
  EXPECT_NEAR(cell9.y, y0 + (46 + 42) * a, 1e-3);
  EXPECT_NEAR(m.buttons.upload.x, x0 + 290 * a, 1e-3);
}

}  // namespace
