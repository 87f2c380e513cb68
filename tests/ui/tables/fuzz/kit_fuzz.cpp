/*
 * Runs one byte string through one of six text readers or formatters and traps when a result
 * breaks a rule that the reader keeps. The first byte makes the choice and the remaining bytes
 * become the text. Each run builds its own tables, so nothing is carried from one input to the
 * next. Where a reader wants a loader, it gets one that returns the input for whichever path it
 * asks. The number formatter is held against the C library, while formula results are only
 * computed, not compared.
 */
#include "tests/ui/tables/fuzz/kit_fuzz.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/c_numbers.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/item_table.h"
#include "ui/tables/skill_book.h"

namespace r6fuzz {

namespace {

// Traps instead of using assert, so the checks stay in builds that define NDEBUG.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Formula(const std::string& text) {
  // Built once, as this runs for thousands of inputs. The empty name is there to see how the
  // evaluator copes with a variable of no letters.
  static const std::map<std::string, float> vars = {{"x", 5}, {"", 1}, {"SkillPoint", 9}};
  (void)r6m::SkillBook::Evaluate(text, 0.5f);
  (void)r6m::SkillBook::Evaluate(text, -1e30f, vars);
}

void ItemTable(const std::string& text) {
  r6m::ItemTable table;
  r6m::ReadItemTable(text, table);
  // Compares addresses: a vnum with a line of its own must find that very entry, even when a range
  // also covers it.
  for (const auto& [vnum, info] : table.items) Check(r6m::FindItemInfo(table, vnum) == &info);
  for (const auto& [first, last] : table.ranges) {
    // Ranges hold more than one vnum, so a range of a single item must not be stored as one.
    Check(last > first);
    Check(r6m::FindItemInfo(table, first) != nullptr);  // a range starts at a line of its own
    (void)r6m::FindItemInfo(table, last);
    (void)r6m::FindItemInfo(table, last + 1);
  }
}

void SkillTable(const std::string& text) {
  r6m::SkillBook book;
  book.Load([&](const std::string&) { return std::vector<uint8_t>(text.begin(), text.end()); });
  for (const auto& [vnum, skill] : book.skills) {
    Check(book.Find(vnum) == &skill);
    Check(skill.grades >= 1 && skill.grades <= 4 && skill.targets >= 1);
    Check(skill.job >= -1 && skill.job <= 3);
    // The check wants some skill for this job and motion, not necessarily this one, so two skills
    // that share both numbers pass.
    if (skill.job >= 0 && skill.motion >= 0 && skill.motion < 25) {
      Check(book.ByMotion(skill.job, skill.motion) != nullptr);
    }
    // Grades run from 0 to 3 at most, so -1 and 4 step past both ends. An icon must come back even
    // then.
    for (int grade = -1; grade <= 4; ++grade) {
      (void)skill.MotionFor(grade);
      (void)skill.AnimationFor(grade);
      Check(skill.IconFor(grade) != nullptr);
    }
    for (const std::string* formula :
         {&skill.costFormula, &skill.cooldownFormula, &skill.hitsFormula}) {
      (void)r6m::SkillBook::Evaluate(*formula, r6m::SkillBook::Power(int(skill.motion)));
    }
  }
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool Separator(char32_t c) { return c == U' ' || c == U'\t' || c == U'|'; }

// Splitting keeps every character but the separators and the bar that breaks.
void Descriptions(const std::string& text) {
  // Nothing is read until the first lookup, so vnum 0 is asked for before the table is walked.
  // That lookup also leaves an entry for 0 behind, with or without a line in the file, which the
  // last check relies on.
  r6m::ItemDescriptions cache;
  cache.load = [&](const std::string&) { return Bytes(text); };
  (void)r6m::ItemDescription(cache, 0);
  for (const auto& [vnum, texts] : cache.table) {
    Check(r6m::ItemDescription(cache, vnum) == texts);
    for (const std::u32string* description : {&texts.first, &texts.second}) {
      // For "ab|c d" both counts are 4, however the text is broken into lines. Blanks and bars are
      // left out since splitting may drop them.
      size_t kept = 0, given = 0;
      for (const std::u32string& line : r6m::SplitDescription(*description)) {
        kept += size_t(
            std::count_if(line.begin(), line.end(), [](char32_t c) { return !Separator(c); }));
      }
      for (char32_t c : *description) given += !Separator(c);
      Check(kept == given);
    }
  }
  Check(cache.table.count(0) == 1);
}

void Limits(const std::string& text) {
  r6m::ItemLimits limits;
  limits.load = [&](const std::string&) { return Bytes(text); };
  // This lookup loads the file. It must give nothing even if the file has a line for vnum 0, which
  // is why the loop leaves 0 out.
  Check(r6m::FindItemLimit(limits, 0) == nullptr);
  for (const auto& [vnum, limit] : limits.table) {
    if (vnum != 0) Check(r6m::FindItemLimit(limits, vnum) == &limit);
    Check(limit.word.find_first_of(" \t\r\n\v\f") == std::string::npos);
  }
}

// Bytes past the end count as zero, so inputs of any length work: the two bytes 01 02 read as four
// give 0x0201, or 513. Ask for at most four bytes, as the result has 32 bits.
uint32_t Le(const std::string& text, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes && at + i < text.size(); ++i)
    v |= uint32_t(uint8_t(text[at + i])) << (8 * i);
  return v;
}

// One conversion with any flags, width, precision and value against the C library's
// snprintf into the same 64-byte buffer; widths and precisions beyond the field limit are
// clamped first, as the formatter promises.
void Numbers(const std::string& text) {
  static const char kConversions[] = "diuxXefgFq";  // 'q' is none: an empty text
  const char conversion = kConversions[Le(text, 0, 1) % 10];
  const uint32_t flags = Le(text, 1, 1);
  r6m::NumberSpec spec;
  spec.left = flags & 1, spec.plus = flags & 2, spec.space = flags & 4;
  spec.alternate = flags & 8, spec.zero = flags & 16;
  // The 32 bits are taken as signed, so negative widths and precisions are tried too.
  spec.width = int(Le(text, 2, 4));
  spec.precision = int(Le(text, 6, 4));
  const uint64_t bits = uint64_t(Le(text, 10, 4)) | uint64_t(Le(text, 14, 4)) << 32;
  int64_t integer = 0;
  double real = 0;
  // The same 64 bits serve as integer and as double, which also brings in NaNs, infinities and
  // denormals.
  std::memcpy(&integer, &bits, sizeof integer);
  std::memcpy(&real, &bits, sizeof real);

  const bool isInteger = std::strchr("diuxX", conversion) != nullptr;
  const std::string ours = isInteger ? r6m::FormatInteger(spec, conversion, integer)
                                     : r6m::FormatReal(spec, conversion, real);
  // Leaves before the comparison, since 'q' is no standard conversion and must not reach snprintf.
  if (conversion == 'q') {
    Check(ours.empty());
    return;
  }
  std::string format = "%";
  if (spec.left) format += '-';
  if (spec.plus) format += '+';
  if (spec.space) format += ' ';
  if (spec.alternate) format += '#';
  if (spec.zero) format += '0';
  // A negative width has to become 0, or its minus sign would be read as the left-align flag. The
  // 0 itself is then read as the zero flag, which changes nothing without a width.
  format += std::to_string(std::clamp(spec.width, 0, r6m::kMaxNumberField));
  if (spec.precision >= 0)
    format += "." + std::to_string(std::min(spec.precision, r6m::kMaxNumberField));
  char buffer[r6m::kMaxNumberOutput + 1];
  if (isInteger) {
    // 'u' prints the value signed, as "%lld" does.
    format += conversion == 'u' ? std::string("lld") : std::string("ll") + conversion;
    std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<long long>(integer));
  } else {
    format += conversion;
    std::snprintf(buffer, sizeof buffer, format.c_str(), real);
  }
  if (ours != buffer) {
    // Prints the format and the raw bits first, so that the failing case can be repeated by hand.
    std::fprintf(stderr, "%s of %016llx: ours \"%s\", printf \"%s\"\n", format.c_str(),
                 static_cast<unsigned long long>(bits), ours.c_str(), buffer);
    __builtin_trap();
  }
}

}  // namespace

// Empty input has no byte to choose with. Adding 600, a multiple of 6, keeps the remainder from
// going negative without moving the choice: '3' gives 603 and so 3, a zero byte gives 552 and so
// 0.
void RunKitInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '5' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 600) % 6) {
    case 0:
      Formula(text);
      break;
    case 1:
      ItemTable(text);
      break;
    case 2:
      SkillTable(text);
      break;
    case 3:
      Descriptions(text);
      break;
    case 4:
      Limits(text);
      break;
    default:
      Numbers(text);
      break;
  }
}

}  // namespace r6fuzz
