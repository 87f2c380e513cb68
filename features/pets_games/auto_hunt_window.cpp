/*
 * Turns presses on the automatic hunt's settings window into changes of the shared AutoHunt
 * record. The drawing reads that record's view and writes the AutoHuntButtons; a press comes back
 * as the address of one of those boxes. PressAutoHunt tests its stages in a fixed order, so an
 * open sub-panel, value editor or picker gets its say before the slots and switches beneath.
 * Sub-panel edits live in edit copies until confirmed, while slot choices and switches change the
 * settings directly and are saved at once. StartHunt and the stop button only set the flags and
 * state in the view and the WorldFrame that mark a hunt as running.
 */
#include "features/pets_games/auto_hunt_window.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/game_menu.h"
#include "app/hud/item_cells.h"
#include "app/hud/press.h"
#include "app/hud/text_input.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "app/world/auto_hunt.h"
#include "app/world/world_frame.h"
#include "features/pets_games/auto_hunt_file.h"
#include "features/pets_games/auto_hunt_hooks.h"
#include "features/pets_games/pets_games_state.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_levels.h"

namespace r6app {
namespace {

using r6m::AutoHunt;
using r6m::AutoHuntView;
using r6m::Box;

// Slot numbers from here on mean items, so the single number in editSlot or pickSlot tells both
// kinds apart, with -1 for none.
constexpr int32_t kHuntItemSlotBase = 100;
// Bounds the item picker only; the skill list is as long as the character's learnt skills.
constexpr size_t kMostItemChoices = 24;
// Measured from the player when the hunt starts; a target at exactly this distance is still kept.
constexpr float kTargetKeptUnits = 1000;
constexpr uint32_t kStartColour = 0xC8FFC8;

// Null without a snapshot or while the main character's entity is not in it. The pointer leads
// into the snapshot, so it must not be kept past it.
const r6net::Entity* HuntSelf(const r6m::WindowContext& c) {
  if (!c.snapshot) return nullptr;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.vid == c.snapshot->mainVid) return &e;
  }
  return nullptr;
}

// An empty path means nothing is written. A failed write is not reported to the window, and the
// settings in memory stay.
void SaveHunt(AutoHunt& a, const AutoHuntInputs& in) {
  if (!in.file.empty()) SaveAutoHunt(a, in.file);
}

// The slot's number in `slots` and its cell: skill slots as they are, item
// slots 100-111 after the skills.
size_t HuntSlotIndex(int32_t slot) {
  // Slot 105 becomes 12 + 5 = 17, slot 7 stays 7. There is no range check, so -1 must be ruled out
  // before calling.
  return slot >= kHuntItemSlotBase ? size_t(r6m::kAutoHuntItemSlot + slot - kHuntItemSlotBase)
                               : size_t(slot);
}

// Number and cell go together: a press judges a slot empty by its number 0, the drawing by the
// cell's `present`.
void EmptyHuntSlot(AutoHunt& a, size_t i) {
  a.slots[i] = 0;
  a.view.cells[i] = AutoHuntView::Cell{};
}

// Compares addresses, not rectangles, so `box` must be the array's own element; a copy gives -1
// even with equal coordinates.
template <size_t N>
int FindHuntBox(const std::array<Box, N>& boxes, const Box& box) {
  for (size_t i = 0; i < N; ++i) {
    if (&boxes[i] == &box) return int(i);
  }
  return -1;
}

// Gives 0 without a snapshot or for a skill number past the level table, so callers need no check
// of their own.
int32_t SkillLevelOf(const r6m::WindowContext& c, uint32_t skill, bool grade) {
  if (!c.snapshot || skill >= c.snapshot->skillLevels.size()) return 0;
  const r6net::SkillLevel& s = c.snapshot->skillLevels[skill];
  return grade ? s.masterType : s.level;
}

// A typed level into the view's `field` once the dialog takes it; the
// view, held by the HUD's record, outlives the dialog.
void AskLevel(const r6m::Typing& typing, const r6m::WindowContext& c, const std::u32string& title,
              AutoHuntView& v, int32_t AutoHuntView::*field, bool stopLevel) {
  const int32_t shown = v.*field;
  // A stop level of 0 means none and opens an empty field; the other levels show their number, 0
  // included.
  const std::u32string initial =
      stopLevel && shown < 1 ? std::u32string() : r6m::DecodeUtf8(std::to_string(shown));
  AutoHuntView* view = &v;
  r6m::OpenInput(
      typing, c, title, true,
      [view, field, stopLevel](const std::string& text) {
        int32_t level = 0;
        // Text without digits keeps the old value of the level window but clears the stop level,
        // so emptying that field is how it is switched off.
        if (ReadTypedLevel(text, level)) view->*field = level;
        else if (stopLevel) view->*field = 0;
      },
      initial, false, 0);
}

// Both refusals come before anything is changed or saved: they leave the window open with a
// message and no hunt started.
void StartHunt(AutoHunt& a, WorldFrame& w, const r6m::WindowContext& c, const AutoHuntInputs& in,
           double now) {
  AutoHuntView& v = a.view;
  if (!AutoHuntPremium(c, now, nullptr)) {
    v.message = r6m::AppText(U"Compra Autocaza en la tienda de ítems.");
    return;
  }
  // Reaching the level is enough: with a stop level of 50, a level 50 character is refused. A stop
  // level of 0, or points not yet received, skips the test.
  if (v.stopLevel >= 1 && c.snapshot && c.snapshot->hasPoints && c.snapshot->level >= v.stopLevel) {
    v.message = r6m::AppText(U"Ya tienes el nivel elegido para detenerla.");
    return;
  }
  SaveHunt(a, in);
  // Clears the use times left by an earlier hunt, so the new one does not inherit its waits.
  w.hunt.skillNextUse.fill(0);
  w.hunt.itemNextUse.fill(0);
  v.hunting = true;
  v.message.clear();
  a.startId = c.snapshot ? c.snapshot->mainVid : 0;
  a.startX = w.playerX, a.startY = w.playerY;
  // A target chosen beforehand survives only if it is in the snapshot, alive and near. Offsets of
  // 600 and 800 give exactly 1000 and keep it; without a snapshot it is dropped.
  if (w.targetVid != 0) {
    const r6net::Entity* target = nullptr;
    if (c.snapshot) {
      for (const r6net::Entity& e : c.snapshot->entities) {
        if (e.vid == w.targetVid) target = &e;
      }
    }
    const bool far = target && std::hypot(target->position[0] - w.playerX,
                                          target->position[1] - w.playerY) > kTargetKeptUnits;
    if (!target || target->dead || far) {
      w.targetVid = 0;
      w.attackTarget = false;
    }
  }
  // Only ever turns the attack on; with the switch off, an attack already running is left as it
  // is.
  if (v.toggles[r6m::kHuntAttack]) w.combat.autoAttack = true;
  w.hunt.huntDeaths.clear();
  v.open = false;
  r6m::PushNotice(c, r6m::AppText(U"Autocaza en marcha. Detenla desde su ventana o con el botón AUTO."),
                  kStartColour, now);
}

}  // namespace

// Order decides which of two overlapping boxes comes first, so overlays precede what they cover
// and each background follows its own controls. The pointers lead into `b`, and those to
// choiceBoxes die when that vector changes, so build the list anew for each use.
std::vector<const Box*> AutoHuntPressList(const AutoHunt& a, const AutoHuntButtons& b) {
  std::vector<const Box*> list;
  if (!a.view.open) return list;
  for (const Box& box : b.choiceBoxes) list.push_back(&box);
  for (const Box* box : {&b.minus10, &b.minus1, &b.plus1, &b.plus10, &b.clearSlot, &b.closePopup,
                         &b.popup}) {
    list.push_back(box);
  }
  for (const Box& box : b.rankBoxes) list.push_back(&box);
  for (const Box* box : {&b.belowBox, &b.aboveBox, &b.resetButton, &b.confirmButton,
                         &b.stopLevelBox}) {
    list.push_back(box);
  }
  for (const Box& box : b.rangeSteps) list.push_back(&box);
  list.push_back(&b.subPanel);
  list.push_back(&b.close);
  for (const Box& box : b.skillCells) list.push_back(&box);
  for (const Box& box : b.itemCells) list.push_back(&box);
  for (const Box& box : b.toggleBoxes) list.push_back(&box);
  for (const Box* box : {&b.save, &b.start, &b.stop, &b.targetsButton, &b.rangeButton,
                         &b.clearSkills, &b.clearItems, &b.resetToggles, &b.help, &b.panel}) {
    list.push_back(box);
  }
  // Controls not drawn last frame have empty boxes, which is why the lists above can name them
  // regardless of what is open.
  r6m::FilterDrawn(list);
  return list;
}

void HoldAutoHuntRangeOf(PetsGamesState& s, AutoHunt& hunt, const Box* held, float fingerX) {
  HoldAutoHuntRange(hunt, s.autoHuntButtons, held, fingerX);
}

void OpenAutoHunt(AutoHunt& a, const r6m::WindowContext& c, const AutoHuntInputs& in, double now) {
  const r6net::Entity* self = HuntSelf(c);
  // Loading only on a change of name keeps the settings in memory across reopening. Without a main
  // entity, the record stays as it was.
  if (self && self->name != a.name) LoadAutoHunt(a, self->name, in.file);
  AutoHuntView& v = a.view;
  v.open = true;
  // CloseAutoHunt and StartHunt leave these two untouched, so an editor or picker still up at that
  // time is dismissed here.
  v.editSlot = v.pickSlot = -1;
  v.message.clear();
  // The context is const, so a copy carries this record to the refresh, which brings the view up
  // to date before its first drawing.
  r6m::WindowContext own = c;
  own.autoHunt = &a;
  r6m::RefreshAutoHunt(own, now);
}

// Returns the flag's old value, so a second call in a row gives false.
bool CloseAutoHunt(AutoHunt& a) { return std::exchange(a.view.open, false); }

bool CloseAutoHuntByKey(AutoHunt& a, const std::string& key) {
  // The key is compared first; a foreign key therefore never closes the window.
  return key == r6m::kMenuAutoHunt && CloseAutoHunt(a);
}

void HoldAutoHuntRange(AutoHunt& a, const AutoHuntButtons& b, const Box* held, float fingerX) {
  const Box& first = b.rangeSteps[0];
  // The width test also guards the division below, as an undrawn row has width 0.
  if (!held || !(first.w > 0) || FindHuntBox(b.rangeSteps, *held) < 0) return;
  // Counts from the first step's left edge using its width, so the steps must be equally wide and
  // adjoining. With the edge at 100 and width 10, a finger at 137 gives step 3 and range 35;
  // beyond either end it stays at 20 or 80. Only the edit copy changes.
  const float step = std::floor((fingerX - first.x) / first.w);
  a.view.editRange = 20 + 5 * int32_t(std::clamp(step, 0.0f, 12.0f));
}

// `choices` and `choiceNumbers` are parallel: entry e of one describes entry e of the other, so
// both must be cleared and filled together. Missing data leaves an empty picker, which the next
// press cancels.
void PickAutoHunt(AutoHunt& a, const r6m::WindowContext& c, const AutoHuntInputs& in,
                  int32_t slot) {
  AutoHuntView& v = a.view;
  v.pickSlot = slot;
  v.choices.clear();
  a.choiceNumbers.clear();
  if (!c.snapshot || !c.tables) return;
  if (slot >= kHuntItemSlotBase) {
    const int bag = r6m::BagCellCount(c);
    std::set<uint32_t> taken;
    for (const auto& [cell, item] : c.snapshot->inventory) {
      // Stopping here relies on the inventory being iterated in ascending cell order.
      if (cell >= bag) break;
      // An item lying in several cells is offered once.
      if (cell < 0 || a.choiceNumbers.size() >= kMostItemChoices || taken.count(item.vnum)) continue;
      if (r6m::AutoHuntPotionKind(*c.tables, item.vnum) == 0) continue;
      const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, item.vnum);
      if (!info) continue;
      taken.insert(item.vnum);
      v.choices.push_back({{}, info->icon, in.itemName ? in.itemName(item.vnum) : U""});
      a.choiceNumbers.push_back(item.vnum);
    }
    return;
  }
  const r6net::Entity* self = HuntSelf(c);
  if (!self) return;
  const auto& levels = c.snapshot->skillLevels;
  for (const r6m::SkillInfo* skill :
       r6m::ClassSkills(c.tables->skillBook, levels, self->race, c.snapshot->skillGroup)) {
    // The size test must come first, as it guards the index into `levels`.
    if (skill->vnum >= levels.size() || levels[skill->vnum].level < 1 || skill->name.empty()) {
      continue;
    }
    v.choices.push_back({r6m::AutoHuntSkillIcon(c, *skill), {}, skill->name});
    a.choiceNumbers.push_back(skill->vnum);
  }
}

// A cooldown of 14.2 rounds up to 15 and gives 16. The cap of 3599 before adding one keeps the
// result within the editor's 3600.
int32_t AutoHuntSkillDefault(const r6m::WindowContext& c, uint32_t skill) {
  const r6m::SkillInfo* info = c.tables ? c.tables->skillBook.Find(skill) : nullptr;
  if (!info) return 11;
  const float power = r6m::SkillBook::Power(SkillLevelOf(c, skill, false));
  const double cooldown = std::ceil(double(r6m::SkillBook::Evaluate(info->cooldownFormula, power)));
  // Written as a negation so that a NaN from the formula also ends up here rather than in the
  // integer cast.
  if (!(cooldown >= 1)) return 2;
  return int32_t(std::min(cooldown, 3599.0)) + 1;
}

// Kind 2 takes the potion's own seconds when they are at least 1; kind 1 depends on the item's
// first value, with 50 also covering an item without info.
int32_t AutoHuntItemDefault(const r6m::WindowContext& c, uint32_t item) {
  if (!c.tables) return 60;
  switch (r6m::AutoHuntPotionKind(*c.tables, item)) {
    case 3:
      return 20;
    case 2: {
      const int seconds = AutoHuntPotionSeconds(*c.tables, item);
      return seconds >= 1 ? seconds : 60;
    }
    case 1: {
      const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, item);
      return info && info->values[0] > 0 ? 70 : 50;
    }
    default:
      return 60;
  }
}

bool ReadTypedLevel(const std::string& text, int32_t& level) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  // Takes one sign at most, so "--5" has no digit in place and fails.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int64_t value = 0;
  bool digits = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    digits = true;
    // Capping at each digit keeps a long number from overflowing; 1000 is above the final limit,
    // so the result is unaffected.
    value = std::min<int64_t>(value * 10 + (text[at] - '0'), 1000);  // saturates
  }
  if (!digits) return false;
  // " 250x" gives 120, "12a" gives 12 and "-5" gives 0. On failure `level` is not touched.
  level = negative ? 0 : int32_t(std::min<int64_t>(value, 120));
  return true;
}

void PressAutoHunt(AutoHunt& a, const AutoHuntButtons& b, WorldFrame& w, const r6m::Typing& typing,
                   const r6m::WindowContext& c, const AutoHuntInputs& in, const Box& box,
                   double now) {
  AutoHuntView& v = a.view;
  // 1. The panels' backgrounds only swallow the press.
  if (&box == &b.panel || &box == &b.popup || &box == &b.subPanel) return;
  // Sounds before the stages run, so a control that an open editor then ignores still clicks.
  r6m::UiSound(c, "click");
  // 3. The sub-panel openers refill the copies either way.
  if (&box == &b.targetsButton || &box == &b.rangeButton) {
    // The same button again closes its panel, the other one switches over: with 1 open, the range
    // button gives 2.
    const int32_t q = &box == &b.targetsButton ? 1 : 2;
    v.openPanel = v.openPanel == q ? 0 : q;
    std::copy(std::begin(v.ranks), std::end(v.ranks), std::begin(v.editRanks));
    v.editBelow = v.levelsBelow, v.editAbove = v.levelsAbove;
    v.editRange = v.range, v.editStopLevel = v.stopLevel;
    return;
  }
  // 4. The open sub-panel's controls.
  if (v.openPanel != 0) {
    // A press matching none of these controls falls through, so the window's own controls keep
    // working beside an open sub-panel.
    if (const int j = FindHuntBox(b.rankBoxes, box); j >= 0) {
      v.editRanks[j] = !v.editRanks[j];
      return;
    }
    if (const int k = FindHuntBox(b.rangeSteps, box); k >= 0) {
      v.editRange = 20 + 5 * k;
      return;
    }
    if (&box == &b.belowBox || &box == &b.aboveBox) {
      AskLevel(typing, c, r6m::AppText(U"Nivel"), v,
               &box == &b.belowBox ? &AutoHuntView::editBelow : &AutoHuntView::editAbove, false);
      return;
    }
    if (&box == &b.stopLevelBox) {
      AskLevel(typing, c, r6m::AppText(U"Detener al nivel"), v, &AutoHuntView::editStopLevel, true);
      return;
    }
    if (&box == &b.resetButton) {
      // Changes the edit copies only, and leaves the range alone; nothing takes effect until
      // confirmed.
      std::fill(std::begin(v.editRanks), std::end(v.editRanks), true);
      v.editRanks[6] = false;
      v.editBelow = v.editAbove = 120;
      v.editStopLevel = 0;
      return;
    }
    if (&box == &b.confirmButton) {
      // Only the open panel's half is committed; the other panel's copies are dropped.
      if (v.openPanel == 1) {
        std::copy(std::begin(v.editRanks), std::end(v.editRanks), std::begin(v.ranks));
        v.levelsBelow = v.editBelow, v.levelsAbove = v.editAbove;
        v.stopLevel = v.editStopLevel;
        // The stones switch has no box of its own, so it follows rank 6 here.
        v.toggles[r6m::kHuntStones] = v.ranks[6];
      } else {
        v.range = v.editRange;
        v.toggles[r6m::kHuntKeepRange] = true;
      }
      v.openPanel = 0;
      SaveHunt(a, in);
      return;
    }
  }
  // 5.
  if (&box == &b.close) {
    // Saves, unlike CloseAutoHunt. Unconfirmed sub-panel edits are lost, and a running hunt goes
    // on.
    v.open = false;
    v.pickSlot = v.editSlot = -1;
    v.openPanel = 0;
    SaveHunt(a, in);
    return;
  }
  // 6. The value editor takes only its own controls.
  if (v.editSlot >= 0) {
    const size_t i = HuntSlotIndex(v.editSlot);
    AutoHuntView::Cell& cell = v.cells[i];
    const int32_t most = cell.potion ? 99 : 3600;
    // Limiting before the step keeps the result in 1 to `most`: 7 minus 10 becomes 11 - 10 = 1,
    // and a potion's 95 plus 10 becomes 89 + 10 = 99. These steps do not save; closing the editor
    // does.
    if (&box == &b.minus10) cell.value = std::max(cell.value, 11) - 10;
    else if (&box == &b.minus1) cell.value = std::max(cell.value, 2) - 1;
    else if (&box == &b.plus1) cell.value = std::min(cell.value, most - 1) + 1;
    else if (&box == &b.plus10) cell.value = std::min(cell.value, most - 10) + 10;
    else if (&box == &b.clearSlot) {
      EmptyHuntSlot(a, i);
      v.editSlot = -1;
      SaveHunt(a, in);
    } else if (&box == &b.closePopup) {
      v.editSlot = -1;
      SaveHunt(a, in);
    }
    return;
  }
  // 7. The picker: an entry fills the slot; anything else cancels.
  if (v.pickSlot >= 0) {
    const int32_t slot = v.pickSlot;
    // Reset before the search, so a press elsewhere cancels.
    v.pickSlot = -1;
    // The boxes date from the last drawing and may differ in number from the current choices,
    // hence both limits.
    for (size_t e = 0; e < b.choiceBoxes.size() && e < a.choiceNumbers.size(); ++e) {
      if (&b.choiceBoxes[e] != &box) continue;
      const uint32_t n = a.choiceNumbers[e];
      const size_t i = HuntSlotIndex(slot);
      a.slots[i] = n;
      v.cells[i].value = slot >= kHuntItemSlotBase ? AutoHuntItemDefault(c, n) : AutoHuntSkillDefault(c, n);
      r6m::WindowContext own = c;
      own.autoHunt = &a;
      r6m::RefreshAutoHunt(own, now);
      SaveHunt(a, in);
      break;
    }
    return;
  }
  // 8. A slot: empty opens the picker, filled the editor.
  const int skill = FindHuntBox(b.skillCells, box), item = FindHuntBox(b.itemCells, box);
  if (skill >= 0 || item >= 0) {
    const int32_t slot = skill >= 0 ? skill : kHuntItemSlotBase + item;
    const uint32_t n = a.slots[HuntSlotIndex(slot)];
    if (n == 0) return PickAutoHunt(a, c, in, slot);
    v.editSlot = slot;
    if (item >= 0) {
      v.editName = in.itemName ? in.itemName(n) : U"";
    } else if (const r6m::SkillInfo* info = c.tables ? c.tables->skillBook.Find(n) : nullptr) {
      v.editName = info->name;
    }
    return;
  }
  // 9-10. The switches; the attack's, turned off, stops the running attack.
  if (const int t = FindHuntBox(b.toggleBoxes, box); t >= 0) {
    v.toggles[t] = !v.toggles[t];
    // Outside a hunt, the switch leaves an attack the player has running alone.
    if (t == r6m::kHuntAttack && !v.toggles[t] && v.hunting) w.combat.autoAttack = false;
    SaveHunt(a, in);
    return;
  }
  // 11-16.
  if (&box == &b.clearSkills || &box == &b.clearItems) {
    const size_t from = &box == &b.clearSkills ? 0 : size_t(r6m::kAutoHuntItemSlot);
    // Both kinds have as many slots as the item offset, so one count serves for 0-11 and 12-23.
    for (size_t i = from; i < from + size_t(r6m::kAutoHuntItemSlot); ++i) EmptyHuntSlot(a, i);
    SaveHunt(a, in);
  } else if (&box == &b.resetToggles) {
    // Ordered by switch number, so the entries must keep pace with the toggles' numbering; 1 and 5
    // start off.
    const bool defaults[7] = {true, false, true, true, true, false, true};
    std::copy(std::begin(defaults), std::end(defaults), std::begin(v.toggles));
    SaveHunt(a, in);
  } else if (&box == &b.help) {
    v.message = r6m::AppText(U"Toca una casilla vacía para elegir; una llena, para cambiar su valor.");
  } else if (&box == &b.save) {
    SaveHunt(a, in);
    v.message = r6m::AppText(U"Configuración guardada.");
  } else if (&box == &b.start) {
    StartHunt(a, w, c, in, now);
  } else if (&box == &b.stop) {
    // Clears the attack flags too, since the hunt's end alone would leave them set. The selected
    // target and the open window remain.
    v.hunting = false;
    w.combat.autoAttack = false;
    w.attackTarget = false;
    v.message.clear();
  }
}

}  // namespace r6app
