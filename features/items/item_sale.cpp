// Selling, splitting and linking one item of the inventory.
#include "features/items/item_sale.h"
#include "features/items/items_state.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/hud/chat_sending.h"
#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "features/items/item_actions.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

// A sale of 65 cells goes out as three commands of 30, 30 and 5 cells.
constexpr size_t kCellsPerSaleLine = 30;
// Compared with the size of what WithItemLinks returns, not with the text shown in the typing
// line.
constexpr size_t kLongestLinkedLine = 440;

// The pointer leads into the snapshot's own map, so it is for immediate use only; the split
// callback keeps the cell number and looks the item up again. An entry with number 0 counts as
// empty.
const r6net::InventoryItem* ItemAt(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  return it == c.snapshot->inventory.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

std::u32string Number(int64_t n) { return r6m::AsciiToUtf32(std::to_string(n)); }

std::u32string NameOf(const InventoryPressInputs& in, uint32_t vnum) {
  return in.names ? in.names->ItemName(vnum) : std::u32string();
}

}  // namespace

// The field's width in bytes sets the limit: 1 gives 255, 2 gives 65535, and 4 or more gives
// INT32_MAX, which also avoids an oversized shift. A width of 0 or less gives 0, so SplitOff
// refuses any amount. Without a network client one byte is assumed.
int32_t MoveCountLimit(const r6m::WindowContext& c) {
  const int32_t width = c.network ? c.network->profile.Size("TPacketCGItemMove.num", 1) : 1;
  if (width >= 4) return INT32_MAX;
  if (width <= 0) return 0;
  return int32_t((int64_t(1) << (8 * width)) - 1);
}

// The bag is five cells wide with 45 cells to a page, so the cell below is 5 further on. For
// height 2, cell 35 can pair with 40, but cell 40 would need 45, which is on the next page, and is
// passed over.
int32_t FreeBagCell(r6m::GameTables& tables, const std::map<int32_t, r6net::InventoryItem>& inventory,
                    int32_t height) {
  // A negative size would become a huge unsigned length for the vector below.
  const int32_t bag = std::max(tables.inventoryLayout.bagCells, 0);
  const int32_t open = tables.inventoryLayout.openBagCells;
  // A negative `openBagCells` means that no cell is locked.
  const int32_t usable = open < 0 ? bag : std::min(bag, open);
  const int32_t h = std::clamp(height, 1, 3);
  // The cells items stand in or reach down to, marked once, then one scan.
  std::vector<bool> taken(size_t(bag), false);
  for (const auto& [cell, item] : inventory) {
    // The inventory map can also hold cells beyond the bag; they take no bag room and would index
    // past `taken`.
    if (cell < 0 || cell >= bag || item.vnum == 0) continue;
    const r6m::ItemInfo* info = r6m::FindItemInfo(tables, item.vnum);
    // An item missing from the table is counted as one cell tall.
    const int32_t size = info ? std::clamp(info->size, 1, 3) : 1;
    for (int32_t k = 0; k < size && cell + 5 * k < bag; ++k) taken[size_t(cell + 5 * k)] = true;
  }
  for (int32_t cell = 0; cell < usable; ++cell) {
    bool room = true;
    for (int32_t k = 0; k < h && room; ++k) {
      const int32_t below = cell + 5 * k;
      // The range test has to come first: `usable` is at most `bag`, so passing it keeps the index
      // inside `taken`.
      room = below < usable && below / 45 == cell / 45 && !taken[size_t(below)];
    }
    if (room) return cell;
  }
  return -1;
}

void SellItem(InventoryWindow& /*w*/, const r6m::WindowContext& c, const InventoryPressInputs& in,
              int32_t cell) {
  const r6net::InventoryItem* item = ItemAt(c, cell);
  if (!item || !c.tables || !in.question || cell >= r6m::BagCellCount(c)) return;
  r6m::GameTables& tables = *c.tables;
  const r6m::ItemInfo* info = r6m::FindItemInfo(tables.itemTable, item->vnum);
  // The refusal is a box without a yes callback, so nothing can be sold from it. An item without a
  // table entry is not held back here.
  if (info && info->antiFlags.find("ANTI_SELL") != std::string::npos) {
    r6m::Ask(*in.question, c, r6m::GameString(c, "SHOP_CANNOT_SELL_ITEM", 0), {}, true, {});
    return;
  }
  const uint64_t price = SellPrice(tables.itemTable, *item);
  // MoneyText takes a signed amount, so the unsigned price is capped before the cast.
  const std::u32string money =
      r6m::MoneyText(tables.gameStrings, int64_t(std::min<uint64_t>(price, INT64_MAX)));
  const std::u32string name = NameOf(in, item->vnum);
  // A count of 0 or 1 is sold as one piece and uses the question text without a number.
  const int32_t n = item->count < 2 ? 1 : int32_t(std::min<uint32_t>(item->count, INT32_MAX));
  const std::u32string question =
      item->count < 2
          ? r6m::GameFormat(tables.gameStrings, "DO_YOU_SELL_ITEM1", {name, money})
          : r6m::GameFormat(tables.gameStrings, "DO_YOU_SELL_ITEM2", {name, Number(n), money});
  r6m::NetworkClient* network = c.network;
  r6m::Ask(*in.question, c, question, [network, cell, n] {
    if (network) network->SellToShop(cell, n);
  }, false, {});
}

// The callback holds `w` and `chests` by reference, so both must live until the question is
// answered. The list of cells is fixed when the question opens, and the total shown covers exactly
// those cells.
void SellMarked(InventoryWindow& w, SafeboxWindow& chests, const r6m::WindowContext& c,
                const InventoryPressInputs& in) {
  InventoryView& v = w.view;
  if (v.marked.empty() || !c.snapshot || !c.tables || !in.question) return;
  std::vector<int32_t> sale;
  uint64_t total = 0;
  for (const auto& [cell, vnum] : v.marked) {
    const r6net::InventoryItem* item = ItemAt(c, cell);
    // A mark remembers the item number as well as the cell, so a cell that now holds something
    // else is left out of both list and total.
    if (!item || item->vnum != vnum) continue;
    sale.push_back(cell);
    total += SellPrice(c.tables->itemTable, *item);
  }
  if (sale.empty()) return;
  // A piece between the figures: each piece is translated before joining.
  const std::u32string question =
      r6m::AppText(U"¿Vender ") + Number(int64_t(sale.size())) +
      r6m::AppText(sale.size() == 1 ? U" objeto por " : U" objetos por ") +
      r6m::MoneyText(c.tables->gameStrings, int64_t(std::min<uint64_t>(total, INT64_MAX))) + U"?";
  // The callback may run after this call, so it takes a copy of the context.
  r6m::WindowContext later = c;
  r6m::Ask(*in.question, c, question, [&w, &chests, later, sale] {
    // The close commands go out ahead of the first sale line, and the open flags are cleared here
    // at once without waiting for an answer.
    if (chests.storage.open) {
      r6m::SendCommand(later, "/safebox_close");
      chests.storage.open = false;
      chests.storage.cell = -1;
    }
    if (chests.mall.open) {
      r6m::SendCommand(later, "/mall_close");
      chests.mall.open = false;
    }
    for (size_t at = 0; at < sale.size(); at += kCellsPerSaleLine) {
      std::string line = "/sell_items";
      for (size_t k = at; k < std::min(sale.size(), at + kCellsPerSaleLine); ++k) {
        line += " " + std::to_string(sale[k]);
      }
      r6m::SendCommand(later, line);
    }
    r6m::UiSound(later, "money");
    w.view.marked.clear();
    w.view.selling = false;
  }, false, {});
}

namespace {

// Moves `m` of the stack at `cell` to a free bag cell, looking the cell up again.
void SplitOff(const r6m::WindowContext& c, int32_t cell, int32_t m) {
  const r6net::InventoryItem* item = ItemAt(c, cell);
  // The stack may have shrunk while the amount dialog was open. An amount equal to the count or
  // above it is refused too, since a split must leave something behind.
  if (!item || !c.tables || m < 1 || int64_t(m) >= int64_t(item->count)) return;
  // Too large an amount is refused with a notice, not cut down to the limit.
  if (m > MoveCountLimit(c)) {
    r6m::PushNotice(c, U"No se pueden mover tantos objetos de una vez.", r6m::kNoticeColour, c.now);
    return;
  }
  const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, item->vnum);
  const int32_t height = info ? std::clamp(info->size, 1, 3) : 1;
  // The split-off part is as tall as the original, so one free cell is not enough for an item of
  // height 2 or 3. ItemAt found an item, which proves the snapshot is present.
  const int32_t target = FreeBagCell(*c.tables, c.snapshot->inventory, height);
  if (target < 0) {
    r6m::PushNotice(c, U"No hay espacio libre en el inventario para separarlo.", r6m::kNoticeColour, c.now);
    return;
  }
  r6m::ItemSound(c, cell, false);
  if (c.network) c.network->MoveItem(cell, target, m);
}

}  // namespace

// A stack of 2 can only split into 1 and 1, so no amount is asked for and no typing handle is
// needed.
void SplitStack(InventoryWindow& /*w*/, const r6m::WindowContext& c, const InventoryPressInputs& in,
                int32_t cell) {
  const r6net::InventoryItem* item = ItemAt(c, cell);
  if (!item || item->count < 2) return;
  if (item->count == 2) return SplitOff(c, cell, 1);
  if (!in.typing) return;
  const int32_t most = int32_t(std::min<uint32_t>(item->count, INT32_MAX)) - 1;
  const std::u32string title =
      r6m::GameString(c, "PICK_ITEM_TITLE", 0) + U" (1-" + Number(most) + U")";
  r6m::WindowContext later = c;
  r6m::OpenInput(*in.typing, c, title, true, [later, cell, most](const std::string& text) {
    // With a stack of 20 the range is 0 to 19: "999" becomes 19, while "0" or text without digits
    // becomes 0, which SplitOff drops silently.
    SplitOff(later, cell, std::clamp(ReadAmount(text), 0, most));
  }, U"", false, 0);
}

// Opens the typing line if needed, then adds the link only if the whole line still fits. The
// visible text and the wire form are kept apart: the line shows the first, and `pendingLinks`
// pairs it with the second.
void LinkInventoryItem(const r6m::WindowContext& c, const InventoryPressInputs& in, int32_t cell) {
  const r6net::InventoryItem* item = ItemAt(c, cell);
  if (!item || !in.typing || !in.makeLink) return;
  const r6m::Typing& h = *in.typing;
  r6m::TypingLine& line = h.typing;
  const bool desktop = h.desktop;
  auto [shown, wire] = in.makeLink(*item, NameOf(in, item->vnum));
  if (!line.open) {
    if (!in.whisperPartner.empty()) {
      line.target = in.whisperPartner;
      r6m::OpenChat(line, h.chatSending, c.platform, desktop);
      // With a whisper partner set, the first call may leave the line closed; a second one is then
      // made.
      if (!line.open) r6m::OpenChat(line, h.chatSending, c.platform, desktop);
    } else {
      r6m::OpenChat(line, h.chatSending, c.platform, desktop);
    }
  }
  std::vector<r6m::ItemLink>& links = h.chatSending.pendingLinks;
  // The link is added before measuring because WithItemLinks is given `chatSending`, which holds
  // the list. If the line proves too long the entry is removed again and the text stays untouched.
  links.push_back({shown, wire});
  if (r6m::WithItemLinks(h.chatSending, line.text + U" " + shown).size() > kLongestLinkedLine) {
    links.pop_back();
  } else {
    // A space is put in only after real text: "hola" gets one before the link, while an empty
    // line, a trailing space or a bare mode mark does not.
    if (!line.text.empty() && line.text.back() != U' ' && line.text != r6m::ModeMark(line.mode)) {
      line.text += U' ';
    }
    line.text += shown + U" ";
    line.cursor = int64_t(line.text.size());
  }
  // Runs whether or not the link fitted.
  r6m::SoftKeyboard(line, c.platform, desktop, true);
}

}  // namespace r6app
