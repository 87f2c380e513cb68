/*
 * Builds the table that turns a bonus kind's number into its name and tooltip key. Two constant
 * row lists hold the named kinds; Build passes each row through Make and puts filler rows between
 * the lists, and ApplyTable keeps the one result. A row's place is the kind's number, so a row
 * inserted or moved would give other kinds the wrong name and key. The static_asserts tie the
 * lengths of the lists to the numbers the filler relies on.
 */
#include "ui/tables/apply_table.h"

namespace r6m {

namespace {

// How a kind's key is made: none, "TOOLTIP_" + the name without "APPLY_",
// "TOOLTIP_" + the whole name, or given as it is.
enum KeyForm { kNone, kShort, kLong, kGiven };

// One kind as written in the lists below. The number is not stored: it is the row's index, plus
// kFirstHigh for the second list.
struct Row {
  const char* name;
  // Decides whether `key` is read at all; Make looks at it for kGiven alone.
  KeyForm form;
  // Must be set for kGiven, because Make builds a std::string from it and a null pointer there is
  // undefined behaviour. The other forms leave it null.
  const char* key;
};

// Kinds 0 to 105.
constexpr Row kLowKinds[] = {
    {"APPLY_NONE", kNone, nullptr},
    {"APPLY_MAX_HP", kShort, nullptr},
    {"APPLY_MAX_SP", kShort, nullptr},
    {"APPLY_CON", kShort, nullptr},
    {"APPLY_INT", kShort, nullptr},
    {"APPLY_STR", kShort, nullptr},
    {"APPLY_DEX", kShort, nullptr},
    {"APPLY_ATT_SPEED", kShort, nullptr},
    {"APPLY_MOV_SPEED", kShort, nullptr},
    {"APPLY_CAST_SPEED", kShort, nullptr},
    {"APPLY_HP_REGEN", kShort, nullptr},
    {"APPLY_SP_REGEN", kShort, nullptr},
    {"APPLY_POISON_PCT", kLong, nullptr},
    {"APPLY_STUN_PCT", kLong, nullptr},
    {"APPLY_SLOW_PCT", kLong, nullptr},
    {"APPLY_CRITICAL_PCT", kLong, nullptr},
    {"APPLY_PENETRATE_PCT", kLong, nullptr},
    {"APPLY_ATTBONUS_HUMAN", kLong, nullptr},
    {"APPLY_ATTBONUS_ANIMAL", kLong, nullptr},
    {"APPLY_ATTBONUS_ORC", kLong, nullptr},
    {"APPLY_ATTBONUS_MILGYO", kLong, nullptr},
    {"APPLY_ATTBONUS_UNDEAD", kLong, nullptr},
    {"APPLY_ATTBONUS_DEVIL", kLong, nullptr},
    {"APPLY_STEAL_HP", kLong, nullptr},
    {"APPLY_STEAL_SP", kLong, nullptr},
    {"APPLY_MANA_BURN_PCT", kLong, nullptr},
    {"APPLY_DAMAGE_SP_RECOVER", kLong, nullptr},
    {"APPLY_BLOCK", kLong, nullptr},
    {"APPLY_DODGE", kLong, nullptr},
    {"APPLY_RESIST_SWORD", kLong, nullptr},
    {"APPLY_RESIST_TWOHAND", kLong, nullptr},
    {"APPLY_RESIST_DAGGER", kLong, nullptr},
    {"APPLY_RESIST_BELL", kLong, nullptr},
    {"APPLY_RESIST_FAN", kLong, nullptr},
    {"APPLY_RESIST_BOW", kShort, nullptr},
    {"APPLY_RESIST_FIRE", kShort, nullptr},
    {"APPLY_RESIST_ELEC", kShort, nullptr},
    {"APPLY_RESIST_MAGIC", kShort, nullptr},
    {"APPLY_RESIST_WIND", kLong, nullptr},
    {"APPLY_REFLECT_MELEE", kLong, nullptr},
    {"APPLY_REFLECT_CURSE", kLong, nullptr},
    {"APPLY_POISON_REDUCE", kLong, nullptr},
    {"APPLY_KILL_SP_RECOVER", kLong, nullptr},
    {"APPLY_EXP_DOUBLE_BONUS", kLong, nullptr},
    {"APPLY_GOLD_DOUBLE_BONUS", kLong, nullptr},
    {"APPLY_ITEM_DROP_BONUS", kLong, nullptr},
    {"APPLY_POTION_BONUS", kLong, nullptr},
    {"APPLY_KILL_HP_RECOVER", kLong, nullptr},
    {"APPLY_IMMUNE_STUN", kLong, nullptr},
    {"APPLY_IMMUNE_SLOW", kLong, nullptr},
    {"APPLY_IMMUNE_FALL", kLong, nullptr},
    {"APPLY_SKILL", kNone, nullptr},
    {"APPLY_BOW_DISTANCE", kShort, nullptr},
    {"APPLY_ATT_GRADE_BONUS", kGiven, "TOOLTIP_ATT_GRADE"},
    {"APPLY_DEF_GRADE_BONUS", kGiven, "TOOLTIP_DEF_GRADE"},
    {"APPLY_MAGIC_ATT_GRADE", kShort, nullptr},
    {"APPLY_MAGIC_DEF_GRADE", kShort, nullptr},
    {"APPLY_CURSE_PCT", kNone, nullptr},
    {"APPLY_MAX_STAMINA", kShort, nullptr},
    {"APPLY_ATTBONUS_WARRIOR", kLong, nullptr},
    {"APPLY_ATTBONUS_ASSASSIN", kLong, nullptr},
    {"APPLY_ATTBONUS_VAEL", kLong, nullptr},
    {"APPLY_ATTBONUS_SHAMAN", kLong, nullptr},
    {"APPLY_ATTBONUS_MONSTER", kLong, nullptr},
    {"APPLY_MALL_ATTBONUS", kShort, nullptr},
    {"APPLY_MALL_DEFBONUS", kShort, nullptr},
    {"APPLY_MALL_EXPBONUS", kShort, nullptr},
    {"APPLY_MALL_ITEMBONUS", kShort, nullptr},
    {"APPLY_MALL_GOLDBONUS", kShort, nullptr},
    {"APPLY_MAX_HP_PCT", kLong, nullptr},
    {"APPLY_MAX_SP_PCT", kLong, nullptr},
    {"APPLY_SKILL_DAMAGE_BONUS", kShort, nullptr},
    {"APPLY_NORMAL_HIT_DAMAGE_BONUS", kShort, nullptr},
    {"APPLY_SKILL_DEFEND_BONUS", kShort, nullptr},
    {"APPLY_NORMAL_HIT_DEFEND_BONUS", kShort, nullptr},
    {"APPLY_PC_BANG_EXP_BONUS", kGiven, "TOOLTIP_MALL_EXPBONUS_P_STATIC"},
    {"APPLY_PC_BANG_DROP_BONUS", kGiven, "TOOLTIP_MALL_ITEMBONUS_P_STATIC"},
    {"APPLY_EXTRACT_HP_PCT", kNone, nullptr},
    {"APPLY_RESIST_WARRIOR", kLong, nullptr},
    {"APPLY_RESIST_ASSASSIN", kLong, nullptr},
    {"APPLY_RESIST_VAEL", kLong, nullptr},
    {"APPLY_RESIST_SHAMAN", kLong, nullptr},
    {"APPLY_ENERGY", kShort, nullptr},
    {"APPLY_DEF_GRADE", kNone, nullptr},
    {"APPLY_COSTUME_ATTR_BONUS", kShort, nullptr},
    {"APPLY_MAGIC_ATTBONUS_PER", kShort, nullptr},
    {"APPLY_MELEE_MAGIC_ATTBONUS_PER", kShort, nullptr},
    {"APPLY_RESIST_ICE", kShort, nullptr},
    {"APPLY_RESIST_EARTH", kShort, nullptr},
    {"APPLY_RESIST_DARK", kShort, nullptr},
    {"APPLY_ANTI_CRITICAL_PCT", kShort, nullptr},
    {"APPLY_ANTI_PENETRATE_PCT", kShort, nullptr},
    {"APPLY_BLEEDING_REDUCE", kLong, nullptr},
    {"APPLY_BLEEDING_PCT", kLong, nullptr},
    {"APPLY_ATTBONUS_WOLFMAN", kLong, nullptr},
    {"APPLY_RESIST_WOLFMAN", kLong, nullptr},
    {"APPLY_RESIST_CLAW", kLong, nullptr},
    {"APPLY_ACCEDRAIN_RATE", kNone, nullptr},
    {"APPLY_RESIST_MAGIC_REDUCTION", kShort, nullptr},
    {"APPLY_RESIST_HUMAN", kShort, nullptr},
    {"APPLY_ATTBONUS_ELEC", kLong, nullptr},
    {"APPLY_ATTBONUS_FIRE", kLong, nullptr},
    {"APPLY_ATTBONUS_ICE", kLong, nullptr},
    {"APPLY_ATTBONUS_WIND", kLong, nullptr},
    {"APPLY_ATTBONUS_EARTH", kLong, nullptr},
    {"APPLY_ATTBONUS_DARK", kLong, nullptr},
};

// Kinds 106 to 117 are unused; these are 118 to 141.
constexpr Row kHighKinds[] = {
    {"APPLY_RANDOM", kNone, nullptr},
    {"APPLY_BRAVIK_STR", kShort, nullptr},
    {"APPLY_BRAVIK_HP", kShort, nullptr},
    {"APPLY_BRAVIK_MOVE", kShort, nullptr},
    {"APPLY_BRAVIK_INMUNE", kGiven, "TOOLTIP_BRAVIK_IMMUNE"},
    {"APPLY_ENCHANT_ELEC", kGiven, "TOOLTIP_APPLY_ENCHANT_ELECT"},
    {"APPLY_ENCHANT_FIRE", kLong, nullptr},
    {"APPLY_ENCHANT_ICE", kLong, nullptr},
    {"APPLY_ENCHANT_WIND", kLong, nullptr},
    {"APPLY_ENCHANT_EARTH", kLong, nullptr},
    {"APPLY_ENCHANT_DARK", kLong, nullptr},
    {"APPLY_ATTBONUS_SWORD", kLong, nullptr},
    {"APPLY_ATTBONUS_TWOHAND", kLong, nullptr},
    {"APPLY_ATTBONUS_DAGGER", kLong, nullptr},
    {"APPLY_ATTBONUS_BELL", kLong, nullptr},
    {"APPLY_ATTBONUS_FAN", kLong, nullptr},
    {"APPLY_ATTBONUS_BOW", kLong, nullptr},
    {"APPLY_ATTBONUS_ZODIAC", kLong, nullptr},
    {"APPLY_ATTBONUS_DESERT", kLong, nullptr},
    {"APPLY_ATTBONUS_INSECT", kLong, nullptr},
    {"APPLY_ATTBONUS_CLAW", kLong, nullptr},
    {"APPLY_ATTBONUS_STONE", kLong, nullptr},
    {"APPLY_ATTBONUS_BOSS", kLong, nullptr},
    {"APPLY_PRECISION", kGiven, "TOOLTIP_APPLY_BONUS_HIT_PCT"},
};

// Also the length kLowKinds must have, since the filler starts where that list ends.
constexpr int kFirstUnused = 106;
// The number of the first row of kHighKinds: APPLY_RANDOM is 118 and APPLY_PRECISION, 23 rows
// later, is 141.
constexpr int kFirstHigh = 118;

// Works out the key from the row's form, so that most rows need to spell only their name.
BonusKind Make(const Row& row) {
  const std::string name = row.name;
  switch (row.form) {
    // Dropping 6 characters removes "APPLY_": "APPLY_MAX_HP" gives "TOOLTIP_MAX_HP". A name of
    // this form must therefore start with that prefix.
    case kShort: return {name, "TOOLTIP_" + name.substr(6)};
    // Keeps the prefix: "APPLY_POISON_PCT" gives "TOOLTIP_APPLY_POISON_PCT".
    case kLong: return {name, "TOOLTIP_" + name};
    // For keys that neither rule yields, such as "TOOLTIP_ATT_GRADE" for "APPLY_ATT_GRADE_BONUS",
    // where the short form would end in "_BONUS".
    case kGiven: return {name, row.key};
    // Takes kNone: the name stays known, and the empty key marks a kind without a text.
    default: return {name, ""};
  }
}

// Appends in number order, so push_back alone puts each kind at its own index: 0 to 105, then the
// filler, then 118 to 141.
std::vector<BonusKind> Build() {
  std::vector<BonusKind> table;
  for (const Row& row : kLowKinds) table.push_back(Make(row));
  // Twelve filler rows, "APPLY_UNUSED_106" to "APPLY_UNUSED_117", keep the high kinds at their
  // numbers. Without them APPLY_RANDOM would land on 106 instead of 118.
  for (int kind = kFirstUnused; kind < kFirstHigh; ++kind) {
    table.push_back({"APPLY_UNUSED_" + std::to_string(kind), ""});
  }
  for (const Row& row : kHighKinds) table.push_back(Make(row));
  return table;
}

// Stops the build when a low row is added or lost, which would shift the filler and the high
// kinds. It checks the count only, so two swapped rows still compile.
static_assert(sizeof(kLowKinds) / sizeof(Row) == kFirstUnused);
// 118 + 24 high rows = 142, the size callers see. A new kind at the end needs this number raised
// along with its row.
static_assert(kFirstHigh + sizeof(kHighKinds) / sizeof(Row) == 142);

}  // namespace

// The returned reference stays valid while the program runs, as the table is const and is not
// rebuilt; callers may keep pointers to its rows.
const std::vector<BonusKind>& ApplyTable() {
  // A local static is initialised on the first call, and the language makes other threads wait
  // until that is done.
  static const std::vector<BonusKind> table = Build();
  return table;
}

}  // namespace r6m
