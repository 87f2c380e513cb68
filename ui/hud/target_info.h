#pragma once
// The target board's details of a monster: the information lines built from
// the monster details table and the player's own points, and the drops the
// server sent for the target, one cell for the refine levels of one weapon or
// armour, one for the stones of one thousand, one for an item in one count.
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/hud/target_board.h"
#include "ui/tables/game_strings.h"

namespace r6net {
struct Profile;
}

namespace r6m {

class NameTags;

// Experience percentage by level difference + 15, clamped to 0..30.
inline constexpr int32_t kExpDelta[31] = {1,   5,   10,  20,  30,  50,  70,  80,  85,  90, 92,
                                          94,  96,  98,  100, 100, 105, 110, 115, 120, 125, 130,
                                          135, 140, 145, 150, 155, 160, 165, 170, 180};

// A race or element word of the details' race flags and its game-string key.
struct RaceWord {
  const char* word;
  const char* key;
};
inline constexpr RaceWord kRaces[6] = {{"ANIMAL", "TARGET_INFO_RACE_ANIMAL"},
                                       {"UNDEAD", "TARGET_INFO_RACE_UNDEAD"},
                                       {"DEVIL", "TARGET_INFO_RACE_DEVIL"},
                                       {"HUMAN", "TARGET_INFO_RACE_HUMAN"},
                                       {"ORC", "TARGET_INFO_RACE_ORC"},
                                       {"ZEDRAN", "TARGET_INFO_RACE_ZEDRAN"}};
inline constexpr RaceWord kElements[6] = {{"ATT_ELEC", "TARGET_INFO_RACE_ELEC"},
                                          {"ATT_FIRE", "TARGET_INFO_RACE_FIRE"},
                                          {"ATT_ICE", "TARGET_INFO_RACE_ICE"},
                                          {"ATT_WIND", "TARGET_INFO_RACE_WIND"},
                                          {"ATT_EARTH", "TARGET_INFO_RACE_EARTH"},
                                          {"ATT_DARK", "TARGET_INFO_RACE_DARK"}};

// `value` in decimal with "." before every group of three digits from the
// right, "-" in front when negative (the smallest value too).
std::u32string DottedNumber(int64_t value);
// The player's point the profile names, from the snapshot's point values; 0
// when the profile or the snapshot has none.
int64_t PlayerPoint(const r6net::Profile* profile, const WindowContext& c, const char* name);
// The texts of every word of `table` in the comma-separated `flags` (whole
// words only), then the stone text, joined by ", "; the no-race text for none.
std::u32string RaceText(GameStrings& strings, const std::string& flags, const RaceWord (&table)[6],
                        bool stone);

// Replaces v.infoLines (from the details table; none without a row) and
// v.drops (from c.snapshot's target drops of `target`, its vid and race);
// `names` and `profile` may be null. The stone cell's picture follows c.now.
void FillTargetInfo(TargetBoardView& v, const r6net::Entity& target, const WindowContext& c,
                    const NameTags* names, const r6net::Profile* profile);

}  // namespace r6m
