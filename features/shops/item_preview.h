#pragma once
// The item look preview's model: which items have a look, which races and
// sexes may wear them, and the parts a dressed model wears. The window, its
// presses and the model drawing build on these.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/tables/item_table.h"

namespace r6app {

struct ItemPreviewView {
  bool open = false;
  bool dressed = false;  // worn by a character model; else the item's own model
  std::u32string title;
  int32_t race = 0;  // 0 warrior, 1 assassin, 2 Vael, 3 shaman
  bool female = false;
  std::array<bool, 4> raceAvailable{true, true, true, true};
  bool maleAvailable = true;
  bool femaleAvailable = true;
};

// 2: worn by a character model, 1: its own model (first value column), 0: none.
int32_t LookKind(std::string_view type, std::string_view subtype);
// Whether the comma-separated anti-flag text holds `name` as one piece, each
// piece trimmed of "|" and blanks.
bool HasFlag(std::string_view flags, std::string_view name);
// The race number of a model of race 0..3 and sex.
int32_t RaceOfJob(int32_t race, bool female);
bool HasItemLook(const r6m::ItemInfo* info);
// The availability and the first choice for a character of race number
// `raceNumber` (0..7; others count as 0). False without a look: `v` untouched.
bool OpenItemLook(ItemPreviewView& v, const r6m::ItemInfo* info, const std::u32string& title,
                  int32_t raceNumber);
// A race button: only an available race; then the other sex when the chosen
// one is not available.
void ChooseLookRace(ItemPreviewView& v, int32_t race);
// The parts a dressed model wears for item `vnum`: armor, weapon, hair, sash.
struct LookParts {
  uint32_t armor = 0, weapon = 0, hair = 0, sash = 0;
};
LookParts DressedParts(const r6m::ItemInfo& info, uint32_t vnum);
// The model's turn: 20 degrees a second from the opening, below 360.
float LookAngle(double now, double openedAt);

}  // namespace r6app
