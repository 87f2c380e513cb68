#pragma once
// The empire descriptions: UTF-8 text cut into pages of lines by "[ENTER]"
// and "[WAIT]", and the part of a page typed out so far.
#include <string_view>
#include <vector>
#include <string>

namespace r6m {

using EmpirePage = std::vector<std::u32string>;

// Line ends in the file are ignored; "[ENTER]" ends a line, "[WAIT]" a page
// (an empty page is not kept); other bracketed text is dropped, and a "["
// that never closes drops the rest of the file.
std::vector<EmpirePage> ParseEmpireDescription(std::string_view bytes);

// The first `revealed` characters of the page, a line end counting as one;
// `complete` tells whether the whole page is shown.
EmpirePage RevealPage(const EmpirePage& page, float revealed, bool& complete);

}  // namespace r6m
