/*
 * Cuts a byte buffer at line feeds and decodes the pieces; empty ones are skipped without using up
 * the limit.
 */
#include "app/hud/typed_lines.h"

#include "ui/kit/text_codec.h"

namespace r6m {

std::vector<std::u32string> ParseTypedLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (start <= bytes.size() && lines.size() < kTypedLinesKept) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    if (end > start) {
      lines.push_back(r6m::DecodeCp1252(std::string(bytes.begin() + start, bytes.begin() + end)));
    }
    // After a final line feed this equals the size, and one last empty piece is dropped.
    start = end + 1;
  }
  return lines;
}

}  // namespace r6m
