// The sixth-and-seventh-bonus window's opening, refresh, registration and presses.
#include "features/items/attr67.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/hud/command_args.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/cube_renewal.h"
#include "features/items/inventory_cells.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace attr67_detail {

// Both ends belong to the range: three vnums, which Attr67Take turns into a "speed" command.
constexpr uint32_t kSpeedFirst = 72347, kSpeedLast = 72349;

// Null without game tables, so callers check the result before reading it.
const r6m::ItemInfo* Attr67Info(const r6m::WindowContext& c, uint32_t vnum) {
  return c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
}

InventoryView::Slot Attr67Slot(const r6m::WindowContext& c, uint32_t vnum) {
  InventoryView::Slot slot;
  if (const r6m::ItemInfo* info = Attr67Info(c, vnum)) {
    slot.icon = info->icon;
    // Sizes outside 1 to 3 are pulled in, so a size of 0 still takes one cell. An unknown item
    // keeps the default slot.
    slot.height = std::clamp(info->size, 1, 3);
  }
  return slot;
}

// Null stands for an empty choice (cell -1), a missing snapshot, and a cell that is absent or
// holds vnum 0. The pointer leads into the snapshot, so the state keeps the cell number and looks
// it up again.
const r6net::InventoryItem* Attr67BagItem(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot || cell < 0) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return nullptr;
  return &it->second;
}

bool IsSupport(uint32_t vnum) { return vnum >= kAttr67SupportFirst && vnum <= kAttr67SupportLast; }

// Whether the item may take a sixth or seventh bonus here.
bool Suitable(const r6m::WindowContext& c, const r6net::InventoryItem& item) {
  const r6m::ItemInfo* info = Attr67Info(c, item.vnum);
  if (!info) return false;
  const std::string& t = info->type;
  // Every armor subtype except the pendant counts.
  const bool kind = t == "ITEM_WEAPON" || t == "ITEM_COSTUME" || t == "ITEM_RING" ||
                    (t == "ITEM_ARMOR" && info->subtype != "ARMOR_PENDANT");
  if (!kind) return false;
  // The first five bonuses must all be present, and at least one of the last two places must be
  // free.
  for (size_t i = 0; i < 5; ++i) {
    if (item.attrType[i] == 0) return false;
  }
  return !(item.attrType[5] != 0 && item.attrType[6] != 0);
}

std::u32string ChanceText(const r6m::WindowContext& c, int64_t chance) {
  char number[32];
  // The shown chance is capped at 100 and has one decimal, so 12 reads "12.0".
  std::snprintf(number, sizeof number, "%.1f", double(std::min<int64_t>(chance, 100)));
  std::u32string text = r6m::GameString(c, "ATTR_6TH_7TH_TOTAL_SUCCESS_PERCENT", 0);
  const std::u32string digits = r6m::AsciiToUtf32(number);
  const size_t place = text.find(U"%.1f");
  if (place != std::u32string::npos) {
    text.replace(place, 4, digits);
  } else {
    // A text without the placeholder gets the number at its end, as in " 12.0%".
    text += U" " + digits + U"%";
  }
  // The number was put in by hand, not by a formatter, so doubled percent signs are halved here.
  // The search goes on behind the sign that stays, so four signs become two.
  for (size_t at = text.find(U"%%"); at != std::u32string::npos; at = text.find(U"%%", at + 1)) {
    text.erase(at, 1);
  }
  return text;
}

// Starts with an empty registration and opens the bag beside the window. The kept item is not
// touched. The position is stored because UpdateAttr67 closes the window once the player has gone
// too far from it.
void OpenAttr67(Attr67State& s, InventoryView& inventory, const r6m::WindowContext& c, float px,
                float py) {
  s.view = {};
  s.view.open = true;
  s.registered = s.support = -1;
  s.materialUnits = s.supportUnits = 0;
  s.start = {px, py};
  inventory.open = true;
  r6m::SendCommand(c, "/attr67 info");
}

void RefreshKept(Attr67State& s, const r6m::WindowContext& c, const r6m::NameTags& names) {
  Attr67View& v = s.view;
  v.keptSlot = Attr67Slot(c, s.item);
  v.keptName = names.ItemName(s.item);
  // Whole seconds, rounded down: with 0.9 seconds left the item already shows as ready.
  const double left = std::floor(std::max(s.readyTime - c.now, 0.0));
  v.ready = left < 1;
  v.timeLeft = v.ready ? r6m::GameString(c, "KAVRUNE_READY", 0)
                       : Attr67TimeLeft(c, int(std::min(left, double(INT_MAX))));
  v.waitText = r6m::GameString(c, "KAVRUNE_WAIT", 0);
  v.speedHint = r6m::GameString(c, "KAVRUNE_SPEED_HINT", 0);
  v.takeLabel = r6m::GameString(c, "KAVRUNE_TAKE", 0);
}

// Rebuilds the view from the registered cells at each update, so an item that has left the bag
// drops out of the window by itself.
void RefreshRegistration(Attr67State& s, const r6m::WindowContext& c) {
  Attr67View& v = s.view;
  const r6net::InventoryItem* item = Attr67BagItem(c, s.registered);
  // The support cannot stay without the item it supports.
  if (!item) s.registered = s.support = -1;
  const r6net::InventoryItem* support = Attr67BagItem(c, s.support);
  // The cell may meanwhile hold something else, so the kind is checked again and not only the
  // presence.
  if (!support || !IsSupport(support->vnum)) {
    s.support = -1;
    support = nullptr;
  }
  v.filled = {item != nullptr, false, support != nullptr};
  s.material = 0;
  int64_t chance = 0;
  if (item) {
    v.slots[0] = Attr67Slot(c, item->vnum);
    const r6m::ItemInfo* info = Attr67Info(c, item->vnum);
    // A null pointer stands for an item without table data and gives the lowest material.
    s.material = Attr67Material(info ? &info->values[0] : nullptr);
    v.filled[1] = true;
    v.slots[1] = Attr67Slot(c, s.material);
    // The plus and minus buttons change the count without limits; this clamp keeps it within 1 to
    // 10. Each unit adds 2 points, so materials alone reach 20.
    s.materialUnits = std::clamp(s.materialUnits, 1, 10);
    v.materialCount = r6m::NumberText(s.materialUnits);
    v.materialShort = CubeRenewalHave(c, s.material) < s.materialUnits;
    chance = 2 * int64_t(s.materialUnits);
  } else {
    v.materialCount.clear();
  }
  if (support) {
    v.slots[2] = Attr67Slot(c, support->vnum);
    // At most 5 units count, and never more than the stack holds: a stack of 8 allows 5, a stack
    // of 3 cuts 4 down to 3.
    const int32_t stack = int32_t(std::min<uint32_t>(std::max<uint32_t>(support->count, 1), 5));
    s.supportUnits = s.supportUnits < 1 ? 1 : std::min(stack, s.supportUnits);
    v.supportCount = r6m::NumberText(s.supportUnits);
    static constexpr int64_t kPerUnit[] = {5, 10, 20, 50, 100};
    // IsSupport has passed above, so the index starts at 0; the support range must not grow beyond
    // this table's five entries.
    const int64_t per = kPerUnit[support->vnum - kAttr67SupportFirst];
    // All supports but the last stop at 70: 10 materials and 3 units of the 20-point support make
    // 20 + 60 = 80, shown as 70. The last has no such limit, and ChanceText caps it at 100.
    chance = support->vnum == kAttr67SupportLast ? chance + per * s.supportUnits
                                                 : std::min<int64_t>(chance + per * s.supportUnits, 70);
  } else {
    s.supportUnits = 0;
    v.supportCount = U"0";
  }
  v.chance = ChanceText(c, chance);
}

}  // namespace attr67_detail

// Picks the material by level band, with materials of their own for exactly 30, 75 and 105. The
// order of the tests matters: 30 gives 39078, while 31 falls to the next band and gives 39071.
uint32_t Attr67Material(const int32_t* level) {
  using namespace attr67_detail;
  if (!level) return 39070;
  const int32_t l = *level;
  if (l < 30) return 39070;
  if (l == 30) return 39078;
  if (l < 40) return 39071;
  if (l < 50) return 39072;
  if (l < 60) return 39073;
  if (l < 75) return 39074;
  if (l == 75) return 39079;
  if (l < 90) return 39075;
  if (l < 105) return 39076;
  if (l == 105) return 39080;
  if (l < 120) return 39077;
  return 39081;
}

std::u32string Attr67TimeLeft(const r6m::WindowContext& c, int seconds) {
  using namespace attr67_detail;
  // In 64 bits: the largest seconds plus 59 does not wrap.
  const int64_t s = int64_t(std::max(seconds, 0)) + 59;
  // Minutes are rounded up by the 59 added above: 1 second gives 0 hours 1 minute, 3541 seconds
  // give 1 hour 0 minutes. The hours go in as the string's argument, and a "%d" still left in the
  // text takes the minutes.
  std::u32string text = r6m::GameString(c, "KAVRUNE_TIME_LEFT", int(s / 3600));
  const size_t place = text.find(U"%d");
  if (place != std::u32string::npos) text.replace(place, 2, r6m::NumberText((s / 60) % 60));
  return text;
}

void UpdateAttr67(Attr67State& s, InventoryView& inventory, const r6m::WindowContext& c,
                  const r6m::NameTags& names, float px, float py) {
  using namespace attr67_detail;
  // Comes before the open check, because this call is what opens the window.
  if (c.snapshot && c.snapshot->attr67Open) OpenAttr67(s, inventory, c, px, py);
  if (!s.view.open) return;
  // Each axis is measured by itself, so the reach is a square around the opening position.
  if (std::fabs(px - s.start[0]) > kAttr67Reach || std::fabs(py - s.start[1]) > kAttr67Reach) {
    CloseAttr67(s, c);
    return;
  }
  s.view.kept = s.item != 0;
  // While an item is kept, the registration slots are not refreshed.
  if (s.view.kept) return RefreshKept(s, c, names);
  RefreshRegistration(s, c);
}

void CloseAttr67(Attr67State& s, const r6m::WindowContext& c) {
  using namespace attr67_detail;
  // The network hears of it only if the window was open, so closing twice sends one message.
  if (s.view.open && c.network) c.network->Attr67Close();
  s.view.open = false;
  s.registered = s.support = -1;
}

// The result tells whether the window took the press, not whether the item was accepted: an
// unsuitable item still gives true, and only a closed window gives false.
bool Attr67Take(Attr67State& s, const r6m::WindowContext& c, r6m::QuestionBox& question,
                int32_t cell) {
  using namespace attr67_detail;
  if (!s.view.open) return false;
  const int32_t bagCells = c.tables ? c.tables->inventoryLayout.bagCells : 90;
  const r6net::InventoryItem* item = cell < bagCells ? Attr67BagItem(c, cell) : nullptr;
  if (!item) return true;
  if (item->vnum >= kSpeedFirst && item->vnum <= kSpeedLast) {
    // Speeding up needs a kept item; without one the press is taken and nothing is sent.
    if (s.item != 0) r6m::SendCommand(c, "/attr67 speed " + std::to_string(cell));
    return true;
  }
  if (s.item != 0) return true;
  if (IsSupport(item->vnum)) {
    // A support is accepted only after an item has been registered.
    if (s.registered >= 0) {
      s.support = cell;
      s.supportUnits = 1;
      r6m::UiSound(c, "drop");
    }
    return true;
  }
  if (!Suitable(c, *item)) {
    r6m::Ask(question, c,
             U"Este objeto no sirve: necesita sus 5 bonus y menos de 2 bonus 6-7.", nullptr, true,
             nullptr);
    return true;
  }
  // A new item starts over with one material and no support, so nothing carries over from the item
  // before.
  s.registered = cell;
  s.support = -1;
  s.materialUnits = 1;
  s.supportUnits = 0;
  r6m::UiSound(c, "drop");
  return true;
}

std::vector<const r6m::Box*> Attr67PressBoxes(const Attr67State& s) {
  using namespace attr67_detail;
  const Attr67Buttons& b = s.buttons;
  // A panel without width offers no boxes at all.
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes = {&b.titleBar, &b.close, &b.helpMark};
  for (const r6m::Box& slot : b.slots) boxes.push_back(&slot);
  // The panel goes last, so a search that stops at the first hit meets the controls before it.
  for (const r6m::Box* box : {&b.materialLess, &b.materialMore, &b.supportLess, &b.supportMore,
                              &b.add, &b.take, &b.panel}) {
    boxes.push_back(box);
  }
  return boxes;
}

void PressAttr67(Attr67State& s, InventoryView& inventory, const r6m::WindowContext& c,
                 r6m::QuestionBox& question, const r6m::Box& box) {
  using namespace attr67_detail;
  const Attr67Buttons& b = s.buttons;
  if (!(box.w > 0)) return;  // a box without width is never pressed
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  // Returns ahead of the click sound, so the title bar stays silent.
  if (is(b.titleBar)) return;
  r6m::UiSound(c, "click");
  if (is(b.helpMark)) {
    s.view.help = !s.view.help;
  } else if (is(b.close)) {
    CloseAttr67(s, c);
  } else if (is(b.take)) {
    r6m::SendCommand(c, "/attr67 take");
  } else if (is(b.slots[0]) || is(b.slots[2])) {
    const int32_t selected = inventory.selected;
    const int32_t bagCells = c.tables ? c.tables->inventoryLayout.bagCells : 90;
    if (selected >= 0 && selected < bagCells) {
      // The selection is used up before the item is offered, so it is gone even if the item is
      // refused.
      inventory.selected = -1;
      Attr67Take(s, c, question, selected);
    } else {
      // With no bag item selected the press empties the slot. Emptying the item's slot takes the
      // support with it, but not the other way round.
      s.support = -1;
      if (is(b.slots[0])) s.registered = -1;
    }
  } else if (is(b.materialLess) || is(b.materialMore)) {
    // May step outside the limits here; RefreshRegistration brings both counts back into range.
    s.materialUnits += is(b.materialMore) ? 1 : -1;
  } else if (is(b.supportLess) || is(b.supportMore)) {
    s.supportUnits += is(b.supportMore) ? 1 : -1;
  } else if (is(b.add) && s.registered >= 0) {
    const std::u32string text = r6m::GameString(c, "ATTR_6TH_7TH_ADD_QUESTION1", 0) + U" " +
                                    r6m::GameString(c, "ATTR_6TH_7TH_ADD_QUESTION2", 0);
    // The answer comes after this function has returned, so the context is copied. The state is
    // held by pointer and must outlive the question.
    const r6m::WindowContext later = c;
    Attr67State* state = &s;
    r6m::Ask(question, c, text,
             [later, state] {
               Attr67State& a = *state;
               // The item may have gone or the window closed while the question stood open; then
               // nothing is sent.
               if (a.registered < 0) return;
               if (later.network) {
                 // Without a support the units go out as 0 and the cell as -1.
                 later.network->Attr67(a.materialUnits, a.support < 0 ? 0 : a.supportUnits,
                                       a.support, a.registered);
               }
               CloseAttr67(*state, later);
               a.registered = -1;
             },
             false, {});
  }
}

// The callbacks hold the state and the question box by pointer, so both must outlive `takers`; the
// context is copied as it is now.
void AddAttr67Takers(Attr67State& s, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     ItemTakers& takers) {
  using namespace attr67_detail;
  Attr67State* state = &s;
  r6m::QuestionBox* q = &question;
  takers.bonusWindowOpen = [state] { return state->view.open; };
  // Makes the next "Attr67Keep" word show its waiting time as a notice.
  takers.markBonusRequest = [state] { state->announce = true; };
  takers.attr67Take = [state, c, q](int32_t cell) { return Attr67Take(*state, c, *q, cell); };
}

namespace attr67_words_detail {

constexpr uint32_t kAttr67Refused = 0xFFC8C8;

// Reads the count, then the sockets and the bonus pairs, each list led by its length. The vnum
// comes from s.item, so "Attr67Keep" must have been handled before.
void KeepItem(Attr67State& s, std::istream& in) {
  r6net::InventoryItem item;
  item.vnum = s.item;
  item.count = uint32_t(std::max(r6m::ReadArg(in, 1), 1));
  const int sockets = r6m::ReadArg(in, 0);
  // Further values are read and dropped; a failed stream ends the list, so a
  // huge count costs nothing.
  for (int i = 0; i < sockets && in; ++i) {
    const int32_t value = r6m::ReadArg(in, 0);
    // Only 8 sockets are stored, but the rest are still read, because the number of pairs follows
    // them in the line.
    if (in && i < 8) item.sockets[size_t(i)] = value;
  }
  const int pairs = r6m::ReadArg(in, 0);
  for (int i = 0; i < pairs && in; ++i) {
    const int type = r6m::ReadArg(in, 0);
    const int value = r6m::ReadArg(in, 0);
    if (in && i < 15) {
      item.attrType[size_t(i)] = uint8_t(type);
      item.attrValue[size_t(i)] = int16_t(value);
    }
  }
  s.shown = item;
}

}  // namespace attr67_words_detail

void Attr67Command(Attr67State& s, const r6m::WindowContext& c, const std::string& word,
                   std::istream& in) {
  using namespace attr67_words_detail;
  if (word == "Attr67Keep") {
    const uint32_t item = r6m::ReadArg<uint32_t>(in, 0);
    const int seconds = r6m::ReadArg(in, 0);
    s.item = item;
    // The server sends a duration; it is kept as a moment on the client's clock, with negative
    // values counted as 0.
    s.readyTime = c.now + std::max(seconds, 0);
    if (s.announce && item != 0) r6m::PushNotice(c, Attr67TimeLeft(c, seconds), 0xFFF3C1, c.now);
    // Cleared even when no notice was shown, so one request never announces a later word.
    s.announce = false;
  } else if (word == "Attr67KeepItem") {
    KeepItem(s, in);
  } else if (word == "Attr67Info") {
    r6m::SendCommand(c, "/attr67 info");
  } else if (word == "Attr67Take") {
    r6m::SendCommand(c, "/attr67 take");
  } else if (word == "Attr67Result") {
    static const char* const kKeys[4] = {"KAVRUNE_RESULT_OK", "KAVRUNE_RESULT_FAIL",
                                         "KAVRUNE_NO_ROOM", "KAVRUNE_BUSY"};
    const int result = r6m::ReadArg(in, 0);
    // Results 1 to 4 pick the key at result - 1; any other value, including the 0 read for a
    // missing one, is ignored.
    if (result >= 1 && result <= 4) {
      r6m::PushNotice(c, r6m::GameString(c, kKeys[result - 1], 0),
                      result == 1 ? 0x8CE08C : kAttr67Refused, c.now);
      if (result == 1) r6m::UiSound(c, "sarnustone_insert");
    }
  }
}

}  // namespace r6app
