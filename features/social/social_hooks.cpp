#include "features/social/social_hooks.h"

#include "app/hud/hud_state.h"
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

bool WhisperFitsOf(r6m::Hud& hud, const SocialState& s, const std::u32string& text) {
  return WhisperFits(hud, s.whisper, text);
}

void SendWhisperOf(SocialState& s, r6m::HudState& h, const r6m::WindowContext& c, double now) {
  SendWhisper(s.whisper, h, c, now);
}

bool WheelChatOf(SocialState& s, r6m::TypingLine& line,
                 const std::function<bool(const r6m::Box&)>& over, float delta) {
  return WheelChat(s.chatPanel, line, over(s.chatPanel.buttons.lineArea), delta);
}

bool WheelMessengerOf(SocialState& s, float x, float y, float delta) {
  return WheelMessenger(s.community, x, y, delta);
}

const r6m::Box& ChatDragBar(const SocialState& s) { return s.chatPanel.buttons.dragBar; }

bool ChatItemSourceOpen(const SocialState& s) {
  return s.chatPanel.view.open || s.chatLogWindow.view.open || s.whisper.view.open;
}

}  // namespace r6app
