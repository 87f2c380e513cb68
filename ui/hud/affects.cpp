// The affect row's list: flag bits, timed affects, potions, recovery items,
// mall bonuses, multi-farm and horse, in one fixed order.
#include "ui/hud/affects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/files/options_view.h"
#include "net/profile.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"

namespace r6m {
namespace {

// Turns one frame's snapshot of the player into the ordered list of affect icons and tooltips that
// the HUD draws. Static tables map flag bits, timed-affect types and mall apply points to text
// keys and pictures. UpdateAffects looks the snapshot up in them, gathers the hits in a map sorted
// by number, and writes them to AffectState behind the multi-farm and horse icons. AffectsCommand
// sets the horse fields that the next rebuild reads. PressAffect and the pointer test take
// positions in the list as last rebuilt.
struct AffectData {
  const char* name;  // game-string key
  const char* icon;  // below "skill/"
  bool withValue;
};

// Keys 0..63 are bits of the entity's flags; 500 and above timed-affect types.
const std::map<int32_t, AffectData>& Affects() {
  // Built once, on the first call. UpdateAffects relies on the ascending key order to stop after
  // the flag bits.
  static const std::map<int32_t, AffectData> table = {
      {3, {"SKILL_TOXICDIE", "common/affect/poison", false}},
      {4, {"SKILL_SLOW", "common/affect/slow", false}},
      {5, {"SKILL_STUN", "common/affect/stun", false}},
      {11, {"SKILL_INC_MOVSPD", "common/affect/increase_move_speed", false}},
      {12, {"SKILL_INC_ATKSPD", "common/affect/increase_attack_speed", false}},
      {13, {"SKILL_FISHMIND", "common/affect/fishmind", false}},
      {14, {"SKILL_JEONGWI", "warrior/jeongwi_03", false}},
      {15, {"SKILL_GEOMGYEONG", "warrior/geomgyeong_03", false}},
      {16, {"SKILL_CHEONGEUN", "warrior/cheongeun_03", false}},
      {17, {"SKILL_GYEONGGONG", "assassin/gyeonggong_03", false}},
      {18, {"SKILL_EUNHYEONG", "assassin/eunhyeong_03", false}},
      {19, {"SKILL_GWIGEOM", "vael/gwigeom_03", false}},
      {20, {"SKILL_GONGPO", "vael/gongpo_03", false}},
      {21, {"SKILL_JUMAGAP", "vael/jumagap_03", false}},
      {22, {"SKILL_HOSIN", "shaman/hosin_03", false}},
      {23, {"SKILL_BOHO", "shaman/boho_03", false}},
      {24, {"SKILL_KWAESOK", "shaman/kwaesok_03", false}},
      {25, {"SKILL_HEUKSIN", "vael/heuksin_03", false}},
      {26, {"SKILL_MUYEONG", "vael/muyeong_03", false}},
      {28, {"SKILL_FIRE", "vael/hwayeom_03", false}},
      {29, {"SKILL_GICHEON", "shaman/gicheon_03", false}},
      {30, {"SKILL_JEUNGRYEOK", "shaman/jeungryeok_03", false}},
      {32, {"SKILL_PABEOP", "vael/pabeop_03", false}},
      {33, {"SKILL_CHEONGEUN", "warrior/cheongeun_03", false}},
      {38, {"SKILL_POWERFUL_STRIKE", "common/affect/powerfulstrike", false}},
      {500, {"TOOLTIP_MALL_EXPBONUS_STATIC", "common/affect/exp_bonus", false}},
      {501, {"TOOLTIP_MALL_ITEMBONUS_STATIC", "common/affect/item_bonus", false}},
      {502, {"TOOLTIP_MALL_SAFEBOX", "common/affect/safebox", false}},
      {503, {"TOOLTIP_MALL_AUTOLOOT", "common/affect/autoloot", false}},
      {504, {"TOOLTIP_MALL_FISH_MIND", "common/affect/fishmind", false}},
      {505, {"TOOLTIP_MALL_MARRIAGE_FAST", "common/affect/marriage_fast", false}},
      {506, {"TOOLTIP_MALL_GOLDBONUS_STATIC", "common/affect/gold_bonus", false}},
      {511, {"TOOLTIP_APPLY_NO_DEATH_PENALTY", "common/affect/gold_premium", false}},
      {512, {"TOOLTIP_APPLY_SKILL_BOOK_BONUS", "common/affect/gold_premium", false}},
      {513, {"TOOLTIP_APPLY_SKILL_BOOK_NO_DELAY", "common/affect/gold_premium", false}},
  };
  return table;
}

// The apply point is kept by name and becomes a number only through the profile, so without a
// profile no row can match.
struct MallRow {
  const char* constant;  // the protocol profile's apply point
  AffectData data;
};
constexpr MallRow kMall[] = {
    {"POINT_MALL_ATTBONUS", {"TOOLTIP_MALL_ATTBONUS_STATIC", "common/affect/att_bonus", false}},
    {"POINT_MALL_DEFBONUS", {"TOOLTIP_MALL_DEFBONUS_STATIC", "common/affect/def_bonus", false}},
    {"POINT_MALL_EXPBONUS", {"TOOLTIP_MALL_EXPBONUS", "common/affect/exp_bonus", true}},
    {"POINT_MALL_ITEMBONUS", {"TOOLTIP_MALL_ITEMBONUS", "common/affect/item_bonus", true}},
    {"POINT_MALL_GOLDBONUS", {"TOOLTIP_MALL_GOLDBONUS", "common/affect/gold_bonus", true}},
    {"POINT_CRITICAL_PCT", {"TOOLTIP_APPLY_CRITICAL_PCT", "common/affect/critical", true}},
    {"POINT_PENETRATE_PCT", {"TOOLTIP_APPLY_PENETRATE_PCT", "common/affect/gold_premium", true}},
    {"POINT_MAX_HP_PCT", {"TOOLTIP_MAX_HP_PCT", "common/affect/gold_premium", true}},
    {"POINT_MAX_SP_PCT", {"TOOLTIP_MAX_SP_PCT", "common/affect/gold_premium", true}},
};

// Indexed by type - 850, so order and count must fit the range 850..863 in UpdateAffects: type 852
// picks CRITICAL and the text key TOOLTIP_AUTO_CRITICAL_RECOVERY.
constexpr const char* kNames[14] = {
    "ATTACK_SPEED",  "MOV_SPEED",     "CRITICAL",     "PENETRATE",   "VIT",
    "STR",           "INT",           "DEX",          "RED_POTION",  "ORANGE_POTION",
    "YELLOW_POTION", "GREEN_POTION",  "BLUE_POTION",  "WHITE_POTION"};

// SpPotion is defined as the automatic potions this rejects, so a number missing here would count
// toward the SP gauge instead.
bool HpPotion(uint32_t vnum) {
  return (vnum >= 72723 && vnum <= 72726) || vnum == 76021 || vnum == 76022 || vnum == 79012;
}
// Every other automatic potion refills SP.
bool SpPotion(uint32_t vnum) { return IsAutoPotion(vnum) && !HpPotion(vnum); }


// More than 2592000 seconds (30 days) reads as endless; exactly 30 days is still written out as a
// time.
std::u32string TimeLeft(GameStrings& strings, const Hud* hud, double seconds) {
  if (seconds > 2592000) return hud ? hud->Say("FOREVER") : U"FOREVER";
  return SecondToDHM(strings, seconds);
}

// The fill of the last matching potion in the bag; 1 without one.
double PotionFill(const AffectInputs& in, bool hp) {
  double fill = 1;
  if (!in.inventory) return fill;
  for (const auto& [position, item] : *in.inventory) {
    if (!(hp ? HpPotion(item.vnum) : SpPotion(item.vnum))) continue;
    // Skips potions whose first socket is 0, and those without a positive total in the third,
    // which is the divisor below.
    if (item.sockets[0] == 0 || item.sockets[2] < 1) continue;
    // Sockets are server int32s: the difference is taken in 64 bits.
    const double used = double(int64_t(item.sockets[2]) - int64_t(item.sockets[1]));
    // With 1000 in the third socket and 250 in the second the fill is 750 / 1000 = 0.75. The clamp
    // covers a second socket that is negative or above the total. A later match overwrites this
    // one, so the highest bag position wins.
    fill = std::clamp(used / double(item.sockets[2]), 0.0, 1.0);
  }
  return fill;
}

}  // namespace

// A horse_state line that ends early leaves the fields it did not reach at their old values,
// because extraction stops at the first failure.
void AffectsCommand(AffectState& state, const std::string& word, std::istream& in) {
  if (word == "horse_state") {
    in >> state.horseLevel;
    in >> state.horseHealth;
    in >> state.horseSubstate;
  } else if (word == "hide_horse_state") {
    // Level 0 alone hides the icon; health and substate keep their last values, which
    // UpdateAffects reads only from level 1 up.
    state.horseLevel = 0;
  }
}

// Steps of 20 percent, except near the top: 85 would round up to 5, but the second test holds it
// at 4 until the fill passes 90. So 95 gives 5, 75 gives ceil(3.75) = 4, and 0 gives 1.
int PotionGaugeLevel(double pct) {
  if (pct > 90) return 5;
  if (pct > 80) return 4;
  if (pct < 5) return 1;
  return std::max(1, int(std::ceil(pct / 20)));
}

// `in.tables` must be set, as it is dereferenced at once; the inventory, timed affects, profile
// and hud may be null.
void UpdateAffects(AffectState& state, r6app::OptionsView& options, const AffectInputs& in) {
  GameStrings& strings = in.tables->gameStrings;
  options.premium_pickup = false;
  options.premium_left.clear();
  static const std::map<std::pair<uint32_t, int32_t>, r6net::World::TimedAffect> kNone;
  const auto& timed = in.timedAffects ? *in.timedAffects : kNone;
  for (const auto& [key, a] : timed) {
    // Type 705 only feeds the options view. It gets no icon, since the second pass over the timed
    // affects finds no table entry for it.
    if (a.type != 705) continue;
    // An end time of 0 means no end: the service is on and this entry adds no time left.
    if (a.untilMs == 0) {
      options.premium_pickup = true;
    } else if (double(a.untilMs / 1000) > in.now) {
      options.premium_pickup = true;
      if (a.untilMs >= 1) {
        options.premium_left = TimeLeft(strings, in.hud, double(a.untilMs / 1000) - in.now);
      }
    }
  }

  // Keyed by flag bit, affect type, or apply point + 1000, so the map's order is the icons' order
  // whatever order the affects came in.
  std::map<int32_t, AffectIcon> found;
  for (const auto& [key, data] : Affects()) {
    // Ends the pass before the timed types, which also keeps the shift below the 64 bits of
    // affectFlags.
    if (key > 63) break;
    if (!((in.affectFlags >> key) & 1)) continue;
    found[key] = {std::string("skill/") + data.icon, GameString(strings, data.name, 0)};
  }
  for (const auto& [key, a] : timed) {
    const int64_t type = a.type;
    if (type == 534 || type == 535) {
      // The gauge shows the potion in the bag, not the affect's own value; with no matching potion
      // it reads 100 percent.
      const double pct = 100 * PotionFill(in, type == 534);
      char picture[48];
      std::snprintf(picture, sizeof picture, "pattern/auto_%sgauge/%02d", type == 534 ? "hp" : "sp",
                    PotionGaugeLevel(pct));
      std::u32string text =
          GameString(strings, type == 534 ? "TOOLTIP_AUTO_POTION_HP" : "TOOLTIP_AUTO_POTION_SP", 0);
      text += U" - " + GameNumbers(strings, "TOOLTIP_AUTO_POTION_REST", {pct});
      found[int32_t(type)] = {picture, std::move(text)};
      continue;
    }
    if (type >= 850 && type <= 863) {
      // The first two types have item numbers of their own; the rest follow by a fixed offset, 852
      // giving 79051 and 863 giving 79062.
      const uint32_t vnum = type == 850 ? 72731 : type == 851 ? 72732 : uint32_t(type + 78199);
      const ItemInfo* info = FindItemInfo(*in.tables, vnum);
      // The "item:" prefix tells DrawAffects to load an item icon; an item absent from the tables
      // gets a general sprite instead.
      std::string picture = info ? "item:" + info->icon : "skill/common/affect/gold_premium";
      found[int32_t(type)] = {
          std::move(picture),
          GameString(strings, std::string("TOOLTIP_AUTO_") + kNames[type - 850] + "_RECOVERY", 0)};
      continue;
    }
    const AffectData* data = nullptr;
    int32_t at = int32_t(type);
    if (type == 510) {
      // All mall bonuses share type 510, so the apply point tells them apart. An unmatched one is
      // skipped.
      for (const MallRow& row : kMall) {
        if (in.profile && in.profile->Const(row.constant, -1) == int32_t(a.applyOn)) {
          data = &row.data;
        }
      }
      if (!data) continue;
      // The offset keeps apply points clear of the flag bits and affect types used as keys in the
      // same map.
      at = int32_t(a.applyOn) + 1000;
    } else if (type >= 500) {
      auto it = Affects().find(at);
      if (it == Affects().end()) continue;
      data = &it->second;
    } else {
      // Types below 500 must not reach the table, where a type such as 11 would be taken for flag
      // bit 11.
      continue;
    }
    if (found.count(at)) continue;  // the lower apply point stays
    std::u32string name;
    if (data->withValue) {
      const std::string key = data->name;
      const bool bonus = key == "TOOLTIP_MALL_ITEMBONUS" || key == "TOOLTIP_MALL_GOLDBONUS";
      const double value = int32_t(a.value);
      // Item and gold bonuses are shown as a multiplier, so 50 becomes 1.5; other values are shown
      // unchanged.
      name = GameNumbers(strings, key, {bonus ? value / 100 + 1 : value});
    } else {
      name = GameString(strings, data->name, 0);
    }
    // These three types show no time even when they carry an end; for the others 0 means there is
    // none to show.
    if (type != 511 && type != 512 && type != 513 && a.untilMs >= 1) {
      const double left = double(a.untilMs / 1000) - in.now;
      name += U" (" + GameString(strings, "LEFT_TIME", 0) + U" : " +
              TimeLeft(strings, in.hud, left) + U")";
    }
    found[at] = {std::string("skill/") + data->icon, std::move(name)};
  }

  state.icons.clear();
  // Must stay first in the row, because PressAffect looks for the multi-farm icon at index 0 only.
  if (state.multiFarmState >= 0) {
    state.icons.push_back({state.multiFarmState != 0 ? "picture:ui/hud/farm_on"
                                                     : "picture:ui/hud/farm_off",
                           GameString(strings, "MULTI_FARM_TITLE", 0)});
  }
  if (state.horseLevel >= 1) {
    // The server's numbers are not bounded: the sum saturates instead of overflowing.
    const int64_t sum = int64_t(state.horseHealth) * 10 + int64_t(state.horseSubstate);
    // Health is the tens digit and substate the units: health 2 with substate 3 gives "23". Health
    // below 1 gives "00" whatever the substate.
    const int32_t number =
        state.horseHealth >= 1
            ? int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()))
            : 0;
    char picture[40];
    std::snprintf(picture, sizeof picture, "pattern/horsestate/%02d", number);
    // Three text grades: levels 1 to 10 give 1, 11 to 20 give 2, and 21 upward stay at 3.
    const int g = std::min((state.horseLevel - 1) / 10, 2) + 1;
    const int h = std::clamp(state.horseHealth, 0, 3);
    std::u32string text = GameString(strings, "HORSE_LEVEL" + std::to_string(g), 0);
    text += U", " + GameString(strings, "HORSE_HEALTH" + std::to_string(h), 0);
    state.icons.push_back({picture, std::move(text)});
  }
  for (auto& [key, icon] : found) state.icons.push_back(std::move(icon));
  // The row may have become shorter since the tap; a position past its end would point at no icon.
  if (state.selected >= int32_t(state.icons.size())) state.selected = -1;
}

int32_t AffectUnderPointer(const std::vector<AffectIcon>& icons, const std::vector<Box>& boxes,
                           float x, float y) {
  int32_t hit = -1;
  // The boxes date from the last drawing and the icons may have been rebuilt since, so the two
  // lengths can differ.
  const size_t n = std::min(icons.size(), boxes.size());
  for (size_t i = 0; i < n; ++i) {
    if (BoxHolds(boxes[i], x, y)) hit = int32_t(i);
  }
  return hit;
}

bool PressAffect(AffectState& state, size_t at, bool desktop) {
  if (at >= state.icons.size()) return false;
  // The picture is checked as well as the state, since the state may have become known after the
  // list was built, with another icon still leading it.
  if (at == 0 && state.multiFarmState >= 0 &&
      state.icons[0].picture.starts_with("picture:ui/hud/farm_")) {
    return true;
  }
  // A second tap on the same icon hides its tooltip. On the desktop the pointer decides, so the
  // selection is left alone.
  if (!desktop) state.selected = state.selected == int32_t(at) ? -1 : int32_t(at);
  return false;
}

}  // namespace r6m
