// The item mall's presses: tabs, categories, counts, the search dialog and
// the purchase question; wheel and drag scrolling of its lists.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/hud/game_menu.h"
#include "app/hud/held_presses.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "features/shops/item_mall.h"
#include "features/shops/item_preview.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Turns presses, wheel turns and drags into changes of the mall's state and into chat-style
// commands for the server. Boxes are recognised by address, not by coordinates: the press lists
// hand out pointers into m.buttons, and PressItemMall compares those same addresses, so the box
// vectors must not be rebuilt between the two. Tabs, scrolls and categories change the view
// directly, a purchase goes through a question first, and the wheel's and the preview's controls
// are passed on to PressWheel and PressItemPreview.
bool Same(const r6m::Box& a, const r6m::Box& b) { return &a == &b; }

// Gives the position of the box within this very vector, or -1. A copy of a box with equal
// coordinates does not match.
template <class List>
int32_t IndexIn(const List& list, const r6m::Box& box) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (Same(list[i], box)) return int32_t(i);
  }
  return -1;
}

}  // namespace

// The pointers lead into m.buttons and hold until one of its vectors is resized. A closed window
// offers nothing to press.
std::vector<const r6m::Box*> ItemMallPressList(const ItemMall& m) {
  std::vector<const r6m::Box*> list;
  if (!m.view.open) return list;
  const ItemMallButtons& b = m.buttons;
  auto add = [&](const std::vector<r6m::Box>& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  // Controls on cards before the cards, the cards before the areas and the window.
  add(b.subMenuRows);
  for (const r6m::Box* box : {&b.close, &b.homeTab, &b.rouletteTab, &b.purchasesTab, &b.popularTab,
                              &b.offersTab, &b.spin, &b.payTicket, &b.payCoins, &b.skipToggle,
                              &b.rewardAccept, &b.rewardClose, &b.searchField, &b.homeBanner,
                              &b.backToShop, &b.categoryScrollBar}) {
    list.push_back(box);
  }
  add(b.buyBoxes);
  add(b.minusBoxes);
  add(b.plusBoxes);
  add(b.cardIconBoxes);
  add(b.cardBoxes);
  add(b.categoryRows);
  add(b.subTabBoxes);
  // The areas cover the rows and cards, so they come last or they would take those presses. They
  // are still listed, and PressItemMall ignores them, so a press on empty ground stops at the
  // window.
  for (const r6m::Box* box : {&b.categoryArea, &b.goodsArea, &b.historyArea, &b.window}) {
    list.push_back(box);
  }
  return list;
}

// The preview's boxes lead because it is drawn over the mall; while it is closed its list is empty
// and the mall's own order applies.
std::vector<const r6m::Box*> ItemShopPressList(const ItemMall& m, const ItemPreview& preview) {
  std::vector<const r6m::Box*> list = ItemPreviewPressList(preview);
  // The card tooltip's "Vista previa" lies over the cards.
  for (const r6m::Box& box : m.tooltipButtons) list.push_back(&box);
  for (const r6m::Box* box : ItemMallPressList(m)) list.push_back(box);
  return list;
}

// Looks up the record and the name, then leaves the decision to the overload that fills the
// preview. If there is no lookup or no record, info is null, that overload refuses, and nothing in
// the mall changes.
bool OpenItemLook(ItemMall& m, ItemPreview& preview, uint32_t item, const ItemMallInputs& in,
                  double now, bool outside) {
  const r6m::ItemInfo* info = in.itemInfo ? in.itemInfo(item) : nullptr;
  const r6net::Entity none;
  const std::u32string title = in.itemName ? in.itemName(item) : std::u32string();
  if (!OpenItemLook(preview, item, info, title, in.player ? *in.player : none, now)) {
    return false;
  }
  // 0 stands for no selected card, so the selection ends once the preview has opened.
  m.selectedCard = 0;
  // KeepItemPreview closes a preview whose mall is closed unless this mark is set, and clears the
  // mark once the preview is closed.
  if (outside) preview.openedOutsideMall = true;
  return true;
}

// Prepares the question and sends nothing itself; the command goes out from the callback. An index
// beyond the cards is ignored.
void AskMallBuy(ItemMall& m, r6m::QuestionBox& question, const r6m::WindowContext& c,
                size_t index) {
  if (index >= m.view.cards.size()) return;
  const ItemMallView::Card& card = m.view.cards[index];
  const int32_t n = card.count;
  // A piece between the name and the price: each piece is translated before joining.
  std::u32string text = r6m::AppText(U"¿Comprar ") + card.name;
  if (n >= 2) text += U" x" + r6m::DecimalText(n);
  text += r6m::AppText(U" por ") + Dotted(MallTotal(card.finalPrice, n)) + U" Coins?";
  // The line of this moment: a later update may change the card.
  const std::string line = "/ishop buy " + std::to_string(card.entryId) + " " + std::to_string(n);
  // Copied because the callback may run after the context reference has ended. It can be empty,
  // hence the test inside.
  auto send = c.send;
  r6m::Ask(question, c, text, [send, line] {
    if (send) send(line);
  }, false, nullptr);
}

// The tests run from the top layer down and the first match ends the press. Order matters: the
// areas and the preview leave before the click sound, the tooltip and cards before the selection
// is cleared, and the per-card buttons come last.
void PressItemMall(ItemMall& m, ItemPreview& preview, r6m::QuestionBox& question,
                   const r6m::Typing& typing, const r6m::WindowContext& c, const r6m::Box& box, double now,
                   const ItemMallInputs& in) {
  ItemMallView& v = m.view;
  ItemMallButtons& b = m.buttons;
  for (const r6m::Box* area : {&b.window, &b.categoryArea, &b.goodsArea, &b.historyArea}) {
    if (Same(box, *area)) return;
  }
  // While the preview is open it takes the press and the mall beneath does not react. It plays its
  // own sound, so this stands before the click below.
  if (preview.view.open) {
    PressItemPreview(preview, c, box);
    return;
  }
  r6m::UiSound(c, "click");
  auto valid = [&](int32_t k) { return k >= 0 && size_t(k) < v.cards.size(); };
  if (!m.tooltipButtons.empty() && Same(box, m.tooltipButtons.front())) {
    // The selection is an entry id, not an index, so it still finds its card if the list was
    // reordered. If the card is gone, nothing opens.
    const auto card = std::find_if(v.cards.begin(), v.cards.end(), [&](const auto& k) {
      return k.entryId == m.selectedCard;
    });
    if (card != v.cards.end()) OpenItemLook(m, preview, card->vnum, in, now, false);
    return;
  }
  // cardBoxes and cardIndices run in parallel: box i on the screen shows card cardIndices[i] of
  // the view.
  if (const int32_t i = IndexIn(b.cardBoxes, box); i >= 0 && size_t(i) < b.cardIndices.size()) {
    const int32_t k = b.cardIndices[size_t(i)];
    // The art look's cards open the look preview from their picture.
    if (!b.cardIconBoxes.empty() && in.desktop) {
      // The card box lies over its picture's area, so the pointer position decides. Elsewhere on
      // the card the press ends here without selecting it.
      const bool overIcon = size_t(i) < b.cardIconBoxes.size() && c.hud &&
                            r6m::BoxHolds(b.cardIconBoxes[size_t(i)], c.hud->pointerX,
                                          c.hud->pointerY);
      if (overIcon && valid(k)) OpenItemLook(m, preview, v.cards[size_t(k)].vnum, in, now, false);
      return;
    }
    if (!valid(k)) return;
    const uint32_t id = v.cards[size_t(k)].entryId;
    // Pressing the selected card again clears the selection; another card replaces it.
    m.selectedCard = m.selectedCard == id ? 0 : id;
    return;
  }
  m.selectedCard = 0;
  // The scrolls go back to the top because a row reached in one list may lie past the end of the
  // next.
  auto toTab = [&](int32_t tab) {
    v.tab = tab;
    v.cardScroll = v.historyScroll = 0;
  };
  if (Same(box, b.close)) {
    v.open = false;
    return;
  }
  if (Same(box, b.homeTab)) return toTab(0);
  if (Same(box, b.popularTab)) return toTab(3);
  if (Same(box, b.offersTab)) return toTab(4);
  if (Same(box, b.rouletteTab)) {
    // Remembered only when coming from another tab; pressing roulette twice would otherwise store
    // 5 and lose the way back.
    if (v.tab != 5) v.returnTab = v.tab;
    return toTab(5);
  }
  if (Same(box, b.backToShop)) return toTab(v.returnTab == 5 ? 0 : v.returnTab);
  if (Same(box, b.purchasesTab)) {
    toTab(2);
    // While the flag is set, further presses show the tab without asking the server again. The log
    // revision and the time are noted together with the request.
    if (!m.historyRequested) {
      r6m::SendCommand(c, "/ishop log");
      m.historyRequested = true;
      m.historyCounterAtRequest = c.snapshot ? c.snapshot->itemShopLogRevision : 0;
      m.historyRequestTime = now;
    }
    return;
  }
  // True means the box belonged to the wheel, even if the press changed nothing, so the remaining
  // tests are skipped.
  if (PressWheel(m, c, box, now)) return;
  if (Same(box, b.homeBanner)) {
    if (v.categories.empty()) return;
    v.category = 0;
    v.subCategory = 0;
    return toTab(1);
  }
  if (Same(box, b.searchField)) {
    // The callback keeps a bare pointer, so the ItemMall has to stay at this address until the
    // dialog is done.
    ItemMall* self = &m;
    r6m::InputDone done = [self](const std::string& text) {
      // The dialog hands the server code page.
      self->view.searchText = r6m::DecodeCp1252(text);
      self->view.tab = self->view.searchText.empty() ? 0 : 6;
      self->view.cardScroll = 0;
    };
    r6m::OpenInput(typing, c, U"Buscar en la Itemshop...", true, std::move(done), v.searchText,
                   true, 0);
    return;
  }
  if (const int32_t i = IndexIn(b.categoryRows, box); i >= 0) {
    // Screen row to list index: scroll 4 and row 2 give category 6. The check after it covers a
    // scroll that has run past the end.
    const size_t at = size_t(std::max(v.categoryScroll, 0)) + size_t(i);
    if (at >= v.categories.size()) return;
    v.category = v.categories[at].id;
    v.subCategory = -1;
    return toTab(1);
  }
  if (const int32_t i = IndexIn(b.subMenuRows, box); i >= 0) {
    if (size_t(i) >= b.subMenuIds.size()) return;
    v.category = b.subMenuCategory;
    v.subCategory = b.subMenuIds[size_t(i)];
    return toTab(1);
  }
  if (const int32_t i = IndexIn(b.subTabBoxes, box); i >= 0) {
    if (size_t(i) >= v.subTabs.size()) return;
    v.subCategory = v.subTabs[size_t(i)].id;
    v.cardScroll = 0;
    return;
  }
  for (size_t i = 0; i < b.cardIndices.size(); ++i) {
    const int32_t k = b.cardIndices[i];
    if (!valid(k)) continue;
    ItemMallView::Card& card = v.cards[size_t(k)];
    if (i < b.minusBoxes.size() && Same(box, b.minusBoxes[i])) {
      // The choice is stored under the entry id and the card's own count is left alone here. It
      // does not go below 1.
      m.chosenCounts[card.entryId] = std::max(card.count - 1, 1);
      return;
    }
    if (i < b.plusBoxes.size() && Same(box, b.plusBoxes[i])) {
      // Lowering before adding avoids signed overflow: at INT32_MAX the result is INT32_MAX - 1 +
      // 1, the same value.
      m.chosenCounts[card.entryId] = std::min(card.count, INT32_MAX - 1) + 1;
      return;
    }
    if (i < b.buyBoxes.size() && Same(box, b.buyBoxes[i])) {
      if (card.canBuy) AskMallBuy(m, question, c, size_t(k));
      return;
    }
  }
}

// If several flags are set, categories win over goods and goods over history. No upper limit is
// applied here, so the row may pass the end for the moment. False means the turn was not used.
bool WheelItemMall(ItemMall& m, const ItemPreview& preview, bool overCategories, bool overGoods,
                   bool overHistory, float& carry, float delta) {
  ItemMallView& v = m.view;
  if (!v.open || preview.view.open) return false;
  int32_t* scroll = overCategories ? &v.categoryScroll
                    : overGoods    ? &v.cardScroll
                    : overHistory  ? &v.historyScroll
                                   : nullptr;
  if (!scroll) return false;
  *scroll = r6m::ScrollRows(*scroll, carry, delta, r6m::kNoLastRow);
  return true;
}

// Does not scroll by itself: it points first at the held list's scroll field and fills s for the
// caller. On false both are left as they were.
bool ItemMallDragScroll(ItemMall& m, const ItemPreview& preview, const r6m::Box* held,
                        r6m::ListScroll& s, int32_t*& first) {
  const ItemMallButtons& b = m.buttons;
  if (!m.view.open || preview.view.open || !held) return false;
  float rowHeight = 0;
  if (held == &b.categoryArea) {
    first = &m.view.categoryScroll;
    rowHeight = b.categoryRowHeight;
  } else if (held == &b.goodsArea) {
    first = &m.view.cardScroll;
    rowHeight = b.goodsRowHeight;
  } else if (held == &b.historyArea) {
    first = &m.view.historyScroll;
    rowHeight = b.historyRowHeight;
  } else {
    return false;
  }
  s.first = *first;
  s.rowHeight = rowHeight;
  s.threshold = 0.25f;
  s.sign = -1;
  // The update keeps the last rows in reach.
  s.lo = 0;
  s.hi = r6m::kNoLastRow;
  return true;
}

// Maps the pointer's height on the bar to the first row. With 30 categories and 10 shown, most is
// 20, so a pointer halfway down gives row 10.
bool ItemMallBarDrag(ItemMall& m, const ItemPreview& preview, const r6m::Box* held,
                     float pointerY) {
  const ItemMallButtons& b = m.buttons;
  if (!m.view.open || preview.view.open || !held || held != &b.categoryScrollBar) {
    return false;
  }
  const int64_t categories = int64_t(m.view.categories.size());
  // At least one row counts as shown, and the outer max gives 0 when the whole list fits.
  const int32_t most = int32_t(std::max<int64_t>(categories - std::max(b.categoryRowsShown, 1), 0));
  const r6m::Box& bar = b.categoryScrollBar;
  const float along = (pointerY - bar.y) / std::max(bar.h, 1.0f);
  // Clamped before rounding: a pointer far off the bar stays at an end (and
  // one with no position at the top).
  const float at = (along >= 0 ? std::min(along, 1.0f) : 0.0f) * float(most);
  m.view.categoryScroll = std::clamp(int32_t(std::lround(at)), 0, most);
  return true;
}

// The preview counts on its own because it can be open without the mall.
bool ItemMallHoldsPresses(const ItemMall& m, const ItemPreview& preview) {
  return m.view.open || preview.view.open;
}

bool CloseItemMallByKey(ItemMall& m, const std::string& key) {
  if (key != r6m::kMenuItemShopCatalog) return false;
  // Closes the window and reports whether it had been open, so the key is not taken when there was
  // nothing to close.
  return std::exchange(m.view.open, false);
}

}  // namespace r6app
