// Fuzz entry of the guide files: any bytes parse without a crash, the
// header comes first, the blocks and chips stay within what the lines can
// make, and the step flags only mark blocks of a step run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/wiki/wiki_guide.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  // A recipe table so that RECIPE lines make chips.
  r6app::WikiSources sources;
  r6app::WikiRecipe& r = sources.wikiRecipes[1];
  r.materials.assign(64, {100, 2});
  r6app::WikiGuideLookups look;
  look.sources = &sources;
  const std::vector<r6app::WikiView::GuideBlock> blocks = r6app::ParseWikiGuide(file, look);
  r6test::FuzzCheck(!blocks.empty() && blocks[0].kind == 'H', "the header first");
  r6test::FuzzCheck(blocks.size() <= size / 2 + 2, "blocks bounded by the lines");
  size_t chips = 0;
  for (const auto& b : blocks) {
    chips += b.chips.size();
    for (const auto& row : b.rows) chips += row.size();
    r6test::FuzzCheck(!b.stepContinues || b.indented, "a continuing block is in a run");
    r6test::FuzzCheck(b.kind != 'S' || !b.indented, "a section is never indented");
    for (const auto& c : b.chips) r6test::FuzzCheck(c.kind >= 0 && c.kind <= 5, "a known chip kind");
  }
  r6test::FuzzCheck(chips <= r6app::kMaxWikiGuideChips, "chips within their bound");
  return 0;
}
