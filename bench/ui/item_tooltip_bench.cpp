// Item tooltips of every item of a generated 10,000-row item table (weapons,
// armour and jewellery, rings and belts, costumes with sashes and auras,
// unique items, dragon souls, stones, potions, quest items and materials),
// with sockets, attributes and descriptions, all caches warm. Beside them
// the same item-table and item-name lookups alone, and the table's parse.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "tests/ui/tables/tooltip_world.h"
#include "ui/tables/item_tooltip.h"
#include "world/name_tags.h"

namespace {

// Items in a pass, one for each random row. The table text holds 40 rows more: 20 stones, 3
// boosters and 17 materials.
constexpr int kRows = 10000;

struct Kind {
  const char* type;
  const char* subtype;
};
// Generate draws from these 24 pairs evenly, so a type listed more often comes up more often:
// ITEM_WEAPON has 3 entries and gets about 3 rows in 24. The socket rules in Generate compare
// these same words, so a renamed entry silently loses its sockets.
constexpr Kind kKinds[] = {
    {"ITEM_WEAPON", "WEAPON_SWORD"},
    {"ITEM_WEAPON", "WEAPON_FAN"},
    {"ITEM_WEAPON", "WEAPON_BOW"},
    {"ITEM_ARMOR", "ARMOR_BODY"},
    {"ITEM_ARMOR", "ARMOR_WRIST"},
    {"ITEM_ARMOR", "ARMOR_NECK"},
    {"ITEM_ARMOR", "ARMOR_EAR"},
    {"ITEM_ARMOR", "ARMOR_SHIELD"},
    {"ITEM_RING", "NONE"},
    {"ITEM_BELT", "NONE"},
    {"ITEM_NEW_RINGS", "NONE"},
    {"ITEM_COSTUME", "COSTUME_BODY"},
    {"ITEM_COSTUME", "COSTUME_HAIR"},
    {"ITEM_COSTUME", "COSTUME_SASH"},
    {"ITEM_COSTUME", "COSTUME_AURA"},
    {"ITEM_UNIQUE", "NONE"},
    {"ITEM_DS", "DS_SLOT1"},
    {"ITEM_METIN", "SARNU_GOLD"},
    {"ITEM_SARNU", "NONE"},
    {"ITEM_USE", "USE_POTION"},
    {"ITEM_USE", "USE_ABILITY_UP"},
    {"ITEM_QUEST", "NONE"},
    {"ITEM_MATERIAL", "NONE"},
    {"ITEM_POLYMORPH", "NONE"},
};
// Generate picks from this list with a literal 8, so a ninth entry would not be drawn until both
// picks change too.
constexpr const char* kBonuses[] = {"APPLY_MAX_HP",       "APPLY_STR",           "APPLY_DEX",
                                    "APPLY_INT",          "APPLY_CON",           "APPLY_ATT_SPEED",
                                    "APPLY_CRITICAL_PCT", "APPLY_ATTBONUS_HUMAN"};
constexpr const char* kWords[] = {
    "una",    "espada", "forjada", "en",   "el", "norte",   "con", "hierro", "antiguo", "que",
    "brilla", "bajo",   "la",      "luna", "y",  "protege", "a",   "su",     "portador"};

// Three texts in the layouts the game's readers take, and the items that refer to them by number.
// stones lists the stone rows that weapon and armour sockets may hold.
struct Data {
  std::string tableText;
  std::string descriptions;
  std::string limits;
  std::vector<r6net::InventoryItem> items;
  std::vector<uint32_t> stones;
};

// Joins count random words with single spaces; a count of 0 gives an empty text. Each word takes
// one number from rng, so a changed length shifts all data drawn later.
std::string Words(std::mt19937& rng, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i) text += ' ';
    text += kWords[rng() % std::size(kWords)];
  }
  return text;
}

// Numbers from 10000 on in steps of 10, so that jewellery rows meet the
// jewel stone rules now and then; stones and boosters of their own.
Data Generate() {
  Data d;
  // The seed is fixed, so runs of one build measure the same items. Adding, removing or moving a
  // draw below changes what follows it.
  std::mt19937 rng(20240615);
  // Appends one table row with its columns split by spaces. No argument may be empty or hold a
  // space, or the columns after it would move. Each call also draws one random number, even for
  // the fixed rows.
  auto line = [&](uint32_t vnum, const Kind& kind, int level, const std::vector<int>& values,
                  const std::string& anti, const std::string& bonuses) {
    d.tableText += std::to_string(vnum) + " icon" + std::to_string(vnum % 500) + " 1 " + kind.type +
                   " " + kind.subtype + " NONE x " + std::to_string(level);
    for (int v : values) d.tableText += " " + std::to_string(v);
    d.tableText += " 0 " + std::to_string(rng() % 100000) + " " + anti + " " + bonuses + "\n";
  };
  // Stones 28000 to 28019, silver for even s and gold for odd. For s = 9 the row is 28009,
  // SARNU_GOLD, with APPLY_STR:10, as 9 % 8 is 1.
  for (uint32_t s = 0; s < 20; ++s) {
    const uint32_t vnum = 28000 + s;
    line(vnum, {"ITEM_METIN", s % 2 ? "SARNU_GOLD" : "SARNU_SILVER"}, 0, {0, 0, 0, 0, 0, 0}, "-",
         std::string(kBonuses[s % 8]) + ":" + std::to_string(1 + s));
    d.stones.push_back(vnum);
  }
  for (uint32_t b = 1; b <= 3; ++b)
    line(49980 + b, {"ITEM_USE", "NONE"}, 0, {5, 0, 0, 0, 0, 0}, "-", "-");
  for (uint32_t j = 50623; j <= 50639; ++j)
    line(j, {"ITEM_MATERIAL", "NONE"}, 0, {0, 0, 0, 0, 0, 0}, "-", "-");
  const int64_t now = r6test::kTooltipNow;
  // Each turn adds exactly one item, so row runs from 0 to 9999. The step of 10 is wider than the
  // random last digit, so no two of these rows share a number: row 3 lands in 10030 to 10039.
  for (int row = 0; d.items.size() < size_t(kRows); ++row) {
    const Kind& kind = kKinds[rng() % std::size(kKinds)];
    const uint32_t vnum = 10000 + uint32_t(row) * 10 + rng() % 10;
    std::vector<int> values(6);
    for (int& v : values) v = int(rng() % 60);
    std::string bonuses;
    const int bonusCount = int(rng() % 4);
    for (int b = 0; b < bonusCount; ++b) {
      if (b) bonuses += ',';
      // The cast comes before the subtraction because rng gives unsigned numbers: a draw of 3 must
      // become -2, not wrap to a huge value. Values run from -5 to 34, and one bonus may be named
      // twice in a row.
      bonuses += std::string(kBonuses[rng() % 8]) + ":" + std::to_string(int(rng() % 40) - 5);
    }
    // A dash keeps the last column in place when no bonus was drawn.
    if (bonuses.empty()) bonuses = "-";
    const std::string anti = rng() % 4 == 0 ? "ANTI_SELL|ANTI_GIVE|ANTI_MUDANG" : "ANTI_MALE";
    line(vnum, kind, int(rng() % 90), values, anti, bonuses);
    // About 7 rows in 10 get a description of 6 to 21 words, and about half of those a second text
    // of 4 words. Otherwise the second column stays empty behind its tab.
    if (rng() % 10 < 7) {
      d.descriptions += std::to_string(vnum) + "\t" + Words(rng, 6 + int(rng() % 16)) + "\t" +
                        (rng() % 2 ? Words(rng, 4) : "") + "\n";
    }
    if (rng() % 10 == 0) d.limits += std::to_string(vnum) + " REAL_TIME 86400\n";

    r6net::InventoryItem item;
    // The item carries its row's number, so the lookups by vnum have a row to find.
    item.vnum = vnum;
    item.count = 1 + rng() % 200;
    const std::string type = kind.type, sub = kind.subtype;
    // Sockets depend on the kind. Kinds that no branch names, such as belts and potions, keep the
    // sockets a new InventoryItem has.
    if (type == "ITEM_WEAPON" || sub == "ARMOR_BODY" || sub == "ARMOR_SHIELD") {
      for (int s = 0; s < 3; ++s) {
        const uint32_t roll = rng() % 4;
        // A roll of 0 puts in one of the 20 stones; rolls 1, 2 and 3 give the plain values 1, 2
        // and 0.
        item.sockets[size_t(s)] =
            roll == 0 ? int32_t(d.stones[rng() % d.stones.size()]) : int32_t(roll % 3);
      }
    } else if (sub == "ARMOR_WRIST" || sub == "ARMOR_NECK" || sub == "ARMOR_EAR" ||
               type == "ITEM_RING" || type == "ITEM_NEW_RINGS") {
      item.sockets = {int32_t(rng() % 4), int32_t(1 + rng() % 3), int32_t(rng() % 2 ? 7200 : 0)};
    } else if (sub == "COSTUME_SASH") {
      // The second socket names an item by a number ending in 0. A random row has that number only
      // if its own last digit came out as 0, so lookups that find nothing are part of the load.
      item.sockets = {int32_t(5 + rng() % 20), int32_t(10000 + (rng() % kRows) * 10)};
    } else if (sub == "COSTUME_AURA") {
      // The remainder keeps the third socket within 32 bits: it is at most 100000000 + 99999999 +
      // 600 = 200000599, however large now is.
      item.sockets = {int32_t(10000 + (rng() % kRows) * 10), int32_t(100100000 + rng() % 25000000),
                      int32_t(100000000 + now % 100000000 + 600), 49000};
    } else if (type == "ITEM_UNIQUE" || type == "ITEM_DS") {
      // The third socket lies 0 to 89,999 past the same fixed time that Game puts in context.now.
      item.sockets = {int32_t(rng() % 90000), 0, int32_t(now + rng() % 90000)};
    } else if (sub == "USE_ABILITY_UP") {
      item.sockets = {1, int32_t(rng() % 1000), 1000};
    }
    // From 0 to 7 attributes, filled from the first place without gaps. Types start at 1, so a
    // drawn attribute never has type 0; values run from -5 to 54.
    const int attrs = int(rng() % 8);
    for (int a = 0; a < attrs; ++a) {
      item.attrType[size_t(a)] = uint8_t(1 + rng() % 20);
      item.attrValue[size_t(a)] = int16_t(int(rng() % 60) - 5);
    }
    if (rng() % 3 == 0) {
      item.randomType[0] = uint8_t(1 + rng() % 10);
      item.randomValue[0] = int16_t(1 + rng() % 9);
    }
    item.bind = rng() % 10 == 0 ? int32_t(now + 3600) : 0;
    d.items.push_back(item);
  }
  return d;
}

// Built on the first call and shared by the benchmarks until the program ends. Game's loaders keep
// a reference to it, which its static lifetime keeps valid.
const Data& Generated() {
  static const Data data = Generate();
  return data;
}

// The tables of a running game, read once.
struct Game {
  // context points at this object's own members and itemName captures this, so a Game must stay
  // where it was built: a copy would still read the first one's tables.
  Game() {
    const Data& d = Generated();
    r6m::ReadItemTable(d.tableText, items);
    // The loaders ignore the path they are asked for and answer from memory, so no disk time gets
    // into the figures.
    strings.load = [](const std::string&) {
      const std::string s = r6test::kTooltipStrings;
      return std::vector<uint8_t>(s.begin(), s.end());
    };
    descriptions.load = [&d](const std::string&) {
      return std::vector<uint8_t>(d.descriptions.begin(), d.descriptions.end());
    };
    limits.load = [&d](const std::string&) {
      return std::vector<uint8_t>(d.limits.begin(), d.limits.end());
    };
    for (const auto& [vnum, info] : items.items) {
      // Names differ only in the last digit, so there are ten texts in all: 10437 becomes "Objeto
      // número 7". Each row of the table gets one, the fixed rows too.
      names.itemNames[vnum] = U"Objeto n\u00famero " + std::u32string(1, U'0' + vnum % 10);
    }
    context.strings = &strings;
    context.items = &items;
    context.descriptions = &descriptions;
    context.limits = &limits;
    context.skills = &skills;
    context.itemName = [this](uint32_t vnum) { return names.ItemName(vnum); };
    context.monsterName = [](int32_t) { return std::u32string(); };
    // The clock stands still, so an item's remaining times are the same in every pass.
    context.now = r6test::kTooltipNow;
  }
  r6m::ItemTable items;
  r6m::GameStrings strings;
  r6m::ItemDescriptions descriptions;
  r6m::ItemLimits limits;
  r6m::SkillBook skills;
  r6m::NameTags names;
  r6m::TooltipContext context;
};

void BM_ParseItemTable(benchmark::State& state) {
  // Taken before the loop, so generating the data is not timed.
  const std::string& text = Generated().tableText;
  for (auto _ : state) {
    // A fresh table each pass makes the reader fill an empty one; freeing it is part of the time
    // as well.
    r6m::ItemTable table;
    r6m::ReadItemTable(text, table);
    benchmark::DoNotOptimize(table.items.size());
  }
  state.counters["rows"] = double(kRows);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseItemTable)->Unit(benchmark::kMillisecond);

// One pass builds every item's tooltip, each timed on its own for the 99th
// percentile; lists are kept and cleared, as a window does every frame.
void BM_ItemTooltips(benchmark::State& state) {
  Game game;
  const std::vector<r6net::InventoryItem>& items = Generated().items;
  r6m::TooltipLines lines;
  float width = 190;
  // An untimed pass over the same items takes the first-use costs, which would otherwise show up
  // in the 99th percentile.
  for (const auto& item : items) r6m::ItemTooltip(game.context, item, 50, 0, lines, width, true);
  std::vector<double> micros;
  // Room for 64 passes, 640,000 samples, so that the list seldom has to grow during the loop.
  micros.reserve(items.size() * 64);
  size_t lineCount = 0;
  for (auto _ : state) {
    for (const auto& item : items) {
      // Lines and width are reset before the clock starts, so no tooltip begins with what the
      // previous one left and the clearing is not counted in its sample.
      lines.clear();
      width = 190;
      const auto start = std::chrono::steady_clock::now();
      r6m::ItemTooltip(game.context, item, 50, 0, lines, width, true);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      lineCount += lines.size();
    }
  }
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  state.counters["mean_us"] = sum / double(micros.size());
  // The samples are sorted by now and come from all passes: with 10,000 of them this reads index
  // 9900. The loop's own time also holds the clock reads and the push_back, so it is more than the
  // sum of the samples.
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["lines_per_tooltip"] = double(lineCount) / double(micros.size());
  state.counters["tooltips"] = double(items.size());
}
BENCHMARK(BM_ItemTooltips)->Unit(benchmark::kMillisecond);

// The item-table and item-name lookups of the same items alone.
void BM_LookupsOnly(benchmark::State& state) {
  // Built like the one in BM_ItemTooltips, so this time can be set against the tooltips' to see
  // what share the lookups take.
  Game game;
  const std::vector<r6net::InventoryItem>& items = Generated().items;
  for (auto _ : state) {
    for (const auto& item : items) {
      benchmark::DoNotOptimize(r6m::FindItemInfo(game.items, item.vnum));
      benchmark::DoNotOptimize(game.names.ItemName(item.vnum));
    }
  }
  // Seconds per item, shown with an SI prefix (150n is 150 ns).
  state.counters["time_per_item"] =
      benchmark::Counter(double(items.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookupsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
