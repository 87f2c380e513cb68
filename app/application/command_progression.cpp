// The router's progression words: owned and equipped titles, the extended
// battle pass, the dungeon and boss trackers, the temple's beads and floors,
// the zodiac window, and the biologist's missions.
#include <algorithm>
#include <string>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/command_text.h"
#include "net/server_clock.h"

namespace r6app {

namespace {

// Applies the server's progression words to the application's records. ProgressionCommand picks a
// branch by the word and takes the arguments from the stream in the order they stand on the line,
// so the reads must not be rearranged. The helpers above it handle reward texts, the two kinds of
// tracker rows and the temple's state. Remaining seconds become absolute end times by adding them
// to one clock reading taken per command.
RewardList Rewards(const Application& a, const std::string& text) {
  if (text == "Empty" || !a.commandHandlers.passExRewardList) return {};
  return a.commandHandlers.passExRewardList(text);
}

// Each piece between '#' must give exactly three fields: dungeon number, seconds left and state; a
// piece that does not is skipped and the rest still count. With now at 1000, the fields 12, 90, 1
// make row 12 available at 1090 and not ready.
void TrackDungeons(Application& a, const std::string& text, double now) {
  for (const std::string& piece : SplitText(text, '#')) {
    std::vector<int32_t> f;
    if (ScanFields(piece, "", f, 3) != 3) continue;
    for (r6m::TrackEntry& row : a.progression.tracks) {
      if (row.kind != 0 || row.bossNumber != f[0]) continue;
      row.availableAt = now + f[1];
      row.state = f[2];
      row.ready = f[1] < 1;
    }
  }
}

void TrackBoss(Application& a, std::istream& in, double now) {
  const int id = ReadArg(in, 0);
  const int seconds = ReadArg(in, 0);
  const int value = ReadArg(in, 0);
  for (r6m::TrackEntry& row : a.progression.tracks) {
    // Bosses are the rows of kind 1 and are found by bossIndex, while dungeons are kind 0 and
    // found by bossNumber.
    if (row.kind != 1 || row.bossIndex != id) continue;
    // 65535: a boss that lives with no timer running.
    row.alive = seconds == 65535;
    row.availableAt = row.alive ? 0 : now + seconds;
    row.ready = row.alive;
    row.channel = value;
  }
}

void ZodiacInfo(Application& a, std::istream& in, double now) {
  r6m::TempleState& t = a.mainHud.minimap.temple;
  const int mode = ReadArg(in, 0);
  in >> t.floor;
  in >> t.nextFloor;
  int task = 0, seconds = 0;
  const bool gotTask = bool(in >> task);
  // Task and seconds count only as a pair; with the task alone the line is handled as if it had
  // neither.
  const bool read = gotTask && bool(in >> seconds);
  t.task = read ? task : 0;
  if (read) {
    t.endTime = now + seconds;
    int sign = 0;
    // A missing sign or one outside 1 to 12 leaves the earlier sign standing.
    if ((in >> sign) && sign >= 1 && sign <= 12) t.sign = sign;
  } else {
    // Without seconds on the line the mode decides the end: 10 seconds for 1, 300 for 2, 600 for
    // 3, and at once for others.
    t.endTime = now + (mode == 1 ? 10 : mode == 2 ? 300 : mode == 3 ? 600 : 0);
  }
  // Modes 2 and 3 keep their full length even when seconds were read: mode 2 with 120 seconds ends
  // in 120 but has a duration of 300. Elsewhere the length is at least 1, so it can't be zero.
  t.duration = mode == 2 ? 300.0f : mode == 3 ? 600.0f : read ? float(std::max(seconds, 1)) : 10.0f;
  if (t.floor <= 0) {
    t.sign = 0;
    t.dialCollapsed = false;
  }
}

}  // namespace

bool ProgressionCommand(Application& a, const std::string& word, std::istream& in) {
  r6m::ProgressionState& p = a.progression;
  const double now = a.clock();
  if (word == "TitleOwned") {
    const int32_t id = ReadArg(in, 0);
    const int32_t value = ReadArg(in, 0);
    if (p.titleListComplete) {
      p.ownedTitles.clear();
      p.titleListComplete = false;
    }
    p.ownedTitles[id] = value;
  } else if (word == "TitleEquipped") {
    // The end of a list of owned titles: the next "TitleOwned" starts afresh.
    if (p.titleListComplete) p.ownedTitles.clear();
    // Still set if this word comes again with no "TitleOwned" between; that is how an empty list
    // is told, and why the check above clears the titles.
    p.titleListComplete = true;
    in >> p.equippedTitle;
    if (p.listWindowOpen && p.listWindowTitles && a.commandHandlers.fillTitleList) {
      a.commandHandlers.fillTitleList();
    }
  } else if (word == "BattlePassClear") {
    p.passExMissions.clear();
  } else if (word == "BattlePassAppendMission") {
    r6m::PassExMission m;
    m.kind = ReadArg(in, 0);
    // The rewards stand second on the line, so their text is taken here and parsed once the other
    // fields are read.
    const std::string rewards = ReadArg<std::string>(in, {});
    m.progress = ReadArg<int64_t>(in, 0);
    m.target = ReadArg<int64_t>(in, 0);
    m.detail = ReadArg(in, 0);
    m.order = ReadArg(in, 0);
    m.rewards = Rewards(a, rewards);
    p.passExMissions.push_back(std::move(m));
  } else if (word == "BattlePassSetStatus") {
    in >> p.passExStatus;
    const int seconds = ReadArg(in, 0);
    const std::string rewards = ReadArg<std::string>(in, {});
    p.passExEnd = now + seconds;
    p.passExRewards = Rewards(a, rewards);
    // Status 2 fills the missions appended so far: 3 of 10 becomes 10 of 10.
    // "BattlePassSetStatusEx" changes the status alone and leaves the missions as they are.
    if (p.passExStatus == 2) {
      for (r6m::PassExMission& m : p.passExMissions) m.progress = m.target;
    }
  } else if (word == "BattlePassSetStatusEx") {
    in >> p.passExStatus;
  } else if (word == "BattlePassSetMission") {
    const int32_t id = ReadArg(in, 0);
    const int64_t value = ReadArg<int64_t>(in, 0);
    for (r6m::PassExMission& m : p.passExMissions) {
      if (m.kind == id) m.progress = value;
    }
  } else if (word == "TrackDungeonInfo") {
    TrackDungeons(a, ReadArg<std::string>(in, {}), now);
  } else if (word == "TrackBossInfo") {
    TrackBoss(a, in, now);
  } else if (word == "SetBeadCount") {
    in >> a.mainHud.minimap.temple.beads;
  } else if (word == "ZodiacInfo") {
    ZodiacInfo(a, in, now);
  } else if (word == "OpenUI12zi") {
    auto& numbers = p.zodiacOpening.numbers;
    // The two completion masks are unsigned; kept bit for bit.
    for (size_t i = 0; i < 2; ++i) {
      // A mask of 4294967295 would not fit a signed read; read unsigned, it is stored as -1 with
      // the same bits. Starting from the old value keeps it if the line has already ended.
      uint32_t mask = uint32_t(numbers[i]);
      in >> mask;
      numbers[i] = int32_t(mask);
    }
    in >> numbers[2];
    in >> numbers[3];
    p.zodiacOpening.set = true;
    p.zodiacOpen = true;
  } else if (word == "biodata") {
    in >> p.bioMission;
    in >> p.bioDelivered;
    in >> p.bioReadyAt;
    // A mission already ready on arrival is not announced again.
    p.bioNotified = p.bioReadyAt <= r6net::ServerClock();
    // A mission number of 0 or less means there is none, the same state "bioempty" sets.
    p.bioState = p.bioMission > 0 ? 1 : 0;
  } else if (word == "biostone" || word == "bioodul") {
    in >> p.bioMission;
    p.bioState = word == "biostone" ? 2 : 3;
  } else if (word == "bioempty") {
    p.bioState = 0;
  }
  // True for unknown words as well, so the result does not tell whether anything changed.
  return true;
}

}  // namespace r6app
