/*
 * Lets a test compare a whole tooltip with one string literal. The list overload runs the
 * single-line one on each entry and ends it with a line feed. Gap and colour come first in each
 * line, and the optional fields follow in a fixed order, so expected texts depend on that order.
 */
#pragma once
// Tooltip lines as reviewable text: one line per entry with every field
// that is set, texts in UTF-8.
#include <cstdio>
#include <string>

#include "tests/support/utf8_text.h"
#include "ui/kit/tooltip_line.h"

namespace r6test {

inline std::string Describe(const r6m::TooltipLine& line) {
  char head[64];
  std::snprintf(head, sizeof head, "gap %g %06X", double(line.gapAbove), line.colour);
  std::string out = head;
  auto text = [&](const char* name, const std::u32string& value) {
    if (!value.empty()) out += std::string(" ") + name + " \"" + Utf8(value) + "\"";
  };
  auto word = [&](const char* name, const std::string& value) {
    if (!value.empty()) out += std::string(" ") + name + " " + value;
  };
  text("text", line.text);
  // A right colour other than the default prints even without right text, so an unexpected colour
  // shows up in the comparison.
  if (!line.rightText.empty() || line.rightColour != 0xFFFF95) {
    std::snprintf(head, sizeof head, " right %06X \"", line.rightColour);
    out += head + Utf8(line.rightText) + "\"";
  }
  word("socket", line.socketKind);
  word("icon", line.socketIcon);
  word("picture", line.picture);
  word("picture2", line.secondPicture);
  text("caption", line.caption);
  for (const std::u32string& extra : line.extraLines) text("extra", extra);
  return out;
}

inline std::string Describe(const r6m::TooltipLines& lines) {
  std::string out;
  for (const auto& line : lines) out += Describe(line) + "\n";
  return out;
}

}  // namespace r6test
