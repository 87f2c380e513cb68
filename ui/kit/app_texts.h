#pragma once
// The interface texts of the program and their translations.
#include <cstddef>

namespace r6m {

// Columns: es (the key, exactly as the code writes it), en, pt, pl, ro, tr, de, it.
// Every cell is non-empty; no key occurs twice.
struct AppTextRow {
  const char32_t* cells[8];
};

extern const AppTextRow kAppTexts[];
extern const size_t kAppTextCount;

}  // namespace r6m
