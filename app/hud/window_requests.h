#pragma once
// The requests that more than one window posts, by name; a request that one
// window alone posts is named in that window's header. The application
// carries each out, or logs once that its window is not built yet.
#include <cstdint>

namespace r6m {

// The game menu's entry by its key ("wiki", "biologist", ...).
inline constexpr char kRequestOpenMenuByKey[] = "OpenMenuByKey";
inline constexpr char kRequestToggleAtlas[] = "ToggleAtlas";
// The character window; a page number ("0" to "3") opens that page, none keeps it.
inline constexpr char kRequestToggleCharacterWindow[] = "ToggleCharacterWindow";
// A skill by its number.
inline constexpr char kRequestUseSkill[] = "UseSkill";
// Before a mount is used or ridden: the riding skill in use goes out first.
inline constexpr char kRequestPrepareDismount[] = "PrepareDismount";
// An action button by its code, in decimal.
inline constexpr char kRequestPressMobileButton[] = "PressMobileButton";
// The action buttons' codes, in the touch layout's order; any code from 8 on
// acts as the bag's.
enum class MobileButton : uint32_t {
  kFirstQuickSlot = 0,
  kSecondQuickSlot = 1,
  kPickUp = 2,  // also the desktop's pick-up key
  kRide = 3,
  kBag = 4,
  kAutoHunt = 5,
  kThirdQuickSlot = 6,
  kHorseBack = 7,
};
// The whisper line to a name (the target board, the chat, the shop search).
inline constexpr char kRequestOpenWhisper[] = "OpenWhisper";
// The name tags and the game's assets built again (a new language, new data).
inline constexpr char kRequestCreateNameTags[] = "CreateNameTags";
inline constexpr char kRequestLoadGameAssets[] = "LoadGameAssets";

}  // namespace r6m
