#pragma once
// One round button of the skill bar (a skill or a quick-slot item): the
// press dispatch fills a fresh vector of them every frame, the main HUD draws
// them.
#include <cstdint>
#include <string>

namespace r6m {

struct SkillSlot {
  float x = 0, y = 0;  // centre, pixels
  float radius = 0;    // half the button's size, pixels
  uint16_t texture = 0xFFFF;  // icon texture; 0xFFFF none
  float uv[4] = {0, 0, 1, 1};  // icon rectangle in it: left, top, right, bottom
  float cooldown = 0;          // part of the cool time still to run, 0..1
  float readyFlash = -1;       // seconds since the cool time ended; below 0 no flash
  float cooldownSeconds = 0;   // seconds of cool time still to run
  bool hpItem = false;         // an item that restores health
  bool thickRing = false;      // classic look: a thicker outline
  bool active = false;         // a skill that stays on is on
  bool hidden = false;         // not drawn this frame
  std::u32string label;        // the skill's level text, bottom right
  std::string iconSprite;      // kit sprite used instead of the texture
  std::string frameSprite;
  std::string glowSprite;      // under the icon
  float glowScale = 1;         // relative to the radius
  float iconScale = 0;         // above 0: the icon's half size relative to the radius
  std::string overlaySprite;
  std::string pressedSprite;
  std::string countPlateSprite;  // under the count text
  float progress = 0;            // above 0: part of a full circle drawn as an arc
  bool autoOn = false;           // the skill's automatic use is on
  std::u32string countText;      // item count
};

}  // namespace r6m
