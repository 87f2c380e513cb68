// Text with colour switches and inline pictures, measured exactly as laid
// out; wrapping and the one-line edit field.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/kit/whole_pixel.h"

namespace r6m {

namespace {

constexpr char32_t kColourOn = 0xE720, kColourOff = 0xE721;
constexpr uint32_t kHighlight = 0xFFC700;

constexpr const char* kLanguages[] = {"en", "de", "tr", "pt", "es", "fr",
                                      "ro", "pl", "it", "cz", "hu"};
constexpr const char* kEmpires[] = {"red", "yellow", "blue"};
constexpr const char* kKeys[] = {"key_shift", "key_x", "key_lclick"};
constexpr float kAspect[] = {2.3888888f, 1.0f, 1.0625f};

// Desktop font for ids 0 to 10; 11 to 18 stay.
constexpr Hud::FontId kDesktopFont[11] = {12, 12, 12, 12, 11, 11, 11, 11, 11, 11, 11};

struct InlineSize {
  float w = 0, h = 0;
  float uv[4] = {0, 0, 1, 1};
};

bool Language(char32_t c) { return c >= 0xE701 && c <= 0xE70B; }
bool Empire(char32_t c) { return c >= 0xE711 && c <= 0xE713; }
bool Key(char32_t c) { return c >= 0xE731 && c <= 0xE733; }
bool Country(char32_t c) { return c >= 0xE801 && c <= 0xE900; }
// Colour switches and inline pictures all lie in 0xE701..0xE900: ordinary
// text is passed at one compare a character.
bool InSpecialRange(char32_t c) { return c - 0xE701u <= 0xE900u - 0xE701u; }
bool IsPicture(char32_t c) {
  return InSpecialRange(c) && (Language(c) || Empire(c) || Key(c) || Country(c));
}

InlineSize SizeOf(char32_t c, float cap) {
  InlineSize s;
  if (Key(c)) {
    s.h = 2 * cap;
    s.w = s.h * kAspect[c - 0xE731];
    return s;
  }
  s.h = 1.7f * cap;
  s.w = Empire(c) ? s.h * 0.6f : s.h * 4.0f / 3.0f;
  if (Country(c)) {
    const uint32_t n = c - 0xE801, column = n % 16, row = n / 16;
    s.uv[0] = column / 16.0f;
    s.uv[1] = row / 16.0f;
    s.uv[2] = column / 16.0f + 1 / 16.0f;
    s.uv[3] = row / 16.0f + 1 / 16.0f;
  }
  return s;
}

bool Special(char32_t c) {
  return InSpecialRange(c) && (c == kColourOn || c == kColourOff || IsPicture(c));
}

// True when the text is one run of ordinary characters (most texts are).
// Every text drawn asks, every frame: eight characters are tested at once for
// the range all special ones lie in, and only a hit is looked at closely.
bool Plain(const std::u32string& text) {
  using Lanes = uint32_t __attribute__((vector_size(16)));
  const char32_t* c = text.data();
  const size_t n = text.size();
  size_t i = 0;
  // In the range exactly when nothing is left above its width (0x200).
  auto hit = [](Lanes in) {
    uint64_t halves[2];
    std::memcpy(halves, &in, sizeof halves);
    return (halves[0] | halves[1]) != 0;
  };
  for (; i + 8 <= n; i += 8) {
    Lanes low, high;
    std::memcpy(&low, c + i, sizeof low);
    std::memcpy(&high, c + i + 4, sizeof high);
    if (hit(Lanes((low - 0xE701u) >> 9 == 0) | Lanes((high - 0xE701u) >> 9 == 0))) break;
  }
  if (i + 4 <= n) {  // most texts are short: four more at once
    Lanes four;
    std::memcpy(&four, c + i, sizeof four);
    if (!hit(Lanes((four - 0xE701u) >> 9 == 0))) i += 4;
  }
  for (; i < n; ++i) {
    if (Special(c[i])) return false;
  }
  return true;
}

// Calls run(text) for each run of ordinary characters, colour(c) for a colour
// switch and picture(c) for an inline picture, in order.
template <class Run, class Colour, class Picture>
void Walk(const std::u32string& text, Run&& run, Colour&& colour, Picture&& picture) {
  // Most texts are one plain run: no copy.
  if (Plain(text)) {
    if (!text.empty()) run(text);
    return;
  }
  std::u32string pending;
  for (char32_t c : text) {
    const bool isColour = c == kColourOn || c == kColourOff;
    const bool isPicture = IsPicture(c);
    if (!isColour && !isPicture) {
      pending.push_back(c);
      continue;
    }
    if (!pending.empty()) run(pending);
    pending.clear();
    if (isColour) {
      colour(c);
    } else {
      picture(c);
    }
  }
  if (!pending.empty()) run(pending);
}

}  // namespace

Font* Hud::FontFor(FontId id) const {
  if (id < 0 || id >= kFontCount) return nullptr;
  if (gDesktopPoint > 0 && id <= 10) id = kDesktopFont[id];
  Font* font = fonts[id].get();
  return font && font->Loaded() ? font : nullptr;
}

std::string Hud::InlinePictureName(char32_t c) {
  if (Language(c)) return std::string("ui/flags/") + kLanguages[c - 0xE700 - 1];
  if (Empire(c)) return std::string("ui/hud/empire_flag_") + kEmpires[c - 0xE710 - 1];
  if (Key(c)) return std::string("ui/emoji/") + kKeys[c - 0xE730 - 1];
  if (Country(c)) return "ui/flags/countries";
  return {};
}

namespace {

// How far below the text its shadow falls, in whole pixels.
inline float ShadowDrop(float uiScale) {
  float drop = uiScale;
  if (gDesktopPoint > 0) drop = std::min(drop, 1.25f * std::max(1.0f, gDesktopPoint));
  return std::max(1.0f, WholePixel(drop));
}

}  // namespace

void Hud::TextCentred(FontId id, const std::u32string& text, float x, float y, uint32_t colour,
                      bool shadow) {
  Font* font = FontFor(id);
  if (!font) return;
  if (!Plain(text)) {
    Text(id, text, x - Width(id, text) / 2, y, colour, shadow);
    return;
  }
  // One plain run: measured while it is queued, as Text would draw it at
  // x - Width / 2.
  const float baseline = y + font->capHeight / 2;
  if (shadow && colour != 0) {
    font->AddShadowedCentred(text, x, baseline, baseline + ShadowDrop(uiScale), colour);
  } else {
    font->AddCentred(text, x, baseline, colour);
  }
}

void Hud::Text(FontId id, const std::u32string& text, float x, float y, uint32_t colour,
               bool shadow) {
  Font* font = FontFor(id);
  if (!font) return;
  const float cap = font->capHeight, baseline = y + cap / 2;
  if (Plain(text)) {  // one run in one colour, as most texts are
    if (shadow && colour != 0) {
      font->AddShadowed(text, x, baseline, baseline + ShadowDrop(uiScale), colour);
    } else {
      font->Add(text, x, baseline, colour);
    }
    return;
  }
  const float drop = ShadowDrop(uiScale);
  uint32_t current = colour;
  Walk(
      text,
      [&](const std::u32string& run) {
        if (shadow && current != 0) {
          x += font->AddShadowed(run, x, baseline, baseline + drop, current);
        } else {
          x += font->Add(run, x, baseline, current);
        }
      },
      [&](char32_t c) { current = c == kColourOn ? kHighlight : colour; },
      [&](char32_t c) {
        const InlineSize s = SizeOf(c, cap);
        inlinePictures.push_back(InlinePicture{InlinePictureName(c), x, y - s.h / 2, s.w, s.h,
                                               s.uv[0], s.uv[1], s.uv[2], s.uv[3]});
        x += s.w + 3 * uiScale;
      });
}

float Hud::Width(FontId id, const std::u32string& text) {
  Font* font = FontFor(id);
  if (!font) return 0;
  float width = 0;
  Walk(
      text, [&](const std::u32string& run) { width += font->Width(run); }, [](char32_t) {},
      [&](char32_t c) { width += SizeOf(c, font->capHeight).w + 3 * uiScale; });
  return width;
}

void Hud::FlushText(uint16_t view, const HudShaders& shaders) {
  // Icon may load a picture, which never touches the queue.
  for (const InlinePicture& p : inlinePictures) {
    const float uv[4] = {p.uMin, p.vMin, p.uMax, p.vMax};
    Image(view, shaders, Icon(p.name), Box{p.x, p.y, p.w, p.h}, uv, 1, false);
  }
  inlinePictures.clear();
  for (auto& font : fonts) {
    if (font) font->Flush(view, shaders.textProgram, shaders.glyphSampler);
  }
}

namespace {

// Wrapping with each candidate measured whole, for when translation may turn
// a run into another text: then no width can be extended a character at a time.
std::vector<std::u32string> WrapMeasuringWhole(Hud& hud, Hud::FontId id,
                                               const std::u32string& text, float width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  // Breaks an overlong line into its longest fitting prefixes, each at
  // least one character.
  auto breakLong = [&] {
    while (line.size() > 1 && hud.Width(id, line) > width) {
      size_t keep = 1;
      for (size_t i = line.size() - 1; i >= 2; --i) {
        if (hud.Width(id, line.substr(0, i)) <= width) {
          keep = i;
          break;
        }
      }
      lines.push_back(line.substr(0, keep));
      line.erase(0, keep);
    }
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(U' ', at);
    if (start == std::u32string::npos) break;
    const size_t end = std::min(text.find(U' ', start), text.size());
    const std::u32string word = text.substr(start, end - start);
    at = end;
    const std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (!line.empty() && hud.Width(id, candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    breakLong();
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Hud::Width of a growing text, one character at a time, with the very same
// float operations in the same order: the runs' whole-pixel advances summed
// from zero, each run and picture then added to what came before.
struct Pen {
  Font* font;
  float uiScale;
  float before = 0;  // everything before the open run
  float run = 0;     // the open run of ordinary characters

  float Width() const { return before + run; }
  void Push(char32_t c) {
    if (c != kColourOn && c != kColourOff && !IsPicture(c)) {
      run += font->Advance(c);
      return;
    }
    // Width adds a run only when it has characters; adding zero changes nothing.
    before += run;
    run = 0;
    if (IsPicture(c)) before += SizeOf(c, font->capHeight).w + 3 * uiScale;
  }
  void Push(const std::u32string& text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) Push(text[i]);
  }
};

}  // namespace

std::vector<std::u32string> Hud::WrapText(FontId id, const std::u32string& text, float width) {
  Font* font = FontFor(id);
  // Translated whole before it is cut: its lines would no longer be texts of
  // the table, and a wrapped text would stay in Spanish.
  if (!font || AppTextTranslates()) return WrapMeasuringWhole(*this, id, AppText(text), width);
  std::vector<std::u32string> lines;
  std::u32string line;
  Pen pen{font, uiScale};
  // Breaks an overlong line into its longest fitting prefixes, each at least
  // one character; the prefixes' widths come from one walk along the line.
  auto breakLong = [&] {
    while (line.size() > 1 && pen.Width() > width) {
      size_t keep = 1;
      Pen prefix{font, uiScale};
      prefix.Push(line, 0, 1);
      for (size_t i = 2; i < line.size(); ++i) {
        prefix.Push(line[i - 1]);
        if (prefix.Width() <= width) keep = i;
      }
      lines.push_back(line.substr(0, keep));
      line.erase(0, keep);
      pen = Pen{font, uiScale};
      pen.Push(line, 0, line.size());
    }
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(U' ', at);
    if (start == std::u32string::npos) break;
    const size_t end = std::min(text.find(U' ', start), text.size());
    at = end;
    if (line.empty()) {
      line.assign(text, start, end - start);
      pen = Pen{font, uiScale};
      pen.Push(text, start, end);
    } else {
      Pen candidate = pen;
      candidate.Push(U' ');
      candidate.Push(text, start, end);
      if (candidate.Width() > width) {
        lines.push_back(line);
        line.assign(text, start, end - start);
        pen = Pen{font, uiScale};
        pen.Push(text, start, end);
      } else {
        line.push_back(U' ');
        line.append(text, start, end - start);
        pen = candidate;
      }
    }
    breakLong();
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void Hud::EditLine(uint16_t view, const HudShaders& shaders, const std::u32string& text,
                   size_t caret, bool focused, float left, float right, float y, uint32_t colour,
                   size_t& first, std::vector<float>& xs) {
  const size_t c = std::min(caret, text.size());
  const float room = std::max(right - left, 1.0f);
  auto width = [&](size_t from, size_t to) {
    return Width(clientFont, text.substr(from, to - from));
  };
  size_t start = 0;
  while (start != c && width(start, c) > room) ++start;
  size_t n = c - start;
  while (start + n < text.size() && width(start, start + n + 1) <= room) ++n;
  first = start;
  xs.clear();
  for (size_t k = 0; k <= n; ++k) xs.push_back(left + width(start, start + k));
  Text(clientFont, text.substr(start, n), left, y, colour, true);
  if (!focused) return;
  Font* font = FontFor(clientFont);
  const float cap = font ? font->capHeight : 0;
  shapes.RoundRect(Box{xs[c - start], y - 0.85f * cap, std::max(1.2f * uiScale, 1.5f), 1.7f * cap},
                   0, Paint{colour, 1}, 0, Paint{0, 0});
  shapes.Flush(view, shaders.shapesProgram);
}

}  // namespace r6m
