#pragma once
// The interface's once-per-frame copy of the network client and its world state.
// Event queues are handed over (each event reaches exactly one snapshot), lasting
// state is copied, a few point values are derived; the caller keeps one object and
// passes it every frame, so the copied containers keep their storage.
#include <cstdint>
#include <string>
#include <vector>

#include "net/account_characters.h"
#include "net/world.h"

namespace r6m {

// What the client publishes of its own: the session thread writes it under the
// client's lock and every snapshot copies it whole.
struct ClientPublished {
  std::string status;
  bool inGame = false;
  bool atSelect = false;
  std::vector<r6net::CharacterSlot> slots;
  int32_t empire = 0;
  int32_t createCount = 0;
  int32_t createResult = -1;
  int32_t deleteCount = 0;
  int32_t deleteResult = -1;
  uint32_t deleteValue = 0;
  int32_t marksGeneration = 0;
  std::string music;
  float musicVolume = 1.0f;
  // The name the main-character packet gave, in the server's code page.
  std::string mainName;
};

// The client's own state, the world's lasting state and the events since the
// last snapshot, each as one record; then what the world keeps in another shape
// and the values derived from the points.
struct ClientSnapshot : ClientPublished, r6net::WorldLasting, r6net::WorldEvents {
  using World = r6net::World;

  std::vector<r6net::Entity> entities;  // ascending vid
  std::vector<r6net::GroundItem> groundItems;  // ascending vid
  r6net::ShopState shop;  // its notices are those gathered since the last snapshot
  int32_t ping = -1;

  // Derived from the points by the profile's constants.
  bool hasPoints = false;
  int32_t level = 0, hp = 0, maxHp = 0, sp = 0, maxSp = 0, stamina = 0, maxStamina = 0;
  int32_t hpRecovery = 0, spRecovery = 0;
  int32_t moveSpeed = 100, castSpeed = 100;
  uint64_t exp = 0, nextExp = 0;
  uint64_t gold = 0;
  int64_t gem = -1;
};

}  // namespace r6m
