/*
 * Turns a button code into an action on the windows, the world or the server.
 * PressMobileButtonCode parses the number and hands it to PressMobileButton, whose switch calls
 * the quick-slot, pick-up and riding helpers. These read the current snapshot and send requests
 * through c.network; what has to happen in a later frame is left in the WorldFrame, as pickupVid,
 * the remount deadlines or correctionUntil. CommitSkillUse stands apart: it sends the use of a
 * skill whose swing is already prepared.
 */
#include "app/world/mobile_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/command_args.h"
#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/quick_slots.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/world/auto_hunt.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace r6app {
namespace {

constexpr float kPickReach = 280;    // picked up where the player stands
constexpr float kPickSearch = 1500;  // walked to first
constexpr float kHorseNear = 5000;
constexpr double kHoldAfterDismount = 1.5;
constexpr double kSummonWait = 5;
constexpr double kRideAfterSkillWait = 3;
constexpr uint32_t kRefusalColour = 0xFFFFFF;
constexpr int kMountCell = 21;  // the mount's place after the bag cells
// Horse-summon items, the best horse first.
constexpr uint32_t kSummons[] = {50053, 50052, 50051};

bool Riding(const r6net::Entity& player) { return player.mount != 0; }

float GroundDistance(const WorldFrame& w, float x, float y) {
  return std::hypot(x - w.playerX, y - w.playerY);
}

// The lowest bag cell whose item passes `test`; -1 for none. The inventory
// map is ordered by cell.
template <typename Test>
int32_t FirstBagCell(const r6m::WindowContext& c, Test test) {
  // Without a snapshot there is no inventory to search, which callers see as "not found".
  if (!c.snapshot) return -1;
  const int bag = r6m::BagCellCount(c);
  for (const auto& [cell, item] : c.snapshot->inventory) {
    // Cells from `bag` on are not bag cells: the worn mount's, for one, is bag + 21.
    if (cell < 0 || cell >= bag) continue;
    if (item.vnum != 0 && test(item)) return cell;
  }
  return -1;
}

void UseItem(const r6m::WindowContext& c, int32_t cell) {
  if (c.network) c.network->UseItem(cell);
}

void Notice(const r6m::WindowContext& c, std::u32string text, double now) {
  r6m::PushNotice(c, std::move(text), r6m::kNoticeColour, now);
}

// The character window's pick as a skill number: an own skill that is not
// empty, or the learned support skill once it has a level; 0 otherwise.
uint32_t PickedSkill(const MobileWindows& windows, const r6m::WindowContext& c) {
  const int32_t pick = windows.pickedSkill;
  if (pick >= 0 && pick <= 99) {
    // The pick is an index kept outside this list, so it is checked against the list's present
    // size.
    return size_t(pick) < windows.skills.size() ? windows.skills[size_t(pick)] : 0;
  }
  // Only negative picks are left below 100. They must go before the subtraction, whose result
  // becomes an unsigned index; pick 102 then means support cell 2.
  if (pick < 100) return 0;
  const size_t k = size_t(pick - 100);
  if (k >= windows.supportSkills.size()) return 0;
  // The level is read from the snapshot, so without one the support skill counts as not learned.
  if (windows.supportSkills[k] != r6m::kLearnedSupportSkill || !c.snapshot) return 0;
  const auto& levels = c.snapshot->skillLevels;
  const uint32_t skill = r6m::kLearnedSupportSkill;
  return skill < levels.size() && levels[skill].level > 0 ? skill : 0;
}

void QuickUse(const MobileWindows& windows, const r6m::WindowContext& c, int slot,
              const r6net::Entity& player, double now) {
  // An open bag with a selected cell, or the character window with a picked
  // skill, puts that on the slot instead of using it.
  const int32_t cell = windows.selectedCell;
  // The bag is asked before the character window: with a cell selected and a skill picked at once,
  // the cell goes on the slot and the skill stays picked for the next press.
  if (windows.inventoryOpen && cell >= 0 && cell < r6m::BagCellCount(c)) {
    if (c.network) c.network->AddQuickSlot(slot, 1, cell);
    windows.selectedCell = -1;
    return r6m::UiSound(c, "drop");
  }
  if (windows.characterOpen && windows.pickedSkill >= 0) {
    if (const uint32_t skill = PickedSkill(windows, c); skill != 0) {
      // A type 2 slot holds a position, not a skill number. QuickSlotSkill turns it back into a
      // skill when the slot is used; a position of 0 or less is not sent.
      const int32_t position = r6m::QuickSlotPosition(c, player, skill);
      if (position > 0 && c.network) c.network->AddQuickSlot(slot, 2, position);
    }
    // Dropped even when nothing was put on the slot. A pick left standing would end every later
    // press here, and the slot could not be used while the window is open.
    windows.pickedSkill = -1;
    return r6m::UiSound(c, "drop");
  }
  if (!c.snapshot) return;
  const auto& quick = c.snapshot->quickSlots[size_t(slot)];
  if (quick.type == 2) {
    if (const r6m::SkillInfo* skill = r6m::QuickSlotSkill(c, player, quick.position)) {
      UseSkill(c, player, skill->vnum, now);
    }
  } else if (quick.type == 1 && r6m::CellItem(c, quick.position)) {
    r6m::ItemSound(c, quick.position, true);
    UseItem(c, quick.position);
  }
}

void PickUp(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& player,
            double now) {
  if (!c.snapshot) return;
  const auto mayTake = [&](const std::string& owner) {
    // An item without an owner is free for everyone; otherwise it must belong to the player or to
    // a party member, compared by name.
    if (owner.empty() || owner == player.name) return true;
    return std::any_of(c.snapshot->party.begin(), c.snapshot->party.end(),
                       [&](const auto& member) { return member.name == owner; });
  };
  std::vector<std::pair<float, uint32_t>> candidates;  // distance, item id
  bool foreignNear = false;
  for (const r6net::GroundItem& item : c.snapshot->groundItems) {
    const float d = GroundDistance(w, item.x, item.y);
    if (d >= kPickSearch) continue;
    if (mayTake(item.ownerName)) {
      candidates.push_back({d, item.vid});
    } else if (d < kPickReach) {
      // Only a foreign item within reach earns the refusal. One at 900 is passed over silently.
      foreignNear = true;
    }
  }
  if (candidates.empty()) {
    if (!foreignNear) return;
    const std::u32string text = r6m::GameString(c, "GAME_CANNOT_PICK_ITEM", 0);
    // Bubbles are keyed by speaker, so pressing again replaces the refusal and restarts its time
    // instead of piling up copies.
    w.bubbles[player.vid] = Bubble{now, player.vid, text, kRefusalColour};
    return;
  }
  // The order serves both steps below: the front is the nearest item, and the sending loop may
  // stop at the first one out of reach.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Nothing is sent yet when even the nearest item is too far. With items at 400 and 900 the one
  // at 400 becomes the target to walk to.
  if (candidates.front().first >= kPickReach) {
    w.pickupVid = candidates.front().second;
    return;
  }
  if (!c.network) return;
  // Everything within reach goes in one press: of items at 100, 250 and 600 the first two are
  // asked for.
  for (const auto& [d, vid] : candidates) {
    if (d >= kPickReach) break;
    // The server checks the distance from the position it knows.
    if (w.moving) {
      c.network->ReportMovement(true, w.playerRotation, w.playerX, w.playerY);
      w.lastReport = now;
    }
    c.network->PickUp(vid);
  }
}

// Getting off comes first; on foot the order is a summon item, then a mount costume, then a plain
// /ride. The first two use an item and end the press, leaving a deadline in w.remount.
void Ride(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& player, double now) {
  Remount& r = w.remount;
  if (Riding(player)) {
    // Getting off: no remount may follow, and the server's positions of the
    // dismount are absorbed while the player holds still.
    r = Remount{};
    if (c.network) c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
    w.correctionUntil = now + kHoldAfterDismount;
    return r6m::SendCommand(c, "/ride");
  }
  const bool mountWorn = r6m::CellItem(c, r6m::BagCellCount(c) + kMountCell) != nullptr;
  // The items are tried only when there is nothing to ride yet, neither a worn mount nor the
  // player's horse nearby.
  if (!mountWorn && c.snapshot && !OwnHorseOut(w, *c.snapshot, player)) {
    // The outer loop runs over the summons, so the best horse wins wherever it lies in the bag;
    // the cell order only decides between equal items.
    for (uint32_t summon : kSummons) {
      const int32_t cell =
          FirstBagCell(c, [&](const r6net::InventoryItem& item) { return item.vnum == summon; });
      if (cell < 0) continue;
      UseItem(c, cell);
      // No /ride goes out with this press; the ride may follow until 5 seconds from now.
      r.rideHorseUntil = now + kSummonWait;
      return;
    }
    const int32_t costume = FirstBagCell(c, [&](const r6net::InventoryItem& item) {
      const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item.vnum) : nullptr;
      return info && info->type == "ITEM_COSTUME" && info->subtype == "COSTUME_MOUNT";
    });
    if (costume >= 0) {
      UseItem(c, costume);
      r.rideCostumeUntil = now + kSummonWait;
      return;
    }
  }
  // A skill that plays would be cut by mounting: the combat rides once it ends.
  if (SkillPrepared(w.swing)) {
    r.rideAfterSkill = true;
    r.rideAfterSkillUntil = now + kRideAfterSkillWait;
    return Notice(c, U"Montarás al terminar la habilidad.", now);
  }
  // The ride goes out now, so one still waiting for a skill is withdrawn. The same command also
  // gets the player off, and a second one could undo the first.
  r.rideAfterSkill = false;
  r.rideAfterSkillUntil = 0;
  r6m::SendCommand(c, "/ride");
}

}  // namespace

void PressMobileButton(WorldFrame& w, const MobileWindows& windows, const r6m::WindowContext& c,
                       unsigned long code, const r6net::Entity& player, double now) {
  using B = r6m::MobileButton;
  // The range is checked before the cast, so a large code such as 300 reaches the bag and cannot
  // turn into another button, whatever the enum's width.
  switch (code <= uint32_t(B::kHorseBack) ? B(code) : B::kBag) {
    case B::kFirstQuickSlot: return QuickUse(windows, c, 0, player, now);
    case B::kSecondQuickSlot: return QuickUse(windows, c, 1, player, now);
    case B::kThirdQuickSlot: return QuickUse(windows, c, 2, player, now);
    case B::kPickUp:
      r6m::UiSound(c, "click");
      return PickUp(w, c, player, now);
    case B::kRide:
      r6m::UiSound(c, "click");
      return Ride(w, c, player, now);
    case B::kAutoHunt:
      r6m::UiSound(c, "click");
      return SwitchAutoHunt(w, windows.autoHunt, player, !windows.autoHunt.view.hunting);
    case B::kHorseBack:
      r6m::UiSound(c, "click");
      return r6m::SendCommand(c, "/user_horse_back");
    case B::kBag:
    default:  // and unknown codes like it
      r6m::UiSound(c, "click");
      windows.inventoryOpen = !windows.inventoryOpen;
      // The selection is dropped on opening and on closing, so a quick-slot press cannot assign a
      // cell chosen earlier.
      windows.selectedCell = -1;
      return;
  }
}

void PressMobileButtonCode(WorldFrame& w, const MobileWindows& windows,
                           const r6m::WindowContext& c, const r6net::Entity& player,
                           const std::string& code) {
  unsigned long number = 0;
  // A vid of 0 means there is no player yet.
  if (player.vid == 0 || !r6m::ParseRequestNumber(code, number)) return;
  PressMobileButton(w, windows, c, number, player, c.now);
}

bool OwnHorseOut(const WorldFrame& w, const r6m::NetworkClient::Snapshot& snapshot,
                 const r6net::Entity& player) {
  // An empty name is a prefix of every name, so without this test any living NPC nearby would
  // count as the horse.
  if (Riding(player) || player.name.empty()) return false;
  // Only the beginning has to match: for a player "Ana" both "Ana" and "Ana's horse" pass, while a
  // name shorter than the player's does not.
  return std::any_of(snapshot.entities.begin(), snapshot.entities.end(), [&](const auto& e) {
    return e.type == 1 && !e.dead && e.name.compare(0, player.name.size(), player.name) == 0 &&
           GroundDistance(w, e.position[0], e.position[1]) < kHorseNear;
  });
}

void CommitSkillUse(WorldFrame& w, const r6m::WindowContext& c) {
  SkillSwing& s = w.swing;
  // useSent belongs to the swing, so callers may ask repeatedly, or ahead of another action as the
  // mount key does, and the server still hears of the use once.
  if (!SkillPrepared(s) || s.useSent) return;
  if (c.network) c.network->UseSkill(s.swingSkill, s.swingTarget);
  s.useSent = true;
}

}  // namespace r6app
