/*
 * Lets the application's stages reach the social windows without knowing their types: each
 * function picks the part of SocialState a call concerns and hands it to that window's own code.
 * Little is decided here beyond which part that is. The chat item popup is the shared piece,
 * filled by ShowChatItemCard, read through ChatItemCard and dismissed by CloseSocialTooltip.
 */
#include "features/social/social_hooks.h"

#include "app/hud/typing.h"
#include "features/social/social_state.h"

namespace r6app {

// The deleter is given here because SocialState is complete in this file; where it is only
// declared, a default deleter would not compile.
SocialStateHolder MakeSocialState() { return SocialStateHolder(new SocialState(), [](SocialState* s) { delete s; }); }

void CloseSocialTooltip(SocialState& s, SocialTooltip tip) {
  switch (tip) {
    // The selected entry is cleared together with the tooltip, both to -1.
    case SocialTooltip::kGuild: s.guild.tooltip = -1, s.guild.view.selected = -1; return;
    case SocialTooltip::kChatItem: DismissChatItemTooltip(s.chatPanel.popup); return;
  }
}

const r6m::Box* ChatItemCard(const SocialState& s) { return &s.chatPanel.popup.card; }

int32_t& ChatBadgeCount(SocialState& s) { return s.badgeCount; }

void ShowChatItemCard(SocialState& s, uint32_t vnum, uint32_t count, const r6m::Box& anchor) {
  ChatItemPopup& p = s.chatPanel.popup;
  // The whole popup is reset first, so nothing of an earlier item, its card box included, carries
  // over. Item number 0 therefore also hides a popup that was open.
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

void SendWhisperOf(SocialState& s, const r6m::Typing& h, const r6m::WindowContext& c, double now) {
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
  // One open window of the three is enough.
  return s.chatPanel.view.open || s.chatLogWindow.view.open || s.whisper.view.open;
}

void ToggleSocialWindow(SocialState& s, SocialWindow w, const r6m::WindowContext& c) {
  switch (w) {
    case SocialWindow::kGuild: return ToggleGuildWindow(s.guild, c);
    case SocialWindow::kBuildShop: return ToggleBuildShop(s.build, c);
    case SocialWindow::kMessenger: return ToggleMessenger(s.community);
  }
}

bool ChatHistoryDragOf(SocialState& s, r6m::TypingLine& line, r6m::HeldPresses& held,
                       const r6m::Box* box, r6m::ListScroll& scroll, int32_t*& first) {
  return ChatHistoryDrag(s.chatPanel, s.chatLogWindow, line, held, box, scroll, first);
}

bool ChatResizeDragOf(SocialState& s, float uiScale, const r6m::Box* box,
                      r6m::ListScroll& scroll, int32_t*& first) {
  return ChatResizeDrag(s.chatPanel, uiScale, box, scroll, first);
}

}  // namespace r6app
