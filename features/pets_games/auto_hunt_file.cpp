/*
 * Keeps the auto-hunt settings as one text line per character: the name, a TAB, then numbers.
 * Loading sets defaults and lets the lines with the character's name overwrite them; saving reads
 * the file again, drops the character's old line, appends a new one and replaces the file.
 * ApplyHuntLine and AutoHuntFileText must agree on the field order, as the fields carry no labels.
 * Loading also sets hunt.name, which picks the line that a later save replaces.
 */
#include "features/pets_games/auto_hunt_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "base/local_file.h"
#include "base/log.h"
#include "base/platform.h"

namespace r6app {
namespace {

// A file far beyond any number of characters is not ours to rewrite.
constexpr uint64_t kHuntFileLimit = 16u << 20;

bool HuntBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Reads decimal numbers separated by blanks, as the line stores them.
struct HuntNumberReader {
  // A reference, so the string must outlive the reader.
  const std::string& text;
  size_t at = 0;

  // Moves past blanks as it looks. ApplyHuntLine calls it before Read to tell a missing field from
  // a bad one.
  bool AtEnd() {
    while (at < text.size() && HuntBlank(text[at])) ++at;
    return at >= text.size();
  }
  // False for a missing field and for one that is not a number in
  // [low, high]: a field of more than 32 bits ends the line like a word.
  bool Read(int64_t low, int64_t high, int64_t& out) {
    if (AtEnd()) return false;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    int64_t value = 0;
    bool digits = false, over = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      digits = true;
      // Digits stop being added once the value is past 2^40, far above any range asked for, so the
      // 64-bit number cannot overflow. The remaining digits are still consumed.
      if (value <= (int64_t(1) << 40)) value = value * 10 + (text[at] - '0');
      else over = true;
      ++at;
    }
    if (negative) value = -value;
    // On failure `out` keeps its old value, though the position has already moved on.
    if (!digits || over || value < low || value > high) return false;
    out = value;
    return true;
  }
};

constexpr int64_t kHuntIntLow = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuntIntHigh = std::numeric_limits<int32_t>::max();
constexpr int64_t kHuntSlotHigh = std::numeric_limits<uint32_t>::max();

// One matching line after its name; a field that fails ends the line.
void ApplyHuntLine(r6m::AutoHunt& hunt, const std::string& rest) {
  r6m::AutoHuntView& v = hunt.view;
  HuntNumberReader in{rest};
  int64_t n = 0;
  for (int i = 0; i < r6m::kAutoHuntSlots; ++i) {
    // A missing field leaves what was set before, while a bad one becomes 0 and ends the line. "5
    // 300 x" sets the first slot to 5 with value 300, sets the second slot to 0 and stops.
    if (in.AtEnd()) return;
    if (!in.Read(0, kHuntSlotHigh, n)) {
      hunt.slots[size_t(i)] = 0;
      return;
    }
    hunt.slots[size_t(i)] = uint32_t(n);
    if (in.AtEnd()) return;
    const bool ok = in.Read(kHuntIntLow, kHuntIntHigh, n);
    v.cells[size_t(i)].value = ok ? int32_t(n) : 0;
    if (!ok) return;
  }
  for (bool& on : v.toggles) {
    if (in.AtEnd()) return;
    const bool ok = in.Read(kHuntIntLow, kHuntIntHigh, n);
    on = ok && n != 0;
    if (!ok) return;
  }
  // A line without ranks lets the stone rank follow the stone switch.
  v.ranks[6] = v.toggles[r6m::kHuntStones];
  for (bool& rank : v.ranks) {
    if (!in.Read(kHuntIntLow, kHuntIntHigh, n)) return;
    rank = n != 0;
  }
  int64_t below = 0, above = 0, range = 0;
  // All three are read before any is stored, so a line that breaks off after two of them changes
  // none.
  if (!in.Read(kHuntIntLow, kHuntIntHigh, below) || !in.Read(kHuntIntLow, kHuntIntHigh, above) ||
      !in.Read(kHuntIntLow, kHuntIntHigh, range)) {
    return;
  }
  // Out-of-range numbers are pulled in rather than refused: 500 levels become 120, and a range of
  // 5 becomes 20.
  v.levelsBelow = int32_t(std::clamp<int64_t>(below, 0, 120));
  v.levelsAbove = int32_t(std::clamp<int64_t>(above, 0, 120));
  v.range = int32_t(std::clamp<int64_t>(range, 20, 80));
  if (in.Read(kHuntIntLow, kHuntIntHigh, n)) v.stopLevel = int32_t(std::clamp<int64_t>(n, 0, 120));
}

// Calls `line` with each line of `text` split at LF, the last one included.
template <class F>
void EachHuntLine(const std::string& text, F line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line(text.substr(start, end - start));
    // A final LF adds no empty line: "a\nb" gives two lines and "a\n" gives one.
    start = end + 1;
  }
}

// A name with a TAB, CR, LF or NUL would split or forge another line.
bool NameFitsLine(const std::string& name) {
  // The explicit length of 4 keeps the NUL in the set; without it the literal would end after the
  // LF.
  return !name.empty() && name.find_first_of(std::string("\t\r\n\0", 4)) == std::string::npos;
}

}  // namespace

std::string AutoHuntFile(r6m::Platform& platform) {
  // The shared folder is used only when the platform names no private one.
  std::string folder = platform.PrivateFolder();
  if (folder.empty()) folder = platform.SharedFolder();
  return folder + "/autohunt.txt";
}

void LoadAutoHuntText(r6m::AutoHunt& hunt, const std::string& name, const std::string* text) {
  hunt.name = name;
  r6m::AutoHuntView& v = hunt.view;
  // Defaults go in before the text is looked at, so a character without a line, or a null text,
  // ends up with them rather than with the slots and ranks of the one loaded before.
  hunt.slots.fill(0);
  std::fill(std::begin(v.ranks), std::end(v.ranks), true);
  v.ranks[6] = false;
  v.levelsBelow = v.levelsAbove = 120;
  v.range = 40;
  v.stopLevel = 0;
  v.cells.fill(r6m::AutoHuntView::Cell{});
  if (!text) return;
  EachHuntLine(*text, [&](const std::string& line) {
    const size_t tab = line.find('\t');
    // Without a TAB, substr takes the whole line; such a line can match the name but has no fields
    // to apply. If several lines match, each is applied in turn and the later ones win.
    if (line.empty() || line.substr(0, tab) != name) return;
    if (tab != std::string::npos) ApplyHuntLine(hunt, line.substr(tab + 1));
  });
}

void LoadAutoHunt(r6m::AutoHunt& hunt, const std::string& name, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!r6m::ReadRegularFile(path, bytes, kHuntFileLimit, error)) {
    LoadAutoHuntText(hunt, name, nullptr);
    return;
  }
  const std::string text(bytes.begin(), bytes.end());
  LoadAutoHuntText(hunt, name, &text);
}

std::string AutoHuntFileText(const r6m::AutoHunt& hunt, const std::string& old) {
  std::string out;
  // The TAB belongs to the key, so saving "Ana" does not drop the line of "Anabel".
  const std::string key = hunt.name + '\t';
  EachHuntLine(old, [&](const std::string& line) {
    if (line.empty() || line.compare(0, key.size(), key) == 0) return;
    out += line;
    // Each kept line gets its LF back, even a last one that lacked it, so the new line cannot run
    // into it.
    out += '\n';
  });
  const r6m::AutoHuntView& v = hunt.view;
  out += hunt.name;
  for (int i = 0; i < r6m::kAutoHuntSlots; ++i) {
    // Slot 5 with value 300 is written as a TAB and "5 300"; the reader takes TAB and space alike
    // as blanks.
    out += '\t' + std::to_string(hunt.slots[size_t(i)]) + ' ' +
           std::to_string(v.cells[size_t(i)].value);
  }
  for (bool on : v.toggles) out += on ? "\t1" : "\t0";
  for (bool on : v.ranks) out += on ? "\t1" : "\t0";
  for (int32_t n : {v.levelsBelow, v.levelsAbove, v.range, v.stopLevel}) {
    out += '\t' + std::to_string(n);
  }
  out += '\n';
  return out;
}

bool SaveAutoHunt(r6m::AutoHunt& hunt, const std::string& path) {
  if (hunt.name.empty()) return false;
  if (!NameFitsLine(hunt.name)) {
    // The refused name is remembered so that repeated saves log it once.
    if (hunt.refusedName != hunt.name) {
      r6m::LogHidden(true, "autohunt: a name with a tab or line break is not written");
      hunt.refusedName = hunt.name;
    }
    return false;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // A failed read is accepted only when nothing exists at the path, and the file then starts
  // empty. A file that exists but cannot be read, or is over the limit, is left alone, because
  // rewriting it from nothing would lose the other characters' lines.
  if (!r6m::ReadRegularFile(path, bytes, kHuntFileLimit, error) && r6m::PathExists(path)) {
    r6m::LogHidden(true, "autohunt: %s kept, it cannot be read: %s", path.c_str(), error.c_str());
    return false;
  }
  const std::string text = AutoHuntFileText(hunt, std::string(bytes.begin(), bytes.end()));
  if (!r6m::WriteFileAtomic(path, text)) {
    r6m::LogHidden(true, "autohunt: %s could not be written; the old file stays", path.c_str());
    return false;
  }
  return true;
}

}  // namespace r6app
