#pragma once
// Growth pets: the second pet system, switched on by the server. A growth
// pet's level, EXP, stage, type, life time, age, bonuses and skill cells are
// read from its item; what changes them are requests to the server, whose
// answers come back as "petg_done".
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "net/world_trade_records.h"
#include "ui/kit/tooltip_line.h"

namespace r6m {
struct ItemInfo;
struct ClientSnapshot;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// One growth pet's values, all read from its item.
struct PetData {
  int32_t level = 0;  // 0 ... 135
  int32_t stage = 0;  // 0 young ... 3 heroic
  int32_t type = 0;   // 1 ... 8; others unknown
  int32_t openSkillSlots = 0;
  bool typeKnown = false;
  bool expired = false;
  bool notStarted = false;  // still in its carrier: the life time is not running
  uint64_t exp = 0, itemExp = 0;
  int64_t expNeeded = 0, itemExpNeeded = 0;
  double secondsLeft = 0, secondsTotal = 0;
  int32_t ageDays = 0;
  std::array<int32_t, 3> bonusValues{};  // hundredths of a percent
  std::array<int32_t, 3> skillTypes{};   // 0 free, 99 locked
  std::array<int32_t, 3> skillLevels{};
};

// The feature's state (the windows' records join it as they are built).
struct PetOfficialState {
  int32_t systemMode = 1;  // 2: growth pets are on
  bool mainOpen = false;
  int32_t page = 0;        // 0 info, 1 change type, 2 revive
  int32_t subWindow = -1;  // −1 none, 0 feed, 1 evolve, 2 item EXP
  std::array<int32_t, 9> subCells = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<uint32_t, 9> subNumbers{};
  std::array<int32_t, 2> attrCells = {-1, -1};  // the pet, the enchant item
  std::array<uint32_t, 2> attrNumbers{};
  int32_t reviveCell = -1;
  int32_t helpPage = 0;
  uint32_t reviveNumber = 0;
  std::array<int32_t, 10> reviveCells = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<uint32_t, 10> reviveNumbers{};
  bool nameOpen = false;
  bool nameRename = false;  // renaming the pet, else hatching an egg
  int32_t nameCell = -1;
  int32_t scrollCell = -1;
  std::u32string nameText;
  std::u32string message;  // the server's last result
  bool messageOk = false;
  int32_t messageWindow = -1;  // 0 main, 1 sub-window, 2 name window
  double messageTime = -100;   // seconds of the steady clock
};

inline constexpr double kPetMessageSeconds = 8;

extern const std::array<int64_t, 106> kHuntExp;
extern const std::array<const char32_t*, 4> kStages;
extern const std::array<const char32_t*, 8> kTypes;  // each type's first line
struct GrowthSkill {
  const char32_t* name;
  const char* icon;
  int32_t recharge;  // seconds; 0 passive
};
extern const std::array<GrowthSkill, 24> kSkills;  // by skill number; row 0 unused
extern const std::array<const char32_t*, 3> kBonus;

// `now`: seconds of the server clock.
PetData ReadPet(const r6net::InventoryItem& item, int64_t now);
// The item at a position (a bag cell, or window << 16 | cell); null for
// none, an item numbered 0 or a cell out of range.
const r6net::InventoryItem* BagItem(const r6m::ClientSnapshot& snapshot, int32_t position,
                                    int32_t bagCells);
// The text of "petg_done"'s hexadecimal argument: its pairs of digits as
// UTF-8 up to the first pair that is not one.
std::u32string PetHexText(const std::string& hex);

// What "petg_done" leaves for the caller: the chat line and sound when the
// text goes to no open window.
struct PetDoneResult {
  bool read = false;       // the line had an action and a result
  bool toChat = false;
  uint32_t colour = 0;     // of the chat line
  std::u32string text;
  const char* sound = "";  // "drop" on success, else "click"
};
// "petsys" and "petg_done" with the rest of their line in `args`; `now`
// seconds of the steady clock. Closes the level-up pet window (`petOpen`)
// when growth pets come on.
PetDoneResult PetOfficialWord(PetOfficialState& s, bool& petOpen, const std::string& word,
                              std::istream& args, double now);
// The same, with its chat line and sound through the context.
void PetOfficialCommand(PetOfficialState& s, bool& petOpen, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args);

// The menu's "pet" while growth pets are on: opens the main window on its
// first page, or closes it with its sub-window.
void OpenPetOfficial(PetOfficialState& s);
// Escape: the innermost window closes; false with growth pets off or none open.
bool ClosePetOfficial(PetOfficialState& s);

// The growth pet's lines appended to an item's tooltip; none while growth
// pets are off or for any other item. `now`: seconds of the server clock.
void PetOfficialTooltip(const PetOfficialState& s, const r6net::InventoryItem& item,
                        const r6m::ItemInfo* info, int64_t now, r6m::TooltipLines& lines);

// Text helpers of the growth-pet windows.
std::u32string Number(long long n);
std::u32string DaysText(int n);
// n hundredths as a signed percentage with one decimal ("+12.5 %", "-0.1 %").
std::u32string Percent(int n);
std::u32string Fill(const char32_t* text,
                    const std::vector<std::pair<std::u32string, std::u32string>>& pairs);
// Digits grouped by threes with '.'; below 0 as 0.
std::u32string Dots(long long n);

}  // namespace r6app
