/*
 * Parses whitespace-separated integers into monster records and looks them up, loading the text on
 * demand. FindMobInfo drives it: while the map is empty it may fetch the file and pass it to
 * ReadMobTable, then it searches the map. The time of the last attempt is kept in the table, so
 * the retry limit applies to each table separately.
 */
#include "ui/tables/mob_info.h"

#include <limits>

#include "base/monotonic_clock.h"

namespace r6m {

namespace {

constexpr double kRetrySeconds = 1.0;

bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One integer as formatted input reads it into an int: blanks, a sign,
// digits, ending at the first other character; false when there is none or
// it does not fit.
bool NextInteger(const std::string& text, size_t& at, int32_t& value) {
  while (at < text.size() && Space(text[at])) ++at;
  size_t i = at;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t digits = i;
  int64_t magnitude = 0;
  // 2147483648 is let through while summing because a minus sign makes it the lowest int32_t;
  // without one the test after the loop refuses it.
  constexpr int64_t kMost = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kMost) return false;
  }
  if (i == digits || (!negative && magnitude == kMost)) return false;
  value = int32_t(negative ? -magnitude : magnitude);
  at = i;
  return true;
}

}  // namespace

void ReadMobTable(const std::string& text, MobInfoTable& table) {
  size_t at = 0;
  int32_t race = 0, level = 0, rank = 0;
  while (NextInteger(text, at, race) && NextInteger(text, at, level) &&
         NextInteger(text, at, rank)) {
    table.mobs[race] = MobInfo{level, rank};
  }
}

const MobInfo* FindMobInfo(MobInfoTable& table, const AssetLoader& read, int32_t race) {
  if (table.mobs.empty()) {
    const double now = table.clock ? table.clock() : MonotonicSeconds();
    // A clock that has gone back permits a retry at once; otherwise no read would happen until it
    // caught up with `triedAt`.
    if (!table.tried || now - table.triedAt >= kRetrySeconds || now < table.triedAt) {
      table.tried = true;
      table.triedAt = now;
      if (read) {
        const std::vector<uint8_t> bytes = read("text/mob_table.txt");
        ReadMobTable(std::string(bytes.begin(), bytes.end()), table);
      }
    }
  }
  auto it = table.mobs.find(race);
  return it == table.mobs.end() ? nullptr : &it->second;
}

}  // namespace r6m
