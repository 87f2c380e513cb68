#pragma once
// The classic cube: a cube NPC's recipes (a reward and up to five materials
// each, three shown at a time) and a grid of 24 cells the player lays bag
// items into before asking the server to craft. The rules are the server's;
// the window keeps each NPC's recipe list and mirrors the registered cells.
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

// One recipe of a cube NPC.
struct CubeRecipe {
  uint32_t vnum = 0;  // the reward
  int32_t count = 0;
  // Per material position the items that can serve there, {item, count}, in
  // the order received; the first is shown, a press tries them in order.
  std::array<std::vector<std::pair<uint32_t, int32_t>>, 5> materials;
  int64_t cost = 0;  // the number after the '/' of the materials' block
};

struct CubeView {
  bool open = false;
  float x = -1, y = -1;  // negative: the default place
  struct Result {
    InventoryView::Slot reward;
    std::array<InventoryView::Slot, 5> materials;
    std::array<bool, 5> materialUsed{};
  };
  std::vector<Result> results;  // the current NPC's recipes in list order
  int32_t scroll = 0;           // the first recipe shown
  std::array<InventoryView::Slot, 24> cells;
  std::array<bool, 24> cellUsed{};
  std::u32string cost;  // the money line
};

// All zero while the window is closed.
struct CubeButtons {
  r6m::Box panel, titleBar, close, make, cancel, scrollUp, scrollDown;
  std::array<r6m::Box, 24> cells{};      // row order, 8 columns
  std::array<r6m::Box, 15> materials{};  // 3 lines × 5 positions, line-major
};

// A list is kept per NPC for the run; a server that names many NPCs or long
// lists is held to these bounds.
inline constexpr size_t kCubeRecipesPerList = 1000;
inline constexpr size_t kCubeLists = 256;
inline constexpr int32_t kCubeGridCells = 24;
inline constexpr int32_t kCubeColumns = 8;
inline constexpr float kCubeReach = 1000;  // world units on either axis

struct CubeState {
  CubeView view;
  CubeButtons buttons;
  uint32_t cubeNpc = 0;
  std::array<float, 2> cubeStart{};
  std::map<int32_t, int32_t> cubeCells;  // grid cell -> bag cell
  std::map<uint32_t, std::vector<CubeRecipe>> cubeRecipes;  // NPC -> its list
};

// "%u,%d" of a list entry: false for anything else, an overflow included.
bool ReadCubePair(const std::string& text, uint32_t& number, int32_t& count);

// The server word "cube" with the rest of its line; the player stands at (px, py).
// "open" opens the inventory too.
void CubeCommand(CubeState& cube, InventoryView& inventory, const r6m::WindowContext& c, float px,
                 float py, std::istream& in);
// The grid cell a press on `cell` refers to: the top cell of the registered
// item covering it, or -1.
int32_t CubeCoveringCell(const CubeState& cube, const r6m::WindowContext& c, int32_t cell);
// Refills the view; closes the window when the player walked away.
void UpdateCube(CubeState& cube, const r6m::WindowContext& c, float px, float py);
// For the desktop hover tip: each grid cell's covering cell (-1 none) and the
// bag cell registered at each grid cell (-1 none).
struct CubeHoverCells {
  std::array<int32_t, kCubeGridCells> covering{}, bagCells{};
};
CubeHoverCells CubeHoverCellsOf(const CubeState& cube, const r6m::WindowContext& c);
// `panelStyle`: the HUD's player-panel style (0: the bare panel); the window
// stands beside the inventory as `look` draws it.
void DrawCube(CubeState& cube, const InventoryLook& look, const r6m::WindowContext& c,
              int32_t panelStyle);
std::vector<const r6m::Box*> CubePressBoxes(const CubeState& cube);
// A grid cell pressed takes the inventory's selected bag item.
void PressCube(CubeState& cube, InventoryView& inventory, const r6m::WindowContext& c,
               const r6m::Box& box);

inline constexpr char kWindowCube[] = "cube";

}  // namespace r6app
