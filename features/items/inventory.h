#pragma once
// The inventory and equipment window: its view, refilled every frame from
// the frame's snapshot; the boxes its drawing lays out; what its drawing
// keeps between frames; and its refresh, drawing and presses. The belt
// pouch beside it (always hidden) lives here too.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct InventoryItem;
struct Entity;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
struct ItemTable;
struct InventoryLayout;
struct QuestionBox;
}  // namespace r6m

namespace r6app {

struct PickWindows;

struct InventoryView {
  bool open = false;
  float x = -1, y = -1;  // negative: the default place
  int32_t page = 0;      // bag page shown, from 0
  // The drawing shows two pages at once: its 90 boxes start at an even page.
  bool largeBag = false;
  bool folded = false;  // the kit look's narrow one-page panel
  std::array<std::string, 4> shortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                          "menu_wiki"};
  bool trading = false;
  // One drawn item cell of any item window.
  struct Slot {
    std::string icon;
    int32_t height = 1;  // cells it covers downward, 1 … 3
    int32_t count = 0;   // shown above 1
    bool active = false;       // in use or new: the animated frame
    bool changedLook = false;  // shows another item's look
    bool danger = false;       // an open upgrade window is about to consume it
  };
  std::map<int32_t, Slot> slots;  // by main-inventory cell
  bool costumeOpen = false;
  std::array<bool, 7> costumeHidden{};  // by costume kind
  bool beltOpen = false;
  int32_t beltGrade = -1;  // −1: no belt worn
  bool docked = false;     // another item window is open beside it
  int32_t selected = -1;   // cell chosen by a first tap or click, −1 none
  int32_t useTarget = -1;  // bag cell the selected item would be used on
  std::array<float, 2> dragPoint{-1, -1};  // where a dragged item is drawn; x < 0: none
  std::u32string money;
  bool selling = false;  // taps mark items for selling
  bool sorting = false;
  bool secondSetAvailable = false;
  bool secondSet = false;  // the worn cells show the second set
  std::map<int32_t, uint32_t> marked;  // sell marks: cell -> item number marked there
  std::u32string sellTotal;
  r6m::TooltipLines tooltip;
  float tooltipWidth = 190;
};

// Escape lets go of the item held on the pointer: true when one was held.
inline bool CancelPick(InventoryView& v) { return std::exchange(v.selected, -1) >= 0; }

// Boxes in backbuffer pixels, cleared by every drawing: one not drawn is empty.
struct InventoryButtons {
  r6m::Box panel, header, close;
  std::array<r6m::Box, 4> pageTabs;
  r6m::Box mall, costume, dragonSoul, moneyBox;
  r6m::Box unused;  // neither look draws it
  r6m::Box fold, offlineShop, specialStorage;
  r6m::Box safebox, gemShop, pet, closeButton;  // neither look draws them
  std::array<r6m::Box, 4> shortcutButtons;
  r6m::Box sell, sellConfirm, sellCancel, sort, secondSetTab, secondSetEquip;
  std::array<r6m::Box, 90> cells;  // bag cells of the page shown (the first 45)
  std::array<r6m::Box, 16> wornBoxes;
  std::array<int32_t, 16> wornCells{};  // the inventory cell of each worn box
  r6m::Box costumePanel, costumeClose;
  std::array<r6m::Box, 13> costumeBoxes;
  std::array<r6m::Box, 7> costumeHide;  // by costume kind
  r6m::Box beltToggle, beltPanel, beltClose;
  std::array<r6m::Box, 36> beltBoxes;  // by belt index
  r6m::Box sideColumn;
  std::array<int32_t, 13> costumeCells{};  // 0 or less: the box shows no cell
};

// What the drawing keeps for the frame and for the windows placed beside
// it: whether it is open, the kit look's fit and fold, the feature flags
// that add side-column buttons, the side column's menu buttons (pressed as
// the game menu's entries) and the label of the one under the pointer.
struct InventoryLook {
  bool open = false;
  float fitFactor = 1.0447761f;
  bool folded = false;
  std::array<bool, 4> featureFlags{};
  std::vector<r6m::Box> menuButtons;
  std::vector<std::string> menuKeys;  // the game-menu key of each menu button
  std::u32string hoverLabel;
  float hoverX = 0, hoverY = 0;  // the label's right end, at its middle
  bool tallScreen = false;       // a portrait screen: the panel sits lower and smaller
  double clock = -1;             // seconds of the active frames; negative: the monotonic clock
};

// What the refresh reads beyond the snapshot and the items record.
struct InventoryInputs {
  bool tradeOpen = false, shopOpen = false, cubeOpen = false, craftingOpen = false;
  bool attr67Open = false, dragonSoulOpen = false, specialStorageOpen = false, sashOpen = false;
  // The bag cells an open change-look window is about to consume; −1 none.
  std::array<int32_t, 3> consumedCells{-1, -1, -1};
  // Bag cell -> transmuted look, from "ItemLook"; null: none.
  const std::map<int32_t, uint32_t>* itemLooks = nullptr;
  bool foldSetting = false, foldTradeSetting = false;  // "inventory_fold", "..._trade"
  bool shopBuilderOpen = false;  // the own shop's builder folds the bag as the setting does
  bool desktop = false;
  double clock = 0;  // monotonic seconds
  int32_t summonedPetCell = -1;
  bool pinnedTooltipOpen = false;
  int32_t* pinnedTooltipCell = nullptr;  // set to −1 while the pinned tooltip is closed
  // The cell under the desktop pointer (clears and sets the hover box), −1 none.
  std::function<int32_t()> hoverCell;
  // Appends an item's tooltip lines, widening the width.
  std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)> tooltip;
};

// The belt pouch: a button and panel beside the inventory that stays hidden.
struct BeltPouchView {
  bool shown = false;
  bool open = false;
  bool pressed = false;
  float x = 0, y = 0;
  float radius = 0;
  std::vector<InventoryView::Slot> slots;
};
struct BeltPouchButtons {
  r6m::Box button, panel;
  std::vector<r6m::Box> cells;
};

// The inventory's requests: its item actions on the picked cell, and a gift box's wiki sheet.
inline constexpr char kRequestDropPicked[] = "DropPicked";
inline constexpr char kRequestSellItem[] = "SellItem";
inline constexpr char kRequestLinkInventoryItem[] = "LinkInventoryItem";
inline constexpr char kRequestSplitStack[] = "SplitStack";
inline constexpr char kRequestAuraGrowOrEvolve[] = "AuraGrowOrEvolve";
inline constexpr char kRequestOpenWikiSheet[] = "OpenWikiSheet";

// What the NPC shop pays for the whole stack: a fifth of the table price
// less 3 % of that; for a "COUNT_PER_1GOLD" item the price is how many
// make one coin. 0 without a record.
uint64_t SellPrice(const r6m::ItemTable& table, const r6net::InventoryItem& item);

// The box of a whole item `height` cells tall whose top cell's box is
// boxes[index], in a grid of five columns; zero when there is no such box.
r6m::Box ItemCellBox(const r6m::Box* boxes, int count, int index, int height);

// The worn belt's grade: its record's first value, −1 without a belt.
int32_t BeltGrade(const r6m::ItemTable& table, const r6m::InventoryLayout& layout,
                  const std::map<int32_t, r6net::InventoryItem>& inventory);

// The money as the window shows it: "1.234.567" and the unit; negative as 0.
std::u32string InventoryMoneyText(const r6m::WindowContext& c, int64_t amount);

struct InventoryWindow;

// Closes the window and lets go of the item held on the pointer.
void CloseInventory(InventoryWindow& w);
// Opens or closes the window ("I", the taskbar).
void ToggleInventory(InventoryWindow& w);

// The per-frame refresh, open or not.
void UpdateInventoryView(InventoryWindow& w, const r6m::WindowContext& c,
                         const InventoryInputs& in, const r6net::Entity& player);
// The belt pouch's refresh: keeps the view's belt grade and panel flag.
void UpdateBeltPouch(InventoryWindow& w, const r6m::WindowContext& c);
void DrawBeltPouch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float screenWidth,
                   float screenHeight, const BeltPouchView& pouch, BeltPouchButtons& buttons);
// Never reached: the pouch's boxes stay empty.
void PressBeltPouch(InventoryWindow& w, const r6m::Box& box);

// The window's drawing and its tooltip, with the frame's use-on target.
void DrawInventoryWindow(InventoryWindow& w, const r6m::WindowContext& c);
// The item being dragged, `cellSize` pixels a cell.
void DrawDraggedItem(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                     const InventoryView& v, float cellSize);
void DrawDraggedItem(InventoryWindow& w, const r6m::WindowContext& c);
// Whether an item a finger drags is drawn, and its drawing let go of.
bool DraggedItemShown(const InventoryView& v);
void HideDraggedItem(InventoryView& v);

// What the world's drop of the held item reaches: the held cell and the
// question it asks (kRequestDropPicked).
void LendDropWindows(PickWindows& w, InventoryView& v, r6m::QuestionBox& question);

// Both looks, on the layout of the server build.
void DrawInventory(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                   float screenWidth, float screenHeight, const InventoryView& v,
                   InventoryButtons& b, InventoryLook& look, const r6m::InventoryLayout& layout);
// The kit look alone, which DrawInventory draws when it chooses the kit.
void DrawKitInventory(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                      float screenWidth, float screenHeight, const InventoryView& v,
                      InventoryButtons& b, InventoryLook& look, const r6m::InventoryLayout& layout);

// The panel's width in pixels, for the windows placed beside it.
float InventoryWidth(r6m::Hud& hud, const InventoryLook& look, float screenHeight);

// The boxes the press stage tries for the window: its press list, then the
// side column's menu buttons.
std::vector<const r6m::Box*> InventoryPressBoxes(const InventoryWindow& w);

struct BagNeighbours;
struct InventoryPressInputs;
// A press on one of the window's boxes: its buttons, and a cell selected,
// moved, used, split, linked, marked or sold (item_sale.h holds the inputs);
// `near` are the item windows beside the bag it reaches (item_windows.h).
void PressInventory(InventoryWindow& w, const BagNeighbours& near, const r6m::WindowContext& c,
                    const r6m::Box& box, const InventoryPressInputs& in);

// The inventory's server words: the costume kinds hidden
// ("COSTUME_HIDE_CLEAR", "COSTUME_HIDE_LIST"), the destroy answers
// ("ItemDestroy", "sCantDestroyItemDialog") and the second set's page
// ("ChangeEquipPage"); any other word does nothing.
void InventoryCommand(InventoryWindow& w, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in);

inline constexpr char32_t kNotYetAvailable[] = U"Esta ventana aún no está disponible.";

inline constexpr char kWindowInventory[] = "inventory";
inline constexpr char kWindowBeltPouch[] = "beltpouch";
inline constexpr char kWindowDraggedItem[] = "draggeditem";

}  // namespace r6app
