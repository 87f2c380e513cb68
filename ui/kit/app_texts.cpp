#include "ui/kit/app_texts.h"

namespace r6m {

// One table, its rows kept in four files by the folders that draw them, so a
// text is listed once: in the first of these files whose folders use it.
const AppTextRow kAppTexts[] = {
#include "ui/kit/app_texts_base.inc"
#include "ui/kit/app_texts_screens.inc"
#include "ui/kit/app_texts_items.inc"
#include "ui/kit/app_texts_windows.inc"
};

const size_t kAppTextCount = sizeof(kAppTexts) / sizeof(kAppTexts[0]);

}  // namespace r6m
