// The community window's presses: rows, tabs, switches, the status menu and
// the wheel over the list.
#include <algorithm>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "features/social/command_names.h"
#include "features/social/community.h"
#include "features/social/whisper.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Reads one bit as a flag: for the word 6, bits 1 and 2 are set and bit 0 is not.
bool ConfigBit(int32_t word, int32_t bit) { return ((word >> bit) & 1) != 0; }

// A server-sent name goes into the command only when it cannot reshape it.
void SendWithName(const r6m::WindowContext& c, const std::string& command, const std::string& raw) {
  // A refused name is not sent in any form, and the log line carries the command but not the name.
  if (!SafeCommandName(raw)) {
    r6m::LogHidden(false, "community: %s refused for a name with a blank or control byte",
                   command.c_str());
    return;
  }
  r6m::SendCommand(c, command + " " + raw);
}

// Records the new status at once, without waiting for an answer. The numbers passed by
// PressMessenger are 0 for online, 1 for away and 4 for offline.
void SetStatus(CommunityState& s, const r6m::WindowContext& c, int32_t n) {
  r6m::SendCommand(c, "/community_state " + std::to_string(n));
  s.communityStatus = n;
}

// Sends only what differs from the current values, so saving unchanged settings sends nothing. A
// negative pending value means there is nothing to compare, and that part is skipped.
void SaveSettings(CommunityState& s, const r6m::WindowContext& c, const CommunityInputs& in) {
  if (s.pendingBlockMode >= 0 && s.pendingBlockMode != in.blockMode) {
    r6m::SendCommand(c, "/setblockmode " + std::to_string(s.pendingBlockMode));
  }
  if (s.pendingConfig >= 0) {
    // Each differing bit goes out as its own command. Going from 5 (binary 101) to 4 (binary 100)
    // changes bit 0 alone, so one command with the first key and "0" is sent.
    for (int32_t i = 0; i < 6; ++i) {
      if (ConfigBit(s.pendingConfig, i) != ConfigBit(s.communityConfig, i)) {
        r6m::SendCommand(c, std::string("/community_cfg ") + kKeys[size_t(i)] + " " +
                                (ConfigBit(s.pendingConfig, i) ? "1" : "0"));
      }
    }
  }
  s.settingsDirty = false;
  s.lastSettingsSave = c.now;
}

// Looks the name up among the visible players at the moment of the press, since the drawn row may
// be out of date. An id of 0 means nobody was found, and nothing is sent.
void Invite(const r6m::WindowContext& c, const std::string& raw) {
  const uint32_t vid = CommunityVisibleVid(CommunitySnapshotOf(c), raw);
  if (vid != 0 && c.network) c.network->InviteToParty(vid);
}

// The row presses; true when the press was a row's.
bool PressRow(CommunityState& s, r6m::QuestionBox& question, bool desktop,
              const r6m::WindowContext& c, const r6m::Box& box) {
  MessengerButtons& b = s.buttons;
  // The boxes come from the last drawing, while the member lists may have been refilled since.
  // Each index is therefore checked against both lists, and a row that no longer exists is
  // skipped.
  for (size_t i = 0; i < b.rows.size() && i < b.rowMembers.size(); ++i) {
    const int32_t m = b.rowMembers[i];
    if (m < 0 || size_t(m) >= s.communityRows.size() || size_t(m) >= s.view.members.size()) {
      continue;
    }
    const uint32_t kind = s.communityRows[size_t(m)].first;
    // A copy, not a reference: the question's answer uses the name later, when communityRows may
    // hold something else.
    const std::string raw = s.communityRows[size_t(m)].second;
    // Identifies a box by its address, not its coordinates, so empty boxes with equal contents are
    // not confused. The box passed in must be the very element stored in these lists.
    const auto is = [&box, i](const std::vector<r6m::Box>& list) {
      return i < list.size() && &list[i] == &box;
    };
    // Takes the answered request out of the local list straight away, for accepting and refusing
    // alike.
    const auto dropRequest = [&s, &raw] {
      auto& r = s.friendRequests;
      r.erase(std::remove(r.begin(), r.end(), raw), r.end());
    };
    if (is(b.rowAccept)) {
      dropRequest();
      SendWithName(c, "/messenger_auth y", raw);
    } else if (is(b.rowReject) && kind == kBlockedRow) {
      SendWithName(c, "/community_block 0", raw);
    } else if (is(b.rowFavourite) && kind == kFriendRow) {
      const bool remove = s.favourites.count(raw) != 0;
      // Whether to add or remove is settled when the question is asked, so the answer does what
      // its wording said even if the favourites change meanwhile. The answer writes through a
      // reference to s, which must outlive the question.
      r6m::Ask(question, c,
               r6m::AppText(remove ? U"¿Eliminar de favoritos?" : U"¿Añadir a favoritos?"),
               [&s, settings = c.settingsPath, raw, remove] {
                 if (remove) {
                   s.favourites.erase(raw);
                 } else {
                   s.favourites.insert(raw);
                 }
                 CommunitySaveFavorites(s, settings ? *settings : std::string());
               },
               false, nullptr);
    } else if (is(b.rowReject)) {
      // Blocked rows use the same reject box but were caught by an earlier branch, so this one
      // refuses a friend request. Swapping the two branches would turn unblocking into a refusal.
      dropRequest();
      SendWithName(c, "/messenger_auth n", raw);
    } else if (is(b.rowParty)) {
      Invite(c, raw);
    } else if (is(b.rowWhere)) {
      const MessengerView::Member& member = s.view.members[size_t(m)];
      // Returns true although nothing opens: the press belonged to this row and must not go on to
      // other controls. On the desktop the tooltip already shows the channel and place.
      if (member.state == 4 || member.channel.empty() || desktop) return true;
      r6m::Ask(question, c, member.name + U" — " + member.channel + U" — " + member.place,
               nullptr, true, nullptr);
    } else if (&b.rows[i] == &box) {
      // A request row cannot be selected, but the press still counts as handled.
      if (kind == kRequestRow) return true;
      s.selectedName = raw;
      s.selectedFriend = kind == kFriendRow;
    } else {
      // The press was not on this row, or was on an icon that its kind does not use, so the search
      // goes on with the next row.
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace

// Finds the pressed control by comparing addresses with the boxes in s.buttons, so the box must
// come from MessengerPressList and not be a copy. Actions that need confirming or typing only open
// a question or input here and do their work in the callback.
void PressMessenger(CommunityState& s, WhisperWindow& whisper, r6m::QuestionBox& question,
                    const r6m::Typing& typing, const r6m::WindowContext& c,
                    const CommunityInputs& in, const r6m::Box& box) {
  MessengerView& v = s.view;
  MessengerButtons& b = s.buttons;
  // The background boxes return before the click sound and leave an open status menu as it is.
  if (&box == &b.titleBar || &box == &b.window) return;
  r6m::UiSound(c, "click");
  if (&box == &b.statusOnline) {
    v.statusMenuOpen = false;
    return SetStatus(s, c, 0);
  }
  if (&box == &b.statusAway) {
    v.statusMenuOpen = false;
    const std::u32string text = r6m::AppText(
        U"Aparecerás como AFK para los demás miembros de esta lista.\nMientras estés AFK, "
        U"podrías perderte los\nmensajes e invitaciones de otros jugadores.");
    // The status changes only when the question is confirmed. The context is copied into the
    // callback because the callback runs later, while s is held by reference.
    r6m::Ask(question, c, text, [&s, c] { SetStatus(s, c, 1); }, false, nullptr);
    return;
  }
  if (&box == &b.statusOffline) {
    v.statusMenuOpen = false;
    r6m::Ask(question, c,
             r6m::AppText(U"Aparecerás como no conectado para los demás miembros de esta lista."),
             [&s, c] { SetStatus(s, c, 4); }, false, nullptr);
    return;
  }
  if (&box == &b.statusButton) {
    v.statusMenuOpen = !v.statusMenuOpen;
    return;
  }
  // Every press that gets this far closes the status menu, whatever it goes on to do. The menu's
  // own button is handled above, or its toggle would be undone here.
  v.statusMenuOpen = false;
  if (&box == &b.messageButton) {
    r6m::OpenInput(typing, c, r6m::AppText(U"Mensaje de estado"), true,
                   [c](const std::string& t) { r6m::SendCommand(c, "/community_status " + t); },
                   s.communityMessage, true, 0);
    return;
  }
  const r6m::Box* subTabs[3] = {&b.friendsList, &b.blockedList, &b.requestsList};
  for (int32_t i = 0; i < 3; ++i) {
    if (&box == subTabs[i]) {
      v.subTab = i;
      // A position from the previous list would mean nothing in the new one, so the list starts
      // again at the top.
      v.scroll = 0;
      return;
    }
  }
  if (&box == &b.friendsTab || &box == &b.settingsTab || &box == &b.guildTab) {
    v.tab = &box == &b.friendsTab ? 0 : &box == &b.guildTab ? 1 : 2;
    v.scroll = 0;
    if (v.tab == 1) s.lastGuildWhere = -100;
    return;
  }
  if (&box == &b.scrollUp || &box == &b.scrollDown) {
    // No limit is applied here; MemberRows brings the value into range when it picks the first row
    // to draw.
    v.scroll += &box == &b.scrollUp ? -1 : 1;
    return;
  }
  if (&box == &b.loverParty) return Invite(c, CommunitySnapshotOf(c).loverName);
  if (&box == &b.loverWhere) {
    if (typing.desktop) return;
    r6m::Ask(question, c, v.loverName + U" — " + v.loverChannel + U" — " + v.loverPlace, nullptr,
             true, nullptr);
    return;
  }
  if (&box == &b.loveButton) {
    if (typing.desktop) return;
    std::u32string t = r6m::AppText(U"Puntos de amor: %d\u00A0%%");
    const size_t d = t.find(U"%d");
    if (d != std::u32string::npos) t.replace(d, 2, r6m::DecodeUtf8(std::to_string(v.lovePoints)));
    const size_t p = t.find(U"%%");
    if (p != std::u32string::npos) t.replace(p, 2, U"%");
    r6m::Ask(question, c, v.loverName + U" — " + t, nullptr, true, nullptr);
    return;
  }
  for (size_t i = 0; i < b.switchBoxes.size() && i < b.switchRows.size(); ++i) {
    if (&box != &b.switchBoxes[i]) continue;
    const int32_t r = b.switchRows[i];
    // Guards the lookup in the switch table, which this code reads for rows 0 to 14 only.
    if (r < 0 || r > 14) continue;
    const int32_t bit = CommunitySwitches()[size_t(r)].bit;
    // One number covers two words: from 10 upwards it is a bit of pendingConfig, below that a bit
    // of pendingBlockMode. Bit 12 flips bit 2 of pendingConfig, changing it by 4. A negative
    // number flips nothing.
    if (bit >= 10) {
      s.pendingConfig ^= 1 << (bit - 10);
    } else if (bit >= 0) {
      s.pendingBlockMode ^= 1 << bit;
    }
    s.settingsDirty = true;
    return;
  }
  if (&box == &b.save) {
    // The inputs are copied, so SaveSettings compares with the block mode as it was when the
    // button was pressed.
    r6m::Ask(question, c, r6m::AppText(U"¿Quieres guardar tus cambios?"),
             [&s, c, in] { SaveSettings(s, c, in); }, false, nullptr);
    return;
  }
  // Confirming only sets the pending values to zero and marks them as changed; nothing is sent
  // until they are saved.
  if (&box == &b.reset) {
    r6m::Ask(question, c, r6m::AppText(U"¿Quieres restablecer la configuración?"),
             [&s] {
               s.pendingBlockMode = 0;
               s.pendingConfig = 0;
               s.settingsDirty = true;
             },
             false, nullptr);
    return;
  }
  // The input starts with the selected name if that is a friend, otherwise empty. An empty entry
  // sends nothing.
  if (&box == &b.block) {
    r6m::OpenInput(typing, c, r6m::AppText(U"Bloquear jugador"), true,
                   [c](const std::string& t) {
                     if (!t.empty()) r6m::SendCommand(c, "/community_block 1 " + t);
                   },
                   s.selectedFriend ? r6m::DecodeCp1252(s.selectedName) : std::u32string(), false,
                   0);
    return;
  }
  if (&box == &b.guildInfo) {
    // Membership is checked again here because the layout look records this box for players
    // without a guild too.
    if (CommunityInGuild(CommunitySnapshotOf(c)) && in.guildWindowOpen) *in.guildWindowOpen = true;
    return;
  }
  if (PressRow(s, question, typing.desktop, c, box)) return;
  if (&box == &b.close) {
    v.open = false;
    return;
  }
  if (&box == &b.remove) {
    if (s.selectedName.empty()) return;
    // The name is copied when the question opens, so selecting another row before answering does
    // not change who is removed.
    r6m::Ask(question, c, r6m::GameString(c, "MESSENGER_DO_YOU_DELETE", 0),
             [&s, c, name = s.selectedName] {
               if (c.network) c.network->RemoveFriend(name);
               s.selectedName.clear();
             },
             false, nullptr);
    return;
  }
  if (&box == &b.addFriend) {
    r6m::OpenInput(typing, c, r6m::GameString(c, "MESSENGER_ADD_FRIEND", 0), true,
                   [c](const std::string& t) {
                     if (!t.empty() && c.network) c.network->AddFriend(t);
                   },
                   U"", false, 0);
    return;
  }
  if (&box == &b.whisper) {
    if (!s.selectedName.empty()) OpenWhisper(whisper, typing, c, s.selectedName);
    return;
  }
  // Unlike the guild info button, which only opens the guild window, this one also closes it when
  // it is open.
  if (&box == &b.guild) {
    if (CommunityInGuild(CommunitySnapshotOf(c)) && in.guildWindowOpen) *in.guildWindowOpen = !*in.guildWindowOpen;
  }
}

std::vector<const r6m::Box*> MessengerPressList(const CommunityState& s) {
  // Inner boxes before the boxes they lie on: the state list over the list,
  // a row's icons over the row, everything over the title bar and window.
  const MessengerButtons& b = s.buttons;
  // The list points into s.buttons, so it holds good only until the next drawing replaces that
  // record. Boxes that are not in use are listed too, with no area.
  std::vector<const r6m::Box*> list = {&b.statusOnline, &b.statusAway,   &b.statusOffline,
                                       &b.statusButton, &b.messageButton, &b.close,
                                       &b.addFriend,    &b.block,        &b.whisper,
                                       &b.remove,       &b.guild,        &b.guildInfo,
                                       &b.friendsList,  &b.blockedList,  &b.requestsList,
                                       &b.friendsTab,   &b.guildTab,     &b.settingsTab,
                                       &b.scrollUp,     &b.scrollDown,   &b.save,
                                       &b.reset,        &b.loverWhere,   &b.loverParty,
                                       &b.loveButton};
  // The row boxes come after all the icon lists, since a row spans its icons and would otherwise
  // take their presses.
  for (const auto* row : {&b.rowAccept, &b.rowReject, &b.rowFavourite, &b.rowWhere, &b.rowParty,
                          &b.switchBoxes, &b.rows}) {
    for (const r6m::Box& box : *row) list.push_back(&box);
  }
  list.push_back(&b.titleBar);
  list.push_back(&b.window);
  return list;
}

// Returns true only when the pointer is over the list of an open window, so the caller can pass
// the wheel on otherwise. The area is the one recorded by the last drawing.
bool WheelMessenger(CommunityState& s, float x, float y, float delta) {
  const r6m::Box& area = s.buttons.listArea;
  if (!s.view.open || !(area.w > 0) || x < area.x || y < area.y || x >= area.x + area.w ||
      y >= area.y + area.h) {
    return false;
  }
  // Whole notches, the fraction kept; the refill bounds it from above.
  s.view.scroll = r6m::ScrollRows(s.view.scroll, s.wheelCarry, delta, r6m::kNoLastRow);
  return true;
}

// Changes only the open flag, so tab, scroll and selection survive closing. The boxes are cleared
// by the next DrawMessenger call.
void ToggleMessenger(CommunityState& s) { s.view.open = !s.view.open; }

}  // namespace r6app
