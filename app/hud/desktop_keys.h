#pragma once
// The desktop keyboard in the world: held keys, movement keys, the typing
// line's history keys and the game's shortcuts; the emotion commands.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/hud/typing_line.h"
#include "base/input_events.h"

namespace r6m {

// The shortcuts' requests.

// A quick slot by its place on the page shown (0-7).
inline constexpr char kRequestUseQuickSlot[] = "UseQuickSlot";
inline constexpr char kRequestToggleInventory[] = "ToggleInventory";
inline constexpr char kRequestToggleDragonSoul[] = "ToggleDragonSoul";
inline constexpr char kRequestToggleChatLog[] = "ToggleChatLog";
inline constexpr char kRequestToggleSpecialStorage[] = "ToggleSpecialStorage";
// Escape: the topmost desktop window closes.
inline constexpr char kRequestCloseDesktopWindow[] = "CloseDesktopWindow";
inline constexpr char kRequestOpenChat[] = "OpenChat";
// Ctrl+Q: the quest letter icons hide or show again.
inline constexpr char kRequestToggleQuestLetterIcons[] = "ToggleQuestLetterIcons";
// Alt+G on the own guild land: the guild window's land view.
inline constexpr char kRequestToggleGuildLandView[] = "ToggleGuildLandView";
// Ctrl+J: off the mount while riding, else the first riding item of the bag.
inline constexpr char kRequestMountKey[] = "MountKey";
// The keypad's plus and minus: the minimap's zoom, by "in" or "out".
inline constexpr char kRequestZoomMinimap[] = "ZoomMinimap";

}  // namespace r6m

namespace r6m {

constexpr size_t kHeldKeyCodes = 80;

struct DesktopKeys {
  std::array<uint8_t, kHeldKeyCodes> held{};  // 1 while the physical key is down
  float moveX = 0, moveY = 0;                 // the movement keys' direction
  bool attackHeld = false;                    // Space holds the attack
  int32_t quickPage = 0;
  // The keys that ask for a window's game-menu row, with the row's key: the
  // application lists them from its window table.
  std::map<r6m::KeyEvent::Physical, std::string> windowKeys;
};

// The movement keys' direction from the keys held now: x right, y down.
void ReadMoveKeys(DesktopKeys& keys);

// The chat command of an emotion code; empty for a code without one.
std::string EmotionCommand(int code);

// A physical key in the world (the shell's screens already had theirs):
// true when taken. Shortcuts whose owners live above this folder are asked
// for by name through the context's requests.
bool OnWorldKey(DesktopKeys& keys, TypingLine& line, ChatSending& sending,
                const r6m::WindowContext& c, const r6m::KeyEvent& event, double now);

// An emotion of the character window; codes above 50 need a selected player
// of the own empire, whose name follows the command.
void PressEmotion(const r6m::WindowContext& c, int code, uint32_t targetVid);

}  // namespace r6m
