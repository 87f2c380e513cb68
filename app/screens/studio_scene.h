#pragma once
// The scene that studio mode stages, read from R6M_STUDIO.
#include <cstdint>
#include <string>

namespace r6m {

struct StudioScene {
  int32_t race = 0;
  uint32_t armor = 0;   // equipment part 0
  uint32_t weapon = 0;  // equipment part 1
  uint32_t hair = 0;    // equipment part 3
  std::string clip = "WAIT";
  float holdAt = 0;  // clip seconds at which the pose holds
  float yaw = 0;     // degrees
  float targetHeight = 140;
  float distance = 220;
  float fieldOfView = 30;  // degrees, vertical
  double startTime = -1;   // negative: not started
  bool assetsLoaded = false;
};

// Reads the white-space separated fields in order over the defaults; reading
// stops at the first missing field, and a field that is not a number of its
// kind reads as 0 and ends the reading.
StudioScene ParseStudioScene(const std::string& text);

// R6M_STUDIO_COMBO: its decimal value for the shop-search sample; 0 when it
// is unset or not a number.
int32_t StudioCombo(const char* text);

}  // namespace r6m
