#pragma once
// What the application's own stages ask of the social folder, on its record
// declared only: the record is made here, so a unit that names none of the
// folder's windows compiles without their headers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/world/bubbles.h"

namespace r6m {
struct ChatLog;
struct ChatText;
class Hud;
struct Box;
struct HeldPresses;
struct ListScroll;
struct Typing;
struct TypingLine;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct SocialState;

// Leaving the world: recent lines, bubbles and the history go; the notices,
// the line numbers and the monster talk table stay.
void ClearChat(r6m::ChatLog& log, Bubbles& bubbles, std::vector<r6m::ChatText>& shownChatLines);

// The folder's record, made and freed where its windows are known.
using SocialStateHolder = std::unique_ptr<SocialState, void (*)(SocialState*)>;
SocialStateHolder MakeSocialState();

// The social windows' tooltips a tooltip button closes.
enum class SocialTooltip : uint8_t { kGuild, kChatItem };
void CloseSocialTooltip(SocialState& s, SocialTooltip tip);
// The chat item popup's card, a tooltip button's box.
const r6m::Box* ChatItemCard(const SocialState& s);
// The unread count the chat button and the window title show.
int32_t& ChatBadgeCount(SocialState& s);

// A crafting item's card shown as a linked chat line shows it, at `anchor`
// (the pressed box); nothing for item number 0.
void ShowChatItemCard(SocialState& s, uint32_t vnum, uint32_t count, const r6m::Box& anchor);

// Whether `name` is the whisper window's partner (the typing line's target).
bool IsWhisperPartnerOf(const SocialState& s, const std::string& name);

// The whisper window's typed line: whether `text` fits it, and its sending.
bool WhisperFitsOf(r6m::Hud& hud, const SocialState& s, const std::u32string& text);
void SendWhisperOf(SocialState& s, const r6m::Typing& h, const r6m::WindowContext& c, double now);

// The wheel over the chat panel's lines (`over`: the pointer over a box, HUD
// pixels) and over the messenger: true when it took the turn.
bool WheelChatOf(SocialState& s, r6m::TypingLine& line,
                 const std::function<bool(const r6m::Box&)>& over, float delta);
bool WheelMessengerOf(SocialState& s, float x, float y, float delta);

// The chat panel's drag bar, where the desktop cursor shows its resize.
const r6m::Box& ChatDragBar(const SocialState& s);

// The windows whose lines open the chat item popup; it goes when none shows.
bool ChatItemSourceOpen(const SocialState& s);

// The social windows the HUD's fixed buttons open and close.
enum class SocialWindow : uint8_t { kGuild, kBuildShop, kMessenger };
void ToggleSocialWindow(SocialState& s, SocialWindow w, const r6m::WindowContext& c);

// The chat panel's lists a held finger moves: the history (with the log's
// lines) and the panel's size. The held box's list scroll and where its
// first row is kept; false when the box or the list allows no drag.
bool ChatHistoryDragOf(SocialState& s, r6m::TypingLine& line, r6m::HeldPresses& held,
                       const r6m::Box* box, r6m::ListScroll& scroll, int32_t*& first);
bool ChatResizeDragOf(SocialState& s, float uiScale, const r6m::Box* box,
                      r6m::ListScroll& scroll, int32_t*& first);

}  // namespace r6app
