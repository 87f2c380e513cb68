#pragma once
// The biologist: thirteen missions of hand-ins with a server-kept waiting
// time, a stone to find and a bonus to choose. The server's four words fill
// the state (progression_commands.cpp); the view is refilled every frame
// while the window is open, and the ready notice runs whether it is or not.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/progression/battle_pass_ex.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the biologist (its game-menu row posts it).
inline constexpr char kRequestOpenBiologist[] = "OpenBiologist";

struct BioBonus {
  const char* apply = nullptr;  // the bonus's APPLY_ name; null: unused pair
  int32_t value = 0;
};

struct BioMission {
  int32_t level = 0, item = 0, count = 0;
  int32_t cooldown = 0;  // seconds; the window shows the server's end time instead
  int32_t stone = 0;     // 0: none
  std::array<BioBonus, 4> bonuses{};
  bool chooseOne = false;
};

// The fourteen rows; row 0 is empty so the server's mission numbers index it.
const std::vector<BioMission>& BioMissions();

inline constexpr uint32_t kBioAidA = 71035;
inline constexpr uint32_t kBioAidB = 30250;

struct BiologistView {
  bool open = false;
  bool hasMission = false, choosingGift = false, chooseOne = false, levelTooLow = false;
  bool waiting = false, canGive = false, delivering = false;
  bool useAidA = false, useAidB = false, notify = false;
  PassCell missionSlot, aidSlotA, aidSlotB;
  std::u32string title, missionLine, countLine, status, giveLabel, giftLabel;
  std::vector<std::u32string> bonusLines;
};

// Written by every drawing; all zero while the window is closed.
struct BiologistButtons {
  r6m::Box panel, close, give, shop, aidA, aidB, notify;
  std::vector<r6m::Box> gifts;  // only while the bonus can be chosen
};

// What the refill reads beyond the folder: the items' names.
struct BioNames {
  std::function<std::u32string(uint32_t)> itemName;
};

// The biologist's window with the mission the server's words set: state 0
// none, 1 handing in, 2 stone, 3 bonus choice.
struct BiologistWindow {
  BiologistView view;
  BiologistButtons buttons;
  int32_t state = 0, mission = 0, delivered = 0;
  int64_t readyAt = 0;  // server clock seconds
  // No notice is due until a "biodata" with a future end arms it.
  bool notified = true;
  bool useAidA = false, useAidB = false;  // not saved
};

// Pieces of `item` in the bag and every further item window, a stack of 0
// or 1 counting as one; summed wide and held at the int32 maximum.
int32_t BioOwned(const r6m::WindowContext& c, uint32_t item);

// The ready notice, then the view while the window is open; every frame.
void UpdateBiologist(BiologistWindow& w, const r6m::WindowContext& c, const r6net::Entity& player,
                     const BioNames& names);
void DrawBiologist(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const BiologistView& v, BiologistButtons& b);

// Close, give, shop, the aids, notice, the bonus buttons, then the panel.
std::vector<const r6m::Box*> BiologistPressList(const BiologistWindow& w);
void PressBiologist(BiologistWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);

// A new character: the mission state goes, the check boxes stay.
void ResetBiologistForCharacter(BiologistWindow& w);

}  // namespace r6app
