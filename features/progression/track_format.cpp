/*
 * Makes display texts by walking a template once and putting values into its placeholders by
 * position. The HUD and window-context functions only choose the template; the filling itself
 * keeps no state between calls. Without a HUD the key serves as the template, so callers still get
 * a text.
 */
#include "features/progression/track_format.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6app {

std::u32string FillTrackTemplate(const std::u32string& text,
                                 const std::vector<std::u32string>& values) {
  std::u32string out;
  size_t next = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char32_t ch = text[i];
    if (ch == U'|' && i + 1 < text.size() && text[i + 1] == U'c') {
      // Two characters of mark and eight of colour make 10. A code cut short at the end of the
      // text drops what is left.
      i = std::min(text.size(), i + 10);
      continue;
    }
    if (ch != U'%' || i + 1 >= text.size()) {
      out += ch;
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t width = 0;
    bool digits = false;
    while (j < text.size() && text[j] >= U'0' && text[j] <= U'9') {
      // Saturates at the cap: no width from the data builds a long text.
      width = std::min<size_t>(width * 10 + size_t(text[j] - U'0'), kTrackWidthCap);
      digits = true;
      ++j;
    }
    // Digits are allowed only before 'd'. In "%5s" just the '%' is copied here, and the rest
    // follows as plain text.
    const bool placeholder =
        j < text.size() && (text[j] == U'd' || (!digits && text[j] == U's'));
    if (!placeholder) {
      out += ch;
      ++i;
      continue;
    }
    // The first placeholder is never padded: "%02d:%02d" with 5 and 7 gives "5:07".
    const bool first = next == 0;
    if (next < values.size()) {
      const std::u32string& v = values[next];
      if (digits && !first && v.size() < width) out.append(width - v.size(), U'0');
      out += v;
    }
    ++next;
    i = j + 1;
  }
  return out;
}

std::u32string TrackFormat(const r6m::Hud& hud, const char* key,
                           const std::vector<std::u32string>& values) {
  return FillTrackTemplate(hud.Say(key), values);
}

std::u32string ContextSay(const r6m::WindowContext& c, const std::string& key) {
  return c.hud ? c.hud->Say(key) : r6m::DecodeUtf8(key);
}

std::u32string ContextFormat(const r6m::WindowContext& c, const char* key,
                             const std::vector<std::u32string>& values) {
  return c.hud ? TrackFormat(*c.hud, key, values) : FillTrackTemplate(r6m::DecodeUtf8(key), values);
}

}  // namespace r6app
