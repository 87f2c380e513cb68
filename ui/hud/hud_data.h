#pragma once
// The player's numbers as the main HUD draws them this frame: built on the
// stack by the HUD frame, read by the panel's drawing, gone with the frame.
// Also the running-stamina estimate the frame shows between the server's
// stamina points.
#include <array>
#include <cstdint>
#include <string>

namespace r6m {

struct HudData {
  std::u32string name;
  int32_t job = 0;  // race mod 4, keeping the race's sign
  uint32_t guildId = 0;
  std::u32string guildName;
  int32_t level = 0;
  int32_t hp = 0, maxHp = 0;
  int32_t sp = 0, maxSp = 0;
  int32_t hpRecovery = 0, spRecovery = 0;
  int32_t stamina = 0, maxStamina = 0;
  int64_t exp = 0, nextExp = 0;
  bool antiExp = false;
  int64_t gold = 0;
  int64_t gems = -1;  // -1: not shown
  int32_t conquerorLevel = 0;
  int64_t conquerorExp = 0, conquerorNextExp = 0;
  // The desktop taskbar's texts; empty outside desktop mode.
  std::u32string hpText, spText, staminaText, expText;
  std::string face;
  bool dead = false;
  // Seconds left before the death screen's two choices; negative: the wait is over.
  float restartHereWait = 0, restartTownWait = 0;
};

// Stamina drawn down locally while the player runs; the server's stamina
// point is shown again once it moves away from the value it had at the start.
struct StaminaEstimate {
  double startTime = -1;  // seconds; negative: no estimate runs
  int32_t lossPerSecond = 0;
  int32_t startStamina = 0;
  int32_t startServerStamina = -1;
};

// Face picture suffixes by race number.
inline constexpr std::array<const char*, 8> kFaces = {
    "warrior_m", "assassin_w", "vael_m", "shaman_w", "warrior_w", "assassin_m", "vael_w",
    "shaman_m"};

}  // namespace r6m
