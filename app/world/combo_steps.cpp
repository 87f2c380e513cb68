/*
 * Keeps the combo chains in a map filled on the first lookup. ReadCombos and ComboSteps build the
 * same "job/stance/level" key, so a change to one side's form makes each lookup miss. The level in
 * the key comes from Combos::comboLevel, for which GrantedComboLevel computes a value.
 */
#include "app/world/combo_steps.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "app/files/asset_reader.h"
#include "app/world/emotion.h"
#include "base/log.h"

namespace r6app {
namespace {

// A whole field as a decimal int; "7x" or an out-of-range number is none.
bool WholeInt(const std::string& field, int& out) {
  const char* begin = field.data();
  const char* end = begin + field.size();
  // from_chars takes a minus but no plus, so a leading plus is stepped over first.
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, out);
  return error == std::errc() && stop == end && begin != end;
}

}  // namespace

void ReadCombos(const std::string& text, std::map<std::string, std::vector<int>>& table) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string job, stance, levelText, field;
    int level = 0;
    if (!(fields >> job >> stance >> levelText) || !WholeInt(levelText, level)) continue;
    // The level is written back from the parsed number, so "01" and "+1" share the key of "1". A
    // line without clip numbers still leaves an empty chain here.
    std::vector<int>& chain = table[job + "/" + stance + "/" + std::to_string(level)];
    int clip = 0;
    while (fields >> field && WholeInt(field, clip)) chain.push_back(clip);
  }
}

const std::vector<int>* ComboSteps(Combos& combos, r6m::Platform* platform, int race,
                                   const std::string& stance) {
  if (combos.table.empty()) {
    const std::vector<uint8_t> bytes = ReadAsset(platform, "text/combos.txt");
    if (bytes.empty()) r6m::LogHidden(false, "text/combos.txt is missing or empty: no combo chains");
    ReadCombos(std::string(bytes.begin(), bytes.end()), combos.table);
    // Keeps the table from staying empty after a missing file, which would be read and logged
    // again at each call. Without slashes it cannot match a chain's key.
    combos.table["loaded"];
  }
  // A rider's "HORSE_" + weapon stance has chains of its own; plain "HORSE" has none.
  if (stance.empty() || stance == "HORSE") return nullptr;
  const auto it = combos.table.find(std::string(ClassWord(race)) + "/" + stance + "/" +
                                    std::to_string(combos.comboLevel));
  return it == combos.table.end() ? nullptr : &it->second;
}

int GrantedComboLevel(int argument, const std::vector<r6net::SkillLevel>& skillLevels) {
  // Index 122 exists only from 123 entries on; a shorter list grants 0.
  if (argument == 0 || skillLevels.size() <= 122) return 0;
  return std::clamp(int(skillLevels[122].level), 0, 2);
}

}  // namespace r6app
