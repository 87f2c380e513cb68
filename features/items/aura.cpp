// What an item dropped on an aura does; the questions keep the cells as
// they were when asked.
#include "features/items/aura.h"

#include <string>

#include "app/hud/hud_state.h"
#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/sash.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

constexpr uint32_t kNotice = 0xFFC8C8;

bool Between(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

bool Absorbable(const r6m::ItemInfo* info) {
  if (!info || info->type != "ITEM_ARMOR") return false;
  for (const char* kind : {"ARMOR_SHIELD", "ARMOR_WRIST", "ARMOR_NECK", "ARMOR_EAR"}) {
    if (info->subtype == kind) return true;
  }
  return false;
}

// The text with its first "%s" replaced; unchanged without one.
std::u32string FillFirst(std::u32string text, const std::u32string& with) {
  const size_t at = text.find(U"%s");
  if (at != std::u32string::npos) text.replace(at, 2, with);
  return text;
}

}  // namespace

bool DropOnAura(const r6m::WindowContext& c, r6m::HudState& hud, int32_t from, int32_t to) {
  const int32_t bag = r6m::BagCellCount(c);
  if (from < 0 || to < 0 || from >= bag || to >= bag || !c.tables) return false;
  const r6net::InventoryItem* dropped = r6m::CellItem(c, from);
  const r6net::InventoryItem* aura = r6m::CellItem(c, to);
  if (!dropped || !aura || dropped->vnum == 0 || aura->vnum == 0) return false;
  if (!r6m::IsAura(r6m::FindItemInfo(c.tables->itemTable, aura->vnum))) return false;
  const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, dropped->vnum);
  const std::string at = std::to_string(to), with = std::to_string(from);
  const auto ask = [&](const std::u32string& text, std::string line) {
    r6m::Ask(hud.question, c, text, [send = c.send, line] {
      if (send) send(line);
    }, false, {});
  };
  const uint32_t vnum = dropped->vnum;
  if (Absorbable(info)) {
    if (aura->sockets[0] == 0) {
      ask(r6m::GameString(c, "AURA_NOTICE_DEL_ABSORDITEM", 0), "/aura absorb " + at + " " + with);
    } else {
      r6m::PushNotice(c, r6m::GameString(c, "AURA_IMPOSSIBLE_ABSORBITEM", 0), kNotice, c.now);
    }
    return true;
  }
  if (Between(vnum, 49990, 49993)) {
    r6m::SendCommand(c, "/aura growth " + at + " " + std::to_string(dropped->count) + " " +
                            std::to_string(vnum));
    return true;
  }
  if (vnum == 49980) {
    ask(r6m::GameString(c, "AURA_CLEAR_QUESTION_WHEN_USE", 0), "/aura erase " + at);
    return true;
  }
  if (Between(vnum, 49981, 49984)) {
    r6m::SendCommand(c, "/aura boost " + at + " " + with);
    return true;
  }
  if (r6m::IsAura(info)) {
    const std::u32string cost =
        FillFirst(r6m::GameString(c, "CHANGE_LOOK_COST", 0), MoneyDigits(c, kAuraStyleCost));
    ask(r6m::GameString(c, "CHANGE_LOOK_CHANGE_AURA_ITEM_QUESTION", 0) + U" (" + cost + U")",
        "/aura style " + at + " " + with);
    return true;
  }
  return false;
}

}  // namespace r6app
