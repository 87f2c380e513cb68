#include "app/world/body_radius.h"

#include "net/world_records.h"

namespace r6app {

float BodyRadius(const BodyTable& table, const r6net::Entity& entity) {
  const uint32_t key = entity.mount != 0 ? entity.mount : entity.race;
  const auto it = table.find(key);
  return it != table.end() ? it->second : 0.0f;
}

}  // namespace r6app
