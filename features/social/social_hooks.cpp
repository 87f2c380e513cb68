#include "features/social/social_hooks.h"

#include "features/social/social_state.h"

namespace r6app {

SocialStateHolder MakeSocialState() { return SocialStateHolder(new SocialState(), [](SocialState* s) { delete s; }); }

void CloseSocialTooltip(SocialState& s, SocialTooltip tip) {
  switch (tip) {
    case SocialTooltip::kGuild: s.guild.tooltip = -1, s.guild.view.selected = -1; return;
    case SocialTooltip::kChatItem: DismissChatItemTooltip(s.chatPanel.popup); return;
  }
}

const r6m::Box* ChatItemCard(const SocialState& s) { return &s.chatPanel.popup.card; }

int32_t& ChatBadgeCount(SocialState& s) { return s.badgeCount; }

void ShowChatItemCard(SocialState& s, uint32_t vnum, uint32_t count, const r6m::Box& anchor) {
  ChatItemPopup& p = s.chatPanel.popup;
  p = {};
  p.item.vnum = vnum;
  p.item.count = count;
  p.anchor = anchor;
  p.shown = p.item.vnum != 0;
}

bool IsWhisperPartnerOf(const SocialState& s, const std::string& name) {
  return IsWhisperPartner(s.whisper, name);
}

const r6m::Box& ChatDragBar(const SocialState& s) { return s.chatPanel.buttons.dragBar; }

bool ChatItemSourceOpen(const SocialState& s) {
  return s.chatPanel.view.open || s.chatLogWindow.view.open || s.whisper.view.open;
}

}  // namespace r6app
