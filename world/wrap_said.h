#pragma once
// The wrapping of speech and chat text, which knows the widths of the inline
// pictures of chat text. A template over the font type (anything with
// Width(u32string)); the name tags use it with r6m::Font.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

inline constexpr char32_t kLinkStart = 0xE720, kLinkEnd = 0xE721;

// Private-use code points of chat text that draw pictures or switch colour.
enum class InlineCode { None, Language, Country, Empire, LinkStart, LinkEnd };

inline InlineCode InlineCodeOf(char32_t c) {
  if (c >= 0xE701 && c <= 0xE70B) return InlineCode::Language;
  if (c >= 0xE801 && c <= 0xE900) return InlineCode::Country;
  if (c >= 0xE711 && c <= 0xE713) return InlineCode::Empire;
  if (c == kLinkStart) return InlineCode::LinkStart;
  if (c == kLinkEnd) return InlineCode::LinkEnd;
  return InlineCode::None;
}

// The room an inline picture takes in a line, u being the tag unit.
inline float InlineCodeWidth(InlineCode kind, float u) {
  const float flag = std::round(16 * u);
  switch (kind) {
    case InlineCode::Language:
    case InlineCode::Country:
      return flag + 3 * u;
    case InlineCode::Empire:
      return std::round(0.6f * flag) + 3 * u;
    default:
      return 0;
  }
}

template <class FontType>
float SaidWidth(FontType& font, const std::u32string& text, float u) {
  float width = 0;
  std::u32string plain;
  for (char32_t c : text) {
    const InlineCode kind = InlineCodeOf(c);
    if (kind == InlineCode::None) {
      plain += c;
    } else {
      width += InlineCodeWidth(kind, u);
    }
  }
  return width + (plain.empty() ? 0.0f : font.Width(plain));
}

// Lines of at most maxWidth pixels; a word (with the blanks after it) wider
// than that stays whole on its own line. An item link broken over lines is
// closed and reopened so every line stands alone.
template <class FontType>
std::vector<std::u32string> WrapSaid(FontType& font, const std::u32string& text, float maxWidth,
                                     float u) {
  if (text.empty()) return {std::u32string()};
  std::vector<std::u32string> lines;
  std::u32string line;
  float lineWidth = 0;
  bool linkOpen = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(U' ', at);
    if (end == std::u32string::npos) {
      end = text.size();
    } else {
      while (end < text.size() && text[end] == U' ') ++end;
    }
    const std::u32string word = text.substr(at, end - at);
    at = end;
    const float width = SaidWidth(font, word, u);
    if (!line.empty() && lineWidth + width > maxWidth) {
      if (linkOpen) line += kLinkEnd;
      lines.push_back(std::move(line));
      line.clear();
      if (linkOpen) line += kLinkStart;
      lineWidth = 0;
    }
    line += word;
    lineWidth += width;
    const size_t lastMark = word.find_last_of(std::u32string{kLinkStart, kLinkEnd});
    if (lastMark != std::u32string::npos) linkOpen = word[lastMark] == kLinkStart;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace r6m
