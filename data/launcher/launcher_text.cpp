// The launcher's three faces: the font cache by pixel size, measuring and
// drawing lines and styled rows, upper-casing and the cached word wrap.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "data/launcher/launcher.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {

constexpr char32_t kEllipsis = U'\u2026';

// Raw or tracked text is measured and drawn one character at a time; other text goes to the font
// as a whole. Width and QueueLine must take the same branch, or alignment would not match what is
// drawn.
bool PerCharacter(float tracking, bool raw) { return raw || tracking != 0; }

// A float's bits as one key character, so no two sizes share a key.
char32_t KeyBits(float value) {
  // Copies the bits instead of converting the value, so sizes such as 13.5 and 13 stay different
  // keys.
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return char32_t(bits);
}

}  // namespace

// Returns the font for a face at the current scale, loading it on first use. The result is not
// null but may be unloaded, so callers test Loaded(). The pointer holds only until a call with a
// changed scale, which empties the cache.
Font* Launcher::FontAt(Face face, float size) {
  // Fonts are cached by pixel size and wraps are measured through them in design units, so both
  // are stale once the scale changes.
  if (fontScale != scale) {
    fonts.clear();
    wraps.clear();
    fontScale = scale;
  }
  const int f = std::clamp(int(face), 0, 2);
  const long requested = std::lround(size * kLineRatio[f] * scale);
  // Very small or large requests are limited, so different sizes can share one font.
  const int pixels = int(std::clamp<long>(requested, 6, 4096));
  auto found = fonts.find({f, pixels});
  if (found != fonts.end()) return found->second.get();
  // A face's file is read once and kept for its other sizes; if the read gave nothing, it is tried
  // again the next time a size is missing.
  if (faceFiles[f].empty() && readAsset) faceFiles[f] = readAsset(kFaceFiles[f]);
  auto font = std::make_unique<Font>();
  std::string error;
  // A font that fails to load is still cached below, so the load and its log line are not repeated
  // every frame.
  if (!font->Load(faceFiles[f], float(pixels), error, 0, requested < 41 ? 512 : 1024)) {
    LogHidden(true, "launcher: %s: %s", kFaceFiles[f], error.c_str());
  }
  return fonts.emplace(std::make_pair(f, pixels), std::move(font)).first->second.get();
}

// Gives the width in design units. When measured by character, tracking is added after each one,
// the last included, so callers that need the visible width take one tracking off.
float Launcher::Width(Face face, float size, const std::u32string& text, float tracking, bool raw) {
  Font* font = FontAt(face, size);
  if (!font->Loaded()) return 0;
  if (!PerCharacter(tracking, raw)) return font->Width(text) / scale;
  const std::u32string shown = raw ? text : AppText(text);
  float width = 0;
  for (char32_t c : shown) width += font->Advance(c) / scale + tracking;
  return width;
}

// The visible width of a run, without the trailing tracking; Runs also advances by it, so tracking
// does not widen the joint between two runs.
float Launcher::RunWidth(const Run& run, float size) {
  if (run.text.empty() || !FontAt(run.face, size)->Loaded()) return 0;
  const float w = Width(run.face, size, run.text, run.tracking, run.raw);
  return PerCharacter(run.tracking, run.raw) ? w - run.tracking : w;
}

// Here x and baseline are in pixels, while tracking is still in design units and is scaled at each
// step.
void Launcher::QueueLine(Font& font, const std::u32string& text, float x, float baseline,
                         uint32_t colour, float tracking, bool raw) {
  if (!PerCharacter(tracking, raw)) {
    font.Add(text, x, baseline, colour);
    return;
  }
  const std::u32string shown = raw ? text : AppText(text);
  float pen = x;
  std::u32string one(1, U' ');
  for (char32_t c : shown) {
    one[0] = c;
    font.Add(one, pen, baseline, colour);
    pen += font.Advance(c) + tracking * scale;
  }
}

// Takes its position and row height in design units and returns the visible width in the same
// units, so a caller can place something after the text. An unloaded font or empty text draws
// nothing and returns 0.
float Launcher::Text(Face face, float size, const std::u32string& text, float x, float y, float h,
                     uint32_t colour, Align align, float tracking, bool raw, uint32_t shadow) {
  Font* font = FontAt(face, size);
  if (!font->Loaded() || text.empty()) return 0;
  float w = Width(face, size, text, tracking, raw);
  if (PerCharacter(tracking, raw)) w -= tracking;
  const float start = align == kLeft ? x : align == kCentre ? x - w / 2 : x - w;
  const float px = originX + start * scale;
  // Centres the font's pixel height in the row, then goes down by the ascent. A 48 unit row at
  // scale 2 with a 52 pixel font starts (96 - 52) / 2 = 22 pixels below the row's top.
  const float baseline = originY + y * scale + (h * scale - font->pixels) / 2 + font->ascent;
  // The shadow is queued before the text so that the text covers it; its drop is whole pixels and
  // at least one, so it still shows at small scales.
  if (shadow != 0xFFFFFFFFu) {
    const float drop = std::max(std::round(scale), 1.0f);
    QueueLine(*font, text, px, baseline + drop, shadow, tracking, raw);
  }
  QueueLine(*font, text, px, baseline, colour, tracking, raw);
  return w;
}

float Launcher::RunsWidth(const std::vector<Run>& runs, float size) {
  float total = 0;
  for (const Run& run : runs) total += RunWidth(run, size);
  return total;
}

// Measures the whole row first for the alignment, then places the runs one after another. Each run
// is centred in the row by its own font, and empty or unloaded runs take no room.
float Launcher::Runs(const std::vector<Run>& runs, float size, float x, float y, float h,
                     Align align) {
  const float total = RunsWidth(runs, size);
  float cursor = align == kLeft ? x : align == kCentre ? x - total / 2 : x - total;
  for (const Run& run : runs) {
    if (run.text.empty()) continue;
    Font* font = FontAt(run.face, size);
    if (!font->Loaded()) continue;
    const float baseline = originY + y * scale + (h * scale - font->pixels) / 2 + font->ascent;
    QueueLine(*font, run.text, originX + cursor * scale, baseline, run.colour, run.tracking,
              run.raw);
    cursor += RunWidth(run, size);
  }
  return total;
}

// Maps one character to one character, so the length stays the same; characters outside the ranges
// below are left as they are.
std::u32string Launcher::Upper(const std::u32string& text) {
  std::u32string out = text;
  for (char32_t& c : out) {
    if (c >= U'a' && c <= U'z') {
      c -= 0x20;
    } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
      // Latin-1 letters lie 0x20 above their capitals, é 0xE9 becoming 0xC9. 0xF7 is the division
      // sign and is left out.
      c -= 0x20;
    } else if ((c >= 0x100 && c <= 0x130) || (c >= 0x132 && c <= 0x137) ||
               (c >= 0x14A && c <= 0x178)) {
      // In these ranges capitals are even and small letters odd: 0x101 becomes 0x100.
      if (c & 1) c -= 1;
    } else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      // Here it is the other way round, capitals being odd: 0x17E becomes 0x17D.
      if (!(c & 1)) c -= 1;
    } else if (c == 0x131) {
      c = U'I';
    }
  }
  return out;
}

// Greedy: a word joins the line while the line fits; a word wider than the
// line is cut into the longest prefixes that fit. Prefix widths only grow, so
// each cut is found by one pass from the line's start, and a very long word
// costs time in proportion to its length.
std::vector<std::u32string> Launcher::Wrap(Face face, float size, const std::u32string& text,
                                           float width, size_t maxLines) {
  Font* font = FontAt(face, size);  // first: a new scale empties the cache
  // The key is the text followed by a fixed number of characters for face, size, width and line
  // limit, so two different requests cannot form the same key.
  std::u32string key = text;
  key += U'\x1F';
  key += char32_t(face);
  key += KeyBits(size);
  key += KeyBits(width);
  key += char32_t(uint64_t(maxLines) & 0xFFFFFFFF);
  key += char32_t(uint64_t(maxLines) >> 32);
  auto found = wraps.find(key);
  if (found != wraps.end()) return found->second;

  // Without a loaded font all advances count as 0, so the text stays on one line instead of being
  // cut at random.
  const bool usable = font->Loaded();
  auto advance = [&](char32_t c) { return usable ? font->Advance(c) / scale : 0.0f; };

  std::vector<std::u32string> lines;
  std::u32string current;
  float currentWidth = 0;
  size_t pos = 0;
  for (;;) {
    size_t end = text.find(U' ', pos);
    if (end == std::u32string::npos) end = text.size();
    float wordWidth = 0;
    for (size_t i = pos; i < end; ++i) wordWidth += advance(text[i]);
    if (current.empty()) {
      current.assign(text, pos, end - pos);
      currentWidth = wordWidth;
    } else {
      // The joining space counts towards the width; a line that comes out exactly as wide as the
      // limit still fits.
      float candidate = currentWidth + advance(U' ');
      for (size_t i = pos; i < end; ++i) candidate += advance(text[i]);
      if (candidate > width) {
        lines.push_back(std::move(current));
        current.assign(text, pos, end - pos);
        currentWidth = wordWidth;
      } else {
        current += U' ';
        current.append(text, pos, end - pos);
        currentWidth = candidate;
      }
    }
    size_t start = 0;
    // A single character wider than the line is left alone, since it cannot be cut further.
    while (currentWidth > width && current.size() - start >= 2) {
      float sum = 0;
      size_t fit = 0;
      for (size_t i = start; i < current.size(); ++i) {
        sum += advance(current[i]);
        if (sum > width) break;
        fit = i - start + 1;
      }
      // Leaves at least one character for the next line and takes at least one, so the loop moves
      // on even when nothing fits. With characters 10 wide and a limit of 35, an eight-letter word
      // becomes pieces of 3, 3 and 2.
      size_t n = std::min(fit, current.size() - start - 1);
      if (n < 2) n = 1;
      lines.push_back(current.substr(start, n));
      start += n;
      // Only whether the rest still overflows matters; stop counting once it does.
      currentWidth = 0;
      for (size_t i = start; i < current.size() && currentWidth <= width; ++i) {
        currentWidth += advance(current[i]);
      }
    }
    // The cut pieces are removed in one go. currentWidth now holds the full width of the rest,
    // which the next word needs for its test.
    if (start > 0) current.erase(0, start);
    if (end >= text.size()) break;
    pos = end + 1;
  }
  // An empty text gives one empty line, so the result has at least one element and callers may
  // take the first.
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));

  // A limit of 0 means no limit. Otherwise the last kept line is shortened until the ellipsis
  // fits: ten characters of 10 and an ellipsis of 10 in a width of 100 keep nine.
  if (maxLines != 0 && lines.size() > maxLines) {
    lines.resize(maxLines);
    std::u32string& last = lines.back();
    const float ellipsis = advance(kEllipsis);
    float sum = 0;
    size_t keep = 0;
    for (size_t i = 0; i < last.size(); ++i) {
      sum += advance(last[i]);
      if (sum + ellipsis > width) break;
      keep = i + 1;
    }
    last.resize(keep);
    while (!last.empty() && last.back() == U' ') last.pop_back();
    last += kEllipsis;
  }

  // The cache is emptied as a whole once it passes its limit; entries are cheap to rebuild. The
  // caller gets its own copy of the lines.
  if (wraps.size() > kWrapCacheLimit) wraps.clear();
  wraps.emplace(std::move(key), lines);
  return lines;
}

}  // namespace r6m
