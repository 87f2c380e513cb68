#pragma once
// A target board beside a world frame over the window rig: the player (vid
// 1, "Yo", empire 1) at the origin and helpers that put entities, party
// members and drop records into the frame's snapshot.
#include <string>

#include "app/world/world_frame.h"
#include "tests/app/hud/window_rig.h"
#include "ui/hud/target_board.h"

namespace r6test {

class TargetBoardRig : public WindowRig {
 protected:
  void SetUp() override;

 public:
  r6net::Entity& Put(uint32_t vid, uint8_t type, const std::string& name, uint8_t empire = 1,
                     int32_t hpPercent = 100, float x = 1000, float y = 0);
  r6net::Entity& Self();
  void Member(uint32_t vid, uint32_t pid, bool leader);
  void DropRecord(uint32_t vid, uint32_t race, uint32_t vnum, uint32_t count);
  void Update();
  void Press(const r6m::Box& box);
  virtual r6m::WindowContext Wired() { return Context(); }

  r6app::WorldFrame w;
  r6m::TargetBoard board;
  r6m::MobInfoTable mobs;
  const r6net::Profile* profile = nullptr;
};

}  // namespace r6test
