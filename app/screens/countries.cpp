/*
 * Turns the tab-separated country text into a table by code, and that table into the rows of a
 * chooser. The search and the names go through the same folding, so neither side's accents or case
 * matter, and the folded name is also the sort key. Rows and their codes are pushed in step, so an
 * index into one fits the other.
 */
#include "app/screens/countries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/text_lines.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr std::u32string_view kFrom =
    U"ÁÀÂÄÃÅáàâäãåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÖÕóòôöõÚÙÛÜúùûüÑñÇçŞşİıĞğŁłŻżŹźŚśĆćŃńĄąĘęȚțȘșĂă";
constexpr std::u32string_view kTo =
    U"aaaaaaaaaaaaeeeeeeeeiiiiiiiioooooooooouuuuuuuunnccssiiggllzzzzssccnnaaeettssaa";
// The two strings answer each other by position: a letter added to one needs its partner at the
// same index in the other. The lengths are all that is checked here, not the pairing.
static_assert(kFrom.size() == 78 && kTo.size() == 78);

}  // namespace

std::map<int, std::u32string> ParseCountries(std::string_view text) {
  std::map<int, std::u32string> table;
  r6m::ForEachLine(text, [&](std::string_view line) {
    const size_t first = line.find('\t');
    if (first == std::string_view::npos) return;
    const size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos) return;
    int code = 0;
    // Reads digits from the line's start: "12x" gives 12, a line without any gives code 0.
    for (size_t i = 0; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
      // Codes are small; a run of digits must not overflow.
      code = std::min(code * 10 + (line[i] - '0'), 100000000);
    }
    table[code] = r6m::DecodeUtf8(std::string(line.substr(second + 1)));
  });
  return table;
}

std::u32string FoldName(const std::u32string& name) {
  std::u32string folded;
  folded.reserve(name.size());
  for (char32_t c : name) {
    if (const size_t at = kFrom.find(c); at != std::u32string_view::npos) c = kTo[at];
    if (c >= U'A' && c <= U'Z') c += 32;
    folded.push_back(c);
  }
  return folded;
}

void FillCountryList(const std::map<int, std::u32string>& countries, const std::u32string& search,
                     int country, r6m::MusicListView& list) {
  const std::u32string f = FoldName(search);
  std::vector<std::pair<std::u32string, std::pair<std::u32string, int>>> kept;  // folded, (name, code)
  for (const auto& [code, name] : countries) {
    std::u32string folded = FoldName(name);
    if (f.empty() || folded.find(f) != std::u32string::npos) {
      kept.push_back({std::move(folded), {name, code}});
    }
  }
  // Stable: equal folded names keep ascending code order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  list = {};
  list.open = true;
  list.countries = true;
  list.title = U"País de tu bandera";
  if (f.empty()) {
    list.rows.push_back(U"Según el idioma");
    list.rowIds.push_back(0);
  }
  for (const auto& entry : kept) {
    list.rows.push_back(entry.second.first);
    list.rowIds.push_back(entry.second.second);
  }
  for (size_t i = 0; i < list.rowIds.size(); ++i) {
    if (list.rowIds[i] == country) list.selected = int(i);
  }
  // Leaves four rows above the selected one but stops at the last ten: of 30 rows, row 12 gives
  // scroll 8 and row 28 gives 20.
  if (list.selected >= 4) {
    const int rows = int(list.rows.size());
    list.scroll = std::min(list.selected - 4, std::max(rows - 10, 0));
  }
}

}  // namespace r6m
