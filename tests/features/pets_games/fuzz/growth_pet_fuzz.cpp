// The growth pets' server words as a hostile server could send them: up to
// 64 lines of "<word> <arguments>" taken by the words' handler, then the
// input's first bytes read as a pet item's sockets and attributes. The
// state keeps its ranges (a mode of 1 or 2, a known window for a result,
// a text for every result) and a pet read from any item keeps its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "features/pets_games/growth_pet.h"
#include "net/client/client_snapshot.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 64; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += char(data[i]);
    }
  }
  r6app::PetOfficialState s;
  s.mainOpen = size % 2 == 0;
  s.nameOpen = size % 3 == 0;
  s.subWindow = int32_t(size % 4) - 1;
  bool petOpen = true;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    const r6app::PetDoneResult r = r6app::PetOfficialWord(s, petOpen, word, in, 5.0);
    r6test::FuzzCheck(s.systemMode == 1 || s.systemMode == 2, "a mode of 1 or 2");
    r6test::FuzzCheck(s.messageWindow >= -1 && s.messageWindow <= 2, "a known window");
    r6test::FuzzCheck(!r.read || !r.text.empty(), "every result has a text");
  }

  r6net::InventoryItem item;
  item.vnum = 55701;
  uint8_t bytes[8 * 4 + 15 + 15 * 2] = {};
  std::memcpy(bytes, data, std::min(size, sizeof bytes));
  std::memcpy(item.sockets.data(), bytes, 32);
  std::memcpy(item.attrType.data(), bytes + 32, 15);
  std::memcpy(item.attrValue.data(), bytes + 47, 30);
  int64_t now = 0;
  std::memcpy(&now, bytes + 8, sizeof now);
  for (int64_t at : {now, int64_t(0), int64_t(1) << 40, -(int64_t(1) << 40)}) {
    const r6app::PetData d = r6app::ReadPet(item, at);
    r6test::FuzzCheck(d.level >= 0 && d.level <= 135, "a level in range");
    r6test::FuzzCheck(d.stage >= 0 && d.stage <= 15 && d.type >= 0 && d.type <= 15, "4-bit fields");
    r6test::FuzzCheck(d.openSkillSlots >= 0 && d.openSkillSlots <= 3, "two bits of cells");
    r6test::FuzzCheck(d.expNeeded >= 135 && d.itemExpNeeded >= 15, "a level's EXP above 0");
    r6test::FuzzCheck(d.secondsLeft >= 0 && d.secondsTotal >= 0 && d.ageDays >= 0, "no negative time");
    r6test::FuzzCheck(!(d.notStarted && d.expired), "not started is not expired");
  }
  r6m::ClientSnapshot snapshot;
  snapshot.inventory[int32_t(bytes[0])] = item;
  snapshot.specialStorages[6 + bytes[1] % 5][int32_t(bytes[2])] = item;
  int32_t position = 0;
  std::memcpy(&position, bytes + 4, sizeof position);
  const r6net::InventoryItem* found = r6app::BagItem(snapshot, position, 90);
  r6test::FuzzCheck(!found || found->vnum != 0, "no empty item found");
  r6test::FuzzCheck(!found || position >= 0x10000 || (position >= 0 && position < 90),
                    "a bag cell within the bag");
  return 0;
}
