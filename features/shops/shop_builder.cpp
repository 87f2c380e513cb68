// The own offline shop's builder and the open shop's design panel.
#include "features/shops/shop_builder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "net/world.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

// Edits an offline shop before it is built, and the design of one already open. A press is matched
// to its button by address and changes the window's ShopBuilderState; UpdateShopBuilder then
// copies that state into the view and drops drafts whose bag item no longer matches. Titles and
// prices arrive later through input callbacks, which keep raw pointers into that state, so the
// ShopWindow must stay in place while an input or question is pending. PressOpen turns the listing
// into one build request, sent when its question is confirmed, while PressOwnerDesign sends design
// changes itself.
std::u32string BuilderItemName(const ShopInputs& in, uint32_t vnum) {
  return in.itemName ? in.itemName(vnum) : std::u32string();
}

// The title, style and model stay in the builder state, so the next opening starts with them; the
// listing does not survive.
void CloseBuilder(ShopWindow& w) {
  w.builder.open = false;
  w.builder.listing.clear();
  ShopView& v = w.view;
  v.open = false;
  v.builder = false;
  v.owner = false;
}

// Bit n of the flags stands for cell 40 + n, so cell 47 reads bit 7, while cells 0 to 39 need no
// flag. The shift is defined for cells up to 103.
bool Unlocked(uint64_t flags, int32_t cell) {
  return cell < 40 || ((flags >> (cell - 40)) & 1) != 0;
}

// The result points into the snapshot's inventory, so it must not be kept beyond this use;
// PressCell copies what it needs into a draft. An entry with vnum 0 counts as an empty cell.
const r6net::InventoryItem* BagItem(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  return it == c.snapshot->inventory.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

// The title sign's text input; `keep` bytes of the typed title land in `title`.
void AskTitle(const r6m::Typing& typing, const r6m::WindowContext& c, std::u32string* title,
              size_t keep) {
  r6m::OpenInput(typing, c, U"Título de la tienda", true,
                 [title, keep](const std::string& typed) { *title = ShopTitle(typed, keep); },
                 U"", false, 0);
}

void PressCell(ShopWindow& w, InventoryView& bag, r6m::QuestionBox& question,
               const r6m::Typing& typing, const r6m::WindowContext& c, const ShopInputs& in,
               int32_t a) {
  if (!Unlocked(w.builder.unlockedCells, a)) return;
  ShopView& v = w.view;
  auto& placed = w.builder.listing;
  // The listing stores an item under one cell although its picture can cover three, so the lookup
  // uses the cell ShopItemCell returns instead of the pressed one.
  if (const int32_t top = ShopItemCell(v, a); top >= 0 && placed.count(top)) {
    placed.erase(top);
    v.selectedCell = -1;
    return;
  }
  const int32_t l = bag.selected;
  const r6net::InventoryItem* item =
      l >= 0 && l < r6m::BagCellCount(c) ? BagItem(c, l) : nullptr;
  if (!item) {
    r6m::Ask(question, c,
             U"Elige primero un item de tu inventario y luego toca una casilla libre.", nullptr,
             true, nullptr);
    return;
  }
  // A bag cell can back one draft at a time. The silent return leaves the bag selection as it was.
  for (const auto& [cell, draft] : placed) {
    if (draft.cell == l) return;
  }
  // The selection goes before the price is typed, so after a price of 0 the item has to be picked
  // again.
  bag.selected = -1;
  // The draft copies the item now because the callback has no access to the snapshot. A count of 0
  // is listed as 1, and the price stays 0 until one is typed.
  const ShopListingDraft draft{l, item->vnum, int32_t(std::max<uint32_t>(item->count, 1)), 0};
  ShopBuilderState* at = &w.builder;
  r6m::OpenInput(typing, c,
                 r6m::AppText(U"Precio de ") + BuilderItemName(in, item->vnum) + U" (Quol)", true,
                 [at, a, draft](const std::string& typed) {
                   const int64_t price = ShopPrice(typed);
                   // A price without digits, or one of zero, lists nothing.
                   if (price == 0) return;
                   ShopListingDraft listed = draft;
                   listed.price = price;
                   at->listing[a] = listed;
                 },
                 U"", false, 0);
}

void PressOpen(ShopWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
               const ShopInputs& in) {
  if (w.builder.listing.empty()) {
    return r6m::Ask(question, c, U"Pon al menos un item en la tienda.", nullptr, true, nullptr);
  }
  if (w.builder.title.empty()) {
    return r6m::Ask(question, c, U"Ponle un título a la tienda.", nullptr, true, nullptr);
  }
  std::vector<r6net::Session::ShopListing> listings;
  // The map's key is the shop cell and draft.cell the bag cell. A draft from bag cell 7 placed in
  // shop cell 42 becomes {7, vnum, count, price, 42}.
  for (const auto& [cell, draft] : w.builder.listing) {
    listings.push_back({draft.cell, draft.vnum, draft.count, draft.price, cell});
  }
  const ShopBuilderState& b = w.builder;
  std::u32string note;
  // The missing decoration only adds a warning to the question; the chosen style and model still
  // go into the request.
  if ((b.builderStyle != 0 || b.builderModel != 0) && !ShopDecorationActive(c)) {
    note = r6m::AppText(U" Sin ") + DecorationName(in) +
           r6m::AppText(U" activo saldrá con el diseño clásico.");
  }
  const std::u32string fee =
      c.tables ? r6m::MoneyText(c.tables->gameStrings, kShopFee) : std::u32string(U"2.000.000");
  ShopWindow* at = &w;
  r6m::NetworkClient* network = c.network;
  // Title, number, style and listings are copied before asking, so the request matches what was on
  // screen when the question was raised.
  const std::string title = r6m::EncodeCp1252(b.title);
  // Models count from 0 here and from the base in the request: model 4 is sent as 30004.
  const uint32_t number = kShopModelBase + uint32_t(b.builderModel);
  const int32_t style = b.builderStyle;
  // The question joins more pieces than one lookup of the whole could
  // replace: each is translated before joining.
  r6m::Ask(question, c,
           r6m::AppText(U"¿Abrir la tienda aquí? Cuesta ") + fee +
               r6m::AppText(U" y dura 7 días.") + note,
           [at, network, title, listings, number, style] {
             // Confirming closes the builder even without a network client, in which case no
             // request goes out.
             if (network) network->BuildOfflineShop(title, listings, number, style);
             CloseBuilder(*at);
           },
           false, nullptr);
}

}  // namespace

std::u32string DecorationName(const ShopInputs& in) {
  std::u32string name = BuilderItemName(in, kDecorationItem);
  return name.empty() ? U"Paquete Decorativo" : name;
}

bool ShopDecorationActive(const r6m::WindowContext& c) {
  if (!c.snapshot) return false;
  const auto& affects = c.snapshot->timedAffects;
  // The keys are ordered by affect first, so searching with the smallest second value lands on the
  // first entry of this affect, whatever its second value is. The check afterwards rejects a hit
  // on a later affect.
  const auto it = affects.lower_bound({kDecorationAffect, std::numeric_limits<int32_t>::min()});
  return it != affects.end() && it->first.first == kDecorationAffect;
}

std::vector<std::u32string> DesignLines(const ShopInputs& in, bool active, int32_t style,
                                        int32_t model) {
  // The classic design, style 0 with model 0, needs no decoration and so shows no hint.
  if (style == 0 && model == 0) return {};
  if (active) return {U"Decoración activa"};
  return {U"Diseños: requiere", DecorationName(in)};
}

// Characters other than digits are skipped, so "1.500.000" gives 1500000 and "-5" gives 5.
int64_t ShopPrice(const std::string& typed) {
  constexpr uint64_t kMost = uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (char ch : typed) {
    if (ch < '0' || ch > '9') continue;
    const uint64_t digit = uint64_t(ch - '0');
    // Testing before multiplying keeps the product from overflowing. At 922337203685477580 a digit
    // 7 still fits and gives the exact maximum, while an 8 saturates; once saturated, further
    // digits keep the maximum.
    value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
  }
  return int64_t(value);
}

// The cut comes before decoding because the limit counts encoded bytes. The code page uses one
// byte per character, so no character is split.
std::u32string ShopTitle(const std::string& typed, size_t bytes) {
  return r6m::DecodeCp1252(typed.substr(0, bytes));
}

void UpdateShopBuilder(ShopWindow& w, const InventoryView& bag, const r6m::WindowContext& c,
                       const ShopInputs& in) {
  ShopView& v = w.view;
  const ShopBuilderState& b = w.builder;
  // On the first frame after opening, leftovers of an earlier shop view are reset; later frames
  // keep the selection.
  if (!v.open) {
    v.open = true;
    v.selectedCell = -1;
    v.buyMode = v.sellMode = false;
  }
  v.inventoryClosed = !bag.open;
  v.offlineLook = true;
  v.builder = true;
  v.owner = false;
  v.title = b.title;
  v.ownerName = in.player ? r6m::DecodeCp1252(in.player->name) : std::u32string();
  v.unlockedCells = b.unlockedCells;
  // Empty texts make the drawing code leave out the visits and earnings rows.
  v.visitsText.clear();
  v.earningsText.clear();
  v.style = b.builderStyle;
  v.model = b.builderModel;
  v.modelCount = kShopModels;
  v.decorationActive = ShopDecorationActive(c);
  v.designLines = DesignLines(in, v.decorationActive, b.builderStyle, b.builderModel);
  v.designChanged = false;
  // A placed item moved, sold or changed since leaves the shop.
  auto& placed = w.builder.listing;
  for (auto it = placed.begin(); it != placed.end();) {
    const r6net::InventoryItem* item = BagItem(c, it->second.cell);
    // With no snapshot BagItem finds nothing, so the whole listing is dropped. Taking the iterator
    // from erase keeps the loop valid after a removal.
    it = item && item->vnum == it->second.vnum ? std::next(it) : placed.erase(it);
  }
  v.tooltip.clear();
  w.tipCell = -1;
  for (int32_t k = 0; k < kShopCells; ++k) {
    const auto it = placed.find(k);
    const r6m::ItemInfo* info =
        it != placed.end() && c.tables ? r6m::FindItemInfo(*c.tables, it->second.vnum) : nullptr;
    // A cell marked unknown keeps its old slot data, which the drawing code skips, so known must
    // be written for every cell before the continue.
    v.known[size_t(k)] = info != nullptr;
    if (!info) continue;
    InventoryView::Slot& cell = v.cells[size_t(k)];
    cell = {};
    cell.icon = info->icon;
    cell.height = std::clamp(info->size, 1, 3);
    cell.count = it->second.count;
  }
}

void PressShopBuilder(ShopWindow& w, InventoryView& bag, r6m::QuestionBox& question,
                      const r6m::Typing& typing, const r6m::WindowContext& c,
                      const ShopInputs& in, const r6m::Box& box) {
  ShopBuilderState& b = w.builder;
  const ShopButtons& bt = w.buttons;
  // Controls are compared by address, so the caller must pass the box inside w.buttons itself; a
  // copy with equal coordinates matches nothing.
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(bt.close) || is(bt.cancelOrCloseShop)) {
    if (c.network) c.network->LeaveOfflineShop();
    return CloseBuilder(w);
  }
  if (is(bt.gridToggle)) {
    w.view.grid = 1 - w.view.grid;
    return;
  }
  // Adding the count minus one steps back without a negative remainder: style 0 becomes (0 + 5) %
  // 6 = 5.
  if (is(bt.styleBack)) b.builderStyle = (b.builderStyle + kShopStyles - 1) % kShopStyles;
  if (is(bt.styleForward)) b.builderStyle = (b.builderStyle + 1) % kShopStyles;
  if (is(bt.modelBack)) b.builderModel = (b.builderModel + kShopModels - 1) % kShopModels;
  if (is(bt.modelForward)) b.builderModel = (b.builderModel + 1) % kShopModels;
  if (is(bt.titleSign)) return AskTitle(typing, c, &b.title, kBuilderTitleBytes);
  if (is(bt.openOrTakeMoney)) return PressOpen(w, question, c, in);
  for (int32_t a = 0; a < kShopCells; ++a) {
    if (is(bt.cells[size_t(a)])) return PressCell(w, bag, question, typing, c, in, a);
  }
}

bool PressOwnerDesign(ShopWindow& w, r6m::QuestionBox& question, const r6m::Typing& typing,
                      const r6m::WindowContext& c, const r6m::Box& box) {
  ShopBuilderState& b = w.builder;
  const ShopButtons& bt = w.buttons;
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(bt.titleSign)) {
    AskTitle(typing, c, &b.designTitle, kDesignTitleBytes);
    return true;
  }
  if (is(bt.styleBack)) b.designStyle = (b.designStyle + kShopStyles - 1) % kShopStyles;
  if (is(bt.styleForward)) b.designStyle = (b.designStyle + 1) % kShopStyles;
  if (is(bt.modelBack)) b.designModel = (b.designModel + kShopModels - 1) % kShopModels;
  if (is(bt.modelForward)) b.designModel = (b.designModel + 1) % kShopModels;
  if (is(bt.styleBack) || is(bt.styleForward) || is(bt.modelBack) || is(bt.modelForward)) {
    return true;
  }
  if (!is(bt.apply)) return false;
  // Without a snapshot the window's own copy of the shop serves as the current state to compare
  // against.
  const r6net::ShopState& shop = c.snapshot ? c.snapshot->shop : w.copy;
  int32_t style = 0;
  // When the shop state has no title, its style is looked up among the signs by the owner's vid,
  // and stays 0 if none is found.
  if (!shop.title.empty()) {
    style = int32_t(shop.signStyle);
  } else if (c.snapshot) {
    const auto it = c.snapshot->shopSignStyles.find(shop.ownerVid);
    if (it != c.snapshot->shopSignStyles.end()) style = int32_t(it->second);
  }
  // Type 30004 gives model 4; a type below the base counts as model 0, which also avoids an
  // unsigned wrap.
  const int32_t model = shop.type >= kShopModelBase ? int32_t(shop.type - kShopModelBase) : 0;
  // An untouched title falls back to the shop's current one, so style or model can change alone.
  if (b.designTitle.empty() && !shop.title.empty()) b.designTitle = r6m::DecodeCp1252(shop.title);
  if (b.designTitle.empty()) {
    r6m::Ask(question, c, U"Ponle un título a la tienda.", nullptr, true, nullptr);
    return true;
  }
  const std::string title = r6m::EncodeCp1252(b.designTitle).substr(0, kDesignTitleBytes);
  if (c.network) {
    // With style and model unchanged the title goes alone. Otherwise the style leads the text, so
    // style 3 with "Abc" sends "3Abc"; styles stay below 6, so the prefix is one digit.
    if (b.designStyle == style && b.designModel == model) {
      c.network->OfflineShopTitle(title);
    } else {
      c.network->OfflineShopDecoration(std::to_string(b.designStyle) + title, b.designModel,
                                       b.designStyle);
    }
  }
  b.designOwner = 0;
  return true;
}

}  // namespace r6app
