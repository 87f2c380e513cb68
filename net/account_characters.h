#pragma once
// The account's characters as the login lists them, and the character that entered the game.
#include <cstdint>
#include <string>

namespace r6net {

struct CharacterSlot {
  int32_t index = 0;  // place in the account's list
  uint32_t id = 0;    // 0 = no character (never listed)
  std::string name;
  int32_t job = 0;
  int32_t level = 0;
  uint32_t playMinutes = 0;
  int32_t ht = 0;
  int32_t iq = 0;
  int32_t st = 0;
  int32_t dx = 0;
  uint16_t mainPart = 0;
  uint16_t hairPart = 0;
  std::string guildName;
  bool changeName = false;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t addr = 0;  // IPv4 of the core that holds the character, first octet lowest
  uint16_t port = 0;
};

struct MainCharacter {
  uint32_t vid = 0;
  uint16_t race = 0;
  std::string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  std::string music;
  float musicVolume = 1.0f;
  int32_t skillGroup = 0;
};

}  // namespace r6net
