#pragma once
// The eight action buttons around the touch layout's attack button (the
// desktop's pick-up key presses button 2 too), whether the player's horse is
// out, and sending a prepared skill use.
#include <cstdint>
#include <span>
#include <string>

#include "net/client/network_client.h"

namespace r6net {
struct Entity;
}
namespace r6m {
struct AutoHunt;
struct WindowContext;
}

namespace r6app {

struct WorldFrame;

// State of windows above this folder that the buttons read and write; the
// application hands it in.
struct MobileWindows {
  bool& inventoryOpen;
  int32_t& selectedCell;  // the inventory's selected cell, -1 none
  // The character window: its open flag and the skill numbers of its rows
  // and of its support cells.
  bool characterOpen;
  std::span<const uint32_t> skills;
  std::span<const uint32_t> supportSkills;
  // Its picked skill: 0-99 an index into the skills, 100 + k support skill
  // k, -1 none.
  int32_t& pickedSkill;
  r6m::AutoHunt& autoHunt;  // its `hunting` is the hunt switch
};

// Codes 0, 1 and 6 use quick slots 0, 1 and 2; 2 picks up; 3 rides; 4 (and
// any code from 8 on) opens or closes the bag; 5 switches automatic
// hunting; 7 sends the horse back.
void PressMobileButton(WorldFrame& w, const MobileWindows& windows, const r6m::WindowContext& c,
                       unsigned long code, const r6net::Entity& player, double now);
// The button whose code a request names in decimal, at the context's time;
// without a player, or for an argument that is not plain digits, nothing
// happens.
void PressMobileButtonCode(WorldFrame& w, const MobileWindows& windows,
                           const r6m::WindowContext& c, const r6net::Entity& player,
                           const std::string& code);
// A living NPC named after the player (the name begins with the player's)
// stands within 5000 of the player, who does not ride.
bool OwnHorseOut(const WorldFrame& w, const r6m::NetworkClient::Snapshot& snapshot,
                 const r6net::Entity& player);
// Sends the prepared skill use once.
void CommitSkillUse(WorldFrame& w, const r6m::WindowContext& c);

}  // namespace r6app
