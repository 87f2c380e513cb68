#pragma once
// What the inventory's classic and kit looks share: the board and costume
// tables, and the locked rows and active frame.
#include <cmath>
#include <string>

#include "features/items/inventory.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/tables/inventory_layout.h"

namespace r6app {

// One cell of an equipment board: wear index, position and height in board
// units, and the kit look's placeholder picture (empty: none).
struct BoardCell {
  int wear;
  float x, y, h;
  const char* placeholder;
};

inline constexpr BoardCell kOldArtBoard[] = {
    {0, 39, 37, 64, ""},   {1, 39, 2, 32, ""},   {2, 39, 145, 32, ""},  {3, 75, 67, 32, ""},
    {4, 3, 3, 96, ""},     {5, 114, 67, 32, ""}, {6, 114, 35, 32, ""},  {7, 2, 145, 32, ""},
    {8, 75, 145, 32, ""},  {9, 114, 2, 32, ""},  {10, 75, 35, 32, ""},  {23, 39, 106, 32, ""}};
inline constexpr BoardCell kNewArtBoard[] = {
    {0, 39, 37, 64, ""},   {1, 39, 2, 32, ""},    {2, 39, 145, 32, ""},  {3, 75, 67, 32, ""},
    {4, 3, 3, 96, ""},     {5, 114, 67, 32, ""},  {6, 114, 35, 32, ""},  {7, 2, 145, 32, ""},
    {8, 75, 145, 32, ""},  {10, 75, 35, 32, ""},  {22, 114, 2, 32, ""},  {23, 39, 106, 32, ""},
    {28, 114, 145, 32, ""}, {29, 3, 106, 32, ""}};
inline constexpr BoardCell kKitBoard[] = {
    {0, 39, 37, 64, "body"},   {1, 39, 2, 32, "head"},     {2, 39, 145, 32, "foot"},
    {3, 75, 67, 32, "wrist"},  {4, 3, 3, 96, "weapon"},    {5, 114, 67, 32, "neck"},
    {6, 114, 35, 32, "ear"},   {7, 2, 145, 32, ""},        {8, 75, 145, 32, ""},
    {10, 75, 35, 32, "shield"}, {22, 114, 2, 32, ""},      {23, 39, 106, 32, ""},
    {25, 74, 99, 32, ""},      {26, 114, 99, 32, ""},      {28, 75, 2, 32, ""},
    {29, 3, 106, 32, ""}};
// The costume panel of the classic new art and the kit look.
inline constexpr BoardCell kCostumeBoard[] = {
    {24, 5, 6, 96, "weapon"}, {20, 53, 0, 32, "head"}, {19, 53, 40, 64, "body"},
    {21, 100, 6, 32, ""},     {31, 100, 38, 32, ""},   {35, 134, 38, 32, ""},
    {30, 100, 70, 32, ""},    {27, 134, 70, 32, ""},   {9, 133, 5, 32, ""},
    {32, 32, 119, 32, ""},    {33, 68, 119, 32, ""},   {34, 104, 119, 32, ""},
    {18, 140, 119, 32, ""}};

// The inventory cell of a wear index: the costume body and head follow the
// layout's costume start, the belt its belt cell.
inline int32_t WornCell(const r6m::InventoryLayout& layout, int wear) {
  if (wear == 23) return layout.beltCell;
  if (wear == 19) return layout.costumeStart;
  if (wear == 20) return layout.costumeStart + 1;
  return layout.bagCells + wear;
}

// The costume kind a hide switch of the classic new art stands for, −1 none.
inline int HideKind(int wear) {
  switch (wear) {
    case 19: return 0;
    case 20: return 1;
    case 24: return 2;
    case 27: return 4;
    default: return -1;
  }
}

// The frame of the active effect: 13 frames over 0.8667 s, the last one
// held for what is left of the cycle.
inline int ActiveFrame(double seconds) {
  const double t = std::fmod(seconds, 0.8666667);
  const int frame = int(std::floor(t / 0.0666667));
  return frame < 0 ? 0 : frame > 12 ? 12 : frame;
}

// The active effect over an icon box, tall icons in three slices.
void DrawActiveFrame(const r6m::DesignPen& pen, const r6m::Box& icon, double seconds);

// Locked rows of the page shown over its cell boxes.
void DrawLockedRows(const r6m::DesignPen& pen, const InventoryView& v, const InventoryButtons& b,
                    const r6m::InventoryLayout& layout);

// The panel's kit look.
void DrawKitLook(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float screenWidth,
                 float screenHeight, const InventoryView& v, InventoryButtons& b,
                 InventoryLook& look, const r6m::InventoryLayout& layout, double seconds);

}  // namespace r6app
