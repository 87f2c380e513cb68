/*
 * Gives the launcher's layouts one set of text colours and small helpers that build styled runs,
 * so that the looks agree on what a label, a value and a body's first paragraph are.
 */
#pragma once
// Text colours and run builders shared by the launcher's looks (desktop, phone, news sheet).
#include <string>
#include <utility>

#include "data/launcher/launcher.h"

namespace r6m::launcher_palette {

// Launcher::Text compares against this value to skip the shadow. Its top byte is set, so it
// differs from white, 0xFFFFFF.
inline constexpr uint32_t kNoShadow = 0xFFFFFFFFu;
inline constexpr uint32_t kLabel = 0xB9AA8F;
inline constexpr uint32_t kValue = 0xF6E8CC;
inline constexpr uint32_t kTitle = 0xF6E8CC;
inline constexpr uint32_t kHeadline = 0xF6E3B4;
inline constexpr uint32_t kWarning = 0xF39A8F;

// Returns a reference: either into the item, which must outlive its use, or to a static empty
// string when there is no paragraph.
inline const std::u32string& FirstBody(const NewsItem& item) {
  static const std::u32string kNone;
  return item.body.empty() ? kNone : item.body.front();
}

// Not raw, so the text passes through AppText when the run is measured and drawn.
inline Launcher::Run Label(std::u32string text) {
  return {std::move(text), Launcher::Face::kBody, kLabel, false, 0};
}
// Raw text is shown as given, without AppText; used for separators and for text already prepared.
inline Launcher::Run Raw(std::u32string text, uint32_t colour = kLabel) {
  return {std::move(text), Launcher::Face::kBody, colour, true, 0};
}

}  // namespace r6m::launcher_palette
