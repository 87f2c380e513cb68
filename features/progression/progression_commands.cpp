// The progression windows' server words, on the progression record.
#include "features/progression/progression_hooks.h"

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
  // With "7|90|1" the dungeon rows of boss 7 become available at now + 90, with state 1 and not
  // ready; 0 or fewer seconds make them ready at once. The loop does not stop at a match, so rows
  // sharing a boss number are all updated.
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
    // For a dead boss the seconds left become a point in time: 300 gives now + 300. Readiness
    // follows `alive` alone, so 0 seconds does not make the row ready here, unlike a dungeon's.
    row.availableAt = row.alive ? 0 : now + seconds;
    row.ready = row.alive;
    row.channel = value;
  }
}

}  // namespace

// Each branch takes its fields from `in` from left to right, so the order of the reads is the
// order on the server's line and must not change.
void ProgressionCommand(r6app::ProgressionState& p, const r6m::WindowContext& c,
                        const std::string& word, std::istream& in) {
  if (word == "TitleOwned") {
    const int32_t id = r6m::ReadArg(in, 0);
    const int32_t value = r6m::ReadArg(in, 0);
    // Titles arrive one per word. The first one after a finished list drops the old set, and the
    // later ones add to the new set.
    if (p.titles.complete) {
      p.titles.owned.clear();
      p.titles.complete = false;
    }
    p.titles.owned[id] = value;
  } else if (word == "TitleEquipped") {
    // The end of a list of owned titles: the next "TitleOwned" starts afresh.
    if (p.titles.complete) p.titles.owned.clear();
    // Two "TitleEquipped" in a row mean a list without titles, which is why the old set was just
    // emptied.
    p.titles.complete = true;
    in >> p.titles.equipped;
  } else if (word == "BattlePassClear") {
    // Missions are only ever appended by the next word, so without this a list sent again would
    // show up twice.
    p.passEx.missions.clear();
  } else if (word == "BattlePassAppendMission") {
    r6app::PassExMission m;
    m.kind = r6m::ReadArg(in, 0);
    // The rewards stand second on the line, before the progress, and are kept as text until
    // PassExRewardList splits them.
    const std::string rewards = r6m::ReadArg<std::string>(in, {});
    m.progress = r6m::ReadArg<int64_t>(in, 0);
    m.target = r6m::ReadArg<int64_t>(in, 0);
    m.detail = r6m::ReadArg(in, 0);
    m.order = r6m::ReadArg(in, 0);
    m.rewards = PassExRewardList(rewards);
    p.passEx.missions.push_back(std::move(m));
  } else if (word == "BattlePassSetStatus") {
    in >> p.passEx.status;
    const int seconds = r6m::ReadArg(in, 0);
    const std::string rewards = r6m::ReadArg<std::string>(in, {});
    // Stored as an end time on the frame's clock, so the time left runs down without further
    // words.
    p.passEx.end = c.now + seconds;
    p.passEx.rewards = PassExRewardList(rewards);
    // Status 2 fills up the missions received so far; one appended afterwards keeps the progress
    // it came with. "BattlePassSetStatusEx" changes the status without this step.
    if (p.passEx.status == 2) {
      for (r6app::PassExMission& m : p.passEx.missions) m.progress = m.target;
    }
  } else if (word == "BattlePassSetStatusEx") {
    in >> p.passEx.status;
  } else if (word == "BattlePassSetMission") {
    const int32_t id = r6m::ReadArg(in, 0);
    const int64_t value = r6m::ReadArg<int64_t>(in, 0);
    for (r6app::PassExMission& m : p.passEx.missions) {
      // Missions are matched by kind, not by place in the list, so several of one kind all take
      // the value.
      if (m.kind == id) m.progress = value;
    }
  } else if (word == "OpenUI12zi") {
    auto& numbers = p.zodiac.opening.numbers;
    // The two completion masks are unsigned; kept bit for bit.
    for (size_t i = 0; i < 2; ++i) {
      // Read as unsigned because a mask with its top bit set does not fit an int32_t, and the
      // failed read would also stop the numbers after it. 4294967295 is stored as -1. Starting
      // from the present number keeps it when the line has already ended.
      uint32_t mask = uint32_t(numbers[i]);
      in >> mask;
      numbers[i] = int32_t(mask);
    }
    in >> numbers[2];
    in >> numbers[3];
    // Tells MenuEntryOpened to leave these numbers alone.
    p.zodiac.opening.set = true;
    p.zodiac.view.open = true;
    p.zodiac.view.board = true;
  } else if (word == "biodata") {
    in >> p.biologist.mission;
    in >> p.biologist.delivered;
    in >> p.biologist.readyAt;
    // A mission already ready on arrival is not announced again.
    p.biologist.notified = p.biologist.readyAt <= r6net::ServerClock();
    // State 1 needs a mission number above 0; with 0 the biologist goes back to state 0, as after
    // "bioempty".
    p.biologist.state = p.biologist.mission > 0 ? 1 : 0;
  } else if (word == "biostone" || word == "bioodul") {
    in >> p.biologist.mission;
    p.biologist.state = word == "biostone" ? 2 : 3;
  } else if (word == "bioempty") {
    p.biologist.state = 0;
  } else if (word == "TrackDungeonInfo") {
    // The whole list is read as one argument, its pieces parted by '#'.
    TrackDungeons(p.track.tracks, r6m::ReadArg<std::string>(in, {}), c.now);
  } else if (word == "TrackBossInfo") {
    TrackBoss(p.track.tracks, in, c.now);
  }
}

}  // namespace r6app
