#pragma once
// The gem shop: up to 27 offers of the server (three pages of 9) bought with
// gems after one question; cells beyond the first 9 open one by one with an
// opening item, the offers renew with a renewal item or when the countdown
// ends. The server fills the offers through its Gem words (GemShopCommand).
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {
class Hud;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

// One offer of the gem shop.
struct GemItem {
  uint32_t vnum = 0;
  int32_t count = 0;
  int32_t price = 0;  // gems
  bool bought = false;
};

struct GemShopView {
  struct Cell {
    bool present = false;
    bool bought = false;
    bool locked = false;
    InventoryView::Slot slot;
    std::u32string price;
  };
  int32_t page = 0;  // 0..2
  std::array<Cell, 9> cells{};
  std::u32string balance, countdown, status;
};

// Cleared by every drawing: a control not drawn has a zero box.
struct GemShopButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 9> cells{};
  r6m::Box previousPage, nextPage, renew;
};

// The window with the server's offers and what it keeps between frames.
struct GemShop {
  bool open = false;
  GemShopView view;
  GemShopButtons buttons;
  int32_t selected = -1;             // touch: the chosen place 0..8
  std::map<int32_t, GemItem> items;  // by cell
  int32_t slotCount = 0;             // cells opened beyond the first 9
  double refreshTime = 0;            // monotonic seconds
  bool loaded = false;               // "/gem load" went out once
  r6m::Box tooltipBox;
  r6m::TooltipLines tooltipLines;
  float tooltipWidth = 0;
  std::vector<r6m::Box> tooltipActions;  // touch: "Comprar"
  int32_t hovered = -1;                  // desktop: the place under the pointer
  double lastTimeRequest = -1e9;         // steady seconds of the last "/gem time"
};

struct GemShopInputs {
  const r6net::Entity* player = nullptr;
  bool desktop = false;
  float pointerX = -1, pointerY = -1;  // HUD pixels
  r6m::TooltipContext tooltip;
  std::function<std::u32string(uint32_t)> itemName;  // empty: none known
};

// Opens the window as the server's "GemOpen" and the menu entry do.
void OpenGemShop(GemShop& g, const r6m::WindowContext& c);
// Entering the game with a character: no offers, not loaded.
void ClearGemOffers(GemShop& g);
// The server's Gem words with the rest of their line in `in`; any other
// word does nothing.
void GemShopCommand(GemShop& g, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in);
// The countdown's text of `seconds` left: "%02d:%02d:%02d", 0 and below zeros.
std::u32string GemCountdown(int64_t seconds);
// Whether cell k is locked with `opened` cells opened beyond the first 9.
bool GemCellLocked(int32_t cell, int32_t opened);
// The place 0..8 under (x, y), HUD pixels, among the last drawn cells: −1
// over no offer or a locked one.
int32_t GemPlaceAt(const GemShop& g, float x, float y);

void UpdateGemShop(GemShop& g, const r6m::WindowContext& c, const GemShopInputs& in,
                   double now);
void PressGemShop(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
                  const GemShopInputs& in, const r6m::Box& box, double now);
// Asks to buy the offer of cell 0..26; yes buys it only while the offer the
// question named is still there and not bought.
void AskGemBuy(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
               const GemShopInputs& in, int32_t cell, double now);
// A desktop right press at (x, y), HUD pixels, asks to buy the offer under it.
bool RightClickGemShop(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
                       const GemShopInputs& in, float x, float y);
std::vector<const r6m::Box*> GemShopPressList(const GemShop& g);

void DrawGemShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, bool open, const GemShopView& v, int32_t selected,
                 GemShopButtons& b);
// The hovered place's tooltip, or the selected one's beside the panel with
// its "Comprar" button; its box goes to `tooltipBox`.
void DrawGemShopTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                        float width, float height, GemShop& g, bool desktop);

}  // namespace r6app
