#pragma once
// Guild land and buildings: the building table, the own-land test, the
// build window (a list of buildings by category) and the placement bar that
// moves and turns a see-through copy of the chosen building before the
// master asks the server to build it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct RaceAssets;
struct ModelDraw;
class Terrain;
}  // namespace r6m

namespace r6app {

// One row of the building table, in file order.
struct Building {
  struct Material {
    uint32_t item = 0;
    int32_t count = 0;
  };
  uint32_t number = 0;    // also its model's number and what the server is sent
  int32_t category = 0;   // 0 headquarters, 1 facility, 2 anything else
  std::u32string name;
  int64_t price = 0;
  std::vector<Material> materials;  // at most 3
  int32_t rotationLimit = 0;        // 0 or less: fixed; 360 or more: turns freely
};

struct BuildView {
  struct Row {
    std::u32string name, price;
    int32_t index = 0;  // into the table
  };
  bool open = false;
  int32_t category = 0;  // 0 "Principal", 1 "Instalaciones", 2 "Objetos"
  std::vector<Row> rows;
  int32_t firstRow = 0;
  int32_t selected = -1;  // table index
  std::u32string name, price, rotationText;
  std::array<std::string, 3> materialPictures{};
  std::array<std::u32string, 3> materialCounts{};
  std::array<bool, 3> materialPresent{}, materialEnough{};
  bool canTurn = false;
  bool onOwnLand = false;
};

// Written by the drawing in this order; all zero while closed.
struct BuildButtons {
  r6m::Box window, titleBar, close;
  std::array<r6m::Box, 3> tabs{};
  r6m::Box scrollUp, scrollDown, turnLeft, turnRight, place;
  std::array<r6m::Box, 7> rows{};
};
static_assert(sizeof(BuildButtons) == 18 * sizeof(r6m::Box));

struct BuildPlaceView {
  bool open = false;
  std::u32string name, message;
  bool valid = false;
};

struct BuildPlaceButtons {
  r6m::Box bar, left, right, up, down, turnLeft, turnRight, accept, cancel;
};
static_assert(sizeof(BuildPlaceButtons) == 9 * sizeof(r6m::Box));

struct BuildState {
  std::vector<Building> table;  // kept once read, until the asset language changes
  std::string tableLanguage;    // the asset language the table was read in
  BuildView view;
  BuildButtons buttons;
  BuildPlaceView placer;
  BuildPlaceButtons placerButtons;
  uint32_t placed = 0;   // the building being placed
  float x = 0, y = 0;    // the placement point, world units
  int32_t rotation = 0;  // degrees; shared by the window and the bar
  uint32_t guild = 0;    // the player's guild as the last own-land test saw it
};

// What the land tests and the presses read of the world this frame.
struct BuildInputs {
  bool mapLoaded = false;
  float originX = 0, originY = 0;  // the loaded map's origin, world units
  float playerX = 0, playerY = 0;  // where the player stands, world units
  float heading = 0;               // the view's heading, radians, as walking turns it
};

// Rows of the build window shown at once.
inline constexpr int32_t kBuildRows = 7;
// The minimap's build button asks for this.
inline constexpr char kBuildTablePath[] = "text/guild_buildings.txt";

// The table from the file's bytes: TAB-separated lines of at least six
// fields; a line whose number does not fit its field is left out.
std::vector<Building> ParseBuildings(const std::vector<uint8_t>& bytes);
// Reads the table while it is empty, so a missing file is tried again, and
// again in another asset language: the names are in the language's file.
void LoadBuildings(BuildState& b, const r6m::WindowContext& c);
// Loads the table, then opens or closes the build window.
void ToggleBuildShop(BuildState& b, const r6m::WindowContext& c);

// The player is the master of their guild and stands on one of its lands;
// keeps the player's guild for the point test.
bool OnOwnLand(BuildState& b, const r6m::WindowContext& c, const r6net::Entity& player,
               const BuildInputs& in);
// The point lies on a land of the guild the last own-land test saw.
bool BuildOnLand(const BuildState& b, const r6m::WindowContext& c, const BuildInputs& in, float x,
                 float y);
// One step of turning left or right under `limit`.
int32_t TurnBuilding(int32_t rotation, int32_t limit, bool right);

// Every frame: the own-land test into `ownLand` (the minimap's build button
// reads it) and, while open, the window's view.
void UpdateBuild(BuildState& b, const r6m::WindowContext& c, const r6net::Entity& player,
                 const BuildInputs& in, bool& ownLand);
void PressBuild(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in,
                const r6m::Box& box);
std::vector<const r6m::Box*> BuildPressList(const BuildState& b);
// Clears the buttons, then draws the open window; the HUD's scale and font
// are as before afterwards.
void DrawBuild(BuildState& b, const r6m::WindowContext& c);

// While the bar is open: whether the spot can be built on, and its message.
void UpdateBuildPlacer(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in);
void PressBuildPlacer(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in,
                      const r6m::Box& box);
std::vector<const r6m::Box*> BuildPlacerPressList(const BuildState& b);
void DrawBuildPlacer(BuildState& b, const r6m::WindowContext& c);

// The floor under the placement point, 0 off the loaded map.
float BuildGhostGround(const BuildState& b, const r6m::Terrain& terrain);
// The placed building's model at the placement point, turned by the
// rotation, see-through, on the scene drawn around (px, py); nothing
// while the bar is closed or without a model.
void DrawBuildGhost(const BuildState& b, r6m::RaceAssets* assets, r6m::ModelDraw* models, float px,
                    float py, float ground);

inline constexpr char kWindowBuild[] = "build";
inline constexpr char kWindowBuildPlacer[] = "buildplacer";

}  // namespace r6app
