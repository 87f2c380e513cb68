#pragma once
// The guide files: a page shown as a column of typed blocks (header, contents,
// sections, steps, text, chip rows, flows, notes, boxes, recipes, tables)
// read from "text/wiki/guide/<page key>.txt".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_sources.h"

namespace r6app {

// What a guide's chips are resolved against. Every member may be empty.
struct WikiGuideLookups {
  std::function<std::string(uint32_t vnum)> itemIcon;  // the item record's icon; empty: none
  std::function<std::u32string(uint32_t vnum)> itemName;
  std::function<std::u32string(uint32_t race)> mobName;
  std::function<std::u32string(const std::string& key)> mapName;
  std::function<std::u32string(const std::u32string& text)> tr;
  const WikiSources* sources = nullptr;  // the creatures and the recipes
  const std::vector<BestiaryMob>* bestiary = nullptr;  // in bestiary order
  // The wiki map list: each entry's map keys (the first is its own key) and
  // its display name.
  const std::vector<std::vector<std::string>>* mapKeys = nullptr;
  const std::vector<std::u32string>* mapNames = nullptr;
  const std::vector<std::u32string>* pageTitles = nullptr;
};

// A hostile file could name a large recipe on every line: past this many
// chips in all, further recipe and chip lines add no chips.
inline constexpr size_t kMaxWikiGuideChips = size_t(1) << 18;

// The blocks of a guide file's bytes (any bytes): the header first, the
// contents when there are two or more sections, then the body in file order.
std::vector<WikiView::GuideBlock> ParseWikiGuide(std::string_view bytes,
                                                 const WikiGuideLookups& look);

// The path of page `page`'s guide in `language`: translated guides are read
// from "locale/<language>/" with no fall-back to the plain one.
std::string WikiGuidePath(const std::string& pageKey, const std::string& language);

// The number at the start of `text` after blanks and a sign, as the other
// tables read theirs: 0 without digits or below 0, saturated at 32 bits.
uint32_t WikiGuideNumber(std::string_view text);

}  // namespace r6app
