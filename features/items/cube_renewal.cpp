// The crafting window's events, refresh, list scrolling and presses.
#include "features/items/cube_renewal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "app/hud/command_args.h"
#include "app/hud/held_presses.h"
#include "app/hud/question_box.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace cube_renewal_detail {

// Runs a crafting window: server events fill a recipe list, a refresh turns it into titled rows
// and the details of the selected recipe, and presses change the selection or amount or send a
// request. UpdateCubeRenewal drives the chain in a fixed order, events first, then owned counts,
// rows, scroll limit and details, since each step relies on earlier ones. The selection is an
// index into craftRecipes, not a row number, because title rows stand between the recipes.
// Buttons, list drag and wheel all work on the same scroll field.
InventoryView::Slot CraftSlot(const r6m::WindowContext& c, uint32_t vnum, int32_t count) {
  InventoryView::Slot slot;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
  if (info) {
    slot.icon = info->icon;
    slot.height = std::clamp(info->size, 1, 3);
  }
  slot.count = count;
  return slot;
}

// Values outside the 32-bit range stop at its ends instead of wrapping.
int32_t Clamp32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Zero when the rows fit the window, so the clamp below gets a valid range even for an empty list.
int32_t MaxScroll(const CubeRenewalView& v) {
  return std::max(int32_t(v.rows.size()), kCraftRows) - kCraftRows;
}

void ClampScroll(CubeRenewalView& v) { v.scroll = std::clamp(v.scroll, 0, MaxScroll(v)); }

// The category table is asked first. A missing or empty game string falls through to the names
// below, and whatever still has no title becomes "Otros".
std::u32string CategoryTitle(const r6m::WindowContext& c, const std::string& key) {
  for (const CubeCategory& category : kCubeCategories) {
    if (key == category.key) {
      std::u32string title = r6m::GameString(c, category.title, 0);
      if (!title.empty()) return title;
    }
  }
  std::u32string title;
  if (key == "POCIONES") title = U"Jugos y aguas";
  if (key == "ARMADURAS") title = r6m::GameString(c, "KESTIA_CRAFT_TITLE", 0);
  if (key == "ARMAS") title = r6m::GameString(c, "CUBE_CAT_ARMAS", 0);
  if (key == "GUANTES") title = r6m::GameString(c, "CUBE_CAT_GUANTES", 0);
  if (key == "JOYAS") title = r6m::GameString(c, "CUBE_CAT_JOYAS", 0);
  return title.empty() ? U"Otros" : title;
}

// Handles the snapshot's events in their stored order, which matters: a clear has to come before
// the recipes that refill the list. Opening resets the view but keeps the recipes already
// received.
void ApplyEvents(CubeRenewalState& s, const r6m::WindowContext& c, float px, float py) {
  if (!c.snapshot) return;
  for (const auto& event : c.snapshot->cubeEvents) {
    if (event.subheader == 0) {
      // The fresh view also drops the old scroll, selection and detail texts.
      s.view = {};
      s.view.open = true;
      s.craftAmount = 1;
      s.craftStart = {px, py};
    } else if (event.subheader == 1) {
      s.craftRecipes.clear();
    } else if (event.subheader == 2 && s.craftRecipes.size() < kCraftRecipeCap) {
      // Recipes beyond kCraftRecipeCap are left out, which bounds the list however many events
      // come.
      CraftRecipe recipe;
      recipe.resultVnum = event.resultVnum;
      recipe.resultCount = event.resultCount;
      recipe.multi = event.flag;
      recipe.materialVnum = event.materialVnum;
      recipe.materialCount = event.materialCount;
      recipe.cost = event.cost;
      recipe.probability = event.probability;
      recipe.tolm = event.value167;
      recipe.category = event.category;
      s.craftRecipes.push_back(std::move(recipe));
    }
  }
}

// Every item number the player owns with its count as CubeRenewalHave sums
// it: one walk a frame instead of one per material of every recipe.
using OwnedCounts = std::unordered_map<uint32_t, int64_t>;

// Follows the same counting rules as CubeRenewalHave. A change to one has to be made in the other,
// or the two would disagree about what the player owns.
OwnedCounts CountOwned(const r6m::WindowContext& c) {
  OwnedCounts owned;
  if (!c.snapshot) return owned;
  const int32_t bagCells = c.tables ? c.tables->inventoryLayout.bagCells : 90;
  const auto add = [&owned](const r6net::InventoryItem& item) {
    // A stack with count 0 still counts as one item. The sum is kept in 64 bits and narrowed only
    // when read.
    owned[item.vnum] += std::max<int64_t>(item.count, 1);
  };
  for (const auto& [cell, item] : c.snapshot->inventory) {
    // Only cells inside the bag count; the special storages below are taken whole.
    if (cell >= 0 && cell < bagCells) add(item);
  }
  for (const auto& [kind, storage] : c.snapshot->specialStorages) {
    for (const auto& [cell, item] : storage) add(item);
  }
  return owned;
}

int64_t Owned(const OwnedCounts& owned, uint32_t vnum) {
  const auto it = owned.find(vnum);
  return it == owned.end() ? 0 : Clamp32(it->second);
}

// Tests the materials for a single craft, whatever amount is set. A material number of 0 marks an
// unused position.
bool Craftable(const OwnedCounts& owned, const CraftRecipe& recipe) {
  for (size_t m = 0; m < recipe.materialVnum.size(); ++m) {
    if (recipe.materialVnum[m] == 0) continue;
    if (Owned(owned, recipe.materialVnum[m]) < recipe.materialCount[m]) return false;
  }
  return true;
}

void BuildRows(CubeRenewalState& s, const r6m::WindowContext& c, const r6m::NameTags& names,
               const OwnedCounts& owned) {
  // The known categories come first in table order, then unknown ones in the order in which
  // recipes first name them.
  std::vector<std::string> keys;
  for (const CubeCategory& category : kCubeCategories) keys.emplace_back(category.key);
  for (const CraftRecipe& recipe : s.craftRecipes) {
    if (std::find(keys.begin(), keys.end(), recipe.category) == keys.end()) {
      keys.push_back(recipe.category);
    }
  }
  std::vector<CubeRenewalView::Row>& rows = s.view.rows;
  rows.clear();
  for (size_t k = 0; k < keys.size(); ++k) {
    bool titled = false;
    for (size_t i = 0; i < s.craftRecipes.size(); ++i) {
      const CraftRecipe& recipe = s.craftRecipes[i];
      if (recipe.category != keys[k]) continue;
      // The title is added with the first matching recipe, so a category without recipes shows no
      // title.
      if (!titled) {
        CubeRenewalView::Row title;
        title.header = true;
        title.text = CategoryTitle(c, keys[k]);
        rows.push_back(std::move(title));
        titled = true;
      }
      CubeRenewalView::Row row;
      row.slot = CraftSlot(c, recipe.resultVnum, 0);
      row.text = names.ItemName(recipe.resultVnum);
      row.craftable = Craftable(owned, recipe);
      // Grouping changes the order, so the row remembers its recipe's index. With recipes 0 and 2
      // in a later category and 1 in an earlier one, the rows are title, 1, title, 0, 2.
      row.recipe = int32_t(i);
      rows.push_back(std::move(row));
    }
  }
}

// The selection must be a valid index into craftRecipes; UpdateCubeRenewal tests that before
// calling.
void Details(CubeRenewalState& s, const r6m::WindowContext& c, const r6m::NameTags& names,
             const OwnedCounts& owned) {
  CubeRenewalView& v = s.view;
  const CraftRecipe& e = s.craftRecipes[size_t(v.selected)];
  // Held in 64 bits so the products below are not computed in 32 bits.
  const int64_t a = s.craftAmount;
  v.result = CraftSlot(c, e.resultVnum, Clamp32(a * int64_t(e.resultCount)));
  v.resultName = names.ItemName(e.resultVnum);
  v.chance = r6m::AppText(U"Probabilidad: ") + r6m::NumberText(e.probability) + U"%";
  for (size_t m = 0; m < e.materialVnum.size(); ++m) {
    v.materialUsed[m] = e.materialVnum[m] != 0;
    if (!v.materialUsed[m]) continue;
    const int64_t have = Owned(owned, e.materialVnum[m]);
    // With amount 3 and 5 per craft the need is 15; owning 12 then shows both numbers and marks
    // the material as not enough.
    const int64_t need = a * int64_t(e.materialCount[m]);
    v.materials[m] = CraftSlot(c, e.materialVnum[m], 1);
    v.materialText[m] = r6m::NumberText(have) + U"/" + r6m::NumberText(need);
    v.materialEnough[m] = need <= have;
  }
  v.amountText = r6m::NumberText(a);
  v.price = InventoryMoneyText(c, a * int64_t(e.cost));
  // Cleared first, so a recipe without this price does not keep the text of the one selected
  // before.
  v.tolmPrice.clear();
  if (e.tolm >= 1) {
    const int64_t tolm = a * int64_t(e.tolm);
    v.tolmPrice = r6m::NumberText(tolm) + U" Tolm";
    v.tolmEnough = c.snapshot && c.snapshot->gem >= tolm;
  }
}

// One is the limit without a valid selection or for a recipe not marked multi. The result serves
// as an upper bound for std::clamp, which needs it to be at least 1.
int32_t AmountLimit(const CubeRenewalState& s) {
  const int32_t selected = s.view.selected;
  if (selected < 0 || size_t(selected) >= s.craftRecipes.size()) return 1;
  return s.craftRecipes[size_t(selected)].multi ? kCraftLimit : 1;
}

// The window closes at once, without waiting for an answer, and also when there is no network to
// tell.
void CloseCrafting(CubeRenewalState& s, const r6m::WindowContext& c) {
  if (c.network) c.network->CubeRenewal(kCraftSubClose, 0, 0);
  s.view.open = false;
}

}  // namespace cube_renewal_detail

// Walks the whole bag and the storages for one item number; the refresh uses CountOwned instead,
// which gathers all numbers in one walk.
int32_t CubeRenewalHave(const r6m::WindowContext& c, uint32_t vnum) {
  using namespace cube_renewal_detail;
  if (!c.snapshot) return 0;
  const int32_t bagCells = c.tables ? c.tables->inventoryLayout.bagCells : 90;
  int64_t sum = 0;
  const auto add = [&sum, vnum](const r6net::InventoryItem& item) {
    if (item.vnum == vnum) sum += std::max<int64_t>(item.count, 1);
  };
  for (const auto& [cell, item] : c.snapshot->inventory) {
    if (cell >= 0 && cell < bagCells) add(item);
  }
  for (const auto& [kind, storage] : c.snapshot->specialStorages) {
    for (const auto& [cell, item] : storage) add(item);
  }
  return Clamp32(sum);
}

void UpdateCubeRenewal(CubeRenewalState& s, const r6m::WindowContext& c,
                       const r6m::NameTags& names, float px, float py) {
  using namespace cube_renewal_detail;
  // Runs even while the window is closed, because an event is what opens it.
  ApplyEvents(s, c, px, py);
  CubeRenewalView& v = s.view;
  if (!v.open) return;
  // The axes are tested separately, and reaching exactly kCraftReach already closes the window.
  if (std::fabs(px - s.craftStart[0]) >= kCraftReach ||
      std::fabs(py - s.craftStart[1]) >= kCraftReach) {
    CloseCrafting(s, c);
    return;
  }
  const OwnedCounts owned = CountOwned(c);
  BuildRows(s, c, names, owned);
  ClampScroll(v);
  // A cleared or shorter list can leave the selection past its end. The size is cast to int32_t so
  // that -1 compares as a negative number and not as a huge unsigned one.
  if (v.selected >= int32_t(s.craftRecipes.size())) {
    v.selected = -1;
    return;
  }
  if (v.selected < 0) return;
  Details(s, c, names, owned);
}

std::vector<const r6m::Box*> CubeRenewalPressBoxes(const CubeRenewalState& s) {
  using namespace cube_renewal_detail;
  const CubeRenewalButtons& b = s.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes = {&b.titleBar, &b.close, &b.cancel, &b.scrollUp,
                                        &b.scrollDown, &b.minus, &b.plus, &b.make,
                                        &b.result, &b.amount};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  for (const r6m::Box& material : b.materials) boxes.push_back(&material);
  // The list area and the panel come after the rows and controls that lie on them.
  boxes.push_back(&b.list);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressCubeRenewal(CubeRenewalState& s, const r6m::WindowContext& c,
                      const CraftingShares& shares, const r6m::Box& box) {
  using namespace cube_renewal_detail;
  CubeRenewalView& v = s.view;
  const CubeRenewalButtons& b = s.buttons;
  if (!(box.w > 0)) return;  // a box without width is never pressed
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  // These two take the press without a sound or any change.
  if (is(b.titleBar) || is(b.list)) return;
  r6m::ListDrag& drag = shares.listDrag;
  const auto row = std::find_if(b.rows.begin(), b.rows.end(), is);
  // The flag is used up by the first row press after a drag, so the next one selects again.
  if (row != b.rows.end() && drag.dragEnded) {
    drag.dragEnded = false;  // the release of a drag selects nothing
    return;
  }
  r6m::UiSound(c, "click");
  if (is(b.close) || is(b.cancel)) return CloseCrafting(s, c);
  if (is(b.scrollUp) || is(b.scrollDown)) {
    v.scroll += is(b.scrollUp) ? -1 : 1;
    ClampScroll(v);
    return;
  }
  if (row != b.rows.end()) {
    // With scroll 4, the third visible row is rows[6]. Titles and places past the end select
    // nothing.
    const int64_t index = int64_t(v.scroll) + (row - b.rows.begin());
    if (index >= 0 && size_t(index) < v.rows.size() && !v.rows[size_t(index)].header) {
      v.selected = v.rows[size_t(index)].recipe;
      // The amount starts again at 1, since the new recipe may not allow more.
      s.craftAmount = 1;
    }
    return;
  }
  // Everything below works on the selected recipe, so without a valid one the press ends here.
  if (v.selected < 0 || size_t(v.selected) >= s.craftRecipes.size()) return;
  const int32_t limit = AmountLimit(s);
  if (is(b.amount)) {
    // The answer arrives through a callback, so the lambda holds a pointer to the state, which
    // must outlive the question. The limit is copied and stays that of the recipe selected at the
    // press.
    CubeRenewalState* state = &s;
    if (shares.askAmount) {
      shares.askAmount(r6m::GameString(c, "PICK_ITEM_TITLE", 0),
                       [state, limit](const std::string& text) {
                         state->craftAmount = std::clamp(r6m::LeadingInt(text), 1, limit);
                       });
    }
    return;
  }
  if (is(b.minus) || is(b.plus)) {
    const int32_t next = s.craftAmount + (is(b.plus) ? 1 : -1);
    // Minus at 1 stays at 1, and plus at the limit stays at the limit.
    s.craftAmount = next < 1 ? 1 : std::min(next, limit);
    return;
  }
  if (is(b.make)) {
    if (c.network) {
      // Sends the recipe's index in the received list, so craftRecipes must keep its order of
      // arrival; only the rows are grouped. Whether the materials suffice is not tested here.
      c.network->CubeRenewal(kCraftSubCraft, uint32_t(v.selected), uint32_t(s.craftAmount));
    }
    return;
  }
  // The result and materials: the desktop's hover tips show them, a touch
  // screen the item's card.
  if (r6m::DesktopScreen()) return;
  const CraftRecipe& e = s.craftRecipes[size_t(v.selected)];
  // Stays 0 when the press hit neither the result nor a used material, and then nothing is
  // requested.
  uint32_t vnum = 0;
  int64_t count = 0;
  if (is(b.result)) {
    vnum = e.resultVnum;
    count = e.resultCount;
  }
  for (size_t m = 0; m < b.materials.size(); ++m) {
    if (is(b.materials[m]) && e.materialVnum[m] != 0) {
      vnum = e.materialVnum[m];
      count = e.materialCount[m];
    }
  }
  if (vnum == 0) return;
  // Keeps the pressed box as the anchor for the item's card.
  s.popupAnchor = box;
  // The text is item number, space, count, the form that CraftItemOf takes apart.
  r6m::Request(c, kRequestShowCraftItem, std::to_string(vnum) + " " + std::to_string(count));
}

bool CraftingListDrag(CubeRenewalState& state, const r6m::Box* held, r6m::ListScroll& s,
                      int32_t*& first) {
  using namespace cube_renewal_detail;
  const CubeRenewalButtons& b = state.buttons;
  if (!held || !state.view.open) return false;
  // The held box is recognised by its address, not its values, so it must point into
  // state.buttons; a copy with equal coordinates would not match.
  const bool onRow = held >= b.rows.data() && held < b.rows.data() + b.rows.size();
  if (held != &b.list && !onRow) return false;
  // When all rows fit there is nothing to drag, and the outputs are left untouched.
  if (int32_t(state.view.rows.size()) <= kCraftRows) return false;
  // Hands out the address of the scroll field itself, so the caller can move the list through it.
  first = &state.view.scroll;
  s.first = state.view.scroll;
  s.rowHeight = b.list.h / float(kCraftRows);
  s.threshold = 0.3f;
  s.sign = -1;
  s.lo = 0;
  // The same upper limit as ClampScroll uses, so a drag cannot go further than the buttons.
  s.hi = MaxScroll(state.view);
  return true;
}

bool WheelCrafting(CubeRenewalState& s, bool overList, float& carry, float delta) {
  using namespace cube_renewal_detail;
  CubeRenewalView& v = s.view;
  // False means the wheel was not taken. Over an open list the result is true even when the scroll
  // is already at its end.
  if (!v.open || !overList) return false;
  v.scroll = r6m::ScrollRows(v.scroll, carry, delta, MaxScroll(v));
  return true;
}

void CubeRenewalResult(const r6m::WindowContext& c, r6m::QuestionBox& question,
                       const r6m::NameTags& names, std::istream& in) {
  const uint32_t item = r6m::ReadArg<uint32_t>(in, 0);
  const int count = r6m::ReadArg(in, 0);
  const int successes = r6m::ReadArg(in, 0);
  const int tries = r6m::ReadArg(in, 0);
  // One success among the tries is enough for the success text, sound and colour.
  const bool made = successes >= 1;
  std::u32string message = r6m::AppText(made ? U"Fabricación completada"
                                             : U"La fabricación ha fallado");
  message += U": " + names.ItemName(item);
  if (made && count > 1) message += U" x" + r6m::NumberText(count);
  // Subtracted in 64 bits and held at 0 or more, so odd numbers from the server give no negative
  // failures. Five tries with three successes give 2.
  const int64_t failures = std::max<int64_t>(int64_t(tries) - successes, 0);
  const std::u32string statistics = r6m::NumberText(successes) + U" " +
                                    r6m::AppText(U"éxitos") + U", " + r6m::NumberText(failures) +
                                    U" " + r6m::AppText(U"fracasos");
  message += U" (" + statistics + U")";
  r6m::UiSound(c, made ? "make_soket" : "jaeryun_fail");
  r6m::PushNotice(c, message, made ? 0xC6FF8A : 0xFFC8C8, c.now);
  r6m::Ask(question, c, message, nullptr, true, nullptr);
}

void CraftItemOf(const std::string& argument, uint32_t& vnum, uint32_t& count) {
  // Both scans share one position, so the second number is looked for where the first scan
  // stopped.
  size_t at = 0;
  int64_t number = 0, many = 0;
  r6m::ScanNumber(argument, at, number);
  r6m::ScanNumber(argument, at, many);
  // Negative numbers become 0 and too large ones the 32-bit maximum, where a plain cast would wrap
  // onto another item number.
  vnum = uint32_t(std::clamp<int64_t>(number, 0, UINT32_MAX));
  count = uint32_t(std::clamp<int64_t>(many, 0, UINT32_MAX));
}

}  // namespace r6app
