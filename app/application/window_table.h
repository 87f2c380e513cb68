#pragma once
// The one table of built windows: each window's entry says where it stands
// in the central lists (the HUD rows, the press rows, the dispatch, the
// window areas, Escape's close order, the desktop drags, the finger drags,
// the keyed windows) and how to tell it is open and close it. The lists are
// read from here in their fixed orders; a window joins them all by its one
// entry, declared with its folder's other entries.
#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application/hud_rows.h"
#include "app/application/request_routes.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/game_menu.h"
#include "app/hud/held_presses.h"
#include "app/hud/press.h"
#include "app/world/desktop_windows.h"
#include "base/input_events.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

class Application;

// Reads one of a window's boxes for a const application. The application
// holds the folders' records by reference, which const does not reach, so a
// reader whose box comes back as a plain pointer is taken too, as const.
struct BoxReader {
  using Read = const r6m::Box* (*)(const Application& a);
  Read read = nullptr;
  constexpr BoxReader() = default;
  constexpr BoxReader(std::nullptr_t) {}
  constexpr BoxReader(Read f) : read(f) {}
  template <class L, class = decltype(L{}(std::declval<const Application&>()))>
  constexpr BoxReader(L)
      : read([](const Application& a) -> const r6m::Box* { return L{}(a); }) {}
  const r6m::Box* operator()(const Application& a) const { return read(a); }
  explicit constexpr operator bool() const { return read != nullptr; }
};

// The box a press on which closes the window for Escape, at its place in
// the close order (1 the first tried); order 0 is no row.
struct EscapeRow {
  int order = 0;
  BoxReader box;
};

// What moves a window by its handle: the handle (its title bar), the panel
// as drawn and the corner the drawing reads. Null corners: it cannot move.
struct WindowGrip {
  const r6m::Box* handle = nullptr;
  r6m::Box panel;
  float* x = nullptr;
  float* y = nullptr;
};

// A window's own finger drag, for a window whose grip is more than one
// handle (two chests on one record); false when `held` is not its handle.
using OwnFingerDrag = bool (*)(Application& a, r6m::WindowDrag& d, const r6m::Box* held,
                               int32_t press, r6m::HeldPoint finger, r6m::HeldPoint start);

// A right press as the chain's matchers take it: the event's window point,
// the same point in backbuffer pixels and the HUD's context.
struct RightPoint {
  float x = 0, y = 0;
  float bx = 0, by = 0;
  const r6m::WindowContext* c = nullptr;
};
// True when the press is the window's and used.
using RightPressMatcher = bool (*)(Application& a, const RightPoint& p);

// A wheel turn as the windows' steps take it: the point in HUD pixels and
// in backbuffer pixels, the notches, whether the screen is a desktop one,
// the fraction of a row the turns carry and whether the point lies over a
// box drawn in HUD pixels.
struct WheelPoint {
  float x = 0, y = 0;
  float bx = 0, by = 0;
  float delta = 0;
  bool desktop = false;
  float* carry = nullptr;
  std::function<bool(const r6m::Box&)> over;
};
// True when the turn is the window's and used.
using WheelStep = bool (*)(Application& a, const WheelPoint& p);
// The window's place in the wheel's order (1 the first tried; 0 none).
struct WindowWheel {
  int order = 0;
  WheelStep step = nullptr;
};

// One of the window's item cards among the 16 tooltip buttons: its place
// (1 the first; 0 no row), its name, its box and what a press on it closes.
struct TooltipRow {
  int order = 0;
  const char* name = nullptr;
  BoxReader box;
  void (*close)(Application& a) = nullptr;
};

// Takes a line whose first word is `word`, `in` after it, with the HUD's
// context the router built for the line; false lets the router's later rows
// try.
using WordHandler = bool (*)(Application& a, const r6m::WindowContext& c, const std::string& word,
                             std::istream& in);
// A server word of the window: its row's number in the router's order, the
// word (with `prefix`, the start of the words) and the handler it goes to.
struct WindowWord {
  int number = 0;
  std::string_view word;
  bool prefix = false;
  WordHandler handler = nullptr;
};

// A press on one of the window's boxes, handed to the window. `box` is the
// row's box at the press.
using WindowPress = void (*)(Application& a, const r6m::Box& box, const r6net::Entity& player,
                             const r6m::WindowContext& c);
// The boxes the window's press row takes this frame, in their order.
using WindowGather = void (*)(const Application& a, std::vector<const r6m::Box*>& boxes);

// A press the window takes ahead of the dispatch, over every later window:
// its place among those steps (1 the first tried; 0 none) and its press,
// given once a turn when `once` names the turn's flag. While `holds` is
// true no later step takes a press. `leading`: only its row's first boxes
// count as its own, and only while it is open (0: the whole row).
struct LeadPress {
  int order = 0;
  WindowPress press = nullptr;
  bool r6m::PressTurn::*once = nullptr;
  bool (*holds)(const Application& a) = nullptr;
  size_t leading = 0;
};

// Where a window's box among the window areas also covers the HUD's
// buttons under it: in order, not at all, or at the end (the tooltip
// boxes, by their rank there).
enum class Covers : uint8_t { kInOrder, kNo, kAtEnd };
// One of a window's boxes among the window areas, at its place (1 ... 74)
// in their order; order 0 is no row.
struct AreaRow {
  int order = 0;
  BoxReader box;
  Covers covers = Covers::kInOrder;
  int endRank = 0;
};

// The window's share of a press row several windows fill (the storage
// group), at its place there (1 the first): its boxes, and its press, false
// when the box is not its own so that the next share tries it.
using SharePress = bool (*)(Application& a, const r6m::Box& box, const r6m::WindowContext& c);
struct RowShare {
  int order = 0;
  WindowGather gather = nullptr;
  SharePress press = nullptr;
};

// The window's list that a held finger scrolls, at its list's place among
// the list drags (their ids' order): `scroll` gives the list's scroll for
// the box held on the window's press row, false when the box or the list's
// state allows no drag (null: it holds nothing); a list with a rule of its
// own moves by `drag` instead, every frame, given the box held on the row
// (null when none).
using ListScrollOf = bool (*)(Application& a, const r6m::Box* held, r6m::ListScroll& s,
                              int32_t*& first);
using OwnListDrag = void (*)(Application& a, r6m::ListDrag& drag, const r6m::Box* held,
                             r6m::HeldPoint finger, r6m::HeldPoint start);
struct WindowList {
  r6m::DragListId id = r6m::DragListId::kCount;  // kCount: no list
  ListScrollOf scroll = nullptr;
  OwnListDrag drag = nullptr;
};

struct WindowEntry {
  const char* key;  // the window's key constant
  bool (*isOpen)(const Application& a);
  void (*close)(Application& a);
  // Opens it; its buttons use this where the game menu switches its key off.
  void (*open)(Application& a) = nullptr;
  int hudRow = 0;                                  // the HUD row that draws it
  r6m::PressRow pressRow = r6m::PressRow::kCount;  // the press row its boxes join
  // Its HUD row's step; a window drawn by another entry's step on the same
  // row (the two chests) leaves it empty.
  HudStep draw{};
  WindowGather gather = nullptr;  // its press row's boxes; null on a shared row
  WindowPress press = nullptr;    // a press on its row
  int routeOrder = 0;  // 1 ...: its place in the dispatch after the item mall
  LeadPress lead{};    // its press ahead of the dispatch, on its press row
  RowShare share{};    // its part of a shared press row (then no `gather`)
  std::array<AreaRow, 5> areas{};  // its boxes among the window areas
  std::array<EscapeRow, 3> escape{};
  int fixedOrder = 0;  // 1 ... 13: the desktop windows that keep their own corner
  int keyedOrder = 0;  // 1 ... 27: the desktop windows moved by the offset table
  int fingerOrder = 0;  // 1 ... 12: the windows a held finger moves on touch
  WindowGrip (*grip)(Application& a) = nullptr;
  OwnFingerDrag fingerDrag = nullptr;  // instead of the grip's handle
  WindowList list{};                   // its list a held finger scrolls
  const char* menuKey = nullptr;       // the game-menu row that opens it
  // What that row does: it posts this request (one of its `requests`), or
  // sends this command to the server, which opens the window.
  const char* menuRequest = nullptr;
  const char* menuCommand = nullptr;
  // The desktop key that asks for its menu row (its key where it has none),
  // and its fixed HUD button.
  std::optional<r6m::KeyEvent::Physical> desktopKey{};
  std::optional<r6m::FixedButton> fixedButton{};
  // Its place in the right press's chain (1 the character window, 2 the
  // quick slots, 3 the card game, 4 the NPC shop, 5 the shop search, 6 the
  // gem shop, 7 the special storage, 8 the bag and its worn cells) and its matcher.
  int rightPressOrder = 0;
  RightPressMatcher rightPress = nullptr;
  std::array<TooltipRow, 2> tooltips{};
  std::vector<WindowWord> words{};  // its server words
  // Its other HUD rows (a second row, a row of a part drawn apart) and the
  // requests its windows post that the application carries out.
  std::vector<HudRow> rows{};
  std::vector<RequestRoute> requests{};
  // A desktop drag that starts from its held box on its press row (null: not
  // held there); true when it started. Tried before the HUD's own drags.
  bool (*dragStart)(Application& a, const r6m::Box* held, const r6m::WindowContext& c) = nullptr;
  WindowWheel wheel{};  // its step in the wheel's order
};

// Each folder's entries.
std::vector<WindowEntry> HudWindowEntries();
std::vector<WindowEntry> ItemWindowEntries();
std::vector<WindowEntry> ShopWindowEntries();
std::vector<WindowEntry> SocialWindowEntries();
std::vector<WindowEntry> QuestWindowEntries();
std::vector<WindowEntry> WikiWindowEntries();
std::vector<WindowEntry> AtlasWindowEntries();
std::vector<WindowEntry> PetsGamesWindowEntries();
std::vector<WindowEntry> ProgressionWindowEntries();
std::vector<WindowEntry> GmWindowEntries();

// Every entry, folder by folder.
const std::vector<WindowEntry>& WindowTable();
const WindowEntry* FindWindow(const char* key);

// The lists read from the table, each in its order.
struct EscapeStep {
  int order;
  const WindowEntry* window;
  const r6m::Box* box;
};
std::vector<EscapeStep> EscapeList(const Application& a);
// The 13 fixed places; a window not built leaves its place empty.
std::vector<FixedWindow> FixedWindowList(Application& a);
std::vector<KeyedWindow> KeyedWindowList(Application& a);
// The finger-drag entries in order.
std::vector<const WindowEntry*> FingerDragList();
// The entries that share press row `row`, in their order there.
const std::vector<const WindowEntry*>& RowShares(r6m::PressRow row);
// The right press's matchers in their order: the table's and `own`, the
// chain's steps that belong to no window.
struct RightPressStep {
  int order;
  RightPressMatcher match;
};
std::vector<RightPressStep> RightPressList(const std::vector<RightPressStep>& own);
// The wheel's steps in their order: the table's and `own`, those of no window.
struct WheelStepAt {
  int order;
  WheelStep step;
};
std::vector<WheelStepAt> WheelList(const std::vector<WheelStepAt>& own);
// The tooltip rows of the table and `own`, the rows of windows not in it,
// in their order.
std::vector<TooltipRow> TooltipRows(const std::vector<TooltipRow>& own);
// Opens the window of `key` when the game menu switches that key off;
// false when the menu is the way (or there is no such window).
bool OpenWindowWithoutMenu(Application& a, const std::string& key);
// The game menu's rows of the built windows.
std::vector<r6m::MenuAction> MenuActions();
// The desktop keys that ask for a built window's menu row, with that row's key.
std::map<r6m::KeyEvent::Physical, std::string> DesktopWindowKeys();

inline constexpr int kFixedWindows = 13;

// How an entry reaches its window's record: one accessor per window, a
// struct whose `Of` returns the record from the application, const or not:
//
//   struct SashRecord { static auto& Of(auto& a) { return a.items.sash; } };
//
// The readers below take such an accessor and, where they call one, a
// function of the window's folder that takes the window's own record; an
// entry then names only its folder's functions and fields. Those that assume
// a field name say so (`view.open`, `buttons`, `view.x`/`view.y`).

// The record as the readers that take a const application see it: const.
// The application holds the folders' records by reference, which its own
// const does not reach; a reader that writes then fails to compile.
template <class W>
const auto& ReadOf(const Application& a) {
  return std::as_const(W::Of(a));
}

// Open while `record.view.open`; closed and opened by setting it.
template <class W>
bool ViewOpen(const Application& a) {
  return bool(ReadOf<W>(a).view.open);
}
template <class W>
void CloseView(Application& a) {
  W::Of(a).view.open = {};
}
template <class W>
void OpenView(Application& a) {
  W::Of(a).view.open = true;
}
// The same by a flag of the record itself (`&GuildWindow::open`).
template <class W, auto Flag>
bool FlagOpen(const Application& a) {
  return bool(ReadOf<W>(a).*Flag);
}
template <class W, auto Flag>
void ClearFlag(Application& a) {
  W::Of(a).*Flag = {};
}
template <class W, auto Flag>
void SetFlag(Application& a) {
  W::Of(a).*Flag = true;
}
// Closes or opens by the folder's function on the record.
template <class W, auto Fn>
void CallOn(Application& a) {
  Fn(W::Of(a));
}

// One of the window's boxes: a field of its `buttons`, or of the record.
template <class W, auto Field>
const r6m::Box* ButtonBox(const Application& a) {
  return &(ReadOf<W>(a).buttons.*Field);
}
template <class W, auto Field>
const r6m::Box* RecordBox(const Application& a) {
  return &(ReadOf<W>(a).*Field);
}

// Its press row's boxes, the folder's list of the record.
template <class W, auto List>
void Gather(const Application& a, std::vector<const r6m::Box*>& boxes) {
  boxes = List(ReadOf<W>(a));
}

// A desktop window moved by a handle among its `buttons` (nullptr: the
// whole panel), drawn as its `Panel` box, its corner `view.x`/`view.y`.
template <class W, auto Handle, auto Panel>
WindowGrip CornerGrip(Application& a) {
  auto& w = W::Of(a);
  const r6m::Box* handle = nullptr;
  if constexpr (Handle != nullptr) handle = &(w.buttons.*Handle);
  return WindowGrip{handle, w.buttons.*Panel, &w.view.x, &w.view.y};
}
// A window the offset table moves: its panel only.
template <class W, auto Panel>
WindowGrip PanelGrip(Application& a) {
  return WindowGrip{nullptr, W::Of(a).buttons.*Panel};
}

// The window's own finger drag, the folder's `Drag(record, ...)`.
template <class W, auto Drag>
bool FingerDragOf(Application& a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                  r6m::HeldPoint finger, r6m::HeldPoint start) {
  return Drag(W::Of(a), d, held, press, finger, start);
}

// What the entries' readers and closers take, in short.
namespace window_entry_args {
using A = const Application&;
using M = Application&;
using P = const RightPoint&;
using C = const r6m::WindowContext&;
using r6m::PressRow;
}  // namespace window_entry_args

}  // namespace r6app
