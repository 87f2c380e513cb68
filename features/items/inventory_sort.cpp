// The sort driver: the plan of one step and the paced moves.
#include "features/items/inventory_sort.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "app/hud/window_context.h"
#include "features/items/items_state.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_table.h"

namespace r6app {

namespace {

// Sorts the bag or a special storage one move at a time, planning each from the contents as they
// stand. StartSort refuses or arms a run, and UpdateSort, called repeatedly with the time, sends a
// move, waits until the snapshot shows it, then asks PlanSortStep for the next. The sort state
// holds the move in flight and the cells whose moves were not accepted; the planner itself
// remembers nothing between calls. Cells are numbered row by row, five to a row, so the cell below
// is five further on.
constexpr int32_t kColumns = 5, kPageCells = 45, kPageRows = 9;
// All in seconds: the delay before the first move, the pause between moves, how long a move may
// take to show, and the wait before another run.
constexpr double kFirstStep = 0.8, kStepPace = 0.05, kMoveWait = 2.0, kCooldown = 60;

struct Record {
  int32_t cell, height, rank;
  uint32_t vnum;
  uint32_t count;
};

using Key = std::tuple<uint32_t, uint32_t, int32_t>;  // item number, count, height
// Items with equal keys are interchangeable, so one already standing on any target of its key
// stays put, which saves moves.
Key KeyOf(const Record& r) { return {r.vnum, r.count, r.height}; }

// Whether an item `height` cells tall may stand at `s`: on one page and inside the grid.
bool Fits(int32_t s, int32_t height, int32_t cells) {
  // Cell 35 takes an item of height 2, as row 7 + 2 = 9; cell 40 does not, as 8 + 2 = 10 would run
  // onto the next page. The second test keeps the lowest cell within the open ones.
  return (s % kPageCells) / kColumns + height <= kPageRows && s + kColumns * (height - 1) < cells;
}

}  // namespace

int32_t SortRank(const r6m::ItemInfo* info) {
  if (!info) return 10;
  for (const SortRankEntry& e : kRanks) {
    if (info->type == e.type) return e.rank;
  }
  return 10;
}

// Works in stages: order the items, lay them out on an empty grid, compare that with where they
// stand, then return one move towards it or the reason there is none.
SortStep PlanSortStep(const std::map<int32_t, r6net::InventoryItem>& grid, int32_t cells,
                      const std::set<int32_t>& skipped, const r6m::ItemTable& table) {
  const int32_t n = std::max(cells, 0);
  std::vector<Record> records;
  records.reserve(grid.size());
  for (const auto& [cell, item] : grid) {
    // Items outside the open cells take no part, so they are neither moved nor counted as
    // obstacles.
    if (cell < 0 || cell >= n || item.vnum == 0) continue;
    const r6m::ItemInfo* info = r6m::FindItemInfo(table, item.vnum);
    // The clamp to 1..3 also keeps the height a valid index into firstFit.
    records.push_back({cell, info ? std::clamp(info->size, 1, 3) : 1, SortRank(info), item.vnum,
                       item.count});
  }
  std::vector<size_t> order(records.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Swapping x and y for the count puts larger stacks first: 200 before 50. The cell ends every
  // tie, as std::sort does not keep equal elements in order. Indexes are sorted so that the
  // records stay in cell order.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Record& x = records[a];
    const Record& y = records[b];
    return std::tuple(x.rank, x.vnum, y.count, x.cell) < std::tuple(y.rank, y.vnum, x.count, y.cell);
  });

  // The target layout on an empty grid: items the server would not move keep their place.
  std::vector<char> claimed(size_t(n), 0);
  std::map<Key, std::vector<int32_t>> targets;  // in the order assigned
  const auto claim = [&](int32_t s, int32_t height) {
    for (int32_t j = 0; j < height; ++j) {
      // Skipped items are claimed where they stand without a Fits test, so one may reach past the
      // open cells.
      if (s + kColumns * j < n) claimed[size_t(s + kColumns * j)] = 1;
    }
  };
  // Skipped items claim their cells before anything is placed, or another item could be given the
  // same spot.
  for (const Record& r : records) {
    if (!skipped.count(r.cell)) continue;
    claim(r.cell, r.height);
    targets[KeyOf(r)].push_back(r.cell);
  }
  // Claims only grow, so an item's first fit never lies before the last one
  // found for its height: each height's scan starts there.
  int32_t firstFit[4] = {0, 0, 0, 0};
  for (size_t i : order) {
    const Record& r = records[i];
    if (skipped.count(r.cell)) continue;
    int32_t found = -1;
    // Each height scans from its own start, so small items can fill gaps beside tall ones: after a
    // height 3 item takes 0, 5 and 10, a height 1 item still finds cell 1.
    for (int32_t s = firstFit[r.height]; s < n && found < 0; ++s) {
      if (!Fits(s, r.height, n)) continue;
      bool free = true;
      for (int32_t j = 0; j < r.height && free; ++j) free = !claimed[size_t(s + kColumns * j)];
      if (free) found = s;
    }
    // The layout can run out of room even though everything fits as it stands, because first fit
    // may leave gaps too short for a later item.
    if (found < 0) return {SortStep::kNoRoom};
    firstFit[r.height] = found;
    claim(found, r.height);
    targets[KeyOf(r)].push_back(found);
  }

  // Who covers each cell now, by its top cell.
  std::vector<int32_t> owner(size_t(n), -1);
  for (const Record& r : records) {
    for (int32_t j = 0; j < r.height; ++j) {
      if (r.cell + kColumns * j < n) owner[size_t(r.cell + kColumns * j)] = r.cell;
    }
  }
  // Items already on a target of their key hold it; the others move.
  std::map<Key, std::vector<int32_t>> freeTargets;
  std::vector<const Record*> moving;
  {
    std::map<Key, std::set<int32_t>> held;
    for (const Record& r : records) {
      const auto& list = targets[KeyOf(r)];
      // A skipped item's own cell is among its targets, so it always counts as held and never
      // enters the moving list.
      if (std::find(list.begin(), list.end(), r.cell) != list.end()) {
        held[KeyOf(r)].insert(r.cell);
      } else {
        moving.push_back(&r);
      }
    }
    for (const auto& [key, list] : targets) {
      auto& out = freeTargets[key];
      for (int32_t t : list) {
        // There is one target per item of a key, so for each item that must move at least one
        // target is left over. Taking the front of the list further down relies on this.
        if (!held[key].count(t)) out.push_back(t);
      }
    }
  }
  if (moving.empty()) return {SortStep::kSorted};

  // An item's own cells do not block it, so one of height 2 at cell 0 may shift down to cell 5.
  const auto clearFor = [&](int32_t s, int32_t height, int32_t self) {
    for (int32_t j = 0; j < height; ++j) {
      const int32_t o = owner[size_t(s + kColumns * j)];
      if (o >= 0 && o != self) return false;
    }
    return true;
  };
  for (const Record* r : moving) {
    for (int32_t s : freeTargets[KeyOf(*r)]) {
      if (clearFor(s, r->height, r->cell)) return {SortStep::kMove, r->cell, s, r->vnum};
    }
  }

  // No direct move: park an item standing on the first mover's first free target.
  const Record& first = *moving.front();
  const int32_t height = first.height;
  const int32_t t = freeTargets[KeyOf(first)].front();
  // Marks the cells other movers are heading for, so that a parked item does not become the next
  // obstacle.
  std::vector<char> reserved(size_t(n), 0);
  for (const Record* r : moving) {
    for (int32_t s : freeTargets[KeyOf(*r)]) {
      for (int32_t j = 0; j < r->height; ++j) {
        if (s + kColumns * j < n) reserved[size_t(s + kColumns * j)] = 1;
      }
    }
  }
  const auto inColumn = [&](int32_t cell) {
    // With t = 7 and height 2, cells 7 and 12 are inside; 17 is not.
    return cell >= t && (cell - t) % kColumns == 0 && (cell - t) / kColumns < height;
  };
  std::map<int32_t, const Record*> byCell;
  for (const Record& r : records) byCell[r.cell] = &r;
  for (int32_t j = 0; j < height; ++j) {
    const int32_t b = owner[size_t(t + kColumns * j)];
    if (b < 0 || b == first.cell || skipped.count(b)) continue;
    const Record& blocker = *byCell[b];
    // The first pass avoids all reserved cells, the second accepts them if nothing else is left.
    // Both search from the end of the grid, as the layout fills from the front.
    for (int pass = 0; pass < 2; ++pass) {
      for (int32_t p = n - 1; p >= 0; --p) {
        if (!Fits(p, blocker.height, n)) continue;
        bool ok = true;
        for (int32_t k = 0; k < blocker.height && ok; ++k) {
          const int32_t cell = p + kColumns * k;
          const int32_t o = owner[size_t(cell)];
          // The blocker may overlap its own cells but not the wanted column. Since it stands in
          // that column now, its present place always fails, so the move is never to where it
          // already is.
          ok = (o < 0 || o == b) && !inColumn(cell) && (pass == 1 || !reserved[size_t(cell)]);
        }
        if (ok) return {SortStep::kMove, b, p, blocker.vnum};
      }
    }
  }
  return {SortStep::kStuck};
}

const std::map<int32_t, r6net::InventoryItem>& StorageItems(const r6m::ClientSnapshot& snapshot,
                                                            int32_t kind) {
  // The result is a reference, so an absent storage needs an empty map that outlives the call.
  static const std::map<int32_t, r6net::InventoryItem> kNone;
  const auto it = snapshot.specialStorages.find(6 + std::clamp(kind, 0, 4));
  return it == snapshot.specialStorages.end() ? kNone : it->second;
}

// A negative kind means the bag, 0 and up a special storage. The cooldown is left alone; StartSort
// sets it.
void ArmSort(InventoryWindow& w, int32_t kind, double now) {
  SortState& s = w.sort;
  w.view.sorting = true;
  s.sortSteps = 0;
  s.sortFrom = s.sortTo = -1;
  s.sortKind = kind;
  s.sortSkipped.clear();
  s.sortNextStep = now + kFirstStep;
}

void StartSort(InventoryWindow& w, const r6m::WindowContext& c, const SortNeighbours& near,
               double now) {
  SortState& s = w.sort;
  if (w.view.sorting) return;
  if (now < s.sortCooldown) {
    // Rounded up, so 12.3 seconds left reads 13 and the notice never says 0.
    const auto wait = int64_t(std::ceil(s.sortCooldown - now));
    r6m::PushNotice(c, r6m::AppText(U"Podrás ordenar de nuevo en ") +
                           r6m::AsciiToUtf32(std::to_string(wait)) + r6m::AppText(U" s") + U".",
                    r6m::kNoticeColour, now);
    return;
  }
  if (near.tradeOpen || near.shopOpen || near.storageOpen || w.view.selling) {
    r6m::PushNotice(c, U"Cierra el intercambio, la tienda o el almacén para ordenar.", r6m::kNoticeColour, now);
    return;
  }
  // Counted from the start, so a run cancelled halfway still has to wait the full time.
  s.sortCooldown = now + kCooldown;
  w.view.selected = -1;
  ArmSort(w, -1, now);
  r6m::SendCommand(c, "/click_sort_items");
}

// Only the running flag and the move in flight are cleared; steps and skipped cells remain until
// ArmSort resets them.
void CancelSort(InventoryWindow& w) {
  w.view.sorting = false;
  w.sort.sortFrom = w.sort.sortTo = -1;
}

void StopSort(InventoryWindow& w, const r6m::WindowContext& c, double now,
              const std::u32string& text) {
  CancelSort(w);
  if (!text.empty()) r6m::PushNotice(c, text, r6m::kNoticeColour, now);
}

void UpdateSort(InventoryWindow& w, const r6m::WindowContext& c, const SortNeighbours& near,
                double now) {
  SortState& s = w.sort;
  if (!w.view.sorting || now < s.sortNextStep) return;
  const bool bag = s.sortKind < 0;
  // Checked again before every step, because windows can open or the game be left while a run is
  // going.
  if (near.tradeOpen || near.shopOpen || near.storageOpen || !c.snapshot ||
      !c.snapshot->inGame || (!bag && !near.specialStorageOpen) || !c.tables) {
    return StopSort(w, c, now, U"Ordenar interrumpido.");
  }
  const int32_t kind = std::clamp(s.sortKind, 0, 4);
  const auto& grid = bag ? c.snapshot->inventory : StorageItems(*c.snapshot, kind);
  // The plan uses plain cell numbers; the offset is added only when sending. Kind 2 gives 8 *
  // 65536 = 524288.
  const int32_t window = bag ? 0 : (6 + kind) * 65536;
  const auto itemAt = [&grid](int32_t cell) -> const r6net::InventoryItem* {
    const auto it = grid.find(cell);
    return it == grid.end() || it->second.vnum == 0 ? nullptr : &it->second;
  };

  if (s.sortFrom >= 0) {
    const r6net::InventoryItem* target = itemAt(s.sortTo);
    // A move counts as done once the source is empty and the target holds the expected item. Until
    // then, nothing new is planned.
    if (!itemAt(s.sortFrom) && target && target->vnum == s.sortExpected) {
      s.sortFrom = s.sortTo = -1;
    } else if (now < s.sortTimeout) {
      return;
    } else {
      const r6net::InventoryItem* source = itemAt(s.sortFrom);
      // If the item still stands at its source after the wait, it is skipped and the plan goes
      // around it. If something else is there, or too many were skipped, the run ends.
      if (!source || source->vnum != s.sortExpected || s.sortSkipped.size() >= kSortSkipLimit) {
        return StopSort(w, c, now, U"El servidor no aceptó un movimiento: ordenar detenido.");
      }
      s.sortSkipped.insert(s.sortFrom);
      s.sortFrom = s.sortTo = -1;
    }
  }
  // Limits the number of plans, so a run that never settles still ends.
  if (s.sortSteps++ >= kSortStepLimit) return StopSort(w, c, now, U"Ordenar detenido.");

  int32_t cells = 0;
  if (bag) {
    const r6m::InventoryLayout& layout = c.tables->inventoryLayout;
    // A negative open count means the whole bag is open.
    cells = layout.openBagCells < 0 ? layout.bagCells : std::min(layout.bagCells, layout.openBagCells);
  } else {
    // At most 180 cells, four pages of 45.
    cells = int32_t(std::min<uint32_t>(uint32_t(near.openStorageCells[size_t(kind)]), 180));
  }
  const SortStep step = PlanSortStep(grid, cells, s.sortSkipped, c.tables->itemTable);
  switch (step.outcome) {
    case SortStep::kNoRoom:
      return StopSort(w, c, now, bag ? U"No hay espacio para ordenar el inventario."
                                         : U"No hay espacio para ordenar el almacén.");
    case SortStep::kSorted:
      return StopSort(w, c, now, bag ? U"Inventario ordenado." : U"Almacén ordenado.");
    case SortStep::kStuck:
      return StopSort(w, c, now, U"No hay espacio libre para terminar de ordenar.");
    case SortStep::kMove:
      break;
  }
  // The move is recorded below with its vnum, which the next calls need to tell whether it went
  // through.
  if (c.network) c.network->MoveItem(step.from + window, step.to + window, 0);
  s.sortFrom = step.from;
  s.sortTo = step.to;
  s.sortExpected = step.vnum;
  s.sortTimeout = now + kMoveWait;
  s.sortNextStep = now + kStepPace;
}

}  // namespace r6app
