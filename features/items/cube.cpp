// The classic cube's server word, refresh, placement and presses.
#include "features/items/cube.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/hud/command_args.h"
#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace cube_detail {

// Keeps the state of a cube window in step with the server's text lines and turns presses into
// commands. CubeCommand reads one line and updates the recipe lists or the view, UpdateCube
// rebuilds the view from that state and the bag snapshot, and PressCube matches a pressed box
// against those stored in cube.buttons. The grid holds bag cell numbers rather than items, so the
// item is looked up in the snapshot again whenever it is needed. An r_list has to be read before
// its m_info, because materials are attached by index to recipes that must already be in the list.
constexpr size_t kCubeBlock = 7;
constexpr size_t kCubeGroups = 5;
constexpr int32_t kCubeLines = 3;

const r6m::ItemInfo* CubeInfo(const r6m::WindowContext& c, uint32_t vnum) {
  return c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
}

// An item the table does not know still gives a slot with its count; icon and height then keep
// their defaults.
InventoryView::Slot CubeSlot(const r6m::WindowContext& c, uint32_t vnum, int32_t count) {
  InventoryView::Slot slot;
  if (const r6m::ItemInfo* info = CubeInfo(c, vnum)) {
    slot.icon = info->icon;
    slot.height = std::clamp(info->size, 1, 3);
  }
  slot.count = count;
  return slot;
}

int32_t BagLimit(const r6m::WindowContext& c) {
  return c.tables ? c.tables->inventoryLayout.bagCells : 90;
}

// An entry with vnum 0 counts as an empty cell. The pointer leads into the snapshot's own map, so
// it must not be kept beyond the current call.
const r6net::InventoryItem* BagItem(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return nullptr;
  return &it->second;
}

// Digits of an unsigned number, at least one, fitting `limit`.
bool ReadDigits(const std::string& text, size_t& at, uint64_t limit, uint64_t& value) {
  const size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + uint64_t(text[at] - '0');
    // Testing after each digit keeps the value at or below the limit before the next
    // multiplication, so 64 bits cannot wrap. With a limit of 4294967295, "4294967296" is refused
    // at its tenth digit.
    if (value > limit) return false;
    ++at;
  }
  return at > start;
}

// Asking for a list also creates it: an NPC without one gets an empty list in the map, even when
// the caller only wants to read.
std::vector<CubeRecipe>& ListOf(CubeState& cube, uint32_t npc) {
  // At the bound a new NPC's list takes the place of another's, never the
  // current NPC's.
  if (cube.cubeRecipes.count(npc) == 0 && cube.cubeRecipes.size() >= kCubeLists) {
    // The map is sorted by NPC number, so this drops the lowest number, whatever its age, or the
    // second lowest when the lowest is the current NPC.
    auto oldest = cube.cubeRecipes.begin();
    if (oldest->first == cube.cubeNpc && cube.cubeRecipes.size() > 1) ++oldest;
    cube.cubeRecipes.erase(oldest);
  }
  return cube.cubeRecipes[npc];
}

void RecipeList(CubeState& cube, const r6m::WindowContext& c, std::istream& in) {
  int64_t npc = r6m::ReadArg<int64_t>(in, 0);
  // The second argument is read only to step over it and reach the list text.
  r6m::ReadArg<int64_t>(in, 0);
  std::string text;
  in >> text;
  // The range is tested on the 64-bit value, before the cast to uint32_t could fold it onto
  // another NPC's number.
  if (npc < 0 || npc > int64_t(std::numeric_limits<uint32_t>::max())) return;
  if (npc == 0) npc = cube.cubeNpc;
  std::vector<CubeRecipe>& list = ListOf(cube, uint32_t(npc));
  list.clear();
  for (const std::string& entry : r6m::SplitText(text, '/')) {
    if (list.size() >= kCubeRecipesPerList) break;
    CubeRecipe recipe;
    if (ReadCubePair(entry, recipe.vnum, recipe.count)) list.push_back(std::move(recipe));
  }
  // Materials are asked for in blocks of seven. A list of 16 recipes sends "0 7", "7 7" and "14
  // 2"; an empty list sends nothing.
  for (size_t first = 0; first < list.size(); first += kCubeBlock) {
    const size_t count = std::min(kCubeBlock, list.size() - first);
    r6m::SendCommand(c, "/cube r_info " + std::to_string(first) + " " + std::to_string(count));
  }
}

void MaterialInfo(CubeState& cube, std::istream& in) {
  // Widened to 64 bits so that adding the block number to a large first index cannot overflow.
  const int64_t first = r6m::ReadArg<int32_t>(in, 0);
  r6m::ReadArg<int32_t>(in, 0);
  std::string text;
  in >> text;
  std::vector<CubeRecipe>& list = ListOf(cube, cube.cubeNpc);
  const std::vector<std::string> blocks = r6m::SplitText(text, '@');
  for (size_t k = 0; k < blocks.size(); ++k) {
    // A negative first index would pass the size test and reach before the
    // list: such blocks are skipped.
    const int64_t index = first + int64_t(k);
    if (index < 0) continue;
    // The index only grows from here, so the remaining blocks would miss the list too.
    if (uint64_t(index) >= list.size()) break;
    CubeRecipe& recipe = list[size_t(index)];
    const std::string& block = blocks[k];
    const size_t slash = block.find('/');
    std::string materials = block;
    recipe.cost = 0;
    // A block such as "101,5|102,5&200,1/1000" gives position 0 two alternatives, position 1 a
    // single item, and a cost of 1000. Without a slash the whole block is materials and the cost
    // stays 0.
    if (slash != std::string::npos) {
      materials = block.substr(0, slash);
      size_t at = slash + 1;
      int64_t cost = 0;
      recipe.cost = r6m::ScanNumber(block, at, cost) ? cost : 0;
    }
    const std::vector<std::string> groups = r6m::SplitText(materials, '&');
    // Groups after the fifth are ignored, since a recipe has five positions. Each group read
    // replaces the options of its position, so a repeated answer does not double them.
    for (size_t g = 0; g < groups.size() && g < kCubeGroups; ++g) {
      auto& options = recipe.materials[g];
      options.clear();
      for (const std::string& entry : r6m::SplitText(groups[g], '|')) {
        uint32_t vnum = 0;
        int32_t count = 0;
        if (ReadCubePair(entry, vnum, count)) options.emplace_back(vnum, count);
      }
    }
  }
}

void OpenCube(CubeState& cube, InventoryView& inventory, const r6m::WindowContext& c, float px,
              float py, std::istream& in) {
  const int64_t npc = r6m::ReadArg<int64_t>(in, 0);
  cube.cubeNpc = npc < 0 || npc > int64_t(std::numeric_limits<uint32_t>::max()) ? 0 : uint32_t(npc);
  // A fresh view also resets scroll and results. The grid lives outside the view and has to be
  // cleared on its own.
  cube.view = {};
  cube.view.open = true;
  cube.view.cost = InventoryMoneyText(c, 0);
  cube.cubeCells.clear();
  // UpdateCube measures the player's distance from this point.
  cube.cubeStart = {px, py};
  inventory.open = true;
  // A list kept from an earlier visit is shown again without asking the server.
  if (cube.cubeRecipes.count(cube.cubeNpc) == 0) r6m::SendCommand(c, "/cube r_info");
}

// The first free column for an item `rows` cells high; -1 when none.
int32_t FreeGridCell(const CubeState& cube, const r6m::WindowContext& c, int32_t rows) {
  if (rows <= 0) return 0;
  std::array<bool, kCubeGridCells> marked{};
  for (const auto& [cell, bag] : cube.cubeCells) {
    const r6net::InventoryItem* item = BagItem(c, bag);
    const r6m::ItemInfo* info = item ? CubeInfo(c, item->vnum) : nullptr;
    const int32_t h = info && info->size > 0 ? info->size : 1;
    for (int32_t i = 0; i < h; ++i) {
      // An item fills its own cell and those straight below it: three high at cell 3, it covers 3,
      // 11 and 19. Parts below the grid are ignored.
      const int32_t at = cell + kCubeColumns * i;
      if (at >= 0 && at < kCubeGridCells) marked[size_t(at)] = true;
    }
  }
  for (int32_t i = 0; i < kCubeGridCells; ++i) {
    // The grid has 24 / 8 = 3 rows, so an item two high may start in row 0 or 1 but not 2. This
    // test also keeps the index into marked below 24.
    if (i / kCubeColumns + rows > kCubeGridCells / kCubeColumns) continue;
    bool free = true;
    for (int32_t r = 0; r < rows && free; ++r) free = !marked[size_t(i + kCubeColumns * r)];
    if (free) return i;
  }
  return -1;
}

// Tries the position's alternatives in order and lays the first one that has both a fitting bag
// stack and room in the grid. One press lays at most one stack.
void PlaceMaterial(CubeState& cube, const r6m::WindowContext& c, size_t recipeIndex,
                   size_t position) {
  const auto list = cube.cubeRecipes.find(cube.cubeNpc);
  if (list == cube.cubeRecipes.end() || recipeIndex >= list->second.size() || !c.snapshot) return;
  const int32_t bagLimit = BagLimit(c);
  for (const auto& [vnum, need] : list->second[recipeIndex].materials[position]) {
    int32_t found = -1;
    for (const auto& [cell, item] : c.snapshot->inventory) {
      // A single stack must cover the whole need; smaller stacks are not added together.
      if (cell < 0 || cell >= bagLimit || item.vnum != vnum || int64_t(item.count) < need) continue;
      // A stack already lying in the grid is passed over. The capture names cell anew because a
      // lambda could not capture a structured binding directly before C++20.
      const bool used = std::any_of(cube.cubeCells.begin(), cube.cubeCells.end(),
                                    [cell = cell](const auto& e) { return e.second == cell; });
      if (!used) {
        found = cell;
        break;
      }
    }
    if (found < 0) continue;
    const r6m::ItemInfo* info = CubeInfo(c, vnum);
    const int32_t rows = info ? info->size : 1;
    const int32_t at = FreeGridCell(cube, c, rows);
    // No room at this height, but a later alternative may be shorter and still fit.
    if (at < 0) continue;
    cube.cubeCells[at] = found;
    r6m::SendCommand(c, "/cube add " + std::to_string(at) + " " + std::to_string(found));
    return;
  }
}

void ClampCubeScroll(CubeView& v) {
  const int32_t n = int32_t(v.results.size());
  // Taking the larger of n and 3 keeps the upper bound from going negative: 10 recipes allow a
  // scroll of 0 to 7, two recipes only 0.
  v.scroll = std::max(0, std::min(v.scroll, std::max(n, kCubeLines) - kCubeLines));
}

}  // namespace cube_detail

// The outputs are written only after both numbers have been read, so a failed call leaves them as
// they were. Text after the second number is not examined.
bool ReadCubePair(const std::string& text, uint32_t& number, int32_t& count) {
  using namespace cube_detail;
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  uint64_t first = 0;
  if (!ReadDigits(text, at, std::numeric_limits<uint32_t>::max(), first)) return false;
  if (at >= text.size() || text[at] != ',') return false;
  ++at;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint64_t second = 0;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int32_t>::max());
  if (!ReadDigits(text, at, limit, second)) return false;
  number = uint32_t(first);
  // Negated in 64 bits because 2147483648 does not fit an int32_t before the sign is applied.
  count = negative ? int32_t(-int64_t(second)) : int32_t(second);
  return true;
}

void CubeCommand(CubeState& cube, InventoryView& inventory, const r6m::WindowContext& c, float px,
                 float py, std::istream& in) {
  using namespace cube_detail;
  std::string word;
  in >> word;
  if (word == "open") {
    OpenCube(cube, inventory, c, px, py, in);
  } else if (word == "close") {
    // Only the view is closed; the laid cells stay in the state until the next "open" clears them.
    cube.view.open = false;
  } else if (word == "info") {
    cube.view.cost = InventoryMoneyText(c, r6m::ReadArg<int64_t>(in, 0));
  } else if (word == "success") {
    cube.cubeCells.clear();
  } else if (word == "r_list") {
    RecipeList(cube, c, in);
  } else if (word == "m_info") {
    MaterialInfo(cube, in);
  }
}

int32_t CubeCoveringCell(const CubeState& cube, const r6m::WindowContext& c, int32_t cell) {
  using namespace cube_detail;
  if (cell < 0 || cell >= kCubeGridCells || !c.tables) return -1;
  // Gives the reference something lasting to bind to when there is no snapshot; the lookup then
  // sees an empty bag.
  static const r6m::Inventory kNone;
  const r6m::Inventory& bag = c.snapshot ? c.snapshot->inventory : kNone;
  return r6m::CubeItemCell(*c.tables, bag, cube.cubeCells, cell);
}

CubeHoverCells CubeHoverCellsOf(const CubeState& cube, const r6m::WindowContext& c) {
  CubeHoverCells cells;
  // Zero is a valid bag cell, so free grid cells need -1 in place of the default.
  cells.bagCells.fill(-1);
  for (int32_t i = 0; i < kCubeGridCells; ++i) {
    cells.covering[size_t(i)] = CubeCoveringCell(cube, c, i);
    const auto it = cube.cubeCells.find(i);
    if (it != cube.cubeCells.end()) cells.bagCells[size_t(i)] = it->second;
  }
  return cells;
}

void UpdateCube(CubeState& cube, const r6m::WindowContext& c, float px, float py) {
  using namespace cube_detail;
  CubeView& v = cube.view;
  if (!v.open) return;
  // Each axis is tested on its own, and a distance of exactly kCubeReach still counts as near.
  if (std::fabs(px - cube.cubeStart[0]) > kCubeReach ||
      std::fabs(py - cube.cubeStart[1]) > kCubeReach) {
    r6m::SendCommand(c, "/cube close");
    v.open = false;
    return;
  }
  const std::vector<CubeRecipe>& list = ListOf(cube, cube.cubeNpc);
  v.results.clear();
  v.results.reserve(list.size());
  for (const CubeRecipe& recipe : list) {
    CubeView::Result result;
    result.reward = CubeSlot(c, recipe.vnum, recipe.count);
    for (size_t m = 0; m < recipe.materials.size(); ++m) {
      if (recipe.materials[m].empty()) continue;
      const auto& [vnum, count] = recipe.materials[m].front();
      result.materials[m] = CubeSlot(c, vnum, count);
      result.materialUsed[m] = true;
    }
    v.results.push_back(std::move(result));
  }
  // The list may have shrunk since the last refresh, which would leave the scroll past its end.
  ClampCubeScroll(v);
  // Drops grid cells whose bag cell has become empty. It must run before the loop below, which
  // uses the looked-up item without a null test.
  for (auto it = cube.cubeCells.begin(); it != cube.cubeCells.end();) {
    it = BagItem(c, it->second) ? std::next(it) : cube.cubeCells.erase(it);
  }
  for (int32_t i = 0; i < kCubeGridCells; ++i) {
    const auto it = cube.cubeCells.find(i);
    v.cellUsed[size_t(i)] = it != cube.cubeCells.end();
    if (it == cube.cubeCells.end()) continue;
    const r6net::InventoryItem* item = BagItem(c, it->second);
    v.cells[size_t(i)] = CubeSlot(c, item->vnum, int32_t(std::min<uint32_t>(item->count, INT32_MAX)));
  }
}

// The pointers lead into cube.buttons and last no longer than it does. An undrawn panel has no
// width and gives no boxes; the panel itself comes after the controls lying on it.
std::vector<const r6m::Box*> CubePressBoxes(const CubeState& cube) {
  using namespace cube_detail;
  const CubeButtons& b = cube.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes = {&b.titleBar, &b.close,    &b.make,
                                        &b.cancel,   &b.scrollUp, &b.scrollDown};
  for (const r6m::Box& cell : b.cells) boxes.push_back(&cell);
  for (const r6m::Box& material : b.materials) boxes.push_back(&material);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressCube(CubeState& cube, InventoryView& inventory, const r6m::WindowContext& c,
               const r6m::Box& box) {
  using namespace cube_detail;
  const CubeButtons& b = cube.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  if (!(box.w > 0) || is(b.titleBar)) return;  // a box without width is never pressed
  r6m::UiSound(c, "click");
  if (is(b.close) || is(b.cancel)) {
    r6m::SendCommand(c, "/cube close");
    cube.view.open = false;
    return;
  }
  if (is(b.make)) {
    if (!cube.cubeCells.empty()) r6m::SendCommand(c, "/cube make");
    return;
  }
  if (is(b.scrollUp) || is(b.scrollDown)) {
    cube.view.scroll += is(b.scrollUp) ? -1 : 1;
    ClampCubeScroll(cube.view);
    return;
  }
  for (int32_t i = 0; i < kCubeGridCells; ++i) {
    if (!is(b.cells[size_t(i)])) continue;
    // A press on the lower part of a tall item counts for its top cell: with an item three high at
    // cell 3, pressing cell 19 gives k = 3.
    const int32_t covering = CubeCoveringCell(cube, c, i);
    const int32_t k = covering >= 0 ? covering : i;
    // A press on a laid item takes it out and ends there, even when a bag item is selected.
    if (cube.cubeCells.count(k)) {
      r6m::SendCommand(c, "/cube del " + std::to_string(k));
      cube.cubeCells.erase(k);
      r6m::UiSound(c, "drop");
      return;
    }
    const int32_t selected = inventory.selected;
    if (selected < 0 || selected >= BagLimit(c)) return;
    // A bag cell may stand in only one grid cell, so its earlier place is forgotten before the new
    // one is written.
    for (auto it = cube.cubeCells.begin(); it != cube.cubeCells.end();) {
      it = it->second == selected ? cube.cubeCells.erase(it) : std::next(it);
    }
    cube.cubeCells[k] = selected;
    r6m::SendCommand(c, "/cube add " + std::to_string(k) + " " + std::to_string(selected));
    // The selection is used up, so the next press on a free cell does not lay the same item again.
    inventory.selected = -1;
    return;
  }
  for (size_t m = 0; m < b.materials.size(); ++m) {
    if (!is(b.materials[m])) continue;
    // Boxes run line by line, five to a line: with scroll 4, box 7 means recipe 4 + 1 = 5,
    // position 2. PlaceMaterial refuses an index past the list.
    const int64_t recipe = int64_t(cube.view.scroll) + int64_t(m / 5);
    if (recipe >= 0) PlaceMaterial(cube, c, size_t(recipe), m % 5);
    return;
  }
}

}  // namespace r6app
