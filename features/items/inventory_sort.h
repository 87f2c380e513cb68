#pragma once
// Sorting the bag or a special storage. The server is told once; then the
// client plans the whole target layout anew from each frame's snapshot and
// sends one whole-stack move at a time, each onto free cells or the moved
// item's own, waiting until the snapshot shows it done. Kinds in a fixed
// order, then item number, larger stacks first, packed from the first cell.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct ItemInfo;
struct ItemTable;
struct WindowContext;
struct ClientSnapshot;
}  // namespace r6m

namespace r6app {

// One sort at a time; the bag and the special storages share it. Times are
// seconds of the monotonic clock.
struct SortState {
  double sortCooldown = 0;  // earliest start of the next bag sort
  double sortNextStep = 0;  // earliest time of the next planning step
  double sortTimeout = 0;   // when the move awaiting confirmation counts as refused
  int32_t sortFrom = -1, sortTo = -1;  // the move awaiting confirmation; −1 none
  uint32_t sortExpected = 0;           // the item number expected at `sortTo`
  int32_t sortSteps = 0;
  int32_t sortKind = -1;  // −1 the bag, else the special-storage kind 0..4
  std::set<int32_t> sortSkipped;  // cells whose item the server would not move
};

// The sort ends after this many planning steps, and after this many refusals.
inline constexpr int32_t kSortStepLimit = 400;
inline constexpr size_t kSortSkipLimit = 12;

// The windows outside this folder that a sort waits for.
struct SortNeighbours {
  bool shopOpen = false;
  bool specialStorageOpen = false;
  bool tradeOpen = false, storageOpen = false;
  // Special-storage cells unlocked, by kind 1..5; -1: all.
  std::array<int32_t, 5> openStorageCells{-1, -1, -1, -1, -1};
};

// The rank of an item kind in the sorted order; unknown kinds last (10).
struct SortRankEntry {
  const char* type;
  int32_t rank;
};
inline constexpr SortRankEntry kRanks[] = {
    {"ITEM_WEAPON", 0}, {"ITEM_ARMOR", 1}, {"ITEM_COSTUME", 2}, {"ITEM_BELT", 3},
    {"ITEM_RING", 3}, {"ITEM_UNIQUE", 3}, {"ITEM_SARNU", 4}, {"ITEM_USE", 5},
    {"ITEM_SKILLBOOK", 6}, {"ITEM_SKILLFORGET", 6}, {"ITEM_MATERIAL", 7}, {"ITEM_GIFTBOX", 8},
    {"ITEM_TREASURE_BOX", 8}, {"ITEM_TREASURE_KEY", 8}, {"ITEM_QUEST", 9}};
int32_t SortRank(const r6m::ItemInfo* info);

// What one planning step decides over a grid of `cells` cells.
struct SortStep {
  enum Outcome { kMove, kSorted, kNoRoom, kStuck } outcome = kSorted;
  int32_t from = -1, to = -1;  // the move, grid cells
  uint32_t vnum = 0;           // the moved item's number
};
SortStep PlanSortStep(const std::map<int32_t, r6net::InventoryItem>& grid, int32_t cells,
                      const std::set<int32_t>& skipped, const r6m::ItemTable& table);

// The items of special-storage kind `kind` (clamped to 0..4) by cell; an
// empty map when the snapshot has none.
const std::map<int32_t, r6net::InventoryItem>& StorageItems(const r6m::ClientSnapshot& snapshot,
                                                            int32_t kind);

struct InventoryWindow;

// Arms the sort of the bag (kind −1) or of a special storage; the first
// step follows 0.8 s later, when the server has had the announcement.
void ArmSort(InventoryWindow& w, int32_t kind, double now);
// The sort button's yes: refused while a sort runs, within a minute of the
// last start, or while a trade, the shop, the storage or sell mode is open.
void StartSort(InventoryWindow& w, const r6m::WindowContext& c, const SortNeighbours& near,
               double now);
// One step, every frame.
void UpdateSort(InventoryWindow& w, const r6m::WindowContext& c, const SortNeighbours& near,
                double now);
// Ends the sort without a word (the table's close).
void CancelSort(InventoryWindow& w);
// Ends the sort; a text not empty is said in the chat.
void StopSort(InventoryWindow& w, const r6m::WindowContext& c, double now,
              const std::u32string& text);

inline constexpr char kWindowBagSort[] = "bagsort";

}  // namespace r6app
