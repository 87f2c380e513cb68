#pragma once
// The crafting window: the server opens it and sends its recipes as packets;
// the recipes are listed under category titles, the chosen one shows its
// result, chance, materials owned and needed and its prices for 1 to 200
// crafts, and the craft leaves as a typed request.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/hud/text_input.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
struct ListDrag;
struct ListScroll;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

struct CubeRenewalView {
  bool open = false;
  struct Row {
    bool header = false;  // a category title
    InventoryView::Slot slot;
    std::u32string text;  // the title or the result's name
    bool craftable = false;
    int32_t recipe = -1;  // index into the recipes; -1 for titles
  };
  std::vector<Row> rows;
  int32_t scroll = 0;
  int32_t selected = -1;  // index into the recipes; -1: none
  InventoryView::Slot result;
  std::u32string resultName, chance, price, amountText, tolmPrice;
  bool tolmEnough = false;
  std::array<InventoryView::Slot, 5> materials;
  std::array<bool, 5> materialUsed{}, materialEnough{};
  std::array<std::u32string, 5> materialText;
};

// Cleared by every drawing.
struct CubeRenewalButtons {
  r6m::Box panel, titleBar, close, cancel, scrollUp, scrollDown, minus, plus, make, result, amount;
  std::array<r6m::Box, 12> rows{};  // titles leave theirs empty
  std::array<r6m::Box, 5> materials{};
  r6m::Box list;
};

struct CubeCategory {
  const char* key;
  const char* title;  // game-string key
};
inline constexpr std::array<CubeCategory, 11> kCubeCategories = {{
    {"ARMOR105", "cube_1"},
    {"ARMOR110", "cube_2"},
    {"WEAPON105", "cube_3"},
    {"WEAPON110", "cube_4"},
    {"BRAZALETES", "cube_5"},
    {"COLLARES", "cube_8"},
    {"PENDIENTES", "cube_9"},
    {"SASH", "cube_6"},
    {"CINTURONES", "cube_7"},
    {"ZAPATOS", "cube_10"},
    {"CASCOS", "cube_11"},
}};

inline constexpr int32_t kCraftRows = 12;     // rows shown
inline constexpr int32_t kCraftLimit = 200;   // crafts at once, multi-craft recipes
inline constexpr size_t kCraftRecipeCap = 2000;
inline constexpr float kCraftReach = 1000;    // world units on either axis
inline constexpr int kCraftSubCraft = 4, kCraftSubClose = 5;

// One recipe as its packet gave it: the fields this window reads of the
// world's crafting event, kept here so the items record needs no world header.
struct CraftRecipe {
  uint32_t resultVnum = 0;
  uint32_t resultCount = 0;
  bool multi = false;  // may be crafted up to 200 times at once
  std::array<uint32_t, 5> materialVnum{};
  std::array<int32_t, 5> materialCount{};
  int32_t cost = 0;         // money a craft
  int32_t probability = 0;  // per cent
  int32_t tolm = 0;         // Tolm a craft; 0: none
  std::string category;
};

// On a touch screen a press on the result or a material shows that item's
// card, anchored at the box kept in `popupAnchor`: "<item number> <count>".
inline constexpr char kRequestShowCraftItem[] = "ShowCraftItem";
// The item number and count that request names, each held to 0 ... 2^32 - 1.
void CraftItemOf(const std::string& argument, uint32_t& vnum, uint32_t& count);

struct CubeRenewalState {
  CubeRenewalView view;
  CubeRenewalButtons buttons;
  r6m::Box popupAnchor;  // the result or material box last pressed on touch
  std::vector<CraftRecipe> craftRecipes;  // addressed by index in requests
  int32_t craftAmount = 1;
  std::array<float, 2> craftStart{};
  bool tolmPlateShown = false;  // the HUD flag that shows the Tolm plate always; starts off
};

// How many of `vnum` the player owns: the bag and every special storage, a
// stack counting at least 1.
int32_t CubeRenewalHave(const r6m::WindowContext& c, uint32_t vnum);
// Applies the frame's crafting events, then refills the view while open; the
// player stands at (px, py).
void UpdateCubeRenewal(CubeRenewalState& s, const r6m::WindowContext& c,
                       const r6m::NameTags& names, float px, float py);
void DrawCubeRenewal(CubeRenewalState& s, const r6m::WindowContext& c);
std::vector<const r6m::Box*> CubeRenewalPressBoxes(const CubeRenewalState& s);

// What a press reaches beyond the window: the recipe list's held drag (a
// release that ends a drag selects nothing) and the shared amount dialog,
// opened with its title and the callback that takes the typed text.
struct CraftingShares {
  r6m::ListDrag& listDrag;
  r6m::AskAmount askAmount;
};
void PressCubeRenewal(CubeRenewalState& s, const r6m::WindowContext& c,
                      const CraftingShares& shares, const r6m::Box& box);
// The recipe list held by the pointer or a finger: its scroll; false for another box.
bool CraftingListDrag(CubeRenewalState& state, const r6m::Box* held, r6m::ListScroll& s,
                      int32_t*& first);
// The wheel over the list (`overList`): whole notches of `carry` move it; false
// while the window is closed or the pointer is elsewhere.
bool WheelCrafting(CubeRenewalState& s, bool overList, float& carry, float delta);
// The server's "CubeRenewalResult" with the rest of its line: the craft's
// notice, sound and the question box that tells it.
void CubeRenewalResult(const r6m::WindowContext& c, r6m::QuestionBox& question,
                       const r6m::NameTags& names, std::istream& in);

inline constexpr char kWindowCrafting[] = "crafting";

}  // namespace r6app
