// What an item dropped on an aura does; the questions keep the cells as
// they were when asked.
#include "features/items/aura.h"

#include <algorithm>
#include <string>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/sash.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"
#include "world/name_tags.h"

namespace r6app {

namespace {


// Turns drops on an aura, and presses of its action button, into "/aura" commands, and the
// server's answer codes into a sound or a notice. A drop is sorted by the dropped item's kind or
// number; some kinds send their command at once, others ask first. The button's label and its
// action both go through AuraStepOf, so they agree on whether the aura grows or evolves. That
// decision comes from the aura's second socket and the grade table, while the first socket tells
// whether something has already been absorbed.
bool Between(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// An item missing from the table counts as not absorbable, and so does armour of any other
// subtype.
bool Absorbable(const r6m::ItemInfo* info) {
  if (!info || info->type != "ITEM_ARMOR") return false;
  for (const char* kind : {"ARMOR_SHIELD", "ARMOR_WRIST", "ARMOR_NECK", "ARMOR_EAR"}) {
    if (info->subtype == kind) return true;
  }
  return false;
}

// The text with its first "%s" replaced; unchanged without one.
std::u32string FillFirst(std::u32string text, const std::u32string& with) {
  const size_t at = text.find(U"%s");
  if (at != std::u32string::npos) text.replace(at, 2, with);
  return text;
}

// The text with its first "%s" then its first "%d" filled; a missing one is skipped.
std::u32string FillAura(std::u32string text, const std::u32string& s, int64_t n) {
  text = FillFirst(std::move(text), s);
  const size_t at = text.find(U"%d");
  if (at != std::u32string::npos) text.replace(at, 2, r6m::AsciiToUtf32(std::to_string(n)));
  return text;
}

// Code 3 depends most on the action: absorb, growth and style have their own texts and any other
// word gets the general one. Codes 8 and 9 single out one action each. Code 0 is success and is
// handled by AuraAnswer before it gets here.
const char* AuraAnswerKey(const std::string& word, int code) {
  switch (code) {
    case 1: return "AURA_OPEN_OTHER_WINDOW";
    case 2: return "AURA_POSSIBLE_REGISTER_AURAITEM";
    case 3:
      return word == "absorb"   ? "AURA_IMPOSSIBLE_REFINEITEM"
             : word == "growth" ? "AURA_IMPOSSIBLE_GROWTHITEM"
             : word == "style"  ? "CHANGE_LOOK_INSERT_CHANGE_LOOK_ITEM"
                                : "AURA_ITEM_NEED_REGISTER";
    case 4: return "AURA_IMPOSSIBLE_REFINEITEM";
    case 5: return "AURA_IMPOSSIBLE_ABSORBITEM";
    case 6: return "AURA_IMPOSSIBLE_GROWTHITEM";
    case 8: return word == "evolve" ? "AURA_IMPOSSIBLE_EVOLUTION_ITEMCOUNT" : "AURA_ITEM_NEED_REGISTER";
    case 9: return word == "style" ? "CHANGE_LOOK_NEED_MONEY" : "AURA_EVOLUTION_GOLD";
    case 11: return "AURA_ITEM_NEED_REGISTER";
    default: return "AURA_IMPOSSIBLE_EVOLUTION_ITEM";  // 7, 10 and anything unknown
  }
}

}  // namespace

// The limits repeat the level ranges in Grades, so a change to one must be made in the other.
// Level 137 gives row 2, which is grade 3; zero and negative levels fall into the first row.
const AuraGrade& AuraGradeOf(int32_t level) {
  const size_t row = level < 50    ? 0
                     : level < 100 ? 1
                     : level < 150 ? 2
                     : level < 200 ? 3
                     : level < 250 ? 4
                                   : 5;
  return Grades[row];
}

AuraStep AuraStepOf(const r6net::InventoryItem& aura) {
  const int32_t word = aura.sockets[1];
  const int32_t level = r6m::AuraLevel(word);
  // Experience is the last five digits of the socket value: 100100250 gives 250. Values under
  // 100100000 count as no experience.
  const int32_t experience = word < 100100000 ? 0 : word % 100000;
  const AuraGrade& grade = AuraGradeOf(level);
  // Both conditions must be met to leave a grade: level 49 with 999 experience still grows, with
  // 1000 it evolves. Level 250 passes both tests with its zero requirement, and the grade check
  // then yields kNone.
  if (level < grade.highest || experience < grade.experience) return AuraStep::kGrow;
  return grade.grade <= 5 ? AuraStep::kEvolve : AuraStep::kNone;
}

std::u32string AuraButtonLabel(const r6m::WindowContext& c, const r6net::InventoryItem& item) {
  if (!c.tables || !r6m::IsAura(r6m::FindItemInfo(c.tables->itemTable, item.vnum))) return {};
  switch (AuraStepOf(item)) {
    case AuraStep::kGrow: return r6m::GameString(c, "AURA_TITLE_GROWTH", 0);
    case AuraStep::kEvolve: return r6m::GameString(c, "AURA_TITLE_EVOLUTION", 0);
    default: return {};
  }
}

// Works on whatever item the cell holds without checking that it is an aura, so callers pass only
// a cell for which AuraButtonLabel gave a label.
void AuraGrowOrEvolve(const r6m::WindowContext& c, r6m::QuestionBox& question,
                      const r6m::NameTags& names, int32_t cell) {
  const r6net::InventoryItem* aura = r6m::CellItem(c, cell);
  if (!aura || aura->vnum == 0) return;
  const std::string at = std::to_string(cell);
  const AuraStep step = AuraStepOf(*aura);
  if (step == AuraStep::kGrow) return r6m::SendCommand(c, "/aura growth " + at + " 0");
  if (step != AuraStep::kEvolve) return;
  const AuraGrade& grade = AuraGradeOf(r6m::AuraLevel(aura->sockets[1]));
  const std::u32string money =
      c.tables ? r6m::MoneyText(c.tables->gameStrings, grade.cost) : std::u32string();
  const std::u32string text =
      r6m::GameString(c, "AURA_TITLE_EVOLUTION", 0) + U": " +
      FillAura(r6m::GameString(c, "AURA_TOOLTIP_RESOURCE_ITEM", grade.resourceCount),
               names.ItemName(grade.resourceItem), grade.resourceCount) +
      U", " + FillAura(r6m::GameString(c, "AURA_TOOLTIP_NEED_QUOL", 0), money, 0);
  // The command and the sender are copied into the callback, because the answer can come after
  // this function has returned and its locals are gone.
  r6m::Ask(question, c, text, [send = c.send, line = "/aura evolve " + at] {
    if (send) send(line);
  }, false, {});
}

void AuraAnswer(const r6m::WindowContext& c, const std::string& word, int code) {
  if (code == 0) return r6m::UiSound(c, word == "evolve" ? "money" : "pick");
  r6m::PushNotice(c, r6m::GameString(c, AuraAnswerKey(word, code), 0), r6m::kNoticeColour, c.now);
}

// The result says whether the drop was used up, not whether it succeeded: a refused absorption
// also returns true, which keeps the inventory from handling the same drop again.
bool DropOnAura(const r6m::WindowContext& c, r6m::QuestionBox& question, int32_t from, int32_t to) {
  const int32_t bag = r6m::BagCellCount(c);
  if (from < 0 || to < 0 || from >= bag || to >= bag || !c.tables) return false;
  const r6net::InventoryItem* dropped = r6m::CellItem(c, from);
  const r6net::InventoryItem* aura = r6m::CellItem(c, to);
  if (!dropped || !aura || dropped->vnum == 0 || aura->vnum == 0) return false;
  if (!r6m::IsAura(r6m::FindItemInfo(c.tables->itemTable, aura->vnum))) return false;
  const r6m::ItemInfo* info = r6m::FindItemInfo(c.tables->itemTable, dropped->vnum);
  const std::string at = std::to_string(to), with = std::to_string(from);
  const auto ask = [&](const std::u32string& text, std::string line) {
    r6m::Ask(question, c, text, [send = c.send, line] {
      if (send) send(line);
    }, false, {});
  };
  const uint32_t vnum = dropped->vnum;
  if (Absorbable(info)) {
    // A non-zero first socket means the aura has already absorbed an item, so a second one is
    // refused here without asking the server.
    if (aura->sockets[0] == 0) {
      ask(r6m::GameString(c, "AURA_NOTICE_DEL_ABSORDITEM", 0), "/aura absorb " + at + " " + with);
    } else {
      r6m::PushNotice(c, r6m::GameString(c, "AURA_IMPOSSIBLE_ABSORBITEM", 0), r6m::kNoticeColour, c.now);
    }
    return true;
  }
  // Sends the whole stack's count and the item number, not the source cell; the action button's
  // growth command sends a single 0 in their place.
  if (Between(vnum, 49990, 49993)) {
    r6m::SendCommand(c, "/aura growth " + at + " " + std::to_string(dropped->count) + " " +
                            std::to_string(vnum));
    return true;
  }
  // The question comes first because this erases; the command names only the aura's cell, not that
  // of the item used.
  if (vnum == 49980) {
    ask(r6m::GameString(c, "AURA_CLEAR_QUESTION_WHEN_USE", 0), "/aura erase " + at);
    return true;
  }
  if (Between(vnum, 49981, 49984)) {
    r6m::SendCommand(c, "/aura boost " + at + " " + with);
    return true;
  }
  // Reached when the dropped item is itself an aura: `at` receives the look and `with` lends it.
  if (r6m::IsAura(info)) {
    const std::u32string cost =
        FillFirst(r6m::GameString(c, "CHANGE_LOOK_COST", 0), MoneyDigits(c, kAuraStyleCost));
    ask(r6m::GameString(c, "CHANGE_LOOK_CHANGE_AURA_ITEM_QUESTION", 0) + U" (" + cost + U")",
        "/aura style " + at + " " + with);
    return true;
  }
  return false;
}

}  // namespace r6app
