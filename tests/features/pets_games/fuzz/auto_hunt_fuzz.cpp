// libFuzzer entry of the automatic hunt's settings file: the first byte
// picks the switches in force before the load and the name's length, the
// rest is the name and then the file as a disk holds it. The settings read
// must lie in their ranges, and writing them back and reading that again
// must give the same settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/hud/auto_hunt_view.h"
#include "features/pets_games/auto_hunt_file.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Same(const r6m::AutoHunt& a, const r6m::AutoHunt& b) {
  const r6m::AutoHuntView &x = a.view, &y = b.view;
  for (int i = 0; i < r6m::kAutoHuntSlots; ++i) {
    if (a.slots[size_t(i)] != b.slots[size_t(i)] ||
        x.cells[size_t(i)].value != y.cells[size_t(i)].value) {
      return false;
    }
  }
  for (int i = 0; i < 7; ++i) {
    if (x.toggles[i] != y.toggles[i] || x.ranks[i] != y.ranks[i]) return false;
  }
  return x.levelsBelow == y.levelsBelow && x.levelsAbove == y.levelsAbove &&
         x.range == y.range && x.stopLevel == y.stopLevel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t nameLength = std::min<size_t>(data[0] % 8, size - 1);
  const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
  const std::string text(reinterpret_cast<const char*>(data + 1 + nameLength),
                         size - 1 - nameLength);
  r6m::AutoHunt a;
  for (int i = 0; i < 7; ++i) a.view.toggles[i] = (data[0] >> (i % 8)) & 1;
  r6app::LoadAutoHuntText(a, name, &text);
  const r6m::AutoHuntView& v = a.view;
  Check(v.levelsBelow >= 0 && v.levelsBelow <= 120 && v.levelsAbove >= 0 && v.levelsAbove <= 120);
  Check(v.range >= 20 && v.range <= 80 && v.stopLevel >= 0 && v.stopLevel <= 120);
  const std::string saved = r6app::AutoHuntFileText(a, text);
  Check(!saved.empty() && saved.back() == '\n');
  if (name.find_first_of(std::string("\t\r\n\0 \v\f", 7)) != std::string::npos) return 0;
  r6m::AutoHunt back;
  r6app::LoadAutoHuntText(back, name, &saved);
  Check(Same(a, back));
  // Written again, the file is what it was.
  Check(r6app::AutoHuntFileText(back, saved) == saved);
  return 0;
}
