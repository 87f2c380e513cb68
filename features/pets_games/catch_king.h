#pragma once
// Catch the King: a card game the server plays out. The client mirrors the
// server's events in one record, asks for the next card when the hand runs
// empty, and sends the bet, the plays and the reward request.
#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct CatchKingEvent;
}  // namespace r6net

namespace r6app {

// Opens the card game (its game-menu row and the event banner post it).
inline constexpr char kRequestOpenCatchKing[] = "OpenCatchKing";

// Card values 1 to 5, 6 the King, 0 none or face down; cells 0..24 row by row.
inline constexpr int kCatchKingCells = 25;
inline constexpr int kCatchKingKing = 6;
inline constexpr uint32_t kCatchKingCardItem = 79604;
// The player's starting counts of the values 1 to 6.
inline constexpr std::array<int32_t, 6> kDeck = {5, 2, 2, 1, 1, 1};
// A request without an answer holds the game's presses this long.
inline constexpr double kCatchKingLock = 3.0;

struct CatchKingView {
  bool open = false;
  bool started = false;
  int32_t sets = 1;  // the bet, 1 to 5
  std::array<int32_t, kCatchKingCells> board{};
  std::array<bool, kCatchKingCells> endCards{};   // shown by the end reveal
  std::array<bool, kCatchKingCells> lineCells{};  // on a completed row or column
  std::array<int32_t, 6> deck{};                  // left of the values 1 to 6
  int32_t card = 0;
  int32_t tableCard = 0;
  int32_t pickedCell = -1;
  bool pickedOpen = true;
  double pickTime = -1;
  int32_t blockedCell = -1;
  double blockedTime = -1;
  int32_t points = 0;
  int32_t record = 0;
  int32_t page = 0;
  std::string cardIcon;
  bool finished = false;
  bool rewarded = false;
  std::u32string status;
  double now = 0;
};

// The hit boxes are written only by the drawing (emptied at its start);
// `lastVid` and `lockTime` are the game's own.
struct CatchKingButtons {
  r6m::Box panel, close, start, setsDown, setsUp, draw, reward;
  std::array<r6m::Box, kCatchKingCells> cellBoxes{};
  r6m::Box prevPage, nextPage;
  uint32_t lastVid = 0;  // the main character last seen by the world frame
  double lockTime = -1;  // when the last play or reward request went out
};

struct CatchKingWindow {
  CatchKingView view;
  CatchKingButtons buttons;
};

// What the game needs from around it: the request to the server (kind,
// value) and item names.
struct CatchKingLinks {
  std::function<void(int kind, int value)> request;
  std::function<std::u32string(uint32_t item)> itemName;
};

// Back to a fresh game not started; `open`, `sets` and `cardIcon` stay.
void ResetCatchKing(CatchKingWindow& w);
// Asks for the next card while the hand is empty and the deck is not.
void DrawCatchKingCard(CatchKingWindow& w, const CatchKingLinks& links);
// One server event; values outside their ranges are ignored.
void OnCatchKing(CatchKingWindow& w, const r6m::WindowContext& c, const CatchKingLinks& links,
                 const r6net::CatchKingEvent& event, double now);
// The world frame's step: a new main character (a change of map) ends a
// running game, then the frame's events in arrival order.
void CatchKingWorldStep(CatchKingWindow& w, const r6m::WindowContext& c,
                        const CatchKingLinks& links, uint32_t mainVid,
                        const std::deque<r6net::CatchKingEvent>& events, double now);
// The menu or the calendar opens it; a game not running loses its last text.
void OpenCatchKing(CatchKingWindow& w);
bool CloseCatchKing(CatchKingWindow& w);
void PressCatchKing(CatchKingWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    const CatchKingLinks& links, const r6m::Box& box, double now);
// close, start, setsDown, setsUp, reward, prevPage, nextPage, the cells,
// draw, panel; none while closed.
std::vector<const r6m::Box*> CatchKingPressList(const CatchKingWindow& w);
// The item picture of the King card while the window is open and has none.
void FillCatchKingIcon(CatchKingWindow& w, const std::function<std::string(uint32_t)>& icon);

// The drawing: the game page while a game runs, else the setup page with
// the rules. Empties every hit box first, and draws nothing while closed.
void DrawCatchKing(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const CatchKingView& v, CatchKingButtons& b);
// The desktop layout look of the page shown; false, drawing nothing, when
// that page's layout file is missing.
bool DrawCatchKingDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                          float height, const CatchKingView& v, CatchKingButtons& b);
// The desktop setup page's rules, 8 lines a page: the last page and the one
// shown for `page` (kept within them; the view's own page is not written).
struct CatchKingPages {
  int32_t last = 0, shown = 0;
};
CatchKingPages CatchKingPagesOf(int32_t lines, int32_t page);
// The ten rule lines; one starting with a blank is an indented detail.
extern const std::array<const char32_t*, 10> kRules;
// The arrow's picture number by animation step.
inline constexpr std::array<int32_t, 8> kArrow = {1, 2, 3, 4, 5, 4, 3, 2};
// What the drawing derives from the view each frame.
struct CatchKingTimes {
  double pickAge = 99, blockedAge = 99;  // seconds since the last pick, the last blocked 5
  float fade = 0;                        // the hit value's alpha over a card back
  int32_t over5Frame = 1;                // 1 to 6
  int32_t arrow = 1;                     // 1 to 5
  int32_t nextValue = 0;                 // the lowest value left in the deck; 0 none
};
CatchKingTimes CatchKingTimesOf(const CatchKingView& v);
uint32_t CatchKingPointsColour(int32_t points);
// The status line: the last result, else what the player can do now.
std::u32string CatchKingStatusLine(const CatchKingView& v);

}  // namespace r6app
