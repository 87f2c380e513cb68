/*
 * Fills a world snapshot by hand and runs the target board's update and presses on it, with no
 * server or drawing involved. SetUp has to run first, because it puts in the player that Self
 * looks up and Update passes on. Tests then change the snapshot, call Update to refresh the view,
 * and press boxes.
 */
#include "tests/ui/hud/target_board_rig.h"

#include <algorithm>

namespace r6test {

void TargetBoardRig::SetUp() {
  WindowRig::SetUp();
  Create(720);
  snapshot.mainVid = 1;
  Put(1, 6, "Yo", 1, 100, 0, 0);
}

r6net::Entity& TargetBoardRig::Put(uint32_t vid, uint8_t type, const std::string& name,
                                   uint8_t empire, int32_t hpPercent, float x, float y) {
  r6net::Entity e;
  e.vid = vid;
  e.type = type;
  e.name = name;
  e.empire = empire;
  e.hpPercent = hpPercent;
  e.position = {x, y, 0};
  auto& list = snapshot.entities;
  // Inserting in vid order keeps the list sorted, which this search itself needs. The returned
  // reference holds only until the list changes again.
  auto at = std::lower_bound(list.begin(), list.end(), vid,
                             [](const r6net::Entity& a, uint32_t v) { return a.vid < v; });
  return *list.insert(at, e);
}

r6net::Entity& TargetBoardRig::Self() {
  for (r6net::Entity& e : snapshot.entities) {
    if (e.vid == 1) return e;
  }
  return snapshot.entities.front();
}

void TargetBoardRig::Member(uint32_t vid, uint32_t pid, bool leader) {
  r6net::World::PartyMember m;
  m.vid = vid;
  m.pid = pid;
  m.state = leader ? 1 : 0;
  snapshot.party.push_back(m);
}

void TargetBoardRig::DropRecord(uint32_t vid, uint32_t race, uint32_t vnum, uint32_t count) {
  r6net::TargetDrop drop;
  const uint32_t words[4] = {vid, race, vnum, count};
  // Each word is written lowest byte first: item 500 becomes F4 01 00 00 in bytes 8 to 11.
  for (size_t i = 0; i < 16; ++i) drop.bytes[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
  snapshot.targetDrops.push_back(drop);
}

void TargetBoardRig::Update() {
  const r6net::Entity self = Self();
  r6m::UpdateTargetBoard(board, w, Wired(), nullptr, mobs, profile, self, now);
}

void TargetBoardRig::Press(const r6m::Box& box) { r6m::PressTarget(board, w, Wired(), box, now); }

}  // namespace r6test
