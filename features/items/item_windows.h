#pragma once
// The item windows taken together: those a used bag item may go to before
// the server sees its use, those a press in the bag reaches, and those the
// menu key naming them closes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "features/items/inventory_cells.h"

namespace r6m {
class NetworkClient;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct Attr67State;
struct ExchangeWindow;
struct ItemsState;
struct RefineSupport;
struct SafeboxChest;
struct SafeboxWindow;
struct SashWindow;
struct SoulRefineWindow;
struct SwitchbotState;

// The windows that may take a used bag item.
struct TakingWindows {
  SashWindow& sash;
  SoulRefineWindow& soulRefine;
  const ExchangeWindow& exchange;
  Attr67State& attr67;
  const std::function<bool(int32_t cell, const r6m::WindowContext& c)>& petOfficialTake;
};

// The open ones among them: the sash, the dragon-soul refine window, the
// trade and the sixth-and-seventh-bonus window, which asks through `question`.
ItemTakers WindowTakers(const TakingWindows& w, const r6m::WindowContext& c,
                        r6m::QuestionBox& question);

// The item windows a press in the bag reaches beside the bag: the chests it
// takes items out of (a sale closes them), the refine window's support
// item, the windows a used item may go to, and what a sort reads when its
// question is answered (the trade, the storage, the storages' open rows).
struct BagNeighbours {
  SafeboxWindow& chests;
  RefineSupport& refineSupport;
  TakingWindows taking;
  const std::array<int32_t, 5>& openStorageCells;
};

// Both of the folder record's windows.
TakingWindows TakingWindowsOf(ItemsState& items);
BagNeighbours BagNeighboursOf(ItemsState& items);

// The window menu key `key` names (the storage, the switchbot) closes when
// open: true when it did; false for a closed window or a key of another
// folder. The storage tells the server it closed.
bool CloseItemWindowByKey(SafeboxChest& storage, SwitchbotState& switchbot, const std::string& key,
                          r6m::NetworkClient& network);

}  // namespace r6app
