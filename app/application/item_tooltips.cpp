// The application's item tooltips and item rules: the kit's builder and
// rules over the application's tables, names and states, with the world
// state's item records copied down to the kit's.
#include "app/application/application.h"
#include "net/server_clock.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {

// Fields are copied one by one, so a field added to the kit's record keeps its default until it is
// also copied here. The bag cell is not carried over.
r6m::ItemInstance KitItem(const r6net::InventoryItem& item) {
  r6m::ItemInstance kit;
  kit.vnum = item.vnum;
  kit.count = item.count;
  kit.sockets = item.sockets;
  kit.attrType = item.attrType;
  kit.attrValue = item.attrValue;
  kit.randomType = item.randomType;
  kit.randomValue = item.randomValue;
  kit.name = item.name;
  kit.bind = item.bind;
  return kit;
}

// The item table, read on first use.
const r6m::ItemTable& Items(Application& app) {
  // The lookup is made for its side effect of reading the table, and its result is dropped.
  // Without it a caller that comes first could be handed a table not yet read.
  r6m::FindItemInfo(app.tables, 0);
  return app.tables.itemTable;
}

}  // namespace

// Fills a context with pointers to the tables and closures over this application, then lets the
// kit write the lines and the width. The context lives only for this call, which is why closures
// may hold the item and the application by reference.
void Application::ItemTooltip(const r6net::InventoryItem& item, const r6net::Entity& entity,
                              std::vector<TooltipLine>& lines, float& width, bool withPrice) {
  r6m::TooltipContext context;
  context.strings = &tables.gameStrings;
  // Taken through Items rather than straight from the tables, so that the table has been read
  // before the kit searches it.
  context.items = &Items(*this);
  context.descriptions = &tables.itemDescriptions;
  context.limits = &tables.itemLimits;
  context.skills = &tables.skillBook;
  context.itemName = [this](uint32_t vnum) { return nameTags.ItemName(vnum); };
  context.monsterName = [this](int32_t race) { return nameTags.MobName(uint32_t(race)); };
  context.pictureLoads = [this](const std::string& name) {
    return hud.Icon(name).texture != r6m::kNoPicture;
  };
  context.hasItemLook = [this](uint32_t vnum) { return HasItemLook(vnum); };
  context.petLines = [&](std::vector<TooltipLine>& out) { PetOfficialTooltip(item, out); };
  context.now = r6net::ServerClock();
  context.levelOverride = levelOverride;
  context.petMode = growthPetMode;
  context.mallCard = mallCardTooltip;
  context.looks = &itemLooks;
  // The snapshot carries no item map yet, so no item is found among its
  // items and none shows a transmuted look.
  context.cell = -1;
  // Falls back to 3 sockets when the profile does not define the constant.
  context.socketSlots = profile.Const("ITEM_SOCKET_SLOT_MAX_NUM", 3);
  r6m::ItemTooltip(context, KitItem(item), entity.level, entity.affectFlags, lines, width,
                   withPrice);
}

std::pair<std::u32string, std::u32string> Application::ItemDescription(uint32_t vnum) {
  return r6m::ItemDescription(tables.itemDescriptions, vnum);
}

std::vector<std::u32string> Application::SplitDescription(const std::u32string& text) {
  return r6m::SplitDescription(text);
}

bool Application::IsAura(const ItemInfo* info) { return r6m::IsAura(info); }

// Measured against the server clock, as the tooltip and AuraBoost are, so all three work from the
// same time source.
double Application::AuraDrain(const r6net::InventoryItem& item) {
  return r6m::AuraDrain(Items(*this), KitItem(item), r6net::ServerClock());
}

// Takes no clock, unlike its neighbours: the answer rests on the item table and the item's own
// record.
uint32_t Application::AuraShownVnum(const r6net::InventoryItem& item) {
  return r6m::AuraShownVnum(Items(*this), KitItem(item));
}

std::pair<int32_t, int32_t> Application::AuraBoost(int32_t word) {
  return r6m::AuraBoost(Items(*this), word, r6net::ServerClock());
}

const r6m::ItemLimit* Application::FindItemLimit(uint32_t vnum) {
  return r6m::FindItemLimit(tables.itemLimits, vnum);
}

bool Application::IsAutoPotion(uint32_t vnum) { return r6m::IsAutoPotion(vnum); }

// Passes the same growthPetMode that ItemTooltip puts in its context, so the giving rule and the
// tooltip work from one pet mode. The item is converted first because the kit's rules take its own
// record type.
bool Application::CannotGive(const ItemInfo* info, const r6net::InventoryItem& item) const {
  return r6m::CannotGive(info, KitItem(item), growthPetMode);
}

bool Application::Transmutable(const ItemInfo* info) { return r6m::Transmutable(info); }

bool Application::HasItemLook(unsigned int) { return false; }

void Application::PetOfficialTooltip(const r6net::InventoryItem&, std::vector<TooltipLine>&) {}

}  // namespace r6app
