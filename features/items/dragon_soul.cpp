// The dragon-soul window's refill, presses, equipping and deck switches.
#include "features/items/dragon_soul.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace dragon_soul_logic {

// The affects are ordered by type first, so searching from the lowest second key lands on the
// first entry of that type, if there is one. When 540 is absent the search may stop at 541, hence
// the comparison of types.
bool HasAffect(const r6m::WindowContext& c, uint32_t type) {
  if (!c.snapshot) return false;
  const auto& affects = c.snapshot->timedAffects;
  const auto it = affects.lower_bound({type, std::numeric_limits<int32_t>::min()});
  return it != affects.end() && it->first.first == type;
}

// An entry with item number 0 counts as an empty cell, like a missing one. The pointer leads into
// the snapshot, so it is to be used at once and not kept.
const r6net::InventoryItem* Stone(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->dragonSoulInventory.find(cell);
  return it != c.snapshot->dragonSoulInventory.end() && it->second.vnum != 0 ? &it->second
                                                                             : nullptr;
}

const r6net::InventoryItem* Worn(const r6m::WindowContext& c, int32_t cell) {
  const r6net::InventoryItem* item = r6m::CellItem(c, cell);
  return item && item->vnum != 0 ? item : nullptr;
}

// The slot is reset first, so an emptied cell loses its old icon and count. A stone absent from
// the item table still counts as present, only without an icon.
void Fill(const r6m::WindowContext& c, const r6net::InventoryItem* item, InventoryView::Slot& slot,
          bool& present, bool& expired) {
  slot = {};
  present = item != nullptr;
  expired = item && item->sockets[0] < 1;
  if (!item) return;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, item->vnum) : nullptr;
  if (info) slot.icon = info->icon;
  slot.count = int32_t(item->count);
}

// Type 2 with grade 3 looks up 110000 + 20000 + 300 = 130300; if the table lacks that item, 130000
// supplies the icon, and failing both the name is empty.
std::string TypeIcon(const r6m::WindowContext& c, int32_t type, int32_t grade) {
  if (!c.tables) return {};
  const uint32_t base = 110000 + 10000 * uint32_t(type);
  if (const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, base + 100 * uint32_t(grade))) {
    return info->icon;
  }
  if (const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, base)) return info->icon;
  return {};
}

// Drops both selections but keeps the deck and the pages, so the window reopens where it was left.
void Close(DragonSoulWindow& w) {
  w.view.open = false;
  w.view.selectedPage = w.view.selectedDeck = -1;
}

void Refuse(const r6m::WindowContext& c, r6m::QuestionBox& question, const char* key) {
  r6m::Ask(question, c, r6m::GameString(c, key, 0), nullptr, true, nullptr);
}

// Yes moves the stone into the slot of the deck shown when it is answered.
void AskEquip(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
              int32_t cell, int32_t slot) {
  const std::u32string text = r6m::GameString(c, "DRAGON_SOUL_EQUIP_WARNING1", 0) + U" " +
                              r6m::GameString(c, "DRAGON_SOUL_EQUIP_WARNING2", 0);
  // The answer comes after this call has returned, so the context is copied. `w` is held by
  // reference and must outlive the question; the cell and slot are those of the moment of asking.
  r6m::Ask(question, c, text, [later = c, &w, cell, slot] {
    if (later.network) {
      later.network->MoveItem(DragonSoulPosition(cell),
                              DragonSoulDeckCell(later, w.view.deck, slot), 0);
    }
  }, false, {});
}

// A press has three outcomes, tried in this order: a second quick press uses the stone, an empty
// cell receives the selected stone, and anything else renews the selection.
void PressPageCell(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                   int32_t i, const SoulRefineHook& soulRefineAdd) {
  DragonSoulView& v = w.view;
  DragonSoulMemory& m = w.memory;
  const int32_t cell = DragonSoulCell(v.typePage, v.gradePage, i);
  const r6net::InventoryItem* stone = Stone(c, cell);
  // The cell must still be selected as well as pressed again in time: presses at 10.0 and 10.3
  // seconds count as double, while one at 10.5 only selects again.
  const bool twice = i == v.selectedPage && c.now - m.lastPress < kDragonSoulDoublePress;
  if (twice && stone) {
    v.selectedPage = -1;
    // The refine window is offered the stone before the expiry test, so an expired stone can still
    // go there.
    if (soulRefineAdd && soulRefineAdd(DragonSoulPosition(cell), stone->vnum)) return;
    if (stone->sockets[0] == 0) return Refuse(c, question, "DRAGON_SOUL_EXPIRED");
    const int32_t kind = DragonSoulKind(c, stone->vnum);
    if (kind >= 0) AskEquip(w, c, question, cell, kind);
    return;
  }
  if (!stone && v.selectedPage >= 0) {
    if (c.network) {
      // The selected index belongs to the pages shown now, because switching type or grade clears
      // the selection.
      const int32_t from = DragonSoulCell(v.typePage, v.gradePage, v.selectedPage);
      c.network->MoveItem(DragonSoulPosition(from), DragonSoulPosition(cell), 0);
    }
    v.selectedPage = -1;
    r6m::UiSound(c, "drop");
    return;
  }
  // Only one selection stands at a time: choosing on the page drops the deck's, and PressDeckCell
  // uses up the page's before it sets its own.
  v.selectedDeck = -1;
  m.lastPress = c.now;
  v.selectedPage = stone ? i : -1;
  if (stone) r6m::UiSound(c, "pick");
}

void PressDeckCell(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                   int32_t k) {
  DragonSoulView& v = w.view;
  DragonSoulMemory& m = w.memory;
  const int32_t deckCell = DragonSoulDeckCell(c, v.deck, k);
  // A selected page stone is tried on the slot first and the selection is spent whatever comes of
  // it. A matching stone over an occupied slot asks nothing; one of another kind is refused.
  if (v.selectedPage >= 0) {
    const int32_t cell = DragonSoulCell(v.typePage, v.gradePage, v.selectedPage);
    v.selectedPage = -1;
    const r6net::InventoryItem* stone = Stone(c, cell);
    if (stone && DragonSoulKind(c, stone->vnum) == k) {
      if (!Worn(c, deckCell)) AskEquip(w, c, question, cell, k);
      return;
    }
    return Refuse(c, question, "DRAGON_SOUL_UNMATCHED_SLOT");
  }
  const bool twice = k == m.lastDeckCell && c.now - m.lastPress < kDragonSoulDoublePress;
  m.lastDeckCell = k;
  m.lastPress = c.now;
  const bool worn = Worn(c, deckCell) != nullptr;
  // A first press selects a worn stone, and a slow second press on it deselects. A quick second
  // press keeps it selected while the question below is asked.
  v.selectedDeck = worn && (twice || v.selectedDeck != k) ? k : -1;
  if (!worn || !twice) return;
  // Forgotten so that a third quick press starts anew and does not ask again.
  m.lastDeckCell = -1;
  const std::u32string text = r6m::GameString(c, "DRAGON_SOUL_UNEQUIP_WARNING1", 0) + U" " +
                              r6m::GameString(c, "DRAGON_SOUL_UNEQUIP_WARNING2", 0);
  // The server finds the stone its place; position 1 is only where it asks.
  r6m::Ask(question, c, text, [later = c, deckCell] {
    // The cell was worked out when the question was asked, so switching decks before the answer
    // does not change which stone comes off.
    if (later.network) later.network->MoveItem(deckCell, 1, 0);
  }, false, {});
}

// An active deck is switched off before another is shown. Pressing the button of the deck already
// shown returns early and leaves it active.
void ShowDeck(DragonSoulWindow& w, const r6m::WindowContext& c, int32_t deck) {
  DragonSoulView& v = w.view;
  if (v.deck == deck) return;
  v.selectedDeck = -1;
  if (v.active) r6m::SendCommand(c, "/dragon_soul deactivate");
  v.deck = deck;
}

// Works as a toggle. Activation is sent only if the deck holds at least one stone whose first
// socket is not 0; otherwise nothing is sent. The view's flag is not touched here:
// UpdateDragonSoul reads it from the affects.
void Activate(DragonSoulWindow& w, const r6m::WindowContext& c) {
  const DragonSoulView& v = w.view;
  if (v.active) return r6m::SendCommand(c, "/dragon_soul deactivate");
  for (int32_t k = 0; k < 6; ++k) {
    const r6net::InventoryItem* stone = Worn(c, DragonSoulDeckCell(c, v.deck, k));
    if (stone && stone->sockets[0] != 0) {
      return r6m::SendCommand(c, "/dragon_soul activate " + std::to_string(v.deck));
    }
  }
}

}  // namespace dragon_soul_logic

// "DS_SLOT3" gives 2 and "DS_SLOT6" gives 5, while "DS_SLOT", "DS_SLOT7" and an item missing from
// the table all give -1.
int32_t DragonSoulKind(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
  if (!info || info->subtype.rfind("DS_SLOT", 0) != 0) return -1;
  const std::string digits = info->subtype.substr(7);
  // Checked before the conversion, since std::stoi throws on text without digits and on numbers
  // out of range.
  if (digits.empty() || digits.size() > 2 ||
      !std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; })) {
    return -1;
  }
  const int32_t n = std::stoi(digits);
  return n >= 1 && n <= 6 ? n - 1 : -1;
}

// Deck cells are numbered after the bag and the worn cells, six to a deck. With a bag of 90 and 32
// worn cells, slot 2 of deck 1 is 90 + 32 + 6 + 2 = 130.
int32_t DragonSoulDeckCell(const r6m::WindowContext& c, int32_t deck, int32_t slot) {
  const int32_t worn = c.tables ? c.tables->inventoryLayout.wornCells : 32;
  return r6m::BagCellCount(c) + worn + 6 * deck + slot;
}

void ToggleDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c,
                      r6m::QuestionBox& question) {
  DragonSoulView& v = w.view;
  v.selectedPage = -1;
  // Closing comes before the affect test, so the window can still be closed once the affect has
  // run out.
  if (v.open) {
    v.open = false;
    return;
  }
  if (!dragon_soul_logic::HasAffect(c, kDragonSoulQualified)) {
    return dragon_soul_logic::Refuse(c, question, "DRAGON_SOUL_UNQUALIFIED");
  }
  v.open = true;
}

void OpenDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question) {
  if (!w.view.open) ToggleDragonSoul(w, c, question);
}

void UpdateDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c,
                      const DragonSoulTooltip& tooltip) {
  DragonSoulView& v = w.view;
  DragonSoulMemory& m = w.memory;
  if (!v.open || !c.snapshot) return;
  using dragon_soul_logic::Fill;
  for (int32_t k = 0; k < 6; ++k) {
    const auto* stone = dragon_soul_logic::Worn(c, DragonSoulDeckCell(c, v.deck, k));
    Fill(c, stone, v.deckCells[size_t(k)], v.deckPresent[size_t(k)], v.deckExpired[size_t(k)]);
  }
  for (int32_t i = 0; i < 32; ++i) {
    const auto* stone = dragon_soul_logic::Stone(c, DragonSoulCell(v.typePage, v.gradePage, i));
    Fill(c, stone, v.pageCells[size_t(i)], v.pagePresent[size_t(i)], v.pageExpired[size_t(i)]);
  }
  // Must follow the refill above: a stone that has moved or gone drops its selection, so a later
  // press can't move from an empty cell.
  if (v.selectedPage >= 0 && !v.pagePresent[size_t(v.selectedPage)]) v.selectedPage = -1;
  for (int32_t t = 0; t < 6; ++t) {
    v.deckTypeIcons[size_t(t)] = dragon_soul_logic::TypeIcon(c, t, v.gradePage);
  }
  const long long stones = (long long)std::count_if(
      c.snapshot->dragonSoulInventory.begin(), c.snapshot->dragonSoulInventory.end(),
      [](const auto& cell) { return cell.second.vnum != 0; });
  // The count covers every page, not just the one shown. The stored count starts at -1, so the
  // first refill writes a line even when there are no stones.
  if (stones != m.loggedStones) {
    r6m::LogHidden(false, "dragon soul stones: %zu", size_t(stones));
    m.loggedStones = stones;
  }
  // Each deck has its own affect: 541 for deck 0 and 542 for deck 1.
  v.active = dragon_soul_logic::HasAffect(c, kDragonSoulDeckActive + uint32_t(v.deck));
  // Emptied on each refill, so that without a selected stone the lines stay empty, which
  // DrawDragonSoulTooltip takes as nothing to draw.
  m.tooltip.clear();
  m.tooltipWidth = 0;
  if (v.selectedDeck >= 0) {
    const auto* stone = dragon_soul_logic::Worn(c, DragonSoulDeckCell(c, v.deck, v.selectedDeck));
    if (stone) {
      if (tooltip) tooltip(*stone, m.tooltip, m.tooltipWidth);
      return;
    }
    // The selected deck stone is gone, so the selection is dropped and the page's selection gets
    // its turn below.
    v.selectedDeck = -1;
  }
  if (v.selectedPage >= 0) {
    const auto* stone =
        dragon_soul_logic::Stone(c, DragonSoulCell(v.typePage, v.gradePage, v.selectedPage));
    if (stone && tooltip) tooltip(*stone, m.tooltip, m.tooltipWidth);
  }
}

void AnchorDragonSoul(DragonSoulWindow& w, const InventoryView& inventory,
                      const r6m::Box& inventoryPanel) {
  // An inventory that is open but has no drawn panel yet counts as closed.
  w.view.inventoryWidth = inventory.open && inventoryPanel.w > 0 ? inventoryPanel.w : 0;
}

void DrawDragonSoulTooltip(DragonSoulWindow& w, const r6m::WindowContext& c) {
  w.tooltip = {};
  const DragonSoulView& v = w.view;
  const r6m::Box& panel = w.buttons.panel;
  const DragonSoulMemory& m = w.memory;
  // Relies on the panel box left by the window's own drawing, so it has to run after that; a zero
  // panel means there is nothing to stand beside.
  if (!v.open || !c.hud || !c.shaders || !(panel.w > 0) || m.tooltip.empty()) return;
  if (v.selectedPage < 0 && v.selectedDeck < 0) return;
  w.tooltip =
      c.hud->DrawItemTooltip(c.view, *c.shaders, c.height, m.tooltip, std::max(m.tooltipWidth, 190.0f),
                             panel.x, panel.x + panel.w, panel.y + panel.h * 0.1f, 0);
}

std::vector<const r6m::Box*> DragonSoulPressBoxes(const DragonSoulWindow& w) {
  const DragonSoulButtons& b = w.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes = {&b.close, &b.titleBar, &b.activate, &b.shop, &b.deck1,
                                        &b.deck2};
  for (const r6m::Box& box : b.deckCells) boxes.push_back(&box);
  for (const r6m::Box& box : b.typeTabs) boxes.push_back(&box);
  for (const r6m::Box& box : b.gradeButtons) boxes.push_back(&box);
  for (const r6m::Box& box : b.pageCells) boxes.push_back(&box);
  // The panel goes last because it lies beneath the controls: a search that stops at the first box
  // hit then finds a control before it. The pointers lead into `w` and are good only while it
  // stays in place.
  boxes.push_back(&b.panel);
  return boxes;
}

bool PressDragonSoul(DragonSoulWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     const r6m::Box& box, const SoulRefineHook& soulRefineAdd) {
  const DragonSoulButtons& b = w.buttons;
  DragonSoulView& v = w.view;
  // Undrawn controls are zeroed and would all equal an empty box, so a control without width never
  // matches.
  const auto is = [&box](const r6m::Box& control) {
    return control.w > 0 && r6m::SameBox(control, box);
  };
  const auto among = [&is](const auto& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (is(boxes[i])) return int32_t(i);
    }
    return -1;
  };
  if (is(b.titleBar)) return true;
  if (is(b.shop)) {
    r6m::UiSound(c, "click");
    r6m::SendCommand(c, "/open_shop 17");
    dragon_soul_logic::Close(w);
    return true;
  }
  // The cells are handled before the shared click below, because PressPageCell plays its own pick
  // and drop sounds.
  if (const int32_t i = among(b.pageCells); i >= 0) {
    dragon_soul_logic::PressPageCell(w, c, question, i, soulRefineAdd);
    return true;
  }
  if (const int32_t k = among(b.deckCells); k >= 0) {
    dragon_soul_logic::PressDeckCell(w, c, question, k);
    return true;
  }
  const int32_t tab = among(b.typeTabs), grade = among(b.gradeButtons);
  // The panel counts as the window's own, so a press on its bare surface is taken, with a click
  // but no other effect.
  const bool ours = is(b.close) || is(b.deck1) || is(b.deck2) || is(b.activate) || is(b.panel) ||
                    tab >= 0 || grade >= 0;
  if (!ours) return false;
  r6m::UiSound(c, "click");
  if (is(b.close)) {
    dragon_soul_logic::Close(w);
  } else if (is(b.deck1)) {
    dragon_soul_logic::ShowDeck(w, c, 0);
  } else if (is(b.deck2)) {
    dragon_soul_logic::ShowDeck(w, c, 1);
  } else if (tab >= 0) {
    v.typePage = tab;
    // The index would mean another cell on the new page, so it can't be carried over.
    v.selectedPage = -1;
  } else if (grade >= 0) {
    v.gradePage = grade;
    v.selectedPage = -1;
  } else if (is(b.activate)) {
    dragon_soul_logic::Activate(w, c);
  }
  return true;
}

bool DragDragonSoul(DragonSoulWindow& w, r6m::WindowDrag& drag, const r6m::Box* held,
                    int32_t press, r6m::HeldPoint finger, r6m::HeldPoint start) {
  const DragonSoulButtons& b = w.buttons;
  // Compared by address, not by value as in PressDragonSoul: `held` has to be the pointer that
  // DragonSoulPressBoxes gave out.
  if (!held || held != &b.titleBar || !(held->w > 0)) return false;
  r6m::HeldPoint corner{b.panel.x, b.panel.y};
  r6m::DragWindow(drag, press, finger, start, corner);
  // Held at 0 or more, which keeps the corner on the screen and apart from -1, the mark of the
  // default place.
  w.view.x = std::max(corner.x, 0.0f);
  w.view.y = std::max(corner.y, 0.0f);
  return true;
}

}  // namespace r6app
