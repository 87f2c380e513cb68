#pragma once
// The level-up pet window: the summoned pet item's level, experience, age,
// lifetime, three bonuses and fifteen skill cells, all read from the item's
// sockets and attributes each frame; evolving, buying a skill cell and
// using a skill-deletion book are requests to the server.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/items/inventory.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the pet window (its game-menu row posts it).
inline constexpr char kRequestOpenPet[] = "OpenPet";

struct PetView {
  struct Bonus {
    std::u32string name, value;
  };
  struct Skill {
    int32_t skill = 0, level = 0;
  };
  bool open = false;
  bool hasPet = false;
  InventoryView::Slot petSlot;
  std::u32string name, kind, level, exp, age, duration;
  float expFill = 0, durationFill = 0;
  std::vector<Bonus> bonuses;
  std::array<Skill, 15> skills{};
  bool canEvolve = false;
  std::vector<InventoryView::Slot> evolveItems;
  std::u32string evolveText, skillText;
  std::u32string message;  // no pet: the hint, its lines split at '\n'
  std::u32string title, levelLabel, expLabel, ageLabel, durationLabel, evolveLabel, bonusesLabel,
      skillsLabel;
};

// Zeroed by every drawing: a control not drawn cannot be pressed.
struct PetButtons {
  r6m::Box panel, close, evolve;
  std::array<r6m::Box, 15> skills{};
};

// The pet's level at which each stage may evolve, and what it takes.
inline constexpr std::array<int32_t, 3> kEvolveAt = {40, 75, 100};
extern const std::array<std::array<std::pair<uint32_t, int32_t>, 7>, 3> kEvolveNeeds;
// The experience that fills the bar of each level 0 ... 120 (not rising
// everywhere: level 111 needs less than 110).
extern const std::array<int64_t, 121> kPetExp;
struct PetBonusRow {
  const char* bonus;
  int32_t full;  // its value at level 20
};
extern const std::array<PetBonusRow, 3> kPetBonuses;
extern const std::array<PetBonusRow, 30> kPetSkills;  // by skill number; row 0 unused
extern const std::array<const char*, 4> kAges;        // game-string keys by stage

// What the window reads of other folders.
struct PetInputs {
  std::function<std::u32string(uint32_t)> itemName;  // the item table's name
  std::function<std::u32string(uint32_t)> mobName;
  int64_t serverNow = 0;           // seconds of the server clock
  int32_t* carried = nullptr;      // the bag cell the desktop pointer carries, −1 none
  r6m::QuestionBox* question = nullptr;
};

// The summoned level-up pet: the item in `petCell` when it is a pet item,
// else the one worn in the pet cell; null without one. `cell` gets its cell.
const r6net::InventoryItem* PetItem(const r6m::WindowContext& c, int32_t petCell,
                                    int32_t* cell = nullptr);
// The parts of the context a question's answer, given later, still needs.
r6m::WindowContext PetAnswerContext(const r6m::WindowContext& c);
// A bonus's shown value at level `level` of 20: full from 20 on.
int32_t PetBonusValue(int32_t full, int32_t level);
// The experience fraction of level `level` for `exp` gathered, 0 ... 1.
float PetExpFraction(int32_t level, uint32_t exp);
// "+12%"-like bonus text split into its name (trailing blanks and colons
// dropped) and the value part from the first '+' (else '%') on.
std::pair<std::u32string, std::u32string> SplitAffect(const std::u32string& text);

// Opens the window with no skill cell selected.
void OpenPet(PetView& v, int32_t& selectedSkill);
// Refills the view while it is open.
void UpdatePet(PetView& v, const r6m::WindowContext& c, const PetInputs& in, int32_t petCell,
               int32_t selectedSkill);
void PressPet(PetView& v, const PetButtons& b, const r6m::WindowContext& c, const PetInputs& in,
              int32_t petCell, int32_t& selectedSkill, const r6m::Box& box);
// close, evolve, the 15 skill cells, panel: the boxes drawn.
std::vector<const r6m::Box*> PetPressList(const PetButtons& b);

void DrawPet(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
             float height, const PetView& v, PetButtons& b);

}  // namespace r6app
