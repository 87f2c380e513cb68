// The mission words as a hostile server could send them: each input is up
// to 64 lines of "<word> <arguments>", taken by the mission book's handler
// with the clock from the input's size, then the rows refilled from what
// was kept. The records keep their promises (a target of at least 1,
// rewards of real items, no more rewards than the token had pairs) and no
// number read overflows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/quests/missions.h"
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
  r6app::MissionsWindow m;
  size_t sent = 0;
  r6m::WindowContext c;
  c.now = double(size % 7) * 1.5;
  c.send = [&sent](const std::string&) { ++sent; };
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::MissionCommand(m, c, word, in);
    r6test::FuzzCheck(m.records.size() <= 64, "one record a line at most");
    for (const r6app::MissionData& d : m.records) {
      r6test::FuzzCheck(d.target >= 1, "a target of at least 1");
      r6test::FuzzCheck(d.rewards.size() <= line.size() / 2 + 64, "rewards bounded by the pairs");
      for (const auto& [vnum, count] : d.rewards) {
        (void)count;
        r6test::FuzzCheck(vnum >= 1 && vnum <= 0x7FFFFFFFu, "rewards of real items");
      }
    }
  }
  r6test::FuzzCheck(sent <= 1, "the window opens once");
  m.view.open = true;
  m.view.firstRow = int32_t(size) - 3;
  for (double now : {c.now, -1e300, 1e300, c.now + 1e18}) {
    r6app::UpdateMissions(m, c, {}, now);
    r6test::FuzzCheck(m.view.missions.size() == m.records.size(), "one row a record");
    r6test::FuzzCheck(m.view.firstRow >= 0 && m.view.firstRow <= std::max(m.view.count - 1, 0),
                      "the first row within the records");
    for (const r6app::MissionsView::Mission& row : m.view.missions) {
      r6test::FuzzCheck(row.fraction >= 0 && row.fraction <= 1, "the gauge within 0 and 1");
      r6test::FuzzCheck(row.state >= 0 && row.state <= 3, "a known state");
    }
  }
  return 0;
}
