#pragma once
// Records of the world state that the entity, point, quest and movement branches fill.
// Positions are world units, times ms of the clock that World::Handle receives.
#include <array>
#include <cstdint>
#include <string>

namespace r6net {

// One entity in view.
struct Entity {
  uint32_t vid = 0;
  uint16_t race = 0;  // monster or NPC number; 0..7 for player classes
  uint8_t type = 0;   // 6 = player
  std::string name;
  int32_t level = 0;
  int32_t conquerorLevel = 0;
  uint8_t language = 0;
  int32_t country = 0;
  uint8_t empire = 0;
  uint32_t guild = 0;
  int16_t alignment = 0;
  uint8_t pkMode = 0;
  uint8_t mobile = 0;                     // 1 when the player plays on a phone
  uint32_t mount = 0;                     // 0 = none
  std::array<uint32_t, 5> parts{};        // armor, weapon, head, hair, sash (16-bit values)
  std::array<uint32_t, 3> shining{};
  uint64_t affectFlags = 0;
  float rotation = 0;                     // degrees
  int32_t movingSpeed = 100;
  int32_t attackSpeed = 100;
  std::array<float, 3> position{};
  std::array<float, 2> moveStart{};
  std::array<float, 2> moveTarget{};
  float speed = 0;                        // learned, units per ms; 0 = unknown
  bool recalibrate = false;               // check the next move's speed against `speed`
  bool coasting = false;                  // the move goes on past its target
  std::array<float, 2> coastDirection{};
  int64_t moveStartMs = 0;
  uint32_t moveDuration = 0;              // ms; 0 = none
  bool moving = false;
  int64_t lastAttackMs = -1;
  int32_t attackArg = 0;
  int32_t attackSkill = -1;
  int32_t mobSkillArg = -1;
  int64_t lastDamagedMs = -1;
  bool dead = false;
  int64_t deadMs = -1;
  int64_t spawnMs = -1;
  int32_t restartDelay1 = 10;             // seconds before the death screen's two choices
  int32_t restartDelay2 = 7;
  bool stateFlagA = false;                // player state bit 0x40
  bool stateFlagB = false;                // player state bit 0x08: attackable
  bool walking = false;
  int32_t hpPercent = -1;                 // -1 = unknown
  uint32_t owner = 0;
  int64_t ownerMs = -1;
};

// Movement, attack and appearance orders for the actors.
struct Order {
  enum Kind : int32_t { kOther = 0, kWalk = 1, kAttack = 2, kCombo = 3, kMobSkill = 4, kSkill = 5, kAppear = 6 };
  uint32_t vid = 0;
  int32_t kind = kOther;
  int32_t arg = 0;
  int32_t skill = -1;
  float x = 0;
  float y = 0;
  float rotation = 0;
  uint32_t duration = 0;
  int64_t time = 0;
};

// An entity moved at once by a position sync.
struct Shove {
  uint32_t vid = 0;
  float fromX = 0, fromY = 0, toX = 0, toY = 0;
};

struct Damage {
  uint32_t vid = 0;
  int32_t damage = 0;
  uint8_t flag = 0;
  int64_t time = 0;
};

struct SpecialEffect {
  uint32_t vid = 0;
  int32_t type = 0;
};

struct ServerFly {
  int32_t type = 0;
  uint32_t startVid = 0;
  uint32_t endVid = 0;
};

struct FishingEvent {
  int32_t subheader = 0;
  uint32_t info = 0;
  int32_t dir = 0;
};

struct DigEvent {
  uint32_t vid = 0;
  uint32_t targetVid = 0;
  int32_t count = 0;
};

// The 16 bytes after the header of a target-info packet, kept as sent.
struct TargetDrop {
  std::array<uint8_t, 16> bytes{};
};

// An NPC position of the current map.
struct AtlasMark {
  int32_t type = 0;
  std::string name;
  int32_t extra = 0;  // the 32-bit value some builds send in place of the name
  int32_t x = 0;
  int32_t y = 0;
};

struct SkillLevel {
  int32_t level = 0;
  int32_t masterType = 0;
};

struct ScriptMessage {
  int32_t skin = 0;
  std::string text;  // in the server's code page
};

struct QuestState {
  std::string title;
  std::string clockName;
  std::string counterName;
  std::string iconFile;
  int32_t clockValue = 0;
  int32_t counterValue = 0;
};

// One message of the card mini-game.
struct CatchKingEvent {
  int32_t sub = 0;
  int32_t value = 0;
  int32_t a = 0, b = 0, c = 0;
  bool flag1 = false, flag2 = false, flag3 = false;
  bool besideFive = false;  // a result's 5 lay beside another 5: no points
};

}  // namespace r6net
