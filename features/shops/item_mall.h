#pragma once
// The item mall: the server's catalogue browsed by category, popular items,
// offers, new items and a name search, bought with mall coins after one
// question; the purchase history the server sends. Cards are rebuilt every
// frame from the world state; the history only when its counter moves.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/item_table.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {
struct ListScroll;
class Hud;
struct HudShaders;
struct Typing;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

struct ItemPreview;

// Opens the mall (its game-menu row and the options window's button post it).
inline constexpr char kRequestOpenItemMall[] = "OpenItemMall";

struct ItemMallView {
  struct Tab {
    int32_t id = -1;  // -1: "Todo"
    std::u32string label;
  };
  struct Slot {
    std::string icon;    // empty: none
    int32_t height = 1;  // 1..3
    int32_t count = 0;   // 0 without an item record
  };
  struct Card {
    uint32_t entryId = 0;
    Slot slot;
    uint32_t vnum = 0;
    std::u32string name, priceText, oldPriceText, timeText, stockText, stateText;
    int32_t badge = -1;  // -1 none, 0 popular, 1 new, 2 offer
    bool stackable = false;
    bool canBuy = false;
    int32_t count = 1;
    int32_t maximum = 0;
    int64_t finalPrice = 0;
    int64_t listPrice = 0;
    int32_t discount = 0;  // 1..100 when it lowers the price, else 0
    int32_t stock = -1;    // -1 unlimited
    int32_t secondBadge = -1;
  };
  struct Prize {
    Slot slot;
    std::u32string name;
  };
  struct Log {
    Slot slot;
    std::u32string itemName, rawDate, countText, priceText, account, ip, date, price;
  };
  bool open = false;
  bool loaded = false;
  int32_t tab = 0;  // 0 home, 1 category, 2 history, 3 popular, 4 offers, 5 roulette, 6 search
  int32_t returnTab = 0;
  std::u32string searchText;
  std::u32string coinText;
  int32_t category = 0;
  int32_t subCategory = -1;
  int32_t categoryScroll = 0;
  int32_t cardScroll = 0;
  int32_t historyScroll = 0;
  std::u32string coinLine;
  std::vector<Tab> categories;
  std::vector<Tab> subTabs;
  std::vector<std::vector<Tab>> categoryGroups;
  std::vector<Card> cards;
  std::vector<Log> history;
  std::u32string statusText;
  // The roulette page.
  std::vector<Prize> prizes;
  float wheelAngle = 0;  // degrees
  bool wheelBusy = false;
  bool skipAnimation = false;
  bool prizeReady = false;
  int32_t payment = 0;  // 0 a ticket, 1 ten coins
  int32_t tickets = 0;
  Slot ticketSlot;
  std::u32string wheelHint, prizeText, prizeName;
  Slot prizeSlot;
};

// The hit boxes of the last drawing; a box a look does not draw stays zero.
struct ItemMallButtons {
  r6m::Box window, close, homeTab, rouletteTab, purchasesTab, popularTab, offersTab;
  r6m::Box spin, payTicket, payCoins, skipToggle, rewardAccept;
  r6m::Box searchField, homeBanner, backToShop, rewardClose;
  std::vector<r6m::Box> subMenuRows;
  std::vector<int32_t> subMenuIds;
  int32_t subMenuCategory = -1;
  r6m::Box categoryArea, goodsArea, historyArea;
  float categoryRowHeight = 0, goodsRowHeight = 0, historyRowHeight = 0;
  int32_t categoryRowsShown = 0, goodsRowsPerPage = 0, historyRowsPerPage = 0;
  r6m::Box categoryScrollBar;
  std::vector<r6m::Box> categoryRows, subTabBoxes;
  std::vector<int32_t> cardIndices;
  std::vector<r6m::Box> cardBoxes, buyBoxes, minusBoxes, plusBoxes, cardIconBoxes;
};

// What the art look keeps between frames: the open sub-menu and the
// loading spinner's turn.
struct ItemMallScratch {
  int32_t subMenuCategory = -1;  // the category whose sub-menu is open; -1 none
  int32_t subMenuRow = 0;        // the shown row it was opened from
  float spinnerAngle = 0;        // degrees
};

// The window: its view and boxes, and what it keeps between frames.
struct ItemMall {
  ItemMallView view;
  ItemMallButtons buttons;
  ItemMallScratch scratch;
  bool catalogueRequested = false;
  double catalogueRequestTime = 0;
  bool historyRequested = false;
  int32_t historyCounterAtRequest = -1;
  double historyRequestTime = 0;
  int32_t builtHistoryCounter = -1;
  std::unordered_map<uint32_t, int32_t> chosenCounts;  // by entry id; 0: none chosen
  uint32_t selectedCard = 0;                 // entry id whose tooltip shows; 0 none
  // The roulette: waiting for the server's prize, then spinning towards it.
  bool waiting = false, spinning = false, finished = false, skipAnimation = false;
  double requestTime = 0, spinStart = 0;
  float startAngle = 0, targetAngle = 0, angle = 0;
  int32_t payment = 0;
  std::vector<std::pair<uint32_t, int32_t>> decor;  // drawn once when first needed
  uint32_t decorSeed = 0;  // 0: the Unix time when drawn
  // The selected card's item tooltip, drawn at its card.
  r6m::TooltipLines tooltipLines;
  float tooltipWidth = 0;
  r6m::Box tooltipBox;
  bool tooltipLook = false;                // the card's item has a look preview
  std::vector<r6m::Box> tooltipButtons;  // "Vista previa" when drawn
  int32_t cardTooltip = 0;  // 1 while a card's tooltip is built
  // What the server's words set: the wheel's items and gift, and the coins,
  // shown while the snapshot's coins stay at coinsWorld.
  std::vector<std::pair<uint32_t, int32_t>> wheelItems;  // item number, count
  uint32_t wheelGiftItem = 0;
  int32_t wheelGiftCount = 0;
  int64_t dragonCoins = -1;  // negative: none
  int64_t dragonCoinsWorld = 0;
};

// What the mall reads beyond its context, gathered by the application.
struct ItemMallInputs {
  bool desktop = false;      // the desktop look's tab names and spin direction
  int64_t serverNow = 0;     // server seconds
  std::function<std::u32string(uint32_t)> itemName;        // empty: none known
  std::function<const r6m::ItemInfo*(uint32_t)> itemInfo;  // empty: none known
  const r6net::Entity* player = nullptr;  // the card tooltip's reader; null: none
  r6m::TooltipContext tooltip;
  bool previewOpen = false;  // the look preview hides the card tooltip
};

inline constexpr double kMallAnswerWait = 10;  // seconds before "no answer"
inline constexpr double kWheelSpin = 5;        // seconds a spin lasts
inline constexpr double kWheelWait = 6;        // seconds a spin request waits
inline constexpr uint32_t kWheelTicket = 80013;
// The decor prizes the wheel shows while the server sent none: (vnum, count).
extern const std::array<std::pair<uint32_t, int32_t>, 39> kWheelTrailer;
inline constexpr int32_t kMallCountCap = 20;

// Decimal digits with a "." before each group of three, "-" before a
// negative value; the whole int64 range.
std::u32string Dotted(int64_t value);
std::u32string ItemMallCategoryName(int32_t id, bool desktop);
std::u32string ItemMallSubCategoryName(int32_t category, int32_t sub);
// The label of a category group's tab: the long title, else the short name.
std::u32string ItemMallGroupTitle(int32_t category, int32_t sub);
// Capitals of ASCII and Latin-1 lowered (not U+00D7); every other character kept.
std::u32string MallLowered(std::u32string text);
// The unit price after a discount of 1..100 %, without overflow.
int64_t MallFinalPrice(int64_t listPrice, uint8_t discount);
// count × price, stopping at the largest int64.
int64_t MallTotal(int64_t price, int32_t count);
// "2024-05-01 13:45:10" as "01/05/2024 13:45"; "None" unless six numbers
// that fit are there.
std::u32string MallDate(const std::string& raw);
// Seconds left as "%dh %dm %ds" under a day, else "%dd %dh %dm".
std::u32string MallTimeLeft(int64_t seconds);

// The game menu's entry: open on the home tab; asks for the catalogue until
// one arrived.
void OpenItemMall(ItemMall& m, const r6m::WindowContext& c, double now);
// Every frame, open or not.
void UpdateItemMall(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in,
                    double now);
// The server's wheel and coin words with the rest of their line in `in`;
// any other word does nothing. The wheel's result is WheelResult's.
void ItemMallCommand(ItemMall& m, const r6m::WindowContext& c, const std::string& word,
                     std::istream& in);
// The balance shown: the "SetDragonCoin" override while the world's balance
// stays where it was, else the world's; never below 0.
int64_t MallBalance(ItemMall& m, const r6m::WindowContext& c);

// The roulette. The server's prize index (clamped to 0..9) starts a spin of
// five turns that ends on it: forward in the touch look, backward on the
// desktop.
void WheelResult(ItemMall& m, const r6m::WindowContext& c, int prize, double now, bool desktop);
// Advances the spin; its end sends "/ishop wheel done", at once when the mall
// is closed or the animation skipped.
void TickWheel(ItemMall& m, const r6m::WindowContext& c, double now);
// Ten decor prizes from MT19937 seeded with `seed`.
std::vector<std::pair<uint32_t, int32_t>> DecorPrizes(uint32_t seed);
// The roulette fields of the view.
void FillWheel(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in,
               int64_t balance);
// The roulette's presses: true when `box` was one of its boxes.
bool PressWheel(ItemMall& m, const r6m::WindowContext& c, const r6m::Box& box, double now);

// Presses. The boxes in press order: where they overlap the earlier wins.
std::vector<const r6m::Box*> ItemMallPressList(const ItemMall& m);
// The press row of the mall and its look preview: the preview's boxes first.
std::vector<const r6m::Box*> ItemShopPressList(const ItemMall& m, const ItemPreview& preview);
// While the look preview is open only its buttons act. `in` names the
// player and the items for the look preview the card tooltip opens; the
// search field opens the text input.
void PressItemMall(ItemMall& m, ItemPreview& preview, r6m::QuestionBox& question,
                   const r6m::Typing& typing, const r6m::WindowContext& c, const r6m::Box& box,
                   double now, const ItemMallInputs& in = {});
// Opens the look preview of `item` on the player; the mall's card tooltip
// closes. `outside` (the bag, the safebox, a shop) keeps it open while the
// mall is closed. False for an item without a look.
bool OpenItemLook(ItemMall& m, ItemPreview& preview, uint32_t item, const ItemMallInputs& in,
                  double now, bool outside);
// The question for card `index`; yes sends "/ishop buy ID N" of this moment.
void AskMallBuy(ItemMall& m, r6m::QuestionBox& question, const r6m::WindowContext& c,
                size_t index);
// A wheel turn over the category, goods or history area scrolls that list by
// whole steps (never above its first row; the update keeps the last in
// reach): true when the mall took the turn.
bool WheelItemMall(ItemMall& m, const ItemPreview& preview, bool overCategories, bool overGoods, bool overHistory,
                   float& carry, float delta);
// A drag held on the category, goods or history area scrolls that list by
// its rows once it passed a quarter row: the list's scroll and where its
// first row is kept; false for any other box or while the look preview is open.
bool ItemMallDragScroll(ItemMall& m, const ItemPreview& preview, const r6m::Box* held,
                        r6m::ListScroll& s, int32_t*& first);
// A drag held on the category scroll bar puts the category scroll where the
// pointer stands along the bar: true when it did.
bool ItemMallBarDrag(ItemMall& m, const ItemPreview& preview, const r6m::Box* held,
                     float pointerY);
// Whether the mall takes every press of the frame.
bool ItemMallHoldsPresses(const ItemMall& m, const ItemPreview& preview);
// The menu key closes the open window: true when it did.
bool CloseItemMallByKey(ItemMall& m, const std::string& key);

// The selected card's tooltip: on the desktop the card under the pointer; a
// card that left the list is no longer selected.
void UpdateItemMallTip(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in);
void DrawItemMallTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                         float width, float height, ItemMall& m);

// Drawing: the art look when "ui/itemshop/" is shipped on a desktop, else
// the kit look. Without a scratch record the art look's sub-menu stays shut.
void DrawItemMall(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const ItemMallView& v, ItemMallButtons& b,
                  ItemMallScratch* scratch = nullptr);
// Whether the art look draws: a desktop pointer and the picture "ui/itemshop/bg".
bool ItemMallArtShown(r6m::Hud& hud);
void DrawItemMallArt(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b,
                     ItemMallScratch& scratch);
// The art wheel's highlighted sector for the wheel angle: 0 around the top.
int32_t WheelSector(float angle);
void DrawItemMallKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b);

inline constexpr char kWindowItemMall[] = "itemshop";

}  // namespace r6app
