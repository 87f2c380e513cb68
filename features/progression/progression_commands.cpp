// The progression windows' server words, on the progression record.
#include "features/progression/progression_commands.h"

#include <string>
#include <vector>

#include "app/hud/command_args.h"
#include "app/hud/window_context.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/progression_state.h"
#include "net/server_clock.h"

namespace r6app {

namespace {

// "number|seconds|state" pieces joined by '#': each names a dungeon row by
// its boss number; a piece without three numbers is skipped.
void TrackDungeons(std::vector<r6app::TrackEntry>& tracks, const std::string& text, double now) {
  for (const std::string& piece : r6m::SplitText(text, '#')) {
    std::vector<int32_t> f;
    if (r6m::ScanFields(piece, "", f, 3) != 3) continue;
    for (r6app::TrackEntry& row : tracks) {
      if (row.kind != 0 || row.bossNumber != f[0]) continue;
      row.availableAt = now + f[1];
      row.state = f[2];
      row.ready = f[1] < 1;
    }
  }
}

void TrackBoss(std::vector<r6app::TrackEntry>& tracks, std::istream& in, double now) {
  const int id = r6m::ReadArg(in, 0);
  const int seconds = r6m::ReadArg(in, 0);
  const int value = r6m::ReadArg(in, 0);
  for (r6app::TrackEntry& row : tracks) {
    if (row.kind != 1 || row.bossIndex != id) continue;
    // 65535: a boss that lives with no timer running.
    row.alive = seconds == 65535;
    row.availableAt = row.alive ? 0 : now + seconds;
    row.ready = row.alive;
    row.channel = value;
  }
}

}  // namespace

void ProgressionCommand(r6app::ProgressionState& p, const r6m::WindowContext& c,
                        const std::string& word, std::istream& in) {
  if (word == "TitleOwned") {
    const int32_t id = r6m::ReadArg(in, 0);
    const int32_t value = r6m::ReadArg(in, 0);
    if (p.titleListComplete) {
      p.ownedTitles.clear();
      p.titleListComplete = false;
    }
    p.ownedTitles[id] = value;
  } else if (word == "TitleEquipped") {
    // The end of a list of owned titles: the next "TitleOwned" starts afresh.
    if (p.titleListComplete) p.ownedTitles.clear();
    p.titleListComplete = true;
    in >> p.equippedTitle;
  } else if (word == "BattlePassClear") {
    p.passExMissions.clear();
  } else if (word == "BattlePassAppendMission") {
    r6app::PassExMission m;
    m.kind = r6m::ReadArg(in, 0);
    const std::string rewards = r6m::ReadArg<std::string>(in, {});
    m.progress = r6m::ReadArg<int64_t>(in, 0);
    m.target = r6m::ReadArg<int64_t>(in, 0);
    m.detail = r6m::ReadArg(in, 0);
    m.order = r6m::ReadArg(in, 0);
    m.rewards = PassExRewardList(rewards);
    p.passExMissions.push_back(std::move(m));
  } else if (word == "BattlePassSetStatus") {
    in >> p.passExStatus;
    const int seconds = r6m::ReadArg(in, 0);
    const std::string rewards = r6m::ReadArg<std::string>(in, {});
    p.passExEnd = c.now + seconds;
    p.passExRewards = PassExRewardList(rewards);
    if (p.passExStatus == 2) {
      for (r6app::PassExMission& m : p.passExMissions) m.progress = m.target;
    }
  } else if (word == "BattlePassSetStatusEx") {
    in >> p.passExStatus;
  } else if (word == "BattlePassSetMission") {
    const int32_t id = r6m::ReadArg(in, 0);
    const int64_t value = r6m::ReadArg<int64_t>(in, 0);
    for (r6app::PassExMission& m : p.passExMissions) {
      if (m.kind == id) m.progress = value;
    }
  } else if (word == "OpenUI12zi") {
    auto& numbers = p.zodiacOpening.numbers;
    // The two completion masks are unsigned; kept bit for bit.
    for (size_t i = 0; i < 2; ++i) {
      uint32_t mask = uint32_t(numbers[i]);
      in >> mask;
      numbers[i] = int32_t(mask);
    }
    in >> numbers[2];
    in >> numbers[3];
    p.zodiacOpening.set = true;
    p.zodiac.open = true;
    p.zodiac.board = true;
  } else if (word == "biodata") {
    in >> p.bioMission;
    in >> p.bioDelivered;
    in >> p.bioReadyAt;
    // A mission already ready on arrival is not announced again.
    p.bioNotified = p.bioReadyAt <= r6net::ServerClock();
    p.bioState = p.bioMission > 0 ? 1 : 0;
  } else if (word == "biostone" || word == "bioodul") {
    in >> p.bioMission;
    p.bioState = word == "biostone" ? 2 : 3;
  } else if (word == "bioempty") {
    p.bioState = 0;
  } else if (word == "TrackDungeonInfo") {
    TrackDungeons(p.tracks, r6m::ReadArg<std::string>(in, {}), c.now);
  } else if (word == "TrackBossInfo") {
    TrackBoss(p.tracks, in, c.now);
  }
}

}  // namespace r6app
