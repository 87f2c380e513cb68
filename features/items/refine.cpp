// The refine window's offer, chance, acceptance and presses.
#include "features/items/refine.h"

#include <algorithm>
#include <cstdio>

#include "app/hud/desktop_keys.h"
#include "base/input_events.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

// Sent as both cell and type to tell the server that the offer is declined.
constexpr int32_t kDecline = 255;

void Send(const r6m::WindowContext& c, int32_t cell, int32_t type) {
  if (c.network) c.network->Refine(cell, type);
}

}  // namespace

// A name ending in "+9" gives 9, and a "+" with no digit after it gives 0. Without any "+", item
// number 1234 gives 4.
int32_t RefineGrade(const std::u32string& name, uint32_t item) {
  const size_t plus = name.rfind(U'+');
  if (plus == std::u32string::npos) return int32_t(item % 10);
  // Saturating: a long run of digits stays a large grade, never wraps.
  int64_t grade = 0;
  for (size_t i = plus + 1; i < name.size() && name[i] >= U'0' && name[i] <= U'9'; ++i) {
    grade = std::min<int64_t>(grade * 10 + (name[i] - U'0'), INT32_MAX);
  }
  return int32_t(grade);
}

int32_t RefineOfferChance(const RefineSupport& support, const r6m::WindowContext& c, int32_t type,
                          int32_t cell, int32_t offered, uint32_t current,
                          const std::u32string& currentName) {
  const int32_t chance = offered;
  // The offer type is decided before the support is looked at. Types 0, 1 and those above 6 keep
  // the offered chance, and type 4 adds ten points up to 100, so 70 becomes 80 and 95 becomes 100.
  if (type > 6 || type == 0 || type == 1) return chance;
  if (type == 4) return std::min(chance, 90) + 10;
  const r6m::ItemInfo* scroll =
      support.item != 0 && c.tables ? r6m::FindItemInfo(c.tables->itemTable, support.item)
                                    : nullptr;
  // The remembered scroll counts only for the cell it was used on. For another cell, or without a
  // tuning record, the server's number stands.
  if (support.cell != cell || !scroll || scroll->subtype != "USE_TUNING") return chance;
  const uint32_t s = support.item;
  if (s == 39022 || s == 71032 || s == 76009) return std::min(chance, 90) + 10;
  switch (scroll->values[0]) {
    case 4: return std::min(chance, 80) + 20;
    // The clamp keeps the grade inside the nine-entry table: grade 3 reads 55, and grade 9 reads
    // the last entry, 20.
    case 2: return kVelstrak[size_t(std::clamp(RefineGrade(currentName, current), 0, 8))];
    case 3:
    case 5: return 100;
    case 6: return 80;
    default: return chance;
  }
}

void UpdateRefine(RefineWindow& w, const r6m::WindowContext& c, const r6m::NameTags& names,
                  const RefineTooltip& tooltip) {
  if (!c.snapshot) return;
  const auto& offer = c.snapshot->refineOffer;
  RefineMemory& m = w.memory;
  // The counter tells a new offer from one already handled. Without this test, a window the player
  // has just closed would open again on the next update.
  if (offer.sequence == m.sequence) return;
  const bool newer = offer.sequence > m.sequence;
  // The counter is stored even when it went back, so counting goes on from the lower value: after
  // 5, a 2 closes the window and a following 3 can open it.
  m.sequence = offer.sequence;
  RefineView& v = w.view;
  if (!newer || offer.resultVnum == 0) {
    v.open = false;
    return;
  }
  // Clears the previous offer first, since the materials below are appended and would otherwise
  // pile up.
  v = {};
  r6net::InventoryItem shown;
  uint32_t current = 0;
  const auto held = c.snapshot->inventory.find(offer.cell);
  if (held != c.snapshot->inventory.end() && held->second.vnum != 0) {
    shown = held->second;
    current = held->second.vnum;
  }
  // The tooltip is given the held item with only its number and count replaced, so its other
  // fields carry over to the shown result. If the cell is empty, a default item is used.
  shown.vnum = offer.resultVnum;
  shown.count = 1;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, offer.resultVnum) : nullptr;
  if (info) {
    v.icon = info->icon;
    v.height = std::clamp(info->size, 1, 3);
  }
  float width = 190;
  if (tooltip) tooltip(shown, v.tooltip, width);
  for (const auto& material : offer.materials) {
    RefineView::Material row;
    const r6m::ItemInfo* part = c.tables ? r6m::FindItemInfo(c.tables->itemTable, material.vnum) : nullptr;
    if (part) {
      row.icon = part->icon;
      row.height = std::clamp(part->size, 1, 3);
    }
    char count[16];
    std::snprintf(count, sizeof count, "%02d", int(material.count));
    row.text = names.ItemName(material.vnum) + U" x " + r6m::AsciiToUtf32(count);
    v.materials.push_back(std::move(row));
  }
  // Capped before the conversion, so a huge unsigned value cannot turn negative.
  const int32_t offered = int32_t(std::min<uint32_t>(offer.probability, INT32_MAX));
  const int32_t chance = RefineOfferChance(w.support, c, offer.type, offer.cell, offered, current,
                                           names.ItemName(current));
  if (c.tables) {
    v.chanceText = r6m::GameNumbers(c.tables->gameStrings, "REFINE_SUCCESS_PROBALITY", {double(chance)});
    v.costText = r6m::GameNumbers(c.tables->gameStrings, "REFINE_COST", {double(offer.cost)});
  }
  v.resultItem = offer.resultVnum;
  v.open = true;
  // AcceptRefine works from this memory and not from the snapshot, so it has to describe the offer
  // on show.
  m.cell = offer.cell;
  m.type = offer.type;
  m.chance = chance;
}

void AcceptRefine(RefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question) {
  r6m::UiSound(c, "click");
  // The copy is captured by the question's callback, so the answer sends the cell and type that
  // were asked about even if another offer has since replaced the memory.
  const RefineMemory m = w.memory;
  // The adjusted chance decides, not the offered one: type 4 offered at 90 per cent becomes 100
  // and is sent without a warning.
  if (m.chance >= 100 || m.type == 5) {
    Send(c, m.cell, m.type);
    w.view.open = false;
    return;
  }
  const char* first = m.type == 3   ? "REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_1"
                      : m.type == 2 ? "REFINE_DOWN_GRADE_WARNING"
                                    : "REFINE_DESTROY_WARNING";
  const char* second = m.type == 3 ? "REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_2" : "REFINE_WARNING2";
  const r6m::WindowContext later = c;
  RefineView* view = &w.view;
  r6m::Ask(question, c, r6m::GameString(c, first, 0) + U" " + r6m::GameString(c, second, 0),
           [later, view, m] {
             Send(later, m.cell, m.type);
             view->open = false;
           },
           false, {});
}

std::vector<const r6m::Box*> RefinePressBoxes(const RefineWindow& w) {
  const RefineButtons& b = w.buttons;
  // A panel without width was not drawn, so it offers no boxes to press.
  if (!(b.panel.w > 0)) return {};
  return {&b.look, &b.ok, &b.cancel, &b.titleClose};
}

bool PressRefine(RefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                 const r6m::DesktopKeys& keys, const r6m::Box& box,
                 const std::function<bool(uint32_t vnum)>& openLook) {
  const RefineButtons& b = w.buttons;
  // Controls are recognised by comparing boxes, so the caller should pass one of those from
  // RefinePressBoxes.
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  if (is(b.ok)) {
    AcceptRefine(w, c, question);
    return true;
  }
  if (is(b.cancel) || is(b.titleClose)) {
    r6m::UiSound(c, "click");
    Send(c, kDecline, kDecline);
    w.view.open = false;
    return true;
  }
  if (!is(b.look)) return false;
  const auto& held = keys.held;
  if (held[size_t(r6m::KeyEvent::Physical::Shift)] && held[size_t(r6m::KeyEvent::Physical::X)] &&
      openLook) {
    openLook(w.view.resultItem);
  }
  // A press on the result's area counts as handled even when the keys are not held or no preview
  // opens.
  return true;
}

void RefineCommand(const r6m::WindowContext& c, r6m::QuestionBox& question,
                   const std::string& word) {
  // The spelling has to match the server's word exactly, so correcting it here would make
  // successes go unnoticed.
  if (word != "RefineSuceeded" && word != "RefineFailed") return;
  const bool done = word == "RefineSuceeded";
  r6m::UiSound(c, done ? "make_soket" : "jaeryun_fail");
  r6m::Ask(question, c, r6m::GameString(c, done ? "REFINE_SUCCESS" : "REFINE_FAILURE", 0), nullptr,
           true, nullptr);
}

}  // namespace r6app
