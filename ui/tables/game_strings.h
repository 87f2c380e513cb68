#pragma once
// The game-string table "ui/locale_game.txt": upper-case keys to texts with a
// number put into them. The application holds one; main thread only.
#include <map>
#include <string>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct GameStrings {
  AssetLoader load;                          // set by the owner
  std::map<std::string, std::string> table;  // key -> raw UTF-8 text; empty until first use
  bool looked = false;                       // the file was looked for: not again while missing
};

// Adds "KEY TAB text [TAB ignored]" lines; a later key replaces an earlier
// one. Carriage returns stay and there are no comment lines.
void ParseGameStrings(const std::string& bytes, std::map<std::string, std::string>& table);

// Reads the file on first use (a missing one is not looked for again until
// `looked` is reset) and returns the raw text of `key`, or null.
const std::string* RawGameString(GameStrings& strings, const std::string& key);

// The first "%d" becomes n in decimal, then every "%%" becomes "%".
std::string FillGameString(std::string raw, int n);

// The key's text filled with n and decoded from UTF-8; the key itself when
// the table lacks it.
std::u32string GameString(GameStrings& strings, const std::string& key, int n);

}  // namespace r6m
