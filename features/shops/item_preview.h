#pragma once
// The item look preview's model: which items have a look, which races and
// sexes may wear them, and the parts a dressed model wears. The window, its
// presses and the model drawing build on these.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/tables/item_table.h"
#include "world/actor.h"

namespace r6m {
class Hud;
struct HudShaders;
struct ModelDraw;
struct RaceAssets;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}

namespace r6app {

struct ItemPreviewView {
  bool open = false;
  bool dressed = false;  // worn by a character model; else the item's own model
  std::u32string title;
  int32_t race = 0;  // 0 warrior, 1 assassin, 2 Vael, 3 shaman
  bool female = false;
  std::array<bool, 4> raceAvailable{true, true, true, true};
  bool maleAvailable = true;
  bool femaleAvailable = true;
};

// 2: worn by a character model, 1: its own model (first value column), 0: none.
int32_t LookKind(std::string_view type, std::string_view subtype);
// Whether the comma-separated anti-flag text holds `name` as one piece, each
// piece trimmed of "|" and blanks.
bool HasFlag(std::string_view flags, std::string_view name);
// The race number of a model of race 0..3 and sex.
int32_t RaceOfJob(int32_t race, bool female);
bool HasItemLook(const r6m::ItemInfo* info);
// The availability and the first choice for a character of race number
// `raceNumber` (0..7; others count as 0). False without a look: `v` untouched.
bool OpenItemLook(ItemPreviewView& v, const r6m::ItemInfo* info, const std::u32string& title,
                  int32_t raceNumber);
// A race button: only an available race; then the other sex when the chosen
// one is not available.
void ChooseLookRace(ItemPreviewView& v, int32_t race);
// The parts a dressed model wears for item `vnum`: armor, weapon, hair, sash.
struct LookParts {
  uint32_t armor = 0, weapon = 0, hair = 0, sash = 0;
};
LookParts DressedParts(const r6m::ItemInfo& info, uint32_t vnum);
// The model's turn: 20 degrees a second from the opening, below 360.
float LookAngle(double now, double openedAt);

// The window's hit boxes of the last drawing; a control not drawn keeps a zero box.
struct ItemPreviewButtons {
  r6m::Box panel, close, picture, race0, race1, race2, race3, male, female;
};

// The preview window with what it keeps between frames.
struct ItemPreview {
  ItemPreviewView view;
  ItemPreviewButtons buttons;
  uint32_t item = 0;  // the item shown
  float angle = 0;    // degrees, 0 <= angle < 360
  bool held = false;  // while true the angle stands
  double openedAt = 0;
  r6m::Actor actor;  // fresh at every opening: the model's animation starts anew
  // Set by the bag, the safebox and the shops after they open it: the
  // preview then stays while the item mall is closed.
  bool openedOutsideMall = false;
};

// Opens the preview of `item` for `character` (its race and sex chosen
// first): false, the preview untouched, when the item has no look.
bool OpenItemLook(ItemPreview& p, uint32_t item, const r6m::ItemInfo* info,
                  const std::u32string& title, const r6net::Entity& character, double now);
// Every frame: a preview opened from the mall closes with it; a closed
// preview forgets where it was opened.
void KeepItemPreview(ItemPreview& p, bool mallOpen);
// The boxes a press may name while the preview is open, in press order.
std::vector<const r6m::Box*> ItemPreviewPressList(const ItemPreview& p);
// A press while the preview is open: only its own buttons act; true when
// `box` is one of them.
bool PressItemPreview(ItemPreview& p, const r6m::WindowContext& c, const r6m::Box& box);

// What draws a model into the window: the model number (a race number when
// dressed), the picture box {x, y, w, h}, the actor, the time, the dressed
// entity (none: the item's own model) and the angle.
using WindowModelDraw = std::function<void(int model, const float* box, r6m::Actor& actor,
                                           double now, const r6net::Entity* entity, float angle)>;
// The model of the previewed item turned by its angle; nothing without the
// item's record.
void DrawItemLook(ItemPreview& p, const r6m::ItemInfo* info, double now,
                  const WindowModelDraw& draw);
// One frame of the preview on the context's view: a preview opened from the
// mall closes with it (`mallOpen`), then the window and, while it is open,
// the model turning in its picture, drawn by `draw`.
void DrawItemPreviewFrame(ItemPreview& p, const r6m::WindowContext& c, bool mallOpen,
                          const WindowModelDraw& draw);
// The window: the desktop look when the desktop pointer drives the HUD, else
// the touch look. Zeroes every box first; draws nothing while closed.
void DrawItemPreview(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemPreviewView& v, ItemPreviewButtons& b);

inline constexpr char kWindowItemPreview[] = "itempreview";

}  // namespace r6app
