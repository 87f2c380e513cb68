#pragma once
// Item descriptions: "text/item_desc.txt" read on first use into a cache kept
// for the run, and the splitter that cuts a description into tooltip lines.
// Frame thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

using ItemDescriptionTexts = std::pair<std::u32string, std::u32string>;

struct ItemDescriptions {
  AssetLoader load;                                // set by the owner
  std::map<uint32_t, ItemDescriptionTexts> table;  // entry 0 marks the file as read
};

// Adds "vnum TAB first TAB second" lines (UTF-8; the second text is the rest
// of the line); lines without two TABs are skipped, later lines win.
void ReadItemDescriptions(std::string_view text, std::map<uint32_t, ItemDescriptionTexts>& table);

// The two texts of a number, empty when it has none; reads the file on the
// first call, also when it turns out missing.
ItemDescriptionTexts ItemDescription(ItemDescriptions& descriptions, uint32_t vnum);

// Lines of at most 35 characters (a longer word stands alone), cut at spaces
// and TABs; '|' inside a word forces a break there.
std::vector<std::u32string> SplitDescription(const std::u32string& text);

}  // namespace r6m
