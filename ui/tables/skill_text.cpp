/*
 * Reads skill descriptions into a map by skill number and looks them up. FindSkillText loads the
 * file on its first call and passes the bytes to ParseSkillTexts, which copies or decodes each
 * column into its record. An entry under 0 then keeps the table from being empty, and so from
 * being read again.
 */
#include "ui/tables/skill_text.h"

#include <limits>

#include "base/text_lines.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr size_t kColumns = 16;

// atoi's reading, saturated within int so that a long run of digits has a
// defined key rather than an overflow.
uint32_t SkillNumber(std::string_view column) {
  const int64_t n = ReadLeadingInteger(column);
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // A negative number wraps to a large key: -1 is stored under 4294967295.
  return uint32_t(int32_t(n < kLow ? kLow : n > kHigh ? kHigh : n));
}

std::u32string Decode(std::string_view bytes) { return DecodeUtf8(std::string(bytes)); }

}  // namespace

void ParseSkillTexts(std::string_view text, std::map<uint32_t, SkillText>& table) {
  ForEachLine(text, [&](std::string_view line) {
    // Column 0 is the number, 1 to 3 the titles, 4 the description, 5 the conditions, 6 the
    // duration and 7 to 15 three effects of three columns. Columns a short line lacks stay empty.
    std::string_view columns[kColumns];
    size_t count = 0;
    size_t start = 0;
    while (count < kColumns) {
      const size_t tab = line.find('\t', start);
      columns[count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    SkillText record;
    for (size_t i = 0; i < 3; ++i) record.titles[i] = Decode(columns[1 + i]);
    record.description = Decode(columns[4]);
    if (!columns[5].empty()) {
      size_t from = 0;
      for (;;) {
        const size_t bar = columns[5].find('|', from);
        // Without a further bar the length wraps to a huge count, which substr cuts at the end of
        // the column.
        record.conditions.push_back(Decode(columns[5].substr(from, bar - from)));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
      }
    }
    record.duration = std::string(columns[6]);
    record.effects.reserve(3);
    for (size_t e = 7; e + 2 < kColumns; e += 3) {
      // An effect without a template is skipped, so the later ones move up.
      if (columns[e].empty()) continue;
      record.effects.push_back(
          {Decode(columns[e]), std::string(columns[e + 1]), std::string(columns[e + 2])});
    }
    table[SkillNumber(columns[0])] = std::move(record);
  });
}

const SkillText* FindSkillText(SkillTexts& texts, uint32_t skill) {
  if (texts.table.empty()) {
    if (texts.load) {
      const std::vector<uint8_t> bytes = texts.load("ui/skill_desc.txt");
      ParseSkillTexts(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      texts.table);
    }
    // The mark is set even when no loader is, so `load` must be set before the first call. An
    // existing record 0 is kept.
    texts.table.try_emplace(0);
  }
  // Keeps the mark under 0 from being handed out as a record.
  if (skill == 0) return nullptr;
  const auto it = texts.table.find(skill);
  return it == texts.table.end() ? nullptr : &it->second;
}

}  // namespace r6m
