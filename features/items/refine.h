#pragma once
// The refine window: the server's offer for a bag item, its result, the
// materials, the cost and the chance; accepted or declined here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct Entity;
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct HudState;
class NameTags;
}  // namespace r6m

namespace r6app {

struct RefineView {
  bool open = false;
  std::string icon;  // the result's; empty without a record
  int32_t height = 1;
  r6m::TooltipLines tooltip;
  struct Material {
    std::string icon;
    std::u32string text;  // name " x " count, at least two digits
    int32_t height = 1;
  };
  std::vector<Material> materials;
  std::u32string chanceText, costText;
  uint32_t resultItem = 0;
};

// Cleared by every drawing.
struct RefineButtons {
  r6m::Box panel, titleClose, ok, cancel, look;
};

// The shown offer and the last offer counter seen.
struct RefineMemory {
  int32_t sequence = 0;
  int32_t cell = 0, type = 0, chance = 0;
};

// The chance by the item's grade with a support of kind 2.
inline constexpr std::array<int32_t, 9> kVelstrak = {100, 75, 65, 55, 45, 40, 35, 25, 20};

struct ItemsState;

// The item's grade: the digits after the last "+" of its name, else its number's last digit.
int32_t RefineGrade(const std::u32string& name, uint32_t item);
// The chance in per cent of offer type `type` of `offered` per cent for the
// item at `cell` (number `current`, named `currentName`), with the tuning
// support remembered for a cell.
int32_t RefineOfferChance(const ItemsState& items, const r6m::WindowContext& c, int32_t type,
                          int32_t cell, int32_t offered, uint32_t current,
                          const std::u32string& currentName);

using RefineTooltip =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;

// Rebuilds the window when a new offer arrives; closes it when the counter goes back.
void UpdateRefine(ItemsState& items, const r6m::WindowContext& c, const r6m::NameTags& names,
                  const RefineTooltip& tooltip);
void DrawRefine(ItemsState& items, const r6m::WindowContext& c, bool desktop);
std::vector<const r6m::Box*> RefinePressBoxes(const ItemsState& items);
// The OK button: at once for a sure chance or type 5, else after a warning.
void AcceptRefine(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud);
// OK, cancel and the close cross; false for another box.
// `openLook` opens the look preview of an item (false without a look): the
// result's area with Shift and X held.
bool PressRefine(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud,
                 const r6m::Box& box, const std::function<bool(uint32_t vnum)>& openLook = {});

}  // namespace r6app
