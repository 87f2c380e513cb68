#pragma once
// The shop search: the offline shops of the whole server searched by
// category, class, name, level, refine and price. The answer is kept sorted
// by price with a grade of how each offer compares with the median of its
// item; offers are bought one at a time after a question, or all marked ones
// through a queue that sends at most one purchase every 0.4 s.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/session.h"
#include "net/world.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/item_table.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {
class Hud;
class Shapes;
struct HudShaders;
struct Typing;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

// Opens the shop search (its game-menu row posts it).
inline constexpr char kRequestOpenShopSearch[] = "OpenShopSearch";

struct ShopSearchView {
  // One listed offer as drawn.
  struct Row {
    struct Cell {
      std::string icon;    // the item's picture name; empty: none
      int32_t height = 1;  // in cells, 1..3
      int32_t count = 0;   // 0 without an item record
      std::array<uint8_t, 3> flags{};
    };
    Cell cell;
    std::u32string name, priceText, seller, countText;
    bool affordable = false;
    int32_t grade = 0;  // 0..5
    bool marked = false;
  };
  bool open = false;
  std::u32string nameText;  // the start of the item name; empty: all
  int32_t category = 0;
  int32_t subCategory = 0;
  std::vector<std::u32string> categories;
  std::vector<std::u32string> subCategories;
  std::vector<Row> rows;  // the current page
  int32_t page = 0;
  int32_t pageCount = 1;
  int32_t selectedRow = -1;
  std::u32string statusText;
  int32_t markedCount = 0;
  std::u32string markedTotal;
  bool markedAffordable = false;
  bool legendShown = false;
  int32_t classFilter = 0;
  int32_t openCombo = 0;  // 0 none, 1 class, 2 category, 3 sub-category
  // Level from, to, refine from, to, price from, to: decimal digits only.
  std::array<std::u32string, 6> filters{};
  std::vector<std::u32string> classes;
  std::u32string markHint;  // the listed count: "N objetos"
  bool searching = false;
};

// The hit boxes of the last drawing; a box a look does not draw stays zero.
struct ShopSearchButtons {
  r6m::Box board, close, nameField, search, previousPage, nextPage;
  std::vector<r6m::Box> categoryOptions, subCategoryOptions;
  std::vector<r6m::Box> rowBoxes, checkBoxes, priceStates;
  r6m::Box buyMarked, stateHeader, classCombo, categoryCombo, subCategoryCombo;
  std::array<r6m::Box, 6> filterFields{};
  r6m::Box buy, firstPage, lastPage;
  std::vector<r6m::Box> classOptions, pageBoxes, whisperBoxes;
  std::vector<int32_t> pageNumbers;  // the page behind each page box
};

// One queued purchase, taken from its offer when the question was asked.
struct SearchBuy {
  uint32_t id = 0;
  uint32_t ownerId = 0;
  int32_t displayPos = 0;
};

// The window: its view and boxes, and what it keeps between frames.
struct ShopSearch {
  ShopSearchView view;
  ShopSearchButtons buttons;
  std::vector<r6net::World::ShopSearchItem> results;  // sorted by price
  std::set<uint32_t> bought, marked;
  std::map<uint32_t, uint32_t> grades;
  std::deque<SearchBuy> buyQueue;
  double nextBuyTime = 0;
  int32_t revisionSeen = 0;
  double lastSearchTime = -100;
  bool searched = false;
  int32_t hoveredRow = -1;
  int32_t rowsPerPage = 6;  // of the last update
  r6m::TooltipLines tooltipLines;
  float tooltipWidth = 0;
  r6m::Box tooltipBox;
  std::vector<r6m::Box> tooltipActions;
};

// What the window reads beyond its context, gathered by the application.
struct ShopSearchInputs {
  const r6net::Entity* player = nullptr;
  bool desktop = false;  // pointer input
  r6m::TooltipContext tooltip;
  std::function<std::u32string(uint32_t)> itemName;  // empty: none known
  std::function<const r6m::ItemInfo*(uint32_t)> itemInfo;  // empty: none known
};

inline constexpr double kSearchThrottle = 3;   // seconds between queries
inline constexpr double kSearchTimeout = 10;   // "searching" at most
inline constexpr double kBuySpacing = 0.4;     // seconds between queued buys
inline constexpr size_t kSearchCap = 150;      // the server's longest answer

std::vector<std::u32string> SearchCategories();
std::vector<std::u32string> SearchSubCategories(int32_t category);
std::vector<std::u32string> SearchClasses();

void OpenShopSearch(ShopSearch& s);
// Every frame, open or not: drains the buy queue, then refreshes the view.
void UpdateShopSearch(ShopSearch& s, const r6m::WindowContext& c, const ShopSearchInputs& in,
                      double now);
// The grades of the results from the median unit price of each item.
void GradeShopSearch(ShopSearch& s);
// The grade of a unit price against the sorted unit prices of its item.
uint32_t PriceGrade(double unitPrice, const std::vector<double>& sortedGroup);
// The listed offer in row `row` of the current page, or null.
const r6net::World::ShopSearchItem* SearchRow(const ShopSearch& s, int32_t row);
const r6net::World::ShopSearchItem* SearchSelected(const ShopSearch& s);
// A filter text's value: its digits in order while below 10^17 - 1; `fallback`
// without a digit.
int64_t FilterValue(const std::u32string& text, int64_t fallback);
// The query the view describes.
r6net::Session::ShopSearchQuery SearchQuery(const ShopSearchView& v);
// Sends the query unless one went out less than 3 s before.
void SendShopSearch(ShopSearch& s, const r6m::WindowContext& c, double now);
// The sum of prices that stops at the largest 64-bit value.
int64_t AddPrices(int64_t sum, int64_t price);
// Whether `money` covers `price`, compared as values.
bool Affordable(int64_t price, uint64_t money);
// The same for a sum of prices; a sum stopped at the largest value never is.
bool SumAffordable(int64_t sum, uint64_t money);

// Presses. The boxes in press order: where they overlap the earlier wins.
std::vector<const r6m::Box*> ShopSearchPressList(const ShopSearch& s);
// The name and filter fields open the text input; buying asks the question.
void PressShopSearch(ShopSearch& s, r6m::QuestionBox& question, const r6m::Typing& typing,
                     const r6m::WindowContext& c, const ShopSearchInputs& in, const r6m::Box& box,
                     double now);
void AskSearchBuy(ShopSearch& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                  const ShopSearchInputs& in);
void AskSearchBuyChecked(ShopSearch& s, r6m::QuestionBox& question,
                         const r6m::WindowContext& c);
void StepSearchBuys(ShopSearch& s, const r6m::WindowContext& c, double now);
// The listed row under (x, y), HUD pixels, among the last drawn rows: −1
// over none or over a row's price bars.
int32_t SearchRowAt(const ShopSearch& s, float x, float y);
// A desktop right press at (x, y), HUD pixels: selects the row under it and
// asks to buy it; false when no row is there.
bool RightClickShopSearch(ShopSearch& s, r6m::QuestionBox& question,
                          const r6m::WindowContext& c, const ShopSearchInputs& in, float x,
                          float y);
// The menu key closes the open window: true when it did.
bool CloseShopSearchByKey(ShopSearch& s, const std::string& key);

// Drawing.
bool ClassicShopSearch(r6m::Hud& hud);
void DrawShopSearch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                    float height, const ShopSearchView& v, ShopSearchButtons& b);
void DrawShopSearchKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                       float width, float height, const ShopSearchView& v,
                       ShopSearchButtons& b);
void DrawShopSearchTouch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                         float width, float height, const ShopSearchView& v,
                         ShopSearchButtons& b);
void DrawShopSearchClassic(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, const ShopSearchView& v,
                           ShopSearchButtons& b);
// The hovered (desktop) or selected (touch) offer's tooltip and, on touch
// screens, its three action buttons.
void DrawShopSearchTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, ShopSearch& s, bool desktop);
// Text cut to `limit` pixels with "…" (when cut, in the interface language).
std::u32string FitText(r6m::Hud& hud, const std::u32string& text, float limit);
// The first page of the five-page block and how many numbers show.
void PageBlock(int32_t page, int32_t pageCount, int32_t& first, int32_t& count);

// Price bars and legend.
extern const uint32_t kColors[6];
extern const char32_t* const kLines[6];
extern const uint32_t kInk[6];
void ShopPriceBars(r6m::Shapes& shapes, float x, float y, float scale, int32_t grade);
// The legend's width in units for the Hud's client font at `scale`.
float ShopPriceLegendWidth(r6m::Hud& hud, float scale);
void ShopPriceLegend(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float x,
                     float y, float scale);

// Studio mode's sample: the view filled with fixed rows, then drawn.
void DrawStudioShopSearch(ShopSearch& s, const r6m::WindowContext& c, int32_t combo);

}  // namespace r6app
