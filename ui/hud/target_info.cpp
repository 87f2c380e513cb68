/*
 * Turns a row of the monster details table and the snapshot's raw drop records into the text lines
 * and drop cells of a target board. FillTargetInfo drives both halves: it clears the view, lets
 * AddInfoLines format the lines when a details row exists, then picks the records of the target,
 * collects them into groups by KeyOf and turns each group into one cell. The lines can be built
 * without a snapshot, the drops cannot. No state is kept between calls.
 */
#include "ui/hud/target_info.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "net/client/network_client.h"
#include "net/profile.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/name_tags.h"

namespace r6m {

namespace {

// The stone cell steps through sixteen consecutive item numbers, 28030 to 28045; at 0.8 seconds
// each, a full cycle takes 12.8 seconds.
constexpr uint32_t kFirstStone = 28030;
constexpr int64_t kStoneKinds = 16;
constexpr double kStoneSeconds = 0.8;

// Downloaded numbers may be anything: the arithmetic saturates instead of overflowing.
int64_t Add(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // limit was passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
int64_t Sub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
int64_t Mul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
}

// The record's four numbers as the server sends them: vid, race, item, count.
uint32_t Field(const r6net::TargetDrop& drop, size_t index) {
  // Joins the little-endian bytes one by one, so neither the record's alignment nor the machine's
  // byte order matters.
  const uint8_t* b = drop.bytes.data() + 4 * index;
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Items shown as one cell: the refine levels of one weapon or armour, the
// stones of one thousand, or the same item in the same count.
struct Group {
  std::vector<uint32_t> numbers;
  int32_t count = 0;
  bool equip = false, stone = false;
};

// What a group is found by: its kind and the share of its first number the
// kind compares (with the count for a plain item).
using GroupKey = std::tuple<int, uint32_t, int32_t>;
GroupKey KeyOf(uint32_t number, int32_t count, bool equip, bool stone) {
  // Equipment 13 and 19 share the key {1, 1, 0} and become one cell, while a plain item 13 in
  // counts 1 and 5 makes two. The leading kind keeps equal shares of different kinds apart.
  if (stone) return {2, number / 1000, 0};
  if (equip) return {1, number / 10, 0};
  return {0, number, count};
}

std::u32string Decimal(int64_t value) { return NumberText(value); }

// Both damage bounds the monster deals to the player, as shown.
std::pair<int64_t, int64_t> Damage(int64_t level, int64_t attack, int64_t dex, int64_t low,
                                   int64_t high, float factor, int64_t playerLevel, int64_t dx,
                                   int64_t defGrade, int64_t defBonus) {
  const int64_t monsterRating = std::min<int64_t>(Add(Mul(4, dex), Mul(2, level)) / 6, 90);
  const int64_t playerRating = std::min<int64_t>(Add(Mul(4, dx), Mul(2, playerLevel)) / 6, 90);
  const float p = float(playerRating);
  // With both ratings at 30 this is 240 / 300 - (65 / 125) * 0.3 = 0.8 - 0.156 = 0.644; a higher
  // player rating lowers it.
  const float hit = (float(monsterRating) + 210.0f) / 300.0f +
                    ((2.0f * p + 5.0f) / (p + 95.0f)) * -3.0f / 10.0f;
  const int64_t defence = Mul(defGrade, Add(defBonus, 100)) / 100;
  const auto bound = [&](int64_t damage) {
    // Attack 50, damage 50 and a hit of 0.644 give 128; at level 30 that becomes 188, and a
    // defence of 100 leaves 88. The factor is applied last, after the floor at 0.
    const int64_t dealt = TruncateToInt64(float(Add(attack, damage)) * 2.0f * hit);
    const int64_t raw = std::max<int64_t>(Sub(Add(Mul(2, level), dealt), defence), 0);
    return TruncateToInt64(float(raw) * factor);
  };
  return {std::max<int64_t>(bound(low), 1), std::max<int64_t>(bound(high), 5)};
}

void AddInfoLines(TargetBoardView& v, GameStrings& strings, const std::vector<std::string>& row,
                  const WindowContext& c, const r6net::Profile* profile) {
  const auto number = [&row](size_t column) { return ReadLeadingInteger(row[column]); };
  const int64_t level = number(1), attack = number(2), dex = number(3), low = number(4),
                high = number(5), maxHp = number(6), regenB = number(7), regenA = number(8),
                goldMin = number(9), goldMax = number(10), exp = number(11);
  const bool stone = number(13) != 0;
  double read = 0;
  ReadCDouble(row[20], read);
  float factor = float(read);
  // A factor that is zero, negative, infinite or not a number is replaced, which leaves the damage
  // unscaled.
  if (!std::isfinite(factor) || factor <= 0) factor = 1;

  const int64_t playerLevel = PlayerPoint(profile, c, "POINT_LEVEL");
  const auto [shownLow, shownHigh] =
      Damage(level, attack, dex, low, high, factor, playerLevel, PlayerPoint(profile, c, "POINT_DX"),
             PlayerPoint(profile, c, "POINT_DEF_GRADE"), PlayerPoint(profile, c, "POINT_DEF_BONUS"));
  // The clamp keeps the index within the 31 entries of kExpDelta. A level 40 monster against a
  // level 35 player gives step 20, which is 125 percent, so 1000 experience is shown as 1.250.
  const int64_t step = std::clamp<int64_t>(Add(Sub(level, playerLevel), 15), 0, 30);

  const auto line = [&](const char* key, std::vector<std::u32string> args) {
    v.infoLines.push_back(FormatGameString(strings, key, args));
  };
  line("TARGET_INFO_MAX_HP", {DottedNumber(maxHp)});
  line("TARGET_INFO_DAMAGE", {Decimal(shownLow), Decimal(shownHigh)});
  line("TARGET_INFO_EXP", {DottedNumber(Mul(kExpDelta[step], exp) / 100)});
  line("TARGET_INFO_GOLD_MIN_MAX", {DottedNumber(goldMin), DottedNumber(goldMax)});
  line("TARGET_INFO_REGEN_INFO", {Decimal(regenA), Decimal(regenB)});
  v.infoLines.emplace_back();
  line("TARGET_INFO_MAINRACE", {RaceText(strings, row[12], kRaces, stone)});
  // Reads the same flags column as the race line, but with the element words; passing false keeps
  // the stone text to the race line.
  line("TARGET_INFO_SUBRACE", {RaceText(strings, row[12], kElements, false)});
  v.infoLines.emplace_back();
  line("TARGET_INFO_RESISTS", {});
  line("TARGET_INFO_RESISTS_LINE0", {Decimal(number(14)), Decimal(number(15)), Decimal(number(17))});
  line("TARGET_INFO_RESISTS_LINE1", {Decimal(number(16)), Decimal(number(18)), Decimal(number(19))});
  v.infoLines.emplace_back();
}

}  // namespace

std::u32string DottedNumber(int64_t value) {
  // Negating as unsigned is defined even for the smallest value, whose magnitude 2^63 does not fit
  // in int64_t.
  const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  const std::string digits = GroupedDigits(magnitude);
  return DecodeUtf8(value < 0 ? "-" + digits : digits);
}

int64_t PlayerPoint(const r6net::Profile* profile, const WindowContext& c, const char* name) {
  if (!profile || !c.snapshot) return 0;
  const int32_t index = profile->Const(name, -1);
  const std::vector<uint32_t>& points = c.snapshot->points;
  // The server's points are signed 32-bit values.
  return index >= 0 && size_t(index) < points.size() ? int32_t(points[size_t(index)]) : 0;
}

std::u32string RaceText(GameStrings& strings, const std::string& flags, const RaceWord (&table)[6],
                        bool stone) {
  // The added commas let the first and last word match like those between. The texts follow the
  // table's order, and a flag given twice is listed once.
  const std::string haystack = "," + flags + ",";
  std::u32string text;
  const auto add = [&](const char* key) {
    if (!text.empty()) text += U", ";
    text += FormatGameString(strings, key, {});
  };
  for (const RaceWord& row : table) {
    if (haystack.find("," + std::string(row.word) + ",") != std::string::npos) add(row.key);
  }
  if (stone) add("TARGET_INFO_RACE_SARNU");
  return text.empty() ? FormatGameString(strings, "TARGET_INFO_NO_RACE", {}) : text;
}

void FillTargetInfo(TargetBoardView& v, const r6net::Entity& target, const WindowContext& c,
                    const NameTags* names, const r6net::Profile* profile) {
  // Clearing before the early return below keeps the previous target's lines and drops off the
  // board.
  v.infoLines.clear();
  v.drops.clear();
  if (c.tables) {
    if (const auto* row = FindMobDetails(c.tables->mobDetails, c.tables->load, target.race)) {
      AddInfoLines(v, c.tables->gameStrings, *row, c, profile);
    }
  }
  if (!c.snapshot) return;
  const auto info = [&](uint32_t number) {
    return c.tables ? FindItemInfo(*c.tables, number) : nullptr;
  };
  std::vector<Group> groups;
  std::map<GroupKey, size_t> index;
  for (const r6net::TargetDrop& record : c.snapshot->targetDrops) {
    if (Field(record, 0) != target.vid || Field(record, 1) != target.race) continue;
    const uint32_t number = Field(record, 2);
    const int32_t count = int32_t(Field(record, 3));
    const ItemInfo* item = info(number);
    const bool equip = item && (item->type == "ITEM_WEAPON" || item->type == "ITEM_ARMOR");
    const bool stone = item && item->type == "ITEM_SARNU";
    // emplace leaves an existing entry alone, so an index stays fixed once given: it is the place
    // the new group takes in the vector. Cells therefore appear in the order of their first
    // records.
    const auto [at, fresh] = index.emplace(KeyOf(number, count, equip, stone), groups.size());
    if (fresh) {
      // The first record's count stands for the whole group; later stones or refine levels with
      // other counts do not change it.
      groups.push_back({{number}, count, equip, stone});
    } else if (std::vector<uint32_t>& n = groups[at->second].numbers;
               std::find(n.begin(), n.end(), number) == n.end()) {
      n.push_back(number);
    }
  }
  // The stone cell cycles through the kinds of stone on the frame clock.
  const int64_t tick = TruncateToInt64(c.now / kStoneSeconds) % kStoneKinds;
  // A clock of 2 seconds gives tick 2 and stone 28032. The remainder keeps the sign of a negative
  // clock, so 16 is added to stay in range.
  const uint32_t stoneShown = kFirstStone + uint32_t(tick < 0 ? tick + kStoneKinds : tick);
  for (Group& g : groups) {
    std::sort(g.numbers.begin(), g.numbers.end());
    const uint32_t lowest = g.numbers.front(), highest = g.numbers.back();
    const uint32_t shown = g.stone ? stoneShown : highest;
    TargetBoardView::Drop drop;
    // Also without a record: the desktop list divides its cell by the size.
    drop.size = 1;
    if (const ItemInfo* item = info(shown)) {
      drop.icon = item->icon;
      drop.size = std::clamp(item->size, 1, 3);
    }
    std::u32string base = names ? names->ItemName(lowest) : std::u32string();
    if (base.empty()) base = NumberText(lowest);
    if (g.stone) {
      drop.itemName = (c.tables ? FormatGameString(c.tables->gameStrings, "TARGET_INFO_STONE_NAME", {})
                                : GameString(c, "TARGET_INFO_STONE_NAME", 0)) +
                      U" +0/+4";
    } else if (g.numbers.size() > 1) {
      // Numbers 10 and 19 with the name "Sword+0" give "Sword+0 - +9". A name without a plus is
      // kept whole, because substr then runs to its end.
      drop.itemName = base.substr(0, base.find(U'+')) + U"+" + NumberText(lowest % 10) + U" - +" +
                      NumberText(highest % 10);
    } else {
      drop.itemName = base;
    }
    drop.count = g.count;
    drop.vnum = lowest;
    v.drops.push_back(std::move(drop));
  }
}

}  // namespace r6m
