/*
 * Turns the selected entity into the board's view and answers presses and drags on it.
 * UpdateTargetBoard finds the target in the network snapshot, branches by entity type to the
 * monster, player or horse filler, and leaves a view with a matching list of menu keys. The
 * drawing then fills board.buttons, and PressTarget compares the pressed box with them by address;
 * menu buttons go on through RunAction to a network call, a text command or a window request.
 * Scroll position and selection stay in TargetBoard between frames, and the next update bounds the
 * scroll by the grid size the last drawing recorded.
 */
#include "ui/hud/target_board.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/window_requests.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "ui/hud/target_info.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "world/name_tags.h"

namespace r6m {

const char* const kGrades[6] = {"TARGET_LEVEL_PAWN",   "TARGET_LEVEL_S_PAWN",
                                "TARGET_LEVEL_KNIGHT", "TARGET_LEVEL_S_KNIGHT",
                                "TARGET_LEVEL_BOSS",   "TARGET_LEVEL_KING"};

namespace {

struct HorseEntry {
  const char* key;
  const char32_t* caption;
};
constexpr HorseEntry kHorseMenu[] = {
    {"HORSE_RIDE", U"Montar"}, {"HORSE_FEED", U"Alimentar"}, {"HORSE_BACK", U"Guardar"}};

// Measured in the same units as the entity and player positions.
constexpr float kTradeReach = 3000;
constexpr double kLoadingSeconds = 2.0;

// Erases every copy of the key; a key that is not in the list changes nothing, so callers need not
// check first.
void Remove(std::vector<std::string>& keys, const char* key) {
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

// Skips the player's own character and the dead, so the board closes once its target dies. The
// result points into the snapshot and is valid only as long as that is.
const r6net::Entity* FindTarget(const NetworkClient::Snapshot& s, uint32_t vid, uint32_t selfVid) {
  const r6net::Entity* found = nullptr;
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == vid && e.vid != selfVid && !e.dead) found = &e;
  }
  return found;
}

// Whether the own grade may add members and the target is no member.
bool MayInviteToGuild(const NetworkClient::Snapshot& s, const r6net::Entity& self,
                      const r6net::Entity& target) {
  if (!s.guild.loaded || self.guild == 0 || target.guild != 0) return false;
  bool member = false;
  // Stays -1 when the own name is not among the members, so that the grade lookup below finds no
  // right to invite.
  int32_t ownGrade = -1;
  for (const auto& [pid, m] : s.guildMembers) {
    if (m.name == target.name) member = true;
    if (m.name == self.name) ownGrade = m.grade;
  }
  auto grade = s.guild.grades.find(ownGrade);
  // Bit 0 of a grade's auth is the right to add members; the other bits are ignored.
  const bool mayAdd = grade != s.guild.grades.end() && (grade->second.auth & 1) != 0;
  return mayAdd && !member;
}

// Fills the view for types 0 and 2. A negative hpPercent means the health is not known: it returns
// with showHp still false, which the caller takes as no board.
void MonsterBoard(TargetBoard& board, const WindowContext& c, const NameTags* names,
                  MobInfoTable& mobs, const r6net::Profile* profile, const r6net::Entity& target,
                  double now) {
  TargetBoardView& v = board.view;
  if (target.hpPercent < 0) return;
  const std::u32string mobName = names ? names->MobName(target.race) : std::u32string();
  v.tag = mobName;
  std::u32string prefix;
  const AssetLoader read = c.hud ? AssetLoader(c.hud->loader) : AssetLoader();
  if (const MobInfo* info = FindMobInfo(mobs, read, target.race)) {
    v.level = info->level;
    v.grade = info->rank;
    // The level joins the abbreviation without a space: the pattern is translated whole
    // (a key "Lv." would differ from the selection cards' "Lv. " by a space alone).
    prefix = AppText(U"Lv.%d ");
    const size_t at = prefix.find(U"%d");
    if (at != std::u32string::npos) {
      // For level 12 the pattern "Lv.%d " becomes "Lv.12 "; a translation without %d is kept as it
      // is.
      prefix.replace(at, 2, AsciiToUtf32(std::to_string(info->level)));
    }
    // The range check keeps the index inside the six entries of kGrades.
    if (info->rank >= 0 && info->rank <= 5) {
      prefix += U"(" + GameString(c, kGrades[info->rank], 0) + U") ";
    }
  }
  v.title = prefix + mobName;
  v.showHp = true;
  v.hp = std::clamp(float(target.hpPercent) / 100.0f, 0.0f, 1.0f);
  v.canDetail = true;
  v.detailsOpen = board.detailsOpen;
  v.name = v.tag;
  if (board.detailsOpen) {
    FillTargetInfo(v, target, c, names, profile);
    // An index past the end of the current drops shows as no selection; the board's own record
    // keeps it.
    v.selectedDrop = board.selectedDrop < int32_t(v.drops.size()) ? board.selectedDrop : -1;
  } else {
    v.selectedDrop = -1;
  }
  // Keep the first shown drop on the last full page the drawing had room for.
  int32_t first = board.firstDrop;
  if (first < 0) {
    first = 0;
  } else {
    // Both numbers come from the last drawing, and the lower limit of 1 prevents a division by
    // zero before a grid has been drawn.
    const int32_t columns = std::max(1, board.buttons.columns);
    const int32_t rows = std::max(1, board.buttons.visibleCells / columns);
    const int32_t total = (int32_t(v.drops.size()) + columns - 1) / columns;
    // With 40 drops, 9 columns and 27 visible cells there are 5 rows of which 3 show, so the first
    // drop is at most (5 - 3) * 9 = 18.
    first = std::min(first, std::max(0, total - rows) * columns);
  }
  board.firstDrop = first;
  v.firstDrop = first;
  v.infoText = GameString(c, "TARGET_INFO_NO_ITEM_TEXT", 0);
  if (board.detailsOpen && v.drops.empty()) {
    // An empty list counts as loading for two seconds after the request; from then on the text for
    // no items stays.
    v.loading = now - board.requestTime < kLoadingSeconds;
    if (v.loading) v.infoText = U"Cargando...";
  }
}

// False when the board stays closed.
bool PlayerBoard(TargetBoard& board, const r6app::WorldFrame& world, const WindowContext& c,
                 const r6net::Entity& self, const r6net::Entity& target) {
  TargetBoardView& v = board.view;
  const bool otherEmpire = target.empire != self.empire;
  // Players of another empire get a board only with the target_board option on; missing settings
  // count as off.
  if (otherEmpire && (!c.settings || c.settings->options.target_board == 0)) return false;
  v.title = DecodeServerText(target.name);
  if (target.hpPercent >= 0 && target.hpPercent <= 100) {
    v.showHp = true;
    v.hp = std::min(1.0f, float(target.hpPercent) / 100.0f);
  }
  const double distance = std::hypot(double(target.position[0]) - double(world.playerX),
                                     double(target.position[1]) - double(world.playerY));
  const NetworkClient::Snapshot& s = *c.snapshot;
  int32_t pvp = 0;
  if (auto it = s.pvp.find(target.vid); it != s.pvp.end()) pvp = it->second.state;
  if (pvp == 4) {
    v.open = true;  // name and health only; the vid stays 0
    return false;
  }
  // The steps below only append to this list or remove from it, so its final order is the order of
  // the buttons.
  std::vector<std::string> keys = {"TARGET_BUTTON_WHISPER", "TARGET_BUTTON_EXCHANGE",
                                   "TARGET_BUTTON_FIGHT", "TARGET_BUTTON_EMOTION_ALLOW"};
  if (MayInviteToGuild(s, self, target)) keys.push_back("TARGET_BUTTON_INVITE_GUILD");
  if (!s.friendsOnline.count(target.name)) keys.push_back("TARGET_BUTTON_FRIEND");
  bool targetMember = false, targetLeads = false, selfMember = false, selfLeads = false;
  for (const auto& m : s.party) {
    if (m.vid == target.vid) {
      targetMember = true;
      // State 1 marks the party's leader.
      targetLeads = targetLeads || m.state == 1;
    }
    if (m.vid == self.vid) {
      selfMember = true;
      selfLeads = selfLeads || m.state == 1;
    }
  }
  bool skipRules = false;
  if (targetMember) {
    Remove(keys, "TARGET_BUTTON_FIGHT");
    if (targetLeads) {
      keys.push_back("TARGET_BUTTON_LEAVE_PARTY");
    } else if (selfLeads) {
      keys.push_back("TARGET_BUTTON_EXCLUDE");
    }
    if (otherEmpire) Remove(keys, "TARGET_BUTTON_INVITE_GUILD");
    // Between party members the PvP and empire rules below do not apply, which is why the guild
    // invitation is removed just above.
    skipRules = true;
  } else if (selfLeads || !selfMember) {
    // Inviting is open to a party's leader and to a player without a party, but not to an ordinary
    // member.
    keys.push_back("TARGET_BUTTON_INVITE_PARTY");
  }
  if (!skipRules) {
    // States 1 to 3 each take away the plain fight button. State 1 puts accept in its place, state
    // 3 avenge, and state 2 nothing.
    if (pvp >= 1 && pvp <= 3) Remove(keys, "TARGET_BUTTON_FIGHT");
    if (pvp == 1) keys.push_back("TARGET_BUTTON_ACCEPT_FIGHT");
    if (pvp == 3) keys.push_back("TARGET_BUTTON_AVENGE");
    if (otherEmpire) {
      for (const char* key : {"TARGET_BUTTON_INVITE_PARTY", "TARGET_BUTTON_FRIEND",
                              "TARGET_BUTTON_FIGHT", "TARGET_BUTTON_INVITE_GUILD"}) {
        Remove(keys, key);
      }
    }
  }
  // Runs after the party and empire rules, so the distance limit holds for party members too.
  if (distance > kTradeReach) Remove(keys, "TARGET_BUTTON_EXCHANGE");
  for (const std::string& key : keys) {
    // Keys and labels grow together: button i is drawn from label i and resolved by key i when
    // pressed.
    board.keys.push_back(key);
    v.labels.push_back(GameString(c, key, 0));
  }
  v.keys = board.keys;
  return true;
}

void HorseBoard(TargetBoard& board, const NameTags* names, const r6net::Entity& self,
                const r6net::Entity& horse) {
  // A horse is taken as the player's own when its name begins with the player's name. An empty own
  // name would match every horse, hence the first test.
  if (self.name.empty() || horse.name.compare(0, self.name.size(), self.name) != 0) return;
  TargetBoardView& v = board.view;
  v.open = true;
  v.title = names ? names->NameOf(horse) : DecodeServerText(horse.name);
  v.tag = v.title;
  const bool feeds = horse.race >= 20101 && horse.race <= 20109;
  for (const HorseEntry& entry : kHorseMenu) {
    // Races outside 20101 to 20109 get the menu without the feed entry.
    if (std::string(entry.key) == "HORSE_FEED" && !feeds) continue;
    board.keys.push_back(entry.key);
    v.labels.push_back(entry.caption);
  }
  v.keys = board.keys;
}

void ForgetTarget(r6app::WorldFrame& world) {
  world.targetVid = 0;
  world.attackTarget = false;
}

// Acts on the world's current target. Each key is handled by one branch that returns, and a key
// without a branch ends at the notice at the bottom.
void RunAction(r6app::WorldFrame& world, const WindowContext& c,
               const std::string& key, double now) {
  const uint32_t vid = world.targetVid;
  NetworkClient* net = c.network;
  const NetworkClient::Snapshot* s = c.snapshot;
  if (key == "TARGET_BUTTON_FIGHT" || key == "TARGET_BUTTON_ACCEPT_FIGHT" ||
      key == "TARGET_BUTTON_AVENGE") {
    return SendCommand(c, "/pvp " + std::to_string(vid));
  }
  if (key == "TARGET_BUTTON_EMOTION_ALLOW") {
    return SendCommand(c, "/emotion_allow " + std::to_string(vid));
  }
  if (key == "TARGET_BUTTON_FRIEND") return net ? net->AddFriend(vid) : void();
  if (key == "TARGET_BUTTON_EXCHANGE") return net ? net->Exchange(0, vid, 0, 0) : void();
  if (key == "TARGET_BUTTON_INVITE_PARTY") return net ? net->InviteToParty(vid) : void();
  if (key == "TARGET_BUTTON_INVITE_GUILD") return net ? net->InviteToGuild(vid) : void();
  if (key == "TARGET_BUTTON_LEAVE_PARTY" || key == "TARGET_BUTTON_EXCLUDE") {
    // Leaving and excluding are the same request with a different member: the player's own vid for
    // leaving, the target's for excluding.
    const uint32_t who = key == "TARGET_BUTTON_LEAVE_PARTY" ? (s ? s->mainVid : 0) : vid;
    if (!s || !net) return;
    for (const auto& m : s->party) {
      // The request takes a pid while the board knows the vid, so the party list translates one
      // into the other.
      if (m.vid == who) net->RemoveFromParty(m.pid);
    }
    return;
  }
  if (key == "TARGET_BUTTON_WHISPER") {
    if (!s) return;
    for (const r6net::Entity& e : s->entities) {
      // The whisper window is opened by name, so nothing happens if the target has already left
      // the snapshot.
      if (e.vid == vid) Request(c, r6m::kRequestOpenWhisper, e.name);
    }
    return;
  }
  if (key == "HORSE_RIDE") {
    const r6net::Entity* self = nullptr;
    if (s) {
      for (const r6net::Entity& e : s->entities) {
        if (e.vid == s->mainVid) self = &e;
      }
    }
    // A player who is already mounted is halted, and the halt is reported with the current
    // position before the ride command goes out.
    if (self && self->mount != 0) {
      world.moving = false;
      if (net) net->ReportMovement(false, world.playerRotation, world.playerX, world.playerY);
    }
    // A riding skill still playing is switched off before mounting, once.
    r6app::SkillSwing& swing = world.swing;
    if (r6app::SkillPrepared(swing) && swing.swingSkill != 0 && !swing.useSent) {
      if (net) net->UseSkill(swing.swingSkill, swing.swingTarget);
      // Marks the use as sent so that this branch cannot send it a second time for the same swing.
      swing.useSent = true;
    }
    SendCommand(c, "/user_horse_ride");
    // Clearing the target closes the board at the next update.
    world.targetVid = 0;
    return;
  }
  if (key == "HORSE_FEED") return SendCommand(c, "/user_horse_feed");
  if (key == "HORSE_BACK") {
    SendCommand(c, "/user_horse_back");
    world.targetVid = 0;
    return;
  }
  PushNotice(c, U"Esta ventana aún no está disponible.", kNoticeColour, now);
}

}  // namespace

void UpdateTargetBoard(TargetBoard& board, const r6app::WorldFrame& world,
                       const WindowContext& c, const NameTags* names, MobInfoTable& mobs,
                       const r6net::Profile* profile, const r6net::Entity& self, double now) {
  // A new target starts with closed details, no selection and the list at its top, so nothing
  // carries over from the previous one.
  if (world.targetVid != board.vid) {
    board.vid = world.targetVid;
    board.detailsOpen = false;
    board.selectedDrop = -1;
    board.firstDrop = 0;
    board.requestTime = 0;
  }
  // The view and the keys are emptied together, because labels and keys are matched by index and
  // every early return below must leave both consistent.
  board.view = TargetBoardView();
  board.keys.clear();
  const r6net::Entity* target =
      c.snapshot ? FindTarget(*c.snapshot, world.targetVid, self.vid) : nullptr;
  if (!target) {
    // Details are closed here as well, so they do not reopen if the same vid comes back into the
    // snapshot.
    board.detailsOpen = false;
    board.selectedDrop = -1;
    return;
  }
  TargetBoardView& v = board.view;
  switch (target->type) {
    case 0:
    case 2:
      MonsterBoard(board, c, names, mobs, profile, *target, now);
      if (!v.showHp) return;  // unknown health: no board
      break;
    case 6:
      // On false the view is either still closed or, in PvP state 4, already open with name and
      // health alone.
      if (!PlayerBoard(board, world, c, self, *target)) return;
      break;
    case 1:
      return HorseBoard(board, names, self, *target);
    default:
      return;
  }
  v.vid = target->vid;
  // The monster filler may leave the tag empty when no name is known; the title then stands in.
  // Players get their plain decoded name.
  if (v.tag.empty()) v.tag = target->type == 6 ? DecodeServerText(target->name) : v.title;
  v.open = true;
}

// The pointers lead into b, so the list must be used before the next drawing resets the boxes and
// their vectors.
std::vector<const Box*> TargetBoardPressList(const TargetBoardButtons& b,
                                             const TargetBoardView& v) {
  std::vector<const Box*> list;
  if (!v.open) return list;
  list.push_back(&b.close);
  if (v.canDetail) list.push_back(&b.details);
  if (v.detailsOpen) {
    list.insert(list.end(), {&b.panelClose, &b.scrollUp, &b.scrollDown});
    for (const Box& cell : b.cells) list.push_back(&cell);
  }
  for (const Box& action : b.actions) list.push_back(&action);
  // The cells lie on the grid and the grid on the panel: they come after.
  if (v.detailsOpen) list.insert(list.end(), {&b.grid, &b.panel});
  return list;
}

void PressTarget(TargetBoard& board, r6app::WorldFrame& world, const WindowContext& c,
                 const Box& box, double now) {
  UiSound(c, "click");
  TargetBoardButtons& b = board.buttons;
  if (&box == &b.close) return ForgetTarget(world);
  if (&box == &b.details) {
    board.detailsOpen = !board.detailsOpen;
    board.selectedDrop = -1;
    board.firstDrop = 0;
    if (board.detailsOpen) {
      // Starts the loading period that MonsterBoard measures, in the same frame clock.
      board.requestTime = now;
      if (c.network) c.network->TargetInfo(world.targetVid);
    }
    return;
  }
  if (&box == &b.panelClose) {
    board.detailsOpen = false;
    board.selectedDrop = -1;
    return;
  }
  if (&box == &b.scrollUp) {
    board.firstDrop = std::max(0, board.firstDrop - 1);
    return;
  }
  if (&box == &b.scrollDown) {
    // Not bounded here: MonsterBoard brings the value back to the last full page at the next
    // update.
    ++board.firstDrop;
    return;
  }
  for (size_t i = 0; i < b.cells.size(); ++i) {
    if (&box != &b.cells[i]) continue;
    // A second press on the selected cell clears the selection. The cell's index serves as the
    // drop's index, so the drawing must keep the two equal.
    board.selectedDrop = board.selectedDrop == int32_t(i) ? -1 : int32_t(i);
    return;
  }
  if (&box == &b.panel || &box == &b.grid) {
    board.selectedDrop = -1;
    return;
  }
  // The buttons come from a drawing and the keys from an update, so the loop stops at the shorter
  // list.
  for (size_t j = 0; j < b.actions.size() && j < board.keys.size(); ++j) {
    if (&box == &b.actions[j]) return RunAction(world, c, board.keys[j], now);
  }
}

void DragTargetDrops(TargetBoard& board, ListDrag& drag, bool held, float fingerY,
                     float startY) {
  const TargetBoardButtons& b = board.buttons;
  const int32_t columns = std::max(1, b.columns);
  // The list scrolls by rows; a first drop inside a row keeps its place in it.
  const int32_t first = std::max(0, board.firstDrop);
  ListScroll s;
  s.first = first / columns;
  // Without a recorded pitch a row counts as a fifth of the grid's height.
  s.rowHeight = b.cellPitch > 0 ? b.cellPitch : b.grid.h / 5;
  s.threshold = 0.3f;
  s.lo = 0;
  // Leaves room for the multiplication below: row * columns plus the remainder cannot exceed the
  // int32_t range.
  s.hi = std::numeric_limits<int32_t>::max() / columns - 1;
  const bool listed = held && b.grid.h > 0;
  // Called even when nothing is held, with listed false, so that the drag record also sees the
  // release.
  const int32_t row = DragList(drag, listed, fingerY, startY, s);
  // With 9 columns and first drop 20 the row is 2 and the remainder 2; dragging to row 3 gives 3 *
  // 9 + 2 = 29.
  if (listed) board.firstDrop = row * columns + first % columns;
}

}  // namespace r6m
