#include "app/hud/quick_slots.h"

#include <array>

#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace r6app {
namespace {

using Row = std::array<uint32_t, 16>;

// Per race (0-3), group row 0 and 1: the skill of slot numbers 1-16.
constexpr std::array<std::array<Row, 2>, 4> kSlots = {{
    {{{1, 2, 3, 4, 5, 6, 0, 0, 176, 137, 0, 138, 0, 139, 0, 0},
      {16, 17, 18, 19, 20, 21, 0, 0, 176, 137, 0, 138, 0, 139, 0, 0}}},
    {{{31, 32, 33, 34, 35, 36, 0, 0, 177, 137, 0, 138, 0, 139, 0, 140},
      {46, 47, 48, 49, 50, 51, 0, 0, 178, 137, 0, 138, 0, 139, 0, 140}}},
    {{{61, 62, 63, 64, 65, 66, 0, 0, 179, 137, 0, 138, 0, 139, 0, 0},
      {76, 77, 78, 79, 80, 81, 0, 0, 180, 137, 0, 138, 0, 139, 0, 0}}},
    {{{91, 92, 93, 94, 95, 96, 0, 0, 181, 137, 0, 138, 0, 139, 0, 0},
      {106, 107, 108, 109, 110, 111, 0, 0, 182, 137, 0, 138, 0, 139, 0, 0}}},
}};

// Slot numbers 101-113.
constexpr std::array<uint32_t, 13> kSupport = {0,   0,   121, 134, 133, 129, 130,
                                               131, 123, 124, 122, 132, 246};

const Row& SlotsOf(int race, int32_t skillGroup) {
  return kSlots[size_t(((race % 4) + 4) % 4)][skillGroup == 2 ? 1 : 0];
}

int32_t GroupOf(const r6m::WindowContext& c) { return c.snapshot ? c.snapshot->skillGroup : 0; }

}  // namespace

uint32_t QuickSlotVnum(int race, int32_t skillGroup, int32_t s) {
  if (s >= 1 && s <= 16) return SlotsOf(race, skillGroup)[size_t(s - 1)];
  if (s >= 101 && s <= 113) return kSupport[size_t(s - 101)];
  return 0;
}

int32_t QuickSlotPosition(const r6m::WindowContext& c, const r6net::Entity& player,
                          uint32_t skill) {
  const Row& own = SlotsOf(player.race, GroupOf(c));
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] != 0 && own[i] == skill) return int32_t(i) + 1;
  }
  for (size_t i = 0; i < kSupport.size(); ++i) {
    if (kSupport[i] == skill) return int32_t(i) + 101;
  }
  return 0;
}

const r6m::SkillInfo* QuickSlotSkill(const r6m::WindowContext& c, const r6net::Entity& player,
                                     int32_t s) {
  const uint32_t skill = QuickSlotVnum(player.race, GroupOf(c), s);
  if (skill == 0 || !c.snapshot || !c.tables) return nullptr;
  const auto& levels = c.snapshot->skillLevels;
  if (skill >= levels.size() || levels[skill].level < 1) return nullptr;
  return c.tables->skillBook.Find(skill);
}

}  // namespace r6app
