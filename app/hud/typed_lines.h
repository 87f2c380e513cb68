#pragma once
// "commands.txt": the last slash commands typed, newest first, one line each
// in code page 1252.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

constexpr size_t kTypedLinesKept = 8;

// The file's non-empty lines in file order, at most kTypedLinesKept; a
// carriage return stays part of its line.
std::vector<std::u32string> ParseTypedLines(const std::vector<uint8_t>& bytes);

}  // namespace r6m
