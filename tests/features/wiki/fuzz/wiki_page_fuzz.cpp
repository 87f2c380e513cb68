// Fuzz entry of the wiki's page files: any bytes make a page without a
// crash, every line within its wrap and its attributes' bounds, and no more
// lines than the bytes can make.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/wiki/wiki.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const auto name = [](uint32_t) { return std::u32string(U"Objeto"); };
  const auto lines = r6app::ParseWikiPage(file, name, U"NOTICE");
  r6test::FuzzCheck(!lines.empty(), "a page has at least one line");
  // Each wrapped piece takes 37 characters or more but the last; an item
  // line is at most the bullet, a blank and the name: so few lines per byte.
  r6test::FuzzCheck(lines.size() <= size + 1, "lines bounded by the bytes");
  for (const auto& line : lines) {
    r6test::FuzzCheck(line.text.size() <= 74, "a line wraps at 74 characters");
    r6test::FuzzCheck(line.indent <= 60, "the indent is at most 60");
    r6test::FuzzCheck(line.colour <= 0xFFFFFF, "a colour of 24 bits");
    r6test::FuzzCheck(!line.bigHeading || line.heading, "a big heading is a heading");
    r6test::FuzzCheck(line.image.empty() || line.text.empty(), "a picture line has no text");
  }
  return 0;
}
