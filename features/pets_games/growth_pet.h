#pragma once
// Growth pets: the second pet system, switched on by the server. A growth
// pet's level, EXP, stage, type, life time, age, bonuses and skill cells are
// read from its item; what changes them are requests to the server, whose
// answers come back as "petg_done".
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6m {
class Hud;
struct HudShaders;
struct ItemInfo;
struct ClientSnapshot;
struct QuestionBox;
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

// The four windows as drawn, rebuilt every frame from the state.
struct PetOfficialView {
  struct Slot {
    std::string icon;      // empty: an empty cell
    int32_t cells = 1;     // the item's height, 1 ... 3
    int32_t count = 0;     // drawn above 1
    bool dimmed = false;
  };
  struct Skill {
    int32_t state = 0;     // 0 free, 1 locked, 2 learned
    std::string icon;      // "skill/" + the skill's icon key
    std::u32string level;
  };
  bool open = false;
  int32_t page = 0;
  bool hasPet = false;
  Slot petSlot;
  std::u32string stage, name, level, age, duration;
  bool expired = false;
  float durationFill = 0;
  std::array<float, 5> expBars{};  // the gauge's four quarters, then item EXP
  std::array<std::u32string, 3> bonuses;
  int32_t subWindow = -1;
  std::array<Skill, 3> skills;
  Slot attrPet, attrItem, attrResult;
  std::vector<std::u32string> typeLines;
  Slot revivePet, revivedPet;
  std::array<Slot, 10> reviveItems;
  std::u32string reviveAge, reviveAgeAfter, reviveCount;
  bool reviveShort = false;
  std::vector<std::u32string> help;
  int32_t helpPage = 0;
  std::u32string message;
  bool messageOk = false;
  int32_t messageWindow = -1;
  bool subOpen = false;
  std::u32string subTitle;
  std::array<Slot, 9> subSlots;
  bool nameOpen = false, nameRename = false;
  Slot nameItem;
  std::u32string nameText, namePrice;
  bool mini = false;
  Slot miniPet;
  float miniDuration = 0;
  std::array<float, 5> miniExpBars{};
  std::array<Skill, 3> miniSkills;
};

// Zeroed by every drawing: a control not drawn cannot be pressed.
struct PetOfficialButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 3> tabs{};
  r6m::Box petSlot, name, determine;
  std::array<r6m::Box, 3> subButtons{};
  r6m::Box expGauge, durationBar;
  std::array<r6m::Box, 3> skills{};
  std::array<r6m::Box, 3> attrSlots{};
  r6m::Box attrModify, attrClose;
  std::array<r6m::Box, 2> reviveSlots{};
  std::array<r6m::Box, 10> reviveItems{};
  r6m::Box revive, reviveCancel, helpPrev, helpNext;
  r6m::Box subPanel, subClose;
  std::array<r6m::Box, 9> subSlots{};
  r6m::Box subAction;
  r6m::Box namePanel, nameClose, nameItem, nameField, nameOk;
  r6m::Box miniPanel, miniPet;
  std::array<r6m::Box, 3> miniSkills{};
};

// The feature's state.
struct PetOfficialState {
  int32_t systemMode = 1;  // 2: growth pets are on
  PetOfficialView view;
  PetOfficialButtons buttons;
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
  r6m::TooltipLines tooltip;   // the hover tooltip of the windows
  float tooltipWidth = 200;
};

inline constexpr double kPetMessageSeconds = 8;

extern const std::array<int64_t, 106> kHuntExp;
extern const std::array<const char32_t*, 4> kStages;
extern const std::array<const char32_t*, 16> kTypes;  // two lines for each type 1 ... 8
struct GrowthSkill {
  const char32_t* name;
  const char* icon;
  int32_t recharge;  // seconds; 0 passive
};
extern const std::array<GrowthSkill, 24> kSkills;  // by skill number; row 0 unused
extern const std::array<const char32_t*, 24> kSkillTexts;  // their descriptions
extern const std::array<const char32_t*, 3> kBonus;
extern const std::array<const char32_t*, 3> kTitles;  // by sub-window
extern const std::array<const char32_t*, 6> kHelp;

// Item numbers the windows know.
inline constexpr uint32_t kPetNameScroll = 55008, kPetResetSkills = 55029,
                          kPetForgetSkill = 55030, kPetEnchant = 55033, kPetRevive = 55100;
inline constexpr int64_t kPetHatchPrice = 100000, kPetTrainPrice = 2000000;
inline bool IsPetEgg(uint32_t vnum) { return vnum >= 55401 && vnum <= 55414; }
// The skill a book teaches, 0 for any other item.
int32_t PetBookSkill(uint32_t vnum);
// Revival materials a dead pet of that age needs: a tenth of its days, at least 1.
int32_t PetReviveNeeds(int32_t ageDays);
// The EXP gauge's four quarters, then the item-EXP bar, each 0 ... 1.
std::array<float, 5> PetExpBars(const PetData& d);

// What the windows read of other folders.
struct PetOfficialInputs {
  int32_t petCell = -1;     // the summoned pet's cell as the server set it
  int64_t serverNow = 0;    // seconds of the server clock
  // The bag cell the pointer carries (−1 none), and the special storage's
  // selected cell and kind while it is open (null: closed).
  int32_t* carried = nullptr;
  int32_t* storageSelected = nullptr;
  int32_t storageKind = 0;
  r6m::QuestionBox* question = nullptr;
  std::function<std::u32string(uint32_t)> itemName;
  // Opens the text input with a title, the current text, a cap in
  // characters; `done` gets the accepted text (code page 1252 decoded).
  std::function<void(const std::u32string& title, const std::u32string& initial,
                     std::function<void(const std::u32string&)> done)>
      askName;
  // Hover: whether the desktop pointer drives the windows and lies over a box.
  bool desktopPointer = false;
  std::function<bool(const r6m::Box&)> pointerOver;
  // An item's whole tooltip with its width.
  std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float& width)> itemTooltip;
};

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

// The item at a position of the frame's snapshot, its table record, whether
// it is a growth pet and its height in cells (1 ... 3, 1 when unknown).
const r6net::InventoryItem* PetItemAt(const r6m::WindowContext& c, int32_t position);
int32_t PetBagCells(const r6m::WindowContext& c);
const r6m::ItemInfo* PetItemInfo(const r6m::WindowContext& c, uint32_t vnum);
bool IsGrowthPetItem(const r6m::WindowContext& c, uint32_t vnum);
int32_t PetItemHeight(const r6m::WindowContext& c, int32_t position);

// The summoned growth pet and its cell; null without one.
const r6net::InventoryItem* PetOfficialSummoned(const r6m::WindowContext& c, int32_t petCell,
                                                int32_t* cell = nullptr);

// The grid of the sub-window: whether an item `height` cells tall fits in
// `cell` (each cell it covers free), and the cell whose item covers `cell`
// (−1 none).
bool FeedFit(const PetOfficialState& s, const r6m::WindowContext& c, int32_t height,
             int32_t cell);
int32_t FeedOwner(const PetOfficialState& s, const r6m::WindowContext& c, int32_t cell);
// The text's UTF-8 bytes as lowercase hexadecimal digits.
std::string ToHex(const std::u32string& text);

// One frame: drops the cells whose items moved, rebuilds the view, draws it
// and the hover tooltip. `now`: seconds of the steady clock.
void RefillPetOfficial(PetOfficialState& s, const r6m::WindowContext& c,
                       const PetOfficialInputs& in, bool inGame, double now);
void DrawPetOfficialWindows(PetOfficialState& s, const r6m::WindowContext& c,
                            const PetOfficialInputs& in, bool inGame, double now);
void DrawPetOfficial(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const PetOfficialView& v, PetOfficialButtons& b);
// The hover tooltip of the drawn windows into `s.tooltip`; the box hovered
// (w 0: none).
r6m::Box PetOfficialHover(PetOfficialState& s, const r6m::WindowContext& c,
                          const PetOfficialInputs& in);

// The boxes that take presses, first wins; none with growth pets off.
std::vector<const r6m::Box*> PetOfficialAreas(const PetOfficialState& s);
void PressPetOfficial(PetOfficialState& s, const r6m::WindowContext& c,
                      const PetOfficialInputs& in, const r6m::Box& box, double now);
// A bag item used: true when the growth pets took it.
bool PetOfficialTake(PetOfficialState& s, const r6m::WindowContext& c,
                     const PetOfficialInputs& in, int32_t position);
void PetOfficialFeed(PetOfficialState& s, const r6m::WindowContext& c,
                     const PetOfficialInputs& in, int32_t window, double now);
// Puts the item at `position` into a cell of window `target` (0 the
// sub-window, 1 change type, 2 revive); false only without an item there.
bool PetOfficialPut(PetOfficialState& s, const r6m::WindowContext& c,
                    const PetOfficialInputs& in, int32_t target, int32_t index, int32_t position,
                    double now);
void PetOfficialOpenRename(PetOfficialState& s, const r6m::WindowContext& c,
                           const PetOfficialInputs& in, double now);

// The growth pet's lines appended to an item's tooltip; none while growth
// pets are off or for any other item. `now`: seconds of the server clock.
void PetOfficialTooltip(const PetOfficialState& s, const r6net::InventoryItem& item,
                        const r6m::ItemInfo* info, int64_t now, r6m::TooltipLines& lines);

// Text helpers of the growth-pet windows.
std::u32string Number(long long n);
std::u32string DaysText(int n);
// n hundredths as a signed percentage with one decimal ("+12.5 %", "-0.1 %").
std::u32string Percent(int n);
// The pairs are views: a tooltip fills many texts a frame without copying keys.
using FillPairs = std::initializer_list<std::pair<std::u32string_view, std::u32string_view>>;
std::u32string Fill(const char32_t* text, FillPairs pairs);
// Digits grouped by threes with '.'; below 0 as 0.
std::u32string Dots(long long n);

inline constexpr char kWindowPetInfo[] = "petinfo";
inline constexpr char kWindowPetFeed[] = "petfeed";
inline constexpr char kWindowPetHatch[] = "pethatch";

}  // namespace r6app
