/*
 * Picks an interface sound from an item's type and subtype in the item table, and plays it for the
 * item in a given cell.
 */
#include "app/hud/item_sound.h"

#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "ui/tables/game_tables.h"

namespace r6m {

const char* ItemSoundName(GameTables& tables, uint32_t itemNumber, bool use) {
  const ItemInfo* info = FindItemInfo(tables, itemNumber);
  if (!info) return "drop";
  const std::string& type = info->type;
  const std::string& sub = info->subtype;
  if (type == "ITEM_WEAPON") {
    if (sub == "WEAPON_BOW") return "equip_bow";
    if (sub == "WEAPON_ARROW") return "drop";
    return "equip_metal_weapon";
  }
  if (type == "ITEM_ARMOR") {
    if (sub == "ARMOR_NECK" || sub == "ARMOR_EAR") return "equip_ring_amulet";
    if (sub == "ARMOR_BODY") return "equip_metal_armor";
    return "drop";
  }
  // Only use reaches these sounds: a potion that is merely moved falls through to "drop", as do
  // the subtypes not named here.
  if (type == "ITEM_USE" && use) {
    if (sub == "USE_ABILITY_UP") return "eat_potion";
    if (sub == "USE_POTION") return nullptr;
    if (sub == "USE_TALISMAN") return "potal_scroll";
  }
  return "drop";
}

void ItemSound(const WindowContext& c, int32_t position, bool use) {
  const r6net::InventoryItem* item = CellItem(c, position);
  if (!item || !c.tables) return;
  // A null name means silence, so it must not reach UiSound.
  if (const char* name = ItemSoundName(*c.tables, item->vnum, use)) UiSound(c, name);
}

}  // namespace r6m
