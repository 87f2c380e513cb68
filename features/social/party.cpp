// The party column's update, its presses and the requests it asks.
#include "features/social/party.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/hud/command_args.h"
#include "app/hud/question_box.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/skill_use.h"
#include "features/social/guild_war.h"
#include "net/client/network_client.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"

namespace r6app {
namespace {

using Snapshot = r6m::NetworkClient::Snapshot;

// Both answers send the id, so the server can tell which question is meant. The callbacks hold the
// id and the network pointer by value and do not depend on the snapshot's entry.
void AskQuestConfirms(r6m::QuestionBox& question, const r6m::WindowContext& c,
                      const PartyInputs& in) {
  r6m::NetworkClient* net = c.network;
  for (const r6net::World::QuestConfirm& q : c.snapshot->questConfirms) {
    std::u32string text = r6m::DecodeServerText(q.text);
    if (c.tables) text = c.tables->serverTexts.Quest(text, in.names, true);
    // A first value of 1 or more is shown as seconds after the text, as in " (30 s)" before
    // translation; zero or less adds nothing.
    if (q.value1 >= 1) {
      text += U" (" + r6m::DecodeUtf8(std::to_string(q.value1)) + r6m::AppText(U" s") + U")";
    }
    const uint32_t id = uint32_t(q.value2);
    r6m::Ask(question, c, text, [net, id] { if (net) net->AnswerQuestConfirm(true, id); }, false,
             [net, id] { if (net) net->AnswerQuestConfirm(false, id); });
  }
}

void AskGuildInvites(r6m::QuestionBox& question, const r6m::WindowContext& c) {
  r6m::NetworkClient* net = c.network;
  for (const r6net::World::GuildInvite& g : c.snapshot->guildInvites) {
    // Copied out because g refers into the snapshot, while the callbacks run when the player
    // answers.
    const uint32_t id = g.guildId;
    r6m::Ask(question, c,
             r6m::DecodeCp1252(g.guildName) + r6m::GameString(c, "GUILD_DO_YOU_JOIN", 0),
             [net, id] { if (net) net->AnswerGuild(id, true); }, false,
             [net, id] { if (net) net->AnswerGuild(id, false); });
  }
}

// Yes joins only while the inviter is still in view and near enough.
bool InviterNear(const Snapshot& snap, uint32_t vid) {
  const r6net::Entity* inviter = LastEntity(snap.entities, vid);
  const r6net::Entity* self = LastEntity(snap.entities, snap.mainVid);
  // With either of the two out of view the distance is unknown, which counts as too far.
  if (!inviter || !self) return false;
  const float dx = inviter->position[0] - self->position[0];
  const float dy = inviter->position[1] - self->position[1];
  // Measured on the ground plane, leaving height out: 300 along one axis and 400 along the other
  // make 500. Exactly kPartyJoinReach still counts as near.
  return std::sqrt(dx * dx + dy * dy) <= kPartyJoinReach;
}

void AskPartyInvites(r6m::QuestionBox& question, const r6m::WindowContext& c) {
  r6m::NetworkClient* net = c.network;
  const Snapshot* snap = c.snapshot;
  for (const uint32_t vid : snap->partyInvites) {
    const r6net::Entity* inviter = LastEntity(snap->entities, vid);
    if (!inviter) {
      // An inviter who is not in view is refused at once, without troubling the player, as there
      // is no name to show.
      if (net) net->AnswerParty(vid, false);
      continue;
    }
    // The distance is tested when yes is pressed, not when the invitation arrives, so walking away
    // while the question is open turns a yes into a refusal. The snapshot is read through its
    // pointer then and must still exist.
    r6m::Ask(question, c,
             r6m::DecodeCp1252(inviter->name) + r6m::GameString(c, "PARTY_DO_YOU_JOIN", 0),
             [net, snap, vid] { if (net) net->AnswerParty(vid, InviterNear(*snap, vid)); }, false,
             [net, vid] { if (net) net->AnswerParty(vid, false); });
  }
}

// A skill list too short to hold the entry counts as level 0.
int32_t SkillLevel(const Snapshot& snap, size_t skill) {
  return snap.skillLevels.size() > skill ? snap.skillLevels[skill].level : 0;
}

// Rebuilds v.members and w.partyIds side by side: the same index must mean the same person in
// both, because presses find the pid and vid by row number. Anything that skips or reorders a row
// has to do so in both.
void FillView(PartyWindow& w, const r6m::WindowContext& c, const r6net::Entity& self) {
  PartyView& v = w.view;
  const Snapshot& snap = *c.snapshot;
  v.members.clear();
  w.partyIds.clear();
  v.leader = false;
  const bool ownRowLeftOut = c.hud && PartyKitLook(*c.hud);
  for (const r6net::World::PartyMember& m : snap.party) {
    const bool own = m.vid == self.vid;
    // Must come before the skip below, or the kit look, which leaves out the player's own row,
    // would not notice that the player leads.
    if (own && m.state == 1) v.leader = true;
    if (own && ownRowLeftOut) continue;
    PartyView::Member row;
    // A member without a name is treated as offline and gets the offline text in its place.
    row.offline = m.name.empty();
    row.name = row.offline ? r6m::GameString(c, "PARTY_MEMBER_OFFLINE", 0) : r6m::DecodeCp1252(m.name);
    // The role indexes kRoles on the next line, so a state outside 0 to 7 falls back to 0.
    row.role = m.state >= 0 && m.state <= 7 ? m.state : 0;
    row.roleName = kRoles[row.role];
    row.hp = std::clamp(float(m.hpPercent) / 100.0f, 0.0f, 1.0f);
    row.nearby = m.vid != 0;
    row.bonuses = m.affects;
    v.members.push_back(std::move(row));
    w.partyIds.push_back({m.pid, m.vid});
  }
  // Counts the whole party, own row included, so a party of 4 shows 3 rows in the kit look but
  // still counts 4.
  v.memberCount = int32_t(snap.party.size());
  v.expMode = snap.partyParameter == 1 ? 1 : 0;
  const int32_t level = SkillLevel(snap, kLeadershipSkill);
  // Leadership opens the roles step by step, not in the order of their numbers. At level 25 roles
  // 2, 3, 4 and 6 are open, while 5 waits for 35 and 7 for 40.
  v.roleAllowed = {};
  v.roleAllowed[2] = level > 9;
  v.roleAllowed[3] = level > 19;
  v.roleAllowed[4] = level > 24;
  v.roleAllowed[5] = level > 34;
  v.roleAllowed[6] = level > 19;
  v.roleAllowed[7] = level > 39;
  v.canSummon = false;
  // Drops a choice whose row has gone, or once the player no longer leads. The size test also
  // keeps the index into partyIds below within range.
  if (v.selected >= int32_t(v.members.size()) || !v.leader) {
    v.selected = -1;
  } else if (v.selected >= 0) {
    // Summoning needs level 35 and a member with a nonzero vid, since the request is addressed by
    // vid.
    v.canSummon = level >= 35 && w.partyIds[size_t(v.selected)].vid != 0;
  }
  if (v.members.empty()) v.menuOpen = false;
}

}  // namespace

// FillView uses this to decide on the player's own row, so the look also changes which rows exist,
// not just how they are drawn.
bool PartyKitLook(r6m::Hud& hud) {
  return r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/party_row")) == r6m::Look::Kit;
}

// Raises the questions first and refills the column last. It keeps no record of what was already
// asked: each call goes through every entry the snapshot lists. Without a snapshot the view stays
// as it was.
void UpdateParty(PartyWindow& w, GuildWarView& war, r6m::QuestionBox& question,
                 const r6m::WindowContext& c, const r6net::Entity& self, const PartyInputs& in) {
  if (!c.snapshot) return;
  AskQuestConfirms(question, c, in);
  GuildWarDeclarations(war, c, self);
  AskGuildInvites(question, c);
  AskPartyInvites(question, c);
  FillView(w, c, self);
}

void PressPartyAction(PartyWindow& w, const r6m::WindowContext& c, int32_t action) {
  // Takes the choice and clears it in one step, before any check, so the selection ends even when
  // the action sends nothing.
  const int32_t i = std::exchange(w.view.selected, -1);
  if (i < 0 || size_t(i) >= w.partyIds.size() || size_t(i) >= w.view.members.size()) return;
  const PartyMemberId id = w.partyIds[size_t(i)];
  const int32_t role = w.view.members[size_t(i)].role;
  r6m::NetworkClient* net = c.network;
  if (!net) return;
  // Clamped before the cast, so a number outside 0 to 8 becomes the nearest action.
  switch (PartyAction(std::clamp(action, 0, 8))) {
    case PartyAction::kClearRole:
      // Roles 0 and 1 are not taken away: 1 is the leader's, and 0 leaves nothing to clear.
      if (role > 1) net->SetPartyRole(id.pid, role, false);
      return;
    case PartyAction::kSummon:
      if (id.vid != 0) net->SummonPartyMember(id.vid);
      return;
    case PartyAction::kExpel:
      net->RemoveFromParty(id.pid);
      return;
    default: {
      // The remaining actions hand out a role through kRoleOf, whose index is held to 0 to 5.
      // Giving the role a member already has sends nothing.
      const int32_t given = kRoleOf[std::clamp(action, 0, 5)];
      if (role == given) return;
      // The old role is taken off before the new one is given: going from 2 to 4 sends 2 with
      // false, then 4 with true.
      if (role > 1) net->SetPartyRole(id.pid, role, false);
      net->SetPartyRole(id.pid, given, true);
      return;
    }
  }
}

void PressParty(PartyWindow& w, const r6m::WindowContext& c, const PartyInputs& in,
                const r6m::Box& box) {
  PartyButtons& b = w.buttons;
  PartyView& v = w.view;
  r6m::UiSound(c, "click");
  if (&box == &b.menu) {
    v.menuOpen = !v.menuOpen;
    return;
  }
  if (&box == &b.compact) {
    v.compact = !v.compact;
    // Rows cannot be chosen in the compact column, so an earlier choice is dropped with the
    // switch.
    v.selected = -1;
    return;
  }
  if (&box == &b.menuPanel) return;
  if (&box == &b.expLevel || &box == &b.expParity) {
    const int32_t mode = &box == &b.expParity ? 1 : 0;
    // Sent by the leader alone, and just when the mode differs. The view is not changed here;
    // FillView takes the new mode from the snapshot.
    if (v.leader && mode != v.expMode && c.network) c.network->SetPartyExpMode(mode);
    return;
  }
  for (size_t a = 0; a < b.actions.size(); ++a) {
    // The button's position in the array is the action number that PressPartyAction expects.
    if (&box == &b.actions[a]) return PressPartyAction(w, c, int32_t(a));
  }
  for (size_t i = 0; i < b.rows.size(); ++i) {
    if (&box != &b.rows[i]) continue;
    if (i >= w.partyIds.size() || i >= v.members.size()) return;
    // A leader's press on another member's row chooses it, and a second press lets go. In the
    // compact column, or for other players, the press goes straight on to targeting.
    if (v.leader && v.members[i].role != 1 && !v.compact) {
      v.selected = v.selected == int32_t(i) ? -1 : int32_t(i);
      // On touch the press ends with the choice; on the desktop it also targets the member.
      // Missing touch controls count as touch.
      if (!(c.touch && c.touch->desktop)) return;
    }
    // A member with vid 0 has nothing in the world to target.
    if (w.partyIds[i].vid != 0 && in.target) in.target(w.partyIds[i].vid);
    return;
  }
  if (&box == &b.leave) {
    if (c.snapshot && c.network) {
      // Leaving is a removal of oneself. It needs the pid, which is found by matching the main vid
      // in the party list, since the player's row may be left out of partyIds.
      for (const r6net::World::PartyMember& m : c.snapshot->party) {
        if (m.vid == c.snapshot->mainVid) c.network->RemoveFromParty(m.pid);
      }
    }
    v.menuOpen = false;
  }
}

std::vector<const r6m::Box*> PartyPressList(const PartyWindow& w) {
  const PartyButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.menu, &b.leave};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  boxes.push_back(&b.compact);
  for (const r6m::Box& action : b.actions) boxes.push_back(&action);
  boxes.push_back(&b.expLevel);
  boxes.push_back(&b.expParity);
  // After the actions it holds: a pointer press takes the first box that holds it.
  boxes.push_back(&b.menuPanel);
  return boxes;
}

void PartyCommand(r6m::QuestionBox& question, const r6m::WindowContext& c, const std::string& word,
                  std::istream& in) {
  if (word == "PartyRequest") {
    const uint32_t vid = r6m::ReadArg<uint32_t>(in, 0);
    // The asker's name when in view (the last of several with the id).
    const r6net::Entity* asker = c.snapshot ? LastEntity(c.snapshot->entities, vid) : nullptr;
    // An asker out of view leaves the name empty, but the question is still put and either answer
    // still carries the vid.
    const std::u32string text = r6m::DecodeServerText(asker ? asker->name : std::string()) +
                                r6m::GameString(c, "PARTY_DO_YOU_ACCEPT", 0);
    const std::string id = std::to_string(vid);
    // The sender is copied, so the answers do not depend on c lasting until the player decides.
    const std::function<void(const std::string& line)> send = c.send;
    r6m::Ask(question, c, text,
        [send, id] {
          if (send) send("/party_request_accept " + id);
        },
        false,
        [send, id] {
          if (send) send("/party_request_deny " + id);
        });
  } else if (word == "PartyRequestDenied") {
    // Shown as a plain message: there is no callback for either answer, so nothing is sent back.
    r6m::Ask(question, c, r6m::GameString(c, "PARTY_REQUEST_DENIED", 0), nullptr, true, nullptr);
  }
}

}  // namespace r6app
