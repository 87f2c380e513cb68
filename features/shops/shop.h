#pragma once
// The shop window: an NPC shop, another player's offline shop or the
// player's own, one window following the world's open shop. Goods are bought
// by a question or by a second press within 0.4 s; bag items are sold to an
// NPC shop; the owner takes the money, removes goods, closes the shop and
// changes its design. The builder of a new own shop (shop_builder.h) shares
// the records.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "features/items/inventory.h"
#include "features/items/item_sale.h"
#include "features/shops/item_preview.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {
class Hud;
struct DesktopKeys;
struct DesktopPicks;
struct HudShaders;
struct QuestionBox;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

struct ShopView {
  bool open = false;
  std::array<float, 2> position{-1, -1};  // negative: the default place
  std::array<InventoryView::Slot, 80> cells{};
  std::array<bool, 80> known{};  // only known cells are drawn, chosen and bought
  bool offlineLook = false;
  int32_t grid = 0;  // offline look: 0 cells 0..39, 1 cells 40..79
  std::u32string title, ownerName, visitsText;
  bool builder = false;
  bool owner = false;
  std::u32string earningsText;
  int32_t style = 0;
  int32_t model = 0;
  int32_t modelCount = 13;
  std::vector<std::u32string> designLines;
  bool decorationActive = false;
  bool designChanged = false;
  uint64_t unlockedCells = 0;  // bit k: cell 40 + k may hold goods
  r6m::TooltipLines tooltip;
  float tooltipWidth = 190;
  int32_t selectedCell = -1;
  bool buyMode = false;
  bool sellMode = false;
  bool inventoryClosed = false;
};

// Cleared by every drawing: a control not drawn has a zero box.
struct ShopButtons {
  r6m::Box window, titleBar, close;
  std::array<r6m::Box, 80> cells{};
  r6m::Box buyMode, sellMode, gridToggle, modelPreview;
  r6m::Box openOrTakeMoney, cancelOrCloseShop, titleSign;
  r6m::Box styleBack, styleForward, modelBack, modelForward, apply;
};

// One item placed in the offline-shop builder.
struct ShopListingDraft {
  int32_t cell = 0;  // bag cell
  uint32_t vnum = 0;
  int32_t count = 1;
  int64_t price = 0;
};

// The builder of a new own shop and the open own shop's design choices,
// kept for the run.
struct ShopBuilderState {
  bool open = false;
  std::map<int32_t, ShopListingDraft> listing;  // by builder cell
  std::u32string title;
  uint64_t unlockedCells = 0;  // the server's flags: bit k, cell 40 + k may hold goods
  int32_t builderStyle = 0;  // 0..5
  int32_t builderModel = 0;  // 0..12
  uint32_t designOwner = 0;  // the own shop the design was filled for; 0: fill again
  int32_t designStyle = 0;
  int32_t designModel = 0;
  std::u32string designTitle;
};

// The window and what it keeps between frames.
struct ShopWindow {
  ShopView view;
  ShopButtons buttons;
  ShopBuilderState builder;
  r6net::ShopState copy;  // the snapshot's shop as of the last update
  std::array<float, 2> openedAt{};  // where the player stood when it opened
  double selectTime = 0;
  int32_t tipCell = -1;  // published for the tooltip's placement
  r6m::Box tooltipBox;
  r6m::Actor modelActor;  // the offline look's model keeps its clip between frames
};

// What the window reads beyond its context, gathered by the application.
struct ShopInputs {
  const r6net::Entity* player = nullptr;
  bool desktop = false;  // pointer input
  const r6m::DesktopKeys* keys = nullptr;  // the keys held; null: none
  r6m::TooltipContext tooltip{};
  std::function<std::u32string(uint32_t)> itemName{};  // empty: none known
  // The inventory's sale: the question, then the sale packet. It holds the
  // typing line's handle, so a record with it is built, never assigned.
  InventoryPressInputs sale{};
  // The windows an opening shop closes (game menu and the like).
  std::function<void()> closeOthers{};
  // Opens the look preview of an item on the player's own character, kept
  // open without the item mall; false when the item has no look.
  std::function<bool(uint32_t vnum)> openLook{};
};

inline constexpr int32_t kShopCells = 80;
inline constexpr float kShopReach = 1000;      // world units on either axis
inline constexpr double kShopBuyWithin = 0.4;  // seconds for the second press
inline constexpr uint32_t kShopNotice = 0xFFC8C8;
inline constexpr uint32_t kDecorationAffect = 703;
inline constexpr uint32_t kDecorationItem = 71221;
// Sign styles by number; above 5 count as 5, negative as 0.
extern const char32_t* const kStyles[6];
const char32_t* StyleName(int32_t style);

// The cell holding the item that covers `cell` (items reach 5 and 10 cells
// down, never past their grid of 40), or −1.
int32_t ShopItemCell(const ShopView& v, int32_t cell);
// The cell whose tooltip shows: the selected one on touch screens; on the
// desktop the one under the pointer (HUD pixels) by the last drawing's boxes.
int32_t ShopTipCell(const ShopWindow& w, bool desktop, float pointerX, float pointerY);
// "name xN" of a slot paid with an item.
std::u32string BuyPriceText(const ShopInputs& in, const r6net::ShopState::Slot& slot);

// Every frame, open or not: follows the world's shop, prints its notices,
// refills the view and the tooltip. `bag` is the inventory beside it.
void UpdateShop(ShopWindow& w, const InventoryView& bag, const r6m::WindowContext& c,
                const ShopInputs& in, double now);
// One press on a box of the window's buttons. The bag's selected item is
// sold or placed in the builder; the dialogs (`question`, `typing`'s text
// dialog) ask and take prices and titles.
void PressShop(ShopWindow& w, InventoryWindow& bag, r6m::QuestionBox& question,
               const r6m::Typing& typing, const r6m::WindowContext& c, const ShopInputs& in,
               const r6m::Box& box, double now);
// Asks whether to buy the goods of `cell`; yes buys them only while the shop
// still shows the same goods there.
void AskBuy(ShopWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
            const ShopInputs& in, int32_t cell);
// Sends the purchase of `cell` of the shop copy without asking.
void BuyShopItem(const r6net::ShopState& shop, const r6m::WindowContext& c, int32_t cell);
// A desktop right press at (x, y) in HUD pixels: asks to buy the cell there;
// false when the window does not take it. The press's own place counts, not
// where the pointer stood at the last frame.
bool RightClickShop(ShopWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    const ShopInputs& in, float x, float y);
// The tooltip button forgets the chosen cell.
void CloseShopTooltip(ShopWindow& w);
// The picked cell the desktop pointer carries while the window is open: its
// icon and height in cells. A pick ends the search (`ends`) even when its
// cell shows nothing.
bool CarriedShopItem(const ShopView& v, bool& ends, std::string& icon, int32_t& cells);
// A desktop drag starting on the held cell box: the cell of the goods that
// cover it becomes the pick (every other pick dropped); false for any other
// box, a cell without goods, or the builder.
bool StartShopDrag(ShopWindow& w, const r6m::Box* held, const r6m::DesktopPicks& picks);
// The server's offline-shop words with the rest of their line in `in`: the
// unlocked cells, the builder's opening (with the bag beside it) and the
// question about an expired shop's items; any other word does nothing.
void ShopCommand(ShopWindow& w, InventoryView& bag, r6m::QuestionBox& question,
                 const r6m::WindowContext& c, const std::string& word, std::istream& in);
// The boxes the press stage tries, in press order.
std::vector<const r6m::Box*> ShopPressList(const ShopWindow& w);
// Whether the desktop cursor shows the buy or the sell mark.
bool ShopBuying(const ShopWindow& w);
bool ShopSelling(const ShopWindow& w);

// The model the offline look's preview box shows: 30000 + the builder's or
// the owner's design model, a visitor's shop type; -1 for none (the NPC look,
// a shop without a type, or the look preview or a question over the window).
int32_t ShopModelNumber(const ShopWindow& w, bool previewOpen, bool questionOpen);
// Draws that model, turning by itself, into the preview box of the last
// drawing.
void DrawShopModel(ShopWindow& w, bool previewOpen, bool questionOpen, double now,
                   const WindowModelDraw& draw);

// Drawing: the NPC look, or the offline look for offline shops and the
// builder. `inventoryWidth` is the inventory panel's width in pixels.
void DrawShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const ShopView& v, ShopButtons& b, float inventoryWidth);
void DrawOfflineShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ShopView& v, ShopButtons& b, float inventoryWidth);
// The tooltip beside the published cell's box (stretched over a tall item),
// else at the window's right edge; its box goes to `tooltipBox`.
void DrawShopTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height,
                     const ShopWindow& w, r6m::Box& tooltipBox);

inline constexpr char kWindowShop[] = "shop";

}  // namespace r6app
