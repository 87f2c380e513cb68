#pragma once
// Translation of the interface's Spanish texts into the chosen language.
// Main thread only.
#include <cstddef>
#include <string>

namespace r6m {

// Selects the server code page and the translation for a language code of the
// interface ("en", "pt", "pl", "ro", "tr", "de", "it"); any other code,
// "es" included, turns translation off.
void SetAppLanguage(const std::string& code);

// The text in the interface language: a table translation, or the text with
// one known leading and one known trailing piece translated (longest pieces
// first). Returned by value, so no later call can invalidate it.
std::u32string AppText(const std::u32string& text);

// True while a language with a table is chosen (set by SetAppLanguage).
extern bool gAppTextOn;

// AppTextLent for a text of two characters or more with a table chosen.
const std::u32string& AppTextLookUp(const std::u32string& text, std::u32string& spare);

// The same without a copy where it can be lent: the text itself when nothing
// is translated, else a table entry, else `spare` holding the result. Valid
// until the next AppText, AppTextLent or SetAppLanguage call. Inline: every
// text drawn passes through it, and mostly nothing is translated.
inline const std::u32string& AppTextLent(const std::u32string& text, std::u32string& spare) {
  if (!gAppTextOn || text.size() < 2) return text;
  return AppTextLookUp(text, spare);
}

// False when AppText gives every text back unchanged.
bool AppTextTranslates();

// Composed results remembered so far; flushed whole past 8192 entries.
size_t AppTextCacheSize();

}  // namespace r6m
