#pragma once
// The target board: the small window at the top of the screen describing
// the selected entity (a monster or stone with its details and drops,
// another player with the social menu, the player's own horse). The view is
// rebuilt from the frame's snapshot every frame, the drawing writes the
// buttons, and a press names the box it hit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/tables/mob_info.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud_shaders.h"

namespace r6app {
struct WorldFrame;
}
namespace r6net {
struct Profile;
}

namespace r6m {

inline constexpr char kWindowTargetBoard[] = "targetboard";

class Hud;
class NameTags;
struct ListDrag;

struct TargetBoardView {
  struct Drop {
    std::string icon;  // empty: no picture
    std::u32string itemName;
    int32_t count = 0;
    int32_t size = 0;  // height in cells 1..3; 0 unknown
    uint32_t vnum = 0;
  };
  bool open = false;
  std::u32string title;
  bool showHp = false;
  float hp = 1.0f;
  bool canDetail = false;
  bool detailsOpen = false;
  bool loading = false;
  std::u32string name;
  std::u32string infoText;
  std::vector<Drop> drops;
  int32_t selectedDrop = -1;
  std::vector<std::u32string> infoLines;  // an empty line is a small gap
  int32_t firstDrop = 0;
  std::vector<std::u32string> labels;
  std::u32string tag;
  int32_t level = 0;
  int32_t grade = -1;
  std::vector<std::string> keys;
  uint32_t vid = 0;  // 0 for the horse board and a player in PvP mode 4
};

struct TargetBoardButtons {
  Box board, close, details, panel, panelClose;
  Box scrollUp, scrollDown;  // no look draws them
  Box grid;
  int32_t visibleCells = 0;
  int32_t columns = 1;
  float cellPitch = 0;
  std::vector<Box> actions;  // in the order of the labels
  std::vector<Box> cells;    // by drop index; cells not drawn stay empty
};

// The kit look's pale bar that drains down to the health after a hit.
struct TargetTrail {
  int32_t vid = 0;
  float hp = 0;
  double time = 0;  // seconds of the monotonic clock at the last drawing
};

// The board's record: what persists between frames beside the view and
// the buttons. The first five are reset when the target changes.
struct TargetBoard {
  uint32_t vid = 0;
  bool detailsOpen = false;
  int32_t selectedDrop = -1;
  int32_t firstDrop = 0;
  double requestTime = 0;  // seconds of the frame clock
  std::vector<std::string> keys;  // the menu's keys, as the press resolves them
  TargetBoardView view;
  TargetBoardButtons buttons;
  TargetTrail trail;
};

// Grade names by grade number, game-string keys.
extern const char* const kGrades[6];

// Rebuilds the view for the world frame's current target; `self` is the
// player's own character, `now` the frame time. `names` may be null; `mobs`
// is the application's one monster table (the minimap reads it too); the
// details read the player's points by the names `profile` gives (null: 0).
void UpdateTargetBoard(TargetBoard& board, const r6app::WorldFrame& world,
                       const WindowContext& c, const NameTags* names, MobInfoTable& mobs,
                       const r6net::Profile* profile, const r6net::Entity& self, double now);
// The board's boxes in press order (the earlier wins where boxes overlap):
// close, then the information button when the board has one, then with the
// details open their close, scroll buttons and drop cells, the menu buttons,
// and last the grid and the panel, which only clear the selection.
std::vector<const Box*> TargetBoardPressList(const TargetBoardButtons& b,
                                             const TargetBoardView& v);
// A press on `box`, one of the members of board.buttons (compared by address).
void PressTarget(TargetBoard& board, r6app::WorldFrame& world, const WindowContext& c,
                 const Box& box, double now);

// One frame of the drop list's drag: `held` while a box of the board is
// held, with the finger's and the press's heights in drawable pixels. Past
// 0.3 of a row the list follows the finger by whole rows of items.
void DragTargetDrops(TargetBoard& board, ListDrag& drag, bool held, float fingerY,
                     float startY);

// Every hit box zero and the box lists empty: what the drawing starts with,
// and all a board that is not drawn leaves to press.
void ResetTargetBoardButtons(TargetBoardButtons& b);
// The board's look choice (kit on a touch screen with its art, else
// classic), then the details panel (the desktop list on a desktop screen).
// `clockSeconds` is a monotonic clock's reading for the kit's health trail.
void DrawTargetBoard(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                     float screenHeight, const TargetBoardView& v, TargetBoardButtons& b,
                     TargetTrail& trail, double clockSeconds);
void DrawKitTargetBoard(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        const TargetBoardView& v, TargetBoardButtons& b, TargetTrail& trail,
                        double clockSeconds);
// The desktop list of the target's drops below the board.
void DrawPcTargetDrops(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                       float height, const TargetBoardView& v, TargetBoardButtons& b);

}  // namespace r6m
