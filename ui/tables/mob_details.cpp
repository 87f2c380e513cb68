#include "ui/tables/mob_details.h"

#include <cstdlib>

namespace r6m {
namespace {

constexpr size_t kFewestFields = 21;
constexpr size_t kAggressive = 21;

// Fields between TABs, kept byte for byte; a TAB at the very end adds no empty field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
    if (start == line.size()) return fields;
  }
}

}  // namespace

void ReadMobDetails(const std::string& text, MobDetailsTable& table) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields = Fields(text.substr(start, end - start));
    start = end + 1;
    if (fields.size() < kFewestFields) continue;
    const uint32_t race = uint32_t(std::strtoul(fields[0].c_str(), nullptr, 10));
    table.rows[race] = std::move(fields);
  }
}

const std::vector<std::string>* FindMobDetails(MobDetailsTable& table, const AssetLoader& read,
                                               uint32_t race) {
  if (table.rows.empty()) {
    if (read) {
      const std::vector<uint8_t> bytes = read("text/mob_info.txt");
      ReadMobDetails(std::string(bytes.begin(), bytes.end()), table);
    }
    // An empty row under 0 keeps a missing file from being read again; it finds nothing.
    if (table.rows.empty()) table.rows[0] = {};
  }
  auto it = table.rows.find(race);
  return it == table.rows.end() || it->second.empty() ? nullptr : &it->second;
}

bool MobAggressive(const std::vector<std::string>* row) {
  return row && row->size() > kAggressive && (*row)[kAggressive] == "1";
}

}  // namespace r6m
