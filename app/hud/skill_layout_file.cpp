/*
 * Keeps the ring layouts of several characters in one text file, a line of name, skill number and
 * place for each entry. Loading picks out one character's entries when the name changes; saving
 * rereads the file, replaces that character's lines and carries the others' over.
 */
#include "app/hud/skill_layout_file.h"

#include <limits>
#include <vector>

#include "app/hud/skill_arrangement.h"
#include "app/hud/window_context.h"
#include "base/local_file.h"
#include "base/platform.h"
#include "base/text_lines.h"
#include "net/world_records.h"

namespace r6m {
namespace {

// Far above any real file (a line a skill, sixteen skills a character).
constexpr uint64_t kFileLimit = 8u << 20;

// A whole token of decimal digits, with a '-' only where `sign` allows it,
// within [lo, hi]; anything else (empty, trailing bytes, overflow) fails.
bool ParseWhole(std::string_view t, bool sign, int64_t lo, int64_t hi, int64_t& out) {
  size_t i = 0;
  bool negative = false;
  // A leading '+' is taken whether or not sign is set; a sign with no digit after it fails.
  if (i < t.size() && (t[i] == '+' || (sign && t[i] == '-'))) negative = t[i++] == '-';
  if (i == t.size()) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // One past hi is let through because a negative minimum has a magnitude one larger:
    // -2147483648 must reach 2147483648 before it is negated.
    if (v > hi + 1) return false;  // past either bound; stops before int64 overflows
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

enum class FileState { kMissing, kRead, kUnreadable };

FileState ReadLayoutFile(const std::string& path, std::string& out) {
  out.clear();
  if (path.empty() || !PathExists(path)) return FileState::kMissing;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadRegularFile(path, bytes, kFileLimit, error)) return FileState::kUnreadable;
  out.assign(bytes.begin(), bytes.end());
  return FileState::kRead;
}

}  // namespace

std::string SkillLayoutPath(const r6m::WindowContext& c) {
  if (!c.platform) return {};
  std::string folder = c.platform->PrivateFolder();
  if (folder.empty()) folder = c.platform->SharedFolder();
  return folder.empty() ? std::string() : folder + "/skill_layout.txt";
}

bool SkillLayoutNameFits(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    const unsigned char b = static_cast<unsigned char>(ch);
    // Names are separated from numbers by white space, so a blank or control byte would shift the
    // fields. Bytes from 0x80 up pass, thanks to the unsigned cast.
    if (b <= 0x20 || b == 0x7F) return false;
  }
  return true;
}

std::map<uint32_t, int32_t> ReadSkillLayout(std::string_view file, std::string_view name) {
  std::map<uint32_t, int32_t> layout;
  const std::vector<std::string_view> words = r6m::SplitWords(file, " \t\n\r\v\f");
  for (size_t i = 0; i + 3 <= words.size(); i += 3) {
    int64_t skill = 0, place = 0;
    if (!ParseWhole(words[i + 1], false, 0, std::numeric_limits<uint32_t>::max(), skill) ||
        !ParseWhole(words[i + 2], true, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max(), place)) {
      break;  // one bad triple ends the load: the fields after it are out of step
    }
    // Other characters' triples are parsed too, so a bad one of theirs also ends the load. A
    // repeated skill keeps its last place.
    if (words[i] == name) layout[uint32_t(skill)] = int32_t(place);
  }
  return layout;
}

std::string WriteSkillLayout(std::string_view file, std::string_view name,
                             const std::map<uint32_t, int32_t>& layout) {
  // The space stops name ab from matching the lines of abc.
  const std::string prefix = std::string(name) + ' ';
  std::string out;
  r6m::ForEachLine(file, [&](std::string_view line) {
    if (line.empty() || line.substr(0, prefix.size()) == prefix) return;
    out.append(line);
    out += '\n';
  });
  for (const auto& [skill, place] : layout) {
    out += prefix;
    out += std::to_string(skill);
    out += ' ';
    out += std::to_string(place);
    out += '\n';
  }
  return out;
}

void LoadSkillLayout(SkillArrangement& a, const r6m::WindowContext& c,
                     const r6net::Entity& player) {
  if (a.layoutName == player.name) return;
  // Recording the name before anything can fail means a missing or unreadable file is tried once
  // per name change, not on each call.
  a.layoutName = player.name;
  a.layout.clear();
  if (!SkillLayoutNameFits(player.name)) return;
  std::string file;
  if (ReadLayoutFile(SkillLayoutPath(c), file) != FileState::kRead) return;
  a.layout = ReadSkillLayout(file, player.name);
}

void SaveSkillLayout(const SkillArrangement& a, const r6m::WindowContext& c) {
  if (!SkillLayoutNameFits(a.layoutName)) return;
  const std::string path = SkillLayoutPath(c);
  if (path.empty()) return;
  std::string file;
  // A missing file reads as empty and starts a new one, but an unreadable one stops the save,
  // since writing would lose the other characters' lines.
  if (ReadLayoutFile(path, file) == FileState::kUnreadable) return;
  WriteFileAtomic(path, WriteSkillLayout(file, a.layoutName, a.layout));
}

}  // namespace r6m
