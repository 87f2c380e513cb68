// The stance a rider's clips come from: horses give "HORSE" stances, the
// mounts from 40000 to 40999 keep the rider's own, and on foot nothing changes.
#include <gtest/gtest.h>

#include "app/world/riding_stance.h"
#include "net/world_records.h"

namespace {

TEST(RidingStance, ByMountAndStance) {
  struct Row {
    uint32_t mount;
    const char* stance;
    const char* expected;
  };
  const Row rows[] = {
      {0, "", ""},           {0, "BOW", "BOW"},          {20030, "", "HORSE"},
      {20030, "BOW", "HORSE_BOW"}, {39999, "ONEHAND", "HORSE_ONEHAND"}, {40000, "BOW", "BOW"},
      {40999, "", ""},       {41000, "", "HORSE"},
  };
  for (const Row& row : rows) {
    r6net::Entity e;
    e.mount = row.mount;
    EXPECT_EQ(r6app::RidingStance(e, row.stance), row.expected) << row.mount << " " << row.stance;
  }
}

}  // namespace
