#include "app/hud/auto_hunt_view.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "ui/tables/game_tables.h"

namespace r6m {
namespace {

constexpr uint32_t kCapes[] = {70038, 70057, 76007, 39006};
constexpr uint32_t kNotPotions[] = {39008, 71001, 39030, 71094, 71004, 71015, 71016, 71017};
constexpr int32_t kAffectItemType = 511;

template <size_t N>
bool In(const uint32_t (&list)[N], uint32_t item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

}  // namespace

bool Hunting(const WindowContext& c) { return c.autoHunt && c.autoHunt->view.hunting; }

int32_t AutoHuntPotionKind(GameTables& tables, uint32_t item) {
  if (In(kCapes, item)) return 3;
  const ItemInfo* info = FindItemInfo(tables, item);
  const bool use = info && info->type == "ITEM_USE";
  if (use && info->subtype == "USE_AFFECT" && info->values[0] == kAffectItemType) return 4;
  if (In(kNotPotions, item) || !use) return 0;
  const std::string& sub = info->subtype;
  if ((sub == "USE_POTION" || sub == "USE_POTION_NODELAY") &&
      (info->values[0] > 0 || info->values[1] > 0)) {
    return 1;
  }
  if (sub == "USE_ABILITY_UP" || sub == "USE_AFFECT" || sub == "USE_POTION_CONTINUE") return 2;
  return 0;
}

void RefreshAutoHunt(const WindowContext&, double) {}

}  // namespace r6m
