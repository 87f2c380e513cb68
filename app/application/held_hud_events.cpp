/*
 * Carries five kinds of events between a frame's snapshot and a waiting store, by moving them.
 * Holding appends to the store; returning puts the stored entries ahead of the frame's own.
 */
#include "app/application/held_hud_events.h"

#include <iterator>
#include <utility>

namespace r6app {

namespace {

template <typename List>
void AppendCapped(List& to, List& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
  // The oldest go first: 250 waiting and 10 arriving make 260, so the first 4 are dropped.
  if (to.size() > kHeldHudEventsCap) to.erase(to.begin(), to.end() - kHeldHudEventsCap);
}

// `held` then `frame`'s own, in `frame`; `held` ends empty.
template <typename List>
void PutFirst(List& held, List& frame) {
  // With nothing waiting, the frame's list stays as it came, without the cap.
  if (held.empty()) return;
  AppendCapped(held, frame);
  frame.swap(held);
  held.clear();
}

}  // namespace

void HoldHudEvents(HeldHudEvents& held, r6m::NetworkClient::Snapshot& s) {
  AppendCapped(held.partyInvites, s.partyInvites);
  AppendCapped(held.guildInvites, s.guildInvites);
  AppendCapped(held.warDeclarations, s.warDeclarations);
  AppendCapped(held.questConfirms, s.questConfirms);
  AppendCapped(held.whispers, s.whispers);
}

void ReturnHudEvents(HeldHudEvents& held, r6m::NetworkClient::Snapshot& s) {
  PutFirst(held.partyInvites, s.partyInvites);
  PutFirst(held.guildInvites, s.guildInvites);
  PutFirst(held.warDeclarations, s.warDeclarations);
  PutFirst(held.questConfirms, s.questConfirms);
  PutFirst(held.whispers, s.whispers);
}

}  // namespace r6app
