// The item sheet rendered by llvmpipe over art drawn with Pillow
// (sheet_art.py), compared with a reviewed image (golden/wiki_sheet.png):
// a material's where-to-get list opened from a chest (back arrow, scroll
// bar, every pill colour), the chest's where-to-get list with its content
// chips and switch button, and the chest's contents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "features/wiki/wiki.h"
#include "tests/features/wiki/sheet_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/golden_fixture.h"

namespace wiki_sheet_golden_test {

class SheetGolden : public r6test::GoldenTest {
 protected:
  SheetGolden() {
    width = 1200;
    height = 420;
  }
  void Art() {
    AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/sheet_art.py");
  }
  // One sheet filled for `history` and `tab` with the rows that fit (as the
  // last frame's drawing left them), drawn in the window box.
  void Sheet(std::vector<uint32_t> history, int32_t tab, const r6m::Box& window, int32_t fit) {
    world.s.wikiHistory = std::move(history);
    world.s.sheetTab = tab;
    world.s.view.sheet.firstRow = 0;
    world.s.buttons.sheetVisibleRows = fit;
    r6app::FillWikiSheet(world.s, world.c, world.in);
    r6app::WikiButtons b;
    b.window = window;
    r6app::DrawWikiSheet(hud, 0, shaders, world.s.view, b);
    EXPECT_EQ(b.sheetVisibleRows, fit);
  }
  r6test::WikiSheetWorld world;
};

TEST_F(SheetGolden, BothLists) {
  Art();
  Create();
  world.s.bestiaryMobs.emplace_back().vnum = 201;
  Sheet({300, 100}, 0, {0, 0, 400, 420}, 7);
  Sheet({300}, 0, {400, 0, 400, 420}, 6);
  Sheet({300}, 1, {800, 0, 400, 420}, 7);
  Compare("wiki_sheet", Render());
}

}  // namespace wiki_sheet_golden_test
