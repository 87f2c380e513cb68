// The chests' refresh from the snapshot, their presses and the password change.
#include "features/items/safebox.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "app/hud/desktop_keys.h"
#include "base/input_events.h"
#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/touch_controls.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// The longest input each of the three password dialogs accepts.
constexpr uint64_t kPasswordCharacters = 6;

// Rebuilds the shown page from the chest: page 1 reads positions 45 to 89. Each cell is cleared
// first, so an item that left the chest leaves its cell too, and an item the table does not know
// stays not present.
void Fill(const r6m::WindowContext& c, const std::map<int32_t, r6net::InventoryItem>& chest,
          SafeboxView& v) {
  const int32_t first = v.page * 45;
  for (int32_t i = 0; i < 45; ++i) {
    v.cells[size_t(i)] = {};
    v.present[size_t(i)] = false;
    const auto it = chest.find(first + i);
    if (it == chest.end() || it->second.vnum == 0 || !c.tables) continue;
    const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, it->second.vnum);
    if (!info) continue;
    v.present[size_t(i)] = true;
    v.cells[size_t(i)].icon = info->icon;
    // ChestItemCell looks at most two rows up, so a height never exceeds 3.
    v.cells[size_t(i)].height = std::clamp(info->size, 1, 3);
    v.cells[size_t(i)].count = int32_t(std::min<uint32_t>(it->second.count, INT32_MAX));
  }
  // The pick is checked against the whole chest, not the page, so it survives a change of page and
  // is dropped only when its item is gone.
  const auto held = chest.find(v.selected);
  if (v.selected >= 0 && (held == chest.end() || held->second.vnum == 0)) v.selected = -1;
}

// Each axis is measured alone, so the reach is a square: 900 away on both axes is still within it,
// and so is exactly 1000.
bool OutOfReach(const r6net::Entity& player, const std::array<float, 2>& start) {
  return std::fabs(player.position[0] - start[0]) > kChestReach ||
         std::fabs(player.position[1] - start[1]) > kChestReach;
}

// Does nothing when no input is open, so a chest that opens may call it every time.
void ClosePasswordDialog(const r6m::Typing& typing, const r6m::WindowContext& c) {
  if (!typing.textInput.view.open) return;
  r6m::CancelInput(typing, c);
}

// The three dialogs of a password change; only the last sends, and only
// when the new password was typed the same twice.
void AskPassword(const r6m::Typing& typing, const r6m::WindowContext& c, const char* key,
                 std::function<void(const std::string&)> next) {
  const std::u32string title = c.hud ? c.hud->Say(key) : std::u32string();
  r6m::OpenInput(typing, c, title, false, std::move(next), U"", false, kPasswordCharacters);
}

// Each dialog opens the next from its own callback and hands the earlier answers on by value. The
// question box is kept as a pointer and must outlive the dialogs.
void ChangePassword(r6m::QuestionBox& question, const r6m::Typing& typing,
                    const r6m::WindowContext& c) {
  r6m::QuestionBox* q = &question;
  // The callbacks run after this call has returned, so they hold a copy of the context and not the
  // caller's reference.
  const r6m::WindowContext later = c;
  AskPassword(typing, c, "CHANGE_PASSWORD_OLD", [q, typing, later](const std::string& old) {
    AskPassword(typing, later, "CHANGE_PASSWORD_NEW",
                [q, typing, later, old](const std::string& fresh) {
      AskPassword(typing, later, "CHANGE_PASSWORD_CONFIRM",
                  [q, later, old, fresh](const std::string& again) {
                    // Two different entries end the change here: the message is shown and nothing
                    // is sent.
                    if (again != fresh) {
                      r6m::Ask(*q, later,
                               r6m::GameString(later, "SAFEBOX_WRONG_PASSWORD", 0), {}, true, {});
                      return;
                    }
                    std::string line = "/safebox_change_password " + old + " " + fresh;
                    if (later.send) later.send(line);
                    std::fill(line.begin(), line.end(), '\0');
                  });
    });
  });
}

// The cell of the shown page under the desktop pointer, the top cell of a
// taller item answering for all of its cells; −1 none.
int32_t HoverOn(const SafeboxView& v, const SafeboxButtons& b, const r6m::WindowContext& c,
                r6m::TouchControls::Point pointer) {
  // The touch controls' size is needed to convert the pointer from window pixels to the space the
  // cells were drawn in.
  if (!v.open || !c.touch) return -1;
  const auto heightAt = [&v](int cell) {
    return v.present[size_t(cell)] ? v.cells[size_t(cell)].height : 0;
  };
  const r6m::PointScale scale{c.windowWidth, c.windowHeight, c.touch->width, c.touch->height};
  return r6m::HoverCell(b.cells.data(), 45, heightAt, pointer, scale);
}

// The chest item at `position`, null for none and for an item the table
// does not know (it has no tooltip).
const r6net::InventoryItem* ChestItem(const r6m::WindowContext& c,
                                      const std::map<int32_t, r6net::InventoryItem>& chest,
                                      int32_t position) {
  // The result points into the snapshot's own map, so it must not be kept beyond that snapshot.
  const auto it = chest.find(position);
  if (position < 0 || it == chest.end() || it->second.vnum == 0 || !c.tables) return nullptr;
  return r6m::FindItemInfo(c.tables->itemTable, it->second.vnum) ? &it->second : nullptr;
}

// One tooltip for both chests: the item under the pointer on the desktop,
// the selected one elsewhere; the mall's first, as the tooltip is drawn at
// its cell then. Rebuilt every frame, so a cell without an item shows none.
void ShowChestTooltip(SafeboxWindow& w, const r6m::WindowContext& c, const SafeboxInputs& in) {
  const SafeboxView& storage = w.storage.view;
  const SafeboxView& mall = w.mall.view;
  w.mall.hover = in.desktop ? HoverOn(mall, w.mall.buttons, c, in.pointer) : -1;
  w.storage.hover = in.desktop ? HoverOn(storage, w.storage.buttons, c, in.pointer) : -1;
  w.tooltipLines.clear();
  if (!c.snapshot) return;
  const r6net::InventoryItem* shown = nullptr;
  if (mall.open) {
    const int32_t at = in.desktop ? w.mall.hover : mall.selected;
    // The mall has a single page, so a larger position shows nothing; −1 is turned down by
    // ChestItem.
    if (at < 45) shown = ChestItem(c, c.snapshot->mall.items, at);
  }
  if (!shown && storage.open) {
    const int32_t hover = w.storage.hover;
    // A selection is already a chest position, while a hover is a cell of the page: page 2 and
    // cell 7 give 97.
    const int32_t at = !in.desktop ? storage.selected : hover >= 0 ? storage.page * 45 + hover : -1;
    shown = ChestItem(c, c.snapshot->safebox.items, at);
  }
  float width = kChestTooltipWidth;
  if (shown && in.tooltip) in.tooltip(*shown, w.tooltipLines, width);
}

}  // namespace

// The page count is rounded down: 26 rows give 2 pages, 27 give 3 and 45 still give 3, as many as
// there are tabs. Fewer than 9 rows, zero included, still give one page.
int32_t ChestPages(int32_t rows) { return rows < 9 ? 1 : std::min(rows / 9, 3); }

// Looks at the cell itself, then one and two rows of five above it. With an item of height 3 in
// cell 2, cell 12 finds 12 and 7 empty and answers 2. A cell no item covers answers itself. The
// result counts within the page, so callers add page × 45 for the storage.
int32_t ChestItemCell(const SafeboxView& v, int32_t i) {
  const auto tall = [&v](int32_t k, int32_t h) {
    return v.present[size_t(k)] && v.cells[size_t(k)].height >= h;
  };
  if (tall(i, 1)) return i;
  if (i >= 5 && tall(i - 5, 2)) return i - 5;
  if (i >= 10 && !tall(i - 5, 1) && tall(i - 10, 3)) return i - 10;
  return i;
}

// Clears the view and the outer flags together, so a press or drawing before the next
// UpdateSafebox already finds the storage closed.
void CloseSafebox(SafeboxWindow& w, const r6m::WindowContext& c) {
  r6m::SendCommand(c, "/safebox_close");
  w.storage.view.open = w.storage.open = false;
  w.storage.view.selected = w.storage.cell = -1;
}

// The order matters: first what others wrote into `open` and `cell`, then the snapshot's news, the
// reach and the cells, and at the end the view is copied back out. Without a snapshot everything
// stays as it was.
void UpdateSafebox(SafeboxWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                   r6m::QuestionBox& question, const r6m::Typing& typing,
                   const r6net::Entity& player, const SafeboxInputs& in) {
  if (!c.snapshot) return;
  SafeboxMemory& m = w.memory;
  SafeboxView& storage = w.storage.view;
  SafeboxView& mall = w.mall.view;
  // Closed elsewhere (a server word, a sale) since the last frame.
  if (!w.storage.open) storage.open = false, storage.selected = -1;
  if (!w.mall.open) mall.open = false;
  // The outer pick wins over the view's. This runs before a new generation resets the view, so an
  // old pick cannot return into a chest just opened.
  if (w.storage.cell != storage.selected) storage.selected = w.storage.cell;
  if (w.mall.cell != mall.selected) mall.selected = w.mall.cell;
  const auto& box = c.snapshot->safebox;
  const auto& mallBox = c.snapshot->mall;
  // Any difference counts as news, so several wrong passwords between two frames give one message.
  if (box.wrongPasswords != m.wrongPasswords) {
    m.wrongPasswords = box.wrongPasswords;
    r6m::Ask(question, c, r6m::GameString(c, "SAFEBOX_ERROR", 0), {}, true, {});
  }
  // A new generation means the chest was opened or closed, and size 0 means closed. The whole view
  // starts afresh: first page, no pick and the default place.
  if (box.generation != m.storageGeneration) {
    m.storageGeneration = box.generation;
    ClosePasswordDialog(typing, c);
    storage = {};
    storage.open = box.size > 0;
    storage.pages = ChestPages(box.size);
    if (storage.open) bag.open = true;
    // The reach is measured from where the player stood when the chest opened.
    m.storageStart = {player.position[0], player.position[1]};
  }
  if (mallBox.generation != m.mallGeneration) {
    m.mallGeneration = mallBox.generation;
    mall = {};
    // The reset above cleared this flag as well, so it is set again.
    mall.mall = true;
    mall.open = mallBox.size > 0;
    // The place follows the window's height: 840 gives 200 + 360 = 560. Only x is set; y stays
    // negative and takes the drawing's default.
    mall.x = c.height * 100 / 420 + c.height * 180 / 420;
    ClosePasswordDialog(typing, c);
    if (mall.open) bag.open = true;
    m.mallStart = {player.position[0], player.position[1]};
  }
  if (mall.open) {
    if (OutOfReach(player, m.mallStart)) {
      r6m::SendCommand(c, "/mall_close");
      mall.open = false;
    }
    Fill(c, mallBox.items, mall);
  }
  // Closing the view here also means the command goes out once and not on every frame spent out of
  // reach.
  if (storage.open && OutOfReach(player, m.storageStart)) {
    r6m::SendCommand(c, "/safebox_close");
    storage.open = false;
    storage.selected = -1;
  }
  if (storage.open) Fill(c, box.items, storage);
  // Copied out so that the next frame starts in agreement. Without this a storage opened above
  // would meet a false outer flag on the next frame and be closed again.
  w.storage.open = storage.open;
  w.mall.open = mall.open;
  w.storage.cell = storage.selected;
  w.mall.cell = mall.selected;
  // Comes last because it needs this frame's pages, cells and picks.
  ShowChestTooltip(w, c, in);
}

// `ends` tells the caller to look no further even when the result is false; `icon` and `cells` are
// written only when it is true.
bool CarriedChestItem(const SafeboxWindow& w, const r6m::WindowContext& c, bool& ends,
                      std::string& icon, int32_t& cells) {
  ends = false;
  const SafeboxView& storage = w.storage.view;
  if (storage.open && storage.selected >= 0) {
    ends = true;
    const r6net::InventoryItem* item =
        c.snapshot ? ChestItem(c, c.snapshot->safebox.items, storage.selected) : nullptr;
    if (!item) return false;
    // ChestItem returned an item, so the tables exist and know its vnum; neither pointer needs
    // another check.
    const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, item->vnum);
    icon = info->icon;
    cells = std::clamp(info->size, 1, 3);
    return true;
  }
  const SafeboxView& mall = w.mall.view;
  // The mall's item is read from the filled cells, not the snapshot, so the pick must lie within 0
  // to 44.
  if (!mall.open || mall.selected < 0 || mall.selected > 44) return false;
  ends = true;
  if (!mall.present[size_t(mall.selected)]) return false;
  icon = mall.cells[size_t(mall.selected)].icon;
  cells = mall.cells[size_t(mall.selected)].height;
  return true;
}

// The held box is recognised by its address, not its place, so it must be a pointer into this same
// window, as SafeboxPressBoxes gives out.
bool StartChestDrag(SafeboxWindow& w, const r6m::WindowContext& c, const r6m::Box* held,
                    const r6m::DesktopPicks& picks) {
  if (!held || !c.snapshot) return false;
  for (int32_t i = 0; i < 45; ++i) {
    const bool storage = held == &w.storage.buttons.cells[size_t(i)];
    if (!storage && held != &w.mall.buttons.cells[size_t(i)]) continue;
    SafeboxView& v = storage ? w.storage.view : w.mall.view;
    // Dragging any part of a tall item picks its top cell: on page 1, cell 12 under an item of
    // height 3 in cell 2 gives 45 + 2 = 47.
    const int32_t p = (storage ? v.page * 45 : 0) + ChestItemCell(v, i);
    const auto& chest = storage ? c.snapshot->safebox.items : c.snapshot->mall.items;
    const auto it = chest.find(p);
    if (!v.open || it == chest.end() || it->second.vnum == 0) return false;
    // The other picks go first and the new one is set after, so it cannot be among those dropped.
    r6m::ClearDesktopPicks(picks);
    // View and outer pick are set together; with the view alone, UpdateSafebox would put the old
    // pick back.
    v.selected = p;
    (storage ? w.storage.cell : w.mall.cell) = p;
    return true;
  }
  return false;
}

// Matches the title strip by address and skips a chest that is not drawn, whose strip has no
// width. The corner is stored as dragged, and DrawChest holds the panel within the screen.
bool DragSafebox(SafeboxWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
                 r6m::HeldPoint finger, r6m::HeldPoint start) {
  const std::pair<SafeboxView*, const SafeboxButtons*> chests[] = {
      {&w.storage.view, &w.storage.buttons}, {&w.mall.view, &w.mall.buttons}};
  for (const auto& [v, b] : chests) {
    if (!held || held != &b->titleStrip || !(held->w > 0)) continue;
    // From the corner as drawn: a chest at its default place has no x yet.
    r6m::HeldPoint corner{b->panel.x, b->panel.y};
    r6m::DragWindow(drag, press, finger, start, corner);
    v->x = corner.x;
    v->y = corner.y;
    return true;
  }
  return false;
}

// The pointers lead into `w` and hold only while it stays in place. A chest not drawn has a panel
// of zero width and adds nothing.
std::vector<const r6m::Box*> SafeboxPressBoxes(const SafeboxWindow& w) {
  std::vector<const r6m::Box*> list;
  for (const SafeboxButtons* b : {&w.storage.buttons, &w.mall.buttons}) {
    if (!(b->panel.w > 0)) continue;
    list.push_back(&b->titleStrip);
    list.push_back(&b->titleClose);
    list.push_back(&b->close);
    list.push_back(&b->changePassword);
    for (const r6m::Box& tab : b->pageTabs) list.push_back(&tab);
    for (const r6m::Box& cell : b->cells) list.push_back(&cell);
  }
  return list;
}

// Unlike the drags, this compares boxes with SameBox and not by address. The named buttons are
// tried first, then the tabs and the cells, the mall's before the storage's.
bool PressSafebox(SafeboxWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                  r6m::QuestionBox& question, const r6m::Typing& typing,
                  const r6m::DesktopKeys& keys, const r6m::Box& box,
                  const std::function<bool(uint32_t vnum)>& openLook) {
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  SafeboxView& storage = w.storage.view;
  SafeboxView& mall = w.mall.view;
  const SafeboxButtons& sb = w.storage.buttons;
  const SafeboxButtons& mb = w.mall.buttons;
  // Takes the press without a sound or an action; moving the chest is DragSafebox's part.
  if (is(sb.titleStrip) || is(mb.titleStrip)) return true;
  const auto click = [&c] { r6m::UiSound(c, "click"); };
  if (is(sb.titleClose) || is(sb.close)) {
    click();
    CloseSafebox(w, c);
    return true;
  }
  if (is(mb.titleClose) || is(mb.close)) {
    click();
    r6m::SendCommand(c, "/mall_close");
    mall.open = w.mall.open = false;
    return true;
  }
  if (is(sb.changePassword)) {
    click();
    ChangePassword(question, typing, c);
    return true;
  }
  for (int32_t j = 0; j < 3; ++j) {
    if (!is(sb.pageTabs[size_t(j)])) continue;
    click();
    // Only the page number changes here; the cells follow at the next UpdateSafebox, and a pick on
    // another page is kept.
    storage.page = j;
    return true;
  }
  const auto& held = keys.held;
  const bool lookKeys = typing.desktop && openLook &&
                        held[size_t(r6m::KeyEvent::Physical::Shift)] &&
                        held[size_t(r6m::KeyEvent::Physical::X)];
  // Shift and X on an item with a look open its preview; else the press goes on.
  const auto look = [&](const std::map<int32_t, r6net::InventoryItem>& chest, int32_t cell) {
    const auto at = chest.find(cell);
    if (!lookKeys || at == chest.end() || at->second.vnum == 0) return false;
    if (!openLook(at->second.vnum)) return false;
    click();
    return true;
  };
  for (int32_t i = 0; i < 45; ++i) {
    if (!is(mb.cells[size_t(i)])) continue;
    // Tried before the click below because a preview that opens makes its own click.
    if (c.snapshot && look(c.snapshot->mall.items, ChestItemCell(mall, i))) return true;
    click();
    const int32_t cell = ChestItemCell(mall, i);
    // The mall takes no items: the bag's pick is dropped and a notice says why.
    if (bag.selected >= 0) {
      bag.selected = -1;
      r6m::PushNotice(c, r6m::GameString(c, "MALL_CANNOT_INSERT", 0), r6m::kNoticeColour, c.now);
      return true;
    }
    if (c.snapshot && c.snapshot->mall.items.count(cell) &&
        c.snapshot->mall.items.at(cell).vnum != 0) {
      // Pressing the picked item again drops the pick.
      mall.selected = mall.selected == cell ? -1 : cell;
      w.mall.cell = mall.selected;
    }
    return true;
  }
  for (int32_t i = 0; i < 45; ++i) {
    if (!is(sb.cells[size_t(i)])) continue;
    const int32_t at = storage.page * 45 + ChestItemCell(storage, i);
    if (c.snapshot && look(c.snapshot->safebox.items, at)) return true;
    click();
    const int32_t p = storage.page * 45 + ChestItemCell(storage, i);
    const auto& chest = c.snapshot ? c.snapshot->safebox.items : std::map<int32_t, r6net::InventoryItem>{};
    const auto held = chest.find(p);
    // An occupied cell toggles its own pick and leaves the bag's alone; only an empty one goes on
    // to take the bag's item.
    if (held != chest.end() && held->second.vnum != 0) {
      storage.selected = storage.selected == p ? -1 : p;
    } else if (bag.selected >= 0 && bag.selected < r6m::BagCellCount(c)) {
      // The sound and the request both need the bag's cell, so its pick is cleared after them. The
      // item shows in the chest only once the snapshot holds it.
      r6m::ItemSound(c, bag.selected, false);
      if (c.network) c.network->SafeboxIn(p, bag.selected);
      bag.selected = -1;
    }
    w.storage.cell = storage.selected;
    return true;
  }
  return false;
}

// Writes only the outer fields and sends nothing back; the next UpdateSafebox carries the closing
// into the view.
void SafeboxCommand(SafeboxWindow& w, const std::string& word) {
  if (word == "CloseSafebox") {
    w.storage.open = false;
    w.storage.cell = -1;
  } else if (word == "CloseMall") {
    w.mall.open = false;
  }
}

}  // namespace r6app
