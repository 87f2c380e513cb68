/*
 * Builds the tooltip of one item as a list of coloured lines, in the order in which they are
 * shown. ItemTooltip sets up a Builder holding the context, the item and the output state, then
 * adds the price, title, pictures and descriptions. If the item has a record, KindLines picks the
 * section for its type, and the time limit, trade notes, preview hint and staff number follow. The
 * section functions share the Builder: they write through its Line method or the Add helpers, and
 * Gap stores up space in the tooltip state. They dereference the record, so they must run after
 * the null check in ItemTooltip.
 */
#include "ui/tables/item_tooltip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/look.h"
#include "ui/kit/translation.h"
#include "ui/tables/apply_table.h"
#include "ui/tables/game_text.h"
#include "ui/tables/skill_book.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/tooltip_sections.h"

namespace r6m {

namespace {

using namespace tooltip_colour;
using Line = TooltipLine;

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

std::u32string Number(int64_t n) { return DecodeUtf8(std::to_string(n)); }

// Read-only helpers over the context of one tooltip.
struct Builder {
  // ItemTooltip fills c, tip and item by position, so their order matters. c and item are
  // references and must outlive the builder.
  const TooltipContext& c;
  TooltipState tip;
  const r6net::InventoryItem& item;
  // Null for an item without a record. The functions called before the check in ItemTooltip test
  // it themselves.
  const ItemInfo* info = nullptr;

  std::u32string Say(const std::string& key, int n = 0) { return GameString(*c.strings, key, n); }
  std::u32string Numbers(const std::string& key, const std::vector<double>& numbers) {
    return GameNumbers(*c.strings, key, numbers);
  }
  std::u32string Dhm(double seconds) { return SecondToDHM(*c.strings, seconds); }
  std::u32string Name(uint32_t vnum) { return c.itemName ? c.itemName(vnum) : std::u32string(); }
  // Takes 64 bits so that a signed socket value can be passed as it is; 0 and negative values give
  // null instead of wrapping into a large item number.
  const ItemInfo* Find(int64_t vnum) {
    return vnum > 0 && vnum <= std::numeric_limits<uint32_t>::max()
               ? FindItemInfo(*c.items, uint32_t(vnum))
               : nullptr;
  }
  void Line(const std::u32string& text, uint32_t colour) { AddLine(tip, text, colour); }
  // Adds to the pending space instead of setting it, so two calls in a row ask for 10.
  void Gap() { tip.pendingGap += 5; }
  bool Picture(const std::string& name) { return c.pictureLoads && c.pictureLoads(name); }
};

void SaleLine(Builder& b) {
  if (b.info && Has(b.info->antiFlags, "ANTI_SELL")) {
    b.Line(b.Say("TOOLTIP_ANTI_SELL"), kBad);
  } else {
    // Multiplied in 64 bits, because a price of 50000000 times 200 pieces passes the 32-bit range.
    // A count of 0 is priced as one piece.
    const uint64_t total =
        uint64_t(b.info ? b.info->price : 0) * std::max<uint32_t>(b.item.count, 1);
    // The colour follows the full value while the text shows a fifth of it: 50 pieces at 10000
    // make 500000, which is coloured kPriceMid and shown as 100000.
    const uint32_t colour = total < 250000 ? kPriceLow : total < 2500000 ? kPriceMid : kGold;
    b.Line(GameFormat(*b.c.strings, "TOOLTIP_SELLPRICE",
                      {MoneyText(*b.c.strings, int64_t(total / 5))}),
           colour);
  }
  b.Gap();
}

// Picks the title in steps, later ones overriding earlier ones: the item's name, its number when
// that is empty, then the custom name. A polymorph item gets the monster's name in front of
// whichever was chosen, while a skill book with a known skill replaces the title entirely.
std::u32string ItemTitle(Builder& b) {
  const r6net::InventoryItem& item = b.item;
  std::u32string name = b.Name(item.vnum);
  if (name.empty()) name = Number(item.vnum);
  if (!item.name.empty()) name = DecodeServerText(item.name);
  const int32_t first = item.sockets[0];
  if (b.info && b.info->type == "ITEM_POLYMORPH" && first > 0 && b.c.monsterName) {
    const std::u32string monster = b.c.monsterName(first);
    if (!monster.empty()) name = monster + U" " + name;
  }
  const bool book = item.vnum == 50300 || item.vnum == 70037 || item.vnum == 70055;
  // Socket 0 holds the skill number. Without a skill table or a named skill, the title chosen
  // above stays.
  if (book && first >= 1 && b.c.skills) {
    const SkillInfo* skill = b.c.skills->Find(uint32_t(first));
    if (skill && !skill->name.empty()) {
      name =
          skill->name + U" " +
          b.Say(item.vnum == 50300 ? "TOOLTIP_SKILLBOOK_NAME" : "TOOLTIP_SKILL_FORGET_BOOK_NAME");
    }
  }
  return name;
}

// Shows a male and female picture pair for items in the four ranges, else the item's own picture
// if it is a hair costume. The blocks go straight into the line list with their own gap, not
// through Line.
void HairPictures(Builder& b) {
  struct Range {
    uint32_t first, male, female;
  };
  static constexpr Range kRanges[] = {
      {73001, 74001, 75001}, {73251, 75201, 74251}, {73501, 74501, 75401}, {73751, 75601, 74751}};
  const uint32_t vnum = b.item.vnum;
  for (const Range& r : kRanges) {
    // The first test keeps the unsigned subtraction from wrapping. For 73255 the second range
    // applies with offset 4, giving pictures 75205 and 74255.
    if (vnum < r.first || vnum - r.first >= 12) continue;
    const uint32_t offset = vnum - r.first;
    const std::string male = "hair/" + std::to_string(r.male + offset);
    const std::string female = "hair/" + std::to_string(r.female + offset);
    // A pair is shown complete or not at all; leaving the loop falls through to the item's own
    // picture.
    if (!b.Picture(male) || !b.Picture(female)) break;
    Line& block = b.tip.lines.emplace_back();
    block.picture = male;
    block.secondPicture = female;
    block.text = b.Say("CHARACTER_CREATE_MALE");
    block.caption = b.Say("CHARACTER_CREATE_FEMALE");
    block.colour = kNeutral;
    block.gapAbove = 5;
    return;
  }
  const std::string own = "hair/" + std::to_string(vnum);
  if (b.info && b.info->subtype == "COSTUME_HAIR" && b.Picture(own)) {
    Line& block = b.tip.lines.emplace_back();
    block.picture = own;
    block.colour = kNeutral;
    block.gapAbove = 5;
  }
}

void DescriptionLines(Builder& b, const std::u32string& text, uint32_t colour) {
  const std::vector<std::u32string> lines = SplitDescription(text);
  // Returns before the gap, so an empty description leaves no blank space.
  if (lines.empty()) return;
  b.Gap();
  for (const std::u32string& line : lines) b.Line(line, colour);
}

// The name of the bonus kind the server sends as a number; null beyond the table.
const std::string* KindName(int64_t kind) {
  const std::vector<BonusKind>& table = ApplyTable();
  return kind >= 0 && kind < int64_t(table.size()) ? &table[size_t(kind)].name : nullptr;
}

// A record's bonuses scaled by a percentage, the positive ones only.
void ScaledBonuses(Builder& b, const ItemInfo& info, double percent) {
  for (const auto& [name, value] : info.bonuses) {
    const int32_t n = ScaleByPercent(value, percent);
    if (n <= 0) continue;
    const std::u32string text = AffectString(*b.c.strings, name, n);
    if (!text.empty()) b.Line(text, kGood);
  }
}

// The item's first seven attributes scaled by a percentage, those not 0.
void ScaledAttributes(Builder& b, double percent) {
  for (size_t i = 0; i < 7; ++i) {
    const std::string* name = KindName(b.item.attrType[i]);
    // Kind 0 is an empty slot, and a kind beyond the table has no name to look a text up by.
    if (b.item.attrType[i] == 0 || !name) continue;
    const int32_t n = ScaleByPercent(b.item.attrValue[i], percent);
    if (n == 0) continue;
    const std::u32string text = AffectString(*b.c.strings, *name, n);
    // A reduction takes the bad colour whatever its slot; otherwise slots 0 to 4 and slots 5 and 6
    // are told apart by colour.
    if (!text.empty()) b.Line(text, n < 1 ? kBad : i < 5 ? kAttribute : kRareAttribute);
  }
}

// "TOOLTIP_ITEM_DEF_GRADE" of V1 + 2 × V5 after a gap, when V1 is above 0.
void DefenceGrade(Builder& b) {
  const auto& v = b.info->values;
  if (v[1] <= 0) return;
  b.Gap();
  // 40 and 12 give 40 + 24 = 64. The sum is made in 64 bits because doubling V5 can leave the int
  // range, then clamped for Say.
  const int64_t grade = int64_t(v[1]) + 2 * int64_t(v[5]);
  b.Line(b.Say("TOOLTIP_ITEM_DEF_GRADE", int32_t(std::clamp<int64_t>(grade, INT32_MIN, INT32_MAX))),
         ColourBySign(v[1]));
}

void WeaponLines(Builder& b, int32_t level, uint32_t look) {
  AddLevelLimit(b.tip, *b.info, level);
  b.Gap();
  // A fan lists its magic attack before its normal attack; other weapons do the reverse.
  if (b.info->subtype == "WEAPON_FAN") {
    AddMagicAttack(b.tip, *b.info);
    AddAttack(b.tip, *b.info);
  } else {
    AddAttack(b.tip, *b.info);
    AddMagicAttack(b.tip, *b.info);
  }
  AddBonuses(b.tip, *b.info, b.item);
  AddAttributes(b.tip, *b.info, b.item);
  AddLookAndWearers(b.tip, look, b.info);
  AddSockets(b.tip, b.item);
}

void RingOrBeltLines(Builder& b, int32_t level) {
  AddLevelLimit(b.tip, *b.info, level);
  if (b.info->type == "ITEM_BELT") DefenceGrade(b);
  AddBonuses(b.tip, *b.info, b.item);
  AddAttributes(b.tip, *b.info, b.item);
  // Rings pass a fixed stone number here, where jewellery and the newer rings ask JewelStone for
  // theirs. Belts get no socket lines.
  if (b.info->type == "ITEM_RING") AddJewelSockets(b.tip, b.item, *b.info, 18900);
}

void ArmourLines(Builder& b, int32_t level, uint32_t look) {
  const ItemInfo& info = *b.info;
  AddLevelLimit(b.tip, info, level);
  DefenceGrade(b);
  if (info.values[0] > 0) {
    b.Line(b.Say("TOOLTIP_ITEM_MAGIC_DEF_POWER", info.values[0]), ColourBySign(info.values[0]));
  }
  AddBonuses(b.tip, info, b.item);
  AddAttributes(b.tip, info, b.item);
  AddLookAndWearers(b.tip, look, &info);
  const std::string& sub = info.subtype;
  // Wrist, neck and ear pieces take jewel sockets, while all other armour shows ordinary sockets.
  if (sub == "ARMOR_WRIST" || sub == "ARMOR_NECK" || sub == "ARMOR_EAR") {
    AddJewelSockets(b.tip, b.item, info, JewelStone(info, b.item.vnum));
  } else {
    AddSockets(b.tip, b.item);
  }
}

void NewRingLines(Builder& b, int32_t level, uint32_t look) {
  AddLevelLimit(b.tip, *b.info, level);
  AddBonuses(b.tip, *b.info, b.item);
  AddAttributes(b.tip, *b.info, b.item);
  AddJewelSockets(b.tip, b.item, *b.info, JewelStone(*b.info, b.item.vnum));
  AddLookAndWearers(b.tip, look, b.info);
}

void SashLines(Builder& b, int32_t level, uint32_t look) {
  AddLevelLimit(b.tip, *b.info, level);
  // Socket 0 is the absorbed percentage and socket 1 the number of the absorbed item, whose values
  // are scaled by it below.
  const int32_t percent = b.item.sockets[0];
  b.Line(b.Numbers("SASH_ABSORB_CHANCE", {double(percent)}), kExtra);
  const ItemInfo* absorbed = b.Find(b.item.sockets[1]);
  // With nothing absorbed, or an item without a record, the sash shows its own attributes
  // unscaled.
  if (!absorbed) {
    AddAttributes(b.tip, *b.info, b.item);
  } else {
    if (absorbed->type == "ITEM_WEAPON") {
      if (absorbed->subtype == "WEAPON_FAN") {
        AddAbsorbedMagicAttack(b.tip, *absorbed, percent);
        AddAbsorbedAttack(b.tip, *absorbed, percent);
      } else {
        AddAbsorbedAttack(b.tip, *absorbed, percent);
        AddAbsorbedMagicAttack(b.tip, *absorbed, percent);
      }
    } else if (absorbed->type == "ITEM_ARMOR") {
      const auto& v = absorbed->values;
      b.Gap();
      // The whole grade is scaled at once, not its parts: values of 60 and 20 pass 60 + 2 × 20 =
      // 100 to the scaling.
      const int32_t grade = ScaleByPercent(int64_t(v[1]) + 2 * int64_t(v[5]), percent);
      if (grade > 0) b.Line(b.Say("TOOLTIP_ITEM_DEF_GRADE", grade), kGood);
      const int32_t magic = ScaleByPercent(v[0], percent);
      if (magic > 0) b.Line(b.Say("TOOLTIP_ITEM_MAGIC_DEF_POWER", magic), kGood);
    }
    ScaledBonuses(b, *absorbed, percent);
    ScaledAttributes(b, percent);
  }
  AddLookAndWearers(b.tip, look, b.info);
}

void AuraLines(Builder& b, uint32_t look) {
  const r6net::InventoryItem& item = b.item;
  const int32_t a = item.sockets[1];
  const int32_t level = AuraLevel(a);
  struct Grade {
    int32_t grade, experience;
  };
  static constexpr Grade kGrades[] = {{1, 1000}, {2, 2000},  {3, 4000},
                                      {4, 8000}, {5, 16000}, {6, 0}};
  // Levels 1 to 49 use the first row, 50 to 99 the second, and 250 the last. The clamp keeps the
  // index inside the table.
  const Grade row = kGrades[std::clamp(level / 50, 0, 5)];
  const double drain = AuraDrain(*b.c.items, item, b.c.now);
  b.Gap();
  b.Line(b.Numbers("AURA_TOOLTIP_LEVEL", {double(level), double(row.grade), drain}), kExtra);
  // The last grade has experience 0, so this test also prevents a division by zero.
  if (row.experience > 0) {
    // The last five digits are the points gained, multiplied by 100 to give a percentage.
    // 105000500 is level 50 with 500 points of 2000, so 50000 / 2000 shows 25.
    const int64_t points = a < 100100000 ? 0 : int64_t(a % 100000) * 100;
    b.Line(b.Numbers("AURA_TOOLTIP_EXP", {std::floor(double(points) / row.experience)}), kExtra);
  }
  const uint32_t shown = AuraShownVnum(*b.c.items, item);
  if (shown != item.vnum) b.Line(b.Say("CHANGE_LOOK_TITLE_AURA") + U": " + b.Name(shown), kGood);
  const auto [percent, remaining] = AuraBoost(*b.c.items, item.sockets[2], b.c.now);
  // 0 covers both no booster and one that has run out.
  if (percent > 0) {
    std::u32string text =
        U"+" + Number(percent) + U" % " + b.Name(uint32_t(49980 + item.sockets[2] / 100000000));
    // A booster that never ends reports -1 and is shown without a time.
    if (remaining >= 1) text += U" (" + b.Dhm(remaining) + U")";
    b.Line(text, kGood);
  }
  if (const ItemInfo* inside = b.Find(item.sockets[0])) {
    b.Gap();
    b.Line(b.Name(uint32_t(item.sockets[0])), kName);
    // The item held in socket 0 is scaled by the full drain, so a running booster raises these
    // values too.
    ScaledBonuses(b, *inside, drain);
    ScaledAttributes(b, drain);
  }
  AddLookAndWearers(b.tip, look, b.info);
}

void CostumeLines(Builder& b, int32_t level, uint32_t look) {
  AddLevelLimit(b.tip, *b.info, level);
  AddBonuses(b.tip, *b.info, b.item);
  AddAttributes(b.tip, *b.info, b.item);
  AddLookAndWearers(b.tip, look, b.info);
}

void UniqueLines(Builder& b) {
  const r6net::InventoryItem& item = b.item;
  const auto& v = b.info->values;
  // Items with an entry in the limits file get their time from TimeLimit, so adding one here would
  // show it twice.
  if (!FindItemLimit(*b.c.limits, item.vnum)) {
    // The timer is in the last socket slot in use; the clamp keeps the index within 0 ... 7.
    const int32_t slot = std::clamp(b.c.socketSlots, 1, 8) - 1;
    const int64_t timer = item.sockets[size_t(slot)];
    int64_t left = 0;
    bool shown = true;
    if (timer != 0) {
      // With values[2] at 1 the timer is an end time on the server clock, otherwise it counts
      // minutes, so 90 becomes 5400 seconds. A time already past shows as 0.
      left = std::max<int64_t>(v[2] == 1 ? timer - b.c.now : timer * 60, 0);
    } else {
      // The timer has not been set, so the full duration from the record is shown, or no line when
      // that is not above 0.
      left = int64_t(v[0]) * 60;
      shown = left > 0;
    }
    if (shown) {
      b.Gap();
      b.Line(b.Say("LEFT_TIME") + U" : " + b.Dhm(double(left)), kNeutral);
    }
  }
  // Among unique items, these are the numbers whose record bonuses are listed.
  static constexpr uint32_t kWithBonuses[] = {71136, 71143, 71145, 71146,
                                              71147, 71169, 71170, 71173};
  if (std::find(std::begin(kWithBonuses), std::end(kWithBonuses), item.vnum) !=
      std::end(kWithBonuses)) {
    b.Gap();
    AddBonuses(b.tip, *b.info, item);
  }
}

void DragonSoulLines(Builder& b) {
  const uint32_t vnum = b.item.vnum;
  // The step and the strength are digits of the item number: 115321 has hundreds digit 3, so the
  // DRAGON_SOUL_STEP_LEVEL4 text, and tens digit 2, so strength 2. Steps above 4 get no line.
  const uint32_t step = vnum / 100 % 10;
  if (step <= 4) {
    b.Line(b.Say("DRAGON_SOUL_STEP_LEVEL" + std::to_string(step + 1)) + U" " +
               b.Numbers("DRAGON_SOUL_STRENGTH", {double(vnum / 10 % 10)}),
           kNeutral);
  }
  AddAttributes(b.tip, *b.info, b.item);
  b.Gap();
  // Socket 0 is used directly as the seconds left. TimeLimit skips this type, so the line here is
  // its one time display.
  if (b.item.sockets[0] != 0) {
    b.Line(b.Say("LEFT_TIME") + U" : " + b.Dhm(b.item.sockets[0]), kNeutral);
  } else {
    b.Line(b.Say("CANNOT_USE"), kGrey);
  }
}

void SarnuLines(Builder& b) {
  if (b.info->bonuses.empty()) return;
  // The first bonus is the one shown; further ones in the record are ignored.
  const auto& [name, value] = b.info->bonuses[0];
  const std::u32string text = AffectString(*b.c.strings, name, value);
  if (text.empty()) return;
  b.Gap();
  b.Line(text, ColourBySign(value));
}

void UseLines(Builder& b, int32_t level) {
  const r6net::InventoryItem& item = b.item;
  const ItemInfo& info = *b.info;
  const auto& v = info.values;
  AddLevelLimit(b.tip, info, level);
  // In this number range values[0] is a bonus kind and values[1] its amount. A kind beyond the
  // table adds nothing.
  if (item.vnum >= 53998 && item.vnum <= 54500 && v[0] > 0) {
    if (const std::string* name = KindName(v[0])) {
      const std::u32string text = AffectString(*b.c.strings, *name, v[1]);
      if (!text.empty()) {
        b.Gap();
        b.Line(text, ColourBySign(v[1]));
      }
    }
  }
  if (info.subtype == "USE_POTION" || info.subtype == "USE_POTION_NODELAY") {
    b.Gap();
    if (v[0] > 0) b.Line(b.Say("TOOLTIP_POTION_PLUS_HP_POINT", v[0]), kGood);
    if (v[1] > 0) b.Line(b.Say("TOOLTIP_POTION_PLUS_SP_POINT", v[1]), kGood);
    if (v[2] != 0) b.Line(b.Say("TOOLTIP_POTION_CURE"), kNeutral);
    if (v[3] > 0) b.Line(b.Say("TOOLTIP_POTION_PLUS_HP_PERCENT", v[3]), kGood);
    if (v[4] > 0) b.Line(b.Say("TOOLTIP_POTION_PLUS_SP_PERCENT", v[4]), kGood);
  }
  // Everything below is for automatic potions, which are recognised by number and not by subtype.
  if (!IsAutoPotion(item.vnum)) return;
  b.Gap();
  // A non-zero socket 0 means that the potion is switched on.
  if (item.sockets[0] != 0) {
    b.Line(U"(" + b.Say("TOOLTIP_AUTO_POTION_USING") + U")", kAttribute);
    b.Gap();
  }
  const bool bonusesOnly =
      item.vnum == 72731 || item.vnum == 72732 || (item.vnum >= 79051 && item.vnum <= 79062);
  // These potions list their bonuses in place of a remaining amount, so the sockets below are not
  // read for them.
  if (bonusesOnly) {
    AddBonuses(b.tip, info, item);
    return;
  }
  // A real ratio: whole-number division would show 100 until the potion is empty.
  const double used = double(item.sockets[1]) / (item.sockets[2] == 0 ? 1 : item.sockets[2]);
  // Socket 1 is the amount used and socket 2 the capacity: 30 of 200 is 0.15 and shows 85. A
  // capacity of 0 is replaced by 1 to avoid dividing by zero.
  b.Line(b.Numbers("TOOLTIP_AUTO_POTION_REST", {100 - used * 100}), kGood);
}

// Runs at most one section per item. The sash and aura tests must stay ahead of the plain costume
// test, which would otherwise catch both. A type without a branch adds nothing.
void KindLines(Builder& b, int32_t level, uint32_t look) {
  const std::string& type = b.info->type;
  if (type == "ITEM_WEAPON") {
    WeaponLines(b, level, look);
  } else if (type == "ITEM_RING" || type == "ITEM_BELT") {
    RingOrBeltLines(b, level);
  } else if (type == "ITEM_ARMOR") {
    ArmourLines(b, level, look);
  } else if (type == "ITEM_NEW_RINGS") {
    NewRingLines(b, level, look);
  } else if (type == "ITEM_COSTUME" && b.info->subtype == "COSTUME_SASH") {
    SashLines(b, level, look);
  } else if (IsAura(b.info)) {
    AuraLines(b, look);
  } else if (type == "ITEM_COSTUME") {
    CostumeLines(b, level, look);
  } else if (type == "ITEM_UNIQUE") {
    UniqueLines(b);
  } else if (type == "ITEM_DS") {
    DragonSoulLines(b);
  } else if (type == "ITEM_SARNU") {
    SarnuLines(b);
  } else if (type == "ITEM_USE") {
    UseLines(b, level);
  } else if (type == "ITEM_QUEST" && !b.info->bonuses.empty()) {
    b.Gap();
    AddBonuses(b.tip, *b.info, b.item);
  }
}

void TimeLimit(Builder& b) {
  const r6net::InventoryItem& item = b.item;
  const ItemInfo& info = *b.info;
  if (info.type == "ITEM_DS") return;
  // In this mode a levelling pet from the number range shows no time limit here.
  if (info.type == "ITEM_PET" && info.subtype == "PET_LEVELABLE" && item.vnum >= 55701 &&
      item.vnum <= 55799 && b.c.petMode == 2) {
    return;
  }
  const ItemLimit* limit = FindItemLimit(*b.c.limits, item.vnum);
  if (!limit) return;
  const int64_t now = b.c.now, s0 = item.sockets[0], s1 = item.sockets[1];
  // Stays negative for an unknown limit word, which suppresses the time line.
  int64_t left = -1;
  if (limit->word == "REAL_TIME") {
    // Socket 0 is the end time on the server clock; below 1 it is not set, and the full limit is
    // shown. An end time already past gives a negative result and no line.
    left = s0 < 1 ? limit->value : s0 - now;
  } else if (limit->word == "REAL_TIME_FIRST_USE") {
    // Socket 1 tells whether the item has been used. After the first use socket 0 is an end time;
    // before it, socket 0 is a duration, or the limit's value when unset.
    left = s1 != 0 ? s0 - now : s0 < 1 ? limit->value : s0;
  } else if (limit->word == "TIMER_BASED_ON_WEAR") {
    // Here socket 0 is the remaining seconds themselves, so the clock is not involved.
    left = s0;
  }
  b.Gap();
  if (limit->word == "TIMER_BASED_ON_WEAR" && s0 == 0) {
    b.Line(b.Say("CANNOT_USE"), kGrey);
  } else if (left >= 0) {
    b.Line(b.Say("LEFT_TIME") + U" : " + b.Dhm(double(left)), kNeutral);
  }
}

void Replace(std::u32string& text, const std::u32string& marker, char32_t with) {
  // Each marker shrinks to one character, so searching from at + 1 resumes right behind it.
  for (size_t at = text.find(marker); at != std::u32string::npos; at = text.find(marker, at + 1)) {
    text.replace(at, marker.size(), 1, with);
  }
}

void PreviewHint(Builder& b) {
  if (gDesktopPoint <= 0 || !b.c.hasItemLook || !b.c.hasItemLook(b.item.vnum)) return;
  std::u32string text = b.Say("TOOLTIP_RENDER_TARGET");
  const std::u32string click = U"|Eemoji/key_lclick|e";
  // Cuts everything before the click marker. This has to happen before the replacements below,
  // which remove the marker it searches for.
  if (b.c.mallCard == 1) {
    if (const size_t at = text.find(click); at != std::u32string::npos) text.erase(0, at);
  }
  // The picture markers become single characters from Unicode's private use area.
  Replace(text, U"|Eemoji/key_shift|e", 0xE731);
  Replace(text, U"|Eemoji/key_x|e", 0xE732);
  Replace(text, click, 0xE733);
  b.Gap();
  b.Line(text, kGood);
}

}  // namespace

// Appends the tooltip of the item to `lines`. `width` is left alone unless the first description
// is long, so the caller must set it beforehand.
void ItemTooltip(const TooltipContext& context, const r6net::InventoryItem& item, int32_t level,
                 uint64_t affectFlags, TooltipLines& lines, float& width, bool withPrice) {
  Builder b{context, TooltipState{context, lines}, item};
  b.info = FindItemInfo(*context.items, item.vnum);
  if (withPrice) SaleLine(b);
  const std::u32string name = ItemTitle(b);
  const ItemDescriptionTexts description = ItemDescription(*context.descriptions, item.vnum);
  // Measured on the whole text before it is split into lines.
  if (description.first.size() > 25) width = 220;
  const bool attributed =
      std::any_of(item.attrType.begin(), item.attrType.end(), [](uint8_t t) { return t != 0; });
  // One used attribute slot is enough to turn the title gold.
  b.Line(name, attributed ? kGold : kName);
  HairPictures(b);
  DescriptionLines(b, description.first, kNeutral);
  DescriptionLines(b, description.second, kExtra);
  // Without a record the tooltip ends after the title, pictures and descriptions.
  if (!b.info) return;

  if (context.petLines) context.petLines(item, lines);
  // 0 stands for no changed look. It is looked up by the item's cell, so an item shown outside a
  // cell, or of a kind that cannot change its look, keeps 0.
  uint32_t look = 0;
  if (context.cell >= 0 && context.looks && Transmutable(b.info)) {
    if (auto it = context.looks->find(context.cell); it != context.looks->end()) look = it->second;
  }
  // A non-zero override replaces the passed level for the level limit lines.
  KindLines(b, context.levelOverride != 0 ? context.levelOverride : level, look);
  TimeLimit(b);
  // CannotGive also applies the exception for fresh pets, so the flag alone does not bring up this
  // line.
  if (Has(b.info->antiFlags, "ANTI_GIVE") && CannotGive(b.info, item, context.petMode)) {
    b.Gap();
    b.Line(b.Say("EXCHANGE_CANNOT_GIVE"), kBad);
  }
  if (item.bind == 1) {
    b.Gap();
    b.Line(U"Vinculado: no se puede comerciar", kBad);
  } else if (item.bind > 1) {
    b.Gap();
    // A release time already past is shown as 0 instead of a negative duration.
    b.Line(AppText(U"Se desvincula en ") + b.Dhm(double(std::max<int64_t>(item.bind - context.now, 0))),
           kBad);
  }
  PreviewHint(b);
  // The lowest affect bit adds the item number as the last line.
  if (affectFlags & 1) {
    b.Gap();
    b.Line(U"[VNUM: " + Number(item.vnum) + U"]", kStaff);
  }
}

}  // namespace r6m
