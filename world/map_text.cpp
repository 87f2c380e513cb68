/*
 * Cuts text into lines and tokens and turns a token into a number only when all of it reads as
 * one. Lines and tokens are views, so the text they came from must outlive them. A failed
 * conversion leaves the caller's value as it was.
 */
#include "world/map_text.h"

#include "ui/kit/c_numbers.h"
#include "base/text_lines.h"

namespace r6m {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::vector<std::string_view> MapLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string_view> MapTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

bool MapNumber(std::string_view token, float& value) {
  // Leading white space is refused here because strtod-style reading would skip it.
  if (token.empty() || IsSpace(token[0])) return false;
  // The reader needs a terminated text; map numbers are short.
  char buffer[64];
  std::string owned;
  const char* text = buffer;
  // 63 characters still fit beside the terminator; longer tokens go to the string.
  if (token.size() < sizeof buffer) {
    token.copy(buffer, token.size());
    buffer[token.size()] = '\0';
  } else {
    owned.assign(token);
    text = owned.c_str();
  }
  double number = 0;
  // "1.5x" stops after three of four characters and fails.
  if (ReadCDouble(text, number) != token.size()) return false;
  value = float(number);
  return true;
}

bool MapInteger(std::string_view token, int64_t& value) {
  size_t i = 0;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
  // Refuses an empty token and a lone sign.
  if (i == token.size()) return false;
  for (size_t k = i; k < token.size(); ++k) {
    if (token[k] < '0' || token[k] > '9') return false;
  }
  value = ReadLeadingInteger(token);
  return true;
}

}  // namespace r6m
