#pragma once
// Translation of the built-in wiki and interface texts through the current
// language's "ui/wiki_strings.txt"; the HUD's translation hook calls it.
// Main thread only.
#include <map>
#include <string>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct WikiStrings {
  AssetLoader load;                                  // set by the owner
  std::string language;                              // the asset language the table is for
  std::map<std::u32string, std::u32string> table;    // built-in text -> translation
};

// Adds "key TAB translation" lines: one CR per line dropped; empty lines,
// lines starting with "#" and lines without a TAB skipped; leading and
// trailing runs of "_" in either column stand for spaces; a later key wins.
void ParseWikiStrings(const std::string& bytes, std::map<std::u32string, std::u32string>& table);

// The text's translation for `assetLanguage` (empty or "es": none), the
// text itself when there is none. The file is read once per language change.
std::u32string Tr(WikiStrings& wiki, const std::string& assetLanguage, const std::u32string& text);

}  // namespace r6m
