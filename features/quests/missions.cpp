// The mission records from the server's words, the view refilled from them
// each frame, the presses that ask before collecting or abandoning, and the
// list's wheel and drag.
#include "features/quests/missions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/hud/command_args.h"
#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_table.h"

namespace r6app {

namespace {

// A token field as the C rule reads decimal text, saturated rather than
// overflowing, then cut to 32 bits as the server's fields are.
int64_t Field64(const std::string& text) { return r6m::ReadLeadingInteger(text); }
// Keeps the low 32 bits, so 4294967295 becomes -1 and turns back into 4294967295 when cast to
// uint32_t, as ids are.
int32_t Field32(const std::string& text) {
  return int32_t(uint32_t(uint64_t(r6m::ReadLeadingInteger(text))));
}

// Returns null when no record has the id. The pointer goes into the records vector, so it must not
// be kept across an insert or erase.
MissionData* FirstWithId(MissionsWindow& m, uint32_t id) {
  for (MissionData& d : m.records) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// Reads one '#'-separated mission and replaces the record with the same id or appends a new one. A
// token with fewer than 16 fields is dropped whole; field 8 is not read.
void UpdateInfo(MissionsWindow& m, const r6m::WindowContext& c, const std::string& token) {
  std::vector<std::string> f = r6m::SplitText(token, '#');
  if (!f.empty() && f.back().empty()) f.pop_back();  // a trailing '#'
  if (f.size() < 16) return;
  MissionData d;
  d.id = uint32_t(Field32(f[0]));
  d.book = Field32(f[1]);
  d.kind = Field32(f[2]);
  d.monster = Field32(f[3]);
  d.levelRange = Field32(f[4]);
  d.progress = Field64(f[5]);
  // RowOf divides by the target, so it is held at 1 or more here.
  d.target = std::max<int64_t>(Field64(f[6]), 1);
  // The token carries seconds from now. They are stored as a moment on c.now's clock, so the `now`
  // handed to UpdateMissions has to come from the same clock.
  d.endTime = c.now + double(Field64(f[7]));
  d.completed = f[9];
  d.quolMin = Field64(f[10]);
  d.quolMax = Field64(f[11]);
  d.expMin = Field64(f[12]);
  d.expMax = Field64(f[13]);
  d.collected = Field64(f[14]) != 0;
  // The count never sizes anything: the pairs present bound the loop.
  const int64_t n = Field64(f[15]);
  // Pairs start at field 16. With 20 fields and a count of 5, the pairs 16/17 and 18/19 are read,
  // then the third stops because field 21 is absent. A pair whose item is below 1 is skipped.
  for (int64_t i = 0; i < n && size_t(17 + 2 * i) < f.size(); ++i) {
    const int32_t item = Field32(f[size_t(16 + 2 * i)]);
    if (item >= 1) d.rewards.emplace_back(uint32_t(item), Field32(f[size_t(17 + 2 * i)]));
  }
  // Overwriting in place keeps the mission's position in the list, and returning here means an
  // update of a known mission never opens the window.
  if (MissionData* same = FirstWithId(m, d.id)) {
    *same = std::move(d);
    return;
  }
  m.records.push_back(std::move(d));
  // A new mission opens the window, except within 3 seconds of the last opening. Without that
  // pause, a player who closes it at once could have it reopened by records still arriving.
  if (!m.view.open && c.now - m.lastOpened > 3) OpenMissions(m, c);
}

// Widens byte by byte, going through unsigned char so that a byte above 127 does not become a huge
// code. It does no UTF-8 decoding and suits the digits and Latin letters printed here.
std::u32string Ascii(const char* text) {
  std::u32string out;
  for (; *text; ++text) out += char32_t(static_cast<unsigned char>(*text));
  return out;
}

// A reward range: one amount, or "a - b".
std::u32string Range(int64_t lo, int64_t hi) {
  return lo == hi ? ShortAmount(lo) : ShortAmount(lo) + U" - " + ShortAmount(hi);
}

// The time left, its fraction dropped: days and hours, minutes and seconds
// under an hour, else hours and minutes.
std::u32string TimeLeft(int64_t m) {
  // Examples: 90061 gives "1d 1h", 3600 gives "1h 0m" and 3599 gives "59m 59s".
  char text[64];
  const long long s = static_cast<long long>(m);
  if (m >= 86400) {
    std::snprintf(text, sizeof text, "%lldd %lldh", s / 86400, s % 86400 / 3600);
  } else if (m < 3600) {
    std::snprintf(text, sizeof text, "%lldm %llds", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%lldh %lldm", s / 3600, s % 3600 / 60);
  }
  return Ascii(text);
}

// "%d:%d:%d-%d/%d/%d" read as sscanf would, each number saturated: false
// unless all six are there.
bool CompletionTime(const std::string& text, int64_t (&n)[6]) {
  static const char kAfter[6] = {':', ':', '-', '/', '/', '\0'};
  size_t at = 0;
  for (int k = 0; k < 6; ++k) {
    if (!r6m::ScanNumber(text, at, n[k])) return false;
    n[k] = r6m::Saturated32(n[k]);
    // The sixth number ends the read before its separator is compared, so text after it does not
    // make the read fail.
    if (k == 5) break;
    if (at >= text.size() || text[at] != kAfter[k]) return false;
    ++at;
  }
  return true;
}

// Shows hour, minute, day and month; the seconds and the last number are read but not shown. The
// month counts from zero, so "14:05:30-7/2/125" becomes "14:05 07/03". Text that does not parse,
// such as an empty one, gives the plain completed message.
std::u32string CompletionText(const std::string& completed) {
  int64_t n[6] = {};
  if (!CompletionTime(completed, n)) return r6m::AppText(U"¡Completada!");
  char text[96];
  std::snprintf(text, sizeof text, "%02lld:%02lld %02lld/%02lld", static_cast<long long>(n[0]),
                static_cast<long long>(n[1]), static_cast<long long>(n[3]),
                static_cast<long long>(n[4] + 1));
  return r6m::AppText(U"Completada: ") + Ascii(text);
}

// Builds one display row from a record. The lookups in `in` may be unset and the tables null, and
// each has a fallback: a generic title, the monster's number as its name, no place line, no icon.
MissionsView::Mission RowOf(const MissionData& d, const r6m::WindowContext& c,
                            const MissionsInputs& in, double now) {
  static const char32_t* const kPrefix[3] = {U"Caza: ", U"Destruye: ", U"Derrota: "};
  static const char32_t* const kPlural[3] = {U"monstruos", U"piedras Sarnu", U"jefes"};
  MissionsView::Mission row;
  const r6m::ItemInfo* book = c.tables ? r6m::FindItemInfo(*c.tables, uint32_t(d.book)) : nullptr;
  if (book) row.icon = book->icon;
  if (in.itemName) row.title = in.itemName(uint32_t(d.book));
  if (row.title.empty()) row.title = r6m::AppText(U"Misión");
  // The kind comes from the server and indexes the two arrays above, so it is clamped: -1 reads
  // the first entry and 7 the last.
  const int32_t kind = std::clamp(d.kind, 0, 2);
  const std::u32string prefix = r6m::AppText(kPrefix[kind]);
  // A monster of 0 means no particular target: the goal then names the whole group and the allowed
  // level difference.
  if (d.monster != 0) {
    std::u32string name = in.mobName ? in.mobName(uint32_t(d.monster)) : std::u32string();
    if (name.empty()) name = r6m::DecimalText(d.monster);
    row.goal = prefix + name;
    const std::u32string where = in.mobWhere ? in.mobWhere(uint32_t(d.monster)) : std::u32string();
    if (!where.empty()) row.place = r6m::AppText(U"Dónde: ") + where;
  } else {
    row.goal = prefix + r6m::AppText(kPlural[kind]) + U" (\u00B1" + r6m::DecimalText(d.levelRange) +
               U" " + r6m::AppText(U"niveles") + U")";
  }
  // Progress beyond the target is shown as the target, so 12 of 10 reads "10 / 10".
  const int64_t done = std::min(d.progress, d.target);
  row.progress = r6m::DecimalText(done) + U" / " + r6m::DecimalText(d.target);
  // A negative count from the server must not turn the gauge backwards.
  row.fraction = std::clamp(float(double(done) / double(d.target)), 0.0f, 1.0f);
  // The end time matters just while the target is unmet; a finished mission can still be collected
  // after it. State 3 is out of time, 1 is ready to collect and 2 is collected.
  if (d.progress < d.target) {
    const double left = d.endTime - now;
    if (left <= 0) {
      row.state = 3;
      row.stateText = r6m::AppText(U"Se acabó el tiempo");
    } else {
      // An end far in the future must not overflow the conversion.
      row.stateText = r6m::AppText(U"Tiempo restante: ") + TimeLeft(r6m::TruncateToInt64(left));
    }
  } else {
    row.state = d.collected ? 2 : 1;
    row.stateText = CompletionText(d.completed);
  }
  if (d.quolMax > 0) row.quol = r6m::AppText(U"Quol: ") + Range(d.quolMin, d.quolMax);
  if (d.expMax > 0) row.experience = r6m::AppText(U"Experiencia: ") + Range(d.expMin, d.expMax);
  for (const auto& [vnum, count] : d.rewards) {
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
    // A reward missing from the item table is left out, so the row can hold fewer rewards than the
    // record.
    if (info) row.rewards.push_back({info->icon, count, vnum});
  }
  return row;
}

// The mission the row k drawn last frame shows; null past the last record.
const MissionData* DrawnMission(const MissionsWindow& m, size_t k) {
  // Counts from the first row as drawn, not from view.firstRow, which the wheel or a drag may have
  // moved since. The bounds check covers records removed after that frame.
  const int64_t index = int64_t(m.buttons.firstRow) + int64_t(k);
  if (index < 0 || index >= int64_t(m.records.size())) return nullptr;
  return &m.records[size_t(index)];
}

}  // namespace

// Applies one server word to the records. It returns false only for a word it does not handle; a
// known word with an unmatched id returns true and changes nothing.
bool MissionCommand(MissionsWindow& m, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in) {
  if (word == "ClearBookMission") {
    m.records.clear();
  } else if (word == "UpdateMissionInfo") {
    UpdateInfo(m, c, r6m::ReadArg<std::string>(in, {}));
  } else if (word == "UpdateMissionValue") {
    const uint32_t id = r6m::ReadArg<uint32_t>(in, 0);
    const int64_t value = r6m::ReadArg<int64_t>(in, 0);
    if (MissionData* d = FirstWithId(m, id)) d->progress = value;
  } else if (word == "UpdateMissionEndTime") {
    const uint32_t id = r6m::ReadArg<uint32_t>(in, 0);
    std::string text = r6m::ReadArg<std::string>(in, {});
    // Despite the word's name, this stores the completion text that CompletionText reads; the
    // record's endTime is left alone.
    if (MissionData* d = FirstWithId(m, id)) d->completed = std::move(text);
  } else if (word == "RewardMissionData") {
    const uint32_t id = r6m::ReadArg<uint32_t>(in, 0);
    const int64_t flag = r6m::ReadArg<int64_t>(in, 0);
    if (MissionData* d = FirstWithId(m, id)) d->collected = flag != 0;
  } else if (word == "RemoveMissionData") {
    const uint32_t id = r6m::ReadArg<uint32_t>(in, 0);
    std::erase_if(m.records, [id](const MissionData& d) { return d.id == id; });
  } else {
    return false;
  }
  return true;
}

// Opens at the top of the list and asks the server for the missions. The time noted here is what
// UpdateInfo checks before opening the window by itself.
void OpenMissions(MissionsWindow& m, const r6m::WindowContext& c) {
  m.view.open = true;
  m.view.firstRow = 0;
  m.lastOpened = c.now;
  r6m::SendCommand(c, "/mission_books load");
}

// Shortens only when no digits are lost: 2000000 gives "2M", 1500000 gives "1500k" and 1500 stays
// "1500". Amounts below 1000, negative ones included, are printed in full.
std::u32string ShortAmount(int64_t v) {
  char text[32];
  const long long n = static_cast<long long>(v);
  if (v >= 1000000 && v % 1000000 == 0) {
    std::snprintf(text, sizeof text, "%lldM", n / 1000000);
  } else if (v < 1000 || v % 1000 != 0) {
    std::snprintf(text, sizeof text, "%lld", n);
  } else {
    std::snprintf(text, sizeof text, "%lldk", n / 1000);
  }
  return Ascii(text);
}

// Rebuilds every row from the records while the window is open, then brings the scroll position
// back into range in case the list shrank.
void UpdateMissions(MissionsWindow& m, const r6m::WindowContext& c, const MissionsInputs& in,
                    double now) {
  MissionsView& v = m.view;
  if (!v.open) return;
  v.count = int32_t(std::min<size_t>(m.records.size(), size_t(std::numeric_limits<int32_t>::max())));
  v.missions.clear();
  for (const MissionData& d : m.records) v.missions.push_back(RowOf(d, c, in, now));
  if (v.firstRow < 0) {
    v.firstRow = 0;
  } else {
    // With no records this gives -1, which the next line turns back into 0.
    v.firstRow = std::min(v.firstRow, v.count - 1);
    if (v.count < 2) v.firstRow = 0;
  }
}

// Controls are matched by address, not by position, so `box` has to be one of the pointers from
// MissionsPressList; a copy with equal numbers would match nothing.
void PressMissions(MissionsWindow& m, r6m::QuestionBox& question, const r6m::WindowContext& c,
                   const r6m::Box& box) {
  const MissionsButtons& b = m.buttons;
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(b.window) || is(b.list)) return;
  r6m::UiSound(c, "click");
  if (is(b.close)) {
    m.view.open = false;
    return;
  }
  for (size_t i = 0; i < b.rewardIcons.size() && i < b.rewardItems.size(); ++i) {
    if (!is(b.rewardIcons[i])) continue;
    m.shownIcon = b.rewardIcons[i];
    const auto& [vnum, count] = b.rewardItems[i];
    // Sends "vnum count", the form ReadMissionReward parses. The count is raised to at least 1
    // because that reader rejects anything lower.
    r6m::Request(c, kRequestShowMissionReward,
                 std::to_string(vnum) + " " + std::to_string(std::max(count, 1)));
    return;
  }
  // The answer may come after the records have changed, so the callbacks hold copies of the sender
  // and the id rather than references to c or the record.
  const std::function<void(const std::string&)> send = c.send;
  for (size_t k = 0; k < b.rewardButtons.size(); ++k) {
    const MissionData* d = DrawnMission(m, k);
    if (!d) return;
    const uint32_t id = d->id;
    if (is(b.rewardButtons[k])) {
      // An unfinished or already collected mission gets no question; the press ends after its
      // click sound.
      if (d->progress < d->target || d->collected) return;
      r6m::Ask(question, c, r6m::AppText(U"¿Cobrar la recompensa de esta misión?"),
               [send, id] {
                 if (send) send("/mission_books reward " + std::to_string(id));
               },
               false, nullptr);
      return;
    }
    if (k < b.abandonButtons.size() && is(b.abandonButtons[k])) {
      r6m::Ask(question, c, r6m::AppText(U"¿Abandonar esta misión? Se perderá su progreso."),
               [send, id] {
                 if (send) send("/mission_books delete " + std::to_string(id));
               },
               false, nullptr);
      return;
    }
  }
}

// Reads two decimal numbers from one string and writes the outputs only when both are in range, so
// the caller's values survive a failure.
bool ReadMissionReward(const std::string& argument, uint32_t& vnum, uint32_t& count) {
  char* end = nullptr;
  const unsigned long long item = std::strtoull(argument.c_str(), &end, 10);
  // Continues where the first number stopped, and strtoll skips the space between. A missing
  // number reads as 0, which the next line rejects.
  const long long amount = std::strtoll(end, nullptr, 10);
  if (item == 0 || item > 0xFFFFFFFFull || amount < 1 || amount > 0x7FFFFFFFll) return false;
  vnum = uint32_t(item);
  count = uint32_t(amount);
  return true;
}

// Lists the controls first and the list area and window last, so a search that takes the first hit
// finds a button before the area behind it. It is empty until a drawn window has a width. The
// pointers refer to m.buttons and go stale when its vectors are refilled.
std::vector<const r6m::Box*> MissionsPressList(const MissionsWindow& m) {
  const MissionsButtons& b = m.buttons;
  if (!m.view.open || !(b.window.w > 0)) return {};
  std::vector<const r6m::Box*> list{&b.close};
  for (const r6m::Box& box : b.rewardButtons) list.push_back(&box);
  for (const r6m::Box& box : b.abandonButtons) list.push_back(&box);
  for (const r6m::Box& box : b.rewardIcons) list.push_back(&box);
  list.push_back(&b.list);
  list.push_back(&b.window);
  return list;
}

bool WheelMissions(MissionsWindow& m, float x, float y, float delta) {
  const MissionsButtons& b = m.buttons;
  if (!m.view.open || !r6m::BoxHolds(b.list, x, y)) return false;
  const int64_t turn = r6m::RoundNotches(delta);
  // With 10 records and 4 visible rows the last allowed first row is 6; a list that fits entirely
  // gives 0.
  const int64_t hi = std::max<int64_t>(int64_t(m.view.count) - b.visibleRows, 0);
  m.view.firstRow = int32_t(std::clamp<int64_t>(int64_t(b.firstRow) - turn, 0, hi));
  return true;
}

// Fills in the scroll for a finger held on the list area and points `first` at view.firstRow,
// which the drag then moves. It returns false, leaving both untouched, when no rows are hidden.
bool MissionsListDrag(MissionsWindow& m, const r6m::Box* held, r6m::ListScroll& s,
                      int32_t*& first) {
  const MissionsButtons& b = m.buttons;
  if (!held || !m.view.open || held != &b.list) return false;
  const int32_t hidden = m.view.count - b.visibleRows;
  if (hidden < 1) return false;
  first = &m.view.firstRow;
  s.first = b.firstRow;
  // Held at one pixel or more, so a row height still at zero is never passed on.
  s.rowHeight = std::max(b.rowHeight, 1.0f);
  s.threshold = 0;
  s.sign = -1;
  s.lo = 0;
  s.hi = hidden;
  return true;
}

}  // namespace r6app
