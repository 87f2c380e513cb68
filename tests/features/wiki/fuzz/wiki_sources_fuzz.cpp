// Fuzz entry of the wiki's sources file: any bytes load without a crash,
// every record within its fields' bounds, and the indexes no larger than
// the lines can make (the rewritten upgrade uses within their bound).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/wiki/wiki_sources.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  r6app::WikiSources w;
  r6app::ReadWikiSources(file, w);
  // A record needs at least three bytes and a line end; a list piece at least one byte.
  size_t sources = 0;
  for (const auto& [item, list] : w.wikiSources) {
    for (const r6app::WikiSource& s : list) {
      ++sources;
      r6test::FuzzCheck(s.count >= 1, "a count of at least 1");
      r6test::FuzzCheck(std::isfinite(s.chance), "a finite chance");
      r6test::FuzzCheck(std::string("mcursiofq").find(s.kind) != std::string::npos, "a known kind");
    }
  }
  r6test::FuzzCheck(sources <= size / 3, "sources bounded by the bytes");
  size_t uses = 0, plain = 0;
  for (const auto& [material, list] : w.wikiUsedIn) {
    for (const auto& [product, reference] : list) {
      ++uses;
      plain += reference >= 0;
    }
  }
  r6test::FuzzCheck(plain <= size, "crafting uses bounded by the bytes");
  r6test::FuzzCheck(uses - plain <= r6app::kMaxWikiUpgradeUses, "upgrade uses within their bound");
  for (const auto& [mob, drops] : w.wikiMobDrops) {
    for (const r6app::WikiMobDrop& d : drops) r6test::FuzzCheck(d.count >= 1, "a drop count of 1 or more");
  }
  for (const auto& [id, r] : w.wikiRecipes) {
    r6test::FuzzCheck(r.resultCount >= 1, "a result count of 1 or more");
    for (const auto& m : r.materials) r6test::FuzzCheck(m.second >= 1, "a material count of 1 or more");
  }
  // A second read of the same bytes only appends: the scalar indexes stay.
  const size_t names = w.wikiMapNames.size(), npcs = w.wikiNpcs.size();
  r6app::ReadWikiSources(file, w);
  r6test::FuzzCheck(w.wikiMapNames.size() == names && w.wikiNpcs.size() == npcs,
                    "records by key replace");
  return 0;
}
