/*
 * Answers how wide a race is for blows, filling the table kept in the frame's othersBlows at the
 * first query, so callers need no separate load.
 */
#include "app/world/defend_radius.h"

#include <algorithm>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {
namespace {

constexpr int64_t kRead = -1;

}  // namespace

void LoadDefends(DefendTable& table, const r6m::WindowContext& c) {
  if (table.count(kRead)) return;
  const std::vector<uint8_t> bytes = ReadAsset(c.platform, "text/defends.txt");
  ReadBodies(std::string(bytes.begin(), bytes.end()), table);
  table[kRead] = 0;
}

float DefendRadius(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& entity) {
  DefendTable& table = w.othersBlows.defends;
  LoadDefends(table, c);
  const auto it = table.find(int64_t(entity.race));
  if (it != table.end()) return it->second;
  // A body radius of 30 gives 50 and one of 80 stays 80; a radius from the table is returned as it
  // is, even below 50.
  return std::max(BodyRadius(w.bodyTable, entity), 50.0f);
}

}  // namespace r6app
