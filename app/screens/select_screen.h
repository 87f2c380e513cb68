#pragma once
// Character selection: the record it fills each frame, the hit boxes its
// drawing writes back (width 0: absent) and their press entries, its looks;
// the stage its figures and creation's stand on; the screen's frame, presses
// and keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/draw_types.h"
#include "ui/layouts/layout_draw.h"

namespace r6m {

struct WindowContext;

class Hud;
struct Actor;
struct HudShaders;
struct KeyEvent;
struct ModelDraw;
struct RaceAssets;

struct SelectView {
  struct Slot {
    bool used = false;
    std::u32string name;
    std::u32string className;
    int job = 0;
    int level = 0;
  };
  bool empty = true;
  std::u32string name;
  std::u32string className;
  std::u32string empireName;
  std::u32string guild;
  int job = 0;
  int empire = 0;
  int level = 0;
  std::array<int, 4> stats{};  // HT, IQ, ST, DX
  int playMinutes = 0;
  int slot = 0;
  int slotCount = 4;
  std::array<Slot, 4> slots{};
  bool entering = false;
  std::u32string notice;  // of character deletion; cleared when another slot is chosen
  std::u32string account;
  int page = 0;
  std::string description;
};

// In the order of the frame's press list, entries 0 to 11.
struct SelectButtons {
  Box previous;
  Box next;
  Box start;
  Box create;
  Box back;
  Box erase;
  std::array<Box, 4> slots{};
  Box pageBack;
  Box pageForward;
};

// The entries of the frame's press list, in the order of SelectButtons. A
// control the look did not draw keeps its entry with an empty box, so an
// entry always means the same action; the delete-code dialog's four follow
// while it is open.
enum class SelectPress {
  kPrevious,
  kNext,
  kStart,
  kCreate,
  kBack,
  kErase,
  kFirstSlot,
  kSecondSlot,
  kThirdSlot,
  kFourthSlot,
  kPageBack,
  kPageForward,
};
inline constexpr int kSelectPressCount = int(SelectPress::kPageForward) + 1;

// The kit look's four stat rows (VIT, INT, STR, DEX) under a separator in a
// panel of `m` pixels per design unit; selection and creation both show them.
void DrawKitStats(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& panel, float m,
                  const std::array<int, 4>& stats);
// The screen in its desktop, kit or classic look; each writes the boxes of
// the controls it draws.
void DrawSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const SelectView& v, SelectButtons& b);
void DrawKitSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const SelectView& v, SelectButtons& b);

// The desktop look from the layout "selectcharacterwindow".
void DrawPcSelect(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const SelectView& v, SelectButtons& b);

// Of the desktop selection and creation: the portrait words by race (0..7),
// the stat element prefixes and gauge colours (HT, IQ, ST, DX) and the
// empire colours (empire 1..3).
namespace pc_select {
inline constexpr std::array<const char*, 8> kRaces = {"warrior_m", "assassin_w", "vael_m",
                                                      "shaman_w",  "warrior_w",  "assassin_m",
                                                      "vael_w",    "shaman_m"};
inline constexpr std::array<const char*, 4> kStats = {"hth", "int", "str", "dex"};
inline constexpr std::array<const char*, 4> kColors = {"red", "pink", "purple", "blue"};
inline constexpr std::array<uint32_t, 3> kEmpireColors = {0xFF0000, 0xFFFF00, 0x0000FF};
}  // namespace pc_select

// A classic stat gauge in the box, at least 48 s wide, filled to the
// fraction (not limited here) in "pattern/gauge_<colour>".
void PcGauge(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
             const std::string& colour, float fraction);
// A window's title line in font 17; nothing for an empty box or text.
void PcPhaseTitle(Hud& hud, const Box& box, const std::u32string& text);
// The shown page of a class description in the layout's "text_board", and
// the page buttons when there is more than one page.
void PcDescriptionPage(Hud& hud, const r6m::LayoutBoxes& boxes,
                       const std::vector<std::vector<std::u32string>>& pages, int page,
                       Box& pageBack, Box& pageForward);
// A class description's pages of lines: "[ENTER]" ends a line, "[WAIT]" a
// page; a leading "[DELAY...]" is dropped and the file's own line breaks
// count for nothing.
std::vector<std::vector<std::u32string>> JobPages(std::string text);
// JobPages of the text, split again only when the text differs from the last
// one asked for (the screens ask every frame). The pages stay valid until the
// next call with another text. Main thread only.
const std::vector<std::vector<std::u32string>>& LastJobPages(const std::string& text);

// Back to selection: the world's per-stay interface state goes.
inline constexpr char kRequestEndWorldStay[] = "EndWorldStay";

}  // namespace r6m

namespace r6m {

struct Screens;

// What the figures on the stages of selection, creation and studio mode are
// drawn with: the application's race assets and model drawing (the figures
// go on models.views.scene), the particle program their effects flush with,
// and the view of the picture behind them with the colour of its gaps.
struct StageDraw {
  r6m::RaceAssets& raceAssets;
  r6m::ModelDraw& models;
  r6gfx::ProgramHandle particleProgram;
  r6gfx::UniformHandle particle;
  r6gfx::ViewId backdropView = 0;  // 2D in HUD pixels, into the scene buffer
  uint32_t backdropClear = 0;
};

// The classes' words in asset names, by class (race modulo 4).
inline constexpr std::array<const char*, 4> kJobDescriptions = {"warrior", "assassin", "vael", "shaman"};
// The stage angle of each place, degrees; the selected slot stands at place 0.
inline constexpr std::array<float, 4> SlotRotation = {135, 225, 315, 45};

std::u32string ClassName(int race);
std::u32string EmpireName(int empire);
// "ui/pc/jobdesc_<job>.txt" of the race's class, read once per language.
const std::string& JobDescription(Screens& s, const r6m::WindowContext& c, int race);

// Shows selection on the first listed slot; the world's per-stay interface
// goes, and an account without an empire chooses one first.
void OpenSelect(Screens& s, const r6m::WindowContext& c);
// The screen's frame, with the empire choice, creation and the delete-code
// dialog over it: follows a failed login, draws the stage and the look, and
// runs the presses and the keys queued.
void DrawSelectScreen(Screens& s, const r6m::WindowContext& c, const StageDraw& stage);
void PressSelect(Screens& s, const r6m::WindowContext& c, r6m::SelectPress press);
// Four desktop keys press selection's entries: previous, next, back, start;
// over the empire choice the same keys give its entries.
void QueueSelectKey(Screens& s, const r6m::KeyEvent& event);

// The account's characters on the stage: around it, or the selected one
// alone on the desktop; `shift` moves the stage's centre right by pixels.
void DrawCarousel(Screens& s, const r6m::WindowContext& c, const StageDraw& stage, float shift);
// The selection picture behind the stage and the stage's camera at `distance`.
void SetUpStage(Screens& s, const r6m::WindowContext& c, const StageDraw& stage, float shift,
                float distance);
// One figure of the race dressed in the parts at (x, z), in the clip `motion`
// from `startTime` (0: the stage's own time base).
void DrawFigure(Screens& s, const StageDraw& stage, r6m::Actor& actor, int race,
                unsigned mainPart, unsigned hairPart, float x, float z, const char* motion,
                bool waiting, double startTime, double now);

// A selection slot's stage angle one frame on towards its target, the short
// way round, by 6 x dt of the rest (all of it from dt 1/6 s); degrees 0..360.
float EaseSlotAngle(float angle, float target, float dt);

}  // namespace r6m
