#pragma once
// The interface languages, indexed by the "language" setting.

namespace r6app {

struct Language {
  const char* code;  // asset folder and translation column
  int number;        // locale number sent when entering the game
  const char* name;  // shown to the player, UTF-8
};

inline constexpr Language kLanguages[] = {
    {"es", 5, "Español"}, {"en", 1, "English"}, {"pt", 4, "Português"}, {"pl", 8, "Polski"},
    {"ro", 7, "Română"},  {"tr", 3, "Türkçe"},  {"de", 2, "Deutsch"},   {"it", 9, "Italiano"},
};
inline constexpr int kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

// The language of a "language" setting row; the first for a row out of range.
inline const Language& LanguageOfRow(int row) {
  return kLanguages[row >= 0 && row < kLanguageCount ? row : 0];
}

}  // namespace r6app
