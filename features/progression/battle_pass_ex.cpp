// The extended battle pass: its kinds, reward lists, opening, view and presses.
#include "features/progression/battle_pass_ex.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "features/progression/track_format.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6app {

// Turns the window's missions, rewards and status into a view ready to draw, and turns presses,
// wheel and drags back into changes of that state or commands to the server. UpdateBattlePassEx
// refills the view while the window is open and clamps the selection and scroll, so the input
// functions may leave them out of range until the next update. Input is matched against the boxes
// of the last drawing. A mission's kind is an index into the table below, so inserting or moving a
// row changes what the numbers mean, also for the kind tests in AmountText and DetailName.
const std::array<PassExKind, 25> kPassExKinds = {{
    {"MISSION_NONE", nullptr, "none"},
    {"MISSION_BOSS", "MISSION_BOSS_SUB", "boss"},
    {"MISSION_CATCH_FISH", "MISSION_CATCH_FISH_SUB", "catch_fish"},
    {"MISSION_CRAFT_ITEM", "MISSION_CRAFT_ITEM_SUB", "craft"},
    {"MISSION_CRAFT_TOLM", nullptr, "craft_tolm"},
    {"MISSION_DESTROY_ITEM", "MISSION_CRAFT_ITEM_SUB", "destroy_item"},
    {"MISSION_DUNGEON", "MISSION_DUNGEON_SUB", "dungeon"},
    {"MISSION_EARN_MONEY", nullptr, "earn_money"},
    {"MISSION_FEED_PET", nullptr, "clean"},
    {"MISSION_LEVEL_UP", nullptr, "levelup"},
    {"MISSION_MONSTER", "MISSION_MONSTER_SUB", "monster"},
    {"MISSION_MOUNT_TIME", nullptr, "mount"},
    {"MISSION_OPEN_OFFLINESHOP", nullptr, "open_offlineshop"},
    {"MISSION_PLAYTIME", nullptr, "playtime"},
    {"MISSION_REFINE_ITEM", "MISSION_REFINE_ITEM_SUB", "refine"},
    {"MISSION_REFINE_ALCHEMY", nullptr, "refine_alchemy"},
    {"MISSION_SASH", nullptr, "sash"},
    {"MISSION_SELL_ITEM", "MISSION_REFINE_ITEM_SUB", "sell_item"},
    {"MISSION_SPEND_MONEY", nullptr, "spend_money"},
    {"MISSION_SPRITE_STONE", "MISSION_REFINE_ITEM_SUB", "sprite_stone"},
    {"MISSION_STONE", "MISSION_MONSTER_SUB", "stone"},
    {"MISSION_USE_EMOTICON", nullptr, "use_emoticon"},
    {"MISSION_WHISPER", nullptr, "whisper"},
    {"MISSION_SHOUT_CHAT", nullptr, "whisper"},
    {"MISSION_KILLPLAYER", nullptr, "clean"},
}};

namespace {

// The same five stands as plain numbers in DragBattlePassEx and PassExThumbOf, so a change here
// has to be made there too.
constexpr int32_t kPassExRows = 5;
// Indexed by tm_mon, which counts from 0 for January.
constexpr const char* kMonths[12] = {
    "EVENT_MONTH_1", "EVENT_MONTH_2", "EVENT_MONTH_3",  "EVENT_MONTH_4",
    "EVENT_MONTH_5", "EVENT_MONTH_6", "EVENT_MONTH_7",  "EVENT_MONTH_8",
    "EVENT_MONTH_9", "EVENT_MONTH_10", "EVENT_MONTH_11", "EVENT_MONTH_12"};

// Space and the codes 9 to 13. A plain comparison, so a byte that is negative in a signed char
// just fails it.
bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// As sscanf's decimal conversion reads: leading white space, a sign, digits;
// false without a digit or past [lo, hi]. `at` moves past what was read.
bool ReadDecimal(const std::string& s, size_t& at, int64_t lo, int64_t hi, int64_t& out) {
  // Reads with its own position, so text without a digit leaves `at` where it was.
  size_t i = at;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  // Takes one sign at most: "+-5" stops at the '-' and fails for want of a digit.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const size_t first = i;
  // Past 2^40 no number of either range is met again; keep reading digits.
  int64_t value = 0;
  bool big = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // The value stops growing once it is past 2^40, so it stays near 1.1e13 at the most and cannot
    // overflow however many digits follow.
    if (!big) value = value * 10 + (s[i] - '0');
    if (value > (int64_t(1) << 40)) big = true;
    ++i;
  }
  if (i == first) return false;
  // Moves before the range tests: a number out of range counts as read, yet the result is false
  // and `out` keeps its old value.
  at = i;
  if (big) return false;
  if (negative) value = -value;
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

// Without a HUD the key itself becomes the text, so the view can still be filled.
std::u32string Say(const r6m::WindowContext& c, const std::string& key) {
  if (c.hud) return c.hud->Say(key);
  return r6m::DecodeUtf8(key);
}

// Trailing blanks and colons off a label.
std::u32string Trimmed(std::u32string text) {
  while (!text.empty() && (text.back() == U' ' || text.back() == U':')) text.pop_back();
  return text;
}

// The part after the first ": ", or all of it.
std::u32string AfterColon(const std::u32string& text) {
  const size_t at = text.find(U": ");
  return at == std::u32string::npos ? text : text.substr(at + 2);
}

// Lookups by kind pass through here, so -1 or 25 behaves as kind 0 in the table and in the kind
// tests alike.
int32_t KindNumber(int32_t kind) { return kind >= 0 && kind < int32_t(kPassExKinds.size()) ? kind : 0; }

std::u32string AmountText(const r6m::Hud* hud, int32_t kind, int64_t amount) {
  const int32_t k = KindNumber(kind);
  // The mount time and playtime rows: their amounts are seconds and are written as a time when a
  // HUD can supply the template.
  if (k == 11 || k == 13) {
    if (hud) return PassExTime(*hud, amount);
    return PassExNumber(amount);
  }
  return PassExNumber(amount);
}

// Gives one cell for each reward, in order, even when the item is not found or there are no
// tables; such a cell stays empty. The places must match, because a pressed cell's index is later
// used on the window's own reward list.
std::vector<PassCell> CellsOf(const r6m::WindowContext& c, const PassRewards& rewards) {
  std::vector<PassCell> cells;
  for (const auto& [item, count] : rewards) {
    PassCell cell;
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item) : nullptr;
    if (info) {
      cell.icon = info->icon;
      // Bounds the height before PassExItem divides by it to cut out the top cell.
      cell.cells = std::clamp(info->size, 1, 3);
      cell.count = count;
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

// The name the sub-key line shows for a mission's detail.
std::u32string DetailName(const r6m::WindowContext& c, const PassNames& names,
                          const PassExMission& m) {
  const int32_t k = KindNumber(m.kind);
  // Tested before the kind, so the name functions are not asked about number 0.
  if (m.detail == 0) return Say(c, "MISSION_SUB_ALL");
  // The boss, monster and stone rows: their detail is a mob number.
  if (k == 1 || k == 10 || k == 20) return names.mobName ? names.mobName(uint32_t(m.detail)) : U"";
  if (k == 6) return m.detail == 66 ? U"Devil Tower" : U"None";
  // The remaining kinds with a sub-key give an item number. FillMission does not ask for kinds
  // without one.
  return names.itemName ? names.itemName(uint32_t(m.detail)) : U"";
}

// Splits at a backslash followed by the letter n, two characters in the text and not a line break,
// hence the step of 2. Empty text gives one empty line.
std::vector<std::u32string> DescriptionLines(const std::u32string& text) {
  std::vector<std::u32string> lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(U"\\n", from);
    if (at == std::u32string::npos) break;
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// Fills the right panel's mission part from one mission. The number of info lines varies, four
// with a sub-key and three without, and MissionTab places its gauge and description by that
// number.
void FillMission(BattlePassExView& v, const r6m::WindowContext& c, const PassNames& names,
                 const PassExMission& m) {
  const PassExKind& kind = PassExKindOf(m.kind);
  v.icon = kind.picture;
  v.missionTitle = Say(c, kind.key);
  v.missionInfo.clear();
  if (kind.subKey) {
    const std::u32string sub = Say(c, kind.subKey);
    // Joins label and name, then cuts at the first ": ", so a label with its own trailing colon
    // still works: "Monster:" and "Wolf" join to "Monster:: Wolf" and leave "Wolf".
    v.missionInfo.push_back(
        {Trimmed(sub), AfterColon(sub + U": " + DetailName(c, names, m)), 0xFF6A5A});
  }
  v.missionInfo.push_back(
      {Trimmed(Say(c, "MISSION_REMAINING")), AmountText(c.hud, m.kind, m.target), 0xFFFFFF});
  v.missionInfo.push_back({Trimmed(Say(c, "MISSION_COMPLETED")),
                           AmountText(c.hud, m.kind, m.progress),
                           m.progress < m.target ? 0xFFFFFFu : 0x9CFF8Cu});
  // Stays 0 for a target below 1, which also avoids dividing by zero.
  int64_t percent = 0;
  if (m.target >= 1) {
    // 128 bits: the product of a 64-bit amount and 100 does not overflow.
    const __int128 share = static_cast<__int128>(m.progress) * 100 / m.target;
    // Only the top is held to a display limit: 37 of 50 gives 74 and 60 of 50 gives 100, while
    // negative progress stays negative. The lower bound just makes the cast to 64 bits fit.
    percent = int64_t(std::clamp<__int128>(share, std::numeric_limits<int64_t>::min(), 100));
  }
  v.missionInfo.push_back({r6m::AppText(U"Progreso"), r6m::DecimalText(percent) + U" %",
                           percent < 100 ? 0xFFC75Au : 0x9CFF8Cu});
  // Built from the whole percent, so the gauge agrees with the text: 1 of 3 gives 33 and 0.33.
  v.missionFraction = float(percent) / 100;
  v.description = DescriptionLines(Say(c, std::string(kind.key) + "_DESC"));
}

}  // namespace

const PassExKind& PassExKindOf(int kind) { return kPassExKinds[size_t(KindNumber(kind))]; }

// Bad entries are skipped without ending the list: "19|5##0|3#12|x#27|2" gives (19, 5) and (27,
// 2). The empty entry and "12|x" do not read, and item 0 is refused.
PassRewards PassExRewardList(const std::string& text) {
  PassRewards list;
  if (text.empty() || text == "Empty") return list;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('#', from);
    if (end == std::string::npos) end = text.size();
    const std::string entry = text.substr(from, end - from);
    size_t at = 0;
    int64_t item = 0, count = 0;
    // The order of the tests matters: the item read leaves `at` on the character after its digits,
    // which must be '|', and the comma expression steps over it before the count is read. "19 |5"
    // therefore fails, while "19| 5" passes because ReadDecimal skips leading blanks. A count of 0
    // or below is kept.
    if (ReadDecimal(entry, at, 0, std::numeric_limits<uint32_t>::max(), item) &&
        at < entry.size() && entry[at] == '|' && (++at, true) &&
        ReadDecimal(entry, at, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max(), count) &&
        item != 0) {
      list.emplace_back(uint32_t(item), int32_t(count));
    }
    // After the last entry this is size + 1, which ends the loop.
    from = end + 1;
  }
  return list;
}

// Each opening brings the notice back, but the command goes out only the first time, since
// `requested` is not cleared on closing. The update also needs that flag before it shows the
// notice.
void OpenBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c) {
  w.view.open = true;
  w.noticeClosed = false;
  if (w.requested) return;
  w.requested = true;
  r6m::SendCommand(c, "/battle_pass info");
}

std::u32string PassExColored(const std::u32string& text, uint32_t& colour) {
  // Ten characters is the whole code: '|', 'c', two characters that are skipped unchecked, and six
  // colour digits.
  if (text.size() < 10 || text[0] != U'|' || (text[1] != U'c' && text[1] != U'C')) return text;
  uint32_t value = 0;
  for (size_t i = 4; i < 10; ++i) {
    const char32_t ch = text[i];
    uint32_t digit = 0;
    if (ch >= U'0' && ch <= U'9') digit = ch - U'0';
    else if (ch >= U'a' && ch <= U'f') digit = ch - U'a' + 10;
    else if (ch >= U'A' && ch <= U'F') digit = ch - U'A' + 10;
    else return text;  // not a colour: left as it is
    value = value * 16 + digit;
  }
  // Written only once all six digits are good, so the caller's default colour survives a text
  // without a code. "|cff00FF00Active" gives 0x00FF00 and "Active".
  colour = value;
  return text.substr(10);
}

// Negative times count as 0. 93784 seconds become 1 day, 2 hours, 3 minutes and 4 seconds.
std::u32string PassExTime(const r6m::Hud& hud, int64_t seconds) {
  const int64_t s = std::max<int64_t>(seconds, 0);
  return TrackFormat(hud, "BATTLEPASS_TIME_FORMAT",
                     {r6m::DecimalText(s / 86400), r6m::DecimalText((s / 3600) % 24),
                      r6m::DecimalText((s / 60) % 60), r6m::DecimalText(s % 60)});
}

std::u32string PassExNumber(int64_t number) {
  const std::u32string digits = r6m::DecimalText(std::max<int64_t>(number, 0));
  std::u32string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes before a digit when the digits left, itself included, are a multiple of three: in
    // "1234567" at places 1 and 4. The test for i > 0 keeps "123" from starting with a dot.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += U'.';
    out += digits[i];
  }
  return out;
}

// The steps depend on each other: sorting comes first because selection and scroll are places in
// the sorted list, and both are clamped before they index it. A closed window returns at once and
// keeps its last view.
void UpdateBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c,
                        const PassNames& names) {
  BattlePassExView& v = w.view;
  if (!v.open) return;
  std::vector<PassExMission>& missions = w.missions;
  // Stable: missions of one order keep their places, so the selection and
  // the scroll stay on the same missions from frame to frame.
  std::stable_sort(missions.begin(), missions.end(),
                   [](const PassExMission& a, const PassExMission& b) { return a.order < b.order; });
  // The cap lets the count fit 32 bits and leaves room for adding the visible rows to the scroll.
  const int32_t n = int32_t(std::min<size_t>(missions.size(), size_t(1) << 30));
  // The inner max keeps the upper bound from falling below 0 with no missions, which std::clamp
  // does not allow. Seven missions allow selections 0 to 6 and scrolls 0 to 2.
  w.selected = std::clamp(w.selected, 0, std::max(n - 1, 0));
  w.scroll = std::clamp(w.scroll, 0, std::max(n - kPassExRows, 0));
  v.title = Say(c, "BATTLEPASS_TITLE");
  v.tab = w.tab;
  v.count = n;
  v.scroll = w.scroll;
  int32_t completed = 0;
  for (const PassExMission& m : missions) completed += m.progress >= m.target ? 1 : 0;
  v.rows.clear();
  // Only the visible missions become rows, so row i is mission scroll + i; PressBattlePassEx adds
  // the scroll back.
  for (int32_t i = w.scroll; i < std::min(w.scroll + kPassExRows, n); ++i) {
    const PassExMission& m = missions[size_t(i)];
    const PassExKind& kind = PassExKindOf(m.kind);
    BattlePassExView::Row row;
    row.icon = kind.picture;
    row.title = Say(c, kind.key);
    row.fraction = m.target < 1 ? 0 : float(double(m.progress) / double(m.target));
    row.done = m.progress >= m.target;
    row.selected = i == w.selected;
    row.rewards = CellsOf(c, m.rewards);
    v.rows.push_back(std::move(row));
  }
  // Cleared here because FillMission, which replaces it, runs only when there is a mission.
  v.description.clear();
  v.infoHeading = Say(c, "BATTLEPASS_INFORMATION");
  v.descHeading = Say(c, "BATTLEPASS_DESCRIPTION");
  if (n >= 1) {
    FillMission(v, c, names, missions[size_t(w.selected)]);
  } else {
    v.icon = "none";
    v.missionTitle.clear();
    v.missionInfo.clear();
    v.missionFraction = 0;
  }
  v.passHeading = Say(c, "BATTLEPASS_INFORMATION_EX");
  const char* statusKey = w.status == 1   ? "MISSION_STATUS_ACTIVE"
                          : w.status == 2 ? "MISSION_STATUS_DONE"
                                                : "MISSION_STATUS_NOT_ACTIVE";
  uint32_t statusColour = 0xFFFFFF;
  // The colour code is read before the label is cut, because it stands at the very start of the
  // text and AfterColon would drop it: "|cff9CFF8CStatus: Active" gives that colour and "Active".
  const std::u32string status = AfterColon(PassExColored(Say(c, statusKey), statusColour));
  const std::time_t wall = names.wallClock ? names.wallClock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&wall, &local);
  // Keeps the index inside kMonths whatever the conversion left in the field.
  const int month = std::clamp(local.tm_mon, 0, 11);
  // Taken from the monotonic clock; the wall clock above serves only the month and year, so
  // changing the system time does not move the countdown.
  const double left = w.end - c.now;
  const int64_t leftSeconds =
      std::isnan(left) ? 0 : int64_t(std::clamp(left, -1e15, 1e15));  // truncated
  // A pass already over has a negative time left here, which PassExTime shows as zero.
  v.passInfo = {
      {r6m::AppText(U"Pase"),
       Say(c, kMonths[month]) + U" " + r6m::DecimalText(int64_t(local.tm_year) + 1900), 0xFFFFFF},
      {r6m::AppText(U"Estado"), status, statusColour},
      {r6m::AppText(U"Misiones"), r6m::DecimalText(n), 0xFFFFFF},
      {r6m::AppText(U"Completadas"), r6m::DecimalText(completed),
       completed == n && n >= 1 ? 0x9CFF8Cu : 0xFFFFFFu},
      {r6m::AppText(U"Termina en"),
       c.hud ? PassExTime(*c.hud, leftSeconds) : r6m::DecimalText(leftSeconds), 0xFFFFFF},
  };
  v.progressHeading = Say(c, "BATTLEPASS_TOTAL_PROGRESS");
  v.totalFraction = n == 0 ? 0 : float(completed) / float(n);
  v.rewards = CellsOf(c, w.rewards);
  v.claimable = n >= 1 && completed == n && w.status == 1;
  // Status 0 is also the value before anything has arrived, so the notice waits for the request
  // and for at least one mission.
  v.notice = w.requested && n >= 1 && w.status == 0 && !w.noticeClosed;
  v.noticeLine1 = Say(c, "BATTLEPASS_DEACTIVE_TEXT_1");
  v.noticeLine2 = Say(c, "BATTLEPASS_DEACTIVE_TEXT_2");
}

// Lists boxes from the topmost down, so the notice comes before what it covers and the panel comes
// last. The pointers lead into the window, and the next drawing replaces the row and reward lists,
// so they must not be kept beyond it.
std::vector<const r6m::Box*> BattlePassExPressList(const BattlePassExWindow& w) {
  const BattlePassExButtons& b = w.buttons;
  if (!w.view.open) return {};
  std::vector<const r6m::Box*> boxes = {&b.noticeOk, &b.notice, &w.tipBox, &b.close,
                                        &b.missionsTab, &b.passTab, &b.shop, &b.claim};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  for (const r6m::Box& reward : b.rewards) boxes.push_back(&reward);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c,
                       const r6m::Box& pressed) {
  // Swallows the one press that ends a drag, so that letting go of the list does not select a
  // mission.
  if (w.dragMoved) {
    w.dragMoved = false;
    return;
  }
  const BattlePassExButtons& b = w.buttons;
  // Returns before the reset of `rewardTip` below, so pressing the card or the bare panel leaves
  // the card open, and without a sound.
  if (r6m::SameBox(pressed, b.panel) || r6m::SameBox(pressed, w.tipBox)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.noticeOk)) {
    w.noticeClosed = true;
    return;
  }
  // The notice takes the presses on it, so nothing beneath it reacts.
  if (r6m::SameBox(pressed, b.notice)) return;
  if (r6m::SameBox(pressed, b.close)) {
    w.view.open = false;
  } else if (r6m::SameBox(pressed, b.missionsTab)) {
    w.tab = 0;
  } else if (r6m::SameBox(pressed, b.passTab)) {
    w.tab = 1;
  } else if (r6m::SameBox(pressed, b.shop)) {
    r6m::SendCommand(c, "/open_shop 15");
  } else if (r6m::SameBox(pressed, b.claim)) {
    // Counts from the missions themselves and not from the view's `claimable`, so each refusal can
    // have its own message.
    size_t completed = 0;
    for (const PassExMission& m : w.missions) completed += m.progress >= m.target ? 1 : 0;
    if (completed != w.missions.size()) {
      r6m::PushNotice(c, Say(c, "BATTLEPASS_REWARD_INFO"), r6m::kNoticeColour, c.now);
    } else if (w.status == 2) {
      r6m::PushNotice(c, Say(c, "BATTLEPASS_ALREADY_GET_REWARD"), r6m::kNoticeColour, c.now);
    } else {
      r6m::SendCommand(c, "/battle_pass reward");
    }
  }
  // Closes an open reward card; the last loop opens one again if a reward was pressed.
  w.rewardTip = -1;
  for (size_t i = 0; i < b.rows.size(); ++i) {
    // With a scroll of 3, the third box (i = 2) selects mission 5.
    if (r6m::SameBox(pressed, b.rows[i])) w.selected = w.scroll + int32_t(i);
  }
  for (size_t i = 0; i < b.rewards.size(); ++i) {
    if (r6m::SameBox(pressed, b.rewards[i])) w.rewardTip = int32_t(i);
  }
}

// True means the pointer is over the open panel, even if the list did not move.
bool WheelBattlePassEx(BattlePassExWindow& w, float x, float y, float delta) {
  if (!w.view.open || !r6m::BoxHolds(w.buttons.panel, x, y)) return false;
  // The refill bounds it from above.
  w.scroll = r6m::ScrollRows(w.scroll, w.wheelCarry, delta, r6m::kNoLastRow);
  return true;
}

// Three marks carry a drag across frames: `hold.active` says this hold has been looked at,
// `dragging` that the list follows it, and `dragMoved` that it went far enough to no longer be a
// tap. PressBattlePassEx reads the last one.
void DragBattlePassEx(BattlePassExWindow& w, r6m::ListDrag& hold, bool held, r6m::HeldPoint finger,
                      r6m::HeldPoint start) {
  if (!held) {
    // The press that ends a drag comes in the frame its hold ends, while the
    // record is still active; a mark outliving that frame was a release off
    // every box, and must not eat a later tap.
    if (!hold.active) w.dragMoved = false;
    hold = {};
    w.dragging = false;
    return;
  }
  const BattlePassExButtons& b = w.buttons;
  // The rows' span: the gaps between rows do not end a drag.
  const auto inRows = [&b](r6m::HeldPoint at) {
    if (b.rows.empty()) return false;
    const r6m::Box& first = b.rows.front();
    const r6m::Box& last = b.rows.back();
    return r6m::BoxHolds(r6m::Box{first.x, first.y, first.w, last.y + last.h - first.y}, at.x,
                         at.y);
  };
  if (!hold.active) {
    // Once a hold: a drag that ended does not start again under the same finger.
    hold.active = true;
    w.dragMoved = false;  // a new hold's release is a press again
    // A list of five or fewer cannot scroll. The negated test also turns away a pitch that is not
    // a number, and keeps zero out of the division below.
    if (!w.view.open || w.view.count < 6 || !(b.rowPitch > 0) || !inRows(start)) {
      return;
    }
    w.dragging = true;
    w.dragMoved = false;
    // The drag is measured from this point and scroll, not from frame to frame, so rounding does
    // not add up.
    w.dragY = start.y;
    w.dragScroll = w.scroll;
  }
  if (!w.dragging) return;
  if (!inRows(finger)) {
    // Leaving the rows ends the drag for the rest of this hold, but `dragMoved` stays, so the
    // release is still not a tap.
    w.dragging = false;
    return;
  }
  const float dy = finger.y - w.dragY;
  // A fifth of a row separates a tap from a drag: with a pitch of 51 pixels, more than 10.2. Once
  // set, it holds even if the finger comes back.
  if (!w.dragMoved && std::fabs(dy) > 0.2f * b.rowPitch) w.dragMoved = true;
  if (!w.dragMoved) return;
  // Moving up raises the scroll: from scroll 2 with a pitch of 51, dy = -110 is -2.16 rows,
  // rounded to -2, giving 4.
  const int64_t scroll = int64_t(w.dragScroll) - r6m::RoundHalfAway(dy / b.rowPitch);
  w.scroll = int32_t(std::clamp<int64_t>(scroll, 0, std::max(w.view.count - 5, 0)));
}

}  // namespace r6app
