// The dragon-soul refine window's registration, refill and presses.
#include "features/items/dragon_soul_refine.h"

#include <algorithm>
#include <string>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/dragon_soul.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace soul_refine_logic {

// Keeps the refine window's registered stones in step with the server and the player's items.
// SoulRefineAdd puts an item position into a material cell, and the first stone fixes what the
// later ones must match and the fee. UpdateSoulRefine applies server events, drops stones whose
// items are gone and rebuilds the view that is drawn. PressSoulRefine changes the same state and
// sends the request, relying on the needed count of the last update. Stones are held as positions,
// so the item is looked up afresh when it is shown.
struct Fields {
  int32_t typePart, grade, step, strength;
};
// Reads the number by decimal places: 123456 gives typePart 12, grade 3, step 4 and strength 5,
// and the last digit is dropped.
Fields FieldsOf(uint32_t vnum) {
  return {int32_t(vnum / 10000), int32_t(vnum % 10000 / 1000), int32_t(vnum % 1000 / 100),
          int32_t(vnum % 100 / 10)};
}

const r6m::ItemInfo* Info(const r6m::WindowContext& c, uint32_t vnum) {
  return c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
}

bool IsSoul(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = Info(c, vnum);
  return info && info->type == "ITEM_DS";
}

// The item at a registered position: window 5 in the stones' inventory,
// anything else in the bag. The bag's use registers window 1 as
// 0x10000 | cell, so both are found by the low 16 bits.
const r6net::InventoryItem* ItemAt(const r6m::WindowContext& c, int32_t position) {
  if (!c.snapshot) return nullptr;
  const auto& items = (position >> 16) == kDragonSoulWindow ? c.snapshot->dragonSoulInventory
                                                            : c.snapshot->inventory;
  // The low 16 bits are the cell: 0x5000C is cell 12 of window 5. An entry whose vnum is 0 counts
  // as empty.
  const auto it = items.find(position & 0xFFFF);
  return it != items.end() && it->second.vnum != 0 ? &it->second : nullptr;
}

// Drops what the first stone fixed but leaves the registered stones, which a strength refine needs
// when only its refine stone is taken out.
void Forget(SoulRefineState& s) {
  s.known = false;
  s.typePart = s.grade = s.step = s.strength = 0;
  s.fee = 0;
}

void Clear(SoulRefineState& s) {
  s.stones.clear();
  Forget(s);
}

void Refuse(const r6m::WindowContext& c, r6m::QuestionBox& question, const char* key) {
  r6m::Ask(question, c, r6m::GameString(c, key, 0), nullptr, true, nullptr);
}

// A strength refine takes two cells, a refine stone and a soul. The other modes open a single cell
// until the first stone is known, then read the table: grade 1 in mode 0 needs 10. The check
// against 3 keeps the index inside the four entries.
int32_t Needed(const DragonSoulRefineView& v, const SoulRefineState& s) {
  if (v.mode == 2) return 2;
  if (!s.known) return 1;
  const int32_t at = v.mode == 0 ? s.grade : s.step;
  if (at > 3) return 1;
  return v.mode == 0 ? kSoulGradeNeed[size_t(at)] : kSoulStepNeed[size_t(at)];
}

// An unknown item keeps the slot's default icon. A count of 0 or 1 draws no number.
InventoryView::Slot Shown(const r6m::WindowContext& c, uint32_t vnum, int32_t count) {
  InventoryView::Slot slot;
  if (const r6m::ItemInfo* info = Info(c, vnum)) slot.icon = info->icon;
  slot.count = count;
  return slot;
}

// The target cell of a stone; -1 when it is refused or finds no cell.
int32_t TargetCell(SoulRefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                   uint32_t vnum) {
  const DragonSoulRefineView& v = w.view;
  SoulRefineState& s = w.state;
  const bool soul = IsSoul(c, vnum);
  const Fields f = FieldsOf(vnum);
  // Strength cells have fixed roles: the refine stone goes to 0 and the soul to 1, in either order
  // of registration.
  if (v.mode == 2) {
    if (soul) {
      // Grade and step are tested first because they index the 5 by 5 table. At grade 0, step 2
      // the limit is 3, so strength 2 passes and 3 is refused.
      if (f.grade >= 5 || f.step >= 5 || f.strength >= kSoulStrengthMax[f.grade][f.step]) {
        Refuse(c, question, "DRAGON_SOUL_CANNOT_REFINE_MORE");
        return -1;
      }
      return 1;
    }
    // In this mode known means that a refine stone is already registered, so a second item that is
    // not a soul is turned away.
    if (s.known) {
      Refuse(c, question, "DRAGON_SOUL_IS_NOT_DRAGON_SOUL");
      return -1;
    }
    const int32_t fee = SoulRefineStoneFee(c, vnum);
    if (fee == 0) {
      Refuse(c, question, "DRAGON_SOUL_NOT_DRAGON_SOUL_REFINE_STONE");
      return -1;
    }
    Forget(s);
    s.known = true;
    s.fee = fee;
    return 0;
  }
  if (!soul) {
    Refuse(c, question, "DRAGON_SOUL_IS_NOT_DRAGON_SOUL");
    return -1;
  }
  if (!s.known) {
    // The tables cover 0 to 3, so a first stone above that is refused before it can fix anything.
    const int32_t at = v.mode == 0 ? f.grade : f.step;
    if (at > 3) {
      Refuse(c, question, "DRAGON_SOUL_CANNOT_REFINE");
      return -1;
    }
    s.known = true;
    s.typePart = f.typePart;
    s.grade = f.grade;
    s.step = f.step;
    s.strength = f.strength;
    s.fee = v.mode == 0 ? kSoulGradeFee[size_t(at)] : kSoulStepFee[size_t(at)];
  } else if (f.typePart != s.typePart || f.grade != s.grade || (v.mode == 1 && f.step != s.step)) {
    // Later stones must share the first one's type and grade, and in step mode its step too.
    // Strength is not compared.
    Refuse(c, question, "DRAGON_SOUL_INVALID_DRAGON_SOUL");
    return -1;
  }
  const int32_t needed = Needed(v, s);
  for (int32_t i = 0; i < needed && i < 15; ++i) {
    if (!s.stones.count(i)) return i;
  }
  // The needed cells are full; the extra stone is dropped without a message.
  return -1;
}

}  // namespace soul_refine_logic

// TargetCell takes 0 to mean that the item is no refine stone, so a new kind of stone needs a fee
// above 0.
int32_t SoulRefineStoneFee(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = soul_refine_logic::Info(c, vnum);
  if (!info || info->type != "ITEM_MATERIAL") return 0;
  if (info->subtype == "MATERIAL_DS_REFINE_NORMAL") return 10000;
  if (info->subtype == "MATERIAL_DS_REFINE_BLESSED") return 20000;
  if (info->subtype == "MATERIAL_DS_REFINE_HOLLY") return 30000;
  return 0;
}

// True means the item was dealt with, not that it was registered: duplicates and refusals return
// true as well.
bool SoulRefineAdd(SoulRefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                   int32_t position, uint32_t vnum) {
  if (!w.view.open) return false;
  SoulRefineState& s = w.state;
  // Duplicates are caught before TargetCell, which may already change the state or open a message.
  for (const auto& [cell, registered] : s.stones) {
    if (registered == position) return true;
  }
  const int32_t target = soul_refine_logic::TargetCell(w, c, question, vnum);
  // Strength mode returns its fixed cell even when it is taken, so occupancy is checked here and
  // the earlier stone stays.
  if (target < 0 || s.stones.count(target)) return true;
  s.stones[target] = position;
  w.view.resultShown = false;
  r6m::UiSound(c, "drop");
  return true;
}

void UpdateSoulRefine(SoulRefineWindow& w, DragonSoulView& soul, InventoryView& inventory,
                      const r6m::WindowContext& c) {
  DragonSoulRefineView& v = w.view;
  SoulRefineState& s = w.state;
  if (c.snapshot) {
    for (const auto& event : c.snapshot->soulRefineEvents) {
      // Both results empty the cells and point at the item to show. Clear does not touch
      // resultPosition.
      if (event.result == 5 || event.result == 11) {
        soul_refine_logic::Clear(s);
        s.resultPosition = event.position;
        v.resultShown = true;
      } else if (event.result == 0) {
        // Opening starts afresh: mode 0, the default place and no stones.
        v = DragonSoulRefineView{};
        v.open = true;
        s = SoulRefineState{};
        soul.open = true;
        inventory.open = true;
      }
    }
  }
  // Events come before this check, so an opening event fills the window in the same pass.
  if (!v.open) return;
  for (auto it = s.stones.begin(); it != s.stones.end();) {
    // A stone whose item has left its position is dropped; erase hands back the next iterator,
    // which keeps the loop valid.
    it = soul_refine_logic::ItemAt(c, it->second) ? std::next(it) : s.stones.erase(it);
  }
  // Must follow the pruning: once the last stone is gone, a stone of another type or grade may
  // come first again.
  if (s.stones.empty()) soul_refine_logic::Forget(s);
  v.needed = soul_refine_logic::Needed(v, s);
  uint32_t material = 0;
  if (v.mode == 2) {
    material = kSoulStrengthMaterial;
  } else if (s.known) {
    // FieldsOf in reverse with a last digit of 0: 12, 3, 4 and 5 give 123450.
    material = uint32_t(s.typePart * 10000 + s.grade * 1000 + s.step * 100 + s.strength * 10);
  }
  for (int32_t i = 0; i < 15; ++i) {
    const auto registered = s.stones.find(i);
    const r6net::InventoryItem* stone =
        registered != s.stones.end() ? soul_refine_logic::ItemAt(c, registered->second) : nullptr;
    v.present[size_t(i)] = stone != nullptr;
    v.placeholder[size_t(i)] = false;
    if (stone) {
      v.cells[size_t(i)] = soul_refine_logic::Shown(c, stone->vnum, 1);
    } else if (i < v.needed && material != 0 && (v.mode != 2 || i == 0)) {
      // A faint picture of what is still missing, with count 0. In strength mode only cell 0 gets
      // one.
      v.placeholder[size_t(i)] = true;
      v.cells[size_t(i)] = soul_refine_logic::Shown(c, material, 0);
    } else {
      v.cells[size_t(i)] = {};
    }
  }
  if (v.resultShown) {
    const r6net::InventoryItem* result = soul_refine_logic::ItemAt(c, s.resultPosition);
    if (result) {
      v.result = soul_refine_logic::Shown(c, result->vnum, int32_t(result->count));
    } else {
      // The item is gone from its position, so the result stays hidden until another result event.
      v.resultShown = false;
    }
  }
  v.fee = c.tables ? r6m::MoneyText(c.tables->gameStrings, s.known ? s.fee : 0) : std::u32string();
}

std::vector<const r6m::Box*> SoulRefinePressBoxes(const SoulRefineWindow& w) {
  const DragonSoulRefineButtons& b = w.buttons;
  // No panel drawn means no boxes, so a closed window takes no presses. The pointers returned
  // below lead into w.buttons and are valid only as long as w is.
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes = {&b.close, &b.titleBar, &b.refine};
  for (const r6m::Box& box : b.modes) boxes.push_back(&box);
  for (const r6m::Box& box : b.cells) boxes.push_back(&box);
  boxes.push_back(&b.result);
  // The panel lies beneath the other controls, so a search in list order meets them first.
  boxes.push_back(&b.panel);
  return boxes;
}

bool PressSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     const r6m::Box& box) {
  const DragonSoulRefineButtons& b = w.buttons;
  DragonSoulRefineView& v = w.view;
  SoulRefineState& s = w.state;
  const auto is = [&box](const r6m::Box& control) {
    // Zeroed boxes, such as a button whose picture was missing, must not match.
    return control.w > 0 && r6m::SameBox(control, box);
  };
  if (is(b.titleBar)) return true;
  int32_t mode = -1, cell = -1;
  for (int32_t k = 0; k < 3; ++k) mode = is(b.modes[size_t(k)]) ? k : mode;
  for (int32_t i = 0; i < 15; ++i) cell = is(b.cells[size_t(i)]) ? i : cell;
  if (!(is(b.close) || is(b.refine) || is(b.result) || is(b.panel) || mode >= 0 || cell >= 0)) {
    return false;
  }
  r6m::UiSound(c, "click");
  if (is(b.close)) {
    soul_refine_logic::Clear(s);
    v.open = false;
    if (c.network) c.network->SoulRefine(1, {});
  } else if (mode >= 0) {
    // Pressing the current mode keeps the stones; a change of mode clears them, since each mode
    // has its own rules.
    if (mode == v.mode) return true;
    v.mode = mode;
    soul_refine_logic::Clear(s);
    v.resultShown = false;
  } else if (cell >= 0) {
    // Pressing a filled cell takes its stone out. In strength mode cell 0 holds the refine stone
    // that set the fee, so the fee goes with it.
    if (s.stones.erase(cell) && cell == 0 && v.mode == 2) soul_refine_logic::Forget(s);
  } else if (is(b.refine)) {
    for (int32_t i = 0; i < v.needed && i < 15; ++i) {
      if (!s.stones.count(i)) {
        soul_refine_logic::Refuse(c, question, "DRAGON_SOUL_NOT_ENOUGH_MATERIAL");
        return true;
      }
    }
    // Fifteen entries are sent whatever the mode, with 0 for the empty cells. The request code is
    // the mode plus 2, so strength sends 4. The stones stay registered until a result event clears
    // them.
    std::vector<int> cells(15, 0);
    for (const auto& [i, position] : s.stones) cells[size_t(i)] = position;
    if (c.network) c.network->SoulRefine(v.mode + 2, cells);
  }
  return true;
}

bool DragSoulRefine(SoulRefineWindow& w, r6m::WindowDrag& drag, const r6m::Box* held,
                    int32_t press, r6m::HeldPoint finger, r6m::HeldPoint start) {
  const DragonSoulRefineButtons& b = w.buttons;
  // Compares addresses, not values, so held must be the pointer to this window's own title bar
  // box.
  if (!held || held != &b.titleBar || !(held->w > 0)) return false;
  r6m::HeldPoint corner{b.panel.x, b.panel.y};
  r6m::DragWindow(drag, press, finger, start, corner);
  // A negative coordinate means the default place, so a drag past the edge stops at 0.
  w.view.x = std::max(corner.x, 0.0f);
  w.view.y = std::max(corner.y, 0.0f);
  return true;
}

SoulRefineHook SoulRefineHookOf(SoulRefineWindow& w, const r6m::WindowContext& c,
                                r6m::QuestionBox& question) {
  // The window and the question box are captured by reference and must outlive the hook; the
  // context is copied.
  return [&w, c, &question](int32_t position, uint32_t vnum) {
    return SoulRefineAdd(w, c, question, position, vnum);
  };
}

}  // namespace r6app
