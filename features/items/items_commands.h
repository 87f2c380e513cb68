#pragma once
// The item words no window of its own takes: transmuted looks, the
// costume transfer's answer, pick-up and unlocked cells.
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

// One item word with the rest of its line in `args`; any other word does
// nothing. The words set the transmuted looks by cell and the storages'
// unlocked cells by kind.
void ItemsCommand(std::map<int32_t, uint32_t>& itemLooks, std::array<int32_t, 5>& openStorageCells,
                  const r6m::WindowContext& c, const std::string& word, std::istream& args);

}  // namespace r6app
