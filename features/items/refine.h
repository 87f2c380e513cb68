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
struct DesktopKeys;
struct QuestionBox;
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

// The tuning scroll last used on an item, and the bag cell it went to (the
// bag's use writes it): the window tells the scroll's chance.
struct RefineSupport {
  uint32_t item = 0;
  int32_t cell = -1;
};

struct RefineWindow {
  RefineView view;
  RefineButtons buttons;
  RefineMemory memory;
  RefineSupport support;
};

// The chance by the item's grade with a support of kind 2.
inline constexpr std::array<int32_t, 9> kVelstrak = {100, 75, 65, 55, 45, 40, 35, 25, 20};

// The item's grade: the digits after the last "+" of its name, else its number's last digit.
int32_t RefineGrade(const std::u32string& name, uint32_t item);
// The chance in per cent of offer type `type` of `offered` per cent for the
// item at `cell` (number `current`, named `currentName`), with the tuning
// support remembered for a cell.
int32_t RefineOfferChance(const RefineSupport& support, const r6m::WindowContext& c, int32_t type,
                          int32_t cell, int32_t offered, uint32_t current,
                          const std::u32string& currentName);

using RefineTooltip =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;

// Rebuilds the window when a new offer arrives; closes it when the counter goes back.
void UpdateRefine(RefineWindow& w, const r6m::WindowContext& c, const r6m::NameTags& names,
                  const RefineTooltip& tooltip);
void DrawRefine(RefineWindow& w, const r6m::WindowContext& c, bool desktop);
std::vector<const r6m::Box*> RefinePressBoxes(const RefineWindow& w);
// The OK button: at once for a sure chance or type 5, else after a warning.
// The window outlives the question (it is the application's).
void AcceptRefine(RefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question);
// OK, cancel and the close cross; false for another box.
// `openLook` opens the look preview of an item (false without a look): the
// result's area with Shift and X held.
bool PressRefine(RefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                 const r6m::DesktopKeys& keys, const r6m::Box& box,
                 const std::function<bool(uint32_t vnum)>& openLook = {});
// The server's word on the last refine, "RefineSuceeded" or "RefineFailed":
// a sound and the outcome asked as a notice; any other word does nothing.
void RefineCommand(const r6m::WindowContext& c, r6m::QuestionBox& question,
                   const std::string& word);

inline constexpr char kWindowRefine[] = "refine";

}  // namespace r6app
