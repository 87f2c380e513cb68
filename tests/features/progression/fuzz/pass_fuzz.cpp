// The battle pass words as a hostile server could send them: each input is
// up to 64 lines of "<word> <arguments>", taken by the progression words'
// handler, then the extended pass's view rebuilt from what was kept; each
// line is also read as a reward token and as a game-string template. No
// reward has item 0, the view stays within its missions and a template
// grows by no more than its capped widths. The biologist's view is refilled
// from the words kept: it waits only for an end still ahead of the server
// clock, whatever end the words gave. The whole input is also read as a
// downloaded ranking file: at most twenty entries a list, names cut, pictures
// only from the numbers the file gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/biologist.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "features/progression/ranking.h"
#include "features/progression/track_format.h"
#include "net/server_clock.h"
#include "net/world_records.h"
#include "tests/support/fuzz_checks.h"
#include "ui/kit/text_codec.h"

namespace {

void CheckRanking(const uint8_t* data, size_t size) {
  r6app::RankingLists lists;
  size_t skipped = 0;
  std::string error;
  r6app::ParseRanking(std::string_view(reinterpret_cast<const char*>(data), size), lists, skipped,
                      error);
  for (const auto* list : {&lists.characters, &lists.guilds}) {
    r6test::FuzzCheck(list->size() <= r6app::kRankingMaxEntries, "twenty entries a list at most");
    for (const auto& row : *list) {
      r6test::FuzzCheck(row.name.size() <= 48 && row.guild.size() <= 48, "names cut");
      r6test::FuzzCheck(row.face.find("..") == std::string::npos &&
                            row.flag.find("..") == std::string::npos,
                        "pictures from numbers only");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRanking(data, size);
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 64; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += char(data[i]);
    }
  }
  r6app::ProgressionState p;
  r6m::WindowContext c;
  c.now = double(size % 7) * 1.5;
  const std::vector<std::u32string> values = {U"1", U"22", U"333", U"4444"};
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::ProgressionCommand(p, c, word, in);
    for (const auto& [item, count] : r6app::PassExRewardList(line)) {
      (void)count;
      r6test::FuzzCheck(item != 0, "rewards of real items");
    }
    const std::u32string text = r6m::DecodeUtf8(line);
    const std::u32string filled = r6app::FillTrackTemplate(text, values);
    r6test::FuzzCheck(filled.size() <= text.size() * (r6app::kTrackWidthCap + 4),
                      "a template grows by its capped widths only");
  }
  r6test::FuzzCheck(p.passEx.missions.size() <= 64, "one mission a line at most");
  p.biologist.view.open = true;
  r6app::UpdateBiologist(p.biologist, c, r6net::Entity{}, {});
  r6test::FuzzCheck(!p.biologist.view.waiting || p.biologist.readyAt > r6net::ServerClock(),
                    "a waiting time only for an end ahead");
  p.passEx.view.open = true;
  p.passEx.selected = int32_t(size) - 3;
  p.passEx.scroll = int32_t(size) - 9;
  for (double now : {c.now, -1e300, 1e300}) {
    c.now = now;
    r6app::UpdateBattlePassEx(p.passEx, c, {});
    const int32_t n = int32_t(p.passEx.missions.size());
    r6test::FuzzCheck(p.passEx.view.rows.size() <= 5, "five rows at most");
    r6test::FuzzCheck(p.passEx.selected >= 0 && p.passEx.selected <= std::max(n - 1, 0),
                      "the selection within the missions");
    r6test::FuzzCheck(p.passEx.scroll >= 0 && p.passEx.scroll <= std::max(n - 5, 0),
                      "the scroll within the missions");
    r6test::FuzzCheck(p.passEx.view.passInfo.size() == 5, "five pass lines");
  }
  return 0;
}
