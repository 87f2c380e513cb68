#pragma once
// The fixed HUD buttons by number: the main HUD's taskbar draws their boxes
// in this order, the press list takes them after the action buttons and the
// press, hover and drag stages tell them apart by these numbers. A run
// names its first button; its length follows below.
#include <cstddef>
#include <cstdint>

namespace r6m {

enum class FixedButton : int32_t {
  kQuickSlot = 0,  // the page's eight quick slots, 0-7
  kChat = 8,
  kCharacter = 9,
  kInventory = 10,
  kMessenger = 11,
  kSystem = 12,  // the options window's menu page
  kQuickPageBack = 13,
  kQuickPageOn = 14,
  kCharacterSecond = 15,  // flips the character window as kCharacter does
  kGuild = 16,
  kGameMenu = 17,
  kExperienceSwitch = 18,
  kBuilding = 19,
  kMallCoin = 20,
  kSecondDisplay = 21,
  kCalendar = 22,
  kFirstDisplay = 23,
  kDragonSoul = 24,
  kSwitchbot = 25,
  kShopSearch = 26,
  kWiki = 27,
  kMouseLeftPopup = 28,
  kMouseRightPopup = 29,
  kMouseChoice = 30,  // the open popup's three choices, 30-32
  kMissions = 33,
  kRanking = 34,
  kZodiac = 35,
  kAutoHuntWindow = 36,
  kCardGame = 37,
  kCatchGame = 38,
  kThirdDisplay = 39,  // the taskbar's expand toggle
  kRowPage = 40,       // the three quick-bar rows' page switches, 40-42
  kBarCell = 43,       // the quick bar's 24 cells, row by row, 43-66
  kInventorySecondPage = 67,
  kOfflineShop = 68,
  kSpecialStorage = 69,
  kSafebox = 70,
  kGemShop = 71,
  kPet = 72,
  kAutoHunt = 73,
  kMercGuild = 74,
};

inline constexpr size_t kFixedButtons = 75;
inline constexpr int32_t kQuickSlotButtons = 8;
inline constexpr int32_t kMouseChoiceButtons = 3;
inline constexpr int32_t kRowPageButtons = 3;
inline constexpr int32_t kBarCellButtons = 24;

// Button k's place in the run that starts at `first` and holds `count`
// buttons; -1 when k lies outside it.
constexpr int32_t PlaceInRun(int32_t k, FixedButton first, int32_t count) {
  const int32_t at = k - int32_t(first);
  return at >= 0 && at < count ? at : -1;
}

// The number of a button, for index arithmetic.
constexpr int32_t FixedIndex(FixedButton b) { return int32_t(b); }

}  // namespace r6m
